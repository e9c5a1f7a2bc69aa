#!/usr/bin/env bash
# Whole questionnaires in a real terminal: one with a restart after "N", then one
# straight through to the closing screen.
set -euo pipefail
bin=$(realpath "$1")
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="vexonode-full-run-$$"
# shellcheck disable=SC2317 # the EXIT trap runs it
cleanup() { tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
printf 'set -g escape-time 0\n' > "$work/tmux.conf"

tmux -L "$socket" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -c "$work" \
  -e TERM=xterm-256color "'$bin'; echo \"exit=\$?\" > status; sleep 120"

screen() { tmux -L "$socket" capture-pane -p; }
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "FAIL: never saw \"$1\" on the screen:"; screen; exit 1
}
keys() { tmux -L "$socket" send-keys "$@"; }
answer() { wait_for "$1"; keys -l "$2"; keys Enter; }
choose() { wait_for "$1"; shift; keys "$@"; }

one_pass() {
  wait_for "Hit Any Key to Continue"; keys Space
  wait_for "- Hit a key to Continue -"; keys Space
  choose "Policies and Procedures" Enter
  answer "What is The Name of Your BBS?" "$1"
  answer "What is The Phone Number of" "1-217-555-0142"
  answer "What is The Sysops Name?" "Pat Example"
  answer "What is the Sysops Voice Phone Number?" "1-217-555-0199"
  answer "What is the City where the BBS Is Located?" "Springfield"
  answer "What is the Two Letter State Code?" "IL"
  wait_for "Hit Any Key to Continue the Program"; keys Space
  choose "Maximum Baud Rate?" Down Down Enter
  choose "Modem Type?" Down Enter
  choose "Error Correction?" Enter
  choose "Continuous Mail?" Enter
  choose "Mail Only?" Enter
  choose "File Requests Supported?" Enter
  wait_for "Is all of the Above Correct?"
}

one_pass "First Try BBS"
[ -f "$work/VEXONODE.TXT" ] || { echo "FAIL: no letter before the review"; exit 1; }
keys -l n; keys Enter
wait_for "What it Does?"
[ ! -e "$work/VEXONODE.TXT" ] || { echo "FAIL: the rejected letter is still there"; exit 1; }

one_pass "Blue Lagoon BBS"
keys -l y; keys Enter
for _ in $(seq 100); do [ -f "$work/status" ] && break; sleep 0.05; done

fail=0
[ "$(cat "$work/status" 2>/dev/null)" = "exit=0" ] || { echo "FAIL: exit status $(cat "$work/status" 2>/dev/null)"; fail=1; }
size=$(stat -c %s "$work/VEXONODE.TXT" 2>/dev/null || echo none)
[ "$size" = 736 ] || { echo "FAIL: the letter has $size bytes, not 736"; fail=1; }
grep -q "Blue_Lagoon_BBS,Springfield_IL" "$work/VEXONODE.TXT" || { echo "FAIL: nodelist line"; fail=1; }
screen | grep -qF "Thats All She Wrote!" || { echo "FAIL: closing screen gone"; fail=1; }
cursor=$(tmux -L "$socket" display-message -p '#{cursor_y},#{cursor_x}')
[ "$cursor" = "24,0" ] || { echo "FAIL: cursor at $cursor, not row 25 column 1"; fail=1; }
[ $fail = 0 ] || screen
exit $fail
