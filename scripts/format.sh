#!/usr/bin/env bash
# Formats the C++ sources by .clang-format: scripts/format.sh (rewrite) or scripts/format.sh --check
# (list what differs and fail; CI runs this).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "error: clang-format is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi
# Fixture sources are test data (their lines are asserted), not code of ours.
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' ':!:tests/fixtures/*')
if [ "${1:-}" = "--check" ]; then
  bad=()
  for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'not formatted: %s\n' "${bad[@]}" >&2
    echo "error: ${#bad[@]} files differ from .clang-format; run bash scripts/format.sh" >&2
    exit 1
  fi
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" clang-format -i
