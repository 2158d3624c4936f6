#!/usr/bin/env python3
"""Starts the built halvex on a private X display, with and without a window
manager, and uses it as a person would."""

import os
import subprocess
import sys
import unittest

import drawn_icons
from x11 import Display

HALVEX = sys.argv.pop(1) if len(sys.argv) > 1 else "halvex"


class StartedOnADisplay(unittest.TestCase):
    def check_icon(self, display, window, expected, what, size=32):
        width, height, pixels = display.icon(window)
        self.assertEqual((width, height), (size, size), f"{what}: the desktop shows another picture than Halvex's")
        self.assertEqual(drawn_icons.differences(pixels, expected), 0, f"{what}: not Halvex's icon")

    def use(self, display, program):
        """Converts, copies, opens About and closes it with Escape, then leaves the main window open."""
        window = display.find_window("Halvex", program=program)
        self.assertEqual(display.geometry(window)[2:], (271, 69))
        self.check_icon(display, window, drawn_icons.main_window(), "main window")

        display.run("xdotool", "windowfocus", "--sync", str(window))
        display.run("xdotool", "type", "--delay", "20", "851983")
        display.run("xdotool", "key", "Return")
        # Copy To Clipboard: 8, 40, 169 x 25 in the client area.
        display.run("xdotool", "mousemove", "--window", str(window), "90", "52", "click", "1")
        self.assertEqual(display.clipboard(expected="attack"), "attack")

        # A box shows the application's icon. The edit box: 8, 8, 169 x 21.
        display.run("xdotool", "mousemove", "--window", str(window), "90", "18", "click", "1")
        display.run("xdotool", "key", "ctrl+a", "1", "Return")
        box = display.find_window("Halvex", excluding=window)
        self.check_icon(display, box, drawn_icons.main_window(64), "information box", size=64)
        display.run("xdotool", "key", "Return")
        display.wait_until_hidden(box)

        # About: 184, 40, 81 x 25.
        display.run("xdotool", "mousemove", "--window", str(window), "224", "52", "click", "1")
        about = display.find_window("About")
        self.assertEqual(display.geometry(about)[2:], (294, 143))
        self.check_icon(display, about, drawn_icons.about_window(), "About window")
        display.run("xdotool", "key", "Escape")
        display.wait_until_hidden(about)
        return window

    def test_without_a_window_manager(self):
        with Display() as display:
            with display.started([HALVEX]) as program:
                window = self.use(display, program)
                x, y, width, height = display.geometry(window)
                self.assertLessEqual(abs(x + width // 2 - display.size[0] // 2), 1)
                self.assertLessEqual(abs(y + height // 2 - display.size[1] // 2), 1)
                display.close(window)
                self.assertEqual(program.wait(timeout=10), 0)

    def test_under_a_window_manager_and_closed_from_its_title_bar(self):
        with Display(window_manager=True) as display:
            with display.started([HALVEX]) as program:
                window = self.use(display, program)
                # The About window opens over a main window whose frame is
                # known, so it is centred frame and all.
                x, y, width, height = display.frame(window)
                # openbox's close button: the right end of the title bar.
                title_bar = display.geometry(window)[1] - y
                self.assertGreater(title_bar, 0, "openbox drew no title bar")
                display.click(x + width - title_bar // 2 - 1, y + title_bar // 2)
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
