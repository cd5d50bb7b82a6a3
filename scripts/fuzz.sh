#!/usr/bin/env bash
# Builds the reader's libFuzzer target with clang and fuzzes it for SECONDS (60 by default),
# starting from the seed corpus; a mismatch or crash fails with the input saved and shown.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"
CC=clang CXX=clang++ "$root/scripts/build.sh" "$build" -DPASTREL_FUZZ=ON >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$root"/tests/fuzz/seeds/* "$work/corpus/"
if ! "$build/tests/fuzz/reader_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1; then
    tail -n 30 "$work/log"
    for input in "$work"/crash-* "$work"/timeout-* "$work"/oom-*; do
        [[ -e "$input" ]] && { echo "failing input $input:"; od -c "$input" | head -20; }
    done
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log"
echo "fuzzing: no mismatch in $seconds s"
