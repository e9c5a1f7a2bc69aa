#!/usr/bin/env bash
# Makes the README's pictures: batch runs with fixed keys write their last
# screen as ANSI art, and ansilove draws it as the VGA screen showed it (its
# SAUCE record asks for the 9-pixel font).
# Usage: tools/screenshots.sh PROGRAM DIRECTORY
set -euo pipefail
program=$(realpath "$1")
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

down='\0P'
form='Blue Lagoon BBS\r1-217-555-0142\rPat Example\r1-217-555-0199\rSpringfield\rIL\r '

# name, the status the run ends with, its keys (printf format)
shot() {
  local name=$1 expected=$2 keys=$3 status=0
  printf "$keys" >"$work/$name.keys"
  (cd "$work" && "$program" --screen-dump=ansi <"$name.keys" >"$name.ans") || status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "screenshots: the run for $name ended with status $status, not $expected" >&2
    exit 1
  fi
  ansilove -q -S -o "$out/$name.png" "$work/$name.ans" >/dev/null
}

# The keys end at a key wait, a menu, or an answer line (the refusal, the review),
# where the program reports the end of its input on the cursor's row.
shot first-window 0 ''
shot menu 0 "  \\r$form\\r$down$down"
shot refusal 1 '  \rBlue Lagoon BBS\r2175550142\r'
shot review 1 "  \\r$form\\r\\r\\r\\r\\r\\r"
