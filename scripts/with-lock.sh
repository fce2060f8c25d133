#!/usr/bin/env bash
# Runs COMMAND while holding the lock of FOLDER, a build folder that several
# make targets share: a second run that needs it waits for the first to finish
# with it, and says so once, instead of building over the first one's files
# while they run ("Text file busy").
#   usage: scripts/with-lock.sh FOLDER COMMAND...
# The lock is FOLDER.lock beside it, and holds the pid of the run that has it.
set -euo pipefail
folder=${1:?usage: with-lock.sh FOLDER COMMAND...}
shift
[ $# -gt 0 ] || { echo "with-lock.sh: no command to run" >&2; exit 2; }
lock="${folder%/}.lock"
mkdir -p "$(dirname "$lock")"
# Opened without truncating, so that a run waiting can read the holder's pid.
exec 9<>"$lock"
if ! flock -n 9; then
  holder=$(cat "$lock" 2>/dev/null || true)
  echo "Waiting for ${folder%/}: another run (pid ${holder:-unknown}) is using it" >&2
  flock 9
fi
echo "$$" >"$lock"
# COMMAND inherits the lock's descriptor; exec keeps this pid, the one written.
exec "$@"
