#!/usr/bin/env bash
# Installs what is missing, builds the test build (debug, so asserts are on, with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs the whole suite through ctest: unit tests and the
# scripted end-to-end scenarios. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLOZAR_SANITIZE=ON >/dev/null
cmake --build "$build"
# On a shared machine CMAKE_BUILD_PARALLEL_LEVEL (read by cmake --build) and CTEST_PARALLEL_LEVEL
# hold the build and the suite to fewer jobs than the machine has.
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# A virtual display lets the window tests run; without xvfb-run they skip themselves.
if command -v xvfb-run >/dev/null 2>&1 && [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
fi
exec ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
