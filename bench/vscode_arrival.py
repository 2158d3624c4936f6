#!/usr/bin/env python3
"""When VS Code hands a script to its extension host: from Enter on the
script in Quick Open to the page's sending it to the extension host and to
its arrival there, as vscode_bench.py times them, round by round, with
Halvex, with Halvex whose server never starts (halvex.serverPath names no
program) and with the grammar-only floor, the pointer on the status bar as
vscode_bench.py leaves it; with Halvex and that floor, the pointer resting
over the editors instead; and with that floor given all of Halvex's
manifest contributions, and with them one more part of Halvex that is not
its running client each (a language status item, a log output channel, or
Halvex's client loaded but not activated). Whatever the running client did
would show as the difference between the first two, the pointer as that
between Halvex and the floor under it, and a part as that between the floor
with it and without. Not part of make bench.

Usage: vscode_arrival.py CODE-SERVER-FOLDER VSIX WORK-FOLDER [MEGABYTES [ROUNDS]]
(MEGABYTES: 1, 4 or none for the 11.4 MB script; ROUNDS: 9 unless given.)
Selenium is Debian's, so Debian's python3."""

import json
import shutil
import sys
import zipfile
from pathlib import Path

from lsp_bench import generate
from selenium.webdriver.common.action_chains import ActionChains
from vscode_bench import (HALVEX_VSCODE, WATCH, arrival, floor_vsix, pack, probe_vsix, ready_session, script_name,
                          spread, write_workspace)

NO_SERVER = {"halvex.serverPath": "/nonexistent/halvex-orders"}
OVER = "the pointer resting over the editors"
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


def arrival_round(tools, package, machine_settings, over, probe, name, folder, workspace, script):
    """From Enter on script to the page's sending it to the extension host
    and to its arrival there, in ms; the pointer over the editors where over."""
    with ready_session(tools, package, probe, name, folder, workspace, script,
                       machine_settings=machine_settings) as (bench, _, _, opened_log):
        if over:
            ActionChains(bench.driver).move_to_element(bench.find(".part.editor")[0]).perform()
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
    kinds = [("Halvex", vsix, {}, False, "Halvex"),
             ("Halvex whose server never starts", vsix, NO_SERVER, False, "Halvex"),
             (floor_name, floor, {}, False, floor_name),
             (f"Halvex, {OVER}", vsix, {}, True, "Halvex"),
             (f"{floor_name}, {OVER}", floor, {}, True, floor_name),
             (manifest_name, manifest, {}, False, manifest_name)] + [
        (f"{floor_name} and {part}", manifest, settings, False, manifest_name) for part, settings in PARTS]
    script = script_name(megabytes)
    times = {kind[0]: [] for kind in kinds}
    for number in range(rounds):
        turn = number % len(kinds)
        for k, (title, package, machine_settings, over, name) in enumerate(kinds[turn:] + kinds[:turn]):
            folder = work / f"round-{number + 1}-{k}"
            times[title].append(arrival_round(tools, package, machine_settings, over, probe, name, folder, workspace,
                                              script))
            shutil.rmtree(folder / "profile", ignore_errors=True)
    print(f"Opening {script}, {rounds} rounds with a fresh profile for each open:")
    legs = (("to the page's sending it to the extension host", lambda sent, arrived: sent),
            ("to its arrival in the extension host", lambda sent, arrived: arrived),
            ("from the page's sending to the arrival", lambda sent, arrived: arrived - sent))
    for leg, time in legs:
        print(f"  {leg}:")
        for title, values in times.items():
            print(f"    {title:70} {spread(time(*value) for value in values)}")
        titles = list(times)
        pairs = [("Halvex", title) for title in titles[1:3]] + [(titles[3], titles[4]), (manifest_name, floor_name)] + [
            (title, manifest_name) for title in titles[6:]]
        for minuend, subtrahend in pairs:
            print(f"    {minuend} minus {subtrahend}, round by round: "
                  f"{spread(time(*m) - time(*s) for m, s in zip(times[minuend], times[subtrahend]))}")


if __name__ == "__main__":
    main()
