#!/usr/bin/env bash
# An install puts the program, its manual page, the README, the licence, the
# SSH session example and the bash completion where a prefix keeps them, also
# under DESTDIR; the installed program runs; the uninstall removes all of it and
# nothing else.
# Usage: install.test.sh CMAKE BUILD-DIRECTORY VERSION SOURCE-DIRECTORY
set -euo pipefail
cmake=$1 build=$2 version=$3 source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail=0
installed=(bin/vexonode share/man/man1/vexonode.1 share/doc/vexonode/README.md share/doc/vexonode/LICENSE
  share/doc/vexonode/examples/vexonode-session share/bash-completion/completions/vexonode)
check_tree() {
  local root=$1
  for file in "${installed[@]}"; do
    [ -f "$root/$file" ] || { echo "missing $root/$file"; fail=1; }
  done
  [ -x "$root/bin/vexonode" ] || { echo "$root/bin/vexonode is not executable"; fail=1; }
  [ ! -e "$root/share/man/man1/vexonode.1.gz" ] || { echo "the package's page went into a plain install"; fail=1; }
  local shown
  shown=$("$root/bin/vexonode" --version) || { echo "installed --version failed"; fail=1; }
  [ "$(head -1 <<<"$shown")" = "VEXO-NODE $version" ] || { echo "installed --version says '$shown'"; fail=1; }
  grep -q '^License MIT' <<<"$shown" || { echo "--version names no licence: '$shown'"; fail=1; }
  cmp -s "$root/share/man/man1/vexonode.1" "$build/vexonode.1" || { echo "the installed page differs"; fail=1; }
}

# uninstalled ROOT PREFIX: after the uninstall only what was there before stays.
uninstalled() {
  local root=$1 prefix=$2 left
  (cd "$source" && CMAKE=$cmake bash tools/uninstall.sh "$build" "$prefix") >/dev/null
  left=$(cd "$root" && find . ! -type d | sort)
  [ "$left" = "./share/man/man1/other.1" ] || { echo "after the uninstall $root holds: $left"; fail=1; }
  [ ! -e "$root/share/doc/vexonode" ] || { echo "the uninstall left $root/share/doc/vexonode"; fail=1; }
}

# Another program's page shares the directory: it must stay.
mkdir -p "$work/prefix/share/man/man1" "$work/stage/opt/vexonode/share/man/man1"
touch "$work/prefix/share/man/man1/other.1" "$work/stage/opt/vexonode/share/man/man1/other.1"

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"
uninstalled "$work/prefix" "$work/prefix"

DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /opt/vexonode >/dev/null
check_tree "$work/stage/opt/vexonode"
DESTDIR="$work/stage" uninstalled "$work/stage/opt/vexonode" /opt/vexonode
exit $fail
