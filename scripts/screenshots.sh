#!/usr/bin/env bash
# Takes the user guide's pictures of the desktop program (docs/images/korvix-*.png) from the
# program itself, on a virtual X display, with example 1 solved.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release --target ui_screenshots ui_extra_screenshots
mkdir -p docs/images
xvfb-run -a -s "-screen 0 1280x1024x24" build/release/tests/ui_screenshots examples/01-coal-gasifier.kos docs/images
# The fuel window, the wizard, the plots, the print preview, a study, the template page and the
# help window.
xvfb-run -a -s "-screen 0 1280x1024x24" build/release/tests/ui_extra_screenshots examples docs/images
