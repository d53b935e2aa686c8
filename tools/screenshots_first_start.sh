#!/usr/bin/env bash
# Screenshots of a new user's first start on a 1366 x 768 screen: the
# initials asked for by the start, the Open dialog's file list with its dates,
# and the box that says where Print Project's PDF file went. The real program
# under Xvfb with a fresh home that holds no initials, on the project
# docs/screenshots/beams.zvb.
#   tools/screenshots_first_start.sh            install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
mkdir -p "$work/pdf"
# A first start: no initials yet.
printf '[Lintora]\nShowStartupDlg=0\nPRJDir=%s\nPDFDir=%s\n' "$work/projects/" "$work/pdf" \
  >"$XDG_DATA_HOME/Corvane/Nxa_Apps.ini"
screens_build
screens_display 1366x768
cp "$out/beams.zvb" "$work/projects/beams.zvb"
screens_start "$work/projects/beams.zvb"

# The window in front once its title starts with Title; fails after a while.
front() {
  local title="$1" win=""
  for _ in $(seq 100); do
    win="$(xdotool getactivewindow 2>/dev/null || true)"
    [ -n "$win" ] && [[ "$(xdotool getwindowname "$win" 2>/dev/null)" == "$title"* ]] && break
    sleep 0.2
  done
  [[ "$(xdotool getwindowname "$win" 2>/dev/null)" == "$title"* ]] ||
    { echo "no window \"$title\" (in front: \"$(xdotool getwindowname "$win" 2>/dev/null)\")" >&2; exit 1; }
  echo "$win"
}

# The initials, asked for before anything else; the splash goes first.
initials=$(front "USER INITIALS")
sleep 3
shot first_start_initials.png
xdotool windowactivate --sync "$initials" 2>/dev/null || true
xdotool type jb
xdotool key Return
sleep 3

# File > Open (Ctrl+O): the project folder's files with their dates.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+o
open=$(front "Open")
sleep 2
shot open_dialog.png "$open"
xdotool key Escape
sleep 1

# Project > Print Project (Ctrl+P), then the list's Save as PDF from its
# pop-up menu: a box names the file.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+p
sleep 2
xdotool mousemove 260 230 click 3
sleep 1
xdotool key --clearmodifiers f
# The box, in front of the main window once the file is written.
for _ in $(seq 100); do
  [ "$(xdotool getactivewindow 2>/dev/null || true)" != "$main" ] && break
  sleep 0.2
done
sleep 1
shot print_project_pdf_saved.png
xdotool key Return
sleep 1
