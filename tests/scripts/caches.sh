#!/usr/bin/env bash
# The build caches under ~/.cache/circlebench as two terminals or make -j use
# them: two runs that want the same entry at once both succeed, the entry is
# built once and is whole, and a failed build leaves nothing behind. And the
# machine's apt sources read as apt reads them.
#   usage: caches.sh SCRIPTS_DIR
set -euo pipefail
scripts=${1:?scripts folder}
# shellcheck source=../../scripts/cache-entry.sh
source "$scripts/cache-entry.sh"
# shellcheck source=../../scripts/private-apt.sh
source "$scripts/private-apt.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=check.sh
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"

# A slow build that writes its files one by one, as dpkg -x or an install does,
# and counts how often it ran. With $hold set, it finishes only once that file
# has something in it (the run that waits has said so), up to a minute.
slow_build() {
  local into=$1 i
  echo run >>"$work/runs"
  [ -z "${hold:-}" ] || wait_for "the second run to wait" test -s "$hold"
  for i in $(seq 300); do
    echo "$i" >"$into/file-$i"
    [ $((i % 50)) -ne 0 ] || sleep 0.1
  done
}
use_entry() { # ENTRY OUT: takes the entry, then counts what it finds there
  cache_entry "$1" slow_build
  ls "$1" | grep -c '^file-' >"$2"
}

entry="$work/cache/sysroot-test"
hold="$work/b.err"
use_entry "$entry" "$work/a" &
first=$!
wait_for "the first run to be inside its build" test -s "$work/runs"
use_entry "$entry" "$work/b" 2>"$work/b.err" &
second=$!
wait "$first" && first_status=0 || first_status=$?
wait "$second" && second_status=0 || second_status=$?
hold=
check "both concurrent runs succeed" [ "$first_status" -eq 0 -a "$second_status" -eq 0 ]
check "the entry was built once" [ "$(wc -l <"$work/runs")" -eq 1 ]
check "each run found all 300 files" [ "$(cat "$work/a") $(cat "$work/b")" = "300 300" ]
check "the entry is marked complete" [ -f "$entry/.complete" ]
check "no temporary folder is left" [ -z "$(ls -d "$entry".building.* 2>/dev/null)" ]
check "the run that waited said so once, with the builder's pid" \
  [ "$(grep -c "^Waiting for sysroot-test: another run (pid $first) is building it$" "$work/b.err")" -eq 1 ]

# Entered again: nothing runs.
use_entry "$entry" "$work/c" & wait $!
check "a complete entry is used as it is" [ "$(wc -l <"$work/runs")" -eq 1 ]

# It fails with a status of its own, which the caller gets back as it was.
failing_build() { echo half >"$1/half"; (exit 3); echo "went on after a failure" >"$1/after"; }
status=0
# Started apart, as the scripts call it: as the test of ||, set -e would be off
# inside the build and it would carry on past its failure.
cache_entry "$work/cache/broken" failing_build &
wait $! || status=$?
check "a failed build fails the run, with the build's status" [ "$status" -eq 3 ]
check "a failed build leaves no entry" [ ! -e "$work/cache/broken" ]
check "a failed build leaves no temporary folder" [ -z "$(ls -d "$work/cache/broken".building.* 2>/dev/null)" ]

# A run interrupted in its build: Ctrl+C, a kill or a hang-up to the run alone
# ends the build too and leaves no temporary folder; the lock is free again.
endless_build() { echo "$BASHPID" >"$work/build.pid"; while :; do : >"$1/file-$RANDOM"; sleep 0.05; done; }
for sig in INT TERM HUP; do
  rm -f "$work/build.pid"
  env --default-signal=INT bash -c 'source "$1/cache-entry.sh"; eval "$2"; cache_entry "$3" endless_build' _ \
    "$scripts" "$(declare -f endless_build); work='$work'" "$work/cache/killed" &
  run=$!
  for _ in $(seq 100); do [ -s "$work/build.pid" ] && break; sleep 0.05; done
  sleep 0.2
  kill -"$sig" "$run"
  wait "$run" 2>/dev/null || true
  sleep 0.2
  check "SIG$sig to the run: its build ended" bash -c '! kill -0 "$1" 2>/dev/null' _ "$(cat "$work/build.pid")"
  check "SIG$sig to the run: no temporary folder is left" [ -z "$(ls -d "$work/cache/killed".building.* 2>/dev/null)" ]
  check "SIG$sig to the run: the lock is free" flock -n "$work/cache/killed.lock" true
