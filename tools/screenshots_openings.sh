#!/usr/bin/env bash
# Screenshots of the web openings of a steel beam for docs/screenshots/:
# Lintora built from this tree, started under Xvfb with a fresh home and the
# project docs/screenshots/openings.zvb (one beam with a rectangular, a
# circular and an elongated opening), its openings window opened from the
# toolbar, then the beam editor opened on the beam and stepped to its
# Openings tab; captured with ImageMagick's import.
#   tools/screenshots_openings.sh     install what is missing, build, take them
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

need=(xvfb imagemagick xdotool)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build --target lintora

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_CONFIG_DIRS="$work/etc/xdg" XDG_DATA_DIRS="$work/usr/share" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_DATA_HOME/Corvane" "$XDG_RUNTIME_DIR" "$work/projects"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_DATA_HOME/Corvane/Nxa_Apps.ini" <<'INI'
[Lintora]
ShowStartupDlg=0
User Initials=AB
User status=1
INI
cp docs/screenshots/openings.zvb "$work/projects/openings.zvb"

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
sleep 1

build/bin/lintora "$work/projects/openings.zvb" >"$work/lintora.log" 2>&1 &
app_pid=$!
main=""
for _ in $(seq 1 50); do
  main=$(xdotool search --name '^Lintora' 2>/dev/null | head -1 || true)
  [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || { echo "Lintora did not start" >&2; cat "$work/lintora.log" >&2; exit 1; }
sleep 2
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool windowsize "$main" 1600 1000 windowmove "$main" 0 0
sleep 5

shot() { import -window root "$root/docs/screenshots/$1"; echo "docs/screenshots/$1"; }

# The toolbar's "Openings" button opens the openings window of the active
# beam: the elevation drawing above the openings sheet.
xdotool mousemove 770 46 click 1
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
import -window "$editor" "$root/docs/screenshots/beam_editor_openings.png"
echo "docs/screenshots/beam_editor_openings.png"
