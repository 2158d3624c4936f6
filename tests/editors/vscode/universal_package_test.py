#!/usr/bin/env python3
"""The package without a target in code-server's Node.js extension host, as
a desktop that no platform package serves (macOS, ARM, Alpine) gets it: no
native server in it, the server built to WebAssembly run by the extension
host's own Node.js, and every case of the editor's and the commands' tests;
and, in a session of its own, halvex.serverPath still choosing the program.

Usage: universal_package_test.py TOOLS-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER"""

import unittest
import urllib.parse
from pathlib import Path

import commands_test
import editor_test
import server_test
from vscode_case import JASS_FIRST_LINE


def processes():
    """(command line, environment) of each process that can be read."""
    for folder in Path("/proc").iterdir():
        if folder.name.isdigit():
            try:
                yield ((folder / "cmdline").read_bytes().split(b"\0")[:-1],
                       (folder / "environ").read_bytes().split(b"\0"))
            except OSError:
                continue


class UniversalPackageTest(editor_test.EditorTest, commands_test.CommandsTest):
    def test_the_server_is_the_webassembly_one_under_the_extension_hosts_node(self):
        self.bench.open_file("orders.j", JASS_FIRST_LINE)
        # code-server's own host, named by its address.
        self.assertEqual(self.bench.running_extension("halvex-orders"), urllib.parse.urlsplit(self.address).netloc)
        extensions = self.server.extensions

        # Any process that runs a file of an installed extension: code-server's own name only their folder.
        def servers():
            return [(command, environment) for command, environment in processes()
                    if any(extensions in Path(part.decode()).parents for part in command)]

        [(command, environment)] = self.bench.wait("the server's process", servers)
        script = Path(command[1].decode())
        self.assertEqual((script.parent.name, script.name, command[2:]), ("server", "lsp-node.js", [b"--lsp"]))
        # code-server's own Node.js, which runs the extension host.
        self.assertEqual(Path(command[0].decode()).name, "node")
        self.assertIn(b"ELECTRON_RUN_AS_NODE=1", environment)


class UniversalServerPathTest(server_test.ServerPathTest):
    """The user's program wins over the package's WebAssembly server too."""


if __name__ == "__main__":
    unittest.main()
