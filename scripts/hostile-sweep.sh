#!/usr/bin/env bash
# Hands levelcheck and the headless game what a hostile or careless user might: broken, huge and odd
# level files, devices, FIFOs and symlink loops, every numeric flag with inf/nan/huge/empty values,
# output paths that cannot be written, broken scripts and hand-edited saves. Each run has a time limit
# and its peak memory is measured; one line per case:
#   case | exit code | peak RSS (MB) | seconds | first line of stderr
# A case is flagged (and the script exits 1) when it crashes (exit above 128), hits the time limit
# (exit 124), uses more than 400 MB, or exits 0 where a problem must be reported.
#
#   bash scripts/hostile-sweep.sh [build dir, default build/default]
set -uo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/default}
for t in reefbite levelcheck; do
    [ -x "$bin/$t" ] || { echo "hostile-sweep: build first ($bin/$t is missing)"; exit 2; }
done
command -v sqlite3 >/dev/null || { echo "hostile-sweep: the sqlite3 tool is needed (apt-get install sqlite3)"; exit 2; }
[ -x /usr/bin/time ] || { echo "hostile-sweep: /usr/bin/time is needed (apt-get install time)"; exit 2; }

w=$(mktemp -d)
fifo_pid=
trap 'rm -rf "$w"' EXIT
head='{"mode": "Stay", "miniMode": "Classic1", '
fish='{"kind": "fish", "position": [1, 1], "point": 1}'
lvl() { printf '%s"layers": [{"enemies": [%s]}]}' "$head" "$1" > "$w/$2"; }

