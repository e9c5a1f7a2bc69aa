#!/usr/bin/env bash
# Leaving through `make run` looks like leaving the program: make prints nothing
# after the last screen, and ends with the program's status: 0 for an exit
# screen, 130 for Ctrl+C at a key wait, 1 for *Break* in an answer line; Ctrl+\
# (131 from the program) comes out of GNU make as 1, the status make gives
# itself on SIGQUIT. A wrong option (status 2) keeps make's own line. ARGS
# reaches the program. The build directory is the one the tests run from,
# already built, and nothing is installed.
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

if ! command -v make >/dev/null 2>&1; then
  echo "make is not installed: skipped"
  exit 77
fi
SOURCE=$(realpath "$(dirname "$0")/../..")
BUILD_DIR=$(dirname "$VEXONODE")

# A window that runs `make run ARGS...` in the source tree, as a user types it,
# without the make that runs this test around it; rc holds the status.
start_make() {
  local window=$1
  shift
  start "$window" xterm-256color "unset MAKEFLAGS MFLAGS MAKELEVEL
make --no-print-directory -C '$SOURCE' run BUILD='$BUILD_DIR' PROGRAM_NEEDS=true $* 2>stderr
echo \$? >rc"
}
status_is() { wait_for 60 exists "$WORK/$1/rc" && [ "$(cat "$WORK/$1/rc")" = "$2" ]; }
# Nothing of make's on the screen or its stderr, and the program's own text still there.
MAKE_SAYS='make(\[[0-9]+\])?:'
left_alone() {
  local window=$1 text=$2
  ! t capture-pane -p -t "$window" | grep -qE "$MAKE_SAYS" && ! grep -qE "$MAKE_SAYS" "$WORK/${window#suite:}/stderr" &&
    screen_has "$window" "$text"
}
first_screen() { wait_for 60 screen_has "$1" "Hit Any Key to Continue"; }

# One make at a time: each looks at the same build directory.
start_make interrupt
check "Ctrl+C: the first screen" first_screen suite:interrupt
t send-keys -t suite:interrupt C-c
check "Ctrl+C: make ends with the program's 130" status_is interrupt 130
check "Ctrl+C: nothing printed over the screen" left_alone suite:interrupt "Hit Any Key to Continue"

start_make break
check "*Break*: the first screen" first_screen suite:break
t send-keys -t suite:break Space Space Enter
check "*Break*: the form" wait_for 10 screen_has suite:break "What is The Name of Your BBS?"
t send-keys -t suite:break C-c
check "*Break*: the report" wait_for 5 screen_has suite:break "Hit any key to return to system"
t send-keys -t suite:break x
check "*Break*: make ends with the program's 1" status_is break 1
check "*Break*: nothing printed over the screen" left_alone suite:break "*Break*"

start_make quit
check "Ctrl+\\: the first screen" first_screen suite:quit
t send-keys -t suite:quit "C-\\"
check "Ctrl+\\: make ends with 1, as GNU make does on SIGQUIT" status_is quit 1
check "Ctrl+\\: nothing printed over the screen" left_alone suite:quit "Hit Any Key to Continue"

start_make exit-screen
check "exit screen: the first screen" first_screen suite:exit-screen
t send-keys -t suite:exit-screen Space Space Down Enter
check "exit screen: You Got to Read It!" wait_for 10 screen_has suite:exit-screen "You Got to Read It!"
for _ in $(seq 10); do
  exists "$WORK/exit-screen/rc" && break
  t send-keys -t suite:exit-screen k
  wait_for 1 exists "$WORK/exit-screen/rc"
done
check "exit screen: make ends with 0" status_is exit-screen 0
check "exit screen: nothing printed over the screen" left_alone suite:exit-screen "You Got to Read It!"

start_make options "ARGS=--version"
check "ARGS: the program's option" wait_for 60 screen_has suite:options "VEXO-NODE 1.0"
check "ARGS: status 0" status_is options 0
start_make wrong "ARGS=--no-such-option"
check "a wrong option: status 2" status_is wrong 2
check "a wrong option: the program says which" grep -q "no-such-option" "$WORK/wrong/stderr"

finish
