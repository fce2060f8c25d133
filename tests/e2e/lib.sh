# Shared by the end-to-end tests: a private Xvfb on a free display, the program
# started as a user's shell would start it, and the end of every process a test
# started, also when a check fails. Usage: source lib.sh APP PROBE
set -euo pipefail

APP=${1:?path of circlebench}
PROBE=${2:?path of x11probe}
TITLE="Bresenham circle 6"
# Every wait below only catches a hang: on a busy machine a window, a picture
# or an exit can take many times longer than on a quiet one, and a test must
# not fail for load alone. How long a thing took is reported, not judged.
HANG=60
WORK=$(mktemp -d)
STARTED=()

# The caller's SDL settings (a video or render driver, hints) must not steer the
# program under test: each test sets what it needs itself.
while IFS='=' read -r name _; do
  case "$name" in SDL_*) unset "$name" ;; esac
done < <(env)

cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local f
  for f in "$WORK"/out "$WORK"/err "$WORK"/valgrind.*.log; do
    [ -s "$f" ] && { echo "--- ${f##*/}" >&2; tail -n 40 "$f" >&2; }
  done
  exit 1
}

ok() { echo "ok: $*"; }

# -displayfd picks a free display and writes its number once the server is
# ready; -noreset keeps it from resetting when the last client leaves.
start_xvfb() {
  : >"$WORK/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp \
    3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  STARTED+=($!)
  local i
  for i in $(seq 200); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$WORK/display")"
}

# start_app [PREFIX...]: runs the program (behind PREFIX, e.g. valgrind). A
# script's background job inherits SIGINT as ignored, and SDL then leaves it
# alone, so SIGINT goes back to its default first, as in an interactive shell.
start_app() {
  env --default-signal=INT "$@" "$APP" >"$WORK/out" 2>"$WORK/err" &
  APP_PID=$!
  STARTED+=("$APP_PID")
}

# wait_window [SECONDS]: sets WIN to the program's window.
wait_window() {
  WIN=$("$PROBE" find "$TITLE" "${1:-$HANG}") || fail "no window titled \"$TITLE\" appeared"
}

# Alive, and not a zombie waiting to be reaped.
running() {
  local state
  state=$(awk '{ print $3 }' "/proc/$APP_PID/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# wait_exit SECONDS: waits for the program to end and sets APP_STATUS; fails if
# it is still running after SECONDS.
wait_exit() {
  local limit_ms=$(($1 * 1000)) waited=0
  while running && [ "$waited" -lt "$limit_ms" ]; do
    sleep 0.05
    waited=$((waited + 50))
  done
  running && fail "the program was still running ${1} s later"
  APP_STATUS=0
  wait "$APP_PID" || APP_STATUS=$?
  EXIT_MS=$waited
}

# wait_until SECONDS WHAT TEST...: polls TEST every 0.1 s while the program
# runs; fails when the program ends first or SECONDS pass without it.
wait_until() {
  local seconds=$1 what=$2 tries
  shift 2
  tries=$((seconds * 10))
  until "$@"; do
    running || fail "the program ended before $what"
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no $what within $seconds s"
    sleep 0.1
  done
}

# The window is the program's size.
check_size() {
  local size
  size=$("$PROBE" size "$WIN")
  [ "$size" = "640 480" ] || fail "the window is $size, not 640 480"
  ok "it is 640 x 480"
}

# Closes the window as a window manager does: the program must end, with
# status 0.
close_window() {
  "$PROBE" close "$WIN" || fail "could not send WM_DELETE_WINDOW"
  wait_exit "$HANG"
  [ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after closing the window"
  ok "closing the window ended it with status 0 (after ${EXIT_MS} ms)"
}

# The least time the 10000 circles can take: 8,560,000 stores in 0.5 ms is
# 17 stores a nanosecond, several times what any one core retires. A run that
# drew a tenth of the circles, or timed nothing, comes in below it; the slowest
# (valgrind, qemu) are far above it, so there is no upper bound but the hang.
MIN_RESULT_MS=0.5

# The benchmark's result: exactly one line, one number with six decimals, and
# a time that 10000 circles could take.
check_result_line() {
  local lines value
  lines=$(wc -l <"$WORK/out")
  [ "$lines" -eq 1 ] || fail "standard output has $lines lines, not 1"
  grep -Eq '^[0-9]+\.[0-9]{6}$' "$WORK/out" || fail "standard output is not one number: $(cat "$WORK/out")"
  value=$(cat "$WORK/out")
  check_plausible "$value"
  ok "standard output is the one line $value"
}

# check_plausible MS: fails when MS is below what 10000 circles can take.
check_plausible() {
  awk -v v="$1" -v min="$MIN_RESULT_MS" 'BEGIN { exit !(v >= min) }' ||
    fail "the result $1 ms is below $MIN_RESULT_MS ms: too fast for 10000 circles"
}

check_picture() {
  local report
  report=$("$PROBE" check-circle "$WIN") || fail "picture ($1): $report"
  ok "picture ($1): $report"
}

# The window is mapped before the benchmark has run and the first frame is
# shown, so the first look waits for the picture, up to SECONDS. SDL may also
# replace the window while it sets up its GL renderer, so each look finds the
# window again; WIN is the one that showed the picture.
wait_picture() {
  local report tries=$(($1 * 10))
  while :; do
    WIN=$("$PROBE" find "$TITLE" 5) && report=$("$PROBE" check-circle "$WIN" 2>&1) && break
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "picture (first frame): $report"
    sleep 0.1
  done
  ok "picture (first frame): $report"
}
