#!/usr/bin/env bash
# Times the line count of a 2 GiB CR LF address list, warm in the page cache,
# against `wc -l` on the same file; best of five runs each.
# Usage: bench/count_vs_wc.sh BUILD_DIR [SIZE_MIB]
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [SIZE_MIB]}"
size_mib="${2:-2048}"
file="$(mktemp --tmpdir pastrel-count-XXXXXX.txt)"
trap 'rm -f "$file"' EXIT
source "$(dirname "$0")/lib.sh"

make_crlf_list "$file" "$size_mib"

echo "file: $size_mib MiB, $(wc -l <"$file") LF bytes"
echo "pastrel count: $("$build/bench/count_file" "$file")"
ours=$(best_of_five "$build/bench/count_file" "$file")
theirs=$(best_of_five wc -l "$file")
awk -v ours="$ours" -v theirs="$theirs" -v mib="$size_mib" 'BEGIN {
    printf "pastrel count: %.3f s (%.2f GiB/s)\n", ours / 1e9, mib / 1024 / (ours / 1e9)
    printf "wc -l:         %.3f s (%.2f GiB/s)\n", theirs / 1e9, mib / 1024 / (theirs / 1e9)
    printf "ratio pastrel / wc -l: %.2f\n", ours / theirs
}'
