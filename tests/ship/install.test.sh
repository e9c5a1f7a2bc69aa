#!/usr/bin/env bash
# An install puts the program, its manual page, the README with what it links
# to, the licence, the examples and the bash completion where a prefix keeps
# them, also under DESTDIR; the installed program runs; the uninstall removes
# all of it and nothing else, and says "removed" only for what was there.
# Usage: install.test.sh CMAKE BUILD-DIRECTORY VERSION SOURCE-DIRECTORY
set -euo pipefail
cmake=$1 build=$2 version=$3 source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail=0
installed=(bin/vexonode share/man/man1/vexonode.1 share/doc/vexonode/README.md share/doc/vexonode/LICENSE
  share/doc/vexonode/examples/vexonode-session share/doc/vexonode/examples/try-door
  share/doc/vexonode/examples/vexonode-magicka
  share/bash-completion/completions/vexonode)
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
  # Every file the installed README links to is installed beside it.
  local link
  while read -r link; do
    [ -e "$root/share/doc/vexonode/$link" ] || { echo "the installed README links to $link, which is not there"; fail=1; }
  done < <(grep -oE '\]\([^)#]+\)' "$root/share/doc/vexonode/README.md" | sed 's/^](//; s/)$//' | grep -v '://')
}

# uninstalled ROOT PREFIX: after the uninstall only what was there before stays.
uninstalled() {
  local root=$1 prefix=$2 left said expected
  expected=$(cd "$root" && find . ! -type d ! -name other.1 | sed "s|^\.|removed $root|" | sort)
  said=$(cd "$source" && CMAKE=$cmake bash tools/uninstall.sh "$build" "$prefix")
  [ "$said" = "$expected" ] || { echo "the uninstall said: $said"; echo "expected: $expected"; fail=1; }
  left=$(cd "$root" && find . ! -type d | sort)
  [ "$left" = "./share/man/man1/other.1" ] || { echo "after the uninstall $root holds: $left"; fail=1; }
  [ ! -e "$root/share/doc/vexonode" ] || { echo "the uninstall left $root/share/doc/vexonode"; fail=1; }
  # Once more, with nothing there: nothing is said to be removed.
  said=$(cd "$source" && CMAKE=$cmake bash tools/uninstall.sh "$build" "$prefix")
  [ "$said" = "nothing to remove: VEXO-NODE is not installed in $root" ] ||
    { echo "a second uninstall said: $said"; fail=1; }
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
