#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it starts, plays, wins, saves and exits, then
# checks with SQLite's own integrity check that the save is sound and that progress never went back
# nor was paid twice: the pearls grow only with the level, by one level's reward (8 to 12 pearls) for
# each level won. Each run starts from the saved level, so progress keeps growing.
#
# The moment of each kill is drawn uniformly over the length of a whole run (start-up, play, the save,
# exit), measured first on a few runs that are not killed; the report gives the share of runs the kill
# reached while the game was still running, and the test fails when that share is under MIN_KILLED %
# (a kill test whose runs end before their kill tests nothing).
#
#   bash scripts/killtest.sh [kills, default 200] [time limit in seconds, default 120]
#
# Needs a built game (build/default/reefbite) and the sqlite3 command-line tool.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
limit=${2:-120}
MIN_KILLED=80
CALIBRATION_RUNS=3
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
now_us() { echo $(( $(date +%s%N) / 1000 )); }
random30() { echo $(( (RANDOM << 15) | RANDOM )); }

start=$SECONDS
done_runs=0 killed=0 completed=0 failures=0
prev_level=0 prev_pearl=0 prev_earned=0
run_us=0  # the shortest whole run measured, in microseconds

# Starts one run in the background; its pid in $pid.
start_run() {
    local level=$prev_level
    [ "$level" -lt 1 ] && level=1
    "$bin" --headless --seconds 18 --seed "$done_runs" --data-dir "$data" --level "$level" \
        --level-file "$level_file" --script "$work/script.json" >/dev/null 2>"$work/stderr" &
    pid=$!
}

# The save after a run: sound, never moved aside, progress never back and never paid twice.
check_save() {
    [ -f "$data/save.db" ] || return 0
    local check
    check=$(sqlite3 -readonly "$data/save.db" "PRAGMA integrity_check;" 2>&1 || true)
    if [ "$check" != "ok" ]; then
        echo "killtest: run $done_runs: integrity_check says: $check"
        failures=$((failures + 1))
        cp "$data/save.db" "killtest-corrupt-$done_runs.db" || true
        return 1
    fi
    if ls "$data"/save.db.corrupt-* >/dev/null 2>&1; then
        echo "killtest: run $done_runs: the game found its save damaged and moved it aside"
        failures=$((failures + 1))
        return 1
    fi
    local l p e
    l=$(read_key LEVEL) p=$(read_key PEARL) e=$(read_key TOTAL_EARNED)
    local started=$prev_level
    [ "$started" -lt 1 ] && started=1  # a run starts on level 1 at least (--level)
    local won=$((l - started)) paid=$((p - prev_pearl))
    if [ "$l" -lt "$prev_level" ] || [ "$p" -lt "$prev_pearl" ] || [ "$e" -lt "$prev_earned" ]; then
        echo "killtest: run $done_runs: progress went back (LEVEL $prev_level -> $l, PEARL $prev_pearl -> $p," \
             "TOTAL_EARNED $prev_earned -> $e)"
        failures=$((failures + 1))
    elif [ "$paid" -lt $((8 * won)) ] || [ "$paid" -gt $((12 * won)) ]; then
        echo "killtest: run $done_runs: $paid pearls paid for $won level(s) won (LEVEL $prev_level -> $l," \
             "PEARL $prev_pearl -> $p): a reward paid twice or lost"
        failures=$((failures + 1))
    fi
    prev_level=$l prev_pearl=$p prev_earned=$e
}

# The runs' length, from runs left to finish (they count as runs and their saves are checked too).
for _ in $(seq "$CALIBRATION_RUNS"); do
    t0=$(now_us)
    start_run
    wait "$pid" || { echo "killtest: run $done_runs exited with $?"; cat "$work/stderr"; failures=$((failures + 1)); }
    took=$(( $(now_us) - t0 ))
    { [ "$run_us" -eq 0 ] || [ "$took" -lt "$run_us" ]; } && run_us=$took
    done_runs=$((done_runs + 1)) completed=$((completed + 1))
    check_save || true
done
echo "killtest: a whole run takes $((run_us / 1000)) ms; kills are drawn from 0 to that"

measured=0  # runs whose kill was drawn over the measured length
while [ "$measured" -lt "$kills" ] && [ $((SECONDS - start)) -lt "$limit" ] && [ "$failures" -eq 0 ]; do
    delay=$(( $(random30) % run_us ))
    start_run
    sleep "$((delay / 1000000)).$(printf '%06d' $((delay % 1000000)))"
    # A run that has ended but not been waited for still takes the signal: its exit status tells.
    kill -9 "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    if [ "$status" -eq 137 ]; then
        killed=$((killed + 1))
    elif [ "$status" -eq 0 ]; then
        completed=$((completed + 1))
    else
        echo "killtest: run $done_runs exited with $status"; cat "$work/stderr"; failures=$((failures + 1))
    fi
    done_runs=$((done_runs + 1)) measured=$((measured + 1))
    check_save || break
done
share=$(( measured > 0 ? 100 * killed / measured : 0 ))
echo "killtest: $done_runs runs in $((SECONDS - start)) s: $killed of $measured killed with SIGKILL ($share%)," \
     "$completed finished; saved level $prev_level, pearls $prev_pearl; $failures problem(s)"
if [ "$failures" -eq 0 ] && [ "$share" -lt "$MIN_KILLED" ]; then
    echo "killtest: only $share% of the runs were killed while running (at least $MIN_KILLED% wanted)"
    failures=$((failures + 1))
fi
if [ "$failures" -eq 0 ] && [ "$prev_level" -le 1 ]; then
    echo "killtest: no level was ever won"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
