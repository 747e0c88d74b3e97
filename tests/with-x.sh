#!/usr/bin/env bash
# Runs one command on a private X server: Xvfb on a free display number
# (chosen by the server itself), optionally with a window manager: openbox
# (--wm), fluxbox (--fluxbox, with a home folder of its own for the settings
# it writes), or GNOME's mutter (--mutter) with a private session bus whose
# address only the command gets. All of them are ended by their process ids
# when the command ends (fluxbox may not end on SIGTERM; stop_by_pid kills
# it after a bounded wait).
#
#   with-x.sh [--wm | --fluxbox | --mutter] [--screen WxHxD] [--] command [args...]
set -uo pipefail

wm=""
screen=1280x1024x24
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) wm=openbox; shift ;;
    --fluxbox) wm=fluxbox; shift ;;
    --mutter) wm=mutter; shift ;;
    --screen) screen="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done

tmp=$(mktemp -d)
xvfb_pid=""
wm_pid=""
bus_pid=""
# shellcheck source=stop-by-pid.sh
. "$(dirname "$0")/stop-by-pid.sh"
cleanup() {
  stop_by_pid "$wm_pid"
  stop_by_pid "$bus_pid"
  stop_by_pid "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 "$screen" -nolisten tcp +extension GLX +extension XTEST \
  -noreset 5>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$tmp/display" ] || { echo "with-x: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export GDK_BACKEND=x11
export NO_AT_BRIDGE=1
export XDG_RUNTIME_DIR="$tmp"

# shellcheck source=mutter-session.sh
. "$(dirname "$0")/mutter-session.sh"

if [ "$wm" = openbox ]; then
  openbox --sm-disable >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
elif [ "$wm" = fluxbox ]; then
  command -v fluxbox >/dev/null || { echo "with-x: fluxbox is not installed" >&2; exit 1; }
  mkdir "$tmp/fluxbox-home"
  HOME="$tmp/fluxbox-home" fluxbox >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  wait_wm_manages "$wm_pid" "$tmp/wm.log" fluxbox || exit 1
elif [ "$wm" = mutter ]; then
  start_mutter_x11 "$tmp" || exit 1
fi

"$@"
status=$?
exit $status
