#!/usr/bin/env bash
# The Debian packages of a configured build, and lintian's word on them: any
# error or warning fails, and so does any of lintian's hardening tags, which
# are only informational. Packages of older versions left in the folder are
# removed first, so that what is checked is what was just built.
#   usage: scripts/package.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: package.sh BUILD_DIR}
rm -f "$build"/circlebench_*.deb "$build"/libcirclebench-raster*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mapfile -t debs < <(ls "$build"/circlebench_*.deb "$build"/libcirclebench-raster*.deb 2>/dev/null)

# CPack gives a package with a shared library maintainer scripts that call
# ldconfig, which dpkg's ldconfig trigger (in the package) now does: lintian
# warns of them. The package is packed again without them.
for deb in "${debs[@]}"; do
  tree=$(mktemp -d)
  dpkg-deb -R "$deb" "$tree"
  if grep -qs ldconfig "$tree/DEBIAN/postinst" "$tree/DEBIAN/postrm"; then
    rm -f "$tree/DEBIAN/postinst" "$tree/DEBIAN/postrm"
    dpkg-deb --root-owner-group -Zxz -b "$tree" "$deb" >/dev/null
  fi
  rm -rf "$tree"
done
printf 'built %s\n' "${debs[@]}"
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian not found: the packages are not checked." >&2
  exit 0
fi
echo "lintian -I ${debs[*]}"
report=$(lintian -I --fail-on error,warning "${debs[@]}" 2>&1 | grep -v '^running with root privileges') ||
  { echo "$report"; exit 1; }
[ -z "$report" ] || echo "$report"
if grep -q 'hardening-' <<<"$report"; then
  echo "lintian: a binary lacks hardening (above)" >&2
  exit 1
fi
