#!/usr/bin/env bash
# Standard output that cannot take the result line, as launchers and scripts
# leave it: closed (the X connection must not take its descriptor, or the line
# goes into the X stream and the program waits for a reply for ever), full, or
# a pipe whose reader has gone with SIGPIPE ignored. Each time the picture is
# still shown, the program still ends on a window close or SIGTERM, says on
# standard error what was lost, and ends with status 2 instead of 0.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
LOST_STATUS=2

# launch CASE: starts the program with that case's standard output and error.
launch() {
  case "$1" in
    stdout-closed) env --default-signal=INT "$APP" >&- 2>"$WORK/err" & ;;
    both-closed) env --default-signal=INT "$APP" >&- 2>&- & ;;
    full) env --default-signal=INT "$APP" >/dev/full 2>"$WORK/err" & ;;
    reader-gone)
      rm -f "$WORK/fifo"
      mkfifo "$WORK/fifo"
      exec 6<>"$WORK/fifo" # a reader, so that opening the writer does not block
      exec 7>"$WORK/fifo"
      exec 6<&- # and the only reader is gone
      env --default-signal=INT --ignore-signal=PIPE "$APP" >&7 2>"$WORK/err" 7>&- &
      exec 7>&-
      ;;
  esac
  APP_PID=$!
  STARTED+=("$APP_PID")
}

# case            how it ends  what standard error says ('-': nothing to read)
cases=(
  "stdout-closed  close        ^circlebench: the result was not written: standard output is closed$"
  "both-closed    term         -"
  "full           close        ^circlebench: the result was not written to standard output: No space left on device$"
  "reader-gone    term         ^circlebench: the result was not written to standard output: Broken pipe$"
)
for row in "${cases[@]}"; do
  read -r name end expected <<<"$row"
  : >"$WORK/err"
  launch "$name"
  wait_picture "$HANG"
  case "$name" in
    *closed) fd1=$(readlink "/proc/$APP_PID/fd/1")
      [ "$fd1" = /dev/null ] || fail "$name: descriptor 1 is $fd1, not /dev/null" ;;
  esac
  if [ "$end" = close ]; then
    "$PROBE" close "$WIN" || fail "$name: could not send WM_DELETE_WINDOW"
  else
    kill -TERM "$APP_PID"
  fi
  wait_exit "$HANG"
  [ "$APP_STATUS" -eq "$LOST_STATUS" ] || fail "$name: exit status $APP_STATUS, not $LOST_STATUS"
  if [ "$expected" != - ]; then
    [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -Eq "$expected" "$WORK/err" ||
      fail "$name: standard error is: $(cat "$WORK/err")"
  fi
  ok "$name: the picture, then $end ended it with status $APP_STATUS; standard error: $(cat "$WORK/err" 2>/dev/null)"
done
