#!/usr/bin/env python3
"""Figures for the packaged VS Code extension in a real VS Code (code-server
in headless Chromium), next to halvex-orders --lsp alone, on lsp_bench.py's
JASS script of 10 MB:

- the extension's activation time as Developer: Show Running Extensions shows it;
- from Enter on the script in Quick Open to its first line of text shown, to
  its first problem in the Problems panel and to its first inlay hint in the
  editor, timed in the page;
- from didOpen to publishDiagnostics, and to the answer of an inlayHint
  request sent with it, for the server alone;
- what the editor adds: the editor's figure minus the server's, round by round.

Each round has a fresh profile, code-server and Chromium: the extension is
activated by a small script first, so that the script's open is timed with
the server running, as a person opens a second file.

Usage: vscode_bench.py CODE-SERVER-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER [ROUNDS]
(CODE-SERVER-FOLDER: where tests/editors/vscode/install_code_server.py installed it.)
Selenium is Debian's, so Debian's python3."""

import gc
import json
import re
import shutil
import statistics
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "editors" / "vscode"))
sys.path.insert(0, str(HERE.parent / "tests" / "web"))

import chromium  # noqa: E402
from code_server import CodeServer  # noqa: E402
from lsp_bench import Server, generate  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from workbench import Workbench  # noqa: E402

SCRIPT = "war3map.j"
FIRST = "first.j"
FIRST_LINE = "function Bench_First takes nothing returns nothing"
# What the editor asks inlay hints for at the bench's window size is less.
HINT_LINES = 100
# code-server asks before it shows a file of the machine it runs on that is
# over 10 MB, which the script is; a person would say yes once.
SETTINGS = {"workbench.editorLargeFileConfirmation": 16}

# The moment of Enter in Quick Open, and the script's first line of text, its
# first problem row and its first inlay hint after it, each as the page's own
# clock saw it.
WATCH = """
const bench = window.halvexBench = {opened: null, text: null, problem: null, hint: null};
document.addEventListener("keydown", event => {
    if (bench.opened === null && event.key === "Enter" && event.target.closest(".quick-input-widget"))
        bench.opened = event.timeStamp;
}, true);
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
    .find(row => row.querySelector(".name").textContent === "Halvex");
return row ? row.querySelector(".activation-time").textContent : null;
"""

LARGE_FILE_NOTICE = "turned off for this large file"


def write_workspace(folder, lines):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    (folder / SCRIPT).write_text("\n".join(lines) + "\n")
    (folder / FIRST).write_text(FIRST_LINE + "\nendfunction\n")


def activation_ms(bench):
    bench.command("Developer: Show Running Extensions")

    def shown():
        text = bench.script(READ_ACTIVATION)
        if text is None:
            # The list draws only the rows in view, the slowest first.
            lists = bench.find(".runtime-extensions-editor .monaco-list")
            if lists:
                ActionChains(bench.driver).scroll_from_origin(ScrollOrigin.from_element(lists[0]), 0, 200).perform()
        return re.fullmatch(r"(?:Startup )?Activation: (\d+)ms", text or "")

    shown = bench.wait("Halvex's activation time in Running Extensions", shown,
                       lambda: bench.script("return document.querySelector('.runtime-extensions-editor').innerText"))
    bench.keys(Keys.ESCAPE)
    bench.wait("Running Extensions closed", lambda: not bench.find(".runtime-extensions-editor"))
    return int(shown.group(1))


def editor_round(tools, vsix, folder, workspace):
    """Activation, then the script's open to its first problem and first hint,
    whether VS Code's large-file notice showed, and the open to the first line
    of text, in ms."""
    server = CodeServer(tools, folder / "profile", SETTINGS)
    server.install(vsix)
    with server.serve() as address, chromium.browser(1280, 800) as driver:
        bench = Workbench(driver, address, folder / "failures")
        bench.open_folder(workspace, SCRIPT)
        bench.open_file(FIRST, FIRST_LINE)
        # Running Extensions shows the time once activate()'s promise has
        # settled, which is after the server has answered initialize.
        activation = activation_ms(bench)
        bench.command("View: Close All Editors")
        bench.wait("no editor open", lambda: not bench.active_tab())
        bench.chord(Keys.CONTROL, Keys.SHIFT, "m")
        bench.wait("the Problems panel, empty",
                   lambda: bench.script("const panel = document.querySelector('.markers-panel');"
                                        "return panel !== null && panel.offsetParent !== null"
                                        " && !panel.querySelector('.monaco-list-row')"))
        bench.script(WATCH)
        bench.quick_input(SCRIPT, SCRIPT)
        seen = bench.wait("the script's first problem and first inlay hint",
                          lambda: bench.script("const b = window.halvexBench;"
                                               "return Object.values(b).every(time => time !== null) ? b : null"),
                          lambda: (bench.script("return window.halvexBench"),
                                   bench.script("return document.querySelector('.part.editor').innerText.slice(0, 200)")))
        large = any(LARGE_FILE_NOTICE in notice["message"] for notice in bench.notifications())
    return (activation, seen["problem"] - seen["opened"], seen["hint"] - seen["opened"], large,
            seen["text"] - seen["opened"])


