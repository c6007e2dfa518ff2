#!/usr/bin/env bash
# The web build.
#   bash scripts/web.sh [build]        the toolchain (scripts/web/toolchain.sh, cached), then the game as a
#                                      page in build/web/; fails when its download is over the size budget
#   bash scripts/web.sh serve [--host A] [--port N]   serves build/web on 127.0.0.1 (or A: 0.0.0.0 for a
#                                      phone on the same network), port 8080 by default
#   bash scripts/web.sh test           builds, tests the server, checks the node build's dumps against the
#                                      desktop build's, then plays the page in headless Chromium as a phone
#   bash scripts/web.sh node-check     only the node comparison
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-build}
[ $# -gt 0 ] && shift
export NODE_PATH=/usr/share/nodejs   # Debian's emscripten needs its modules from there
# Total download (every file of the page, gzipped as a server on plain http sends it) may not pass this.
BUDGET_BYTES=$((5 * 1024 * 1024))

toolchain() { bash scripts/web/toolchain.sh | tail -1; }

# emcmake configure of one web build folder, once for each toolchain prefix (a new set of library
# versions starts the folder again); the libraries come from that prefix.
configure() {
  local dir=$1 prefix=$2; shift 2
  if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$dir/.web-prefix" 2>/dev/null)" = "$prefix" ]; then return 0; fi
  rm -rf "$dir"
  mkdir -p "$dir"
  echo "$prefix" > "$dir/.web-prefix"
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S . -B "$dir" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DREEFBITE_TESTS=OFF -DREEFBITE_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DSQLite3_INCLUDE_DIR="$prefix/include" \
    -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" -Dnlohmann_json_DIR="$prefix/share/cmake/nlohmann_json" "$@" >"$dir/configure.log" 2>&1 \
    || { cat "$dir/configure.log" >&2; rm -f "$dir/CMakeCache.txt"; exit 1; }
}

# The page's files in build/web/: the game, its data, the page, its manifest and icons (drawn by
# tools/appicon from the game's fish), and the service worker that keeps them for offline play.
GAME_FILES=(reefbite.js reefbite.wasm reefbite.data)
PAGE_FILES=(index.html manifest.webmanifest icon-192.png icon-512.png apple-touch-icon.png)
# What a server sends compressed (the pictures are compressed already).
PACKED_FILES=(index.html manifest.webmanifest sw.js reefbite.js reefbite.wasm reefbite.data)

# Copies a file only when it changed, so its compressed copies stay valid and are not made again.
put() { cmp -s "$1" "$2" || cp "$1" "$2"; }

