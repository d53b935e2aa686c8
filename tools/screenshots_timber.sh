#!/usr/bin/env bash
# Screenshots of the timber beam design for docs/screenshots/: Lintora built
# from this tree, started under Xvfb with a fresh home and the project
# docs/screenshots/timber.zvb, driven with keys and the mouse, captured with
# ImageMagick's import, the beam editor's timber page on the project's
# flitch beam among them.
#   tools/screenshots_timber.sh     install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build
screens_display
cp "$out/timber.zvb" "$work/projects/timber.zvb"
screens_start "$work/projects/timber.zvb"

# The project opened with its beams' load sheets, once the splash has gone.
sleep 4
shot timber_main_window.png

# The flitch beam's timber sheet: a click in it, its window maximised from
# its title bar, then paged down to the flitch checks and the bolts.
xdotool mousemove 345 700 click 1
sleep 0.5
xdotool mousemove 1455 486 click 1
sleep 1
shot timber_calculation_sheet.png
xdotool mousemove 700 500 click 1
for _ in 1 2 3 4 5 6; do xdotool key --clearmodifiers Next; sleep 0.2; done
sleep 1
shot timber_flitch_checks.png

# The editor's timber page on the flitch beam: Edit on the toolbar with its
# sheet active, then the editor's "Timber" tab, second on its tab bar.
screens_open_editor 700 40
xdotool mousemove --window "$editor" 95 21 click 1
for _ in $(seq 1 20); do
  xdotool search --onlyvisible --name '^ITEM 2: TIMBER DESIGN PARAMETERS' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 1
shot timber_editor_page.png "$editor"
