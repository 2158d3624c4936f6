// halvex-orders --lsp in a Web Worker, after Emscripten's glue and
// VerbatimText.js in the same script: the first message brings the module's
// bytes ({wasm: Uint8Array}); every later one is a JSON-RPC message, queued
// until the module runs. Each message the server writes is posted as one
// object. Once the session ends, for whatever reason, the last post is
// {halvexEnded: status}, which no JSON-RPC message can be, and the worker
// closes: its client learns that its server has gone as a process's exit
// tells it.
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

  // The body's texts in order, and which of them is verbatim (-1 for none).
  function pieces(message) {
    const split = halvexVerbatim.pieces(message);
    return split === null ? { texts: [json(message)], verbatim: -1 } : { texts: split, verbatim: 1 };
  }

  // The bytes of text in UTF-8, as the encoder writes it.
  function utf8Length(text) {
    let length = 0;
    for (let k = 0; k < text.length; k++) {
      const unit = text.charCodeAt(k);
      if (unit < 0x80) {
        length += 1;
      } else if (unit < 0x800) {
        length += 2;
      } else if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < text.length &&
                 (text.charCodeAt(k + 1) & 0xFC00) === 0xDC00) {
        length += 4;
        k++;
      } else {
        length += 3;
      }
    }
    return length;
  }

  function utf8Lengths(texts) {
    return texts.reduce(function (sum, text) { return sum + utf8Length(text); }, 0);
  }

  // The body goes into the module's room for it as it is encoded. One past
  // the server's limit gets no room, and is handed over as its length alone,
  // which the server refuses.
  function deliver(message) {
    const { texts, verbatim } = pieces(message);
    // UTF-8 takes a byte for each ASCII character and at most three for any other.
    let left = texts.reduce(function (sum, text) { return sum + text.length; }, 0);
    let room = left;
    let at = server._halvex_lsp_message_room(room);
    let length = 0;
    let verbatimOffset = 0;
    let verbatimLength = 0;
    for (let k = 0; k < texts.length && at !== 0; k++) {
      const text = texts[k];
      const from = length;
      let read = 0;
      while (at !== 0) {
        const done = encoder.encodeInto(read === 0 ? text : text.slice(read),
                                        server.HEAPU8.subarray(at + length, at + room));
        read += done.read;
        length += done.written;
        if (read === text.length) {
          break;
        }
        // Room for the rest at three bytes a character, or where that is
        // past the limit, for exactly what the rest takes.
        room = length + (left - read) * 3;
        at = server._halvex_lsp_message_room(room) ||
          server._halvex_lsp_message_room(room = length + utf8Lengths([text.slice(read), ...texts.slice(k + 1)]));
      }
      left -= text.length;
      if (k === verbatim) {
        verbatimOffset = from;
        verbatimLength = length - from;
      }
    }
    if (at === 0) {
      length = utf8Lengths(texts);
      verbatimOffset = 0;
      verbatimLength = 0;
    }
    const status = server._halvex_lsp_feed_message(length, verbatimOffset, verbatimLength);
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
