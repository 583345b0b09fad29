#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with; quick when all are there.
# Usage: setup-packages.sh [--build]
#   --build  only what the sanitizer and the release builds need, so that the test command can
#            start building while the rest (the fuzz build's compiler, the tests' tools) comes.
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config lld
  procps # the test command finds the builds' processes with pgrep
  libwxgtk3.2-dev libgtk-3-dev
  libqpdf-dev qpdf
  libfontconfig-dev libfreetype-dev libharfbuzz-dev libglib2.0-dev
  libpoppler-cpp-dev libpoppler-private-dev
  libgoogle-perftools-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxtst-dev fonts-dejavu-core
)
other_packages=(
  librsvg2-common
  poppler-utils ghostscript mupdf-tools
  clang libclang-rt-14-dev
  llvm # its symbolizer names the functions in the stack of a fuzz run's failing input
  xvfb xauth
  imagemagick x11-utils
  locales
  gdb # the tests' watchdog prints a hung test's threads with it
)

packages=("${build_packages[@]}")
[ "${1:-}" = "--build" ] || packages+=("${other_packages[@]}")

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = "--build" ] && exit 0

# The number tests run once under a locale whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
