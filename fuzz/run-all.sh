#!/bin/sh
# Runs the fuzz targets of a build from their checked-in seeds, each with its
# dictionary, and prints how many inputs ran and what they covered.
#   run-all.sh BUILD [SECONDS [TARGET]]  the open-ended search: SECONDS each
#                                        (60 unless told); new inputs collect in
#                                        BUILD/fuzz-corpus for the next search
#   run-all.sh --check BUILD [TARGET]    the seeds, then a fixed number of new
#                                        inputs from a fixed random seed, in a
#                                        scratch corpus: the same inputs every time
# Every target unless one is named. An input that fails is saved as
# BUILD/crash-*; it belongs in fuzz/corpus/TARGET once it passes.
set -u
check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
build=$1
if $check; then
  only=${2:-}
else
  seconds=${2:-60}
  only=${3:-}
fi
here=$(dirname "$0")
status=0
# The search's choices depend on where the code lies (compared values are kept
# by address), so --check runs without address randomisation where it may.
fixed=
if $check && setarch "$(uname -m)" -R true 2>/dev/null; then
  fixed="setarch $(uname -m) -R"
fi
for target in "$build"/*_fuzz; do
  name=$(basename "$target")
  [ -z "$only" ] || [ "$name" = "$only" ] || continue
  case $name in
    key_decoder_fuzz | typed_charset_fuzz | terminal_replies_fuzz) dictionary=$here/terminal.dict ;;
    line_input_fuzz | questionnaire_fuzz) dictionary=$here/pc_keys.dict ;;
    telnet_fuzz) dictionary=$here/telnet.dict ;;
    *) dictionary= ;;
  esac
  # New inputs for --check, about five seconds' worth under the sanitizers on one core.
  case $name in
    questionnaire_fuzz) runs=2000 ;;
    renderer_fuzz) runs=1500 ;;
    *) runs=20000 ;;
  esac
  log=$build/fuzz-$name.log
  seeds=$here/corpus/$name
  [ -d "$seeds" ] || seeds=
  if $check; then
    work=$(mktemp -d)
    limit="-seed=1 -runs=$runs -reload=0"
  else
    work=$build/fuzz-corpus/$name
    limit="-max_total_time=$seconds"
    mkdir -p "$work"
  fi
  # shellcheck disable=SC2086 # an empty $seeds is no argument at all; $fixed and $limit are several
  $fixed "$target" $limit -timeout=10 -print_final_stats=1 -artifact_prefix="$build/" \
    ${dictionary:+-dict="$dictionary"} "$work" $seeds >"$log" 2>&1 || {
    status=1
    echo "$name: FAILED, see $log"
    cat "$log"
  }
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1)
  kept=$(find "$work" -type f | wc -l)
  $check && rm -rf "$work"
  echo "$name: ${executed:-?} runs, $coverage edges, $features features, $kept new inputs"
done
exit $status
