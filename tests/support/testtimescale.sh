# Sourced by the test scripts: scaled BASE prints BASE seconds (or a count of waits) times the
# tests' one factor, TROVANE_TEST_TIME_SCALE (scripts/test-time-scale.sh; 1 when not set),
# rounded up. Every time limit of a script is such a base: it only catches a hang.
scaled() {
  awk -v base="$1" -v scale="${TROVANE_TEST_TIME_SCALE:-1}" \
    'BEGIN { s = base * scale; print (s == int(s) ? s : int(s) + 1) }'
}

# deadline BASE prints the shell's clock ($SECONDS) at which a wait of BASE seconds (scaled)
# that starts now ends. A wait is bounded by that clock, not by a count of looks: on a loaded
# machine a look costs far more than the pause between two, and a count of looks meant for two
# minutes ran for most of an hour.
deadline() { echo $((SECONDS + $(scaled "$1"))); }

# pause SECONDS waits without starting a process: a wait looks several times a second, and each
# process started costs a fork and an exec, which on a loaded machine cost far more than the
# look itself. It reads, with a time limit, a pipe that never brings anything.
exec {pause_fd}<> <(:)
pause() { read -rt "$1" -u "$pause_fd" _ || true; }

# still_runs PID: whether the process PID still runs, read from its state. A signal's test
# (kill -0) also answers yes for a process that has ended and that its parent has not collected
# yet, which a wait would take for a hang. No process started: the read is the shell's own.
still_runs() {
  local stat=""
  [ -n "$1" ] || return 1
  read -r stat 2> /dev/null < "/proc/$1/stat" || return 1
  # The state follows the program's name, which stands in parentheses and may hold spaces.
  stat=${stat##*) }
  [ "${stat%% *}" != Z ] && [ "${stat%% *}" != X ]
}
