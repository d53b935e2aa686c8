#!/usr/bin/env bash
# Pictures of the core's configuration windows for docs/screenshots/: builds
# the program, starts it under a virtual X display with a fresh home, opens
# each window from its menu with the keyboard and saves the window as PNG.
#   tools/screenshots_core.sh            install what is missing, build, take the pictures
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_user_ini "Initials=JS"
screens_build
screens_display
screens_start
# The "Start here" dialog, when it shows, is put away.
if [ "$(xdotool getactivewindow 2>/dev/null || true)" != "$main" ]; then xdotool key Escape; sleep 1; fi

# Opens a window with keys and saves the window of that title once it is in front.
window_shot() {
  local name="$1" title="$2"; shift 2
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  sleep 0.5
  xdotool key "$@"
  local win=""
  for _ in $(seq 100); do
    win="$(xdotool getactivewindow 2>/dev/null || true)"
    [ -n "$win" ] && [[ "$(xdotool getwindowname "$win" 2>/dev/null)" == "$title"* ]] && break
    sleep 0.1
  done
  [[ "$(xdotool getwindowname "$win" 2>/dev/null)" == "$title"* ]] || { echo "no window \"$title\" (in front: \"$(xdotool getwindowname "$win" 2>/dev/null)\")"; return 1; }
  sleep 2
  import -window "$win" "$out/$name.png"
  echo "$out/$name.png"
  xdotool key Escape 2>/dev/null || true
  sleep 0.7
}

window_shot window_colours "Window Colours" alt+c w
window_shot drawing_colours "Splice/Connection Diagram Colours" alt+c c
window_shot fonts "SCREEN, PRINTER, PDF AND RTF FONTS" alt+c o
window_shot calculator "CALCULATOR" alt+m c
window_shot user_setup " User Setup" alt+c u
