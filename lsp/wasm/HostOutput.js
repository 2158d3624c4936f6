// What the server writes on descriptors 1 and 2 goes to the host whole, as
// written (Emscripten's own fd_write would split it into lines):
// Module.halvexWrite(fd, bytes) gets a view that is valid only during the
// call, and answers true, or the failed write's error code (Node's names).
// Descriptor 3 is the module's warm-up session's, and goes nowhere.
mergeInto(LibraryManager.library, {
  fd_write__deps: [],
  fd_write__postset: '',
  fd_write: function (fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var base = HEAPU32[(iov + i * 8) >> 2];
      var length = HEAPU32[(iov + i * 8 + 4) >> 2];
      var failed = length > 0 && fd !== 3 ? Module['halvexWrite'](fd, HEAPU8.subarray(base, base + length)) : true;
      if (failed !== true) {
        return failed === 'EPIPE' ? {{{ cDefine('EPIPE') }}} :
               failed === 'ENOSPC' ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}};
      }
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
});
