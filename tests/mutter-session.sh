# Sourced by tests/with-x.sh and tests/wayland/with-mutter-wayland.sh:
# GNOME's window manager on a private X server, and its private session bus.
#
#   start_mutter_x11 TMP
#
# Starts a private session bus (its address exported to the caller's
# command and to mutter alone) and mutter as the X11 window manager of
# $DISPLAY, with its settings in memory. Sets bus_pid and wm_pid for the
# caller's cleanup, which ends both by pid. mutter takes a moment after it
# has claimed the screen before it manages windows: this returns once a
# probe window has been managed (mutter gave it a frame), within 20 s, and
# fails with mutter's log otherwise.

# shellcheck source=wm-manages.sh
. "$(dirname "${BASH_SOURCE[0]}")/wm-manages.sh"

start_private_bus() {
  local tmp=$1
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/bus.sock" --print-address=5 5>"$tmp/bus" >"$tmp/bus.log" 2>&1 &
  bus_pid=$!
  for _ in $(seq 1 200); do
    [ -s "$tmp/bus" ] && break
    kill -0 "$bus_pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! [ -s "$tmp/bus" ]; then
    echo "with-x: the private session bus did not start" >&2
    cat "$tmp/bus.log" >&2
    return 1
  fi
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$tmp/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

# Waits until mutter (process $1) manages windows on $DISPLAY (see
# wm-manages.sh), showing its log ($2) when it does not.
wait_mutter_manages() {
  wait_wm_manages "$1" "$2" mutter
}

start_mutter_x11() {
  local tmp=$1
  command -v mutter >/dev/null || { echo "with-x: mutter is not installed" >&2; return 1; }
  start_private_bus "$tmp" || return 1
  GSETTINGS_BACKEND=memory mutter --x11 --replace --sm-disable >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  wait_mutter_manages "$wm_pid" "$tmp/wm.log"
}
