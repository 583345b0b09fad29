#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup-packages.sh

jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTROVANE_SANITIZE=ON -DTROVANE_WERROR=ON -DTROVANE_BENCH=ON
cmake --build build/test -j "$jobs"

# Fuzz targets: the project's code instrumented by clang, each run for a short bounded time.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTROVANE_TESTS=OFF -DTROVANE_FUZZ=ON
cmake --build build/fuzz -j "$jobs" --target trovane_fuzzers

# The threads under ThreadSanitizer: only the suites where two threads meet (the job check's
# thread, the bridge, its GUI side, the host program and end-to-end runs). The whole build, so
# that the end-to-end runs can install the program with everything it brings.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTROVANE_TSAN=ON -DTROVANE_WERROR=ON
cmake --build build/tsan -j "$jobs"

# Windows need displays: each test that opens windows gets a virtual X server of its own.
# Such tests mostly wait for the server, so twice as many tests as cores run at once.
gui_jobs=$((jobs * 2))
scripts/ctest-on-displays.sh "$gui_jobs" --test-dir build/test --output-on-failure -j "$gui_jobs" -LE wholesuite
# Each GUI suite once more, whole in one process, several side by side: what one test leaves
# for the next (a window, a loop, a freed object) shows only there.
scripts/ctest-on-displays.sh "$gui_jobs" --test-dir build/test --output-on-failure -j "$gui_jobs" -L wholesuite
ctest --test-dir build/fuzz --output-on-failure -j "$jobs"
# The launch-and-quit series and the runs driven by real key presses (the two walks, the
# screen-fit run, the second start, the quit with a box open, the close and the quit, the
# damaged last job, the damaged settings files, the palettes' stacking, the fresh start, the
# keys of the fields, what keys close, the keys of every box and the errors told on the screen)
# already ran in the sanitizer build above;
# once is enough (the key presses' timing does not survive the thread checker's slowness).
scripts/ctest-on-displays.sh "$gui_jobs" --test-dir build/tsan --output-on-failure -j "$gui_jobs" \
  -E "pdfhost_(launchquit|imposefrommenus|wholewalk|screenfit|startagain|quitwithbox|closeandquit|damagedlastjob|settingsfiles|palettestack|freshstart|fieldkeys|keysclose|boxkeys|saidonscreen)"
