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

  // A JSON text, or '' for a message JSON cannot carry, which the server
  // answers as unreadable.
  function json(message) {
    try {
      const text = JSON.stringify(message);
      return typeof text === 'string' ? text : '';
    } catch {
      return '';
    }
  }

  // A document's text from this many characters goes into the body as it
  // stands, marked for the server as verbatim: escaping it here and
  // unescaping it there would take longer than the rest of its reading.
  const verbatimFrom = 1 << 16;
  const placeholder = '\u0000halvex-verbatim\u0000';
  const placed = JSON.stringify(placeholder);

  // The text of a didOpen or of a didChange's longest change, where long.
  // One with a lone surrogate is left to JSON.stringify, which escapes it for
  // the server to refuse, as the native server does; an encoder would make
  // it U+FFFD.
  function longText(message) {
    const params = message && message.params;
    let holder = null;
    const consider = function (candidate) {
      if (candidate && typeof candidate.text === 'string' && candidate.text.length >= verbatimFrom &&
          typeof candidate.text.isWellFormed === 'function' && candidate.text.isWellFormed() &&
          (holder === null || candidate.text.length > holder.text.length)) {
        holder = candidate;
      }
    };
    if (params && typeof params === 'object') {
      consider(params.textDocument);
      if (Array.isArray(params.contentChanges)) {
        params.contentChanges.forEach(consider);
      }
    }
    return holder;
  }

  // The body's texts in order, and which of them is verbatim (-1 for none).
  // The placeholder must stand once in the JSON text, as only its own
  // string can make it when no other string ends as it does.
  function pieces(message) {
    const holder = longText(message);
    if (holder !== null) {
      const text = holder.text;
      holder.text = placeholder;
      const around = json(message);
      holder.text = text;
      const at = around.indexOf(placed);
      if (at >= 0 && around.indexOf(placed, at + 1) < 0) {
        return { texts: [around.slice(0, at + 1), text, around.slice(at + placed.length - 1)], verbatim: 1 };
      }
    }
    return { texts: [json(message)], verbatim: -1 };
  }

  function deliver(message) {
    const { texts, verbatim } = pieces(message);
    // UTF-8 takes a byte for each ASCII character and at most three for any other.
    let left = texts.reduce(function (sum, text) { return sum + text.length; }, 0);
    let room = headerRoom + left;
    let at = server._halvex_lsp_input(room);
    let length = 0;
    let verbatimOffset = 0;
    let verbatimLength = 0;
    texts.forEach(function (text, k) {
      const from = length;
      let read = 0;
      for (;;) {
        const done = encoder.encodeInto(read === 0 ? text : text.slice(read),
                                        server.HEAPU8.subarray(at + headerRoom + length, at + room));
        read += done.read;
        length += done.written;
        if (read === text.length) {
          break;
        }
        room = headerRoom + length + (left - read) * 3;
        at = server._halvex_lsp_input(room);
      }
      left -= text.length;
      if (k === verbatim) {
        verbatimOffset = from;
        verbatimLength = length - from;
      }
    });
    const header = encoder.encode('Content-Length: ' + length + '\r\n\r\n');
    server.HEAPU8.set(header, at + headerRoom - header.length);
    const status = server._halvex_lsp_feed(headerRoom - header.length, header.length + length,
                                           verbatimOffset, verbatimLength);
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
