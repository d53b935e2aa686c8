#!/usr/bin/env bash
# Counts the open as a user meets it, in instructions (callgrind), on the
# display tools/time_open.sh uses: Xvfb at 1600 x 1000 with the openbox window
# manager. bench/open_first_paint_bench drops each 500-beam project on its
# main window, settled after its start (the start-up notice come and gone),
# and counts from the drop until the first sheet has painted, with all the
# program does on the way (its notices, Tile All, the sheet painted at the
# size this screen gives it). Each run is a new process with a fresh home.
#   light   OpenSettledToFirstPaint: 500 steel beams, a few loads each
#   heavy   OpenSettledHeavyToFirstPaint: 500 beams under 8-16 loads, three
#           LTB segments, every fourth bringing forward the one before
# Prints every run in millions, then least / median / most of each.
#   tools/count_open.sh [RUNS] [OTHER_BUILD]   (default 5 runs, build-rel)
# With OTHER_BUILD (a Release build folder with the bench built), each run
# counts that build's bench too, one after the other, so that both meet the
# machine alike.
source "$(dirname "$0")/screenshot_session.sh"

runs=${1:-5}
other=${2:-}
screens_begin valgrind
[ -f build-rel/build.ninja ] || cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-rel -j3 --target open_first_paint_bench
screens_display 1600x1000

builds=(build-rel)
[ -n "$other" ] && builds+=("$other")

# The instructions callgrind collected from the drop to the first paint.
count() {
  local build=$1 filter=$2 log="$work/callgrind.log"
  screens_fresh_home
  LINTORA_COUNT_TO_FIRST_PAINT=1 valgrind --tool=callgrind --collect-atstart=no \
    --callgrind-out-file=/dev/null --log-file="$log" \
    "$build/bench/open_first_paint_bench" --benchmark_filter="^$filter\$" --benchmark_min_time=0.001 \
    >/dev/null 2>&1
  # A process the bench forks ends with a count of its own: the bench's is the largest.
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log" | sort -n | tail -1 | awk '{ printf "%.2f", $1 / 1e6 }'
}

declare -A all
for i in $(seq 1 "$runs"); do
  for project in light heavy; do
    filter=OpenSettledToFirstPaint
    [ "$project" = heavy ] && filter=OpenSettledHeavyToFirstPaint
    for build in "${builds[@]}"; do
      m=$(count "$build" "$filter")
      echo "run $i $project $build: $m M"
      all["$project $build"]+="$m "
    done
  done
done
for project in light heavy; do
  for build in "${builds[@]}"; do
    # shellcheck disable=SC2086
    printf '%s\n' ${all["$project $build"]} | sort -n |
      awk -v what="$project $build" '{ v[NR] = $1 } END {
        printf "%s: least %.2f, median %.2f, most %.2f M (%d runs)\n", what, v[1], v[int((NR + 1) / 2)], v[NR], NR }'
  done
done
