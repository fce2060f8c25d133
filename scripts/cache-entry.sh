#!/usr/bin/env bash
# One entry of a build cache, safe when several runs want it at once (two
# terminals, make -j): the entry is built under an exclusive lock, in a
# temporary folder beside it, and renamed into place only when complete, so
# that no run ever sees a half-built entry marked done. A run that finds the
# lock taken waits for it, then uses what the other run built.
#   usage: source scripts/cache-entry.sh; cache_entry ENTRY COMMAND [ARG...]
# COMMAND ARG... FOLDER builds the entry into FOLDER (empty, beside ENTRY); a
# COMMAND that fails leaves no entry and no temporary folder behind. Returns
# COMMAND's status; with the entry already complete, runs nothing. COMMAND
# runs under set -e only when cache_entry is called as a command of its own:
# called as the test of an if, or beside && or ||, bash turns set -e off for
# everything inside it, and a build would go on past a failed step.

cache_entry() {
  local entry=${1:?cache_entry ENTRY COMMAND...} lock_fd tmp status=0
  shift
  [ -f "$entry/.complete" ] && return 0
  mkdir -p "$(dirname "$entry")"
  exec {lock_fd}>"$entry.lock"
  flock "$lock_fd"
  if [ ! -f "$entry/.complete" ]; then
    tmp=$(mktemp -d "$entry.building.XXXXXX")
    # Started apart and waited for: run as the test of an if, COMMAND would
    # lose set -e and carry on past a failed step.
    "$@" "$tmp" &
    if wait $!; then
      touch "$tmp/.complete"
      # A stale entry left by a run from before this lock existed goes first.
      rm -rf "$entry"
      mv "$tmp" "$entry"
    else
      status=$?
      rm -rf "$tmp"
    fi
  fi
  exec {lock_fd}>&-
  return "$status"
}
