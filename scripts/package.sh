#!/usr/bin/env bash
# The Debian package of a configured build, and lintian's word on it: any error
# or warning fails, and so does any of lintian's hardening tags, which are only
# informational. Packages of older versions left in the folder are removed
# first, so that what is checked is what was just built.
#   usage: scripts/package.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: package.sh BUILD_DIR}
rm -f "$build"/circlebench_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/circlebench_*.deb)
echo "built $deb"
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian not found: the package is not checked." >&2
  exit 0
fi
echo "lintian -I $deb"
report=$(lintian -I --fail-on error,warning "$deb") || { echo "$report"; exit 1; }
[ -z "$report" ] || echo "$report"
if grep -q 'hardening-' <<<"$report"; then
  echo "lintian: the program lacks hardening (above)" >&2
  exit 1
fi
