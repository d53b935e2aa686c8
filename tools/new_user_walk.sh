#!/usr/bin/env bash
# A new user's walk through the real program, under Xvfb with a window manager
# and a fresh home: the firm's page heading put in place, a project with a
# steel, timber, glulam, flitch and RC beam, a text page and a script page; a
# loads-only beam added and its loads typed with Enter in every cell; the
# project printed to PDF, saved, closed, reopened and printed again. Both PDFs
# are then read back (pdftotext) for every item's sheet, the diagrams'
# captions and the firm's name. Pictures of the walk go to docs/screenshots/.
#   tools/new_user_walk.sh            install what is missing, build, walk
# Not part of the test suite: it needs a display server and takes minutes.
source "$(dirname "$0")/screenshot_session.sh"

firm="Harrow Lane Structural Engineers"
screens_begin poppler-utils python3
mkdir -p "$work/pdf" "$work/heading"

# The heading the program reads at start: the sample heading with the firm's
# name and address in place of "Substitute your name here".
cat >"$work/heading/Firm.svg" <<EOF
<svg width="1000" height="183" viewBox="0 0 1000 183" name="Firm">
<rect x="15" y="16" width="970" height="136" rx="0" ry="0" fill="RGB(249,247,235)" stroke="RGB(197,228,241)" stroke-width="0" />
<text x="515" y="48" font-family="Verdana" font-size="18pt" font-weight="700" font-style="normal" fill="RGB(0,0,0)" style="text-align:center;vertical-align:baseline;">$firm</text>
<text x="515" y="82" font-family="Verdana" font-size="12pt" font-weight="700" font-style="normal" fill="RGB(0,0,0)" style="text-align:center;vertical-align:baseline;">4 Harrow Lane, Leeds LS6 2QT</text>
<text x="845" y="100" font-family="Arial" font-size="8pt" font-weight="500" font-style="normal" fill="RGB(0,0,0)" style="text-align:left;vertical-align:baseline;">Made by: %I</text>
<text x="845" y="120" font-family="Arial" font-size="8pt" font-weight="500" font-style="normal" fill="RGB(0,0,0)" style="text-align:left;vertical-align:baseline;">Page: %N</text>
<text x="30" y="120" font-family="Arial" font-size="9pt" font-weight="500" font-style="normal" fill="RGB(0,0,0)" style="text-align:left;vertical-align:baseline;">Job: %2</text>
<line x1="25" y1="150" x2="970" y2="150" fill="none" stroke="RGB(197,228,241)" stroke-width="2" />
</svg>
EOF
screens_user_ini "PRJDir=$work/projects/" "PDFDir=$work/pdf" "PageHeading=$work/heading/Firm.svg"

# The project the user has built so far, one beam of each kind and the two
# pages, taken from the projects kept beside the screenshots.
python3 - "$out" "$work/projects/walk.zvb" <<'EOF'
import re, sys
src, dest = sys.argv[1], sys.argv[2]
picks = [("steel_beams.zvb", 1), ("timber.zvb", 1), ("timber.zvb", 2), ("rc_beams.zvb", 1),
         ("pages_fixture.zvb", 1), ("script_ide_fixture.zvb", 1)]
def item(path, n):
    text = open(f"{src}/{path}", encoding="utf-8").read()
    m = re.search(rf"<ITEM_{n}\b[^>]*/>|<ITEM_{n}\b.*?</ITEM_{n}>", text, re.S)
    return m.group(0)
items = [item(p, n) for p, n in picks]
# A glulam beam: the joist made one glulam member.
glulam = item("timber.zvb", 1)
glulam = glulam.replace('Members="4"', 'Members="1"').replace('Width="47"', 'Width="90"')
glulam = glulam.replace('Glulam="N"', 'Glulam="Y"').replace('Grade="C24"', 'Grade="GL24h"')
glulam = glulam.replace('Location="J1 First floor joists at 400 c/s"', 'Location="G1 Glulam roof beam"')
items.insert(3, glulam)
body = []
for i, t in enumerate(items, 1):
    # Every beam prints its two diagrams.
    t = t.replace('PrintLoadDiag="N"', 'PrintLoadDiag="Y"').replace('PrintBMSFDiag="N"', 'PrintBMSFDiag="Y"')
    t = re.sub(r"<ITEM_\d+", f"<ITEM_{i}", t, count=1)
    t = re.sub(r"</ITEM_\d+>", f"</ITEM_{i}>", t)
    t = re.sub(r'UniqueID="\d+"', f'UniqueID="{5000 + i}"', t, count=1)
    body.append("  " + t)
head = open(f"{src}/timber.zvb", encoding="utf-8").read()
head = head[: head.index("<ITEMLIST")]
head = re.sub(r'Count="\d+"', f'Count="{len(items)}"', head, count=1)
listing = "  <ITEMLIST " + " ".join(f'Item_{i}="{i}: Item"' for i in range(1, len(items) + 1)) + "/>\n"
open(dest, "w", encoding="utf-8").write(head + listing + "\n".join(body) + "\n  </LINTORA>\n")
EOF

screens_build
screens_display 1366x768
screens_start "$work/projects/walk.zvb"
# A box the program raised (titled with the program's name): answered with Enter.
answer_box() {
  local box
  box=$(xdotool search --pid "$app_pid" --onlyvisible --name '^Lintora' 2>/dev/null | grep -vx "$main" | head -1 || true)
  [ -n "$box" ] || return 0
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key --clearmodifiers Return
  sleep 2
}
# A project of pages from elsewhere may ask before its scripts run: yes.
sleep 2
answer_box
shot walk_project_open.png

