#!/usr/bin/env bash
# The keys a text field owns, on the installed program on a 1024 x 768 display of its own
# without a window manager: in the scale palette's Scale field
# - Ctrl+A, "92" and Tab: the scale is 92 % and no position is selected (selecting them would
#   swap the palettes, which stay as they were);
# - a triple click, "92" and Tab: the scale is 92 %;
# - the palette dragged out of the column, a click near the end of the field (on its frame),
#   Ctrl+A, "92" and Tab: the scale is 92 %;
# - the question on closing the palette cancelled by Escape, the pointer left over the sheet's
#   Top margin, Ctrl+A, "80" and Tab: the scale is 80 % and the margin unchanged; the question
#   stands over the middle of the main window, in which the palette is docked;
# - "92", Alt+H and About from the field: the scale is 92 % (the letters opened the menu);
# - "92", Alt+H and About, closed by Escape, then Ctrl+A, "80" and Tab: the scale is 80 %
#   (the keys came back to the field);
# - opening the palette from the Window menu leaves the main window where it stands;
# - the tip of Scale pages, just ticked, over the Scale field: one click on the field through
#   the tip, before the program can hide it, "85" and Tab: the scale is 85 %;
# - in the sheet-size palette, Manual ticked, one click in Width, a width, Tab, a height and Tab:
#   the sheet has both, and Tab stopped on nothing between the two fields.
# Each on a start of its own, read back from the imposed PDF: one row of two cells, the pages'
# own height (297.039 mm), scaled, on a sheet as high as a cell.
# Usage: fieldkeys.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail

