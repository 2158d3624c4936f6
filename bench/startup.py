#!/usr/bin/env python3
"""Times whole processes: start to a shown window, and peak memory, for Halvex
and for a bare window with the same four controls, started alternately.

Usage: startup.py linux HALVEX BARE [RUNS]
       startup.py wine HALVEX.EXE BARE.EXE WINE-STATE-FOLDER [RUNS]"""

import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "app"))
from x11 import Display  # noqa: E402


def peak_memory_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def one_start(display, command, title, env):
    start = time.perf_counter()
    with display.started(command, env) as program:
        window = display.find_window(title, timeout=60)
        elapsed = time.perf_counter() - start
        memory = peak_memory_kib(program.pid)
        display.close(window)
        program.wait(timeout=20)
        return elapsed, memory


def compare(display, runs, halvex, bare, env, what):
    times = {"Halvex": [], "bare": []}
    memory = {"Halvex": [], "bare": []}
    for _ in range(runs):
        for name, (command, title) in (("Halvex", halvex), ("bare", bare)):
            elapsed, kib = one_start(display, command, title, env)
            times[name].append(elapsed)
            memory[name].append(kib)
    print(f"{what}, median of {runs} alternate starts each:")
    for name in times:
        print(f"  {name:6}  start to shown window {statistics.median(times[name]) * 1000:7.1f} ms"
              f"   peak memory {statistics.median(memory[name]) / 1024:6.1f} MiB")
    print(f"  ratio   start-up {statistics.median(times['Halvex']) / statistics.median(times['bare']):.2f}"
          f"   peak memory {statistics.median(memory['Halvex']) / statistics.median(memory['bare']):.2f}")


def main():
    mode = sys.argv[1]
    with Display() as display:
        if mode == "linux":
            halvex, bare = sys.argv[2], sys.argv[3]
            runs = int(sys.argv[4]) if len(sys.argv) > 4 else 11
            compare(display, runs, ([halvex], "Halvex"), ([bare], "Bare"), display.env, "Linux (Qt 6, Xvfb)")
        else:
            halvex, bare, state = sys.argv[2], sys.argv[3], Path(sys.argv[4]).resolve()
            runs = int(sys.argv[5]) if len(sys.argv) > 5 else 11
            print(f"Halvex.exe: {os.path.getsize(halvex):,} bytes; bare window: {os.path.getsize(bare):,} bytes")
            setup = Path(__file__).resolve().parent.parent / "tests" / "wine" / "wine-setup.sh"
            subprocess.run([str(setup), str(state)], check=True, stdout=subprocess.DEVNULL)
            env = dict(display.env, WINEPREFIX=str(state / "prefix"), WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
            # One wineserver for all starts: what is timed is the program, not Wine's own start.
            server = subprocess.Popen(["/usr/lib/wine/wineserver", "-f", "-p"], env=env)
            try:
                wine = "/usr/lib/wine/wine64"
                compare(display, runs, ([wine, halvex], "Halvex"), ([wine, bare], "Bare"), env,
                        "Wine 8 (Xvfb)")
            finally:
                subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=env)
                server.wait()
                teardown = setup.with_name("wine-teardown.sh")
                subprocess.run([str(teardown), str(state)])


if __name__ == "__main__":
    main()
