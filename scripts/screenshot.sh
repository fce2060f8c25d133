#!/usr/bin/env bash
# Runs the real program on a private X server, waits for its picture, and saves
# its window as a PNG.   usage: screenshot.sh CIRCLEBENCH X11PROBE OUT.png
set -euo pipefail
out=$(realpath -m "${3:?usage: screenshot.sh CIRCLEBENCH X11PROBE OUT.png}")
source "$(dirname "$0")/../tests/e2e/lib.sh" "$1" "$2"
start_xvfb
start_app
wait_window
wait_picture "$HANG"
xwd -silent -id "$WIN" >"$WORK/window.xwd" || fail "could not grab the window"
# No dates or names inside the PNG: the same picture gives the same bytes, and
# a picture that has not changed leaves the file as it was.
convert "xwd:$WORK/window.xwd" -strip -define png:exclude-chunks=date,time "png:$WORK/window.png" ||
  fail "could not convert the grab to PNG"
if cmp -s "$WORK/window.png" "$out"; then
  unchanged=" (unchanged)"
else
  cp "$WORK/window.png" "$out"
  unchanged=""
fi
"$PROBE" close "$WIN" || true
wait_exit "$HANG"
echo "wrote $out$unchanged (the program printed $(cat "$WORK/out"))"
