#!/usr/bin/env bash
# The program as a user meets it: the window, the picture, the mouse, closing.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
start_app
wait_window
ok "a window titled \"$TITLE\" appeared"

wait_picture "$HANG"

check_size

# Moves and left, right and middle clicks, with a drag, inside the window.
xdotool mousemove --window "$WIN" 10 10 click 1 \
  mousemove --window "$WIN" 320 240 click 3 \
  mousemove --window "$WIN" 470 240 click 2 \
  mousedown 1 mousemove --window "$WIN" 600 400 mousemove --window "$WIN" 100 50 mouseup 1 \
  mousemove --window "$WIN" 639 479 click 1 click 3 ||
  fail "mouse input failed: the window went away"
sleep 0.3
running || fail "the program ended after mouse input"
check_picture "after mouse input"

close_window
check_result_line
