#!/usr/bin/env bash
# Drives a fuzz target (raster_fuzz, smooth_fuzz).
#   fuzz.sh replay FUZZER CORPUS          run every saved input once at the
#                                         level of the processor's paths it
#                                         picks, then once at each level
#   fuzz.sh run FUZZER CORPUS SECONDS     fuzz from the corpus for SECONDS
# New inputs and crash reproducers go to a scratch folder, never into the
# repository's corpus: a finding is printed with the path of its input, to be
# fixed and then copied into the corpus by hand.
set -euo pipefail
mode=$1 fuzzer=$2 corpus=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/raster-fuzz.XXXXXX")
keep=0
cleanup() { [ "$keep" = 1 ] || rm -rf "$scratch"; }
trap cleanup EXIT

# A call is a few microseconds; an input that runs for seconds is a runaway walk.
common=(-timeout=10 -rss_limit_mb=4096 -artifact_prefix="$scratch/" -print_final_stats=1)

case "$mode" in
replay)
  count=$(find "$corpus" -type f | wc -l)
  echo "replaying $count inputs from $corpus"
  "$fuzzer" "${common[@]}" -runs=0 "$corpus"
  for level in portable avx2 avx512; do
    echo "replaying $count inputs from $corpus with CIRCLEBENCH_CPU_PATHS=$level"
    CIRCLEBENCH_CPU_PATHS=$level "$fuzzer" "${common[@]}" -runs=0 "$corpus"
  done
  ;;
run)
  seconds=${4:-300}
  mkdir -p "$scratch/new"
  status=0
  "$fuzzer" "${common[@]}" -max_total_time="$seconds" -max_len=256 "$scratch/new" "$corpus" \
    2> >(tee "$scratch/log" >&2) || status=$?
  wait
  if [ "$status" -ne 0 ]; then
    keep=1
    echo "FINDING: the fuzzer stopped with status $status; reproducer(s) kept in $scratch:" >&2
    ls "$scratch" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | sed "s|^|  $scratch/|" >&2 || true
    exit "$status"
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/log" | grep -o '[0-9]*$' || echo "?")
  secs=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$scratch/log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -E '^#[0-9]+' "$scratch/log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || echo "cov: ?")
  echo "fuzzed for $seconds s: $runs inputs, $secs per second, $cov, no finding"
  ;;
*)
  echo "usage: fuzz.sh replay|run FUZZER CORPUS [SECONDS]" >&2
  exit 2
  ;;
esac
