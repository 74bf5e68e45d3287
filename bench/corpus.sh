# Sourced by the extract benchmarks: checks the build, then generates the GBK page-text corpus
# into a temporary folder that is removed on exit. Reads $1 (the build folder, default build) and
# SIZE_MB (default 150); sets build_dir, build_type, cli, work and corpus.
build_dir=${1:-build}
size_mb=${SIZE_MB:-150}
cli="$build_dir/src/cli/tarnwick-cli"
generator="$build_dir/bench/bench_gen_corpus"
for tool in "$cli" "$generator"; do
    if [[ ! -x $tool ]]; then
        echo "$(basename "$0"): $tool is missing; build the targets tarnwick-cli and bench_gen_corpus" >&2
        exit 1
    fi
done

# The build type decides the optimisation the figures were measured with: say which one it was.
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus="$work/corpus.txt"
"$generator" "$size_mb" >"$corpus"
cat "$corpus" >/dev/null # into the page cache, so no run pays for the disk
