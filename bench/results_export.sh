#!/usr/bin/env bash
# Times `tarnwick-cli results export --all --format jsonl` against SQLite's own command line,
# `sqlite3 -json`, selecting the same columns from the same store, and prints both times and their
# ratio (the goal: the export at most 1.5 times sqlite3). The store holds ITEMS made-up items
# (default a million), stored as a run stores them (bench_gen_store). Each command runs RUNS times
# (default 3), alternately, and the fastest run counts: the machine may be shared.
#
#   bash bench/results_export.sh [BUILD_DIR] [ITEMS]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
items="${2:-1000000}"
runs="${RUNS:-3}"
cli="$build/src/cli/tarnwick-cli"
generator="$build/bench/bench_gen_store"
for program in "$cli" "$generator"; do
    [[ -x "$program" ]] || { echo "no $program: build tarnwick-cli and bench_gen_store first" >&2; exit 2; }
done
command -v sqlite3 >/dev/null || { echo "needs sqlite3 (Debian package sqlite3)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$generator" "$work" "$items"
store="$work/tarnwick-results.sqlite"
query="SELECT kind, value, keyword, row, engine, page, url, found_at FROM results ORDER BY id"
cat "$store" >/dev/null # into the page cache, so neither command pays for the disk

source "$here/timing.sh"

export_best="" sqlite_best=""
for _ in $(seq "$runs"); do
    ns=$(run_ns "$work/export.jsonl" "$cli" results export --all --format jsonl --state-dir "$work")
    if [[ -z $export_best || $ns -lt $export_best ]]; then export_best=$ns; fi
    ns=$(run_ns "$work/sqlite.json" sqlite3 -json "$store" "$query")
    if [[ -z $sqlite_best || $ns -lt $sqlite_best ]]; then sqlite_best=$ns; fi
done

echo "store: $items items, $(($(stat -c %s "$store") / 1048576)) MB; fastest of $runs runs each"
awk -v ns="$export_best" -v n="$(wc -l <"$work/export.jsonl")" \
    'BEGIN { printf "tarnwick-cli results export --format jsonl: %.3f s (%d records)\n", ns / 1e9, n }'
awk -v ns="$sqlite_best" -v b="$(stat -c %s "$work/sqlite.json")" \
    'BEGIN { printf "sqlite3 -json:                              %.3f s (%d bytes)\n", ns / 1e9, b }'
awk -v e="$export_best" -v s="$sqlite_best" 'BEGIN { printf "ratio export/sqlite3: %.2f\n", e / s }'
