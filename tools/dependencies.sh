#!/usr/bin/env bash
# What a make target needs, checked, and installed with apt-get where it is
# missing (Debian, Ubuntu): as root directly, otherwise through sudo, after one
# line that says what and why. With --no-install, or VEXONODE_NO_INSTALL=1 in the
# environment, or where neither root nor sudo can install, it prints the one
# apt-get line to run and stops instead.
# Usage: dependencies.sh [--no-install] run|build|package|door|test
#   run      the program alone: a C++20 compiler, CMake, make, the terminfo headers
#   door     that and socat and telnet: the door on this machine (make try-door)
#   build    that and GoogleTest: the program, its tests, benchmarks and probes
#   package  that of run and dpkg-dev: the Debian package
#   test     all of them and what the tests run: clang with its sanitizer runtime,
#            clang-format, shellcheck, tmux, socat, telnet, groff, lintian, ansilove,
#            ps, strace, crashmail, ALSA's library
set -euo pipefail

# Why nothing is installed, when nothing is.
not_installing=
if [ "${1:-}" = --no-install ]; then
  not_installing="it installs nothing itself: make run and make test do"
  shift
fi
if [ -n "${VEXONODE_NO_INSTALL:-}" ] && [ "$VEXONODE_NO_INSTALL" != 0 ]; then
  not_installing="VEXONODE_NO_INSTALL is set"
fi
target=${1:-}
case $target in
  run | build | package | door | test) ;;
  *)
    echo "usage: $0 [--no-install] run|build|package|door|test" >&2
    exit 2
    ;;
esac
# What each target needs its packages for, as the line before an install says.
case $target in
  run) purpose="to build VEXO-NODE" ;;
  build) purpose="to build VEXO-NODE and its tests" ;;
  package) purpose="to build the Debian package" ;;
  door) purpose="to try the door on this machine" ;;
  test) purpose="to build VEXO-NODE and run every test" ;;
esac

# The oldest CMake whose features the build uses.
cmake_needed=3.20
cxx=${CXX:-c++}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

missing=()   # packages to install
unfixable=() # what apt-get cannot give

want() { missing+=("$@"); }
has() { command -v "$1" >/dev/null 2>&1; }

# compiles COMPILER FLAGS... < SOURCE: the compiler builds and links the source.
compiles() {
  local compiler=$1
  shift
  has "$compiler" && "$compiler" -x c++ -std=c++20 "$@" -o "$scratch/a.out" - >/dev/null 2>&1
}
# header NAME: the compiler finds it; without a compiler yet, Debian's place for it.
header() {
  if has "$cxx"; then
    printf '#include <%s>\nint main() {}\n' "$1" | compiles "$cxx" -fsyntax-only
  else
    [ -e "/usr/include/$1" ]
  fi
}

cmake_new_enough() {
  local version
  version=$(cmake --version 2>/dev/null | sed -n '1s/^cmake version \([0-9.]*\).*/\1/p')
  [ -n "$version" ] || return 1
  [ "$(printf '%s\n%s\n' "$cmake_needed" "$version" | sort -V | head -1)" = "$cmake_needed" ]
}

check_program() {
  if ! has "$cxx"; then
    if [ -n "${CXX:-}" ]; then unfixable+=("the compiler CXX=$CXX"); else want g++; fi
  fi
  has make || want make
  if ! has cmake; then
    want cmake
  elif ! cmake_new_enough; then
    unfixable+=("CMake $cmake_needed or later ($(cmake --version | head -1) is installed)")
  fi
  { header term.h && header curses.h; } || want libncurses-dev
}

check_gtest() {
  header gtest/gtest.h || want libgtest-dev
}

check_package() {
  has dpkg-shlibdeps || want dpkg-dev
  has objcopy || want binutils
}

check_door() {
  has socat || want socat
  has telnet || want inetutils-telnet
}

