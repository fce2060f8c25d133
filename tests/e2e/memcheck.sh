#!/usr/bin/env bash
# A whole run under valgrind memcheck on Xvfb: start-up, benchmark, a few
# frames, quit. No invalid access, no use of uninitialised memory, no leak.
source "$(dirname "$0")/lib.sh" "$@"
supp="$(cd "$(dirname "$0")" && pwd)/valgrind.supp"

start_xvfb
# Valgrind runs one thread at a time; llvmpipe's render threads then hand work
# back and forth so slowly that the first frame can take minutes. Rendering on
# the calling thread keeps the run short and the same every time.
export LP_NUM_THREADS=0
# At the close, XCloseDisplay waits for Mesa's shader cache threads, which
# walk the cache's folders to keep it under its size, and under memcheck on a
# loaded machine that walk took a minute. The cache only saves compiling the
# renderer's shaders again, which this run does once anyway.
export MESA_SHADER_CACHE_DISABLE=true
start_app valgrind --tool=memcheck --error-exitcode=99 \
  --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=definite,indirect \
  --keep-debuginfo=yes --num-callers=40 --fair-sched=yes --suppressions="$supp" \
  --log-file="$WORK/valgrind.%p.log"
wait_window 180
wait_picture 120
sleep 1
"$PROBE" close "$WIN" || fail "could not send WM_DELETE_WINDOW"
# Only catches a hang: a sound run closes in seconds, under load too.
wait_exit 300
ok "closed after ${EXIT_MS} ms under memcheck"
cat "$WORK"/valgrind.*.log >"$WORK/valgrind.all"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS under memcheck (99: memcheck found errors)"
grep -q 'ERROR SUMMARY: 0 errors' "$WORK/valgrind.all" || fail "memcheck found errors"
grep -E 'ERROR SUMMARY: [1-9]' "$WORK/valgrind.all" && fail "memcheck found errors"
ok "no invalid access, no uninitialised use, no definite or indirect leak"

# Libraries may keep memory until exit; the program itself must not. A block
# still held at exit whose allocation came straight from the program's own
# code (the first frame past the allocator is in the executable) is a leak.
own=$(awk -v app="(in $APP)" '
  / are (still reachable|possibly lost|definitely lost|indirectly lost) in loss record / { rec = $0; look = 1; next }
  look && /(at|by) 0x/ {
    if ($0 ~ /vgpreload_memcheck/) next
    if (index($0, app) || $0 ~ /CScreen::|main \(/) print rec
    look = 0
  }' "$WORK/valgrind.all")
[ -z "$own" ] || fail "the program's own allocations were not freed: $own"
ok "every allocation of the program's own was freed"
