#!/usr/bin/env bash
# Installs the Debian packages the build and the test peers need; only what is missing.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config zlib1g-dev libjsoncpp-dev libboost-dev libxml2-dev
  libsnmp-dev libcups2-dev libcairo2-dev libpango1.0-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # the formatter, pinned so that everyone formats alike (tools/format.sh)
  clang-format-14
  # the static analyser, pinned for the same reason (tools/tidy.sh)
  clang-tidy-14
  # the compiler cache of tools/run-tests.sh
  ccache
  # test peers; poppler-utils is also what installed queues need for PDF jobs
  # with a watermark or tab sheets (the filter converts them with pdftops)
  cups cups-client cups-filters snmpd snmp libxml2-utils ghostscript
  poppler-utils python3 fonts-urw-base35
  # producers whose real output the page-range tests print
  enscript groff-base
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
