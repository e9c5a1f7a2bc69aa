#!/usr/bin/env bash
# What a person sees in tmux is the console's model: every glyph and every
# attribute in each colour mode the terminal calls for, the cursor's place and
# shape, and the questionnaire's own screens.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# window name, TERM, environment, the colour mode it must give
CONFIGS="xterm256 xterm-256color - 256
xterm256-truecolor xterm-256color COLORTERM=truecolor truecolor
screen screen - 16
screen-truecolor screen COLORTERM=truecolor truecolor
xterm256-nocolor xterm-256color NO_COLOR=1 mono
screen-nocolor screen NO_COLOR=1 mono"

exports() { [ "$1" = - ] || echo "export $1"; }

while read -r name term environment mode; do
  for page in glyphs attributes; do
    start "$name-$page" "$term" "$(exports "$environment")
\"$PROBE\" grid $page model"
  done
done <<<"$CONFIGS"
for name in xterm256 screen; do
  term=$([ $name = xterm256 ] && echo xterm-256color || echo screen)
  for page in underline halfblock; do
    start_paused "$name-$page" "$term" "\"$PROBE\" grid $page model"
    record "$name-$page"
  done
done
# The BIOS byte of the display probe: 0xD4 on a colour display, 0xB4 on a monochrome one.
BIOS="xterm-256color - D4
xterm-256color NO_COLOR=1 B4
screen - D4
vt100 - B4
linux - D4"
while read -r term environment byte; do
  start "bios-$term-$environment" "$term" "$(exports "$environment")
\"$PROBE\" bios byte"
done <<<"$BIOS"
start bios-redirected xterm-256color "export NO_COLOR=1
\"$PROBE\" bios byte </dev/null >/dev/null"
start bios-redirected-screen xterm-256color "export NO_COLOR=1
\"$PROBE\" bios byte >/dev/null"

start run-truecolor xterm-256color "export COLORTERM=truecolor
\"$PROBE\" run model; touch done"
start run-screen screen "\"$PROBE\" run model; touch done"

while read -r name term environment mode; do
  for page in glyphs attributes; do
    check "$page as $mode colour with TERM=$term $environment" shows_model "$name-$page" "$WORK/$name-$page/model" "$mode"
    t send-keys -t "$name-$page" q
  done
done <<<"$CONFIGS"

# DOS cursors blink: DECSCUSR 3 for the underline, 1 for the block; where
# terminfo has no Ss the cursor is only shown.
for name in xterm256 screen; do
  mode=$([ $name = xterm256 ] && echo 256 || echo 16)
  for page in underline halfblock; do
    check "$page cursor placed and shown on $name" shows_model "$name-$page" "$WORK/$name-$page/model" "$mode"
    t send-keys -t "$name-$page" q
  done
done
check "underline is DECSCUSR 3 where terminfo has Ss" wrote xterm256-underline $'\e\\[3 q'
check "half block is DECSCUSR 1 where terminfo has Ss" wrote xterm256-halfblock $'\e\\[1 q'
for page in underline halfblock; do
  check "the default shape comes back at the end ($page)" wait_for 5 wrote xterm256-$page $'\e\\[0 q\e\\[\\?25h'
  check "no DECSCUSR without Ss ($page)" wait_for 5 wrote screen-$page $'\e\\[\\?25h\e\\[\\?1036r'
  check "no DECSCUSR without Ss ($page)" bash -c "! grep -qaE $'\e\\\\[[0-9] q' $WORK/screen-$page/output"
done

while read -r term environment byte; do
  check "BIOS byte $byte with TERM=$term $environment" wait_for 5 grep -qx "$byte" "$WORK/bios-$term-$environment/byte"
done <<<"$BIOS"
check "BIOS byte D4 with keys and screen redirected, whatever the terminal" \
  wait_for 5 grep -qx D4 "$WORK/bios-redirected/byte"
check "BIOS byte B4 with the screen redirected but drawn on a monochrome terminal" \
  wait_for 5 grep -qx B4 "$WORK/bios-redirected-screen/byte"

# The questionnaire: after each key its screen equals the model, up to the end.
# One run goes by the menu to an exit screen; the other types an answer with
# the cursor shown, edits it and breaks off with Ctrl+C.
RUN_KEYS="run-truecolor:truecolor:Space Space Down Down Up Down Enter k
run-screen:16:Space Space Enter B l u e BSpace Left Home IC x End Enter P C-c k"
while IFS=: read -r window mode keys; do
  check "$window: first screen" shows_model "$window" "$WORK/$window/model" "$mode"
  for key in $keys; do
    exists "$WORK/$window/done" && break
    before=$(frame_of "$WORK/$window/model")
    t send-keys -t "$window" "$key"
    wait_for 3 bash -c "[ -e $WORK/$window/done ] || [ \"\$(head -1 $WORK/$window/model)\" != '$before' ]"
    exists "$WORK/$window/done" && break
    check "$window: screen after $key" shows_model "$window" "$WORK/$window/model" "$mode"
  done
  check "$window: the program ended" wait_for 3 exists "$WORK/$window/done"
  check "$window: the last screen stays, the cursor shown" shows_model "$window" "$WORK/$window/model" "$mode"
done <<<"$RUN_KEYS"

finish
