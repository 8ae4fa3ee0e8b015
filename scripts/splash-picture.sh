#!/usr/bin/env bash
# Renders the start-up window's picture (src/ui/resources/splash.png) with the Qt of this machine:
# the style's computer icon asked for at 64 x 64 (where the icon theme has no computer icon, Qt's
# own picture, 16 x 16). The program builds the file in; run this only to make it again.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release --target ui_splash_picture
QT_QPA_PLATFORM=offscreen build/release/tests/ui_splash_picture src/ui/resources/splash.png
