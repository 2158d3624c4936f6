#!/usr/bin/env python3
"""Takes the VS Code screenshots for people: the packaged extension's hover,
inlay hints, Problems panel and Convert Order's answer in its box, in
code-server (as install_code_server.py installs it) and headless Chromium, as
PREFIXhover.png and so on (PREFIX: vscode- unless given; the web package,
which runs in the web worker host, as vscode-web-).

Usage: vscode_screenshots.py TOOLS-FOLDER VSIX OUTPUT-FOLDER WORK-FOLDER [PREFIX]"""

import shutil
import sys
from pathlib import Path

TESTS = Path(__file__).resolve().parent.parent / "tests" / "editors" / "vscode"
sys.path.insert(0, str(TESTS))
sys.path.insert(0, str(TESTS.parent.parent / "web"))
from selenium.webdriver.common.keys import Keys  # noqa: E402

import chromium  # noqa: E402
from code_server import CodeServer  # noqa: E402
from workbench import Workbench  # noqa: E402

FIRST_LINE = "// The orders a trigger gives, by number and by string"
LINE_HEIGHT = 19  # the editor's, at its default font size
DENSE_LINE = ("    if o == 851976(no string) or o == 852480magicleash or o == 852501healingwave"
              " or o == 852096thunderclap or o == 852238rainoffire then")
DENSE_WIDTH = 1360  # the gutter and that line, in pixels


def union(*rects):
    left = min(r["x"] for r in rects)
    top = min(r["y"] for r in rects)
    right = max(r["x"] + r["width"] for r in rects)
    bottom = max(r["y"] + r["height"] for r in rects)
    return {"x": left, "y": top, "width": right - left, "height": bottom - top}


def code_rect(bench, lines):
    """The editor's gutter and text for its first lines, and a little below."""
    editor = bench.rect(".part.editor .monaco-editor")
    return {"x": editor["x"], "y": editor["y"], "width": 640, "height": lines * LINE_HEIGHT + 2}


def main():
    tools, vsix, output, work = (Path(argument).resolve() for argument in sys.argv[1:5])
    prefix = sys.argv[5] if len(sys.argv) > 5 else "vscode-"
    output.mkdir(parents=True, exist_ok=True)
    shutil.rmtree(work, ignore_errors=True)
    workspace = work / "workspace"
    shutil.copytree(TESTS / "workspace", workspace)
    server = CodeServer(tools, work / "profile")
    server.install(vsix)
    with server.serve() as address, chromium.browser(1280, 900) as driver:
        chromium.grant_clipboard(driver, address)
        bench = Workbench(driver, address, work / "failures")
        bench.open_folder(workspace, "orders.j")
        bench.open_file("orders.j", FIRST_LINE)
        bench.wait("the misspelt order underlined", lambda: bench.find(".part.editor .monaco-editor .squiggly-warning"))
        # Line 7's comment names its order already: no hint there.
        bench.wait("the inlay hints", lambda: bench.line(3) == "    integer udg_Attack = 851983attack")
        bench.shot(code_rect(bench, 10), output / f"{prefix}inlay-hints.png", margin=0)

        bench.point_at(bench.wait("851983 on line 7", lambda: bench.span_rect(7, "851983")))
        bench.wait("the hover", bench.hover_text)
        hover = bench.rect(".monaco-hover")
        bench.shot(union(hover, code_rect(bench, 8)), output / f"{prefix}hover.png", margin=0)

        bench.keys(Keys.ESCAPE)
        bench.wait("the hover gone", lambda: not bench.hover_text())
        bench.chord(Keys.CONTROL, Keys.SHIFT, "m")
        bench.wait("the warning in the Problems panel", bench.problems)
        panel = bench.rect(".part.panel")
        bench.shot({**panel, "height": 96}, output / f"{prefix}problems.png", margin=0)

        bench.command("Halvex: Convert Order")
        bench.wait("Convert Order's input box",
                   lambda: bench.script("return document.activeElement.matches('.quick-input-widget input')"))
        bench.keys("851983", Keys.ENTER)
        bench.wait("the answer selected in the box", lambda: (bench.input_box() or {}).get("selected") == "attack",
                   bench.input_box)
        bench.shot(bench.rect(".quick-input-widget"), output / f"{prefix}convert.png")

        bench.keys(Keys.ESCAPE)
        bench.wait("Convert Order's box gone", lambda: not bench.input_box())

        # A line of more orders than VS Code names by default: the editor
        # made wide enough to show it whole.
        bench.open_file("dense.j", "// The orders a channelling trigger answers")
        bench.command("View: Toggle Primary Side Bar Visibility")
        driver.set_window_size(1600, 900)
        bench.wait("the palette gone", lambda: not bench.find(".quick-input-widget:not([style*='display: none'])"))
        bench.wait("every name on line 4", lambda: bench.line(4) == DENSE_LINE, lambda: bench.line(4))
        bench.wait("line 4 within the editor", lambda: bench.rect(".part.editor .monaco-editor")["width"] > DENSE_WIDTH)
        bench.shot({**code_rect(bench, 8), "width": DENSE_WIDTH}, output / f"{prefix}dense-line.png", margin=0)


if __name__ == "__main__":
    main()