check_tests() {
  # The sanitizers' and libFuzzer's runtime: a package of its own on Debian 12,
  # part of clang's on Ubuntu 22.04.
  if ! has clang++; then
    want clang
    if apt-cache show libclang-rt-dev >/dev/null 2>&1 || grep -qx 'ID=debian' /etc/os-release 2>/dev/null; then
      want libclang-rt-dev
    fi
  fi
  local fuzzer='#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }'
  if has clang++ && ! compiles clang++ -fsanitize=address,undefined,fuzzer <<<"$fuzzer"; then
    if apt-cache show libclang-rt-dev >/dev/null 2>&1; then
      want libclang-rt-dev
    else
      unfixable+=("clang's sanitizer runtime (clang++ -fsanitize=address,undefined,fuzzer cannot link)")
    fi
  fi
  has clang-format || want clang-format
  has shellcheck || want shellcheck
  has tmux || want tmux
  # The door's test: a real listener and telnet client.
  check_door
  has groff || want groff-base
  has lintian || want lintian
  has ansilove || want ansilove
  has ps || want procps
  # The letter's tests inject faults into its syncs and links.
  has strace || want strace
  # The netmail's packet is tossed by a tosser of the host's kind, and its nodelist
  # reader reads the lines the program writes.
  if ! has crashmail || ! has crashgetnode; then want crashmail; fi
  # The sound tests play the tune through ALSA's library, which the program
  # loads only then; Debian 13 and Ubuntu 24.04 name its package anew.
  if ! ldconfig -p 2>/dev/null | grep -q 'libasound\.so\.2 '; then
    if apt-cache show libasound2t64 >/dev/null 2>&1; then want libasound2t64; else want libasound2; fi
  fi
  return 0
}

collect() {
  missing=()
  unfixable=()
  check_program
  case $target in
    build) check_gtest ;;
    package) check_package ;;
    door) check_door ;;
    test)
      check_gtest
      check_package
      check_tests
      ;;
  esac
  if [ ${#unfixable[@]} -gt 0 ]; then
    printf 'make %s needs %s, which apt-get cannot install here.\n' "$target" "$(printf '%s; ' "${unfixable[@]}")" >&2
    exit 1
  fi
  [ ${#missing[@]} -eq 0 ] || read -ra missing <<<"$(printf "%s\n" "${missing[@]}" | sort -u | xargs)"
}

install_missing() {
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if has sudo; then
      as_root=(sudo)
    elif [ -z "$not_installing" ]; then
      not_installing="neither root nor sudo can install here; run it as root"
    fi
  fi
  local line="${as_root[*]}${as_root[*]:+ }apt-get install --no-install-recommends ${missing[*]}"
  if ! has apt-get; then
    echo "make $target needs ${missing[*]} (Debian's package names): install them and run it again." >&2
    exit 1
  fi
  if [ -n "$not_installing" ]; then
    printf 'make %s needs %s %s (%s). To install them:\n  %s\n' \
      "$target" "${missing[*]}" "$purpose" "$not_installing" "$line" >&2
    exit 1
  fi
  echo "make $target: installing ${missing[*]} $purpose, with ${as_root[*]}${as_root[*]:+ }apt-get" \
    "(VEXONODE_NO_INSTALL=1 would print the command and stop)" >&2
  # The package lists may be missing or old on a fresh machine; another install
  # may hold dpkg's lock for a while.
  local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600)
  if ! "${apt[@]}" update >&2 || ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >&2; then
    printf 'make %s could not install what it needs. Run:\n  %s\n' "$target" "$line" >&2
    exit 1
  fi
}

# Twice: what clang needs beside it shows only once clang is there.
for pass in 1 2 3; do
  collect
  [ ${#missing[@]} -gt 0 ] || exit 0
  if [ "$pass" -eq 3 ]; then
    echo "make $target: still missing after installing: ${missing[*]}" >&2
    exit 1
  fi
  install_missing
done
