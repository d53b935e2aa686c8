#!/usr/bin/env bash
# Screenshots of the bearings page of the beam editor and of the masonry
# strength calculator for docs/screenshots/: Lintora built from this tree,
# started under Xvfb with a fresh home on the project
# docs/screenshots/bearings.zvb (a steel beam on a padstone and a bearing
# plate). The editor is opened on the beam from the toolbar's Edit, its
# Bearings tab chosen and the calculator opened from R1's "..." button.
# Captured with ImageMagick.
#   tools/screenshots_bearings.sh     install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build
screens_display
cp "$out/bearings.zvb" "$work/projects/bearings.zvb"
screens_start "$work/projects/bearings.zvb"

# The beam's sheet made the active window, then Edit on the toolbar.
screens_edit_first_beam 600 20

# The "Bearings" tab, third on the editor's tab bar.
xdotool mousemove --window "$editor" "${BEARINGS_TAB_X:-163}" 24 click 1
sleep 2
name=$(xdotool getwindowname "$editor")
case "$name" in "ITEM 1: STEEL BEARING DETAILS"*) ;; *) false ;; esac || { echo "the bearings page did not show ($name)" >&2; exit 1; }
shot beam_editor_bearings.png "$editor"

# R1's "..." beside its masonry strength opens the calculator.
xdotool mousemove --window "$editor" "${MASONRY_X:-288}" "${MASONRY_Y:-137}" click 1
calc=""
for _ in $(seq 1 20); do
  # The dialog itself, not a screen-sized window of the same name.
  for w in $(xdotool search --pid "$app_pid" --onlyvisible --name '^Masonry Strength Calculator' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -lt 1600 ] && calc=$w
  done
  [ -n "$calc" ] && break
  sleep 0.5
done
[ -n "$calc" ] || { echo "the masonry strength calculator did not open" >&2; exit 1; }
xdotool windowactivate --sync "$calc" 2>/dev/null || true
sleep 2
shot masonry_strength_calculator.png "$calc"
xdotool key Escape 2>/dev/null || true
