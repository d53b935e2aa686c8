/*
 * Turns plain values such as argument lists, times, content codes and list positions into answers
 * the main window can act on: a path, a colour, a caption, a set of button flags. Apart from the
 * two flags at the top, the file keeps no changeable state, so most functions can be called in any
 * order; the start-up functions also ask the disk whether files exist. The theme functions all
 * read one constant table, through a single index check. The toolbar state and the list of
 * captions used for layout share their caption constants, so the room reserved and the text shown
 * agree.
 */
#include "core/main_win_rules.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "core/colours_fonts.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/system.h"

using platform::RGB;
using platform::TColor;

bool ThemeChanging = false;
bool StartingUp = false;

void ResetMainWinFlags() {
  ThemeChanging = false;
  StartingUp = false;
}

// ---------------------------------------------------------------- start-up project

std::string StartupProjectFromArgs(const std::vector<std::string>& Args) {
  // The parameters are joined again with single blanks, because an unquoted path arrives in
  // pieces: "C:\My" and "Jobs\a.prj" become "C:\My Jobs\a.prj". The existence test then decides
  // whether the pieces really were one path.
  std::string tail;
  for (const std::string& a : Args) tail += (tail.empty() ? "" : " ") + a;
  tail = Trim(tail);
  if (!tail.empty() && platform::FileExists(tail)) return platform::ExpandFileName(tail);
  // Reached only when the joined text names no file. The loop has no early exit, so each hit
  // replaces the one before and the last existing file wins; empty parameters are skipped before
  // the disk is asked.
  std::string found;
  for (const std::string& a : Args)
    if (!a.empty() && platform::FileExists(a)) found = platform::ExpandFileName(a);
  return found;
}

std::string ChooseStartupProject(const std::vector<std::string>& Args, const std::string& Remembered,
                                 const std::string& ProjectFolder, const std::string& DefaultExt) {
  std::string chosen = StartupProjectFromArgs(Args);
  if (!chosen.empty()) return chosen;
  // The remembered path is returned without an existence test, unlike the other two sources, so
  // the caller may receive the name of a file that has gone. It also hides the default project for
  // as long as it is not empty.
  if (!Remembered.empty()) return Remembered;
  // The name is appended directly, so ProjectFolder must already end with its path separator, and
  // DefaultExt must come without a dot. An empty folder rules the default out, as the bare file
  // name would otherwise be looked up in the current directory.
  std::string def = ProjectFolder + "DEFAULT." + DefaultExt;
  if (!ProjectFolder.empty() && platform::FileExists(def)) return def;
  return "";
}

// ---------------------------------------------------------------- autosave and status bar

int SecondsToAutoSave(int AutoSaveMinutes, bool Modified, double LastSaveTime, double TimeOfDayNow) {
  // Worked example: 5 minutes give 300 s. A save at 0.500 of the day and a clock at 0.501 make
  // 0.001 * 86400 = 86.4, rounded to 86, so 214 s are left.
  int total = AutoSaveMinutes * 60;
  if (total <= 0 || !Modified) return -1;
  long long elapsed = std::llround((TimeOfDayNow - LastSaveTime) * 24.0 * 60.0 * 60.0);
  // Times of day restart at midnight: a save at 0.999 seen from 0.001 gives a negative difference.
  // Counting it as 0 starts the interval afresh instead of adding most of a day to it.
  if (elapsed < 0) elapsed = 0;
  return static_cast<int>(total - elapsed);
}

// Within each blending band the weight passed to ColorMix grows by 10 per second left: 20 s gives
// 0, 25 s gives 50, 29 s gives 90. The tests run from high to low, so each band needs only its
// lower limit. Everything under 10 s, negative values included, is plain red.
TColor AutoSaveBarColourFor(int SecondsLeft) {
  if (SecondsLeft >= 30) return LimeGreen;
  if (SecondsLeft >= 20) return ColorMix(LimeGreen, DarkOrange, (SecondsLeft - 20) * 10);
  if (SecondsLeft >= 10) return ColorMix(DarkOrange, platform::clRed, (SecondsLeft - 10) * 10);
  return platform::clRed;
}

