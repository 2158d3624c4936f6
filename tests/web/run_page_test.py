#!/usr/bin/env python3
"""Runs a test program built for the browser: serves its folder over
127.0.0.1, opens its page in headless Chromium, gives it the real mouse and
key input it asks for, prints its output and ends with its exit status.
Any console error or CSP violation fails the run.

Usage: run_page_test.py FOLDER PAGE [ARGUMENT...]
The arguments reach the program's main through the page's address."""

import sys
import urllib.parse

import chromium

KEYS = {"Enter": (13, "\r"), "Tab": (9, ""), "Escape": (27, "")}

# Ends on the page's next news: output, an input request or the exit status.
WAIT_FOR_NEWS = """
const done = arguments[arguments.length - 1];
const probe = window.halvexProbe;
const report = () => done({
    output: probe.output.splice(0),
    request: probe.requests.length ? probe.requests[0].request : null,
    exit: probe.exitStatus,
});
if (probe.output.length || probe.requests.length || probe.exitStatus !== null)
    report();
else
    probe.waiting = report;
"""


def key(driver, name, code, text):
    event = {"key": name, "code": name if len(name) > 1 else "", "windowsVirtualKeyCode": code,
             "nativeVirtualKeyCode": code}
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="keyDown", text=text))
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="keyUp"))


def give(driver, request):
    if request["kind"] == "click":
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": request["x"], "y": request["y"], "button": "left", "clickCount": 1})
    elif request["kind"] == "key":
        code, text = KEYS[request["key"]]
        key(driver, request["key"], code, text)
    elif request["kind"] == "type":
        for character in request["text"]:
            key(driver, character, ord(character.upper()), character)
    else:
        raise ValueError(f"unknown input request {request!r}")


def main():
    folder, page = sys.argv[1:3]
    arguments = sys.argv[3:]
    query = "?" + urllib.parse.urlencode([("arg", argument) for argument in arguments]) if arguments else ""
    with chromium.served(folder) as address, chromium.browser(open_links=False) as driver:
        chromium.grant_clipboard(driver, address)
        # Each wait ends on the page's next news; this only stops a hang.
        driver.set_script_timeout(600)
        driver.get(address + page + query)
        while True:
            news = driver.execute_async_script(WAIT_FOR_NEWS)
            for line in news["output"]:
                print(line, flush=True)
            # An uncaught error sets the status while input may still be asked for.
            if news["exit"] is not None:
                status = news["exit"]
                break
            if news["request"] is not None:
                give(driver, news["request"])
                driver.execute_script("window.halvexProbe.requests.shift().resolve()")
        # Emscripten ends the program by throwing its exit status.
        errors = [error for error in chromium.console_errors(driver)
                  if "Uncaught ExitStatus: Program terminated with exit(" not in error]
    for error in errors:
        print(f"console error or CSP violation: {error}", file=sys.stderr)
    return status if status else (1 if errors else 0)


if __name__ == "__main__":
    sys.exit(main())
