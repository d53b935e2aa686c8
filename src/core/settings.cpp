/*
 * Holds the program's settings in one in-memory table with separate arrays for booleans, colours,
 * fonts, integers and strings, each reached by a setting id. The first access through a getter or
 * setter fills the table by way of ResetSettings, which clears it and then applies the
 * screen-dependent defaults. Window colours and the standard fonts have their own default
 * functions, which a reset does not call. Fonts are kept as text specs and turned into TFont
 * objects on demand. The two small dialog fonts are built from the stored dialog font and must be
 * asked for in order, plain before bold.
 */
#include "core/settings.h"

#include <optional>

#include "core/colours_fonts.h"
#include "platform/errors.h"
#include "platform/system.h"

using platform::TFont;

const char* const ProductWebSiteAddress = "https://www.corvane.co.uk/lintora/index.htm";

// Derived from cfgMultSectDesc by SetSettingStr and emptied by ResetSettings; the index is the
// number of sections, so entries 1 and 2 serve two and three.
std::array<std::string, 3> MultSectPrefix;

namespace {

// Each array spans its id range inclusively, so a new id between the First and Last constants gets
// a slot without a change here. The braces start every slot at zero, false or empty text.
struct Table {
  std::array<bool, cfgLastBool - cfgFirstBool + 1> Bools{};
  std::array<TColor, cfgLastColor - cfgFirstColor + 1> Colors{};
  std::array<std::string, cfgLastFont - cfgFirstFont + 1> Fonts{};
  std::array<int, cfgLastInt - cfgFirstInt + 1> Ints{};
  std::array<std::string, cfgLastStr - cfgFirstStr + 1> Strs{};
};

// Returns the table without filling in defaults, which lets ResetSettings reach it while the
// defaults are still being set. As a function-local static it is built on first call, so it exists
// even when another file's static initialiser asks for a setting.
Table& RawTable() {
  static Table table;
  return table;
}

bool tableReady = false;

// The table with its start-up defaults in place on first use.
Table& Tbl() {
  if (!tableReady) ResetSettings();
  return RawTable();
}

// Turns an id into a zero-based slot and throws for an id of the wrong type's range, so a font id
// passed to an integer accessor fails instead of reading a neighbour.
std::size_t Index(int Id, int First, int Last) {
  if (Id < First || Id > Last) throw platform::ERangeError();
  return static_cast<std::size_t>(Id - First);
}

void SetFontSpec(int Id, const std::string& Spec) {
  Tbl().Fonts[Index(Id, cfgFirstFont, cfgLastFont)] = Spec;
}

// Goes through FontToSpec so that default specs have the same format as those StoreFontSetting
// writes.
std::string SpecOf(const std::string& Name, int Size, bool Bold, bool Italic) {
  TFont f;
  f.Name = Name;
  f.Size = Size;
  f.Bold = Bold;
  f.Italic = Italic;
  f.Color = platform::clBlack;
  return FontToSpec(f);
}

// A copy of the font SmallDialogFont last built, empty until it has run since start-up or the last
// reset. It is separate from smallFont, so a caller changing the returned font does not alter what
// the bold one is built from.
std::optional<TFont> lastSmallFont;
TFont smallFont;
TFont smallBoldFont;

}  // namespace

// ---------------------------------------------------------------- accessors

bool GetSettingBool(int Id) { return Tbl().Bools[Index(Id, cfgFirstBool, cfgLastBool)]; }
TColor GetSettingColor(int Id) { return Tbl().Colors[Index(Id, cfgFirstColor, cfgLastColor)]; }
std::string GetSettingFontSpec(int Id) { return Tbl().Fonts[Index(Id, cfgFirstFont, cfgLastFont)]; }
int GetSettingInt(int Id) { return Tbl().Ints[Index(Id, cfgFirstInt, cfgLastInt)]; }
std::string GetSettingStr(int Id) { return Tbl().Strs[Index(Id, cfgFirstStr, cfgLastStr)]; }

// The setters check the id but store the value as given, with no limits applied.
void SetSettingBool(int Id, bool Value) { Tbl().Bools[Index(Id, cfgFirstBool, cfgLastBool)] = Value; }
void SetSettingColor(int Id, TColor Value) { Tbl().Colors[Index(Id, cfgFirstColor, cfgLastColor)] = Value; }
void SetSettingInt(int Id, int Value) { Tbl().Ints[Index(Id, cfgFirstInt, cfgLastInt)] = Value; }

