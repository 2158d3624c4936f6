#!/usr/bin/env python3
"""Figures for the packaged VS Code extension in a real VS Code (code-server
in headless Chromium), next to two floor extensions and to halvex-orders
--lsp alone, on lsp_bench.py's JASS script of 11.4 MB and its first 1 and 4 MB:

- the extension's activation time as Developer: Show Running Extensions shows it;
- from Enter on the script in Quick Open to its first line of text shown, to
  its first problem in the Problems panel and to its first inlay hint in the
  editor, timed in the page, for Halvex and for each floor: one that gives a
  warning and an inlay hint at once with no server (bench/floor-extension),
  and the same with Halvex's grammar and language configuration, the least
  an extension with colours can cost;
- when the script reached the extension host, the moment VS Code hands it
  to every extension alike (noted by a probe extension, bench/probe-extension,
  installed beside each one), and from there to the first problem: what
  comes before is VS Code's own, whichever extension runs;
- Halvex minus the grammar-only floor, round by round;
- from didOpen to publishDiagnostics, and to the answer of an inlayHint
  request sent with it, for the server alone;
- what the editor adds: the editor's figure minus the server's, round by round.

Each round opens each script with each extension in a fresh profile,
code-server and Chromium: the extension is activated by a small script
first, so that the script's open is timed with the extension running, as a
person opens a second file.

Usage: vscode_bench.py CODE-SERVER-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER [ROUNDS]
(CODE-SERVER-FOLDER: where tests/editors/vscode/install_code_server.py installed it.)
Selenium is Debian's, so Debian's python3."""

import contextlib
import gc
import json
import re
import shutil
import statistics
import sys
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "editors" / "vscode"))
sys.path.insert(0, str(HERE.parent / "tests" / "web"))

import chromium  # noqa: E402
from code_server import CodeServer  # noqa: E402
from lsp_bench import OPENED_MB, first_lines, generate, open_round  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from workbench import Workbench  # noqa: E402

FIRST = "first.j"
FIRST_LINE = "function Bench_First takes nothing returns nothing"
FLOOR = HERE / "floor-extension"
PROBE = HERE / "probe-extension"
HALVEX_VSCODE = HERE.parent / "editors" / "vscode"
# code-server asks before it shows a file of the machine it runs on that is
# over 10 MB, which the script is; a person would say yes once.
SETTINGS = {"workbench.editorLargeFileConfirmation": 16}

# The moment of Enter in Quick Open, and the script's first line of text, the
# page's sending of the script to the extension host (the first message after
# Enter at least as long as the script of arguments[0] bytes), its first
# problem row and its first inlay hint, each as the page's own clock saw it.
WATCH = """
const bench = window.halvexBench = {opened: null, text: null, sent: null, problem: null, hint: null};
document.addEventListener("keydown", event => {
    if (bench.opened === null && event.key === "Enter" && event.target.closest(".quick-input-widget"))
        bench.opened = event.timeStamp;
}, true);
const least = arguments[0], send = WebSocket.prototype.send;
WebSocket.prototype.send = function (data) {
    if (bench.opened !== null && bench.sent === null && (data.byteLength ?? data.size ?? data.length) >= least)
        bench.sent = performance.now();
    return send.call(this, data);
};
function watch(root, name, found) {
    const observer = new MutationObserver(() => {
        if (found()) {
            bench[name] = performance.now();
            observer.disconnect();
        }
    });
    observer.observe(root, {childList: true, subtree: true, characterData: true});
}
const editors = document.querySelector(".part.editor");
const problems = document.querySelector(".markers-panel");
watch(editors, "text", () => [...editors.querySelectorAll(".view-lines .view-line")].some(line => line.textContent.trim()));
watch(editors, "hint",
      () => [...editors.querySelectorAll(".view-lines span[class*='dyn-rule']")].some(span => span.textContent.trim()));
watch(problems, "problem", () => problems.querySelector(".monaco-list-row"));
"""

READ_ACTIVATION = """
const row = [...document.querySelectorAll(".runtime-extensions-editor .extension")]
    .find(row => row.querySelector(".name").textContent === arguments[0]);
return row ? row.querySelector(".activation-time").textContent : null;
"""

