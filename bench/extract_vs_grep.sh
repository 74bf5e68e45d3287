#!/usr/bin/env bash
# Times `tarnwick-cli extract --kind KIND` against a plain grep for text of that kind on the same
# generated GBK page-text corpus, best of three runs each, and prints both times and their ratio
# with the build type of BUILD_DIR, for e-mail, fax and QQ numbers. The runs of the two commands
# alternate, so that both meet the same load on a shared machine. The grep patterns (LC_ALL=C,
# GBK bytes) stand for what each extractor looks for:
#
#   email  [A-Za-z0-9._&-]+@[A-Za-z0-9.-]+
#   fax    (传真|[Ff][Aa][Xx])(:|：| )*[-0-9()+ ]+             the two labels, then digits and separators
#   qq     [Qq][Qq](：|:| |号码|号|-|,|，)*[0-9]+               the label, what may stand between it and
#                                                            the number, then digits
#
#   bash bench/extract_vs_grep.sh [BUILD_DIR]      (default: build; SIZE_MB=150 sets the corpus
#                                                   size, RUNS=3 the runs of each command,
#                                                   KINDS="email fax qq" the kinds)
#
# Both commands write to a file rather than /dev/null: GNU grep notices an output of /dev/null
# and stops at the first match, which would time nothing.
set -euo pipefail

source "$(dirname "$0")/corpus.sh"
source "$(dirname "$0")/timing.sh"

# The grep pattern standing for each kind, in GBK bytes.
pattern_for() {
    case $1 in
    email) printf '%s' '[A-Za-z0-9._&-]+@[A-Za-z0-9.-]+' ;;
    # 传真, ：
    fax) printf '(\xB4\xAB\xD5\xE6|[Ff][Aa][Xx])(:|\xA3\xBA| )*[-0-9()+ ]+' ;;
    # ：, 号码, 号, ，
    qq) printf '[Qq][Qq](\xA3\xBA|:| |\xBA\xC5\xC2\xEB|\xBA\xC5|-|,|\xA3\xAC)*[0-9]+' ;;
    *)
        echo "extract_vs_grep.sh: no grep pattern for kind $1" >&2
        exit 1
        ;;
    esac
}

runs=${RUNS:-3}
echo "build: $build_dir (CMAKE_BUILD_TYPE=${build_type:-unknown})"
echo "corpus: $(($(stat -c %s "$corpus") / 1048576)) MB, $(wc -l <"$corpus") lines"
for kind in ${KINDS:-email fax qq}; do
    pattern=$(pattern_for "$kind")
    extract_best="" grep_best=""
    for _ in $(seq "$runs"); do
        ns=$(run_ns "$work/extract.txt" "$cli" extract --kind "$kind" "$corpus")
        if [[ -z $extract_best || $ns -lt $extract_best ]]; then extract_best=$ns; fi
        ns=$(run_ns "$work/grep.txt" env LC_ALL=C grep -aoE "$pattern" "$corpus")
        if [[ -z $grep_best || $ns -lt $grep_best ]]; then grep_best=$ns; fi
    done
    extract_seconds=$(awk -v ns="$extract_best" 'BEGIN { printf "%.3f", ns / 1e9 }')
    grep_seconds=$(awk -v ns="$grep_best" 'BEGIN { printf "%.3f", ns / 1e9 }')
    printf '%-6s tarnwick-cli extract: %s s (%s items); grep -aoE (LC_ALL=C): %s s (%s matches); ' "$kind" \
        "$extract_seconds" "$(wc -l <"$work/extract.txt")" "$grep_seconds" "$(wc -l <"$work/grep.txt")"
    awk -v e="$extract_seconds" -v g="$grep_seconds" 'BEGIN { printf "ratio extract/grep (best of '"$runs"'): %.2f\n", e / g }'
done
