#!/usr/bin/env bash
# Several engines in one headless harvest against each alone, on the fixture engine server on
# loopback at --pace 1: Baidu, Sogou and 360 Search each search the same keyword list on their own,
# then all three in one run. Prints each run's wall time and peak summed resident memory
# (tarnwick-cli and its browser processes, sampled every half second), and the three-engine run's
# ratios to the slowest engine alone (the goals: at most 1.3 times its time, 1.6 times its memory).
#
#   bench/multi_engine_run.sh [BUILD_DIR] [LINES] [PAGES] [PAGE_KB]
#
# LINES keyword lines (default 4) of PAGES result pages each (default 5, at most 10: the page limit
# of Sogou and 360 Search) of about PAGE_KB kilobytes (default 100). ROUNDS=N repeats the four
# runs N times, in turn, and keeps each one's best time and lowest peak (a shared machine is noisy).
set -euo pipefail

build_dir=${1:-build}
lines=${2:-4}
pages=${3:-5}
page_kb=${4:-100}
rounds=${ROUNDS:-1}
source "$(dirname "$0")/fixture_run.sh"

engines=(baidu sogou so360)
declare -A best_ms best_kb
runs=0
harvest_with() {
    local name=$1
    shift
    # The server counts each keyword line's pages for its whole life: every run has lines of its own.
    runs=$((runs + 1))
    for line in $(seq "$lines"); do
        echo "k$((runs * 1000 + line)) n$pages kb$page_kb"
    done >"$work/keywords.txt"
    rm -rf "$work/state-$name"
    measured_run "$name" harvest --keywords "$work/keywords.txt" "$@" --kind email --pace 1 --start 0 \
        -o "$work/results-$name.txt" --state-dir "$work/state-$name"
    if [ "$run_status" -ne 0 ]; then
        echo "the run $name ended with status $run_status" >&2
        tail -5 "$work/$name.log" >&2
        exit 1
    fi
    if [ -z "${best_ms[$name]:-}" ] || [ "$run_ms" -lt "${best_ms[$name]}" ]; then best_ms[$name]=$run_ms; fi
    if [ -z "${best_kb[$name]:-}" ] || [ "$run_peak_kb" -lt "${best_kb[$name]}" ]; then best_kb[$name]=$run_peak_kb; fi
}

for _ in $(seq "$rounds"); do
    for engine in "${engines[@]}"; do
        harvest_with "$engine" --engine "$engine"
    done
    harvest_with all3 --engine "$(IFS=,; echo "${engines[*]}")"
done

slowest=${engines[0]}
for engine in "${engines[@]}"; do
    printf '%-8s alone: %6d ms  peak %7d kB  %s results\n' "$engine" "${best_ms[$engine]}" "${best_kb[$engine]}" \
        "$(wc -l <"$work/results-$engine.txt")"
    [ "${best_ms[$engine]}" -gt "${best_ms[$slowest]}" ] && slowest=$engine
done
printf 'all three:      %6d ms  peak %7d kB  %s results\n' "${best_ms[all3]}" "${best_kb[all3]}" \
    "$(wc -l <"$work/results-all3.txt")"
awk -v m="${best_ms[all3]}" -v s="${best_ms[$slowest]}" -v mk="${best_kb[all3]}" -v sk="${best_kb[$slowest]}" \
    -v name="$slowest" 'BEGIN {
        printf "against the slowest alone (%s): time %.2f times, memory %.2f times\n", name, m / s, mk / sk }'
