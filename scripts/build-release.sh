#!/usr/bin/env bash
# The release build of the program that run.sh installs and starts, in build/release. Each
# library builds as the same few combined sources as in the test builds (cmake/Unity.cmake):
# the toolkit's headers, parsed once per combined source, not once per file, were three
# quarters of the build's time. The test command makes this build too, so that what a user's
# machine compiles is what it compiled, with the release build's optimiser and its warnings.
# With --werror (the test command), the same build with warnings as errors, in a folder of its
# own: a build that is already current has compiled nothing that warned, so its check cannot
# pass for want of a compiler's output; and the user's build/release, which a newer compiler's
# new warning must not stop, is not rebuilt for another flag.
# Usage: build-release.sh [--werror] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build/release werror=OFF
if [ "${1:-}" = "--werror" ]; then
  folder=build/release-werror werror=ON
  shift
fi
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DTROVANE_TESTS=OFF -DTROVANE_WERROR="$werror"
cmake --build "$folder" -j "${1:-$(nproc)}"