VSIX_MANIFEST = """<?xml version="1.0" encoding="utf-8"?>
<PackageManifest Version="2.0.0" xmlns="http://schemas.microsoft.com/developer/vsx-schema/2011">
  <Metadata>
    <Identity Language="en-US" Id="{name}" Version="{version}" Publisher="{publisher}"/>
    <DisplayName>{displayName}</DisplayName>
    <Description xml:space="preserve">{description}</Description>
    <Properties>
      <Property Id="Microsoft.VisualStudio.Code.Engine" Value="{engine}"/>
    </Properties>
  </Metadata>
  <Installation>
    <InstallationTarget Id="Microsoft.VisualStudio.Code"/>
  </Installation>
  <Dependencies/>
  <Assets>
    <Asset Type="Microsoft.VisualStudio.Code.Manifest" Path="extension/package.json" Addressable="true"/>
  </Assets>
</PackageManifest>
"""
CONTENT_TYPES = """<?xml version="1.0" encoding="utf-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension=".json" ContentType="application/json"/><Default Extension=".js" ContentType="application/javascript"/>
<Default Extension=".vsixmanifest" ContentType="text/xml"/>
</Types>
"""

LARGE_FILE_NOTICE = "turned off for this large file"


def script_name(megabytes):
    return f"war3map-{megabytes}mb.j" if megabytes else "war3map.j"


def write_workspace(folder, lines):
    """The scripts' texts, by their size."""
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    texts = {}
    for megabytes in OPENED_MB:
        texts[megabytes] = "\n".join(first_lines(lines, megabytes)) + "\n"
        (folder / script_name(megabytes)).write_text(texts[megabytes])
    (folder / FIRST).write_text(FIRST_LINE + "\nendfunction\n")
    return texts


def floor_vsix(path, grammar):
    """The floor extension packed, with Halvex's grammar and language configuration where grammar."""
    manifest = json.loads((FLOOR / "package.json").read_text())
    files = {"extension/extension.js": (FLOOR / "extension.js").read_bytes()}
    if grammar:
        manifest["name"] += "-grammar"
        manifest["displayName"] += " with Halvex's grammar"
        halvex = json.loads((HALVEX_VSCODE / "package.json").read_text())["contributes"]
        manifest["contributes"]["languages"][0]["configuration"] = halvex["languages"][0]["configuration"]
        manifest["contributes"]["grammars"] = halvex["grammars"]
        for relative in (halvex["languages"][0]["configuration"], halvex["grammars"][0]["path"]):
            files["extension/" + relative.removeprefix("./")] = (HALVEX_VSCODE / relative).read_bytes()
    return pack(path, manifest, files)


def pack(path, manifest, files):
    """A package of manifest and files; its display name."""
    files["extension/package.json"] = json.dumps(manifest, indent=2).encode()
    files["extension.vsixmanifest"] = VSIX_MANIFEST.format(**manifest, engine=manifest["engines"]["vscode"]).encode()
    files["[Content_Types].xml"] = CONTENT_TYPES.encode()
    path.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as packed:
        for name, data in sorted(files.items()):
            packed.writestr(name, data)
    return manifest["displayName"]


def probe_vsix(path):
    return pack(path, json.loads((PROBE / "package.json").read_text()),
                {"extension/extension.js": (PROBE / "extension.js").read_bytes()})


def arrival(log, script):
    """When the probe saw script reach the extension host, on the wall clock, in ms."""
    times = [json.loads(line) for line in log.read_text().splitlines()]
    return next(seen["time"] for seen in reversed(times) if seen["path"].endswith("/" + script))


def activation_ms(bench, name):
    bench.command("Developer: Show Running Extensions")

    def shown():
        text = bench.script(READ_ACTIVATION, name)
        if text is None:
            # The list draws only the rows in view, the slowest first.
            lists = bench.find(".runtime-extensions-editor .monaco-list")
            if lists:
                ActionChains(bench.driver).scroll_from_origin(ScrollOrigin.from_element(lists[0]), 0, 200).perform()
        return re.fullmatch(r"(?:Startup )?Activation: (\d+)ms", text or "")

    shown = bench.wait(f"{name}'s activation time in Running Extensions", shown,
                       lambda: bench.script("return document.querySelector('.runtime-extensions-editor').innerText"))
    bench.keys(Keys.ESCAPE)
    bench.wait("Running Extensions closed", lambda: not bench.find(".runtime-extensions-editor"))
    return int(shown.group(1))


