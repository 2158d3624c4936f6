#!/usr/bin/env python3
"""The WebAssembly server in a Web Worker of headless Chromium, started as an
editor in a browser starts it: lsp-worker.js fetched and run from a blob:
address, the module's bytes as its first message, then JSON-RPC messages
posted at once, before the module can have started. Its posted answers must
be the native server's for the same messages (halvex-orders --lsp), in
order, and after exit the worker must say that its session ended with its
status and close itself; one whose first message does not bring the module
says so, and that it ended, and closes, answering nothing.

Usage: worker_test.py LSP-WASM-FOLDER HALVEX-ORDERS SAMPLES-FOLDER"""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "web"))
import chromium  # noqa: E402

FOLDER, HALVEX_ORDERS, SAMPLES = (Path(argument).resolve() for argument in sys.argv[1:4])
del sys.argv[1:4]

WAIT = 60  # seconds: a ceiling for a busy machine, never a guess at how long things take
J = "file:///maps/war3map.j"
BIG = "file:///maps/big.j"
# Stands for a message that JSON cannot carry (a BigInt): the worker hands
# the server an empty body, as the native server is sent one here.
UNCARRIED = "uncarried"
# Long texts go to the module unescaped: every byte JSON escapes, UTF-8 of
# every length, and one with a lone surrogate, made in the page, which the
# native server refuses as JSON.
TRICKY = "file:///maps/tricky.j"
LONE = "lone"
LONE_URI = "file:///maps/lone.j"
LONE_TEXT = "x" * 70000 + "\ud800"
# A text past the server's limit, made in the page: refused by its length,
# which the worker reckons without the module's room for it.
HUGE = "huge"
HUGE_TEXT_LENGTH = 64 << 20
# One within it (in UTF-8, as both are sent it) whose room, once its first
# guess at a byte a character is spent, would not be at three bytes a
# character for the rest.
GROWN = "grown"
GROWN_TEXT = "\u00e9" * (27 << 20)

# A string that ends as the worker's placeholder for a long text stands in
# the JSON: languageId, as WebDriver hands over an object's keys in sorted
# order, and before the text.
PLACEHOLDER = '"\x00halvex-verbatim\x00'


def request(id, method, params):
    return {"jsonrpc": "2.0", "id": id, "method": method, "params": params}


def notification(method, params):
    return {"jsonrpc": "2.0", "method": method, "params": params}


def opened(uri, text):
    return notification("textDocument/didOpen",
                        {"textDocument": {"uri": uri, "languageId": "jass", "version": 1, "text": text}})


def messages():
    # UTF-16 positions after characters of two and four bytes; a document and
    # an annotated copy longer than the module's input and output buffers.
    script = 'call F("\u00e9\U0001F600", 851983)\ncall IssueImmediateOrder(u, "thunderbolts")\n'
    big = (SAMPLES / "sample-input.j").read_text(encoding="utf-8", errors="replace") * 60
    tricky = ('call F("a \\"quoted\\" C:\\\\maps\\n", "\u00e9\U0001F600")\r\n\r\t\b\f\x00\x1b[2J\x7f'
              '\n    call IssueImmediateOrder(u, "thunderbolts") // 851983\n') * 1500
    whole = {"start": {"line": 0, "character": 0}, "end": {"line": 99999, "character": 0}}
    return [
        request(0, "initialize", {"processId": None, "rootUri": None, "capabilities": {}}),
        notification("initialized", {}),
        opened(J, script),
        opened(BIG, big),
        opened(TRICKY, tricky),
        notification("textDocument/didChange", {"textDocument": {"uri": TRICKY, "version": 2},
                                                "contentChanges": [{"text": tricky + "\u20ac"}]}),
        request(8, "workspace/executeCommand", {"command": "halvex-orders.annotate", "arguments": [TRICKY]}),
        LONE,
        HUGE,
        GROWN,
        notification("textDocument/didOpen", {"textDocument": {
            "uri": "file:///maps/placeholder.j", "languageId": PLACEHOLDER, "version": 1, "text": big}}),
        request(1, "textDocument/hover", {"textDocument": {"uri": J}, "position": {"line": 0, "character": 15}}),
        request(2, "textDocument/inlayHint", {"textDocument": {"uri": J}, "range": whole}),
        request(3, "textDocument/completion", {"textDocument": {"uri": J}, "position": {"line": 1, "character": 35}}),
        request(4, "textDocument/codeAction", {"textDocument": {"uri": J}, "range": {
            "start": {"line": 1, "character": 35}, "end": {"line": 1, "character": 35}},
            "context": {"diagnostics": []}}),
        request(5, "textDocument/hover", {"textDocument": {"uri": J}}),
        UNCARRIED,
        notification("textDocument/didClose", {"textDocument": {"uri": "file:///\x1b[2Jnot-open.j"}}),
        request(6, "workspace/executeCommand", {"command": "halvex-orders.annotate", "arguments": [BIG]}),
        request(7, "workspace/executeCommand", {"command": "halvex-orders.convert", "arguments": ["Attack"]}),
        request(99, "shutdown", None),
        notification("exit", {}),
        request(100, "textDocument/hover", {"textDocument": {"uri": J}, "position": {"line": 0, "character": 15}}),
    ]


