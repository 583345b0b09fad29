#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds with the sanitizers and runs every test.
set -euo pipefail

case "${1:-}" in
  -h | --help)
    cat <<'USAGE'
Usage: ./test.sh
Installs the packages the project needs, builds everything with AddressSanitizer and
UndefinedBehaviorSanitizer and runs every test, builds the program as ./run.sh does (with
warnings as errors, in build/release-werror), runs each fuzz target for a short time and the
suites where two threads meet under ThreadSanitizer.
Exits non-zero on any failure.
USAGE
    exit 0 ;;
esac

cd "$(dirname "$0")"

# What the builds need first; the rest (the fuzz build's compiler, the tests' tools) installs
# while the sanitizer build runs.
scripts/setup-packages.sh --build
mkdir -p build
packages_log=build/setup-packages.log
scripts/setup-packages.sh > "$packages_log" 2>&1 &
packages=$!
# An early end leaves no installation half done.
trap 'wait "$packages" 2> /dev/null || true' EXIT

jobs=$(nproc)
# Each library and test suite builds as a few combined sources (cmake/Unity.cmake).
common=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)

cmake -S . -B build/test "${common[@]}" -DTROVANE_SANITIZE=ON -DTROVANE_WERROR=ON -DTROVANE_BENCH=ON
cmake --build build/test -j "$jobs"

if ! wait "$packages"; then
  cat "$packages_log" >&2
  echo "test.sh: installing the packages the tests need failed" >&2
  exit 1
fi

# The release build that ./run.sh makes (with warnings as errors), the fuzz build (the
# project's code instrumented by clang) and the thread checker's build go on while the
# sanitizer tests run, at the same priority: the tests wait on their displays and timers most
# of the time, and a test that wakes still gets a core at once. At the lowest priority the
# builds got next to nothing on a machine whose other work runs at normal priority, and all of
# them came after the tests.
# The thread checker's build: the suites where two threads meet (the job check's thread, the
# bridge, its GUI side, the host program and end-to-end runs), with the whole program, so
# that the end-to-end runs can install it with everything it brings.
background_log=build/background-builds.log
set -m # the builds in a process group of their own, which an early end stops whole
(
  # The build a user's machine makes, with warnings as errors (a build that is current
  # compiled nothing that warned); what the compiler's flag leaves out (the linker's warnings)
  # is looked for in its output.
  release_log=build/release-build.log
  scripts/build-release.sh --werror "$jobs" > "$release_log" 2>&1 || {
    cat "$release_log"
    echo "test.sh: the release build failed or warns" >&2
    exit 1
  }
  if grep 'warning:' "$release_log"; then
    echo "test.sh: the release build warns" >&2
    exit 1
  fi
  CC=clang CXX=clang++ cmake -S . -B build/fuzz "${common[@]}" -DTROVANE_TESTS=OFF -DTROVANE_FUZZ=ON
  cmake --build build/fuzz -j "$jobs" --target trovane_fuzzers
  cmake -S . -B build/tsan "${common[@]}" -DTROVANE_TSAN=ON -DTROVANE_WERROR=ON
  cmake --build build/tsan -j "$jobs"
) > "$background_log" 2>&1 &
background=$!
set +m
trap 'kill -- -"$background" 2> /dev/null || true' EXIT

# Windows need displays: each test that opens windows gets a virtual X server of its own.
# Such tests mostly wait for the server, so twice as many tests as cores run at once. Each GUI
# suite runs once more whole in one process (label wholesuite), side by side with the rest:
# what one test leaves for the next (a window, a loop, a freed object) shows only there.
gui_jobs=$((jobs * 2))
# Every time limit of the tests only catches a hang: CTest scales them all by one factor, worked
# out as it starts from the build and the machine's load, or TROVANE_TEST_TIME_SCALE when set.
# The load counts what this command is about to run at once: the tests and the builds.
scale=$(scripts/test-time-scale.sh build/test $((gui_jobs + jobs)))
echo "test.sh: the tests' time limits scaled by $scale"
TROVANE_TEST_TIME_SCALE=$scale scripts/ctest-on-displays.sh "$gui_jobs" --test-dir build/test --output-on-failure -j "$gui_jobs"

if ! wait "$background"; then
  cat "$background_log" >&2
  echo "test.sh: the release, the fuzz or the thread checker's build failed" >&2
  exit 1
fi
trap - EXIT

ctest --test-dir build/fuzz --output-on-failure -j "$jobs"
# The launch-and-quit series and the runs driven by real key presses (the two walks, the
# screen-fit run, the second start, the quit with a box open, the close and the quit, the
# damaged last job, the damaged settings files, the palettes' stacking, the fresh start, the
# keys of the fields, what keys close, the keys of every box, the errors told on the screen and
# the end of the session under the program, the display lost during a generation or an
# import, the left column's pages)
# already ran in the sanitizer build above;
# once is enough (the key presses' timing does not survive the thread checker's slowness).
scale=$(scripts/test-time-scale.sh build/tsan "$gui_jobs")
echo "test.sh: the thread checker's tests' time limits scaled by $scale"
TROVANE_TEST_TIME_SCALE=$scale scripts/ctest-on-displays.sh "$gui_jobs" --test-dir build/tsan --output-on-failure -j "$gui_jobs" \
  -E "pdfhost_(launchquit|imposefrommenus|wholewalk|screenfit|startagain|quitwithbox|closeandquit|damagedlastjob|settingsfiles|palettestack|freshstart|fieldkeys|keysclose|boxkeys|saidonscreen|sessionend|generationdisplayloss|importdisplayloss|leftcolumn)"
