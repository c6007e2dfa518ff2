#!/usr/bin/env bash
# Plays the same scenes with the gcc and the clang build of the game and fails on any difference in
# their pictures or state dumps: one seed must draw one game, whatever compiler built it (phones build
# with clang). Builds only the game binary of each. The scenes: tests/compilers/cases.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh
werror=()
[ "${CI:-}" = "true" ] && werror=(-DREEFBITE_WERROR=ON)
for preset in default clang; do
  if [ ! -f "build/$preset/CMakeCache.txt" ] || [ ${#werror[@]} -gt 0 ]; then
    cmake --preset "$preset" "${werror[@]}" >/dev/null
  fi
  cmake --build --preset "$preset" --target reefbite -j "$(nproc)" >/dev/null
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
while read -r name args; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  for preset in default clang; do
    dir="$work/$preset/$name"
    mkdir -p "$dir"
    # Fixture names in the arguments are files beside the case list.
    # shellcheck disable=SC2206
    argv=($args)
    for i in "${!argv[@]}"; do
      [ -f "tests/compilers/${argv[$i]}" ] && argv[$i]="$root/tests/compilers/${argv[$i]}"
    done
    if [ "${argv[0]}" = "--gallery" ]; then
      extra=()
    else
      extra=(--headless --seed 11 --offline --data-dir data --dump dump.json --screenshot shot.png)
    fi
    if ! (cd "$dir" && "$root/build/$preset/reefbite" "${extra[@]}" "${argv[@]}" >/dev/null 2>stderr.txt); then
      echo "FAIL $name: the $preset build exited with an error:"; cat "$dir/stderr.txt"; failures=$((failures + 1))
    fi
  done
  before=$failures
  a="$work/default/$name" b="$work/clang/$name"
  outputs=$(cd "$a" && ls -- *.png *.json 2>/dev/null || true)
  if [ "$outputs" != "$(cd "$b" && ls -- *.png *.json 2>/dev/null || true)" ]; then
    echo "FAIL $name: the two builds wrote different files"; failures=$((failures + 1)); continue
  fi
  [ -z "$outputs" ] && { echo "FAIL $name: no picture or dump written"; failures=$((failures + 1)); continue; }
  for f in $outputs; do
    cmp -s "$a/$f" "$b/$f" && continue
    failures=$((failures + 1))
    if [[ "$f" == *.png ]]; then
      echo "FAIL $name/$f: $(python3 tests/compilers/pngdiff.py "$a/$f" "$b/$f" || true)"
    else
      echo "FAIL $name/$f: the dumps differ:"; diff "$a/$f" "$b/$f" | head -20 || true
    fi
  done
  [ $failures -eq "$before" ] && echo "same  $name:" $outputs
done < tests/compilers/cases.txt
if [ $failures -gt 0 ]; then
  echo "gcc and clang builds differ in $failures place(s)"; exit 1
fi
echo "gcc and clang builds drew the same pictures and dumps"
