#!/usr/bin/env bash
# The end of a desktop session under the installed program, on a display of the script's own:
# - SIGHUP (the terminal it was started from closed) with an unsaved edit: the plug-in is
#   unloaded as at SIGTERM, the host ends with status 0 and the job is kept in Last.trv;
# - the X server killed under it with an unsaved edit: the job is kept in Last.trv before the
#   program ends (status 1, as the toolkit ends it), and the terminal says so;
# each time the next start ("Open the last job with its pages") brings the edited job back,
# still unsaved;
# - the last job on a full data folder (a small file system of its own, as root) or a
#   read-only one (as another user): the terminal names the file and the cause at the end, and
#   the next start shows a box that does.
# Usage: sessionend.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

# The displays are the script's own: one is killed under the program.
export DISPLAY=${DISPLAY:-none}
source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png
error_title=$(sed -n 's/^MSG\/ERROR=//p' "$(dirname "$0")/../../resources/TrovaneEN.lng")

# The last job with its pages at start; a changed job asks at a quit.
settings='[main]\nstart=3\nclose=0\nqsave=1\n'

# The host's own process, not the time limit around it: a signal reaches it as a terminal's would.
program_pid() { pgrep -P "$host" -x pdfhost || fail "no host process under $host"; }

# The open document imported into the job once more: the title gains its "*".
edit_job() {
  point_at_window
  choose f d
  wait_for_change "$1: the document was not imported"
}

# The job kept in Last.trv holds the edit: the imported document's path.
expect_edit_kept() {
  [ -s "$last" ] || fail "$1: the job was not kept in Last.trv"
  grep -qF "$work/Numbers.pdf" "$last" || fail "$1: Last.trv does not hold the edit"
  cp "$last" "$artifacts/$2.trv"
}

# The next start brings the edited job back unsaved (its title starred); SIGTERM ends it.
expect_job_back() {
  launch_host
  wait_for_change "$1: the edited job did not come back at the next start"
  snapshot "$2-back"
  kill -TERM "$(program_pid)"
  wait_for_host_end "$1: the end after the next start"
  check_terminal "$1"
}

last=""

# ---- SIGHUP with an unsaved edit ----
start_display 1024x768
start_host 2 "$settings"
last="$prefix/data/Last.trv"
edit_job "SIGHUP"
snapshot "sighup-edited"
kill -HUP "$(program_pid)"
wait_for_host_end "SIGHUP" 60 0
grep -q '^unload: end' "$work/log.txt" || fail "SIGHUP: the plug-in was not unloaded"
expect_edit_kept "SIGHUP" sighup-last
check_terminal "SIGHUP"
expect_job_back "SIGHUP" sighup

# ---- The X server killed under the program with an unsaved edit ----
rm -f "$last"
launch_host
edit_job "display lost"
snapshot "display-lost-edited"
: > "$work/terminal.txt"
stop_display
wait_for_host_end "the display lost" 60 1
expect_edit_kept "the display lost" display-lost-last
grep -q 'Trovane: the display has gone; the job was kept as the last job' "$work/terminal.txt" ||
  fail "the display lost: the terminal does not say the job was kept"
cp "$work/terminal.txt" "$artifacts/display-lost-terminal.txt"
check_terminal "the display lost"
start_display 1024x768
expect_job_back "the display lost" display-lost

# ---- The last job on a full or read-only data folder ----
data="$prefix/data"
mounted="" read_only=""
release_data_folder() {
  [ -z "$mounted" ] || umount -l "$mounted"
  [ -z "$read_only" ] || chmod u+w "$read_only"
  mounted="" read_only=""
}
on_exit=release_data_folder
# As root: a file system of its own holding the data folder's files, filled to the last byte.
# As another user: the folder made read-only. Leaves the system's words for it in $reason.
refuse_data_folder() {
  if [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$data"
    read_only=$data
    reason="Permission denied"
    return 0
  fi
  rm -rf "$work/data-copy"
  cp -a "$data" "$work/data-copy"
  local size
  size=$(du -sk "$data" | cut -f1)
  mount -t tmpfs -o "size=$((size + 512))k" tmpfs "$data" || return 1
  mounted=$data
  cp -a "$work/data-copy/." "$data/"
  dd if=/dev/zero of="$data/filler" bs=4k 2> /dev/null || true
  reason="No space left on device"
}

rm -f "$last"
launch_host
if ! refuse_data_folder; then
  echo "sessionend: SKIPPED the full data folder: no file system could be mounted here"
  quit_host
  echo "sessionend: SIGHUP and the display lost kept the job"
  # The test command reports the test skipped, not passed (SKIP_RETURN_CODE).
  exit 77
fi
: > "$work/terminal.txt"
quit_host
said="Trovane: the last job cannot be written to \"$last\": $reason"
grep -qxF "$said" "$work/terminal.txt" || fail "a full data folder: the terminal does not say: $said"
cp "$work/terminal.txt" "$artifacts/not-kept-terminal.txt"
[ ! -e "$last" ] || fail "a full data folder: a last job was written"

# The next start tells it in the program's box, which names the file and the cause.
answer_last_job_box() {
  wait_for_titled "$error_title"
  local box=$window
  snapshot "last-job-not-kept-box" "$box"
  measure "$box"
  press "move:$((left + width / 2)),$((top + height / 2))" focus key:return
  wait_gone "$error_title" "the box about the last job stayed open after Return"
}
before_main_window=answer_last_job_box
launch_host
before_main_window=""
quit_host
release_data_folder
check_terminal "a full data folder"
echo "sessionend: SIGHUP and the display lost kept the job, and a last job that could not be" \
  "written was said on the terminal and in a box at the next start"
