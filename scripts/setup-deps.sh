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

echo "setup-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
