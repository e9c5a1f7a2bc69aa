#!/usr/bin/env bash
# A caller without ANSI gets the plain face on the line: text lines the
# caller's terminal only appends, each answer typed, edited (Backspace) and
# echoed by the door itself, a whole application whose letter is kept in the
# caller's directory, and what the BBS writes next on a line of its own. The
# door runs on the pty of a tmux pane, as a BBS's standard I/O runs it, and
# the pane's shell writes the next line.
# Usage: plain_caller.test.sh VEXONODE
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
set -uo pipefail
# shellcheck source=../terminal/lib.sh
source "$(dirname "$0")/../terminal/lib.sh"

# DOOR32.SYS of a local caller (comm type 0) whose terminal has no ANSI (emulation 0).
printf '%s\r\n' 0 -1 115200 "VEXO Test BBS" 7 "Pat Example" "Pat Example" 30 60 0 1 >"$WORK/DOOR32.SYS"
mkdir "$WORK/letters"
# The whole call is read back from the pane's history.
t set -g history-limit 5000
start caller tmux-256color "\"$VEXONODE\" --door \"$WORK/DOOR32.SYS\" --letters \"$WORK/letters\"
echo \$? >rc
echo 'The BBS goes on.'"

# shown: the pane's whole history, blanks at the ends of rows left out.
shown() { t capture-pane -p -J -S - -t caller | sed 's/ *$//'; }
# last_ends TEXT: the last row shown that is not blank ends in TEXT.
last_ends() { [[ $(shown | grep -v '^$' | tail -1) == *"$1" ]]; }
# answer TEXT WAIT: once the last row shown ends in WAIT (10 s at the most),
# types TEXT and Enter.
answer() {
  wait_for 10 last_ends "$2" || echo "     never saw \"$2\" at the end"
  press t caller "=$1" Enter
}

answer "" "Press Enter to go on"
answer "" "Press Enter to go on"
answer 1 "press Enter"
# A mistyped name put right with Backspace, as the caller's terminal sends it.
bottom_ends() { [[ $(shown | tail -1) == *"$1" ]]; }
wait_for 10 bottom_ends "BBS?" || echo "     never saw \"BBS?\" at the bottom"
press t caller "=Blue Lagoon BBX" BSpace =S Enter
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
wait_for 10 exists "$WORK/caller/rc"
shows_next() { shown | grep -qxF "The BBS goes on."; }
wait_for 5 shows_next
shown >"$WORK/shown"

for line in "What is The Name of Your BBS? Blue Lagoon BBS" "Type a number from 1 to 6 and press Enter 3" \
  "You chose: 2400" "System Name: Blue Lagoon BBS" "Is all of the Above Correct? y" \
  "Your application is kept here for the sysop of this BBS." "You chose: Return to the BBS"; do
  check "the caller was shown: $line" grep -qxF -- "$line" "$WORK/shown"
done
# The last two rows that are not blank: the door's last line, then the BBS's.
next_on_its_own_line() {
  grep -v '^$' "$WORK/shown" | tail -n 2 | head -1 | grep -qxF "You chose: Return to the BBS" &&
    grep -v '^$' "$WORK/shown" | tail -n 1 | grep -qx "The BBS goes on." && return 0
  tail -n 4 "$WORK/shown" | sed 's/^/     /'
  return 1
}
check "what comes next starts on a line of its own" next_on_its_own_line
check "the door ends with status 0" grep -qsx 0 "$WORK/caller/rc"
letters=$(find "$WORK/letters" -name VEXONODE.TXT)
check "one letter" [ "$(grep -c . <<<"$letters")" = 1 ]
check "the letter's line" grep -qs "^,-1,Blue_Lagoon_BBS,Springfield_IL," "$letters"
finish
