# Sourced by the scripts that start private servers for the tests.
#
#   stop_by_pid PID
#
# Ends one child of the calling shell by its process id: SIGTERM first, then,
# when it is still running after five seconds, SIGKILL; then reaps it. A
# server stuck in its shut-down thus never holds a test up. An empty PID or
# one already gone does nothing.
#
#   stop_with_children PID
#
# Ends a compositor that starts servers of its own (XWayland): the process
# first, which asks its children to end, then each child it had by pid.

# True while the process exists and has not ended (an ended child waiting to
# be reaped shows the state Z).
vorn_pid_running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  case "${stat##*) }" in Z*) return 1 ;; esac
  return 0
}

stop_by_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 100); do
    vorn_pid_running "$pid" || break
    sleep 0.05
  done
  if vorn_pid_running "$pid"; then
    echo "$(basename "$0"): pid $pid did not end on SIGTERM; killing it" >&2
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  return 0
}

stop_with_children() {
  local pid=$1 children=""
  [ -n "$pid" ] && children=$(ps -o pid= --ppid "$pid" 2>/dev/null)
  stop_by_pid "$pid"
  for child in $children; do stop_by_pid "$child"; done
}
