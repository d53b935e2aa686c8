#pragma once
// The configuration information report: the machine, the program's release,
// the user, every file and folder the program uses, where the ini files'
// names are kept, the theme and all fonts, as output mark-up lines. The main
// window gathers what only a window knows (TConfigInfoFacts) and shows the
// lines in an output window.

#include <string>
#include <vector>

#include "platform/graphics.h"

extern const char* const ProgramBuildDateText;  // "28 Sept 2021"

struct TConfigInfoMonitor {
  int Left = 0, Top = 0, Width = 0, Height = 0, PixelsPerInch = 96;
};

struct TConfigInfoFacts {
  std::string OSName, ComputerName;
  std::vector<TConfigInfoMonitor> Monitors;
  int CurrentMonitor = 0;  // the main window's
  bool MainMaximized = false;
  int MainWidth = 0, MainHeight = 0;
  std::string ExecutablePath;
  std::string ExecutableDate;  // short date; empty when it cannot be read
  std::string ThemeName;
  std::string CaptionFont, MenuFont;  // descriptions of the desktop's fonts
  std::string PrinterName;
  std::string Today, Time;
};

// The report's lines. The counts, output font sets and script lists come
// from SetupHooks; none there gives 0 or leaves the lines out.
std::vector<std::string> ConfigInfoLines(const TConfigInfoFacts& Facts);

// The window the report opens in.
constexpr int ConfigInfoWinNo = 22;
constexpr int ConfigInfoHelpContext = 100059;
// What the program shows where a help file would be named: the help is built
// into the program.
inline constexpr const char* HelpBuiltIn = "Built into the program";
