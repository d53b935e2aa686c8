#!/usr/bin/env bash
# Screenshots of the web openings of a steel beam for docs/screenshots/:
# Lintora built from this tree, started under Xvfb with a fresh home and the
# project docs/screenshots/openings.zvb (one beam with a rectangular, a
# circular and an elongated opening), its openings window opened from the
# toolbar, then the beam editor opened on the beam and stepped to its
# Openings tab; captured with ImageMagick's import.
#   tools/screenshots_openings.sh     install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_build
screens_display
cp "$out/openings.zvb" "$work/projects/openings.zvb"
screens_start "$work/projects/openings.zvb"
sleep 1

# The toolbar's "Openings" button opens the openings window of the active
# beam: the elevation drawing above the openings sheet.
xdotool mousemove 801 46 click 1
sleep 2
shot web_openings_window.png

# Further down the sheet: the tee resistances, the Vierendeel bending and the
# stiffener anchorage of the first opening.
xdotool mousemove 600 800 click 1
sleep 0.3
xdotool key --clearmodifiers Next Next
sleep 1
shot web_openings_sheet.png

# The beam editor: the openings window's own Edit button (top left of the
# window) opens it on the beam's loads page, and Ctrl+Tab steps through Steel
# and Bearings to the Openings tab, which shows the first opening with its
# sketch.
xdotool mousemove 55 128 click 1
sleep 2
editor=""
for _ in $(seq 1 20); do
  editor=$(xdotool search --pid "$app_pid" --onlyvisible --name '^ITEM 1: BEAM' 2>/dev/null |
    grep -vx "$main" | head -1 || true)
  [ -n "$editor" ] && break
  sleep 0.5
done
[ -n "$editor" ] || { echo "the beam editor did not open" >&2; cat "$work/lintora.log" >&2; exit 1; }
xdotool windowmove --sync "$editor" 740 40
xdotool windowactivate --sync "$editor" 2>/dev/null || true
sleep 1
for _ in 1 2 3; do
  xdotool key --clearmodifiers ctrl+Tab
  sleep 1
done
xdotool search --pid "$app_pid" --onlyvisible --name 'ITEM 1: BEAM WEB OPENINGS' >/dev/null ||
  { echo "the editor did not reach its Openings tab" >&2; exit 1; }
sleep 1
shot beam_editor_openings.png "$editor"
