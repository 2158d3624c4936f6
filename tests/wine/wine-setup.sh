#!/bin/sh
# Makes a fresh Wine prefix for the Windows tests, each of which runs in a
# copy of it (wine-run.sh). Usage: wine-setup.sh STATE-FOLDER
set -eu
here=$(dirname "$(realpath "$0")")
state=$(realpath -m "$1")
"$here/wine-teardown.sh" "$state"
mkdir -p "$state"
"$here/on-display.sh" "$state" "$here/wine-prefix.sh" "$state"
echo "Wine prefix ready in $state/prefix"
