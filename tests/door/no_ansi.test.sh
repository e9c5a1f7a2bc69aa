#!/usr/bin/env bash
# A caller without ANSI gets the door's one line, ended, which stays until a
# key: what the BBS writes next starts on a line of its own, at its first column. The door runs on the
# pty of a tmux pane, as a BBS's standard I/O runs it, and the pane's shell
# writes the next line.
# Usage: no_ansi.test.sh VEXONODE
set -euo pipefail
bin=$(realpath "$1")
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="vexonode-no-ansi-$$"
# shellcheck disable=SC2317 # the EXIT trap runs it
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# DOOR32.SYS of a local caller (comm type 0) whose terminal has no ANSI (emulation 0).
printf '%s\r\n' 0 -1 115200 "VEXO Test BBS" 7 "Pat Example" "Pat Example" 30 60 0 1 >"$work/DOOR32.SYS"
mkdir "$work/letters"
printf 'set -g status off\n' >"$work/tmux.conf"
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s caller \
  "'$bin' --door '$work/DOOR32.SYS' --letters '$work/letters'; echo \$? >'$work/rc'; echo 'The BBS goes on.'; sleep 1000"
line="VEXO-NODE needs an ANSI terminal: please call again with ANSI turned on."
for _ in $(seq 100); do
  tmux -L "$socket" capture-pane -p -t caller | grep -qF "$line" && break
  sleep 0.05
done
# The line stays until a key (or a while): the BBS has not gone on yet.
sleep 1
fail=0
if [ -e "$work/rc" ]; then
  echo "FAIL the door ended before its line could be read"
  fail=1
fi
tmux -L "$socket" send-keys -t caller x
for _ in $(seq 100); do
  [ -e "$work/rc" ] && break
  sleep 0.05
done
sleep 0.2
tmux -L "$socket" capture-pane -p -t caller | sed 's/ *$//' | head -3 >"$work/shown"
printf '%s\n' "$line" "The BBS goes on." "" >"$work/expected"
if ! cmp -s "$work/shown" "$work/expected"; then
  echo "FAIL the door's line is not ended before the next output:"
  sed 's/^/     /' "$work/shown"
  fail=1
fi
[ "$(cat "$work/rc" 2>/dev/null)" = 1 ] || { echo "FAIL status $(cat "$work/rc" 2>/dev/null), not 1"; fail=1; }
[ -z "$(ls -A "$work/letters")" ] || { echo "FAIL a letter for a caller without ANSI"; fail=1; }
[ $fail = 0 ] && echo "all checks passed"
exit $fail
