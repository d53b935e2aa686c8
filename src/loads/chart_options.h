#pragma once
// The chart option records the diagrams draw from: the screen, printer and
// PDF records kept in the ini files, and the current record, a copy of one of
// them.

#include <cstdint>

#include "platform/graphics.h"

class TNxaIniFile;

// Chart options of the loading and bending-moment/shear-force diagrams.
// LineWidth draws the axes, legend symbols, load outlines, hatching and the
// SF line; LineWidth3 is read by no drawing.
struct TChartOptions {
  platform::TColor TotalFillColour = platform::clBlack;
  platform::TColor DeadHatchColour = platform::clBlack;
  platform::TColor LiveHatchColour = platform::clBlack;
  platform::TColor SFLineColour = platform::clBlack;
  platform::TColor BMLineColour = platform::clBlack;
  platform::TColor LoadBackColour = platform::clWhite;
  platform::TColor BMSFBackColour = platform::clWhite;
  std::uint8_t Device = 0;  // 0 screen, 1 printer, 2 PDF
  platform::TFont TitleFont{"Arial", 12, true, false, false, platform::clBlack};
  platform::TFont LegendFont{"Arial", 8, false, false, false, platform::clBlack};
  int LineWidth = 1;
  int BMLineWidth = 1;
  int LineWidth3 = 0;
  bool SideBySide = false;
  int BorderWidth = 0;  // pixels, 0 = none
  int PixelsPerInch = 96;
  int WidthMm = 0, HeightMm = 0;
  friend bool operator==(const TChartOptions&, const TChartOptions&) = default;
};
// The seven colours in the order of the ini keys "Chart colour 1" to 7:
// total fill, dead hatch, live hatch, SF line, BM line, load background,
// BM/SF background. Index 0 to 6.
platform::TColor& ChartColour(TChartOptions& Options, int Index);
platform::TColor ChartColour(const TChartOptions& Options, int Index);
extern TChartOptions ScreenChartOptions, PrinterChartOptions, PdfChartOptions;
extern TChartOptions CurrentChartOptions;

// The chart records' keys of the ini files ("Chart colour 1" ...).
void ReadChartOptions(TNxaIniFile& Ini);
void SaveChartOptions(TNxaIniFile& Ini);
// Makes the chart records a settings group of the configuration, read and
// saved with the others (called at start-up; again is harmless).
void RegisterChartSettings();

// Start-up defaults of the three records; the current record becomes the
// screen record. ScreenPixelsPerInch is the screen's resolution.
void InitChartOptions(int ScreenPixelsPerInch = 96);
// Fonts are values here: nothing to free, kept for the main window's close.
void FreeChartOptions();
// The four chart fonts the main window holds from its creation to its close
// (Arial 10, 8, 10 and 8 points); no drawing reads them.
extern std::array<platform::TFont, 4> ChartFonts;
extern bool ChartFontsCreated;
void CreateChartFonts();
void FreeChartFonts();

// The current record becomes a copy of the screen record.
void UseScreenChartOptions();

// The colour of a dialog selector's "Default" entry, by the selector's tag
// (1 to 12); clNone for any other tag.
platform::TColor ChartDefaultColour(int Tag);

// Every line width of the record clamped into 1 to 9, as the options dialog
// does when it loads a record.
void ClampChartLineWidths(TChartOptions& Options);

// The help topic of the diagram windows and their options dialog.
constexpr int ChartHelpContext = 100056;

// Dialog limits of the paper sizes (mm) and their step.
constexpr int ChartMinWidthMm = 40, ChartMaxWidthMm = 150;
constexpr int ChartMinHeightMm = 30, ChartMaxHeightMm = 120;
constexpr int ChartSizeStepMm = 5;
