#!/usr/bin/env python3
"""Figures for the language server built to WebAssembly next to the native
one (halvex-orders --lsp), in one run on lsp_bench.py's 10 MB JASS script:
under Node.js (node lsp-node.js --lsp, over pipes as the native one) and in
a Web Worker of headless Chromium (lsp-worker.js started from a blob:
address, timed inside the page), each started in turn: from the start to
the initialize answer; from the script's didOpen sent to its diagnostics
read, and to the answer of an inlay hint request for its first screen sent
right after; the diagnostics after each of 100 edits (one "X" typed and
taken back); and the same script opened once more under another name, once
the engine has optimised the module's busy functions (V8 runs a first call
in its baseline code to the end). Each figure as min/median/max over every
start (the opens) or every edit of every start, and its median's ratio to
the native one's. Then the sizes of the module and the scripts, raw and
gzip'd.

Usage: lsp_wasm_bench.py HALVEX-ORDERS LSP-WASM-FOLDER [RUNS]
(Debian's python3, which has Selenium)"""

import gc
import gzip
import shutil
import statistics
import sys
import tempfile
import time
from pathlib import Path

from lsp_bench import URI, Server, generate, typed_edits

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
import chromium  # noqa: E402

EDITS = 100
INITIALIZE = {"jsonrpc": "2.0", "id": 0, "method": "initialize", "params": {"capabilities": {}}}
HINTS = {"jsonrpc": "2.0", "id": 1, "method": "textDocument/inlayHint",
         "params": {"textDocument": {"uri": URI},
                    "range": {"start": {"line": 0, "character": 0}, "end": {"line": 60, "character": 0}}}}


def opened(uri, text):
    return {"jsonrpc": "2.0", "method": "textDocument/didOpen",
            "params": {"textDocument": {"uri": uri, "languageId": "jass", "version": 1, "text": text}}}


def changes(lines, seed):
    """The edits' didChange messages."""
    return [message for message, _, _ in typed_edits(lines, seed, EDITS)]


def piped_run(command, text, edits):
    """One start of a server on pipes: (start, open to diagnostics, open to
    hints, [each edit], second open) in seconds, and the diagnostics' counts."""
    started = time.perf_counter()
    server = Server(command)
    server.send(INITIALIZE)
    server.receive()
    to_initialized = time.perf_counter() - started
    opening, hints = server.frame(opened(URI, text)), server.frame(HINTS)
    started = time.perf_counter()
    server.write(opening)
    server.write(hints)
    published = server.receive()
    to_diagnostics = time.perf_counter() - started
    assert published["method"] == "textDocument/publishDiagnostics", published
    answer = server.receive()
    to_hints = time.perf_counter() - started
    assert answer["id"] == 1 and answer["result"], answer
    counts = [len(published["params"]["diagnostics"])]
    times = []
    for edit in edits:
        started = time.perf_counter()
        server.send(edit)
        published = server.receive()
        times.append(time.perf_counter() - started)
        assert published["method"] == "textDocument/publishDiagnostics", published
        counts.append(len(published["params"]["diagnostics"]))
    reopening = server.frame(opened(URI + ".again.j", text))
    started = time.perf_counter()
    server.write(reopening)
    assert server.receive()["method"] == "textDocument/publishDiagnostics"
    reopened = time.perf_counter() - started
    server.stop()
    assert server.process.returncode == 0, server.process.returncode
    return (to_initialized, to_diagnostics, to_hints, times, reopened), counts


