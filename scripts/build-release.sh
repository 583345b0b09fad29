#!/usr/bin/env bash
# The release build of the program that run.sh installs and starts, in build/release: every
# source compiled on its own, as a user's machine compiles it. The test command builds it too,
# so that a source that builds only beside another (in a combined source of the test builds)
# fails there, not on the user's machine.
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
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTROVANE_TESTS=OFF -DTROVANE_WERROR="$werror"
cmake --build "$folder" -j "${1:-$(nproc)}"
