#include <gtest/gtest.h>

#include "core/config.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "loads/chart_options.h"
#include "support/reset.h"
#include "support/test_env.h"

using platform::RGB;

namespace {

class ChartOptionsTest : public ::testing::Test {
protected:
  void SetUp() override { InitChartOptions(110); }
  void TearDown() override { ResetConfigValues(); }
};

TEST_F(ChartOptionsTest, StartUpDefaultsOfTheThreeRecords) {
  struct Row {
    const char* name;
    std::array<platform::TColor, 3> v;  // screen, printer, PDF
    std::function<platform::TColor(const TChartOptions&)> get;
  };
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
  testenv::WriteText(path, "[Lintora]\nChart PDF line 1=12\nChart line width=0\n");
  {
    TNxaIniFile ini(path);
    ReadChartData(ini);
  }
  EXPECT_EQ(PdfChartOptions.LineWidth, 12);  // the settings keep what the file says
  for (int w : {ScreenChartOptions.LineWidth, ScreenChartOptions.BMLineWidth, ScreenChartOptions.LineWidth3})
    EXPECT_EQ(w, 1);
  ClampChartLineWidths(PdfChartOptions);  // as the dialog loads it
  EXPECT_EQ(PdfChartOptions.LineWidth, 9);
  {
    TNxaIniFile ini(path);
    SaveChartData(ini);
  }
  EXPECT_NE(testenv::ReadText(path).find("Chart PDF line 1=9"), std::string::npos);
}

}  // namespace
