#!/usr/bin/env bash
# The install step while another apt holds apt's locks, with apt-get, dpkg and
# sudo stubbed: it waits, says so once with the holder, and installs once the
# lock is free; a lock that stays held ends it with a reason and a failure.
#   usage: install_deps_test.sh SCRIPTS_DIR
set -euo pipefail
scripts=${1:?scripts folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=check.sh
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"

mkdir "$work/bin"
stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1" && chmod +x "$work/bin/$1"; }
stub dpkg 'echo amd64'
stub dpkg-query 'exit 1' # nothing is installed
stub sudo 'exec "$@"'
# apt-get update fails on the lists' lock until LOCKED_TRIES tries have seen
# it; install records its arguments.
stub apt-get '
calls="$STUB_DIR/update-calls"
case "$*" in
  *update*)
    n=$(( $(cat "$calls" 2>/dev/null || echo 0) + 1 )); echo "$n" >"$calls"
    if [ "$n" -le "$LOCKED_TRIES" ]; then
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4321 (apt-get)" >&2
      echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
      exit 100
    fi ;;
  *install*) echo "$*" >"$STUB_DIR/install-args" ;;
esac'

run() { # LOCKED_TRIES WAIT: runs the install step; its stderr in $work/err
  rm -f "$work/update-calls" "$work/install-args"
  status=0
  PATH="$work/bin:$PATH" STUB_DIR="$work" LOCKED_TRIES=$1 APT_LOCK_WAIT=$2 \
    bash "$scripts/install-deps.sh" some-package 2>"$work/err" || status=$?
}

run 2 60
check "it installs once the lock is free" [ "$status" -eq 0 -a -s "$work/install-args" ]
check "it says once that it waits, and for whom" \
  [ "$(grep -c "^Waiting for apt's lock (held by process 4321 (apt-get))" "$work/err")" -eq 1 ]
check "update was tried until the lock was free" [ "$(cat "$work/update-calls")" -eq 3 ]
check "install waits for dpkg's lock itself" grep -q -- '-o DPkg::Lock::Timeout=60 ' "$work/install-args"

run 1000 2
check "a lock held for good fails the step" [ "$status" -ne 0 -a ! -e "$work/install-args" ]
check "with the reason" grep -q "apt's lock was still held after 2 s" "$work/err"

checks_done
