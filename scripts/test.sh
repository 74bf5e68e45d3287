#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite, the Debian package's checks,
# the suite again under AddressSanitizer and UndefinedBehaviorSanitizer (of the end-to-end
# harvests, a few that stand for the rest), and a bounded libFuzzer run.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step says how long it took, so a slow CI run shows where its time went.
step_started=$SECONDS
step() {
    echo "   (took $((SECONDS - step_started)) s)"
    step_started=$SECONDS
    echo "== $*"
}

echo "== set up"
bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
# The suite's long tests (end-to-end harvests, browser tests) mostly wait for pacing and page
# loads, so twice as many tests as processors run side by side: the suite takes half the time.
TEST_JOBS=$(($(nproc) * 2))
# The fuzz step's whole time, shared out equally among the fuzz targets.
FUZZ_SECONDS=${FUZZ_SECONDS:-160}

# Line tables are all a backtrace or a sanitizer's report needs here; full debug information of
# the Qt and JSON headers in every object costs about a third more compiler and linker time.
LINE_TABLES_ONLY=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG=-g1)

step "build"
bash scripts/build.sh "${LINE_TABLES_ONLY[@]}"
step "test"
ctest --test-dir build --output-on-failure -j"$TEST_JOBS" --timeout 600
step "package build/ and check the package (it is installed and removed again)"
deb=$(bash scripts/package.sh)
bash scripts/check-package.sh "$deb"

step "build under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR=build-asan BUILD_TYPE=Debug bash scripts/build.sh -DWITH_ASAN=ON -DWITH_UBSAN=ON -DTARNWICK_BENCH=OFF \
    "${LINE_TABLES_ONLY[@]}"
step "test under AddressSanitizer and UndefinedBehaviorSanitizer"
# new_delete_type_mismatch is off because Qt WebEngine's bundled Chromium (libQt6WebEngineCore,
# not instrumented, not ours) frees one of its own objects with a sized delete of another type
# when a page is destroyed; every other check stays on.
export ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-asan --output-on-failure -j"$TEST_JOBS" --timeout 600 -LE e2e
# The end-to-end harvests spend their time in Chromium, which is not instrumented, and each one
# already ran above. Under the sanitizers a few of them stand for the rest: a whole run, a stop by
# signal and its resume, a block page, several engines at once and their stop.
GTEST_FILTER='HarvestCommandTest.BaiduRunWalksEveryPager*:HarvestCommandTest.CtrlCStops*'\
':HarvestCommandTest.BlockPageStops*:HarvestEnginesTest.EnginesSearchTheSameList*:HarvestEnginesTest.CtrlCStops*' \
    ctest --test-dir build-asan --output-on-failure -j"$TEST_JOBS" --timeout 600 -L e2e -E ShardsScriptTest
unset ASAN_OPTIONS UBSAN_OPTIONS

step "build the fuzz targets"
BUILD_DIR=build-fuzz BUILD_TYPE=RelWithDebInfo BUILD_TARGET=fuzzers bash scripts/build.sh -DCMAKE_CXX_COMPILER=clang++ "${LINE_TABLES_ONLY[@]}" \
    -DTARNWICK_FUZZ=ON -DTARNWICK_WITH_QT=OFF -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF
fuzzers=()
for fuzzer in build-fuzz/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] && fuzzers+=("$fuzzer")
done
share=$((FUZZ_SECONDS / ${#fuzzers[@]}))
[ "$share" -ge 1 ] || share=1
step "fuzz every parser for ${FUZZ_SECONDS}s in all"
# Each fuzzer grows its own temporary copy of its seed corpus (fuzz/corpus/NAME for fuzz_NAME), and
# inputs that fail land in build-fuzz/: the repository stays as it is.
FUZZ_WORK=$(mktemp -d)
trap 'rm -rf "$FUZZ_WORK"' EXIT
for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer")
    corpus="$FUZZ_WORK/$name"
    mkdir -p "$corpus"
    [ -d "fuzz/corpus/${name#fuzz_}" ] && cp -R "fuzz/corpus/${name#fuzz_}/." "$corpus"/
    dict=()
    [ -f "fuzz/${name#fuzz_}.dict" ] && dict=(-dict="fuzz/${name#fuzz_}.dict")
    echo "-- $name for ${share}s"
    # A finding prints its final statistics too, so the last lines alone would hide it: the whole
    # report is shown when the fuzzer fails.
    log="$FUZZ_WORK/$name.log"
    if ! "$fuzzer" -max_total_time="$share" -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/ \
        "${dict[@]}" "$corpus" >"$log" 2>&1; then
        grep -v '^#[0-9]' "$log" | tail -n 80
        echo "$name found a failing input (saved in build-fuzz/)"
        exit 1
    fi
    tail -n 3 "$log"
done

step "all tests passed in $SECONDS s"
