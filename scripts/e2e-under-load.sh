#!/usr/bin/env bash
# Runs the browser and end-to-end tests with every core busy (nproc + 2 spinning processes beside
# them), where a run's races show. Usage: bash scripts/e2e-under-load.sh [extra ctest options]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
spinners=()
for _ in $(seq $(( $(nproc) + 2 ))); do
    python3 -c 'while True: pass' &
    spinners+=($!)
done
trap 'kill "${spinners[@]}" 2>/dev/null || true' EXIT
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
    ctest --test-dir "$BUILD_DIR" -L webengine --output-on-failure --timeout 1800 "$@"
