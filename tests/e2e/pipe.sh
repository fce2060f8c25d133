#!/usr/bin/env bash
# The line reaches a pipe while the window is still open, as with
# `circlebench | tee log`, not only when the program ends.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
mkfifo "$WORK/pipe"
env --default-signal=INT "$APP" >"$WORK/pipe" 2>"$WORK/err" &
APP_PID=$!
STARTED+=("$APP_PID")
exec 4<"$WORK/pipe"
IFS= read -r -t "$HANG" -u 4 line || fail "no line came through the pipe within $HANG s"
running || fail "the program had ended before its line arrived"
[[ "$line" =~ ^[0-9]+\.[0-9]{6}$ ]] || fail "the line is: $line"
check_plausible "$line"
ok "the line $line came through the pipe while the program runs"
wait_window
"$PROBE" close "$WIN" || fail "could not send WM_DELETE_WINDOW"
wait_exit "$HANG"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after closing the window"
