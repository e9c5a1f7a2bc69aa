#!/usr/bin/env bash
# An install puts the program, its manual page and the README where a prefix
# keeps them, also under DESTDIR, and the installed program runs.
# Usage: install.test.sh CMAKE BUILD-DIRECTORY VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail=0
check_tree() {
  local root=$1
  for file in bin/vexonode share/man/man1/vexonode.1 share/doc/vexonode/README.md; do
    [ -f "$root/$file" ] || { echo "missing $root/$file"; fail=1; }
  done
  [ -x "$root/bin/vexonode" ] || { echo "$root/bin/vexonode is not executable"; fail=1; }
  [ ! -e "$root/share/man/man1/vexonode.1.gz" ] || { echo "the package's page went into a plain install"; fail=1; }
  local shown
  shown=$("$root/bin/vexonode" --version) || { echo "installed --version failed"; fail=1; }
  [ "$shown" = "VEXO-NODE $version" ] || { echo "installed --version says '$shown'"; fail=1; }
  cmp -s "$root/share/man/man1/vexonode.1" "$build/vexonode.1" || { echo "the installed page differs"; fail=1; }
}

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"

DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /opt/vexonode >/dev/null
check_tree "$work/stage/opt/vexonode"
exit $fail
