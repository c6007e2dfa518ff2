#!/usr/bin/env bash
# Configures (once) and builds one preset: scripts/build.sh [default|debug|asan] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}; shift || true
bash scripts/deps.sh
# Compiler cache: a rebuild of unchanged sources (a second clone, a clean build) takes seconds.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  # With debug info ccache would hash the build's folder too, so another clone never hits the cache.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
fi
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" "$@" >/dev/null
elif [ $# -gt 0 ]; then
  cmake --preset "$preset" "$@" >/dev/null
fi
cmake --build --preset "$preset" -j "${REEFBITE_JOBS:-$(nproc)}"
