#!/usr/bin/env bash
# Fails when a C++ file in src/, tests/, bench/ or fuzz/ is not formatted as .clang-format says,
# and names each such file. Usage: scripts/check-format.sh [clang-format program]
set -euo pipefail
cd "$(dirname "$0")/.."
format=${1:-${CLANG_FORMAT:-clang-format}}
command -v "$format" >/dev/null || { echo "check-format: $format not found (scripts/install-deps.sh test)" >&2; exit 2; }

mapfile -d '' files < <(git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                                        'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
[ ${#files[@]} -gt 0 ] || { echo "check-format: no files found" >&2; exit 2; }

unformatted=()
for f in "${files[@]}"; do
  "$format" --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}" >&2
  echo "check-format: ${#unformatted[@]} of ${#files[@]} files differ from .clang-format ($format -i FILE formats one)" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
