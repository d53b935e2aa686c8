#!/usr/bin/env bash
# Screenshots of the reinforced-concrete beams for docs/screenshots/: Lintora
# built from this tree, started under Xvfb with a fresh home and the project
# docs/screenshots/rc_beams.zvb, driven with keys and the mouse, captured with
# ImageMagick's import: the first beam's sheet, its drawing and its page in
# the beam editor.
#   tools/screenshots_rc.sh         install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build
screens_display
cp "$out/rc_beams.zvb" "$work/projects/rc_beams.zvb"
screens_start "$work/projects/rc_beams.zvb"

# The project opened with its beams' windows, once the splash has gone; the
# first beam's RC calculation sheet maximised from its title bar.
sleep 4
xdotool mousemove 345 230 click 1
sleep 0.5
xdotool mousemove 1455 93 click 1
sleep 1
shot rc_calculation_sheet.png

# Its reinforcement drawing from the sheet's menu ("Reinforcement drawing", Alt+D).
xdotool mousemove 345 400 click 1
xdotool key --clearmodifiers alt+d
sleep 1.5
shot rc_drawing.png

# The beam editor's RC page on the same beam: its sheet made active again,
# Edit on the toolbar, then the "RC" tab, second on the editor's tab bar.
xdotool mousemove 345 800 click 1
sleep 0.5
screens_open_editor 700 40
xdotool mousemove --window "$editor" 88 21 click 1
for _ in $(seq 1 20); do
  xdotool search --onlyvisible --name '^ITEM 1: RC DESIGN PARAMETERS' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 1
shot beam_editor_rc.png "$editor"
