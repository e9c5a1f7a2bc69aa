#!/bin/sh
# Runs every fuzz target of a build for a while, from its checked-in seeds and
# with its dictionary, and prints how many inputs it ran and what they covered.
# New inputs collect in the build directory, never among the seeds.
# Usage: run-all.sh BUILD [SECONDS [TARGET]]   (every target unless one is named)
set -u
build=$1
seconds=${2:-60}
only=${3:-}
here=$(dirname "$0")
status=0
for target in "$build"/*_fuzz; do
  name=$(basename "$target")
  [ -z "$only" ] || [ "$name" = "$only" ] || continue
  case $name in
    key_decoder_fuzz | typed_charset_fuzz) dictionary=$here/terminal.dict ;;
    line_input_fuzz | questionnaire_fuzz) dictionary=$here/pc_keys.dict ;;
    telnet_fuzz) dictionary=$here/telnet.dict ;;
    *) dictionary= ;;
  esac
  work=$build/fuzz-corpus/$name
  log=$build/fuzz-$name.log
  seeds=$here/corpus/$name
  [ -d "$seeds" ] || seeds=
  mkdir -p "$work"
  # shellcheck disable=SC2086 # an empty $seeds is no argument at all
  "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 ${dictionary:+-dict="$dictionary"} \
    "$work" $seeds > "$log" 2>&1 || { status=1; echo "$name: FAILED, see $log"; cat "$log"; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1)
  corpus=$(ls "$work" | wc -l)
  echo "$name: ${runs:-?} runs in ${seconds}s, $coverage edges, $features features, $corpus inputs kept"
done
exit $status
