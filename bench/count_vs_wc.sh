#!/usr/bin/env bash
# Times the line count of a 2 GiB CR LF address list, warm in the page cache,
# against its floor, a bare read loop (dd of 64 KiB blocks, and of the count's
# 256 KiB), and against `wc -l` on the same file; each search the processor runs
# is timed too. Runs alternate, best of ROUNDS (7). Then the peak resident memory
# of counting a 3-line list and the large one.
# Usage: bench/count_vs_wc.sh BUILD_DIR [SIZE_MIB] [ROUNDS]
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [SIZE_MIB] [ROUNDS]}"
size_mib="${2:-2048}"
rounds="${3:-7}"
count_exe="$build/bench/count_file"
file="$(mktemp --tmpdir pastrel-count-XXXXXX.txt)"
small="$(mktemp --tmpdir pastrel-count-XXXXXX.txt)"
trap 'rm -f "$file" "$small"' EXIT
source "$(dirname "$0")/lib.sh"

make_crlf_list "$file" "$size_mib"
printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >"$small"

count() { "$count_exe" "$file"; }
dd_64k() { dd if="$file" of=/dev/null bs=64K status=none; }
dd_256k() { dd if="$file" of=/dev/null bs=256K status=none; }
wc_l() { wc -l "$file"; }
searches=()
for search in bytewise sse2 avx2; do
    if "$count_exe" "$small" "$search" >/dev/null 2>&1; then
        eval "count_$search() { \"\$count_exe\" \"\$file\" $search; }"
        searches+=("count_$search")
    fi
done

echo "file: $size_mib MiB, $(wc -l <"$file") LF bytes; $("$count_exe" "$file")"
best_of_alternating "$rounds" count dd_64k dd_256k wc_l "${searches[@]}"

report() { # LABEL NANOSECONDS
    LC_ALL=C awk -v label="$1" -v t="$2" -v mib="$size_mib" -v dd="${BEST[dd_64k]}" -v wc="${BEST[wc_l]}" 'BEGIN {
        printf "%-24s %7.3f s %6.2f GiB/s %6.2f x dd 64K %6.2f x wc -l\n", label, t / 1e9, mib / 1024 / (t / 1e9), t / dd, t / wc
    }'
}
echo "warm, best of $rounds alternating runs:"
report "pastrel count" "${BEST[count]}"
report "dd bs=64K (floor)" "${BEST[dd_64k]}"
report "dd bs=256K" "${BEST[dd_256k]}"
report "wc -l" "${BEST[wc_l]}"
for search in "${searches[@]}"; do report "  ${search/_/ } search" "${BEST[$search]}"; done
echo "peak resident memory of the count:"
echo "  3-line list:    $("$count_exe" "$small" | sed 's/.*peak memory \([0-9]* KiB\).*/\1/')"
echo "  $size_mib MiB list: $("$count_exe" "$file" | sed 's/.*peak memory \([0-9]* KiB\).*/\1/')"
