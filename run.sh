#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program, installs it into install/ and
# starts the host program with the plug-in: ./run.sh [FILE.pdf ...]
set -euo pipefail

case "${1:-}" in
  -h | --help)
    cat <<'USAGE'
Usage: ./run.sh [FILE.pdf ...]
Installs the packages the program needs, makes a release build, installs it into install/
and starts the host program with the given PDF documents open (without one, a sample PDF of
numbered pages) and the plug-in's main window shown. Imposed PDFs are saved in the current
folder. Without a display it runs on a virtual one.
USAGE
    exit 0 ;;
esac

caller_dir=$(pwd)
cd "$(dirname "$0")"
root=$(pwd)

scripts/setup-packages.sh

scripts/build-release.sh

# The layout an installer makes: the program folder, the data folder and the machine-wide
# settings that name both.
install="$root/install"
cmake --install build/release --prefix "$install"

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

# Imposed PDFs are saved where the user started the program.
arguments=(--launch --output-dir "$caller_dir")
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
