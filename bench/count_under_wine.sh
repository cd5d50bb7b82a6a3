#!/usr/bin/env bash
# Times the line count of a 2 GiB CR LF address list by the Windows build under
# Wine, warm in the page cache, against its floor there, a bare ReadFile loop of
# the same block size under the same Wine (at the count's own size and at 64 to
# 512 KiB, the count at each of them too), and against `wc -l`. Each program
# also reports its own time from open to close, which leaves Wine's start out
# exactly; Wine's start, timed on an empty list, is printed beside them. Runs
# alternate; best and median of ROUNDS (15). Then the count's peak working set
# on a 3-line list and the large one.
# Usage: bench/count_under_wine.sh WINDOWS_BUILD_DIR [SIZE_MIB] [ROUNDS]
build="$(realpath "${1:?usage: $0 WINDOWS_BUILD_DIR [SIZE_MIB] [ROUNDS]}")"
size_mib="${2:-2048}"
rounds="${3:-15}"
export PASTREL_WINE_TEMPLATE="$build/wine-template"
source "$(dirname "$0")/../tests/windows/e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
count_exe="$build/bench/windows/count_file_windows.exe"
read_loop_exe="$build/bench/windows/read_file_loop_windows.exe"
[[ -x "$count_exe" && -x "$read_loop_exe" ]] || fail "no $count_exe or $read_loop_exe: build the Windows program first (scripts/build-windows.sh)"
start_wine

list="$(address_file)"
make_crlf_list "$list" "$size_mib"
: >"$WORK_DIR/run/empty.txt"
printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >"$WORK_DIR/run/small.txt"

# The bare names, looked up in the current folder as the program does.
under_wine() {
    (cd "$WORK_DIR/run" && without_aslr wine "$@")
}
count_kib="$(count_block_kib "$(under_wine "$count_exe" small.txt)")"
[[ -n "$count_kib" ]] || fail "the count did not name its block size"
block_sizes=($(block_sizes_beside "$count_kib"))

wine_start() { under_wine "$count_exe" empty.txt; }
wc_l() { wc -l "$list"; }
# Under the name of the function that runs it, the program's own time is
# sampled as NAME_own.
count_in_blocks() { # NAME KIB
    local output
    output="$(under_wine "$count_exe" E-mails.txt fastest "$2")" || fail "the count failed: $output"
    add_sample "$1_own" "$(own_time_ns "$output")"
}
read_loop_in_blocks() { # NAME KIB
    local output
    output="$(under_wine "$read_loop_exe" E-mails.txt "$2")" || fail "the ReadFile loop failed: $output"
    add_sample "$1_own" "$(own_time_ns "$output")"
}
timed=(wine_start wc_l)
for kib in "${block_sizes[@]}"; do
    eval "count_$kib() { count_in_blocks count_$kib $kib; }; read_loop_$kib() { read_loop_in_blocks read_loop_$kib $kib; }"
    timed+=("count_$kib" "read_loop_$kib")
done

echo "file: $size_mib MiB, $(wc -l <"$list") LF bytes"
echo "count under Wine: $(under_wine "$count_exe" E-mails.txt)"
echo "bare loop under Wine: $(under_wine "$read_loop_exe" E-mails.txt)"
best_of_alternating "$rounds" "${timed[@]}"

bests_and_medians |
    LC_ALL=C awk -v sizes="${block_sizes[*]}" -v count_kib="$count_kib" -v mib="$size_mib" -v rounds="$rounds" '
    { best[$1] = $2 / 1e9; median[$1] = $3 / 1e9 }
    function both(t) { return sprintf("%.3f (%.3f)", best[t], median[t]) }
    function ratio(a, b) { return sprintf("%.2f (%.2f)", best[a] / best[b], median[a] / median[b]) }
    END {
        printf "warm, %d alternating rounds; seconds, best (median); ratios of the bests (of the medians):\n", rounds
        printf "%-8s  %-31s  %-13s  %-31s  %s\n", "", "whole process: count, loop", "ratio", "own time, open to close", "ratio"
        n = split(sizes, size, " ")
        for (i = 1; i <= n; ++i) {
            c = "count_" size[i]; l = "read_loop_" size[i]
            printf "%4d KiB%s  %s  %s  %s  %s  %s  %s\n", size[i], size[i] == count_kib ? "*" : " ", both(c), both(l),
                ratio(c, l), both(c "_own"), both(l "_own"), ratio(c "_own", l "_own")
        }
        printf "* the count'\''s own block size\n"
        printf "Wine start (an empty list counted): %s\n", both("wine_start")
        printf "wc -l:                              %s (%.2f GiB/s)\n", both("wc_l"), mib / 1024 / best["wc_l"]
        c = "count_" count_kib; l = "read_loop_" count_kib
        printf "the count, in %d KiB blocks (%.2f GiB/s, own time %.2f GiB/s):\n", count_kib, mib / 1024 / best[c], mib / 1024 / best[c "_own"]
        printf "  / the ReadFile loop of the same size:  %s whole process, %s own time\n", ratio(c, l), ratio(c "_own", l "_own")
        printf "  / the ReadFile loop of 64 KiB:         %s whole process, %s own time\n", ratio(c, "read_loop_64"), ratio(c "_own", "read_loop_64_own")
        printf "  / wc -l:                               %s whole process, %s own time\n", ratio(c, "wc_l"), ratio(c "_own", "wc_l")
    }'
echo "peak working set of the count:"
echo "  3-line list:    $(peak_memory "$(under_wine "$count_exe" small.txt)")"
echo "  $size_mib MiB list: $(peak_memory "$(under_wine "$count_exe" E-mails.txt)")"
