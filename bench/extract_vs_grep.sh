#!/usr/bin/env bash
# Times `tarnwick-cli extract --kind email` against a plain grep for e-mail-like text on the same
# generated GBK page-text corpus, best of three runs each, and prints both times and their ratio
# with the build type of BUILD_DIR. The runs of the two commands alternate, so that both meet the
# same load on a shared machine.
#
#   bash bench/extract_vs_grep.sh [BUILD_DIR]      (default: build; SIZE_MB=150 sets the corpus
#                                                   size, RUNS=3 the runs of each command)
#
# Both commands write to a file rather than /dev/null: GNU grep notices an output of /dev/null
# and stops at the first match, which would time nothing.
set -euo pipefail

source "$(dirname "$0")/corpus.sh"

# Nanoseconds one run of the command given takes, its output to the file named first.
run_ns() {
    local output=$1 start end
    shift
    start=$(date +%s%N)
    "$@" >"$output"
    end=$(date +%s%N)
    echo $((end - start))
}

runs=${RUNS:-3}
extract_best="" grep_best=""
for _ in $(seq "$runs"); do
    ns=$(run_ns "$work/extract.txt" "$cli" extract --kind email "$corpus")
    if [[ -z $extract_best || $ns -lt $extract_best ]]; then extract_best=$ns; fi
    ns=$(run_ns "$work/grep.txt" env LC_ALL=C grep -aoE '[A-Za-z0-9._&-]+@[A-Za-z0-9.-]+' "$corpus")
    if [[ -z $grep_best || $ns -lt $grep_best ]]; then grep_best=$ns; fi
done
extract_seconds=$(awk -v ns="$extract_best" 'BEGIN { printf "%.3f", ns / 1e9 }')
grep_seconds=$(awk -v ns="$grep_best" 'BEGIN { printf "%.3f", ns / 1e9 }')
extract_items=$(wc -l <"$work/extract.txt")
grep_items=$(wc -l <"$work/grep.txt")

echo "build: $build_dir (CMAKE_BUILD_TYPE=${build_type:-unknown})"
echo "corpus: $(($(stat -c %s "$corpus") / 1048576)) MB, $(wc -l <"$corpus") lines"
echo "tarnwick-cli extract --kind email: ${extract_seconds} s (${extract_items} addresses)"
echo "grep -aoE (LC_ALL=C):              ${grep_seconds} s (${grep_items} matches)"
awk -v e="$extract_seconds" -v g="$grep_seconds" 'BEGIN { printf "ratio extract/grep (best of '"$runs"'): %.2f\n", e / g }'
