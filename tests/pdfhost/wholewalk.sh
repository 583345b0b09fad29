#!/usr/bin/env bash
# A user's whole walk through the installed program's windows, with keys and the pointer only:
# import the open document of 8 numbered pages, lay it out as a booklet from the quick-layouts
# palette, switch marks on with a named marks preset saved and chosen in the marks palette,
# leave quick mode, reorder pages by dragging a thumbnail in the page window, type a margin
# into the info palette, step to the next sheet with the navigation bar, undo and redo from the
# Edit menu, drag a palette away by its caption and dock it again, and generate. Each step is
# photographed into ARTIFACT_DIR and checked by what the display shows; the PDF by qpdf and by
# probes of its first page.
# Usage: wholewalk.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png "$artifacts"/*.pdf
start_host 8

# ---- Helpers of this walk ----

# The keyboard to the main window, as a click on it would give it under a window manager.
focus_main() {
  point_at_window
  press focus
}

# A window (palette, page window, list) that was not among BEFORE, at least 100 pixels wide
# and 30 high, and still there a moment later: a busy toolkit may show a window and replace it.
# Waits for it. Leaves its id in $popup, its place remembered.
wait_for_new_popup() {
  local before=$1 what=$2
  local end
  end=$(deadline 60)
  while [ "$SECONDS" -le "$end" ]; do
    popup=$(shown_windows | awk 'NR == FNR {seen[$1] = 1; next}
                          !($1 in seen) && $4 >= 100 && $5 >= 30 {print $1; exit}' <(printf '%s\n' "$before") -)
    if [ -n "$popup" ]; then
      pause 0.5
      if shown "$popup"; then
        remember_window "$popup"
        return 0
      fi
    fi
    pause 0.1
  done
  fail "$what did not appear"
}

# The number of pixels that differ between two pictures, within a crop of both.
difference() {
  { compare -metric AE -crop "$3" "$1" "$2" null: 2>&1 || true; } | awk '{print int($1)}'
}

# The part of the main window where the sheet is drawn, for comparing the canvas between steps.
canvas_crop() {
  measure
  echo "$((width * 40 / 100))x$((height * 40 / 100))+$((width * 55 / 100))+$((height * 35 / 100))"
}

# Photographs the window ID (the main window when empty) as NAME until the part CROP of it
# differs from the picture BASE: a busy machine redraws late.
wait_for_difference() {
  local name=$1 base=$2 crop=$3 id=$4 what=$5
  local end
  end=$(deadline 60)
  while [ "$SECONDS" -le "$end" ]; do
    snapshot "$name" "$id"
    [ "$(difference "$artifacts/$base.png" "$artifacts/$name.png" "$crop")" -gt 0 ] && return 0
    pause 0.5
  done
  fail "$what"
}

# The same for the canvas of the main window.
wait_for_canvas_change() { wait_for_difference "$1" "$2" "$(canvas_crop)" "" "$3: the canvas did not change"; }

# A ticked check box of the toolkit's theme is filled with its blue around the white tick.
ticked() {
  convert "$1" -crop "12x12+$(($2 - 6))+$(($3 - 6))" -depth 8 txt:- |
    awk -F'[(),]+' 'NR > 1 && $5 > $3 + 80 {n++} END {exit !(n > 20)}'
}

# Waits until the check box at X,Y of the pop-up ID is ticked (or, with "clear", not).
wait_for_tick() {
  local id=$1 x=$2 y=$3 want=$4 name=$5
  local end
  end=$(deadline 60)
  while [ "$SECONDS" -le "$end" ]; do
    snapshot "$name" "$id"
    if ticked "$artifacts/$name.png" "$x" "$y"; then
      [ "$want" = ticked ] && return 0
    else
      [ "$want" = clear ] && return 0
    fi
    pause 0.5
  done
  fail "the check box at $x,$y of $name is not $want"
}

# Presses the left button at X1,Y1 and lets go at X2,Y2, moving in steps as a hand would.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=()
  for i in 1 2 3 4 5 6 7 8; do steps+=("move:$((x1 + (x2 - x1) * i / 8)),$((y1 + (y2 - y1) * i / 8))"); done
  press "move:$x1,$y1" wait:200 down wait:200 "${steps[@]}" wait:400 up wait:500
}

# ---- The walk ----

focus_main
choose f d
wait_for_change "the document was not imported"
press wait:1500
snapshot 01-imported

