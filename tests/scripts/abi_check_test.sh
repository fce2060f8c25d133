#!/usr/bin/env bash
# scripts/abi-check.sh on a small library of known changes: the baseline is
# written from version 1.0.0, then each row builds a changed library and
# checks it under a version, and the row says whether the check must pass.
#   usage: abi_check_test.sh SCRIPTS_DIR
set -euo pipefail
scripts=${1:?scripts dir}
command -v abidiff >/dev/null 2>&1 || { echo "FAIL: abidiff not found (abigail-tools)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/include/circlebench"

build() { # DECLARATIONS: a library whose header and source have these functions
  printf '%s\n' "$1" >"$work/src/include/circlebench/api.h"
  local body
  body=$(sed -E 's/;$/ { }/' <<<"$1")
  printf '#include <circlebench/api.h>\n%s\n' "$body" >"$work/lib.c"
  cc -g -O0 -shared -fPIC -I "$work/src/include" -o "$work/lib.so" "$work/lib.c"
}
original='void cb_draw(int x);
void cb_keep(int x);'
build "$original"
bash "$scripts/abi-check.sh" update "$work/lib.so" 1.0.0 "$work/src" >/dev/null

passed=0 failed=0
row() { # EXPECT(pass|fail) VERSION WHAT DECLARATIONS
  local expect=$1 version=$2 what=$3 got=pass
  build "$4"
  bash "$scripts/abi-check.sh" check "$work/lib.so" "$version" "$work/src" >"$work/out" 2>&1 || got=fail
  if [ "$got" = "$expect" ]; then
    echo "ok: $what under $version: it ${got}s"; passed=$((passed + 1))
  else
    echo "FAIL: $what under $version: it ${got}s, and should ${expect}:"; cat "$work/out"; failed=$((failed + 1))
  fi
}
row pass 1.0.0 "the same interface" "$original"
row pass 1.0.1 "the same interface" "$original"
row fail 1.0.0 "a parameter's type changed" 'void cb_draw(long x);
void cb_keep(int x);'
row fail 1.1.0 "a parameter's type changed" 'void cb_draw(long x);
void cb_keep(int x);'
row pass 2.0.0 "a parameter's type changed" 'void cb_draw(long x);
void cb_keep(int x);'
row fail 1.0.1 "a function added" "$original
void cb_more(int x);"
row pass 1.1.0 "a function added" "$original
void cb_more(int x);"
row fail 1.1.0 "a function removed" 'void cb_keep(int x);'
row pass 2.0.0 "a function removed" 'void cb_keep(int x);'
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
