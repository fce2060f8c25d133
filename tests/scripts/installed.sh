#!/usr/bin/env bash
# The rasteriser as another program gets it: installed from a build with
# cmake --install into a prefix of its own, then the example built against
# that prefix alone (not the build tree), once with CMake's package and once
# with pkg-config, and run.
#   usage: installed.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=${1:?source dir} build=${2:?build dir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with space"
cmake --install "$build" --prefix "$prefix" --component Development >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$prefix/include/circlebench/raster/Raster.h" ] || fail "no raster/Raster.h installed"
if find "$prefix" -name 'CScreen.h' -o -name 'CSDL.h' -o -name 'CSystem.h' | grep -q .; then
  fail "the program's own display or platform headers were installed"
fi
echo "ok: installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"

# Copied out of the source tree, so that nothing can reach the build's headers.
cp -r "$src/examples/draw-into-a-buffer" "$work/example"
cmake -S "$work/example" -B "$work/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/with-cmake" >/dev/null
lit=$("$work/with-cmake/draw-into-a-buffer" "$work/cmake.ppm")
[ "$lit" = 848 ] || fail "with CMake's package the circle lit $lit pixels, not 848"
[ "$(head -n 3 "$work/cmake.ppm" | tr '\n' ' ')" = "P6 700 520 255 " ] || fail "the image's header is wrong"
[ "$(stat -c %s "$work/cmake.ppm")" -eq $((15 + 700 * 520 * 3)) ] || fail "the image's size is wrong"
echo "ok: built with find_package(circlebench), run: 848 pixels lit"

export PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name circlebench.pc)")"
# pkg-config escapes the spaces in its paths for the shell to read back.
eval "flags=($(pkg-config --cflags --libs circlebench))"
"${CXX:-c++}" -std=c++17 -O2 -o "$work/with-pkg-config" "$work/example/main.cpp" "${flags[@]}"
lit=$("$work/with-pkg-config" "$work/pc.ppm")
[ "$lit" = 848 ] || fail "with pkg-config the circle lit $lit pixels, not 848"
cmp -s "$work/cmake.ppm" "$work/pc.ppm" || fail "the two builds drew different images"
echo "ok: built with pkg-config ($(pkg-config --modversion circlebench)), run: the same image"
echo "2 passed, 0 failed"
