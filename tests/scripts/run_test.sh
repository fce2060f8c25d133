#!/usr/bin/env bash
# What make run says about the display before the program starts: nothing when
# one answers, one line when there is none or when nothing answers at DISPLAY
# (the program then runs off screen, as without one). The program is stubbed:
# it prints the DISPLAY it was given.
#   usage: run_test.sh SCRIPTS_DIR
set -euo pipefail
scripts=${1:?scripts folder}
work=$(mktemp -d)
listener=
trap '[ -z "$listener" ] || kill "$listener" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=check.sh
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"

matches() { [[ "$1" =~ $2 ]]; }

# An X server's port on 127.0.0.1 that something answers at: the first free
# display number from 100 on.
python3 -c '
import socket, sys
s = socket.socket()
for n in range(100, 1000):
    try:
        s.bind(("127.0.0.1", 6000 + n))
        break
    except OSError:
        pass
s.listen(8)
open(sys.argv[1] + ".tmp", "w").write(str(n))
__import__("os").rename(sys.argv[1] + ".tmp", sys.argv[1])
while True:
    s.accept()[0].close()
' "$work/ready" &
listener=$!
for _ in $(seq 100); do [ -e "$work/ready" ] && break; sleep 0.05; done
live=$(cat "$work/ready")

shown() { # DISPLAY-or-unset: runs run.sh; sets lines (stderr) and got (DISPLAY seen)
  local -a env=(env -u WAYLAND_DISPLAY)
  if [ "$1" = unset ]; then env+=(-u DISPLAY); else env+=(DISPLAY="$1"); fi
  got=$("${env[@]}" bash "$scripts/run.sh" bash -c 'echo "${DISPLAY-unset}"' 2>"$work/err")
  lines=$(cat "$work/err")
}

cases=(
  # DISPLAY | the line, or nothing | DISPLAY the program gets
  "unset|No display: the picture is drawn off screen.*|unset"
  ":987|No display answers at DISPLAY=:987: the picture is drawn off screen.*|unset"
  "unix:987.0|No display answers at DISPLAY=unix:987.0: .*|unset"
  "127.0.0.1:988|No display answers at DISPLAY=127.0.0.1:988: .*|unset"
  "127.0.0.1:$live||127.0.0.1:$live"
  "127.0.0.1:$live.0||127.0.0.1:$live.0"
)
for row in "${cases[@]}"; do
  IFS='|' read -r display line program <<<"$row"
  shown "$display"
  if [ -z "$line" ]; then
    check "DISPLAY=$display: nothing said" [ -z "$lines" ]
  else
    check "DISPLAY=$display: one line" [ "$(wc -l <<<"$lines")" -eq 1 ]
    check "DISPLAY=$display: it says why" matches "$lines" "^$line\$"
  fi
  check "DISPLAY=$display: the program gets $program" [ "$got" = "$program" ]
done

checks_done
