#!/usr/bin/env bash
# Prints the factor every time limit of the tests is multiplied by, for the build in BUILD_DIR:
# the watchdog's limit of a test, the waits of the GUI tests, the walks' waits, the batches'
# limits and CTest's TIMEOUTs. Each of them only catches a hang, never slowness: a working test
# on a slow machine must never meet one. CTest runs this once as it starts
# (cmake/TestTimeScale.cmake) and hands the factor to every test in TROVANE_TEST_TIME_SCALE; a
# test executable run by hand without it uses 1.
# Usage: test-time-scale.sh BUILD_DIR [OWN]
#
# The factor: TROVANE_TEST_TIME_SCALE when a developer sets it (any positive number: 0.05 has a
# hang named within seconds), otherwise
#     min(3, build x max(1, max(load average of the last minute, OWN) / cores))
# where build is 2 for the thread checker's build and 1 for the others. The base limits below
# are for the sanitizer build (the one the test command runs whole); the thread checker's is
# slower still. The load is read when the tests start: whatever else runs on the machine.
# OWN is the number of processes the caller itself is about to run at once (the test command's
# tests and its background builds): as the tests start the load does not show them yet, and a
# factor read then was half of what the tests met a minute later, and a launch and quit held
# up by the load was taken for a hang. The factor stops at 3 so that the longest CTest
# limit (1,500 s x 3 = 75 min) still ends, with what it printed, before CI's 90 minutes.
#
# The base limits (factor 1) and why; the slowest times seen were on eight cores at a load
# average of 25 to 47 (factor 3 there), in the sanitizer build:
#   300 s  a test, the watchdog (tests/support/testwatchdog.cpp), and each phase of a test
#          process around the tests (set-up, clean-up after a test, the toolkit's shutdown).
#          Seen: tests of 23-32 s took 92 s and more. A hang is named with its stacks (gdb has
#          60 s more) after 15 min at worst, and runbatch.sh runs the test again alone: twice
#          that, within CI's limit.
#   60 s   a wait of a GUI test for a state, the toolkit's idle among them (tests/support/
#          guiwait.h); seen: idle waits past 20 s. A dialog that never comes: 120 s.
#   480 s  a test run alone by runbatch.sh: the watchdog's limit, its stacks and the process's
#          start and end.
#   900 s  a batch of 25 headless tests, 1,200 s of 25 GUI tests (cmake/TestBatches.cmake).
#   1,500 s  a GUI suite run whole (tests/CMakeLists.txt); seen: past 1,200 s.
#   180 s  one launch and quit of the host program (tests/pdfhost/launchquit.sh); seen: 41 s on
#          average over 50 runs, and a first run, as every test started, past 107 s.
#   800-1,500 s  a walk of the installed program (tests/pdfhost/CMakeLists.txt), its waits for
#          a window or a change 30-120 s; seen: a walk past 1,490 s.
set -euo pipefail

build_dir=${1:?usage: test-time-scale.sh BUILD_DIR [OWN]}
own=${2:-0}

if [ -n "${TROVANE_TEST_TIME_SCALE:-}" ]; then
  if ! awk -v s="$TROVANE_TEST_TIME_SCALE" 'BEGIN { exit !(s ~ /^[0-9]*\.?[0-9]+$/ && s + 0 > 0) }'; then
    echo "test-time-scale: TROVANE_TEST_TIME_SCALE=$TROVANE_TEST_TIME_SCALE is not a positive number" >&2
    exit 1
  fi
  echo "$TROVANE_TEST_TIME_SCALE"
  exit 0
fi

build=1
grep -q '^TROVANE_TSAN:BOOL=ON$' "$build_dir/CMakeCache.txt" 2> /dev/null && build=2
read -r load _ < /proc/loadavg
awk -v build="$build" -v load="$load" -v own="$own" -v cores="$(nproc)" 'BEGIN {
  if (own > load) load = own
  busy = load / cores
  if (busy < 1) busy = 1
  scale = build * busy
  if (scale > 3) scale = 3
  printf "%.2f\n", scale
}'
