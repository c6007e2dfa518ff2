#!/usr/bin/env bash
# Records what a player hears in three runs the bot plays (level 0, the busy move level 6, survival),
# headless, and measures each mix with ffmpeg's EBU R128 meter: integrated loudness (LUFS), loudness
# range and true peak. Installs ffmpeg when it is missing. The recordings stay in build/audio-check/.
#   bash scripts/audio-check.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
if ! command -v ffmpeg >/dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends ffmpeg
fi
bash scripts/build.sh "$preset" >/dev/null
game="build/$preset/reefbite"
out="build/audio-check"
rm -rf "$out"; mkdir -p "$out"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
printf '%-10s %8s %8s %10s %s\n' run LUFS LRA true-peak seconds
while read -r name seconds args; do
  # shellcheck disable=SC2086
  "$game" --headless --autoplay --seed 7 --seconds "$seconds" --data-dir "$data/$name" $args \
    --record-audio "$out/$name.wav" --dump "$out/$name.json" </dev/null >/dev/null 2>&1 || true
  report=$(ffmpeg -nostdin -hide_banner -nostats -i "$out/$name.wav" -af ebur128=peak=true -f null - 2>&1 |
    sed -n '/Summary:/,$p')
  lufs=$(awk '/^ *I:/ {print $2}' <<<"$report")
  lra=$(awk '/^ *LRA:/ {print $2}' <<<"$report")
  peak=$(awk '/^ *Peak:/ {print $2}' <<<"$report")
  printf '%-10s %8s %8s %10s %s\n' "$name" "$lufs" "$lra" "${peak} dBFS" "$seconds"
done <<'RUNS'
level0   40 --level 0
move6    60 --level 6
survival 90 --mode survival --level 0
RUNS