// Setting cfgMultSectDesc also rebuilds the prefixes: a value of "x" gives "2x " and "3x ". The id
// is checked first, so a bad one throws before anything changes.
void SetSettingStr(int Id, const std::string& Value) {
  std::size_t i = Index(Id, cfgFirstStr, cfgLastStr);
  if (Id == cfgMultSectDesc) {
    MultSectPrefix[0].clear();
    MultSectPrefix[1] = "2" + Value + " ";
    MultSectPrefix[2] = "3" + Value + " ";
  }
  Tbl().Strs[i] = Value;
}

// A null Font is allowed and leaves nothing to do, but a bad id still throws because the spec is
// fetched first.
void ApplyFontSetting(int Id, TFont* Font) {
  std::string spec = GetSettingFontSpec(Id);
  if (Font) SpecToFont(*Font, spec);
}

void StoreFontSetting(int Id, const TFont& Font) { SetFontSpec(Id, FontToSpec(Font)); }

// ---------------------------------------------------------------- defaults

platform::TSize PrimaryScreenSize() {
  std::vector<platform::MonitorInfo> monitors = platform::Monitors();
  // With no monitor reported, a nominal size keeps the window positions worked out from it usable.
  if (monitors.empty()) return {1024, 768};
  return {monitors.front().Bounds.Width(), monitors.front().Bounds.Height()};
}

void ApplyTableDefaults(const platform::TSize& Screen) {
  const int W = Screen.cx, H = Screen.cy;
  // Multiplying before dividing keeps the rounding small: a width of 1024 gives 409, where
  // dividing first would give 408. A height of 768 gives 153.
  const int W25 = W * 2 / 5, H5 = H / 5;

  SetSettingBool(cfgExitPrompt, true);
  SetSettingBool(cfgShowPrjMgrButtons, true);
  SetSettingBool(cfgShowUpdateOption, true);
  SetSettingBool(cfgWebSiteAccess, true);

  SetFontSpec(cfgConnDwgFont, "Arial,12,,");

  // Defaults that do not depend on the screen. An integer id missing here and from the later steps
  // stays at zero.
  static const std::pair<int, int> fixedInts[] = {
      {cfgAutoSaveMinutes, 0},
      {cfgColourPickerStyle, 0},
      {cfgConnDwgBorder, 1},
      {cfgHistoryCount, 10},
      {cfgPdfBlankLinePercent, 30},
      {cfgPdfLineSpacingPercent, 100},
      {cfgPrjMgrDockWidth, 0},
      {cfgPrinterBlankLinePercent, 30},
      {cfgPrinterLineSpacingPercent, 100},
      {cfgBlankLinePercent, 30},
      {cfgLineSpacingPercent, 100},
      {cfgTileCount, 12},
      {cfgUserStatus, 0},
      {cfgBMSFDiagHeight, 400},
      {cfgBMSFDiagLeft, 140},
      {cfgBMSFDiagTop, 120},
      {cfgBMSFDiagWidth, 500},
      {cfgBeamEditSplit, 400},
      {cfgConnEditHeight, 600},
      {cfgEPSpliceEditHeight, 600},
      {cfgEditorHeight, 400},
      {cfgEditorWidth, 500},
      {cfgFPSpliceEditHeight, 600},
      {cfgLibraryHeight, 200},
      {cfgLibraryTop, 100},
      {cfgLoadDiagHeight, 300},
      {cfgLoadDiagWidth, 400},
      {cfgPostEditHeight, 440},
      {cfgScriptEditorHeight, 650},
      {cfgScriptEditorLeft, 100},
      {cfgScriptEditorOutputHeight, 200},
      {cfgScriptEditorLeftPanelWidth, 160},
      {cfgScriptEditorTop, 110},
      {cfgScriptEditorWidth, 800},
      {cfgScriptPageEditorHeight, 700},
      {cfgScriptPageEditorLeft, 100},
      {cfgScriptPageEditorLeftPanelWidth, 160},
      {cfgScriptPageEditorOutputHeight, 200},
      {cfgScriptPageEditorRightPanelWidth, 160},
      {cfgScriptPageEditorTop, 100},
      {cfgScriptPageEditorWidth, 800},
      {cfgStanchionEditHeight, 550},
      {cfgStlChkHeight, 400},
  };
  for (const auto& [id, v] : fixedInts) SetSettingInt(id, v);
  for (int id : {cfgBeamEditLeft, cfgConnEditLeft, cfgEditorLeft, cfgLoadDiagLeft, cfgPostEditLeft,
                 cfgStanchionEditLeft, cfgStlChkLeft})
    SetSettingInt(id, W25);
  for (int id : {cfgBeamEditTop, cfgConnEditTop, cfgEditorTop, cfgLoadDiagTop, cfgPostEditTop,
                 cfgStanchionEditTop, cfgStlChkTop})
    SetSettingInt(id, H5);

  SetSettingStr(cfgDefaultLiveLoadDur, "QA");
  SetSettingStr(cfgCopyAllocation1, "File copy");
  SetSettingStr(cfgCopyAllocation2, "Client copy");
  SetSettingStr(cfgCopyAllocation3, "L.A. copy");
  static const char* const loadDescs[15] = {"o.w.|U|G|0.5",
                                            "Cavity wall|U|G|3.0x!",
                                            "Brick/TF wall|U|G|2.6x!",
                                            "Floor dead|U|G|0.5x!/2",
                                            "Floor live|U|QA|1.5x!/2",
                                            "Roof",
                                            "Stud partition|U|G|0.5x!",
                                            "UDL|U",
                                            "VL|V",
                                            "PL|P",
                                            "Column over",
                                            "Beam",
                                            "-",
                                            "CHANGE THESE IN",
                                            "CONFIG, LIBRARY"};
  // Relies on the fifteen ids from cfgLoadDesc0 being consecutive. The range check would not
  // notice a gap or an overlap, as it tests only the limits of all string ids.
  for (int n = 0; n < 15; ++n) SetSettingStr(cfgLoadDesc0 + n, loadDescs[n]);
  SetSettingStr(cfgProjectFieldName1, "Site address");
  SetSettingStr(cfgProjectFieldName2, "Job");
  SetSettingStr(cfgProjectFieldName3, "Client");
  SetSettingStr(cfgProjectFieldName4, "Job number");
  const std::string depths =
      "?,70mm,75mm,95mm,100mm,120mm,125mm,145mm,150mm,170mm,175mm,195mm,200mm,220mm,225mm,245mm,250mm,300mm";
  SetSettingStr(cfgTimberDepths, depths);
  SetSettingStr(cfgTimberWidths, "?,38,45,47,50,63,75,100,2no 47,3no 47");
  SetSettingStr(cfgTimberPostDepths, depths);
  // Two entries, "2no 47" and "3no 47", like the beam widths.
  SetSettingStr(cfgTimberPostWidths, "?,38,45,47,50,63,75,100,2no 47,3no 47");
  SetSettingStr(cfgSteelSectionTypes, "BCPRSTUVWYZ");
  SetSettingStr(cfgTimberDataFile, "DEFAULT");
}

