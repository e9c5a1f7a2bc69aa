#!/usr/bin/env bash
# A terminal smaller than 80x25 shows a notice and takes no key; once large
# enough again the screen comes back whole and the program goes on. A resize of
# a large enough terminal redraws everything.
source "$(dirname "$0")/lib.sh"

keys_seen() { grep -c . "$WORK/resize/out" 2>/dev/null; }

start resize xterm-256color "\"$PROBE\" keys out model"
check "the screen is drawn" shows_model resize "$WORK/resize/model" 256
t resize-window -t resize -x 60 -y 20
check "too small: the notice" wait_for 5 screen_has resize "80 columns wide and 25 rows high."
t send-keys -t resize a
sleep 0.3
check "too small: no key taken" [ "$(keys_seen)" = 0 ]
t resize-window -t resize -x 80 -y 24
sleep 0.3
check "one row short: still the notice" screen_has resize "80 columns wide and 25 rows high."
t resize-window -t resize -x 80 -y 25
check "large enough: the screen again" shows_model resize "$WORK/resize/model" 256
check "large enough: the key typed meanwhile arrives" wait_for 5 grep -qx c:97 "$WORK/resize/out"
t send-keys -t resize -X clear-history 2>/dev/null
t resize-window -t resize -x 100 -y 30
check "larger: the screen redrawn at the top left" shows_model resize "$WORK/resize/model" 256
t send-keys -t resize C-c
check "the program goes on to its end" wait_for 5 grep -qx end "$WORK/resize/out"

finish
