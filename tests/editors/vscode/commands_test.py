#!/usr/bin/env python3
"""The packaged extension's commands in a real VS Code, through the command
palette and the editor's context menu: Halvex: Convert Order (its input box,
which keeps the answer selected for Enter to copy, and shows the reports),
Halvex: Annotate Script (a new document named as the web page names its
download, byte for byte what halvex-orders --annotate writes), and the
server's state as the language status, the output "Halvex" and
Halvex: Restart Server show it.

Usage: commands_test.py TOOLS-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER"""

import json
import subprocess
import unittest

from selenium.webdriver.common.keys import Keys

import language_package
from vscode_case import HALVEX_ORDERS, JASS_FIRST_LINE, LUA_FIRST_LINE, VsCodeCase, annotated

CONVERT = "Halvex: Convert Order"
ANNOTATE = "Halvex: Annotate Script"

# One line with more order numbers than --annotate names: their names would
# pass its 1 MiB comment.
CROWDED_LITERALS = 140_000


VJASS_FIRST_LINE = "// vJass, which another extension gives its language"


class CommandsTest(VsCodeCase):
    @classmethod
    def prepare_workspace(cls, workspace):
        super().prepare_workspace(workspace)
        (workspace / "notes.txt").write_text("851983 is attack\n")
        (workspace / "library.vj").write_text(f"{VJASS_FIRST_LINE}\nlibrary Orders\n"
                                              "    globals\n        integer attack = 851983\n    endglobals\n"
                                              "endlibrary\n")
        (workspace / "crowded.j").write_text("// crowded\nglobals\n    integer array a\nendglobals\n"
                                             "function f takes nothing returns nothing\n    call g("
                                             + ", ".join(["851983"] * CROWDED_LITERALS) + ")\nendfunction\n")

    @classmethod
    def other_packages(cls, work):
        return [*super().other_packages(work), language_package.write(work / "vjass-language.vsix", "vjass", ".vj")]

    def convert(self, text):
        """Convert Order on text typed into its box, and the box once it has
        the answer or a report."""
        self.bench.command(CONVERT)
        self.bench.wait("Convert Order's input box", lambda: self.input_box_prompt() is not None)
        if text:
            self.bench.keys(text)
        self.bench.keys(Keys.ENTER)
        return self.answered()

    def answered(self):
        return self.bench.wait("Convert Order's answer or report", lambda: self.box_answer() or self.box_report(),
                               self.bench.input_box)

    def input_box_prompt(self):
        box = self.convert_box()
        return box["message"] if box and box["focused"] else None

    def convert_box(self):
        box = self.bench.input_box()
        return box if box and box["title"] == CONVERT else None

    def box_answer(self):
        """The box holding an answer, selected: (what it says, the answer)."""
        box = self.convert_box()
        if box and "→" in box["message"] and box["selected"] == box["value"] != "":
            return box["message"].partition(":")[0], box["value"]
        return None

    def box_report(self):
        """The box holding a report: (severity, the report)."""
        box = self.convert_box()
        return (box["severity"], box["message"]) if box and box["severity"] else None

    def close_box(self):
        self.bench.keys(Keys.ESCAPE)
        self.bench.wait("the input box gone", lambda: self.convert_box() is None)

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

    def test_convert_order_keeps_the_answer_selected_till_enter_copies_it(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.set_clipboard("not yet copied")
        self.assertEqual(self.convert("851983"), ("851983 → attack", "attack"))
        # The answer is the box's, not a notification's that goes by itself.
        self.assertEqual(self.bench.notifications(), [])
        self.assertTrue(self.convert_box()["focused"])
        self.bench.keys(Keys.ENTER)
        self.bench.wait("the clipboard holding the answer", lambda: self.bench.clipboard() == "attack",
                        self.bench.clipboard)
        self.bench.wait("the input box gone", lambda: self.convert_box() is None)

    def test_convert_order_converts_what_is_typed_over_an_answer(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.assertEqual(self.convert("851983"), ("851983 → attack", "attack"))
        self.bench.keys("0xd000f")
        self.bench.wait("the prompt back", lambda: "→" not in (self.input_box_prompt() or "→"), self.bench.input_box)
        self.bench.keys(Keys.ENTER)
        self.assertEqual(self.answered(), ("0xd000f → attack", "attack"))
        self.close_box()

    def test_convert_order_reports_as_the_window_does(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        for text, severity, message in (
                ("ATTACK", None, "ATTACK → 851983"),
                ("0xd000f", None, "0xd000f → attack"),
                ("", "info", "Please write the order you want to convert."),
                ("-5", "info", "Invalid input."),
                ("999999", "info", "Order Id does not exist."),
                ("851976", "info", "Order Id has no string representation."),
                ("atack", "info", "Order String does not exist."),
                ("85abc", "error", "'85abc' is not a valid integer value.")):
            with self.subTest(text):
                answer = self.convert(text)
                self.assertEqual(answer if severity is None else self.box_report(),
                                 (message, message.rpartition(" → ")[2]) if severity is None else (severity, message))
                self.assertEqual(self.bench.notifications(), [])
                self.close_box()

    def test_a_report_that_echoes_the_input_holds_no_link(self):
        # VS Code makes a link of [label](target), and a command: target runs at a click.
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        for text in ("85[open](command:workbench.action.terminal.new)",
                     "85[a](x) [open](command:workbench.action.terminal.new)"):
            with self.subTest(text):
                self.assertEqual(self.convert(text)[0], "error")
                box = self.convert_box()
                self.assertEqual(box["message"].replace("\u200b", ""), f"'{text}' is not a valid integer value.")
                self.assertEqual(box["links"], 0)
                self.close_box()

    def test_escape_in_convert_order_converts_nothing(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.bench.command(CONVERT)
        self.bench.wait("Convert Order's input box", lambda: self.input_box_prompt() is not None)
        self.bench.keys("852000", Keys.ESCAPE)
        self.bench.wait("the input box gone", lambda: self.input_box_prompt() is None)
        # What Escape would have shown comes before the next answer, if at all.
        self.assertEqual(self.convert("851983"), ("851983 → attack", "attack"))
        self.assertEqual(self.bench.notifications(), [])
        self.close_box()

    def select_851983_on_line_3(self):
        self.bench.go_to(3, 26)
        self.bench.chord(Keys.SHIFT, Keys.END)
        self.bench.wait("851983 selected", lambda: "(6 selected)" in self.bench.script(
            "return document.querySelector('#status\\\\.editor\\\\.selection').textContent"))

    def test_convert_order_converts_the_selection_without_asking(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.select_851983_on_line_3()
        self.bench.command(CONVERT)
        self.assertEqual(self.answered(), ("851983 → attack", "attack"))
        self.close_box()

    def test_convert_order_converts_the_literal_the_server_finds_in_a_lua_selection(self):
        # As typed, the selected line would be no order.
        self.bench.open_file("orders.lua", LUA_FIRST_LINE)
        self.bench.go_to(6, 5)
        self.bench.chord(Keys.SHIFT, Keys.END)
        self.bench.wait("the line's code selected", lambda: "(30 selected)" in self.bench.script(
            "return document.querySelector('#status\\\\.editor\\\\.selection').textContent"))
        self.bench.command(CONVERT)
        self.assertEqual(self.answered(), ("attack → 851983", "851983"))
        self.close_box()

    def test_convert_order_is_in_the_context_menu_of_a_selection_in_a_script(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.select_851983_on_line_3()
        self.assertIn("Convert Order", self.bench.context_menu())
        self.bench.choose_from_context_menu("Convert Order")
        self.assertEqual(self.answered(), ("851983 → attack", "attack"))
        self.close_box()

        self.bench.open_file("notes.txt", "851983 is attack")
        self.select_851983_in_notes()
        self.assertNotIn("Convert Order", self.bench.context_menu())
        self.bench.keys(Keys.ESCAPE)

    def select_851983_in_notes(self):
        self.bench.go_to(1, 1)
        self.bench.chord(Keys.CONTROL, Keys.SHIFT, Keys.RIGHT)
        self.bench.wait("851983 selected", lambda: "(6 selected)" in self.bench.script(
            "return document.querySelector('#status\\\\.editor\\\\.selection').textContent"))

    def test_convert_order_converts_the_selection_of_a_file_that_is_no_script(self):
        self.bench.open_file("notes.txt", "851983 is attack")
        self.select_851983_in_notes()
        self.bench.command(CONVERT)
        self.assertEqual(self.answered(), ("851983 → attack", "attack"))
        self.close_box()

    def annotate(self, name, first_line, copy_name):
        self.bench.open_file(name, first_line)
        tabs = len(self.bench.find(".part.editor .tab"))
        self.bench.command(ANNOTATE)
        self.bench.wait(f"the annotated copy in a tab of its own, {copy_name}, focused", lambda: len(
            self.bench.find(".part.editor .tab")) == tabs + 1 and self.bench.active_tab() == copy_name
            and self.bench.line(1) == first_line and self.bench.script(
                "return document.activeElement.closest('.part.editor .monaco-editor') !== null"),
            lambda: (self.bench.active_tab(), self.bench.line(1)))

    def copied_text(self):
        self.set_clipboard("")
        self.bench.chord(Keys.CONTROL, "a")
        self.bench.chord(Keys.CONTROL, "c")
        return self.bench.wait("the copy's text on the clipboard", self.bench.clipboard)

    def test_annotate_script_opens_what_annotate_writes_in_the_same_language(self):
        for name, first_line, syntax, language in (("orders.j", JASS_FIRST_LINE, "jass", "JASS"),
                                                   ("orders.lua", LUA_FIRST_LINE, "lua", "Lua"),
                                                   ("library.vj", VJASS_FIRST_LINE, "jass", "vjass")):
            with self.subTest(name):
                self.annotate(name, first_line, name.replace(".", ".annotated."))
                self.assertEqual(self.bench.script(
                    "return document.querySelector('#status\\\\.editor\\\\.mode').textContent"), language)
                expected, report = annotated((self.workspace / name).read_bytes(), syntax)
                self.assertIsNone(report)
                self.assertEqual(self.copied_text().encode(), expected)
                self.assertEqual(self.bench.notifications(), [])
                self.reset()

    def test_save_as_proposes_the_annotated_copys_name(self):
        self.annotate("orders.j", JASS_FIRST_LINE, "orders.annotated.j")
        self.bench.command("File: Save As...")
        # VS Code's own dialog in the browser: the path in a quick input, once
        # it has the focus and holds a name: a read as it opens may come first.
        def proposed():
            return self.bench.script(
                "const input = document.querySelector('.quick-input-widget:not([style*=\"display: none\"]) input');"
                "return input && document.activeElement === input ? input.value : null")
        self.bench.wait("the save dialog proposing orders.annotated.j",
                        lambda: (proposed() or "").rpartition("/")[2] == "orders.annotated.j", proposed)
        self.bench.keys(Keys.ESCAPE)
        self.bench.wait("the save dialog gone", lambda: not self.bench.find(
            ".quick-input-widget:not([style*='display: none'])"))

    def test_annotate_script_warns_of_lines_too_full_to_name(self):
        self.annotate("crowded.j", "// crowded", "crowded.annotated.j")
        _, report = annotated((self.workspace / "crowded.j").read_bytes(), "jass")
        self.assertIsNotNone(report)
        self.assertEqual(self.one_notification(), {"message": report, "severity": "warning", "buttons": []})

    def palette_rows(self, text):
        self.bench.palette(text)
        rows = self.bench.wait("the palette's rows", self.bench.rows)
        self.bench.keys(Keys.ESCAPE)
        self.bench.wait("the palette closed", lambda: not self.bench.find(
            ".quick-input-widget:not([style*='display: none'])"))
        return rows

    def test_the_palette_offers_annotate_script_in_scripts_only(self):
        for name, first_line, offered in (("orders.j", JASS_FIRST_LINE, True), ("orders.lua", LUA_FIRST_LINE, True),
                                          ("library.vj", VJASS_FIRST_LINE, True),
                                          ("notes.txt", "851983 is attack", False)):
            with self.subTest(name):
                self.bench.open_file(name, first_line)
                rows = " ".join(self.palette_rows(">Halvex: "))
                self.assertIn(CONVERT, rows)
                self.assertIn("Halvex: Restart Server", rows)
                self.assertEqual(ANNOTATE in rows, offered, rows)

    def test_the_settings_ui_offers_the_trace_and_the_trace_goes_to_the_output(self):
        # The server runs untraced, so that what is traced comes of the change.
        self.bench.wait("the server running", lambda: self.in_output(" is running"))
        self.assertFalse(self.in_output("Sending request"))
        self.bench.command("Preferences: Open User Settings")
        self.bench.wait("the settings' search focused", lambda: self.bench.script(
            "return document.activeElement.closest('.settings-editor .suggest-input-container') !== null"))
        self.bench.keys("halvex.trace.server")
        select = ".settings-editor .setting-item-contents[data-key='halvex.trace.server'] select"
        self.assertEqual(self.bench.wait("the trace setting", lambda: self.bench.script(
            "const s = document.querySelector(arguments[0]); return s && [...s.options].map(o => o.text)", select)),
            ["off", "messages", "verbose"])
        # Chosen as a user chooses it: VS Code writes the file and takes the
        # change at once. A file written from outside is seen only as its
        # watcher sees it, and may be read while half written.
        settings = self.server.user_data / "User" / "settings.json"
        chosen = settings.read_text()
        try:
            # Enter opens the list, the next option is messages.
            self.bench.focus(select)
            self.bench.keys(Keys.ENTER)
            self.bench.wait("the trace's options listed",
                            lambda: self.bench.find(".monaco-select-box-dropdown-container.visible"))
            self.bench.keys(Keys.DOWN, Keys.ENTER)
            self.bench.wait("the trace saved in the user settings",
                            lambda: '"halvex.trace.server": "messages"' in settings.read_text(),
                            settings.read_text)
            # The settings open over the workbench, and Escape closes them.
            self.bench.keys(Keys.ESCAPE)
            self.bench.wait("the settings editor closed", lambda: not self.bench.script(
                "return document.querySelector('.settings-editor')?.checkVisibility()"))
            # The client tells the server of the trace once the setting has reached it.
            self.bench.wait("the trace on", lambda: self.in_output("Sending notification '$/setTrace'"))
            self.bench.open_file("orders.j", JASS_FIRST_LINE)
            # A hover is a request of its own, whatever the editor asked before.
            self.bench.point_at(self.bench.wait("851983 on line 3", lambda: self.bench.span_rect(3, "851983")))
            self.bench.wait("the hover", self.bench.hover_text)
            self.bench.wait("the hover's request traced", lambda: self.in_output("Sending request 'textDocument/hover"))
        finally:
            restored = settings.with_name("settings.json.restored")
            restored.write_text(chosen)
            restored.replace(settings)

    def in_output(self, line):
        # Each read leaves the output for the editor, and the next shows it again.
        self.bench.command("Halvex: Show Output")
        return line in self.bench.output("Halvex")

    def test_the_language_status_the_output_and_a_restart_show_the_running_server(self):
        version = subprocess.run([str(HALVEX_ORDERS), "--version"], capture_output=True, text=True,
                                 check=True).stdout.strip()
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        [item] = self.bench.wait("the server running", lambda: [
            item for item in self.bench.language_status() if item["text"].startswith(version)])
        self.assertIn("running", item["text"])
        self.assertEqual((item["links"], item["severity"]), (["Show Output", "Restart"], None))

        self.bench.command("Halvex: Show Output")
        # Counted from what the output holds: a test before this one may have restarted the server too.
        starts = self.bench.output("Halvex").count(f"{version} is running")
        self.assertGreater(starts, 0)
        self.bench.command("Halvex: Restart Server")
        self.bench.wait("one more start in the output",
                        lambda: self.bench.output("Halvex").count(f"{version} is running") == starts + 1,
                        lambda: self.bench.output("Halvex"))
        self.assertEqual(self.convert("851983"), ("851983 → attack", "attack"))
        self.close_box()
        # The restarted server has the documents again, a vJass extension's too.
        self.bench.open_file("library.vj", VJASS_FIRST_LINE)
        self.bench.wait("the vjass file's order named", lambda: self.bench.line(4) == "        integer attack = 851983attack",
                        lambda: self.bench.line(4))


if __name__ == "__main__":
    unittest.main()
