"""Sees a window appear on an X display the moment the server maps it, from
the server's own MapNotify event rather than by asking again and again."""

import ctypes
import select
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
PROPERTY_CHANGE_MASK = 1 << 22
MAP_NOTIFY = 19
PROPERTY_NOTIFY = 28


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class _MapEvent(ctypes.Structure):  # XMapEvent
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class _PropertyEvent(ctypes.Structure):  # XPropertyEvent
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong)]


def _xlib():
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    xlib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    return xlib


# A window may be gone by the time its name is asked for; that is no error here.
_IGNORE_ERRORS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)


class MapWatch:
    """Watches one display's top-level windows being mapped."""

    def __init__(self, display_name):
        self.xlib = _xlib()
        self.xlib.XSetErrorHandler(_IGNORE_ERRORS)
        self.dpy = self.xlib.XOpenDisplay(display_name.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display_name}")
        self.xlib.XSelectInput(self.dpy, self.xlib.XDefaultRootWindow(self.dpy), SUBSTRUCTURE_NOTIFY_MASK)
        self.xlib.XSync(self.dpy, 0)

    def close(self):
        self.xlib.XCloseDisplay(self.dpy)

    def drain(self):
        """Forgets what happened so far: the next wait sees only what comes after."""
        event = _Event()
        self.xlib.XSync(self.dpy, 0)
        while self.xlib.XPending(self.dpy):
            self.xlib.XNextEvent(self.dpy, ctypes.byref(event))

    def _name(self, window):
        name = ctypes.c_char_p()
        if not self.xlib.XFetchName(self.dpy, window, ctypes.byref(name)) or not name.value:
            return None
        value = name.value.decode(errors="replace")
        self.xlib.XFree(name)
        return value

    def wait_for(self, title, timeout=60.0):
        """(time.perf_counter() when a window titled title was mapped, its id).
        A window mapped before its title is set counts when the title comes."""
        deadline = time.monotonic() + timeout
        event = _Event()
        mapped_untitled = set()
        while True:
            while self.xlib.XPending(self.dpy):
                self.xlib.XNextEvent(self.dpy, ctypes.byref(event))
                seen = time.perf_counter()
                if event.type == MAP_NOTIFY:
                    window = ctypes.cast(ctypes.byref(event), ctypes.POINTER(_MapEvent)).contents.window
                    if self._name(window) == title:
                        return seen, window
                    mapped_untitled.add(window)
                    self.xlib.XSelectInput(self.dpy, window, PROPERTY_CHANGE_MASK)
                    self.xlib.XFlush(self.dpy)
                elif event.type == PROPERTY_NOTIFY:
                    window = ctypes.cast(ctypes.byref(event), ctypes.POINTER(_PropertyEvent)).contents.window
                    if window in mapped_untitled and self._name(window) == title:
                        return seen, window
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"no window titled {title!r} within {timeout} s")
            select.select([self.xlib.XConnectionNumber(self.dpy)], [], [], left)
