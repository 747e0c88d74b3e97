#!/usr/bin/env bash
# Runs one command in a private Wayland session: Debian's weston with its
# XWayland server, the way a Wayland desktop runs X11 programs. The command
# sees both WAYLAND_DISPLAY (weston's socket, in a private runtime folder)
# and DISPLAY (weston's XWayland server, which weston starts for the first
# X client), and no GDK_BACKEND, as on such a desktop.
#
#   with-weston.sh [--headless] [--] command [args...]
#
# By default weston runs on its X11 back end, in a window of a private Xvfb
# (tests/with-x.sh), with a pointer and a keyboard. --headless runs it on its
# headless back end instead: no output window and no seat at all.
#
# Weston and its XWayland server are ended by their process ids when the
# command ends, Xvfb by tests/with-x.sh. Exits 77 when weston or
# XWayland is not installed.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
headless=0
inside_x=0
while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1; shift ;;
    --inside-x) inside_x=1; shift ;; # internal: already on the private Xvfb
    --) shift; break ;;
    *) break ;;
  esac
done

for program in weston Xwayland; do
  if ! command -v "$program" >/dev/null; then
    echo "with-weston: $program is not installed; skipping" >&2
    exit 77
  fi
done

# The X11 back end draws into a window of its own X server: run inside a
# private Xvfb first.
if [ "$headless" = 0 ] && [ "$inside_x" = 0 ]; then
  exec "$here/../with-x.sh" -- "$0" --inside-x -- "$@"
fi

tmp=$(mktemp -d)
runtime="$tmp/runtime"
mkdir -m 0700 "$runtime"
socket=wayland-vorn-test
weston_pid=""

# shellcheck source=../stop-by-pid.sh
. "$here/../stop-by-pid.sh"
# shellcheck source=../run-showing-log.sh
. "$here/../run-showing-log.sh"
# shellcheck source=session-env.sh
. "$here/session-env.sh"
cleanup() {
  # Weston's own children (its XWayland server above all) are ended by their
  # pids too.
  stop_with_children "$weston_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT

# Weston starts this once it is up, with the environment it gives all its
# clients; that is how the XWayland display number (the first free one,
# chosen by weston) is learned.
cat >"$tmp/note-session" <<EOF
#!/bin/sh
printf '%s\n%s\n' "\$DISPLAY" "\$WAYLAND_DISPLAY" >"$tmp/session.part"
mv "$tmp/session.part" "$tmp/session"
EOF
chmod +x "$tmp/note-session"
cat >"$tmp/weston.ini" <<EOF
[core]
idle-time=0

[autolaunch]
path=$tmp/note-session
EOF

if [ "$headless" = 1 ]; then
  backend=(--backend=headless-backend.so --use-pixman --width=1024 --height=768)
else
  backend=(--backend=x11-backend.so --use-pixman --width=1024 --height=768)
fi

XDG_RUNTIME_DIR="$runtime" weston "${backend[@]}" --xwayland --config="$tmp/weston.ini" \
  --socket="$socket" --idle-time=0 --log="$tmp/weston.log" >"$tmp/weston.out" 2>&1 &
weston_pid=$!

for _ in $(seq 1 200); do
  [ -s "$tmp/session" ] && [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
if ! [ -s "$tmp/session" ] || ! [ -S "$runtime/$socket" ]; then
  echo "with-weston: weston did not start" >&2
  cat "$tmp/weston.log" "$tmp/weston.out" >&2 2>/dev/null
  exit 1
fi
xwayland_display=$(sed -n 1p "$tmp/session")
if [ -z "$xwayland_display" ]; then
  echo "with-weston: weston gave its clients no XWayland display" >&2
  cat "$tmp/weston.log" >&2
  exit 1
fi

enter_wayland_session "$runtime" "$socket" "$xwayland_display"

run_showing_log with-weston "$tmp/weston.log" 20 "weston's log" -- "$@"
exit $?
