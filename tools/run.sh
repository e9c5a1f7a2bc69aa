#!/bin/sh
# `make run`'s last step: runs the program and ends make as the program ended,
# with nothing printed after its last screen. GNU make reports a recipe that
# fails or dies ("*** [run] Interrupt", "Error 1") and then ends with status 2;
# this script ends 0 and hands the program's end to make instead:
#   - a signal: the same signal, which make takes as a fatal one of its own: it
#     waits for this script, then ends by that signal (Ctrl+C: 130);
#   - status 1: SIGQUIT, after which GNU make exits 1 without a word; so
#     Ctrl+\ (131) also comes out of make as 1: make never dies of SIGQUIT;
#   - any other status (2, a wrong command line): that status, which make reports
#     in a line of its own and turns into its 2.
# Usage: run.sh MAKE-PID PROGRAM [ARGUMENT]...
make=$1
shift

# The program runs beside this script, so that a SIGTERM make sends its recipe
# reaches the program at once. A background job of a shell gets no standard input
# and ignores SIGINT and SIGQUIT, so it is given both back: those make itself did
# not ignore (as a background job of a script does), as the signals ignored here
# at the start say. The shell's own stderr goes nowhere: it would tell a signal's
# end ("Quit") over the screen.
ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status 2>/dev/null) || ignored=
restore=
[ $((0x${ignored:-0} & 2)) -ne 0 ] || restore=INT
[ $((0x${ignored:-0} & 4)) -ne 0 ] || restore=${restore:+$restore,}QUIT
exec 3<&0 4>&2 2>/dev/null
env ${restore:+--default-signal=$restore} "$@" <&3 2>&4 3<&- 4>&- &
program=$!
exec 3<&- 4>&-
# The terminal's signals reach the program themselves (it shares this job);
# this script only outlives them.
interrupted=
trap 'interrupted=1' HUP INT QUIT
trap 'interrupted=1; kill -TERM "$program" 2>/dev/null' TERM
while :; do
  interrupted=
  wait "$program"
  status=$?
  # A signal this script took cut the wait short: wait on while the program runs.
  if [ -z "$interrupted" ] || ! kill -0 "$program" 2>/dev/null; then break; fi
done

# make passes a fatal signal it gets on to this script: the end below is make's.
trap '' HUP INT QUIT TERM

# signal_make NUMBER: sends make the signal (3 is SIGQUIT everywhere) and stays
# until make has taken it. make's handler waits for this script; had the script
# ended first, make's own wait could take its end before the handler runs, which
# then finds no child ("wait: No child processes.  Stop.", status 2), as on a
# busy machine. Taken is when the signal has left make's pending sets (Linux's
# /proc), or when make holds it blocked: then its handler for that signal runs
# already (the terminal sent make one too) and waits for this script. Where the
# sets cannot be read, the script ends at once.
signal_make() {
  kill -s "$(kill -l "$1")" "$make" 2>/dev/null || return
  mask=$((1 << ($1 - 1)))
  tries=0
  while [ "$tries" -lt 500 ]; do
    sets=$(sed -n -e 's/^SigPnd:[[:space:]]*/0x/p' -e 's/^ShdPnd:[[:space:]]*/0x/p' -e 's/^SigBlk:[[:space:]]*/0x/p' \
      "/proc/$make/status" 2>/dev/null) || return
    # shellcheck disable=SC2086 # the three sets, in the order /proc gives them
    set -- $sets
    [ $# -eq 3 ] && [ $((($1 | $2) & ~$3 & mask)) -ne 0 ] || return
    sleep 0.01
    tries=$((tries + 1))
  done
}

[ "$status" -eq 0 ] && exit 0
if [ "$status" -eq 1 ]; then
  signal_make 3
  exit 0
fi
# Beyond 128: the program died of signal status - 128. SIGUSR1 would only turn
# on make's debugging output.
if [ "$status" -gt 128 ] && [ "$(kill -l "$status")" != USR1 ]; then
  signal_make $((status - 128))
  exit 0
fi
exit "$status"
