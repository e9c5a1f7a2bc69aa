#!/usr/bin/env bash
# doc/examples/try-door as a sysop runs it in a UTF-8 terminal (a tmux pane):
# the telnet client shows the door's first screen as the program draws it (the
# text of the same screen in batch use, double-line frames and all, no code
# page 437 byte shown as Latin-1); an exit screen ends the call and the script
# with status 0, and it leaves nothing behind: no listener, no door, no scratch
# directory. Without socat or telnet it says so and stops.
# Usage: try_door.test.sh VEXONODE
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
set -euo pipefail
bin=$(realpath "$1")
script=$(realpath "$(dirname "$0")/../../doc/examples/try-door")
for tool in tmux socat telnet; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
socket="vexonode-try-door-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else
    echo "FAIL $what"
    fail=1
  fi
}
# wait_for SECONDS COMMAND...
wait_for() {
  local limit=$(($1 * 20))
  shift
  for _ in $(seq "$limit"); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# The first screen as the program's own batch text: empty keys end it there.
(cd "$work" && "$bin" </dev/null >first-screen.txt)
sed 's/ *$//' "$work/first-screen.txt" | head -24 >"$work/expected"

mkdir "$work/tmp" "$work/here"
printf 'set -g escape-time 0\nset -g status off\n' >"$work/tmux.conf"
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s caller \
  "cd '$work/here' && TMPDIR='$work/tmp' LANG=C.UTF-8 sh '$script' '$bin'; echo \$? >'$work/rc'; sleep 1000"
shown() { tmux -L "$socket" capture-pane -p -t caller | head -24 | sed 's/ *$//' >"$work/shown"; }
first_screen() { shown && cmp -s "$work/shown" "$work/expected"; }
check "the first screen shows in the client as the program draws it" wait_for 20 first_screen
cmp -s "$work/shown" "$work/expected" || diff "$work/expected" "$work/shown" | sed 's/^/     /' | head -20
check "with double-line frames, not code page 437 bytes as Latin-1" \
  bash -c "grep -qF '╔╡ What it Does? ╞' '$work/shown' && ! grep -qE '[ÉÍ»º¼]' '$work/shown'"

keys() { tmux -L "$socket" send-keys -t caller "$@"; }
says() { tmux -L "$socket" capture-pane -p -t caller | grep -qF -- "$1"; }
keys Space
check "a key goes on" wait_for 5 says "- Hit a key to Continue -"
keys Space
check "the policy menu" wait_for 5 says "Policies and Procedures"
keys Down Enter
check "an exit screen" wait_for 5 says "You Got to Read It!"
for _ in $(seq 10); do
  [ -e "$work/rc" ] && break
  keys k
  wait_for 1 test -e "$work/rc" || true
done
check "the call and the script end with status 0" wait_for 5 bash -c "[ \"\$(cat '$work/rc' 2>/dev/null)\" = 0 ]"
check "the script says the call is over" says "The call is over, without a letter."
# What runs with the scratch directory in its command line: the listener and the door.
nothing_left() { [ -z "$(ps -eo args= | awk -v dir="$work/tmp/" 'index($0, dir) && !/awk/')" ]; }
check "no listener and no door left running" wait_for 5 nothing_left
check "the scratch directory is gone" [ -z "$(ls -A "$work/tmp")" ]
check "no letter, no directory for it" [ -z "$(ls -A "$work/here")" ]

missing=$(PATH=/nonexistent /bin/sh "$script" "$bin" 2>&1) && status=0 || status=$?
check "without socat or telnet: says what it needs" grep -qF "apt-get install socat inetutils-telnet" <<<"$missing"
check "without socat or telnet: status 1" [ "$status" = 1 ]

[ $fail = 0 ] && echo "all checks passed"
exit $fail
