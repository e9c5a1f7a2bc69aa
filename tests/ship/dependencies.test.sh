#!/usr/bin/env bash
# What tools/dependencies.sh does where the build's tools are missing, on a
# PATH that lacks them, with an apt-get and a sudo that only record their calls:
# an install says what and why before apt-get runs; VEXONODE_NO_INSTALL=1,
# --no-install (make build and plain make) and a user without root or sudo print
# the one apt-get line and stop, never running apt-get.
# Usage: dependencies.test.sh SOURCE-DIRECTORY
# shellcheck disable=SC2317 # the checks are functions that expect calls by name
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# The tools the script itself runs, and no compiler, cmake or make.
mkdir -p "$work/bin" "$work/nosudo" "$work/logs"
for tool in bash env mktemp rm sort head tail xargs grep sed cat ldconfig; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
ln -s /bin/echo "$work/bin/echo"
# Not root, whoever runs the test.
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
# The lists update; the install fails.
# shellcheck disable=SC2016 # the fake's own $*
printf '#!/bin/sh\necho "CALLED apt-get $*" >&2\n[ "${*##* }" = update ]\n' >"$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/apt-cache"
chmod +x "$work/bin/"*
cp -P "$work/bin/"* "$work/nosudo/"
rm "$work/nosudo/sudo"

# run NAME PATH [VAR=VALUE]... -- ARGUMENT...: the script's stderr in NAME, its status in NAME.rc.
run() {
  local name=$1 path=$2
  shift 2
  local settings=()
  while [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  shift
  (cd "$source" && env -i PATH="$path" "${settings[@]}" bash tools/dependencies.sh "$@") \
    >"$work/logs/$name.out" 2>"$work/logs/$name"
  echo $? >"$work/logs/$name.rc"
}
expect() {
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else
    echo "FAIL $what"
    fail=1
  fi
}
said() { grep -qE -- "$2" "$work/logs/$1"; }
never_ran_apt() { ! grep -q CALLED "$work/logs/$1"; }
status() { [ "$(cat "$work/logs/$1.rc")" = "$2" ]; }
# The one apt-get line, on a line of its own, naming the missing tools.
one_line() {
  [ "$(grep -c 'apt-get install' "$work/logs/$1")" = 1 ] &&
    said "$1" "^  $2apt-get install --no-install-recommends .*cmake.*g\+\+.*make"
}

run installs "$work/bin" -- run
expect "an install: told before apt-get runs" \
  bash -c "grep -m1 -E 'installing|CALLED' '$work/logs/installs' | grep -q 'make run: installing .*cmake.* to build VEXO-NODE, with sudo apt-get'"
expect "an install: apt-get ran" said installs "CALLED apt-get .* install -y --no-install-recommends .*cmake"
expect "an install that fails: the line to run" one_line installs "sudo "
expect "an install that fails: status 1" status installs 1

for setting in VEXONODE_NO_INSTALL=1 VEXONODE_NO_INSTALL=yes; do
  run "$setting" "$work/bin" "$setting" -- test
  expect "$setting: apt-get never runs" never_ran_apt "$setting"
  expect "$setting: the one apt-get line" one_line "$setting" "sudo "
  expect "$setting: says why" said "$setting" "VEXONODE_NO_INSTALL is set"
  expect "$setting: status 1" status "$setting" 1
done
run zero "$work/bin" VEXONODE_NO_INSTALL=0 -- run
expect "VEXONODE_NO_INSTALL=0: installs" said zero "CALLED apt-get"

run build "$work/bin" -- --no-install build
expect "--no-install: apt-get never runs" never_ran_apt build
expect "--no-install: the one apt-get line" one_line build "sudo "
expect "--no-install: says who installs" said build "make run and make test do"

run nosudo "$work/nosudo" -- run
expect "no root, no sudo: apt-get never runs" never_ran_apt nosudo
expect "no root, no sudo: the line to run as root" one_line nosudo ""
expect "no root, no sudo: status 1" status nosudo 1

# make and make build only check; make run and make test install.
if command -v make >/dev/null 2>&1; then
  for goal in build run test; do
    make -n -C "$source" --no-print-directory "$goal" 2>/dev/null | grep 'tools/dependencies.sh' >"$work/logs/make-$goal"
  done
  expect "make build: checks only" said make-build "dependencies.sh --no-install build"
  expect "make run: installs" said make-run "dependencies.sh run$"
  expect "make test: installs" said make-test "dependencies.sh test$"
  default_goal() { make -n -p -C "$source" --no-print-directory 2>/dev/null | sed -n 's/^\.DEFAULT_GOAL := //p'; }
  expect "plain make is make build" [ "$(default_goal)" = build ]
fi
exit $fail
