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
xdotool mousemove 345 230 click 1
sleep 0.5
xdotool mousemove 1125 52 click 1
sleep 2
editor=""
for _ in $(seq 1 20); do
  editor=$(xdotool search --pid "$app_pid" --onlyvisible --name 'ITEM 1: BEAM LOADING' 2>/dev/null |
    grep -vx "$main" | head -1 || true)
  [ -n "$editor" ] && break
  sleep 0.5
done
[ -n "$editor" ] || { echo "the beam editor did not open" >&2; exit 1; }
xdotool windowmove --sync "$editor" 740 40
xdotool windowactivate --sync "$editor" 2>/dev/null || true
sleep 1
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
