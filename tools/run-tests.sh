#!/usr/bin/env bash
# Checks the formatting, then builds and runs the whole test suite twice: once
# in the normal build, which the static analyser also reads, once in a clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer
# (tools/configure-build.sh configures them; the analyser keeps its own cache,
# tools/tidy.sh). JOBS sets how many jobs each stage runs at once (default:
# nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

export JOBS=${JOBS:-$(nproc)}
export CTEST_OUTPUT_ON_FAILURE=1

echo "== formatting"
bash tools/format.sh --check

echo "== normal build"
bash tools/configure-build.sh normal
cmake --build build -j"$JOBS"

echo "== static analysis (clang-tidy, over the normal build)"
bash tools/tidy.sh build

echo "== normal build's tests"
(cd build && ctest -j"$JOBS" --timeout 600)

echo "== sanitizer build (clang, ASan + UBSan)"
bash tools/configure-build.sh sanitizer
cmake --build build-asan -j"$JOBS"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest -j"$JOBS" --timeout 900)
