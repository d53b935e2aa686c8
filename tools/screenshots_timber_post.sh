#!/usr/bin/env bash
# Screenshots of the timber post for docs/screenshots/: the posts of
# docs/screenshots/timber_posts.zvb read and checked by their test, the
# glulam post's editor (both pages) and its calculation sheet in the real
# viewer, shown on a real X server (Xvfb with openbox) with a fresh home and
# saved as they show.
#   tools/screenshots_timber_post.sh  install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build test_columns_ui
screens_display 1280x1300

LINTORA_SCREENSHOT_DIR="$out" \
  build/test_columns_ui --gtest_filter='PostScreenshots.ReadsAndChecksThePostsOfTheScreenshotProject'
echo "docs/screenshots/timber_post_editor_loads.png"
echo "docs/screenshots/timber_post_editor_section.png"
echo "docs/screenshots/timber_post_sheet.png"
