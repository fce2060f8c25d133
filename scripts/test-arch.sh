#!/usr/bin/env bash
# Cross-builds the library, the program and the unit tests for another Debian
# architecture and runs them under qemu user-mode emulation: the unit tests on
# SDL's dummy video driver, and the program in a real window on a private Xvfb.
#   usage: scripts/test-arch.sh ARCH NATIVE_X11PROBE [BUILD_DIR]
# ARCH is a Debian architecture: arm64, armhf, i386, s390x, ppc64el.
set -euo pipefail
arch=${1:?usage: test-arch.sh ARCH NATIVE_X11PROBE [BUILD_DIR]}
probe=$(realpath "${2:?x11probe built for this machine}")
cd "$(dirname "$0")/.."
build=${3:-build-$arch}

case "$arch" in
  arm64) triple=aarch64-linux-gnu cpu=aarch64 qemu=aarch64 ;;
  armhf) triple=arm-linux-gnueabihf cpu=arm qemu=arm ;;
  i386) triple=i686-linux-gnu cpu=i686 qemu=i386 ;;
  s390x) triple=s390x-linux-gnu cpu=s390x qemu=s390x ;;
  ppc64el) triple=powerpc64le-linux-gnu cpu=ppc64le qemu=ppc64le ;;
  *) echo "test-arch: no cross set-up for '$arch' (arm64, armhf, i386, s390x, ppc64el)" >&2; exit 2 ;;
esac

scripts/install-deps.sh "g++-$triple" qemu-user-static googletest cmake ninja-build xvfb xdotool
start=$(date +%s)
sysroot=$(scripts/cross-sysroot.sh "$arch")
echo "test-arch: $arch root file system ready in $(($(date +%s) - start)) s"

# The emulator CTest puts in front of every program. A program that runs
# itself again (GoogleTest's death tests execute argv[0]) would hand this
# machine's kernel a foreign binary, so the guest's argv[0] is a link named
# <program>.qemu back to this script, which runs that program under qemu again.
mkdir -p "$build"
emulator=$(realpath "$build")/qemu-run
cat >"$emulator" <<SH
#!/bin/sh
# Runs a $arch program under qemu: qemu-run PROGRAM ARGS..., or as PROGRAM.qemu ARGS...
case "\$0" in
  *.qemu) program=\${0%.qemu} ;;
  *) program=\$1; shift ;;
esac
[ -e "\$program.qemu" ] || ln -sf "$emulator" "\$program.qemu"
exec qemu-$qemu-static -L "$sysroot" -0 "\$program.qemu" "\$program" "\$@"
SH
chmod +x "$emulator"

export CIRCLEBENCH_CROSS_TRIPLE=$triple CIRCLEBENCH_CROSS_CPU=$cpu \
  CIRCLEBENCH_SYSROOT=$sysroot CIRCLEBENCH_EMULATOR=$emulator
start=$(date +%s)
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/debian-cross.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCIRCLEBENCH_BENCH=OFF \
  -DCIRCLEBENCH_GTEST_SOURCE=/usr/src/googletest -DCIRCLEBENCH_X11PROBE="$probe" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
echo "test-arch: $arch built in $(($(date +%s) - start)) s"
start=$(date +%s)
# The slow tests' huge walks take minutes under emulation; the native run keeps them.
(cd "$build" && ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" -LE slow)
echo "test-arch: $arch tests ran in $(($(date +%s) - start)) s"
