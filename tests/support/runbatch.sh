#!/usr/bin/env bash
# Runs a batch of one suite's tests in one process: the toolkit's start, the sanitizers' set-up
# and the leak check at exit are paid once for the batch, not once a test. A test that fails
# or ends the process is named, and run again alone, which says whether it fails alone too; a
# process that ended early goes on with the batch's tests that did not run. A fault at the end
# of the process that no test reported (a leak the check at exit found) has each test of the
# batch run alone, to name the one that has it.
# Usage: runbatch.sh EXECUTABLE BATCH_LIMIT TEST_LIMIT TEST ...
# BATCH_LIMIT is the seconds one process of the batch may take, TEST_LIMIT those of a test
# run alone: only a hang meets them. Both are bases, scaled by the tests' one factor,
# TROVANE_TEST_TIME_SCALE (scripts/test-time-scale.sh).
set -uo pipefail
source "$(dirname "$0")/testtimescale.sh"
executable=$1 batch_limit=$(scaled "$2") test_limit=$(scaled "$3")
shift 3
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Runs the tests given in one process with LIMIT seconds; its output goes to ours and to $log.
# Leaves its exit status in $status.
run_process() {
  local limit=$1 filter
  shift
  filter=$(IFS=:; echo "$*")
  timeout -k 10 "$limit" "$executable" --gtest_filter="$filter" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
}

# From $log: the tests that ended (passed, failed or skipped) in $ended, those that failed in
# $failed, the one that began without an end (the one running when the process ended) in
# $running, and the watchdog's report, when it ended the process, in $watchdog
# (tests/support/testwatchdog.cpp): "watchdog: WHAT ran past N s", WHAT the running test or
# the phase around the tests ("the clean-up after Suite.Test", "the toolkit's shutdown").
read_log() {
  ended=() failed=() running="" watchdog=""
  local line name
  while IFS= read -r line; do
    case "$line" in
      "watchdog: "*" ran past "*) [ -n "$watchdog" ] || watchdog=${line%%;*} ;;
      "[ RUN      ] "*) running=${line#\[ RUN      \] } ;;
      "[       OK ] "* | "[  SKIPPED ] "* | "[  FAILED  ] "*)
        name=${line#\[*\] }
        name=${name%% *}
        name=${name%,}
        [ "$name" = "$running" ] || continue
        ended+=("$name")
        case "$line" in "[  FAILED  ] "*) failed+=("$name") ;; esac
        running="" ;;
    esac
  done < "$log"
}

remaining=("$@")
suspects=() # the tests to run again alone
batch_fault="" # a fault of the batch's process that no test reported
while [ "${#remaining[@]}" -gt 0 ]; do
  run_process "$batch_limit" "${remaining[@]}"
  read_log
  suspects+=(${failed[@]+"${failed[@]}"})
  if [ -n "$running" ]; then
    if [ -n "$watchdog" ]; then
      echo "runbatch: the process ended (status $status) during $running: $watchdog"
    elif [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      echo "runbatch: $running did not end within the batch's $batch_limit s"
    else
      echo "runbatch: the process ended (status $status) during $running"
    fi
    suspects+=("$running")
    ended+=("$running")
  elif [ -n "$watchdog" ]; then
    batch_fault="the batch's process ended (status $status) outside its tests: $watchdog"
  elif [ "$status" -ne 0 ] && [ "${#failed[@]}" -eq 0 ]; then
    batch_fault="the batch's process ended with status $status, no test failing"
  fi
  # The tests that have not run yet, in a process of their own.
  declare -A done_now=()
  for name in ${ended[@]+"${ended[@]}"}; do done_now[$name]=1; done
  left=()
  for name in "${remaining[@]}"; do [ -n "${done_now[$name]:-}" ] || left+=("$name"); done
  unset done_now
  # A process that ran nothing of what it was given cannot go on: say so and stop.
  if [ "${#left[@]}" -eq "${#remaining[@]}" ]; then
    if [ "$status" -eq 0 ]; then
      batch_fault="the executable has no test ${remaining[*]}"
    else
      batch_fault="the process ended with status $status before its first test${watchdog:+: $watchdog}"
    fi
    break
  fi
  remaining=(${left[@]+"${left[@]}"})
done

if [ -n "$batch_fault" ]; then
  echo "runbatch: $batch_fault: each test of the batch runs alone"
  suspects=("$@")
fi

[ "${#suspects[@]}" -gt 0 ] || [ -n "$batch_fault" ] || exit 0

echo
echo "runbatch: each failing test run again alone:"
summary=()
for name in ${suspects[@]+"${suspects[@]}"}; do
  echo "runbatch: ---- $name alone ----"
  run_process "$test_limit" "$name"
  if [ -n "$batch_fault" ]; then
    [ "$status" -eq 0 ] && summary+=("passed $name alone") || summary+=("FAILED $name alone")
    # A hang outside the tests that comes back with one test alone is named: the others would
    # each take the limit again.
    read_log
    if [ -n "$watchdog" ] && [ -z "$running" ]; then
      summary+=("the hang came back with $name alone ($watchdog); the batch's other tests are not run alone")
      break
    fi
  elif [ "$status" -ne 0 ]; then
    summary+=("FAILED $name: in the batch and alone too")
  else
    summary+=("FAILED $name: in the batch only; it passes alone")
  fi
done
echo
[ -z "$batch_fault" ] || echo "runbatch: FAILED the batch: $batch_fault"
for line in "${summary[@]}"; do echo "runbatch: $line"; done
exit 1
