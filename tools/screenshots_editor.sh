#!/usr/bin/env bash
# Screenshots of the beam editor for docs/screenshots/: Lintora built from
# this tree, started under Xvfb with a fresh home on the project
# docs/screenshots/beams.zvb. The editor is opened on beam B1 from the
# toolbar's Edit (its loads page), then the beam is made a steel beam from
# its type list and its steel page is shown. Captured with ImageMagick.
#   tools/screenshots_editor.sh     install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build
screens_display
cp "$out/beams.zvb" "$work/projects/beams.zvb"
screens_start "$work/projects/beams.zvb"

# Beam B1's sheet made the active window, then Edit on the toolbar.
screens_edit_first_beam 740 40
shot beam_editor_loads.png "$editor"

# Beam type "Steel" (Alt+T, one down): the loads go with the beam, the steel
# design picks its section, and the tab bar offers the steel pages.
xdotool key --clearmodifiers alt+t
sleep 0.3
xdotool key Down
sleep 3
# The "Steel" tab, second on the editor's tab bar.
xdotool mousemove --window "$editor" 95 21 click 1
sleep 2
shot beam_editor_steel.png "$editor"
shot beam_editor_steel_with_sheet.png
