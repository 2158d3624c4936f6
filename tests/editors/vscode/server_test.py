#!/usr/bin/env python3
"""The packaged extension's language server as a person meets it in a real
VS Code when things go wrong: halvex.serverPath naming a missing program
(the notification, the language status and the output that say so, and the
settings that mend it, which restart the server by themselves) or no full
path, a server that crashes as it starts, and the server's own messages
(window/showMessage) as notifications; a Lua script as the first file
opened, as a Reforged map maker opens only war3map.lua; and a long script,
which goes to the server unescaped where the server says it reads it so, and
as JSON where not.

Usage: server_test.py TOOLS-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER"""

import json
import shutil
import unittest

from selenium.webdriver.common.keys import Keys

from code_server import MACHINE_SETTINGS
from vscode_case import HALVEX_ORDERS, HERE, JASS_FIRST_LINE, WORK, VsCodeCase
from workbench import code_of

MISSING_SERVER = WORK / "no-such-folder" / "halvex-orders"

# The server counts an open document as its text, 32 bytes a line and 48 an
# order literal, and takes no more than 256 MiB of them together: a line
# "851983" costs 7 + 32 + 48 = 87 bytes, so this many pass that at about
# 23 MB of text, under the 50 MB VS Code still hands to its extensions.
LIMIT = 256 << 20
BIG_LINES = 3_300_000

# vscode-languageclient's bound: the first start and four restarts.
STARTS = 5

WAR3MAP_LUA = "-- Reforged keeps the whole map script here\nIssueImmediateOrderById(u, 851983)\n"


