#!/usr/bin/env bash
# Configures one of the test command's build folders, as tools/run-tests.sh
# does, so that a stage run by hand builds the same objects:
#   tools/configure-build.sh normal       build/: RelWithDebInfo, GCC
#   tools/configure-build.sh sanitizer    build-asan/: clang with ASan + UBSan
# then `cmake --build build -j"$JOBS"` and `(cd build && ctest)`. Both treat
# warnings as errors and carry line tables only for debug information: what a
# backtrace and a sanitizer's report need, at two thirds of the compile cost.
#
# Both compile through ccache, whose cache lies outside the checkout
# (CCACHE_DIR, else $XDG_CACHE_HOME/ccache, else ~/.cache/ccache), so that
# every checkout on the machine shares it: paths below the checkout count as
# relative to it, and the folder a compiler ran in does not count. The build
# folder's compiler launcher carries those two settings itself, so every build
# of it, by the test command or by hand, shares the cache alike. A cache
# ccache cannot use means building without it.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  normal)
    folder=build
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    compilers=()
    ;;
  sanitizer)
    folder=build-asan
    options=(-DCMAKE_BUILD_TYPE=Debug -DOSPREL_SANITIZE=ON -DOSPREL_BENCHMARKS=OFF)
    compilers=(CC=clang CXX=clang++)
    ;;
  *) echo "usage: $0 normal|sanitizer" >&2; exit 2 ;;
esac

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
launcher="$(command -v cmake);-E;env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1;ccache"
if ! echo 'int main() { return 0; }' >"$probe/probe.cpp" ||
  ! ccache c++ -c "$probe/probe.cpp" -o "$probe/probe.o" 2>"$probe/error"; then
  echo "warning: building without the compiler cache: $(cat "$probe/error")" >&2
  launcher=
fi

env "${compilers[@]}" cmake -S . -B "$folder" "${options[@]}" -DOSPREL_WERROR=ON -DOSPREL_LINE_TABLES_ONLY=ON \
  "-DCMAKE_C_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" >/dev/null
