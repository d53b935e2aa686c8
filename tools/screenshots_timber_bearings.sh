#!/usr/bin/env bash
# Screenshots of a timber beam's bearings for docs/screenshots/: the trimmer
# of docs/screenshots/timber_bearings.zvb read and checked by its test, its
# bearings page and its timber sheet in the real viewer, shown on a real X
# server (Xvfb with openbox) with a fresh home and saved as they show.
#   tools/screenshots_timber_bearings.sh  install what is missing, build, take them
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

need=()
for p in xvfb openbox; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${need[@]}"
fi

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build --target test_timberrc_ui

tmp=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_CONFIG_DIRS=$tmp/etc/xdg XDG_DATA_DIRS=$tmp/usr/share XDG_CACHE_HOME=$tmp/home/.cache
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x860x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
sleep 1
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

LINTORA_SCREENSHOT_DIR="$root/docs/screenshots" \
  build/test_timberrc_ui --gtest_filter='TimberBearingPage.ShowsTheTrimmerOfTheScreenshotProject'
echo "docs/screenshots/timber_bearings_page.png"
echo "docs/screenshots/timber_bearings_sheet.png"
