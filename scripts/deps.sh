#!/usr/bin/env bash
# Installs the Debian packages Reefbite builds and runs with, only when one is missing.
set -euo pipefail
. "$(dirname "$0")/lib/apt.sh"
PACKAGES=(cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libssl-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool ccache clang libclang-rt-14-dev clang-format hyperfine sqlite3)
install_missing "${PACKAGES[@]}"
