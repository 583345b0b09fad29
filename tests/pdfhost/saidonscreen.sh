#!/usr/bin/env bash
# What the user is told on the screen, not only on the terminal, as the installed program is
# started as run.sh starts it:
#  1. A broken install (the installer's machine.ini missing, empty, a folder, a named pipe,
#     random bytes, a program folder not in UTF-8 or not there, over 1 MB, unreadable): the
#     host's box says that the program is not properly installed and names the file and what
#     is wrong with it; Escape, Return or Alt+F4 answers it, the program ends with status 1
#     without a main window, and the file is left as it was.
#  2. A PDF that cannot be read, given with --open: the host's box names it and the cause
#     before the main window opens; the program then starts as usual. Imported through
#     File > Import PDF..., it is told by the import's box and then by the host's cause.
#  3. The imposed PDF saved into a read-only and into a full folder: a box tells of it, and
#     the host's log names the file and the system's reason.
# The host's box shows its one argument: the text is read from the box program's command
# line while the box is on the screen.
# Usage: saidonscreen.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png

prefix="$work/install"
cmake --install "$build" --prefix "$prefix" > /dev/null
export TROVANE_SETTINGS_DIR="$prefix/settings"
machine="$prefix/settings/machine.ini"
cp "$machine" "$work/machine.ini.good"
"$makepdf" "$work/Numbers.pdf" 4
mkdir -p "$work/out"

# The program started as run.sh starts it, without a script: FILE open in the host.
start_plain() {
  : > "$work/log.txt"
  timeout "$(scaled 600)" "$prefix/program/pdfhost" --launch --output-dir "${2:-$work/out}" --open "$1" \
    --log "$work/log.txt" 2> >(tee -a "$work/terminal.txt" >&2) &
  host=$!
  trap 'kill "$host" 2>/dev/null || true; [ -z "${on_exit:-}" ] || "$on_exit"; leave_layout' EXIT
}

# The host's box on the screen: its id in $box, its text in $box_text.
wait_for_host_box() {
  local pid
  wait_for_titled "pdfhost"
  box=$window
  pid=$(pgrep -f "^$prefix/program/pdfhostalert " | head -n 1 || true)
  [ -n "$pid" ] || fail "$1: a box titled pdfhost but no box program"
  box_text=$(tr '\0' '\n' < "/proc/$pid/cmdline" | tail -n +2)
}

# Answers the box with KEY, the pointer over it (no window manager); the box must go.
answer_box() {
  measure "$box"
  press "move:$((left + width / 2)),$((top + height / 2))" wait:300 "key:$1"
  local end
  end=$(deadline 30)
  while [ "$SECONDS" -le "$end" ]; do
    shown "$box" || return 0
    pause 0.1
  done
  fail "the box stayed open after $1"
}

expect_text() {
  local what=$1
  shift
  for words in "$@"; do
    grep -qF -- "$words" <<< "$box_text" || fail "$what: the box does not say \"$words\": $box_text"
  done
}


# ---- 1. A broken install ----
damage_missing() { rm -f "$machine"; }
damage_empty() { : > "$machine"; }
damage_folder() { rm -f "$machine"; mkdir "$machine"; }
damage_pipe() { rm -f "$machine"; mkfifo "$machine"; }
damage_random() { head -c 4096 /dev/urandom > "$machine"; }
damage_large() { awk 'BEGIN {print "[Path]"; for (i = 0; i < 40000; i++) printf "Entry %d=%040d\n", i, i}' > "$machine"; }
damage_unreadable() { chmod 000 "$machine"; }
damage_notutf8() { printf '[Path]\nProgram Path=%s/program\xe9/\nData Path=%s/data/\n' "$work" "$work" > "$machine"; }
damage_nofolder() { printf '[Path]\nProgram Path=%s/gone/\nData Path=%s/data/\n' "$work" "$work" > "$machine"; }
restore_machine() { rm -rf "$machine"; cp "$work/machine.ini.good" "$machine"; }

forms=("missing|is missing" "empty|names no program folder" "folder|is a folder" "pipe|is not a regular file"
       "random|holds lines that are not UTF-8 text" "notutf8|holds lines that are not UTF-8 text"
       "nofolder|/gone/\" that the settings file" "large|is larger than 1 MB")
# Root reads any file whatever its mode.
if [ "$(id -u)" -ne 0 ]; then
  forms+=("unreadable|cannot be read: Permission denied")
else
  echo "saidonscreen: SKIPPED the unreadable machine.ini: root reads it whatever its mode"
