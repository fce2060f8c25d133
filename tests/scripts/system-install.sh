#!/usr/bin/env bash
# The Debian packages as a user installs them: apt-get install of the three
# .deb files of a build, then the example and the clash test built against the
# system's copy (tests/scripts/installed.sh --system), and the Python example
# loading the library by its SONAME alone. The packages are removed again at
# the end, whatever happens. Needs root, as apt-get does.
#   usage: system-install.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=${1:?build dir} src=${2:?source dir} version=${3:?version}
arch=$(dpkg --print-architecture)
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "apt-get install needs root"
packages=(circlebench libcirclebench-raster1 libcirclebench-raster-dev)
debs=()
for p in "${packages[@]}"; do
  deb="$(cd "$build" && pwd)/${p}_${version}_${arch}.deb"
  [ -f "$deb" ] || fail "no $(basename "$deb") in $build (make package builds it)"
  debs+=("$deb")
done
for p in "${packages[@]}"; do
  ! dpkg-query -W -f '${Status}' "$p" 2>/dev/null | grep -q 'ok installed' ||
    fail "$p is installed already: this test would replace it and then remove it"
done
apt_get() { apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"; }
trap 'apt_get purge "${packages[@]}" >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive apt_get install --no-install-recommends "${debs[@]}" >/dev/null
for p in "${packages[@]}"; do
  dpkg-query -W -f '${Status}' "$p" | grep -q 'ok installed' || fail "$p is not installed"
done
echo "ok: apt-get installed ${packages[*]} $version"
bash "$src/tests/scripts/installed.sh" --system "$src"
out=$(python3 "$src/examples/python/draw_circle.py") || fail "the Python example: $out"
# Its first line is the circle; the second, the translucent disc, which the
# example itself holds against the disc's rule (it exits 1 when they differ).
[ "$(printf '%s\n' "$out" | head -n 1)" = "circlebench $version: 848 pixels lit" ] ||
  fail "the Python example said: $out"
echo "ok: the Python example loads libcirclebench_raster.so.1 from the system: $(printf '%s' "$out" | tr '\n' ';')"
