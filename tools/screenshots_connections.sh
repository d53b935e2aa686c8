#!/usr/bin/env bash
# Connections for docs/screenshots/: the project docs/screenshots/connections.zvb
# (a fin plate, an end plate into a supporting beam and angle cleats to a
# column web) opened in Lintora's main window from this tree, offscreen,
# through the UI test that checks it; each connection's sheet and drawing
# window, the editor's two tabs and an end plate sheet printed to PDF with its
# drawing (the page drawn at 72 pixels an inch by poppler's pdftoppm).
#   tools/screenshots_connections.sh     install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin poppler-utils
screens_build test_connections_ui

export QT_QPA_PLATFORM=offscreen
LINTORA_SCREENSHOT_DIR="$out" build/test_connections_ui \
  --gtest_filter='ConnMainWinTest.TheScreenshotProjectOnScreen' >/dev/null
for kind in fin_plate end_plate angle_cleat; do
  echo "docs/screenshots/connection_${kind}_sheet.png"
  echo "docs/screenshots/connection_${kind}_drawing.png"
done
echo docs/screenshots/connection_editor_members.png
echo docs/screenshots/connection_editor_details.png
echo docs/screenshots/printed_connection_sheet.png