// Five base colours, with the rest lightened or darkened from them. The order must match the ids
// counted up from cfgDwgColourSupportSection, because ApplyUnitDefaults stores them by position:
// connector, at position 6, goes to that id plus 6.
std::array<TColor, 14> DefaultDrawingColours() {
  const TColor support = 0xC09070, beam = 0xC08090, connector = 0x32C8FA, weld = 0xD870D8, bolt = 0x303080;
  return {support,
          DarkenColor(support, 1),
          LightenColor(support, 5),
          beam,
          DarkenColor(beam, 1),
          LightenColor(beam, 5),
          connector,
          LightenColor(connector, 3),
          weld,
          bolt,
          DarkenColor(bolt, 3),
          LightenColor(bolt, 3),
          LightenColor(bolt, 5),
          LightenColor(bolt, 4)};
}

void ApplyUnitDefaults(const platform::TSize& Screen) {
  const int W = Screen.cx, H = Screen.cy;
  // Colour helpers: the tab and flash colours.
  SetSettingColor(cfgFlashColour, DefaultFlashColour);
  SetSettingColor(cfgFlashColourTo, DefaultFlashColourTo);
  for (int i = 0; i < 8; ++i)
    SetSettingColor(cfgTabColour0 + i, DefaultTabColours[static_cast<std::size_t>(i)]);
  // Standard notes library, splice editors, beam editor.
  SetSettingInt(cfgLibraryLeft, (W - 520) / 2);
  // Centres a window 530 wide: on a 1920 screen the left edge is 695.
  SetSettingInt(cfgSpliceEditLeft, (W - 530) / 2);
  SetSettingInt(cfgSpliceEditTop, 200);
  SetSettingInt(cfgBeamEditHeight, 475);
  // Connection drawings.
  std::array<TColor, 14> dwg = DefaultDrawingColours();
  for (int i = 0; i < 14; ++i)
    SetSettingColor(cfgDwgColourSupportSection + i, dwg[static_cast<std::size_t>(i)]);
  // Configuration.
  SetSettingStr(cfgWebSiteAddress, ProductWebSiteAddress);
  // Steel section table viewer.
  SetSettingInt(cfgStlDataViewerHeight, 400);
  SetSettingInt(cfgStlDataViewerLeft, (W - 600) / 2);
  // Puts a third of the spare height above the window and the rest below: a height of 1080 gives
  // (1080 - 400) / 3 = 226.
  SetSettingInt(cfgStlDataViewerTop, (H - 400) / 3);
  SetSettingInt(cfgStlDataViewerWidth, 750);
}

