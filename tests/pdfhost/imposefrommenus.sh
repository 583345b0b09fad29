#!/usr/bin/env bash
# A user's whole path through the installed program: the host started as run.sh starts it,
# with a document of 8 numbered pages open, and the main window driven by keys alone:
# File > Import the open document, Impo > Booklet, Ctrl+G. The host saves one imposed PDF,
# one page per sheet side, whose first page shows the pages of the front of sheet 1 in the
# order the canvas showed them.
# Usage: imposefrommenus.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -euo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
start_host 8

point_at_window
choose f d
wait_for_change "the document was not imported"
choose i b
press wait:2500

# The canvas before generating: both sides of sheet 1 show positions. Docked palettes share
# the window's width, so the positions are found along a row through the sheet: runs of one
# coloured (not grey) pixel at least 40 wide, two of them side by side.
measure
snapshot booklet-canvas
positions=$(convert "$artifacts/booklet-canvas.png" -crop "${width}x1+0+$((height * 55 / 100))" -depth 8 txt:- |
  awk -F'[(),]+' 'NR > 1 { r = $3; g = $4; b = $5;
                           hi = r > g ? (r > b ? r : b) : (g > b ? g : b);
                           lo = r < g ? (r < b ? r : b) : (g < b ? g : b);
                           c = (hi - lo > 40) ? r "," g "," b : "";
                           if (c != "" && c == prev) run++; else { if (run >= 40) n++; run = (c != "") }
                           prev = c }
                  END { if (run >= 40) n++; print n + 0 }')
[ "$positions" -ge 2 ] || fail "the canvas shows $positions positions in a row, not the two sides"

# 8 pages in a booklet: 2 sheets, front and back.
generate_pdf booklet 4
order=$(first_page_order)
# The front of a booklet's outer sheet: the last page on the left, the first on the right.
[ "$order" = "8 1" ] || fail "page 1 shows pages \"$order\""
echo "imposefrommenus: passed"
