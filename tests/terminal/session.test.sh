#!/usr/bin/env bash
# The SSH example's session script (doc/examples/vexonode-session) on a real
# terminal, as sshd's ForceCommand runs it: each session in a directory named by
# the date, the time and the user, the next free one when two begin in the same
# second, and gone again when the session ends without a letter; the closing
# tells the applicant where the letter went and waits for a key.
# shellcheck disable=SC2317 # the checks are functions that check and wait_for call by name
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

SESSION=$(realpath "$(dirname "$0")/../../doc/examples/vexonode-session")
mkdir -p "$WORK/sessions" "$WORK/bin"
ln -s "$VEXONODE" "$WORK/bin/vexonode"
# A clock that stands still, so that two sessions begin in the same second.
printf '#!/bin/sh\necho 20261224-143005\n' >"$WORK/bin/date"
chmod +x "$WORK/bin/date"
session() {
  start "$1" xterm-256color "export PATH=\"$WORK/bin:\$PATH\" VEXONODE_SESSIONS=\"$WORK/sessions\" USER=\"$2\"
sh \"$SESSION\"; echo \"exit=\$?\" >status"
}
ended_well() { [ "$(cat "$WORK/$1/status" 2>/dev/null)" = "exit=0" ]; }
still_running() { [ ! -e "$WORK/$1/status" ]; }
directories() { (cd "$WORK/sessions" && find . -mindepth 1 -maxdepth 1 | sort | xargs); }
are() { [ "$(directories)" = "$1" ]; }

# Another session of that second took the first name already.
mkdir "$WORK/sessions/20261224-143005-pat_applicant"
touch "$WORK/sessions/20261224-143005-pat_applicant/VEXONODE.TXT"
session first "pat.applicant"
check "the whole application reaches the review" type_pass first
press t first =y Enter
check "the closing says where the letter went" wait_for 10 screen_has first \
  "Your application is kept here for the sysop of this system."
check "and waits for a key" wait_for 10 screen_has first "Hit Any Key to Exit the Program"
sleep 0.5
check "the session is still there" still_running first
press t first Space
check "the session ends with status 0" wait_for 10 ended_well first
check "the letter is in the session's own directory, named by the time and the user" \
  are "./20261224-143005-pat_applicant ./20261224-143005-pat_applicant-2"
check "the letter is whole" grep -q "Blue_Lagoon_BBS,Springfield_IL" "$WORK/sessions/20261224-143005-pat_applicant-2/VEXONODE.TXT"

session second applicant
check "the second session shows the questionnaire" wait_for 10 screen_has second "Hit Any Key to Continue"
type_pass second "" "Policies and Procedures" && press t second Down Enter
check "the second session reaches an exit screen" wait_for 10 screen_has second "Hit Any Key to Exit the Program"
press t second Space
check "the exit screen ends the second session" wait_for 10 ended_well second
check "its directory is gone" are "./20261224-143005-pat_applicant ./20261224-143005-pat_applicant-2"

finish
