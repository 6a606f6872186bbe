#!/usr/bin/env bash
# Builds and runs the whole test suite: a debug build, then (unless SPRINGLINE_SANITIZE=0) a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# No display and no sound card needed: the test main picks SDL's dummy drivers, and so do these for any
# child process the tests start.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

./scripts/install-deps.sh
jobs=$(nproc)

echo "== debug build and tests"
cmake --preset debug
cmake --build --preset debug --parallel "$jobs"
ctest --preset debug --output-on-failure -j"$jobs"

if [[ "${SPRINGLINE_SANITIZE:-1}" != "0" ]]; then
    echo "== asan-ubsan build and tests"
    cmake --preset asan-ubsan -DSPRINGLINE_BENCH=OFF
    cmake --build --preset asan-ubsan --parallel "$jobs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --preset asan-ubsan --output-on-failure -j"$jobs"
fi
