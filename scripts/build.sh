#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given); a tree that makes a
# package (not the sanitizer's or the fuzzer's) then makes its .deb and SHA256SUMS.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
source "$root/scripts/packages.sh"
cmake -S "$root" -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"
[[ ! -f "$build/CPackConfig.cmake" ]] || make_packages "$build"
