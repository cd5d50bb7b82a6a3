#!/usr/bin/env bash
# The portable zip holds the program, its note, the licence and the notices of
# the libraries linked into the program, copied whole from the copyright files
# Debian installs; the program needs nothing but Windows' own libraries, and
# keeps address space randomisation, DEP and the stack protector.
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
# In this order, by name, whatever order the file system lists the staged files in.
contents="$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")"
[[ "$contents" == $'LICENSE.txt\nREADME.txt\nTHIRD-PARTY-NOTICES.txt\npastrel.exe' ]] || fail "the zip holds, in order: $contents"

python3 -m zipfile -e "$zip" "$work/unpacked"
# Each copyright file after its heading, byte for byte but for the line ends;
# among them the MinGW-w64 runtime's with winpthreads, and GCC's with its
# runtime library exception.
python3 - "$work/unpacked/THIRD-PARTY-NOTICES.txt" <<'CHECK' || fail "THIRD-PARTY-NOTICES.txt"
import sys
notices = open(sys.argv[1], "rb").read().decode()
if "\n" in notices.replace("\r\n", ""):
    sys.exit("not every line ends with CR LF")
sections = notices.replace("\r\n", "\n").split("\n==== ")[1:]
for section in sections:
    path, text = section.split("\n\n", 1)
    if text != open(path, encoding="utf-8").read():
        sys.exit(f"the notices differ from {path}")
    print(f"THIRD-PARTY-NOTICES.txt: {path}, {len(text)} characters")
for mark in ("Upstream-Name: mingw-w64", "Files: mingw-w64-libraries/winpthreads/*",
             "GCC RUNTIME LIBRARY EXCEPTION"):
    if not any(mark in text for text in sections):
        sys.exit(f"no notice holds {mark!r}")
CHECK

exe="$work/unpacked/pastrel.exe"
header="$(x86_64-w64-mingw32-objdump -p "$exe")"
imports="$(awk '/DLL Name:/ {print tolower($3)}' <<<"$header" | sort)"
echo "pastrel.exe: $(stat -c %s "$exe") bytes, imports: $(echo $imports)"
for dll in $imports; do
    case "$dll" in
        advapi32.dll | kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | msvcrt.dll) ;;
        *) fail "pastrel.exe needs $dll, which Windows does not ship" ;;
    esac
done
x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug' && fail "pastrel.exe is not stripped"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qw "$flag" <<<"$header" || fail "pastrel.exe lacks $flag"
done
# GCC's libssp comes in only with the stack protector, and brings this message.
grep -qa 'stack smashing detected' "$exe" || fail "pastrel.exe has no stack protector"
echo "portable zip checks passed"