# Quick mode shows the info palette in the top band and the layout and quick-layouts palettes
# side by side under it; the quick-layouts palette is the rightmost of those.
measure
quick=$(shown_windows | awk -v l="$left" -v t="$top" -v r="$((left + width))" '
          $6 == "no" && $3 >= l && $3 < r && $4 >= 150 && $5 >= 150 && $2 > t + 100 && $3 > best {best = $3; id = $1}
          END {print id}')
[ -n "$quick" ] || fail "the quick-layouts palette is not docked in the main window"
remember_window "$quick"
snapshot 02-quick-palette "$quick"
measure "$quick"
press "move:$((left + 90)),$((top + 107))" click wait:500
wait_for_canvas_change 03-booklet 01-imported "the quick booklet layout"

# The marks palette from the Window menu (its third item in quick mode), a preset named "trim"
# saved with trim marks, marks switched off, and the preset chosen again from the list.
before=$(shown_windows)
focus_main
choose w down down return
wait_for_new_popup "$before" "the marks palette"
marks=$popup
press wait:1500
measure "$marks"
mx=$left my=$top
press "move:$((mx + 17)),$((my + 68))" click wait:500
wait_for_tick "$marks" 17 68 ticked 04-trim-marks
wait_for_tick "$marks" 17 34 ticked 04-trim-marks
press "move:$((mx + 61)),$((my + 173))" focus click wait:300 key:t key:r key:i key:m wait:300 \
  "move:$((mx + 124)),$((my + 204))" click
end=$(deadline 30)
while [ "$SECONDS" -le "$end" ]; do [ -s "$prefix/data/Marks.trv" ] && break; pause 0.1; done
[ -s "$prefix/data/Marks.trv" ] || fail "the marks preset was not saved"
press "move:$((mx + 17)),$((my + 34))" click wait:500
wait_for_tick "$marks" 17 34 clear 05-marks-off
wait_for_tick "$marks" 17 68 clear 05-marks-off
before=$(shown_windows)
press "move:$((mx + 138)),$((my + 173))" click
wait_for_new_popup "$before" "the list of marks presets"
snapshot 06-preset-list "$popup"
measure "$popup"
press "move:$((left + width / 2)),$((top + height / 2))" click wait:500
wait_for_tick "$marks" 17 34 ticked 07-preset-applied
wait_for_tick "$marks" 17 68 ticked 07-preset-applied
snapshot 07-canvas-with-marks

# Out of quick mode the info palette shows the margins and the Window menu the page windows.
focus_main
choose i q
press wait:2000
snapshot 08-full-mode

# The page window of the group (the Window menu's first item), page 1 dragged by its label to
# the next slot.
before=$(shown_windows)
focus_main
choose w return
wait_for_new_popup "$before" "the page window"
pages=$popup
press wait:1000
snapshot 09-pages-before "$pages"
measure "$pages"
drag $((left + 31)) $((top + 72)) $((left + 165)) $((top + 72))
# The labels under the thumbnails name the pages in their slots.
wait_for_difference 10-pages-after 09-pages-before "$((width - 20))x40+0+55" "$pages" \
  "the page window shows the pages in the old order"
# The page window floats over the main window: closed by the cross in its caption.
measure "$pages"
press "move:$((left + width - 9)),$((top + 9))" click wait:500
end=$(deadline 30)
while [ "$SECONDS" -le "$end" ]; do
  shown "$(current_id "$pages")" || break
  pause 0.5
done
shown "$(current_id "$pages")" && fail "the page window stayed open"
press wait:1000
snapshot 11-pages-reordered

# The top margin typed into the info palette, the palette highest in the main window.
measure
info=$(shown_windows | awk -v main="$window" -v l="$left" -v r="$((left + width))" '
          $1 != main && $6 == "no" && $3 >= l && $3 < r && $4 >= 150 &&
                                                          (best == "" || $2 < best) {best = $2; id = $1}
                                                          END {print id}')
[ -n "$info" ] || fail "the info palette is not docked in the main window"
remember_window "$info"
measure "$info"
press "move:$((left + 95)),$((top + 66))" focus click wait:300 key:end key:back key:back key:back key:back key:back \
  key:back key:2 key:0 key:tab wait:500
snapshot 12-info-margin "$info"
wait_for_canvas_change 13-margin 11-pages-reordered "the typed margin"
# The next sheet from the navigation bar: on the first sheet its first enabled (blue) arrow is
# Next; on the second and last sheet the arrows back are the enabled ones, left of it.
first_arrow() {
  convert "$artifacts/$1.png" -crop "${width}x1+0+$((height - 40))" -depth 8 txt:- |
    awk -F'[(),]+ *' 'NR > 1 && $3 < 60 && $4 < 100 && $5 > 120 && x == "" {x = $1} END {print x}'
}
snapshot 14-sheet-1
next=$(first_arrow 14-sheet-1)
[ -n "$next" ] || fail "the navigation bar shows no enabled arrow"
press "move:$((left + next + 3)),$((top + height - 40))" click wait:500
wait_for_canvas_change 15-sheet-2 14-sheet-1 "the next sheet"
back=$(first_arrow 15-sheet-2)
[ -n "$back" ] && [ "$back" -lt "$next" ] || fail "the navigation bar does not show the last sheet"

# Undo from the Edit menu (its first item, which names the change it takes back) takes the
# margin back, redo (the second) brings it again; both show the sheet the margin was typed on.
photograph_menu() { press wait:500; snapshot 16-edit-menu "$1"; }
focus_main
crop=$(canvas_crop)
on_menu=photograph_menu choose e return
wait_for_canvas_change 16-undone 14-sheet-1 "undo"
[ "$(difference "$artifacts/11-pages-reordered.png" "$artifacts/16-undone.png" "$crop")" -lt 50 ] ||
  fail "undo did not bring back the canvas of before the typed margin"
focus_main
choose e down return
wait_for_canvas_change 17-redone 16-undone "redo"
[ "$(difference "$artifacts/14-sheet-1.png" "$artifacts/17-redone.png" "$crop")" -lt 50 ] ||
  fail "redo did not bring back the canvas with the typed margin"

# The quick-layouts palette dragged by its caption out of the left column onto the canvas.
measure "$quick"
from_left=$left from_top=$top
measure
drag $((from_left + 50)) $((from_top + 7)) $((left + width * 3 / 4)) $((top + height / 2))
press wait:1500
measure "$quick"
[ $((left - from_left)) -gt 100 ] || fail "the palette stayed at $left,$top"
snapshot 18-palette-moved-window "$quick"
snapshot 18-palette-moved

# Dragged back by its caption and dropped over the left column, below the layout palette, it
# docks there: the column lays it out in a row or a column with the layout palette, which
# stays at the column's left edge under the top band.
measure "$quick"
from_left=$left from_top=$top
measure
main_left=$left main_top=$top
drag $((from_left + 50)) $((from_top + 7)) $((main_left + 60)) $((main_top + height * 3 / 4))
press wait:1500
docked_with_layout() {
  local layout
  # The leftmost palette under the top band: the layout palette.
  layout=$(shown_windows | awk -v l="$main_left" -v t="$main_top" -v q="$(current_id "$quick")" '
             $1 != q && $6 == "no" && $3 >= l && $2 > t + 150 && $4 >= 150 && (x == "" || $3 < x) {x = $3; y = $2}
             END {if (x != "") print y, x}')
  [ -n "$layout" ] || return 1
  measure "$quick"
  [ "$top" -eq "${layout% *}" ] || [ "$left" -eq "${layout#* }" ]
}
end=$(deadline 30)
while [ "$SECONDS" -le "$end" ]; do
  docked_with_layout && break
  pause 0.5
done
docked_with_layout || fail "the palette did not dock in the left column: it is at $left,$top"
snapshot 19-palette-docked

focus_main
generate_pdf wholewalk 4

# The first page: the pages' tinted backgrounds in both halves, where the two pages lie, and
# dark marks outside the box they span.
pdftoppm -r 30 -png -f 1 -l 1 -singlefile "$pdf" "$artifacts/wholewalk-page1"
page_width=$(identify -format %w "$artifacts/wholewalk-page1.png")
read -r left_fill right_fill marks < <(convert "$artifacts/wholewalk-page1.png" -depth 8 txt:- |
  awk -F'[(),:]+ *' -v w="$page_width" 'NR == 1 {next}
                      { x = $1; y = $2; r = $4; g = $5; b = $6
                        hi = r > g ? (r > b ? r : b) : (g > b ? g : b)
                        if (r + g + b < 740 && hi > 180) {
                          if (x < w / 2) lf++; else rf++
                          if (minx == "" || x < minx) minx = x; if (x > maxx) maxx = x
                          if (miny == "" || y < miny) miny = y; if (y > maxy) maxy = y }
                        if (hi < 100) { dx[++d] = x; dy[d] = y } }
                      END { for (i = 1; i <= d; i++)
                              if (dx[i] < minx - 1 || dx[i] > maxx + 1 || dy[i] < miny - 1 || dy[i] > maxy + 1) out++
                            print lf + 0, rf + 0, out + 0 }')
[ "$left_fill" -gt 1000 ] && [ "$right_fill" -gt 1000 ] ||
  fail "page 1 does not show two pages ($left_fill and $right_fill page pixels)"
[ "$marks" -gt 10 ] || fail "page 1 shows no marks outside the pages ($marks dark pixels)"
# The numbers of the "Page N of 8" lines on page 1, from left to right: the outer sheet's front
# holds the last page and the first, which the page window made page 2.
order=$(first_page_order)
[ "$order" = "8 2" ] || fail "page 1 shows pages \"$order\""
echo "wholewalk: passed"
