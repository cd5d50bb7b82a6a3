#!/usr/bin/env bash
# A copy run over a list of ADDRESSES (1 M) CR LF lines, N = 15, on a private X
# server: the real clipboard through Qt, each prompt answered at once. Prints the
# time inside the clipboard against the rest (reading and joining),
# and a read-line loop alone over the same file.
# Usage: bench/copy_run.sh BUILD_DIR [ADDRESSES]
build="$(cd "${1:?usage: $0 BUILD_DIR [ADDRESSES]}" && pwd)"
addresses="${2:-1000000}"
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_x
list="$WORK_DIR/E-mails.txt"
seq -f 'user%.0f@example.org' 1 "$addresses" | sed 's/$/\r/' >"$list"
echo "list: $addresses addresses, $(stat -c %s "$list") bytes"
"$build/bench/copy_run_timing" "$list"