build_page() {
  local prefix; prefix=$(toolchain)
  configure build/web-build "$prefix"
  cmake --build build/web-build --target reefbite -j "${REEFBITE_JOBS:-$(nproc)}" >/dev/null
  mkdir -p build/web
  local f
  for f in "${GAME_FILES[@]}"; do put "build/web-build/$f" "build/web/$f"; done
  put web/index.html build/web/index.html
  put web/manifest.webmanifest build/web/manifest.webmanifest
  for f in web/icons/*.png; do put "$f" "build/web/$(basename "$f")"; done
  # The service worker names the build by its files' checksums: a new build is a new worker and cache.
  python3 scripts/web/worker.py web/sw.js build/web "${PAGE_FILES[@]}" "${GAME_FILES[@]}" > build/web/sw.js.new
  put build/web/sw.js.new build/web/sw.js && rm -f build/web/sw.js.new
  # Precompressed copies for the server (scripts/web/serve.py), made again only for a changed file.
  for f in "${PACKED_FILES[@]}"; do
    [ "build/web/$f.gz" -nt "build/web/$f" ] || gzip -9 -n -c "build/web/$f" > "build/web/$f.gz"
    if command -v brotli >/dev/null; then
      [ "build/web/$f.br" -nt "build/web/$f" ] || brotli -q 11 -f -o "build/web/$f.br" "build/web/$f"
    fi
  done
  # What a phone downloads on its first visit: every file of the page, compressed as the server sends
  # it (brotli to a browser that takes it, which Chromium does over https and on localhost; gzip over
  # plain http).
  local gz=0 br=0 parts="" size packed
  for f in "${PAGE_FILES[@]}" sw.js "${GAME_FILES[@]}"; do
    packed=build/web/$f
    [ -f "$packed.gz" ] && packed=$packed.gz
    size=$(wc -c < "$packed")
    gz=$((gz + size))
    [ -f "build/web/$f.br" ] && size=$(wc -c < "build/web/$f.br")
    br=$((br + size))
    case "$f" in reefbite.*) parts="$parts${parts:+, }$f $(awk -v b="$size" 'BEGIN {printf "%.0f", b / 1024}') KB" ;; esac
  done
  local mb='BEGIN {printf "%.2f", b / 1048576}'
  echo "build/web: download $(awk -v b=$br "$mb") MB with brotli ($parts), $(awk -v b=$gz "$mb") MB with gzip (budget 5 MB)"
  if [ $gz -gt $BUDGET_BYTES ]; then
    echo "FAIL: the page's download is over the 5 MB budget" >&2
    exit 1
  fi
}

node_check() {
  local prefix; prefix=$(toolchain)
  configure build/web-build "$prefix"
  cmake --build build/web-build --target reefbite-node -j "${REEFBITE_JOBS:-$(nproc)}" >/dev/null
  [ -x build/default/reefbite ] || bash scripts/build.sh default >/dev/null
  local tmp; tmp=$(mktemp -d)
  local failures=0
  for args in "--seconds 2" "--seconds 3 --level 1" "--seconds 3 --level 2" "--seconds 3 --mode survival"; do
    # shellcheck disable=SC2086
    node build/web-build/reefbite-node.js --headless --seed 11 --offline --data-dir "$tmp/w" --dump "$tmp/web.json" $args 2>/dev/null
    # shellcheck disable=SC2086
    build/default/reefbite --headless --seed 11 --offline --data-dir "$tmp/n" --dump "$tmp/native.json" $args 2>/dev/null
    if cmp -s "$tmp/web.json" "$tmp/native.json"; then echo "same  $args"; else
      echo "FAIL  $args: the web build's dump differs"; diff "$tmp/web.json" "$tmp/native.json" | head -10; failures=$((failures + 1)); fi
    rm -rf "$tmp/w" "$tmp/n"
  done
  # A picture: the web build writes PNG (SDL2_image's own encoder) with the desktop's pixels.
  node build/web-build/reefbite-node.js --headless --seed 11 --offline --seconds 2 --level 2 --data-dir "$tmp/w" \
    --screenshot "$tmp/web.png" 2>/dev/null
  build/default/reefbite --headless --seed 11 --offline --seconds 2 --level 2 --data-dir "$tmp/n" \
    --screenshot "$tmp/native.png" 2>/dev/null
  if python3 scripts/web/same-pixels.py "$tmp/web.png" "$tmp/native.png" >"$tmp/pixels.txt"; then
    echo "same  --screenshot of level 2: $(cat "$tmp/pixels.txt")"
  else
    echo "FAIL  --screenshot of level 2: $(cat "$tmp/pixels.txt")"; failures=$((failures + 1))
  fi
  rm -rf "$tmp"
  [ $failures -eq 0 ] || return 1
  echo "the web build's dumps match the desktop build's ($(du -h build/web-build/reefbite-node.wasm | cut -f1) of wasm)"
}

case "$what" in
  build) build_page ;;
  node-check) node_check ;;
  serve)
    port=8080 host=127.0.0.1
    while [ $# -gt 0 ]; do
      case "$1" in
        --port) port=${2:?--port needs a number}; shift 2 ;;
        --port=*) port=${1#--port=}; shift ;;
        --host) host=${2:?--host needs an address}; shift 2 ;;
        --host=*) host=${1#--host=}; shift ;;
        *) echo "usage: bash scripts/web.sh serve [--host ADDRESS] [--port N]" >&2; exit 2 ;;
      esac
    done
    [ -f build/web/sw.js ] || build_page
    exec python3 scripts/web/serve.py --host "$host" --port "$port" build/web
    ;;
  test)
    start=$SECONDS
    build_page
    built=$SECONDS
    if ! out=$(python3 scripts/web/serve_test.py 2>&1); then echo "$out" >&2; echo "FAIL: scripts/web/serve_test.py" >&2; exit 1; fi
    echo "serve_test.py: $(grep '^Ran ' <<<"$out"), OK"
    node_check
    checked=$SECONDS
    bash scripts/web/browser-test.sh
    echo "web test: build $((built - start)) s, node check $((checked - built)) s, browser $((SECONDS - checked)) s"
    ;;
  *) echo "usage: bash scripts/web.sh [build | serve [--host ADDRESS] [--port N] | test | node-check]" >&2; exit 2 ;;
esac