def native_answers(sent):
    framed = b""
    for message in sent:
        if message == LONE:
            message = opened(LONE_URI, LONE_TEXT)
        elif message == HUGE:
            message = opened("file:///maps/huge.j", "x" * HUGE_TEXT_LENGTH)
        # As compact as JSON.stringify writes it: a refusal names the length.
        if message == GROWN:
            body = json.dumps(opened("file:///maps/grown.j", GROWN_TEXT), separators=(",", ":"),
                              ensure_ascii=False).encode()
        else:
            body = b"" if message == UNCARRIED else json.dumps(message, separators=(",", ":")).encode()
        framed += b"Content-Length: %d\r\n\r\n" % len(body) + body
    run = subprocess.run([HALVEX_ORDERS, "--lsp"], input=framed, capture_output=True, check=True)
    answers, out = [], run.stdout
    while out:
        header, out = out.split(b"\r\n\r\n", 1)
        length = int(header.split(b":")[1])
        answers.append(json.loads(out[:length]))
        out = out[length:]
    return answers


# Started in the page: the worker's posts are collected in lspTest.posted.
START = """
const [sent, done] = [arguments[0], arguments[arguments.length - 1]];
const lone = {jsonrpc: '2.0', method: 'textDocument/didOpen', params: {textDocument: {
  uri: 'file:///maps/lone.j', languageId: 'jass', version: 1, text: 'x'.repeat(70000) + '\\ud800'}}};
const huge = {jsonrpc: '2.0', method: 'textDocument/didOpen', params: {textDocument: {
  uri: 'file:///maps/huge.j', languageId: 'jass', version: 1, text: 'x'.repeat(64 << 20)}}};
const grown = {jsonrpc: '2.0', method: 'textDocument/didOpen', params: {textDocument: {
  uri: 'file:///maps/grown.j', languageId: 'jass', version: 1, text: '\\u00e9'.repeat(27 << 20)}}};
window.lspTest = {posted: [], errors: []};
Promise.all([fetch('lsp-worker.js').then((r) => r.text()),
             fetch('halvex-orders-server.wasm').then((r) => r.arrayBuffer())]).then(([script, wasm]) => {
  const worker = new Worker(URL.createObjectURL(new Blob([script], {type: 'text/javascript'})));
  worker.onmessage = (event) => lspTest.posted.push(event.data);
  worker.onerror = (event) => lspTest.errors.push(String(event.message));
  worker.postMessage({wasm: new Uint8Array(wasm)});
  for (const message of sent)
    worker.postMessage(message === 'uncarried' ? {jsonrpc: '2.0', id: 8, method: 'x', params: {n: 1n}} :
                       message === 'lone' ? lone : message === 'huge' ? huge : message === 'grown' ? grown : message);
  done(true);
}, (error) => done(String(error)));
"""


