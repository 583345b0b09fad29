#!/usr/bin/env bash
# The left column of palettes on a small display, on the installed program on a 1024 x 768
# display of its own without a window manager, in quick mode after File > New and Window >
# Sheet size, Marks and Scaling:
# - the main window takes the display's whole height, so that the column has all its room;
# - paged through with the arrows at its foot, each page of the column shows at least two
#   palettes, and the pages together show every palette of the column;
# - the layout palette is on the first page, and its Columns field takes "2" (the job changes).
# Each page is photographed; the run ends with status 0 and nothing said on the terminal.
# Usage: leftcolumn.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail

source "$(dirname "$0")/smallscreen.sh"
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png

# A first start in quick mode with the host's document, as run.sh makes one.
start_host 8 '[main]\nstart=1\nmod=1\nclose=1\nqsave=0\n'
# The window settles in its place while the program starts: waited for.
end=$(deadline 10)
while [ "$SECONDS" -le "$end" ]; do
  measure
  [ "$top" -eq 0 ] && [ "$height" -eq 768 ] && break
  pause 0.1
done
[ "$top" -eq 0 ] && [ "$height" -eq 768 ] ||
  fail "the main window stands at $left,$top, ${width}x$height: not the display's whole height"
point_at_window
choose f return
# The quick-mode Window menu: Sheet size, Quick layouts, Marks, Repetition, Scaling, ...
before=$(shown_windows)
choose w return
wait_for_new_window "$before" "the sheet-size palette"
before=$(shown_windows)
choose w down down return
wait_for_new_window "$before" "the marks palette"
before=$(shown_windows)
choose w down down down down return
wait_for_new_window "$before" "the scaling palette"
pause 1

# The palettes the column shows now, one "id top height" line each, top first: the shown
# frames at the column's left edge below the bands along the top.
column_palettes() {
  measure
  shown_windows | awk -v x=$((left + 3)) -v y=$((top + 150)) -v main="$window" \
    '$6 == "no" && $1 != main && $3 == x && $2 > y {print $1, $2, $5}' | sort -k2 -n
}

# A press on the column's up (or down) arrow at its foot; the column settles.
page() {
  measure
  local x=$((left + 55))
  [ "$1" = down ] && x=$((left + 165))
  press "move:$x,$((top + height - 40))" click wait:800 "move:$((left + 600)),$((top + 300))" wait:300
}

# To the first page: the pages above it are fewer than the palettes.
for _ in 1 2 3 4 5; do page up; done
pages=0
seen=""
previous=""
while :; do
  shown=$(column_palettes)
  [ "$shown" = "$previous" ] && break
  pages=$((pages + 1))
  snapshot "page$pages"
  shown_windows > "$artifacts/page$pages.txt"
  count=$(wc -l <<< "$shown")
  [ "$count" -ge 2 ] || fail "page $pages of the left column shows $count palette: $shown"
  # Each below the one before: a palette under another is on no page.
  awk 'NR > 1 && $2 < bottom {exit 1} {bottom = $2 + $3}' <<< "$shown" ||
    fail "page $pages of the left column shows palettes over each other: $shown"
  seen+=$(awk '{print $1}' <<< "$shown")$'\n'
  [ "$pages" -eq 1 ] && first_page=$shown
  previous=$shown
  page down
done
[ "$pages" -ge 2 ] || fail "the left column has one page: it was to page through five palettes"
all=$(sort -u <<< "$seen" | grep -c . || true)
[ "$all" -eq 5 ] || fail "the column's pages show $all palettes, not the five of the column"

# The layout palette leads the column: its Columns field, on the first page, takes "2".
for _ in 1 2 3 4 5; do page up; done
[ "$(column_palettes)" = "$first_page" ] || fail "paged up, the column is not back on its first page"
layout=$(head -n 1 <<< "$first_page" | awk '{print $1}')
remember_window "$layout"
snapshot layout-palette "$layout"
press "$(at 195 35 "$layout")" click wait:500 key:ctrl+a key:2 key:tab wait:1000
wait_for_change "the layout palette's Columns field took nothing"
snapshot columns-typed
check_terminal "the walk"
quit_host
echo "leftcolumn: every palette of the left column is on a page of several, and the layout palette takes its columns"
