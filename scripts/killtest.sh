#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it plays, wins and saves, then checks with
# SQLite's own integrity check that the save is sound and that progress (level, pearls, pearls earned)
# never went back. Each run starts from the saved level, so progress keeps growing.
#
#   bash scripts/killtest.sh [kills, default 200] [time limit in seconds, default 120]
#
# Needs a built game (build/default/reefbite) and the sqlite3 command-line tool.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
limit=${2:-120}
bin=build/default/reefbite
[ -x "$bin" ] || { echo "killtest: build the game first (bash scripts/build.sh default)"; exit 2; }
command -v sqlite3 >/dev/null || { echo "killtest: the sqlite3 tool is needed (apt-get install sqlite3)"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
level_file=tests/fixtures/play_stay_two.json
# Eat both fish, then take the win's next button: the level number and the pearls are saved.
cat > "$work/script.json" <<'JSON'
{ "events": [
  { "t": 3.0, "tapObject": "f1" }, { "t": 4.5, "tapObject": "f2" }, { "t": 5.5, "tapObject": "f2" },
  { "t": 6.5, "tapObject": "f2" }, { "t": 13.0, "button": "btnNext" }, { "t": 14.0, "button": "btnNext" } ] }
JSON

read_key() {  # read_key KEY -> integer (0 when absent)
    sqlite3 -readonly "$data/save.db" "SELECT COALESCE((SELECT i FROM kv WHERE key = '$1'), 0);" 2>/dev/null || echo 0
}

start=$SECONDS
done_runs=0 killed=0 completed=0 failures=0
prev_level=0 prev_pearl=0 prev_earned=0
while [ "$done_runs" -lt "$kills" ] && [ $((SECONDS - start)) -lt "$limit" ]; do
    level=$prev_level; [ "$level" -lt 1 ] && level=1
    "$bin" --headless --seconds 18 --seed "$done_runs" --data-dir "$data" --level "$level" \
        --level-file "$level_file" --script "$work/script.json" >/dev/null 2>"$work/stderr" &
    pid=$!
    # Most kills land mid-run (a save every frame); some runs finish and win.
    ms=$((RANDOM % 1300 + 20))
    sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        killed=$((killed + 1))
    else
        wait "$pid" || { echo "killtest: run $done_runs exited with $?"; cat "$work/stderr"; failures=$((failures + 1)); }
        completed=$((completed + 1))
    fi
    done_runs=$((done_runs + 1))
    [ -f "$data/save.db" ] || continue
    check=$(sqlite3 -readonly "$data/save.db" "PRAGMA integrity_check;" 2>&1 || true)
    if [ "$check" != "ok" ]; then
        echo "killtest: run $done_runs: integrity_check says: $check"
        failures=$((failures + 1))
        cp "$data/save.db" "killtest-corrupt-$done_runs.db" || true
        break
    fi
    if ls "$data"/save.db.corrupt-* >/dev/null 2>&1; then
        echo "killtest: run $done_runs: the game found its save damaged and moved it aside"
        failures=$((failures + 1))
        break
    fi
    l=$(read_key LEVEL) p=$(read_key PEARL) e=$(read_key TOTAL_EARNED)
    if [ "$l" -lt "$prev_level" ] || [ "$p" -lt "$prev_pearl" ] || [ "$e" -lt "$prev_earned" ]; then
        echo "killtest: run $done_runs: progress went back (LEVEL $prev_level -> $l, PEARL $prev_pearl -> $p," \
             "TOTAL_EARNED $prev_earned -> $e)"
        failures=$((failures + 1))
    fi
    prev_level=$l prev_pearl=$p prev_earned=$e
done
echo "killtest: $done_runs runs in $((SECONDS - start)) s: $killed killed with SIGKILL, $completed finished;" \
     "saved level $prev_level, pearls $prev_pearl; $failures problem(s)"
[ "$failures" -eq 0 ] && [ "$prev_level" -gt 1 ] || { [ "$failures" -eq 0 ] && echo "killtest: no level was ever won"; exit 1; }
