#!/usr/bin/env bash
# Configures (once) and builds one preset: scripts/build.sh [default|debug|asan] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}; shift || true
bash scripts/deps.sh
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" "$@" >/dev/null
elif [ $# -gt 0 ]; then
  cmake --preset "$preset" "$@" >/dev/null
fi
cmake --build --preset "$preset" -j "$(nproc)"
