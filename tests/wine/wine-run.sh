#!/bin/sh
# Runs a Windows program for a test under Wine, in a prefix and on a display
# of its own, so that tests side by side share no wineserver, desktop,
# foreground window, clipboard or setting: the prefix is a copy of the one
# wine-setup.sh made. With HALVEX_WINE_DPI set, the copy's display scaling is
# that many dots per inch.
# Usage: wine-run.sh STATE-FOLDER PROGRAM [ARGUMENT...]
set -u
here=$(dirname "$(realpath "$0")")
state=$(realpath -m "$1")
shift
run=$(mktemp -d "$state/run.XXXXXX") || exit 1
export WINEPREFIX="$run/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '/usr/lib/wine/wineserver -k 2>/dev/null; /usr/lib/wine/wineserver -w; rm -rf "$run"' EXIT
trap 'exit 143' HUP INT TERM

# Linked, not copied: most of the prefix is 700 MB of DLLs that Wine only
# reads. The registry, which the wineserver writes, is copied.
cp -al "$state/prefix" "$WINEPREFIX" || exit 1
cp --remove-destination "$state"/prefix/*.reg "$WINEPREFIX/" || exit 1

"$here/on-display.sh" "$run" sh -c '
    if [ -n "${HALVEX_WINE_DPI:-}" ]; then
        /usr/lib/wine/wine64 reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD \
            /d "$HALVEX_WINE_DPI" /f </dev/null >/dev/null 2>&1 || exit 1
        # What is already running keeps the scaling it started with.
        /usr/lib/wine/wineserver -k
        /usr/lib/wine/wineserver -w
    fi
    /usr/lib/wine/wine64 "$@"
    status=$?
    # Wine'"'"'s own processes end before their display does.
    /usr/lib/wine/wineserver -k
    /usr/lib/wine/wineserver -w
    exit $status' sh "$@"
