#!/usr/bin/env bash
# Times the line count of a 2 GiB CR LF address list, warm in the page cache,
# against `wc -l` on the same file; best of five runs each.
# Usage: bench/count_vs_wc.sh BUILD_DIR [SIZE_MIB]
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [SIZE_MIB]}"
size_mib="${2:-2048}"
file="$(mktemp --tmpdir pastrel-count-XXXXXX.txt)"
trap 'rm -f "$file"' EXIT

seq -f 'user%.0f@example.org' 1 1000000 | sed 's/$/\r/' >"$file.block"
while (($(stat -c %s "$file") < size_mib * 1024 * 1024)); do cat "$file.block" >>"$file"; done
rm -f "$file.block"
truncate -s "${size_mib}M" "$file"
cat "$file" >/dev/null

best_of_five() {
    local best="" start end elapsed
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        elapsed=$((end - start))
        [[ -z "$best" || $elapsed -lt $best ]] && best=$elapsed
    done
    echo "$best"
}

echo "file: $size_mib MiB, $(wc -l <"$file") LF bytes"
echo "pastrel count: $("$build/bench/count_file" "$file")"
ours=$(best_of_five "$build/bench/count_file" "$file")
theirs=$(best_of_five wc -l "$file")
awk -v ours="$ours" -v theirs="$theirs" -v mib="$size_mib" 'BEGIN {
    printf "pastrel count: %.3f s (%.2f GiB/s)\n", ours / 1e9, mib / 1024 / (ours / 1e9)
    printf "wc -l:         %.3f s (%.2f GiB/s)\n", theirs / 1e9, mib / 1024 / (theirs / 1e9)
    printf "ratio pastrel / wc -l: %.2f\n", ours / theirs
}'
