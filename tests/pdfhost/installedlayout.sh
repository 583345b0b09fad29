# Sourced by the host program's script tests: a virtual display when there is none, and in
# $work, removed at exit, the layout an installer makes: program and data folders and the
# machine-wide settings that name them. Every wait's limit is scaled (scaled N).
source "$(dirname "${BASH_SOURCE[0]}")/../support/testtimescale.sh"
# The display the test command's pool hands out ("id:NUMBER,slots:1"): on a shared display
# another test's main window would be taken for this one's.
if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]; then
  allocated=${CTEST_RESOURCE_GROUP_0_DISPLAYS#*id:}
  export DISPLAY=":${allocated%%,*}"
fi
if [ -z "${DISPLAY:-}" ]; then
  # -r: no key repeats (scripts/ctest-on-displays.sh says why).
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset -r" "$0" "$@"
fi

work=$(mktemp -d)

# A display resets once its last client has gone, and a program that connects while it resets
# is cut off before its first window: a client of the script's own holds the display between
# the program's runs. It counts once it has read the root window.
hold_display() {
  local attempt
  for attempt in 1 2 3; do
    : > "$work/holder.txt"
    xprop -root -spy _TROVANE_HOLD > "$work/holder.txt" 2>&1 &
    display_holder=$!
    local end
    end=$(deadline 2)
    while [ "$SECONDS" -le "$end" ]; do
      [ -s "$work/holder.txt" ] && break
      pause 0.02
    done
    still_runs "$display_holder" && return 0
  done
}
leave_layout() {
  kill "${display_holder:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap leave_layout EXIT
hold_display
mkdir -p "$work/program" "$work/data/Samples" "$work/data/Templates" "$work/settings"
printf '[Path]\nProgram Path=%s/program/\nData Path=%s/data/\n' "$work" "$work" > "$work/settings/machine.ini"
export TROVANE_SETTINGS_DIR="$work/settings"
# Every window on the display with its title, as xwininfo lists them, in $tree. A window that
# goes while xwininfo walks the tree ends the walk with an error and a list cut short, where a
# window still shown was missing: the walk is taken again. No process but xwininfo's: a wait
# looks many times a second, and on a loaded machine each process costs more than the look.
read_window_tree() {
  local attempt
  for attempt in 1 2 3 4 5; do
    tree=$(xwininfo -root -tree 2>/dev/null) && return 0
    pause 0.05
  done
}

# The same, printed.
window_tree() {
  read_window_tree
  # Printed by a process of its own: a reader that has seen enough (grep -q) may close the pipe
  # early, which would end the shell that prints it.
  cat <<< "$tree" || true
}

# The desktop's list of recent files, which the program's file history writes, is the run's
# own, as a user's home is: the tests run side by side would each read the others' writes.
export XDG_DATA_HOME="$work/desktop"
mkdir -p "$XDG_DATA_HOME"
export GDK_BACKEND=x11
# The toolkit keeps its allocations to the end of the process; they are not what this checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
