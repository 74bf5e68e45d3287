#!/usr/bin/env bash
# Joins the outputs of all SHARDS shards in OUT_DIR (deploy/harvest-shard.sh) into
# OUT_DIR/merged.jsonl: each contact once, with where it was first found. Run it once every shard
# has finished (the Kubernetes merge Job, after the harvest Job is complete; scripts/shards.sh).
# A shard whose output is missing has not run: the merge refuses rather than leave its rows out.
#
# Environment: SHARDS, OUT_DIR, TARNWICK_CLI as for deploy/harvest-shard.sh.
set -euo pipefail

: "${SHARDS:?SHARDS is not set}" "${OUT_DIR:?OUT_DIR is not set}"
outputs=()
for ((index = 0; index < SHARDS; index++)); do
    output="$OUT_DIR/shard-$index-of-$SHARDS.jsonl"
    if [ ! -f "$output" ]; then
        echo "merge-shards: $output is missing: shard $index/$SHARDS has not run" >&2
        exit 1
    fi
    outputs+=("$output")
done
exec "${TARNWICK_CLI:-tarnwick-cli}" merge -o "$OUT_DIR/merged.jsonl" "${outputs[@]}"
