#!/usr/bin/env python3
"""Figures for the WebAssembly server (node lsp-node.js --lsp) next to the
native one (halvex-orders --lsp), in one run on lsp_bench.py's 10 MB JASS
script, the two started in turn: from the script's didOpen sent to its
diagnostics read, and to the answer of an inlay hint request for its first
screen sent right after; and the diagnostics after each of 100 edits (one
"X" typed and taken back). Each figure as min/median/max over every start
(the opens) or every edit of every start, and the WebAssembly's ratio to the
native median. Then the sizes of the module and the Worker's script, raw and
gzip'd.

Usage: lsp_wasm_bench.py HALVEX-ORDERS LSP-WASM-FOLDER [RUNS]"""

import gc
import gzip
import random
import shutil
import statistics
import sys
import time
from pathlib import Path

from lsp_bench import URI, Server, generate

EDITS = 100


def one_run(command, lines, seed):
    text = "\n".join(lines) + "\n"
    targets = [k for k, line in enumerate(lines) if "GetIssuedOrderId() == 8" in line]
    rng = random.Random(seed)
    server = Server(command)
    server.send({"jsonrpc": "2.0", "id": 0, "method": "initialize", "params": {"capabilities": {}}})
    server.receive()
    opening = server.frame({"jsonrpc": "2.0", "method": "textDocument/didOpen",
                            "params": {"textDocument": {"uri": URI, "languageId": "jass", "version": 1,
                                                        "text": text}}})
    hints = server.frame({"jsonrpc": "2.0", "id": 1, "method": "textDocument/inlayHint",
                          "params": {"textDocument": {"uri": URI},
                                     "range": {"start": {"line": 0, "character": 0},
                                               "end": {"line": 60, "character": 0}}}})
    started = time.perf_counter()
    server.write(opening)
    server.write(hints)
    published = server.receive()
    to_diagnostics = time.perf_counter() - started
    assert published["method"] == "textDocument/publishDiagnostics", published
    answer = server.receive()
    to_hints = time.perf_counter() - started
    assert answer["id"] == 1 and answer["result"], answer
    edits = []
    line = targets[0]
    for version in range(2, 2 + EDITS):
        inserting = version % 2 == 0
        if inserting:
            line = rng.choice(targets)
        column = lines[line].index("GetIssuedOrderId") - (0 if inserting else 1)
        change = {"range": {"start": {"line": line, "character": column},
                            "end": {"line": line, "character": column + (0 if inserting else 1)}},
                  "text": "X" if inserting else ""}
        if inserting:
            lines[line] = lines[line][:column] + "X" + lines[line][column:]
        else:
            lines[line] = lines[line][:column] + lines[line][column + 1:]
        started = time.perf_counter()
        server.send({"jsonrpc": "2.0", "method": "textDocument/didChange",
                     "params": {"textDocument": {"uri": URI, "version": version}, "contentChanges": [change]}})
        published = server.receive()
        edits.append(time.perf_counter() - started)
        assert published["method"] == "textDocument/publishDiagnostics", published
        assert len(published["params"]["diagnostics"]) == text.count("thunderbolts"), published
    server.stop()
    assert server.process.returncode == 0, server.process.returncode
    return to_diagnostics, to_hints, edits


def spread(values):
    values = sorted(values)
    return f"min {values[0]:8.2f}  median {statistics.median(values):8.2f}  max {values[-1]:8.2f} ms"


def main():
    program, folder = sys.argv[1], Path(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    node = shutil.which("node")
    servers = {"native": [program, "--lsp"], "wasm": [node, str(folder / "lsp-node.js"), "--lsp"]}
    lines = generate()
    size = sum(len(line) + 1 for line in lines)
    gc.disable()
    results = {name: [] for name in servers}
    for seed in range(runs):
        for name, command in servers.items():
            results[name].append(one_run(command, list(lines), seed))
    ms = 1000
    print(f"The language server, native and WebAssembly (Node.js {node}), a JASS script of {size / 1e6:.1f} MB, "
          f"{runs} starts each, {EDITS} edits a start:")
    for title, pick in (("open to diagnostics", lambda r: [r[0]]), ("open to inlay hints", lambda r: [r[1]]),
                        ("diagnostics after an edit", lambda r: r[2])):
        medians = {}
        for name in servers:
            values = [v * ms for r in results[name] for v in pick(r)]
            medians[name] = statistics.median(values)
            print(f"  {title:26} {name:6}  {spread(values)}")
        print(f"  {title:26} wasm/native median {medians['wasm'] / medians['native']:.2f}x")
    for name in ("halvex-orders-server.wasm", "lsp-worker.js", "lsp-node.js"):
        data = (folder / name).read_bytes()
        print(f"  {name:26} {len(data):8d} B, {len(gzip.compress(data, 9)):7d} B gzip -9")


if __name__ == "__main__":
    main()
