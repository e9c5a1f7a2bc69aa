#!/usr/bin/env bash
# Keys typed into tmux reach the program as the PC's key codes, with the cursor
# keys in normal and in application mode: "x:NAME" is a key without a character
# (0 and the scan code of that name in the program's key table), "c:N" a character.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# tmux key name, and the code the program must get
KEYS="Up x:Up
Down x:Down
Left x:Left
Right x:Right
Home x:Home
End x:End
PPage x:PgUp
NPage x:PgDn
IC x:Ins
DC x:Del
F1 x:F1
F2 x:F2
F3 x:F3
F4 x:F4
F5 x:F5
F6 x:F6
F7 x:F7
F8 x:F8
F9 x:F9
F10 x:F10
F11 x:F11
F12 x:F12
S-F1 x:ShiftF1
S-F4 x:ShiftF4
S-F5 x:ShiftF5
S-F10 x:ShiftF10
S-F12 x:ShiftF12
C-F1 x:CtrlF1
C-F4 x:CtrlF4
C-F5 x:CtrlF5
C-F10 x:CtrlF10
C-F12 x:CtrlF12
M-F1 x:AltF1
M-F10 x:AltF10
M-F12 x:AltF12
C-S-F1 x:CtrlF1
C-Left x:CtrlLeft
C-Right x:CtrlRight
C-Home x:CtrlHome
C-End x:CtrlEnd
C-PPage x:CtrlPgUp
C-NPage x:CtrlPgDn
C-Up x:CtrlUp
C-Down x:CtrlDown
C-IC x:CtrlIns
C-DC x:CtrlDel
M-Up x:AltUp
M-Down x:AltDown
M-Left x:AltLeft
M-Right x:AltRight
M-Home x:AltHome
M-End x:AltEnd
M-PPage x:AltPgUp
M-DC x:AltDel
S-Up x:Up
S-Home x:Home
BTab x:ShiftTab
M-a x:AltA
M-q x:AltQ
M-z x:AltZ
M-A x:AltA
M-1 x:Alt1
M-9 x:Alt9
M-0 x:Alt0
M-- x:AltMinus
M-= x:AltEquals
M-BSpace x:AltBackspace
M-Enter x:AltEnter
Enter c:13
KPEnter c:13
BSpace c:8
C-h c:8
Tab c:9
C-a c:1
C-] c:29
C-j c:13
C-Space x:Ctrl2
Space c:32
x c:120"

# In application mode, which the program never sets, tmux sends ESC O C and
# ESC O D for Right and Left: the spelling of PuTTY's Ctrl+Right and Ctrl+Left.
in_app_mode() {
  case $1 in
    x:Right) echo x:CtrlRight ;;
    x:Left) echo x:CtrlLeft ;;
    *) echo "$1" ;;
  esac
}

names=()
declare -A expected
while read -r name code; do
  names+=("$name")
  expected[normal]+="$code"$'\n'
  expected[app]+="$(in_app_mode "$code")"$'\n'
done <<<"$KEYS"
# Esc alone, text in UTF-8 (é ü ß; ☺ and € have no code page 437 form the
# program can take and are refused), PuTTY's Ctrl+Right and Ctrl+Left as bytes,
# then Ctrl+C, the terminal's interrupt key, which ends the program.
for mode in normal app; do
  expected[$mode]+=$'c:27\nc:130\nc:129\nc:225\nc:121\nx:CtrlRight\nx:CtrlLeft\nend\n'
done

for mode in normal app; do
  start_paused "keys-$mode" xterm-256color "\"$PROBE\" keys out model $([ $mode = app ] && echo app)"
  record "keys-$mode"
done
for mode in normal app; do
  window=keys-$mode
  check "$mode: the key echo is up" shows_model "$window" "$WORK/$window/model" 256
  [ $mode = app ] && check "app: tmux has the cursor keys in application mode" \
    [ "$(t display -p -t "$window" '#{keypad_cursor_flag}')" = 1 ]
  t send-keys -t "$window" "${names[@]}"
  sleep 0.2
  t send-keys -t "$window" Escape
  sleep 0.2
  for text in é ü ß ☺ € y; do t send-keys -t "$window" -l "$text"; done
  t send-keys -t "$window" -H 1b 4f 43 1b 4f 44
  sleep 0.2
  t send-keys -t "$window" C-c
  check "$mode: Ctrl+C ended the program" wait_for 5 grep -qx end "$WORK/$window/out"
  check "$mode: a bell for each character refused" [ "$(tr -cd '\a' <"$WORK/$window/output" | wc -c | tr -d ' ')" = 2 ]
  if diff <(printf '%s' "${expected[$mode]}") "$WORK/$window/out" >"$WORK/$window/keys.diff"; then
    pass "$mode: every key gave its PC code"
  else
    fail "$mode: keys (expected < > received)"
    sed 's/^/     /' "$WORK/$window/keys.diff"
  fi
done

finish