std::string AutoSaveCountdownText(int SecondsLeft) {
  // Adding 59 before the integer division rounds up: 100 s gives 159 / 60 = 2 minutes, 120 s still
  // gives 2, and 121 s gives 3. From 99 s down the seconds are shown as they are.
  if (SecondsLeft >= 100) return ": " + std::to_string((SecondsLeft + 59) / 60) + " minutes to next autosave";
  return ": " + std::to_string(SecondsLeft) + " seconds to next autosave";
}

std::string StatusBarHintText(bool Modified, const std::string& AutoSaveHint) {
  // The carriage return splits the hint into two lines, the saved state above and the autosave
  // text below.
  return std::string("Project has") + (Modified ? " not" : "") + " been saved.\r" + AutoSaveHint;
}

// The comparison is strict, so a panel's right edge belongs to the next panel: with widths 50 and
// 100, x = 49 gives panel 0, x = 50 gives panel 1 and x = 150 gives -1. A negative x falls into
// panel 0 when that panel has a positive width, so callers must rule out positions left of the bar
// themselves.
int PanelAtX(int X, const std::vector<int>& Widths) {
  int sum = 0;
  for (std::size_t i = 0; i < Widths.size(); ++i) {
    sum += Widths[i];
    if (sum > X) return static_cast<int>(i);
  }
  return -1;
}

int AutoSaveBarLength(int RectWidth, int Pos, int Max) {
  // Max is the divisor in both calculations below, so it must not be 0.
  if (Max <= 0) Max = 1;
  // Four pixels of the panel's width are kept out of the bar.
  int inner = RectWidth - 4;
  if (Pos != 0) return platform::MulDiv(inner, Pos, Max);
  // At position 0 a sliver of about a twentieth is shown instead of nothing. In a panel 104 wide
  // with Max = 300, the inner width is 100 and the sliver is 100 * 15 / 300 = 5 pixels. With Max
  // below 20 the integer division gives 0 and the bar is empty.
  return platform::MulDiv(inner, Max / 20, Max);
}

// ---------------------------------------------------------------- toolbar state

namespace {

// The captions of the buttons that follow the active window.
constexpr const char* kDrawingCaption = "Dwg";
// These constants also feed StateToolbarCaptions, which lists the captions a button must have room
// for. A caption changed here therefore changes the layout with it; a literal written into
// ToolbarStateFor would not.
constexpr const char* kConnCaption = "Conn";
constexpr const char* kSpliceCaption = "Splice";

bool OneOf(int c, std::initializer_list<int> set) {
  for (int s : set)
    if (c == s) return true;
  return false;
}

}  // namespace

