#!/usr/bin/env bash
# Screenshots of the timber beam design for docs/screenshots/: Lintora built
# from this tree, started under Xvfb with a fresh home and the project
# docs/screenshots/timber.zvb, driven with keys and the mouse, captured with
# ImageMagick's import, the beam editor's timber page on the project's
# flitch beam among them.
#   tools/screenshots_timber.sh     install what is missing, build, take them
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

# A fresh home: every XDG folder inside the temporary one, and a user ini
# file that skips the start dialog and knows the user's initials.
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
cp docs/screenshots/timber.zvb "$work/projects/timber.zvb"

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
sleep 1

build/bin/lintora "$work/projects/timber.zvb" >"$work/lintora.log" 2>&1 &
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
sleep 1

shot() { import -window root "$root/docs/screenshots/$1"; echo "docs/screenshots/$1"; }

# The project opened with its beams' load sheets, once the splash has gone.
sleep 4
shot timber_main_window.png

# The flitch beam's timber sheet: a click in it, its window maximised from
# its title bar, then paged down to the flitch checks and the bolts.
xdotool mousemove 345 700 click 1
sleep 0.5
xdotool mousemove 1455 486 click 1
sleep 1
shot timber_calculation_sheet.png
xdotool mousemove 700 500 click 1
for _ in 1 2 3 4 5 6; do xdotool key --clearmodifiers Next; sleep 0.2; done
sleep 1
shot timber_flitch_checks.png

# The editor's timber page on the flitch beam: Edit on the toolbar with its
# sheet active, then the editor's "Timber" tab, second on its tab bar.
xdotool mousemove 1125 52 click 1
editor=""
for _ in $(seq 1 20); do
  editor=$(xdotool search --onlyvisible --name '^ITEM 2: BEAM LOADING' 2>/dev/null | head -1 || true)
  [ -n "$editor" ] && break
  sleep 0.5
done
[ -n "$editor" ] || { echo "the beam editor did not open" >&2; exit 1; }
xdotool windowmove --sync "$editor" 700 40
xdotool windowactivate --sync "$editor" 2>/dev/null || true
sleep 1
xdotool mousemove --window "$editor" 95 21 click 1
for _ in $(seq 1 20); do
  xdotool search --onlyvisible --name '^ITEM 2: TIMBER DESIGN PARAMETERS' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 1
import -window "$editor" "$root/docs/screenshots/timber_editor_page.png"
echo docs/screenshots/timber_editor_page.png
