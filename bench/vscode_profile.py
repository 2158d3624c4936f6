#!/usr/bin/env python3
"""Where the time of one open goes in VS Code: lsp_bench.py's JASS script of
11.4 MB (or its first 1 or 4 MB) opened as vscode_bench.py opens it, in
code-server and headless Chromium, with a CPU profile of the extension host
(its Node.js inspector, opened by SIGUSR1) and one of the page (DevTools'
profiler), and the moment the probe extension saw the script arrive in the
extension host. Halvex's output traces each message (halvex.trace.server is
"messages"), which costs it little.

Prints, in ms after Enter, on the wall clock (the page's profile is placed on
it to a few ms): the page's events, Halvex's traced messages, and for the
extension host and the page the busy time of each 20 ms with the functions
that took most of it; then the extension host's own time by function from
the arrival to the first problem. The profiles stay in WORK-FOLDER
(extension-host.cpuprofile, page.cpuprofile: Chromium's DevTools opens them).

Usage: vscode_profile.py CODE-SERVER-FOLDER VSIX NAME WORK-FOLDER [MEGABYTES]
(NAME: the extension's display name, as Running Extensions shows it; the
floors' packages are in vscode_bench.py's work folder once it has run.)
Selenium is Debian's, so Debian's python3."""

import collections
import datetime
import json
import os
import re
import signal
import sys
import time
import urllib.request
from pathlib import Path

import websocket
from lsp_bench import generate
from vscode_bench import WATCH, arrival, probe_vsix, ready_session, script_name, write_workspace

SLICE = 20  # ms
INSPECTOR = "http://127.0.0.1:9229"
# Sampling every 100 µs: the functions of a 20 ms slice show.
SAMPLING_US = 100
TRACED = re.compile(r"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) \[\w+\] ((?:Sending|Received) .*)")


class Inspector:
    """A Node.js process's inspector, opened by SIGUSR1 on its default port."""

    def __init__(self, pid):
        os.kill(pid, signal.SIGUSR1)
        deadline = time.monotonic() + 10
        while True:
            try:
                with urllib.request.urlopen(INSPECTOR + "/json/list", timeout=5) as answer:
                    targets = json.load(answer)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)
        self.socket = websocket.create_connection(targets[0]["webSocketDebuggerUrl"], suppress_origin=True)
        self.sent = 0
        # Another program's inspector on that port is not ours to profile.
        found = self.evaluate("process.pid")
        if found != pid:
            raise RuntimeError(f"the inspector at {INSPECTOR} is process {found}'s, not the extension host's ({pid})")

    def call(self, method, params=None):
        self.sent += 1
        self.socket.send(json.dumps({"id": self.sent, "method": method, "params": params or {}}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.sent:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})["result"]["value"]

    def close(self):
        self.socket.close()


def extension_host(config):
    """The process id of the extension host of the code-server that runs with config."""
    processes = {}
    for entry in Path("/proc").iterdir():
        try:
            processes[int(entry.name)] = ((entry / "cmdline").read_bytes().split(b"\0"), os.getsid(int(entry.name)))
        except (ValueError, OSError):
            continue
    sessions = {session for arguments, session in processes.values() if str(config).encode() in arguments}
    for pid, (arguments, session) in processes.items():
        if session in sessions and b"--type=extensionHost" in arguments:
            return pid
    raise RuntimeError("no extension host in code-server's session")