// Works in two passes: the content code alone sets the flags first, then an active item narrows or
// replaces some of them. Several tests are ranges of content codes, so they depend on the order of
// the constants in core/viewer_content.h; a code inserted inside a range joins it without any
// change here.
TToolbarState ToolbarStateFor(const TToolbarInput& In) {
  const int c = In.Content;
  TToolbarState s;
  s.ShowLoads =
      OneOf(c, {vcStlAnalysis, vcTimAnalysis, vcBeamSplice, vcWebHoles, vcLoadDiagram, vcBMSFDiagram});
  s.TileAll = In.ItemCount > 0;
  s.ShowStl = OneOf(c, {vcTimABeam, vcBeamSplice, vcWebHoles});
  s.SteelCheck = OneOf(c, {vcStlBeam, vcStlABeam, vcStanchion});
  const bool beamViews = c >= vcLoads && c <= vcTimAnalysis;
  // Besides the beam views, each of the two diagram windows enables the button of the other
  // diagram, so the user can go from one to the other.
  s.LoadDiag = beamViews || c == vcBMSFDiagram;
  s.BMSFDiag = beamViews || c == vcLoadDiagram;
  s.Edit = (c >= vcPrtPrj && c <= vcTimAnalysis) || (c >= vcBeamSplice && c <= vcConnection) ||
           (c >= vcEPSplice && c <= vcBMSFDiagram);
  s.EnablePrint = In.ChildIsViewerOrOLE;
  s.PrtPrj = In.ItemCount > 0;
  s.Summary = In.ItemCount > 0;
  s.ShowTim = c == vcStlABeam;
  s.ShowOpenings = OneOf(c, {vcLoads, vcStlBeam, vcStlABeam, vcStlAnalysis, vcBeamSplice, vcSpliceDwg,
                             vcLoadDiagram, vcBMSFDiagram});
  s.Splice = OneOf(c, {vcEPSplice, vcFPSplice});
  if (In.HasActiveItem) {
    // The content test above is kept and narrowed: the button also needs a beam with at least one
    // opening. Without an active item the content test stands alone.
    s.ShowOpenings = s.ShowOpenings && In.ActiveIsBeam && In.ActiveOpeningCount > 0;
    // The two "Set" flags tell the caller that the caption fields hold something. While they are
    // false the strings are empty and must not be copied to the buttons.
    s.ConnToggleSet = true;
    s.ConnToggle = c == vcConnection || c == vcConnDwg;
    // The caption names the view a click leads to, not the present one: the connection sheet
    // offers the drawing, and other windows offer the connection.
    s.ConnCaption = c == vcConnection ? kDrawingCaption : kConnCaption;
    // Replaces the value worked out from the content code: with an active item, only whether that
    // item is spliced counts.
    s.Splice = In.ActiveSpliced;
    s.SpliceCaptionSet = true;
    s.SpliceCaption = OneOf(c, {vcBeamSplice, vcEPSplice, vcFPSplice}) ? kDrawingCaption : kSpliceCaption;
    s.SpliceHint = c == vcBeamSplice ? "Splice drawing" : "Splice calculation";
  }
  return s;
}

// ---------------------------------------------------------------- themes

