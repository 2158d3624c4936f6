#!/bin/sh
# Runs a command on an Xvfb display of its own, which ends with the command.
# Usage: on-display.sh FOLDER COMMAND... (FOLDER: somewhere to hand the
# display's number over in)
set -u
folder=$1
shift
pipe="$folder/display-number"
mkfifo "$pipe" || exit 1
# Xvfb writes its display number to the descriptor given once it takes
# clients, and the read below waits for that; if it fails, the read ends empty.
# -noreset: by default it resets when its last client leaves, dropping a
# connection still in its setup, as Wine's processes come and go.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$pipe" </dev/null >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb"; rm -f "$pipe"' EXIT
trap 'exit 143' HUP INT TERM
read -r number <"$pipe"
if [ -z "$number" ]; then
    echo "$0: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
status=$?
exit $status
