#!/usr/bin/env bash
# The Debian package: its files under /usr, the manual page compressed, a
# machine-readable copyright file, the Depends it declares cover every library
# the program needs, the unpacked program runs, and lintian finds no error or
# warning (where lintian is installed).
# Usage: package.test.sh CPACK BUILD-DIRECTORY VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3
for tool in dpkg-deb dpkg-shlibdeps readelf; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "expected one .deb, got: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}

fail=0
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vexonode ] || { echo "package name $(field Package)"; fail=1; }
[ "$(field Version)" = "$version" ] || { echo "version $(field Version)"; fail=1; }
[ -n "$(field Section)" ] || { echo "no section"; fail=1; }
grep -q '^VEXO-NODE developers <' <<<"$(field Maintainer)" || { echo "maintainer $(field Maintainer)"; fail=1; }
[ "$(field Description | wc -l)" -gt 2 ] || { echo "no long description"; fail=1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/vexonode ./usr/share/man/man1/vexonode.1.gz ./usr/share/doc/vexonode/README.md \
  ./usr/share/doc/vexonode/copyright ./usr/share/doc/vexonode/changelog.gz \
  ./usr/share/doc/vexonode/examples/vexonode-session ./usr/share/bash-completion/completions/vexonode; do
  grep -qx -- "$file" <<<"$contents" || { echo "the package lacks $file"; fail=1; }
done
outside=$(grep -vE '^\./(usr/.*)?$' <<<"$contents" || true)
[ -z "$outside" ] || { echo "files outside /usr:"; echo "$outside"; fail=1; }
grep -q 'vexonode\.1$' <<<"$contents" && { echo "an uncompressed page in the package"; fail=1; }

dpkg-deb -x "$deb" "$work/root"
shown=$("$work/root/usr/bin/vexonode" --version) || { echo "the unpacked program failed"; fail=1; }
[ "$(head -1 <<<"$shown")" = "VEXO-NODE $version" ] || { echo "unpacked --version says '$shown'"; fail=1; }
copyright=$work/root/usr/share/doc/vexonode/copyright
head -1 "$copyright" | grep -q '^Format: .*copyright-format/1.0/$' || { echo "the copyright file is not DEP-5"; fail=1; }
grep -qx 'License: Expat' "$copyright" || { echo "the copyright file names no MIT (Expat) licence"; fail=1; }
gzip -dc "$work/root/usr/share/man/man1/vexonode.1.gz" | cmp -s - "$build/vexonode.1" ||
  { echo "the packed page differs from the built one"; fail=1; }

# Each library the program links must be one a declared dependency provides.
depends=$(field Depends)
[ -n "$depends" ] || { echo "no Depends"; fail=1; }
depended=$(tr ',|' '[\n*]' <<<"$depends" | sed 's/^ *//; s/[ :(].*//')
for library in $(readelf -d "$work/root/usr/bin/vexonode" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  # awk reads to the end: stopping early would end ldconfig with SIGPIPE.
  path=$(ldconfig -p | awk -v name="$library" '$1 == name && !found { print $NF; found = 1 }')
  owner=""
  for candidate in "$path" "$(realpath "$path")" "/usr${path}" "${path#/usr}"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p') && [ -n "$owner" ] && break
  done
  [ -n "$owner" ] || { echo "no package owns $library ($path)"; fail=1; continue; }
  grep -qxF -- "$owner" <<<"$depended" || { echo "Depends '$depends' lacks $owner for $library"; fail=1; }
done

if command -v lintian >/dev/null 2>&1; then
  # Errors and warnings fail; the rest is shown. Root is told it should not run lintian.
  lintian -I --pedantic --fail-on error,warning "$deb" 2>/dev/null || { echo "lintian objects"; fail=1; }
else
  echo "lintian is not installed: the package's Debian checks did not run"
fi
exit $fail
