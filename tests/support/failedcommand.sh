# Sourced by the test scripts that end on the first command that fails (set -Eeuo pipefail):
# report_failed_commands NAME has such an end say which command failed, with its status, its
# file and line and the functions it was called through. A line number alone pointed into
# whichever sourced file defined the function, and read as a line of the script.
report_failed_commands() {
  failed_command_script=$1
  trap failed_command ERR
}

failed_command() {
  local status=$? i
  echo "$failed_command_script: ${BASH_SOURCE[1]##*/}:${BASH_LINENO[0]}: '$BASH_COMMAND' ended with $status" >&2
  for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do
    echo "$failed_command_script:   in ${FUNCNAME[i]}, called from ${BASH_SOURCE[i + 1]##*/}:${BASH_LINENO[i]}" >&2
  done
}
