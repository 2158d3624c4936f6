#!/bin/bash
# Starts the tests' browser (tests/web/chromium.py) RUNS times on a machine
# whose processes hold nearly all of 127.0.0.1's ephemeral ports, and prints
# how many started: the way ChromeDriver's port race was shown. A port that
# ChromeDriver takes free on ::1 is then almost always held on 127.0.0.1, as
# it is now and then on a busy machine. Not part of the suite.
#
# Usage: stress_chromedriver_port.sh RUNS
# It runs in a network namespace of its own (unshare -n, as root), whose
# ephemeral range is cut to 10,000 ports, all but every 100th of them held
# on 127.0.0.1; nothing outside the namespace sees those ports held.
set -u
here=$(dirname "$(realpath "$0")")
exec unshare -n bash -c '
ip link set lo up
echo "40000 49999" > /proc/sys/net/ipv4/ip_local_port_range
exec /usr/bin/python3 - "$0" "$1"' "$here" "$1" <<'PYTHON'
import socket
import sys

sys.path.insert(0, sys.argv[1])
import chromium  # noqa: E402

held = []
for port in range(40000, 50000):
    if port % 100:
        held.append(socket.socket(socket.AF_INET, socket.SOCK_STREAM))
        held[-1].bind(("127.0.0.1", port))
runs, started = int(sys.argv[2]), 0
for _ in range(runs):
    try:
        with chromium.browser() as driver:
            driver.get("about:blank")
        started += 1
    except Exception as error:  # noqa: BLE001 - each failure is counted and named
        print([line for line in str(error).splitlines() if line.strip()][-1])
print(f"{started} of {runs} browsers started")
PYTHON
