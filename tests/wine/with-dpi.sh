#!/bin/sh
# Runs a command with the Wine test prefix's display scaling at DPI dots per
# inch, then puts it back to 96. Usage: with-dpi.sh STATE-FOLDER DPI COMMAND...
state=$(realpath -m "$1")
dpi=$2
shift 2
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
DISPLAY=$(cat "$state/display") || exit 1
export DISPLAY

set_dpi() {
    /usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >/dev/null 2>&1
    /usr/lib/wine/wineserver -k  # running Wine processes keep the old scaling
    /usr/lib/wine/wineserver -w
}

set_dpi "$dpi"
"$@"
status=$?
set_dpi 96
exit $status
