// halvex-orders --lsp in a Web Worker, after Emscripten's glue in the same
// script: the first message brings the module's bytes ({wasm: Uint8Array});
// every later one is a JSON-RPC message, queued until the module runs. Each
// message the server writes is posted as one object. Once the session ends,
// for whatever reason, the last post is {halvexEnded: status}, which no
// JSON-RPC message can be, and the worker closes: its client learns that
// its server has gone as a process's exit tells it.
(function () {
  'use strict';

  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const logDecoder = new TextDecoder();
  const queued = [];
  let started = false;
  let server = null;
  let ended = false;

  // The server's own frames: "Content-Length: N\r\n\r\n" and N bytes of JSON.
  let header = '';
  let body = null;
  let filled = 0;
  function written(bytes) {
    let at = 0;
    while (at < bytes.length) {
      if (body === null) {
        while (at < bytes.length && !header.endsWith('\r\n\r\n')) {
          header += String.fromCharCode(bytes[at++]);
        }
        if (!header.endsWith('\r\n\r\n')) {
          return;
        }
        body = new Uint8Array(parseInt(header.slice(header.indexOf(':') + 1), 10));
        filled = 0;
        header = '';
      }
      const take = Math.min(body.length - filled, bytes.length - at);
      body.set(bytes.subarray(at, at + take), filled);
      filled += take;
      at += take;
      if (filled === body.length) {
        const message = JSON.parse(decoder.decode(body));
        body = null;
        if (!ended) {
          self.postMessage(message);
        }
      }
    }
  }

  function write(fd, bytes) {
    if (fd === 1) {
      written(bytes);
    } else {
      // The log is escaped by the server already.
      console.warn(logDecoder.decode(bytes, { stream: true }).replace(/\n$/, ''));
    }
    return true;
  }

  // The header's room before the body, which goes into the module's input
  // as it is encoded; the header is written before it once its length is known.
  const headerRoom = 32;

  // A message JSON cannot carry reaches the server as an empty body, which
  // it answers as unreadable.
  function deliver(message) {
    let text;
    try {
      text = JSON.stringify(message);
    } catch {
      text = '';
    }
    if (typeof text !== 'string') {
      text = '';
    }
    // UTF-8 takes a byte for each ASCII character and at most three for any other.
    let room = headerRoom + text.length;
    let at = server._halvex_lsp_input(room);
    let read = 0;
    let length = 0;
    for (;;) {
      const done = encoder.encodeInto(read === 0 ? text : text.slice(read),
                                      server.HEAPU8.subarray(at + headerRoom + length, at + room));
      read += done.read;
      length += done.written;
      if (read === text.length) {
        break;
      }
      room = headerRoom + length + (text.length - read) * 3;
      at = server._halvex_lsp_input(room);
    }
    const header = encoder.encode('Content-Length: ' + length + '\r\n\r\n');
    server.HEAPU8.set(header, at + headerRoom - header.length);
    const status = server._halvex_lsp_feed(headerRoom - header.length, header.length + length);
    if (status >= 0) {
      end(status);
    }
  }

  // A module that traps is in no state to go on, as a process that crashes.
  function feed(message) {
    try {
      deliver(message);
    } catch (error) {
      console.error('halvex-orders --lsp: the WebAssembly module failed: ' + error);
      end(1);
    }
  }

  function end(status) {
    ended = true;
    self.onmessage = null;
    self.postMessage({ halvexEnded: status });
    self.close();
  }

  self.onmessage = function (event) {
    if (started) {
      if (server) {
        feed(event.data);
      } else {
        queued.push(event.data);
      }
      return;
    }
    started = true;
    const wasm = event.data && event.data.wasm;
    // Without the bytes the glue would fetch the module from beside a blob: address.
    if (!(wasm instanceof Uint8Array)) {
      console.error('halvex-orders --lsp: the first message brings the module, {wasm: Uint8Array}');
      end(2);
      return;
    }
    HalvexServer({ wasmBinary: wasm, halvexWrite: write }).then(
      function (module) {
        try {
          module._halvex_lsp_warm_up();
        } catch (error) {
          console.error('halvex-orders --lsp: the WebAssembly module failed: ' + error);
          end(1);
          return;
        }
        server = module;
        while (queued.length > 0 && !ended) {
          feed(queued.shift());
        }
      },
      function (error) {
        console.error('halvex-orders --lsp: the WebAssembly module does not start: ' + error);
        end(1);
      });
  };
})();
