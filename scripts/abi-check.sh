#!/usr/bin/env bash
# The shared library's ABI against the baseline kept in abi/, the ABI of the
# last release: abi/libcirclebench_raster-<version>.abi, written by abidw.
#   check:  abidiff of the baseline against the library just built. No change
#           passes. A change passes only if the version says so: an added
#           interface needs a higher minor version than the baseline's, and an
#           incompatible change (a symbol removed, a signature or an exported
#           type changed) a higher major one. Anything else fails, with
#           abidiff's report.
#   update: writes the library's ABI as the new baseline (on a release).
#   usage: abi-check.sh check|update LIBRARY VERSION SOURCE_DIR
# LIBRARY must carry debug information (a RelWithDebInfo build): abidw reads
# the types from it.
set -euo pipefail
mode=${1:?check or update} lib=${2:?library} version=${3:?version} src=${4:?source dir}
src=$(cd "$src" && pwd)
headers="$src/include/circlebench"
fail() { echo "abi: $*" >&2; exit 1; }
command -v abidiff >/dev/null 2>&1 || fail "abidiff not found (Debian's abigail-tools)"
[[ "$version" =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || fail "not a version: $version"
major=${BASH_REMATCH[1]} minor=${BASH_REMATCH[2]}

case "$mode" in
update)
  out="$src/abi/libcirclebench_raster-$version.abi"
  mkdir -p "$src/abi"
  rm -f "$src"/abi/libcirclebench_raster-*.abi
  # Types from the installed headers only; no paths of this machine.
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs --headers-dir "$headers" \
    --drop-private-types --type-id-style hash "$lib" |
    sed "s|path='$src/|path='|g" >"$out"
  echo "abi: wrote ${out#"$src"/}"
  ;;
check)
  mapfile -t baselines < <(ls "$src"/abi/libcirclebench_raster-*.abi 2>/dev/null)
  [ ${#baselines[@]} -eq 1 ] || fail "want one baseline abi/libcirclebench_raster-<version>.abi, found ${#baselines[@]}"
  base=${baselines[0]}
  base_version=${base##*/libcirclebench_raster-}
  base_version=${base_version%.abi}
  [[ "$base_version" =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || fail "not a version: $base_version"
  base_major=${BASH_REMATCH[1]} base_minor=${BASH_REMATCH[2]}
  status=0
  report=$(abidiff --headers-dir2 "$headers" --drop-private-types "$base" "$lib") || status=$?
  (( (status & 3) == 0 )) || { echo "$report"; fail "abidiff failed (status $status)"; }
  # abidiff calls a changed parameter or member type a change, not always an
  # incompatible one; to a caller built against the baseline it is one, as is
  # anything removed. Only additions are compatible.
  if grep -Eq '[1-9][0-9]* (Removed|Changed)' <<<"$report"; then
    status=$((status | 8))
  fi
  if [ "$status" -eq 0 ]; then
    echo "abi: $version has the ABI of $base_version"
  elif (( status & 8 )); then
    if (( major > base_major )); then
      echo "abi: an incompatible change, and the major version says so ($base_version to $version)"
    else
      echo "$report"
      fail "an incompatible ABI change since $base_version (above), but the version is $version: raise the major version"
    fi
  else
    if (( major > base_major || (major == base_major && minor > base_minor) )); then
      echo "abi: the ABI changed compatibly, and the version says so ($base_version to $version)"
    else
      echo "$report"
      fail "the ABI changed since $base_version (above), but the version is $version: raise the minor version for an addition, the major one for anything that breaks a caller"
    fi
  fi
  [ -z "${report:-}" ] || echo "$report" | sed -n '1,/^$/p'
  ;;
*) fail "usage: abi-check.sh check|update LIBRARY VERSION SOURCE_DIR" ;;
esac
