#!/usr/bin/env bash
# One entry of a build cache, safe when several runs want it at once (two
# terminals, make -j): the entry is built under an exclusive lock, in a
# temporary folder beside it, and renamed into place only when complete, so
# that no run ever sees a half-built entry marked done. A run that finds the
# lock taken waits for it, then uses what the other run built.
#   usage: source scripts/cache-entry.sh; cache_entry ENTRY COMMAND [ARG...]
# COMMAND ARG... FOLDER builds the entry into FOLDER (empty, beside ENTRY); a
# COMMAND that fails leaves no entry and no temporary folder behind. Returns
# COMMAND's status; with the entry already complete, runs nothing. A run that
# waits for another says so once. Interrupted (Ctrl+C, kill, a hang-up), a run
# ends its build and removes its temporary folder; what a run killed outright
# left, the next one removes. COMMAND
# runs under set -e only when cache_entry is called as a command of its own:
# called as the test of an if, or beside && or ||, bash turns set -e off for
# everything inside it, and a build would go on past a failed step.

# Ends a process and everything it started, children first.
cache_entry_end_tree() {
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    cache_entry_end_tree "$child"
  done
  kill -TERM "$1" 2>/dev/null || true
}

cache_entry() {
  local entry=${1:?cache_entry ENTRY COMMAND...} lock_fd tmp status=0 holder build old_traps sig
  shift
  [ -f "$entry/.complete" ] && return 0
  mkdir -p "$(dirname "$entry")"
  # Opened without truncating: the file holds the pid of the run that holds
  # the lock, for the runs that wait on it.
  exec {lock_fd}<>"$entry.lock"
  if ! flock -n "$lock_fd"; then
    holder=$(cat "$entry.lock" 2>/dev/null)
    echo "Waiting for ${entry##*/}: another run (pid ${holder:-unknown}) is building it" >&2
    flock "$lock_fd"
  fi
  echo "$BASHPID" >"$entry.lock"
  if [ ! -f "$entry/.complete" ]; then
    # What a run killed outright (kill -9) left: with the lock held, no other
    # run is building.
    rm -rf "$entry".building.*
    tmp=$(mktemp -d "$entry.building.XXXXXX")
    # Started apart and waited for: run as the test of an if, COMMAND would
    # lose set -e and carry on past a failed step. A signal to this run ends
    # the build, the whole tree of it, and removes its folder; the build stays
    # in this run's process group, so that a signal to the group ends it too.
    old_traps=$(trap -p INT TERM HUP)
    "$@" "$tmp" &
    build=$!
    # shellcheck disable=SC2064 # the build and folder of this call, now
    for sig in INT TERM HUP; do
      trap "cache_entry_end_tree $build; wait $build 2>/dev/null; rm -rf '$tmp'; trap - $sig; kill -$sig \$BASHPID" "$sig"
    done
    if wait "$build"; then
      touch "$tmp/.complete"
      # A stale entry left by a run from before this lock existed goes first.
      rm -rf "$entry"
      mv "$tmp" "$entry"
    else
      status=$?
      rm -rf "$tmp"
    fi
    trap - INT TERM HUP
    eval "$old_traps"
  fi
  exec {lock_fd}>&-
  return "$status"
}
