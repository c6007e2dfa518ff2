#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) and runs each for a while on seeds taken from the
# game's own files:   bash fuzz/run.sh [seconds per target, default 60] [parallel jobs per target, default 1]
# [targets, default all]. The corpora in build/fuzz/corpus/ are kept, so each run goes on from the last.
# A crash leaves its input in build/fuzz/findings/<target>/; add it to tests/fuzz/<target>/ so that the
# normal tests replay it (tests/fuzz replays every file there through the same reader).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-1}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_level fuzz_catalogue fuzz_settings fuzz_script fuzz_store)
bash scripts/deps.sh
command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed (apt-get install clang)"; exit 2; }
cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j "$(nproc)"

seed() {  # seed <target> <files...>
    local dir=build/fuzz/corpus/$1; shift
    mkdir -p "$dir"
    for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/seed_$(basename "$f")"; done
    [ -d "tests/fuzz/${dir##*/}" ] && cp tests/fuzz/"${dir##*/}"/* "$dir/" 2>/dev/null || true
}
seed fuzz_level assets/levels/*.json tests/fixtures/*.json tests/fixtures/levels/*.json tests/fixtures/hostile/*.json
mkdir -p build/fuzz/corpus/fuzz_catalogue
for f in assets/levels/catalogue.json assets/spawn/*.json tests/fixtures/levels/spawn/*.json; do
    [ -f "$f" ] || continue
    for p in 0 1 2; do { printf "\\x0$p"; cat "$f"; } > "build/fuzz/corpus/fuzz_catalogue/seed_${p}_$(basename "$f")"; done
done
seed fuzz_settings tests/fixtures/hostile/settings_*.json tests/fixtures/settings/*.json
seed fuzz_script tests/fixtures/scripts/*.json tests/fixtures/*script*.json
mkdir -p build/fuzz/corpus/fuzz_store
printf '\x01\x05LEVEL\x01\xff\xff\xff\xff\xff\xff\xff\x7f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' > build/fuzz/corpus/fuzz_store/seed_level
printf '\x10\x05LEVEL\x01\xff\xff\xff\xff\xff\xff\xff\x7f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' > build/fuzz/corpus/fuzz_store/seed_level_opened
printf '\x01\x05PEARL\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xf8\x7f\x00\x00' > build/fuzz/corpus/fuzz_store/seed_nan

status=0
for t in "${targets[@]}"; do
    mkdir -p "build/fuzz/findings/$t"
    echo "fuzz: $t for ${seconds}s"
    # Inputs as large as real files get: levels and catalogues run to tens of KB, a settings file, a
    # script or a save's rows to a few.
    case $t in fuzz_level | fuzz_catalogue) max_len=65536 ;; *) max_len=8192 ;; esac
    args=(-max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
          -artifact_prefix="build/fuzz/findings/$t/")
    [ "$jobs" -gt 1 ] && args+=(-fork="$jobs")
    if ! "build/fuzz/$t" "${args[@]}" "build/fuzz/corpus/$t" > "build/fuzz/$t.log" 2>&1; then
        echo "fuzz: $t FOUND A PROBLEM (build/fuzz/$t.log, input in build/fuzz/findings/$t/)"
        tail -30 "build/fuzz/$t.log"
        status=1
    fi
    # Inputs run: libFuzzer's final stats, or in fork mode the last job report (jobs still running at
    # the end are not counted). build/fuzz/execs.log keeps every run's count, for the running total.
    n=$(grep -oE "^stat::number_of_executed_units: *[0-9]+|^#[0-9]+: cov" "build/fuzz/$t.log" | tail -1 |
        grep -oE "[0-9]+" | head -1 || true)
    echo "$(date -u +%FT%TZ) $t ${n:-0} $seconds s x $jobs" >> build/fuzz/execs.log
    echo "fuzz: $t ran ${n:-0} inputs ($(awk -v t="$t" '$2 == t { s += $3 } END { print s + 0 }' build/fuzz/execs.log) in all runs kept in build/fuzz/execs.log)"
done
exit $status
