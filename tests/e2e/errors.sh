#!/usr/bin/env bash
# The real program failing inside SDL: one error line naming the failed call,
# with SDL's own text, and status 1. A hang counts as a failure.
source "$(dirname "$0")/lib.sh" "$@"

# expect_error VIDEODRIVER CALL TEXT
expect_error() {
  local status=0 lines
  SDL_VIDEODRIVER=$1 timeout 30 "$APP" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -ne 124 ] || fail "with SDL_VIDEODRIVER=$1 it hung"
  [ "$status" -eq 1 ] || fail "with SDL_VIDEODRIVER=$1 the status is $status, not 1"
  lines=$(wc -l <"$WORK/out")
  [ "$lines" -eq 1 ] || fail "with SDL_VIDEODRIVER=$1 standard output has $lines lines, not 1"
  grep -Eq "^Error in $2 : .*$3" "$WORK/out" ||
    fail "with SDL_VIDEODRIVER=$1 the line is: $(cat "$WORK/out")"
  ok "SDL_VIDEODRIVER=$1: $(cat "$WORK/out"), status 1"
}

expect_error no-such-driver CSDL::Init "no-such-driver"
expect_error dummy CSDL::CreateRenderer "[a-z]"
