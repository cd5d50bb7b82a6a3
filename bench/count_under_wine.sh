#!/usr/bin/env bash
# Times the line count of a 2 GiB CR LF address list by the Windows build under
# Wine, warm in the page cache, against its floor there, a bare ReadFile loop of
# the same block size (and of 64 KiB) under the same Wine, and against `wc -l`; Wine's own start,
# timed on an empty list, is printed beside them. Runs alternate, best of ROUNDS
# (5). Then the count's peak working set on a 3-line list and the large one.
# Usage: bench/count_under_wine.sh WINDOWS_BUILD_DIR [SIZE_MIB] [ROUNDS]
build="$(realpath "${1:?usage: $0 WINDOWS_BUILD_DIR [SIZE_MIB] [ROUNDS]}")"
size_mib="${2:-2048}"
rounds="${3:-5}"
export PASTREL_WINE_TEMPLATE="$build/wine-template"
source "$(dirname "$0")/../tests/windows/e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
count_exe="$build/tests/windows/e2e/count_file_windows.exe"
read_loop_exe="$build/tests/windows/e2e/read_file_loop_windows.exe"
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
wine_start() { under_wine "$count_exe" empty.txt; }
count() { under_wine "$count_exe" E-mails.txt; }
read_loop() { under_wine "$read_loop_exe" E-mails.txt; }
read_loop_64k() { under_wine "$read_loop_exe" E-mails.txt 64; }
wc_l() { wc -l "$list"; }

echo "file: $size_mib MiB, $(wc -l <"$list") LF bytes"
echo "count under Wine: $(count)"
echo "bare loop under Wine: $(read_loop)"
best_of_alternating "$rounds" wine_start count read_loop read_loop_64k wc_l

LC_ALL=C awk -v ours="${BEST[count]}" -v floor="${BEST[read_loop]}" -v theirs="${BEST[wc_l]}" -v floor64="${BEST[read_loop_64k]}" \
    -v start="${BEST[wine_start]}" -v mib="$size_mib" -v rounds="$rounds" 'BEGIN {
    printf "warm, best of %d alternating runs:\n", rounds
    printf "count under Wine:         %.3f s (%.2f GiB/s)\n", ours / 1e9, mib / 1024 / (ours / 1e9)
    printf "bare ReadFile loop (floor): %.3f s (%.2f GiB/s)\n", floor / 1e9, mib / 1024 / (floor / 1e9)
    printf "  in 64 KiB blocks:         %.3f s (%.2f GiB/s)\n", floor64 / 1e9, mib / 1024 / (floor64 / 1e9)
    printf "  of each, Wine start (empty list): %.3f s\n", start / 1e9
    printf "wc -l:                    %.3f s (%.2f GiB/s)\n", theirs / 1e9, mib / 1024 / (theirs / 1e9)
    printf "ratio count / ReadFile loop: %.2f (%.2f without the start); / the 64 KiB loop: %.2f\n", ours / floor, (ours - start) / (floor - start), ours / floor64
    printf "ratio count / wc -l:         %.2f (%.2f without the start)\n", ours / theirs, (ours - start) / theirs
}'
echo "peak working set of the count:"
echo "  3-line list:    $(under_wine "$count_exe" small.txt | sed 's/.*peak memory \([0-9]* KiB\).*/\1/')"
echo "  $size_mib MiB list: $(count | sed 's/.*peak memory \([0-9]* KiB\).*/\1/')"
