# Shared by the headless run benchmarks (source it): the fixture engine server on loopback, the
# browser's host resolver rules that send every engine to it, and a harvest run measured for its
# wall time and the peak of the summed resident memory of tarnwick-cli and its browser processes.
#
# Sets: work (a temporary folder, removed at exit), port, cli (from $build_dir).

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cli=$(cd "$build_dir" && pwd)/src/cli/tarnwick-cli
work=$(mktemp -d)
server_pid=""
sampler_pid=""
fixture_cleanup() {
    [ -n "$sampler_pid" ] && kill "$sampler_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap fixture_cleanup EXIT

python3 "$here/../tests/fixtures/engine_server.py" --tls >"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do
    grep -q '^port ' "$work/server.log" 2>/dev/null && break
    sleep 0.1
done
port=$(sed -n 's/^port //p' "$work/server.log")

rules=""
for host in www.baidu.com www.google.com.hk www.soso.com www.yahoo.cn cn.bing.com www.sogou.com www.so.com; do
    rules="${rules:+$rules, }MAP $host 127.0.0.1:$port"
done
export QTWEBENGINE_CHROMIUM_FLAGS="--host-resolver-rules=\"$rules\" --ignore-certificate-errors ${EXTRA_FLAGS:-}"
export QT_QPA_PLATFORM=offscreen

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

# measured_run NAME ARGS...: runs tarnwick-cli ARGS under /usr/bin/time -v (its log in
# $work/NAME.log), samples the summed resident memory every half second, and sets run_status,
# run_ms (wall time) and run_peak_kb.
measured_run() {
    local name=$1 start end run_pid
    shift
    start=$(date +%s%N)
    /usr/bin/time -v "$cli" "$@" 2>"$work/$name.log" &
    run_pid=$!
    (
        peak=0
        while kill -0 "$run_pid" 2>/dev/null; do
            rss=$(tree_rss "$run_pid")
            [ "$rss" -gt "$peak" ] && peak=$rss && echo "$peak" >"$work/$name.peak"
            sleep 0.5
        done
    ) &
    sampler_pid=$!
    run_status=0
    wait "$run_pid" || run_status=$?
    end=$(date +%s%N)
    wait "$sampler_pid" || true
    sampler_pid=""
    run_ms=$(((end - start) / 1000000))
    run_peak_kb=$(cat "$work/$name.peak" 2>/dev/null || echo 0)
}
