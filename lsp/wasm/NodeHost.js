// halvex-orders --lsp on Node.js, after Emscripten's glue in the same
// script: `node lsp-node.js --lsp [--stdio]` serves the protocol on standard
// input and output as the native program does, with the module read from
// beside this script, and exits with the session's status. Plain Node API
// only, so that an editor's own Node.js (ELECTRON_RUN_AS_NODE) runs it.
(function () {
  'use strict';

  const fs = require('fs');
  const path = require('path');

  // Clients that talk over standard streams add --stdio, before or after.
  const args = process.argv.slice(2);
  const served = (args.length === 1 && args[0] === '--lsp') ||
    (args.length === 2 && args.includes('--lsp') && args.includes('--stdio'));
  if (!served) {
    process.stderr.write('Usage: node ' + path.basename(__filename) + ' --lsp [--stdio]\n');
    process.exitCode = 2;
    return;
  }

  let ended = false;

  // Written as the native server writes, at once and whole: while the client
  // does not read, the write blocks and so does the reading of more input,
  // so that no answer waits in memory; a failed write is the session's to
  // report (standard error's failures go unreported, as the native log's).
  const pause = new Int32Array(new SharedArrayBuffer(4));
  function writeAll(fd, bytes) {
    let at = 0;
    while (at < bytes.length) {
      try {
        at += fs.writeSync(fd, bytes, at, bytes.length - at);
      } catch (error) {
        if (error.code !== 'EAGAIN') {
          return error.code;
        }
        // A descriptor that shares non-blocking mode with the input: wait as a blocking write would.
        Atomics.wait(pause, 0, 0, 1);
      }
    }
    return true;
  }

  function write(fd, bytes) {
    return fd === 1 ? writeAll(1, bytes) : (writeAll(2, bytes), true);
  }

  function finish(status) {
    ended = true;
    process.exitCode = status;
    process.stdin.destroy();
  }

  // V8 runs a function's first call in its baseline code to the end, and
  // opening a script is one call through the server's busiest loops: here
  // the optimising compiler compiles each function at its first call, and
  // the module's warm-up session makes those calls before the editor's.
  require('v8').setFlagsFromString('--no-wasm-dynamic-tiering');
  const wasm = fs.readFileSync(path.join(__dirname, 'halvex-orders-server.wasm'));
  HalvexServer({ wasmBinary: wasm, halvexWrite: write }).then(function (server) {
    server._halvex_lsp_warm_up();
    process.stdin.on('data', function (chunk) {
      if (ended) {
        return;
      }
      // Room first: growing the memory replaces HEAPU8.
      const at = server._halvex_lsp_input(chunk.length);
      server.HEAPU8.set(chunk, at);
      const status = server._halvex_lsp_feed(0, chunk.length);
      if (status >= 0) {
        finish(status);
      }
    });
    process.stdin.on('end', function () {
      if (!ended) {
        finish(server._halvex_lsp_end());
      }
    });
    process.stdin.on('error', function (error) {
      if (!ended) {
        process.stderr.write('halvex-orders --lsp: cannot read standard input: ' + error.code + '\n');
        finish(server._halvex_lsp_end());
      }
    });
  });
})();
