#!/usr/bin/env bash
# Cross-builds the Windows program and its tests into build-windows/ (or the
# folder given), then makes the portable zip and SHA256SUMS there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-windows}"
shift || true
source "$root/scripts/packages.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$build" -j"$(nproc)"
make_packages "$build"
