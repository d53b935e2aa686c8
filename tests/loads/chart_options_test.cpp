/*
 * Checks the chart settings kept in global records for screen, printer and PDF: their start-up
 * values, the default colour for each selector tag, the line width limits, and their way through
 * ini files. The first fixture and the ini test work on the records directly; the second fixture
 * registers them as a configuration group and runs whole start, save and restart cycles. Because
 * the records are global, a test has to begin from reset values, or it would see what an earlier
 * one left. Limits apply at different points: some values are corrected as they are read, while
 * the PDF line width stays as stored until it is clamped explicitly.
 */
#include <gtest/gtest.h>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "loads/chart_options.h"
#include "support/config_files.h"
#include "support/failing_ini.h"
#include "support/reset.h"
#include "support/test_env.h"

using platform::RGB;

namespace {

class ChartOptionsTest : public ::testing::Test {
protected:
  // The 110 passed here comes back as the screen record's PixelsPerInch; printer and PDF are
  // expected at 600 and 72 regardless.
  void SetUp() override { InitChartOptions(110); }
  void TearDown() override { ResetConfigValues(); }
};

TEST_F(ChartOptionsTest, StartUpDefaultsOfTheThreeRecords) {
  struct Row {
    const char* name;
    std::array<platform::TColor, 3> v;  // screen, printer, PDF
    std::function<platform::TColor(const TChartOptions&)> get;
  };
  // Each row carries its own getter, so one loop can compare a colour across the three records, in
  // the order screen, printer, PDF.
  const Row rows[] = {
      {"total fill",
       {RGB(255, 255, 128), RGB(216, 216, 216), RGB(192, 192, 192)},
       [](auto& o) { return o.TotalFillColour; }},
      {"dead hatch",
       {RGB(0, 64, 128), RGB(255, 0, 0), RGB(255, 0, 0)},
       [](auto& o) { return o.DeadHatchColour; }},
      {"live hatch",
       {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)},
       [](auto& o) { return o.LiveHatchColour; }},
      {"SF line",
       {RGB(255, 128, 255), RGB(0, 0, 128), RGB(0, 0, 128)},
       [](auto& o) { return o.SFLineColour; }},
      {"BM line",
       {RGB(255, 0, 0), RGB(128, 0, 128), RGB(128, 0, 128)},
       [](auto& o) { return o.BMLineColour; }},
      {"load back",
       {RGB(245, 254, 243), platform::clWhite, platform::clWhite},
       [](auto& o) { return o.LoadBackColour; }},
      {"BMSF back",
       {RGB(250, 242, 251), platform::clWhite, platform::clWhite},
       [](auto& o) { return o.BMSFBackColour; }},
  };
  const TChartOptions* recs[] = {&ScreenChartOptions, &PrinterChartOptions, &PdfChartOptions};
  for (const auto& r : rows)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.get(*recs[i]), r.v[i]) << r.name << " record " << i;

  // One entry per record, in the same order as recs. The screen's LineWidth3 starts at 0, below
  // the 1 to 9 that ClampChartLineWidths enforces, so start-up values must not be assumed to be
  // clamped already.
  const int device[] = {0, 1, 2}, lw[] = {1, 3, 3}, bmlw[] = {1, 5, 5}, lw3[] = {0, 3, 3},
            ppi[] = {110, 600, 72}, wmm[] = {0, 80, 80}, hmm[] = {0, 60, 60};
  for (int i = 0; i < 3; ++i) {
    const TChartOptions& o = *recs[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(o.Device, device[i]);
    EXPECT_EQ(o.LineWidth, lw[i]);
    EXPECT_EQ(o.BMLineWidth, bmlw[i]);
    EXPECT_EQ(o.LineWidth3, lw3[i]);
    EXPECT_EQ(o.PixelsPerInch, ppi[i]);
    EXPECT_EQ(o.WidthMm, wmm[i]);
    EXPECT_EQ(o.HeightMm, hmm[i]);
    EXPECT_FALSE(o.SideBySide);
    EXPECT_EQ(o.BorderWidth, 0);
    EXPECT_EQ(o.TitleFont.Name, "Arial");
    EXPECT_EQ(o.TitleFont.Size, 12);
    EXPECT_TRUE(o.TitleFont.Bold);
    EXPECT_EQ(o.LegendFont.Name, "Arial");
    EXPECT_EQ(o.LegendFont.Size, 8);
    EXPECT_FALSE(o.LegendFont.Bold);
  }
  EXPECT_EQ(CurrentChartOptions, ScreenChartOptions);
  EXPECT_EQ(CurrentChartOptions.Device, 0);
}

