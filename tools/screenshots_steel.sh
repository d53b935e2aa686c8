#!/usr/bin/env bash
# Screenshots of the steel beam design for docs/screenshots/: Lintora built
# from this tree, started under Xvfb and openbox with a fresh home and the
# project docs/screenshots/steel_beams.zvb, driven with the mouse, captured
# with ImageMagick's import.
#   tools/screenshots_steel.sh       install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build
screens_display
cp "$out/steel_beams.zvb" "$work/projects/steel_beams.zvb"
screens_start "$work/projects/steel_beams.zvb"
sleep 1
# The geometry of the main window's client area (under openbox's frame).
eval "$(xdotool getwindowgeometry --shell "$main")"
ox=$X
oy=$Y

# The first beam's steel sheet, maximised from its title bar and scrolled
# to its buckling table.
xdotool mousemove $((ox + 400)) $((oy + 300)) click 1
sleep 0.5
xdotool mousemove $((ox + 1456)) $((oy + 93)) click 1
sleep 1
xdotool mousemove $((ox + 700)) $((oy + 500))
for _ in $(seq 12); do xdotool click 5; done
sleep 1
shot steel_beam_sheet.png

# The section picker from the toolbar's Steel Check (the toolbar follows the
# active window once the pointer reaches it).
xdotool mousemove $((ox + 850)) $((oy + 40))
sleep 0.5
xdotool mousemove $((ox + 851)) $((oy + 52)) click 1
picker=""
for _ in $(seq 25); do
  picker=$(xdotool search --name '^SELECT SECTION TO CHECK' 2>/dev/null | head -1 || true)
  [ -n "$picker" ] && break
  sleep 0.2
done
[ -n "$picker" ] || { echo "The section picker did not open" >&2; exit 1; }
sleep 1
shot section_picker.png "$(xdotool search --name '^SELECT SECTION TO CHECK' | head -1)"
xdotool key Escape
sleep 0.5