def ready_to_open(bench, workspace, script, name):
    """The extension activated by a small script first, as a person opens a
    second file, every editor closed, the Problems panel shown empty and the
    pointer on the status bar; the activation time in ms."""
    bench.open_folder(workspace, script)
    bench.open_file(FIRST, FIRST_LINE)
    # Running Extensions shows the time once activate()'s promise has
    # settled, which is after the server has answered initialize.
    activation = activation_ms(bench, name)
    bench.command("View: Close All Editors")
    bench.wait("no editor open", lambda: not bench.active_tab())
    bench.chord(Keys.CONTROL, Keys.SHIFT, "m")
    bench.wait("the Problems panel, empty",
               lambda: bench.script("const panel = document.querySelector('.markers-panel');"
                                    "return panel !== null && panel.offsetParent !== null"
                                    " && !panel.querySelector('.monaco-list-row')"))
    # Left where Running Extensions' scrolling put it, the pointer rested
    # over the script in some opens and not in others, and started the
    # hovers of an extension that has them as the script opened.
    ActionChains(bench.driver).move_to_element(bench.find(".part.statusbar")[0]).perform()
    return activation


@contextlib.contextmanager
def ready_session(tools, package, probe, name, folder, workspace, script, settings=None, machine_settings=None):
    """code-server with a fresh profile in folder, the probe and package
    installed and its log in folder, and Chromium on it, ready_to_open;
    yields the workbench, the activation time, code-server and the probe's log."""
    opened_log = folder / "opened.jsonl"
    opened_log.parent.mkdir(parents=True, exist_ok=True)
    opened_log.write_text("")
    server = CodeServer(tools, folder / "profile",
                        {**SETTINGS, "halvexBench.openedLog": str(opened_log), **(settings or {})}, machine_settings)
    server.install(probe)
    server.install(package)
    with server.serve() as address, chromium.browser(1280, 800) as driver:
        bench = Workbench(driver, address, folder / "failures")
        yield bench, ready_to_open(bench, workspace, script, name), server, opened_log


def editor_round(tools, vsix, probe, name, folder, workspace, script):
    """Activation, then the script's open to its first problem and first hint,
    whether VS Code's large-file notice showed, the open to the first line
    of text, to the script's arrival in the extension host and to the page's
    sending it there, in ms."""
    with ready_session(tools, vsix, probe, name, folder, workspace, script) as (bench, activation, _, opened_log):
        bench.script(WATCH, (workspace / script).stat().st_size)
        bench.quick_input(script, script)
        seen = bench.wait("the script's first problem and first inlay hint",
                          lambda: bench.script("const b = window.halvexBench;"
                                               "return Object.values(b).every(time => time !== null) ? b : null"),
                          lambda: (bench.script("return window.halvexBench"),
                                   bench.script("return document.querySelector('.part.editor').innerText.slice(0, 200)")))
        large = any(LARGE_FILE_NOTICE in notice["message"] for notice in bench.notifications())
        # The page's clock on the wall clock, which the probe's times are on.
        origin = bench.script("return performance.timeOrigin")
    return (activation, seen["problem"] - seen["opened"], seen["hint"] - seen["opened"], large,
            seen["text"] - seen["opened"], arrival(opened_log, script) - origin - seen["opened"],
            seen["sent"] - seen["opened"])


def spread(values):
    values = sorted(values)
    return f"min {values[0]:7.1f}  median {statistics.median(values):7.1f}  max {values[-1]:7.1f} ms"


