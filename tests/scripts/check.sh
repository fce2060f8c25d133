#!/usr/bin/env bash
# The script tests' checks: check WHAT TEST... runs TEST and counts it as
# passed or failed; wait_for waits for a condition; checks_done prints the count and fails if any failed.
#   usage: source tests/scripts/check.sh
passed=0
failed=0
check() { # WHAT TEST...
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); echo "ok: $what"; else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
# wait_for WHAT TEST...: polls TEST every 0.05 s for up to a minute, so that a
# test waits for what it needs to see, not for a guess at the machine's speed.
wait_for() { # WHAT TEST...
  local what=$1 i
  shift
  for i in $(seq 1200); do
    "$@" && return 0
    sleep 0.05
  done
  echo "gave up waiting: $what" >&2
  return 1
}
checks_done() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
