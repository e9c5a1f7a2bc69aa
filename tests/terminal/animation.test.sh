#!/usr/bin/env bash
# The windows' explosion: every frame at a local terminal; none with
# --no-animation; only what the line takes on a slow one. The finished window is
# always there.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# corners WINDOW: how many top left corners of the first window were written.
corners() { grep -o '╔' "$WORK/$1/output" | wc -l | tr -d ' '; }

start_paused local xterm-256color "\"$VEXONODE\""
record local
start_paused still xterm-256color "\"$VEXONODE\" --no-animation"
record still
start_paused slow xterm-256color "stty ospeed 9600 ispeed 9600
\"$VEXONODE\""
record slow

frame="      ╔╡ What it Does? ╞═════"
for window in local still slow; do
  check "$window: the finished window is there" wait_for 5 screen_has $window "$frame"
done
sleep 0.5
local_corners=$(corners local)
slow_corners=$(corners slow)
check "local: each frame drawn ($local_corners corners)" [ "$local_corners" -gt 5 ]
check "--no-animation: the window alone ($(corners still) corner)" [ "$(corners still)" = 1 ]
check "9600 bit/s: frames the line cannot carry are left out ($slow_corners corners)" \
  test "$slow_corners" -ge 1 -a "$slow_corners" -lt "$local_corners"

finish
