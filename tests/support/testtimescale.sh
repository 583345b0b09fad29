# Sourced by the test scripts: scaled BASE prints BASE seconds (or a count of waits) times the
# tests' one factor, TROVANE_TEST_TIME_SCALE (scripts/test-time-scale.sh; 1 when not set),
# rounded up. Every time limit of a script is such a base: it only catches a hang.
scaled() {
  awk -v base="$1" -v scale="${TROVANE_TEST_TIME_SCALE:-1}" \
    'BEGIN { s = base * scale; print (s == int(s) ? s : int(s) + 1) }'
}
