#!/usr/bin/env bash
# Runs the real program on a private X server, waits for its picture, and saves
# its window as a PNG.   usage: screenshot.sh CIRCLEBENCH X11PROBE OUT.png
set -euo pipefail
out=$(realpath -m "${3:?usage: screenshot.sh CIRCLEBENCH X11PROBE OUT.png}")
source "$(dirname "$0")/../tests/e2e/lib.sh" "$1" "$2"
start_xvfb
start_app
wait_window
wait_picture 10
xwd -silent -id "$WIN" >"$WORK/window.xwd" || fail "could not grab the window"
convert "xwd:$WORK/window.xwd" "png:$out" || fail "could not convert the grab to PNG"
"$PROBE" close "$WIN" || true
wait_exit 5
echo "wrote $out (the program printed $(cat "$WORK/out"))"
