#!/usr/bin/python3
"""halvex.serverPath for the start-up tests, copied into a test class's work
folder: it counts its starts in the file "starts" beside it, then does what
the file "mode" there says: "serve" becomes the packaged server; "record"
runs it with what the client writes copied into the file "recorded", and
"record-plain" the same with the server's experimental capabilities taken
out of its initialize answer, as a server that has none; "exit" ends at
once, before initialize; "crash" answers initialize and, once the client has
said it is initialized, closes its output, as a server that crashes as it
starts, and fast.

A crashed server reads on till its input ends: past three writes that
meet a closed pipe the client shuts the server down itself, which would end
the restarts another way, sooner or later as the client's writes fall."""

import json
import os
import subprocess
import sys
import threading
from pathlib import Path

HERE = Path(__file__).resolve().parent

with open(HERE / "starts", "a") as starts:
    starts.write("start\n")
MODE = (HERE / "mode").read_text()
[SERVER] = (HERE / "profile" / "extensions").glob("*/server/halvex-orders")
if MODE == "serve":
    os.execv(SERVER, [str(SERVER), *sys.argv[1:]])
if MODE == "exit":
    sys.exit(1)


def body(stream):
    """The next message's body on stream, or None at its end."""
    length = 0
    for line in iter(stream.readline, b"\r\n"):
        if not line:
            return None
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    return stream.read(length)


def message():
    read = body(sys.stdin.buffer)
    if read is None:
        sys.exit(2)
    return json.loads(read)


def framed(data):
    return b"Content-Length: %d\r\n\r\n%s" % (len(data), data)


def record(plain):
    server = subprocess.Popen([SERVER, *sys.argv[1:]], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def inward():
        with open(HERE / "recorded", "wb", buffering=0) as recorded:
            while chunk := os.read(0, 1 << 16):
                recorded.write(chunk)
                server.stdin.write(chunk)
                server.stdin.flush()
        server.stdin.close()

    threading.Thread(target=inward, daemon=True).start()
    first = True
    while (data := body(server.stdout)) is not None:
        if plain and first:
            answer = json.loads(data)
            del answer["result"]["capabilities"]["experimental"]
            data = json.dumps(answer).encode()
        first = False
        sys.stdout.buffer.write(framed(data))
        sys.stdout.buffer.flush()
    sys.exit(server.wait())


if MODE in ("record", "record-plain"):
    record(MODE == "record-plain")


answer = json.dumps({"jsonrpc": "2.0", "id": message()["id"], "result": {"capabilities": {}}}).encode()
sys.stdout.buffer.write(framed(answer))
sys.stdout.buffer.flush()
message()
os.close(sys.stdout.fileno())
while sys.stdin.buffer.read(1 << 16):
    pass
sys.exit(1)
