#!/usr/bin/env python3
"""Times whole processes: start to a shown window, and peak memory, for Halvex
and for a bare window with the same four controls, started alternately.

The window counts as shown when the X server maps it: the server's MapNotify
event is read as it comes, so the figure has no polling interval in it. Each
start of Halvex is paired with a start of the bare window next to it (Halvex
first in every other pair), and the ratio is the median of the pairs' ratios:
a pair shares the machine's load of the moment, so a busy machine moves both
of its starts alike.

Usage: startup.py linux HALVEX BARE [STARTS]
       startup.py wine HALVEX.EXE BARE.EXE WINE-STATE-FOLDER [STARTS]"""

import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "app"))
from x11 import Display  # noqa: E402

from map_watch import MapWatch  # noqa: E402

STARTS = 101
WARM_UP_STARTS = 3  # each: fills the file cache and, under Wine, the server's state
SETTLE_SECONDS = 0.03  # after each exit, for what the system tidies up after a process

BARE_LINUX = ("the bare window: a QWidget with a QLineEdit and three QPushButtons at Halvex's sizes, "
              "shown from main(); no fonts, icons, second window or table")
BARE_WINE = ("the bare window: one window class, a window with an EDIT and three BUTTONs at Halvex's sizes, "
             "the same manifest (common controls 6, per-monitor DPI) and the same static runtime; "
             "no fonts, icons, second window or table")


def peak_memory_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def one_start(display, watch, command, title, env):
    watch.drain()
    start = time.perf_counter()
    with display.started(command, env) as program:
        shown, window = watch.wait_for(title)
        memory = peak_memory_kib(program.pid)
        display.close(window)
        program.wait(timeout=20)
    time.sleep(SETTLE_SECONDS)
    return shown - start, memory


def spread(values, scale=1.0):
    return (f"{min(values) * scale:7.1f} {statistics.median(values) * scale:7.1f} "
            f"{max(values) * scale:7.1f}")


def compare(display, starts, halvex, bare, env, what, carries):
    watch = MapWatch(display.name)
    try:
        for _ in range(WARM_UP_STARTS):
            for command, title in (halvex, bare):
                one_start(display, watch, command, title, env)
        times = {"Halvex": [], "bare": []}
        memory = {"Halvex": [], "bare": []}
        for pair in range(starts):
            order = (("Halvex", halvex), ("bare", bare))
            for name, (command, title) in order if pair % 2 == 0 else reversed(order):
                elapsed, kib = one_start(display, watch, command, title, env)
                times[name].append(elapsed)
                memory[name].append(kib)
    finally:
        watch.close()
    print(f"{what}: {starts} starts each in pairs, after {WARM_UP_STARTS} unmeasured ones;")
    print(f"  {carries}")
    print("          start to shown window (ms)      peak memory (MiB)")
    print("              min  median     max         min  median     max")
    for name in times:
        print(f"  {name:6}  {spread(times[name], 1000)}     {spread(memory[name], 1 / 1024)}")
    pairs = [h / b for h, b in zip(times["Halvex"], times["bare"])]
    print(f"  ratio   start-up {statistics.median(pairs):.2f} (median of {len(pairs)} pairs, min {min(pairs):.2f},"
          f" max {max(pairs):.2f})"
          f"   peak memory {statistics.median(memory['Halvex']) / statistics.median(memory['bare']):.2f}"
          "   (Halvex / bare)")


def main():
    mode = sys.argv[1]
    with Display() as display:
        if mode == "linux":
            halvex, bare = sys.argv[2], sys.argv[3]
            starts = int(sys.argv[4]) if len(sys.argv) > 4 else STARTS
            with tempfile.TemporaryDirectory() as runtime:  # Qt wants one, private to the user
                env = dict(display.env, XDG_RUNTIME_DIR=runtime)
                compare(display, starts, ([halvex], "Halvex"), ([bare], "Bare"), env, "Linux (Qt 6, Xvfb)",
                        BARE_LINUX)
        else:
            halvex, bare, state = sys.argv[2], sys.argv[3], Path(sys.argv[4]).resolve()
            starts = int(sys.argv[5]) if len(sys.argv) > 5 else STARTS
            print(f"Halvex.exe: {os.path.getsize(halvex):,} bytes; bare window: {os.path.getsize(bare):,} bytes")
            setup = Path(__file__).resolve().parent.parent / "tests" / "wine" / "wine-setup.sh"
            subprocess.run([str(setup), str(state)], check=True, stdout=subprocess.DEVNULL)
            env = dict(display.env, WINEPREFIX=str(state / "prefix"), WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
            # One wineserver for all starts: what is timed is the program, not Wine's own start.
            server = subprocess.Popen(["/usr/lib/wine/wineserver", "-f", "-p"], env=env)
            try:
                wine = "/usr/lib/wine/wine64"
                compare(display, starts, ([wine, halvex], "Halvex"), ([wine, bare], "Bare"), env,
                        "Wine 8 (Xvfb)", BARE_WINE)
            finally:
                subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=env)
                server.wait()
                teardown = setup.with_name("wine-teardown.sh")
                subprocess.run([str(teardown), str(state)])


if __name__ == "__main__":
    main()
