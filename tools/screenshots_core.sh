#!/usr/bin/env bash
# Pictures of the core's configuration windows for docs/screenshots/: builds
# the program, starts it under a virtual X display with a fresh home, opens
# each window from its menu with the keyboard and saves the window as PNG.
#   tools/screenshots_core.sh            install what is missing, build, take the pictures
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
out="$repo/docs/screenshots"

install_missing() {
  local missing=()
  for p in xvfb imagemagick xdotool openbox; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
  fi
}

install_missing
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build --target lintora

tmp="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# A window manager, so that dialogs are placed, activated and painted.
HOME="$tmp/wm" openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break
  sleep 0.2
done

# A fresh home: nothing of the user's own settings is read or written.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
export XDG_CACHE_HOME="$tmp/home/.cache" XDG_STATE_HOME="$tmp/home/.local/state"
export XDG_CONFIG_DIRS="$tmp/etc/xdg" XDG_DATA_DIRS="$tmp/usr/share" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A user who has been here before: no "Start here" dialog.
mkdir -p "$XDG_DATA_HOME/Corvane"
printf '[Lintora]\nShowStartupDlg=0\nInitials=JS\nUser status=0\n' >"$XDG_DATA_HOME/Corvane/Nxa_Apps.ini"

"$repo/build/bin/lintora" >/dev/null 2>&1 &
pids+=($!)
main=""
for _ in $(seq 100); do
  main="$(xdotool search --onlyvisible --name '^Lintora' 2>/dev/null | head -1 || true)"
  [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || { echo "the main window did not show"; exit 1; }
sleep 4
# The "Start here" dialog, when it shows, is put away.
if [ "$(xdotool getactivewindow 2>/dev/null || true)" != "$main" ]; then xdotool key Escape; sleep 1; fi

# Opens a window with keys and saves the window of that title once it is in front.
shot() {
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

mkdir -p "$out"
shot window_colours "Window Colours" alt+c w
shot drawing_colours "Splice/Connection Diagram Colours" alt+c c
shot fonts "SCREEN, PRINTER, PDF AND RTF FONTS" alt+c o
shot calculator "CALCULATOR" alt+m c
shot user_setup " User Setup" alt+c u
