#!/usr/bin/env bash
# Runs a Windows build's tests under wine: a fresh wine prefix in a temporary
# folder (removed afterwards), made once before the tests so that none of them
# waits for wine's first start, then ctest in the build folder.
#   usage: scripts/wine-ctest.sh BUILD_DIR [CTEST ARGS...]
set -euo pipefail
build=${1:?usage: wine-ctest.sh BUILD_DIR}
shift
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/circlebench-wine.XXXXXX")
export WINEPREFIX
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
# No Mono or Gecko prompts: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
start=$(date +%s)
DISPLAY= wineboot --init >/dev/null 2>&1 || true
wineserver -w || true
echo "wine prefix ready in $(($(date +%s) - start)) s: $WINEPREFIX"
cd "$build"
ctest --output-on-failure "$@"
