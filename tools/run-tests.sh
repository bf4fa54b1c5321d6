#!/usr/bin/env bash
# Checks the formatting, then builds and runs the whole test suite twice: once
# in the normal build, which the static analyser also reads, once in a clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Both builds treat
# warnings as errors. Both carry line tables only for debug information: what
# a backtrace and a sanitizer's report need, at two thirds of the compile cost.
#
# Both builds compile through ccache, whose folder lies outside the checkout
# (~/.cache/ccache, or CCACHE_DIR), so that every checkout on the machine
# shares it: paths below the checkout count as relative to it, and the folder
# a compiler ran in does not count. A cache ccache cannot use means building
# without it. The analyser keeps its own cache (tools/tidy.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
probe=$(mktemp -d)
if ! echo 'int main() { return 0; }' >"$probe/probe.cpp" ||
  ! ccache c++ -c "$probe/probe.cpp" -o "$probe/probe.o" 2>"$probe/error"; then
  echo "warning: building without the compiler cache: $(cat "$probe/error")" >&2
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
rm -rf "$probe"

echo "== formatting"
bash tools/format.sh --check

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSPREL_WERROR=ON -DOSPREL_LINE_TABLES_ONLY=ON \
  "${launcher[@]}" >/dev/null
cmake --build build -j"$jobs"

echo "== static analysis (clang-tidy, over the normal build)"
JOBS=$jobs bash tools/tidy.sh build

echo "== normal build's tests"
(cd build && ctest -j"$jobs" --timeout 600)

echo "== sanitizer build (clang, ASan + UBSan)"
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DOSPREL_SANITIZE=ON -DOSPREL_BENCHMARKS=OFF -DOSPREL_WERROR=ON -DOSPREL_LINE_TABLES_ONLY=ON \
  "${launcher[@]}" >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest -j"$jobs" --timeout 900)
