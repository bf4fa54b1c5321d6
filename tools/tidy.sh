#!/usr/bin/env bash
# Runs the pinned clang-tidy, with the checks of the .clang-tidy files, over
# the project's own translation units in a configured and built build folder
# (the generated sources there come from our generators and are left out; the
# build must have run so that they and the headers they feed exist). A unity
# source of one folder whose checks leave the path-sensitive analyser out (the
# tests) is analysed whole, as it is compiled, with that folder's checks: its
# shared headers are read once, not once per source. The analyser reads only
# a unit's main file, so elsewhere each source of a unity build is analysed by
# itself, with its program's flags.
#   tools/tidy.sh [build folder]     default: build
# Fails when any check reports; JOBS sets how many run at once (default: nproc).
# Ends with one line on the cache: the units analysed, those known clean, and
# the results it could not store, with why.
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

# The units, each with its own compile command: a unity source is one unit
# (above) or stands for the sources it includes. The commands go to a database
# of their own; a whole unity source's checks and the files whose findings
# count (its sources and the headers; not the unity source's own includes of
# them), by real path, to batches.json beside it.
database=$(mktemp -d)
trap 'rm -rf "$database"' EXIT
mapfile -d '' units < <(python3 - "$build/compile_commands.json" "$own" "$database" "$CLANG_TIDY" <<'EOF'
import json, os, re, shlex, subprocess, sys
own = re.compile(sys.argv[2])
tidy = sys.argv[4]
units, batches, folders = {}, {}, {}

def folder_config(folder, source):
    """The checks that apply in folder, or None where they take in the analyser."""
    if folder not in folders:
        listed = subprocess.run([tidy, "--list-checks", source], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        dumped = subprocess.run([tidy, "--dump-config", source], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        usable = listed.returncode == 0 and dumped.returncode == 0 and "Enabled checks:" in listed.stdout
        if not usable or "clang-analyzer-" in listed.stdout:
            folders[folder] = None
        else:
            folders[folder] = "\n".join(line for line in dumped.stdout.splitlines() if line != "...")
    return folders[folder]

for entry in json.load(open(sys.argv[1])):
    path = entry["file"]
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    sources = [path]
    if re.search(r"/Unity/unity_[^/]*\.(c|cxx)$", path):
        # By path in the checkout (osprel_test) or absolute.
        sources = [os.path.join(os.getcwd(), s)
                   for s in re.findall(r'^#include "(.*)"$', open(path).read(), re.M)]
        places = {os.path.dirname(source) for source in sources}
        if sources and len(places) == 1 and all(own.match(s) and s.endswith((".c", ".cpp")) for s in sources):
            config = folder_config(places.pop(), sources[0])
            if config is not None:
                units[path] = {"directory": entry["directory"], "file": path, "arguments": args}
                batches[path] = {"config": config, "sources": sources}
                continue
    for source in sources:
        if own.match(source) and source.endswith((".c", ".cpp")) and source not in units:
            units[source] = {"directory": entry["directory"], "file": source,
                             "arguments": [source if a == path else a for a in args]}
json.dump(list(units.values()), open(os.path.join(sys.argv[3], "compile_commands.json"), "w"))
# Findings count in the checkout's own C and C++ files; a unity source's own
# lines (its includes of .cpp files) are the build's, not ours. By real path:
# a finding names its file as the include spells it (X/../Shell/Y.h).
tracked = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                         stdout=subprocess.PIPE, check=True, text=True).stdout.split("\0")
code = re.compile(r"\.(h|hh|hpp|hxx|inc|ipp|tpp|def|c|cc|cpp|cxx)$")
ours = [os.path.realpath(f) for f in sorted(tracked) if code.search(f)]
json.dump({"batches": batches, "ours": ours}, open(os.path.join(sys.argv[3], "batches.json"), "w"))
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
# report is printed whole, without clang's counts of warnings. Each unit adds
# a line to the tally: clean, or analysed and why its result was not stored.
export CLANG_TIDY CLANG root cache config database own
status=0
printf '%s\0' "${units[@]}" | xargs -0 -n 1 -P "$jobs" python3 -c '
import hashlib, json, os, re, subprocess, sys
unit = sys.argv[1]
def tally(outcome):
    with open(os.path.join(os.environ["database"], "tally"), "a") as out:
        out.write(outcome + "\n")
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
batch = json.load(open(os.path.join(database, "batches.json")))
whole = batch["batches"].get(unit)
options = ["--config=" + whole["config"]] if whole else []
key = None
text = subprocess.run([os.environ["CLANG"], *flags, "-E", "-C", "-o", "-", unit], cwd=entry["directory"],
                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
if text.returncode == 0:
    digest = hashlib.sha256(os.environ["config"].encode())
    digest.update("\0".join(flags + options).replace(root, "@root@").encode())
    digest.update(text.stdout.replace(root.encode(), b"@root@"))
    key = digest.hexdigest()
marker = os.path.join(cache, key[:2], key) if key else None
try:
    if marker and open(marker).read() == key:
        tally("clean")
        sys.exit(0)
except OSError:
    pass
run = subprocess.run([os.environ["CLANG_TIDY"], "-p", database, "--quiet", "--header-filter=" + os.environ["own"],
                      *options, unit],
                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
report = [line for line in run.stdout.splitlines()
          if not re.fullmatch(r"[0-9]+ (warning|error)s? (and [0-9]+ errors? )?generated\.", line)
          and not re.fullmatch(r"[0-9]+ warnings? treated as errors?", line)]
failed = run.returncode != 0
if whole:
    # A finding, with its notes and the lines it quotes, counts when its file
    # is ours, not when it is the unity source (its includes). A compiler error
    # always counts, and so does a failure that printed nothing.
    ours, kept, keep = set(batch["ours"]), [], True
    for line in report:
        head = re.match(r"(.+?):[0-9]+:[0-9]+: (warning|error|note): .*?(\[([^]]*)\])?$", line)
        if head and head.group(2) != "note":
            path = os.path.realpath(os.path.join(entry["directory"], head.group(1)))
            keep = path in ours or (head.group(4) or "clang-diagnostic-error").startswith("clang-diagnostic-error")
        if keep:
            kept.append(line)
    failed = bool(kept) or (failed and not report)
    report = kept
if report:
    print("\n".join(report), flush=True)
if failed or report:
    tally("analysed")
elif not marker:
    tally("analysed\tits preprocessed text, which keys it, could not be made")
else:
    try:
        os.makedirs(os.path.dirname(marker), exist_ok=True)
        with open("%s.%d" % (marker, os.getpid()), "w") as out:
            out.write(key)
        os.replace("%s.%d" % (marker, os.getpid()), marker)
        tally("analysed")
    except OSError as error:
        tally("analysed\t%s" % (error.strerror or error))
sys.exit(1 if failed else 0)
' || status=1

# The cache line: the counts, then each reason a result was not stored.
python3 - "$database/tally" "$cache" <<'TALLY' >&2
import collections, os, sys
lines = open(sys.argv[1]).read().splitlines() if os.path.exists(sys.argv[1]) else []
reasons = collections.Counter(line.split("\t", 1)[1] for line in lines if "\t" in line)
text = "clang-tidy: %d units analysed, %d known clean, %d results not stored in %s" % (
    sum(1 for line in lines if line.startswith("analysed")), lines.count("clean"), sum(reasons.values()),
    sys.argv[2])
if reasons:
    text += " (" + "; ".join("%d: %s" % (n, why) for why, n in sorted(reasons.items())) + ")"
print(text)
TALLY
if [ $status -ne 0 ]; then
  echo "clang-tidy: findings above (fix them, or NOLINT(check): why on the line)" >&2
  exit 1
fi
