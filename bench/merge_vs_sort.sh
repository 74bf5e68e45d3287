#!/usr/bin/env bash
# Times `tarnwick-cli merge` against `sort -f -u` on the same million GBK lines (four files, from
# gen_merge_input.py), in the machine's default locale, and prints both times, their ratio and
# the merge's peak memory. Each is run RUNS times, alternately, and the fastest run counts (the
# machine is shared). sort may use several threads; its user time shows the work they share.
#
# Usage: bench/merge_vs_sort.sh [BUILD_DIR] [TOTAL_LINES] [RUNS]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
total="${2:-1000000}"
runs="${3:-3}"
cli="$build/src/cli/tarnwick-cli"
[[ -x "$cli" ]] || { echo "no $cli: build the tarnwick-cli target first" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/gen_merge_input.py" "$work" "$total"
inputs=("$work"/part1.txt "$work"/part2.txt "$work"/part3.txt "$work"/part4.txt)
bytes=$(cat "${inputs[@]}" | wc -c)

# Appends "wall peak-KB user system" of one run of the command to the file $1.
timed() {
    local log="$1"
    shift
    /usr/bin/time -f "%e %M %U %S" -a -o "$log" "$@" >/dev/null
}

for ((run = 0; run < runs; ++run)); do
    # sort reads the four files one after another, as one concatenated input.
    timed "$work/sort.times" sort -f -u "${inputs[@]}" -o "$work/sorted.txt"
    timed "$work/merge.times" "$cli" merge -o "$work/merged.txt" "${inputs[@]}"
done

read -r sort_seconds sort_kb sort_user sort_sys < <(sort -n "$work/sort.times" | head -1)
read -r merge_seconds merge_kb merge_user merge_sys < <(sort -n "$work/merge.times" | head -1)
echo "locale:         LC_ALL=${LC_ALL:-} LC_COLLATE=${LC_COLLATE:-} LANG=${LANG:-}"
echo "input:          $total lines, $bytes bytes in 4 files; fastest of $runs runs each"
echo "output lines:   merge $(wc -l <"$work/merged.txt"), sort $(wc -l <"$work/sorted.txt")"
echo "sort -f -u:     ${sort_seconds} s wall, ${sort_user} s user + ${sort_sys} s system, peak ${sort_kb} KB"
echo "tarnwick merge: ${merge_seconds} s wall, ${merge_user} s user + ${merge_sys} s system, peak ${merge_kb} KB"
awk -v m="$merge_seconds" -v s="$sort_seconds" -v kb="$merge_kb" -v b="$bytes" 'BEGIN {
    printf "ratio merge/sort (wall): %.2f\n", (s > 0 ? m / s : 0)
    printf "merge peak memory (Maximum resident set size) / input size: %.1f\n", kb * 1024 / b
}'
