#!/usr/bin/env bash
# The lock on a shared build folder: two runs at once both finish, one after
# the other, and the one that waits says so once, with the holder's pid.
#   usage: with_lock_test.sh SCRIPTS_DIR
set -euo pipefail
scripts=$(realpath "${1:?scripts folder}")
# shellcheck source=check.sh
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
folder=$tmp/build-arm64

# Each run claims the folder while it works; a claim already there is the
# fault. The first holds it until the second has said that it waits, and the
# second starts once the first holds the lock, however slow the machine.
use='mkdir "$1.in-use" || { echo "two runs in $1 at once" >&2; exit 1; }
     for _ in $(seq 1200); do [ -s "$2" ] && break; sleep 0.05; done; rmdir "$1.in-use"'
"$scripts/with-lock.sh" "$folder" bash -c "$use" _ "$folder" "$tmp/second.err" 2>"$tmp/first.err" &
first=$!
wait_for "the first run to hold the lock" bash -c 'test -d "$1.in-use"' _ "$folder"
echo go >"$tmp/nobody-waits"
status=0
"$scripts/with-lock.sh" "$folder" bash -c "$use" _ "$folder" "$tmp/nobody-waits" 2>"$tmp/second.err" || status=$?
wait "$first" && first_status=0 || first_status=$?
check "both runs finish" test "$first_status:$status" = 0:0
check "the second says it waits, with the first's pid" \
  grep -qx "Waiting for $folder: another run (pid $first) is using it" "$tmp/second.err"
check "it says so once" test "$(wc -l <"$tmp/second.err")" -eq 1
check "the first waits for nobody" test ! -s "$tmp/first.err"
# The pid in the lock is the process doing the work, not a shell waiting on it.
check "the lock names the command's own process" \
  "$scripts/with-lock.sh" "$folder" bash -c 'test "$(cat "$1.lock")" = "$$"' _ "$folder"
check "a command's status comes back" bash -c '! "$1/with-lock.sh" "$2" false' _ "$scripts" "$folder"
checks_done
