#!/usr/bin/env python3
"""The packaged extension's two commands in a real VS Code, through the
command palette: Halvex: Convert Order (its input box, its answers and
reports as notifications, Copy to the clipboard) and Halvex: Annotate Script
(a new document, byte for byte what halvex-orders --annotate writes).

Usage: commands_test.py TOOLS-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER"""

import unittest

from selenium.webdriver.common.keys import Keys

from vscode_case import JASS_FIRST_LINE, LUA_FIRST_LINE, VsCodeCase, annotated

CONVERT = "Halvex: Convert Order"
ANNOTATE = "Halvex: Annotate Script"

# One line with more order numbers than --annotate names: their names would
# pass its 1 MiB comment.
CROWDED_LITERALS = 140_000


class CommandsTest(VsCodeCase):
    @classmethod
    def prepare_workspace(cls, workspace):
        (workspace / "notes.txt").write_text("851983 is attack\n")
        (workspace / "crowded.j").write_text("// crowded\nglobals\n    integer array a\nendglobals\n"
                                             "function f takes nothing returns nothing\n    call g("
                                             + ", ".join(["851983"] * CROWDED_LITERALS) + ")\nendfunction\n")

    def convert(self, text):
        self.bench.command(CONVERT)
        self.bench.wait("Convert Order's input box", lambda: self.input_box_prompt() is not None)
        if text:
            self.bench.keys(text)
        self.bench.keys(Keys.ENTER)

    def input_box_prompt(self):
        return self.bench.script("""
            const widget = document.querySelector('.quick-input-widget');
            return widget && widget.style.display !== 'none' && document.activeElement.matches('.quick-input-widget input')
                && widget.querySelector('.quick-input-title').textContent === arguments[0]
                ? widget.querySelector('.quick-input-message').textContent : null;
        """, CONVERT)

    def one_notification(self):
        notifications = self.bench.wait("a notification", self.bench.notifications)
        self.assertEqual(len(notifications), 1, notifications)
        return notifications[0]

    def clear_notifications(self):
        self.bench.command("Notifications: Clear All Notifications")
        self.bench.wait("no notification", lambda: not self.bench.notifications(), self.bench.notifications)

    def set_clipboard(self, text):
        self.bench.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1], e => arguments[1](String(e)))", text)

    def test_convert_order_answers_in_a_notification_whose_copy_fills_the_clipboard(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.set_clipboard("not yet copied")
        self.convert("851983")
        self.assertEqual(self.one_notification(), {"message": "851983 → attack", "severity": "info", "buttons": ["Copy"]})
        self.bench.click_on(".notification-toast .notification-list-item-buttons-container .monaco-button", "Copy")
        self.bench.wait("the clipboard holding the answer", lambda: self.bench.clipboard() == "attack",
                        self.bench.clipboard)

    def test_convert_order_reports_as_the_window_does(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        for text, severity, message in (
                ("ATTACK", "info", "ATTACK → 851983"),
                ("0xd000f", "info", "0xd000f → attack"),
                ("", "info", "Please write the order you want to convert."),
                ("-5", "info", "Invalid input."),
                ("999999", "info", "Order Id does not exist."),
                ("851976", "info", "Order Id has no string representation."),
                ("atack", "info", "Order String does not exist."),
                ("85abc", "error", "'85abc' is not a valid integer value.")):
            with self.subTest(text):
                self.convert(text)
                notification = self.one_notification()
                self.assertEqual((notification["severity"], notification["message"]), (severity, message))
                self.clear_notifications()

    def test_a_report_that_echoes_the_input_holds_no_link(self):
        # A notification makes a link of [label](target), and a command: target runs at a click.
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        for text in ("85[open](command:workbench.action.terminal.new)",
                     "85[a](x) [open](command:workbench.action.terminal.new)"):
            with self.subTest(text):
                self.convert(text)
                notification = self.one_notification()
                self.assertEqual(notification["message"].replace("\u200b", ""), f"'{text}' is not a valid integer value.")
                self.assertEqual(self.bench.find(".notification-toast .notification-list-item-message a"), [])
                self.clear_notifications()

    def test_escape_in_convert_order_converts_nothing(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.bench.command(CONVERT)
        self.bench.wait("Convert Order's input box", lambda: self.input_box_prompt() is not None)
        self.bench.keys("852000", Keys.ESCAPE)
        self.bench.wait("the input box gone", lambda: self.input_box_prompt() is None)
        # What Escape would have shown comes before the next answer, if at all.
        self.convert("851983")
        self.assertEqual(self.one_notification()["message"], "851983 → attack")

    def test_convert_order_converts_the_selection_without_asking(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.bench.go_to(3, 26)
        self.bench.chord(Keys.SHIFT, Keys.END)
        self.bench.wait("851983 selected", lambda: "(6 selected)" in self.bench.script(
            "return document.querySelector('#status\\\\.editor\\\\.selection').textContent"))
        self.bench.command(CONVERT)
        self.assertEqual(self.one_notification()["message"], "851983 → attack")
        self.assertIsNone(self.input_box_prompt())

    def test_convert_order_converts_the_literal_the_server_finds_in_a_lua_selection(self):
        # As typed, the selected line would be no order.
        self.bench.open_file("orders.lua", LUA_FIRST_LINE)
        self.bench.go_to(6, 5)
        self.bench.chord(Keys.SHIFT, Keys.END)
        self.bench.wait("the line's code selected", lambda: "(30 selected)" in self.bench.script(
            "return document.querySelector('#status\\\\.editor\\\\.selection').textContent"))
        self.bench.command(CONVERT)
        self.assertEqual(self.one_notification()["message"], "attack → 851983")

    def test_convert_order_converts_the_selection_of_a_file_that_is_no_script(self):
        self.bench.open_file("notes.txt", "851983 is attack")
        self.bench.go_to(1, 1)
        self.bench.chord(Keys.CONTROL, Keys.SHIFT, Keys.RIGHT)
        self.bench.wait("851983 selected", lambda: "(6 selected)" in self.bench.script(
            "return document.querySelector('#status\\\\.editor\\\\.selection').textContent"))
        self.bench.command(CONVERT)
        self.assertEqual(self.one_notification()["message"], "851983 → attack")

    def annotate(self, name, first_line):
        self.bench.open_file(name, first_line)
        tabs = len(self.bench.find(".part.editor .tab"))
        self.bench.command(ANNOTATE)
        self.bench.wait("the annotated copy in a tab of its own, focused", lambda: len(
            self.bench.find(".part.editor .tab")) == tabs + 1 and self.bench.active_tab() != name and self.bench.line(
                1) == first_line and self.bench.script(
                    "return document.activeElement.closest('.part.editor .monaco-editor') !== null"),
            lambda: (self.bench.active_tab(), self.bench.line(1)))

    def copied_text(self):
        self.set_clipboard("")
        self.bench.chord(Keys.CONTROL, "a")
        self.bench.chord(Keys.CONTROL, "c")
        return self.bench.wait("the copy's text on the clipboard", self.bench.clipboard)

    def test_annotate_script_opens_what_annotate_writes_in_the_same_language(self):
        for name, first_line, syntax, language in (("orders.j", JASS_FIRST_LINE, "jass", "JASS"),
                                                   ("orders.lua", LUA_FIRST_LINE, "lua", "Lua")):
            with self.subTest(name):
                self.annotate(name, first_line)
                self.assertEqual(self.bench.script(
                    "return document.querySelector('#status\\\\.editor\\\\.mode').textContent"), language)
                expected, report = annotated((self.workspace / name).read_bytes(), syntax)
                self.assertIsNone(report)
                self.assertEqual(self.copied_text().encode(), expected)
                self.assertEqual(self.bench.notifications(), [])
                self.reset()

    def test_annotate_script_warns_of_lines_too_full_to_name(self):
        self.annotate("crowded.j", "// crowded")
        _, report = annotated((self.workspace / "crowded.j").read_bytes(), "jass")
        self.assertIsNotNone(report)
        self.assertEqual(self.one_notification(), {"message": report, "severity": "warning", "buttons": []})

    def test_annotate_script_on_another_language_says_what_it_works_on(self):
        self.bench.open_file("notes.txt", "851983 is attack")
        self.bench.command(ANNOTATE)
        self.assertEqual(self.one_notification(), {"message": "Halvex: Annotate Script works on JASS and Lua files.",
                                                   "severity": "info", "buttons": []})
        self.assertEqual(self.bench.active_tab(), "notes.txt")


if __name__ == "__main__":
    unittest.main()
