#!/usr/bin/env bash
# Printed pages with pictures for docs/screenshots/: the openings beam of
# docs/screenshots/openings.zvb and the first RC beam of
# docs/screenshots/rc_beams.zvb, each printed to PDF by Lintora's sheet printer
# from this tree (through the UI tests that check them) and the page with the
# picture drawn at 72 pixels an inch by poppler's pdftoppm.
#   tools/screenshots_sheet_pictures.sh     install what is missing, build, take them
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

need=(poppler-utils)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build --target test_steelbeam_ui test_timberrc_ui

export QT_QPA_PLATFORM=offscreen
LINTORA_SCREENSHOT_DIR="$root/docs/screenshots" build/test_steelbeam_ui \
  --gtest_filter='openingWindow.TheScreenshotProjectPrintsItsElevation' >/dev/null
echo docs/screenshots/printed_openings_sheet.png
LINTORA_SCREENSHOT_DIR="$root/docs/screenshots" build/test_timberrc_ui \
  --gtest_filter='RCSheetPdfTest.TheScreenshotProjectPrintsItsDrawing' >/dev/null
echo docs/screenshots/printed_rc_sheet.png
