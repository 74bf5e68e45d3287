#!/usr/bin/env bash
# Times `tarnwick-cli extract --kind email` writing jsonl against writing txt on the same generated
# GBK page-text corpus (bench/extract_vs_grep.sh's), best of three runs each, and prints both times
# and their ratio (the goal: jsonl at most 1.3 times txt). The runs alternate, so that both meet
# the same load on a shared machine.
#
#   bash bench/extract_formats.sh [BUILD_DIR]      (default: build; SIZE_MB=150 sets the corpus
#                                                   size, RUNS=3 the runs of each format)
set -euo pipefail

source "$(dirname "$0")/corpus.sh"

# Nanoseconds one run of extract takes with the format given, its standard output to the file
# named (as in a pipeline; -o FILE would add flushing the file to disk, which grows with the
# output's size).
run_ns() {
    local format=$1 output=$2 start end
    start=$(date +%s%N)
    "$cli" extract --kind email --format "$format" "$corpus" >"$output"
    end=$(date +%s%N)
    echo $((end - start))
}

runs=${RUNS:-3}
txt_best="" jsonl_best=""
for _ in $(seq "$runs"); do
    ns=$(run_ns txt "$work/out.txt")
    if [[ -z $txt_best || $ns -lt $txt_best ]]; then txt_best=$ns; fi
    ns=$(run_ns jsonl "$work/out.jsonl")
    if [[ -z $jsonl_best || $ns -lt $jsonl_best ]]; then jsonl_best=$ns; fi
done

echo "build: $build_dir (CMAKE_BUILD_TYPE=${build_type:-unknown})"
echo "corpus: $(($(stat -c %s "$corpus") / 1048576)) MB, $(wc -l <"$corpus") lines"
awk -v ns="$txt_best" -v n="$(wc -l <"$work/out.txt")" 'BEGIN { printf "extract --format txt:   %.3f s (%d records)\n", ns / 1e9, n }'
awk -v ns="$jsonl_best" -v n="$(wc -l <"$work/out.jsonl")" 'BEGIN { printf "extract --format jsonl: %.3f s (%d records)\n", ns / 1e9, n }'
awk -v t="$txt_best" -v j="$jsonl_best" 'BEGIN { printf "ratio jsonl/txt (best of '"$runs"'): %.2f\n", j / t }'
