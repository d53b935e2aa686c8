/*
 * Builds the fixed reference texts of the script IDE as plain strings, without touching a window.
 * UsefulFunctionsText returns one Pascal listing, whole or cut off before its form notes.
 * LibraryFunctionLines turns a pane width into a column count, has ColumnLines arrange two name
 * lists into marked-up lines, and puts headings and notes around them. Nothing is kept between
 * calls, so a pane whose width changes needs a new call.
 */
#include "pages/ui/script_ide_help.h"

#include <algorithm>

namespace scriptide {

// Both variants come from the same literal, so a function added above the form notes reaches both.
// The slashed lines inside it are Pascal comments for the user. A closing parenthesis directly
// followed by a double quote would end the raw string early, so the listing must not contain that
// pair.
std::string UsefulFunctionsText(bool WithFormNotes) {
  const std::string text = R"(You can copy these functions and paste them into your own scripts

// A single as text with 0, 1, 2 or 3 decimals
function Str0DP(x: single): string;
begin
  Result := FormatFloat('#0', x);
end;

function Str1DP(x: single): string;
begin
  Result := FormatFloat('#0.0', x);
end;

function Str2DP(x: single): string;
begin
  Result := FormatFloat('#0.00', x);
end;

function Str3DP(x: single): string;
begin
  Result := FormatFloat('#0.000', x);
end;

// ' OK' or ' FAIL' for a check
function OKif(b: boolean): string;
begin
  if b then
    Result := ' OK'
  else
    Result := ' FAIL';
end;

// x to the power y (x > 0)
function Power(x, y: single): single;
begin
  Result := exp(y * ln(x));
end;

// The desktop message box
function MessageBoxA(hWnd: integer; lpText, lpCaption: PChar; uType: integer): integer;
  stdcall; external 'user32.dll' name 'MessageBoxA';

// for example
if MessageBoxA(0, 'Carry on?', 'Check', mtConfirmation + mbYesNo) = mrYes then
  Output.Add('Carried on');

// Using a form in your script
// The form unit (Unit2.psc) starts with its form:
//   {$FORM TForm2, Unit2.sfm}
//   uses Classes, Graphics, Controls, Forms, Dialogs;
// The main unit uses it, creates, shows and releases it:
//   uses Classes, Forms, Unit2;
//   var MainForm: TForm2;
//   MainForm := TForm2.Create(Application);
//   if MainForm.ShowModal = mrOK then Output.Add('OK pressed');
//   MainForm.Release;
// Fill the controls in the form's OnShow handler and read them back in its
// OnClose handler:
//   procedure Form2Show(Sender: TObject);
//   begin
//     edText.Text := GlobalStr1;
//   end;
//   procedure Form2Close(Sender: TObject; var Action: TCloseAction);
//   begin
//     if ModalResult = mrOK then GlobalStr1 := edText.Text;
//   end;
)";
  if (WithFormNotes) return text;
  // The cut falls just after the line break before the notes' heading, so the short text still
  // ends with a blank line. The search string must match the heading in the literal exactly: if it
  // were not found, npos + 1 would wrap to 0 and the result would be empty.
  return text.substr(0, text.find("\n// Using a form in your script") + 1);
}

// Names run down each column first, so an alphabetical list reads downwards. Five names in 2
// columns make 3 lines: names 0 and 3, then 1 and 4, then 2 alone, followed by an empty cell if
// Pad is set.
std::vector<std::string> ColumnLines(const std::vector<std::string>& Names, int Columns, bool Pad) {
  std::vector<std::string> out;
  const int n = static_cast<int>(Names.size());
  // Besides giving no lines for an empty list, this keeps the division below from dividing by
  // zero.
  if (n == 0 || Columns < 1) return out;
  // Rounds up so that a remainder gets its own row: 16 names in 7 columns give (16 + 6) / 7 = 3
  // rows. They fill five columns and one cell of the sixth, and the seventh stays empty.
  const int rows = (n + Columns - 1) / Columns;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < Columns; ++c) {
      // k grows with c, so once it reaches n the rest of the row is past the end too. Missing
      // cells therefore fall at the right end of a line, not between names.
      const int k = c * rows + r;
      if (k < n)
        line += "<!>" + Names[static_cast<std::size_t>(k)];
      else if (Pad)
        line += "<!>";
    }
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> LibraryFunctionLines(int ClientWidth) {
  // One column per 150 pixels: 700 gives 4, less than 300 gives 1, and 1050 or more gives 7. The
  // upper limit equals the number of positions in tabs, so raising it means extending that string
  // too.
  const int cols = std::clamp(ClientWidth / 150, 1, 7);
  const std::string tabs = "!1,21,41,61,81,101,121";
  std::vector<std::string> l{tabs, "<e>Standard variable types"};
  const std::vector<std::string> types{"Boolean", "Char",     "String",   "DateTime", "Byte",     "Shortint",
                                       "Word",    "Smallint", "Integer",  "Longint",  "Cardinal", "Longword",
                                       "Single",  "Double",   "Extended", "Currency"};
  for (const std::string& s : ColumnLines(types, cols, false)) l.push_back(s);
  l.push_back(
      "<n>In most cases you will only need boolean (true or false), string (text), integer and single "
      "(floating "
      "point numbers)");
  l.push_back("");
  l.push_back("");
  l.push_back(tabs);
  l.push_back("<e>Standard library functions and procedures");
  // Kept in alphabetical order by hand, as ColumnLines does not sort. In 4 columns the 61 names
  // make 16 lines: the first holds Abs, FloatToStr, LowerCase and StrToFloat, and the last three
  // end in an empty cell.
  const std::vector<std::string> routines{"Abs",
                                          "ArcTan",
                                          "Chr",
                                          "Copy",
                                          "Cos",
                                          "Date",
                                          "DateTimeToStr",
                                          "DateToStr",
                                          "DayOfWeek",
                                          "Dec",
                                          "DecodeDate",
                                          "DecodeTime",
                                          "Delete",
                                          "EncodeDate",
                                          "EncodeTime",
                                          "Exp",
                                          "FloatToStr",
                                          "Format",
                                          "FormatDateTime",
                                          "FormatFloat",
                                          "Frac",
                                          "Inc",
                                          "IncMonth",
                                          "InputQuery",
                                          "Insert",
                                          "Int",
                                          "IntToHex",
                                          "IntToStr",
                                          "IsLeapYear",
                                          "Length",
                                          "Ln",
                                          "Low",
                                          "LowerCase",
                                          "Now",
                                          "Odd",
                                          "Ord",
                                          "Pos",
                                          "Random",
                                          "ReadLn",
                                          "Reset",
                                          "Rewrite",
                                          "Round",
                                          "ShowMessage",
                                          "Sin",
                                          "Sqr",
                                          "Sqrt",
                                          "StrToDate",
                                          "StrToDateTime",
                                          "StrToFloat",
                                          "StrToInt",
                                          "StrToIntDef",
                                          "StrToTime",
                                          "Time",
                                          "TimeToStr",
                                          "Trim",
                                          "TrimLeft",
                                          "TrimRight",
                                          "Trunc",
                                          "UpperCase",
                                          "Write",
                                          "WriteLn"};
  for (const std::string& s : ColumnLines(routines, cols, true)) l.push_back(s);
  l.push_back(
      "<n>These are the standard Pascal routines: any Pascal reference on the web describes them (search for "
      "\"Pascal FormatFloat\", for example).");
  return l;
}

}  // namespace scriptide
