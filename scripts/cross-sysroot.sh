#!/usr/bin/env bash
# A root file system of another Debian architecture holding SDL2's development
# package and what it needs at run time, for cross builds and for running their
# programs under qemu: Debian's own packages for that architecture, fetched
# through a private apt configuration and unpacked with dpkg -x, so that the
# machine's own packages, sources and architectures stay as they are. Kept in
# a cache folder keyed on the architecture and the SDL version; prints its path.
#   usage: scripts/cross-sysroot.sh ARCH
set -euo pipefail
arch=${1:?usage: cross-sysroot.sh ARCH}
here=$(cd "$(dirname "$0")" && pwd)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/circlebench
# shellcheck source=private-apt.sh
source "$here/private-apt.sh"
# shellcheck source=cache-entry.sh
source "$here/cache-entry.sh"
private_apt "$cache_root/apt-$arch" "$arch"

version=$(apt-cache policy libsdl2-dev | sed -n 's/^ *Candidate: *//p')
[ -n "$version" ] && [ "$version" != "(none)" ] || { echo "cross-sysroot: no libsdl2-dev for $arch" >&2; exit 1; }
root="$cache_root/sysroot-$arch-${version//[^A-Za-z0-9.+-]/_}"

# unpack INTO: the packages, unpacked into INTO.
unpack() {
  local into=$1 deb link target
  echo "cross-sysroot: fetching SDL2 $version for $arch into $root (once)" >&2
  apt-get install -qq --download-only -y --no-install-recommends \
    libsdl2-dev libgl1-mesa-dri libc6-dev libstdc++6 libgcc-s1 >&2
  for deb in "$cache_root/apt-$arch"/cache/archives/*.deb; do
    dpkg -x "$deb" "$into"
  done
  # Absolute links point into the build machine's own root: make them relative,
  # so that they resolve inside this one wherever it is moved.
  find "$into" -type l -lname '/*' | while read -r link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$into$target")" "$link"
  done
  rm -f "$cache_root/apt-$arch"/cache/archives/*.deb
}
cache_entry "$root" unpack
echo "$root"
