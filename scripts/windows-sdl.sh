#!/usr/bin/env bash
# Builds SDL2 for 64-bit Windows as a static library, from Debian's own source
# package at the version of the libsdl2-dev that the Linux build uses, and
# prints the folder that holds its SDL2Config.cmake. The result is kept in a
# cache folder keyed on the SDL and compiler versions, so that later runs only
# print the folder.
#   usage: scripts/windows-sdl.sh CMAKE_TOOLCHAIN_FILE
set -euo pipefail

toolchain=$(realpath "${1:?usage: windows-sdl.sh TOOLCHAIN_FILE}")
compiler=x86_64-w64-mingw32-gcc-posix
# The native package's version: with another architecture's libsdl2-dev beside
# it, the bare name would answer once for each.
version=$(dpkg-query -W -f='${Version}' "libsdl2-dev:$(dpkg --print-architecture)")
compiler_version=$("$compiler" -dumpfullversion 2>/dev/null || "$compiler" -dumpversion)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/circlebench
key="sdl2-${version//[^A-Za-z0-9.+-]/_}-mingw-$compiler_version"
prefix="$cache_root/$key"
config_dir="$prefix/lib/cmake/SDL2"

if [ -f "$config_dir/SDL2Config.cmake" ] && [ -f "$prefix/.complete" ]; then
  echo "$config_dir"
  exit 0
fi

# apt-get source through a private apt configuration that adds deb-src to the
# machine's own sources: the machine's configuration stays as it is.
# shellcheck source=private-apt.sh
source "$(dirname "$0")/private-apt.sh"
private_apt "$cache_root/apt-source"
apt-cache showsrc libsdl2 2>/dev/null | grep -qx "Version: $version" ||
  { echo "windows-sdl: Debian's sources have no libsdl2=$version" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/sdl2-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "windows-sdl: building SDL2 $version for Windows into $prefix (a few minutes, once)" >&2
(cd "$work" && apt-get source -qq "libsdl2=$version" >&2 2>/dev/null || apt-get source -q "libsdl2=$version" >&2)
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
[ -n "$src" ] || { echo "windows-sdl: apt-get source left no libsdl2 folder" >&2; exit 1; }

rm -rf "$prefix"
cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
cmake --build "$work/build" >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
echo "$config_dir"
