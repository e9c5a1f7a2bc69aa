#!/usr/bin/env bash
# Removes what `cmake --install BUILD --prefix PREFIX` puts there (under
# $DESTDIR when set): the same install is staged in a scratch directory first,
# so the list holds even after the build's own install record is gone.
# Usage: uninstall.sh BUILD PREFIX   (CMAKE names the cmake to use)
set -euo pipefail
build=$1 prefix=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null
root=${DESTDIR:-}$prefix
cd "$stage$prefix"
# Only what is there is removed, and said to be.
removed=0
while read -r file; do
  target=$root/${file#./}
  if [ -e "$target" ] || [ -L "$target" ]; then
    rm -f "$target"
    echo "removed $target"
    removed=$((removed + 1))
  fi
done < <(find . ! -type d | sort)
[ "$removed" -gt 0 ] || echo "nothing to remove: VEXO-NODE is not installed in $root"
# The directories that are the program's own, once empty; shared ones stay.
find . -depth -type d -path '*vexonode*' | while read -r directory; do
  rmdir "$root/${directory#./}" 2>/dev/null || true
done
