#!/usr/bin/env python3
"""The web package in code-server's web worker extension host, the host VS
Code for the Web runs it in, with the server in a Worker: every case of the
editor's and the commands' tests, Running Extensions naming that host, and
a script opened from a virtual workspace, as github.dev gives one
(scratch-fs's files, which a browser-only extension serves).

Usage: web_host_test.py TOOLS-FOLDER WEB-VSIX HALVEX-ORDERS WORK-FOLDER"""

import contextlib
import unittest

import commands_test
import editor_test
import scratch_fs
from vscode_case import JASS_FIRST_LINE, annotated
from workbench import Workbench


class VirtualWorkbench(Workbench):
    def open_file(self, name, first_line):
        self.open_listed(name, first_line)


class WebHostTest(editor_test.EditorTest, commands_test.CommandsTest):
    @classmethod
    def other_packages(cls, work):
        return [*super().other_packages(work), scratch_fs.pack(work / "scratch-fs.vsix")]

    def test_running_extensions_names_the_web_worker_host(self):
        # A script starts the extension.
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.assertEqual(self.bench.running_extension("halvex-orders"), "web worker")

    def test_a_server_whose_worker_ends_is_reported_not_waited_for(self):
        # A module that cannot start, as a broken download would leave it: the
        # worker ends at once, and the client must hear of it.
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.bench.wait("the server running", lambda: self.status_text().startswith("halvex-orders"))
        [module] = self.server.extensions.glob("*/server/halvex-orders-server.wasm")
        kept = module.read_bytes()
        try:
            module.write_bytes(b"no module")
            self.bench.command("Halvex: Restart Server")
            # One error, the extension's: none of vscode-languageclient's own beside it.
            errors = self.bench.wait("the extension's error", lambda: [
                n["message"] for n in self.bench.notifications() if n["severity"] == "error"], self.bench.notifications)
            self.assertEqual(len(errors), 1, errors)
            error = errors[0]
            self.assertTrue(error.startswith("Halvex: the language server halvex-orders-server.wasm did not start: "
                                             "it ended before it answered"), error)
            self.assertEqual(self.status_text(), "Halvex stoppedit did not start, Show Output")
        finally:
            module.write_bytes(kept)
        self.bench.command("Notifications: Clear All Notifications")
        self.bench.command("Halvex: Restart Server")
        self.bench.wait("the server running again", lambda: self.status_text().startswith("halvex-orders"))

    def status_text(self):
        """The language status's item: its text, then its detail."""
        [item] = self.bench.language_status()
        return item["text"]

    @contextlib.contextmanager
    def virtual_workspace(self):
        """The cases' bench in a tab of its own on the virtual workspace, its
        editors closed at the end."""
        driver = self.bench.driver
        home = driver.current_window_handle
        driver.switch_to.new_window("tab")
        self.bench = VirtualWorkbench(driver, self.address, self.work / "failures")
        try:
            self.bench.open_folder(scratch_fs.FOLDER, "orders.j")
            yield
            self.reset()
        finally:
            del self.bench
            driver.close()
            driver.switch_to.window(home)

    def test_a_script_in_a_virtual_workspace_gets_the_features(self):
        with self.virtual_workspace():
            # First, while the file is as packed: a quick fix's edit is saved as it is made.
            self.annotate("orders.j", JASS_FIRST_LINE, "orders.annotated.j")
            expected, _ = annotated((scratch_fs.HERE / "workspace" / "orders.j").read_bytes(), "jass")
            self.assertEqual(self.copied_text().encode(), expected)
            self.bench.command("View: Revert and Close Editor")

            self.open_script("orders.j")
            number = self.bench.wait("851983 on line 3", lambda: self.bench.span_rect(3, "851983"))
            self.bench.point_at(number)
            self.assertEqual(self.bench.wait("the hover's text", self.bench.hover_text), "attack — 851983 (0xd000f)")
            self.bench.wait("the inlay hint on line 3",
                            lambda: self.bench.line(3) == "    integer udg_Attack = 851983attack", self.bench.lines)
            self.assertEqual(self.actions_at(8, 35), ['Replace with "attack"'])
            self.bench.apply_action('Replace with "attack"')
            self.bench.wait("the fixed line", lambda: self.bench.code(8) == '    call IssueImmediateOrder(u, "attack")',
                            lambda: self.bench.code(8))

if __name__ == "__main__":
    unittest.main()
