#!/usr/bin/env bash
# One shard of a harvest split over several processes or machines: the keyword rows whose number
# modulo SHARDS is the shard's index, written as JSON Lines into a folder all shards share. It is the
# entry point of every pod of the Kubernetes Indexed Job (deploy/kubernetes/harvest-job.yaml), which
# sets JOB_COMPLETION_INDEX, and of every process of scripts/shards.sh on one machine.
#
# Environment:
#   SHARDS                 N, the number of shards (from 1)
#   JOB_COMPLETION_INDEX   I, this shard's index, 0 to N-1 (SHARD_INDEX, when set, comes first)
#   KEYWORDS               the keyword list (GBK; add --encoding utf-8 for UTF-8)
#   OUT_DIR                the shared folder: shard-I-of-N.jsonl and state/shard-I-of-N/ go there
#   ENGINE                 an engine's short name or base URL ("tarnwick-cli engines --long")
#   KINDS                  the contact kinds (default email)
#   PACE                   seconds between pages (default 5)
#   ON_BLOCK               stop or wait at an engine's block page (default wait)
#   TARNWICK_CLI           the program (default tarnwick-cli on the PATH)
# Further arguments go to "tarnwick-cli harvest" as they are (--encoding utf-8, --dedupe, ...).
#
# The run is never given --start: the first run of a shard begins at its first row, and a shard
# run again (a pod retried after a failure, a stop, a block page) resumes at the row its
# checkpoint names and appends to its output. Its exit status is the harvest's.
set -euo pipefail

index=${SHARD_INDEX:-${JOB_COMPLETION_INDEX:-}}
: "${SHARDS:?SHARDS is not set}" "${KEYWORDS:?KEYWORDS is not set}" "${OUT_DIR:?OUT_DIR is not set}"
: "${ENGINE:?ENGINE is not set}" "${index:?neither SHARD_INDEX nor JOB_COMPLETION_INDEX is set}"

name="shard-$index-of-$SHARDS"
mkdir -p "$OUT_DIR"
exec "${TARNWICK_CLI:-tarnwick-cli}" harvest \
    --keywords "$KEYWORDS" --engine "$ENGINE" --kind "${KINDS:-email}" --pace "${PACE:-5}" \
    --on-block "${ON_BLOCK:-wait}" --shard "$index/$SHARDS" --state-dir "$OUT_DIR/state/$name" \
    --format jsonl -o "$OUT_DIR/$name.jsonl" --progress plain "$@"
