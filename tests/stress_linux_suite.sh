#!/bin/bash
# Runs the Linux suite (make test-linux) in fresh clones side by side, busy
# loops on the cores they are not held to, round after round, and prints
# which passed: the way the suite is shown to hold under load. Not part of
# the suite.
#
# Usage: stress_linux_suite.sh CLONES ROUNDS
#   CPUS=list      the cores the clones are held to (default: all but the last three)
#   HOG_CPUS=list  the cores the busy loops take, one loop each (default: the last three)
# Each round clones this repository's HEAD afresh, CLONES times, each with a
# home and a temporary folder of its own, as on a new machine. The clones and
# their logs are kept under build/stress/suite.XXXX; a passing clone's build
# is removed to save the space.
set -u
clones=$1 rounds=$2
repo=$(git -C "$(dirname "$(realpath "$0")")" rev-parse --show-toplevel)
last=$(($(nproc) - 1))
cpus=${CPUS:-0-$((last - 3))}
hog_cpus=${HOG_CPUS:-$((last - 2))-$last}
mkdir -p "$repo/build/stress"
out=$(mktemp -d "$repo/build/stress/suite.XXXX")
echo "$(git -C "$repo" rev-parse --short HEAD): $clones clones on cores $cpus, busy loops on $hog_cpus" > "$out/tally"

hogs=()
for cpu in $(python3 -c "import sys
for part in sys.argv[1].split(','):
    lo, _, hi = part.partition('-')
    print(*range(int(lo), int(hi or lo) + 1))" "$hog_cpus"); do
    taskset -c "$cpu" sh -c 'while :; do :; done' &
    hogs+=($!)
done
trap 'kill "${hogs[@]}" 2>/dev/null' EXIT

for round in $(seq 1 "$rounds"); do
    pids=()
    for i in $(seq 1 "$clones"); do
        dir=$out/$round-$i
        git clone -q "$repo" "$dir/clone"
        mkdir -p "$dir/home" "$dir/tmp"
        (
            start=$SECONDS
            cd "$dir/clone" && env -i PATH="$PATH" HOME="$dir/home" TMPDIR="$dir/tmp" CI=true LANG=C.UTF-8 \
                ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS="$NODE_EXTRA_CA_CERTS"} \
                taskset -c "$cpus" make test-linux > "$dir/log" 2>&1
            rc=$?
            echo "round $round clone $i rc=$rc $((SECONDS - start))s" >> "$out/tally"
            [ $rc -ne 0 ] || rm -rf "$dir/clone/build" "$dir/home" "$dir/tmp"
        ) &
        pids+=($!)
    done
    wait "${pids[@]}"
done
cat "$out/tally"
echo "$out: $(grep -c ' rc=0 ' "$out/tally") of $((clones * rounds)) passed"
