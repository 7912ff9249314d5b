#!/usr/bin/env bash
# Builds and runs the whole suite in the debug build, again under ASan+UBSan (float division by zero and
# out-of-range float conversions included), and the
# thread-safety tests under TSan. Fails on the first failing stage.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
for preset in debug asan tsan; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