namespace {

// One row of the theme table. The row's position is the theme's index, so reordering rows changes
// what a stored index means. Caption and Style may differ, as with "Glow Black" and "Glow", and
// must not be used for one another. The last row also serves as the fallback of ThemeSlot.
// ThemeCount has to match the number of rows, since a shorter list would leave rows with null
// names.
struct TThemeEntry {
  const char* Caption;
  const char* Style;
  TThemeColours Colours;
};

// Window, text, base, button, button text, hot button, highlight, highlight text, border.
const TThemeEntry Themes[ThemeCount] = {
    {"Amakrits",
     "Amakrits",
     {RGB(58, 54, 50), RGB(236, 226, 210), RGB(44, 41, 38), RGB(78, 72, 66), RGB(240, 232, 220),
      RGB(196, 120, 44), RGB(196, 120, 44), RGB(255, 255, 255), RGB(30, 28, 26)}},
    {"Amethyst",
     "Amethyst Kamri",
     {RGB(226, 218, 238), RGB(40, 24, 64), RGB(250, 248, 253), RGB(208, 196, 228), RGB(40, 24, 64),
      RGB(150, 110, 200), RGB(120, 80, 170), RGB(255, 255, 255), RGB(150, 130, 180)}},
    {"Aqua Light Slate",
     "Aqua Light Slate",
     {RGB(214, 222, 228), RGB(24, 36, 48), RGB(246, 249, 251), RGB(196, 208, 218), RGB(24, 36, 48),
      RGB(64, 184, 200), RGB(44, 150, 170), RGB(255, 255, 255), RGB(140, 156, 170)}},
    {"Auric",
     "Auric",
     {RGB(46, 46, 46), RGB(232, 224, 196), RGB(34, 34, 34), RGB(66, 64, 58), RGB(236, 228, 200),
      RGB(212, 170, 60), RGB(190, 150, 40), RGB(20, 20, 20), RGB(24, 24, 24)}},
    {"Cobalt",
     "Cobalt XEMedia",
     {RGB(36, 52, 84), RGB(220, 230, 246), RGB(26, 38, 62), RGB(52, 72, 112), RGB(226, 234, 248),
      RGB(70, 130, 220), RGB(60, 110, 200), RGB(255, 255, 255), RGB(20, 30, 50)}},
    {"Cyan Dusk",
     "Cyan Dusk",
     {RGB(40, 60, 68), RGB(214, 238, 242), RGB(30, 46, 52), RGB(56, 82, 92), RGB(220, 242, 246),
      RGB(40, 170, 190), RGB(30, 140, 160), RGB(255, 255, 255), RGB(22, 34, 40)}},
    {"Cyan Night",
     "Cyan Night",
     {RGB(28, 36, 44), RGB(200, 232, 240), RGB(20, 26, 32), RGB(40, 52, 62), RGB(208, 236, 244),
      RGB(0, 160, 190), RGB(0, 130, 160), RGB(255, 255, 255), RGB(12, 16, 20)}},
    {"Diamond",
     "Diamond",
     {RGB(232, 238, 246), RGB(20, 30, 50), RGB(255, 255, 255), RGB(216, 226, 240), RGB(20, 30, 50),
      RGB(120, 170, 230), RGB(70, 130, 210), RGB(255, 255, 255), RGB(160, 176, 200)}},
    {"Emerald Light Slate",
     "Emerald Light Slate",
     {RGB(216, 226, 222), RGB(20, 40, 32), RGB(246, 251, 249), RGB(198, 214, 208), RGB(20, 40, 32),
      RGB(60, 170, 110), RGB(40, 140, 90), RGB(255, 255, 255), RGB(140, 160, 150)}},
    {"Glow Black",
     "Glow",
     {RGB(24, 24, 28), RGB(210, 220, 236), RGB(14, 14, 18), RGB(40, 42, 50), RGB(216, 226, 240),
      RGB(60, 140, 230), RGB(40, 110, 200), RGB(255, 255, 255), RGB(8, 8, 10)}},
    {"Iceberg",
     "Iceberg Classico",
     {RGB(222, 234, 242), RGB(22, 40, 60), RGB(250, 253, 255), RGB(204, 222, 236), RGB(22, 40, 60),
      RGB(110, 180, 220), RGB(70, 140, 200), RGB(255, 255, 255), RGB(150, 176, 196)}},
    {"Lavender",
     "Lavender Classico",
     {RGB(232, 228, 244), RGB(36, 30, 64), RGB(252, 251, 255), RGB(216, 210, 236), RGB(36, 30, 64),
      RGB(160, 140, 220), RGB(120, 100, 190), RGB(255, 255, 255), RGB(170, 160, 200)}},
    {"Luna",
     "Luna",
     {RGB(214, 228, 246), RGB(0, 24, 70), RGB(255, 255, 255), RGB(196, 216, 242), RGB(0, 24, 70),
      RGB(255, 200, 100), RGB(49, 106, 197), RGB(255, 255, 255), RGB(120, 150, 200)}},
    {"Obsidian",
     "Obsidian",
     {RGB(52, 54, 58), RGB(228, 230, 234), RGB(38, 40, 44), RGB(70, 73, 78), RGB(232, 234, 238),
      RGB(110, 130, 160), RGB(90, 110, 140), RGB(255, 255, 255), RGB(28, 30, 32)}},
    {"Sapphire",
     "Sapphire Kamri",
     {RGB(200, 216, 240), RGB(10, 30, 80), RGB(246, 249, 255), RGB(180, 200, 234), RGB(10, 30, 80),
      RGB(60, 110, 210), RGB(30, 80, 180), RGB(255, 255, 255), RGB(110, 140, 190)}},
    {"Silver",
     "Silver",
     {RGB(226, 228, 232), RGB(30, 30, 36), RGB(252, 252, 253), RGB(208, 212, 218), RGB(30, 30, 36),
      RGB(150, 170, 200), RGB(100, 120, 160), RGB(255, 255, 255), RGB(160, 164, 172)}},
    {"Stellar Blue",
     "Stellar Dark",
     {RGB(34, 40, 54), RGB(214, 222, 240), RGB(24, 28, 40), RGB(50, 58, 78), RGB(220, 228, 244),
      RGB(80, 120, 200), RGB(60, 100, 180), RGB(255, 255, 255), RGB(18, 22, 30)}},
    {"Sky",
     "Sky",
     {RGB(210, 232, 248), RGB(10, 40, 70), RGB(250, 253, 255), RGB(190, 220, 244), RGB(10, 40, 70),
      RGB(90, 170, 230), RGB(50, 140, 210), RGB(255, 255, 255), RGB(130, 170, 200)}},
    {"Slate",
     "Slate Classico",
     {RGB(200, 206, 214), RGB(24, 30, 40), RGB(240, 243, 246), RGB(182, 190, 200), RGB(24, 30, 40),
      RGB(110, 130, 160), RGB(80, 100, 130), RGB(255, 255, 255), RGB(120, 128, 140)}},
    {"Smoky Quartz",
     "Smokey Quartz Kamri",
     {RGB(220, 212, 204), RGB(50, 36, 26), RGB(250, 247, 244), RGB(204, 194, 184), RGB(50, 36, 26),
      RGB(170, 130, 90), RGB(140, 100, 66), RGB(255, 255, 255), RGB(160, 146, 132)}},
    {"Sterling",
     "Sterling",
     {RGB(236, 236, 236), RGB(28, 28, 28), RGB(255, 255, 255), RGB(220, 220, 220), RGB(28, 28, 28),
      RGB(150, 180, 210), RGB(80, 120, 170), RGB(255, 255, 255), RGB(170, 170, 170)}},
    {"Tablet Light",
     "Tablet Light",
     {RGB(244, 244, 244), RGB(20, 20, 20), RGB(255, 255, 255), RGB(230, 230, 230), RGB(20, 20, 20),
      RGB(0, 120, 215), RGB(0, 100, 190), RGB(255, 255, 255), RGB(200, 200, 200)}},
    {"Tablet Dark",
     "Tablet Dark",
     {RGB(32, 32, 32), RGB(236, 236, 236), RGB(24, 24, 24), RGB(52, 52, 52), RGB(240, 240, 240),
      RGB(0, 120, 215), RGB(0, 100, 190), RGB(255, 255, 255), RGB(16, 16, 16)}},
    {"Windows Grey",
     "Windows",
     {RGB(240, 240, 240), RGB(0, 0, 0), RGB(255, 255, 255), RGB(225, 225, 225), RGB(0, 0, 0),
      RGB(229, 241, 251), RGB(0, 120, 215), RGB(255, 255, 255), RGB(173, 173, 173)}},
};

// Maps an index outside 0..23 to the last row, so -1 and 24 both give slot 23. Each reader of the
// table goes through here, which keeps the array access in range.
int ThemeSlot(int Index) { return Index >= 0 && Index < ThemeCount ? Index : ThemeCount - 1; }

// Answers the platform layer's colour questions from one row of the theme table. It stores just
// the slot, already checked in the constructor, so the lookups need no range test. The few table
// colours are spread over many elements, and disabled states are half-and-half mixes, so that a
// theme needs no extra columns for them.
class TThemeStyle : public platform::VisualStyle {
public:
  explicit TThemeStyle(int Index) : index_(ThemeSlot(Index)) {}
  std::string Name() const override { return Themes[index_].Style; }
  TColor Color(platform::TStyleColor c) const override {
    const TThemeColours& t = Themes[index_].Colours;
    switch (c) {
      case platform::scBorder:
        return t.Border;
      case platform::scButtonDisabled:
        return ColorMix(t.Button, t.Window, 50);
      case platform::scButtonFocused:
      case platform::scButtonHot:
        return t.ButtonHot;
      case platform::scButtonNormal:
        return t.Button;
      case platform::scButtonPressed:
        return t.Highlight;
      case platform::scComboBox:
      case platform::scEdit:
      case platform::scListBox:
      case platform::scListView:
      case platform::scTreeView:
      case platform::scGrid:
        return t.Base;
      case platform::scComboBoxDisabled:
      case platform::scEditDisabled:
      case platform::scListBoxDisabled:
      case platform::scPanelDisabled:
        return ColorMix(t.Base, t.Window, 50);
      case platform::scGenericBackground:
      case platform::scPanel:
        return t.Window;
      case platform::scWindow:
        return t.Base;
    }
    // Elements without a case above take the window background.
    return t.Window;
  }
  TColor FontColor(platform::TStyleFont f) const override {
    const TThemeColours& t = Themes[index_].Colours;
    switch (f) {
      case platform::sfButtonTextDisabled:
      case platform::sfEditBoxTextDisabled:
      case platform::sfListItemTextDisabled:
      case platform::sfPanelTextDisabled:
      case platform::sfWindowTextDisabled:
        return ColorMix(t.WindowText, t.Window, 50);
      case platform::sfButtonTextFocused:
      case platform::sfButtonTextHot:
      case platform::sfButtonTextNormal:
      case platform::sfButtonTextPressed:
        return t.ButtonText;
      case platform::sfEditBoxTextSelected:
      case platform::sfGridItemSelected:
      case platform::sfListItemTextSelected:
        return t.HighlightText;
      // Any text that is not disabled, on a button or selected uses the general text colour, so a
      // newly added font kind stays readable on the theme's background.
      default:
        return t.WindowText;
    }
  }
  TColor SystemColor(TColor c) const override {
    const TThemeColours& t = Themes[index_].Colours;
    switch (c) {
      case platform::clBtnFace:
      case platform::clMenu:
      case platform::clMenuBar:
        return t.Button;
      case platform::clBtnText:
      case platform::clMenuText:
        return t.ButtonText;
      case platform::clWindow:
      case platform::clInfoBk:
        return t.Base;
      case platform::clWindowText:
      case platform::clInfoText:
      case platform::clCaptionText:
        return t.WindowText;
      case platform::clHighlight:
      case platform::clMenuHighlight:
      case platform::clHotLight:
        return t.Highlight;
      case platform::clHighlightText:
        return t.HighlightText;
      case platform::clAppWorkSpace:
      case platform::clBackground:
        return t.Window;
      case platform::clGrayText:
        return ColorMix(t.WindowText, t.Window, 50);
      case platform::clWindowFrame:
      case platform::clActiveBorder:
      case platform::clInactiveBorder:
      case platform::clBtnShadow:
        return t.Border;
      default:
        // System colours the theme does not define, and ordinary colours passed in, are left to
        // the platform's own conversion.
        return platform::ColorToRGB(c);
    }
  }

private:
  int index_;
};

}  // namespace

