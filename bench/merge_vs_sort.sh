#!/usr/bin/env bash
# Times `tarnwick-cli merge` against `sort -f -u` on the same GBK lines (four files, from
# gen_merge_input.py), both in the locale LOCALE (default C.UTF-8), and prints both times, their
# ratio and the merge's peak memory, for each shape of input:
#
#   short  a million contact-like records of 10 to 40 bytes;
#   long   600,000 page lines of 30 to 200 bytes of Chinese text with contacts.
#
# Each command is run RUNS times, alternately, and the fastest run counts (the machine is
# shared). sort may use several threads; its user time shows the work they share, and so may
# merge.
#
# Usage: bench/merge_vs_sort.sh [BUILD_DIR] [TOTAL_LINES] [RUNS] [SHAPES]
#   TOTAL_LINES: lines of every shape (default: a million short, 600,000 long)
#   SHAPES: "short long" (default), "short" or "long"
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
total="${2:-}"
runs="${3:-3}"
shapes="${4:-short long}"
locale="${LOCALE:-C.UTF-8}"
cli="$build/src/cli/tarnwick-cli"
[[ -x "$cli" ]] || { echo "no $cli: build the tarnwick-cli target first" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Appends "wall peak-KB user system" of one run of the command to the file $1.
timed() {
    local log="$1"
    shift
    /usr/bin/time -f "%e %M %U %S" -a -o "$log" env LC_ALL="$locale" "$@" >/dev/null
}

# Generates, times and reports one shape of input.
measure() {
    local shape="$1" lines="$2"
    local dir="$work/$shape"
    python3 "$here/gen_merge_input.py" "$dir" "$lines" "$shape"
    local inputs=("$dir"/part1.txt "$dir"/part2.txt "$dir"/part3.txt "$dir"/part4.txt)
    local bytes
    bytes=$(cat "${inputs[@]}" | wc -c)
    cat "${inputs[@]}" >/dev/null # into the page cache, so neither command pays for the disk
    for ((run = 0; run < runs; ++run)); do
        # sort reads the four files one after another, as one concatenated input.
        timed "$dir/sort.times" sort -f -u "${inputs[@]}" -o "$dir/sorted.txt"
        timed "$dir/merge.times" "$cli" merge -o "$dir/merged.txt" "${inputs[@]}"
    done

    local sort_seconds sort_kb sort_user sort_sys merge_seconds merge_kb merge_user merge_sys
    read -r sort_seconds sort_kb sort_user sort_sys < <(sort -n "$dir/sort.times" | head -1)
    read -r merge_seconds merge_kb merge_user merge_sys < <(sort -n "$dir/merge.times" | head -1)
    echo "== $shape lines"
    echo "input:          $lines lines, $bytes bytes in 4 files; fastest of $runs runs each, LC_ALL=$locale"
    echo "output lines:   merge $(wc -l <"$dir/merged.txt"), sort $(wc -l <"$dir/sorted.txt")"
    echo "sort -f -u:     ${sort_seconds} s wall, ${sort_user} s user + ${sort_sys} s system, peak ${sort_kb} KB"
    echo "tarnwick merge: ${merge_seconds} s wall, ${merge_user} s user + ${merge_sys} s system, peak ${merge_kb} KB"
    awk -v m="$merge_seconds" -v s="$sort_seconds" -v kb="$merge_kb" -v b="$bytes" 'BEGIN {
        printf "ratio merge/sort (wall): %.2f\n", (s > 0 ? m / s : 0)
        printf "merge peak memory (Maximum resident set size) / input size: %.1f\n", kb * 1024 / b
    }'
}

for shape in $shapes; do
    case "$shape" in
    short) measure short "${total:-1000000}" ;;
    long) measure long "${total:-600000}" ;;
    *) echo "unknown shape $shape (short or long)" >&2; exit 2 ;;
    esac
done
