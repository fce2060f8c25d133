#!/usr/bin/env bash
# Ctrl+C, as SIGINT: a quit like closing the window.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
start_app
wait_window
wait_picture "$HANG"
kill -INT "$APP_PID"
wait_exit "$HANG"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after SIGINT"
ok "SIGINT ended it with status 0 (after ${EXIT_MS} ms)"
check_result_line
