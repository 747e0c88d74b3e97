# Sourced by the scripts that start private servers for the tests.
#
#   run_showing_log NAME LOG LINES WHAT -- command [args...]
#
# Runs the command. When it fails, prints the last LINES lines of the
# server's LOG under a line naming the script (NAME), the command's status
# and the log (WHAT), so the test output shows what the server did. Returns
# the command's status.
run_showing_log() {
  local name=$1 log=$2 lines=$3 what=$4
  shift 4
  [ "${1:-}" = -- ] && shift
  "$@"
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "$name: the command ended with $status; the end of $what:" >&2
    tail -n "$lines" "$log" >&2
  fi
  return "$status"
}
