#!/usr/bin/env python3
"""Figures for halvex-orders --lsp on a generated JASS script of 11.4 MB:
opening it, and its first 1 and 4 MB, from didOpen sent to the diagnostics
read and to the answer of an inlayHint request sent with it, and the peak
memory that open costs; after each of 100 edits spread over the script, how
long the diagnostics take to come (from the change sent to the diagnostics
read) and how long a hover on the edited line takes (from the request to its
answer), next to a request the server refuses at once (what the pipe and this
client cost); and the server's memory once it holds the script, and at its
peak, also when the whole script is sent again, next to the script's size.

Usage: lsp_bench.py HALVEX-ORDERS [RUNS]"""

import gc
import json
import random
import statistics
import subprocess
import sys
import time

from annotate_bench import script_block

SIZE = 10 * 1000 * 1000
URI = "file:///bench/war3map.j"
# The scripts opened: the first lines of the generated one, and all of it.
OPENED_MB = (1, 4, None)
OPENS = 10
# What an editor asks inlay hints for when a script opens is a screenful.
HINT_LINES = 100


def generate():
    """The annotate bench's JASS lines, with a call that passes a string that
    is no order string every 2500 lines, so the diagnostics have work."""
    block = script_block(random.Random(1), "jass").decode().splitlines()
    lines = []
    while sum(len(line) + 1 for line in lines) < SIZE:
        for line in block:
            lines.append(line)
            if len(lines) % 2500 == 0:
                lines.append('    call IssueImmediateOrder(u, "thunderbolts")')
    return lines


class Server:
    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, bufsize=0)
        self.buffer = b""

    def send(self, message):
        self.write(self.frame(message))

    @staticmethod
    def frame(message):
        """message as it goes down the pipe: encoded apart, so that a clock
        can start after this client's own work on a large one."""
        body = json.dumps(message).encode()
        return b"Content-Length: %d\r\n\r\n" % len(body) + body

    def write(self, framed):
        self.process.stdin.write(framed)

    def receive(self):
        while b"\r\n\r\n" not in self.buffer:
            self.read()
        header, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        length = int(header.split(b":")[1])
        while len(self.buffer) < length:
            self.read()
        body, self.buffer = self.buffer[:length], self.buffer[length:]
        return json.loads(body)

    def read(self):
        chunk = self.process.stdout.read(1 << 20)
        if not chunk:
            raise RuntimeError("the server ended")
        self.buffer += chunk

    def memory_kib(self, field):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise RuntimeError("no " + field)

    def stop(self):
        self.send({"jsonrpc": "2.0", "id": 9999, "method": "shutdown"})
        self.receive()
        self.send({"jsonrpc": "2.0", "method": "exit"})
        self.process.wait()


def first_lines(lines, megabytes):
    if megabytes is None:
        return lines
    taken, size = [], 0
    for line in lines:
        if size + len(line) + 1 > megabytes * 1000 * 1000:
            break
        taken.append(line)
        size += len(line) + 1
    return taken


def open_round(program, text, diagnostics_expected):
    """didOpen to publishDiagnostics, and to the inlay hints of the first
    lines, in ms; and the server's peak memory in KiB."""
    server = Server([program, "--lsp"])
    server.send({"jsonrpc": "2.0", "id": 0, "method": "initialize", "params": {"capabilities": {}}})
    server.receive()
    opened = Server.frame({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {
        "textDocument": {"uri": URI, "languageId": "jass", "version": 1, "text": text}}})
    hints = Server.frame({"jsonrpc": "2.0", "id": 1, "method": "textDocument/inlayHint", "params": {
        "textDocument": {"uri": URI},
        "range": {"start": {"line": 0, "character": 0}, "end": {"line": HINT_LINES, "character": 0}}}})
    started = time.perf_counter()
    server.write(opened)
    server.write(hints)
    times = {}
    while len(times) < 2:
        message = server.receive()
        if message.get("method") == "textDocument/publishDiagnostics":
            times["diagnostics"] = time.perf_counter() - started
            assert len(message["params"]["diagnostics"]) == diagnostics_expected, message
        elif message.get("id") == 1:
            times["hints"] = time.perf_counter() - started
            assert message["result"], message
    peak = server.memory_kib("VmHWM")
    server.stop()
    return times["diagnostics"] * 1000, times["hints"] * 1000, peak


