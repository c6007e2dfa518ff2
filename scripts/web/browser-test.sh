#!/usr/bin/env bash
# Plays build/web in headless Chromium (scripts/web/browser-test.js): installs chromium and
# puppeteer-core when missing (the npm modules are cached outside the clone), serves the page on a free
# port of 127.0.0.1, and gives the test the desktop build's picture of the same scene to compare with.
set -euo pipefail
cd "$(dirname "$0")/../.."
PUPPETEER=24.43.1   # puppeteer-core 24.x: the 25+ releases need a newer node than Debian's
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing: chromium" >&2
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends chromium >&2
fi
command -v npm >/dev/null || { $SUDO apt-get update -qq; DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm >&2; }
base=${REEFBITE_WEB_CACHE:-/var/cache/reefbite-web}
if ! mkdir -p "$base" 2>/dev/null || [ ! -w "$base" ]; then base=${XDG_CACHE_HOME:-$HOME/.cache}/reefbite-web; mkdir -p "$base"; fi
modules="$base/npm-puppeteer-core-$PUPPETEER"
if [ ! -f "$modules/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$modules"
  (cd "$modules" && npm install --no-audit --no-fund --no-save --prefix "$modules" "puppeteer-core@$PUPPETEER" >&2)
fi

out=build/web-test
rm -rf "$out" && mkdir -p "$out"
# The same scene from the desktop build: the home at level 1, at the canvas's pixels (360x740 points
# at 2 pixels a point).
[ -x build/default/reefbite ] || bash scripts/build.sh default >/dev/null
build/default/reefbite --headless --seconds 3 --level 1 --home --size 720x1480 --data-dir "$out/native-data" \
  --screenshot "$out/native-home.png" 2>/dev/null

python3 scripts/web/serve.py --port 0 build/web > "$out/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q '^http' "$out/serve.log" && break; sleep 0.1; done
url=$(head -1 "$out/serve.log")
case "$url" in http://127.0.0.1:*) ;; *) echo "web test: FAIL: the server did not start: $(cat "$out/serve.log")" >&2; exit 1 ;; esac
NODE_PATH="$modules/node_modules" timeout 600 node scripts/web/browser-test.js "$url" "$out/native-home.png" "$out"
