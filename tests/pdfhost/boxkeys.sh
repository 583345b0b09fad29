#!/usr/bin/env bash
# Every box and dialog of the program answered by Escape and by Alt+F4, on the installed program
# and a display without a window manager: the progress dialog, the preferences, the imposition
# preferences, About, the display colours and the toolkit's colour chooser of a colour button,
# the sheet sizes, the question which impositions to generate and the question to save the
# changes. Each closes with its harmless answer (Cancel, Continue or OK) and the program stays;
# the progress dialog cancels the generation: a box says it stopped, no result box, no PDF. (The wait for the host's
# answer to a request, which no key ends, is the wait dialog's own test's: on a display its
# showing depends on the host's timing.) The host's quit and SIGTERM while the progress dialog
# shows end the program within seconds, the job kept in Last.trv. Nothing the toolkit complains of
# reaches the terminal. (The help window, the result box, the box that no viewer could show the
# PDF and the file dialogs are keysclose.sh's; the host's own box is saidonscreen.sh's.)
# A slow host (an idle call every few milliseconds) keeps the progress dialog on the display
# long enough for the keys, however fast the machine.
# Usage: boxkeys.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png

# The installed English text of a language key: the boxes' titles.
text() { sed -n "s|^$1=||p" "$(dirname "$0")/../../resources/TrovaneEN.lng"; }
saved_pdfs() { find "$work/out" -name '*.pdf' | wc -l; }

