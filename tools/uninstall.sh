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
find . ! -type d | while read -r file; do
  rm -f "$root/${file#./}"
  echo "removed $root/${file#./}"
done
# The directories that are the program's own, once empty; shared ones stay.
find . -depth -type d -path '*vexonode*' | while read -r directory; do
  rmdir "$root/${directory#./}" 2>/dev/null || true
done
