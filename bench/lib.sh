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
# change in the machine's load falls on all of them alike. Each run's time in
# nanoseconds is a sample of the function's name; a function may add samples of
# its own under other names with add_sample (a time its program measured
# itself). Then sets BEST[name] and MEDIAN[name] for every name sampled.
declare -A SAMPLES BEST MEDIAN
add_sample() { # NAME NANOSECONDS
    SAMPLES[$1]+="$2 "
}
best_of_alternating() {
    local rounds="$1" name start
    shift
    SAMPLES=()
    for _ in $(seq "$rounds"); do
        for name in "$@"; do
            start=$(date +%s%N)
            "$name" >/dev/null
            add_sample "$name" $(($(date +%s%N) - start))
        done
    done
    for name in "${!SAMPLES[@]}"; do
        read -r "BEST[$name]" "MEDIAN[$name]" < <(tr ' ' '\n' <<<"${SAMPLES[$name]}" | sort -n | awk 'NF { v[++n] = $1 }
            END { printf "%d %d\n", v[1], (n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2) }')
    done
}

# Each name sampled, as "NAME BEST MEDIAN", for awk to read.
bests_and_medians() {
    local name
    for name in "${!BEST[@]}"; do echo "$name ${BEST[$name]} ${MEDIAN[$name]}"; done
}

# What a bench count reports: its peak memory ("2828 KiB"), and its block size in KiB.
peak_memory() { # COUNT_OUTPUT
    sed 's/.*peak memory \([0-9]* KiB\).*/\1/' <<<"$1"
}
count_block_kib() { # COUNT_OUTPUT
    sed -n 's/.* \([0-9]*\) KiB blocks.*/\1/p' <<<"$1"
}

# The block sizes that the count and its floor are timed in: 64 to 512 KiB and the count's own.
block_sizes_beside() { # COUNT_KIB
    printf '%s\n' 64 128 256 512 "$1" | sort -nu
}

# The time a bench program reports it took from open to close, in nanoseconds.
own_time_ns() { # PROGRAM_OUTPUT
    sed -n 's/.* \([0-9.]*\) s from open to close.*/\1/p' <<<"$1" | LC_ALL=C awk '{ printf "%d\n", $1 * 1e9 }'
}
