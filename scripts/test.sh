#!/usr/bin/env bash
# Builds Reefbite and runs every test: scripts/test.sh [default|debug|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
werror=()
[ "${CI:-}" = "true" ] && werror=(-DREEFBITE_WERROR=ON)
bash scripts/build.sh "$preset" "${werror[@]}"
# Under CI the sources must match .clang-format (scripts/format.sh rewrites them).
if [ "${CI:-}" = "true" ]; then bash scripts/format.sh --check; fi
# Test names are addresses for `ctest -R` and for test history: they must read the same in every build.
if ctest --preset "$preset" -N | LC_ALL=C grep -E 'object <|GetParam|[^ -~]'; then
  echo "error: the test names above carry printed parameter bytes; name the cases (tests/CaseName.h)" >&2
  exit 1
fi
ctest --preset "$preset" -j "${REEFBITE_JOBS:-$(nproc)}"
# Each test binary once more, whole in one process, in an order drawn anew each run: state a test
# leaves behind in the process must not decide another's outcome (ctest above starts a process a
# test, which hides that). The seed is printed; `scripts/one-process.sh --seed S` replays the order.
# Not under the sanitizers, whose one-process runs are not measured yet (see the README).
if [ "$preset" != asan ]; then
  seed=${REEFBITE_SHUFFLE_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}
  echo "test.sh: each test binary in one process, shuffled with seed $seed"
  bash scripts/one-process.sh --preset "$preset" --seed "$seed"
fi
