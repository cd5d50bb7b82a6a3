#!/usr/bin/env bash
# Sets up, builds and starts Pastrel on the bundled sample list.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DPASTREL_BUILD_TESTS=OFF -DPASTREL_BUILD_BENCHMARKS=OFF
cd "$root/examples"
exec "$root/build/app/pastrel"
