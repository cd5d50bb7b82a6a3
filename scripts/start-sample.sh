#!/usr/bin/env bash
# Sets up, builds and starts Pastrel on the bundled sample list. Only the
# program is built: no tests, and no package (scripts/build.sh makes those).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DPASTREL_BUILD_TESTS=OFF -DPASTREL_BUILD_BENCHMARKS=OFF
cmake --build "$root/build" -j"$(nproc)" --target pastrel
cd "$root/examples"
exec "$root/build/app/pastrel"
