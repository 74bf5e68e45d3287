# Sourced by the benchmark scripts that time whole commands.

# Nanoseconds one run of the command given takes, its output to the file named first.
run_ns() {
    local output=$1 start end
    shift
    start=$(date +%s%N)
    "$@" >"$output"
    end=$(date +%s%N)
    echo $((end - start))
}