const char* ThemeCaption(int Index) { return Themes[ThemeSlot(Index)].Caption; }
const char* ThemeStyleName(int Index) { return Themes[ThemeSlot(Index)].Style; }
// The reference points into the constant table, so it stays valid for the whole run and needs no
// copy.
const TThemeColours& ThemeColours(int Index) { return Themes[ThemeSlot(Index)].Colours; }
// The caller owns the new style. An index out of range is accepted and gives the last theme.
std::unique_ptr<platform::VisualStyle> MakeThemeStyle(int Index) {
  return std::make_unique<TThemeStyle>(Index);
}

// ---------------------------------------------------------------- window messages

int NextItemPosition(int I, int Count, bool Forward) {
  // An empty list has no position to show, and the modulo below would divide by zero.
  if (Count <= 0) return -1;
  // With three items, going on from 2 gives 3 % 3 = 0, and going back from 0 gives 2 % 3 = 2. With
  // no active item (I = -1), going on starts at 0, while going back gives 1 % 3 = 1.
  int next = Forward ? (I + 1) % Count : (I + Count - 1) % Count;
  return next < 0 ? next + Count : next;
}

void ProgressBarValues(std::intptr_t Position, std::intptr_t Maximum, int& Pos, int& Max) {
  // Message parameters are pointer-sized, so on a 64-bit build a value can exceed an int. The test
  // comes before both assignments, so when it throws, Pos and Max keep their old values.
  if (Position < 0 || Position > INT_MAX) throw platform::ERangeError();
  Pos = static_cast<int>(Position);
  // An unusable maximum is replaced rather than refused, so Max is at least 1 afterwards and can
  // serve as a divisor.
  Max = Maximum <= 0 || Maximum > INT_MAX ? 1 : static_cast<int>(Maximum);
}

