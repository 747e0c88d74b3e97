#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the
# demo need, when it is missing. Safe to run again: installed packages are
# skipped and nothing is fetched when all are present.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake pkg-config libgtest-dev binutils
  libgtk-3-dev libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev
  libfontconfig-dev libx11-dev libxtst-dev libxfixes-dev libxrandr-dev
  libgl-dev libgl1 libglx-mesa0 libgl1-mesa-dri
  # tests: display server, window manager, input and clipboard peers
  xvfb xauth openbox xdotool xclip x11-utils
  # a second monitor for the screen tests: Xorg with its dummy video driver
  xserver-xorg-core xserver-xorg-video-dummy
  # fonts the tests name explicitly
  fonts-dejavu-core fonts-dejavu-extra fonts-noto-color-emoji fonts-freefont-ttf
  # image loaders used by the image tests
  librsvg2-common
)

# Each area may name further packages in scripts/packages/<area>.list, one
# package a line ('#' starts a comment).
for list in "$(dirname "$0")"/packages/*.list; do
  [ -e "$list" ] || continue
  while read -r line; do
    line="${line%%#*}"
    for p in $line; do PACKAGES+=("$p"); done
  done <"$list"
done

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup-deps: all packages present"
  exit 0
fi

# On a machine just started, the system's own package updates can hold the
# package manager's locks for the first minutes. apt-get waits for the dpkg
# lock itself (its lock timeout option); "apt-get update" does not wait for
# the package lists' lock, so it is tried again every few seconds instead,
# for as long. Either way the script says that it is waiting, and for whom.
LOCK_WAIT=300
APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# Prints "PID (NAME)" of a process holding a lock on file $1 (from
# /proc/locks, whose sixth field is DEVICE:INODE), or nothing.
lock_holder() {
  local inode pid
  inode=$(stat -c %i "$1" 2>/dev/null) || return 0
  pid=$(sed 's/ -> / /' /proc/locks 2>/dev/null |
    awk -v inode="$inode" '{ n = split($6, f, ":"); if (f[n] == inode) { print $5; exit } }') || true
  [ -n "$pid" ] && echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo unknown))"
  return 0
}

# Says so when another process holds one of the package manager's locks.
say_if_locked() {
  local lock holder
  for lock in "${APT_LOCKS[@]}"; do
    holder=$(lock_holder "$lock")
    if [ -n "$holder" ]; then
      echo "setup-deps: $lock is held by process $holder; waiting for it (at most $LOCK_WAIT s)"
      return 0
    fi
  done
}

apt_update() {
  local log status start=$SECONDS
  log=$(mktemp)
  say_if_locked
  while :; do
    status=0
    $SUDO apt-get update -qq >"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$log" || [ $((SECONDS - start)) -ge "$LOCK_WAIT" ]; then
      break
    fi
    echo "setup-deps: the package lists are locked ($(grep -m1 'Could not get lock' "$log")); trying again in 5 s"
    sleep 5
  done
  cat "$log"
  rm -f "$log"
  return "$status"
}

echo "setup-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
apt_update
say_if_locked
$SUDO apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout="$LOCK_WAIT" "${missing[@]}"
