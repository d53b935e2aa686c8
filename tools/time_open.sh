#!/usr/bin/env bash
# Times the running program as a user has it: a Release build on its own
# virtual display with a window manager, a fresh home each run.
#   start   a new process until its main window is shown with the steel data
#           loaded (LINTORA_MEASURE_STARTUP)
#   open    the open command on a main window already shown, until the first
#           sheet has painted; then the paints each sheet had once settled
#           (LINTORA_MEASURE_OPEN). Both 500-beam projects that
#           bench/open_first_paint_bench opens: the light one, and the heavy
#           one (8-16 loads a beam, three LTB segments, chains)
# Wall-clock times: run it on a quiet machine.
#   tools/time_open.sh [RUNS]     (default 5 runs of each)
source "$(dirname "$0")/screenshot_session.sh"

runs=${1:-5}
screens_begin
[ -f build-rel/build.ninja ] || cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-rel --target lintora open_first_paint_bench
QT_QPA_PLATFORM=offscreen build-rel/bench/open_first_paint_bench --write-project="$work/projects/500 beams.zvb"
QT_QPA_PLATFORM=offscreen build-rel/bench/open_first_paint_bench --write-heavy-project="$work/projects/500 heavy beams.zvb"
screens_display 1600x1000

fresh_home() {
  screens_fresh_home
  screens_user_ini
}

for i in $(seq 1 "$runs"); do
  fresh_home
  LINTORA_MEASURE_STARTUP=1 build-rel/bin/lintora | sed "s/^/start $i: /"
done
for project in "500 beams" "500 heavy beams"; do
  for i in $(seq 1 "$runs"); do
    fresh_home
    LINTORA_MEASURE_OPEN="$work/projects/$project.zvb" build-rel/bin/lintora | sed "s/^/open $project $i: /"
  done
done
