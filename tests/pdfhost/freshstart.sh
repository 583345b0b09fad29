#!/usr/bin/env bash
# A job nobody has changed is never offered for saving, on the installed program on a 1024 x 768
# display of its own without a window manager, with the question to save on:
# - a start with a new job of the host's document, closed at once by Alt+F4 and by the host's
#   quit: no "*" in the title, no question, status 0;
# - the next start, with the last job's impositions and the host's document, closed the same
#   two ways; and a start with an empty new job closed by Alt+F4;
# - Open, then New, right after a fresh start: neither asks, and Open shows its dialog at once;
# - after one change (a palette's button) the question comes.
# The terminal stays free of toolkit complaints, sanitizer reports and crashes.
# Usage: freshstart.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail

source "$(dirname "$0")/smallscreen.sh"
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png
language="$(dirname "$0")/../../resources/TrovaneEN.lng"
warning=$(sed -n 's/^MSG\/WARNING=//p' "$language")
open_title=$(sed -n 's/^MSG\/OPEN=//p' "$language")
untitled=$(sed -n 's/^NONAME=//p' "$language")

# Start action ACTION (0 a new job, 1 a new job of the host's document, 2 the last job's
# impositions with the host's document), the question to save at close on.
settings_for() { echo "[main]\nstart=$1\nclose=0\nqsave=1\n"; }

# The first start lays the program out; the later ones start it again with its settings and
# its last job as the previous run left them.
started=""
start_with() {
  rm -f "$work/terminal.txt"
  if [ -z "$started" ]; then
    start_host 8 "$(settings_for "$1")"
    started=yes
  else
    printf "$(settings_for "$1")" > "$prefix/settings/user.ini"
    launch_host
  fi
}

# The main window's title is the untitled job's, without the "*" of a changed job.
title_unchanged() {
  local title
  title=$(window_tree | grep -o '"Trovane Duzudid - [^"]*"' | head -n 1)
  [ "$title" = "\"Trovane Duzudid - $untitled\"" ] || fail "$1: the main window is titled $title"
}

# A question box shown now: its id in $box, else empty.
find_question() {
  box=""
  find_titled "$warning"
  [ -n "$window" ] && shown "$window" && box=$window
  return 0
}

# The host ends within 60 s with status 0 and no question shown on the way; WHAT names the step.
ends_without_question() {
  local what=$1
  local end
  end=$(deadline 60)
  while [ "$SECONDS" -le "$end" ]; do
    still_runs "$host" || break
    find_question
    if [ -n "$box" ]; then
      snapshot "question-$(tr ' ' '-' <<< "$what")" "$box"
      fail "$what: the program asked \"$warning\" about a job nobody changed"
    fi
    pause 0.1
  done
  wait_for_host_end "$what" 5
  grep -q '^unload: end' "$work/log.txt" || fail "$what: the plug-in was not unloaded"
  check_terminal "$what"
}

# Alt+F4 on the main window, which has the keyboard under the pointer.
close_by_keys() {
  point_at_window
  press key:alt+f4
}
close_by_quit() { echo quit >&3; }

# ---- Fresh starts closed at once: the new job, then the last job's impositions ----
for action in 1 2; do
  for way in keys quit; do
    step="start $action closed by $way"
    start_with "$action"
    snapshot "start-$action-$way"
    title_unchanged "$step"
    "close_by_$way"
    ends_without_question "$step"
  done
done
start_with 0
title_unchanged "an empty new job"
close_by_keys
ends_without_question "an empty new job closed by keys"

# ---- Open, then New, right after a fresh start ask nothing ----
start_with 1
point_at_window
press focus
choose f o
end=$(deadline 30)
while [ "$SECONDS" -le "$end" ]; do
  find_question
  [ -z "$box" ] || fail "Open after a fresh start asked \"$warning\""
  find_titled "$open_title"
  [ -n "$window" ] && shown "$window" && break
  pause 0.1
done
[ -n "$window" ] && shown "$window" || fail "the Open dialog did not appear"
snapshot open-dialog "$window"
press key:escape
end=$(deadline 30)
while [ "$SECONDS" -le "$end" ]; do shown "$window" || break; pause 0.1; done
shown "$window" && fail "the Open dialog stayed after Escape"
title_unchanged "Open cancelled after a fresh start"
point_at_window
choose f n
pause 2
find_question
[ -z "$box" ] || fail "New after a fresh start asked \"$warning\""
# New is a step of its own that Undo takes back: the job it leaves asks at close; No.
close_by_keys
wait_for_titled "$warning"
press key:tab key:return
wait_for_host_end "Open cancelled, New and Alt+F4" 60
check_terminal "Open cancelled, New and Alt+F4"

# ---- One change, and the question comes ----
start_with 1
# The layout palette heads the left column below the top band; its One-sided button.
measure
palette=$(shown_windows | awk -v l="$left" -v t="$top" -v r="$((left + width))" '
            $6 == "no" && $3 >= l && $3 < r && $4 >= 150 && $5 >= 150 && $2 > t + 100 {print $2, $1}' |
          sort -n | awk 'NR == 1 {print $2}')
[ -n "$palette" ] || fail "the layout palette is not docked in the main window"
measure "$palette"
press "move:$((left + 50)),$((top + 104))" click wait:500
wait_for_change "the palette's button changed nothing"
close_by_keys
wait_for_titled "$warning"
snapshot changed-question "$window"
# Yes has the keyboard first; No is the next button.
press key:tab key:return
wait_for_host_end "a changed job closed and not saved" 60
check_terminal "a changed job"
echo "freshstart: a job nobody changed closes, opens and starts anew without a question; a changed one asks"
