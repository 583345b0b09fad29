# Sourced by the host program's script tests: a virtual display when there is none, and in
# $work, removed at exit, the layout an installer makes: program and data folders and the
# machine-wide settings that name them.
# The display the test command's pool hands out ("id:NUMBER,slots:1"): on a shared display
# another test's main window would be taken for this one's.
if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]; then
  allocated=${CTEST_RESOURCE_GROUP_0_DISPLAYS#*id:}
  export DISPLAY=":${allocated%%,*}"
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/data/Samples" "$work/data/Templates" "$work/settings"
printf '[Path]\nProgram Path=%s/program/\nData Path=%s/data/\n' "$work" "$work" > "$work/settings/machine.ini"
export TROVANE_SETTINGS_DIR="$work/settings"
export GDK_BACKEND=x11
# The toolkit keeps its allocations to the end of the process; they are not what this checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
