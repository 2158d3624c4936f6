"""Debian's weston as the Wayland compositor of a private X display (its x11
backend, so that xdotool's keys and clicks reach it), and what the tests read
off its output."""

import contextlib
import os
import random
import subprocess
import tempfile
import threading
import time
from pathlib import Path

from x11 import started

# weston paints its desktop this colour; anything else on the screen is a window.
BACKGROUND = (0x33, 0x66, 0x99)

# The ceiling of a wait that ends on what it waits for: only a busy machine
# comes near it.
PATIENCE = 120.0

CONFIG = """\
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff336699
[input-method]
path=
"""


class Weston:
    """weston filling the display, for as long as the with-block runs."""

    def __init__(self, display):
        self.display = display

    def __enter__(self):
        self.scratch = tempfile.TemporaryDirectory()
        runtime = Path(self.scratch.name) / "runtime"
        runtime.mkdir(mode=0o700)
        config = Path(self.scratch.name) / "weston.ini"
        config.write_text(CONFIG)
        self.log = open(Path(self.scratch.name) / "weston.log", "w")
        width, height = self.display.size
        env = dict(self.display.env, XDG_RUNTIME_DIR=str(runtime))
        # A Wayland client sees no X display: it must use the compositor.
        self.client_env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        self.client_env.update(XDG_RUNTIME_DIR=str(runtime), WAYLAND_DISPLAY="halvex-test")
        with self._pointer_moves_while_starting():
            self.server = subprocess.Popen(
                ["weston", f"--config={config}", "--backend=x11-backend.so", "--socket=halvex-test",
                 f"--width={width}", f"--height={height}"],
                env=env, stdout=self.log, stderr=subprocess.STDOUT)
            deadline = time.monotonic() + PATIENCE
            while not self.background_shown():
                if time.monotonic() > deadline or self.server.poll() is not None:
                    problem = "weston did not start: " + Path(self.log.name).read_text()
                    self.__exit__(None, None, None)
                    raise AssertionError(problem)
                time.sleep(0.05)
        # weston's x11 backend moves its pointer by the X pointer's moves, and
        # takes its place only as it enters. What it takes before its output is
        # up comes out wrong (0, 0 on a slow start), and its pointer then stays
        # off from X's, so that clicks land beside what they aim at. Both stop
        # at the output's edges: after two far corners they agree.
        self.display.run("xdotool", "mousemove", "--sync", "0", "0")
        # The pointer out of the way: weston draws it on its output.
        self.display.run("xdotool", "mousemove", "--sync", str(width - 1), str(height - 1))
        return self

    @contextlib.contextmanager
    def _pointer_moves_while_starting(self):
        """For stress_wayland_e2e.sh (HALVEX_STRESS_POINTER_MOVES): moves the X
        pointer about for the with-block, as a slow machine's start has weston
        take the pointer's entering before its output is up; the last move is
        made before the block's end."""
        if not os.environ.get("HALVEX_STRESS_POINTER_MOVES"):
            yield
            return
        stopping = threading.Event()

        def move():
            width, height = self.display.size
            while not stopping.wait(0.005):
                self.display.run("xdotool", "mousemove", str(random.randrange(width)), str(random.randrange(height)))

        mover = threading.Thread(target=move, daemon=True)
        mover.start()
        try:
            yield
        finally:
            stopping.set()
            mover.join()

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait(timeout=10)
        self.log.close()
        self.scratch.cleanup()

    def screen(self):
        """The display's pixels, as rows of RGB bytes."""
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.display.env,
                             capture_output=True, check=True, timeout=30).stdout
        width, _ = self.display.size
        return [raw[y * width * 3:(y + 1) * width * 3] for y in range(len(raw) // (width * 3))]

    def background_shown(self):
        rows = self.screen()
        return bool(rows) and tuple(rows[len(rows) // 2][0:3]) == BACKGROUND

    def window_box(self):
        """(left, top, right, bottom) of what stands on the desktop, title bars
        included; rows and columns with only a few other pixels (the pointer)
        do not count. None for a bare desktop."""
        rows = self.screen()
        background = bytes(BACKGROUND)
        width = self.display.size[0]
        empty_row = background * width
        covered_rows = []
        column_counts = [0] * width
        for y, row in enumerate(rows):
            if row == empty_row:
                continue
            count = 0
            for x in range(width):
                if row[x * 3:x * 3 + 3] != background:
                    count += 1
                    column_counts[x] += 1
            if count > 40:
                covered_rows.append(y)
        columns = [x for x, count in enumerate(column_counts) if count > 40]
        if not covered_rows or not columns:
            return None
        return (columns[0], covered_rows[0], columns[-1] + 1, covered_rows[-1] + 1)

    def wait_for_box(self, predicate, timeout=PATIENCE):
        deadline = time.monotonic() + timeout
        while True:
            box = self.window_box()
            if predicate(box):
                return box
            if time.monotonic() > deadline:
                raise AssertionError(f"the screen did not change as expected; windows stand at {box}")
            time.sleep(0.1)

    def started(self, command, env):
        """Runs a client for the with-block, its standard error kept; kills it if it is still running then."""
        return started(command, env, keep_errors=True)
