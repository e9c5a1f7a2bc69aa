#!/usr/bin/env bash
# Kills runs of the program at random moments, half of them confirming the
# answers and half refusing them, over an older letter; each time the letter
# must be the older one or the whole new one. Then one whole run must leave no
# side file (.VEXONODE.TXT.*) behind. Prints the figures.
#   tools/kill-loop.sh [kills, 1000] [build directory, build]
set -euo pipefail
kills=${1:-1000}
build=${2:-build}
[ -x "$build/unit_tests" ] || { echo "kill-loop: no $build/unit_tests; run make build first" >&2; exit 2; }
VEXONODE_KILLS=$kills exec "$build/unit_tests" --gtest_brief=1 \
  --gtest_filter='LetterFileRun.AKillAtAnyMomentLeavesTheOldLetterOrTheWholeNewOne'
