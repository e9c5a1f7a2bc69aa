#!/usr/bin/env bash
# A terminal of 80x24, as most terminals open: every screen shows the screen's
# rows 1 to 24 with the cursor of row 25 on the last row, also in the pass after
# an N at the review, whose restart clears the screen in colour; a screen that
# writes on row 25 shows rows 2 to 25, and a whole application gives the letter
# it gives on 80x25. tmux makes such a pane of a window of 80x24, and of one of
# 80x25 with its status line.
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# One pass straight through, key by key.
mapfile -t PASS < <(pass_keys)

# The window shows the model's rows 1 to 24, the cursor of row 25 on row 24.
shows_rows() {
  local window=$1 model=$2
  [ -e "$model" ] || return 1
  t capture-pane -p -e -N -t "suite:$window" >"$WORK/$window/capture"
  # shellcheck disable=SC2046 # the cursor state is three arguments
  "$PROBE" compare "$WORK/$window/capture" "$model" 256 $(cursor "suite:$window") 24 >"$WORK/$window/difference"
}
shows_first_24_rows() {
  if wait_for 5 shows_rows "$@"; then return 0; fi
  sed 's/^/     /' "$WORK/$1/difference"
  return 1
}

start_paused screens24 xterm-256color "\"$PROBE\" run model; touch done"
start_paused keys24 xterm-256color "\"$PROBE\" keys out model"
start letter25 xterm-256color "\"$VEXONODE\"; echo \$? >rc"
for window in screens24 keys24; do
  t resize-window -t "suite:$window" -x 80 -y 24
  touch "$WORK/$window/go"
done
# A tmux of its own with the status line on, attached from a window of 80x25.
INNER="$SOCKET-inner"
trap 'tmux -L "$INNER" kill-server >/dev/null 2>&1; cleanup' EXIT
inner() { tmux -L "$INNER" "$@"; }
mkdir -p "$WORK/letter24"
printf 'set -g status on\nset -s escape-time 0\nset -g default-terminal xterm-256color\n' >"$WORK/inner.conf"
printf 'cd %q\nexport LANG=C.UTF-8\nwhile [ ! -e go ]; do sleep 0.05; done\n"%s"; echo $? >rc\nsleep 100000\n' \
  "$WORK/letter24" "$VEXONODE" >"$WORK/letter24/run.sh"
inner -f "$WORK/inner.conf" new-session -d -s status24 "bash $WORK/letter24/run.sh"
start status-client xterm-256color "TMUX= tmux -L $INNER attach -t status24"
pane_size() { [ "$(inner display -p -t status24: '#{pane_width}x#{pane_height}')" = 80x24 ]; }
check "status line: the pane in a window of 80x25 is 80x24" wait_for 5 pane_size
touch "$WORK/letter24/go"
check "80x24: no notice, the first screen" shows_first_24_rows screens24 "$WORK/screens24/model"
# screens_pass WHAT KEY...: each key, and after each the screen's rows 1 to 24.
screens_pass() {
  local what=$1 key before
  shift
  for key; do
    exists "$WORK/screens24/done" && break
    before=$(frame_of "$WORK/screens24/model")
    press t suite:screens24 "$key"
    wait_for 3 bash -c "[ -e $WORK/screens24/done ] || [ \"\$(head -1 $WORK/screens24/model)\" != '$before' ]"
    exists "$WORK/screens24/done" && break
    check "80x24, $what: rows 1-24 after $key" shows_first_24_rows screens24 "$WORK/screens24/model"
  done
}
# The pass up to the review's answer, the answer N, then the whole pass again.
screens_pass "first pass" "${PASS[@]:0:${#PASS[@]}-2}" "=n" Enter
row_has() { row_text "$1" "$2" | grep -qF -- "$3"; }
check "80x24, after N: the title row is shown again" wait_for 5 row_has suite:screens24 1 "VEXO-NODE v2.2"
screens_pass "second pass" "${PASS[@]}"
check "80x24: the questionnaire ended" wait_for 5 exists "$WORK/screens24/done"
check "80x24: the last screen stays, the cursor on the last row" \
  shows_first_24_rows screens24 "$WORK/screens24/model"
check "80x24: cursor on row 24, column 1" [ "$(cursor suite:screens24)" = "0 23 1" ]

# What is written on row 25 is never hidden: rows 2 to 25 are shown then.
check "row 25 written: it shows on the last row" wait_for 5 row_is suite:keys24 24 "Ctrl+C ends"
lacks() { ! screen_has "$@"; }
check "row 25 written: row 1 gives way" lacks suite:keys24 "Key echo"
t send-keys -t suite:keys24 C-c

# The same application typed on 80x25 and on the status line's 80x24.
check "letters: the first screen on 80x25" wait_for 5 screen_has suite:letter25 "Hit Any Key to Continue"
inner_has() { inner capture-pane -p -t status24: | grep -qF -- "$1"; }
check "letters: the first screen on 80x24" wait_for 5 inner_has "Hit Any Key to Continue"
for key in "${PASS[@]}"; do
  press t suite:letter25 "$key"
  press inner status24: "$key"
  sleep 0.1
done
check "letters: 80x25 ended with status 0" wait_for 10 bash -c "[ \"\$(cat $WORK/letter25/rc 2>/dev/null)\" = 0 ]"
check "letters: 80x24 ended with status 0" wait_for 10 bash -c "[ \"\$(cat $WORK/letter24/rc 2>/dev/null)\" = 0 ]"
check "letters: 80x24 and 80x25 wrote the same letter" same_file "$WORK/letter24/VEXONODE.TXT" "$WORK/letter25/VEXONODE.TXT"
check "letters: and it is the questionnaire's" same_file "$WORK/screens24/VEXONODE.TXT" "$WORK/letter25/VEXONODE.TXT"
check "letters: the closing screen stays on 80x24" inner_has "Thats All She Wrote!"

finish
