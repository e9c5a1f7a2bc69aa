#!/usr/bin/env bash
# The terminal is given back on every way out: the settings as they were (stty -g),
# the last screen left in place, the cursor shown where the program put it and
# the colours reset. Also through signals, crashes, a stop and a continue, and
# with either stream redirected.
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

BANNER="                                VEXO-NODE v2.2"
# Runs a command between two stty -g; rc holds its exit status, written last so
# that once it is there so is the second stty.
# shellcheck disable=SC2016 # $? and $status are the written script's
around() { printf 'stty -g >before\n%s\nstatus=$?\nstty -g >after\necho $status >rc\n' "$1"; }
# Until the program has ended, presses the key (up to 15 times).
press_until_end() {
  local window=$1 key=$2
  for _ in $(seq 15); do
    exists "$WORK/$window/rc" && return 0
    t send-keys -t "$window" "$key"
    wait_for 1 exists "$WORK/$window/rc"
  done
  exists "$WORK/$window/rc"
}
# From the first screen to the end of the "You Got to Read It!" exit screen.
to_an_end() {
  t send-keys -t "$1" Space Space Down Enter
  press_until_end "$1" k
}
restored() { same_file "$WORK/$1/before" "$WORK/$1/after"; }
status_is() { [ "$(cat "$WORK/$1/rc" 2>/dev/null)" = "$2" ]; }

start normal-end xterm-256color "$(around "\"$VEXONODE\"")
while [ ! -e go ]; do sleep 0.05; done
printf X"
start fatal-probe xterm-256color "$(around "\"$PROBE\" fatal")"
start fatal-real xterm-256color "mkdir VEXONODE.TXT
$(around "\"$VEXONODE\"")"
start crash-probe xterm-256color "ulimit -c 0
exec 2>/dev/null
$(around "\"$PROBE\" crash")"
ENDING_SIGNALS="TERM HUP INT QUIT USR1 USR2 ALRM VTALRM PROF XCPU SEGV ABRT"
for sig in $ENDING_SIGNALS; do
  # The shell's own report of the death ("Segmentation fault") would scroll the screen.
  start "signal-$sig" xterm-256color "ulimit -c 0
exec 2>/dev/null
$(around "sh -c 'echo \$\$ >pid; exec \"$VEXONODE\"'")"
done
# nohup and a background job leave these ignored; they must stay so. Afterwards
# the window may end again with the suite's tmux server.
start ignored xterm-256color "trap '' HUP INT QUIT
$(around "sh -c 'echo \$\$ >pid; exec \"$VEXONODE\"'")
trap - HUP INT QUIT"
for how in signal key; do
  start "stop-$how" xterm-256color "set -m
stty -g >before
\"$VEXONODE\"
stty -g >stopped
while [ ! -e resume ]; do sleep 0.05; done
fg
echo \$? >rc
stty -g >after"
done
# The terminal's interrupt key at a key wait and at a menu, its quit key with
# cores allowed: each ends the program as its signal would.
for where in key-wait menu; do
  start "interrupt-$where" xterm-256color "$(around "\"$VEXONODE\"")"
done
start quit-key xterm-256color "ulimit -c unlimited
exec 2>/dev/null
$(around "\"$VEXONODE\"")"
start keys-from-file xterm-256color "printf '  \\000P\\r ' >keys
$(around "\"$VEXONODE\" <keys")"
start screen-to-file xterm-256color "$(around "\"$VEXONODE\" >screen.txt")"
start screen-to-pipe xterm-256color "$(around "\"$VEXONODE\" | cat >screen.txt")"
start closed-stdin xterm-256color "$(around "\"$VEXONODE\" <&-")"

