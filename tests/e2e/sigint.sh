#!/usr/bin/env bash
# Ctrl+C, as SIGINT: a quit like closing the window.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
start_app
wait_window
wait_picture 10
kill -INT "$APP_PID"
wait_exit 3
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after SIGINT"
[ "$EXIT_MS" -le 2000 ] || fail "it took ${EXIT_MS} ms to end after SIGINT"
ok "SIGINT ended it with status 0 within ${EXIT_MS} ms"
check_result_line
