#!/usr/bin/env bash
# The host program with the real plug-in on a (virtual) display: the launch opens the main
# window, which is photographed; a second launch while it is open registers nothing twice;
# a scripted quit unloads in order and the host exits 0. Then an unload without a launch,
# and a launch without the installer's settings.
# Usage: endtoend.sh PDFHOST PLUGIN ARTIFACT_DIR
set -euo pipefail
pdfhost=$1 plugin=$2 artifacts=$3

source "$(dirname "$0")/installedlayout.sh"
mkdir -p "$artifacts"

fail() { echo "endtoend: $*" >&2; cat "$work/log.txt" >&2 || true; exit 1; }
# Any other step that fails says where, rather than ending the test without a word.
trap 'echo "endtoend: line $LINENO failed" >&2' ERR

# The main window's id, or nothing: its title has the job's name after the product's, which
# tells it from the start-up box titled with the product alone. The tree changes while it is
# listed: a window that closes meanwhile makes xwininfo fail, which only means "look again".
find_main_window() {
  { xwininfo -root -tree 2>/dev/null || true; } |
    awk '!found && /"(Projekt1|Trovane Duzudid - )/ {print $1; found = 1}'
}

# The script is a pipe, so the test says "launch" and "quit" when the window is up.
mkfifo "$work/script"
timeout 90 "$pdfhost" --plugin "$plugin" --launch --tick-ms 2 --log "$work/log.txt" --script "$work/script" &
host=$!
# A test that stops early must not leave the host running until its time limit.
trap 'kill "$host" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3> "$work/script"

window=""
for _ in $(seq 1 300); do
  window=$(find_main_window)
  [ -n "$window" ] && break
  kill -0 "$host" 2>/dev/null || fail "the host ended before the main window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
sleep 1 # let it paint
import -window "$window" "$artifacts/mainwindow.png" || fail "no screenshot"

echo launch >&3
sleep 0.5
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
timeout 60 "$pdfhost" --plugin "$plugin" --log "$work/log2.txt" --script "$work/quit.txt" \
  || fail "unload without launch did not end cleanly"
grep -q '^register' "$work/log2.txt" && fail "registered without a launch"
# Without the installer's settings the launch only tells the user.
mkdir -p "$work/empty"
TROVANE_SETTINGS_DIR="$work/empty" timeout 60 "$pdfhost" --plugin "$plugin" --launch \
  --log "$work/log3.txt" --script "$work/quit.txt" || fail "launch without settings did not end cleanly"
grep -qx 'alert: Trovane is not properly installed. Reinstall It!' "$work/log3.txt" \
  || fail "no \"not properly installed\" alert"
echo "endtoend: passed"
