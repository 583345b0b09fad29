#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program, installs it into install/ and
# starts the host program with the plug-in: ./run.sh [FILE.pdf ...]
set -euo pipefail
caller_dir=$(pwd)
cd "$(dirname "$0")"
root=$(pwd)

scripts/setup-packages.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTROVANE_TESTS=OFF
cmake --build build/release -j "$(nproc)" --target pdfhost trovane_plugin trovane_make_sample_pdf

plugin=$(find build/release -name Trovane.api -type f | head -n 1)
if [ -z "$plugin" ]; then
  echo "run.sh: the build made no Trovane.api" >&2
  exit 1
fi

# The layout an installer makes: the program folder, the data folder and the machine-wide
# settings that name both.
install="$root/install"
mkdir -p "$install/program" "$install/data/Samples" "$install/data/Templates" "$install/settings"
cp build/release/platform/pdfhost/pdfhost "$install/program/"
cp "$plugin" "$install/program/Trovane.api"
find resources -maxdepth 2 -name '*.lng' -exec cp {} "$install/program/" \;
cat > "$install/settings/machine.ini" <<INI
[Path]
Program Path=$install/program/
Data Path=$install/data/
INI

files=()
for file in "$@"; do
  case "$file" in
    /*) files+=("$file") ;;
    *) files+=("$caller_dir/$file") ;;
  esac
done
if [ "${#files[@]}" -eq 0 ]; then
  sample="$install/data/Samples/Sample.pdf"
  build/release/platform/pdfhost/trovane_make_sample_pdf "$sample" 8
  files=("$sample")
fi

arguments=(--launch)
for file in "${files[@]}"; do
  arguments+=(--open "$file")
done

export TROVANE_SETTINGS_DIR="$install/settings"
# Palette windows are placed by screen position, which needs X11 rather than Wayland.
export GDK_BACKEND="${GDK_BACKEND:-x11}"
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no display; running on a virtual one (Ctrl-C ends the program)" >&2
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$install/program/pdfhost" "${arguments[@]}"
fi
exec "$install/program/pdfhost" "${arguments[@]}"
