#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds the game into build/game/.
# Usage: scripts/setup.sh [build folder]   (default: build)
#        scripts/setup.sh --packages-only  (installs, builds nothing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages_only=false
if [ "${1:-}" = --packages-only ]; then
  packages_only=true
  shift
fi
build=${1:-"$root/build"}

# clang with its sanitizer and fuzzer runtimes and valgrind serve the robustness checks
# (scripts/sanitize.sh, fuzz-short.sh, soak.sh); Xvfb, xdotool and Mesa's software OpenGL
# the tests of the real window; dpkg-dev, file, lintian, desktop-file-utils and appstream
# build and check the Debian package (scripts/package.sh).
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libvorbis-dev libpng-dev
          libjpeg-dev zlib1g-dev libgtest-dev libbenchmark-dev python3 clang libclang-rt-14-dev valgrind
          xvfb xauth xdotool libgl1-mesa-dri dpkg-dev file lintian desktop-file-utils appstream)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

$packages_only && exit 0
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
