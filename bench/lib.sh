# Helpers shared by the benchmark scripts; sourced.

# Writes SIZE_MIB MiB of CR LF address lines to FILE and reads it once, so that
# every timed run finds it warm in the page cache.
make_crlf_list() {
    local file="$1" size_mib="$2"
    seq -f 'user%.0f@example.org' 1 1000000 | sed 's/$/\r/' >"$file.block"
    : >"$file"
    while (($(stat -c %s "$file") < size_mib * 1024 * 1024)); do cat "$file.block" >>"$file"; done
    rm -f "$file.block"
    truncate -s "${size_mib}M" "$file"
    cat "$file" >/dev/null
}

# Runs each named function once per round, in turn, for ROUNDS rounds, so that a
# change in the machine's load falls on all of them alike; sets BEST[name] to the
# shortest run in nanoseconds.
declare -A BEST
best_of_alternating() {
    local rounds="$1" name start elapsed
    shift
    for _ in $(seq "$rounds"); do
        for name in "$@"; do
            start=$(date +%s%N)
            "$name" >/dev/null
            elapsed=$(($(date +%s%N) - start))
            if [[ -z "${BEST[$name]:-}" || $elapsed -lt ${BEST[$name]} ]]; then BEST[$name]=$elapsed; fi
        done
    done
}
