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
