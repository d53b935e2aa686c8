#!/usr/bin/env bash
# Screenshots of the real program for docs/screenshots/: Lintora built from
# this tree, started under Xvfb with a fresh home and the project
# docs/screenshots/beams.zvb, driven with keys and the mouse, captured with
# ImageMagick's import.
#   tools/screenshots.sh            install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build
screens_display
cp "$out/beams.zvb" "$work/projects/beams.zvb"
screens_start "$work/projects/beams.zvb"

# The project opened with its beams' sheets, once the splash has gone.
sleep 4
shot main_window.png

# The first beam's calculation sheet: a click in it, then its window
# maximised from its title bar.
xdotool mousemove 345 230 click 1
sleep 0.5
xdotool mousemove 1455 93 click 1
sleep 1
shot beam_calculation_sheet.png

# Its analysis table from the sheet's menu ("Show analysis", Alt+Y).
xdotool mousemove 345 400 click 1
xdotool key --clearmodifiers alt+y
sleep 1.5
shot beam_analysis_table.png
