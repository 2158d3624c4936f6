#!/bin/sh
# Writes PNG screenshots of the real Halvex.exe under Wine, taken on a private
# Xvfb display in a fresh Wine prefix: windows-main.png, windows-about.png,
# windows-about-144dpi.png, windows-information.png and windows-error.png.
# The end-to-end driver takes them while it checks what the windows show, so
# a window that looks wrong fails here too.
# Usage: windows-screenshots.sh HALVEX.EXE HALVEXDRIVER.EXE OUTPUT-FOLDER
set -eu
if [ $# -ne 3 ]; then
    echo "usage: $0 HALVEX.EXE HALVEXDRIVER.EXE OUTPUT-FOLDER" >&2
    exit 2
fi
halvex=$(realpath "$1")
driver=$(realpath "$2")
output=$(realpath -m "$3")
wine_fixture=$(dirname "$(realpath "$0")")/../tests/wine

work=$(mktemp -d)
trap '"$wine_fixture/wine-teardown.sh" "$work/wine"; rm -rf "$work"' EXIT
"$wine_fixture/wine-setup.sh" "$work/wine" >/dev/null
mkdir -p "$work/shots" "$output"

# Runs the driver's looks tests that match a filter, at a display scaling.
shoot() {
    HALVEX_WINE_DPI=$1 "$wine_fixture/wine-run.sh" "$work/wine" "$driver" "--gtest_filter=$2" \
        "Z:$halvex" "C:/opened-urls.txt" "Z:$work/shots" >"$work/driver.log" 2>&1 || {
        cat "$work/driver.log" >&2
        echo "$0: the windows do not look right at $1 DPI" >&2
        return 1
    }
}
shoot 96 'HalvexLooks.*'
shoot 144 'HalvexLooks.AboutWindow*'

for name in main about about-144dpi information error; do
    # No time stamps: the same windows give the same files.
    convert "$work/shots/windows-$name.bmp" -strip -define png:exclude-chunks=date,time \
        "$output/windows-$name.png"
done
echo "Screenshots of Halvex.exe in $output"
