#!/usr/bin/env bash
# Screenshots of the script editor of a script note, taken of the real
# program under Xvfb with a fresh home and the project
# docs/screenshots/pages_fixture.zvb: a script typed into the notes library
# as a user would, opened in its editor and given a trial run.
# Writes docs/screenshots/script_editor*.png.
#   tools/screenshots_script_editor.sh    build, install what is missing, run
source "$(dirname "$0")/screenshot_session.sh"

screens_begin
screens_user_ini "Initials=AB"
screens_build
screens_display 1280x860
cp "$out/pages_fixture.zvb" "$work/projects/extension.zvb"
screens_start "$work/projects/extension.zvb"

# Configuration > Library, from the keyboard; the dialog is put where the
# clicks below expect it, then its notes page.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+c
sleep 0.5
xdotool key l
sleep 2
lib=$(xdotool getactivewindow)
[ "$lib" != "$main" ] || { echo "the notes library did not open" >&2; exit 1; }
sleep 1
# The dialog opens centred on the main window: its notes page.
click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.5
}
click 794 124
sleep 1
# A script note typed in and added.
click 677 338
xdotool type --delay 20 "Lintel bending check"
click 660 450
while IFS= read -r line; do
  xdotool type --delay 5 "$line"
  xdotool key Return
done <<'PAS'
// Bending of a lintel under a uniform load
const
  GammaG = 1.35;
var
  Span, Load: Single;
function Moment(w, L: Single): Single;
begin
  Result := w * L * L / 8;
end;
begin
  Span := 1.8;
  Load := 12.5;
  Output.Add('<h>Lintel check');
  Output.Add('Span = ' + FormatFloat('0.00', Span) + ' m');
  Output.Add('M<\>Ed</> = ' + FormatFloat('0.00', GammaG * Moment(Load, Span)) + ' kNm');
end.
PAS
click 835 540
sleep 1
# Its script editor.
click 484 540
sleep 2
ed=$(xdotool getactivewindow)
[ "$ed" != "$lib" ] || { echo "the script editor did not open" >&2; exit 1; }
xdotool windowsize --sync "$ed" 1180 780 windowmove --sync "$ed" 40 30
sleep 1
# Test script: the note came from the library, so it asks first.
click 566 807
sleep 1
xdotool key --clearmodifiers alt+y
sleep 2
# The cursor on the function's name: the position shows at the bottom left.
click 340 205
shot script_editor.png
# The variables a beam's note may use, and the library's routines.
click 187 603
sleep 1
shot script_editor_variables.png
click 393 603
sleep 1
shot script_editor_library.png
# Close: the script is as it came, so nothing is asked.
click 1169 807
sleep 1
xdotool key Escape
sleep 1
