#!/usr/bin/env bash
# The Debian package as a user gets it: its control fields, its files, and the
# program unpacked from it running in a real window.
#   usage: package.sh BUILD_DIR X11PROBE VERSION
build=${1:?build dir} probe=${2:?x11probe} version=${3:?version}
arch=$(dpkg --print-architecture)
# The package of the version being built, not whatever else lies beside it.
deb="$build/circlebench_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb") in $build (make package builds it)" >&2; exit 1; }
root=$(mktemp -d)
dpkg-deb -x "$deb" "$root"
source "$(dirname "$0")/lib.sh" "$root/usr/bin/circlebench" "$probe"
trap 'cleanup; rm -rf "$root"' EXIT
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

# Modes as Debian wants them, also when the packager's umask is strict: the
# same package built again under umask 077.
(umask 077 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$WORK/strict" >/dev/null) ||
  fail "cpack under umask 077 failed"
strict="$WORK/strict/$(basename "$deb")"
[ -f "$strict" ] || fail "cpack under umask 077 made no $(basename "$deb")"
for pkg in "$deb" "$strict"; do
  odd=$(dpkg-deb -c "$pkg" | awk '
    $1 ~ /^d/ && $1 != "drwxr-xr-x" { print }
    $1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x" { print }')
  [ -z "$odd" ] || fail "modes in $pkg:"$'\n'"$odd"
done
ok "folders 0755 and files 0644 or 0755, also built under umask 077"

# Debian's hardening: a position-independent program, full RELRO (relro and
# bind-now), fortified functions and the stack protector.
bin="$root/usr/bin/circlebench"
readelf -h "$bin" | grep -Eq 'Type:[[:space:]]+DYN' || fail "not position-independent"
readelf -lW "$bin" | grep -q GNU_RELRO || fail "no RELRO segment"
readelf -dW "$bin" | grep -Eq 'BIND_NOW|FLAGS.*NOW' || fail "not linked with -z now"
readelf -sW --dyn-syms "$bin" | grep -q '__printf_chk' || fail "printf is not fortified"
ok "hardened: PIE, full RELRO, fortified printf"

start_xvfb
start_app
wait_window
wait_picture "$HANG"
"$PROBE" close "$WIN" || fail "could not send WM_DELETE_WINDOW"
wait_exit "$HANG"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after closing the window"
check_result_line
ok "the unpacked program shows its picture and ends with status 0"
