#!/usr/bin/env bash
# Screenshots of the script IDE in code view and in design view, and of the
# page's properties dialog, taken of the real program under Xvfb with a fresh
# home and the project
# docs/screenshots/script_ide_fixture.zvb (a lintel page with a form).  Writes docs/screenshots/*.png.
#   tools/screenshots_script_ide.sh       build, install what is missing, run
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_user_ini "Initials=AB"
screens_build
screens_display 1280x860
cp "$out/script_ide_fixture.zvb" "$work/projects/lintel.zvb"
screens_start "$work/projects/lintel.zvb"
# The project came from elsewhere: its scripts run once the user says Yes.
xdotool key --clearmodifiers alt+y
sleep 2
xdotool windowsize --sync "$main" 1280 860 windowmove "$main" 0 0
sleep 1

# The tool bar's Edit opens the page's script in the IDE.
xdotool mousemove 1030 50 click 1
ide=""
for _ in $(seq 1 20); do
  ide=$(xdotool search --onlyvisible --name "^ITEM 1: " 2>/dev/null | tail -1 || true)
  [ -n "$ide" ] && break
  sleep 0.5
done
[ -n "$ide" ] || { echo "the script IDE did not open" >&2; exit 1; }
xdotool windowsize --sync "$ide" 1240 800 windowmove "$ide" 20 30
sleep 1

# Code view: a trial run fills the output pane.
xdotool mousemove 98 813 click 1
sleep 2
shot script_ide_code.png

# Design view of the form unit, its load field selected in the inspector.
xdotool mousemove 272 110 click 1
sleep 1
xdotool mousemove 287 577 click 1
sleep 1
xdotool mousemove 419 191 click 1
sleep 1
shot script_ide_design.png

# Cancel: nothing was changed, so the IDE closes without a question.
xdotool mousemove 1215 813 click 1
sleep 1

# The page's properties, from the last entries of its "Script Page" menu:
# Up from the closed end runs Export, Import, Print, Properties.
xdotool mousemove 119 10 click 1
sleep 1
xdotool key --clearmodifiers Up Up Up Up Return
props=""
for _ in $(seq 1 20); do
  props=$(xdotool search --onlyvisible --name "^Script page properties$" 2>/dev/null | tail -1 || true)
  [ -n "$props" ] && break
  sleep 0.5
done
[ -n "$props" ] || { echo "the properties dialog did not open" >&2; exit 1; }
xdotool windowmove --sync "$props" 330 120
sleep 1
# The span's value cell is current, so its hint shows.
xdotool key --clearmodifiers Tab Tab Tab Tab Tab Tab
sleep 1
shot script_properties.png
xdotool key --clearmodifiers Escape
sleep 1