# ---- How each box is opened, from the main window with the keyboard ----
open_progress() { point_at_window; press focus key:ctrl+g; }
open_preferences() { point_at_window; press focus; choose e p; }
# The last item of the Edit menu.
open_impo_preferences() { point_at_window; press focus; choose e end return; }
open_about() { point_at_window; press focus; choose h a; }
# The navigation bar's Colours... button, below the canvas at the main window's foot: the canvas
# begins where the palettes docked in the left column end, below the top band.
open_colours() {
  local canvas_left
  measure
  canvas_left=$(shown_windows | awk -v l="$left" -v t="$top" -v r="$((left + width))" '
                  BEGIN {edge = l}
                  $6 == "no" && $3 >= l && $3 < r && $2 > t + 100 && $3 + $4 > edge {edge = $3 + $4}
                  END {print edge}')
  press "move:$((canvas_left + 154)),$((top + height - 40))" wait:300 click
}
# The sheet-size palette's button that edits the named sizes, the first of the three at the
# right of the row below the list of sizes, aimed once the palettes stand still. A click that
# opens nothing says where it went and where the palette was then.
open_sheet_sizes() {
  local aim title
  wait_for_settled
  measure "$sheet_palette"
  aim="$((left + width - 58)),$((top + 106))"
  press "move:$aim" wait:300 click
  title=$(text SHEETDET/TITLE)
  wait_for_titled "$title" \
    "\"$title\" did not appear after a click at $aim, the sheet-size palette then ${width}x$height at $left,$top"
}
# Generating a job of two impositions asks which to generate.
open_more_impositions() { point_at_window; press focus key:ctrl+g; }
# A new job while the job has changes asks whether to save them, with Cancel.
open_save_question() { point_at_window; press focus key:ctrl+n; }

# ---- What the harmless answer leaves ----
nothing() { :; }
# The generation abandoned or never begun: no result box and no PDF, a while after the key.
no_generation() {
  local result_title
  result_title=$(text MSG/EXPORTTITLE)
  for _ in $(seq 1 30); do
    find_titled "$result_title"
    [ -z "$window" ] || ! shown "$window" || fail "$1: the generation went on to its result box"
    find_titled "$(text MSG/MOMENTTITLE)"
    [ -z "$window" ] || ! shown "$window" || fail "$1: a generation runs"
    pause 0.1
  done
  [ "$(saved_pdfs)" -eq "$pdfs_before" ] || fail "$1: a PDF was saved"
}
# The generation abandoned: a box says it stopped, and Escape closes it; then as no_generation.
generation_stopped() {
  wait_for_titled "$(text MSG/GENERSTOPTITLE)"
  press key:escape
  wait_gone "$(text MSG/GENERSTOPTITLE)" "$1: Escape did not close the box that says the generation stopped"
  no_generation "$1"
}
# The job as it was: still changed, nothing saved or replaced.
job_kept() {
  window_tree | grep -q '"Trovane Duzudid - .*\*"' ||
    fail "$1: the job's changes are gone"
}

# One row of the table: the box opened, answered by the key, gone, the program still there and
# the harmless answer's trace checked.
answer_box() {
  local opener=$1 title_key=$2 check=$3 close_key=$4 title
  # The toolkit's own dialogs carry its own titles, not ours.
  title=$(text "$title_key")
  [ -n "$title" ] || title=$title_key
  pdfs_before=$(saved_pdfs)
  "$opener"
  wait_for_titled "$title"
  snapshot "${opener#open_}-$close_key" "$window"
  # The keys go to the box the program gave them to, wherever the pointer rests.
  press "key:$close_key"
  wait_gone "$title" "$close_key did not close \"$title\" (${opener#open_})"
  still_running "after $close_key in \"$title\""
  "$check" "$close_key in \"$title\""
  check_terminal "after $close_key in \"$title\""
  echo "$session_name: \"$title\" (${opener#open_}) closed by $close_key"
}

# The job's changes are asked about at New and at the quit; the main window stays after a PDF.
settings='[main]\nstart=1\nclose=0\nqsave=1\n'
host_options=(--tick-ms 4)

# ---- The boxes of a job of one imposition, nothing changed ----
start_host 999 "$settings"
rows=("open_progress MSG/MOMENTTITLE generation_stopped" "open_preferences PREF/TITLE nothing"
      "open_impo_preferences PREFIMPO/TITLE nothing" "open_about ABOUT/TITLE nothing"
      "open_colours COLORS/SELECT nothing")
for row in "${rows[@]}"; do
  for key in escape alt+f4; do
    # shellcheck disable=SC2086
    answer_box $row "$key"
  done
done

# ---- The colour chooser of the display colours' first colour button: Cancel, the colour kept ----
open_colours
wait_for_titled "$(text COLORS/SELECT)"
colours=$window
remember_window "$colours"
open_colour_chooser() { press "$(at 227 72 "$colours")" wait:300 click; }
for key in escape alt+f4; do
  answer_box open_colour_chooser "Pick a Color" nothing "$key"
done
measure "$colours"
press "move:$((left + width / 2)),$((top + height / 2))" wait:300 key:escape
wait_gone "$(text COLORS/SELECT)" "Escape did not close the display colours after the colour chooser"

# ---- The sheet sizes, from the sheet-size palette that the Window menu's first item opens ----
point_at_window
press focus
before=$(shown_windows)
choose w return
wait_for_new_window "$before" "the sheet-size palette"
# The palettes take their places in turn once one is shown: its button is aimed at where
# the palette stays.
wait_for_settled
sheet_palette=$opened
remember_window "$sheet_palette"
for key in escape alt+f4; do
  answer_box open_sheet_sizes SHEETDET/TITLE nothing "$key"
done

# ---- A second imposition: the question which to generate, and the question to save ----
point_at_window
press focus
choose i q
# Out of quick mode the File menu offers "Add an imposition", its seventh item.
choose f down down down down down down return
wait_for_change "the job did not gain its second imposition"
rows=("open_more_impositions MSG/QUERY no_generation" "open_save_question MSG/WARNING job_kept")
for row in "${rows[@]}"; do
  for key in escape alt+f4; do
    # shellcheck disable=SC2086
    answer_box $row "$key"
  done
done
# The quit asks about the changes without Cancel; Escape answers No.
rm -f "$prefix/data/Last.trv"
echo quit >&3
wait_for_titled "$(text MSG/WARNING)"
press key:escape
wait_for_host_end "the quit answered by Escape" 60
[ -f "$prefix/data/Last.trv" ] || fail "the quit answered by Escape: the job was not kept in Last.trv"
check_terminal "the quit"

# ---- The host's quit and SIGTERM while the progress dialog shows: ended within seconds ----
quit_by_script() { echo quit >&3; }
quit_by_signal() { kill -TERM "$host"; }
for way in script signal; do
  rm -f "$work/terminal.txt"
  start_host 999 '[main]\nstart=1\nclose=0\nqsave=0\n'
  rm -f "$prefix/data/Last.trv"
  open_progress
  wait_for_titled "$(text MSG/MOMENTTITLE)"
  "quit_by_$way"
  wait_for_host_end "the quit by $way with the progress dialog open" 15
  grep -q '^unload: end' "$work/log.txt" || fail "the quit by $way: the plug-in was not unloaded"
  [ -f "$prefix/data/Last.trv" ] || fail "the quit by $way with the progress dialog open: no Last.trv"
  check_terminal "the quit by $way with the progress dialog open"
  echo "$session_name: the quit by $way with the progress dialog open ended the program"
  rm -rf "$work/out"
done

echo "boxkeys: every box and dialog answers Escape and Alt+F4 with its harmless answer"
