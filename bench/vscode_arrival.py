#!/usr/bin/env python3
"""When VS Code hands a script to its extension host, with Halvex, with
Halvex whose server never starts (halvex.serverPath names no program), with
the grammar-only floor, and with that floor given one part of Halvex that
is not its running client (all of its manifest's contributions; with them, a
language status item, a log output channel, or Halvex's client loaded but
not activated): from Enter on the script in Quick Open to the page's sending it to
the extension host and to its arrival there, as vscode_bench.py times them,
round by round. Whatever the running client did to those moments would show
as the difference between the first two, and whatever a part did, as the
difference between the floor with it and without (the last three, the floor
with the manifest with it and without). Not part of make bench.

Usage: vscode_arrival.py CODE-SERVER-FOLDER VSIX WORK-FOLDER [MEGABYTES [ROUNDS]]
(MEGABYTES: 1, 4 or none for the 11.4 MB script; ROUNDS: 9 unless given.)
Selenium is Debian's, so Debian's python3."""

import json
import shutil
import sys
import zipfile
from pathlib import Path

from lsp_bench import generate
from vscode_bench import (HALVEX_VSCODE, WATCH, arrival, floor_vsix, pack, probe_vsix, ready_session, script_name,
                          spread, write_workspace)

NO_SERVER = {"halvex.serverPath": "/nonexistent/halvex-orders"}
PARTS = (("a language status item", {"halvexFloor.languageStatus": True}),
         ("a log output channel", {"halvexFloor.outputChannel": True}),
         ("Halvex's client loaded but not activated", {"halvexFloor.loadClient": True}))


def with_manifest(floor, vsix, path):
    """The floor package with all of Halvex's contributions but its
    languages' and grammars', which the floor has, and Halvex's client
    beside its own code; its display name."""
    with zipfile.ZipFile(floor) as packed:
        files = {name: packed.read(name) for name in packed.namelist()}
    with zipfile.ZipFile(vsix) as packed:
        files["extension/halvex-client.js"] = packed.read("extension/dist/desktop.js")
    manifest = json.loads(files["extension/package.json"])
    halvex = json.loads((HALVEX_VSCODE / "package.json").read_text())
    manifest["name"] += "-manifest"
    manifest["displayName"] += " and manifest"
    manifest["capabilities"] = halvex["capabilities"]
    manifest["contributes"] = {**halvex["contributes"], **{key: manifest["contributes"][key]
                                                            for key in ("languages", "grammars")}}
    return pack(path, manifest, {name: data for name, data in files.items() if name.startswith("extension/")
                                 and name != "extension/package.json"})


def arrival_round(tools, package, machine_settings, probe, name, folder, workspace, script):
    """From Enter on script to the page's sending it to the extension host
    and to its arrival there, in ms."""
    with ready_session(tools, package, probe, name, folder, workspace, script,
                       machine_settings=machine_settings) as (bench, _, _, opened_log):
        bench.script(WATCH, (workspace / script).stat().st_size)
        bench.quick_input(script, script)
        bench.wait("the script's first line of text and its sending to the extension host",
                   lambda: bench.script("return window.halvexBench.text && window.halvexBench.sent"))

        def arrived():
            try:
                return arrival(opened_log, script)
            except StopIteration:
                return None

        arrived = bench.wait("the script's arrival in the extension host", arrived)
        seen = bench.script("return window.halvexBench")
        origin = bench.script("return performance.timeOrigin")
    return seen["sent"] - seen["opened"], arrived - origin - seen["opened"]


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
    manifest = work / "floor-grammar-manifest.vsix"
    manifest_name = with_manifest(floor, vsix, manifest)
    kinds = [("Halvex", vsix, {}, "Halvex"), ("Halvex whose server never starts", vsix, NO_SERVER, "Halvex"),
             (floor_name, floor, {}, floor_name), (manifest_name, manifest, {}, manifest_name)] + [
        (f"{floor_name} and {part}", manifest, settings, manifest_name) for part, settings in PARTS]
    script = script_name(megabytes)
    times = {kind[0]: [] for kind in kinds}
    for number in range(rounds):
        turn = number % len(kinds)
        for k, (title, package, machine_settings, name) in enumerate(kinds[turn:] + kinds[:turn]):
            folder = work / f"round-{number + 1}-{k}"
            times[title].append(arrival_round(tools, package, machine_settings, probe, name, folder, workspace, script))
            shutil.rmtree(folder / "profile", ignore_errors=True)
    print(f"Opening {script}, {rounds} rounds with a fresh profile for each open:")
    legs = (("to the page's sending it to the extension host", lambda sent, arrived: sent),
            ("to its arrival in the extension host", lambda sent, arrived: arrived),
            ("from the page's sending to the arrival", lambda sent, arrived: arrived - sent))
    for leg, time in legs:
        print(f"  {leg}:")
        for title, values in times.items():
            print(f"    {title:70} {spread(time(*value) for value in values)}")
        pairs = [("Halvex", title) for title in list(times)[1:3]] + [(manifest_name, floor_name)] + [
            (title, manifest_name) for title in list(times)[4:]]
        for minuend, subtrahend in pairs:
            print(f"    {minuend} minus {subtrahend}, round by round: "
                  f"{spread(time(*m) - time(*s) for m, s in zip(times[minuend], times[subtrahend]))}")


if __name__ == "__main__":
    main()
