#!/usr/bin/env python3
"""When VS Code hands a script to its extension host, with Halvex, with
Halvex whose server never starts (halvex.serverPath names no program), and
with the grammar-only floor: from Enter on the script in Quick Open to its
arrival, as vscode_bench.py times it, round by round. Whatever the running
client did to that moment would show as the difference between the first
two. Not part of make bench.

Usage: vscode_arrival.py CODE-SERVER-FOLDER VSIX WORK-FOLDER [MEGABYTES [ROUNDS]]
(MEGABYTES: 1, 4 or none for the 11.4 MB script; ROUNDS: 9 unless given.)
Selenium is Debian's, so Debian's python3."""

import shutil
import sys
from pathlib import Path

from lsp_bench import generate
from vscode_bench import WATCH, arrival, floor_vsix, probe_vsix, ready_session, script_name, spread, write_workspace

NO_SERVER = {"halvex.serverPath": "/nonexistent/halvex-orders"}


def arrival_round(tools, package, machine_settings, probe, name, folder, workspace, script):
    """From Enter on script to its arrival in the extension host, in ms."""
    with ready_session(tools, package, probe, name, folder, workspace, script,
                       machine_settings=machine_settings) as (bench, _, _, opened_log):
        bench.script(WATCH)
        bench.quick_input(script, script)
        bench.wait("the script's first line of text", lambda: bench.script("return window.halvexBench.text"))

        def arrived():
            try:
                return arrival(opened_log, script)
            except StopIteration:
                return None

        arrived = bench.wait("the script's arrival in the extension host", arrived)
        opened = bench.script("return window.halvexBench.opened")
        origin = bench.script("return performance.timeOrigin")
    return arrived - origin - opened


def main():
    tools, vsix, work = (Path(argument).resolve() for argument in sys.argv[1:4])
    megabytes = int(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[4] != "none" else None
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 9
    workspace = work / "workspace"
    write_workspace(workspace, generate())
    probe = work / "probe.vsix"
    probe_vsix(probe)
    floor = work / "floor-grammar.vsix"
    floor_name = floor_vsix(floor, True)
    kinds = [("Halvex", vsix, {}, "Halvex"), ("Halvex whose server never starts", vsix, NO_SERVER, "Halvex"),
             (floor_name, floor, {}, floor_name)]
    script = script_name(megabytes)
    times = {kind[0]: [] for kind in kinds}
    for number in range(rounds):
        turn = number % len(kinds)
        for k, (title, package, machine_settings, name) in enumerate(kinds[turn:] + kinds[:turn]):
            folder = work / f"round-{number + 1}-{k}"
            times[title].append(arrival_round(tools, package, machine_settings, probe, name, folder, workspace, script))
            shutil.rmtree(folder / "profile", ignore_errors=True)
    print(f"Opening {script} to its arrival in the extension host, {rounds} rounds with a fresh profile for each open:")
    for title, values in times.items():
        print(f"  {title:40} {spread(values)}")
    for title in list(times)[1:]:
        print(f"  Halvex minus {title}, round by round: "
              f"{spread(h - other for h, other in zip(times['Halvex'], times[title]))}")


if __name__ == "__main__":
    main()
