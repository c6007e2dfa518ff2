#!/usr/bin/env bash
# Installs the game into a temporary prefix and checks the installed copy: its files (binary, data,
# desktop entry, icon, AppStream metadata), --version, a headless run with the source tree's assets
# hidden that draws the same picture as the build tree's binary, and a clear error (exit 1) for a
# missing or damaged data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
preset=${1:-default}
bash scripts/deps.sh
[ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target reefbite -j "$(nproc)" >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix="$tmp/prefix"
cmake --install "build/$preset" --prefix "$prefix" --strip >/dev/null
for f in bin/reefbite share/reefbite/assets/levels/catalogue.json share/reefbite/assets/fonts/DejaVuSans.ttf \
         share/applications/org.reefbite.Reefbite.desktop share/metainfo/org.reefbite.Reefbite.metainfo.xml \
         share/icons/hicolor/256x256/apps/org.reefbite.Reefbite.png; do
  [ -s "$prefix/$f" ] || fail "the install lacks $f"
done
grep -q '^Exec=reefbite$' "$prefix/share/applications/org.reefbite.Reefbite.desktop" || fail "desktop entry: no Exec line"
version=$("$prefix/bin/reefbite" --version)
[[ "$version" =~ ^reefbite\ [0-9]+\.[0-9]+ ]] || fail "--version printed '$version'"

# The installed copy, with the source tree's assets hidden under an empty folder (a private mount).
run=(--headless --seconds 2 --seed 5 --offline)
"build/$preset/reefbite" "${run[@]}" --data-dir "$tmp/d0" --screenshot "$tmp/tree.png" 2>/dev/null
if unshare -rm true 2>/dev/null; then
  unshare -rm sh -c 'mount -t tmpfs none "$1/assets" && shift && exec "$@"' sh "$root" \
    "$prefix/bin/reefbite" "${run[@]}" --data-dir "$tmp/d1" --screenshot "$tmp/installed.png" 2>"$tmp/err.txt" ||
    { cat "$tmp/err.txt"; fail "the installed copy did not run with the source assets hidden"; }
  # With the source assets hidden, the build tree's binary has no data: a clear error, exit 1.
  set +e
  unshare -rm sh -c 'mount -t tmpfs none "$1/assets" && shift && exec "$@"' sh "$root" \
    "build/$preset/reefbite" "${run[@]}" --data-dir "$tmp/d2" 2>"$tmp/err.txt"
  rc=$?
  set -e
  [ $rc -eq 1 ] || fail "the build tree's binary with no assets exited with $rc, not 1"
  grep -q "reefbite: .*$root/assets" "$tmp/err.txt" || { cat "$tmp/err.txt"; fail "no message naming the missing folder"; }
else
  echo "note: no private mounts here; the installed copy runs beside the source tree"
  "$prefix/bin/reefbite" "${run[@]}" --data-dir "$tmp/d1" --screenshot "$tmp/installed.png" 2>/dev/null
fi
cmp -s "$tmp/tree.png" "$tmp/installed.png" || fail "the installed copy drew a different picture"

# A damaged data file and a missing data folder: exit 1 with the file named on stderr.
check_error() {  # what, expected text, then the command
  local what=$1 want=$2; shift 2
  set +e; "$@" >/dev/null 2>"$tmp/err.txt"; local rc=$?; set -e
  [ $rc -eq 1 ] || fail "$what: exit code $rc, not 1"
  grep -q -- "$want" "$tmp/err.txt" || { cat "$tmp/err.txt"; fail "$what: stderr does not say '$want'"; }
  echo "ok    $what: $(head -1 "$tmp/err.txt")"
}
printf '{ "levels": [' > "$prefix/share/reefbite/assets/levels/catalogue.json"
check_error "damaged data file" "levels/catalogue.json is damaged" "$prefix/bin/reefbite" "${run[@]}" --data-dir "$tmp/d3"
rm -rf "$prefix/share/reefbite/assets"
check_error "missing data folder" "missing" env REEFBITE_ASSETS="$prefix/share/reefbite/assets" \
  "$prefix/bin/reefbite" "${run[@]}" --data-dir "$tmp/d4"
echo "installed copy ok: $version, $(du -sh "$prefix" | cut -f1) under the prefix"
