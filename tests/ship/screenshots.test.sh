#!/usr/bin/env bash
# The picture command runs: four different 80x25 screens drawn at the VGA's 720x400,
# the same again on a second run (each taken once its screen stood still).
# Usage: screenshots.test.sh TOOL TERMINAL_PROBE
set -euo pipefail
tool=$1 probe=$2
for needed in ansilove tmux; do
  command -v "$needed" >/dev/null 2>&1 || { echo "$needed is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$tool" "$probe" "$work"
bash "$tool" "$probe" "$work/again"
fail=0
names=(first-window menu refusal review)
for name in "${names[@]}"; do
  png=$work/$name.png
  [ -f "$png" ] || { echo "no $name.png"; fail=1; continue; }
  # The PNG signature, then the IHDR chunk's width and height.
  header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  [ "${header:0:16}" = 89504e470d0a1a0a ] || { echo "$name.png is not a PNG"; fail=1; }
  size="$((16#${header:32:8}))x$((16#${header:40:8}))"
  [ "$size" = 720x400 ] || { echo "$name.png is $size"; fail=1; }
  cmp -s "$png" "$work/again/$name.png" || { echo "$name.png differs on the second run"; fail=1; }
done
for ((i = 0; i < ${#names[@]}; ++i)); do
  for ((j = i + 1; j < ${#names[@]}; ++j)); do
    if cmp -s "$work/${names[i]}.png" "$work/${names[j]}.png"; then
      echo "${names[i]} and ${names[j]} show the same screen"; fail=1
    fi
  done
done
exit $fail
