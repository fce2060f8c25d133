#!/usr/bin/env bash
# Builds SDL2 for the browser (emscripten) as a static library, from Debian's
# own source package at the version of the libsdl2-dev that the Linux build
# uses, and prints the folder that holds its SDL2Config.cmake. Emscripten's own
# SDL port would be downloaded at build time; this one comes from Debian. The
# result is kept in a cache folder keyed on the SDL and emscripten versions.
#   usage: scripts/web-sdl.sh
set -euo pipefail
# Debian's emcc runs its JavaScript tools on the machine's node, which finds
# Debian's node modules only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${Version}' "libsdl2-dev:$(dpkg --print-architecture)")
emversion=$(dpkg-query -W -f='${Version}' emscripten)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/circlebench
key="sdl2-${version//[^A-Za-z0-9.+-]/_}-emscripten-${emversion//[^A-Za-z0-9.+-]/_}"
prefix="$cache_root/$key"
config_dir="$prefix/lib/cmake/SDL2"
if [ -f "$config_dir/SDL2Config.cmake" ] && [ -f "$prefix/.complete" ]; then
  echo "$config_dir"
  exit 0
fi

# shellcheck source=private-apt.sh
source "$here/private-apt.sh"
private_apt "$cache_root/apt-source"
work=$(mktemp -d "${TMPDIR:-/tmp}/sdl2-web.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "web-sdl: building SDL2 $version for emscripten $emversion into $prefix (10 to 15 minutes, once)" >&2
(cd "$work" && apt-get source -qq "libsdl2=$version" >&2)
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
[ -n "$src" ] || { echo "web-sdl: apt-get source left no libsdl2 folder" >&2; exit 1; }

rm -rf "$prefix"
emcmake cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
cmake --build "$work/build" >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
echo "$config_dir"
