#!/usr/bin/env bash
# The host program with the real plug-in on a (virtual) display: the launch opens the main
# window, which is photographed; a second launch while it is open registers nothing twice;
# a scripted quit unloads in order and the host exits 0. Then an unload without a launch.
# (A launch without the installer's settings: saidonscreen.sh.)
# Usage: endtoend.sh PDFHOST PLUGIN ARTIFACT_DIR WINDOW_LIST INPUT_DRIVER
set -euo pipefail
pdfhost=$1 plugin=$2 artifacts=$3 window_list=$4 driver=$5

source "$(dirname "$0")/installedlayout.sh"
mkdir -p "$artifacts"
# The language file in the program folder, where the installer puts it: without it the start
# tells of it in a box over the window photographed below.
cp "$(dirname "$0")/../../resources/TrovaneEN.lng" "$work/program/"

fail() { echo "endtoend: $*" >&2; cat "$work/log.txt" >&2 || true; exit 1; }
# Any other step that fails says which and where, rather than ending the test without a word.
source "$(dirname "$0")/../support/failedcommand.sh"
report_failed_commands endtoend

# The main window's id, or nothing: its title has the job's name after the product's, which
# tells it from the start-up box titled with the product alone. The tree changes while it is
# listed: a window that closes meanwhile makes xwininfo fail, which only means "look again".
find_main_window() {
  window_tree |
    awk '!found && /"(Projekt1|Trovane Duzudid - )/ {print $1; found = 1}'
}

# The script is a pipe, so the test says "launch" and "quit" when the window is up.
mkfifo "$work/script"
timeout "$(scaled 90)" "$pdfhost" --plugin "$plugin" --launch --tick-ms 2 --log "$work/log.txt" --script "$work/script" &
host=$!
# A test that stops early must not leave the host running until its time limit.
trap 'kill "$host" 2>/dev/null || true; leave_layout' EXIT
exec 3> "$work/script"

window=""
end=$(deadline 30)
while [ "$SECONDS" -le "$end" ]; do
  window=$(find_main_window)
  [ -n "$window" ] && break
  still_runs "$host" || fail "the host ended before the main window appeared"
  pause 0.1
done
[ -n "$window" ] || fail "the main window did not appear"

# The palettes over the main window are top-level windows of their own: the picture is the
# part of the screen the main window covers, so that they show in it. They are painted after
# it and slide to their places after it shows, so it is taken again until each of them shows
# in it painted (one not painted yet is a box of one colour), at the place where it was before
# the picture was taken; the whole picture first, the main window painted too. No pop-up lies
# over it: the pointer rests in a corner of the screen, where it shows no tooltip.
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
"$driver" "move:$((screen_width - 1)),$((screen_height - 1))" || fail "the pointer could not be moved"
window_areas() {
  "$window_list" 2>/dev/null | awk -v id="$window" '
    $1 == id {top = $2; left = $3; width = $4; height = $5; next}
    {n++; t[n] = $2; l[n] = $3; w[n] = $4; h[n] = $5; popup[n] = $6 == "yes"}
    END {
      if (width == "") exit 1
      printf "%dx%d+%d+%d\n", width, height, left, top
      for (i = 1; i <= n; i++) {
        x0 = l[i] > left ? l[i] : left; y0 = t[i] > top ? t[i] : top
        x1 = l[i] + w[i] < left + width ? l[i] + w[i] : left + width
        y1 = t[i] + h[i] < top + height ? t[i] + h[i] : top + height
        if (x1 <= x0 || y1 <= y0) continue
        if (popup[i]) exit 1
        printf "%dx%d+%d+%d\n", x1 - x0, y1 - y0, x0 - left, y0 - top
      }
    }'
}
painted_shot() {
  local before after main area
  before=$(window_areas) || return 1
  main=${before%%$'\n'*}
  import -window root -crop "$main" +repage "$artifacts/mainwindow.png" || fail "no screenshot"
  after=$(window_areas) || return 1
  [ "$before" = "$after" ] || return 1
  for area in "" $(tail -n +2 <<< "$after"); do
    [ "$(identify -format '%k' "$artifacts/mainwindow.png${area:+[$area]}" 2>/dev/null || echo 0)" -gt 1 ] || return 1
  done
}
painted=""
end=$(deadline 120)
while [ "$SECONDS" -le "$end" ]; do
  painted_shot && { painted=yes; break; }
  still_runs "$host" || fail "the host ended before the main window was photographed"
  pause 0.2
done
[ -n "$painted" ] || fail "the palettes over the main window were never all painted in its picture"

echo launch >&3
pause 0.5
echo quit >&3
exec 3>&-
status=0
wait "$host" || status=$?
[ "$status" -eq 0 ] || fail "the host exited with $status"

log="$work/log.txt"
[ "$(grep -c '^register idle procedure' "$log")" -eq 1 ] || fail "the second launch registered again"
grep -q '^error: still registered' "$log" && fail "callbacks stayed registered after unload"
expected=$'unload: begin\nunregister idle procedure\nunregister notification 7\nunregister notification 2\nunregister notification 8\nunregister notification 33\nunregister notification 1'
actual=$(sed -n '/^unload: begin/,/^unload: end/p' "$log" | grep -E '^(unload: begin|unregister (idle|notification (7|2|8|33|1)$))')
[ "$actual" = "$expected" ] || fail "unload order: $actual"

# Unloading without a launch still ends the GUI thread, or the host would not exit.
echo quit > "$work/quit.txt"
timeout "$(scaled 60)" "$pdfhost" --plugin "$plugin" --log "$work/log2.txt" --script "$work/quit.txt" \
  || fail "unload without launch did not end cleanly"
grep -q '^register' "$work/log2.txt" && fail "registered without a launch"
echo "endtoend: passed"
