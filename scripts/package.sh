#!/usr/bin/env bash
# Builds the Debian package: a Release build for the prefix /usr (programs, data, icons; no
# tests, no level screenshots), then CPack's DEB generator, then the checks Debian's own
# tools make: lintian must report no error, desktop-file-validate must pass on the menu
# entry and appstreamcli on the AppStream metadata.
# Usage: scripts/package.sh [build folder]   (default: build-package; the package lands in
# <build folder>/package/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-package"}
mkdir -p "$build"
build=$(cd "$build" && pwd)

bash "$root/scripts/setup.sh" --packages-only

launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Debian's hardening flags (fortified functions, stack protector, read-only relocations
# bound at start),
# as a Debian package's build would use them; without debug information, which the
# package strips anyway and which only slows the build.
eval "$(cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
CFLAGS="${CFLAGS//-g /} $CPPFLAGS"
CXXFLAGS="${CXXFLAGS//-g /} $CPPFLAGS"
# Given as settings, not only through the environment, so that a build folder configured
# before takes them too.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DORVANTA_BUILD_TESTS=OFF -DORVANTA_LEVEL_SCREENSHOTS=OFF "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS"
cmake --build "$build"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB)

deb=$(ls "$build"/package/orvanta3_*.deb)
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --info "$deb"

# lintian runs as root in CI, which it only warns about. Its errors fail the build; its
# warnings and notes are shown.
status=0
lintian --fail-on error --info --display-info "$deb" > "$build/package/lintian.txt" 2>&1 || status=$?
cat "$build/package/lintian.txt"
if [ "$status" != 0 ]; then
  echo "package.sh: lintian reports errors (exit status $status)" >&2
  exit 1
fi
desktop-file-validate "$root/dist/orvanta3.desktop" && echo "desktop-file-validate: orvanta3.desktop passes"
appstreamcli validate --no-net "$root/dist/"*.metainfo.xml
echo "package.sh: $deb is ready"
