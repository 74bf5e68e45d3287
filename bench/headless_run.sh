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
here=$(cd "$(dirname "$0")" && pwd)
cli=$(cd "$build_dir" && pwd)/src/cli/tarnwick-cli
work=$(mktemp -d)
server_pid=""
sampler_pid=""
cleanup() {
    [ -n "$sampler_pid" ] && kill "$sampler_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

python3 "$here/../tests/fixtures/engine_server.py" --tls >"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do
    grep -q '^port ' "$work/server.log" 2>/dev/null && break
    sleep 0.1
done
port=$(sed -n 's/^port //p' "$work/server.log")

rules=""
for host in www.baidu.com www.google.com.hk www.soso.com www.yahoo.cn; do
    rules="${rules:+$rules, }MAP $host 127.0.0.1:$port"
done
export QTWEBENGINE_CHROMIUM_FLAGS="--host-resolver-rules=\"$rules\" --ignore-certificate-errors"
export QT_QPA_PLATFORM=offscreen

echo "k1 n$pages kb$page_kb" >"$work/keywords.txt"
args=(harvest --keywords "$work/keywords.txt" --engine https://www.yahoo.cn --kind email --pace 1
      --start 0 -o "$work/results.txt" --state-dir "$work/state")


# Sums the resident memory (kB) of a process and all its descendants.
tree_rss() {
    local pids=$1 all=$1 next
    while [ -n "$pids" ]; do
        next=$(for p in $pids; do pgrep -P "$p" || true; done | tr '\n' ' ')
        all="$all $next"
        pids=$next
    done
    ps -o rss= -p "$(echo $all | tr ' ' ',')" 2>/dev/null | awk '{s+=$1} END {print s+0}'
}

/usr/bin/time -v "$cli" "${args[@]}" 2>"$work/run.log" &
run_pid=$!
(
    peak=0
    while kill -0 "$run_pid" 2>/dev/null; do
        rss=$(tree_rss "$run_pid")
        [ "$rss" -gt "$peak" ] && peak=$rss && echo "$peak" >"$work/peak"
        sleep 0.5
    done
) &
sampler_pid=$!
wait "$run_pid"
wait "$sampler_pid" || true
sampler_pid=""

requests=$(grep -c "^GET /s?" "$work/server.log" || true)
echo "pages requested:            $requests"
echo "results:                    $(wc -l <"$work/results.txt")"
grep -E 'Elapsed \(wall clock\)|Maximum resident set size' "$work/run.log" | sed 's/^\s*//'
echo "peak RSS, tarnwick-cli and its browser processes (kB): $(cat "$work/peak" 2>/dev/null || echo 0)"
