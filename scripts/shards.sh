#!/usr/bin/env bash
# The local stand-in of the Kubernetes Indexed Job in deploy/kubernetes/: runs the Job's entry point,
# deploy/harvest-shard.sh, N times at once on this machine, each with its own JOB_COMPLETION_INDEX as
# the Job's N pods do, then the merge (deploy/merge-shards.sh) as the merge Job does. The engines are
# the fixture engine server (tests/fixtures/engine_server.py) on loopback, reached through Chromium's
# host resolver rules, so nothing leaves the machine.
#
# Usage: bash scripts/shards.sh N [KEYWORD-LIST]
# Environment: BUILD_DIR (default build), OUT_DIR (default: a new temporary folder), ENGINE (default
# sogou), KINDS (default email), PACE (default 1). Without a KEYWORD-LIST a small sample list is used.
# Ctrl-C stops every shard after its page in progress; running again with the same OUT_DIR resumes them.
#
# Exit status: 0 every shard searched its rows and OUT_DIR/merged.jsonl was written; 1 a shard or the
# merge failed (each shard's status and log are named); 2 bad usage.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

shards=${1:-}
if [[ ! "$shards" =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "usage: bash scripts/shards.sh N [KEYWORD-LIST]   (N from 1 to 9999)" >&2
    exit 2
fi
build=${BUILD_DIR:-build}
[[ "$build" = /* ]] || build="$root/$build"
cli="$build/src/cli/tarnwick-cli"
if [ ! -x "$cli" ]; then
    echo "shards.sh: $cli is not built (bash scripts/build.sh)" >&2
    exit 1
fi
out=${OUT_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-shards.XXXXXX")}
mkdir -p "$out"
out=$(cd "$out" && pwd)
keywords=${2:-}
if [ -z "$keywords" ]; then
    # k<ID> names a line's contacts on the fixture pages and n<K> gives it K pages: rows 1 and 4
    # find the same contacts, in different shards when N is 2 or 3.
    keywords="$out/keywords.txt"
    printf 'shenzhen k1 n2 mail:\r\nguangzhou k2\r\nshenzhen k1 fax:\r\nk3 n2\r\nk2 again\r\nk5\r\n' >"$keywords"
fi

# The fixture server on a free loopback port; it ends with this script.
server_log="$out/engine-server.log"
# Made here, not by the server's redirection, which the started process may not have done yet when
# the log is first read below.
: >"$server_log"
python3 tests/fixtures/engine_server.py --tls >"$server_log" 2>&1 </dev/null &
server=$!
pids=()
trap 'kill "$server" 2>/dev/null || true' EXIT
# As Kubernetes does when a Job is deleted: every shard is told to stop, and writes its checkpoint.
trap 'kill -TERM "${pids[@]}" 2>/dev/null || true' INT TERM
port=""
for _ in $(seq 300); do
    port=$(sed -n 's/^port \([0-9][0-9]*\)$/\1/p' "$server_log")
    [ -n "$port" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "shards.sh: the fixture engine server did not start:" >&2
    cat "$server_log" >&2
    exit 1
fi
rules=""
for host in www.baidu.com www.google.com.hk www.soso.com www.yahoo.cn cn.bing.com www.sogou.com www.so.com \
    wappass.baidu.com www.google.com; do
    rules+="${rules:+, }MAP $host 127.0.0.1:$port"
done
export QTWEBENGINE_CHROMIUM_FLAGS="--host-resolver-rules=\"$rules\" --ignore-certificate-errors"
export TARNWICK_CLI="$cli" SHARDS="$shards" KEYWORDS="$keywords" OUT_DIR="$out"
export ENGINE=${ENGINE:-sogou} KINDS=${KINDS:-email} PACE=${PACE:-1}

for ((index = 0; index < shards; index++)); do
    JOB_COMPLETION_INDEX=$index bash deploy/harvest-shard.sh >"$out/shard-$index-of-$shards.log" 2>&1 &
    pids+=($!)
done
failed=0
for index in "${!pids[@]}"; do
    status=0
    # A signal to this script interrupts wait: wait again for the shard to end.
    while true; do
        wait "${pids[$index]}" && status=0 || status=$?
        kill -0 "${pids[$index]}" 2>/dev/null || break
    done
    echo "shard $index/$shards: exit status $status (log: $out/shard-$index-of-$shards.log)"
    [ "$status" -eq 0 ] || failed=1
done
if [ "$failed" -ne 0 ]; then
    echo "shards.sh: not merged; OUT_DIR=$out bash scripts/shards.sh $shards${2:+ $2} resumes the shards" >&2
    exit 1
fi
bash deploy/merge-shards.sh
echo "merged: $out/merged.jsonl"