# In the page: the same exchange with a fresh worker, timed with performance.now().
WORKER_RUN = """
const [initialize, opening, hints, edits, reopening, done] = arguments;
const ms = 1 / 1000;
let waiting = null;
const next = () => new Promise((resolve) => { waiting = resolve; });
Promise.all([fetch('lsp-worker.js').then((r) => r.text()),
             fetch('halvex-orders-server.wasm').then((r) => r.arrayBuffer())]).then(async ([script, wasm]) => {
  const address = URL.createObjectURL(new Blob([script], {type: 'text/javascript'}));
  let started = performance.now();
  const worker = new Worker(address);
  worker.onmessage = (event) => waiting(event.data);
  worker.postMessage({wasm: new Uint8Array(wasm)});
  worker.postMessage(initialize);
  await next();
  const toInitialized = (performance.now() - started) * ms;
  started = performance.now();
  worker.postMessage(opening);
  worker.postMessage(hints);
  let published = await next();
  const toDiagnostics = (performance.now() - started) * ms;
  await next();
  const toHints = (performance.now() - started) * ms;
  const counts = [published.params.diagnostics.length];
  const times = [];
  for (const edit of edits) {
    started = performance.now();
    worker.postMessage(edit);
    published = await next();
    times.push((performance.now() - started) * ms);
    counts.push(published.params.diagnostics.length);
  }
  started = performance.now();
  worker.postMessage(reopening);
  await next();
  const reopened = (performance.now() - started) * ms;
  worker.terminate();
  done([[toInitialized, toDiagnostics, toHints, times, reopened], counts]);
}, (error) => done(String(error)));
"""


def worker_run(driver, address, text, edits):
    driver.get(address)
    result = driver.execute_async_script(WORKER_RUN, INITIALIZE, opened(URI, text), HINTS, edits,
                                         opened(URI + ".again.j", text))
    assert isinstance(result, list), result
    return tuple(result[0]), result[1]


def spread(values):
    values = sorted(values)
    return f"min {values[0]:8.2f}  median {statistics.median(values):8.2f}  max {values[-1]:8.2f} ms"


def main():
    program, folder = sys.argv[1], Path(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    node = shutil.which("node")
    piped = {"native": [program, "--lsp"], "node": [node, str(folder / "lsp-node.js"), "--lsp"]}
    lines = generate()
    text = "\n".join(lines) + "\n"
    wanted = text.count("thunderbolts")
    page = Path(tempfile.mkdtemp(prefix="halvex-lsp-bench-"))
    (page / "index.html").write_text('<!doctype html><link rel="icon" href="data:,"><title>bench</title>')
    for name in ("lsp-worker.js", "halvex-orders-server.wasm"):
        (page / name).symlink_to((folder / name).resolve())
    results = {name: [] for name in (*piped, "worker")}
    gc.disable()
    with chromium.served(str(page)) as address, chromium.browser() as driver:
        driver.set_script_timeout(600)
        for seed in range(runs):
            edits = changes(lines, seed)
            for name, command in piped.items():
                figures, counts = piped_run(command, text, edits)
                assert counts == [wanted] * len(counts), (name, counts)
                results[name].append(figures)
            figures, counts = worker_run(driver, address, text, edits)
            assert counts == [wanted] * len(counts), ("worker", counts)
            results["worker"].append(figures)
    shutil.rmtree(page)
    ms = 1000
    print(f"The language server, native, WebAssembly under Node.js {node} and in a Web Worker of headless "
          f"Chromium, a JASS script of {len(text.encode()) / 1e6:.1f} MB, {runs} starts each, {EDITS} edits a start:")
    for title, pick in (("start to initialize answer", lambda r: [r[0]]),
                        ("open to diagnostics", lambda r: [r[1]]), ("open to inlay hints", lambda r: [r[2]]),
                        ("diagnostics after an edit", lambda r: r[3]), ("second open to diagnostics", lambda r: [r[4]])):
        medians = {}
        for name, figures in results.items():
            values = [v * ms for r in figures for v in pick(r)]
            medians[name] = statistics.median(values)
            ratio = "" if name == "native" else f"  {medians[name] / medians['native']:5.2f}x native"
            print(f"  {title:26} {name:6}  {spread(values)}{ratio}")
    for name in ("halvex-orders-server.wasm", "lsp-worker.js", "lsp-node.js"):
        data = (folder / name).read_bytes()
        print(f"  {name:26} {len(data):8d} B, {len(gzip.compress(data, 9)):7d} B gzip -9")


if __name__ == "__main__":
    main()
