#!/usr/bin/env python3
"""What one of the VS Code extension's packages holds, read out of the .vsix
as VS Code and the marketplaces read it: the manifest, the extension's
files, each entry of the client as one bundle that loads with nothing but
VS Code's API (and, on the desktop, Node's own modules), the licences of the
npm packages in it, nothing of the build's own, and a server that answers
initialize when started as the extension starts it: the package's native
program (a Windows console program, under Wine), or the server built to
WebAssembly under Node.js in the package without a target.
Usage: package_test.py VSIX SOURCE-DIR VERSION KIND NODE [WASM-DIR | WINE-RUN WINE-STATE]
(KIND: linux-x64 or win32-x64, the platform packages; web; universal, the
package without a target. WASM-DIR: the lsp-wasm preset's server, which the
web and universal packages carry)"""

import json
import os
import re
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile
from pathlib import Path

VSIX = Path(sys.argv.pop(1))
SOURCE = Path(sys.argv.pop(1))
VERSION = sys.argv.pop(1)
KIND = sys.argv.pop(1)
NODE = sys.argv.pop(1)
PLATFORMS = ("linux-x64", "win32-x64")
if KIND in PLATFORMS:
    WINE_RUN = sys.argv[1:3]
    del sys.argv[1:3]
else:
    WASM_DIR = Path(sys.argv.pop(1))

NATIVE_SERVER = "extension/server/" + ("halvex-orders.exe" if KIND == "win32-x64" else "halvex-orders")
OBJDUMP = os.environ.get("OBJDUMP", "x86_64-w64-mingw32-objdump")
# The manifest's entries, each the bundle of its source.
ENTRIES = {"main": ("extension/dist/desktop.js", "desktop.js"), "browser": ("extension/dist/browser.js", "browser.js")}
KIND_ENTRIES = {"web": ["browser"], "universal": ["main", "browser"]}.get(KIND, ["main"])
NOTICES = "extension/dist/third-party-notices.txt"
# The server built to WebAssembly: the module, and its scripts for a Worker and for Node.js.
WASM_SERVER = {"web": ["halvex-orders-server.wasm", "lsp-worker.js"],
               "universal": ["halvex-orders-server.wasm", "lsp-worker.js", "lsp-node.js"]}.get(KIND, [])
WEB_PACKAGE_GOAL = 600 * 1024

# The extension's own files, each with the file of the source tree it must be
# the same bytes as, or None.
OWN_FILES = {
    "extension/package.json": None,
    NOTICES: None,
    "extension/language-configuration.json": "editors/vscode/language-configuration.json",
    "extension/syntaxes/jass.tmLanguage.json": "editors/vscode/syntaxes/jass.tmLanguage.json",
    "extension/readme.md": None,
    "extension/changelog.md": "CHANGELOG.md",
    "extension/LICENSE.txt": "LICENSE",
    "extension/icon.png": "app/resources/halvex-128.png",
    **{ENTRIES[entry][0]: None for entry in KIND_ENTRIES},
    **({NATIVE_SERVER: None} if KIND in PLATFORMS else {}),
}
WASM_FILES = {f"extension/server/{name}": name for name in WASM_SERVER}


# Loads the bundle as the extension host does, which hands each extension
# its API through the module loader, and says what the bundle asked for and
# what it exports. The stand-in API says it is an ES module, so that the
# client's import helpers take it as it is, any name a class.
LOAD_BUNDLE = """
const Module = require('node:module');
const bundle = require('node:path').resolve(process.argv[1]);
const vscode = new Proxy({}, { get: (_, name) => (name === '__esModule' ? true : class {}) });
const asked = new Set();
const load = Module._load;
Module._load = function (request, parent, ...rest) {
    if (parent && parent.filename === bundle) {
        asked.add(request);
    }
    return request === 'vscode' ? vscode : load.call(this, request, parent, ...rest);
};
const extension = require(bundle);
process.stdout.write(JSON.stringify({
    asked: [...asked].sort(),
    outside: [...asked].filter((request) => request !== 'vscode' && !Module.isBuiltin(request)),
    exports: Object.fromEntries(Object.entries(extension).map(([name, value]) => [name, typeof value])),
}));
"""