TEST_F(ChartOptionsTest, DefaultEntryColourOfEverySelectorTag) {
  // Tags 1 to 5 give the screen's fill, hatch and line colours, 6 to 10 the printer's in the same
  // order, and 11 and 12 the screen's two backgrounds. 0 and 13 lie just outside the range and
  // give clNone.
  const std::pair<int, platform::TColor> cases[] = {
      {1, RGB(255, 255, 128)}, {2, RGB(0, 64, 128)},    {3, RGB(255, 0, 0)},      {4, RGB(255, 128, 255)},
      {5, RGB(255, 0, 0)},     {6, RGB(216, 216, 216)}, {7, RGB(255, 0, 0)},      {8, RGB(0, 0, 255)},
      {9, RGB(0, 0, 128)},     {10, RGB(128, 0, 128)},  {11, RGB(245, 254, 243)}, {12, RGB(250, 242, 251)},
      {0, platform::clNone},   {13, platform::clNone}};
  for (auto [tag, colour] : cases) EXPECT_EQ(ChartDefaultColour(tag), colour) << "tag " << tag;
  // The PDF total fill starts silver, yet its selector's default is the printer's light grey.
  EXPECT_NE(PdfChartOptions.TotalFillColour, ChartDefaultColour(6));
}

TEST_F(ChartOptionsTest, LineWidthsAreClampedIntoOneToNine) {
  TChartOptions o;
  // One value above the range and two below it: 12 drops to 9, while 0 and -3 both rise to 1.
  o.LineWidth = 12;
  o.BMLineWidth = 0;
  o.LineWidth3 = -3;
  ClampChartLineWidths(o);
  EXPECT_EQ(o.LineWidth, 9);
  EXPECT_EQ(o.BMLineWidth, 1);
  EXPECT_EQ(o.LineWidth3, 1);
}

TEST(ChartOptionsIni, PdfLineWidthOf12ReadsBackAndIsStoredAs9) {
  testenv::TempHome home{testenv::ResetStoredSettings};
  InitChartOptions();
  const std::string path = home.root + "/chart.ini";
  // Two keys with different treatment. The PDF width of 12 is kept as read, but the single screen
  // key fills all three screen widths and its 0 is raised to 1 during the read.
  testenv::WriteText(path, "[Lintora]\nChart PDF line 1=12\nChart line width=0\n");
  {
    TNxaIniFile ini(path);
    ReadChartOptions(ini);
  }
  EXPECT_EQ(PdfChartOptions.LineWidth, 12);  // the settings keep what the file says
  for (int w : {ScreenChartOptions.LineWidth, ScreenChartOptions.BMLineWidth, ScreenChartOptions.LineWidth3})
    EXPECT_EQ(w, 1);
  ClampChartLineWidths(PdfChartOptions);  // as the dialog loads it
  EXPECT_EQ(PdfChartOptions.LineWidth, 9);
  {
    TNxaIniFile ini(path);
    SaveChartOptions(ini);
  }
  // The file holds 9 because the clamp changed the record itself before the save; saving without
  // it would leave this check without its 9.
  EXPECT_NE(testenv::ReadText(path).find("Chart PDF line 1=9"), std::string::npos);
}

// The chart records as a settings group of the configuration: read from the
// master file and then the user file at start-up, saved at exit.
class ChartSettingsTest : public testenv::ConfigFilesTest {
protected:
  // The group registered after the base's reset starts, as the program does,
  // from the start-up defaults.
  ChartSettingsTest() {
    RegisterChartSettings();
    ResetConfigValues();
  }
};

