#!/usr/bin/env bash
# `make test`'s last line: what passed, over the source checks and every ctest
# run it made, from the logs those runs wrote (ctest -O).
# Usage: test-summary.sh CTEST-LOG...
set -euo pipefail

runs=0 total=0 failed=0 skipped=()
for log in "$@"; do
  counts=$(sed -n 's/.* tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' "$log" | tail -1)
  if [ -z "$counts" ]; then
    echo "make test: $log holds no ctest result" >&2
    exit 1
  fi
  read -r failures tests <<<"$counts"
  runs=$((runs + 1))
  total=$((total + tests))
  failed=$((failed + failures))
  while read -r name; do
    skipped+=("$name")
  done < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
done

passed=$((total - failed - ${#skipped[@]}))
line="make test: format-check, layer-check and shell-check passed, and $passed of $total tests in $runs ctest runs"
[ "$failed" -eq 0 ] || line+=", $failed failed"
if [ ${#skipped[@]} -gt 0 ]; then
  line+=" (skipped: $(printf '%s, ' "${skipped[@]}" | sed 's/, $//'))"
fi
echo "$line"
[ "$failed" -eq 0 ]
