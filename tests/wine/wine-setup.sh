#!/bin/sh
# Makes a fresh Wine prefix for the Windows tests, each of which runs in a
# copy of it (wine-run.sh). Usage: wine-setup.sh STATE-FOLDER
set -eu
here=$(dirname "$(realpath "$0")")
state=$(realpath -m "$1")
# Without its preloader Wine claims its fixed addresses only after the C
# library has started a heap, which recent kernels place anywhere in the
# gigabyte after the loader: about one start in several thousand finds the
# heap on the page at 0x7ffe0000, ends before it reaches the wineserver, and
# fails its parent's CreateProcess with error 1359.
if [ ! -x /usr/lib/wine/wine64-preloader ]; then
    echo "$0: Wine's preloader is missing (Debian package wine64-preloader)" >&2
    exit 1
fi
"$here/wine-teardown.sh" "$state"
mkdir -p "$state"
"$here/on-display.sh" "$state" "$here/wine-prefix.sh" "$state"
echo "Wine prefix ready in $state/prefix"
