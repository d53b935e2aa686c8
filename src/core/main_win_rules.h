#pragma once
// The main window's decisions that need no window: which project opens at
// start-up, the caption, the autosave countdown and its colours, the status
// bar's hint texts, which toolbar actions the active window allows, the
// visual themes' colours, and the small sums of the window messages. The Qt
// main window (core/ui/main_win.h) measures and paints; these decide.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "core/viewer_content.h"

#include "platform/graphics.h"

// ---------------------------------------------------------------- program-wide flags

// (Closing, set by the close query, lives with the project actions.)
// The visual theme is being changed.
extern bool ThemeChanging;
// From the main window's creation to the end of its first activation.
extern bool StartingUp;

// Every flag above back to false (tests).
void ResetMainWinFlags();

// ---------------------------------------------------------------- content codes

// ---------------------------------------------------------------- start-up project

// The project named on the command line. Args are the parameters after the
// program's own name. The whole tail (the parameters joined by blanks, then
// trimmed) wins when it names an existing file, so that an unquoted path with
// blanks still opens; else the last parameter that names an existing file,
// as a full path; else "".
std::string StartupProjectFromArgs(const std::vector<std::string>& Args);

// The command line's project, else the remembered project, else
// ProjectFolder + "DEFAULT." + DefaultExt when that file exists, else "".
std::string ChooseStartupProject(const std::vector<std::string>& Args, const std::string& Remembered,
                                 const std::string& ProjectFolder, const std::string& DefaultExt);

// ---------------------------------------------------------------- autosave and status bar

// Seconds to the next autosave; -1 when autosave is off or the project is not
// modified. Times are fractions of a day; an elapsed time below 0 (the day
// changed) counts as 0.
int SecondsToAutoSave(int AutoSaveMinutes, bool Modified, double LastSaveTime, double TimeOfDayNow);

// The colour of the elapsed part of the countdown bar with S seconds left:
// lime green from 30 s, blending to dark orange at 20 s and to red at 10 s.
platform::TColor AutoSaveBarColourFor(int SecondsLeft);
constexpr platform::TColor LimeGreen = platform::RGB(50, 205, 50);
constexpr platform::TColor DarkOrange = platform::RGB(255, 140, 0);
constexpr platform::TColor LampModifiedAutoSave = platform::RGB(192, 0, 168);

// The countdown part of the autosave hint: ": 5 minutes to next autosave"
// (from 100 s left, minutes rounded up) or ": 42 seconds to next autosave".
std::string AutoSaveCountdownText(int SecondsLeft);
inline const char* const AutoSaveOffHint = "Autosave off: click on progress bar to enable";
inline const char* const AutoSaveCancelHint = "Click on progress bar to cancel autosave";

// The status bar's tooltip.
std::string StatusBarHintText(bool Modified, const std::string& AutoSaveHint);

// The 0-based panel under x, adding the widths from panel 0; -1 past the last.
int PanelAtX(int X, const std::vector<int>& Widths);

// Length in pixels of the countdown bar in a panel RectWidth wide.
int AutoSaveBarLength(int RectWidth, int Pos, int Max);

// ---------------------------------------------------------------- toolbar state

struct TToolbarInput {
  int Content = vcUnknown;  // vcUnknown when there is no child window
  bool ChildIsViewerOrOLE = false;
  int ItemCount = 0;
  bool HasActiveItem = false;
  bool ActiveIsBeam = false;
  int ActiveOpeningCount = 0;
  bool ActiveSpliced = false;
};

struct TToolbarState {
  bool ShowLoads = false, TileAll = false, ShowStl = false, SteelCheck = false, LoadDiag = false,
       BMSFDiag = false, Edit = false, PrtPrj = false, Summary = false, ShowTim = false, ShowOpenings = false,
       Splice = false;
  bool EnablePrint = false;  // Print is only ever switched on here
  // Set only with an active item; otherwise these stay as they were.
  bool ConnToggleSet = false, ConnToggle = false;
  std::string ConnCaption;
  bool SpliceCaptionSet = false;
  std::string SpliceCaption, SpliceHint;
};

TToolbarState ToolbarStateFor(const TToolbarInput& In);

// ---------------------------------------------------------------- themes

constexpr int ThemeCount = 24;  // indices 0..23; 24 stands for "apply anew"

// A theme's colours; the Qt side makes its palette from them.
struct TThemeColours {
  platform::TColor Window;      // generic background
  platform::TColor WindowText;  // text on it
  platform::TColor Base;        // edit fields, lists
  platform::TColor Button;      // normal button face
  platform::TColor ButtonText;
  platform::TColor ButtonHot;  // hot button, splitter, idle countdown bar
  platform::TColor Highlight;
  platform::TColor HighlightText;
  platform::TColor Border;
};

// The menu caption of theme action Index (0..23).
const char* ThemeCaption(int Index);
// The style name of theme Index; indices of 23 and above give "Windows".
const char* ThemeStyleName(int Index);
const TThemeColours& ThemeColours(int Index);
// The visual style of the platform layer for theme Index.
std::unique_ptr<platform::VisualStyle> MakeThemeStyle(int Index);

// ---------------------------------------------------------------- window messages

// The list position WM_APP_SHOWNEXTITEM shows: (I + 1) mod Count going on,
// (I + Count - 1) mod Count going back; I = -1 when no item is active.
int NextItemPosition(int I, int Count, bool Forward);

// WM_APP_PROGRESS: the bar's position and full scale (a maximum of 0 or less
// counts as 1). Throws platform::ERangeError for a negative position.
void ProgressBarValues(std::intptr_t Position, std::intptr_t Maximum, int& Pos, int& Max);

// WM_APP_STOREFONT: the font setting of a kind (0..5), 0 for any other kind.
int FontSettingOfKind(std::intptr_t Kind);

// The colour-change rule of the dark and light output font colours: change
// only when the perceived brightness differs by more than 30.
bool FontColourShouldChange(platform::TColor Present, platform::TColor New);

struct TFontColourChange {
  int Setting;
  platform::TColor Colour;
};
// The six output font colours of WM_APP_DARKFONTCOLOURS and WM_APP_LIGHTFONTCOLOURS.
std::array<TFontColourChange, 6> DarkFontColours();
std::array<TFontColourChange, 6> LightFontColours();

// Short and long toolbar captions of the re-layout after a move or resize.
struct TCaptionChange {
  const char* Button;  // the tool button's name
  const char* Caption;
  const char* Added;  // long captions: the characters measured against the room
};
// In the order they are tried when the room runs out.
const std::vector<TCaptionChange>& ShortToolbarCaptions();
// In the order they are tried when there is room.
const std::vector<TCaptionChange>& LongToolbarCaptions();
// The buttons whose caption follows the active window, with every caption
// each takes: laid out at the widest, they move nothing as windows change.
struct TStateCaptions {
  const char* Button;
  std::vector<const char*> Captions;
};
const std::vector<TStateCaptions>& StateToolbarCaptions();

// ---------------------------------------------------------------- print options

// The text of print option N for a window showing Content (a TViewerContent);
// N = 0 is the heading, for which a sheet's own caption is Caption.
std::string PrintOptionText(int Content, int N, const std::string& Caption);
