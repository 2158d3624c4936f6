#!/usr/bin/python3
"""halvex.serverPath for the start-up tests, copied into a test class's work
folder: it counts its starts in the file "starts" beside it, then does what
the file "mode" there says: "serve" becomes the packaged server; "exit"
ends at once, before initialize; "crash" answers initialize and, once the
client has said it is initialized, closes its output, as a server that
crashes as it starts, and fast.

A crashed server reads on till its input ends: past three writes that
meet a closed pipe the client shuts the server down itself, which would end
the restarts another way, sooner or later as the client's writes fall."""

import json
import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent

with open(HERE / "starts", "a") as starts:
    starts.write("start\n")
MODE = (HERE / "mode").read_text()
if MODE == "serve":
    [server] = (HERE / "profile" / "extensions").glob("*/server/halvex-orders")
    os.execv(server, [str(server), *sys.argv[1:]])
if MODE == "exit":
    sys.exit(1)


def message():
    length = 0
    for line in iter(sys.stdin.buffer.readline, b"\r\n"):
        if not line:
            sys.exit(2)
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    return json.loads(sys.stdin.buffer.read(length))


answer = json.dumps({"jsonrpc": "2.0", "id": message()["id"], "result": {"capabilities": {}}}).encode()
sys.stdout.buffer.write(b"Content-Length: %d\r\n\r\n%s" % (len(answer), answer))
sys.stdout.buffer.flush()
message()
os.close(sys.stdout.fileno())
while sys.stdin.buffer.read(1 << 16):
    pass
sys.exit(1)
