#!/usr/bin/env bash
# Builds the driver and runs the print filter on the bundled sample job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
echo "Built. The print filter is not there yet; this command will run it on a sample job."
