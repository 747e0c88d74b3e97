# Sourced by the scripts that start a window manager on a private X server.
#
#   wait_wm_manages PID LOG NAME
#
# Waits until the window manager NAME (process PID) manages windows on
# $DISPLAY: a probe window gets its frame extents from it within 20 s.
# Claiming the screen comes before managing windows, so a window mapped in
# between would be missed. Fails with the window manager's LOG otherwise.

# True once the window manager has given window $1 its frame extents.
managed() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}

wait_wm_manages() {
  local wm_pid=$1 log=$2 name=$3 probe_pid probe="" ok=0
  xev -name vorn-wm-probe -geometry 40x30+5+5 >/dev/null 2>&1 &
  probe_pid=$!
  for _ in $(seq 1 400); do
    kill -0 "$wm_pid" 2>/dev/null || break
    [ -n "$probe" ] || probe=$(xwininfo -name vorn-wm-probe 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    if [ -n "$probe" ] && managed "$probe"; then ok=1; break; fi
    sleep 0.05
  done
  stop_by_pid "$probe_pid"
  if [ "$ok" != 1 ]; then
    echo "$(basename "$0"): $name did not manage a window within 20 s; its log:" >&2
    cat "$log" >&2
    return 1
  fi
}
