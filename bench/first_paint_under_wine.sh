#!/usr/bin/env bash
# The first painted window of two pastrel.exe builds under Wine, compared pixel
# for pixel: each is started by the start-up bench's waiter, which saves the
# screen under the window as soon as the window is painted, while the program
# counts a 2 GiB list (one line, the file sparse) and so paints nothing more.
# Prints whether the pictures are the same, and keeps them in OUT_DIR.
# Usage: bench/first_paint_under_wine.sh WINDOWS_BUILD_DIR REFERENCE_PASTREL_EXE OUT_DIR
build="$(realpath "${1:?usage: $0 WINDOWS_BUILD_DIR REFERENCE_PASTREL_EXE OUT_DIR}")"
reference="$(realpath "${2:?usage: $0 WINDOWS_BUILD_DIR REFERENCE_PASTREL_EXE OUT_DIR}")"
out="$(realpath "${3:?usage: $0 WINDOWS_BUILD_DIR REFERENCE_PASTREL_EXE OUT_DIR}")"
export PASTREL_WINE_TEMPLATE="$build/wine-template"
source "$(dirname "$0")/../tests/windows/e2e/lib.sh"
waiter="$build/bench/windows/startup_waiter.exe"
pastrel="$build/win32/pastrel.exe"
for program in "$waiter" "$pastrel" "$reference"; do
    [[ -f "$program" ]] || fail "no $program: build the Windows program first (scripts/build-windows.sh)"
done
mkdir -p "$out"
start_wine
truncate -s 2G "$(address_file)"
(cd "$WORK_DIR/run" && without_aslr wine "$waiter" shot "$(winepath -w "$out")" \
    "$reference" PastrelMainWindow "$pastrel" PastrelMainWindow) || fail "the waiter could not take the pictures"
read -r width height < <(od -An -t d4 -j18 -N8 "$out/0.bmp")
echo "first paint, $width x $height pixels:"
echo "  reference  $out/0.bmp"
echo "  this build $out/1.bmp"
if cmp -s "$out/0.bmp" "$out/1.bmp"; then
    echo "  the same, pixel for pixel"
else
    echo "  DIFFERENT: $(cmp -l "$out/0.bmp" "$out/1.bmp" | wc -l) bytes differ"
    exit 1
fi
