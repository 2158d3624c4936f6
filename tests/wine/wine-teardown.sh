#!/bin/sh
# Removes what wine-setup.sh made. Usage: wine-teardown.sh STATE-FOLDER
state=$(realpath -m "$1")
if [ -d "$state/prefix" ]; then
    export WINEPREFIX="$state/prefix"
    /usr/lib/wine/wineserver -k 2>/dev/null
    /usr/lib/wine/wineserver -w
fi
rm -rf "$state"
exit 0
