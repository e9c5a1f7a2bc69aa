#!/usr/bin/env bash
# Makes the README's pictures: the questionnaire runs on a real terminal (tmux)
# and writes its screen model after every frame; keys are typed one screen at a
# time, and once the wanted screen stands still, waiting for its answer, the
# model becomes ANSI art that ansilove draws as the VGA screen showed it (its
# SAUCE record asks for the 9-pixel font).
# Usage: tools/screenshots.sh TERMINAL_PROBE DIRECTORY
# shellcheck disable=SC2317  # the checks are called through wait_for, the cleanup through trap
set -euo pipefail
probe=$(realpath "$1")
out=$2
for tool in tmux ansilove; do
  command -v "$tool" >/dev/null 2>&1 || { echo "screenshots: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
socket="vexonode-shots-$$"
socket_path=
# The server leaves its socket behind when killed.
cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  [ -z "$socket_path" ] || rm -f "$socket_path"
  rm -rf "$work"
}
trap cleanup EXIT

# No status line, so the pane is the whole 80x25 screen.
printf 'set -g status off\nset -s escape-time 0\nset -g default-size 80x25\n' >"$work/tmux.conf"
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s shots -x 80 -y 25 -n idle "sleep 100000"
socket_path=$(tmux -L "$socket" display -p '#{socket_path}')
t() { tmux -L "$socket" "$@"; }

shot_name=
model=

fail() {
  echo "screenshots: $shot_name: $*" >&2
  t capture-pane -p -t "$shot_name" >&2 || true
  exit 1
}

# wait_for SECONDS COMMAND...: retries the command until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

frame() { head -1 "$model" 2>/dev/null || true; }
drawn_since() { [ "$(frame)" != "$1" ]; }
shows() { t capture-pane -p -t "$shot_name" | grep -qF -- "$1"; }

# No new frame for half a second: the program waits for a key.
still() {
  local before
  before=$(frame)
  sleep 0.5
  [ -n "$before" ] && [ "$(frame)" = "$before" ]
}

# begin NAME: a fresh run in a window and a directory of its own (the review
# writes the letter there).
begin() {
  shot_name=$1
  model=$work/$1/model
  mkdir -p "$work/$1"
  t new-window -d -n "$1" -c "$work/$1" -e TERM=xterm-256color "'$probe' run '$model'; sleep 100000"
}

# await TEXT: the screen shows the text and stands still.
await() {
  wait_for 10 shows "$1" || fail "never showed \"$1\""
  wait_for 10 still || fail "never stood still"
}

# keys KEY...: tmux send-keys, then waits until the program has drawn something.
keys() {
  local before
  before=$(frame)
  t send-keys -t "$shot_name" "$@"
  wait_for 10 drawn_since "$before" || fail "nothing drawn after $*"
}

# answer PROMPT TEXT: types the text and Enter once the prompt is up.
answer() {
  await "$1"
  keys -l "$2"
  keys Enter
}

# take: the screen, once it stands still, becomes NAME.png; only while the run
# still waits for its answer (an ended run's model gives the cursor back).
take() {
  wait_for 10 still || fail "never stood still"
  ! sed -n 2p "$model" | grep -q ' shown$' || fail "the run has ended"
  "$probe" ansi "$model" >"$work/$shot_name.ans"
  ansilove -q -S -o "$out/$shot_name.png" "$work/$shot_name.ans" >/dev/null
  t kill-window -t "$shot_name"
}

# To the form, then its first two answers.
to_form() {
  await "Hit Any Key to Continue"
  keys Space
  await "- Hit a key to Continue -"
  keys Space
  await "Policies and Procedures"
  keys Enter
  answer "What is The Name of Your BBS?" "Blue Lagoon BBS"
}

# The form's other answers, to the first capability menu.
through_form() {
  answer "What is The Phone Number of" "1-217-555-0142"
  answer "What is The Sysops Name?" "Pat Example"
  answer "What is the Sysops Voice Phone Number?" "1-217-555-0199"
  answer "What is the City where the BBS Is Located?" "Springfield"
  answer "What is the Two Letter State Code?" "IL"
  await "Hit Any Key to Continue the Program"
  keys Space
  await "Maximum Baud Rate?"
}

first_window() {
  begin first-window
  await "Hit Any Key to Continue"
  take
}

menu() {
  begin menu
  to_form
  through_form
  keys Enter
  await "Modem Type?"
  keys Down
  keys Down
  take
}

refusal() {
  begin refusal
  to_form
  answer "What is The Phone Number of" "2175550142"
  await "Phone Number must be in this format"
  take
}

review() {
  begin review
  to_form
  through_form
  local menu
  for menu in "Maximum Baud Rate?" "Modem Type?" "Error Correction?" "Continuous Mail?" "Mail Only?" \
    "File Requests Supported?"; do
    await "$menu"
    keys Enter
  done
  await "Is all of the Above Correct?"
  take
}

# The four runs side by side, each in its own window.
pids=()
first_window &
pids+=($!)
menu &
pids+=($!)
refusal &
pids+=($!)
review &
pids+=($!)
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
