#!/bin/sh
# Prepares the Wine prefix for the Windows tests in STATE-FOLDER/prefix, on
# the display that DISPLAY names. Usage: wine-prefix.sh STATE-FOLDER
set -eu
state=$1
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
log="$state/setup.log"

# A step that fails shows its own words.
wine() {
    /usr/lib/wine/wine64 "$@" </dev/null >"$log" 2>&1 || {
        cat "$log" >&2
        echo "$0: wine $* failed" >&2
        exit 1
    }
}

wine wineboot -i
# Wine's own fonts (Tahoma, and Marlett for the title bar's buttons) stay in
# its data folder unless the prefix's Fonts folder holds them.
ln -s /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# Without a window manager Wine would wait for each hidden window to be withdrawn.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
# The shell's web and mail handlers: a recorder, so that nothing real starts;
# it appends each address it is handed to C:\opened-urls.txt of the prefix
# that it runs in.
recorder="$state/record-url"
printf '#!/bin/sh\necho "$1" >>"$WINEPREFIX/drive_c/opened-urls.txt"\n' >"$recorder"
chmod +x "$recorder"
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$recorder" /f
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$recorder" /f
/usr/lib/wine/wineserver -w