source "$(dirname "$0")/smallscreen.sh"
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png "$artifacts"/*.pdf

# The sizes of the shown palettes and the main window, one a line.
window_sizes() { shown_windows | awk '$6 == "no" {print $4, $5}' | sort; }

# A new start with the scale palette opened from the Window menu and its scale switched on;
# the palette's id in $scale.
start_with_scale() {
  local before
  rm -f "$work"/out/*.pdf
  start_host 8 '[main]\nstart=1\nmod=4\nclose=1\nqsave=0\n'
  measure
  local was="$left $top"
  before=$(shown_windows)
  choose w down down down down down return
  wait_for_new_window "$before" "the scale palette"
  scale=$opened
  # Opening a palette leaves the main window where it stands.
  pause 1
  measure
  [ "$left $top" = "$was" ] || fail "opening the scale palette moved the main window from $was to $left $top"
  remember_window "$scale"
  press "$(at 17 34 "$scale")" click wait:1000
}

# The imposed PDF's sheet is as high as one cell at PERCENT %: the pages' own height,
# 297.039 mm, scaled.
expect_scale() {
  local name=$1 percent=$2 height
  generate_pdf "$name" 4
  height=$(pdfinfo "$pdf" | awk '/^Page size:/ {print $5}')
  awk -v h="$height" -v p="$percent" 'BEGIN {want = 297.039 * p / 100 * 72 / 25.4; exit !(h > want - 0.5 && h < want + 0.5)}' ||
    fail "$name: the sheet is $height pt high, not that of a cell at $percent %"
}

# ---- Ctrl+A in the field selects its text, not the positions ----
start_with_scale
press "$(at 118 71 "$scale")" click wait:500
sizes=$(window_sizes)
press key:end wait:300 key:ctrl+a wait:500 key:9 key:2 key:tab wait:1000
snapshot select-all
[ "$(window_sizes)" = "$sizes" ] || fail "Ctrl+A in the Scale field changed the palettes: positions selected"
expect_scale select-all 92

# ---- A triple click selects the field's whole text ----
start_with_scale
press "$(at 118 71 "$scale")" click click click wait:500 key:9 key:2 key:tab wait:1000
snapshot triple-click
expect_scale triple-click 92

# ---- A click on the field's frame in a floating palette ----
# Dragged out of the column by its caption, the palette is narrower, and a click near the end of
# the field lands on its frame beside the text: the field takes the keyboard all the same (it
# stayed on the Scale pages check box, Ctrl+A selected every position and "92" was lost).
start_with_scale
measure "$scale"
press "move:$((left + 60)),$((top + 6))" down wait:200 "move:$((left + 200)),$((top + 100))" wait:200 \
  "move:$((left + 500)),$((top + 250))" wait:200 "move:$((left + 600)),$((top + 300))" wait:300 up wait:1500
measure "$scale"
press "$(at $((width - 21)) 71 "$scale")" click wait:500 key:ctrl+a key:9 key:2 key:tab wait:1000
snapshot floating-field-frame
expect_scale floating-field-frame 92

# ---- After a box, the keys go back to the field that had them ----
# Closing the palette with its option on asks first; cancelled by Escape, the Scale field has
# the keyboard again, not the sheet's Top margin beneath the pointer.
start_with_scale
press "$(at 118 71 "$scale")" click wait:500
before=$(shown_windows)
press "$(at 215 9 "$scale")" click
wait_for_new_window "$before" "the question on closing the palette"
box=$opened
snapshot close-question "$box"
# The box stands over the middle of the main window, in which the palette is docked.
read -r box_top box_left box_width box_height <<< "$(shown_windows | awk -v id="$box" '$1 == id {print $2, $3, $4, $5}')"
measure
awk -v a=$((box_left + box_width / 2)) -v b=$((left + width / 2)) -v c=$((box_top + box_height / 2)) -v d=$((top + height / 2)) \
  'BEGIN {exit !((a - b) ^ 2 <= 4 && (c - d) ^ 2 <= 4)}' ||
  fail "the question stands at $box_left,$box_top (${box_width}x$box_height), not over the middle of the main window"
press key:escape
wait_for_gone "$box" "the question on closing the palette"
press "$(at 121 133)" wait:500 key:ctrl+a key:8 key:0 key:tab wait:1000
snapshot after-question
expect_scale after-question 80

# A new start with "92" typed into the Scale field, then Alt+H and About from the field, the
# box closed by Escape.
about_from_field() {
  start_with_scale
  press "$(at 118 71 "$scale")" click wait:500 key:ctrl+a key:9 key:2 wait:300
  before=$(shown_windows)
  press key:alt+h wait:1000 key:a
  wait_for_new_window "$before" "the About box from the Scale field"
  box=$opened
  press key:escape
  wait_for_gone "$box" "the About box"
}

# ---- A typed value is kept when a menu and its box take the keyboard ----
# The letters opened the menu rather than landing in the field, and the value holds.
about_from_field
snapshot after-about
expect_scale after-about 92

# ---- After the About box, the keys go back to the field that had them ----
about_from_field
press wait:500 key:ctrl+a key:8 key:0 key:tab wait:1000
snapshot keys-after-about
expect_scale keys-after-about 80

# ---- A click on the Scale field through the tip of Scale pages ----
# Ticked, the check box shows its tip over the field beneath it. The click lands on the field
# all the same and selects its value: the digits typed next replace it (the tip took the click,
# the digits went nowhere, and a Ctrl+A next selected every position).
start_with_scale
press "$(at 19 35 "$scale")" wait:1500
measure "$scale"
field_x=$((left + 118)) field_y=$((top + 71))
# The only pop-up on the display is the tip; it lies over the field.
popups | awk -v x=$field_x -v y=$field_y '$3 <= x && x < $3 + $4 && $2 <= y && y < $2 + $5 {found = 1} END {exit !found}' ||
  fail "no tip came over the Scale field at $field_x,$field_y; the pop-ups: $(popups)"
snapshot tip-over-field
press "clickat:$field_x,$field_y" wait:500 key:8 key:5 key:tab wait:1000
snapshot through-tip
expect_scale through-tip 85

# ---- Tab from Width to Height in the sheet-size palette ----
# The palette that the Window menu's second item opens, its size set by hand: one click in
# Width, a width, Tab, a height and Tab give the sheet both (Tab stopped on the width's arrows,
# which show no focus, and the height was lost).
rm -f "$work"/out/*.pdf
start_host 8 '[main]\nstart=1\nmod=4\nclose=1\nqsave=0\n'
point_at_window
before=$(shown_windows)
choose w down return
wait_for_new_window "$before" "the sheet-size palette"
sheet=$opened
remember_window "$sheet"
press "$(at 17 34 "$sheet")" click wait:1000 "$(at 128 134 "$sheet")" click wait:500 \
  key:5 key:0 key:0 key:tab wait:500 key:3 key:5 key:0 key:tab wait:1000
snapshot sheet-size
generate_pdf sheet-size 4
size=$(pdfinfo "$pdf" | awk '/^Page size:/ {print $3, $5}')
# 500 x 350 mm in points.
awk -v w="${size% *}" -v h="${size#* }" 'BEGIN {exit !(w > 1416.8 && w < 1417.8 && h > 991.6 && h < 992.6)}' ||
  fail "the sheet is $size pt, not 500 x 350 mm"

check_terminal "the walk"
echo "fieldkeys: Ctrl+A and a triple click select the Scale field's text, its keys come back after a box, a click reaches it through a tip, and Tab goes from Width to Height"
