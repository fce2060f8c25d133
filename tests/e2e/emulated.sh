#!/usr/bin/env bash
# A build for another architecture, run under qemu user-mode emulation as a
# user of that machine meets it: the one line on standard output, the window
# with its title and size, a close from the window manager ending it with
# status 0; and the picture as SDL itself presents it, from the frames that its
# dummy video driver saves, since an X server shows an emulated big-endian
# client's pixels byte-swapped. On a little-endian target the window's own
# pixels are checked too. The limits only catch a hang: emulation is slow.
#   usage: emulated.sh APP PROBE EMULATOR BYTE_ORDER
source "$(dirname "$0")/lib.sh" "$1" "$2"
EMULATOR=${3:?emulator}
BYTE_ORDER=${4:?BIG_ENDIAN or LITTLE_ENDIAN}

start_xvfb
start_app "$EMULATOR"
for _ in $(seq 1200); do
  [ -s "$WORK/out" ] && break
  running || fail "the program ended before printing its line"
  sleep 0.1
done
[ -s "$WORK/out" ] || fail "no line on standard output within 120 s"
check_result_line

if [ "$BYTE_ORDER" = LITTLE_ENDIAN ]; then
  wait_picture 60
else
  wait_window 60
  ok "a window titled \"$TITLE\" appeared"
fi
size=$("$PROBE" size "$WIN")
[ "$size" = "640 480" ] || fail "the window is $size, not 640 480"
ok "it is 640 x 480"

"$PROBE" close "$WIN" || fail "could not send WM_DELETE_WINDOW"
wait_exit 60
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after closing the window"
ok "closing the window ended it with status 0"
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
for _ in $(seq 1200); do
  [ -e "$WORK/frames/SDL_window1-00000002.bmp" ] && break
  running || fail "the program ended before presenting two frames"
  sleep 0.1
done
[ -e "$first" ] || fail "no frame saved within 120 s"
kill -TERM "$APP_PID"
wait_exit 60
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after SIGTERM"
report=$("$PROBE" check-frame "$first") || fail "presented frame: $report"
ok "presented frame: $report"
