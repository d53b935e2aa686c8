#!/usr/bin/env bash
# Counts the stanchion's own selection in instructions (callgrind), against
# its closed form, in one run of bench/column_quiet_bench: a new load typed
# in the loads grid before each selection, in four bands of load from the
# stanchion's 900 kN (900-1156, 1156-1412, 1412-1668, 1668-1924 kN), and a
# new load with a new member length each time. Prints, for each, the
# program's instructions over the closed form's, and the worst band.
#   tools/count_selection.sh [BUILD]     (default build-rel, a Release build)
# The bench runs each band for MIN_TIME seconds (default 0.5) of its time
# under valgrind: the program's cost is flat across a band and the closed
# form's is not, so a run that covers a band's loads only in part moves the
# ratio a little; a longer run (MIN_TIME=4) steadies it for a comparison.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${1:-build-rel}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j3 --target column_quiet_bench >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
toggles=()
for side in Program Closed; do
  for band in 0 1 2 3; do toggles+=("--toggle-collect=*${side}TypedSelections<$band>*"); done
  toggles+=("--toggle-collect=*${side}LengthSelections*")
done
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no "${toggles[@]}" \
  --callgrind-out-file="$out" "$build/bench/column_quiet_bench" --benchmark_filter='TypedLoad' \
  --benchmark_min_time="${MIN_TIME:-0.5}" >/dev/null 2>&1
# Each function's inclusive count, by its name: the largest of its lines, as
# a clone or an inlined part of it may be listed again with a few instructions.
callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null |
  sed -nE 's/^ *([0-9,]+) .*::((Program|Closed)(Typed|Length)Selections(<[0-9]>)?)\(.*/\2 \1/p' | tr -d , |
  awk '{ if (!($1 in n) || $2 + 0 > n[$1] + 0) n[$1] = $2 } END {
    worst = 0
    for (b = 0; b < 4; ++b) {
      x = n["ProgramTypedSelections<" b ">"] / n["ClosedTypedSelections<" b ">"]
      printf "band %d (%d-%d kN): x closed form %.3f\n", b + 1, 900 + 256 * b, 1156 + 256 * b, x
      if (x > worst) worst = x
    }
    printf "worst band: x closed form %.3f\n", worst
    printf "new load and length: x closed form %.3f\n", n["ProgramLengthSelections"] / n["ClosedLengthSelections"]
  }'
