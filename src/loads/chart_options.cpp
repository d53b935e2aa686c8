/*
 * Holds the diagram settings for screen, printer and PDF and moves them between memory and the ini
 * file. InitChartOptions has to fill the three records first, because reading passes the value
 * already in a record as the default for its key. Reading and saving go through ChartColour, which
 * lets numbered keys address named colour fields. Drawing code gets CurrentChartOptions, a
 * separate copy, so a change to the screen record shows there only after UseScreenChartOptions.
 */
#include "loads/chart_options.h"

#include <stdexcept>
#include <string>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/config_detail.h"
#include "core/ini_file.h"
#include "core/str_utils.h"

using namespace cfgdetail;
using platform::RGB;
using platform::TColor;
using platform::TFont;

TChartOptions ScreenChartOptions, PrinterChartOptions, PdfChartOptions;
TChartOptions CurrentChartOptions;

// Returns a reference so that the read loops and SetDefaults can assign through it. The index is
// one less than the number in the ini key: "Chart colour 4" is index 3, the SF line. Reordering
// the cases would give the colours in existing ini files to other fields.
platform::TColor& ChartColour(TChartOptions& Options, int Index) {
  switch (Index) {
    case 0:
      return Options.TotalFillColour;
    case 1:
      return Options.DeadHatchColour;
    case 2:
      return Options.LiveHatchColour;
    case 3:
      return Options.SFLineColour;
    case 4:
      return Options.BMLineColour;
    case 5:
      return Options.LoadBackColour;
    case 6:
      return Options.BMSFBackColour;
    default:
      throw std::out_of_range("chart colour " + std::to_string(Index));
  }
}

platform::TColor ChartColour(const TChartOptions& Options, int Index) {
  // Dropping const is sound here because the other overload only selects a field and the colour is
  // returned by value, so nothing is written.
  return ChartColour(const_cast<TChartOptions&>(Options), Index);
}

namespace {

void ReadChartFont(const TNxaIniFile& Ini, const std::string& Key, TFont& Font) {
  SpecToFont(Font, Ini.ReadString(kProduct, Key, ""));
}

// The printer page has the PDF page's controls; its keys follow the PDF keys'
// pattern with "printer" in place of "PDF".
void ReadPrinterChartOptions(TNxaIniFile& Ini) {
  TChartOptions& r = PrinterChartOptions;
  // Only the first five colours have printer keys; the two backgrounds keep the white set by
  // InitChartOptions.
  for (int n = 1; n <= 5; ++n)
    ChartColour(r, n - 1) =
        Ini.ReadInteger(kProduct, "Chart printer colour " + Num(n), ChartColour(r, n - 1));
  r.LineWidth = Ini.ReadInteger(kProduct, "Chart printer line 1", r.LineWidth);
  r.BMLineWidth = Ini.ReadInteger(kProduct, "Chart printer line 2", r.BMLineWidth);
  ReadChartFont(Ini, "Chart printer heading", r.TitleFont);
  ReadChartFont(Ini, "Chart printer legend", r.LegendFont);
  r.WidthMm = Ini.ReadInteger(kProduct, "Chart printer width mm", r.WidthMm);
  // The clamp also acts on the default: a record still at width 0 would come out as 40 when the
  // key is absent, while the start-up value of 80 passes unchanged.
  ClampInt(r.WidthMm, ChartMinWidthMm, ChartMaxWidthMm);
  r.HeightMm = Ini.ReadInteger(kProduct, "Chart printer height mm", r.HeightMm);
  ClampInt(r.HeightMm, ChartMinHeightMm, ChartMaxHeightMm);
  r.BorderWidth = Ini.ReadInteger(kProduct, "Chart printer border width", r.BorderWidth);
  r.SideBySide = Ini.ReadBool(kProduct, "Chart printer tile", r.SideBySide);
}

// Each key and its order of colours must match ReadPrinterChartOptions, or a saved setting is not
// found again at the next read.
void SavePrinterChartOptions(TNxaIniFile& Ini) {
  const TChartOptions& r = PrinterChartOptions;
  for (int n = 1; n <= 5; ++n)
    Ini.SaveInteger(kProduct, "Chart printer colour " + Num(n), ChartColour(r, n - 1));
  Ini.SaveInteger(kProduct, "Chart printer line 1", r.LineWidth);
  Ini.SaveInteger(kProduct, "Chart printer line 2", r.BMLineWidth);
  Ini.SaveString(kProduct, "Chart printer heading", FontToSpec(r.TitleFont));
  Ini.SaveString(kProduct, "Chart printer legend", FontToSpec(r.LegendFont));
  Ini.SaveInteger(kProduct, "Chart printer width mm", r.WidthMm);
  Ini.SaveInteger(kProduct, "Chart printer height mm", r.HeightMm);
  Ini.SaveInteger(kProduct, "Chart printer border width", r.BorderWidth);
  Ini.SaveBool(kProduct, "Chart printer tile", r.SideBySide);
}

}  // namespace