# A normal end: the last screen stays, the cursor on row 25, column 1, shown; what
# the shell writes next has the terminal's own colours.
check "normal end: first screen" wait_for 5 row_is normal-end 1 "$BANNER"
check "normal end: keys lead to an end" to_an_end normal-end
check "normal end: exit status 0" status_is normal-end 0
check "normal end: terminal settings restored" restored normal-end
check "normal end: the last screen stays" row_is normal-end 1 "$BANNER"
check "normal end: cursor shown on row 25, column 1" [ "$(cursor normal-end)" = "0 24 1" ]
touch "$WORK/normal-end/go"
row_starts_with_x() { row_text normal-end 25 | grep -q '^X'; }
wait_for 5 row_starts_with_x
t capture-pane -p -e -N -t normal-end >"$WORK/normal-end/capture"
check "normal end: colours reset" [ "$("$PROBE" cell "$WORK/normal-end/capture" 25 1)" = "X fg default bg default" ]

# The fatal report, from the console's own failure and from a real one: a
# directory where the letter file must go.
check "fatal report (probe): drawn" wait_for 5 screen_has fatal-probe "Before the report"
t send-keys -t fatal-probe k
check "fatal report (probe): report shown" wait_for 5 screen_has fatal-probe \
  "Path/File access error in module VEXONODE at address 0010:0015"
check "fatal report (probe): asks for a key" screen_has fatal-probe "Hit any key to return to system"
t send-keys -t fatal-probe k
check "fatal report (probe): ended with status 1" wait_for 5 status_is fatal-probe 1
check "fatal report (probe): terminal settings restored" restored fatal-probe
check "fatal report (probe): report still on the screen" screen_has fatal-probe "Hit any key to return to system"

check "fatal report (vexonode): first screen" wait_for 5 row_is fatal-real 1 "$BANNER"
# The whole questionnaire, up to the letter that cannot be created.
t send-keys -t fatal-real Space Space Enter
for answer in "Blue Lagoon BBS" 1-217-555-0142 "Pat Example" 1-217-555-0199 Springfield IL; do
  t send-keys -t fatal-real -l "$answer"
  t send-keys -t fatal-real Enter
done
t send-keys -t fatal-real Space Enter Enter Enter Enter Enter Enter
wait_for 10 screen_has fatal-real "Hit any key to return to system"
check "fatal report (vexonode): report shown" screen_has fatal-real "Path/File access error"
check "fatal report (vexonode): keys lead to an end" press_until_end fatal-real k
check "fatal report (vexonode): exit status 1" status_is fatal-real 1
check "fatal report (vexonode): terminal settings restored" restored fatal-real

# A crash restores with async-signal-safe calls, then dies of its signal.
check "crash: drawn" wait_for 5 screen_has crash-probe "Before the crash"
t send-keys -t crash-probe k
check "crash: died of SIGABRT" wait_for 5 status_is crash-probe 134
check "crash: terminal settings restored" restored crash-probe
check "crash: cursor shown" [ "$(cursor crash-probe | cut -d' ' -f3)" = 1 ]
check "crash: the last screen stays" row_is crash-probe 1 "Before the crash"

# Ending signals mid-run: the console unwinds, main gives the terminal back and
# the signal is raised again; crash signals sent from outside go the crash road.
for sig in $ENDING_SIGNALS; do
  window=signal-$sig
  check "SIG$sig: first screen" wait_for 5 row_is "$window" 1 "$BANNER"
  t send-keys -t "$window" 2
  sleep 0.2
  kill -"$sig" "$(cat "$WORK/$window/pid")"
  check "SIG$sig: died of the signal" wait_for 5 status_is "$window" $((128 + $(kill -l "$sig")))
  check "SIG$sig: terminal settings restored" restored "$window"
  check "SIG$sig: the last screen stays" row_is "$window" 1 "$BANNER"
  check "SIG$sig: cursor shown on row 25, column 1" [ "$(cursor "$window")" = "0 24 1" ]
done

check "ignored signals: first screen" wait_for 5 row_is ignored 1 "$BANNER"
for sig in HUP INT QUIT; do kill -"$sig" "$(cat "$WORK/ignored/pid")"; done
sleep 0.3
check "ignored signals: SIGHUP, SIGINT and SIGQUIT left the program running" [ ! -e "$WORK/ignored/rc" ]
kill -TERM "$(cat "$WORK/ignored/pid")"
check "ignored signals: SIGTERM still ends it" wait_for 5 status_is ignored 143
check "ignored signals: terminal settings restored" restored ignored

