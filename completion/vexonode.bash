# bash completion for vexonode: its options, and the values of those that take one:
# words, a file for --door, --trace, --answers and the password's file, a directory
# for --letters and the outbound, nothing for a number, an address, a name or a command.

_vexonode() {
  local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]} option=""
  # bash splits "--charset=u" into "--charset", "=" and "u".
  if [[ $current == --*=* ]]; then
    option=${current%%=*}
    current=${current#*=}
  elif [[ $current == = ]]; then
    option=$previous
    current=""
  elif [[ $previous == = && $COMP_CWORD -ge 2 ]]; then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $previous == --* ]]; then
    option=$previous
  fi

  local values=""
  # A long option may be shortened while it names one option alone.
  case $option in
    --ch | --cha | --char | --chars | --charse | --charset) values="auto utf-8 cp437 ascii" ;;
    --so | --sou | --soun | --sound) values="auto speaker bell off" ;;
    --sc | --scr | --scre | --scree | --screen | --screen- | --screen-d | --screen-du | --screen-dum | \
      --screen-dump) values="text ansi" ;;
    --pr | --pro | --prot | --proto | --protoc | --protoco | --protocol) values="telnet raw ssh rlogin" ;;
    --cl | --clo | --clos | --closi | --closin | --closing) values="local remote" ;;
    --li | --lin | --line) values="auto stdio socket" ;;
    --letter- | --letter-c | --letter-ch | --letter-cha | --letter-char | --letter-chars | --letter-charse | \
      --letter-charset) values="cp437 utf-8" ;;
    --do | --doo | --door | --an | --ans | --answ | --answe | --answer | --answers)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$current")
      return
      ;;
    --t | --tr | --tra | --trac | --trace | --packet-password-f | --packet-password-fi | --packet-password-fil | \
      --packet-password-file)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$current")
      return
      ;;
    --letters | --outbound)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$current")
      return
      ;;
    --netmail | --netmail-* | --packet-password | --outbound-* | --on | --on-*)
      COMPREPLY=()
      return
      ;;
    --id | --idl | --idle | --idle- | --idle-m | --idle-mi | --idle-min | --idle-minu | --idle-minut | \
      --idle-minute | --idle-minutes | --mi | --min | --minu | --minut | --minute | --minutes | --connect)
      COMPREPLY=()
      return
      ;;
  esac
  if [[ -n $values ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$values" -- "$current")
    return
  fi

  [[ $current == -* || -z $current ]] || return
  mapfile -t COMPREPLY < <(compgen -W "--charset= --monochrome --no-animation --sound= --screen-dump= --letter-charset= --help
    --version -h -V --door= --letters= --idle-minutes= --protocol= --minutes= --line= --connect= --connect-remote
    --internet --trace= --plain --accessible-cursor --answers= --dump-answers --netmail= --netmail-to=
    --packet-password= --packet-password-file= --outbound= --outbound-zone= --on-letter= --closing=" -- "$current")
  # An option that takes a value waits for it right after its "=".
  if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
    compopt -o nospace 2>/dev/null
  fi
}
complete -F _vexonode vexonode
