#!/usr/bin/env bash
# What the program opens, closed by keys alone on a display without a window manager: F1 opens
# the help window over the canvas, below the menu bar and on the display, and Escape closes it;
# Ctrl+G makes the PDF and Escape answers the result box with Continue, the program staying.
# The result box's "Show the PDF" hands the saved file to the desktop's viewer (a stand-in
# xdg-open here), and when that fails a box says so, which Escape closes too. The file dialogs
# (Open, Save as, Open as template, Import PDF) close on Escape and on Alt+F4, cancelled. Nothing
# the toolkit complains of reaches the terminal.
# Usage: keysclose.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png

# The desktop's viewer stands in as a script that notes the file it was asked to show and
# ends with the status in viewer-status (3: no program for PDF files, as xdg-open says).
mkdir -p "$work/bin"
cat > "$work/bin/xdg-open" << VIEWER
#!/bin/sh
printf '%s\n' "\$@" > "$work/shown.part" && mv "$work/shown.part" "$work/shown.txt"
exit \$(cat "$work/viewer-status")
VIEWER
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# The main window stays after the PDF is made; the quit asks nothing.
start_host 2 '[main]\nstart=1\nclose=0\nqsave=0\n'
# The boxes are titled with the installed English texts.
result_title=$(sed -n 's/^MSG\/EXPORTTITLE=//p' "$prefix/program/TrovaneEN.lng")
error_title=$(sed -n 's/^MSG\/ERROR=//p' "$prefix/program/TrovaneEN.lng")
measure
main_top=$top
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')

# ---- F1, then Escape: the help window ----
point_at_window
press key:f1
wait_for_titled "Help"
help=$window
wait_for_keyboard "$help" "the help window"
pause 0.5
measure "$help"
snapshot help "$help"
[ "$top" -gt "$main_top" ] || fail "the help window opens at $left,$top, over the main window's menu bar (its top at $main_top)"
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$screen_width" ] &&
  [ $((top + height)) -le "$screen_height" ] || fail "the help window (${width}x$height+$left+$top) is not wholly on the display"
# The keys go to the window under the pointer.
press "move:$((left + width / 2)),$((top + height / 2))" wait:300 key:escape
wait_gone "Help" "Escape did not close the help window"
still_running "after the help"

# ---- Ctrl+G, then Escape: the result box ----
echo 0 > "$work/viewer-status"
point_at_window
press key:ctrl+g
wait_for_titled "$result_title"
snapshot result-box "$window"
press key:escape
wait_gone "$result_title" "Escape did not close the result box"
still_running "after Escape in the result box"

# ---- Ctrl+G, then "Show the PDF" (the box's first button has the keyboard): the saved file ----
rm -f "$work/shown.txt"
point_at_window
press key:ctrl+g
wait_for_titled "$result_title"
press key:return
wait_gone "$result_title" "Return did not press \"Show the PDF\""
end=$(deadline 30)
while [ "$SECONDS" -le "$end" ]; do [ -f "$work/shown.txt" ] && break; pause 0.1; done
[ -f "$work/shown.txt" ] || fail "\"Show the PDF\" started no viewer"
shown_file=$(cat "$work/shown.txt")
case "$shown_file" in
  "$work"/out/*.pdf) [ -f "$shown_file" ] || fail "the viewer was asked to show $shown_file, which does not exist" ;;
  *) fail "the viewer was asked to show \"$shown_file\", not a saved PDF of $work/out" ;;
esac
still_running "after \"Show the PDF\""

# ---- The same with a viewer that fails: a box says so; Escape closes it ----
echo 3 > "$work/viewer-status"
point_at_window
press key:ctrl+g
wait_for_titled "$result_title"
press key:return
wait_for_titled "$error_title"
snapshot no-viewer "$window"
press key:escape
wait_gone "$error_title" "Escape did not close the box that no viewer could show the PDF"
still_running "after the box that no viewer could show the PDF"

# ---- The file dialogs (Open, Save as, Open as template, Import PDF), closed by Escape and by
# Alt+F4: cancelled, the program staying ----
file_title=$(sed -n 's/^MSG\/OPEN=//p' "$prefix/program/TrovaneEN.lng")
save_title=$(sed -n 's/^MSG\/SAVEAS=//p' "$prefix/program/TrovaneEN.lng")
for dialog in "o $file_title" "a $save_title" "t $file_title" "i $file_title"; do
  read -r item title <<< "$dialog"
  for close_key in escape alt+f4; do
    point_at_window
    press focus
    choose f "$item"
    wait_for_titled "$title"
    snapshot "file-dialog-$item-$close_key" "$window"
    press "key:$close_key"
    wait_gone "$title" "$close_key did not close the dialog of File item $item ($title)"
    still_running "after $close_key in the dialog of File item $item"
  done
done

before_quit=$(terminal_complaints)
[ -z "$before_quit" ] || fail "the toolkit complained on the terminal: $before_quit"
quit_host
after_quit=$(terminal_complaints)
[ -z "$after_quit" ] || fail "the toolkit complained on the terminal at the quit: $after_quit"
echo "keysclose: F1 and Escape, Ctrl+G and Escape, and \"Show the PDF\" as the keys drive them"
