#!/bin/bash
# Runs the VS Code tests many times side by side, busy loops beside them, and
# prints how many passed: the way their rare failures under load were
# counted. Not part of the suite.
#
# Usage: stress_vscode.sh BUILD RUNS PARALLEL [TEST...]
#   BUILD     a Linux build with the extension and code-server installed
#             (its vscode_install_code_server test has run)
#   TEST      editor, commands or server (default: all three); run i runs
#             the i-th of them in turn, so a name given twice runs twice as often
#   HOGS=n    busy loops beside each run (default 1)
#   CPUS=list the cores every run and loop is held to (default: all)
# Each run has a work folder, and Chromium's settings and caches, of its own,
# and ends within 15 minutes, in a PID namespace of its own (unshare, as
# root): code-server runs in a session of its own, and a run ended at its
# time limit takes it and Chromium along. The runs' logs are kept, the
# failed ones' folders too (their screenshots among them), in a new folder
# under build/stress.
set -u
build=$(realpath "$1") runs=$2 parallel=$3
shift 3
tests=("$@")
[ ${#tests[@]} -gt 0 ] || tests=(editor commands server)
here=$(dirname "$(realpath "$0")")
mkdir -p "$here/../../../build/stress"
out=$(mktemp -d "$here/../../../build/stress/vscode.XXXX")
cpus=${CPUS:-0-$(($(nproc) - 1))}
tools=$build/tests/editors/vscode/tools
vsix=$(ls "$build"/editors/vscode/halvex-orders-*-linux-x64.vsix)
halvex=$build/cli/halvex-orders
[ -f "$tools/installed.sha256" ] || { echo "no code-server in $tools: run its install test first" >&2; exit 2; }

one() {
    local i=$1 name=${tests[$(( ($1 - 1) % ${#tests[@]} ))]} dir=$out/$1 hogs=()
    mkdir -p "$dir/config" "$dir/cache"
    for _ in $(seq 1 "${HOGS:-1}"); do
        taskset -c "$cpus" sh -c 'while :; do :; done' &
        hogs+=($!)
    done
    local start=$SECONDS
    XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache taskset -c "$cpus" timeout 900 \
        unshare -pf --kill-child /usr/bin/python3 "$here/${name}_test.py" "$tools" "$vsix" "$halvex" "$dir/work" \
        > "$dir/log" 2>&1
    local rc=$?
    [ ${#hogs[@]} -eq 0 ] || kill "${hogs[@]}"
    echo "$i $name rc=$rc $((SECONDS - start))s" >> "$out/tally"
    [ $rc -ne 0 ] || rm -rf "$dir"
}
export -f one
export out here cpus tools vsix halvex
export TESTS="${tests[*]}"
seq 1 "$runs" | xargs -P "$parallel" -I{} bash -c 'tests=($TESTS); one {}'
echo "$out: $(grep -c ' rc=0 ' "$out/tally") of $runs passed"
for name in $(printf "%s\n" "${tests[@]}" | sort -u); do
    echo "  $name: $(grep -c " $name rc=0 " "$out/tally") of $(grep -c " $name " "$out/tally") passed"
done
grep -v ' rc=0 ' "$out/tally"
exit 0
