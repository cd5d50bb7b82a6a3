#!/usr/bin/env bash
# Times the line count of a 2 GiB CR LF address list, warm in the page cache,
# against its floor, a bare read loop (dd) of the same block size (at the
# count's own size and at 64 to 512 KiB, the count at each of them too), and
# against `wc -l` on the same file; each search the processor runs is timed too.
# Runs alternate; best and median of ROUNDS (11). Then the peak resident memory
# of counting a 3-line list and the large one.
# Usage: bench/count_vs_wc.sh BUILD_DIR [SIZE_MIB] [ROUNDS]
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [SIZE_MIB] [ROUNDS]}"
size_mib="${2:-2048}"
rounds="${3:-11}"
count_exe="$build/bench/count_file"
file="$(mktemp --tmpdir pastrel-count-XXXXXX.txt)"
small="$(mktemp --tmpdir pastrel-count-XXXXXX.txt)"
trap 'rm -f "$file" "$small"' EXIT
source "$(dirname "$0")/lib.sh"

make_crlf_list "$file" "$size_mib"
printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >"$small"
count_kib="$(count_block_kib "$("$count_exe" "$small")")"
[[ -n "$count_kib" ]] || { echo "the count did not name its block size" >&2; exit 1; }
block_sizes=($(block_sizes_beside "$count_kib"))

wc_l() { wc -l "$file"; }
timed=(wc_l)
for kib in "${block_sizes[@]}"; do
    eval "count_$kib() { \"\$count_exe\" \"\$file\" fastest $kib; }; dd_$kib() { dd if=\"\$file\" of=/dev/null bs=${kib}K status=none; }"
    timed+=("count_$kib" "dd_$kib")
done
searches=()
for search in bytewise sse2 avx2; do
    if "$count_exe" "$small" "$search" >/dev/null 2>&1; then
        eval "search_$search() { \"\$count_exe\" \"\$file\" $search; }"
        searches+=("search_$search")
    fi
done

echo "file: $size_mib MiB, $(wc -l <"$file") LF bytes; $("$count_exe" "$file")"
best_of_alternating "$rounds" "${timed[@]}" "${searches[@]}"

bests_and_medians |
    LC_ALL=C awk -v sizes="${block_sizes[*]}" -v count_kib="$count_kib" -v searches="${searches[*]}" -v mib="$size_mib" -v rounds="$rounds" '
    { best[$1] = $2 / 1e9; median[$1] = $3 / 1e9 }
    function ratio(a, b) { return sprintf("%.2f (%.2f)", best[a] / best[b], median[a] / median[b]) }
    function row(label, t, floor) {
        printf "%-26s %6.3f (%6.3f) s %6.2f GiB/s  %s  %s  %s\n", label, best[t], median[t], mib / 1024 / best[t],
            floor == "" ? sprintf("%11s", "") : ratio(t, floor), ratio(t, "dd_64"), ratio(t, "wc_l")
    }
    END {
        printf "warm, %d alternating rounds; best (median) of the times and of their ratios:\n", rounds
        printf "%-26s %-19s %-13s  %-11s  %-11s  %s\n", "", "time", "", "x dd same", "x dd 64K", "x wc -l"
        n = split(sizes, size, " ")
        for (i = 1; i <= n; ++i) {
            row(sprintf("count, %d KiB%s", size[i], size[i] == count_kib ? "*" : ""), "count_" size[i], "dd_" size[i])
            row(sprintf("dd bs=%dK", size[i]), "dd_" size[i], "")
        }
        row("wc -l", "wc_l", "")
        n = split(searches, search, " ")
        for (i = 1; i <= n; ++i) {
            label = search[i]; sub(/^search_/, "", label)
            row(sprintf("  count*, %s search", label), search[i], "dd_" count_kib)
        }
        printf "* in the count'\''s own block size\n"
    }'
echo "peak resident memory of the count:"
echo "  3-line list:    $(peak_memory "$("$count_exe" "$small")")"
echo "  $size_mib MiB list: $(peak_memory "$("$count_exe" "$file")")"
