# The set-up the tools/screenshots*.sh scripts share, sourced by each:
#
#   screens_begin [package ...]   install what is missing, make a temporary
#                                 folder ($work) with a fresh home in it
#   screens_user_ini [line ...]   the user ini file: the program's only user,
#                                 who has started it before and whose
#                                 initials it knows (the start asks nothing),
#                                 plus any lines given
#   screens_build [target ...]    build the targets (default: the program)
#   screens_display [WxH]         a virtual X display of its own, with a
#                                 window manager so that dialogs are placed,
#                                 activated and painted
#   screens_start [arg ...]       start the program, wait for its main window
#                                 ($main), move it to the corner at the
#                                 display's size
#   screens_open_editor X Y       the toolbar's Edit on the active window;
#                                 the beam editor ($editor) moved to X, Y
#   screens_edit_first_beam X Y   the same with the first beam's sheet made
#                                 the active window first
#   shot NAME [WINDOW]            save the screen (or the window given) as
#                                 docs/screenshots/NAME
#
# $root is the repository, $out docs/screenshots. Everything started here is
# stopped and the temporary folder removed when the script ends.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$root/docs/screenshots
cd "$root"

screens_pids=()
screens_size=1600x1000
work=""
main=""
app_pid=""

screens_cleanup() {
  local p
  for p in "${screens_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "$work" ] && rm -rf "$work"
  return 0
}
trap screens_cleanup EXIT

screens_begin() {
  local missing=() p
  for p in xvfb imagemagick xdotool openbox x11-utils "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
  fi
  work=$(mktemp -d)
  # Nothing of the user's own settings is read or written.
  export HOME="$work/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
  export XDG_STATE_HOME="$HOME/.local/state" XDG_CONFIG_DIRS="$work/etc/xdg" XDG_DATA_DIRS="$work/usr/share"
  export XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$HOME" "$XDG_DATA_HOME/Corvane" "$XDG_RUNTIME_DIR" "$work/projects"
  chmod 700 "$XDG_RUNTIME_DIR"
  screens_user_ini
}

# A home as new, for a run that must not find what the last one left.
screens_fresh_home() {
  rm -rf "$HOME" "$XDG_RUNTIME_DIR"
  mkdir -p "$HOME" "$XDG_DATA_HOME/Corvane" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

screens_user_ini() {
  {
    printf '[Lintora]\nShowStartupDlg=0\nUser Initials=AB\nUser status=0\n'
    local line
    for line in "$@"; do printf '%s\n' "$line"; done
  } >"$XDG_DATA_HOME/Corvane/Nxa_Apps.ini"
}

screens_build() {
  [ -f build/build.ninja ] || cmake -S . -B build -G Ninja
  if [ $# -eq 0 ]; then set -- lintora; fi
  cmake --build build --target "$@"
}

screens_display() {
  screens_size="${1:-1600x1000}"
  local size="$screens_size"
  # Xvfb picks a free display itself: other programs may run their own.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  screens_pids+=($!)
  local _
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
  mkdir -p "$work/wm"
  # The window manager reads its own configuration from the system folders.
  HOME="$work/wm" XDG_CONFIG_HOME="$work/wm/.config" XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/share \
    openbox >"$work/openbox.log" 2>&1 &
  screens_pids+=($!)
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break
    sleep 0.2
  done
}

screens_start() {
  build/bin/lintora "$@" >"$work/lintora.log" 2>&1 &
  app_pid=$!
  screens_pids+=("$app_pid")
  local _
  for _ in $(seq 1 100); do
    main=$(xdotool search --pid "$app_pid" --onlyvisible --name '^Lintora' 2>/dev/null | head -1 || true)
    [ -n "$main" ] && break
    sleep 0.3
  done
  [ -n "$main" ] || { echo "Lintora did not start" >&2; cat "$work/lintora.log" >&2; exit 1; }
  sleep 2
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool windowsize --sync "$main" "${screens_size%x*}" "${screens_size#*x}" windowmove "$main" 0 0 2>/dev/null ||
    true
  sleep 4
}

screens_open_editor() {
  xdotool mousemove 1203 52 click 1
  sleep 2
  editor=""
  local _
  for _ in $(seq 1 20); do
    editor=$(xdotool search --pid "$app_pid" --onlyvisible --name '^ITEM [0-9]+: ' 2>/dev/null |
      grep -vx "$main" | head -1 || true)
    [ -n "$editor" ] && break
    sleep 0.5
  done
  [ -n "$editor" ] || { echo "the beam editor did not open" >&2; exit 1; }
  xdotool windowmove --sync "$editor" "$1" "$2"
  xdotool windowactivate --sync "$editor" 2>/dev/null || true
  sleep 1
}

screens_edit_first_beam() {
  xdotool mousemove 345 230 click 1
  sleep 0.5
  screens_open_editor "$@"
}

shot() {
  import -window "${2:-root}" "$out/$1"
  echo "docs/screenshots/$1"
}