wait_for_window() { # NAME-PATTERN: the window id once it shows
  local id="" _
  for _ in $(seq 1 40); do
    id=$(xdotool search --pid "$app_pid" --onlyvisible --name "$1" 2>/dev/null | grep -vx "$main" | tail -1 || true)
    [ -n "$id" ] && break
    sleep 0.3
  done
  echo "$id"
}

# A loads-only beam (Ctrl+B): its editor opens on the loads page. Its name,
# span and loads are typed as a user does, Enter after every cell: a 5 kN/m
# dead UDL and a 3 kN/m imposed one, with both diagrams on the sheet. The
# places are those of the editor's controls at its opening size.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+b
editor=$(wait_for_window '^ITEM 8: BEAM LOADING')
[ -n "$editor" ] || { echo "the beam editor did not open" >&2; exit 1; }
# The editor settles where it was last left before anything is clicked; the
# window then shown is the one clicked in.
sleep 3
editor=$(wait_for_window '^ITEM 8: BEAM LOADING')
xdotool windowactivate --sync "$editor" 2>/dev/null || true
sleep 1
shot walk_beam_editor_new.png
click() { xdotool mousemove --window "$editor" "$1" "$2" click 1; sleep 0.3; }
click 484 62 # Beam
xdotool type --delay 40 "W1 Walk-in store lintel"
xdotool key --clearmodifiers Return
click 269 90 # Span
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "6"
xdotool key --clearmodifiers Return
cell() { # ROW X TEXT: the grid's cell clicked, the text typed and Enter pressed
  click "$2" $((167 + 22 * $1))
  xdotool type --delay 40 "$3"
  xdotool key --clearmodifiers Return
  sleep 0.4
}
row=1
for load in "U|G|Slab|5" "U|QA|Floor|3"; do
  IFS='|' read -r kind dur desc value <<<"$load"
  cell "$row" 60 "$kind"
  cell "$row" 86 "$dur"
  cell "$row" 286 "$desc"
  cell "$row" 503 "$value"
  row=$((row + 1))
done
click 27 117  # Print loading diagram
click 188 117 # Print B.M. & S.F. diagram
click 536 452 # Apply
sleep 2
shot walk_beam_editor_loads.png
click 708 452 # Close
sleep 2

# Print Project (Ctrl+P) lists the marked sheets; its Print (Ctrl+Shift+P)
# saves the PDF, there being no printer.
print_project() { # NAME: the sheets, one PDF per item, kept in $work/NAME
  local _
  rm -f "$work"/pdf/*.pdf
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+p
  sleep 2
  shot "walk_print_project_$1.png"
  xdotool key --clearmodifiers ctrl+shift+p
  sleep 2
  # "No printer is installed": its first choice saves the PDF files.
  answer_box
  for _ in $(seq 1 100); do
    [ "$(find "$work/pdf" -name '*.pdf' | wc -l)" -ge 8 ] && break
    sleep 0.3
  done
  sleep 2
  mkdir -p "$work/$1"
  mv "$work"/pdf/*.pdf "$work/$1/" 2>/dev/null || true
}
print_project first

# Save (Ctrl+S), File > Close, and the project again from File > Reopen.
xdotool key --clearmodifiers ctrl+s
sleep 2
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key c
sleep 2
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key r
sleep 0.5
xdotool key 1
sleep 4
answer_box
shot walk_project_reopened.png
print_project second

# What the sheets say: a PDF for every item, each with the firm's heading;
# every item's sheet; the loads-only beam's two diagrams as its two pictures.
status=0
fail() {
  echo "$*" >&2
  status=1
}
for run in first second; do
  count=$(find "$work/$run" -name '*.pdf' | wc -l)
  [ "$count" -eq 8 ] || fail "$run printout: $count PDF files for 8 items"
  for f in "$work/$run"/*.pdf; do
    pdftotext -layout "$f" "${f%.pdf}.txt"
    grep -qF "$firm" "${f%.pdf}.txt" || fail "$run printout: no firm's heading in $(basename "$f")"
    grep -qF "Substitute your name here" "${f%.pdf}.txt" && fail "$run printout: the sample heading in $(basename "$f")"
  done
  cat "$work/$run"/*.txt >"$work/$run.txt"
  for want in "SB1 Second floor" "J1 First floor joists" "T1 Flitch beam" "G1 Glulam roof beam" \
    "L1 Lintel over garage door" "SCOPE OF CALCULATIONS" "Lintel L1 over the kitchen opening" \
    "W1 Walk-in store lintel" "Maximum B.M. = 50.6 kNm (6.10) at 3.00 m. from R1"; do
    grep -qF "$want" "$work/$run.txt" || fail "$run printout: missing \"$want\""
  done
  beam8=$(find "$work/$run" -name '*Item 8.pdf' | head -1)
  pictures=$([ -n "$beam8" ] && pdfimages -list "$beam8" | tail -n +3 | wc -l || echo 0)
  [ "$pictures" -ge 2 ] || fail "$run printout: item 8 has $pictures pictures, not its two diagrams"
done
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$beam8" "$out/walk_printed_beam"
echo "docs/screenshots/walk_printed_beam.png"
[ "$status" -eq 0 ] && echo "the walk passed: every sheet, the diagrams and the firm's heading are in both printouts"
exit "$status"
