#!/usr/bin/env bash
# Screenshots of the steel stanchion for docs/screenshots/: Lintora built from
# this tree, started under Xvfb and openbox with a fresh home and the project
# docs/screenshots/stanchion.zvb (a UC with beams on two faces and a base
# plate), driven with the mouse, captured with ImageMagick's import.
#   tools/screenshots_stanchion.sh       install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build
screens_display
cp "$out/stanchion.zvb" "$work/projects/stanchion.zvb"
screens_start "$work/projects/stanchion.zvb"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"
ox=$X
oy=$Y

# The column's sheet, made the active window, maximised from its title bar
# and scrolled to its bending checks and summary.
xdotool mousemove $((ox + 400)) $((oy + 300)) click 1
sleep 0.5
xdotool mousemove $((ox + 1456)) $((oy + 93)) click 1
sleep 1
xdotool mousemove $((ox + 700)) $((oy + 500))
for _ in $(seq 22); do xdotool click 5; done
sleep 1
shot stanchion_sheet.png

# The editor from the toolbar's Edit: its loads page with the section
# picture, then its base page with the plate around the section.
screens_open_editor 760 120
shot stanchion_editor.png "$editor"
xdotool mousemove --window "$editor" 590 24 click 1
sleep 1
shot stanchion_editor_base.png "$editor"
