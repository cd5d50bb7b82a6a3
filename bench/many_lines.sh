#!/usr/bin/env bash
# Generates a file of 2^31 + 5 lines (one CR each, 2 GiB) and checks that the
# count is right past the 32-bit range; prints the count's time and peak memory.
# Usage: bench/many_lines.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
lines=$((2 ** 31 + 5))
file="$(mktemp --tmpdir pastrel-many-XXXXXX.txt)"
trap 'rm -f "$file"' EXIT
head -c "$lines" /dev/zero | tr '\0' '\r' >"$file"
start=$(date +%s%N)
result="$("$build/bench/count_file" "$file")"
end=$(date +%s%N)
echo "$result in $(((end - start) / 1000000)) ms"
[[ "$result" == "$lines lines,"* ]] || { echo "FAIL: expected $lines lines"; exit 1; }
echo "count of $lines lines is right"
