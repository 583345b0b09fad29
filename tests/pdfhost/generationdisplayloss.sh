#!/usr/bin/env bash
# The X server killed under the installed program in the first moments of a generation, on a
# display of the script's own: an 8,000-page document imported into the job once more (an unsaved
# edit), Ctrl+G, and the display ended a few instants after it. Each time the program ends
# within seconds with status 1, the terminal says the job was kept, and Last.trv holds the
# edit; the next start ("Open the last job with its pages") brings the edited job back.
# Usage: generationdisplayloss.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

export DISPLAY=${DISPLAY:-none}
source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png "$artifacts"/*.trv

# The last job with its pages at start; a changed job asks at a quit.
settings='[main]\nstart=3\nclose=0\nqsave=1\n'
# Seconds from Ctrl+G to the end of the display: the generation's first moments, where the
# host thread posts its first placed forms while the progress dialog comes.
instants=(0.1 0.15 0.2 0.3 0.6 1.2)

program_pid() { pgrep -P "$host" -x pdfhost || fail "no host process under $host"; }
start_display 1024x768
start_host 8 "$settings"
last="$prefix/data/Last.trv"
# 8,000 pages in place of the document opened at start: the sample maker makes 999 at most.
"$makepdf" "$work/part.pdf" 999
qpdf --empty --pages $(printf "$work/part.pdf %.0s" 1 2 3 4 5 6 7 8) "$work/part.pdf" 1-8 -- "$work/Large.pdf"
quit_host
mv "$work/Large.pdf" "$work/Numbers.pdf"
for instant in "${instants[@]}"; do
  # Each start is a new job: no last job to open.
  rm -f "$last" "$work"/out/*.pdf
  [ -n "$xvfb" ] || start_display 1024x768
  launch_host
  point_at_window
  choose f d
  wait_for_change "$instant s: the document was not imported"
  : > "$work/terminal.txt"
  press key:ctrl+g
  pause "$instant"
  stop_display
  wait_for_host_end "the display lost $instant s after Ctrl+G" 30 1
  [ -s "$last" ] || fail "$instant s: the job was not kept in Last.trv"
  grep -qF "$work/Numbers.pdf" "$last" || fail "$instant s: Last.trv does not hold the edit"
  grep -q 'Trovane: the display has gone; the job was kept as the last job' "$work/terminal.txt" ||
    fail "$instant s: the terminal does not say the job was kept"
  cp "$work/terminal.txt" "$artifacts/terminal-$instant.txt"
  check_terminal "$instant s"
done
cp "$last" "$artifacts/last.trv"

# The next start brings the edited job back unsaved (its title starred); SIGTERM ends it.
start_display 1024x768
launch_host
wait_for_change "the edited job did not come back at the next start"
snapshot "job-back"
kill -TERM "$(program_pid)"
wait_for_host_end "the end after the next start"
check_terminal "the next start"
stop_display
echo "generationdisplayloss: the display lost at ${instants[*]} s after Ctrl+G kept the job each time"
