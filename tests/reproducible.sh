#!/usr/bin/env bash
# One commit gives the same .deb and Windows zip, byte for byte, wherever and
# whenever it is built: the build scripts bring the packages of the given build
# folders up to date, then build both again from a copy of the sources at
# another path, started from another folder under another umask and time zone,
# and the two of each are compared. The copy goes under TMPDIR (/tmp unless
# set), which may lie on another file system.
# Usage: tests/reproducible.sh BUILD_DIR WINDOWS_BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: $0 BUILD_DIR WINDOWS_BUILD_DIR}"
windows_build="${2:?usage: $0 BUILD_DIR WINDOWS_BUILD_DIR}"
work="$(mktemp -d --tmpdir pastrel-elsewhere-XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$root/scripts/build.sh" "$build" >"$work/first.log" 2>&1 || { cat "$work/first.log"; fail "the build in $build"; }
"$root/scripts/build-windows.sh" "$windows_build" >>"$work/first.log" 2>&1 ||
    { cat "$work/first.log"; fail "the build in $windows_build"; }

# The sources as they stand, with new file times. The copy is no git checkout:
# the build scripts find the commit, and so its time, through the original's.
copy="$work/another/place/pastrel"
mkdir -p "$copy"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -x -m -C "$copy"
(
    umask 077
    export TZ=Asia/Vladivostok
    cd "$work"
    export GIT_DIR="$(git -C "$root" rev-parse --absolute-git-dir)"
    "$copy/scripts/build.sh" "$copy/build" -DPASTREL_BUILD_TESTS=OFF -DPASTREL_BUILD_BENCHMARKS=OFF
    "$copy/scripts/build-windows.sh" "$copy/build-windows" -DPASTREL_BUILD_TESTS=OFF -DPASTREL_BUILD_BENCHMARKS=OFF
) >"$work/second.log" 2>&1 || { tail -n 40 "$work/second.log"; fail "the build of the copy"; }

status=0
compare() { # FIRST SECOND
    if cmp -s "$1" "$2"; then
        echo "identical: $(sha256sum <"$1" | cut -d' ' -f1)  $(basename "$1")"
    else
        echo "FAIL: $1 and $2 differ (offset, octal bytes):" >&2
        cmp -l "$1" "$2" | head >&2 || true
        status=1
    fi
}
for first in "$build"/pastrel_*.deb "$build/SHA256SUMS" "$windows_build"/pastrel-*-windows-x64.zip "$windows_build/SHA256SUMS"; do
    case "$first" in
        "$build"/*) second="$copy/build/${first#"$build"/}" ;;
        *) second="$copy/build-windows/${first#"$windows_build"/}" ;;
    esac
    compare "$first" "$second"
done
exit "$status"
