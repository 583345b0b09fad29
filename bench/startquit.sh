#!/usr/bin/env bash
# The installed program's start and its exit, each timed on its own as a user meets them:
# from the start of the host with a document open and the plug-in launched to a main window
# that is shown and ready (the start-up wait gone), and from the quit to the end of the
# process. Beside them, in the same runs, the host started with the same document and quit
# without the plug-in, whole (it shows no window of its own): the part that is the host's.
# Usage: bench/startquit.sh BUILD_DIR [RUNS] [USER_INI_KB]   (a release build; prints medians in
# seconds). With USER_INI_KB the user's settings file is filled with groups of no meaning to the
# program to about that size, as years of use and other versions leave it.
set -euo pipefail
build=$(cd "$1" && pwd) runs=${2:-11} fill_kb=${3:-0}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
fi
work=$(mktemp -d)
host=""
trap '[ -z "$host" ] || kill "$host" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix="$work/install"
cmake --install "$build" --prefix "$prefix" > /dev/null
export TROVANE_SETTINGS_DIR="$prefix/settings"
export GDK_BACKEND=x11
# A new job at every start, and no question to save it at the quit.
printf '[main]\nstart=0\nqsave=0\n' > "$prefix/settings/user.ini"
if [ "$fill_kb" -gt 0 ]; then
  awk -v bytes=$((fill_kb * 1024)) 'BEGIN { for (n = 0; size < bytes; n++) {
    line = sprintf("[Old/Group%06d]\nentry=%06d\n", n, n); printf "%s", line; size += length(line) } }' \
    >> "$prefix/settings/user.ini"
fi
"$build/platform/pdfhost/trovane_make_sample_pdf" "$work/Numbers.pdf" 8
mkdir -p "$work/out"

now() { date +%s.%N; }

# The id of the shown top-level window whose title starts with the text; empty when none.
shown_titled() {
  local id
  for id in $({ xwininfo -root -tree 2>/dev/null || true; } | awk -v title="\"$1" 'index($0, title) {print $1}'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return
    fi
  done
}

# The main window shown and the start-up wait (titled with the program's name alone) gone.
main_window_ready() {
  [ -n "$(shown_titled 'Trovane Duzudid - ')" ] && [ -z "$(shown_titled 'Trovane Duzudid"')" ]
}

# Starts the host (with --launch when given); leaves the start time in $started.
start() {
  rm -f "$work/script"
  mkfifo "$work/script"
  started=$(now)
  "$prefix/program/pdfhost" "$@" --output-dir "$work/out" --open "$work/Numbers.pdf" --log "$work/log.txt" \
    --script "$work/script" > "$work/output.txt" 2>&1 &
  host=$!
  exec 3> "$work/script"
}

# Sends the quit and waits for the host's end; leaves the seconds from the quit to the end in
# $seconds.
quit() {
  local from
  from=$(now)
  echo quit >&3
  local status=0
  wait "$host" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/output.txt" >&2; echo "startquit: the host exited with $status" >&2; exit 1; }
  host=""
  exec 3>&-
  seconds=$(echo "$(now) - $from" | bc -l)
}

# Waits until the condition holds; leaves the seconds since the start in $seconds.
wait_until() {
  for _ in $(seq 1 3000); do
    if "$@"; then
      seconds=$(echo "$(now) - $started" | bc -l)
      return
    fi
    kill -0 "$host" 2>/dev/null || { cat "$work/output.txt" >&2; echo "startquit: the host ended" >&2; exit 1; }
    sleep 0.005
  done
  echo "startquit: $* never held" >&2
  exit 1
}

# The host alone, started with the document and told to quit at once; leaves the seconds
# from its start to its end in $seconds.
host_alone() {
  echo quit > "$work/quit.txt"
  local from
  from=$(now)
  "$prefix/program/pdfhost" --output-dir "$work/out" --open "$work/Numbers.pdf" --script "$work/quit.txt" \
    > "$work/output.txt" 2>&1 || { cat "$work/output.txt" >&2; echo "startquit: the host alone failed" >&2; exit 1; }
  seconds=$(echo "$(now) - $from" | bc -l)
}

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

: > "$work/start"; : > "$work/exit"; : > "$work/host"
for run in $(seq 0 "$runs"); do
  start --launch
  wait_until main_window_ready
  s=$seconds
  # Settled: the quit is timed from a program at rest, as a user quits it.
  sleep 0.5
  quit
  e=$seconds
  host_alone
  h=$seconds
  # The first run fills the system's caches and is not counted.
  [ "$run" -eq 0 ] && continue
  echo "$s" >> "$work/start"; echo "$e" >> "$work/exit"; echo "$h" >> "$work/host"
done
printf 'load: %s; user.ini %s bytes\n' "$(cut -d' ' -f1-3 /proc/loadavg)" "$(stat -c %s "$prefix/settings/user.ini")"
printf 'start to a ready main window: median %.3f s (min %.3f)\n' "$(median < "$work/start")" \
  "$(sort -g "$work/start" | head -1)"
printf 'quit to the end of the process: median %.3f s (min %.3f)\n' "$(median < "$work/exit")" \
  "$(sort -g "$work/exit" | head -1)"
printf 'the host alone, start to end: median %.3f s (min %.3f)\n' "$(median < "$work/host")" \
  "$(sort -g "$work/host" | head -1)"