def server_round(program, text, diagnostics_expected):
    """didOpen to publishDiagnostics, and to the inlay hints of the first lines, in ms."""
    server = Server(program)
    server.send({"jsonrpc": "2.0", "id": 0, "method": "initialize", "params": {"capabilities": {}}})
    server.receive()
    opened = Server.frame({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {
        "textDocument": {"uri": "file:///bench/" + SCRIPT, "languageId": "jass", "version": 1, "text": text}}})
    hints = Server.frame({"jsonrpc": "2.0", "id": 1, "method": "textDocument/inlayHint", "params": {
        "textDocument": {"uri": "file:///bench/" + SCRIPT},
        "range": {"start": {"line": 0, "character": 0}, "end": {"line": HINT_LINES, "character": 0}}}})
    started = time.perf_counter()
    server.write(opened)
    server.write(hints)
    times = {}
    while len(times) < 2:
        message = server.receive()
        if message.get("method") == "textDocument/publishDiagnostics":
            times["diagnostics"] = time.perf_counter() - started
            assert len(message["params"]["diagnostics"]) == diagnostics_expected, message
        elif message.get("id") == 1:
            times["hints"] = time.perf_counter() - started
            assert message["result"], message
    server.stop()
    return times["diagnostics"] * 1000, times["hints"] * 1000


def spread(values):
    values = sorted(values)
    return f"min {values[0]:7.1f}  median {statistics.median(values):7.1f}  max {values[-1]:7.1f} ms"


def main():
    tools, vsix, program, work = (Path(argument).resolve() for argument in sys.argv[1:5])
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 7
    lines = generate()
    text = "\n".join(lines) + "\n"
    workspace = work / "workspace"
    write_workspace(workspace, lines)
    code_server = tools / "code-server" / "node_modules" / "code-server"
    version = json.loads((code_server / "package.json").read_text())["version"]
    vscode_version = json.loads((code_server / "lib" / "vscode" / "package.json").read_text())["version"]
    editor, server = [], []
    for number in range(rounds):
        editor.append(editor_round(tools, vsix, work / f"round-{number + 1}", workspace))
        # The client's own collector would stop the clock for milliseconds at a time.
        gc.disable()
        server.append(server_round(program, text, text.count('"thunderbolts"')))
        gc.enable()

    size = len(text.encode())
    print(f"The VS Code extension in code-server {version} (VS Code {vscode_version}) "
          f"and headless Chromium, a JASS script of {size / 1e6:.1f} MB in {len(lines):,} lines, {rounds} rounds "
          "with a fresh profile each:")
    print(f"  activation, as Running Extensions shows it:          {spread(r[0] for r in editor)}")
    print(f"  opening the script to its first line of text shown:  {spread(r[4] for r in editor)}")
    print(f"  opening the script to its first problem shown:       {spread(r[1] for r in editor)}")
    print(f"  opening the script to its first inlay hint drawn:    {spread(r[2] for r in editor)}")
    print(f"  halvex-orders --lsp alone, didOpen to diagnostics:   {spread(r[0] for r in server)}")
    print(f"  halvex-orders --lsp alone, didOpen to inlay hints:   {spread(r[1] for r in server)}")
    print(f"  what the editor adds to the diagnostics:             "
          f"{spread(e[1] - s[0] for e, s in zip(editor, server))}")
    print(f"  what the editor adds to the inlay hints:             "
          f"{spread(e[2] - s[1] for e, s in zip(editor, server))}")
    limited = sum(r[3] for r in editor)
    print(f"  VS Code's large-file limits (20 MB or 300,000 lines: features off; 50 MB: not given to extensions): "
          f"{'hit in ' + str(limited) + ' rounds' if limited else 'not hit'}; code-server asks before it shows "
          "a file over 10 MB of the machine it runs on, and the bench's profile raises that to 16 MB")


if __name__ == "__main__":
    main()
