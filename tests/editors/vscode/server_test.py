#!/usr/bin/env python3
"""The packaged extension's language server as a person meets it in a real
VS Code when things go wrong: halvex.serverPath naming a missing program
(the notification, the language status and the output that say so, and the
settings that mend it, which restart the server by themselves), and the
server's own messages (window/showMessage) as notifications.

Usage: server_test.py TOOLS-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER"""

import unittest

from selenium.webdriver.common.keys import Keys

from vscode_case import HALVEX_ORDERS, JASS_FIRST_LINE, WORK, VsCodeCase

MISSING_SERVER = WORK / "no-such-folder" / "halvex-orders"

# The server counts an open document as its text, 32 bytes a line and 48 an
# order literal, and takes no more than 256 MiB of them together: a line
# "851983" costs 7 + 32 + 48 = 87 bytes, so this many pass that at about
# 23 MB of text, under the 50 MB VS Code still hands to its extensions.
LIMIT = 256 << 20
BIG_LINES = 3_300_000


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
        self.bench.point_at(self.bench.wait("Open Settings", lambda: self.bench.rect(
            ".notification-toast.notification-fade-in-done .notification-list-item-buttons-container .monaco-button",
            "Open Settings")), click=True)
        field = ".settings-editor .setting-item-contents[data-key='halvex.serverPath'] input"
        self.bench.wait("the setting in the settings editor", lambda: self.bench.script(
            "return document.querySelector(arguments[0])?.value", field) == str(MISSING_SERVER))
        self.bench.point_at(self.bench.rect(field), click=True)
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


class ServerMessagesTest(VsCodeCase):
    @classmethod
    def prepare_workspace(cls, workspace):
        (workspace / "big.j").write_text("851983\n" * BIG_LINES)

    def test_the_servers_message_shows_as_a_notification_and_the_server_goes_on(self):
        big = self.workspace / "big.j"
        self.bench.quick_input("big.j", "big.j")
        # VS Code in the browser asks first, past 10 MB.
        self.bench.point_at(self.bench.wait("VS Code's question about the large file", lambda: self.bench.rect(
            ".part.editor .monaco-button", "Open Anyway")), click=True)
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