class Samples:
    """A CPU profile's samples, each with its time on the wall clock in ms
    after base, its function and its stack."""

    def __init__(self, profile, wall_of, base):
        nodes = {node["id"]: node for node in profile["nodes"]}
        parent = {child: node["id"] for node in profile["nodes"] for child in node.get("children", [])}

        def name(node):
            frame = nodes[node]["callFrame"]
            where = Path(frame["url"]).name
            return f"{frame['functionName'] or '(anonymous)'}" + (f" {where}:{frame['lineNumber'] + 1}" if where else "")

        self.samples = []
        ticks = profile["startTime"]
        # A sample's time runs until the next one.
        lasting = profile["timeDeltas"][1:] + [0]
        for node, delta, length in zip(profile["samples"], profile["timeDeltas"], lasting):
            ticks += delta
            stack = []
            at = node
            while at is not None:
                stack.append(name(at))
                at = parent.get(at)
            self.samples.append((wall_of(ticks, profile) - base, stack, length / 1000))

    def slices(self, title, end):
        print(f"{title}: busy ms of each {SLICE} ms, and the functions that took most of it")
        busy = collections.defaultdict(collections.Counter)
        for at, stack, length in self.samples:
            if 0 <= at < end and stack[0] != "(idle)":
                busy[int(at // SLICE)][stack[0]] += length
        for number in sorted(busy):
            took = busy[number]
            top = ", ".join(f"{function} {ms:.1f}" for function, ms in took.most_common(4))
            print(f"  {number * SLICE:6d} {sum(took.values()):5.1f}  {top}")

    def by_function(self, title, start, end, rows=20):
        own = collections.Counter()
        for at, stack, length in self.samples:
            if start <= at < end and stack[0] != "(idle)":
                own[stack[0]] += length
        print(f"{title}, {start:.0f} to {end:.0f} ms: {sum(own.values()):.1f} ms busy; by function:")
        for function, ms in own.most_common(rows):
            print(f"  {ms:6.1f}  {function}")


def traced(profile_folder, base, end):
    """Halvex's traced messages, in ms after base."""
    found = []
    for log in profile_folder.glob("user-data/logs/*/exthost*/halvex.halvex-orders/*.log"):
        for line in log.read_text().splitlines():
            match = TRACED.match(line)
            if match:
                wall = datetime.datetime.strptime(match.group(1), "%Y-%m-%d %H:%M:%S.%f").replace(
                    tzinfo=datetime.timezone.utc).timestamp() * 1000
                if 0 <= wall - base < end:
                    found.append((wall - base, match.group(2)))
    return sorted(found)


def main():
    tools, vsix = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    name, work = sys.argv[3], Path(sys.argv[4]).resolve()
    megabytes = int(sys.argv[5]) if len(sys.argv) > 5 else None
    workspace = work / "workspace"
    write_workspace(workspace, generate())
    script = script_name(megabytes)
    probe = work / "probe.vsix"
    probe_vsix(probe)
    with ready_session(tools, vsix, probe, name, work, workspace, script,
                       {"halvex.trace.server": "messages"}) as (bench, _, server, opened_log):
        driver = bench.driver
        host = Inspector(extension_host(server.config))
        host.call("Profiler.enable")
        host.call("Profiler.setSamplingInterval", {"interval": SAMPLING_US})
        host.call("Profiler.start")
        host_wall, host_ticks = host.evaluate("[Date.now(), Number(process.hrtime.bigint() / 1000n)]")
        driver.execute_cdp_cmd("Profiler.enable", {})
        driver.execute_cdp_cmd("Profiler.setSamplingInterval", {"interval": SAMPLING_US})
        driver.execute_cdp_cmd("Profiler.start", {})
        page_wall = bench.script("return performance.timeOrigin + performance.now()")
        bench.script(WATCH, (workspace / script).stat().st_size)
        bench.quick_input(script, script)
        seen = bench.wait("the script's first problem and first inlay hint",
                          lambda: bench.script("const b = window.halvexBench;"
                                               "return Object.values(b).every(time => time !== null) ? b : null"))
        # What follows the first problem, to the end of the slices printed.
        time.sleep(0.3)
        page_profile = driver.execute_cdp_cmd("Profiler.stop", {})["profile"]
        host_profile = host.call("Profiler.stop")["profile"]
        host.close()
        base = bench.script("return performance.timeOrigin") + seen["opened"]
    (work / "page.cpuprofile").write_text(json.dumps(page_profile))
    (work / "extension-host.cpuprofile").write_text(json.dumps(host_profile))
    arrived = arrival(opened_log, script) - base
    end = seen["problem"] - seen["opened"] + 100

    print(f"{name}, {script}: in ms after Enter in Quick Open")
    print(f"  first line of text shown {seen['text'] - seen['opened']:.1f}, "
          f"sent to the extension host {seen['sent'] - seen['opened']:.1f}, in the extension host {arrived:.1f}, "
          f"first inlay hint drawn {seen['hint'] - seen['opened']:.1f}, "
          f"first problem shown {seen['problem'] - seen['opened']:.1f}")
    for at, message in traced(work / "profile", base, end):
        print(f"  {at:8.1f}  {message}")
    host_samples = Samples(host_profile, lambda ticks, _: host_wall + (ticks - host_ticks) / 1000, base)
    page_samples = Samples(page_profile, lambda ticks, profile: page_wall + (ticks - profile["startTime"]) / 1000,
                           base)
    host_samples.slices("the extension host", end)
    page_samples.slices("the page", end)
    host_samples.by_function("the extension host from the arrival to the first problem", arrived,
                             seen["problem"] - seen["opened"])


if __name__ == "__main__":
    main()
