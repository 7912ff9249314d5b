#!/usr/bin/env bash
# Builds the game and plays the demo script headless; extra arguments go to the runner.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target parcelworks
save_dir=$(mktemp -d)
trap 'rm -rf "$save_dir"' EXIT
if [[ $# -eq 0 && -f tests/scripts/demo.txt ]]; then
  set -- --script tests/scripts/demo.txt
fi
build/release/runner/parcelworks --save "$save_dir/save.db" "$@"
