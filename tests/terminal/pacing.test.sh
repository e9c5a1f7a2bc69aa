#!/usr/bin/env bash
# Time on a terminal: animation frames come about sixty a second, each once tmux
# has reported the one before as shown; a tune takes its own time after one
# bell; and a signal during either still ends the program at once.
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

between() { awk -v value="$(cat "$1")" -v low="$2" -v high="$3" 'BEGIN { exit !(value >= low && value <= high) }'; }
bells() { tr -cd '\a' <"$WORK/$1/output" | wc -c | tr -d ' '; }

start_paused animate xterm-256color "\"$PROBE\" animate 120 elapsed"
record animate
start_paused sound xterm-256color "\"$PROBE\" sound elapsed bell"
record sound
start animate-signal xterm-256color "stty -g >before
sh -c 'echo \$\$ >pid; exec \"$PROBE\" animate 6000 elapsed'
echo \$? >rc
stty -g >after"

check "the animation ran" wait_for 10 exists "$WORK/animate/elapsed"
check "120 frames take about two seconds ($(cat "$WORK/animate/elapsed" 2>/dev/null) s)" between "$WORK/animate/elapsed" 1.8 3.5
reports() { grep -oa $'\e\\[5n' "$WORK/$1/output" | wc -l | tr -d ' '; }
check "every frame is drawn and asks for its report ($(reports animate))" [ "$(reports animate)" -ge 120 ]
t send-keys -t animate q

check "the tune is played" wait_for 5 exists "$WORK/sound/elapsed"
check "the tune takes its 0.19 s ($(cat "$WORK/sound/elapsed" 2>/dev/null) s)" between "$WORK/sound/elapsed" 0.17 0.6
check "one bell for the beep and one for the tune" [ "$(bells sound)" = 2 ]
t send-keys -t sound q

check "a long animation is running" wait_for 5 exists "$WORK/animate-signal/pid"
sleep 0.5
kill -TERM "$(cat "$WORK/animate-signal/pid")"
check "SIGTERM mid-animation ends the program at once" wait_for 2 exists "$WORK/animate-signal/rc"
check "it died of SIGTERM" [ "$(cat "$WORK/animate-signal/rc")" = 143 ]
check "the terminal settings are restored" same_file "$WORK/animate-signal/before" "$WORK/animate-signal/after"

finish
