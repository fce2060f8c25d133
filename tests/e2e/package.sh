#!/usr/bin/env bash
# The Debian package as a user gets it: its control fields, its files, and the
# program unpacked from it running in a real window.
#   usage: package.sh BUILD_DIR X11PROBE VERSION
build=${1:?build dir} probe=${2:?x11probe} version=${3:?version}
deb=$(ls "$build"/circlebench_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no circlebench_*.deb in $build (make package builds it)" >&2; exit 1; }
root=$(mktemp -d)
dpkg-deb -x "$deb" "$root"
source "$(dirname "$0")/lib.sh" "$root/usr/bin/circlebench" "$probe"
trap 'cleanup; rm -rf "$root"' EXIT

arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "circlebench_${version}_${arch}.deb" ] || fail "package file is $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = circlebench ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[[ "$(field Maintainer)" =~ ^[^\<]+\<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for lib in libsdl2-2.0-0 libc6 libstdc++6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
ok "control fields: $(field Package) $(field Version) $(field Architecture); Depends: $depends"
[ -x "$root/usr/bin/circlebench" ] || fail "no /usr/bin/circlebench"
[ -f "$root/usr/share/doc/circlebench/README.md" ] || fail "no /usr/share/doc/circlebench/README.md"
ok "files: /usr/bin/circlebench, /usr/share/doc/circlebench/README.md"

start_xvfb
start_app
wait_window
wait_picture "$HANG"
"$PROBE" close "$WIN" || fail "could not send WM_DELETE_WINDOW"
wait_exit "$HANG"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after closing the window"
check_result_line
ok "the unpacked program shows its picture and ends with status 0"
