#!/usr/bin/env bash
# Screenshots of the beam splices for docs/screenshots/: Lintora built from
# this tree, started under Xvfb with a fresh home and the project
# docs/screenshots/splices.zvb (a steel beam with a flange plate splice, a
# stand-alone flange plate splice and a stand-alone end plate splice); the
# sheets, each splice's drawing window and editor, and the beam editor's
# Splices tab; captured with ImageMagick's import.
#   tools/screenshots_splices.sh     install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build
screens_display
cp "$out/splices.zvb" "$work/projects/splices.zvb"
screens_start "$work/projects/splices.zvb"
sleep 1

# The three sheets as the project opens: the beam, the flange plate splice
# item and the end plate splice item.
shot splices_sheets.png

# A window of the program by its title; waits for it to show.
find_window() {
  local w="" _
  for _ in $(seq 1 20); do
    w=$(xdotool search --pid "$app_pid" --onlyvisible --name "$1" 2>/dev/null | grep -vx "$main" | head -1 || true)
    [ -n "$w" ] && break
    sleep 0.5
  done
  [ -n "$w" ] || { echo "no window '$1'" >&2; cat "$work/lintora.log" >&2; exit 1; }
  echo "$w"
}

# A splice item's sheet (clicked at X Y): its pop-up menu's last entry,
# "Show drawing", opens the drawing window; then the toolbar's Edit opens
# its editor on the sheet made active again.
item_drawing_and_editor() {
  local x=$1 y=$2 kind=$3 title=$4
  xdotool mousemove "$x" "$y" click 1
  sleep 0.5
  xdotool mousemove "$x" "$y" click 3
  sleep 1
  xdotool mousemove $((x + 69)) $((y + 166)) click 1
  sleep 2
  shot "${kind}_splice_drawing.png"
  xdotool key --clearmodifiers ctrl+F4
  sleep 1
  xdotool mousemove "$x" "$y" click 1
  sleep 0.5
  xdotool mousemove 1193 52 click 1
  local ed
  ed=$(find_window "$title")
  xdotool windowmove --sync "$ed" 900 60
  xdotool windowactivate --sync "$ed" 2>/dev/null || true
  sleep 1.5
  shot "${kind}_splice_editor.png" "$ed"
  shot "${kind}_splice_editor_with_sheet.png"
  xdotool key --clearmodifiers Escape
  sleep 1
}

item_drawing_and_editor 691 518 flange_plate 'ITEM 2: FLANGE PLATE SPLICE'
item_drawing_and_editor 691 780 end_plate 'ITEM 3: END PLATE SPLICE'

# The beam's splice: the toolbar's Splice shows its sheet; its pop-up menu's
# "Show drawing" opens the drawing window.
xdotool mousemove 691 230 click 1
sleep 0.5
xdotool mousemove 1157 52 click 1
sleep 2
shot beam_flange_plate_splice_sheet.png
xdotool mousemove 500 400 click 1
sleep 0.5
xdotool mousemove 500 400 click 3
sleep 1
xdotool mousemove 569 566 click 1
sleep 2
shot beam_flange_plate_splice_drawing.png
xdotool key --clearmodifiers ctrl+F4
sleep 0.5
xdotool key --clearmodifiers ctrl+F4
sleep 1

# The beam editor on the beam, on its Splices tab (the fifth).
xdotool mousemove 691 230 click 1
sleep 0.5
screens_open_editor 740 40
xdotool mousemove --window "$editor" 316 24 click 1
sleep 1
xdotool search --pid "$app_pid" --onlyvisible --name 'ITEM 1: BEAM SPLICES' >/dev/null ||
  { echo "the editor did not reach its Splices tab" >&2; exit 1; }
sleep 1
shot beam_editor_splices.png "$editor"
shot beam_editor_splices_with_drawing.png
