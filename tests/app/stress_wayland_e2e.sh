#!/bin/bash
# Runs the Wayland end-to-end test many times side by side and prints how
# many passed: the way its rare failures under load and on a machine's first
# run were counted. Not part of the suite.
#
# Usage: stress_wayland_e2e.sh HALVEX RUNS PARALLEL [first-run]
#   HOGS=n    busy loops beside each run (default 0)
#   CPUS=list the cores every run and loop is held to (default: all)
#   POINTER_MOVES=1 the X pointer moved about while weston starts, as a slow
#             start has weston take the pointer before its output is up
#   first-run each run with a new HOME, empty XDG folders and a font cache of
#             its own to build, as on a machine where nothing ran before
# The runs' logs are kept, the failed ones' folders too, in a new folder
# under build/stress.
set -u
halvex=$(realpath "$1") runs=$2 parallel=$3 mode=${4:-}
here=$(dirname "$(realpath "$0")")
mkdir -p "$here/../../build/stress"
out=$(mktemp -d "$here/../../build/stress/wayland.XXXX")
cpus=${CPUS:-0-$(($(nproc) - 1))}
[ -z "${POINTER_MOVES:-}" ] || export HALVEX_STRESS_POINTER_MOVES=1

one() {
    local i=$1 dir=$out/$1 envs=() hogs=()
    mkdir -p "$dir"
    if [ "$mode" = first-run ]; then
        mkdir -p "$dir/home" "$dir/cache" "$dir/config" "$dir/data" "$dir/fonts"
        cat > "$dir/fonts.conf" <<CONF
<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><include ignore_missing="yes">/etc/fonts/conf.d</include>
<dir>/usr/share/fonts</dir><cachedir>$dir/fonts</cachedir></fontconfig>
CONF
        envs=(HOME="$dir/home" XDG_CACHE_HOME="$dir/cache" XDG_CONFIG_HOME="$dir/config"
              XDG_DATA_HOME="$dir/data" FONTCONFIG_FILE="$dir/fonts.conf")
    fi
    for _ in $(seq 1 "${HOGS:-0}"); do
        taskset -c "$cpus" sh -c 'while :; do :; done' &
        hogs+=($!)
    done
    local start=$SECONDS
    env "${envs[@]}" taskset -c "$cpus" timeout 600 dbus-run-session -- /usr/bin/python3 \
        "$here/wayland_e2e.py" "$halvex" > "$dir/log" 2>&1
    local rc=$?
    [ ${#hogs[@]} -eq 0 ] || kill "${hogs[@]}"
    echo "$i rc=$rc $((SECONDS - start))s" >> "$out/tally"
    [ $rc -ne 0 ] || rm -rf "$dir"
}
export -f one
export out mode halvex here cpus
seq 1 "$runs" | xargs -P "$parallel" -I{} bash -c 'one {}'
echo "$out: $(grep -c ' rc=0 ' "$out/tally") of $runs passed"
grep -v ' rc=0 ' "$out/tally"
exit 0
