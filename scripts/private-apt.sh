#!/usr/bin/env bash
# A private apt configuration, for fetching what the machine's own apt setup is
# not asked to hold: Debian's source packages and other architectures'
# packages. It reads the machine's package sources (as both deb and deb-src)
# and keeps its own lists, cache and package status in a folder of its own, so
# that the machine's sources, lists and installed packages stay as they are.
#   usage: source scripts/private-apt.sh; private_apt DIR [ARCH]
# sets APT_CONFIG for this shell; apt-get and apt-cache then use DIR only. DIR
# is held under an exclusive lock from then until the shell ends or calls
# private_apt_release, since apt's own lock refuses, rather than waits for, a
# second run using the same folder.

# private_apt_stanzas FILE: the enabled stanzas of a deb822 .sources file that
# offer binary packages, each turned into one that offers sources as well.
# Field names and yes/no values are read without regard to case, as apt reads
# them.
private_apt_stanzas() {
  awk 'BEGIN { RS = ""; FS = "\n" }
       {
         out = ""; types = ""; enabled = "yes"
         for (i = 1; i <= NF; i++) {
           line = $i
           if (line ~ /^[^ \t#][^:]*:/) {
             name = tolower(line); sub(/[ \t]*:.*/, "", name)
             value = line; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t\r]+$/, "", value)
             if (name == "types") { types = value; line = "Types: deb deb-src" }
             else if (name == "enabled") enabled = tolower(value)
           }
           out = out line "\n"
         }
         if (types ~ /(^|[ \t])deb([ \t]|$)/ && enabled !~ /^(no|false|without|off|disable)$/)
           printf "%s\n", out
       }' "$1"
}

private_apt_release() {
  if [ -n "${PRIVATE_APT_LOCK_FD:-}" ]; then
    exec {PRIVATE_APT_LOCK_FD}>&-
    PRIVATE_APT_LOCK_FD=
  fi
}

private_apt() {
  local dir=${1:?private_apt DIR [ARCH]} arch=${2:-$(dpkg --print-architecture 2>/dev/null || echo amd64)}
  mkdir -p "$dir"
  private_apt_release
  exec {PRIVATE_APT_LOCK_FD}>"$dir.lock"
  flock "$PRIVATE_APT_LOCK_FD"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/preferences.d"
  : >"$dir/sources.list"
  [ -f "$dir/status" ] || : >"$dir/status"

  # Every enabled stanza of the machine's .sources files, for deb and deb-src;
  # one-line .list entries likewise, their [options] kept.
  local f out="$dir/sources.list.d/machine.sources" list="$dir/sources.list.d/machine.list"
  : >"$out"
  : >"$list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    private_apt_stanzas "$f" >>"$out"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*\)$/deb \1\ndeb-src \1/p' "$f" >>"$list"
  done

  cat >"$dir/apt.conf" <<EOF
APT::Architecture "$arch";
APT::Architectures { "$arch"; };
APT::Get::List-Cleanup "false";
APT::Sandbox::User "root";
Acquire::Languages "none";
Dir::Etc::sourcelist "$dir/sources.list";
Dir::Etc::sourceparts "$dir/sources.list.d";
Dir::Etc::preferencesparts "$dir/preferences.d";
Dir::State::lists "$dir/lists";
Dir::State::status "$dir/status";
Dir::Cache "$dir/cache";
Dir::Cache::archives "$dir/cache/archives";
EOF
  export APT_CONFIG="$dir/apt.conf"
  apt-get update -qq >&2
}
