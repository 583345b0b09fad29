#!/usr/bin/env bash
# The X server killed under the installed program while it imports a 100,000-page PDF over a
# job with an unsaved edit, the program held to a third of one core (stopped and continued in
# turn) from the Return in the Open dialog on. At each instant (1, 3, 6 and 10 s after the
# Return) and each try the program ends with status 1, and Last.trv is, byte for byte, the job
# with its edit as it was before the import or the whole job after it, each as an end with
# nothing under way writes it; the terminal says "kept" only when a job was kept. The program
# ignores SIGPIPE: a write to the gone display fails instead of ending it before the keep.
# Usage: importdisplayloss.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
# IMPORT_DISPLAY_LOSS_INSTANTS and IMPORT_DISPLAY_LOSS_TRIES change the instants and the tries.
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

export DISPLAY=${DISPLAY:-none}
source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png "$artifacts"/*.trv "$artifacts"/*.txt

# No last job is opened at start (there is none); a changed job asks at a quit.
settings='[main]\nstart=3\nclose=0\nqsave=1\n'
read -r -a instants <<< "${IMPORT_DISPLAY_LOSS_INSTANTS:-1 3 6 10}"
tries=${IMPORT_DISPLAY_LOSS_TRIES:-1}

program_pid() { pgrep -P "$host" -x pdfhost || fail "no host process under $host"; }
# Held to a third of one core until it ends.
throttle() {
  local pid=$1
  while kill -STOP "$pid" 2> /dev/null; do
    pause 0.2
    kill -CONT "$pid" 2> /dev/null || break
    pause 0.1
  done
}
throttler=""
stop_throttle() {
  [ -n "$throttler" ] || return 0
  kill "$throttler" 2> /dev/null || true
  wait "$throttler" 2> /dev/null || true
  throttler=""
  kill -CONT "$1" 2> /dev/null || true
}
# The CPU time the process has used, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The program has finished its work: for four seconds in a row it used at most 4 % of a core.
# Not none: the host's idle clock ticks the program's idle work (menus' states, the tool bars),
# a tick or two a second in the sanitizer build with a large job, so a program at rest seldom
# shows the same count twice; a working import takes a whole core, or its share of a loaded
# machine's (a sixth of one at a load of six a core), far above that.
wait_for_rest() {
  local pid=$1 before now still=0 per_second
  per_second=$(getconf CLK_TCK)
  before=$(cpu_ticks "$pid")
  local end
  end=$(deadline 900)
  while [ "$SECONDS" -le "$end" ]; do
    pause 1
    now=$(cpu_ticks "$pid")
    if [ $(( (now - before) * 100 )) -le $(( per_second * 4 )) ]; then still=$((still + 1)); else still=0; fi
    [ "$still" -ge 4 ] && return 0
    before=$now
  done
  fail "the program did not come to rest"
}

# The file typed into the Open dialog: a short path, as a user types it.
typed=/tmp/trovanelarge$$
mkdir -p "$typed"
remove_typed() { rm -rf "$typed"; }
on_exit=remove_typed

start_display 1024x768
start_host 8 "$settings"
last="$prefix/data/Last.trv"
quit_host
# 99,900 pages of the sample maker's 999, and 100 more.
"$makepdf" "$work/part.pdf" 999
"$makepdf" "$work/rest.pdf" 100
qpdf --empty --pages $(printf "$work/part.pdf %.0s" $(seq 1 100)) "$work/rest.pdf" -- "$typed/l.pdf"
[ "$(qpdf --show-npages "$typed/l.pdf")" -eq 100000 ] || fail "the large PDF has not 100,000 pages"
open_title=$(sed -n 's/^MSG\/OPEN=//p' "$prefix/program/TrovaneEN.lng")

# The edit: the document the host has open imported into the job. Then Import PDF... of the
# large file, the Return pressed in the Open dialog.
edit_and_import() {
  point_at_window
  choose f d
  wait_for_change "the document was not imported"
  choose f i
  wait_for_titled "$open_title"
  local keys=() i
  for (( i = 0; i < ${#typed}; i++ )); do keys+=("key:${typed:i:1}"); done
  press "${keys[@]}" key:/ key:l key:. key:p key:d key:f wait:300 key:return
}

# The job before the import, and the whole job after it, as an end with nothing under way
# writes them.
rm -f "$last"
launch_host
point_at_window
choose f d
wait_for_change "the document was not imported"
program=$(program_pid)
mask=$(awk '/^SigIgn:/ {print $2}' "/proc/$program/status")
(( (16#$mask >> 12) & 1 )) || fail "the program does not ignore SIGPIPE (SigIgn $mask)"
wait_for_rest "$program"
kill -TERM "$program"
wait_for_host_end "the end before the import"
cp "$last" "$work/before.trv"
cp "$last" "$artifacts/before.trv"

rm -f "$last"
launch_host
edit_and_import
program=$(program_pid)
wait_gone "$open_title" "the Open dialog stayed after Return"
wait_for_rest "$program"
kill -TERM "$program"
wait_for_host_end "the end after the import" 300
cp "$last" "$work/after.trv"
cp "$last" "$artifacts/after.trv"
cmp -s "$work/before.trv" "$work/after.trv" && fail "the import changed nothing in the job"
stop_display

: > "$artifacts/results.txt"
for instant in "${instants[@]}"; do
  for try in $(seq 1 "$tries"); do
    what="$instant s, try $try"
    rm -f "$last"
    cp "$work/before.trv" "$work/old.trv"
    start_display 1024x768
    launch_host
    edit_and_import
    program=$(program_pid)
    throttle "$program" &
    throttler=$!
    : > "$work/terminal.txt"
    pause "$instant"
    stop_display
    wait_for_host_end "$what: the display lost" 300 1
    stop_throttle "$program"
    said=$(grep 'Trovane: the display has gone' "$work/terminal.txt" || true)
    if cmp -s "$last" "$work/before.trv"; then
      kept="the job before the import"
    elif cmp -s "$last" "$work/after.trv"; then
      kept="the whole job after the import"
    elif [ ! -e "$last" ]; then
      kept="nothing"
    else
      cp "$last" "$artifacts/kept-$instant-$try.trv"
      fail "$what: Last.trv is neither the job before the import nor after it ($(stat -c %s "$last") bytes); $said"
    fi
    echo "$what: $kept; $said" | tee -a "$artifacts/results.txt"
    [ "$kept" != nothing ] || fail "$what: nothing was kept; $said"
    grep -q 'the job was kept as the last job' <<< "$said" || fail "$what: the terminal does not say the job was kept"
    check_terminal "$what"
  done
done
echo "importdisplayloss: the display lost at ${instants[*]} s into the import, $tries tries each, kept a whole job"
