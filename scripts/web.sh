#!/usr/bin/env bash
# The web build. Today: sets up the toolchain (scripts/web/toolchain.sh), builds the game for node
# (build/web-node) and checks that a headless run there writes the same state dump as the desktop
# build for one seed.
#   bash scripts/web.sh [node-check]
# The browser page (build/web), `serve` and the browser test are still to come.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
what=${1:-node-check}
export NODE_PATH=/usr/share/nodejs   # Debian's emscripten needs its modules from there
prefix=$(bash scripts/web/toolchain.sh | tail -1)
case "$what" in
  node-check)
    if [ ! -f build/web-node/CMakeCache.txt ]; then
      emcmake cmake -S . -B build/web-node -DCMAKE_BUILD_TYPE=Release -DREEFBITE_TESTS=OFF -DREEFBITE_BENCH=OFF \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DSQLite3_INCLUDE_DIR="$prefix/include" \
        -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" -Dnlohmann_json_DIR="$prefix/share/cmake/nlohmann_json" \
        -DCMAKE_EXE_LINKER_FLAGS="-sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node -sEXIT_RUNTIME=1" >/dev/null
    fi
    cmake --build build/web-node --target reefbite -j "$(nproc)" >/dev/null
    [ -x build/default/reefbite ] || bash scripts/build.sh default >/dev/null
    tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
    failures=0
    for args in "--seconds 2" "--seconds 3 --level 1" "--seconds 3 --level 2" "--seconds 3 --mode survival"; do
      # shellcheck disable=SC2086
      node build/web-node/reefbite.js --headless --seed 11 --offline --data-dir "$tmp/w" --dump "$tmp/web.json" $args 2>/dev/null
      # shellcheck disable=SC2086
      build/default/reefbite --headless --seed 11 --offline --data-dir "$tmp/n" --dump "$tmp/native.json" $args 2>/dev/null
      if cmp -s "$tmp/web.json" "$tmp/native.json"; then echo "same  $args"; else
        echo "FAIL  $args: the web build's dump differs"; diff "$tmp/web.json" "$tmp/native.json" | head -10; failures=$((failures + 1)); fi
      rm -rf "$tmp/w" "$tmp/n"
    done
    [ $failures -eq 0 ] || exit 1
    echo "the web build's dumps match the desktop build's ($(du -h build/web-node/reefbite.wasm | cut -f1) of wasm)"
    ;;
  *) echo "usage: bash scripts/web.sh [node-check]" >&2; exit 2 ;;
esac
