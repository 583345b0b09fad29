#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with; quick when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libwxgtk3.2-dev libgtk-3-dev librsvg2-common
  libqpdf-dev qpdf
  libfontconfig-dev libfreetype-dev libharfbuzz-dev libglib2.0-dev fonts-dejavu-core
  libpoppler-cpp-dev libpoppler-private-dev poppler-utils ghostscript
  libgoogle-perftools-dev
  libgtest-dev libgmock-dev libbenchmark-dev mupdf-tools
  clang libclang-rt-14-dev lld
  xvfb xauth libxtst-dev
  imagemagick x11-utils
  locales
  gdb # the tests' watchdog prints a hung test's threads with it
)

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number tests run once under a locale whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