// The kind numbers are part of the message's contract with its senders, so existing ones must keep
// their meaning. The caller has to test for 0 before using the result as a setting. The
// cfgECRefFont setting has no kind here, although the two colour lists below include it.
int FontSettingOfKind(std::intptr_t Kind) {
  switch (Kind) {
    case 0:
      return cfgNormalFont;
    case 1:
      return cfgNoteFont;
    case 2:
      return cfgEmphasisFont;
    case 3:
      return cfgSectionFont;
    case 4:
      return cfgSubheadFont;
    case 5:
      return cfgPrjMgrFont;
    default:
      return 0;
  }
}

bool FontColourShouldChange(TColor Present, TColor New) {
  // The difference is taken without its sign, so the rule is the same for going lighter and going
  // darker. A difference of exactly 30 still leaves the present colour, and a change of hue at
  // similar brightness does not count.
  return std::abs(ColorBrightness(New) - ColorBrightness(Present)) > 30;
}

std::array<TFontColourChange, 6> DarkFontColours() {
  return {{{cfgNormalFont, 0x501010},
           {cfgNoteFont, 0x501010},
           {cfgEmphasisFont, 0x501010},
           {cfgECRefFont, 0x501010},
           {cfgSectionFont, 0x501030},
           {cfgSubheadFont, 0x501020}}};
}

