#!/usr/bin/env bash
# The host program opens a document, launches the plug-in and quits at once, many times in a
# row: the unload meets the main window's creation at every stage, and no run may hang. Each
# run has a time limit that only catches a hang.
# Usage: launchquit.sh PDFHOST PLUGIN MAKE_SAMPLE_PDF [RUNS]
set -euo pipefail
pdfhost=$1 plugin=$2 make_sample=$3 runs=${4:-50}

# A display of its own: its main windows come and go all the time, and other tests look for
# the main window by its title.
if [ -z "${LAUNCHQUIT_DISPLAY:-}" ]; then
  export LAUNCHQUIT_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset -r" "$0" "$@"
fi
source "$(dirname "$0")/installedlayout.sh"
mkdir -p "$work/out"

"$make_sample" "$work/sample.pdf" 2
echo quit > "$work/quit.txt"
# Each run quits at once with no one at the screen: the question to save the job that the last
# run left (restored at the next start) is switched off.
printf '[main]\nqsave=0\n' > "$work/settings/user.ini"

# A run past its limit has where each of its threads stands printed, then is killed: the
# failure says where it hung.
run_once() {
  local program status=0 limit
  "$pdfhost" --plugin "$plugin" --open "$work/sample.pdf" --launch --output-dir "$work/out" \
    --log "$work/log.txt" --script "$work/quit.txt" > "$work/output.txt" 2>&1 &
  program=$!
  limit=$(deadline 180)
  while still_runs "$program" && [ "$SECONDS" -lt "$limit" ]; do pause 0.1; done
  if still_runs "$program"; then
    echo "launchquit: run $run of $runs hung; its threads:" >&2
    gdb -p "$program" -batch -ex "thread apply all bt" 2> /dev/null | grep -E '^(Thread|#)' >&2 || true
    kill -KILL "$program" 2> /dev/null || true
    wait "$program" 2> /dev/null || true
    cat "$work/output.txt" >&2 || true
    exit 1
  fi
  wait "$program" || status=$?
  return "$status"
}

for run in $(seq 1 "$runs"); do
  status=0
  run_once || status=$?
  if [ "$status" -ne 0 ]; then
    echo "launchquit: run $run of $runs exited with $status" >&2
    cat "$work/output.txt" >&2 || true
    exit 1
  fi
  grep -q '^unload: end' "$work/log.txt" || { echo "launchquit: run $run did not unload" >&2; exit 1; }
done
echo "launchquit: $runs runs, none hung"
