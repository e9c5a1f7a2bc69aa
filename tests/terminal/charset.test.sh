#!/usr/bin/env bash
# The screen in each charset: a C locale gets frames from the line-drawing set and
# no byte of 128 or more, code page 437 its own bytes, UTF-8 as ever; a terminal
# that cannot place the cursor gets the plain face, text only; a monochrome shadow
# is black.
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# bytes_in WINDOW BYTES: the program wrote these bytes, whatever the locale makes of them.
bytes_in() { LC_ALL=C grep -qaF -- "$2" "$WORK/$1/output"; }

# high FILE LOW HIGH: how many bytes of the file lie between LOW and HIGH (octal).
high() { LC_ALL=C tr -cd "\\$2-\\$3" <"$1" | wc -c | tr -d ' '; }

start_paused c-locale xterm-256color "LC_ALL=C \"$VEXONODE\""
record c-locale
start_paused ascii xterm-256color "LANG=C.UTF-8 \"$VEXONODE\" --charset=ascii"
record ascii
start_paused cp437 xterm-256color "LANG=C.UTF-8 \"$VEXONODE\" --charset=cp437"
record cp437
start_paused utf8 xterm-256color "LANG=C.UTF-8 \"$VEXONODE\""
record utf8
start_paused dumb dumb "\"$VEXONODE\" 2>message; echo \$? >rc"
record dumb
start mono xterm-256color "export NO_COLOR=1
\"$PROBE\" run model"

for window in c-locale ascii; do
  check "$window: the first screen is up" wait_for 5 screen_has $window "What it Does?"
  check "$window: its frame from the line-drawing set" row_is $window 5 \
    "      lu What it Does? tqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk"
  check "$window: no byte 128 or higher" [ "$(high "$WORK/$window/output" 200 377)" = 0 ]
done
check "cp437: the first screen is up" wait_for 5 screen_has cp437 "What it Does?"
check "cp437: the frame in the code page's bytes" bytes_in cp437 $'\xb5 What it Does? \xc6'
check "cp437: double lines as single bytes" bytes_in cp437 $'\xcd\xcd\xcd'
check "cp437: nothing in UTF-8" bash -c "! LC_ALL=C grep -qaF $'\xe2\x95' '$WORK/cp437/output'"
check "utf-8: the first screen is up" wait_for 5 screen_has utf8 "What it Does?"
check "utf-8: the frame as ever" screen_has utf8 "      ╔╡ What it Does? ╞═════"

# A terminal that cannot place the cursor gets the plain face: text only.
check "TERM=dumb: the plain face's first window" wait_for 5 screen_has dumb "Press Enter to go on"
check "TERM=dumb: its heading on a line of its own" screen_has dumb "What it Does?"
check "TERM=dumb: no escape sequence written" bash -c "! LC_ALL=C grep -qaF $'\x1b' '$WORK/dumb/output'"
# Enter at the two windows, then the policy menu's third item and its exit screen.
t send-keys -t dumb Enter
check "TERM=dumb: the next window after Enter" wait_for 5 screen_has dumb "What you need to Do"
t send-keys -t dumb Enter
check "TERM=dumb: the policy menu as a list" wait_for 5 screen_has dumb "Type a number from 1 to 3 and press Enter"
t send-keys -t dumb 3 Enter
check "TERM=dumb: the menu's choice said back" wait_for 5 screen_has dumb \
  "You chose: I Need Help in finding the VEXO-NET.ZIP File"
check "TERM=dumb: a system of the exit screen in one line" wait_for 5 screen_has dumb \
  "Harbor Light BBS, Portland, ME, 1-207-555-0118, 1:132/100"
t send-keys -t dumb Enter
check "TERM=dumb: the program ends" wait_for 5 exists "$WORK/dumb/rc"
check "TERM=dumb: with status 0" [ "$(cat "$WORK/dumb/rc")" = 0 ]
check "TERM=dumb: nothing said on stderr" [ ! -s "$WORK/dumb/message" ]

check "monochrome: the first screen is up" wait_for 5 screen_has mono "What it Does?"
t send-keys -t mono x
check "monochrome: the second window is up" wait_for 5 screen_has mono "What you need to Do"
check "monochrome: the screen is the model" shows_model mono "$WORK/mono/model" mono
t capture-pane -p -e -N -t mono >"$WORK/mono/capture"
for cell in "16 40" "10 71"; do
  # shellcheck disable=SC2086 # the cell is its row and column, two arguments
  check "monochrome: the shadow at $cell shows nothing" \
    [ "$("$PROBE" cell "$WORK/mono/capture" $cell)" = "  fg default bg default" ]
done

finish
