#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch folder and runs what
# it holds: korvix-cli on an installed example, the Python module imported from the package,
# the desktop entry validated; then checks Depends and has lintian look for errors.
# Usage: scripts/test-package.sh BUILD_FOLDER SCRATCH_FOLDER
set -euo pipefail
build=$(realpath "$1")
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(realpath "$scratch")

fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack failed"; }
debs=("$scratch"/out/korvix_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single korvix_*.deb in $scratch/out"
deb=${debs[0]}
echo "package: $(basename "$deb")"
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "korvix_${version}_${arch}.deb" ] || fail "the file is not named korvix_VERSION_ARCH.deb"

root=$scratch/root
dpkg-deb -x "$deb" "$root"

# The packaged batch program solves an installed example.
for f in usr/bin/korvix usr/bin/korvix-cli usr/share/korvix/examples/01-coal-gasifier.kos \
         usr/share/doc/korvix/copyright usr/share/doc/korvix/changelog.gz usr/share/doc/korvix/user-guide.md \
         usr/share/doc/korvix/python.md usr/share/applications/korvix.desktop \
         usr/share/icons/hicolor/scalable/apps/korvix.svg usr/share/mime/packages/korvix.xml \
         usr/share/man/man1/korvix-cli.1.gz usr/share/korvix/examples/python/sweep_oxygen.py \
         usr/lib/python3/dist-packages/korvix/__init__.py; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
work=$scratch/work
mkdir -p "$work/config"
(cd "$work" && XDG_CONFIG_HOME="$work/config" "$root/usr/bin/korvix-cli" run \
    "$root/usr/share/korvix/examples/01-coal-gasifier.kos" --no-autosave >"$work/run.txt" 2>"$work/run.err") \
  || { cat "$work/run.err"; fail "the packaged korvix-cli did not solve example 1"; }
grep -q "^Result      : converged" "$work/run.txt" || fail "the packaged korvix-cli did not report a converged run"

# The packaged Python module, imported from the package and nowhere else.
(cd "$work" && XDG_CONFIG_HOME="$work/config" PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -c "
import sys, korvix
assert korvix.__file__.startswith('$root/'), korvix.__file__
r = korvix.Case.read('$root/usr/share/korvix/examples/01-coal-gasifier.kos').run()
assert r.converged, r.status
print('python module: example 1', r.status, 'in', r.iterations, 'iterations')
") || fail "the packaged Python module did not import or run"

desktop-file-validate "$root/usr/share/applications/korvix.desktop" || fail "the desktop entry is not valid"

# Depends: computed from the binaries (Qt, the C++ library) and the Python module's own.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=" $(sed -E 's/ \([^)]*\)//g; s/,//g' <<<"$depends") "
for p in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 libqt6charts6 python3 python3-numpy; do
  [[ "$names" == *" $p "* ]] || fail "Depends lacks $p"
done

# lintian: no errors; the warnings are listed.
if command -v lintian >/dev/null; then
  lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$scratch/lintian.txt" || fail "lintian reports errors"
else
  fail "lintian is not installed (scripts/install-deps.sh test)"
fi
echo "package test passed"
