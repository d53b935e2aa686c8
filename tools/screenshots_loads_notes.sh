#!/usr/bin/env bash
# Screenshot of the beam editor's loads page with a script note's output, for
# docs/screenshots/: Lintora built from this tree, started under Xvfb with a
# fresh home on docs/screenshots/script_notes.zvb, whose beam B1 holds a
# load take-down script as its load notes. The editor is opened on B1 from
# the toolbar's Edit and its notes' "Output" tab chosen; the script came
# with the project, so the program asks before running it and is told yes.
#   tools/screenshots_loads_notes.sh   install what is missing, build, take it
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
# A taller editor, its splitter giving the notes room.
screens_user_ini "BeamEdit Height=760" "BeamEdit Split=420"
screens_build
screens_display
cp "$out/script_notes.zvb" "$work/projects/script_notes.zvb"
screens_start "$work/projects/script_notes.zvb"

# The main window once the project is open (a start-up window may have been
# taken for it), at the corner and the display's size.
main=$(xdotool search --pid "$app_pid" --onlyvisible --name '^Lintora: ' 2>/dev/null | head -1 || true)
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool windowsize --sync "$main" 1600 1000 windowmove --sync "$main" 0 0 2>/dev/null || true
sleep 2

# Beam B1's sheet made the active window, then Edit on the toolbar; tried
# again while the program is still busy opening the project.
editor=""
for _ in 1 2 3; do
  xdotool mousemove 345 230 click 1
  sleep 1
  xdotool mousemove 1203 52 click 1
  sleep 3
  editor=$(xdotool search --pid "$app_pid" --onlyvisible --name '^ITEM [0-9]+: BEAM LOADING' 2>/dev/null |
    grep -vx "$main" | head -1 || true)
  [ -n "$editor" ] && break
done
[ -n "$editor" ] || { echo "the beam editor did not open" >&2; exit 1; }
xdotool windowmove --sync "$editor" 740 40
xdotool windowactivate --sync "$editor" 2>/dev/null || true
sleep 1

# The notes' "Output" tab, found on the editor's own picture: its caption is
# the second tab of the notes, just below the splitter.
xdotool mousemove --window "$editor" "${OUTPUT_TAB_X:-118}" "${OUTPUT_TAB_Y:-516}" click 1
sleep 2
# "Run this script?" (a box over the main window, which comes up with it): Yes,
# then the editor brought back to the front.
xdotool key --clearmodifiers alt+y
sleep 2
xdotool windowactivate --sync "$editor" 2>/dev/null || true
xdotool windowraise "$editor" 2>/dev/null || true
sleep 1
shot beam_editor_loads_script_output.png "$editor"
