#!/usr/bin/env bash
# Builds the demo host, runs it on a private Xvfb with a window manager for
# a few seconds and saves a picture of its window.
#
#   scripts/screenshot-demo.sh [output.png]     (default docs/demo.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/demo.png}"
mkdir -p "$(dirname "$out")"
bash scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vorn vorn-demo
out_abs="$(cd "$(dirname "$out")" && pwd)/$(basename "$out")"
FONTCONFIG_FILE="$PWD/tests/fonts.conf" \
  tests/with-x.sh --wm --screen 1024x768x24 -- \
  build/examples/vorn-demo --seconds=2 --screenshot="$out_abs"
test -s "$out_abs"
echo "screenshot-demo: $out"
