#!/usr/bin/env bash
# The palettes stay above the main window and a click in a field takes the keyboard, on the
# installed program on a 1024 x 768 display of its own without a window manager, where the
# program itself keeps its windows in order:
# - a click in a field of the palette docked along the top (the sheet's Top margin), "12" and
#   Tab: the margin is 12 mm and the layout palette's Rows, which had the keyboard, unchanged;
# - a click in the navigation bar's sheet field of the main window, "2" and Return: the bar
#   shows the second sheet (the click selected "1 of 2"), and Rows, which had the keyboard,
#   unchanged;
# - a click in a palette, then on the canvas; the Open dialog cancelled; the help (F1) closed
#   by Escape; the in-place page editor (double click on a position) closed by Escape; the
#   About box closed by Escape: after each, every shown palette lies above the main window.
# - three starts in a row with the main window stored over the whole display: each time the
#   palettes, the layout palette at the head of the left column, lie above the main window.
# The left column is photographed after each; the runs end with status 0 and nothing said on
# the terminal.
# Usage: palettestack.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail

source "$(dirname "$0")/smallscreen.sh"
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png

# The shown windows that lie beneath the main window (pop-ups aside) in $beneath, and the
# number of those above it in $above.
look_at_stack() {
  local list
  find_window
  list=$(shown_windows)
  beneath=$(awk -v main="$window" '$1 == main {below = 1; next} below && $6 == "no" {printf "%s ", $1}' <<< "$list")
  above=$(awk -v main="$window" '$1 == main {exit} $6 == "no" {n++} END {print n + 0}' <<< "$list")
}

# After STEP every palette stands above the main window, on a busy machine within seconds;
# the left column is photographed as STEP.
palettes_above() {
  local end
  end=$(deadline 10)
  while [ "$SECONDS" -le "$end" ]; do
    look_at_stack
    [ -z "$beneath" ] && [ "$above" -gt 0 ] && break
    pause 0.1
  done
  measure
  import -window root -crop "260x$((height - 60))+${left}+$((top + 60))" +repage "$artifacts/$1.png" ||
    fail "no screenshot $1"
  [ -z "$beneath" ] || fail "$1: windows beneath the main window: $beneath"
  [ "$above" -gt 0 ] || fail "$1: no palette is shown"
}

# Normal mode: the sheet's palette along the top, the layout palette at the head of the left
# column with the quick layouts under it; a job of 8 pages two-sided on one row of two.
start_host 8 '[main]\nstart=1\nmod=4\nclose=1\nqsave=0\n'
palettes_above start
measure
# The main window's place on this display: the places below are measured from it.
# The main window takes the display's height: the navigation bar's field is found from its bottom.
[ "$left $top" = "9 0" ] || echo "palettestack: the main window stands at $left, $top" >&2

# ---- The top band's Top margin takes "12"; the layout palette's Rows keeps its 1 ----
# The layout palette's Rows has the keyboard first, as it has at start.
press "$(at 66 221)" click wait:300 "$(at 121 133)" click wait:500 key:1 key:2 key:tab wait:1000
wait_for_change "the typed top margin changed nothing"
snapshot top-margin

# ---- The navigation bar's field, in the main window itself, takes "2" from Rows ----
# The layout palette's Rows has the keyboard; the sheet field goes to the second sheet.
# The click selects the shown "1 of 2": the typed "2" replaces it rather than landing at the
# click, and the field shows the second sheet once the canvas has the keyboard again (the text
# inside the field is compared, without its frame and cursor).
measure
field_text() { import -window root -crop "90x14+$((left + 566))+$((top + height - 50))" +repage "$work/$1.png" || fail "no picture of the sheet field"; }
field_text field-before
press "$(at 66 221)" click wait:500 "$(at 611 $((height - 43)))" click wait:500 key:2 key:return wait:1000 "$(at 700 216)" click wait:1000
snapshot sheet-field
field_text field-after
cp "$work/field-before.png" "$work/field-after.png" "$artifacts/"
[ "$(compare -metric AE "$work/field-before.png" "$work/field-after.png" null: 2>&1 || true)" != 0 ] ||
  fail "the sheet field took \"2\" at the click: the bar still shows the first sheet"

# ---- After each dialog the palettes stand above the main window ----
# A click in a palette's picture button gives that palette the keyboard; a click on the empty
# canvas above the sheet gives it back to the main window.
to_palette_and_canvas() {
  press "$(at 19 349)" click wait:500 "$(at 700 216)" click wait:1000
  palettes_above "$1-canvas-click"
}

to_palette_and_canvas open
before=$(shown_windows)
press key:ctrl+o
wait_for_new_window "$before" "the Open dialog"
snapshot open-dialog "$opened"
press key:escape
wait_for_gone "$opened" "the Open dialog"
palettes_above open-cancelled

to_palette_and_canvas help
before=$(shown_windows)
press key:f1
wait_for_new_window "$before" "the help window"
wait_for_keyboard "$opened" "the help window"
press wait:1000 key:escape
wait_for_gone "$opened" "the help window"
palettes_above help-closed

to_palette_and_canvas editor
press "$(at 340 406)" click click wait:1000
snapshot page-editor
press key:escape wait:1000
palettes_above page-editor-closed

to_palette_and_canvas about
before=$(shown_windows)
press key:alt+h wait:1000 key:a
wait_for_new_window "$before" "the About box"
snapshot about "$opened"
press key:escape
wait_for_gone "$opened" "the About box"
palettes_above about-closed

# ---- The job as the keys left it: one row of two (four pages: two sheets of two sides), on
# a sheet as high as a cell (297.039 mm, the pages' own height) and the 12 mm top margin ----
generate_pdf stack 4
sheet_height=$(pdfinfo "$pdf" | awk '/^Page size:/ {print $5}')
awk -v h="$sheet_height" 'BEGIN {exit !(h > 875.5 && h < 876.5)}' ||
  fail "the sheet is $sheet_height pt high, not 876 pt (297.039 mm and a 12 mm margin)"
check_terminal "the walk"

# ---- Three starts in a row with the main window filling the display, as a user leaves it ----
# The walk's palettes come back at each: the layout palette at the head of the left column,
# with the others, above the main window, which was shown after them.
sed -i 's/^main=.*/main=0,0,1024,768,0,1,0/' "$prefix/settings/user.ini"
grep -q '^main=0,0,1024,768,' "$prefix/settings/user.ini" || fail "the settings keep no place of the main window"
for start in 1 2 3; do
  launch_host
  palettes_above "filled-start$start"
  measure
  [ "$left $top $width $height" = "0 0 1024 768" ] ||
    fail "start $start: the main window stands at $left,$top, ${width}x$height, not over the whole display"
  head=$(shown_windows | awk -v main="$window" '$1 == main {exit} $6 == "no" && $3 == 3 && $2 > 150' | sort -k2 -n | head -n 1)
  [ -n "$head" ] || fail "start $start: no palette heads the left column above the main window"
  quit_host
done
check_terminal "the starts with the main window filling the display"
echo "palettestack: the palettes stay above the main window, and a click in a field takes the keyboard"
