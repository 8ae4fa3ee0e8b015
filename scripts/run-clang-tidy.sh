#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the project's own sources in the release build's compile
# database and prints what it finds; exits non-zero when it finds anything.
# Usage: scripts/run-clang-tidy.sh [-jN] [FILE-REGEX]   (build the release preset first; -j3 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=3
if [[ ${1:-} == -j* ]]; then jobs=${1#-j}; shift; fi
filter=${1:-}
build=build/release
[ -f "$build/compile_commands.json" ] || {
  echo "run-clang-tidy: no $build/compile_commands.json: cmake --preset release -G Ninja first" >&2; exit 2; }
tidy=$(command -v clang-tidy) || { echo "run-clang-tidy: clang-tidy not found (scripts/install-deps.sh test)" >&2; exit 2; }
runner=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)

# clang reads the database GCC compiles with: flags only GCC knows are left out, and -Werror, so
# that a compiler warning clang has and GCC has not is reported instead of stopping the file.
# Qt's generated files (moc, resources: build/…/autogen, qrc_*) are not the project's sources.
work=$build/clang-tidy
mkdir -p "$work"
python3 - "$build/compile_commands.json" "$work/compile_commands.json" <<'PY'
import json, shlex, sys
gcc_only = {"-Wno-restrict", "-fno-fat-lto-objects", "-Werror"}
entries = []
for e in json.load(open(sys.argv[1])):
    f = e["file"]
    if "_autogen/" in f or "/qrc_" in f or "/build/" in f:
        continue
    args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
    e.pop("command", None)
    e["arguments"] = [a for a in args if a not in gcc_only and not a.startswith("-flto")]
    entries.append(e)
json.dump(entries, open(sys.argv[2], "w"), indent=1)
print(f"run-clang-tidy: {len(entries)} files", file=sys.stderr)
PY

log=$work/findings.txt
if [ -n "$runner" ]; then
  "$runner" -quiet -p "$work" -j "$jobs" -clang-tidy-binary "$tidy" ${filter:+"$filter"} >"$log" 2>"$work/stderr.txt" || true
else
  python3 -c 'import json,sys; print("\n".join(e["file"] for e in json.load(open(sys.argv[1]))))' "$work/compile_commands.json" |
    { if [ -n "$filter" ]; then grep -E -- "$filter"; else cat; fi; } |
    xargs -P "$jobs" -n 1 "$tidy" --quiet -p "$work" >"$log" 2>"$work/stderr.txt" || true
fi
# One line per finding, each once (a header's finding comes from every file that includes it);
# none in generated files (the moc output a window test includes) or the system's headers (the
# fault library defines write, rename and linkat under names of its own).
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error): ' | grep -v -e '/build/' -e '_autogen/' -e '^/usr/' |
  sort -u >"$work/summary.txt" || true
count=$(wc -l <"$work/summary.txt")
cat "$work/summary.txt"
if [ "$count" -gt 0 ]; then
  echo "run-clang-tidy: $count findings (by check:)" >&2
  grep -oE '\[[a-z0-9.,-]+\]$' "$work/summary.txt" | sort | uniq -c | sort -rn >&2
  exit 1
fi
echo "run-clang-tidy: no findings"
