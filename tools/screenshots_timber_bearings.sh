#!/usr/bin/env bash
# Screenshots of a timber beam's bearings for docs/screenshots/: the trimmer
# of docs/screenshots/timber_bearings.zvb read and checked by its test, its
# bearings page and its timber sheet in the real viewer, shown on a real X
# server (Xvfb with openbox) with a fresh home and saved as they show.
#   tools/screenshots_timber_bearings.sh  install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build test_timberrc_ui
screens_display 1280x860

LINTORA_SCREENSHOT_DIR="$out" \
  build/test_timberrc_ui --gtest_filter='TimberBearingPage.ShowsTheTrimmerOfTheScreenshotProject'
echo "docs/screenshots/timber_bearings_page.png"
echo "docs/screenshots/timber_bearings_sheet.png"