fi
key=escape
for form in "${forms[@]}"; do
  name=${form%%|*} cause=${form#*|}
  restore_machine
  "damage_$name"
  rm -f "$work/machine.ini.before"
  [ ! -f "$machine" ] || cp "$machine" "$work/machine.ini.before"
  start_plain "$work/Numbers.pdf"
  wait_for_host_box "machine.ini $name"
  [ "$name" = missing ] && import -window root "$artifacts/broken-install.png"
  expect_text "machine.ini $name" "Trovane is not properly installed. Reinstall It!" "\"$machine\"" "$cause"
  find_window
  [ -z "$window" ] || fail "machine.ini $name: a main window beside the box"
  answer_box "$key"
  wait_for_host_end "machine.ini $name" 60 1
  grep -q "^alert: Trovane is not properly installed" "$work/log.txt" || fail "machine.ini $name: no alert in the log"
  case $key in escape) key=return ;; return) key=alt+f4 ;; *) key=escape ;; esac
  check_terminal "machine.ini $name"
  # A file the program refuses is left exactly as it was.
  [ ! -f "$work/machine.ini.before" ] || cmp -s "$machine" "$work/machine.ini.before" ||
    fail "machine.ini $name: the refused file was changed"
done
restore_machine

# ---- 2. A truncated PDF given with --open ----
head -c 1000 "$work/Numbers.pdf" > "$work/Cut short.pdf"
printf '[main]\nstart=0\nclose=1\nqsave=0\n' > "$prefix/settings/user.ini"
start_plain "$work/Cut short.pdf"
wait_for_host_box "a truncated PDF"
import -window root "$artifacts/truncated-pdf.png"
expect_text "a truncated PDF" "\"$work/Cut short.pdf\"" "is damaged and cannot be read as a PDF document"
answer_box escape
wait_for_main_window
check_terminal "a truncated PDF"

# The same file through File > Import PDF...: one box, the host's, which names the file and
# the cause that came while the import still ran; no plain "cannot be read" box after it.
# Typed in the dialog under a name of lower-case letters and digits, keys the input driver
# sends without Shift.
error_title=$(sed -n 's/^MSG\/ERROR=//p' "$prefix/program/TrovaneEN.lng")
typed=/tmp/trovaneimport$$
mkdir -p "$typed"
cp "$work/Cut short.pdf" "$typed/cut.pdf"
remove_typed() { rm -rf "$typed"; }
on_exit=remove_typed
point_at_window
press focus
choose f i
wait_for_titled "$(sed -n 's/^MSG\/OPEN=//p' "$prefix/program/TrovaneEN.lng")"
keys=()
for (( i = 0; i < ${#typed}; i++ )); do keys+=("key:${typed:i:1}"); done
press "${keys[@]}" key:/ key:c key:u key:t key:. key:p key:d key:f wait:300 key:return
wait_for_titled "$error_title"
snapshot "import-truncated-pdf" "$window"
box=$window
answer_box escape
wait_gone "$error_title" "an import of a truncated PDF: a second box followed the host's"
check_terminal "an import of a truncated PDF"
rm -rf "$typed"
on_exit=""
kill "$host"
wait_for_host_end "a truncated PDF"

# ---- 3. The imposed PDF saved into a read-only and a full folder ----
# A file system of its own for each: a read-only folder by its mode only stops a user who is
# not root, and a full disk needs a small file system.
mounted=()
unmount_all() { for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done; }
on_exit=unmount_all
make_folder() {
  local folder="$work/$1" options=$2
  mkdir -p "$folder"
  if mount -t tmpfs -o "$options" tmpfs "$folder" 2>/dev/null; then
    mounted+=("$folder")
    return 0
  fi
  if [ "$1" = readonly ] && [ "$(id -u)" -ne 0 ]; then
    chmod 555 "$folder"
    return 0
  fi
  return 1
}
folders=()
if make_folder readonly "ro,size=1m"; then folders+=("readonly|Read-only file system|Permission denied"); else
  echo "saidonscreen: SKIPPED the read-only folder: no file system could be mounted read-only here"; fi
if make_folder full "size=64k"; then
  head -c 1048576 /dev/zero > "$work/full/filler" 2>/dev/null || true
  folders+=("full|No space left on device|No space left on device")
else
  echo "saidonscreen: SKIPPED the full folder: no small file system could be mounted here"
fi
# The job of the open document, and the result box after the generation.
printf '[main]\nstart=1\nclose=0\nqsave=0\n' > "$prefix/settings/user.ini"
for entry in "${folders[@]}"; do
  IFS='|' read -r name reason other <<< "$entry"
  start_plain "$work/Numbers.pdf" "$work/$name"
  wait_for_main_window
  point_at_window
  press key:ctrl+g
  wait_for_titled "Error"
  snapshot "save-$name" "$window"
  grep -E "error: .*\"$work/$name/[^\"]*\": ($reason|$other)" "$work/log.txt" > /dev/null ||
    fail "$name folder: the host's log does not name the file and the reason: $(grep error: "$work/log.txt")"
  box=$window
  answer_box escape
  [ -z "$(ls -A "$work/$name" | grep -v '^filler$' || true)" ] || fail "$name folder: something was left in it"
  kill "$host" 2>/dev/null || true
  wait "$host" 2>/dev/null || true
  host=""
  check_terminal "$name folder"
done
echo "saidonscreen: the broken install, the unreadable PDF and the refused saves are told on the screen"