# ---- level files ----
lvl '{"kind": "fish", "position": [1, 1], "point": 1e308}' big_point.json
lvl '{"kind": "fish", "position": [1e300, -1e300], "point": 1}' big_position.json
lvl '{"kind": "fish", "position": [1, 1], "point": 99999999999999999999999}' big_int.json
lvl '{"kind": "fish", "position": [1, 1], "point": -1}' negative_point.json
lvl '{"kind": "fish", "position": [1, 1], "scale": 1e30}' huge_scale.json
python3 - "$w" <<'PY'
import sys
w = sys.argv[1]
head = '{"mode": "Stay", "miniMode": "Classic1", '
open(f"{w}/deep.json", "w").write(head + '"layers": ' + "[" * 100000 + "]" * 100000 + "}")
open(f"{w}/deep_objects.json", "w").write(head + '"x": ' + '{"a":' * 50000 + "1" + "}" * 50000 + "}")
f = ",".join('{"kind":"fish","position":[0,0]}' for _ in range(100000))
open(f"{w}/fish_100k.json", "w").write(head + '"layers": [{"enemies": [' + f + "]}]}")
f = ",".join('{"kind":"fish","position":[%d,%d],"point":1}' % (i % 30, i // 30) for i in range(1001))
open(f"{w}/fish_1001.json", "w").write(head + '"layers": [{"enemies": [' + f + "]}]}")
open(f"{w}/string_10mb.json", "w").write(head + '"customText": "' + "a" * (10 << 20) + '"}')
open(f"{w}/string_3mb.json", "w").write(head + '"isCustomText": true, "customText": "' + "a" * (3 << 20) + '", "layers": [{"enemies": [{"kind": "fish", "position": [1, 1]}]}]}')
open(f"{w}/many_layers.json", "w").write(head + '"layers": [' + ",".join('{"enemies": []}' for _ in range(100000)) + "]}")
open(f"{w}/numbers_1m.json", "w").write(head + '"x": [' + ",".join("1" for _ in range(1000000)) + "]}")
open(f"{w}/utf8.json", "wb").write(head.encode() + b'"customText": "\xff\xfe\xc0\xaf", "layers": [{"enemies": [{"kind": "fish", "position": [1, 1]}]}]}')
open(f"{w}/nul.json", "wb").write(head.encode() + b'"layers"\x00: [{"enemies": [{"kind": "fish", "position": [1, 1]}]}]}')
open(f"{w}/nul_in_text.json", "wb").write(head.encode() + b'"customText": "a\\u0000b", "layers": [{"enemies": [{"kind": "fish", "position": [1, 1]}]}]}')
open(f"{w}/bom.json", "wb").write(b"\xef\xbb\xbf" + head.encode() + b'"layers": [{"enemies": [{"kind": "fish", "position": [1, 1]}]}]}')
open(f"{w}/dup_keys.json", "w").write(head + '"layers": [], "layers": [], "mode": "Move"}')
PY
: > "$w/empty.json"
mkdir -p "$w/folder.json"
mkfifo "$w/fifo.json"
ln -s loop_b.json "$w/loop_a.json"
ln -s loop_a.json "$w/loop_b.json"
ln -s /dev/zero "$w/zero_link.json"
long=$(printf 'x%.0s' $(seq 300))

# ---- scripts ----
echo '{ "events": [ { "t": 1e300, "button": "btnPlay" }, { "t": -5, "tapObject": "f1" } ] }' > "$w/script_times.json"
echo '{ "events": [ { "t": 1, "button": "" }, { "t": 2, "tap": [1e308, -1e308] } ] }' > "$w/script_values.json"
echo '{ "events": [ { "t": 1, "button": "btnPlay" }, ' > "$w/script_cut.json"
echo '{ "events": 5 }' > "$w/script_kind.json"
python3 -c "import sys; open(sys.argv[1],'w').write('{\"events\": [' + ','.join('{\"t\": %d, \"tap\": [1, 1]}' % (i % 3) for i in range(200000)) + ']}')" "$w/script_many.json"

# ---- saves: a real store, then edited by hand ----
save() {  # save NAME SQL: a data directory whose save.db is the game's own, edited by SQL
    local d="$w/save_$1"
    mkdir -p "$d"
    timeout 60 "$bin/reefbite" --headless --seconds 0.2 --data-dir "$d" >/dev/null 2>&1
    sqlite3 "$d/save.db" "$2"
}
save level_text "INSERT OR REPLACE INTO kv VALUES('LEVEL', 1, 'abc', NULL, NULL)"
save level_huge "INSERT OR REPLACE INTO kv VALUES('LEVEL', 1, 99999999999999, NULL, NULL)"
save level_negative "INSERT OR REPLACE INTO kv VALUES('LEVEL', 1, -5, NULL, NULL)"
save level_max "INSERT OR REPLACE INTO kv VALUES('LEVEL', 1, 1000000000, NULL, NULL)"
save pearl_float "INSERT OR REPLACE INTO kv VALUES('PEARL', 2, NULL, 1e308, NULL)"
save pearl_blob "INSERT OR REPLACE INTO kv VALUES('PEARL', 3, NULL, NULL, x'00ff00ff')"
save skin_far "INSERT OR REPLACE INTO kv VALUES('FISH', 1, 99999, NULL, NULL); INSERT OR REPLACE INTO kv VALUES('HAT', 1, -7, NULL, NULL); INSERT OR REPLACE INTO kv VALUES('TRAIL', 1, 2147483647, NULL, NULL)"
save map_mode "INSERT OR REPLACE INTO kv VALUES('MAP', 1, -1, NULL, NULL); INSERT OR REPLACE INTO kv VALUES('GAME_MODE', 1, 42, NULL, NULL); INSERT OR REPLACE INTO kv VALUES('DAY', 1, -2147483648, NULL, NULL)"
save type_unknown "UPDATE kv SET type = 9"
save big_text "INSERT OR REPLACE INTO kv VALUES('FISH', 3, NULL, NULL, zeroblob(50000000))"
save huge_text "INSERT OR REPLACE INTO kv VALUES('NOTES', 3, NULL, NULL, CAST(zeroblob(300000000) AS TEXT))"
save huge_key "INSERT INTO kv VALUES(CAST(zeroblob(300000000) AS TEXT), 1, 1, NULL, NULL)"
save many_keys "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000000) INSERT INTO kv SELECT 'junk' || x, 1, x, NULL, NULL FROM n"
save many_texts "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300) INSERT INTO kv SELECT 'note' || x, 3, NULL, NULL, CAST(zeroblob(1000000) AS TEXT) FROM n"
save no_table "DROP TABLE kv"
save other_table "DROP TABLE kv; CREATE TABLE kv(a, b)"
save version "PRAGMA user_version = 7"
mkdir -p "$w/save_garbage" && head -c 20000 /dev/urandom > "$w/save_garbage/save.db"
save truncated "SELECT 1" && truncate -s 1000 "$w/save_truncated/save.db"
mkdir -p "$w/save_folder/save.db"
printf x > "$w/data_is_file"

status=0
run() {  # run NAME EXPECT(0|2|any) COMMAND...: one case
    local name=$1 expect=$2
    shift 2
    local t0 t1 code rss err
    t0=$(date +%s.%N)
    timeout 60 /usr/bin/time -v -o "$w/time.txt" "$@" >/dev/null 2>"$w/err.txt" </dev/null
    code=$?
    t1=$(date +%s.%N)
    rss=$(awk '/Maximum resident/ { printf "%d", $6 / 1024 }' "$w/time.txt" 2>/dev/null)
    # /usr/bin/time reports a signal itself; the shell's code then says 1 or 128+N
    grep -q "Command terminated by signal" "$w/time.txt" 2>/dev/null && code=$((128 + $(grep -oE 'signal [0-9]+' "$w/time.txt" | grep -oE '[0-9]+')))
    err=$(grep -v '^\s*$' "$w/err.txt" | head -1 | cut -c1-150 | sed "s|$w/||g")
    local flag=""
    if [ "$code" -gt 128 ] || [ "$code" -eq 124 ] || [ "${rss:-0}" -gt 400 ]; then flag=" FAULT"; fi
    if [ "$expect" != any ] && [ "$code" -ne "$expect" ]; then flag=" FAULT(expected $expect)"; fi
    [ -n "$flag" ] && status=1
    printf '%s | %s | %s | %.2f | %s%s\n' "$name" "$code" "${rss:-?}" "$(echo "$t1 - $t0" | bc)" "$err" "$flag"
}
g=("$bin/reefbite" --headless --seconds 2)
d="$w/data"
mkdir -p "$d"

echo "# level files: levelcheck, then the game with --level-file"
for f in big_point big_position big_int negative_point huge_scale deep deep_objects fish_100k fish_1001 \
         string_10mb string_3mb many_layers numbers_1m utf8 nul dup_keys empty folder fifo loop_a zero_link; do
    run "levelcheck $f" 2 "$bin/levelcheck" "$w/$f.json"
    run "reefbite --level-file $f" 2 "${g[@]}" --data-dir "$d" --level-file "$w/$f.json"
done
# Sound files: JSON allows \u0000 in a text, and a byte-order mark is skipped.
for f in nul_in_text bom; do
    run "levelcheck $f" 0 "$bin/levelcheck" "$w/$f.json"
    run "reefbite --level-file $f" 0 "${g[@]}" --data-dir "$d" --level-file "$w/$f.json"
done
for f in /dev/zero /dev/null /dev/stdin /proc/self/mem /nonexistent.json "" "$w/$long.json"; do
    run "levelcheck '${f:0:40}'" 2 "$bin/levelcheck" "$f"
    run "reefbite --level-file '${f:0:40}'" 2 "${g[@]}" --data-dir "$d" --level-file "$f"
done
run "levelcheck assets/spawn (a folder of tables)" 2 "$bin/levelcheck" assets/spawn
run "levelcheck --assets /nonexistent" any "$bin/levelcheck" --assets /nonexistent assets/levels/level_1.json
run "levelcheck --assets (no value)" 2 "$bin/levelcheck" --assets

echo "# numeric flags"
for flag in --seconds --seed --level; do
    for v in inf -inf nan 1e300 -1 99999999999999999999 9223372036854775808 "" " 5" "5 " +5 0x10 1,5; do
        run "reefbite $flag '$v'" 2 "$bin/reefbite" --headless --data-dir "$d" "$flag" "$v"
    done
done
for v in 0x0 99x100 100000x100 100x -100x100 100x100x100 1e3x1e3 inf x nan "" "540 x 960"; do
    run "reefbite --size '$v'" 2 "$bin/reefbite" --headless --seconds 0.1 --data-dir "$d" --size "$v"
done
run "reefbite --size 8192x8192 --screenshot" 2 "$bin/reefbite" --headless --seconds 0.1 --data-dir "$d" --size 8192x8192 --screenshot "$w/big.png"
run "reefbite --size 4096x4096 --screenshot" 0 "$bin/reefbite" --headless --seconds 0.1 --data-dir "$d" --size 4096x4096 --screenshot "$w/big.png"
run "reefbite --size 100x4096" 0 "$bin/reefbite" --headless --seconds 0.1 --data-dir "$d" --size 100x4096
run "reefbite --seconds (no value)" 2 "$bin/reefbite" --headless --seconds
run "reefbite --mode (bad)" 2 "$bin/reefbite" --headless --mode bogus
run "reefbite --bogus" 2 "$bin/reefbite" --bogus

echo "# output paths: refused at once (2) when the path cannot take a file, said at the end (1) when the write fails"
outputs=("/nonexistent/x 2" "$w 2" "$w/data_is_file/x 2" " 2" "/proc/version 1" "/dev/full 1")
for out in --dump --screenshot --gallery; do
    for o in "${outputs[@]}"; do
        p=${o% *}
        if [ $out = --gallery ]; then
            run "reefbite $out '${p//$w/W}'" "${o##* }" "$bin/reefbite" --headless --data-dir "$d" --gallery "$p"
        else
            run "reefbite $out '${p//$w/W}'" "${o##* }" "${g[@]}" --seconds 0.1 --data-dir "$d" "$out" "$p"
        fi
    done
done

echo "# scripts"
for s in script_times script_values script_cut script_kind script_many folder fifo empty; do
    run "reefbite --script $s" 2 "${g[@]}" --data-dir "$d" --script "$w/$s.json"
done
run "reefbite --script /dev/zero" 2 "${g[@]}" --data-dir "$d" --script /dev/zero
run "reefbite --script /nonexistent" 2 "${g[@]}" --data-dir "$d" --script /nonexistent

echo "# data directory and hand-edited saves (the game plays on and says what it did)"
for s in level_text level_huge level_negative level_max pearl_float pearl_blob skin_far map_mode \
         type_unknown big_text huge_text huge_key many_keys many_texts no_table other_table version garbage truncated folder; do
    run "save $s" 0 "${g[@]}" --data-dir "$w/save_$s"
    run "save $s --level 3" 0 "${g[@]}" --data-dir "$w/save_$s" --level 3
done
run "--data-dir a file" 2 "${g[@]}" --data-dir "$w/data_is_file"
run "--data-dir /proc (the store stays in memory)" 0 "${g[@]}" --data-dir /proc
run "--data-dir ''" 2 "${g[@]}" --data-dir ""
exit $status