// Every value of the screen and PDF records, as text lines.
std::vector<std::string> ChartSnapshot() {
  // Text lines let two whole states be compared with one EXPECT_EQ. Device and PixelsPerInch are
  // left out, so a change in either would not show up here.
  std::vector<std::string> s;
  for (const TChartOptions* c : {&ScreenChartOptions, &PdfChartOptions}) {
    std::string line = "chart=";
    for (int i = 0; i < 7; ++i) line += std::to_string(ChartColour(*c, i)) + ",";
    for (int w : {c->LineWidth, c->BMLineWidth, c->LineWidth3}) line += std::to_string(w) + ",";
    line += FontToSpec(c->TitleFont) + ";" + FontToSpec(c->LegendFont) + ";" + std::to_string(c->SideBySide) +
            "," + std::to_string(c->BorderWidth) + "," + std::to_string(c->WidthMm) + "," +
            std::to_string(c->HeightMm);
    s.push_back(line);
  }
  return s;
}

TEST_F(ChartSettingsTest, TheRecordsSurviveASaveAndARestart) {
  Files("", "");
  StartUp();
  // The values set here differ from the start-up defaults, so a restart that merely restored the
  // defaults would fail the comparison.
  ScreenChartOptions.BMSFBackColour = 0x445566;
  PdfChartOptions.SideBySide = true;
  PdfChartOptions.BorderWidth = 4;
  PdfChartOptions.WidthMm = 90;
  ConfigSave();
  const std::vector<std::string> saved = ChartSnapshot();
  Restart();
  EXPECT_EQ(ChartSnapshot(), saved);
  EXPECT_EQ(ScreenChartOptions.BMSFBackColour, 0x445566);
  EXPECT_TRUE(PdfChartOptions.SideBySide);
  EXPECT_TRUE(Warnings().empty());
  // Only the width is written; the older flag key never is.
  EXPECT_FALSE(TMemIniFile(userPath).ValueExists("Lintora", "Chart border"));
  EXPECT_EQ(TMemIniFile(userPath).ReadInteger("Lintora", "Chart border width", 0), 4);
}

TEST_F(ChartSettingsTest, ThePrinterPageSurvivesASaveAndARestart) {
  Files("", "");
  StartUp();
  TChartOptions& r = PrinterChartOptions;
  const platform::TColor colours[5] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F};
  // ChartColour gives access to the stored colour itself, so it can be assigned through. Indexes 0
  // to 4 are covered here; the snapshot above runs over 0 to 6.
  for (int i = 0; i < 5; ++i) ChartColour(r, i) = colours[i];
  r.LineWidth = 4;
  r.BMLineWidth = 6;
  r.TitleFont = platform::TFont{"DejaVu Serif", 14, true, true, false, 0x112233};
  r.LegendFont = platform::TFont{"DejaVu Sans Mono", 7, false, false, true, 0x445566};
  r.WidthMm = 110;
  r.HeightMm = 70;
  r.BorderWidth = 5;
  r.SideBySide = true;
  ConfigSave();
  Restart();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ChartColour(PrinterChartOptions, i), colours[i]) << "colour " << i + 1;
  EXPECT_EQ(PrinterChartOptions.LineWidth, 4);
  EXPECT_EQ(PrinterChartOptions.BMLineWidth, 6);
  // Fonts are compared by their spec text, the same form the snapshot uses.
  EXPECT_EQ(FontToSpec(PrinterChartOptions.TitleFont),
            FontToSpec(platform::TFont{"DejaVu Serif", 14, true, true, false, 0x112233}));
  EXPECT_EQ(FontToSpec(PrinterChartOptions.LegendFont),
            FontToSpec(platform::TFont{"DejaVu Sans Mono", 7, false, false, true, 0x445566}));
  EXPECT_EQ(PrinterChartOptions.WidthMm, 110);
  EXPECT_EQ(PrinterChartOptions.HeightMm, 70);
  EXPECT_EQ(PrinterChartOptions.BorderWidth, 5);
  EXPECT_TRUE(PrinterChartOptions.SideBySide);
  // The PDF page keeps its own values.
  EXPECT_NE(PdfChartOptions.WidthMm, 110);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(ChartSettingsTest, ValuesOutsideTheirLimitsAreCorrectedOnReading) {
  struct Case {
    const char* line;
    std::function<int()> value;
    int expected;
  };
  // Widths are held to 40 to 150 mm and heights to 30 to 120 mm; 39 and 121 sit one step outside.
  // The last two cases read different fields because the one screen key sets them all.
  const Case cases[] = {
      {"Chart PDF width mm=200", [] { return PdfChartOptions.WidthMm; }, 150},
      {"Chart PDF width mm=39", [] { return PdfChartOptions.WidthMm; }, 40},
      {"Chart PDF height mm=10", [] { return PdfChartOptions.HeightMm; }, 30},
      {"Chart PDF height mm=121", [] { return PdfChartOptions.HeightMm; }, 120},
      {"Chart line width=0", [] { return ScreenChartOptions.LineWidth3; }, 1},
      {"Chart line width=12", [] { return ScreenChartOptions.BMLineWidth; }, 9},
  };
  for (const Case& c : cases) {
    // Both resets run for each case, since the records are global and a value from the case before
    // could otherwise pass for this one's result.
    ResetSettings();
    ResetConfigValues();
    Files("", std::string("[Lintora]\n") + c.line + "\n");
    StartUp();
    EXPECT_EQ(c.value(), c.expected) << c.line;
  }
}

