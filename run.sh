#!/usr/bin/env bash
# Installs what is missing, builds Korvix (Release) and starts it in the folder it is called
# from, so that file names are taken from there and the autosaves SAVE.kos and LAST.kos go there.
#
#   ./run.sh                the desktop program
#   ./run.sh FILE           the desktop program, opening FILE
#   ./run.sh COMMAND ...    the batch program korvix-cli (run, report, fuel, sweep, merge, check,
#                           stream, equilibrium, kp, help, or an option such as --help)
#
# Without a display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM), or before the desktop program
# is built, it says so and uses korvix-cli: example 1 is run, or FILE is run (.kos), calculated
# (.kof) or printed (.kog). What the build prints goes to standard error, so standard output
# holds only what the program prints.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cli="$repo/build/release/korvix-cli"
gui="$repo/build/release/korvix"

if ! (
  cd "$repo"
  scripts/install-deps.sh build
  cmake --preset release -G Ninja
  cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"
) >&2; then
  echo "run.sh: the build failed (see above)" >&2
  exit 1
fi
if [ ! -x "$cli" ]; then
  echo "run.sh: the build made no $cli" >&2
  exit 1
fi

# A first argument that is a command or an option is meant for the batch program.
case "${1:-}" in
  run | report | fuel | sweep | merge | check | stream | equilibrium | kp | help | -*) exec "$cli" "$@" ;;
esac

if [ -x "$gui" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; }; then
  exec "$gui" "$@"
fi
if [ -x "$gui" ]; then
  reason="no display to show the desktop program (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are not set)"
else
  reason="the desktop program is not built ($gui)"
fi

if [ $# -eq 0 ]; then
  echo "run.sh: $reason; running example 1 with korvix-cli instead." >&2
  exec "$cli" run "$repo/examples/01-coal-gasifier.kos" --no-autosave
fi
if [ $# -eq 1 ]; then
  case "$1" in
    *.kos | *.KOS) command=run ;;
    *.kof | *.KOF) command=fuel ;;
    *.kog | *.KOG) command=stream ;;
    *) command="" ;;
  esac
  if [ -n "$command" ]; then
    echo "run.sh: $reason; korvix-cli $command $1 instead." >&2
    exec "$cli" "$command" "$1"
  fi
fi
echo "run.sh: $reason. The batch program takes a command: ./run.sh run CASE.kos, ./run.sh --help" >&2
exit 64
