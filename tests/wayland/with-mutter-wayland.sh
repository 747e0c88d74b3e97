#!/usr/bin/env bash
# Runs one command in GNOME's Wayland session: mutter as a headless Wayland
# compositor (one virtual monitor, no seat) with the XWayland server it
# starts itself, the way GNOME runs X11 programs. The command sees
# WAYLAND_DISPLAY, DISPLAY and XAUTHORITY of that session, its private
# runtime folder, XDG_SESSION_TYPE=wayland and no GDK_BACKEND, as on such a
# desktop.
#
#   with-mutter-wayland.sh [--] command [args...]
#
# mutter keeps its settings in memory and talks to a private session bus
# only. It starts XWayland at once (not on demand) on a free display number
# of its own choice, which it writes to its log, and its authority file into
# the runtime folder; both are read from there. The command runs once
# mutter manages X11 windows. mutter, its XWayland server and the bus are
# ended by their process ids when the command ends. Exits 77 when mutter or
# XWayland is not installed.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[ "${1:-}" = -- ] && shift

for program in mutter Xwayland; do
  if ! command -v "$program" >/dev/null; then
    echo "with-mutter-wayland: $program is not installed; skipping" >&2
    exit 77
  fi
done

tmp=$(mktemp -d)
runtime="$tmp/runtime"
mkdir -m 0700 "$runtime"
socket=wayland-vorn-test
wm_pid=""
bus_pid=""

# shellcheck source=../stop-by-pid.sh
. "$here/../stop-by-pid.sh"
# shellcheck source=../mutter-session.sh
. "$here/../mutter-session.sh"
# shellcheck source=../run-showing-log.sh
. "$here/../run-showing-log.sh"
# shellcheck source=session-env.sh
. "$here/session-env.sh"
cleanup() {
  # mutter's own child (its XWayland server) is ended by its pid too.
  stop_with_children "$wm_pid"
  stop_by_pid "$bus_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT

start_private_bus "$tmp" || exit 1

env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY -u GDK_BACKEND \
  XDG_RUNTIME_DIR="$runtime" GSETTINGS_BACKEND=memory \
  mutter --wayland --headless --virtual-monitor 1600x1200 --wayland-display="$socket" \
  --sm-disable >"$tmp/mutter.log" 2>&1 &
wm_pid=$!

# "Using public X11 display :N, (using :M for managed services)"
display=""
auth=""
for _ in $(seq 1 400); do
  kill -0 "$wm_pid" 2>/dev/null || break
  [ -n "$display" ] ||
    display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$tmp/mutter.log" | head -n1)
  [ -n "$auth" ] || auth=$(find "$runtime" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n1)
  [ -n "$display" ] && [ -n "$auth" ] && [ -S "$runtime/$socket" ] && break
  sleep 0.05
done
if [ -z "$display" ] || [ -z "$auth" ] || ! [ -S "$runtime/$socket" ]; then
  echo "with-mutter-wayland: mutter did not start its session with XWayland within 20 s; its log:" >&2
  cat "$tmp/mutter.log" >&2
  exit 1
fi

enter_wayland_session "$runtime" "$socket" "$display"
export XAUTHORITY="$auth"

wait_mutter_manages "$wm_pid" "$tmp/mutter.log" || exit 1

run_showing_log with-mutter-wayland "$tmp/mutter.log" 20 "mutter's log" -- "$@"
exit $?
