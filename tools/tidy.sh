#!/usr/bin/env bash
# Runs the pinned clang-tidy, with the checks of the .clang-tidy files, over
# the project's own translation units in a configured and built build folder
# (the generated sources there come from our generators and are left out; the
# build must have run so that they and the headers they feed exist). A unit
# compiled inside a unity build is analysed by itself, with its program's flags.
#   tools/tidy.sh [build folder]     default: build
# Fails when any check reports; JOBS sets how many run at once (default: nproc).
#
# A unit found clean is remembered by the hash of what decides its analysis:
# the analyser's version, the .clang-tidy files, the unit's flags and its
# preprocessed text with comments (so NOLINT too), the checkout's path taken
# out. Such a unit is not analysed again; any change to one of them, and a
# missing, unreadable or unwritable cache, means it is. The cache is
# $OSPREL_TIDY_CACHE, else $XDG_CACHE_HOME/osprel/tidy, else ~/.cache/osprel/tidy;
# removing that folder clears it.
set -euo pipefail

CLANG_TIDY=${CLANG_TIDY:-clang-tidy-14}
CLANG=${CLANG:-clang++-14}
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
jobs=${JOBS:-$(nproc)}
cache=${OSPREL_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/osprel/tidy}

for tool in "$CLANG_TIDY" "$CLANG"; do
  if ! command -v "$tool" >/dev/null; then
    echo "error: $tool not found; run tools/install-deps.sh" >&2
    exit 2
  fi
done
if [ ! -f "$build/compile_commands.json" ]; then
  echo "error: $build/compile_commands.json not found; configure and build first" >&2
  exit 2
fi

# Our own code is what lies in the folders git knows at the top level; build
# folders are never among them.
escape() { sed 's/[][\\.*^$+?(){}|]/\\&/g'; }
mapfile -t tops < <(git ls-files --cached --others --exclude-standard | sed -n 's|/.*||p' | sort -u | escape)
own="^$(printf '%s' "$root" | escape)/($(IFS='|'; echo "${tops[*]}"))/"

# The units, each with its own compile command: a unity source stands for the
# sources it includes. The commands go to a database of their own.
database=$(mktemp -d)
trap 'rm -rf "$database"' EXIT
mapfile -d '' units < <(python3 - "$build/compile_commands.json" "$own" "$database" <<'EOF'
import json, os, re, shlex, sys
own = re.compile(sys.argv[2])
units = {}
for entry in json.load(open(sys.argv[1])):
    path = entry["file"]
    sources = [path]
    if re.search(r"/Unity/unity_[^/]*\.(c|cxx)$", path):
        sources = re.findall(r'^#include "(.*)"$', open(path).read(), re.M)
    for source in sources:
        if own.match(source) and source.endswith((".c", ".cpp")) and source not in units:
            args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
            units[source] = {"directory": entry["directory"], "file": source,
                             "arguments": [source if a == path else a for a in args]}
json.dump(list(units.values()), open(os.path.join(sys.argv[3], "compile_commands.json"), "w"))
for source in units:
    sys.stdout.write(source + "\0")
EOF
)
[ ${#units[@]} -eq 0 ] && { echo "error: no translation units found in $build" >&2; exit 2; }

# What every unit's key shares: the analyser, its checks and how it is run.
config=$({
  "$CLANG_TIDY" --version
  "$CLANG" --version
  git ls-files -z --cached --others --exclude-standard -- '.clang-tidy' '**/.clang-tidy' | xargs -0 -r sha256sum
  printf '%s\n' "${tops[@]}"
} | sha256sum | cut -c1-64)

# One unit: its key, then the analysis unless the key is known clean. Each
# report is printed whole, without clang's count of warnings.
export CLANG_TIDY CLANG root cache config database own
if ! printf '%s\0' "${units[@]}" | xargs -0 -n 1 -P "$jobs" python3 -c '
import hashlib, json, os, re, subprocess, sys
unit = sys.argv[1]
root, cache, database = os.environ["root"], os.environ["cache"], os.environ["database"]
entry = next(e for e in json.load(open(os.path.join(database, "compile_commands.json"))) if e["file"] == unit)
# The flags that decide the text, without the output and dependency files.
flags, skip = [], False
for arg in entry["arguments"][1:]:
    if skip:
        skip = False
    elif arg in ("-o", "-MT", "-MF", "-MQ"):
        skip = True
    elif arg not in ("-c", "-MD", "-MMD", unit):
        flags.append(arg)
key = None
text = subprocess.run([os.environ["CLANG"], *flags, "-E", "-C", "-o", "-", unit], cwd=entry["directory"],
                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
if text.returncode == 0:
    digest = hashlib.sha256(os.environ["config"].encode())
    digest.update("\0".join(flags).replace(root, "@root@").encode())
    digest.update(text.stdout.replace(root.encode(), b"@root@"))
    key = digest.hexdigest()
marker = os.path.join(cache, key[:2], key) if key else None
try:
    if marker and open(marker).read() == key:
        sys.exit(0)
except OSError:
    pass
run = subprocess.run([os.environ["CLANG_TIDY"], "-p", database, "--quiet", "--header-filter=" + os.environ["own"], unit],
                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
report = [line for line in run.stdout.splitlines()
          if not re.fullmatch(r"[0-9]+ (warning|error)s? (and [0-9]+ errors? )?generated\.", line)]
if report:
    print("\n".join(report), flush=True)
if run.returncode == 0 and not report and marker:
    try:
        os.makedirs(os.path.dirname(marker), exist_ok=True)
        with open("%s.%d" % (marker, os.getpid()), "w") as out:
            out.write(key)
        os.replace("%s.%d" % (marker, os.getpid()), marker)
    except OSError:
        pass
sys.exit(1 if run.returncode else 0)
'; then
  echo "clang-tidy: findings above (fix them, or NOLINT(check): why on the line)" >&2
  exit 1
fi
