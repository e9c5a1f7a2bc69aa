#!/usr/bin/env bash
# A caller without ANSI gets the plain face on the line: text lines the
# caller's terminal only appends, each answer typed, edited (Backspace) and
# echoed by the door itself, a whole application whose letter is kept in the
# caller's directory, and what the BBS writes next on a line of its own. The
# door runs on the pty of a tmux pane, as a BBS's standard I/O runs it, and
# the pane's shell writes the next line.
# Usage: plain_caller.test.sh VEXONODE
set -euo pipefail
bin=$(realpath "$1")
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="vexonode-plain-caller-$$"
# shellcheck disable=SC2317 # the EXIT trap runs it
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# DOOR32.SYS of a local caller (comm type 0) whose terminal has no ANSI (emulation 0).
printf '%s\r\n' 0 -1 115200 "VEXO Test BBS" 7 "Pat Example" "Pat Example" 30 60 0 1 >"$work/DOOR32.SYS"
mkdir "$work/letters"
printf 'set -g status off\nset -g history-limit 5000\n' >"$work/tmux.conf"
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s caller \
  "'$bin' --door '$work/DOOR32.SYS' --letters '$work/letters'; echo \$? >'$work/rc'; echo 'The BBS goes on.'; sleep 1000"

# shown: the pane's whole history, blanks at the ends of rows left out.
shown() { tmux -L "$socket" capture-pane -p -J -S - -t caller | sed 's/ *$//'; }
# answer TEXT WAIT: once the last row shown ends in WAIT, types TEXT and Enter.
answer() {
  local text=$1 wait=$2
  for _ in $(seq 200); do
    [[ $(shown | grep -v '^$' | tail -1) == *"$wait" ]] && break
    sleep 0.05
  done
  tmux -L "$socket" send-keys -t caller -l "$text"
  tmux -L "$socket" send-keys -t caller Enter
}

answer "" "Press Enter to go on"
answer "" "Press Enter to go on"
answer 1 "press Enter"
# A mistyped name put right with Backspace, as the caller's terminal sends it.
for _ in $(seq 200); do [[ $(shown | tail -1) == *"BBS?" ]] && break; sleep 0.05; done
tmux -L "$socket" send-keys -t caller -l "Blue Lagoon BBX"
tmux -L "$socket" send-keys -t caller BSpace
tmux -L "$socket" send-keys -t caller -l "S"
tmux -L "$socket" send-keys -t caller Enter
answer 1-217-555-0142 "BBS?"
answer "Pat Example" "Name?"
answer 1-217-555-0199 "Number?"
answer Springfield "Located?"
answer IL "Code?"
answer "" "Press Enter to go on"
for item in 3 2 1 1 1 1; do answer "$item" "press Enter"; done
answer y "Correct?"
# The closing offers the letter; the caller goes back to the BBS.
answer 2 "press Enter"
for _ in $(seq 200); do
  [ -e "$work/rc" ] && break
  sleep 0.05
done
sleep 0.2
shown >"$work/shown"

fail=0
expect() {
  grep -qxF -- "$1" "$work/shown" || { echo "FAIL the caller was not shown: $1"; fail=1; }
}
expect "What is The Name of Your BBS? Blue Lagoon BBS"
expect "Type a number from 1 to 6 and press Enter 3"
expect "You chose: 2400"
expect "System Name: Blue Lagoon BBS"
expect "Is all of the Above Correct? y"
expect "Your application is kept here for the sysop of this BBS."
expect "You chose: Return to the BBS"
if ! grep -v '^$' "$work/shown" | tail -n 2 | head -1 | grep -qxF "You chose: Return to the BBS" ||
  ! grep -v '^$' "$work/shown" | tail -n 1 | grep -qx "The BBS goes on."; then
  echo "FAIL what comes next does not start on a line of its own:"
  tail -n 4 "$work/shown" | sed 's/^/     /'
  fail=1
fi
[ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || { echo "FAIL status $(cat "$work/rc" 2>/dev/null), not 0"; fail=1; }
letters=$(find "$work/letters" -name VEXONODE.TXT)
[ "$(grep -c . <<<"$letters")" = 1 ] || { echo "FAIL not one letter: $letters"; fail=1; }
grep -q "^,-1,Blue_Lagoon_BBS,Springfield_IL," "$letters" 2>/dev/null || { echo "FAIL the letter's line"; fail=1; }
[ $fail = 0 ] && echo "all checks passed"
exit $fail
