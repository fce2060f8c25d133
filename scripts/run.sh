#!/usr/bin/env bash
# Runs the program. Without a display SDL falls back to drawing off screen, so
# the benchmark still runs and prints, but there is no window to close.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the picture is drawn off screen. Press Ctrl+C to end the program." >&2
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
