#!/usr/bin/env bash
# Runs the program. Without a display SDL falls back to drawing off screen, so
# the benchmark still runs and prints, but there is no window to close.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the picture is drawn off screen. Press Ctrl+C to end the program." >&2
fi
exec "$@"
