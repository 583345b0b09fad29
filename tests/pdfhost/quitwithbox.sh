#!/usr/bin/env bash
# The host quits, or is told to terminate, while a box is open (the generation's result box,
# the question whether to save) or while the generation runs: the box is answered as Continue
# or Cancel, the generation is abandoned, the main window goes, the job is kept in the
# last-job file as at every close, and the host ends. A time limit only catches a hang.
# Usage: quitwithbox.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png

# Ctrl+G on the job of the open document: the result box asks what next, as the main window
# stays.
open_result_box() {
  point_at_window
  press key:ctrl+g
  # The result box is titled with the installed English text.
  wait_for_titled "$(sed -n 's/^MSG\/EXPORTTITLE=//p' "$prefix/program/TrovaneEN.lng")"
}

# The open document imported once more, then Alt+F4: the question whether to save the changed
# job.
open_save_question() {
  point_at_window
  choose f d
  wait_for_change "the document was not imported"
  press key:alt+f4
  wait_for_titled "Warning"
}

# The host gone within a limit that only a hang meets; it exits as after any quit.
expect_unloaded_end() {
  wait_for_host_end "$1"
  grep -q '^unload: end' "$work/log.txt" || fail "$1: the plug-in was not unloaded"
}

# Ctrl+G on a long document: the quit comes while the progress dialog shows.
open_progress() {
  point_at_window
  press key:ctrl+g
  wait_for_titled "$(sed -n 's/^MSG\/MOMENTTITLE=//p' "$prefix/program/TrovaneEN.lng")"
}

# An abandoned generation leaves no PDF; one that ended before the quit came, a whole one.
check_output() {
  local outputs=("$work"/out/*.pdf)
  [ -e "${outputs[0]}" ] || return 0
  qpdf --check "${outputs[0]}" > /dev/null || fail "$1: a damaged PDF was left: ${outputs[0]}"
}

quit_by_script() { echo quit >&3; }
quit_by_signal() { kill -TERM "$host"; }

# How the host is ended, and the box that is open then.
cases=("script result_box 2" "signal result_box 2" "signal save_question 2" "script progress 999"
       "signal progress 999")
for case in "${cases[@]}"; do
  read -r way box pages <<< "$case"
  start_host "$pages" '[main]\nstart=1\nclose=0\nqsave=1\n'
  rm -f "$prefix"/data/Last.trv
  "open_$box"
  # The progress dialog is photographed after the quit's moment would have passed.
  [ "$box" = progress ] || snapshot "$way-$box" "$window"
  "quit_by_$way"
  expect_unloaded_end "quit by $way with the $box open"
  check_output "quit by $way with the $box open"
  [ -f "$prefix/data/Last.trv" ] || fail "quit by $way with the $box open: the job was not kept in Last.trv"
  rm -rf "$prefix" "$work/out" "$work/log.txt"
done
echo "quitwithbox: the host ends with a box open or the generation running, by its quit and by SIGTERM"
