#!/usr/bin/env bash
# Installs the Debian packages Korvix needs to build and test, when they are missing.
# Usage: scripts/install-deps.sh [build|test]
set -euo pipefail

packages=(g++ cmake ninja-build make libgtest-dev libgmock-dev googletest libbenchmark-dev
          qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev fonts-liberation)
if [ "${1:-build}" = test ]; then
  # libxcb1-dev: the X client of the start-up benchmark (bench/startup), built with the tests.
  # clang-format, clang-tidy: scripts/check-format.sh and scripts/run-clang-tidy.sh.
  packages+=(clang libclang-rt-dev locales poppler-utils desktop-file-utils xvfb openbox
             pybind11-dev python3-pybind11 python3-dev python3-numpy python3-pytest lintian
             libxcb1-dev g++-mingw-w64-x86-64-posix wine wine64
             clang-format clang-tidy)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt_get=(sudo apt-get)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  # sudo asks for the password on the terminal.
  apt_get=(sudo apt-get)
else
  echo "Korvix needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -qq || true
"${apt_get[@]}" install -y -qq "${missing[@]}"
