#!/usr/bin/env bash
# Builds Korvix and runs every test: a Release build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a short time.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

scripts/install-deps.sh test
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${KORVIX_FUZZ_SECONDS:-20}

echo "== Release build and tests"
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake --preset sanitize -G Ninja >/dev/null
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset sanitize -j "$jobs"

echo "== Fuzz targets (${fuzz_seconds} s each)"
cmake --preset fuzz -G Ninja >/dev/null
cmake --build --preset fuzz -j "$jobs"
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds=fuzz/seeds/${name#fuzz_}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "-- $name"
  (cd "$corpus" && "$root/$target" -max_total_time="$fuzz_seconds" -timeout=5 -rss_limit_mb=2048 \
      -print_final_stats=0 "$corpus" 2>"$corpus/log") || { tail -n 60 "$corpus/log"; exit 1; }
  rm -rf "$corpus"
done

echo "All tests passed."
