#!/usr/bin/env bash
# Keys typed into tmux reach the program as the PC's key codes, with the cursor
# keys in normal and in application mode: "x:N" is a key without a character
# (0 and scan code N), "c:N" a character.
source "$(dirname "$0")/lib.sh"

# tmux key name, and the code the program must get
KEYS="Up x:72
Down x:80
Left x:75
Right x:77
Home x:71
End x:79
PPage x:73
NPage x:81
IC x:82
DC x:83
F1 x:59
F2 x:60
F3 x:61
F4 x:62
F5 x:63
F6 x:64
F7 x:65
F8 x:66
F9 x:67
F10 x:68
F11 x:133
F12 x:134
S-F1 x:84
S-F4 x:87
S-F5 x:88
S-F10 x:93
S-F12 x:136
C-F1 x:94
C-F4 x:97
C-F5 x:98
C-F10 x:103
C-F12 x:138
M-F1 x:104
M-F10 x:113
M-F12 x:140
C-S-F1 x:94
C-Left x:115
C-Right x:116
C-Home x:119
C-End x:117
C-PPage x:132
C-NPage x:118
C-Up x:141
C-Down x:145
C-IC x:146
C-DC x:147
M-Up x:152
M-Down x:160
M-Left x:155
M-Right x:157
M-Home x:151
M-End x:159
M-PPage x:153
M-DC x:163
S-Up x:72
S-Home x:71
BTab x:15
M-a x:30
M-q x:16
M-z x:44
M-A x:30
M-1 x:120
M-9 x:128
M-0 x:129
M-- x:130
M-= x:131
M-BSpace x:14
M-Enter x:28
Enter c:13
KPEnter c:13
BSpace c:8
C-h c:8
Tab c:9
C-a c:1
C-z c:26
C-\\ c:28
C-] c:29
C-j c:13
C-Space x:3
Space c:32
x c:120"

names=()
expected=""
while read -r name code; do
  names+=("$name")
  expected+="$code"$'\n'
done <<<"$KEYS"
# Esc alone, text in UTF-8 (é ü ß; ☺ and € have no code page 437 form the
# program can take and are refused), then Ctrl+C, which is a key, not a signal.
expected+=$'c:27\nc:130\nc:129\nc:225\nc:121\nc:3\nend\n'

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
  t send-keys -t "$window" C-c
  check "$mode: the program saw Ctrl+C and ended" wait_for 5 grep -qx end "$WORK/$window/out"
  check "$mode: a bell for each character refused" [ "$(tr -cd '\a' <"$WORK/$window/output" | wc -c | tr -d ' ')" = 2 ]
  if diff <(printf '%s' "$expected") "$WORK/$window/out" >"$WORK/$window/keys.diff"; then
    pass "$mode: every key gave its PC code"
  else
    fail "$mode: keys (expected < > received)"
    sed 's/^/     /' "$WORK/$window/keys.diff"
  fi
done

finish
