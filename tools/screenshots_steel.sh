#!/usr/bin/env bash
# Screenshots of the steel beam design for docs/screenshots/: Lintora built
# from this tree, started under Xvfb and openbox with a fresh home and the
# project docs/screenshots/steel_beams.zvb, driven with the mouse, captured
# with ImageMagick's import. The same set-up as tools/screenshots.sh.
#   tools/screenshots_steel.sh       install what is missing, build, take them
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

need=(xvfb imagemagick xdotool openbox x11-utils)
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
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A fresh home: every XDG folder inside the temporary one, and a user ini
# file that skips the start dialog and knows the user's initials.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_CONFIG_DIRS="$work/etc/xdg" XDG_DATA_DIRS="$work/usr/share" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_DATA_HOME/Corvane" "$XDG_RUNTIME_DIR" "$work/projects" "$work/wm"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_DATA_HOME/Corvane/Nxa_Apps.ini" <<'INI'
[Lintora]
ShowStartupDlg=0
User Initials=AB
User status=1
INI
cp docs/screenshots/steel_beams.zvb "$work/projects/steel_beams.zvb"

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# A window manager, so that dialogs are placed, activated and framed.
HOME="$work/wm" openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break
  sleep 0.2
done

build/bin/lintora "$work/projects/steel_beams.zvb" >"$work/lintora.log" 2>&1 &
pids+=($!)
main=""
for _ in $(seq 50); do
  main=$(xdotool search --name '^Lintora' 2>/dev/null | head -1 || true)
  [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || { echo "Lintora did not start" >&2; cat "$work/lintora.log" >&2; exit 1; }
sleep 2
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool windowsize "$main" 1600 1000 windowmove "$main" 0 0
sleep 5

shot() { import -window "${2:-root}" "$root/docs/screenshots/$1"; echo "docs/screenshots/$1"; }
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
