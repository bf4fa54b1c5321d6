#!/usr/bin/env bash
# Runs the pinned clang-tidy, with the checks of the root .clang-tidy, over the
# project's own translation units in a configured and built build folder (the
# generated sources there come from our generators and are left out; the
# build must have run so that they and the headers they feed exist).
#   tools/tidy.sh [build folder]     default: build
# Fails when any check reports; JOBS sets how many run at once (default: nproc).
set -euo pipefail

CLANG_TIDY=${CLANG_TIDY:-clang-tidy-14}
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
jobs=${JOBS:-$(nproc)}

if ! command -v "$CLANG_TIDY" >/dev/null; then
  echo "error: $CLANG_TIDY not found; run tools/install-deps.sh" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "error: $build/compile_commands.json not found; configure and build first" >&2
  exit 2
fi

# Our own code is what lies in the folders git knows at the top level; build
# folders are never among them.
escape() { sed 's/[][\\.*^$+?(){}|]/\\&/g'; }
mapfile -t tops < <(git ls-files --cached --others --exclude-standard | sed -n 's|/.*||p' | sort -u | escape)
own="^$(printf '%s' "$root" | escape)/($(IFS='|'; echo "${tops[*]}"))/"

mapfile -d '' units < <(python3 - "$build/compile_commands.json" "$own" <<'EOF'
import json, re, sys
own = re.compile(sys.argv[2])
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = entry["file"]
    if own.match(path) and path.endswith((".c", ".cpp")) and path not in seen:
        seen.add(path)
        sys.stdout.write(path + "\0")
EOF
)
[ ${#units[@]} -eq 0 ] && { echo "error: no translation units found in $build" >&2; exit 2; }

# Each unit's report is printed whole, without clang's count of warnings.
report='out=$("$@" 2>&1); rc=$?
[ -n "$out" ] && printf "%s\n" "$out" | grep -Ev "^[0-9]+ (warning|error)s? (and [0-9]+ errors? )?generated\.$"
exit $rc'
if ! printf '%s\0' "${units[@]}" | xargs -0 -n 1 -P "$jobs" \
  sh -c "$report" tidy "$CLANG_TIDY" -p "$build" --quiet --header-filter="$own"; then
  echo "clang-tidy: findings above (fix them, or NOLINT(check): why on the line)" >&2
  exit 1
fi
