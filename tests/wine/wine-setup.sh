#!/bin/sh
# Makes a fresh Wine prefix and starts an Xvfb display for the Windows tests.
# Usage: wine-setup.sh STATE-FOLDER
set -eu
state=$(realpath -m "$1")
[ ! -f "$state/xvfb.pid" ] || kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
rm -rf "$state"
mkdir -p "$state"

# Xvfb writes the display number it took to the file descriptor given.
exec 3>"$state/display.number"
setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
echo $! >"$state/xvfb.pid"
exec 3>&-
for _ in $(seq 100); do
    [ -s "$state/display.number" ] && break
    sleep 0.1
done
echo ":$(cat "$state/display.number")" >"$state/display"

export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
DISPLAY=$(cat "$state/display")
export DISPLAY
wine=/usr/lib/wine/wine64
$wine wineboot -i </dev/null >/dev/null 2>&1
# Wine's own fonts (Tahoma, and Marlett for the title bar's buttons) stay in
# its data folder unless the prefix's Fonts folder holds them.
ln -s /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# Without a window manager Wine would wait for each hidden window to be withdrawn.
$wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
# The shell's web and mail handlers: a recorder, so that nothing real starts;
# it appends each address it is handed to opened-urls.txt.
recorder="$state/record-url"
printf '#!/bin/sh\necho "$1" >>"%s/opened-urls.txt"\n' "$state" >"$recorder"
chmod +x "$recorder"
$wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$recorder" /f </dev/null >/dev/null 2>&1
$wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$recorder" /f </dev/null >/dev/null 2>&1
/usr/lib/wine/wineserver -w
echo "Wine prefix ready in $WINEPREFIX, display $DISPLAY"
