# shellcheck shell=bash
# Shared by the tmux suites: a tmux server of the suite's own (own socket, empty
# configuration, 80x25 windows without a status line), programs started in
# windows from small scripts, waits with time limits, the checks, and the
# sample applicant's pass typed as a person types it.
#
# A suite is run as: bash SUITE.test.sh VEXONODE [TERMINAL_PROBE]
set -uo pipefail

# shellcheck disable=SC2034 # for the suites that source this
VEXONODE=$(realpath "$1")
# shellcheck disable=SC2034
PROBE=${2:+$(realpath "$2")}

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

WORK=$(mktemp -d)
SOCKET="vexo-terminal-$$"
FAILURES=0

cleanup() {
  tmux -L "$SOCKET" kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

cat >"$WORK/tmux.conf" <<'EOF'
set -g status off
set -s escape-time 0
set -g default-size 80x25
set -g history-limit 100
EOF
tmux -L "$SOCKET" -f "$WORK/tmux.conf" new-session -d -s suite -x 80 -y 25 -n idle "sleep 100000"

t() { tmux -L "$SOCKET" "$@"; }

pass() { echo "ok   $*"; }
fail() {
  echo "FAIL $*"
  FAILURES=$((FAILURES + 1))
}

# check DESCRIPTION COMMAND...: runs the command and reports.
check() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

finish() {
  if [ "$FAILURES" -gt 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# start WINDOW TERM SCRIPT: runs the shell script text in a new window whose
# TERM is TERM, in its own directory $WORK/WINDOW; the script ends by sleeping,
# so that the pane and its last screen stay.
start() {
  local window=$1 term=$2 script=$3
  mkdir -p "$WORK/$window"
  # Only what a case sets itself may decide the colours and the charset.
  printf 'cd %q\nunset COLORTERM NO_COLOR LC_ALL LC_CTYPE\nexport LANG=C.UTF-8\n%s\nsleep 100000\n' \
    "$WORK/$window" "$script" >"$WORK/$window/run.sh"
  t set -g default-terminal "$term"
  t new-window -d -n "$window" "bash $WORK/$window/run.sh"
}

# wait_for SECONDS COMMAND...: retries the command until it succeeds.
wait_for() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

exists() { [ -e "$1" ]; }

# The text of one row (1-based) of a window, trailing blanks removed.
row_text() { t capture-pane -p -t "$1" | sed -n "${2}p" | sed 's/ *$//'; }

# row_is WINDOW ROW TEXT
row_is() { [ "$(row_text "$1" "$2")" = "$3" ]; }

# screen_has WINDOW TEXT: the text is somewhere on the window's screen.
screen_has() { t capture-pane -p -t "$1" | grep -qF -- "$2"; }

cursor() { t display -p -t "$1" '#{cursor_x} #{cursor_y} #{cursor_flag}'; }

# matches_model WINDOW MODEL MODE [screen-only]: the window shows the model,
# cell for cell, with its colours in MODE (truecolor, 256, 16, mono) and, unless
# told "screen-only", its cursor.
matches_model() {
  local window=$1 model=$2 mode=$3 cursor_state
  [ -e "$model" ] || return 1
  t capture-pane -p -e -N -t "$window" >"$WORK/$window/capture"
  cursor_state=$(cursor "$window")
  [ "${4:-}" = screen-only ] && cursor_state="0 0 -1"
  # shellcheck disable=SC2086 # the cursor state is three arguments
  "$PROBE" compare "$WORK/$window/capture" "$model" "$mode" $cursor_state >"$WORK/$window/difference"
}

# shows_model WINDOW MODEL MODE: as matches_model, waiting for tmux to catch up,
# and telling the difference when it does not.
shows_model() {
  if wait_for 5 matches_model "$@"; then return 0; fi
  sed 's/^/     /' "$WORK/$1/difference"
  return 1
}

# start_paused WINDOW TERM SCRIPT: as start, but the script waits until
# record WINDOW has begun keeping the bytes the program writes.
start_paused() {
  start "$1" "$2" "while [ ! -e go ]; do sleep 0.05; done
$3"
}
record() {
  t pipe-pane -O -t "$1" "cat >$WORK/$1/output"
  touch "$WORK/$1/go"
}

# wrote WINDOW PATTERN: the program's bytes hold the extended regular expression.
wrote() { grep -qaE -- "$2" "$WORK/$1/output"; }

# The first line of a model: its frame number.
frame_of() { head -1 "$1" 2>/dev/null; }

# The pid of the program a window's script started (its one child).
program_pid() { ps -o pid= --ppid "$(t display -p -t "$1" '#{pane_pid}')" | head -1 | tr -d ' '; }

same_file() { cmp -s "$1" "$2"; }

# pass_steps [NAME]: the sample applicant's way to the review, one step a line:
# the text its screen shows first, then the keys it takes (tmux's key names;
# "=text" is typed as it stands), split by "|". NAME is the system's name.
pass_steps() {
  printf '%s\n' "Hit Any Key to Continue|Space" "- Hit a key to Continue -|Space" "Policies and Procedures|Enter" \
    "What is The Name of Your BBS?|=${1:-Blue Lagoon BBS}|Enter" \
    "What is The Phone Number of|=1-217-555-0142|Enter" "What is The Sysops Name?|=Pat Example|Enter" \
    "What is the Sysops Voice Phone Number?|=1-217-555-0199|Enter" \
    "What is the City where the BBS Is Located?|=Springfield|Enter" \
    "What is the Two Letter State Code?|=IL|Enter" "Hit Any Key to Continue the Program|Space" \
    "Maximum Baud Rate?|Down|Down|Enter" "Modem Type?|Down|Enter" "Error Correction?|Enter" \
    "Continuous Mail?|Enter" "Mail Only?|Enter" "File Requests Supported?|Enter"
}

# pass_keys: the keys of pass_steps and the review's "y", one a line.
pass_keys() {
  local step
  local -a parts
  while IFS= read -r step; do
    IFS='|' read -ra parts <<<"$step"
    printf '%s\n' "${parts[@]:1}"
  done < <(pass_steps)
  printf '%s\n' =y Enter
}

# press TMUX TARGET KEY...: each key to the target of TMUX (t, or a tmux of the
# suite's own), "=text" typed as it stands.
press() {
  local tmux=$1 target=$2 key
  shift 2
  for key; do
    case $key in
      =*) "$tmux" send-keys -t "$target" -l "${key#=}" ;;
      *) "$tmux" send-keys -t "$target" "$key" ;;
    esac
  done
}

# type_pass TARGET [NAME [UNTIL]]: types pass_steps into the window, each step
# once its text shows (10 s at the most), up to the review, or up to the step
# whose text is UNTIL once that shows; tells the text it never saw.
type_pass() {
  local target=$1 until=${3:-Is all of the Above Correct?} step
  local -a parts
  while IFS= read -r step; do
    IFS='|' read -ra parts <<<"$step"
    [ "${parts[0]}" = "$until" ] && break
    if ! wait_for 10 screen_has "$target" "${parts[0]}"; then
      echo "     never saw \"${parts[0]}\""
      return 1
    fi
    press t "$target" "${parts[@]:1}"
  done < <(pass_steps "${2:-}")
  wait_for 10 screen_has "$target" "$until" || {
    echo "     never saw \"$until\""
    return 1
  }
}
