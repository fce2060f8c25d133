#!/usr/bin/env bash
# Builds SDL2 as a static library for a target this machine cannot install it
# for, from Debian's own source package at the version of the libsdl2-dev that
# the Linux build uses, and prints the folder that holds its SDL2Config.cmake.
# The result is kept in a cache folder keyed on the SDL and compiler versions,
# so that later runs only print the folder.
#   usage: scripts/sdl-from-source.sh windows CMAKE_TOOLCHAIN_FILE
#          scripts/sdl-from-source.sh web
# windows: 64-bit Windows with mingw-w64; web: emscripten, whose own SDL port
# would be downloaded at build time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
target=${1:?usage: sdl-from-source.sh windows TOOLCHAIN_FILE | web}
case "$target" in
  windows)
    toolchain=$(realpath "${2:?usage: sdl-from-source.sh windows TOOLCHAIN_FILE}")
    compiler=x86_64-w64-mingw32-gcc-posix
    compiler_version=mingw-$("$compiler" -dumpfullversion 2>/dev/null || "$compiler" -dumpversion)
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain")
    ;;
  web)
    # Debian's emcc runs its JavaScript tools on the machine's node, which
    # finds Debian's node modules only here.
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    compiler_version=emscripten-$(dpkg-query -W -f='${Version}' emscripten)
    configure=(emcmake cmake)
    ;;
  *) echo "sdl-from-source: no target '$target' (windows, web)" >&2; exit 2 ;;
esac

# The native package's version: with another architecture's libsdl2-dev beside
# it, the bare name would answer once for each.
version=$(dpkg-query -W -f='${Version}' "libsdl2-dev:$(dpkg --print-architecture)")
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/circlebench
key="sdl2-$version-$compiler_version"
prefix="$cache_root/${key//[^A-Za-z0-9.+-]/_}"
config_dir="$prefix/lib/cmake/SDL2"
if [ -f "$config_dir/SDL2Config.cmake" ] && [ -f "$prefix/.complete" ]; then
  echo "$config_dir"
  exit 0
fi

# build INTO: SDL2 fetched, built and installed into INTO. It is configured for
# its final folder (pkg-config and sdl2-config name it) and installed into INTO,
# which is renamed to that folder once complete.
build() {
  local into=$1 work src
  # apt-get source through a private apt configuration that adds deb-src to the
  # machine's own sources: the machine's configuration stays as it is.
  private_apt "$cache_root/apt-source"
  apt-cache showsrc libsdl2 2>/dev/null | grep -qx "Version: $version" ||
    { echo "sdl-from-source: Debian's sources have no libsdl2=$version" >&2; return 1; }
  work=$(mktemp -d "${TMPDIR:-/tmp}/sdl2-$target.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  echo "sdl-from-source: building SDL2 $version for $target into $prefix (several minutes, once)" >&2
  (cd "$work" && apt-get source -qq "libsdl2=$version" >&2)
  private_apt_release
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
  [ -n "$src" ] || { echo "sdl-from-source: apt-get source left no libsdl2 folder" >&2; return 1; }
  "${configure[@]}" -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
  cmake --build "$work/build" >&2
  cmake --install "$work/build" --prefix "$into" >&2
}

# shellcheck source=private-apt.sh
source "$here/private-apt.sh"
# shellcheck source=cache-entry.sh
source "$here/cache-entry.sh"
cache_entry "$prefix" build
echo "$config_dir"
