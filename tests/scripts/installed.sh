#!/usr/bin/env bash
# The rasteriser as another program gets it: installed from a build with
# cmake --install into a prefix of its own (or, with --system, as the Debian
# packages put it under /usr), then built against that prefix alone, not the
# build tree:
#   - the example, with CMake's package (shared and static) and with pkg-config;
#   - a program with names of its own that the library's must not clash with,
#     against the static and the shared library;
#   - version requests: any earlier 1.x finds this 1.y, 2.0 does not.
#   usage: installed.sh SOURCE_DIR BUILD_DIR
#          installed.sh --system SOURCE_DIR
set -euo pipefail
system=
if [ "${1:-}" = --system ]; then system=1; shift; fi
src=${1:?source dir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
passed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }

if [ -n "$system" ]; then
  prefix=/usr
  find_args=()
else
  build=${2:?build dir}
  prefix="$work/prefix with space"
  for component in Development Library; do
    cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null
  done
  find_args=(-DCMAKE_PREFIX_PATH="$prefix")
fi
libdir=$(dirname "$(find "$prefix"/lib* -name 'libcirclebench_raster.a' -print -quit)")
[ -d "$libdir" ] || fail "no libcirclebench_raster.a installed under $prefix"
for header in CCanvas.h CColor.h Export.h Raster.h Version.h circlebench.h; do
  [ -f "$prefix/include/circlebench/$header" ] || fail "no circlebench/$header installed"
done
[ -L "$libdir/libcirclebench_raster.so" ] || fail "no libcirclebench_raster.so link"
soname=$(readelf -dW "$libdir/libcirclebench_raster.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libcirclebench_raster.so.1 ] || fail "SONAME: $soname"
[ -e "$libdir/$soname" ] || fail "no $soname beside the link"
if [ -z "$system" ] && find "$prefix" -name 'CScreen.h' -o -name 'CSDL.h' -o -name 'Target.h' | grep -q .; then
  fail "the program's own or the rasteriser's internal headers were installed"
fi
ok "installed: the headers under include/circlebench, the static library, $soname"

# Copied out of the source tree, so that nothing can reach the build's headers.
cp -r "$src/examples/draw-into-a-buffer" "$work/example"
cp -r "$src/tests/consumer" "$work/consumer"

example() { # NAME CMAKE_ARGS...: the example built and run, its image kept
  local name=$1; shift
  cmake -S "$work/example" -B "$work/$name" "${find_args[@]}" "$@" >/dev/null
  cmake --build "$work/$name" >/dev/null
  lit=$("$work/$name/draw-into-a-buffer" "$work/$name.ppm")
  [ "$lit" = 848 ] || fail "$name: the circle lit $lit pixels, not 848"
}
example shared
loaded=$(ldd "$work/shared/draw-into-a-buffer" | sed -n "s/^[[:space:]]*$soname => \(.*\) (0x[0-9a-f]*)\$/\1/p")
[ -n "$loaded" ] && [ "$(readlink -f "$loaded")" = "$(readlink -f "$libdir/$soname")" ] ||
  fail "the example does not load $libdir/$soname: $(ldd "$work/shared/draw-into-a-buffer")"
example static -DCIRCLEBENCH_USE_STATIC=ON
! ldd "$work/static/draw-into-a-buffer" | grep -q libcirclebench || fail "the static build loads the library"
cmp -s "$work/shared.ppm" "$work/static.ppm" || fail "the static and shared builds drew different images"
[ "$(head -n 3 "$work/shared.ppm" | tr '\n' ' ')" = "P6 700 520 255 " ] || fail "the image's header is wrong"
[ "$(stat -c %s "$work/shared.ppm")" -eq $((15 + 700 * 520 * 3)) ] || fail "the image's size is wrong"
ok "the example with find_package(circlebench), shared and static: 848 pixels lit, one image"

# pkg-config escapes the spaces in its paths for the shell to read back.
[ -n "$system" ] || export PKG_CONFIG_PATH="$libdir/pkgconfig"
eval "flags=($(pkg-config --cflags --libs circlebench))"
"${CXX:-c++}" -std=c++17 -O2 -o "$work/with-pkg-config" "$work/example/main.cpp" "${flags[@]}"
lit=$(LD_LIBRARY_PATH="$libdir" "$work/with-pkg-config" "$work/pc.ppm")
[ "$lit" = 848 ] || fail "with pkg-config the circle lit $lit pixels, not 848"
cmp -s "$work/shared.ppm" "$work/pc.ppm" || fail "the pkg-config build drew another image"
ok "the example with pkg-config ($(pkg-config --modversion circlebench)): the same image"

cmake -S "$work/consumer" -B "$work/consumer-build" "${find_args[@]}" >/dev/null
cmake --build "$work/consumer-build" >/dev/null 2>"$work/consumer.log" ||
  fail "a program with its own CColor, Run, FillPixels and FillRect does not build: $(cat "$work/consumer.log")"
for kind in static shared; do
  "$work/consumer-build/consumer_$kind" >/dev/null || fail "consumer_$kind: $("$work/consumer-build/consumer_$kind")"
done
ok "a program with its own CColor, Run, FillPixels and FillRect builds and runs, static and shared"

request() { # VERSION: configures a project that asks for it
  mkdir -p "$work/request"
  printf 'cmake_minimum_required(VERSION 3.19)\nproject(r CXX)\nfind_package(circlebench %s CONFIG REQUIRED)\n' \
    "$1" >"$work/request/CMakeLists.txt"
  rm -rf "$work/request-build"
  cmake -S "$work/request" -B "$work/request-build" "${find_args[@]}" >/dev/null 2>&1
}
# Any version of this major up to the installed one is accepted, the next
# minor and the next major are not.
installed=$(pkg-config --modversion circlebench)
minor=$(echo "$installed" | cut -d. -f2)
this="1.$minor" next="1.$((minor + 1))"
for v in 1.0 1.1 "$this" 1.0...2.0 '1.0...<2.0'; do request "$v" || fail "find_package(circlebench $v) did not find $installed"; done
for v in 2.0 1.99 "$next" 0.9...1.5; do ! request "$v" || fail "find_package(circlebench $v) accepted $installed"; done
ok "find_package finds $installed for 1.0, 1.1, $this, 1.0...2.0 and 1.0...<2.0, and not for 1.99, 2.0, $next or 0.9...1.5"
echo "$passed passed, 0 failed"
