#!/usr/bin/env bash
# Plays build/web in headless Chromium (scripts/web/browser-test.js): installs chromium and
# puppeteer-core when missing (the npm modules are cached outside the clone), and gives the test the
# desktop build's picture of the same scene to compare with. The test serves the page itself
# (scripts/web/serve.py on free ports of 127.0.0.1), so that it can stop the server to go offline.
#   bash scripts/web/browser-test.sh [--only phone,screens,lan,upgrade,frames]     (the steps named; all by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
PUPPETEER=24.43.1   # puppeteer-core 24.x: the 25+ releases need a newer node than Debian's
. scripts/lib/apt.sh
install_missing chromium
command -v npm >/dev/null || install_missing npm   # a node from elsewhere may bring its own npm
base=${REEFBITE_WEB_CACHE:-/var/cache/reefbite-web}
if ! mkdir -p "$base" 2>/dev/null || [ ! -w "$base" ]; then base=${XDG_CACHE_HOME:-$HOME/.cache}/reefbite-web; mkdir -p "$base"; fi
modules="$base/npm-puppeteer-core-$PUPPETEER"
if [ ! -f "$modules/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$modules"
  (cd "$modules" && npm install --no-audit --no-fund --no-save --prefix "$modules" "puppeteer-core@$PUPPETEER" >&2)
fi

out=build/web-test
rm -rf "$out" && mkdir -p "$out"
# The same scene from the desktop build: the home at level 2, at the canvas's pixels (360x740 points
# at 2 pixels a point).
[ -x build/default/reefbite ] || bash scripts/build.sh default >/dev/null
build/default/reefbite --headless --seconds 3 --level 2 --home --size 720x1480 --data-dir "$out/native-data" \
  --screenshot "$out/native-home.png" 2>/dev/null
NODE_PATH="$modules/node_modules" timeout 1500 node scripts/web/browser-test.js build/web "$out/native-home.png" "$out" "$@"