// Covers the same six settings as DarkFontColours but in another order, with cfgECRefFont last
// instead of fourth. Pair the two lists by Setting, not by position.
std::array<TFontColourChange, 6> LightFontColours() {
  return {{{cfgNormalFont, 0xFFD8D8},
           {cfgNoteFont, 0xFFC0C0},
           {cfgEmphasisFont, 0xFFD8C0},
           {cfgSectionFont, 0xFFD8B4},
           {cfgSubheadFont, 0xFFC0D8},
           {cfgECRefFont, 0xFFC0C0}}};
}

// The Button strings are looked up by name, so they must match the tool buttons exactly. Added
// stays empty, as it is used for the long captions only. The list is built at the first call and
// lives until the program ends, so callers may keep the reference.
const std::vector<TCaptionChange>& ShortToolbarCaptions() {
  static const std::vector<TCaptionChange> list = {
      {"tbPrtPrj", "PrtPrj", ""},
      {"tbAddConn", "... Conn", ""},
      {"tbSummary", "Summ", ""},
      {"tbTileAll", "All", ""},
      {"tbAddStanch", "... Col", ""},
      {"tbStlCheck", "StlChk", ""},
      {"tbLoadDiag", "Ld Diag", ""},
      {"tbShowLoads", "Ld Sheet", ""},
      // Never "Open": the toolbar's first button opens a project.
      {"tbShowOpen", "Opngs", ""},
      {"tbAddBeam", "+Beam", ""}};
  return list;
}

