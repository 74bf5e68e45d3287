#!/usr/bin/env bash
# Times `tarnwick-cli merge` against `sort -f -u` on the same million GBK lines (four files, from
# gen_merge_input.py), in the machine's default locale, and prints both times, their ratio and
# the merge's peak memory.
#
# Usage: bench/merge_vs_sort.sh [BUILD_DIR] [TOTAL_LINES]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
total="${2:-1000000}"
cli="$build/src/cli/tarnwick-cli"
[[ -x "$cli" ]] || { echo "no $cli: build the tarnwick-cli target first" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/gen_merge_input.py" "$work" "$total"
inputs=("$work"/part1.txt "$work"/part2.txt "$work"/part3.txt "$work"/part4.txt)
bytes=$(cat "${inputs[@]}" | wc -c)

# sort reads the four files one after another, as one concatenated input.
/usr/bin/time -f "%e %M" -o "$work/sort.time" sort -f -u "${inputs[@]}" -o "$work/sorted.txt"
/usr/bin/time -f "%e %M" -o "$work/merge.time" "$cli" merge -o "$work/merged.txt" "${inputs[@]}" >/dev/null

read -r sort_seconds sort_kb <"$work/sort.time"
read -r merge_seconds merge_kb <"$work/merge.time"
echo "locale:        LC_ALL=${LC_ALL:-} LC_COLLATE=${LC_COLLATE:-} LANG=${LANG:-}"
echo "input:         $total lines, $bytes bytes in 4 files"
echo "output lines:  merge $(wc -l <"$work/merged.txt"), sort $(wc -l <"$work/sorted.txt")"
echo "sort -f -u:    ${sort_seconds} s, peak ${sort_kb} KB"
echo "tarnwick merge: ${merge_seconds} s, peak ${merge_kb} KB (Maximum resident set size)"
awk -v m="$merge_seconds" -v s="$sort_seconds" -v kb="$merge_kb" -v b="$bytes" 'BEGIN {
    printf "ratio merge/sort: %.2f\n", (s > 0 ? m / s : 0)
    printf "merge peak memory / input size: %.1f\n", kb * 1024 / b
}'