def framed(message):
    body = json.dumps(message).encode()
    return b"Content-Length: %d\r\n\r\n%s" % (len(body), body)


def first_message(output):
    header, separator, rest = output.partition(b"\r\n\r\n")
    length = re.match(rb"Content-Length: (\d+)", header)
    if not separator or not length:
        raise AssertionError(f"no LSP message in {output[:200]!r}")
    return json.loads(rest[:int(length.group(1))])


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.zip = zipfile.ZipFile(VSIX)
        cls.addClassCleanup(cls.zip.close)
        cls.names = set(cls.zip.namelist())
        cls.manifest = json.loads(cls.zip.read("extension/package.json"))

    def test_holds_the_extension_and_its_server_alone(self):
        self.assertEqual([n for n in self.names if "node_modules/" in n], [])
        self.assertEqual(self.names - set(OWN_FILES) - set(WASM_FILES),
                         {"[Content_Types].xml", "extension.vsixmanifest"})

    def test_each_entry_is_its_bundle_and_loads_as_it_is(self):
        self.assertEqual([entry for entry in ENTRIES if entry in self.manifest], KIND_ENTRIES)
        with tempfile.TemporaryDirectory() as scratch:
            self.zip.extractall(scratch, [n for n in self.names if n.startswith("extension/")])
            for entry in KIND_ENTRIES:
                with self.subTest(entry):
                    bundle, source = ENTRIES[entry]
                    self.assertEqual(f"extension/{self.manifest[entry].removeprefix('./')}", bundle)
                    self.assertFalse(self.zip.read(bundle) == (SOURCE / "editors/vscode" / source).read_bytes(),
                                     f"a copy of {source}")
                    result = subprocess.run([NODE, "-e", LOAD_BUNDLE, str(Path(scratch) / bundle)],
                                            capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=60)
                    self.assertEqual(result.returncode, 0, result.stderr[-4000:])
                    loaded = json.loads(result.stdout)
                    self.assertEqual(loaded["outside"], [], loaded["asked"])
                    # A web worker extension host has VS Code's API and nothing of Node's.
                    if entry == "browser":
                        self.assertEqual(loaded["asked"], ["vscode"])
                    else:
                        self.assertIn("vscode", loaded["asked"])
                    self.assertEqual(loaded["exports"], {"activate": "function", "deactivate": "function"})

    def test_the_licences_of_the_bundled_packages_come_with_it(self):
        lock = json.loads((SOURCE / "editors/vscode/package-lock.json").read_text())
        runtime = {name: entry for name, entry in lock["packages"].items() if name and not entry.get("dev")}
        self.assertIn("node_modules/vscode-languageclient", runtime)
        headings = set(self.zip.read(NOTICES).decode().splitlines())
        missing = [folder for folder, entry in runtime.items()
                   if f"{folder.rpartition('node_modules/')[2]} {entry['version']} ({entry['license']})" not in headings]
        self.assertEqual(missing, [])

    def test_files_are_the_sources_and_the_projects_own(self):
        for member, source in [*OWN_FILES.items(), *((m, WASM_DIR / n) for m, n in WASM_FILES.items())]:
            with self.subTest(member):
                self.assertTrue(member in self.names, member)
                if source:
                    self.assertEqual(self.zip.read(member), (SOURCE / source).read_bytes())
        width, height = struct.unpack(">II", self.zip.read("extension/icon.png")[16:24])
        self.assertEqual((width, height), (128, 128))

    def test_the_manifest_names_the_extension_its_commands_setting_and_language(self):
        m = self.manifest
        self.assertEqual((m["name"], m["publisher"], m["displayName"], m["version"]),
                         ("halvex-orders", "halvex", "Halvex", VERSION))
        self.assertEqual(m["icon"], "icon.png")
        self.assertTrue(m["repository"]["url"].startswith("https://"))
        contributes = m["contributes"]
        self.assertEqual([(c["command"], c["category"], c["title"]) for c in contributes["commands"]],
                         [("halvex.convertOrder", "Halvex", "Convert Order"),
                          ("halvex.annotateScript", "Halvex", "Annotate Script"),
                          ("halvex.restartServer", "Halvex", "Restart Server"),
                          ("halvex.showOutput", "Halvex", "Show Output")])
        (language,) = contributes["languages"]
        self.assertEqual((language["id"], language["extensions"]), ("jass", [".j", ".ai"]))
        self.assertIn(f"extension/{language['configuration'].removeprefix('./')}", self.names)
        (grammar,) = contributes["grammars"]
        self.assertEqual((grammar["language"], grammar["scopeName"]), ("jass", "source.jass"))
        self.assertIn(f"extension/{grammar['path'].removeprefix('./')}", self.names)

    def test_no_workspace_chooses_the_server(self):
        setting = self.manifest["contributes"]["configuration"]["properties"]["halvex.serverPath"]
        self.assertEqual(setting["scope"], "machine")
        untrusted = self.manifest["capabilities"]["untrustedWorkspaces"]
        self.assertIn("halvex.serverPath", untrusted["restrictedConfigurations"])

    def test_the_package_is_for_its_platform(self):
        identity = ElementTree.fromstring(self.zip.read("extension.vsixmanifest")).find(
            ".//{http://schemas.microsoft.com/developer/vsx-schema/2011}Identity")
        self.assertEqual(identity.get("TargetPlatform"), None if KIND == "universal" else KIND)
        self.assertEqual(identity.get("Version"), VERSION)
        if KIND not in PLATFORMS:
            self.assertEqual(self.zip.read("extension/server/halvex-orders-server.wasm")[:4], b"\0asm")
            return
        mode = self.zip.getinfo(NATIVE_SERVER).external_attr >> 16
        self.assertTrue(mode & stat.S_IXUSR and mode & stat.S_IXOTH, oct(mode))
        program = self.zip.read(NATIVE_SERVER)
        self.assertEqual(program[:2] if KIND == "win32-x64" else program[:4],
                         b"MZ" if KIND == "win32-x64" else b"\x7fELF")

    @unittest.skipUnless(KIND == "web", "the web package's size")
    def test_the_web_package_is_small(self):
        size = VSIX.stat().st_size
        print(f"\n{VSIX.name}: {size} bytes", file=sys.stderr)
        self.assertLessEqual(size, WEB_PACKAGE_GOAL)

    @unittest.skipIf(KIND == "web", "no server a process runs: the Worker's is driven in code-server")
    def test_the_server_answers_initialize_as_the_extension_starts_it(self):
        with tempfile.TemporaryDirectory() as scratch:
            if KIND in PLATFORMS:
                self.zip.extract(NATIVE_SERVER, scratch)
                program = Path(scratch) / NATIVE_SERVER
                program.chmod(0o755)
                if KIND == "win32-x64":
                    headers = subprocess.run([OBJDUMP, "-p", str(program)], capture_output=True, text=True,
                                             check=True).stdout
                    self.assertRegex(headers, r"Subsystem\s+00000003\s+\(Windows CUI\)")
                command, env = [*WINE_RUN, str(program), "--lsp"], None
            else:
                # The extension host's own binary, as Node.js.
                self.zip.extractall(scratch, [*WASM_FILES])
                command = [NODE, str(Path(scratch) / "extension/server/lsp-node.js"), "--lsp"]
                env = {**os.environ, "ELECTRON_RUN_AS_NODE": "1"}
            requests = framed({"jsonrpc": "2.0", "id": 1, "method": "initialize",
                               "params": {"processId": None, "rootUri": None, "capabilities": {}}})
            requests += framed({"jsonrpc": "2.0", "id": 2, "method": "shutdown"})
            requests += framed({"jsonrpc": "2.0", "method": "exit"})
            result = subprocess.run(command, input=requests, capture_output=True, timeout=120, env=env)
            answer = first_message(result.stdout)
            self.assertEqual(answer["id"], 1, answer)
            capabilities = answer["result"]["capabilities"]
            self.assertTrue(capabilities["hoverProvider"], answer)
            # The two commands the extension's own commands call.
            self.assertEqual(capabilities["executeCommandProvider"]["commands"],
                             ["halvex-orders.convert", "halvex-orders.annotate"])
            self.assertEqual(result.returncode, 0, result.stderr[-2000:])


if __name__ == "__main__":
    unittest.main()
