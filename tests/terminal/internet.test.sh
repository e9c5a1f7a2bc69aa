#!/usr/bin/env bash
# A whole application of a node reached over the Internet in a real terminal,
# screen by screen: at each wait tmux shows the golden image of that wait, but
# for the row where the model's run met the end of its keys; then the letter,
# the closing screen and the exit status. And one with ftp alone, whose line
# breaks a rule: that is said before the letter, which keeps the line.
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
GOLDEN=$(realpath "$(dirname "$0")/../golden")

# Text as compared: a shadow's blocks are blanks in a colour where the terminal
# has it as a background, so both are blanks here; trailing blanks removed.
as_compared() { sed 's/█/ /g; s/ *$//'; }
# The rows of a golden image's text; "-" for the row of the model run's fatal
# report, which any row matches.
golden_rows() {
  sed -n '1,25p' "$GOLDEN/$1.screen" | sed -E 's/^ *[0-9]+ \|//; s/\|$//' | as_compared |
    sed 's/.*Input past end of file in module .*/-/'
}
matches_golden() {
  local window=$1 name=$2
  golden_rows "$name" >"$WORK/$window/golden"
  t capture-pane -p -t "$window" | as_compared >"$WORK/$window/shown"
  awk 'NR == FNR { golden[FNR] = $0; next }
       golden[FNR] != "-" && golden[FNR] != $0 { printf "row %d shows |%s|\n   golden has |%s|\n", FNR, $0, golden[FNR]; bad = 1 }
       END { exit bad }' "$WORK/$window/golden" "$WORK/$window/shown" >"$WORK/$window/difference"
}
shows_golden() {
  if wait_for 5 matches_golden "$@"; then return 0; fi
  sed 's/^/     /' "$WORK/$1/difference"
  return 1
}

for mode in color mono; do
  window=internet-$mode
  environment=$([ $mode = mono ] && echo "export NO_COLOR=1")
  start "$window" xterm-256color "$environment
\"$VEXONODE\" --internet; echo \$? >rc"
  check "$mode: the banner and the introduction" wait_for 5 screen_has "$window" "What it Does?"
  press t "$window" Space Space Enter "=Blue Lagoon BBS" Enter
  check "$mode: the data number may be left empty" shows_golden "$window" internet-data-number-$mode
  press t "$window" Enter "=Pat Example" Enter "=1-217-555-0199" Enter "=Springfield" Enter "=IL" Enter Space
  check "$mode: no baud, modem or error-correction menu without a phone" \
    shows_golden "$window" internet-continuous-mail-$mode
  press t "$window" Enter Enter Enter
  check "$mode: the host is asked" shows_golden "$window" internet-host-$mode
  press t "$window" "=bbs.example.org" Enter
  check "$mode: then the services" shows_golden "$window" internet-services-$mode
  press t "$window" "=y" Enter "=n" Enter "=n" Enter "=2323" Enter "=n" Enter
  check "$mode: every service answered" shows_golden "$window" internet-filled-$mode
  press t "$window" Space
  check "$mode: the review shows the host and the services" shows_golden "$window" internet-review-$mode
  press t "$window" "=y" Enter
  check "$mode: the closing screen" wait_for 5 screen_has "$window" "Thats All She Wrote!"
  check "$mode: exit status 0" wait_for 5 grep -qsx 0 "$WORK/$window/rc"
  check "$mode: the letter's line" grep -qx $',-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,-Unpublished-,300,XA,CM,INA:bbs.example.org,IBN,ITN:2323\r' \
    "$WORK/$window/VEXONODE.TXT"
  check "$mode: the letter's host and services" grep -qx $'     Services: binkp on Port 24554, telnet on Port 2323\r' \
    "$WORK/$window/VEXONODE.TXT"
done

window=problems
start "$window" xterm-256color "\"$VEXONODE\" --internet; echo \$? >rc"
check "problems: the banner and the introduction" wait_for 5 screen_has "$window" "What it Does?"
press t "$window" Space Space Enter "=Blue Lagoon BBS" Enter Enter "=Pat Example" Enter "=1-217-555-0199" Enter \
  "=Springfield" Enter "=IL" Enter Space Enter Enter Enter "=bbs.example.org" Enter "=n" Enter "=n" Enter "=y" Enter \
  "=n" Enter "=n" Enter Space
check "problems: ftp alone is said to prove no receipt" shows_golden "$window" line-problems-color
check "problems: no letter before the key" test ! -e "$WORK/$window/VEXONODE.TXT"
press t "$window" Space
check "problems: then the review" wait_for 5 screen_has "$window" "Is all of the Above Correct?"
press t "$window" "=y" Enter
check "problems: exit status 0" wait_for 5 grep -qsx 0 "$WORK/$window/rc"
check "problems: the line as it stands" grep -qx $',-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,-Unpublished-,300,XA,CM,INA:bbs.example.org,IFT\r' \
  "$WORK/$window/VEXONODE.TXT"
finish
