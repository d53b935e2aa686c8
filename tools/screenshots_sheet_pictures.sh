#!/usr/bin/env bash
# Printed pages with pictures for docs/screenshots/: the openings beam of
# docs/screenshots/openings.zvb and the first RC beam of
# docs/screenshots/rc_beams.zvb, each printed to PDF by Lintora's sheet printer
# from this tree (through the UI tests that check them) and the page with the
# picture drawn at 72 pixels an inch by poppler's pdftoppm.
#   tools/screenshots_sheet_pictures.sh     install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin poppler-utils
screens_build test_steelbeam_ui test_timberrc_ui

export QT_QPA_PLATFORM=offscreen
LINTORA_SCREENSHOT_DIR="$out" build/test_steelbeam_ui \
  --gtest_filter='openingWindow.TheScreenshotProjectPrintsItsElevation' >/dev/null
echo docs/screenshots/printed_openings_sheet.png
LINTORA_SCREENSHOT_DIR="$out" build/test_timberrc_ui \
  --gtest_filter='RCSheetPdfTest.TheScreenshotProjectPrintsItsDrawing' >/dev/null
echo docs/screenshots/printed_rc_sheet.png
