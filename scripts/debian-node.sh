#!/usr/bin/env bash
# Debian 12's own node (18), unpacked from its packages into FOLDER beside
# whatever node the machine runs, and prints the path of a command that starts
# it. The machine's node is not touched: this is how the web tooling is
# checked on the node that a plain Debian 12 user installs. FOLDER belongs in
# the build tree rather than in root's cache: the server's tests run it as an
# unprivileged user, who cannot enter root's home.
#   usage: node=$(scripts/debian-node.sh FOLDER); "$node" --version
# Debian's node keeps three of its own modules outside its library, at fixed
# paths: node-undici and node-cjs-module-lexer must be installed (they are
# JavaScript only, and change no node the machine has).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=cache-entry.sh
source "$here/cache-entry.sh"

# Debian's own build, not one from another archive that the machine may list.
version=$(apt-cache madison nodejs | awk -F'|' '$3 ~ /debian\.org/ { gsub(/ /, "", $2); print $2; exit }')
if [ -z "$version" ]; then
  echo "debian-node: no nodejs from Debian's archive in the apt sources" >&2
  exit 1
fi
entry=$(realpath -m "${1:?usage: debian-node.sh FOLDER}")/${version//[^A-Za-z0-9.+-]/_}

unpack() { # FOLDER
  local folder=$1 debs
  chmod 755 "$folder"
  debs=$(mktemp -d)
  (cd "$debs" && apt-get download -q -o APT::Sandbox::User=root "nodejs=$version" "libnode108=$version" >&2)
  for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$folder"; done
  rm -rf "$debs"
  cat >"$folder/node" <<'WRAPPER'
#!/bin/sh
root=$(cd "$(dirname "$0")" && pwd)
lib=$(dirname "$(echo "$root"/usr/lib/*/libnode.so.108)")
LD_LIBRARY_PATH="$lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" exec "$root/usr/bin/node" "$@"
WRAPPER
  chmod +x "$folder/node"
  "$folder/node" -e 'process.version.startsWith("v18.") || process.exit(1)'
}

cache_entry "$entry" unpack
echo "$entry/node"
