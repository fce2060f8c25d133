#!/usr/bin/env bash
# The script tests' checks: check WHAT TEST... runs TEST and counts it as
# passed or failed; checks_done prints the count and fails if any failed.
#   usage: source tests/scripts/check.sh
passed=0
failed=0
check() { # WHAT TEST...
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); echo "ok: $what"; else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
checks_done() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
