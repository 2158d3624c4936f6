"""A static host on 127.0.0.1 that notes what it is asked for: each request's
path and the status it got. Its stop() cuts the network for the browser; the
paths it is told to hold are answered only once its release() is called."""

import contextlib
import functools
import http.server
import threading

import chromium


class RecordingHandler(chromium.QuietHandler):
    def do_GET(self):
        if self.path in self.server.held:
            self.server.released.wait()
        super().do_GET()

    def log_request(self, code="-", size="-"):
        self.server.requests.append((self.path, int(code)))


@contextlib.contextmanager
def served(folder, held=()):
    """Serves folder; yields the server, with .address, .requests, .stop() and
    .release(), which answers the requests for the paths in held."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(RecordingHandler, directory=folder))
    server.requests = []
    server.held = set(held)
    server.released = threading.Event()
    server.release = server.released.set
    server.address = f"http://127.0.0.1:{server.server_address[1]}/"
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    stopped = []

    def stop():
        if not stopped:
            stopped.append(True)
            server.release()
            server.shutdown()
            server.server_close()

    server.stop = stop
    try:
        yield server
    finally:
        stop()
