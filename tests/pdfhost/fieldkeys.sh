#!/usr/bin/env bash
# The keys a text field owns, on the installed program on a 1024 x 768 display of its own
# without a window manager: in the scale palette's Scale field
# - Ctrl+A, "92" and Tab: the scale is 92 % and no position is selected (selecting them would
#   swap the palettes, which stay as they were);
# - a triple click, "92" and Tab: the scale is 92 %;
# - the question on closing the palette cancelled by Escape, the pointer left over the sheet's
#   Top margin, Ctrl+A, "80" and Tab: the scale is 80 % and the margin unchanged.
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
  before=$(shown_windows)
  choose w down down down down down return
  wait_for_new_window "$before" "the scale palette"
  scale=$opened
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
press key:escape
wait_for_gone "$box" "the question on closing the palette"
press "$(at 121 133)" wait:500 key:ctrl+a key:8 key:0 key:tab wait:1000
snapshot after-question
expect_scale after-question 80

check_terminal "the walk"
echo "fieldkeys: Ctrl+A and a triple click select the Scale field's text, and its keys come back after a box"
