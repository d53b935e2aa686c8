#!/usr/bin/env bash
# Screenshots of the bearings page of the beam editor and of the masonry
# strength calculator for docs/screenshots/: Lintora built from this tree,
# started under Xvfb with a fresh home on the project
# docs/screenshots/bearings.zvb (a steel beam on a padstone and a bearing
# plate). The editor is opened on the beam from the toolbar's Edit, its
# Bearings tab chosen and the calculator opened from R1's "..." button.
# Captured with ImageMagick.
#   tools/screenshots_bearings.sh     install what is missing, build, take them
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
cp "$out/bearings.zvb" "$tmp/jobs/bearings.zvb"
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

build/bin/lintora "$tmp/jobs/bearings.zvb" >"$tmp/lintora.log" 2>&1 &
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

# The beam's sheet made the active window, then Edit on the toolbar.
xdotool mousemove 345 230 click 1
sleep 0.5
xdotool mousemove 1125 52 click 1
sleep 2
editor=""
for _ in $(seq 1 20); do
  editor=$(xdotool search --pid "$app_pid" --onlyvisible --name '^ITEM 1: ' 2>/dev/null |
    grep -vx "$main" | head -1 || true)
  [ -n "$editor" ] && break
  sleep 0.5
done
[ -n "$editor" ] || { echo "the beam editor did not open" >&2; exit 1; }
xdotool windowmove --sync "$editor" 600 20
xdotool windowactivate --sync "$editor" 2>/dev/null || true
sleep 1

# The "Bearings" tab, third on the editor's tab bar.
xdotool mousemove --window "$editor" "${BEARINGS_TAB_X:-163}" 24 click 1
sleep 2
name=$(xdotool getwindowname "$editor")
case "$name" in "ITEM 1: STEEL BEARING DETAILS"*) ;; *) false ;; esac || { echo "the bearings page did not show ($name)" >&2; exit 1; }
import -window "$editor" "$out/beam_editor_bearings.png"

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
import -window "$calc" "$out/masonry_strength_calculator.png"
xdotool key Escape 2>/dev/null || true
echo "Written: $out/beam_editor_bearings.png $out/masonry_strength_calculator.png"
