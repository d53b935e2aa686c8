#!/usr/bin/env bash
# Screenshots of the beam editor for docs/screenshots/: Lintora built from
# this tree, started under Xvfb with a fresh home on the project
# docs/screenshots/beams.zvb. The editor is opened on beam B1 from the
# toolbar's Edit (its loads page), then the beam is made a steel beam from
# its type list and its steel page is shown. Captured with ImageMagick.
#   tools/screenshots_editor.sh     install what is missing, build, take them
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
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$tmp/jobs" "$XDG_DATA_HOME/Corvane"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$out/beams.zvb" "$tmp/jobs/beams.zvb"
printf '[Lintora]\nShowStartupDlg=0\nUser Initials=AB\nUser status=1\n' >"$XDG_DATA_HOME/Corvane/Nxa_Apps.ini"

# Xvfb picks a free display itself: other programs may run their own.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$tmp/display")" QT_QPA_PLATFORM=xcb
sleep 1

build/bin/lintora "$tmp/jobs/beams.zvb" >"$tmp/lintora.log" 2>&1 &
app_pid=$!
main=""
for _ in $(seq 1 60); do
  main=$(xdotool search --pid "$app_pid" --onlyvisible --name '^Lintora' 2>/dev/null | head -1 || true)
  [ -n "$main" ] && break
  sleep 0.5
done
[ -n "$main" ] || { echo "Lintora did not start" >&2; cat "$tmp/lintora.log" >&2; exit 1; }
sleep 3
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool windowsize --sync "$main" 1600 1000 windowmove "$main" 0 0
sleep 2

# Beam B1's sheet made the active window, then Edit on the toolbar.
xdotool mousemove 345 230 click 1
sleep 0.5
xdotool mousemove 1125 52 click 1
sleep 2
editor=""
for _ in $(seq 1 20); do
  editor=$(xdotool search --pid "$app_pid" --onlyvisible --name 'ITEM 1: BEAM LOADING' 2>/dev/null |
    grep -vx "$main" | head -1 || true)
  [ -n "$editor" ] && break
  sleep 0.5
done
[ -n "$editor" ] || { echo "the beam editor did not open" >&2; exit 1; }
xdotool windowmove --sync "$editor" 740 40
xdotool windowactivate --sync "$editor" 2>/dev/null || true
sleep 1
import -window "$editor" "$out/beam_editor_loads.png"

# Beam type "Steel" (Alt+T, one down): the loads go with the beam, the steel
# design picks its section, and the tab bar offers the steel pages.
xdotool key --clearmodifiers alt+t
sleep 0.3
xdotool key Down
sleep 3
# The "Steel" tab, second on the editor's tab bar.
xdotool mousemove --window "$editor" 95 21 click 1
sleep 2
import -window "$editor" "$out/beam_editor_steel.png"
import -window root "$out/beam_editor_steel_with_sheet.png"
echo "Written: $out/beam_editor_loads.png $out/beam_editor_steel.png $out/beam_editor_steel_with_sheet.png"
