#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed
# yet, with apt-get as root or through sudo. Safe to run again: with everything
# present it does nothing.
#
# It never stands in the way of a system that has what the build needs:
# - DEPS=skip skips the step entirely (packagers, other distributions);
# - without apt-get and dpkg-query (Fedora, Arch, macOS, ...) it installs
#   nothing and looks for what the build itself uses (cmake, a C++ compiler,
#   SDL2 through pkg-config or sdl2-config); what it cannot find it names, and
#   CMake has the last word.
#   usage: scripts/install-deps.sh PACKAGE...
set -euo pipefail

[ "${DEPS:-}" = skip ] && exit 0

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  have() { command -v "$1" >/dev/null 2>&1; }
  unseen=()
  unchecked=()
  for pkg in "$@"; do
    case "$pkg" in
      cmake | make | pkg-config | xvfb | xdotool | valgrind | clang-format | clang-tidy | cppcheck | ninja-build | lintian)
        cmd=$pkg
        [ "$pkg" = xvfb ] && cmd=Xvfb
        [ "$pkg" = ninja-build ] && cmd=ninja
        have "$cmd" || unseen+=("$pkg") ;;
      g++) have c++ || have g++ || have clang++ || unseen+=("a C++17 compiler") ;;
      clang) have clang++ || unseen+=(clang) ;;
      libsdl2-dev)
        { have pkg-config && pkg-config --exists sdl2; } || have sdl2-config || unseen+=("SDL2 (development files)") ;;
      *) unchecked+=("$pkg") ;;
    esac
  done
  if [ ${#unseen[@]} -gt 0 ]; then
    echo "No apt-get here, so nothing is installed. Not found: ${unseen[*]}." >&2
    echo "Install them with your system's package manager (see the README), or set DEPS=skip." >&2
  fi
  [ ${#unchecked[@]} -eq 0 ] || echo "No apt-get here: not checked (the build says if they are missing): ${unchecked[*]}" >&2
  exit 0
fi

# Installed for this machine's own architecture (or for all): a package present
# only for a foreign architecture does not serve the native build.
native=$(dpkg --print-architecture)
installed() {
  dpkg-query -W -f='${Status} ${Architecture}\n' "$1" 2>/dev/null |
    grep -Eq "^install ok installed ($native|all)\$"
}
missing=()
for pkg in "$@"; do
  installed "$pkg" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Installing needs root and sudo is not available. As root, run:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  echo "(or set DEPS=skip if they are installed some other way)" >&2
  exit 1
fi

# Another apt or dpkg at work (a second make, the system's own updates) holds
# apt's locks. apt-get install waits for the dpkg lock itself when asked to
# (DPkg::Lock::Timeout); apt-get update does not wait for the lists' lock, so
# a failure on a lock is tried again. Either way it says once that it waits.
LOCK_WAIT=${APT_LOCK_WAIT:-600}
apt_waiting() { # COMMAND...: runs it, again while it fails on an apt lock
  local log status waited=0
  log=$(mktemp)
  # The first try shows its output as it comes; the tries after a lock show
  # theirs once they are past it.
  status=0
  "$@" 2>&1 | tee "$log" >&2 || status=${PIPESTATUS[0]}
  while [ "$status" -ne 0 ] && grep -q 'Could not get lock' "$log"; do
    if [ "$waited" -eq 0 ]; then
      echo "Waiting for apt's lock ($(grep -m1 -o 'held by process.*' "$log" || echo 'another apt or dpkg holds it'))," \
        "for up to ${LOCK_WAIT} s" >&2
    elif [ "$waited" -ge "$LOCK_WAIT" ]; then
      echo "apt's lock was still held after ${LOCK_WAIT} s: let the other apt or dpkg finish, then run this again" >&2
      break
    fi
    sleep 2
    waited=$((waited + 2))
    status=0
    "$@" >"$log" 2>&1 || status=$?
    grep -q 'Could not get lock' "$log" || cat "$log" >&2
  done
  rm -f "$log"
  return "$status"
}

echo "Installing: ${missing[*]}" >&2
apt_waiting "${as_root[@]}" apt-get update -qq
apt_waiting env DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq \
  -o DPkg::Lock::Timeout="$LOCK_WAIT" --no-install-recommends "${missing[@]}"
