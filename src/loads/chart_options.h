#pragma once
// The chart option records the diagrams draw from. The screen, printer and
// PDF records are the settings' (core/config.h); the current record is a copy
// of one of them.

#include "core/config.h"

extern TChartOptions CurrentChartOptions;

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