// Added holds roughly the characters the long caption has beyond the short one: "Summ" to
// "Summary" adds "ary", and "Ld Sheet" to "Load Sheet" adds "oa". When a caption changes in either
// list, Added must be adjusted too, or the room is measured wrongly. tbAddConn has a short caption
// but no entry here.
const std::vector<TCaptionChange>& LongToolbarCaptions() {
  static const std::vector<TCaptionChange> list = {
      {"tbAddBeam", "Add Beam", "Add"},         {"tbShowOpen", "Openings", "ings"},
      {"tbSummary", "Summary", "ary"},          {"tbTileAll", "Tile All", "Tile "},
      {"tbAddStanch", "... Column", "umn"},     {"tbStlCheck", "Steel Check", "ee ec"},
      {"tbPrtPrj", "Print Project", "in oect"}, {"tbShowLoads", "Load Sheet", "oa"},
      {"tbLoadDiag", "Load Diagram", "oaram"}};
  return list;
}

const std::vector<TStateCaptions>& StateToolbarCaptions() {
  static const std::vector<TStateCaptions> list = {{"tbConnToggle", {kConnCaption, kDrawingCaption}},
                                                   {"tbSplice", {kSpliceCaption, kDrawingCaption}}};
  return list;
}

std::string PrintOptionText(int Content, int N, const std::string& Caption) {
  // Each case of this switch returns, the default included, so the code below can rely on N not
  // being 0.
  if (N == 0) switch (Content) {
      case vcReport:
        return Caption;
      case vcSummary:
        return "Project summary";
      case vcCatalogue:
        return "Catalogue";
      case vcPrtPrj:
        return "Project";
      default:
        return "Page heading only";
    }
  // For windows with a single printable option: number 1 gets the name and any other number gets
  // the substitute. The substitute is "N/A" for some contents and an empty string for others, so
  // callers must not treat the two as the same text.
  auto firstOnly = [N](const char* First, const char* Other) -> std::string {
    return N == 1 ? First : Other;
  };
  switch (Content) {
    case vcStanchion:
      return firstOnly("Steel column", "N/A");
    case vcTimPost:
      return firstOnly("Timber post/stud", "N/A");
    case vcConnection:
    case vcConnDwg:
      return firstOnly("Connection", "");
    case vcEPSplice:
      return firstOnly("End plate splice", "");
    case vcFPSplice:
      return firstOnly("Flange plate splice", "");
    case vcPrjText:
    case vcUTP:
      return firstOnly("Text page", "N/A");
    case vcScriptPage:
      return firstOnly("Script page", "N/A");
    case vcOLE:
      return firstOnly("OLE page", "N/A");
    default:
      break;
  }
  // Another test that depends on the order of the content codes. Beam windows share one numbering
  // of options, whichever beam view is showing; contents that are neither beams nor handled above
  // end as "N/A".
  const bool beam = (Content >= vcLoads && Content <= vcSpliceDwg) || Content == vcWebHoles ||
                    Content == vcLoadDiagram || Content == vcBMSFDiagram;
  if (!beam) return "N/A";
  // Affects options 2 and 3 only, where the reinforced concrete texts take the place of the steel
  // ones.
  const bool rc = Content == vcRCBeam || Content == vcRCAnalysis;
  switch (N) {
    case 1:
      return "Loads only";
    case 2:
      return rc ? "Loads + RC beam" : "Loads + steel beam";
    case 3:
      return rc ? "RC beam analysis" : "Steel beam analysis";
    case 4:
      return "Beam web openings";
    case 5:
      return "Splice(s)";
    case 6:
      return "Loads + timber beam";
    case 7:
      return "Timber beam analysis";
    case 8:
    case 9:
      return "N/A";
    default:
      // Numbers from 10 up give an empty text, negative ones "N/A".
      return N < 0 ? "N/A" : "";
  }
}
