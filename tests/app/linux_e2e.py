#!/usr/bin/env python3
"""Starts the built halvex on a private X display and uses it as a person would."""

import os
import subprocess
import sys
import unittest

from x11 import Display

HALVEX = sys.argv.pop(1) if len(sys.argv) > 1 else "halvex"


class StartedOnADisplay(unittest.TestCase):
    def test_converts_copies_shows_about_and_ends_with_status_zero_when_closed(self):
        with Display() as display:
            with display.started([HALVEX]) as program:
                window = display.find_window("Halvex")
                x, y, width, height = display.geometry(window)
                self.assertEqual((width, height), (271, 69))
                self.assertLessEqual(abs(x + width // 2 - display.size[0] // 2), 1)
                self.assertLessEqual(abs(y + height // 2 - display.size[1] // 2), 1)

                display.run("xdotool", "windowfocus", "--sync", str(window))
                display.run("xdotool", "type", "--delay", "20", "851983")
                display.run("xdotool", "key", "Return")
                # Copy To Clipboard: 8, 40, 169 x 25 in the client area.
                display.run("xdotool", "mousemove", "--window", str(window), "90", "52", "click", "1")
                self.assertEqual(display.clipboard(), "attack")

                # About: 184, 40, 81 x 25; its Close: 40, 112, 217 x 25.
                display.run("xdotool", "mousemove", "--window", str(window), "224", "52", "click", "1")
                about = display.find_window("About")
                self.assertEqual(display.geometry(about)[2:], (294, 143))
                display.run("xdotool", "mousemove", "--window", str(about), "148", "124", "click", "1")
                display.wait_until_hidden(about)

                display.close(window)
                self.assertEqual(program.wait(timeout=10), 0)


class StartedWithoutADisplay(unittest.TestCase):
    def test_says_so_in_one_line_and_fails(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        result = subprocess.run([HALVEX], env=env, capture_output=True, text=True, timeout=30)
        self.assertGreater(result.returncode, 0)  # an exit status, not a signal
        self.assertEqual(result.stdout, "")
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertIn("needs a desktop display", lines[0])


if __name__ == "__main__":
    unittest.main()
