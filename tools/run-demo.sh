#!/usr/bin/env bash
# Builds the driver and prints the bundled sample PostScript job through the
# real CUPS cupsfilter with a build-generated PPD (no installation needed):
# the output is the JDF job ticket followed by the document.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

ppd=build/ppd/Dovrin.ppd
job=tools/demo/sample-job.ps
out=$(mktemp)
trap 'rm -f "$out"' EXIT
prefix=com.vek.print.printsettings.
echo "== cupsfilter -p $ppd $job (staple, punch, fold, A4, two-sided, 2 copies)"
/usr/sbin/cupsfilter -p "$ppd" -m printer/osprel -e -n 2 \
  -o "${prefix}Binding=StapleTopLeft" \
  -o "${prefix}Punchhole='2 left'" \
  -o "${prefix}Folding=Half-fold" \
  -o PageSize=A4 -o sides=two-sided-long-edge \
  "$job" >"$out" 2>/dev/null
echo "== the start of the output ($(wc -c <"$out") bytes):"
head -c 3000 "$out"
echo
echo "..."
echo "== the document follows the ticket unchanged:"
grep -a -n -m1 '^%!PS' "$out" || true
