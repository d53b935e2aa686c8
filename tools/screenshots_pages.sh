#!/usr/bin/env bash
# Screenshots of the pages: a text page, an HTML page, the notes library
# dialog, and a script page with its form, taken of the real program under
# Xvfb with a fresh home and the project docs/screenshots/pages_fixture.zvb.
# Writes docs/screenshots/*.png.
#   tools/screenshots_pages.sh            build, install what is missing, run
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/docs/screenshots

need=()
for p in xvfb imagemagick xdotool; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${need[@]}"
fi

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build --target lintora

tmp=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_CONFIG_DIRS=$tmp/etc/xdg XDG_DATA_DIRS=$tmp/usr/share XDG_CACHE_HOME=$tmp/home/.cache
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$tmp/jobs"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$out/pages_fixture.zvb" "$tmp/jobs/extension.zvb"
# A user who has started the program before: initials known, no start dialog,
# so the project named on the command line opens at once.
mkdir -p "$XDG_DATA_HOME/Corvane"
printf '[Lintora]\nInitials=AB\nShowStartupDlg=0\n' >"$XDG_DATA_HOME/Corvane/Nxa_Apps.ini"

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x860x24 -nolisten tcp &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
sleep 1

build/bin/lintora "$tmp/jobs/extension.zvb" &
app_pid=$!

# The main window, once it is there.
win=""
for _ in $(seq 1 60); do
  win=$(xdotool search --pid "$app_pid" --onlyvisible --name "Lintora" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.5
done
[ -n "$win" ] || { echo "Lintora did not start" >&2; exit 1; }
sleep 3
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool windowsize --sync "$win" 1280 860 windowmove "$win" 0 0
sleep 1

# Project > Tile All shows every item's window: the text page and the HTML page.
menu() { # $1: the menu's mnemonic key, $2: downward steps to the entry
  xdotool key --clearmodifiers "alt+$1"
  sleep 0.5
  for _ in $(seq 1 "$2"); do xdotool key Up; sleep 0.1; done
  xdotool key Return
  sleep 1.5
}
menu j 1
import -window root "$out/pages_text_and_html.png"

# Configuration > Library, clicked where the menu bar shows them with the
# text page's own menu merged in (window at 0,0, 1280 wide).
xdotool mousemove 213 10 click 1
sleep 1
xdotool mousemove 225 119 click 1
sleep 2
import -window root "$out/pages_notes_library.png"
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
import -window root "$out/pages_notes_library_notes.png"
xdotool key Escape
sleep 1

# A script page added with Project > Add Script Page (a click on Project,
# then I) and the choice "Script with form from scratch". The script's
# editor opens on the new page first; it is closed unchanged.
xdotool mousemove 58 10 click 1
sleep 0.5
xdotool key i
sleep 2
xdotool mousemove 658 422 click 1
sleep 3
xdotool mousemove 848 737 click 1
sleep 2
# Script Page > Edit data: the page's form, with a text typed in.
xdotool mousemove 120 10 click 1
sleep 1
xdotool mousemove 148 209 click 1
sleep 2
xdotool key ctrl+a
xdotool type --delay 20 "Lintel L1: 2 No. 100 x 65 concrete lintels"
sleep 0.5
import -window root "$out/pages_script_form.png"
# OK: the page runs again and its sheet shows the text.
xdotool mousemove 667 477 click 1
sleep 2
import -window root "$out/pages_script_page.png"
echo "Written: $out/pages_text_and_html.png $out/pages_notes_library.png $out/pages_notes_library_notes.png" \
  "$out/pages_script_form.png $out/pages_script_page.png"