class ServerPathTest(VsCodeCase):
    machine_settings = {"halvex.serverPath": str(MISSING_SERVER)}

    def errors(self):
        # VS Code may have something of its own to say beside.
        return [n["message"] for n in self.bench.notifications() if n["severity"] == "error"]

    def test_a_missing_server_is_named_and_the_settings_that_mend_it_restart_it(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        [failure] = self.bench.wait("the extension's error", lambda: [
            n for n in self.bench.notifications() if n["severity"] == "error"], self.bench.notifications)
        self.assertIn(str(MISSING_SERVER), failure["message"])
        self.assertIn("does not exist", failure["message"])
        self.assertIn("halvex.serverPath", failure["message"])
        self.assertEqual(failure["buttons"], ["Open Settings", "Show Output"])
        self.assertEqual(self.shown_lines(failure["message"]), "all")
        [status] = self.bench.language_status()
        self.assertTrue(status["text"].startswith("Halvex stopped"), status)
        self.assertIn("does not exist", status["text"])
        self.assertEqual((status["links"], status["severity"]), (["Show Output", "Restart"], "error"))
        self.reset()

        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.bench.command("Halvex: Convert Order")
        self.bench.wait("Convert Order's input box",
                        lambda: self.bench.script("return document.activeElement.matches('.quick-input-widget input')"))
        self.bench.keys("851983", Keys.ENTER)
        [error] = self.bench.wait("Convert Order's error", self.errors, self.bench.notifications)
        self.assertIn(str(MISSING_SERVER), error)

        # The output holds what the notifications said, though no server ever started.
        self.bench.command("Halvex: Show Output")
        self.assertIn(f"{MISSING_SERVER} does not exist", self.bench.output("Halvex").replace("\n", ""))

        # Restart Server says it again, and its Open Settings leads to the setting that mends it.
        self.reset()
        self.bench.command("Halvex: Restart Server")
        # A toast slides in: its button is clicked once it is in place.
        self.bench.click_on(
            ".notification-toast.notification-fade-in-done .notification-list-item-buttons-container .monaco-button",
            "Open Settings")
        field = ".settings-editor .setting-item-contents[data-key='halvex.serverPath'] input"
        self.bench.wait("the setting in the settings editor", lambda: self.bench.script(
            "return document.querySelector(arguments[0])?.value", field) == str(MISSING_SERVER))
        self.bench.focus(field)
        self.bench.chord(Keys.CONTROL, "a")
        self.bench.keys(str(HALVEX_ORDERS), Keys.TAB)
        machine = self.server.user_data / "Machine" / "settings.json"
        self.bench.wait("the remote machine's settings saved", lambda: str(HALVEX_ORDERS) in machine.read_text(),
                        machine.read_text)
        self.bench.keys(Keys.ESCAPE)
        self.bench.wait("the settings editor closed", lambda: not self.bench.script(
            "return document.querySelector('.settings-editor')?.checkVisibility()"))
        self.bench.command("Halvex: Show Output")
        self.bench.wait("the server started by the change", lambda: "is running" in self.bench.output("Halvex"),
                        lambda: self.bench.output("Halvex"))
        self.reset()
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.bench.wait("the misspelt order underlined in orders.j",
                        lambda: self.bench.find(".part.editor .monaco-editor .squiggly-warning"))
        [status] = self.bench.language_status()
        self.assertIn("running", status["text"])

    def shown_lines(self, message):
        """"all" when the toast shows the whole of message, not a line cut short."""
        return self.bench.script("""
            const message = [...document.querySelectorAll(".notification-toast .notification-list-item-message")]
                .find(e => e.textContent === arguments[0]);
            return message && message.scrollWidth <= message.clientWidth && message.scrollHeight <= message.clientHeight
                ? "all" : "cut";""", message)


class ServerStartTest(VsCodeCase):
    """Each test sets halvex.serverPath and what the script does, then
    reloads the window, so that the extension starts afresh on the first
    script file the test opens."""

    @classmethod
    def prepare_workspace(cls, workspace):
        (workspace / "war3map.lua").write_text(WAR3MAP_LUA)
        cls.script = cls.work / "counted_server.py"
        shutil.copy(HERE / "counted_server.py", cls.script)

    def start_afresh(self, server_path, mode):
        settings = self.server.user_data / "Machine" / "settings.json"
        settings.write_text(json.dumps({**MACHINE_SETTINGS, "halvex.serverPath": server_path}))
        (self.work / "starts").write_text("")
        (self.work / "mode").write_text(mode)
        self.bench.open_folder(self.workspace, "orders.j")
        self.bench.open_file("war3map.lua", WAR3MAP_LUA.splitlines()[0])

    def hinted_line(self, number):
        line = self.bench.lines().get(number)
        return line if line and line["text"] != code_of(line) else None

    def starts(self):
        return len((self.work / "starts").read_text().splitlines())

    def errors(self):
        return [n["message"] for n in self.bench.notifications() if n["severity"] == "error"]

    def test_a_lua_script_opened_first_gets_hover_and_inlay_hints(self):
        self.start_afresh(str(self.script), "serve")
        # The hint first: it shows once the server has started.
        line = self.bench.wait("line 2 with its inlay hint", lambda: self.hinted_line(2), self.bench.lines)
        self.assertEqual((code_of(line), line["text"]),
                         ("IssueImmediateOrderById(u, 851983)", "IssueImmediateOrderById(u, 851983attack)"))
        number = self.bench.wait("851983 on line 2", lambda: self.bench.span_rect(2, "851983"))
        self.bench.point_at(number)
        self.assertEqual(self.bench.wait("the hover's text", self.bench.hover_text), "attack — 851983 (0xd000f)")

    def recorded_frames(self):
        """What the client has written to the server: each message's headers,
        by their names in small letters, and its body; one it is still
        writing is left out."""
        data = (self.work / "recorded").read_bytes()
        frames = []
        while True:
            header, ended, rest = data.partition(b"\r\n\r\n")
            if not ended:
                return frames
            fields = dict(line.split(b": ", 1) for line in header.split(b"\r\n"))
            headers = {name.decode().lower(): value.decode() for name, value in fields.items()}
            length = int(headers["content-length"])
            if len(rest) < length:
                return frames
            frames.append((headers, rest[:length]))
            data = rest[length:]

    def test_a_long_script_goes_unescaped_to_a_server_that_reads_it_so_and_as_json_to_another(self):
        # Past 65,536 characters, with every character JSON escapes and UTF-8 of every length.
        call = '    call IssueImmediateOrder(LoadUnit("\u00e9\u20ac\U0001f600"), "thunderbolts")'
        lines = ["// A long script", "function Long takes nothing returns nothing",
                 *['    call BJDebugMsg("\\"quoted\\" \\\\ C:\\\\maps \t \x1b \u00e9 \u20ac \U0001f600")'] * 1500,
                 call, "endfunction"]
        text = "\n".join(lines) + "\n"
        (self.workspace / "long.j").write_text(text, encoding="utf-8")
        # The opening quote's column, in UTF-16 code units from 1.
        column = len(call[:call.index('"thunderbolts"')].encode("utf-16-le")) // 2 + 1
        for mode, verbatim in (("record", True), ("record-plain", False)):
            with self.subTest(mode):
                self.start_afresh(str(self.script), mode)
                self.bench.open_file("long.j", lines[0])
                self.bench.chord(Keys.CONTROL, Keys.SHIFT, "m")
                [problem] = self.bench.wait("long.j's problem", self.bench.problems)
                self.assertTrue(problem.startswith('Warning: "thunderbolts" is no order string'), problem)
                self.assertIn(f"at line {len(lines) - 1} and character {column}.", problem)
                [(headers, body)] = [(headers, body) for headers, body in self.recorded_frames()
                                     if b'"textDocument/didOpen"' in body and b"long.j" in body]
                if verbatim:
                    offset, length = map(int, headers["halvex-verbatim"].split(" "))
                    self.assertEqual(body[offset:offset + length], text.encode())
                    self.assertTrue(body[:offset].endswith(b'"text":"') and body[offset + length:].startswith(b'"'))
                else:
                    self.assertNotIn("halvex-verbatim", headers)
                    self.assertEqual(json.loads(body)["params"]["textDocument"]["text"], text)

    def test_a_relative_server_path_is_refused_and_nothing_runs(self):
        self.start_afresh("halvex-orders", "serve")
        [error] = self.bench.wait("the extension's error", self.errors, self.bench.notifications)
        self.assertEqual(error, "Halvex: the language server halvex-orders is not a full path (halvex.serverPath "
                                "must name the program from the root). halvex.serverPath names the program; empty, "
                                "the one in this extension.")
        self.assertEqual(self.starts(), 0)

    def centre_errors(self):
        """The errors in the notification centre. Past three notifications in
        0.8 s VS Code shows no more toasts, and a server restarted at once
        brings one each time."""
        return self.bench.script("""
            return [...document.querySelectorAll('.notifications-center .notification-list-item')]
                .filter(item => item.querySelector('.notification-list-item-icon.codicon-error'))
                .map(item => item.querySelector('.notification-list-item-message').textContent);
        """)

    def starts_at_the_end(self, error, bound):
        """How often the server started, once the notification centre holds
        the extension's error, or once it started more often than bound (as it
        would for ever where nothing bounds it)."""
        self.bench.command("Notifications: Show Notifications")
        self.bench.wait(f"an error that says {error!r}, or more than {bound} starts", lambda: self.starts() > bound or any(
            error in shown for shown in self.centre_errors()), self.centre_errors)
        return self.starts()

    def test_a_server_that_crashes_as_it_starts_is_started_a_bounded_number_of_times(self):
        self.start_afresh(str(self.script), "crash")
        self.assertEqual(self.starts_at_the_end(
            f"the language server {self.script} exited too often and is not started again", STARTS), STARTS,
            "the server's starts")

    def test_a_server_that_ends_before_it_answers_is_not_started_again(self):
        self.start_afresh(str(self.script), "exit")
        self.assertEqual(self.starts_at_the_end(
            f"the language server {self.script} did not start: it ended before it answered", 1), 1,
            "the server's starts")
        # Said once, by the extension: vscode-languageclient's own error is in the output only.
        self.assertEqual(len(self.centre_errors()), 1, self.centre_errors())


class ServerMessagesTest(VsCodeCase):
    @classmethod
    def prepare_workspace(cls, workspace):
        (workspace / "big.j").write_text("851983\n" * BIG_LINES)

    def test_the_servers_message_shows_as_a_notification_and_the_server_goes_on(self):
        big = self.workspace / "big.j"
        self.bench.quick_input("big.j", "big.j")
        # VS Code in the browser asks first, past 10 MB.
        self.bench.click_on(".part.editor .monaco-button", "Open Anyway")
        self.bench.wait("big.j in the editor", lambda: self.bench.code(1) == "851983", self.bench.lines)
        # VS Code says in a notification of its own what it turns off for a large file.
        errors = self.bench.wait("the server's message", lambda: [
            notification["message"] for notification in self.bench.notifications() if notification["severity"] == "error"],
            self.bench.notifications)
        uri = big.as_uri()
        self.assertEqual(errors, [f"opening {uri} ({big.stat().st_size} bytes) would take the open documents past "
                                  f"{LIMIT} bytes; {uri} is closed"])

        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.bench.wait("the misspelt order underlined in orders.j",
                        lambda: self.bench.find(".part.editor .monaco-editor .squiggly-warning"))


if __name__ == "__main__":
    unittest.main()
