#!/bin/bash
# Runs each fuzz target for the given number of seconds, all at once:
#   fuzz/run.sh SECONDS
# Each starts from its corpus in fuzz/corpus/ (seeded by setup.sh, which
# this script runs first) and from its regression inputs in
# fuzz/regressions/, keeps what it finds new in the corpus, and writes an
# input that crashes, hangs, leaks or fails a check to fuzz/work/artifacts/.
# Each target's log is in fuzz/work/logs/; the last lines of each are shown.
# The status is 0 only when every target ran its time without a finding.
set -euo pipefail

seconds=${1:-}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: $0 SECONDS" >&2
    exit 2
fi

here=$(cd "$(dirname "$0")" && pwd)
work=$here/work
"$here/setup.sh"

mkdir -p "$work/logs"
pids=()
targets=(reader cli)
# The reader's inputs may be long enough for deep nesting and long scalars;
# longer ones only slow the search down.
declare -A maxlen=([reader]=16384 [cli]=4096)
for target in "${targets[@]}"; do
    mkdir -p "$work/artifacts/$target"
    dirs=("$here/corpus/$target")
    if [ -d "$here/regressions/$target" ]; then
        dirs+=("$here/regressions/$target")
    fi
    # A hang is an input that takes 10 s; the whole run gets a little more
    # than its time before it is stopped from outside.
    timeout --kill-after=30 $((seconds + 120)) \
        "$work/build/${target}_fuzzer" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len="${maxlen[$target]}" \
        -dict="$here/$target.dict" -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/$target/" \
        "${dirs[@]}" >"$work/logs/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    status=0
    wait "${pids[$i]}" || status=$?
    echo "== $target: status $status"
    grep -E '^#[0-9]+' "$work/logs/$target.log" | tail -n 1 || true
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$work/logs/$target.log" || true
    if [ "$status" -ne 0 ]; then
        failed=1
        grep -E 'ERROR|SUMMARY|fuzz check failed|Test unit written' "$work/logs/$target.log" \
            | head -n 20 || true
    fi
done
exit $failed
