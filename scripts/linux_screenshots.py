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

def save(display, box, path, timeout=10.0):
    """Writes the screen's box (x, y, width, height) once two captures in a
    row agree: the toolkit and the window manager have finished drawing."""
    x, y, width, height = box
    grab = ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"]
    deadline = time.monotonic() + timeout
    previous = None
    while True:
        pixels = subprocess.run(grab, env=display.env, capture_output=True, check=True).stdout
        if pixels == previous or time.monotonic() > deadline:
            break
        previous = pixels
        time.sleep(0.1)
    # No time stamps in the file: the same pixels give the same bytes.
    subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "rgb:-",
                    "-define", "png:exclude-chunks=date,time", str(path)], input=pixels, check=True)


def still_running(program):
    if program.poll() is not None:
        raise RuntimeError(f"halvex ended, with status {program.returncode}, while it was being photographed")


def box_shot(display, main, text, path):
    """Converts text, photographs the box that answers, and dismisses it."""
    display.run("xdotool", "windowfocus", "--sync", str(main))
    display.run("xdotool", "key", "ctrl+a")
    display.run("xdotool", "type", "--delay", "20", text)
    display.run("xdotool", "key", "Return")
    box = display.find_window("Halvex", excluding=main)
    save(display, display.frame(box), path)
    display.run("xdotool", "key", "Return")
    display.wait_until_hidden(box)


def x11_shots(halvex, out):
    with Display(window_manager=True) as display, display.started([halvex]) as program:
        main = display.find_window("Halvex")
        display.run("xdotool", "windowfocus", "--sync", str(main))
        display.run("xdotool", "type", "--delay", "20", "attack")
        save(display, display.frame(main), out / "linux-main.png")
        box_shot(display, main, "1", out / "linux-information.png")
        box_shot(display, main, "85abc", out / "linux-error.png")
        display.run("xdotool", "mousemove", "--window", str(main), "224", "52", "click", "1")
        about = display.find_window("About")
        save(display, display.frame(about), out / "linux-about.png")
        display.run("xdotool", "key", "Escape")
        display.wait_until_hidden(about)
        still_running(program)


def wayland_shots(halvex, out):
    with Display() as display, Weston(display) as weston:
        env = dict(weston.client_env, QT_QPA_PLATFORM="wayland")
        with weston.started([halvex], env) as program:
            left, top, right, bottom = weston.wait_for_box(lambda b: b is not None)
            display.run("xdotool", "type", "--delay", "30", "attack")
            save(display, (left, top, right - left, bottom - top), out / "wayland-main.png")
            still_running(program)


def main():
    halvex, out = sys.argv[1], Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    x11_shots(halvex, out)
    wayland_shots(halvex, out)


if __name__ == "__main__":
    main()
