#!/usr/bin/env bash
# Whole questionnaires in a real terminal: one with a restart after "N", then one
# straight through to the closing screen.
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start run xterm-256color "\"$VEXONODE\"; echo \"exit=\$?\" >status"
letter="$WORK/run/VEXONODE.TXT"
no_file() { [ ! -e "$1" ]; }
ended_well() { [ "$(cat "$WORK/run/status" 2>/dev/null)" = "exit=0" ]; }
letter_size() { [ "$(stat -c %s "$letter" 2>/dev/null)" = "$1" ]; }
at_row_25() { [ "$(cursor run | cut -d' ' -f1,2)" = "0 24" ]; }

check "a first pass reaches the review" type_pass run "First Try BBS"
check "the letter is there before the review" exists "$letter"
press t run =n Enter
check "N starts the questionnaire again" wait_for 10 screen_has run "What it Does?"
check "the refused letter is gone" no_file "$letter"

check "a second pass reaches the review" type_pass run
press t run =y Enter
check "the run ends with status 0" wait_for 5 ended_well
check "the letter has its 736 bytes" letter_size 736
check "the nodelist line is in the letter" grep -q "Blue_Lagoon_BBS,Springfield_IL" "$letter"
check "the closing screen stays" screen_has run "Thats All She Wrote!"
check "the cursor is on row 25, column 1" at_row_25

finish
