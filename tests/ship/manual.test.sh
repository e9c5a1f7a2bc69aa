#!/usr/bin/env bash
# The manual page renders without a warning, has the sections a reader looks for
# and describes every option --help names.
# Usage: manual.test.sh PAGE PROGRAM VERSION
set -euo pipefail
page=$1 program=$2 version=$3
command -v groff >/dev/null 2>&1 || { echo "groff is not installed"; exit 77; }

fail=0
warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warns:"; echo "$warnings"; fail=1
fi

text=$(groff -man -Tascii -ww "$page" 2>/dev/null | sed 's/.\x08//g')
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES AUTHOR BUGS \
  COPYRIGHT "SEE ALSO"; do
  grep -qx "$section" <<<"$text" || { echo "no section $section"; fail=1; }
done
grep -q "VEXO-NODE $version" <<<"$text" || { echo "the page does not carry version $version"; fail=1; }

# Every option of the usage text, and every value it offers, is in the page.
options=$("$program" --help | grep -oE -- '--[a-z-]+|-[a-zA-Z]\b' | sort -u)
[ -n "$options" ] || { echo "no options found in --help"; exit 1; }
for option in $options; do
  grep -qF -- "$option" <<<"$text" || { echo "the page lacks $option"; fail=1; }
done
for word in auto utf-8 cp437 ascii speaker bell off text ansi; do
  grep -qw -- "$word" <<<"$text" || { echo "the page lacks the value $word"; fail=1; }
done
for variable in TERM ACCESSIBLE COLORTERM NO_COLOR LANG LC_ALL LC_CTYPE SSH_CONNECTION VEXONODE.TXT; do
  grep -qw -- "$variable" <<<"$text" || { echo "the page lacks $variable"; fail=1; }
done
exit $fail
