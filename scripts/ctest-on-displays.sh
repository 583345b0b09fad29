#!/usr/bin/env bash
# Runs CTest with a pool of virtual X displays. Pointer, keyboard focus and the window stack
# are shared by everything on one display, so each test that opens windows gets a display of
# its own through CTest's resource allocation (the resource "displays"). Tests that ask for no
# display resource run on one more display, kept apart from the pool.
# Usage: ctest-on-displays.sh COUNT [CTEST ARGUMENTS ...]
set -euo pipefail
count=$1
shift

work=$(mktemp -d)
servers=()
stop_servers() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop_servers EXIT

# Starts one server NAME on a free display number, which the server itself picks and reports.
# The servers start side by side: each waits on its own start-up, which on a loaded machine
# took most of a second, one after another over ten seconds for a pool.
start_display() {
  local report="$work/display$1"
  # Made here: the server's own redirection happens in the background, maybe after the first look.
  : > "$report"
  # -r: no key repeats. A test's key is pressed and released with the program run between
  # them; on a loaded machine that takes past the repeat delay, and one Delete became eight.
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -r 3>"$report" >/dev/null 2>"$work/xvfb$1.log" &
  servers+=($!)
}

# Waits until the server NAME has reported its display number; leaves it in $number. The
# limit only catches a server that never starts: a pool starting at once on a loaded machine
# takes seconds.
wait_for_display() {
  local report="$work/display$1" end=$((SECONDS + 120))
  while [ "$SECONDS" -le "$end" ]; do
    number=""
    read -r number < "$report" || true
    [ -n "$number" ] && return 0
    sleep 0.05
  done
  echo "ctest-on-displays: the virtual display $1 did not start" >&2
  cat "$work/xvfb$1.log" >&2
  return 1
}

for i in $(seq 1 "$count") shared; do
  start_display "$i"
done
pool=""
for i in $(seq 1 "$count"); do
  wait_for_display "$i"
  pool+="${pool:+,}{\"id\": \"$number\"}"
done
wait_for_display shared
shared=$number

printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": [%s]}]}\n' "$pool" > "$work/displays.json"

status=0
DISPLAY=":$shared" ctest --resource-spec-file "$work/displays.json" "$@" || status=$?
exit "$status"
