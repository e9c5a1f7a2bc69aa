#!/usr/bin/env bash
# The menu's warning tune on a terminal: tones on the sound device (sent to a WAV
# file by ALSA's file plugin, from an .asoundrc in a home of the case's own), or
# the bell, or silence, as --sound and the login ask; and its time either way.
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

between() { awk -v value="$(cat "$1")" -v low="$2" -v high="$3" 'BEGIN { exit !(value >= low && value <= high) }'; }
bells() { tr -cd '\a' <"$WORK/$1/output" | wc -c | tr -d ' '; }

# home CASE DEVICE: a home whose default sound device is DEVICE, and what else
# the case's environment needs for it: "wav" (a file, $WORK/CASE/tune.wav);
# "missing" (one that is not there, which ALSA complains of on standard error
# unless told not to); "fifo" (an .asoundrc that is a FIFO nobody writes, where
# reading the configuration waits for ever); "endless" (a configuration file
# that never ends); "no-library" (a sound library without ALSA's calls).
home() {
  mkdir -p "$WORK/$1/home"
  case $2 in
    fifo) mkfifo "$WORK/$1/home/.asoundrc" ;;
    missing) printf 'pcm.!default { type plug; slave.pcm "no_such_device" }\n' >"$WORK/$1/home/.asoundrc" ;;
    *) printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "wav" }\n' "$WORK/$1/tune.wav" \
      >"$WORK/$1/home/.asoundrc" ;;
  esac
  case $2 in
    endless) printf 'ALSA_CONFIG_PATH=/dev/zero ' ;;
    no-library)
      mkdir -p "$WORK/$1/lib"
      cp "$(ldd "$VEXONODE" | awk '$1 ~ /^libtinfo/ { print $3 }')" "$WORK/$1/lib/libasound.so.2"
      printf 'LD_LIBRARY_PATH=%s ' "$WORK/$1/lib"
      ;;
  esac
  echo "HOME=$WORK/$1/home"
}

# tones CASE: for each run of sound in the case's 16-bit mono WAV file a line
# "tone HZ MS" (the pitch from its sign changes), for each silence between two
# a line "gap MS".
tones() {
  local file=$WORK/$1/tune.wav rate
  [ "$(head -c 4 "$file" 2>/dev/null)" = RIFF ] || return 1
  [ "$(od -An -j 22 -N 2 -t u2 "$file" | tr -d ' ')" = 1 ] || return 1
  [ "$(od -An -j 34 -N 2 -t u2 "$file" | tr -d ' ')" = 16 ] || return 1
  rate=$(od -An -j 24 -N 4 -t u4 "$file" | tr -d ' ')
  od -An -v -j 44 -t d2 "$file" | tr -s ' ' '\n' | grep -v '^$' | awk -v rate="$rate" '
    function end_tone() {
      if (samples > 0 && changes > 1)
        printf "tone %.0f %.1f\n", (changes - 1) / 2 / ((last_change - first_change) / rate), 1000 * samples / rate
      samples = 0
    }
    $1 != 0 {
      if (silent > 0 && heard) printf "gap %.1f\n", 1000 * silent / rate
      silent = 0; heard = 1
      if (samples == 0) changes = 0
      else if (($1 > 0) != (previous > 0)) {
        if (changes == 0) first_change = samples
        changes++; last_change = samples
      }
      previous = $1; samples++
      next
    }
    { end_tone(); silent++ }
    END { end_tone() }'
}

# is_warning_tune CASE TIMES: the WAV holds the tune "L40 O4 ABAB" that many
# times: 1760, 1976, 1760 and 1976 Hz within 3 %, 42.9 ms each, 5.1 ms apart
# (between two tunes, at least that).
is_warning_tune() {
  tones "$1" >"$WORK/$1/tones" || return 1
  awk -v times="$2" 'BEGIN { split("1760 1976 1760 1976", pitch) }
    $1 == "tone" { n++; p = pitch[(n - 1) % 4 + 1]; if ($2 < p * 0.97 || $2 > p * 1.03 || $3 < 41.5 || $3 > 44.5) bad = 1 }
    $1 == "gap" { gaps++; if ($2 < 4 || ($2 > 6.5 && n % 4 != 0)) bad = 1 }
    END { exit !(n == 4 * times && gaps == n - 1 && !bad) }' "$WORK/$1/tones" && return 0
  sed 's/^/     /' "$WORK/$1/tones"
  return 1
}