def main():
    tools, vsix, program, work = (Path(argument).resolve() for argument in sys.argv[1:5])
    # Nine: how soon VS Code hands a script to its extension host varies by
    # tens of ms from open to open, and the median of three moved with it.
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 9
    lines = generate()
    workspace = work / "workspace"
    texts = write_workspace(workspace, lines)
    probe = work / "probe.vsix"
    probe_vsix(probe)
    extensions = [("Halvex", vsix)]
    for grammar in (False, True):
        floor = work / ("floor-grammar.vsix" if grammar else "floor.vsix")
        extensions.append((floor_vsix(floor, grammar), floor))
    code_server = tools / "code-server" / "node_modules" / "code-server"
    version = json.loads((code_server / "package.json").read_text())["version"]
    vscode_version = json.loads((code_server / "lib" / "vscode" / "package.json").read_text())["version"]
    # editor[size][extension]: one result a round; the extensions take turns,
    # so that what else the machine does falls on them alike, and each round
    # starts with the next one: the first open after the server's own round
    # found the script later in the extension host more often than not.
    editor = {size: {name: [] for name, _ in extensions} for size in OPENED_MB}
    server = {size: [] for size in OPENED_MB}
    for number in range(rounds):
        for size in OPENED_MB:
            turn = number % len(extensions)
            for k, (name, package) in enumerate(extensions[turn:] + extensions[:turn]):
                folder = work / f"round-{number + 1}-{script_name(size)}-{k}"
                editor[size][name].append(editor_round(tools, package, probe, name, folder, workspace,
                                                            script_name(size)))
                shutil.rmtree(folder / "profile", ignore_errors=True)
            # The client's own collector would stop the clock for milliseconds at a time.
            gc.disable()
            server[size].append(open_round(program, texts[size], texts[size].count('"thunderbolts"')))
            gc.enable()

    halvex, floor, grammar_floor = (name for name, _ in extensions)
    print(f"The VS Code extension in code-server {version} (VS Code {vscode_version}) and headless Chromium, "
          f"next to {floor!r} and {grammar_floor!r}, {rounds} rounds with a fresh profile for each open:")
    for size in OPENED_MB:
        text = texts[size]
        runs = editor[size]
        print(f"  a JASS script of {len(text.encode()) / 1e6:.1f} MB in {text.count(chr(10)):,} lines:")
        print("    activation, as Running Extensions shows it:")
        for name, _ in extensions:
            print(f"      {name:40} {spread(r[0] for r in runs[name])}")
        for title, index in (("opening the script to its first line of text shown", 4),
                             ("opening the script to the page's sending it to the extension host", 6),
                             ("opening the script to its arrival in the extension host", 5),
                             ("opening the script to its first problem shown", 1),
                             ("opening the script to its first inlay hint drawn", 2)):
            print(f"    {title}:")
            for name, _ in extensions:
                print(f"      {name:40} {spread(r[index] for r in runs[name])}")
        print("    the page's sending of the script to its arrival in the extension host:")
        for name, _ in extensions:
            print(f"      {name:40} {spread(r[5] - r[6] for r in runs[name])}")
        print("    the script's arrival in the extension host to its first problem shown:")
        for name, _ in extensions:
            print(f"      {name:40} {spread(r[1] - r[5] for r in runs[name])}")
        for title, index in (("first problem", 1), ("first inlay hint", 2),
                             ("the page's sending of the script", 6), ("the script's arrival", 5)):
            print(f"    Halvex minus the grammar-only floor, {title}: "
                  f"{spread(h[index] - g[index] for h, g in zip(runs[halvex], runs[grammar_floor]))}")
        print(f"    Halvex minus the grammar-only floor, from the arrival in the extension host to the first problem: "
              f"{spread((h[1] - h[5]) - (g[1] - g[5]) for h, g in zip(runs[halvex], runs[grammar_floor]))}")
        print(f"    halvex-orders --lsp alone, didOpen to diagnostics:   {spread(r[0] for r in server[size])}")
        print(f"    halvex-orders --lsp alone, didOpen to inlay hints:   {spread(r[1] for r in server[size])}")
        print(f"    what the editor adds to Halvex's diagnostics:        "
              f"{spread(e[1] - s[0] for e, s in zip(runs[halvex], server[size]))}")
        print(f"    what the editor adds to Halvex's diagnostics after the script's arrival in the extension host: "
              f"{spread(e[1] - e[5] - s[0] for e, s in zip(runs[halvex], server[size]))}")
        print(f"    what the editor adds to Halvex's inlay hints:        "
              f"{spread(e[2] - s[1] for e, s in zip(runs[halvex], server[size]))}")
        limited = sum(r[3] for name, _ in extensions for r in runs[name])
        print(f"    VS Code's large-file limits (20 MB or 300,000 lines: features off; 50 MB: not given to "
              f"extensions): {'hit in ' + str(limited) + ' opens' if limited else 'not hit'}")
    print("  code-server asks before it shows a file over 10 MB of the machine it runs on, and the bench's "
          "profile raises that to 16 MB")


if __name__ == "__main__":
    main()
