#!/usr/bin/env python3
"""The packaged extension's language server as a person meets it in a real
VS Code when things go wrong: halvex.serverPath naming a missing program,
and the server's own messages (window/showMessage) as notifications.

Usage: server_test.py TOOLS-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER"""

import unittest

from selenium.webdriver.common.keys import Keys

from vscode_case import JASS_FIRST_LINE, WORK, VsCodeCase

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

    def test_a_missing_server_is_named_in_an_error_and_its_commands_say_why(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        [error] = self.bench.wait("the extension's error", self.errors, self.bench.notifications)
        self.assertIn(str(MISSING_SERVER), error)
        self.assertIn("does not exist", error)
        self.reset()

        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        self.bench.command("Halvex: Convert Order")
        self.bench.wait("Convert Order's input box",
                        lambda: self.bench.script("return document.activeElement.matches('.quick-input-widget input')"))
        self.bench.keys("851983", Keys.ENTER)
        [error] = self.bench.wait("Convert Order's error", self.errors, self.bench.notifications)
        self.assertIn(str(MISSING_SERVER), error)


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
