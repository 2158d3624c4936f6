#!/usr/bin/env python3
"""The private display keeps a connection that is still in its setup when the
last other client leaves, as happens when a program starts while a test's
xprop or xdotool comes and goes."""

import ctypes
import re
import socket
import struct
import time
import unittest

from x11 import Display


def wait_for_line(display, pattern, timeout=30.0):
    """The first line of Xvfb's log that matches pattern, once it is there."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = re.search(pattern, display.server_said(lines=1000), re.MULTILINE)
        if found:
            return found
        time.sleep(0.01)
    raise AssertionError(f"Xvfb wrote no line like {pattern!r} within {timeout} s:\n" + display.server_said())


class ConnectingWhileTheLastClientLeaves(unittest.TestCase):
    def test_the_connection_gets_its_setup(self):
        xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        with Display() as display:
            poller = xlib.XOpenDisplay(display.name.encode())
            self.assertTrue(poller, display.server_said())
            client = wait_for_line(display, r"client (\d+) connected")[1]
            with socket.socket(socket.AF_UNIX) as program:
                program.settimeout(30)
                program.connect("\0/tmp/.X11-unix/X" + display.name[1:])
                # The round trips give the server the time to take the
                # program's connection, which then stands in its setup as the
                # poller leaves.
                xlib.XSync(poller, 0)
                xlib.XSync(poller, 0)
                xlib.XCloseDisplay(poller)
                wait_for_line(display, rf"client {client} disconnected")
                # Connection setup: little-endian, protocol 11.0, no authorisation.
                try:
                    program.sendall(struct.pack("<cxHHHHxx", b"l", 11, 0, 0, 0))
                    answer = program.recv(8)[:1]
                except OSError as error:
                    answer = error
                self.assertEqual(answer, b"\x01", "the server did not set the connection up (1 is success)\n"
                                 + display.server_said())


if __name__ == "__main__":
    unittest.main()