// Must run after ResetSettings, which zeroes these colours. The list follows the id order; if the
// id range grows without a new entry here, the added colours become 0, which is black.
void ApplyWindowColourDefaults() {
  static const TColor colours[cfgLastWinColour - cfgFirstWinColour + 1] = {
      0xF9E7F9, 0xF5EED9, 0xF4F7F5, 0xC9F3EE, 0xFFFFE1, 0xDAD8F1, 0xEAEEF4, 0xFCEEE9, 0xE3F8E2, 0xE0FEFE,
      0xFADBBE, 0xFFF0F0, 0xFFE0E0, 0xFEB4C2, 0xFADBBE, 0xF4F7F5, 0xC0C0C0, 0xFFFFFF, 0xFFFFFF};
  for (int i = 0; i <= cfgLastWinColour - cfgFirstWinColour; ++i)
    SetSettingColor(cfgFirstWinColour + i, colours[i]);
}

// Must also follow a reset, which empties these specs. Arial is the last resort and is used
// without checking that it is installed.
void ApplyStdFontDefaults() {
  std::string base = platform::FontFaceInstalled("Tahoma")         ? "Tahoma"
                     : platform::FontFaceInstalled("Trebuchet MS") ? "Trebuchet MS"
                                                                   : "Arial";
  // Only the toolbar and project manager fonts take the condensed face; without it they share the
  // base face.
  std::string toolbar =
      platform::FontFaceInstalled("QuickType II Condensed") ? "QuickType II Condensed" : base;
  SetFontSpec(cfgNormalFont, SpecOf(base, 10, false, false));
  SetFontSpec(cfgNoteFont, SpecOf(base, 9, false, true));
  SetFontSpec(cfgEmphasisFont, SpecOf(base, 9, true, false));
  SetFontSpec(cfgSectionFont, SpecOf(base, 10, true, false));
  SetFontSpec(cfgSubheadFont, SpecOf(base, 11, true, false));
  SetFontSpec(cfgECRefFont, SpecOf(base, 8, false, false));
  SetFontSpec(cfgToolbarFont, SpecOf(toolbar, 11, true, false));
  SetFontSpec(cfgPrjMgrFont, SpecOf(toolbar, 10, false, false));
  SetFontSpec(cfgEditorFont, SpecOf("Courier New", 10, true, false));
  // Black like the others: a system colour would read back from the ini file as black.
  TFont dialog = DefaultUIFont();
  dialog.Color = platform::clBlack;
  SetFontSpec(cfgDialogFont, FontToSpec(dialog));
}

void ResetSettings() {
  // Set before any default is stored: the setters go through Tbl, which would otherwise call this
  // function again without end.
  tableReady = true;
  RawTable() = Table{};
  for (auto& p : MultSectPrefix) p.clear();
  // Forgets the font built from the old settings, so SmallDialogFont has to run again before
  // SmallBoldDialogFont.
  lastSmallFont.reset();
  platform::TSize screen = PrimaryScreenSize();
  ApplyTableDefaults(screen);
  ApplyUnitDefaults(screen);
}

// ---------------------------------------------------------------- dialog fonts

TFont& SmallDialogFont() {
  TFont f;
  ApplyFontSetting(cfgDialogFont, &f);
  // The stored colour gives way to the current style's text colour, so the text suits the active
  // style.
  f.Color = platform::StyleFontColor(platform::sfWindowTextNormal);
  f.Size -= 1;
  smallFont = f;
  lastSmallFont = f;
  return smallFont;
}

TFont& SmallBoldDialogFont() {
  // The bold font derives from the last small font, not from the setting, so calling this first is
  // an error.
  if (!lastSmallFont) throw platform::EConvertError("Cannot assign a nil to a TFont");
  TFont f = *lastSmallFont;
  // Drops one more size but never goes below 8 by doing so: a dialog font of 10 becomes 9 and then
  // 8 here, while one of 9 becomes 8 and stays there.
  if (f.Size > 8) f.Size -= 1;
  f.Bold = true;
  // Navy on a light button face and yellow on a dark one, to keep the text readable.
  f.Color = IsLightColor(platform::StyleButtonFace()) ? platform::clNavy : platform::clYellow;
  smallBoldFont = f;
  return smallBoldFont;
}
