#!/usr/bin/env bash
# The installed program on a small (1024 x 768) and a large (1600 x 1200) display without a
# window manager, across a restart: a job of numbered pages imported, every window of the
# Window menu opened by keys, the program quit and started again with the same settings. After
# the restart the main window and every shown window must lie wholly inside the display, no
# window may lie beneath the main window where they overlap, and the canvas must show the sheet
# in an area of at least 400 x 300. Both displays run side by side, each on a virtual display
# of its own; every check runs on both, and each failure names the windows and rectangles it
# measured. Pictures, window lists, settings and logs of both displays, before the quit and
# after the restart, are kept in ARTIFACT_DIR.
# Usage: screenfit.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

# The displays are the script's own: none is needed to start it.
export DISPLAY=${DISPLAY:-none}
source "$(dirname "$0")/hostsession.sh"

sizes=(1024x768 1600x1200)

# The Window menu out of quick mode with a job of one page group, top to bottom: the group's
# page window, then the palettes. The impositions notebook shows inside the main window.
window_items=("the page window" "the sheet size palette" "the quick layouts palette" "the marks palette"
              "the repetition palette" "the scaling palette" "the paper thickness palette"
              "the groups palette" "the impositions notebook" "the automatic filling palette"
              "the job check palette")
notebook_item=8

# The canvas's least size.
canvas_min_width=400 canvas_min_height=300

# ---- Driving the program ----

