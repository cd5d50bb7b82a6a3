#!/usr/bin/env bash
# Times the line count of a 2 GiB CR LF address list and of the same size of
# list in UTF-16 (little-endian, with its mark), warm in the page cache, with
# each count's peak memory; wc -l on the first as the floor. Best and median
# of five alternating runs.
# Usage: bench/count_utf16.sh BUILD_DIR [SIZE_MIB]
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [SIZE_MIB]}"
size_mib="${2:-2048}"
eight_bit="$(mktemp --tmpdir pastrel-count-XXXXXX.txt)"
utf16="$(mktemp --tmpdir pastrel-count-utf16-XXXXXX.txt)"
trap 'rm -f "$eight_bit" "$utf16" "$utf16.block"' EXIT
source "$(dirname "$0")/lib.sh"

make_crlf_list "$eight_bit" "$size_mib"
seq -f 'user%.0f@example.org' 1 1000000 | sed 's/$/\r/' | iconv -f ASCII -t UTF-16LE >"$utf16.block"
printf '\xff\xfe' >"$utf16"
while (($(stat -c %s "$utf16") < size_mib * 1024 * 1024)); do cat "$utf16.block" >>"$utf16"; done
truncate -s "${size_mib}M" "$utf16"
cat "$utf16" >/dev/null

for file in "$eight_bit" "$utf16"; do
    echo "$(basename "$file"): $("$build/bench/count_file" "$file")"
done
count_eight_bit() { "$build/bench/count_file" "$eight_bit"; }
count_utf16() { "$build/bench/count_file" "$utf16"; }
wc_eight_bit() { wc -l "$eight_bit"; }
best_of_alternating 5 count_eight_bit count_utf16 wc_eight_bit
ours=${BEST[count_eight_bit]} unicode=${BEST[count_utf16]} theirs=${BEST[wc_eight_bit]}
ours_median=${MEDIAN[count_eight_bit]} unicode_median=${MEDIAN[count_utf16]} theirs_median=${MEDIAN[wc_eight_bit]}
awk -v ours="$ours" -v unicode="$unicode" -v theirs="$theirs" -v mib="$size_mib" \
    -v ours_median="$ours_median" -v unicode_median="$unicode_median" -v theirs_median="$theirs_median" 'BEGIN {
    print "best (median) of five:"
    printf "8-bit CR LF list: %.3f (%.3f) s (%.2f GiB/s)\n", ours / 1e9, ours_median / 1e9, mib / 1024 / (ours / 1e9)
    printf "UTF-16 list:      %.3f (%.3f) s (%.2f GiB/s)\n", unicode / 1e9, unicode_median / 1e9, mib / 1024 / (unicode / 1e9)
    printf "wc -l, 8-bit:     %.3f (%.3f) s (%.2f GiB/s)\n", theirs / 1e9, theirs_median / 1e9, mib / 1024 / (theirs / 1e9)
    printf "ratio UTF-16 / 8-bit: %.2f (%.2f)\n", unicode / ours, unicode_median / ours_median
}'