def typed_edits(lines, seed, count):
    """count didChange messages, versions 2 on: an "X" typed before a name
    somewhere in the script, then taken back. Each comes with the number of
    the line it changed and that line's text after it."""
    lines = list(lines)
    targets = [k for k, line in enumerate(lines) if "GetIssuedOrderId() == 8" in line]
    rng = random.Random(seed)
    line = targets[0]
    for version in range(2, 2 + count):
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
        yield ({"jsonrpc": "2.0", "method": "textDocument/didChange",
                "params": {"textDocument": {"uri": URI, "version": version}, "contentChanges": [change]}},
               line, lines[line])


def one_run(program, lines, seed):
    text = "\n".join(lines) + "\n"
    server = Server([program, "--lsp"])
    server.send({"jsonrpc": "2.0", "id": 0, "method": "initialize", "params": {"capabilities": {}}})
    server.receive()
    server.send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
                 "params": {"textDocument": {"uri": URI, "languageId": "jass", "version": 1, "text": text}}})
    server.receive()
    diagnostics, hovers, floors = [], [], []
    for version, (message, line, changed) in enumerate(typed_edits(lines, seed, 100), start=2):
        started = time.perf_counter()
        server.send(message)
        published = server.receive()
        diagnostics.append(time.perf_counter() - started)
        assert published["method"] == "textDocument/publishDiagnostics", published
        assert len(published["params"]["diagnostics"]) == text.count("thunderbolts"), published
        position = {"line": line, "character": changed.index("== ") + 4}
        started = time.perf_counter()
        server.send({"jsonrpc": "2.0", "id": version, "method": "textDocument/hover",
                     "params": {"textDocument": {"uri": URI}, "position": position}})
        answer = server.receive()
        hovers.append(time.perf_counter() - started)
        assert answer["result"] is not None, answer
        # A request the server refuses at once: what the pipe and this client cost.
        started = time.perf_counter()
        server.send({"jsonrpc": "2.0", "id": -version, "method": "bench/nothing"})
        answer = server.receive()
        floors.append(time.perf_counter() - started)
        assert answer["error"]["code"] == -32601, answer
    memory = [server.memory_kib("VmRSS"), server.memory_kib("VmHWM")]
    # The whole script sent again while the old one is still held.
    server.send({"jsonrpc": "2.0", "method": "textDocument/didChange",
                 "params": {"textDocument": {"uri": URI, "version": 102},
                            "contentChanges": [{"text": text}]}})
    assert server.receive()["method"] == "textDocument/publishDiagnostics"
    memory.append(server.memory_kib("VmHWM"))
    server.stop()
    return diagnostics, hovers, floors, memory


def spread(values, unit, digits):
    values = sorted(values)
    return (f"min {values[0]:.{digits}f}  median {statistics.median(values):.{digits}f}  "
            f"max {values[-1]:.{digits}f} {unit}")


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    lines = generate()
    size = sum(len(line) + 1 for line in lines)
    # The client's own collector would stop the clock for milliseconds at a time.
    gc.disable()
    for megabytes in OPENED_MB:
        opened = first_lines(lines, megabytes)
        text = "\n".join(opened) + "\n"
        rounds = [open_round(program, text, text.count('"thunderbolts"')) for _ in range(runs * OPENS)]
        print(f"halvex-orders --lsp opening a JASS script of {len(text) / 1e6:.1f} MB, {len(rounds)} opens "
              "with a fresh server each:")
        print(f"  didOpen to diagnostics: {spread([r[0] for r in rounds], 'ms', 1)}")
        print(f"  didOpen to inlay hints: {spread([r[1] for r in rounds], 'ms', 1)}")
        print(f"  peak resident memory:   {spread([r[2] * 1024 / len(text) for r in rounds], 'x the script', 2)}")
    results = [one_run(program, list(lines), seed) for seed in range(runs)]
    ms = 1000
    print(f"halvex-orders --lsp, a JASS script of {size / 1e6:.1f} MB, 100 edits a run, {runs} runs:")
    for name, index in (("diagnostics after an edit", 0), ("hover after an edit", 1),
                        ("a request refused at once", 2)):
        medians = [statistics.median(r[index]) * ms for r in results]
        maxima = [max(r[index]) * ms for r in results]
        print(f"  {name}: median of a run  {spread(medians, 'ms', 2)}")
        print(f"  {name}: maximum of a run {spread(maxima, 'ms', 2)}")
    resident = [r[3][0] * 1024 / size for r in results]
    peak = [r[3][1] * 1024 / size for r in results]
    resynced = [r[3][2] * 1024 / size for r in results]
    print(f"  resident memory after the edits: {spread(resident, 'x the script', 2)}")
    print(f"  peak resident memory:            {spread(peak, 'x the script', 2)}")
    print(f"  peak with a whole resent script: {spread(resynced, 'x the script', 2)}")


if __name__ == "__main__":
    main()
