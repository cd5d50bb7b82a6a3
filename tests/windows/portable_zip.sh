#!/usr/bin/env bash
# The portable zip holds the program, its note and the licence, and the program
# needs nothing but Windows' own libraries.
# Usage: tests/windows/portable_zip.sh WINDOWS_BUILD_DIR
set -euo pipefail
build="${1:?usage: $0 WINDOWS_BUILD_DIR}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G ZIP -B "$work" --config "$build/CPackConfig.cmake" >/dev/null
zip="$(ls "$work"/pastrel-*-windows-x64.zip)"
contents="$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")"
[[ "$contents" == $'LICENSE.txt\nREADME.txt\npastrel.exe' ]] || fail "the zip holds: $contents"

python3 -m zipfile -e "$zip" "$work/unpacked"
imports="$(x86_64-w64-mingw32-objdump -p "$work/unpacked/pastrel.exe" | awk '/DLL Name:/ {print tolower($3)}' | sort)"
echo "pastrel.exe: $(stat -c %s "$work/unpacked/pastrel.exe") bytes, imports: $(echo $imports)"
for dll in $imports; do
    case "$dll" in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | msvcrt.dll) ;;
        *) fail "pastrel.exe needs $dll, which Windows does not ship" ;;
    esac
done
x86_64-w64-mingw32-objdump -h "$work/unpacked/pastrel.exe" | grep -q '\.debug' && fail "pastrel.exe is not stripped"
echo "portable zip checks passed"
