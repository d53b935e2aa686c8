#!/usr/bin/env bash
# Screenshots of the script IDE in code view and in design view, and of the
# page's properties dialog, taken of the real program under Xvfb with a fresh
# home and the project
# docs/screenshots/script_ide_fixture.zvb (a lintel page with a form). The
# set-up is that of tools/screenshots_pages.sh. Writes docs/screenshots/*.png.
#   tools/screenshots_script_ide.sh       build, install what is missing, run
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/docs/screenshots

need=()
for p in xvfb imagemagick xdotool openbox; do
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
wm_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_CONFIG_DIRS=$tmp/etc/xdg XDG_DATA_DIRS=$tmp/usr/share XDG_CACHE_HOME=$tmp/home/.cache
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$tmp/jobs"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$out/script_ide_fixture.zvb" "$tmp/jobs/lintel.zvb"
mkdir -p "$XDG_DATA_HOME/Corvane"
printf '[Lintora]\nInitials=AB\nShowStartupDlg=0\n' >"$XDG_DATA_HOME/Corvane/Nxa_Apps.ini"

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x860x24 -nolisten tcp &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
sleep 1
# A window manager, so that the windows can be placed and sized.
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

build/bin/lintora "$tmp/jobs/lintel.zvb" &
app_pid=$!

win=""
for _ in $(seq 1 60); do
  win=$(xdotool search --pid "$app_pid" --onlyvisible --name "Lintora" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.5
done
[ -n "$win" ] || { echo "Lintora did not start" >&2; exit 1; }
sleep 3
# The project came from elsewhere: its scripts run once the user says Yes.
xdotool key --clearmodifiers alt+y
sleep 2
xdotool windowsize --sync "$win" 1280 860 windowmove "$win" 0 0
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
import -window root "$out/script_ide_code.png"

# Design view of the form unit, its load field selected in the inspector.
xdotool mousemove 272 110 click 1
sleep 1
xdotool mousemove 287 577 click 1
sleep 1
xdotool mousemove 419 191 click 1
sleep 1
import -window root "$out/script_ide_design.png"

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
import -window root "$out/script_properties.png"
xdotool key --clearmodifiers Escape
sleep 1
echo "Written: $out/script_ide_code.png $out/script_ide_design.png $out/script_properties.png"
