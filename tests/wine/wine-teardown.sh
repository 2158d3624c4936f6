#!/bin/sh
# Stops what wine-setup.sh started. Usage: wine-teardown.sh STATE-FOLDER
state=$(realpath -m "$1")
WINEPREFIX="$state/prefix" /usr/lib/wine/wineserver -k 2>/dev/null
[ ! -f "$state/xvfb.pid" ] || kill "$(cat "$state/xvfb.pid")" 2>/dev/null
rm -rf "$state"
exit 0
