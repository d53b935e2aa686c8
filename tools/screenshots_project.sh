#!/usr/bin/env bash
# Screenshots of the project windows: a beam's sheet saved as PDF with its page
# heading, the project manager docked in the main window, the project details
# dialog and the project file catalogue. The real program under Xvfb with a
# fresh home, on the projects docs/screenshots/beams.zvb and pages_fixture.zvb.
#   tools/screenshots_project.sh            install what is missing, build, take them
source "$(dirname "$0")/screenshot_session.sh"

# The PDF files are kept in the temporary folder.
screens_begin poppler-utils
mkdir -p "$work/pdf"
screens_user_ini "PRJDir=$work/projects/" "PDFDir=$work/pdf"
screens_build
screens_display
cp "$out/beams.zvb" "$work/projects/beams.zvb"
cp "$out/pages_fixture.zvb" "$work/projects/extension.zvb"
screens_start "$work/projects/beams.zvb"

# The first beam's sheet saved as PDF from its pop-up menu ("Save as PDF",
# F), and its first page drawn as a picture.
# A busy machine may open the menu late: tried a few times.
pdf=""
for _ in 1 2 3; do
  xdotool mousemove 345 230 click 1
  sleep 0.5
  xdotool click 3
  sleep 1
  xdotool key --clearmodifiers f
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

# Project > Project Manager (Alt+P, M): the list docked at the left.
xdotool key --clearmodifiers alt+p
sleep 0.5
xdotool key m
sleep 1.5
shot project_manager.png

# Project > Project Details (Alt+P, D).
xdotool key --clearmodifiers alt+p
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
