#!/usr/bin/env bash
# Sets up, builds and runs every test: the fuzzer for a minute, the unit, window
# and end-to-end tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# the Windows program's tests under Wine, the Linux tests in the ordinary build,
# then that the .deb and the zip build again to the same bytes elsewhere.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/setup.sh"

"$root/scripts/fuzz.sh" "${PASTREL_FUZZ_SECONDS:-60}"

"$root/scripts/build.sh" "$root/build-asan" -DPASTREL_SANITIZE=ON -DPASTREL_BUILD_TESTS=ON -DPASTREL_BUILD_BENCHMARKS=OFF
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs")

"$root/scripts/build-windows.sh" "$root/build-windows" -DPASTREL_BUILD_TESTS=ON
(cd "$root/build-windows" && ctest --output-on-failure -j"$jobs")

"$root/scripts/build.sh" "$root/build" -DPASTREL_BUILD_TESTS=ON -DPASTREL_BUILD_BENCHMARKS=ON
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

"$root/tests/reproducible.sh" "$root/build" "$root/build-windows"
