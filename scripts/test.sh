#!/usr/bin/env bash
# Builds Reefbite and runs every test: scripts/test.sh [default|debug|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
werror=()
[ "${CI:-}" = "true" ] && werror=(-DREEFBITE_WERROR=ON)
bash scripts/build.sh "$preset" "${werror[@]}"
ctest --preset "$preset" -j "$(nproc)"
