"""Headless Chromium driven through ChromeDriver, on a folder served over
127.0.0.1: what the browser tests share."""

import contextlib
import errno
import functools
import http.server
import os
import random
import shutil
import socket
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
CHROMEDRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"

# Before the page runs: records what would leave the page (new tabs, the mail
# handler) instead of letting it go, every CSP violation, and each clipboard
# write once it has settled, since the page goes on before it has.
HOOKS = """
window.halvexTest = {opened: [], mailed: [], violations: [], written: [], openLinks: OPEN_LINKS};
document.addEventListener("securitypolicyviolation", function (event) {
    window.halvexTest.violations.push(event.violatedDirective + " " + event.blockedURI);
});
const click = HTMLAnchorElement.prototype.click;
HTMLAnchorElement.prototype.click = function () {
    if (this.protocol === "mailto:") {
        window.halvexTest.mailed.push(this.href);
        return;
    }
    window.halvexTest.opened.push({href: this.href, target: this.target, rel: this.rel});
    if (window.halvexTest.openLinks)
        return click.call(this);
};
// Only a secure page has a clipboard.
if (window.isSecureContext) {
    const writeText = Clipboard.prototype.writeText;
    Clipboard.prototype.writeText = function (text) {
        const writing = writeText.call(this, text);
        writing.then(() => window.halvexTest.written.push(text),
                     (error) => window.halvexTest.written.push("refused: " + error.name));
        return writing;
    };
}
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder):
    """Serves folder on 127.0.0.1 at a free port; yields the address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()


def held_port():
    """Sockets bound to ::1 and to 127.0.0.1 at one port, which ChromeDriver
    can bind too, and nothing else.

    ChromeDriver binds ::1 and then 127.0.0.1 at one number, and ends if
    either is taken. Given --port=0 it takes a number free on ::1 only; the
    other may be held by then, and a number found free and let go of (as
    Selenium finds one) may be taken before ChromeDriver binds it. So the port
    is outside the kernel's ephemeral range, where no connect() and no bind()
    to port 0 lands, and held until ChromeDriver listens: each socket is bound
    alone, which fails if any other socket holds that number (another test's
    hold among them), then marked SO_REUSEADDR, which lets one more bind
    through only from a socket marked so too, as ChromeDriver's are."""
    low, high = map(int, Path("/proc/sys/net/ipv4/ip_local_port_range").read_text().split())
    above, below = list(range(high + 1, 1 << 16)), list(range(1024, low))
    random.shuffle(above)
    random.shuffle(below)
    for port in above + below:
        sockets = []
        try:
            for family, host in ((socket.AF_INET6, "::1"), (socket.AF_INET, "127.0.0.1")):
                sockets.append(socket.socket(family, socket.SOCK_STREAM))
                sockets[-1].bind((host, port))
                sockets[-1].setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            return sockets
        except OSError as error:
            for held in sockets:
                held.close()
            if error.errno != errno.EADDRINUSE:
                raise
    raise OSError(errno.EADDRINUSE, f"no free port outside the ephemeral range {low}-{high}")


class Chromedriver(Service):
    """ChromeDriver on a port held for it (held_port) until it has said that
    it listens there. Its output goes to log, a file that ChromeDriver
    appends to."""

    STARTED = b"was started successfully on port "
    CEILING = 60  # seconds: it listens at once, or ends

    def __init__(self, log):
        self.log_path = log
        self.held = held_port()
        super().__init__(CHROMEDRIVER, port=self.held[0].getsockname()[1], log_file=open(log, "ab"))

    def command_line_args(self):
        return [f"--port={self.port}"]

    def start(self):
        try:
            self._start_process(self.path)
            ceiling = time.monotonic() + self.CEILING
            while True:
                with open(self.log_path, "rb") as log:
                    written = log.read()
                if self.STARTED in written:
                    return
                if self.process.poll() is not None or time.monotonic() > ceiling:
                    raise WebDriverException(f"ChromeDriver did not start on port {self.port}: "
                                             f"{written.decode(errors='replace')}")
                time.sleep(0.02)
        finally:
            for held in self.held:
                held.close()


@contextlib.contextmanager
def browser(width=800, height=600, open_links=True):
    """A fresh headless Chromium with its own profile, closed afterwards; with
    open_links false, links to other sites are recorded and not followed."""
    scratch = tempfile.mkdtemp(prefix="halvex-chromium-")
    profile = os.path.join(scratch, "profile")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    arguments = ["--headless=new", "--disable-dev-shm-usage", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--force-device-scale-factor=1", f"--window-size={width},{height}",
                 f"--user-data-dir={profile}"]
    # Chromium's sandbox cannot run as root; as anyone else it stays on.
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    for argument in arguments:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Chromedriver(os.path.join(scratch, "chromedriver.log")), options=options)
    try:
        hooks = HOOKS.replace("OPEN_LINKS", "true" if open_links else "false")
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": hooks})
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(scratch, ignore_errors=True)


def site_started(driver):
    """Whether the built site's page stands still: the window takes input
    first; the table that fills the page below it comes after and brings a
    scrollbar, which moves the window. The annotator, the last of the page's
    parts to start, takes a file once they all have."""
    return driver.execute_script("return !document.getElementById('script-file').disabled")


def open_site(driver, address, ceiling):
    """Opens the built site's page; waits, at most ceiling seconds, until it stands still."""
    driver.get(address)
    WebDriverWait(driver, ceiling).until(site_started, "the page never started its table and annotator")


def grant_clipboard(driver, address):
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": address.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


def console_errors(driver):
    """Console messages at error level since the last call, and CSP violations."""
    errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
    with contextlib.suppress(Exception):
        errors += driver.execute_script("return window.halvexTest ? window.halvexTest.violations.splice(0) : []")
    return errors