# The keyboard to the main window, as a click on it would give it under a window manager: the
# pointer on a point of it that is on the display and that no window above it covers (palettes
# and the page window may cover its middle), the menu bar's row first, from its right end, where
# no menu's title stands: a menu the keys opened gave way to the menu whose title was under the
# pointer (seen on a loaded machine: the Window menu to the File menu). STEPS follow at once.
# LIST is the window list of a moment ago (looked at anew when not given). Leaves the main
# window's place in top, left, width and height.
focus_main() {
  local list=${1:-$(shown_windows)} point
  shift || true
  find_window
  read -r point top left width height < <(awk -v main="$window" -v width="$display_width" -v height="$display_height" '
    { n++; l[n] = $3; t[n] = $2; r[n] = $3 + $4; b[n] = $2 + $5; if ($1 == main) m = n }
    function free(x, y,   i) {
      if (x < 0 || y < 0 || x >= width || y >= height || x >= r[m] || y >= b[m]) return 0
      for (i = 1; i < m; i++) if (x >= l[i] && x < r[i] && y >= t[i] && y < b[i]) return 0
      return 1 }
    END {
      if (!m) exit
      for (y = t[m] + 10; y < b[m]; y += 20)
        for (x = r[m] - 10; x >= l[m]; x -= 20)
          if (free(x, y)) { print x "," y, t[m], l[m], r[m] - l[m], b[m] - t[m]; exit } }' <<< "$list") || true
  [ -n "$point" ] || fail "no part of the main window ${window:-(none)} is on the display and free to point at"
  press "move:$point" wait:300 focus "$@"
}

# Opens the main window's menu of Alt+LETTER as choose does, the keyboard given to the main
# window first (see focus_main); hands the open menu's id to the function HOOK (when not empty),
# then presses KEYS.
focus_and_press() { focus_main "" "$@"; }
use_menu() {
  local letter=$1 hook=$2
  shift 2
  on_menu=$hook menu_key=focus_and_press choose "$letter" "$@"
}

# The check marks of the open Window menu MENU, one word per item: 1 ticked, 0 not, ? for the
# first item, which the keys that opened the menu highlight. Each item's row holds a box at
# its left, as high as wide, before the item's text; a tick is dark inside the box's outline.
# Leaves the words in $ticks.
# The picture is read once the menu is painted and shows its rows as they stand: a menu mapped
# but not yet drawn shows what lies under it, and one opened while the main window was still
# finding its place may come scrolled by a row; either read as ticks where there were none (seen
# on a loaded machine). The program at rest has sent its drawing, but a program the machine
# starves rests too: the picture counts once two of them half a second apart are alike and
# every row shows its box (menu_ticks). After five seconds the words are left with their "!"
# and read_window_ticks opens the menu again.
read_ticks() {
  press wait:300
  wait_for_program_rest
  measure "$1"
  local picture="" previous attempt
  for attempt in $(seq 1 10); do
    previous=$picture
    import -window root -crop "40x${height}+${left}+${top}" +repage "$work/menu.png" ||
      fail "no picture of the Window menu"
    picture=$(convert "$work/menu.png" -depth 8 txt:-)
    ticks=$(menu_ticks <<< "$picture")
    # The last picture read stays with the test's output, for a failure's reader.
    cp "$work/menu.png" "$artifacts/window-menu.png"
    [ "$picture" = "$previous" ] && [[ $ticks != *'!'* ]] && return 0
    pause 0.5
  done
}

# Opens the Window menu and reads its check marks into $ticks (read_ticks), opening it again
# while a picture of it does not show every row's box.
read_window_ticks() {
  local attempt
  for attempt in 1 2 3 4 5; do
    use_menu w read_ticks escape
    [[ $ticks != *'!'* ]] && return 0
    step "the Window menu did not show its rows as they stand ($ticks); opening it again"
    wait_for_program_rest
  done
  fail "the Window menu never showed its rows as they stand (they read: $ticks)"
}

# The words of read_ticks from the menu's picture as ImageMagick's text on standard input; "!"
# for a row that shows no box: one dark all through, or one not in line with the others (its
# left edge elsewhere or missing, or higher or lower in its row), as in a picture of what lies
# under a menu not drawn or of a menu scrolled by a row.
menu_ticks() {
  awk -F'[(),:]+ *' -v rows="${#window_items[@]}" -v height="$height" '
    NR > 1 && $4 + $5 + $6 < 450 && $6 - $4 < 60 {
      row = int($2 * rows / height); n[row]++; x[row, n[row]] = $1; y[row, n[row]] = $2
      if (!(row in left) || $1 < left[row]) left[row] = $1
      if (!(row in top) || $2 < top[row]) top[row] = $2; if ($2 > bottom[row]) bottom[row] = $2 }
    END {
      for (row = 0; row < rows; row++) {
        inside = 0; edge = 0
        right[row] = left[row] + bottom[row] - top[row]
        for (i = 1; i <= n[row]; i++) {
          if (x[row, i] > left[row] + 2 && x[row, i] < right[row] - 2 && y[row, i] > top[row] + 2 && y[row, i] < bottom[row] - 2)
            inside++
          if (x[row, i] <= left[row] + 1) edge++
        }
        area = (right[row] - left[row] - 5) * (bottom[row] - top[row] - 5)
        word = inside > 8 ? 1 : 0
        if (!n[row] || area <= 16 || inside >= 0.9 * area) word = "!"
        else if (left[row] - left[1] > 1 || left[1] - left[row] > 1 || 2 * edge < bottom[row] - top[row]) word = "!"
        else if (off(row) - off(1) > 2 || off(1) - off(row) > 2) word = "!"
        printf "%s%s", row ? " " : "", row ? word : "?" } }
    # Where the box of a row starts below the top of its share of the picture: alike in all rows.
    function off(row) { return top[row] - int(row * height / rows + 0.999) }'
}

# Whether the Window menu's item INDEX (not the first) is ticked in the words TICKS.
ticked_in() { [ "$(awk -v i="$1" '{print $(i + 1)}' <<< "$2")" = 1 ]; }

# Chooses the Window menu's item INDEX (0 the first): down INDEX times, then return.
choose_window_item() {
  local downs=()
  for _ in $(seq 1 "$1"); do downs+=(down); done
  use_menu w "" "${downs[@]}" return
}

# The top-level windows (not pop-ups) of the window list NOW that are not in BEFORE.
new_windows() { awk 'NR == FNR {seen[$1] = 1; next} !($1 in seen) && $6 == "no"' <(printf '%s\n' "$1") <(printf '%s\n' "$2"); }

# Chooses the Window menu's item INDEX and waits until a new window shows: prints it and
# answers 0; answers 1, the windows gone in $closed, when instead a window that was shown has
# gone (the item closed it) and none came by the time the program rests: a left column that
# pages through its palettes hides one as it shows the new one, which a busy machine may show
# seconds later.
# A choice can be lost: on a loaded machine the menu closed after its keys and nothing came,
# the item still not ticked (seen once, at 1024 x 768). When nothing has changed for a while,
# an item past the first (whose tick can be read) is looked at in the menu, which opens after
# the keys that chose it and so shows what they did; not ticked, it is chosen again, as a user
# would whose click did nothing.
choose_and_wait_for_window() {
  local index=$1 what=$2 before now added gone_since="" choices=1 looked=""
  closed=""
  before=$(shown_windows)
  choose_window_item "$index"
  local end chosen=$SECONDS quiet_for
  end=$(deadline 60)
  quiet_for=$(scaled 30)
  while [ "$SECONDS" -le "$end" ]; do
    now=$(shown_windows)
    added=$(new_windows "$before" "$now")
    if [ -n "$added" ]; then
      # A busy toolkit may show a window and replace it at once: the one looked for stays.
      pause 0.5
      if shown "$(awk 'NR == 1 {print $1}' <<< "$added")"; then
        step "$what opened: $(awk '{printf "%s %dx%d+%d+%d ", $1, $4, $5, $3, $2}' <<< "$added")"
        return 0
      fi
    fi
    # The new window may come long after the one it replaced on a loaded machine: only a window
    # gone for a while, the program at rest and still nothing new, was closed.
    if [ -n "$(new_windows "$now" "$before")" ]; then
      gone_since=${gone_since:-$SECONDS}
      if [ $((SECONDS - gone_since)) -ge "$quiet_for" ]; then
        wait_for_program_rest
        now=$(shown_windows)
        if [ -z "$(new_windows "$before" "$now")" ]; then
          closed=$(new_windows "$now" "$before" | awk '{printf "%s %dx%d+%d+%d ", $1, $4, $5, $3, $2}')
          return 1
        fi
      fi
    elif [ "$index" -gt 0 ] && [ -z "$looked" ] && [ $((SECONDS - chosen)) -ge "$quiet_for" ]; then
      wait_for_program_rest
      read_window_ticks
      looked=yes
      if ! ticked_in "$index" "$ticks" && [ "$choices" -lt 3 ]; then
        step "the choice of $what was lost (its item is not ticked: $ticks); choosing it again"
        choose_window_item "$index"
        choices=$((choices + 1)) chosen=$SECONDS looked=""
        end=$(deadline 60)
      fi
    fi
    pause 0.1
  done
  fail "$what did not show after its item $((index + 1)) of the Window menu"
}

# Opens the window of the Window menu's item INDEX, named WHAT, unless TICKS (the menu's
# check marks read before) has its item ticked, and waits until it shows. The first item's
# tick cannot be read: chosen while its window was open, it closes the window, and is chosen
# again. The impositions notebook, inside the main window, has shown when its item is ticked.
open_from_window_menu() {
  local index=$1 what=$2 ticks_before=$3
  if [ "$index" -eq 0 ]; then
    choose_and_wait_for_window "$index" "$what" && return 0
    step "$what was open and closed; choosing it again"
    choose_and_wait_for_window "$index" "$what" || fail "$what closed again: $closed"
    return 0
  fi
  if ticked_in "$index" "$ticks_before"; then
    step "$what was open already"
    return 0
  fi
  if [ "$index" -ne "$notebook_item" ]; then
    choose_and_wait_for_window "$index" "$what" || fail "choosing $what closed a window: $closed"
    return 0
  fi
  choose_window_item "$index"
  for _ in $(seq 1 30); do
    read_window_ticks
    ticked_in "$index" "$ticks" && { step "$what is shown"; return 0; }
  done
  fail "$what did not show after its item $((index + 1)) of the Window menu"
}

# A line of the log, with the time of day for reading a slow run.
step() { echo "$session_name: $(date +%T) $*"; }

# ---- The checks ----

# Every shown window inside the display, and none beneath the main window MAIN where they
# overlap, from the window list LIST (the top of the stack first). Prints one line per window,
# the failures as lines that start with "FAIL".
check_windows() {
  local list=$1 main=$2
  awk -v main="$main" -v width="$display_width" -v height="$display_height" '
    function rect(i) { return sprintf("%dx%d%+d%+d", w[i], h[i], l[i], t[i]) }
    { n++; id[n] = $1; t[n] = $2; l[n] = $3; w[n] = $4; h[n] = $5; o[n] = $6; if ($1 == main) m = n }
    END {
      if (!m) { print "FAIL the main window " main " is not shown"; exit }
      for (i = 1; i <= n; i++) {
        kind = i == m ? "main window" : (o[i] == "yes" ? "pop-up" : "window")
        print kind, id[i], rect(i), "stack " i " of " n
        if (l[i] < 0 || t[i] < 0 || l[i] + w[i] > width || t[i] + h[i] > height)
          print "FAIL the " kind " " id[i] " at " rect(i) " is not inside the display " width "x" height
        if (i > m && l[i] < l[m] + w[m] && l[m] < l[i] + w[i] && t[i] < t[m] + h[m] && t[m] < t[i] + h[i])
          print "FAIL the " kind " " id[i] " at " rect(i) " lies beneath the main window " main " at " rect(m) \
                " (stack " i ", the main window " m ")"
      }
    }' <<< "$list"
}

# The canvas in the picture PICTURE of the main window's part of the display, where the
# windows above the main window are painted over in magenta, a colour the program does not
# draw. The canvas's background is white around the sheet, and lines the sheet draws may cut
# it in parts: the canvas is the rectangle that holds every white region at least 100 pixels
# high (the fields of the main window are lower). Prints "WIDTHxHEIGHT+LEFT+TOP SHEET SHARE"
# (within the picture): SHEET the rectangle of what is neither white nor painted over in it,
# SHARE the percentage of its pixels that this covers; nothing when no such region is seen.
find_canvas() {
  local picture=$1 region
  region=$(convert "$picture" -alpha off -fill black +opaque white -define connected-components:verbose=true \
             -connected-components 4 null: 2>/dev/null |
           awk '$NF ~ /^(gray|srgba?)\(255/ || $NF == "white" {
                  split($2, r, /[x+]/)
                  if (r[2] < 100) next
                  if (!n++ || r[3] < x0) x0 = r[3]; if (r[3] + r[1] > x1) x1 = r[3] + r[1]
                  if (n == 1 || r[4] < y0) y0 = r[4]; if (r[4] + r[2] > y1) y1 = r[4] + r[2] }
                END {if (n) printf "%dx%d+%d+%d\n", x1 - x0, y1 - y0, x0, y0}')
  [ -n "$region" ] || return 0
  convert "$picture" -crop "$region" +repage -fill white -opaque magenta "$work/canvas.png"
  echo "$region $(convert "$work/canvas.png" -trim -format '%wx%h%O' info: 2>/dev/null)" \
       "$(convert "$work/canvas.png" -fill black +opaque white -format '%[fx:int(100 * (1 - mean) + 0.5)]' info:)"
}

# ---- One display ----

# SIZE (WIDTHxHEIGHT): the first start with settings of its own, every window of the Window
# menu opened, quit, the second start, the checks. Runs in a subshell of its own, in a work
# folder of its own; answers 1 when a check failed.
run_on_display() {
  local size=$1 list index
  session_name="screenfit $size"
  start_display "$size"
  start_host 8
  step "the program has started"
  use_menu f "" d
  wait_for_change "the document was not imported"
  # Out of quick mode the Window menu lists all its palettes.
  use_menu i "" q
  read_window_ticks
  local ticks_before=$ticks
  step "the Window menu's ticks: $ticks_before"
  for index in "${!window_items[@]}"; do
    open_from_window_menu "$index" "${window_items[$index]}" "$ticks_before"
  done
  wait_for_settled
  import -window root "$artifacts/1-opened.png"
  list=$(shown_windows)
  printf '%s\n' "$list" > "$artifacts/1-windows.txt"
  # Where the windows were before the quit, for the reader: the checks are on the next start.
  find_window
  check_windows "$list" "$window" | sed 's/^FAIL /(not checked) /; s/^/before the quit: /' > "$artifacts/report.txt"

  step "quit"
  quit_host
  cp "$prefix/settings/user.ini" "$artifacts/settings.ini"
  launch_host
  wait_for_settled
  step "started again"
  import -window root "$artifacts/2-restarted.png"
  list=$(shown_windows)
  printf '%s\n' "$list" > "$artifacts/2-windows.txt"
  check_after_restart "$list" | sed 's/^\([^F]\)/after the restart: \1/' >> "$artifacts/report.txt"
  quit_host
  ! grep -q '^FAIL' "$artifacts/report.txt"
}

# The checks after the restart, on the window list LIST: prints what they measured, the
# failures on lines that start with "FAIL".
check_after_restart() {
  local list=$1 main canvas region sheet
  find_window
  main=$window
  echo "display ${display_width}x${display_height}"
  check_windows "$list" "$main"
  measure
  # What of the main window is on the display.
  local x0=$((left < 0 ? 0 : left)) y0=$((top < 0 ? 0 : top))
  local x1=$((left + width > display_width ? display_width : left + width))
  local y1=$((top + height > display_height ? display_height : top + height))
  if [ "$x1" -le "$x0" ] || [ "$y1" -le "$y0" ]; then
    echo "FAIL the main window $main at ${width}x${height}$(printf '%+d%+d' "$left" "$top") shows nothing on the display"
    return 0
  fi
  local cover=() rectangle
  while read -r rectangle; do
    cover+=(-draw "rectangle $rectangle")
  done < <(awk -v main="$main" -v x0="$x0" -v y0="$y0" '$1 == main {exit}
             {print $3 - x0 "," $2 - y0, $3 + $4 - 1 - x0 "," $2 + $5 - 1 - y0}' <<< "$list")
  convert "$artifacts/2-restarted.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage \
    -fill magenta "${cover[@]}" "$work/main.png"
  cp "$work/main.png" "$artifacts/3-canvas-seen.png"
  canvas=$(find_canvas "$work/main.png")
  if [ -z "$canvas" ]; then
    echo "FAIL no canvas is seen in the part of the main window $main (${width}x${height}$(printf '%+d%+d' "$left" "$top")) on the display, $((x1 - x0))x$((y1 - y0))+$x0+$y0"
    return 0
  fi
  read -r region sheet share <<< "$canvas"
  local cw ch cx cy sw sh
  IFS='x+' read -r cw ch cx cy <<< "$region"
  IFS='x+' read -r sw sh _ <<< "$sheet"
  sw=${sw:-0} sh=${sh:-0} share=${share:-0}
  echo "canvas ${cw}x${ch}+$((cx + x0))+$((cy + y0)) on the display; within it the sheet ${sheet}, $share% of it"
  [ "$cw" -ge "$canvas_min_width" ] && [ "$ch" -ge "$canvas_min_height" ] ||
    echo "FAIL the canvas shows ${cw}x${ch} pixels, less than ${canvas_min_width}x${canvas_min_height}"
  # The sheet, fitted to the canvas, spans a good part of it both ways.
  [ "$sw" -ge $((cw / 3)) ] && [ "$sh" -ge $((ch / 3)) ] && [ "$share" -ge 10 ] ||
    echo "FAIL the canvas ${cw}x${ch} does not show the sheet: what is not white in it spans ${sheet}, $share% of it"
  # Fitted, the sheet keeps a margin left and right: a sheet that runs to the canvas's edge was
  # fitted to a canvas wider than the one shown. (The line between the sides spans the
  # canvas's height, so the top and bottom tell nothing.)
  local sx
  IFS='x+' read -r _ _ sx _ <<< "$sheet"
  sx=${sx:-0}
  [ "$sx" -gt 0 ] && [ $((sx + sw)) -lt "$cw" ] ||
    echo "FAIL the sheet fitted to the canvas ${cw}x${ch} runs to its left or right edge: ${sheet}"
}

# ---- Both displays side by side ----

# A stopped run (a time limit met) stops both sides, which end their programs and displays.
pids=()
stop_sides() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait || true
  rm -rf "$work"
}
trap stop_sides EXIT
trap 'exit 1' TERM INT
for size in "${sizes[@]}"; do
  rm -rf "${artifacts:?}/$size"
  mkdir -p "$artifacts/$size" "$work/$size"
  (
    work="$work/$size" artifacts="$artifacts/$size"
    trap 'stop_display' EXIT
    trap 'exit 1' TERM INT
    on_exit=stop_display
    run_on_display "$size" || exit 1
  ) > "$artifacts/$size/log.txt" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!sizes[@]}"; do
  result=0
  wait "${pids[$i]}" || result=$?
  size=${sizes[$i]}
  echo "==== $size: $([ "$result" -eq 0 ] && echo passed || echo failed)"
  grep -v '^pdfhost: \(un\)\?register\|Debug: \|^$\|Gtk-CRITICAL' "$artifacts/$size/log.txt" || true
  [ ! -f "$artifacts/$size/report.txt" ] || cat "$artifacts/$size/report.txt"
  [ "$result" -eq 0 ] || status=1
done
exit "$status"
