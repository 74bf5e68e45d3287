#!/usr/bin/env bash
# Peak memory of a headless harvest run of PAGES result pages (default 100) against the fixture
# engine server on loopback: /usr/bin/time -v for tarnwick-cli itself, and the peak of the summed
# resident memory of tarnwick-cli with its browser processes, sampled every half second.
#
#   bench/headless_run.sh [BUILD_DIR] [PAGES] [PAGE_KB]
#
# The engine is Yahoo China, whose page limit (100) is the highest. Each page takes one pacing
# second, so 100 pages take about two minutes.
set -euo pipefail

build_dir=${1:-build}
pages=${2:-100}
page_kb=${3:-100}
source "$(dirname "$0")/fixture_run.sh"

echo "k1 n$pages kb$page_kb" >"$work/keywords.txt"
measured_run run harvest --keywords "$work/keywords.txt" --engine https://www.yahoo.cn --kind email --pace 1 \
    --start 0 -o "$work/results.txt" --state-dir "$work/state"

requests=$(grep -c "^GET /s?" "$work/server.log" || true)
echo "pages requested:            $requests"
echo "results:                    $(wc -l <"$work/results.txt")"
grep -E 'Elapsed \(wall clock\)|Maximum resident set size' "$work/run.log" | sed 's/^\s*//'
echo "peak RSS, tarnwick-cli and its browser processes (kB): $run_peak_kb"
