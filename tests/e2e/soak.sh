#!/usr/bin/env bash
# Several hundred frames with the mouse moving and clicking all the while: the
# viewer keeps presenting and its resident memory stays flat.
source "$(dirname "$0")/lib.sh" "$@"

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }

start_xvfb
start_app
wait_window
wait_picture "$HANG"
sleep 1 # let the first frames settle the renderer's buffers
before=$(rss_kib)

# Input for as long as the redraws are watched: moves across the window with
# clicks of every button, as fast as xdotool delivers them.
(
  i=0
  end=$((SECONDS + 8))
  while [ "$SECONDS" -lt "$end" ]; do
    step=()
    for k in 1 2 3 4 5; do
      step+=(mousemove --window "$WIN" $(((i * 37 + k * 101) % 640)) $(((i * 53 + k * 67) % 480)))
    done
    xdotool "${step[@]}" click $((i % 3 + 1))
    i=$((i + 1))
  done
  echo "$i" >"$WORK/inputs"
) &
STARTED+=($!)
input=$!

# Frames keep coming: redraws in each half of the soak, not a rate, which
# a busy machine would not keep.
first=$("$PROBE" damage "$WIN" 4) || fail "could not watch the window's redraws"
second=$("$PROBE" damage "$WIN" 4) || fail "could not watch the window's redraws"
wait "$input" || fail "xdotool failed"
ok "$(($(cat "$WORK/inputs") * 5)) moves and $(cat "$WORK/inputs") clicks sent"
running || fail "the program ended during the soak"
after=$(rss_kib)

[ "$first" -ge 2 ] && [ "$second" -ge 2 ] ||
  fail "the redraws stopped: $first in the first 4 s, $second in the next 4 s"
ok "$first and $second redraws in two spells of 4 s while the mouse moved and clicked"
growth=$((after - before))
[ "$growth" -le 4096 ] || fail "resident memory grew by $growth KiB (from $before KiB to $after KiB)"
ok "resident memory ${before} KiB -> ${after} KiB"

check_picture "after the soak"
"$PROBE" close "$WIN" || fail "could not send WM_DELETE_WINDOW"
wait_exit "$HANG"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
check_result_line
