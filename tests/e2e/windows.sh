#!/usr/bin/env bash
# The Windows build under wine, as a user on Windows meets it: one line on
# standard output (ending \r\n there), the window with its title, size and
# picture, a close from the window manager ending it with status 0, and an
# unknown video driver ending it with the error line and status 1.
# Expects WINEPREFIX to name a prepared prefix (make test-windows makes one).
source "$(dirname "$0")/lib.sh" "$@"
export WINEDEBUG=-all,err+module # a missing DLL says so instead of a bare exit 53

start_xvfb
start_app wine

# A close sent while SDL still sets up its renderer can be lost: wait for the
# benchmark's line, which comes after that.
wait_until "$HANG" "its line on standard output" test -s "$WORK/out"
line=$(cat "$WORK/out")
[[ "$line" =~ ^[0-9]+\.[0-9]{6}$'\r'$ ]] || fail "standard output is not one number and \\r\\n: $(od -c "$WORK/out" | head -3)"
check_plausible "${line%$'\r'}"
ok "standard output is the one line ${line%$'\r'}"

wait_window
ok "a window titled \"$TITLE\" appeared"
# The first frames can be black for a moment: the look retries.
wait_picture "$HANG"
check_size

close_window
lines=$(wc -l <"$WORK/out")
[ "$lines" -eq 1 ] || fail "standard output has $lines lines, not 1"

status=0
SDL_VIDEODRIVER=no-such-driver timeout 60 wine "$APP" >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -ne 124 ] || fail "with an unknown video driver it hung"
[ "$status" -eq 1 ] || fail "with an unknown video driver the status is $status, not 1"
[ "$(cat "$WORK/out")" = $'Error in CSDL::Init : no-such-driver not available\r' ] ||
  fail "with an unknown video driver the output is: $(od -c "$WORK/out" | head -3)"
ok "an unknown video driver: the error line and status 1"
