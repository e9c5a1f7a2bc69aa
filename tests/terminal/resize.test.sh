#!/usr/bin/env bash
# A terminal smaller than 80x24 shows a notice with its size and the key that
# leaves, and takes no key: what is typed there is dropped, but Ctrl+C leaves.
# Once large enough again the screen comes back whole and the program goes on. A
# resize of a large enough terminal redraws everything.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

keys_seen() { grep -c . "$WORK/resize/out" 2>/dev/null; }

start resize xterm-256color "\"$PROBE\" keys out model"
start leave xterm-256color "stty -g >before
\"$VEXONODE\"
echo \$? >rc
stty -g >after"
check "the screen is drawn" shows_model resize "$WORK/resize/model" 256
t resize-window -t resize -x 60 -y 20
check "too small: the notice" wait_for 5 screen_has resize "80 columns wide and 24 rows high."
check "too small: the notice tells the size" screen_has resize "It is now 60 columns by 20 rows."
check "too small: the notice tells the way out" screen_has resize "Press Ctrl+C to leave."
t send-keys -t resize a q Escape Down
t resize-window -t resize -x 70 -y 22
check "another size too small: the notice tells it" wait_for 5 screen_has resize "It is now 70 columns by 22 rows."
t resize-window -t resize -x 80 -y 25
check "large enough: the screen again" shows_model resize "$WORK/resize/model" 256
sleep 0.3
check "large enough: the keys typed at the notice were dropped" [ "$(keys_seen)" = 0 ]
t send-keys -t resize b
check "large enough: keys are taken again" wait_for 5 grep -qx c:98 "$WORK/resize/out"
t send-keys -t resize -X clear-history 2>/dev/null
t resize-window -t resize -x 100 -y 30
check "larger: the screen redrawn at the top left" shows_model resize "$WORK/resize/model" 256
t send-keys -t resize C-c
check "the program goes on to its end" wait_for 5 grep -qx end "$WORK/resize/out"

# Ctrl+C at the notice leaves as at a key wait: the terminal given back.
t resize-window -t leave -x 79 -y 25
check "one column short: the notice" wait_for 5 screen_has leave "It is now 79 columns by 25 rows."
t send-keys -t leave C-c
check "Ctrl+C at the notice: ended as by SIGINT" wait_for 5 bash -c "[ \"\$(cat $WORK/leave/rc 2>/dev/null)\" = 130 ]"
check "Ctrl+C at the notice: terminal settings restored" same_file "$WORK/leave/before" "$WORK/leave/after"

finish
