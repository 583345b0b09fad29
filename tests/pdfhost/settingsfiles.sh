#!/usr/bin/env bash
# Settings files as a user may find them, damaged by hand or grown huge: the installed program
# tells once, in its own box, which file it mended or refused, and never shows the toolkit's
# assertion or log boxes, at start or at exit.
#  1. A user.ini with a repeated group and entries without a name, started twice: the first
#     start tells of the mended file, which is clean from then on; the second start is quiet.
#  2. A 20 MB PageSize.ini with the sheet-size palette open from the start: the file is
#     refused at once, the box names it, and the palette opens.
#  3. A user.ini another program saved in UTF-16, started twice: read in its encoding (its
#     settings hold: no question to save at the quit), written back in UTF-8 at the end, and
#     neither start has a box.
#  4. A user.ini that is a pipe: a box names it at start, nothing holds the start or the quit,
#     and the pipe is left as it is.
#  5. A read-only user.ini: a box says so at start, and after a session whose end writes the
#     settings (the main window's place, which the file lacks) the file is the same, byte for
#     byte and inode; made writable again, the next session's end does write it.
#  6. A damaged user.ini and machine.ini: the box names where each was kept, the kept files
#     hold the damaged bytes as they were, and the mended ones only what the program reads.
# Usage: settingsfiles.sh BUILD_DIR MAKE_SAMPLE_PDF INPUT_DRIVER ARTIFACT_DIR
set -Eeuo pipefail
build=$1 makepdf=$2 driver=$3 artifacts=$4

