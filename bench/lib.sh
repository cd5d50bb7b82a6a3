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

# Prints the shortest of five runs of the command, in nanoseconds.
best_of_five() {
    local best="" start elapsed
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$@" >/dev/null
        elapsed=$(($(date +%s%N) - start))
        [[ -z "$best" || $elapsed -lt $best ]] && best=$elapsed
    done
    echo "$best"
}
