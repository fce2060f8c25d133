#!/usr/bin/env bash
# Runs the program. Without a display, or with one that nothing answers at, SDL
# falls back to drawing off screen, so the benchmark still runs and prints, but
# there is no window to close: this says so first.
set -euo pipefail

# Whether an X server answers at DISPLAY: its socket for a local display, its
# port for one on a host. A form not understood here is left for SDL to judge.
x_reachable() {
  local host=${DISPLAY%%:*} number=${DISPLAY#*:}
  number=${number%%.*}
  [[ "$number" =~ ^[0-9]+$ ]] || return 0
  case "$host" in
    "" | unix) [ -S "/tmp/.X11-unix/X$number" ] ;;
    *) timeout 3 bash -c 'exec 3<>"/dev/tcp/$1/$2"' _ "$host" $((6000 + number)) 2>/dev/null ;;
  esac
}

if [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "No display: the picture is drawn off screen. Press Ctrl+C to end the program." >&2
  elif ! x_reachable; then
    echo "No display answers at DISPLAY=$DISPLAY: the picture is drawn off screen. Press Ctrl+C to end the program." >&2
    unset DISPLAY
  fi
fi
# The GL driver complains when it has no runtime directory (as under sudo, su or
# a bare container): give it a private one for this run.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ] || [ ! -O "$XDG_RUNTIME_DIR" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/circlebench-runtime.XXXXXX")
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  "$@"
  exit
fi
exec "$@"
