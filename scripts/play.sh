#!/usr/bin/env bash
# Builds Reefbite and starts it in a window. Extra arguments go to the game: scripts/play.sh --level 3
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
exec build/release/reefbite "$@"
