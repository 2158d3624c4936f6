#!/usr/bin/env python3
"""Takes the Linux screenshots for people: the real halvex's main window,
About, an information box and the error box on X11 under openbox, and the
main window as a Wayland client of weston.

Usage: linux_screenshots.py HALVEX OUTPUT-FOLDER"""

import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "app"))
from wayland import Weston  # noqa: E402
from x11 import Display  # noqa: E402

def save(display, box, path):
    """Crops the screen to box (x, y, width, height)."""
    x, y, width, height = box
    crop = f"{width}x{height}+{x}+{y}"
    subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", str(path)], env=display.env, check=True)


def settle():
    """Lets the toolkit and the window manager finish drawing."""
    time.sleep(0.5)


def box_shot(display, main, text, path):
    """Converts text, photographs the box that answers, and dismisses it."""
    display.run("xdotool", "windowfocus", "--sync", str(main))
    display.run("xdotool", "key", "ctrl+a")
    display.run("xdotool", "type", "--delay", "20", text)
    display.run("xdotool", "key", "Return")
    box = display.find_window("Halvex", excluding=main)
    settle()
    save(display, display.frame(box), path)
    display.run("xdotool", "key", "Return")
    display.wait_until_hidden(box)


def x11_shots(halvex, out):
    with Display(window_manager=True) as display, display.started([halvex]):
        main = display.find_window("Halvex")
        display.run("xdotool", "windowfocus", "--sync", str(main))
        display.run("xdotool", "type", "--delay", "20", "attack")
        settle()
        save(display, display.frame(main), out / "linux-main.png")
        box_shot(display, main, "1", out / "linux-information.png")
        box_shot(display, main, "85abc", out / "linux-error.png")
        display.run("xdotool", "mousemove", "--window", str(main), "224", "52", "click", "1")
        about = display.find_window("About")
        settle()
        save(display, display.frame(about), out / "linux-about.png")
        display.run("xdotool", "key", "Escape")


def wayland_shots(halvex, out):
    with Display() as display, Weston(display) as weston:
        env = dict(weston.client_env, QT_QPA_PLATFORM="wayland")
        with weston.started([halvex], env):
            left, top, right, bottom = weston.wait_for_box(lambda b: b is not None)
            display.run("xdotool", "type", "--delay", "30", "attack")
            settle()
            save(display, (left, top, right - left, bottom - top), out / "wayland-main.png")


def main():
    halvex, out = sys.argv[1], Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    x11_shots(halvex, out)
    wayland_shots(halvex, out)


if __name__ == "__main__":
    main()
