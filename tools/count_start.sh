#!/usr/bin/env bash
# Counts the start as a user meets it, in instructions (callgrind): a new
# process until its main window is shown with the steel data loaded
# (LINTORA_MEASURE_STARTUP), on the display tools/time_open.sh uses (Xvfb at
# 1600 x 1000 with openbox), under a desktop bus of its own so that the bus's
# own start-up is not counted with it. Each run has a fresh home holding the
# user ini file of tools/screenshot_session.sh.
# Prints every run in millions, then least / median / most.
#   tools/count_start.sh [RUNS] [OTHER_BUILD]   (default 5 runs, build-rel)
# With OTHER_BUILD (another Release build folder), each run counts that
# build's program too, one after the other.
source "$(dirname "$0")/screenshot_session.sh"

runs=${1:-5}
other=${2:-}
screens_begin valgrind dbus
[ -f build-rel/build.ninja ] || cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-rel -j3 --target lintora
screens_display 1600x1000

builds=(build-rel)
[ -n "$other" ] && builds+=("$other")

fresh_home() {
  screens_fresh_home
  screens_user_ini
}

count() {
  local build=$1 log="$work/callgrind.log"
  fresh_home
  LINTORA_MEASURE_STARTUP=1 dbus-run-session -- valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null --log-file="$log" "$build/bin/lintora" >/dev/null 2>&1
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log" | sort -n | tail -1 | awk '{ printf "%.2f", $1 / 1e6 }'
}

declare -A all
for i in $(seq 1 "$runs"); do
  for build in "${builds[@]}"; do
    m=$(count "$build")
    echo "run $i $build: $m M"
    all["$build"]+="$m "
  done
done
for build in "${builds[@]}"; do
  # shellcheck disable=SC2086
  printf '%s\n' ${all["$build"]} | sort -n |
    awk -v what="$build" '{ v[NR] = $1 } END {
      printf "start %s: least %.2f, median %.2f, most %.2f M (%d runs)\n", what, v[1], v[int((NR + 1) / 2)], v[NR], NR }'
done
