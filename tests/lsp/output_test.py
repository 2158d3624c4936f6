#!/usr/bin/env python3
"""The language server's standard output as the native program has it, for
any server started as SERVER [ARGUMENT...] --lsp (halvex-orders, or node with
lsp-node.js): a write that fails ends the session with status 1 and says so
on standard error; and while the client reads none of the answers, the
server reads no more of its input, so that no answer waits in its memory;
and a session's output holds its answers and nothing else.

Usage: output_test.py SERVER [ARGUMENT...]"""

import array
import fcntl
import json
import subprocess
import sys
import tempfile
import termios
import time
import unittest

SERVER = sys.argv[1:]
del sys.argv[1:]

URI = "file:///maps/war3map.j"


def framed(message):
    body = json.dumps(message).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def opening():
    script = "function F takes nothing returns nothing\n    call IssueImmediateOrder(u, 851983)\nendfunction\n"
    return framed({"jsonrpc": "2.0", "id": 0, "method": "initialize", "params": {"capabilities": {}}}) + \
        framed({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {"textDocument": {
            "uri": URI, "languageId": "jass", "version": 1, "text": script * 15000}}})


def annotations(count):
    """Requests for count annotated copies of 1.3 MB, in one small write."""
    return b"".join(framed({"jsonrpc": "2.0", "id": k + 1, "method": "workspace/executeCommand",
                            "params": {"command": "halvex-orders.annotate", "arguments": [URI]}})
                    for k in range(count))


STOP = framed({"jsonrpc": "2.0", "id": 9999, "method": "shutdown"}) + framed({"jsonrpc": "2.0", "method": "exit"})


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))


def read_frame(stream):
    header = b""
    while not header.endswith(b"\r\n\r\n"):
        header += stream.read(1)
    return stream.read(int(header.split(b":")[1]))


class Output(unittest.TestCase):
    def test_a_session_writes_its_own_answers_and_nothing_else(self):
        # The WebAssembly module runs a warm-up session of its own first.
        sent = framed({"jsonrpc": "2.0", "id": 0, "method": "initialize", "params": {"capabilities": {}}}) + STOP
        run = subprocess.run(SERVER + ["--lsp"], input=sent, capture_output=True, timeout=60)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        answers = []
        while run.stdout:
            header, rest = run.stdout.split(b"\r\n\r\n", 1)
            length = int(header.split(b":")[1])
            answers.append(json.loads(rest[:length])["id"])
            run.stdout = rest[length:]
        self.assertEqual(answers, [0, 9999])

    def test_a_failed_write_ends_the_session_with_failure(self):
        with tempfile.TemporaryFile() as sent, open("/dev/full", "wb") as full:
            sent.write(opening() + annotations(1) + STOP)
            sent.seek(0)
            run = subprocess.run(SERVER + ["--lsp"], stdin=sent, stdout=full, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(run.returncode, 1)
        self.assertIn(b"halvex-orders --lsp: cannot write standard output: No space left on device", run.stderr)

    def test_answers_nobody_reads_wait_in_no_memory(self):
        server = subprocess.Popen(SERVER + ["--lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, bufsize=0)
        try:
            server.stdin.write(opening())
            read_frame(server.stdout)
            read_frame(server.stdout)
            before = resident_kib(server.pid)
            capacity = fcntl.fcntl(server.stdout.fileno(), fcntl.F_GETPIPE_SZ)
            server.stdin.write(annotations(40))
            # Half full is the first copy, which alone would fill it.
            queued = array.array("i", [0])
            while queued[0] < capacity // 2 and server.poll() is None:
                fcntl.ioctl(server.stdout.fileno(), termios.FIONREAD, queued)
                time.sleep(0.01)
            # A server that kept its answers would make the other 39 meanwhile: 50 MB.
            time.sleep(1)
            self.assertLess(resident_kib(server.pid) - before, 15000)
            server.stdin.write(STOP)
            out = b"".join(iter(lambda: server.stdout.read(1 << 20), b""))
            self.assertEqual(server.wait(timeout=60), 0)
            self.assertEqual(out.count(b'"text":'), 40)
        finally:
            server.kill()
            server.wait()


if __name__ == "__main__":
    unittest.main()
