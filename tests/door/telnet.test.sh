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
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
set -uo pipefail
for tool in socat telnet; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
# shellcheck source=../terminal/lib.sh
source "$(dirname "$0")/../terminal/lib.sh"

listener=
trap '[ -z "$listener" ] || kill "$listener" 2>/dev/null; cleanup' EXIT

# door32 FILE COMM-TYPE HANDLE: a DOOR32.SYS as a BBS writes it, CR LF lines.
door32() {
  printf '%s\r\n' "$2" "$3" 115200 "VEXO Test BBS" 7 "Pat Example" "Pat Example" 30 60 1 1 >"$1"
}

# The letter a local run writes for the same answers (batch use: NUL P is Down).
mkdir "$WORK/local"
(cd "$WORK/local" && printf '  \rBlue Lagoon BBS\r1-217-555-0142\rPat Example\r1-217-555-0199\rSpringfield\rIL\r \0P\0P\r\0P\r\r\r\r\rY\r' |
  "$VEXONODE" >/dev/null)
[ -s "$WORK/local/VEXONODE.TXT" ] || { echo "FAIL: the local run wrote no letter"; exit 1; }

door32 "$WORK/door32.sys" 2 0
mkdir "$WORK/letters"
printf '#!/bin/sh\nexec %q --door %q --letters %q\n' "$VEXONODE" "$WORK/door32.sys" "$WORK/letters" >"$WORK/door.sh"
chmod +x "$WORK/door.sh"

session=0
# call: a listener for one connection, and a telnet client dialling it in the
# window caller1, caller2 and so on.
call() {
  session=$((session + 1))
  socat -d -d TCP-LISTEN:0,bind=127.0.0.1,reuseaddr EXEC:"$WORK/door.sh",nofork 2>"$WORK/listener$session.log" &
  listener=$!
  local port=
  for _ in $(seq 100); do
    port=$(sed -n 's/.* listening on AF=2 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$WORK/listener$session.log")
    [ -n "$port" ] && break
    sleep 0.05
  done
  [ -n "$port" ] || { echo "FAIL: socat did not listen:"; cat "$WORK/listener$session.log"; exit 1; }
  start "caller$session" ansi "telnet 127.0.0.1 $port; echo \"telnet ended\""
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

# door_running: the door is still there after half a second.
door_running() {
  sleep 0.5
  local state
  state=$(ps -o stat= -p "$listener" 2>/dev/null || true)
  [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# The letters directory holds DATE-TIME-Pat_Example/VEXONODE.TXT and nothing
# else, and that letter is the local run's.
one_letter_as_the_local_one() {
  local -a entries
  mapfile -t entries < <(cd "$WORK/letters" && find . -mindepth 1 | sort)
  if [ "${#entries[@]}" -ne 2 ] || ! [[ ${entries[0]} =~ ^\./[0-9]{8}-[0-9]{6}-Pat_Example$ ]] ||
    [ "${entries[1]}" != "${entries[0]}/VEXONODE.TXT" ]; then
    echo "     the letters directory holds ${entries[*]:-nothing}"
    return 1
  fi
  cmp "$WORK/local/VEXONODE.TXT" "$WORK/letters/${entries[1]}"
}
nothing_left() { [ -z "$(find "$WORK/letters" -mindepth 1)" ]; }

# A whole application, through to the closing screen, where the caller sees
# the letter and is given back after a key.
call
check "a whole application typed to the review" type_pass caller1
press t caller1 =Y Enter
check "the closing screen" wait_for 10 screen_has caller1 "Your application is kept here for the sysop of this BBS."
press t caller1 Enter
check "the letter, a page at a time" wait_for 10 screen_has caller1 "Hit Any Key to See More of Your Letter"
press t caller1 Space
check "its last page" wait_for 10 screen_has caller1 "Hit Any Key to Return to the BBS"
check "the door waits for the key" door_running
press t caller1 Space
check "the door ends after the key" door_ended 10
check "the caller's telnet ends with it" wait_for 10 screen_has caller1 "telnet ended"
check "the letter, in a directory of its own, is the local run's" one_letter_as_the_local_one

# A caller who hangs up in the middle of the form.
rm -rf "${WORK:?}/letters"/*
call
check "a caller types into the form" type_pass caller2 "Half Done BBS" "What is The Phone Number of"
telnet_pid=$(ps -o pid=,comm= --ppid "$(t display -p -t caller2 '#{pane_pid}')" | awk '$2 == "telnet" { print $1 }')
kill -KILL "$telnet_pid"
check "the door ends within 5 s of the hang-up" door_ended 5
check "a hang-up leaves nothing in the letters directory" nothing_left

if [ "$FAILURES" -gt 0 ]; then
  for log in "$WORK"/listener*.log; do
    echo "--- $log:"
    cat "$log"
  done
fi
finish
