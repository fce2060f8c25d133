#!/usr/bin/env bash
# The shared library exports its interface and nothing else: its dynamic
# symbols are exactly the functions that the installed headers mark
# CIRCLEBENCH_API, the C ones by name and the C++ ones in namespace
# circlebench (none in circlebench::detail).
#   usage: exports.sh LIBRARY INCLUDE_DIR
set -euo pipefail
lib=${1:?library} include=${2:?include dir}
fail() { echo "FAIL: $*" >&2; exit 1; }
exported=$(nm -D --defined-only "$lib" | awk '{print $3}' | c++filt |
  sed -E 's/^circlebench::([A-Za-z_]+)\(.*/circlebench::\1/' | sort -u)
# The names declared after CIRCLEBENCH_API, with the namespace of their header.
declared=$(grep -h -A2 'CIRCLEBENCH_API [A-Za-z]' "$include"/circlebench/*.h |
  grep -oE '(cb_[a-z_]+|[A-Z][A-Za-z]+)\(' | tr -d '(' |
  sed -E 's/^([A-Z].*)/circlebench::\1/' | sort -u)
[ -n "$declared" ] || fail "no CIRCLEBENCH_API declarations found under $include"
echo "exported:"; sed 's/^/  /' <<<"$exported"
extra=$(comm -23 <(echo "$exported") <(echo "$declared"))
missing=$(comm -13 <(echo "$exported") <(echo "$declared"))
[ -z "$extra" ] || fail "exported but not declared in the headers: $extra"
[ -z "$missing" ] || fail "declared in the headers but not exported: $missing"
echo "1 passed, 0 failed"
