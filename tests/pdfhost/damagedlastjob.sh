#!/usr/bin/env bash
# The installed program started on a damaged last job, as a user meets it after a crash or a
# full disk: one box at start says so (not that another version made it), the damaged file is
# kept aside under a name of its own, the program starts with a new job, and the exit writes a
# new last job beside the one kept. A last job's path that is a folder or a pipe is named by
# a box at start, never opened (a pipe would hold the start), and left as it is by the exit.
# Usage: damagedlastjob.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png

# The box the program shows at start, answered as a user answers it: pointed at and Return.
answer_error_box() {
  local box=""
  local end
  end=$(deadline 60)
  while [ "$SECONDS" -le "$end" ]; do
    find_titled "Error"
    box=$window
    [ -n "$box" ] && shown "$box" && break
    box=""
    still_runs "$host" || fail "the host ended before the box appeared"
    pause 0.1
  done
  [ -n "$box" ] || fail "no box at start told of the damaged last job"
  find_titled "Warning"
  [ -z "$window" ] || fail "a warning box (another version?) came with the damaged last job"
  measure "$box"
  import -window root -crop "${width}x${height}+${left}+${top}" +repage "$artifacts/${box_name:-damaged-box}.png" || true
  press "move:$((left + width / 2)),$((top + height / 2))" focus key:return
  local end
  end=$(deadline 30)
  while [ "$SECONDS" -le "$end" ]; do shown "$box" || return 0; pause 0.1; done
  fail "the box stayed open after Return"
}

# ---- First run: the job of the host's document, kept as the last job at quitting ----
start_host 4 '[main]\nstart=1\n'
quit_host
last="$prefix/data/Last.trv"
kept="$prefix/data/Last.damaged.trv"
[ -s "$last" ] || fail "the first run left no last job"

# ---- The last job damaged: cut short, as a full disk leaves it ----
truncate -s -100 "$last"
cp "$last" "$work/damaged.trv"
sed -i 's/^start=.*/start=3/' "$prefix/settings/user.ini"
grep -q '^start=3' "$prefix/settings/user.ini" || fail "the start action was not set"

before_main_window=answer_error_box
launch_host
before_main_window=""
[ -f "$kept" ] || fail "the damaged last job was not kept aside"
cmp -s "$kept" "$work/damaged.trv" || fail "the file kept aside is not the damaged last job"
[ ! -e "$last" ] || fail "the damaged last job is still in its place"
snapshot after-start
quit_host
[ -s "$last" ] || fail "the exit wrote no new last job"
cmp -s "$kept" "$work/damaged.trv" || fail "the exit changed the file kept aside"
cmp -s "$last" "$work/damaged.trv" && fail "the last job is still the damaged one"

# ---- The last job's path a folder, then a pipe ----
for kind in folder pipe; do
  rm -rf "$last"
  if [ "$kind" = folder ]; then mkdir "$last"; else mkfifo "$last"; fi
  box_name="last-job-$kind-box"
  before_main_window=answer_error_box
  launch_host
  before_main_window=""
  quit_host
  if [ "$kind" = folder ]; then [ -d "$last" ]; else [ -p "$last" ]; fi || fail "the exit replaced the last job's $kind"
done
check_terminal "a last job's path that is no file"
echo "damagedlastjob: the damaged last job was told of, kept aside, and a new one written at exit;" \
  "a folder or a pipe in its place was named and left as it is"
