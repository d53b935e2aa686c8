#!/usr/bin/env bash
# Screenshots of the project windows: a beam's sheet saved as PDF with its page
# heading, the project manager docked in the main window, the project details
# dialog and the project file catalogue. The real program under Xvfb with a
# fresh home, on the projects docs/screenshots/beams.zvb and pages_fixture.zvb.
#   tools/screenshots_project.sh            install what is missing, build, take them
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/docs/screenshots

need=()
for p in xvfb imagemagick xdotool poppler-utils; do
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

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A fresh home: every XDG folder inside the temporary one, a user who has
# started the program before (initials known, no start dialog), and the PDF
# files kept in the temporary folder.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_CONFIG_DIRS="$work/etc/xdg" XDG_DATA_DIRS="$work/usr/share" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_DATA_HOME/Corvane" "$XDG_RUNTIME_DIR" "$work/projects" "$work/pdf"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_DATA_HOME/Corvane/Nxa_Apps.ini" <<INI
[Lintora]
ShowStartupDlg=0
User Initials=AB
User status=1
PRJDir=$work/projects/
PDFDir=$work/pdf
INI
cp "$out/beams.zvb" "$work/projects/beams.zvb"
cp "$out/pages_fixture.zvb" "$work/projects/extension.zvb"

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
sleep 1

build/bin/lintora "$work/projects/beams.zvb" >"$work/lintora.log" 2>&1 &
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

shot() { import -window root "$out/$1"; echo "docs/screenshots/$1"; }

# The first beam's sheet saved as PDF from its pop-up menu ("Save as PDF",
# D), and its first page drawn as a picture.
# A busy machine may open the menu late: tried a few times.
pdf=""
for _ in 1 2 3; do
  xdotool mousemove 345 230 click 1
  sleep 0.5
  xdotool click 3
  sleep 1
  xdotool key --clearmodifiers d
  for _ in $(seq 1 30); do
    pdf=$(find "$work/pdf" -name '*.pdf' | head -1)
    [ -n "$pdf" ] && break 2
    sleep 0.3
  done
  xdotool key Escape
done
[ -n "$pdf" ] || { echo "no PDF was written" >&2; cat "$work/lintora.log" >&2; exit 1; }
sleep 1
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$pdf" "$out/project_sheet_heading"
echo "docs/screenshots/project_sheet_heading.png"
sleep 3 # the flash notice goes

# Project > Project Manager (Alt+J, M): the list docked at the left.
xdotool key --clearmodifiers alt+j
sleep 0.5
xdotool key m
sleep 1.5
shot project_manager.png

# Project > Project Details (Alt+J, D).
xdotool key --clearmodifiers alt+j
sleep 0.5
xdotool key d
sleep 1.5
shot project_details.png
xdotool key Escape
sleep 1

# File > Project File Catalogue (a click on File, then F): its options,
# taken as they are, then the catalogue of the project folder.
xdotool mousemove 19 9 click 1
sleep 0.5
xdotool key f
sleep 1.5
xdotool key Return
sleep 2
shot project_catalogue.png
