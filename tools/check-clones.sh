#!/usr/bin/env bash
# Checks what the test command's builds promise of clones that share the
# caches: two clones of the checkout's commit, side by side in a new folder of
# mode 0700, each configured and built as tools/run-tests.sh does (the second
# mostly from the compiler cache the first filled), then
#   - no file of the second's build folders names a path of the first, and
#     no object's debug information names the second's own folder;
#   - the analyser passes in the second, then fails on a finding planted in a
#     header that a test's unity unit includes through "..";
#   - a Debug build compiles the test programs at -O0, the normal build at -Og,
#     the sanitizer build at -O0.
#   tools/check-clones.sh [folder]    the clones' folder is made in it (default: $TMPDIR, else /tmp)
# JOBS sets the parallel jobs (default: nproc). The folder is removed when
# every check passes and kept for a look when one fails.
set -euo pipefail
cd "$(dirname "$0")/.."
export JOBS=${JOBS:-$(nproc)}
commit=$(git rev-parse HEAD)
work=$(mktemp -d "${1:-${TMPDIR:-/tmp}}/osprel-clones.XXXXXX")
first=$work/first
second=$work/second
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for clone in "$first" "$second"; do
  echo "== $clone: clone of $commit, both builds"
  git clone -q --no-checkout "$PWD" "$clone"
  git -C "$clone" checkout -q --detach "$commit"
  (cd "$clone" &&
    bash tools/configure-build.sh normal && cmake --build build -j"$JOBS" >/dev/null &&
    bash tools/configure-build.sh sanitizer && cmake --build build-asan -j"$JOBS" >/dev/null)
done

echo "== the second's build folders and the first's paths"
mapfile -t named < <(grep -rlF -- "$first/" "$second/build" "$second/build-asan" || true)
[ ${#named[@]} -eq 0 ] || fail "${#named[@]} files of the second clone name the first, e.g. ${named[*]:0:5}"
mapfile -t named < <(find "$second/build" "$second/build-asan" -name '*.o' ! -name '*_BuildPaths.cpp.o' \
  -exec sh -c 'for o; do readelf --string-dump=.debug_str --string-dump=.debug_line_str "$o" 2>/dev/null |
    grep -qF "$0/" && echo "$o"; done' "$second" {} + || true)
[ ${#named[@]} -eq 0 ] || fail "${#named[@]} objects' debug information names the second clone, e.g. ${named[*]:0:5}"

echo "== the analyser, then a finding in a header reached through .."
(cd "$second" && bash tools/tidy.sh build >/dev/null 2>&1) || fail "the analyser fails in a clean clone"
probe=tests/RVX/RVX/Shell/TidyProbe.h
includer=tests/RVX/RVX/PrinterFeedBackPDE/PrinterFeedBackPeerTest.cpp
cat >"$second/$probe" <<'EOF'
#pragma once
#include <string>
#include <utility>
inline std::size_t TidyProbe()
{
    std::string moved = "probe";
    std::string taken = std::move(moved);
    return moved.size() + taken.size();
}
EOF
sed -i '1i #include "../Shell/TidyProbe.h"' "$second/$includer"
if (cd "$second" && bash tools/tidy.sh build >"$work/tidy.log" 2>&1); then
  fail "the analyser passes a use after move in $probe"
elif ! grep -q "PrinterFeedBackPDE/\.\./Shell/TidyProbe\.h:[0-9]*:[0-9]*: .*used after it was moved" "$work/tidy.log"; then
  fail "the analyser failed without the planted finding: $(head -n 5 "$work/tidy.log")"
fi
git -C "$second" checkout -q -- "$includer"
rm "$second/$probe"

echo "== the test programs' optimisation in each build"
cmake -S "$second" -B "$second/build-debug" -DCMAKE_BUILD_TYPE=Debug >/dev/null
for want in build=-Og build-asan=-O0 build-debug=-O0; do
  python3 - "$second/${want%%=*}/compile_commands.json" "${want#*=}" <<'EOF' || fail "${want%%=*}: test programs not at ${want#*=}"
import json, re, shlex, sys
units = [e for e in json.load(open(sys.argv[1])) if re.search(r"/tests/.*/Unity/unity_", e["file"])]
wrong = [e["file"] for e in units
         if [a for a in shlex.split(e["command"]) if re.fullmatch(r"-O.*", a)][-1:] != [sys.argv[2]]]
if not units or wrong:
    print("%d test units, %d not at %s, e.g. %s" % (len(units), len(wrong), sys.argv[2], wrong[:3]), file=sys.stderr)
    sys.exit(1)
EOF
done

if [ $failures -ne 0 ]; then
  echo "$failures checks failed; the clones are kept in $work" >&2
  exit 1
fi
rm -rf "$work"
echo "every check passed"
