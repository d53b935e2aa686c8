#!/usr/bin/env bash
# A new user's walk through the real program: the test NewUserWalk of
# test_app_wm, which drives the main window by the names of its controls
# under its own Xvfb and openbox (the firm's heading, beams of three kinds,
# a stanchion, a connection, a splice and a text page, every sheet printed to
# PDF, saved, reopened and printed again), and reads the PDF files back.
# The same test runs in ./dev.sh test; this runs it alone.
#   tools/new_user_walk.sh            install what is missing, build, walk
#   tools/new_user_walk.sh DIR        the same, keeping the walk's PDF files in DIR
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for p in xvfb openbox x11-utils poppler-utils; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build --target test_app_wm
if [ $# -gt 0 ]; then
  mkdir -p "$1"
  LINTORA_WALK_PDF_DIR=$(cd "$1" && pwd)
  export LINTORA_WALK_PDF_DIR
fi
exec build/test_app_wm --gtest_filter='NewUserWalk*'
