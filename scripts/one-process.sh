#!/usr/bin/env bash
# Runs each test binary whole in one process, its tests in a shuffled order, once a seed:
#   scripts/one-process.sh [--preset P] [N] [--seed S]...
# seeds 1..N (10 when no N is given), or only the seeds given with --seed. ctest starts a process a test,
# so state one test leaves behind in the process (a global, a cache made for the first caller) never
# reaches the next there; here it does, in a new order each seed. Exits 1 when any run fails, naming
# the binary, the seed, the failed tests and the log. Up to REEFBITE_JOBS runs at a time (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
count=10
seeds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset=$2; shift 2 ;;
    --seed) seeds+=("$2"); shift 2 ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *[!0-9]*|'') echo "one-process.sh: '$1' is not a number of seeds (see --help)" >&2; exit 2 ;;
    *) count=$1; shift ;;
  esac
done
for s in "${seeds[@]}"; do
  case "$s" in *[!0-9]*|'') echo "one-process.sh: seed '$s' is not a number" >&2; exit 2 ;; esac
done
[ ${#seeds[@]} -gt 0 ] || seeds=($(seq 1 "$count"))

dir=build/$preset
binaries=()
for b in engine_tests game_tests; do [ -x "$dir/$b" ] && binaries+=("$b"); done
if [ ${#binaries[@]} -eq 0 ]; then
  echo "one-process.sh: no test binary in $dir (build it: scripts/build.sh $preset)" >&2
  exit 2
fi
logs=$dir/one-process
mkdir -p "$logs"
jobs=${REEFBITE_JOBS:-4}

# One run: the binary in the folder ctest runs it in, its outcome written beside its log.
run() {
  local bin=$1 seed=$2 log=$logs/$1-seed$2.log start rc=0
  start=$(date +%s)
  (cd "$dir" && "./$bin" --gtest_shuffle --gtest_random_seed="$seed" --gtest_color=no) >"$log" 2>&1 || rc=$?
  echo "$rc $(( $(date +%s) - start ))" >"$log.rc"
}

for seed in "${seeds[@]}"; do
  for bin in "${binaries[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run "$bin" "$seed" &
  done
done
wait

failed=0
for seed in "${seeds[@]}"; do
  for bin in "${binaries[@]}"; do
    log=$logs/$bin-seed$seed.log
    read -r rc secs <"$log.rc"
    passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\./\1/p' "$log")
    if [ "$rc" = 0 ]; then
      echo "$bin --gtest_shuffle --gtest_random_seed=$seed: ${passed:-?} tests passed in one process (${secs} s)"
    else
      failed=1
      echo "$bin --gtest_shuffle --gtest_random_seed=$seed: FAILED (exit $rc, ${secs} s); log: $log" >&2
      # the summary's names; a crash has none, so the test it was in
      grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | sed -E 's/^\[  FAILED  \] ([^ ,]+).*/  \1/' | sort -u >&2 ||
        grep -E '^\[ RUN      \]' "$log" | tail -1 | sed 's/^/  crashed in: /' >&2
    fi
  done
done
exit "$failed"
