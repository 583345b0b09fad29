#!/usr/bin/env bash
# The release build of the program that run.sh installs and starts, in build/release: every
# source compiled on its own, as a user's machine compiles it. The test command builds it too,
# so that a source that builds only beside another (in a combined source of the test builds)
# fails there, not on the user's machine.
# Usage: build-release.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTROVANE_TESTS=OFF
cmake --build build/release -j "${1:-$(nproc)}"
