#!/usr/bin/env bash
# Builds the library and the demo host and runs the demo; it ends when its
# window is closed. Without a display of its own it runs on a private Xvfb
# and ends after five seconds (pass --seconds=N to choose).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vorn vorn-demo
if [ -n "${DISPLAY:-}" ]; then
  exec build/examples/vorn-demo "$@"
else
  # Nobody can close a window on a private Xvfb: end after a few seconds
  # unless told otherwise.
  [ $# -eq 0 ] && set -- --seconds=5
  exec tests/with-x.sh --wm -- build/examples/vorn-demo "$@"
fi
