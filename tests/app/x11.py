"""A private X display and the few things the tests do on it."""

import contextlib
import ctypes
import os
import subprocess
import tempfile
import time


@contextlib.contextmanager
def started(command, env, keep_errors=False):
    """Runs command for the with-block; kills it if it is still running then.
    With keep_errors its standard error is kept, in the file program.errors."""
    errors = tempfile.TemporaryFile(mode="w+") if keep_errors else None
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=errors)
    program.errors = errors
    try:
        yield program
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        if errors:
            errors.close()


class Display:
    """Xvfb on a free display number, for as long as the with-block runs; with
    window_manager, openbox manages its windows as a desktop's would."""

    def __init__(self, width=1024, height=768, window_manager=False):
        self.size = (width, height)
        self.window_manager = window_manager
        self.manager = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        # -noreset: by default the server resets when its last client leaves,
        # and drops the connections still in their setup then; the tests' own
        # short-lived clients (xprop, xdotool) leave while openbox or the
        # program connects. -audit 4: its log names each client it takes and
        # drops, for the reports of a failed start.
        self.server_log = tempfile.TemporaryFile()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.size[0]}x{self.size[1]}x24",
             "-nolisten", "tcp", "-noreset", "-audit", "4"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=self.server_log)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.server.wait(timeout=10)
            raise RuntimeError("Xvfb did not start: " + self.server_said(since=0))
        # Before: the display numbers it found taken.
        self.server_started_at = os.fstat(self.server_log.fileno()).st_size
        self.name = ":" + number
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env["DISPLAY"] = self.name
        if self.window_manager:
            try:
                self._start_window_manager()
            except BaseException:
                self.__exit__(None, None, None)
                raise
        return self

    def __exit__(self, *exc):
        if self.manager:
            self.manager.terminate()
            self.manager.wait(timeout=10)
            self.manager_log.close()
        self.server.terminate()
        self.server.wait(timeout=10)
        self.server_log.close()

    def server_said(self, since=None, lines=20):
        """The end of what Xvfb has written on standard error since it took the display, or since an offset."""
        start = self.server_started_at if since is None else since
        fd = self.server_log.fileno()
        # pread leaves the offset that Xvfb writes at alone.
        said = os.pread(fd, max(os.fstat(fd).st_size - start, 0), start).decode(errors="replace")
        return "".join(said.splitlines(keepends=True)[-lines:])

    def _start_window_manager(self, timeout=60.0):
        """openbox, once it has taken the screen: a program started earlier would be mapped unmanaged."""
        self.manager_log = tempfile.TemporaryFile(mode="w+")
        # openbox writes its own messages to standard output.
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=self.manager_log,
                                        stderr=subprocess.STDOUT)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout:
                return
            if self.manager.poll() is not None:
                self.manager_log.seek(0)
                raise AssertionError(f"openbox ended with status {self.manager.returncode} before it took the "
                                     f"screen: {self.manager_log.read()}\nXvfb's log ends:\n{self.server_said()}")
            time.sleep(0.02)
        raise AssertionError(f"openbox did not take the screen within {timeout} s")

    def started(self, command, env=None):
        """Runs command on this display for the with-block; kills it if it is still running then."""
        return started(command, env or self.env)

    def run(self, *args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)

    def find_window(self, title, timeout=20.0, excluding=None, program=None):
        """The id of the first viewable window titled exactly title, other than excluding; with program, a
        failure as soon as that has ended."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if program and program.poll() is not None:
                raise AssertionError(f"the program ended with status {program.returncode} before it showed a window "
                                     f"titled {title!r} (its standard error is above)\nXvfb's log ends:\n"
                                     f"{self.server_said()}")
            found = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$").stdout.split()
            found = [int(w) for w in found if int(w) != excluding]
            if found:
                return found[0]
            time.sleep(0.1)
        raise AssertionError(f"no window titled {title!r} within {timeout} s")

    def wait_until_hidden(self, window, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if "IsViewable" not in self.run("xwininfo", "-id", str(window)).stdout:
                return
            time.sleep(0.1)
        raise AssertionError(f"window {window} still shown after {timeout} s")

    def geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        values = {}
        for line in self.run("xwininfo", "-id", str(window)).stdout.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def cardinals(self, window, name):
        """A window property of 32-bit numbers, as a list; empty when it is not set."""
        out = self.run("xprop", "-id", str(window), "-notype", "32c", name).stdout
        _, _, values = out.partition("=")
        return [int(v) for v in values.replace(",", " ").split()]

    def icon(self, window):
        """The window's first icon as the desktop reads it: (width, height, ARGB pixels)."""
        values = self.cardinals(window, "_NET_WM_ICON")
        if len(values) < 2:
            return (0, 0, [])
        width, height = values[0], values[1]
        return (width, height, values[2:2 + width * height])

    def frame(self, window):
        """(x, y, width, height) of the window with the window manager's frame around it."""
        x, y, width, height = self.geometry(window)
        left, right, top, bottom = self.cardinals(window, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def click(self, x, y):
        """A left click at a point of the screen."""
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def clipboard(self, expected=None, timeout=10.0):
        """The clipboard's text; with expected, once it holds that or the timeout has passed."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.run("xclip", "-o", "-selection", "clipboard").stdout
            if expected is None or text == expected or time.monotonic() > deadline:
                return text
            time.sleep(0.05)

    def close(self, window):
        """Asks the window to close, as a window manager's close button does."""
        xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]  # XEvent is 24 longs

        dpy = xlib.XOpenDisplay(self.name.encode())
        try:
            event = ClientMessage()
            event.type = 33  # ClientMessage
            event.window = window
            event.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
            event.format = 32
            event.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
            xlib.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
            xlib.XFlush(dpy)
        finally:
            xlib.XCloseDisplay(dpy)