TEST_F(ChartSettingsTest, TheOlderBorderFlagBecomesAWidthOnce) {
  // A remembered project to reload makes the read write the user file back,
  // and the deleted key goes with it.
  const std::string project = home.root + "/projects/house.zvb";
  testenv::WriteText(project, "<?xml");
  // The width key is present but empty, so the old flag decides: true becomes a width of 3, and
  // the flag key is then removed from the user file.
  Files("", "[Lintora]\nChart border=true\nChart border width=\nReload=1\nInitials=JS\nReload file=" +
                project + "\n");
  StartUp();
  EXPECT_EQ(PdfChartOptions.BorderWidth, 3);
  EXPECT_FALSE(TMemIniFile(userPath).ValueExists("Lintora", "Chart border"));

  // "false" gives no border; any other text leaves the key alone.
  Files("", "[Lintora]\nChart border=false\nReload=0\n");
  Restart();
  EXPECT_EQ(PdfChartOptions.BorderWidth, 0);
  // Neither true nor false, so it is not converted: the border stays 0 and the key remains in the
  // file, although its text looks like a width.
  Files("", "[Lintora]\nChart border=2\nReload=0\n");
  Restart();
  EXPECT_EQ(PdfChartOptions.BorderWidth, 0);
  EXPECT_TRUE(TMemIniFile(userPath).ValueExists("Lintora", "Chart border"));
}

TEST_F(ChartSettingsTest, AnUnreadableValueEndsTheGroupAndKeepsWhatWasRead) {
  // The master's 200 is read first and limited to 150. The user file then supplies colour 77, but
  // its width of 60 comes after the key that fails and is never reached.
  Files("[Lintora]\nChart PDF width mm=200\n", "[Lintora]\nChart colour 1=77\nChart PDF width mm=60\n");
  SetIniFileFactory([this](const std::string& path) -> std::unique_ptr<TNxaIniFile> {
    // Just the user file gets the failing reader; the master has to be read normally for its value
    // to be there to keep.
    if (path == userPath) return std::make_unique<testenv::FailingIni>(path, "Chart line width");
    return std::make_unique<TNxaIniFile>(path);
  });
  StartUp();
  // The factory lambda captures this, so it is taken out before the fixture goes away.
  SetIniFileFactory(nullptr);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Config ReadChartData error: unreadable value"});
  EXPECT_EQ(ScreenChartOptions.TotalFillColour, 77);  // read before the failing key
  EXPECT_EQ(PdfChartOptions.WidthMm, 150);            // after it: the master's value stays
}

}  // namespace