void ReadChartOptions(TNxaIniFile& Ini) {
  // The records are changed in place, key by key, so an exception part way leaves the values read
  // up to then in force.
  Guarded("Config ReadChartData error: ", [&] {
    TChartOptions& s = ScreenChartOptions;
    for (int n = 1; n <= 7; ++n)
      ChartColour(s, n - 1) = Ini.ReadInteger(kProduct, "Chart colour " + Num(n), ChartColour(s, n - 1));
    int width = Ini.ReadInteger(kProduct, "Chart line width", s.LineWidth);
    ClampInt(width, 1, 9);
    // One key drives all three screen widths, so a stored 12 is clamped to 9 and then reaches the
    // SF line and the BM line alike.
    s.LineWidth = s.BMLineWidth = s.LineWidth3 = width;
    ReadChartFont(Ini, "Chart heading", s.TitleFont);
    ReadChartFont(Ini, "Chart legend", s.LegendFont);

    ReadPrinterChartOptions(Ini);

    TChartOptions& p = PdfChartOptions;
    for (int n = 1; n <= 5; ++n)
      ChartColour(p, n - 1) = Ini.ReadInteger(kProduct, "Chart PDF colour " + Num(n), ChartColour(p, n - 1));
    p.LineWidth = Ini.ReadInteger(kProduct, "Chart PDF line 1", p.LineWidth);
    p.BMLineWidth = Ini.ReadInteger(kProduct, "Chart PDF line 2", p.LineWidth);
    ReadChartFont(Ini, "Chart PDF heading", p.TitleFont);
    ReadChartFont(Ini, "Chart PDF legend", p.LegendFont);
    p.WidthMm = Ini.ReadInteger(kProduct, "Chart PDF width mm", p.WidthMm);
    ClampInt(p.WidthMm, 40, 150);
    p.HeightMm = Ini.ReadInteger(kProduct, "Chart PDF height mm", p.HeightMm);
    ClampInt(p.HeightMm, 30, 120);
    // The older key held a flag; it becomes a width once and goes.
    std::string border = Ini.ReadString(kProduct, "Chart border", "");
    // The converted width serves as the default for the "Chart border width" read below, so this
    // must stay ahead of it. An old "true" gives 3, "false" gives 0, and other text is left in
    // place and changes nothing.
    if (SameText(border, "true") || SameText(border, "false")) {
      p.BorderWidth = SameText(border, "true") ? 3 : 0;
      Ini.DeleteKey(kProduct, "Chart border");
    }
    p.BorderWidth = Ini.ReadInteger(kProduct, "Chart border width", p.BorderWidth);
    p.SideBySide = Ini.ReadBool(kProduct, "Chart tile", p.SideBySide);
  });
}

void SaveChartOptions(TNxaIniFile& Ini) {
  Guarded("SaveChartData error: ", [&] {
    const TChartOptions& s = ScreenChartOptions;
    for (int n = 1; n <= 7; ++n) Ini.SaveInteger(kProduct, "Chart colour " + Num(n), ChartColour(s, n - 1));
    // The screen's BMLineWidth and LineWidth3 are not stored, as reading sets both from this one
    // value.
    Ini.SaveInteger(kProduct, "Chart line width", s.LineWidth);
    Ini.SaveString(kProduct, "Chart heading", FontToSpec(s.TitleFont));
    Ini.SaveString(kProduct, "Chart legend", FontToSpec(s.LegendFont));
    SavePrinterChartOptions(Ini);
    const TChartOptions& p = PdfChartOptions;
    for (int n = 1; n <= 5; ++n)
      Ini.SaveInteger(kProduct, "Chart PDF colour " + Num(n), ChartColour(p, n - 1));
    Ini.SaveInteger(kProduct, "Chart PDF line 1", p.LineWidth);
    Ini.SaveInteger(kProduct, "Chart PDF line 2", p.BMLineWidth);
    Ini.SaveString(kProduct, "Chart PDF heading", FontToSpec(p.TitleFont));
    Ini.SaveString(kProduct, "Chart PDF legend", FontToSpec(p.LegendFont));
    Ini.SaveInteger(kProduct, "Chart PDF width mm", p.WidthMm);
    Ini.SaveInteger(kProduct, "Chart PDF height mm", p.HeightMm);
    Ini.SaveInteger(kProduct, "Chart border width", p.BorderWidth);
    Ini.SaveBool(kProduct, "Chart tile", p.SideBySide);
  });
}

void RegisterChartSettings() {
  // Reset gives what the program starts from before any file is read: the
  // widths no file holds (the third line of each record) come only from here.
  RegisterSettingsGroup({"Chart options", ReadChartOptions, SaveChartOptions, [] {
                           // The resolution is taken out before InitChartOptions overwrites the
                           // record, so a reset keeps the real screen's value; 96 stands in only
                           // when the stored one is not positive.
                           const int ppi = ScreenChartOptions.PixelsPerInch;
                           InitChartOptions(ppi > 0 ? ppi : 96);
                         }});
}

namespace {

// Sets every field of the record, fonts and border included, so nothing from earlier settings
// survives a reset. The colours come in ChartColour index order.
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
  // The numbers after the colours are device, line width, BM line width, LineWidth3, pixels per
  // inch, then width and height in mm. The screen record has no paper size, hence its two zeros.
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
  // Without this copy, CurrentChartOptions would still hold the settings from before a reset.
  UseScreenChartOptions();
}

void FreeChartOptions() {}

std::array<platform::TFont, 4> ChartFonts;
bool ChartFontsCreated = false;

void CreateChartFonts() {
  int i = 0;
  // The list must have as many sizes as ChartFonts has elements, since i is not checked against
  // the array.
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

// Tags 1 to 5 repeat the screen record's first five defaults, 6 to 10 the printer's, and 11 and 12
// the two screen backgrounds. The values are written out a second time here, so a default changed
// in InitChartOptions has to be changed here too.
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
  // Looping over pointers lets ClampInt alter the record's own fields; a LineWidth3 of 0, the
  // screen default, becomes 1.
  for (int* w : {&Options.LineWidth, &Options.BMLineWidth, &Options.LineWidth3}) ClampInt(*w, 1, 9);
}
