#!/usr/bin/env bash
# Installs what is missing, builds Korvix (Release) and starts it. Arguments are passed to the
# program; without a desktop program yet, it starts the batch program korvix-cli.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh build
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"

if [ -x build/release/korvix ]; then
  exec build/release/korvix "$@"
fi
echo "The desktop program is not built yet; starting the batch program korvix-cli." >&2
if [ -x build/release/korvix-cli ]; then
  exec build/release/korvix-cli "${@:---help}"
fi
echo "The core library is built (build/release); no program to start yet." >&2
