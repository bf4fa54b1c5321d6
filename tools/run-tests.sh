#!/usr/bin/env bash
# Checks the formatting, then builds and runs the whole test suite twice: once
# in the normal build, which the static analyser also reads, once in a clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Both builds treat
# warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

echo "== formatting"
bash tools/format.sh --check

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSPREL_WERROR=ON >/dev/null
cmake --build build -j"$jobs"

echo "== static analysis (clang-tidy, over the normal build)"
JOBS=$jobs bash tools/tidy.sh build

echo "== normal build's tests"
(cd build && ctest -j"$jobs" --timeout 600)

echo "== sanitizer build (clang, ASan + UBSan)"
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DOSPREL_SANITIZE=ON -DOSPREL_BENCHMARKS=OFF -DOSPREL_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest -j"$jobs" --timeout 900)