# A stop from a job-control shell, by SIGTSTP and by the terminal's suspend key:
# the terminal is given back while stopped, taken again and redrawn whole after fg.
for how in signal key; do
  window=stop-$how
  check "stop by $how: first screen" wait_for 5 row_is "$window" 1 "$BANNER"
  program=$(program_pid "$window")
  if [ "$how" = signal ]; then kill -TSTP "$program"; else t send-keys -t "$window" C-z; fi
  check "stop by $how: the program stopped" wait_for 5 bash -c "ps -o stat= -p $program | grep -q T"
  check "stop by $how: terminal settings restored while stopped" \
    wait_for 5 same_file "$WORK/$window/before" "$WORK/$window/stopped"
  check "stop by $how: cursor shown while stopped" [ "$(cursor "$window" | cut -d' ' -f3)" = 1 ]
  touch "$WORK/$window/resume"
  check "continue: the whole screen drawn again" wait_for 5 row_is "$window" 1 "$BANNER"
  check "continue: raw mode again" \
    wait_for 5 bash -c "stty -a -F $(t display -p -t "$window" '#{pane_tty}') | grep -q -- -icanon"
  check "continue: keys lead to an end" to_an_end "$window"
  check "continue: exit status 0" status_is "$window" 0
  check "continue: terminal settings restored at the end" restored "$window"
done

# Ctrl+C at the first screen's key wait and at the policy menu; Ctrl+\ at the
# first screen. The last screen stays, the cursor below it.
check "interrupt at a key wait: first screen" wait_for 5 row_is interrupt-key-wait 1 "$BANNER"
check "interrupt at a menu: first screen" wait_for 5 row_is interrupt-menu 1 "$BANNER"
t send-keys -t interrupt-menu Space Space
check "interrupt at a menu: the policy menu" wait_for 5 screen_has interrupt-menu "Policies and Procedures"
check "quit key: first screen" wait_for 5 row_is quit-key 1 "$BANNER"
t send-keys -t interrupt-key-wait C-c
t send-keys -t interrupt-menu C-c
t send-keys -t quit-key "C-\\"
for window in interrupt-key-wait interrupt-menu quit-key; do
  status=130
  [ "$window" = quit-key ] && status=131
  check "$window: died of its signal" wait_for 5 status_is "$window" "$status"
  check "$window: terminal settings restored" restored "$window"
  check "$window: the last screen stays" row_is "$window" 1 "$BANNER"
  check "$window: cursor shown on row 25, column 1" [ "$(cursor "$window")" = "0 24 1" ]
done
check "interrupt at a menu: the menu is still there" screen_has interrupt-menu "Policies and Procedures"
check "quit key: no core file" [ -z "$(find "$WORK/quit-key" -name 'core*')" ]

# Keys from a file with the screen on the terminal, and the other way round.
check "keys from a file: ended at their end or before" wait_for 10 exists "$WORK/keys-from-file/rc"
check "keys from a file: exit status 0" status_is keys-from-file 0
check "keys from a file: terminal settings untouched" restored keys-from-file
check "keys from a file: the screen was drawn and stays" row_is keys-from-file 1 "$BANNER"
for window in screen-to-file screen-to-pipe; do
  check "$window: the screen is drawn on the terminal" wait_for 5 row_is "$window" 1 "$BANNER"
  check "$window: keys from the terminal lead to an end" to_an_end "$window"
  check "$window: exit status 0" status_is "$window" 0
  check "$window: terminal settings restored" restored "$window"
  check "$window: the last screen stays on the terminal" screen_has "$window" "You Got to Read It!"
  check "$window: the last screen went to the output" grep -qF "You Got to Read It!" "$WORK/$window/screen.txt"
done

# Standard input closed by the caller: read as empty, so the first key wait ends
# the run as the end of redirected input does.
check "closed stdin: ended within 5 s" wait_for 5 exists "$WORK/closed-stdin/rc"
check "closed stdin: exit status 0" status_is closed-stdin 0
check "closed stdin: terminal settings untouched" restored closed-stdin
check "closed stdin: the screen was drawn and stays" row_is closed-stdin 1 "$BANNER"

finish
