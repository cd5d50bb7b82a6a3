#!/usr/bin/env bash
# Sets up, builds and runs every test: the fuzzer for a minute, the unit, window
# and end-to-end tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# the Windows program's tests under Wine, the Linux tests in the ordinary build,
# then that the .deb and the zip build again to the same bytes elsewhere.
# A stage that fails does not stop the others: the run names the failed ones
# at its end and fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/setup.sh" --tests

failed=()
stage_detail=""
stage() { # NAME COMMAND [ARG...]
    local name="$1"
    shift
    echo "=== $name"
    stage_detail=""
    "$@" || { failed+=("$name${stage_detail:+ ($stage_detail)}"); echo "=== $name: FAILED"; }
}
# A failed tree's tests are named again at the end, where a log's tail shows them.
build_and_test() { # BUILD_SCRIPT BUILD_DIR [CMAKE_ARG...]
    "$1" "${@:2}" || { stage_detail="did not build"; return 1; }
    (cd "$2" && ctest --output-on-failure -j"$jobs") && return 0
    stage_detail="$(cut -d: -f2- "$2/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | paste -sd ' ')"
    return 1
}

stage "fuzzing" "$root/scripts/fuzz.sh" "${PASTREL_FUZZ_SECONDS:-60}"
stage "sanitizer build" build_and_test "$root/scripts/build.sh" "$root/build-asan" \
    -DPASTREL_SANITIZE=ON -DPASTREL_BUILD_TESTS=ON -DPASTREL_BUILD_BENCHMARKS=OFF
stage "Windows build" build_and_test "$root/scripts/build-windows.sh" "$root/build-windows" -DPASTREL_BUILD_TESTS=ON
stage "ordinary build" build_and_test "$root/scripts/build.sh" "$root/build" \
    -DPASTREL_BUILD_TESTS=ON -DPASTREL_BUILD_BENCHMARKS=ON
stage "reproducibility" "$root/tests/reproducible.sh" "$root/build" "$root/build-windows"

if [[ ${#failed[@]} -gt 0 ]]; then
    printf -v list '%s; ' "${failed[@]}"
    echo "Failed: ${list%; }" >&2
    exit 1
fi
echo "Every stage passed."
