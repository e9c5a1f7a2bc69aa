#!/usr/bin/env bash
# The door behind a real listener and a real telnet client: socat takes one
# connection on loopback and execs the door on it (nofork: the accepted TCP
# socket itself is fds 0 and 1, as a BBS's socket I/O hands it over, so the
# DOOR32.SYS says telnet on handle 0), and inetutils-telnet in a tmux pane of
# its own types a whole application. The letter must land in a directory of its
# own under --letters, byte for byte the letter a local run writes; a caller
# who hangs up before the review's "Y" must end the door at once and leave no
# letter.
# Usage: telnet.test.sh VEXONODE
set -euo pipefail
bin=$(realpath "$1")
for tool in tmux socat telnet; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
socket="vexonode-door-telnet-$$"
listener=
# shellcheck disable=SC2317 # the EXIT trap runs it
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -z "$listener" ] || kill "$listener" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# door32 FILE COMM-TYPE HANDLE: a DOOR32.SYS as a BBS writes it, CR LF lines.
door32() {
  printf '%s\r\n' "$2" "$3" 115200 "VEXO Test BBS" 7 "Pat Example" "Pat Example" 30 60 1 1 >"$1"
}

# A build whose door is not there yet refuses --door in one line: nothing to
# test until then.
door32 "$work/local.sys" 0 -1
if ! timeout 10 "$bin" --door "$work/local.sys" --letters "$work" </dev/null >/dev/null 2>"$work/probe.err"; then
  if grep -q "not part of this build" "$work/probe.err"; then
    echo "this build does not run as a door: skipped"
    exit 77
  fi
fi

# The letter a local run writes for the same answers (batch use: NUL P is Down).
mkdir "$work/local"
(cd "$work/local" && printf '  \rBlue Lagoon BBS\r1-217-555-0142\rPat Example\r1-217-555-0199\rSpringfield\rIL\r \0P\0P\r\0P\r\r\r\r\rY\r' |
  "$bin" >/dev/null)
[ -s "$work/local/VEXONODE.TXT" ] || { echo "FAIL: the local run wrote no letter"; exit 1; }

door32 "$work/door32.sys" 2 0
mkdir "$work/letters"
printf '#!/bin/sh\nexec %q --door %q --letters %q\n' "$bin" "$work/door32.sys" "$work/letters" >"$work/door.sh"
chmod +x "$work/door.sh"
printf 'set -g escape-time 0\nset -g status off\n' >"$work/tmux.conf"
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s idle "sleep 1000"

fail=0
session=0
screen() { tmux -L "$socket" capture-pane -p -t "caller$session"; }
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "FAIL: never saw \"$1\" on the caller's screen:"
  screen
  echo "--- the listener and the door said:"
  cat "$work/listener$session.log"
  exit 1
}
keys() { tmux -L "$socket" send-keys -t "caller$session" "$@"; }
answer() { wait_for "$1"; keys -l "$2"; keys Enter; }
choose() { wait_for "$1"; shift; keys "$@"; }

# call: a listener for one connection, and a telnet client dialling it.
call() {
  session=$((session + 1))
  socat -d -d TCP-LISTEN:0,bind=127.0.0.1,reuseaddr EXEC:"$work/door.sh",nofork 2>"$work/listener$session.log" &
  listener=$!
  local port=
  for _ in $(seq 100); do
    port=$(sed -n 's/.* listening on AF=2 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/listener$session.log")
    [ -n "$port" ] && break
    sleep 0.05
  done
  [ -n "$port" ] || { echo "FAIL: socat did not listen:"; cat "$work/listener$session.log"; exit 1; }
  tmux -L "$socket" new-window -d -n "caller$session" -e TERM=ansi \
    "telnet 127.0.0.1 $port; echo \"telnet ended\"; sleep 1000"
}

# door_ended SECONDS: the door (socat's process, exec'd into it) is gone; an
# ended child stays a zombie until waited for.
door_ended() {
  local state
  for _ in $(seq $(($1 * 20))); do
    state=$(ps -o stat= -p "$listener" 2>/dev/null || true)
    if [ -z "$state" ] || [ "${state:0:1}" = Z ]; then
      wait "$listener" 2>/dev/null || true
      listener=
      return 0
    fi
    sleep 0.05
  done
  return 1
}

first_windows() {
  wait_for "Hit Any Key to Continue"; keys Space
  wait_for "- Hit a key to Continue -"; keys Space
  choose "Policies and Procedures" Enter
  answer "What is The Name of Your BBS?" "$1"
}

# A whole application, through to the closing screen.
call
first_windows "Blue Lagoon BBS"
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
keys -l Y; keys Enter
wait_for "Thats All She Wrote!"
door_ended 10 || { echo "FAIL: the door did not end after the closing screen"; fail=1; }
wait_for "telnet ended"

mapfile -t entries < <(cd "$work/letters" && find . -mindepth 1 | sort)
if [ "${#entries[@]}" -ne 2 ] || ! [[ ${entries[0]} =~ ^\./[0-9]{8}-[0-9]{6}-Pat_Example$ ]] ||
  [ "${entries[1]}" != "${entries[0]}/VEXONODE.TXT" ]; then
  echo "FAIL: the letters directory holds ${entries[*]:-nothing}, not DATE-TIME-Pat_Example/VEXONODE.TXT"
  fail=1
elif ! cmp "$work/local/VEXONODE.TXT" "$work/letters/${entries[1]}"; then
  echo "FAIL: the door's letter differs from the local run's"
  fail=1
fi

# A caller who hangs up in the middle of the form.
rm -rf "${work:?}/letters"/*
call
first_windows "Half Done BBS"
wait_for "What is The Phone Number of"
telnet_pid=$(ps -o pid=,comm= --ppid "$(tmux -L "$socket" display -p -t "caller$session" '#{pane_pid}')" |
  awk '$2 == "telnet" { print $1 }')
kill -KILL "$telnet_pid"
door_ended 5 || { echo "FAIL: the door still runs 5 s after the caller hung up"; fail=1; }
leftover=$(find "$work/letters" -mindepth 1)
[ -z "$leftover" ] || { echo "FAIL: a hang-up left $leftover"; fail=1; }

[ $fail = 0 ] && echo "all checks passed"
exit $fail
