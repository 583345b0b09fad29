#!/usr/bin/env bash
# Ending the work as a user ends it, on the installed program:
# - a button of a palette clicked, then Alt+F4: the question whether to save, answered No, or
#   Yes with a name typed into the save dialog and Enter;
# - the host's quit with a changed job and nothing open: one question, Yes and No without
#   Cancel, answered both ways;
# - the host's quit and SIGTERM while the Open or the Save as dialog is open: the program ends
#   within seconds without asking.
# Every run ends with status 0, the job kept in Last.trv, and no toolkit complaint, sanitizer
# report or crash on the terminal.
# Usage: closeandquit.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png
warning=$(sed -n 's/^MSG\/WARNING=//p' "$(dirname "$0")/../../resources/TrovaneEN.lng")
save_title=$(sed -n 's/^MSG\/SAVEAS=//p' "$(dirname "$0")/../../resources/TrovaneEN.lng")
# The save dialog opens on the current folder for a job never saved.
cd "$work"

# A first start: the document taken at once, in quick mode, the question to save on.
settings='[main]\nstart=1\nclose=0\nqsave=1\n'
# A box titled TITLE shown on the display; its id in $box.
wait_for_box() {
  wait_for_titled "$1"
  box=$window
}

# NAME typed into the Save as dialog ($box) and Enter, with the pointer on the dialog, as a user
# types without a window manager. On a busy machine the toolkit's dialog now and then takes
# the name and lets the first Return pass (the name stands in the field, the dialog idle): the
# user presses it again, once, and the output says so.
type_saved_name() {
  local name=$1 keys=() i
  measure "$box"
  for ((i = 0; i < ${#name}; i++)); do keys+=("key:${name:i:1}"); done
  press "move:$((left + width / 2)),$((top + height / 2))" wait:300 "${keys[@]}" key:return
  local end
  end=$(deadline 10)
  while [ "$SECONDS" -le "$end" ]; do
    shown "$box" || return 0
    pause 0.1
  done
  echo "$session_name: the Save as dialog let the Return after \"$name\" pass; pressed again" >&2
  press key:return
}

# How many windows titled TITLE are shown.
count_titled() {
  local id count=0
  for id in $(window_tree | awk -v title="\"$1\"" 'index($0, title) {print $1}'); do
    shown "$id" && count=$((count + 1))
  done
  echo "$count"
}

# The host gone within SECONDS, its exit status 0 and the plug-in unloaded.
expect_end_within() {
  wait_for_host_end "$2" "$1"
  grep -q '^unload: end' "$work/log.txt" || fail "$2: the plug-in was not unloaded"
  [ -f "$prefix/data/Last.trv" ] || fail "$2: the job was not kept in Last.trv"
  check_terminal "$2"
}

# The layout palette's One-sided button (BUTTON one-sided) or the quick-layouts palette's first
# picture (quick) clicked: the job changes, the title gains its "*".
click_palette_button() {
  local which=$1 name=$2 palette
  measure
  # In quick mode the layout palette heads the left column and the quick-layouts palette
  # follows it, below the top band.
  palette=$(shown_windows | awk -v l="$left" -v t="$top" -v r="$((left + width))" '
              $6 == "no" && $3 >= l && $3 < r && $4 >= 150 && $5 >= 150 && $2 > t + 100 {print $2, $1}' |
            sort -n | awk -v n="$([ "$which" = quick ] && echo 2 || echo 1)" 'NR == n {print $2}')
  [ -n "$palette" ] || fail "$name: the $which palette is not docked in the main window"
  measure "$palette"
  snapshot "$name-palette" "$palette"
  if [ "$which" = quick ]; then
    press "move:$((left + 30)),$((top + 45))" click wait:500
  else
    press "move:$((left + 50)),$((top + 104))" click wait:500
  fi
  wait_for_change "$name: the palette's button changed nothing"
}

start_case() {
  rm -f "$work/terminal.txt" "$work"/*.trv
  start_host 8 "$settings"
  rm -f "$prefix/data/Last.trv"
}

# ---- Alt+F4 after a palette's button, the question answered No ----
start_case
click_palette_button one-sided palette-no
press key:alt+f4
wait_for_box "$warning"
snapshot palette-no-question "$box"
# Yes has the keyboard first; No is the next button.
press key:tab key:return
expect_end_within 60 "a palette's button, Alt+F4 and No"

# ---- The same, answered Yes: the save dialog takes a name and Enter saves the job ----
start_case
click_palette_button quick palette-yes
press key:alt+f4
wait_for_box "$warning"
press key:return
wait_for_box "$save_title"
type_saved_name kept
expect_end_within 60 "a palette's button, Alt+F4, Yes and a name"
[ -s "$work/kept.trv" ] || fail "Yes with a name saved no job named kept.trv"

# ---- The host's quit with a changed job and nothing open: one question, Yes and No ----
for answer in n y; do
  start_case
  click_palette_button one-sided "quit-$answer"
  echo quit >&3
  wait_for_box "$warning"
  snapshot "quit-$answer-question" "$box"
  [ "$(count_titled "$warning")" -eq 1 ] || fail "the quit asked more than once"
  # No Cancel: Escape answers No, the harmless answer of a question without Cancel.
  if [ "$answer" = n ]; then
    press key:escape
  else
    press key:return
    wait_for_box "$save_title"
    type_saved_name quit
  fi
  expect_end_within 60 "the host's quit answered $answer"
  if [ "$answer" = y ]; then
    [ -s "$work/quit.trv" ] || fail "the quit answered Yes saved no job named quit.trv"
  else
    [ ! -e "$work/quit.trv" ] || fail "the quit answered No saved the job"
  fi
done

# ---- The quit and SIGTERM with a file dialog open: ended at once, nothing asked ----
quit_by_script() { echo quit >&3; }
quit_by_signal() { kill -TERM "$host"; }
for dialog in "o Open" "a Save"; do
  read -r key title <<< "$dialog"
  for way in script signal; do
    start_case
    click_palette_button quick "$way-$key"
    # The keyboard back to the main window from the palette, as a click would give it.
    point_at_window
    press focus
    choose f "$key"
    if [ "$key" = o ]; then
      # Open asks first about the changed job: No.
      wait_for_box "$warning"
      press key:tab key:return
    fi
    wait_for_box "$title"
    snapshot "$way-$key-dialog" "$box"
    "quit_by_$way"
    expect_end_within 15 "the quit by $way with the $title dialog open"
  done
done
echo "closeandquit: Alt+F4 and the host's quit ask once and end cleanly; a file dialog never holds the quit"
