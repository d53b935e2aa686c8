#include "loads/chart_options.h"

#include "core/str_utils.h"

using platform::RGB;
using platform::TColor;

TChartOptions CurrentChartOptions;

namespace {

void SetDefaults(TChartOptions& o, const std::array<TColor, 7>& colours, int device, int lineWidth,
                 int bmLineWidth, int lineWidth3, int ppi, int widthMm, int heightMm) {
  for (int i = 0; i < 7; ++i) ChartColour(o, i) = colours[static_cast<std::size_t>(i)];
  o.Device = static_cast<std::uint8_t>(device);
  o.TitleFont = platform::TFont{"Arial", 12, true, false, false, platform::clBlack};
  o.LegendFont = platform::TFont{"Arial", 8, false, false, false, platform::clBlack};
  o.LineWidth = lineWidth;
  o.BMLineWidth = bmLineWidth;
  o.LineWidth3 = lineWidth3;
  o.SideBySide = false;
  o.BorderWidth = 0;
  o.PixelsPerInch = ppi;
  o.WidthMm = widthMm;
  o.HeightMm = heightMm;
}

}  // namespace

void InitChartOptions(int ScreenPixelsPerInch) {
  SetDefaults(ScreenChartOptions,
              {RGB(255, 255, 128), RGB(0, 64, 128), RGB(255, 0, 0), RGB(255, 128, 255), RGB(255, 0, 0),
               RGB(245, 254, 243), RGB(250, 242, 251)},
              0, 1, 1, 0, ScreenPixelsPerInch, 0, 0);
  SetDefaults(PrinterChartOptions,
              {RGB(216, 216, 216), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 128), RGB(128, 0, 128),
               platform::clWhite, platform::clWhite},
              1, 3, 5, 3, 600, 80, 60);
  SetDefaults(PdfChartOptions,
              {RGB(192, 192, 192), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 128), RGB(128, 0, 128),
               platform::clWhite, platform::clWhite},
              2, 3, 5, 3, 72, 80, 60);
  UseScreenChartOptions();
}

void FreeChartOptions() {}

std::array<platform::TFont, 4> ChartFonts;
bool ChartFontsCreated = false;

void CreateChartFonts() {
  int i = 0;
  for (int size : {10, 8, 10, 8})
    ChartFonts[static_cast<std::size_t>(i++)] =
        platform::TFont{"Arial", size, false, false, false, platform::clBlack};
  ChartFontsCreated = true;
}

void FreeChartFonts() {
  ChartFonts = {};
  ChartFontsCreated = false;
}

void UseScreenChartOptions() { CurrentChartOptions = ScreenChartOptions; }

TColor ChartDefaultColour(int Tag) {
  switch (Tag) {
    case 1:
      return RGB(255, 255, 128);
    case 2:
      return RGB(0, 64, 128);
    case 3:
    case 5:
    case 7:
      return RGB(255, 0, 0);
    case 4:
      return RGB(255, 128, 255);
    case 6:
      return RGB(216, 216, 216);
    case 8:
      return RGB(0, 0, 255);
    case 9:
      return RGB(0, 0, 128);
    case 10:
      return RGB(128, 0, 128);
    case 11:
      return RGB(245, 254, 243);
    case 12:
      return RGB(250, 242, 251);
    default:
      return platform::clNone;
  }
}

void ClampChartLineWidths(TChartOptions& Options) {
  for (int* w : {&Options.LineWidth, &Options.BMLineWidth, &Options.LineWidth3}) ClampInt(*w, 1, 9);
}
