#!/usr/bin/env bash
# Builds the library and the demo host and runs the demo. Without a display
# of its own it runs on a private Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vorn vorn-demo
if [ -n "${DISPLAY:-}" ]; then
  exec build/examples/vorn-demo "$@"
else
  exec tests/with-x.sh --wm -- build/examples/vorn-demo "$@"
fi