# A first message that does not bring the module.
START_WITHOUT_MODULE = """
const [initialize, done] = arguments;
window.lspTest = {posted: []};
fetch('lsp-worker.js').then((r) => r.text()).then((script) => {
  const worker = new Worker(URL.createObjectURL(new Blob([script], {type: 'text/javascript'})));
  worker.onmessage = (event) => lspTest.posted.push(event.data);
  worker.postMessage({});
  worker.postMessage(initialize);
  done(true);
}, (error) => done(String(error)));
"""


def served_page():
    """A page of its own beside the two files, which asks for no icon; its
    folder, removed at the end of the test run."""
    page = Path(tempfile.mkdtemp(prefix="halvex-worker-"))
    unittest.addModuleCleanup(shutil.rmtree, page, True)
    (page / "index.html").write_text('<!doctype html><link rel="icon" href="data:,"><title>worker</title>')
    for name in ("lsp-worker.js", "halvex-orders-server.wasm"):
        (page / name).symlink_to(FOLDER / name)
    return str(page)


def workers(driver):
    return [t for t in driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"] if t["type"] == "worker"]


class WorkerServer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sent = messages()
        cls.wanted = native_answers(sent)
        with chromium.served(served_page()) as address, chromium.browser() as driver:
            driver.get(address)
            started = driver.execute_async_script(START, sent)
            assert started is True, started
            WebDriverWait(driver, WAIT).until(
                lambda _: driver.execute_script("return lspTest.posted.length") > len(cls.wanted)
                or driver.execute_script("return lspTest.errors.length") > 0, "the worker answered too little")
            WebDriverWait(driver, WAIT).until(lambda _: not workers(driver), "the worker did not close after exit")
            cls.posted = driver.execute_script("return lspTest.posted")
            cls.errors = driver.execute_script("return lspTest.errors")
            cls.console = chromium.console_errors(driver)

    def test_answers_are_the_native_servers_in_order(self):
        self.assertEqual(self.errors, [])
        self.assertEqual(len(self.posted), len(self.wanted) + 1)
        for k, (got, wanted) in enumerate(zip(self.posted, self.wanted)):
            self.assertEqual(got, wanted, f"message {k}")

    def test_the_last_post_says_the_session_ended_after_shutdown_and_exit(self):
        self.assertEqual(self.posted[-1], {"halvexEnded": 0})

    def test_the_cases_reach_what_they_test(self):
        by_id = {message.get("id"): message for message in self.wanted}
        self.assertIn("851983", by_id[1]["result"]["contents"]["value"])
        self.assertEqual(by_id[5]["error"]["code"], -32602)
        self.assertEqual(by_id[None]["error"]["code"], -32700)
        self.assertGreater(len(by_id[6]["result"]["text"]), 1 << 16)
        self.assertIn('\x1b[2J', by_id[8]["result"]["text"])
        self.assertTrue(by_id[8]["result"]["text"].endswith("\u20ac"))
        self.assertEqual(sum(1 for m in self.wanted if m.get("error", {}).get("code") == -32700), 2)
        self.assertIn("over the limit", json.dumps([m for m in self.wanted if "error" in m]))
        self.assertNotIn(100, by_id)

    def test_no_console_errors(self):
        self.assertEqual(self.console, [])


class WorkerWithoutTheModule(unittest.TestCase):
    def test_says_so_and_that_it_ended_and_closes_answering_nothing(self):
        with chromium.served(served_page()) as address, chromium.browser() as driver:
            driver.get(address)
            started = driver.execute_async_script(START_WITHOUT_MODULE, messages()[0])
            self.assertIs(started, True, started)
            WebDriverWait(driver, WAIT).until(lambda _: not workers(driver), "the worker did not close")
            self.assertEqual(driver.execute_script("return lspTest.posted"), [{"halvexEnded": 2}])
            errors = chromium.console_errors(driver)
            self.assertEqual(len(errors), 1, errors)
            self.assertIn("halvex-orders --lsp: the first message brings the module", errors[0])


if __name__ == "__main__":
    unittest.main()
