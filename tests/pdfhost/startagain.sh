#!/usr/bin/env bash
# The installed program started a second time, as a user starts it again after quitting: the
# palettes of the first run come back above the main window, not beneath it, and the main
# window's keys work before anything is clicked: Page Down steps to the next sheet and Alt+F4
# closes the window. The virtual display has no window manager, so what stays above is what
# the program itself raises.
# Usage: startagain.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png

# Leaves in $beneath the shown windows (palettes, page windows, boxes) that lie under the main
# window, and in $above the number of those over it; pop-ups (menus, tool tips) are not counted.
look_at_stack() {
  find_window
  local list
  list=$(shown_windows)
  beneath=$(awk -v main="$window" '$1 == main {below = 1; next} below && $6 == "no" {printf "%s ", $1}' <<< "$list")
  above=$(awk -v main="$window" '$1 == main {exit} $6 == "no" {n++} END {print n + 0}' <<< "$list")
}

# ---- First run: the palettes the program opens by itself, kept in the settings at quitting ----
# A new job of the document open in the host: its 8 pages make several sheets.
start_host 8 '[main]\nstart=1\n'
quit_host
grep -q '^\[panels\]' "$prefix/settings/user.ini" || fail "the first run kept no palettes"

# ---- Second run ----
launch_host
# Every window of the program lies above the main window, as soon as the palettes are shown.
end=$(deadline 30)
while [ "$SECONDS" -le "$end" ]; do
  look_at_stack
  [ -z "$beneath" ] && [ "$above" -gt 0 ] && break
  pause 0.1
done
snapshot second-start
[ -z "$beneath" ] || fail "windows beneath the main window: $beneath"
[ "$above" -gt 0 ] || fail "no palette was shown"

# Page Down, sent to the main window that has the keyboard from its start, with no click. The
# pointer rests away from the window, where it raises no tool tip over the sheet.
press move:2,2 wait:500
snapshot before-page-down
measure
sheet="$((width / 2))x$((height / 2))+$((width / 3))+$((height / 4))"
press key:pagedown
changed=""
end=$(deadline 30)
while [ "$SECONDS" -le "$end" ]; do
  snapshot after-page-down
  if [ "$(compare -metric AE -crop "$sheet" "$artifacts/before-page-down.png" "$artifacts/after-page-down.png" \
          null: 2>&1 | awk '{print int($1)}')" -gt 0 ]; then
    changed=yes
    break
  fi
  pause 0.2
done
[ -n "$changed" ] || fail "Page Down did not change the sheet"

# Alt+F4 closes the main window, and with it the host.
press key:alt+f4
wait_for_host_end "Alt+F4 on the main window" 30
echo "startagain: the palettes stay above the main window, whose keys work from the start"
