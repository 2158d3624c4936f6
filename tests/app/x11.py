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
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.size[0]}x{self.size[1]}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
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

    def _start_window_manager(self, timeout=60.0):
        """openbox, once it has taken the screen: a program started earlier would be mapped unmanaged."""
        self.manager_log = tempfile.TemporaryFile(mode="w+")
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=self.manager_log)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout:
                return
            if self.manager.poll() is not None:
                self.manager_log.seek(0)
                raise AssertionError("openbox ended before it took the screen: " + self.manager_log.read())
            time.sleep(0.02)
        raise AssertionError(f"openbox did not take the screen within {timeout} s")

    def started(self, command, env=None):
        """Runs command on this display for the with-block; kills it if it is still running then."""
        return started(command, env or self.env)

    def run(self, *args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)

    def find_window(self, title, timeout=20.0, excluding=None):
        """The id of the first viewable window titled exactly title, other than excluding."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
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
