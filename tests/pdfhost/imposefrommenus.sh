#!/usr/bin/env bash
# A user's whole path through the installed program: the host started as run.sh starts it,
# with a document of 8 numbered pages open, and the main window driven by keys alone:
# File > Import the open document, Impo > Booklet, Ctrl+G. The host saves one imposed PDF,
# one page per sheet side, whose first page shows the pages of the front of sheet 1 in the
# order the canvas showed them.
# Usage: imposefrommenus.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -euo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/installedlayout.sh"
mkdir -p "$artifacts"

fail() {
  echo "imposefrommenus: $*" >&2
  echo "imposefrommenus: the windows on the display:" >&2
  xwininfo -root -children >&2 || true
  cat "$work/log.txt" >&2 || true
  exit 1
}
trap 'echo "imposefrommenus: line $LINENO failed" >&2' ERR

# The program as the installer lays it out, with its own settings.
prefix="$work/install"
cmake --install "$build" --prefix "$prefix" > /dev/null
export TROVANE_SETTINGS_DIR="$prefix/settings"
# A new job at start; the main window closes once the PDF is made, which ends the host.
printf '[main]\nstart=0\nclose=1\n' > "$prefix/settings/user.ini"

"$makepdf" "$work/Numbers.pdf" 8
mkdir -p "$work/out"
mkfifo "$work/script"
timeout 300 "$prefix/program/pdfhost" --launch --output-dir "$work/out" --open "$work/Numbers.pdf" \
  --log "$work/log.txt" --script "$work/script" &
host=$!
trap 'kill "$host" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3> "$work/script"

press() { "$driver" "$@" 2> "$work/driver.txt" || { cat "$work/driver.txt" >&2; fail "input: $*"; }; }

# The main window by its title: looked up anew each time, as the toolkit may replace the
# window that carries it while the program starts.
find_window() {
  window=$({ xwininfo -root -tree 2>/dev/null || true; } | awk '!found && /"Trovane Duzudid - / {print $1; found = 1}')
}

window=""
for _ in $(seq 1 300); do
  find_window
  [ -n "$window" ] && break
  kill -0 "$host" 2>/dev/null || fail "the host ended before the main window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
sleep 1
# Where the main window is now: the toolkit may still move it while the program starts.
measure() {
  local info
  find_window
  [ -n "$window" ] || fail "the main window is gone"
  info=$(xwininfo -id "$window")
  left=$(awk '/Absolute upper-left X/ {print $4}' <<< "$info")
  top=$(awk '/Absolute upper-left Y/ {print $4}' <<< "$info")
  width=$(awk '/Width:/ {print $2}' <<< "$info")
  height=$(awk '/Height:/ {print $2}' <<< "$info")
}
# Without a window manager the keys go to the window under the pointer.
point_at_window() {
  measure
  press "move:$((left + width / 2)),$((top + height / 2))" wait:300
}

# The title ends in "*" once the job has changed; a busy machine may take a while.
wait_for_change() {
  for _ in $(seq 1 1200); do
    { xwininfo -root -tree 2>/dev/null || true; } | grep -q '"Trovane Duzudid - .*\*"' && return 0
    sleep 0.1
  done
  fail "$1"
}

# The pop-up windows on the display: viewable override-redirect windows (menus, tool tips and,
# without a window manager, the docked palettes), one "id top" line each.
popups() {
  local id
  for id in $({ xwininfo -root -children 2>/dev/null || true; } | awk '/^ +0x/ {print $1}'); do
    { xwininfo -id "$id" -stats 2>/dev/null || true; } |
      awk -v id="$id" '/Map State: IsViewable/ {v = 1} /Override Redirect State: yes/ {o = 1}
                       /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2}
                       END {if (v && o && w > 20) print id, y}'
  done
}

# The menu a key opened: a pop-up that was not there before, just below the menu bar (a tool
# tip shows at the pointer, which rests in the middle of the window).
new_menu() {
  popups | awk -v top="$top" 'NR == FNR {seen[$1] = 1; next}
                             !($1 in seen) && $2 < top + 100 {print $1; exit}' <(printf '%s\n' "$1") -
}

shown() { popups | awk -v id="$1" '$1 == id {found = 1} END {exit !found}'; }

# A menu opens in its own time on a busy machine, and a key pressed while the toolkit is busy
# can be lost: the item key waits until the menu is seen open; a menu that does not open is
# closed and asked for again.
choose() {
  local menu=$1 item=$2 before opened
  for _ in 1 2 3; do
    before=$(popups)
    press "key:alt+$menu"
    for _ in $(seq 1 100); do
      opened=$(new_menu "$before")
      if [ -n "$opened" ]; then
        press "key:$item"
        for _ in $(seq 1 100); do shown "$opened" || return 0; sleep 0.1; done
        fail "the menu stayed open after key $item"
      fi
      sleep 0.1
    done
    echo "imposefrommenus: the menu of alt+$menu did not open; asking again" >&2
    press key:escape key:escape
    point_at_window
  done
  fail "the menu of alt+$menu did not open"
}

point_at_window
choose f d
wait_for_change "the document was not imported"
choose i b
press wait:2500

# The canvas before generating: both sides of sheet 1 show positions. Docked palettes share
# the window's width, so the positions are found along a row through the sheet: runs of one
# coloured (not grey) pixel at least 40 wide, two of them side by side.
measure
import -window "$window" "$artifacts/booklet-canvas.png" || fail "no screenshot"
positions=$(convert "$artifacts/booklet-canvas.png" -crop "${width}x1+0+$((height * 55 / 100))" -depth 8 txt:- |
  awk -F'[(),]+' 'NR > 1 { r = $3; g = $4; b = $5;
                           hi = r > g ? (r > b ? r : b) : (g > b ? g : b);
                           lo = r < g ? (r < b ? r : b) : (g < b ? g : b);
                           c = (hi - lo > 40) ? r "," g "," b : "";
                           if (c != "" && c == prev) run++; else { if (run >= 40) n++; run = (c != "") }
                           prev = c }
                  END { if (run >= 40) n++; print n + 0 }')
[ "$positions" -ge 2 ] || fail "the canvas shows $positions positions in a row, not the two sides"

press key:ctrl+g
status=0
wait "$host" || status=$?
exec 3>&-
[ "$status" -eq 0 ] || fail "the host exited with $status"

shopt -s nullglob
outputs=("$work"/out/*.pdf)
[ "${#outputs[@]}" -eq 1 ] || fail "expected one saved PDF, found ${#outputs[@]}"
pdf=${outputs[0]}
cp "$pdf" "$artifacts/booklet.pdf"
qpdf --check "$pdf" > /dev/null || fail "qpdf --check failed"
# 8 pages in a booklet: 2 sheets, front and back.
[ "$(qpdf --show-npages "$pdf")" -eq 4 ] || fail "page count $(qpdf --show-npages "$pdf")"
# The numbers of the "Page N of 8" lines on page 1, from left to right.
order=$(pdftotext -f 1 -l 1 -bbox "$pdf" - |
  awk -F'[">]' '/<word/ { x = $2; w = $(NF - 1); sub(/<.*/, "", w);
                          if (prev == "Page") print x, w; prev = w }' |
  sort -n | awk '{printf "%s%s", sep, $2; sep = " "}')
# The front of a booklet's outer sheet: the last page on the left, the first on the right.
[ "$order" = "8 1" ] || fail "page 1 shows pages \"$order\""
echo "imposefrommenus: passed"
