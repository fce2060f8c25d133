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
version=$(dpkg-query -W -f='${Version}' libsdl2-dev)
compiler_version=$("$compiler" -dumpfullversion 2>/dev/null || "$compiler" -dumpversion)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/circlebench
key="sdl2-${version//[^A-Za-z0-9.+-]/_}-mingw-$compiler_version"
prefix="$cache_root/$key"
config_dir="$prefix/lib/cmake/SDL2"

if [ -f "$config_dir/SDL2Config.cmake" ] && [ -f "$prefix/.complete" ]; then
  echo "$config_dir"
  exit 0
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# apt-get source needs a deb-src entry. Where the machine has none, add one in
# a file of our own beside the machine's entries, for the same archives and
# suites, and leave the user's own files as they are.
have_source() { apt-cache showsrc libsdl2 2>/dev/null | grep -qx "Version: $version"; }
if ! have_source; then
  own=/etc/apt/sources.list.d/circlebench-deb-src.sources
  echo "windows-sdl: no deb-src entry for SDL2's source; adding $own" >&2
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$own" ] || continue
    # Each stanza of type deb, again with type deb-src.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Enabled: *no/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$tmp"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\(.*\)$/Types: deb-src\nURIs: \2/p' "$f" |
      awk '/^URIs:/ { n = split($0, w, " "); printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", w[2], w[3];
                      for (i = 4; i <= n; i++) printf " %s", w[i]; printf "\n\n" }' >>"$tmp"
  done
  "${as_root[@]}" install -m 0644 "$tmp" "$own"
  rm -f "$tmp"
  "${as_root[@]}" apt-get update -qq
  have_source || { echo "windows-sdl: still no source for libsdl2=$version" >&2; exit 1; }
fi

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
