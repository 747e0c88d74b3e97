#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite: once as a
# normal build and once with AddressSanitizer and UndefinedBehaviorSanitizer.
# Every test that needs a display gets its own Xvfb (tests/with-x.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

jobs=$(nproc)
[ "$jobs" -gt 16 ] && jobs=16

# What the print server tests printed through their private scheduler: the
# queues, and the pages found in the files the queues wrote.
printed() {
  echo "== printed through the private print server ($1)"
  grep -h -E '^(with-cups|print-server):' "$1/Testing/Temporary/LastTest.log" || echo "(nothing printed)"
}

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
(cd build && ctest --output-on-failure -j"$jobs")
printed build

echo "== build with sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON \
  -DVORN_BUILD_BENCH=OFF -DVORN_BUILD_EXAMPLES=OFF >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests with sanitizers"
(cd build-asan && ctest --output-on-failure -j"$jobs")
printed build-asan