# A run of the questionnaire to its first menu, where a wrong key plays the tune;
# SIGTERM then ends it (any key there would be one more wrong key), and the
# device is closed on the way out.
menu_case() {
  local name=$1 environment=$2 options=$3
  start_paused "$name" xterm-256color "stty -g >stty.before
env $environment \"$VEXONODE\" $options
echo \$? >rc
stty -g >stty.after"
  record "$name"
}
to_menu() { type_pass "$1" "" "Policies and Procedures"; }
wrong_key() { t send-keys -t "$1" -l x && sleep 0.5; }
end_run() { kill -TERM "$(program_pid "$1")" && wait_for 1 exists "$WORK/$1/rc"; }
# The program itself never maps the sound library: only its sound process does.
no_sound_library() { ! grep -q libasound "/proc/$(program_pid "$1")/maps"; }
# Neither the program nor its sound process is left once the run has ended.
all_gone() {
  local session
  session=$(ps -o sid= -p "$(t display -p -t "$1" '#{pane_pid}')" | tr -d ' ')
  ! pgrep -s "$session" vexonode >/dev/null
}
same_terminal() { [ -s "$WORK/$1/stty.before" ] && wait_for 1 same_file "$WORK/$1/stty.before" "$WORK/$1/stty.after"; }
no_file() { [ ! -e "$1" ]; }
same_screen() { [ "$(t capture-pane -p -t "$1")" = "$(t capture-pane -p -t "$2")" ]; }

# Whatever it is asked to do, it starts without the sound library.
check "the program is not linked to the sound library" \
  bash -c "! readelf -d \"\$1\" | grep NEEDED | grep -q libasound" - "$VEXONODE"

local_login="-u SSH_CONNECTION -u SSH_TTY"
declare -A logins=(
  [local]=""
  [ssh]="SSH_CONNECTION='192.0.2.1 50000 192.0.2.2 22'"
  [ssh-tty]="SSH_TTY=/dev/pts/9"
)

# name, device, login, options, wrong keys, then what they give: tunes on the
# device and bells.
cases="speaker         wav     local   --sound=speaker 2 2 0
auto            wav     local   -               1 1 0
auto-ssh        wav     ssh     -               1 0 1
auto-ssh-tty    wav     ssh-tty -               1 0 1
auto-no-device  missing local   -               1 0 1
speaker-missing missing local   --sound=speaker 2 0 2
bell            wav     local   --sound=bell    1 0 1
off             wav     local   --sound=off     1 0 0
stuck-fifo      fifo    local   --sound=speaker 2 0 2
stuck-endless   endless local   --sound=speaker 2 0 2
no-library      no-library local --sound=speaker 1 0 1"

while read -r name device login options _ _ _; do
  [ "$options" = - ] && options=""
  menu_case "$name" "$local_login ${logins[$login]} $(home "$name" "$device")" "$options"
done <<<"$cases"
while read -r name _ _ _ keys _ _; do
  check "$name: the first menu is shown" to_menu "$name"
  for _ in $(seq "$keys"); do wrong_key "$name"; done
  check "$name: the program maps no sound library" no_sound_library "$name"
done <<<"$cases"
for name in speaker-missing stuck-fifo stuck-endless no-library; do
  check "$name: the screen is the bell's, with no word from the sound system" same_screen "$name" bell
done
while read -r name device _ _ keys tunes ringing; do
  check "$name: SIGTERM at the menu ends the run" end_run "$name"
  check "$name: the run died of SIGTERM" [ "$(cat "$WORK/$name/rc" 2>/dev/null)" = 143 ]
  check "$name: the terminal is as it was" same_terminal "$name"
  check "$name: nothing of the program is left running" all_gone "$name"
  check "$name: $keys wrong key(s) rang $ringing bell(s)" [ "$(bells "$name")" = "$ringing" ]
  if [ "$tunes" -gt 0 ]; then
    check "$name: the device played the warning tune $tunes time(s)" is_warning_tune "$name" "$tunes"
  elif [ "$device" != missing ] && [ "$device" != fifo ]; then
    check "$name: the device is left alone" no_file "$WORK/$name/tune.wav"
  fi
done <<<"$cases"

# The tune's time, whatever sounds it.
for how in speaker off; do
  start_paused "time-$how" xterm-256color "env $local_login $(home "time-$how" wav) \"$PROBE\" sound elapsed $how"
  record "time-$how"
done
for how in speaker off; do
  check "$how: the tune is played" wait_for 5 exists "$WORK/time-$how/elapsed"
  check "$how: the tune takes its 0.19 s ($(cat "$WORK/time-$how/elapsed" 2>/dev/null) s)" \
    between "$WORK/time-$how/elapsed" 0.17 0.6
  check "$how: only the beep rings the bell" [ "$(bells "time-$how")" = 1 ]
  t send-keys -t "time-$how" q
done

# A long tune, longer than the device's buffer, still ends at once on SIGTERM.
start long xterm-256color "sh -c 'echo \$\$ >pid; exec env $local_login $(home long wav) \"$PROBE\" sound elapsed speaker \"L1 O4 AAA\"'
echo \$? >rc"
check "a long tune is playing" wait_for 5 exists "$WORK/long/pid"
sleep 0.7
kill -TERM "$(cat "$WORK/long/pid")"
check "SIGTERM mid-tune ends the program at once" wait_for 1 exists "$WORK/long/rc"
check "it died of SIGTERM" [ "$(cat "$WORK/long/rc")" = 143 ]
check "the tune was cut short ($(cat "$WORK/long/elapsed" 2>/dev/null) s of 6.2)" between "$WORK/long/elapsed" 0.6 1.5

finish
