#!/usr/bin/env bash
# Times `tarnwick-cli extract --kind email` against a plain grep for e-mail-like text on the same
# generated GBK page-text corpus, best of three runs each, and prints both times and their ratio.
#
#   bash bench/extract_vs_grep.sh [BUILD_DIR]      (default: build; SIZE_MB=150 sets the corpus size)
#
# Both commands write to a file rather than /dev/null: GNU grep notices an output of /dev/null
# and stops at the first match, which would time nothing.
set -euo pipefail

build_dir=${1:-build}
size_mb=${SIZE_MB:-150}
cli="$build_dir/src/cli/tarnwick-cli"
generator="$build_dir/bench/bench_gen_corpus"
for tool in "$cli" "$generator"; do
    if [[ ! -x $tool ]]; then
        echo "extract_vs_grep.sh: $tool is missing; build the targets tarnwick-cli and bench_gen_corpus" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus="$work/corpus.txt"
"$generator" "$size_mb" >"$corpus"
cat "$corpus" >/dev/null # into the page cache, so neither command pays for the disk

# Seconds of the fastest of three runs of the command given, its output to $work/out.txt.
best_of_three() {
    local best="" start end elapsed
    for _ in 1 2 3; do
        start=$(date +%s%N)
        "$@" >"$work/out.txt"
        end=$(date +%s%N)
        elapsed=$((end - start))
        if [[ -z $best || $elapsed -lt $best ]]; then
            best=$elapsed
        fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

extract_seconds=$(best_of_three "$cli" extract --kind email "$corpus")
extract_items=$(wc -l <"$work/out.txt")
grep_seconds=$(best_of_three env LC_ALL=C grep -aoE '[A-Za-z0-9._&-]+@[A-Za-z0-9.-]+' "$corpus")
grep_items=$(wc -l <"$work/out.txt")

echo "corpus: $(($(stat -c %s "$corpus") / 1048576)) MB, $(wc -l <"$corpus") lines"
echo "tarnwick-cli extract --kind email: ${extract_seconds} s (${extract_items} addresses)"
echo "grep -aoE (LC_ALL=C):              ${grep_seconds} s (${grep_items} matches)"
awk -v e="$extract_seconds" -v g="$grep_seconds" 'BEGIN { printf "ratio extract/grep: %.2f\n", e / g }'
