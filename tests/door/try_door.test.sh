#!/usr/bin/env bash
# doc/examples/try-door as a sysop runs it in a UTF-8 terminal (a tmux pane):
# the telnet client shows the door's first screen as the program draws it (the
# text of the same screen in batch use, double-line frames and all, no code
# page 437 byte shown as Latin-1); an exit screen ends the call and the script
# with status 0, and it leaves nothing behind: no listener, no door, no scratch
# directory. Without socat or telnet it says so and stops.
# Usage: try_door.test.sh VEXONODE
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
set -uo pipefail
script=$(realpath "$(dirname "$0")/../../doc/examples/try-door")
for tool in socat telnet; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
# shellcheck source=../terminal/lib.sh
source "$(dirname "$0")/../terminal/lib.sh"

# The first screen as the program's own batch text: empty keys end it there.
(cd "$WORK" && "$VEXONODE" </dev/null >first-screen.txt) || { echo "FAIL the batch run of the first screen"; exit 1; }
sed 's/ *$//' "$WORK/first-screen.txt" | head -24 >"$WORK/expected"

# The script runs in a directory of its own, here, which it must leave empty.
mkdir "$WORK/tmp" "$WORK/here"
start caller tmux-256color "(cd $(printf %q "$WORK/here") && TMPDIR=$(printf %q "$WORK/tmp") sh $(printf %q "$script") $(printf %q "$VEXONODE"))
echo \$? >rc"
shown() { t capture-pane -p -t caller | head -24 | sed 's/ *$//' >"$WORK/shown"; }
first_screen() { shown && same_file "$WORK/shown" "$WORK/expected"; }
check "the first screen shows in the client as the program draws it" wait_for 20 first_screen
same_file "$WORK/shown" "$WORK/expected" || diff "$WORK/expected" "$WORK/shown" | sed 's/^/     /' | head -20
double_lines() { grep -qF '╔╡ What it Does? ╞' "$WORK/shown" && ! grep -qE '[ÉÍ»º¼]' "$WORK/shown"; }
check "with double-line frames, not code page 437 bytes as Latin-1" double_lines

press t caller Space
check "a key goes on" wait_for 5 screen_has caller "- Hit a key to Continue -"
press t caller Space
check "the policy menu" wait_for 5 screen_has caller "Policies and Procedures"
press t caller Down Enter
check "an exit screen" wait_for 5 screen_has caller "You Got to Read It!"
for _ in $(seq 10); do
  exists "$WORK/caller/rc" && break
  press t caller k
  wait_for 1 exists "$WORK/caller/rc"
done
check "the call and the script end with status 0" wait_for 5 grep -qsx 0 "$WORK/caller/rc"
check "the script says the call is over" screen_has caller "The call is over, without a letter."
# What runs with the scratch directory in its command line: the listener and the door.
nothing_left() { [ -z "$(ps -eo args= | awk -v dir="$WORK/tmp/" 'index($0, dir) && !/awk/')" ]; }
check "no listener and no door left running" wait_for 5 nothing_left
check "the scratch directory is gone" [ -z "$(ls -A "$WORK/tmp")" ]
check "no letter, no directory for it" [ -z "$(ls -A "$WORK/here")" ]

missing=$(PATH=/nonexistent /bin/sh "$script" "$VEXONODE" 2>&1) && status=0 || status=$?
check "without socat or telnet: says what it needs" grep -qF "apt-get install socat inetutils-telnet" <<<"$missing"
check "without socat or telnet: status 1" [ "$status" = 1 ]

finish
