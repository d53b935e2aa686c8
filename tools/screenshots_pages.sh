#!/usr/bin/env bash
# Screenshots of the pages: a text page, an HTML page, the notes library
# dialog, and a script page with its form, taken of the real program under
# Xvfb with a fresh home and the project docs/screenshots/pages_fixture.zvb.
# Writes docs/screenshots/*.png.
#   tools/screenshots_pages.sh            build, install what is missing, run
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_user_ini "Initials=AB"
screens_build
screens_display 1280x860
cp "$out/pages_fixture.zvb" "$work/projects/extension.zvb"
screens_start "$work/projects/extension.zvb"

# Project > Tile All shows every item's window: the text page and the HTML page.
menu() { # $1: the menu's mnemonic key, $2: downward steps to the entry
  xdotool key --clearmodifiers "alt+$1"
  sleep 0.5
  for _ in $(seq 1 "$2"); do xdotool key Up; sleep 0.1; done
  xdotool key Return
  sleep 1.5
}
menu p 1
shot pages_text_and_html.png

# Configuration > Library, clicked where the menu bar shows them with the
# text page's own menu merged in (window at 0,0, 1280 wide).
xdotool mousemove 213 10 click 1
sleep 1
xdotool mousemove 225 119 click 1
sleep 2
shot pages_notes_library.png
# The notes page of the same dialog.
xdotool mousemove 794 124 click 1
sleep 1
# A note typed in and added, as a user would.
xdotool mousemove 677 338 click 1
xdotool type --delay 20 "Padstones"
xdotool mousemove 660 450 click 1
xdotool type --delay 10 "Beam ends bear on 440 x 215 x 215 mm concrete padstones."
xdotool mousemove 835 540 click 1
sleep 1
shot pages_notes_library_notes.png
xdotool key Escape
sleep 1

# A script page added with Project > Add Script Page (a click on Project,
# then I) and the choice "Script with form from scratch": the page shows
# its output at once.
xdotool mousemove 58 10 click 1
sleep 0.5
xdotool key i
sleep 2
xdotool mousemove 658 422 click 1
sleep 3
# Script Page > Edit data: the page's form, with a text typed in.
xdotool mousemove 120 10 click 1
sleep 1
xdotool mousemove 148 209 click 1
sleep 2
xdotool key ctrl+a
xdotool type --delay 20 "Lintel L1: 2 No. 100 x 65 concrete lintels"
sleep 0.5
shot pages_script_form.png
# OK (Enter in the form): the page runs again and its sheet shows the text.
xdotool key Return
sleep 2
shot pages_script_page.png
