#!/usr/bin/env bash
# Runs one command on a private Xorg server whose dummy driver drives two
# monitors (see two-heads.conf). The server is ended by its pid afterwards.
#
#   with-two-heads.sh CONFIG command [args...]
set -uo pipefail

config="$1"; shift
if ! command -v Xorg >/dev/null || [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
  echo "with-two-heads: Xorg or its dummy driver is missing" >&2
  exit 77
fi

tmp=$(mktemp -d)
xorg_pid=""
# shellcheck source=../stop-by-pid.sh
. "$(dirname "$0")/../stop-by-pid.sh"
cleanup() {
  stop_by_pid "$xorg_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT

Xorg -displayfd 5 -config "$config" -configdir "$tmp/none" -noreset -nolisten tcp \
  -logfile "$tmp/xorg.log" 5>"$tmp/display" >"$tmp/xorg.out" 2>&1 &
xorg_pid=$!
for _ in $(seq 1 200); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xorg_pid" 2>/dev/null || { cat "$tmp/xorg.out" >&2; exit 1; }
  sleep 0.05
done
[ -s "$tmp/display" ] || { echo "with-two-heads: Xorg did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export GDK_BACKEND=x11
export NO_AT_BRIDGE=1
export XDG_RUNTIME_DIR="$tmp"

"$@"
exit $?
