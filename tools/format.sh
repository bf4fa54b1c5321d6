#!/usr/bin/env bash
# Formats every C and C++ file of ours (the files git tracks and the new ones
# it does not ignore, so a file not yet staged is formatted and checked too;
# build folders are ignored) with the pinned clang-format, in the style of the
# root .clang-format.
#   tools/format.sh            rewrite the files in place
#   tools/format.sh --check    change nothing; show where each file drifts and fail
# JOBS sets how many run at once (default: nproc).
set -euo pipefail

CLANG_FORMAT=${CLANG_FORMAT:-clang-format-14}
cd "$(dirname "$0")/.."

mode=fix
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "error: $CLANG_FORMAT not found; run tools/install-deps.sh" >&2
  exit 2
fi

# --deduplicate: a file in a merge conflict is listed once, not once per stage.
mapfile -d '' listed < <(git ls-files -z --cached --others --exclude-standard --deduplicate -- \
  '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' ':!:third_party/**' ':!:build*/**')
# A tracked file deleted from the working tree is not there to format.
files=()
for f in "${listed[@]}"; do
  if [ -f "$f" ]; then files+=("$f"); fi
done
[ ${#files[@]} -eq 0 ] && exit 0
jobs=${JOBS:-$(nproc)}

if [ "$mode" = fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$jobs" "$CLANG_FORMAT" -i --style=file
  exit 0
fi

# The first place each file drifts, as clang-format says it: file:line:column,
# the line and a caret. One write per file, so that the runs do not interleave.
mapfile -d '' drifting < <(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" sh -c '
  if ! message=$("$0" --style=file --dry-run -Werror "$1" 2>&1 >/dev/null); then
    printf "%s\n\0" "$(printf "%s\n" "${message:-$1: clang-format failed}" | head -n 3 | sed "s/^/  /")"
  fi' "$CLANG_FORMAT" | sort -z)
if [ ${#drifting[@]} -ne 0 ]; then
  echo "These files are not formatted (run tools/format.sh):" >&2
  printf '%s' "${drifting[@]}" >&2
  exit 1
fi