done

# Killed outright, run and build together (kill -9 of the group): the folder
# stays behind until the next run, which removes it and builds the entry.
setsid bash -c 'source "$1/cache-entry.sh"; eval "$2"; cache_entry "$3" endless_build' _ \
  "$scripts" "$(declare -f endless_build); work='$work'" "$work/cache/killed" &
group=$!
for _ in $(seq 100); do [ -n "$(ls -d "$work/cache/killed".building.* 2>/dev/null)" ] && break; sleep 0.05; done
kill -KILL -- -"$group"
wait "$group" 2>/dev/null || true
check "kill -9 of the group leaves its folder" [ -n "$(ls -d "$work/cache/killed".building.* 2>/dev/null)" ]
: >"$work/runs"
use_entry "$work/cache/killed" "$work/e" & wait $!
check "the next run removes it and builds" \
  [ -z "$(ls -d "$work/cache/killed".building.* 2>/dev/null)" -a "$(cat "$work/e")" = 300 ]

# A half-built entry from before (no mark) is built again, not trusted.
mkdir -p "$work/cache/stale"
echo 1 >"$work/cache/stale/file-1"
: >"$work/runs"
use_entry "$work/cache/stale" "$work/d" & wait $!
check "an entry without its mark is rebuilt" [ "$(cat "$work/d")" = 300 -a "$(wc -l <"$work/runs")" -eq 1 ]

# The machine's deb822 sources: which stanzas are kept, as apt would use them.
stanza() { # TYPES_LINE ENABLED_LINE
  printf '%s\nURIs: http://deb.example/debian\nSuites: bookworm\nComponents: main\n%s\n' "$1" "$2"
}
expect_kept() { # WHAT KEPT(yes|no) TYPES_LINE ENABLED_LINE
  stanza "$3" "$4" >"$work/one.sources"
  local out
  out=$(private_apt_stanzas "$work/one.sources")
  if [ "$2" = yes ]; then
    check "$1: kept, for deb and deb-src" grep -qx 'Types: deb deb-src' <<<"$out"
  else
    check "$1: left out" [ -z "$out" ]
  fi
}
expect_kept "enabled by default" yes "Types: deb" ""
expect_kept "lower-case field name" yes "types: deb" ""
expect_kept "upper-case field name" yes "TYPES: deb" ""
expect_kept "Enabled: yes" yes "Types: deb" "Enabled: yes"
expect_kept "Enabled: Yes" yes "Types: deb" "Enabled: Yes"
expect_kept "Enabled: no" no "Types: deb" "Enabled: no"
expect_kept "Enabled: No" no "Types: deb" "Enabled: No"
expect_kept "Enabled: false" no "Types: deb" "Enabled: false"
expect_kept "Enabled: FALSE" no "Types: deb" "Enabled: FALSE"
expect_kept "enabled: no" no "Types: deb" "enabled: no"
expect_kept "Enabled: no, trailing space" no "Types: deb" "Enabled: no  "
expect_kept "sources only" no "Types: deb-src" ""
expect_kept "deb among others" yes "Types: deb-src deb" ""

# Two stanzas in one file, the second disabled; the first's other fields kept.
{ stanza "Types: deb" ""; echo; stanza "types: deb" "Enabled: No"; } >"$work/two.sources"
out=$(private_apt_stanzas "$work/two.sources")
check "of two stanzas only the enabled one is kept" [ "$(grep -c '^Types:' <<<"$out")" -eq 1 ]
check "its other fields are kept" grep -qx 'Suites: bookworm' <<<"$out"

checks_done
