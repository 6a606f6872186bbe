#!/usr/bin/env bash
# Checks the formatting, then builds and runs the whole test suite: a debug build and its tests, the release
# build (compiled, not tested again, so that its own warnings show), and unless SPRINGLINE_SANITIZE=0 a build
# with AddressSanitizer and UndefinedBehaviorSanitizer and its tests. Exits non-zero on any failure.
# SPRINGLINE_JOBS caps the build and test jobs (default: one per core).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# No display and no sound card needed: the test main picks SDL's dummy drivers, and so do these for any
# child process the tests start.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

./scripts/install-deps.sh
jobs=${SPRINGLINE_JOBS:-$(nproc)}
export SPRINGLINE_JOBS=$jobs
stage() { echo "== $1 (${SECONDS} s in)"; }

# First, so that a formatting slip fails in seconds.
stage "clang-format"
./scripts/check-format.sh

stage "include layers"
./scripts/check-layers.py

stage "desktop entry and AppStream metainfo"
desktop-file-validate dist/io.github.springline.Springline.desktop
appstreamcli validate --no-net --strict dist/io.github.springline.Springline.metainfo.xml

stage "debug build and tests"
cmake --preset debug
cmake --build --preset debug --parallel "$jobs"
ctest --preset debug --output-on-failure -j"$jobs"

stage "release build"
cmake --preset release
cmake --build --preset release --parallel "$jobs"

if [[ "${SPRINGLINE_SANITIZE:-1}" != "0" ]]; then
    stage "asan-ubsan build and tests"
    cmake --preset asan-ubsan -DSPRINGLINE_BENCH=OFF
    cmake --build --preset asan-ubsan --parallel "$jobs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --preset asan-ubsan --output-on-failure -j"$jobs"
fi
