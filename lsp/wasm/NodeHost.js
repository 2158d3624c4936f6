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
  let outputGone = false;
  let waiting = false;

  process.stdout.on('error', function () {
    outputGone = true;
  });

  function write(fd, bytes) {
    if (fd !== 1) {
      process.stderr.write(Buffer.from(bytes));
      return true;
    }
    if (outputGone) {
      return false;
    }
    // A client that does not read holds the server's input back, as a full
    // pipe blocks the native server.
    if (!process.stdout.write(Buffer.from(bytes)) && !waiting) {
      waiting = true;
      process.stdin.pause();
      process.stdout.once('drain', function () {
        waiting = false;
        if (!ended) {
          process.stdin.resume();
        }
      });
    }
    return true;
  }

  function finish(status) {
    ended = true;
    process.exitCode = status;
    process.stdin.destroy();
  }

  const wasm = fs.readFileSync(path.join(__dirname, 'halvex-orders-server.wasm'));
  HalvexServer({ wasmBinary: wasm, halvexWrite: write }).then(function (server) {
    const at = server._halvex_lsp_input();
    const room = server._halvex_lsp_input_size();
    process.stdin.on('data', function (chunk) {
      for (let from = 0; from < chunk.length && !ended; from += room) {
        const piece = chunk.subarray(from, from + room);
        server.HEAPU8.set(piece, at);
        const status = server._halvex_lsp_feed(piece.length);
        if (status >= 0) {
          finish(status);
        }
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