source "$(dirname "$0")/hostsession.sh"
rm -f "$artifacts"/*.png

# The names of the shown windows that are not pop-ups, one a line, empty for a window without.
shown_names() {
  local ids
  ids=$(shown_windows | awk '$6 == "no" {printf "%s ", $1}')
  { xwininfo -root -children 2>/dev/null || true; } | awk -v ids="$ids" '
    BEGIN {n = split(ids, list, " "); for (i = 1; i <= n; i++) want[list[i]] = 1}
    $1 in want {print (match($0, /"[^"]*"/) ? substr($0, RSTART + 1, RLENGTH - 2) : "")}'
}

# Only the program's own windows: the main window, the start-up wait, palettes (no name), the
# toolkit's hidden helpers named after the program, and its message box ("Warning"). The
# toolkit's assertion box and log boxes are none of these.
only_own_windows() {
  local strange
  strange=$(shown_names | grep -v -e '^$' -e '^Trovane Duzudid' -e '^Trovane$' -e '^Warning$' || true)
  [ -z "$strange" ] || fail "$1: windows that are not the program's own: $strange"
}

# Waits for the program's message box; leaves its id in $box.
wait_for_box() {
  box=""
  local end
  end=$(deadline 30)
  while [ "$SECONDS" -le "$end" ]; do
    box=$({ xwininfo -root -children 2>/dev/null || true; } | awk '/"Warning":/ {print $1; exit}')
    [ -n "$box" ] && shown "$box" && return 0
    box=""
    pause 0.1
  done
  fail "$1"
}

# Answers the box with Return, given with the pointer over it (no window manager).
answer_box() {
  measure "$box"
  press "move:$((left + width / 2)),$((top + height / 2))" wait:300 key:return
  local end
  end=$(deadline 30)
  while [ "$SECONDS" -le "$end" ]; do
    shown "$box" || return 0
    pause 0.1
  done
  fail "the box did not close"
}

# The File menu opens with Alt+F: no modal box stands in the way.
menu_opens() {
  local before opened=""
  point_at_window
  before=$(popups)
  press key:alt+f
  local end
  end=$(deadline 30)
  while [ "$SECONDS" -le "$end" ]; do
    opened=$(new_menu "$before")
    [ -n "$opened" ] && break
    pause 0.1
  done
  [ -n "$opened" ] || fail "$1"
  press key:escape
}

user_ini() { echo "$prefix/settings/user.ini"; }

# ---- 1. A damaged user.ini, started twice ----
start_host 8 '[main]\nstart=0\n[windows]\n=1,2,3,4,0,1,0\n[main]\nclose=0\n=junk\nno equals here\n'
wait_for_box "no box told of the damaged user.ini"
snapshot damaged-user-ini "$box"
only_own_windows "first start"
answer_box
menu_opens "the main window took no keys after the box"
only_own_windows "first start, after the box"
ini=$(user_ini)
[ "$(grep -c '^\[main\]' "$ini")" -eq 1 ] || fail "user.ini keeps a repeated group: $(cat "$ini")"
! grep -q '^=' "$ini" || fail "user.ini keeps an entry without a name: $(cat "$ini")"
! grep -q '^no equals' "$ini" || fail "user.ini keeps a line without '=': $(cat "$ini")"
grep -q '^close=0' "$ini" || fail "user.ini lost what it held: $(cat "$ini")"
quit_host 60
[ "$(grep -c '^\[main\]' "$ini")" -eq 1 ] && ! grep -q '^=' "$ini" || fail "the exit wrote the damage back"

launch_host
menu_opens "a box stood over the second start"
only_own_windows "second start"
quit_host 60

# ---- 2. A PageSize.ini of 20 MB, the sheet-size palette open from the start ----
# Installed anew, then the data folder's file replaced, as a user would find it.
cmake --install "$build" --prefix "$prefix" > /dev/null
sizes="$prefix/data/PageSize.ini"
awk 'BEGIN {print "[page sizes]"; for (i = 0; i < 860000; i++) printf "Size %d=210,297,1,0\n", i}' > "$sizes"
size=$(stat -c %s "$sizes")
[ "$size" -gt 20000000 ] || fail "the test file has only $size bytes"
printf '[main]\nstart=0\nclose=1\n[panels]\n3601=-1\n' > "$(user_ini)"
launch_host
wait_for_box "no box told of the refused PageSize.ini"
snapshot large-page-sizes "$box"
only_own_windows "large PageSize.ini"
answer_box
menu_opens "the main window took no keys after the box"
palettes=$(shown_windows | awk -v main="$window" '$6 == "no" && $1 != main' | wc -l)
[ "$palettes" -ge 1 ] || fail "the sheet-size palette is not shown"
snapshot large-page-sizes-palette
[ "$(stat -c %s "$sizes")" -eq "$size" ] || fail "the refused PageSize.ini was changed"
quit_host 60

# No box stands over the main window a while after the start.
no_box() {
  pause 2
  [ -z "$({ xwininfo -root -children 2>/dev/null || true; } | awk '/"Warning":/')" ] || fail "$1"
}

# ---- 3. A user.ini in UTF-16 with its byte-order mark, started twice ----
cmake --install "$build" --prefix "$prefix" > /dev/null
ini=$(user_ini)
printf '[main]\r\nstart=0\r\nclose=1\r\nqsave=0\r\n' | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$ini"
launch_host
no_box "a box stood over the start with a user.ini in UTF-16"
only_own_windows "user.ini in UTF-16"
quit_host 60
iconv -f UTF-8 -t UTF-8 "$ini" > /dev/null || fail "user.ini was not written back in UTF-8"
[ "$(tr -d '\000' < "$ini" | wc -c)" -eq "$(stat -c %s "$ini")" ] || fail "user.ini kept UTF-16: $(cat -A "$ini")"
grep -q '^qsave=0' "$ini" && grep -q '^close=1' "$ini" || fail "user.ini lost what it held: $(cat -A "$ini")"
launch_host
no_box "a box stood over the second start"
quit_host 60

# ---- 4. A user.ini that is a pipe: the installer's settings hold the run ----
printf '[main]\nstart=0\nqsave=0\n' >> "$prefix/settings/machine.ini"
rm -f "$ini"
mkfifo "$ini"
launch_host
wait_for_box "no box named the user.ini that is a pipe"
snapshot pipe-user-ini "$box"
answer_box
menu_opens "the main window took no keys after the box"
quit_host 60
[ -p "$ini" ] || fail "the quit replaced the user.ini that is a pipe"
check_terminal "user.ini in UTF-16 or a pipe"

# ---- 5. A read-only user.ini ----
rm -f "$ini"
printf '[main]\nstart=0\nclose=1\nqsave=0\n' > "$ini"
chmod 444 "$ini"
before_inode=$(stat -c %i "$ini")
cp "$ini" "$work/user.ini.before"
launch_host
wait_for_box "no box told of the read-only user.ini"
snapshot read-only-user-ini "$box"
answer_box
menu_opens "the main window took no keys after the box"
quit_host 60
cmp -s "$ini" "$work/user.ini.before" || fail "the read-only user.ini was changed: $(cat "$ini")"
[ "$(stat -c %i "$ini")" = "$before_inode" ] || fail "the read-only user.ini was replaced by another file"
! compgen -G "$ini~*" > /dev/null || fail "a temporary file was left beside the read-only user.ini"
chmod 644 "$ini"
launch_host
quit_host 60
! cmp -s "$ini" "$work/user.ini.before" || fail "the session wrote nothing: the read-only case proves nothing"

# ---- 6. A damaged user.ini and machine.ini, kept aside before they are mended ----
machine="$prefix/settings/machine.ini"
{ cat "$machine"; printf '[main]\nqsave=0\nName=Caf\xe9\n=junk\n'; } > "$work/machine.ini.damaged"
printf '[main]\nstart=0\nclose=1\nlastPdfPath=/caf\xe9/\n[junk]\na=b\n' > "$work/user.ini.damaged"
cp "$work/machine.ini.damaged" "$machine"
cp "$work/user.ini.damaged" "$ini"
rm -f "$prefix/settings/"*.damaged*.ini
launch_host
wait_for_box "no box told of the damaged settings files"
snapshot damaged-kept-aside "$box"
answer_box
menu_opens "the main window took no keys after the box"
quit_host 60
cmp "$prefix/settings/user.damaged.ini" "$work/user.ini.damaged" || fail "user.ini was not kept aside as it was"
cmp "$prefix/settings/machine.damaged.ini" "$work/machine.ini.damaged" ||
  fail "machine.ini was not kept aside as it was"
! grep -q -e junk -e '^a=' -e caf "$ini" || fail "the mended user.ini keeps what the program does not read: $(cat "$ini")"
! grep -q -e junk -e '^Name' "$machine" || fail "the mended machine.ini keeps what the program does not read: $(cat "$machine")"
grep -q '^Program\\ Path=' "$machine" || fail "the mended machine.ini lost its program folder: $(cat "$machine")"
check_terminal "read-only and damaged settings files"
echo "settingsfiles: damaged and huge settings files are told once and hold nothing; one in UTF-16" \
  "is read and written back clean, a pipe in its place is named and left as it is, a read-only" \
  "one is never replaced, and damaged ones are kept aside before they are mended"
