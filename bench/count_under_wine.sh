#!/usr/bin/env bash
# Times the line count of a 2 GiB CR LF address list by the Windows build under
# Wine, warm in the page cache, against `wc -l` on the same file; best of five
# runs each. Wine's own start, timed on an empty list, is printed beside them.
# Usage: bench/count_under_wine.sh WINDOWS_BUILD_DIR [SIZE_MIB]
build="$(realpath "${1:?usage: $0 WINDOWS_BUILD_DIR [SIZE_MIB]}")"
size_mib="${2:-2048}"
export PASTREL_WINE_TEMPLATE="$build/wine-template"
source "$(dirname "$0")/../tests/windows/e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
count="$build/tests/windows/e2e/count_file_windows.exe"
[[ -x "$count" ]] || fail "no $count: build the Windows program first (scripts/build-windows.sh)"
start_wine

list="$(address_file)"
make_crlf_list "$list" "$size_mib"
: >"$WORK_DIR/run/empty.txt"

# The bare name, looked up in the current folder as the program does.
count_under_wine() {
    (cd "$WORK_DIR/run" && without_aslr wine "$count" "$1")
}

echo "file: $size_mib MiB, $(wc -l <"$list") LF bytes"
echo "count under Wine: $(count_under_wine E-mails.txt)"
wine_start=$(best_of_five count_under_wine empty.txt)
ours=$(best_of_five count_under_wine E-mails.txt)
theirs=$(best_of_five wc -l "$list")
LC_ALL=C awk -v ours="$ours" -v theirs="$theirs" -v start="$wine_start" -v mib="$size_mib" 'BEGIN {
    printf "count under Wine: %.3f s (%.2f GiB/s)\n", ours / 1e9, mib / 1024 / (ours / 1e9)
    printf "  of which Wine start (empty list): %.3f s\n", start / 1e9
    printf "wc -l:            %.3f s (%.2f GiB/s)\n", theirs / 1e9, mib / 1024 / (theirs / 1e9)
    printf "ratio Wine count / wc -l: %.2f (%.2f without the start)\n", ours / theirs, (ours - start) / theirs
}'
