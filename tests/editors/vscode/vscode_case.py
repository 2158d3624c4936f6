"""What the VS Code tests share: each test class gets a profile of its own
with the packaged extension installed, a copy of the workspace, code-server
and a headless Chromium on it, and the workbench open on the workspace.

A test file is run as: FILE.py TOOLS-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER [unittest's options]
(TOOLS-FOLDER: where install_code_server.py installed code-server;
HALVEX-ORDERS: the command-line program of the same build, for expected texts)."""

import contextlib
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "web"))

import chromium  # noqa: E402
from code_server import CodeServer  # noqa: E402
from workbench import Workbench  # noqa: E402

TOOLS, VSIX, HALVEX_ORDERS, WORK = (Path(argument).resolve() for argument in sys.argv[1:5])
del sys.argv[1:5]

# Typed text stays as typed, completion lists hold the server's items only,
# and a file opens with nothing selected, whatever a test before left. Edits
# stay unsaved till reset() reverts them: VS Code in the browser saves a file
# a second after an edit, and a save still on its way when reset() copies the
# workspace back lands after the copy, so the next test opened the edited file.
TEST_SETTINGS = {
    "files.autoSave": "off",
    "workbench.editor.restoreViewState": False,
    "editor.autoClosingBrackets": "never",
    "editor.autoClosingQuotes": "never",
    "editor.wordBasedSuggestions": "off",
}

JASS_FIRST_LINE = "// The orders a trigger gives, by number and by string"
LUA_FIRST_LINE = "-- The orders a trigger gives, by number and by string"


def annotated(text, syntax):
    """What halvex-orders --annotate writes for text, and its report (or None)."""
    run = subprocess.run([str(HALVEX_ORDERS), "--annotate", f"--{syntax}"], input=text, capture_output=True)
    report = run.stderr.decode().removeprefix("halvex-orders: standard input: ").rstrip("\n")
    if run.returncode not in (0, 1) or (run.returncode == 1) != bool(report):
        raise RuntimeError(f"halvex-orders --annotate ended with {run.returncode}: {run.stderr!r}")
    return run.stdout, report or None


class VsCodeCase(unittest.TestCase):
    settings = {}  # the class's own user settings, over TEST_SETTINGS
    machine_settings = {}  # and those of machine scope

    @classmethod
    def setUpClass(cls):
        if not VSIX.is_file():
            raise FileNotFoundError(f"{VSIX} is not built: build the vscode_extension target")
        cls.work = WORK / cls.__name__
        shutil.rmtree(cls.work, ignore_errors=True)
        cls.workspace = cls.work / "workspace"
        shutil.copytree(HERE / "workspace", cls.workspace)
        cls.prepare_workspace(cls.workspace)
        cls.server = CodeServer(TOOLS, cls.work / "profile", {**TEST_SETTINGS, **cls.settings}, cls.machine_settings)
        for package in (VSIX, *cls.other_packages(cls.work)):
            cls.server.install(package)
        cls.stack = contextlib.ExitStack()
        try:
            cls.address = cls.stack.enter_context(cls.server.serve())
            driver = cls.stack.enter_context(chromium.browser(1280, 800))
            chromium.grant_clipboard(driver, cls.address)
            cls.bench = Workbench(driver, cls.address, cls.work / "failures")
            cls.bench.open_folder(cls.workspace, "orders.j")
        except BaseException:
            cls.stack.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()

    @classmethod
    def prepare_workspace(cls, workspace):
        """Files a class adds to its copy of the workspace."""

    @classmethod
    def other_packages(cls, work):
        """Packages a class installs beside Halvex's, made in its work folder."""
        return []

    def tearDown(self):
        self.reset()

    def reset(self):
        # The next test starts from the workspace's files as committed, with no
        # notification.
        while self.bench.active_tab():
            tabs = len(self.bench.find(".part.editor .tab"))
            self.bench.command("View: Revert and Close Editor")
            self.bench.wait("the editor closed", lambda: len(self.bench.find(".part.editor .tab")) < tabs)
        for source in (HERE / "workspace").iterdir():
            shutil.copyfile(source, self.workspace / source.name)
        self.bench.command("Notifications: Clear All Notifications")
        self.bench.wait("no notification", lambda: not self.bench.notifications(), self.bench.notifications)
