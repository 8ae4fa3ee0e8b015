#!/usr/bin/env bash
# Checks that every C++ file is formatted as .clang-format says, then builds Korvix and runs
# every test: a Release build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows build's tests and every
# example under Wine (when Wine is installed), then each fuzz target for a short time.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

scripts/install-deps.sh test
jobs=$(nproc 2>/dev/null || echo 2)
# Each fuzz target runs for a short bounded time: 20 s, or 10 s on a machine of two cores or
# fewer, where the builds take most of the run.
if [ "$jobs" -le 2 ]; then fuzz_seconds=${KORVIX_FUZZ_SECONDS:-10}; else fuzz_seconds=${KORVIX_FUZZ_SECONDS:-20}; fi

echo "== Format (clang-format)"
scripts/check-format.sh

echo "== Release build and tests"
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake --preset sanitize -G Ninja >/dev/null
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset sanitize -j "$jobs"

echo "== Windows build (MinGW-w64) and its tests under Wine"
if command -v wine >/dev/null 2>&1 && command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  cmake --preset windows -G Ninja >/dev/null
  # The programs the step runs, not the whole tree: the core's tests and korvix-cli.exe.
  cmake --build --preset windows -j "$jobs" --target korvix-cli casemodel_tests properties_tests \
    streams_tests equations_tests solver_tests files_tests
  # A Wine of its own under build/, quiet and without windows: no display, no Mono or Gecko
  # installers, no menu entries.
  export WINEPREFIX="$root/build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # One server for every Wine program of the step, kept until the step ends: a server that quits
  # when its last program ends can take the next program's connection down with it. It is
  # started before wineboot, so that the services wineboot starts belong to it and no test
  # program starts them again (they would hold the test's output open).
  mkdir -p "$WINEPREFIX"
  timeout 60 wineserver -k >/dev/null 2>&1 || true
  timeout 60 wineserver -p >/dev/null 2>&1 || { echo "wineserver could not be started" >&2; exit 1; }
  (unset DISPLAY WAYLAND_DISPLAY; timeout 300 wineboot --init >/dev/null 2>&1) ||
    { echo "wineboot failed" >&2; exit 1; }
  status=0
  (unset DISPLAY WAYLAND_DISPLAY
   ctest --test-dir build/windows -j "$jobs" --timeout 300 --output-on-failure &&
   scripts/windows-examples.sh build/release/korvix-cli build/windows/korvix-cli.exe build/windows/examples) ||
    status=$?
  timeout 60 wineserver -k >/dev/null 2>&1 || true
  [ "$status" -eq 0 ] || exit "$status"
  unset WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
else
  echo "(skipped: Wine or MinGW-w64 is not installed)"
fi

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
