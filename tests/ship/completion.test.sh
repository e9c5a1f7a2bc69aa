#!/usr/bin/env bash
# The bash completion offers the options --help names, and each option's values,
# however bash splits the word at its "=".
# Usage: completion.test.sh COMPLETION PROGRAM
set -uo pipefail
completion=$1 program=$2
# shellcheck source=/dev/null
source "$completion"

fail=0
# offers EXPECTED WORD...: completing the last word of "vexonode WORD..." offers EXPECTED.
offers() {
  local expected=$1
  shift
  COMP_WORDS=(vexonode "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _vexonode
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  [ "$got" = "$expected" ] || { echo "vexonode $* -> '$got', expected '$expected'"; fail=1; }
}

offers "--charset=" --ch
offers "ascii auto cp437 utf-8" --charset =
offers "utf-8" --charset = u
offers "utf-8" --charset=u
offers "ascii auto cp437 utf-8" --charset ""
offers "bell" --sound = b
offers "ansi text" --screen-dump ""
offers "text" --scr = t
offers "--screen-dump= --sound=" --s
offers "--monochrome" --monochrome --mo
offers "" --monochrome x
offers "raw rlogin ssh telnet" --protocol ""
offers "ssh" --door=d --proto = s
offers "--door= --dump-answers" --d
offers "--door=" --do
offers "--accessible-cursor --answers=" --a
offers "--plain" --pl
offers "cp437 utf-8" --letter-charset ""
offers "utf-8" --letter-c = u
offers "--letter-charset= --letters=" --let
offers "" --idle-minutes ""
offers "--idle-minutes= --internet" --i
offers "--internet" --int
offers "--netmail-to= --netmail=" --netm
offers "--packet-password-file= --packet-password=" --pa
offers "--outbound-zone= --outbound=" --outb
offers "--on-letter=" --on
offers "--protocol=" --pr
# An address, a password, a zone and a command are typed.
offers "" --netmail ""
offers "" --outbound-zone = 2
offers "" --on-letter ""
offers "local remote" --closing ""
offers "remote" --clo = r
offers "" --minutes ""
offers "auto socket stdio" --line ""
offers "" --connect = 127
offers "--connect-remote --connect=" --conn
offers "--charset= --closing= --connect-remote --connect=" --c
# A file for the drop file, a directory for the letters.
scratch=$(mktemp -d)
mkdir "$scratch/letters" && touch "$scratch/door32.sys"
offers "$scratch/door32.sys" --door "$scratch/do"
offers "$scratch/letters" --letters "$scratch/"
offers "$scratch/letters" --outbound "$scratch/"
offers "$scratch/door32.sys" --packet-password-file "$scratch/do"
offers "$scratch/door32.sys" --answers = "$scratch/do"
rm -r "$scratch"

# Every long option of the usage text, and nothing else.
help=$("$program" --help | grep -oE -- '--[a-z-]+' | sort -u | xargs)
COMP_WORDS=(vexonode --)
COMP_CWORD=1
_vexonode
offered=$(printf '%s\n' "${COMPREPLY[@]%=}" | sort -u | xargs)
[ "$offered" = "$help" ] || { echo "offers '$offered' for --, --help names '$help'"; fail=1; }
exit $fail
