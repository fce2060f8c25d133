#!/usr/bin/env bash
# A build for another architecture, run under qemu user-mode emulation as a
# user of that machine meets it: the one line on standard output, the window
# with its title and size, a close from the window manager ending it with
# status 0; and the picture as SDL itself presents it, from the frames that its
# dummy video driver saves, since an X server shows an emulated big-endian
# client's pixels byte-swapped. On a little-endian target the window's own
# pixels are checked too. Emulation is slow: the waits for the program to
# start are twice the usual hang limit.
#   usage: emulated.sh APP PROBE EMULATOR BYTE_ORDER
source "$(dirname "$0")/lib.sh" "$1" "$2"
EMULATOR=${3:?emulator}
BYTE_ORDER=${4:?BIG_ENDIAN or LITTLE_ENDIAN}

start_xvfb
start_app "$EMULATOR"
wait_until $((2 * HANG)) "its line on standard output" test -s "$WORK/out"
check_result_line

if [ "$BYTE_ORDER" = LITTLE_ENDIAN ]; then
  wait_picture $((2 * HANG))
else
  wait_window $((2 * HANG))
  ok "a window titled \"$TITLE\" appeared"
fi
check_size

close_window
check_result_line

# The frames SDL presents, saved by its dummy driver in the folder it runs in.
# The first is complete once the second exists; SIGTERM then ends the program
# as a quit event does.
mkdir "$WORK/frames"
(cd "$WORK/frames" && SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_VIDEO_DUMMY_SAVE_FRAMES=1 \
  exec "$EMULATOR" "$APP" >"$WORK/out" 2>"$WORK/err") &
APP_PID=$!
STARTED+=("$APP_PID")
first="$WORK/frames/SDL_window1-00000001.bmp"
wait_until $((2 * HANG)) "second frame" test -e "$WORK/frames/SDL_window1-00000002.bmp"
kill -TERM "$APP_PID"
wait_exit "$HANG"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after SIGTERM"
report=$("$PROBE" check-frame "$first") || fail "presented frame: $report"
ok "presented frame: $report"
