#include "loads/ui/chart_options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <memory>

#include "core/config.h"
#include "loads/chart_options.h"

using platform::RGB;

namespace {

int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};

class ChartOpsDlgTest : public ::testing::Test {
protected:
  std::unique_ptr<QApplication> app;
  void SetUp() override {
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    InitChartOptions();
  }
  void TearDown() override { ResetConfigValues(); }
};

TEST_F(ChartOpsDlgTest, OutOfRangeLineWidthShowsAndStoresAsNine) {
  PdfChartOptions.LineWidth = 12;
  TChartOpsDlg dlg;
  EXPECT_EQ(dlg.Pages[2].LineWidth->currentText(), "9");
  dlg.StoreOptions();
  EXPECT_EQ(PdfChartOptions.LineWidth, 9);
}

TEST_F(ChartOpsDlgTest, DefaultEntryGivesTheTagsColourOnPrinterAndPdfPages) {
  TChartOpsDlg dlg;
  EXPECT_EQ(dlg.Pages[2].Colours[0].Colour, RGB(192, 192, 192));
  dlg.ChooseDefault(1, 0);
  dlg.ChooseDefault(2, 0);
  dlg.ChooseDefault(0, 6);
  dlg.StoreOptions();
  EXPECT_EQ(PrinterChartOptions.TotalFillColour, RGB(216, 216, 216));
  EXPECT_EQ(PdfChartOptions.TotalFillColour, RGB(216, 216, 216));
  EXPECT_EQ(ScreenChartOptions.BMSFBackColour, RGB(250, 242, 251));
}

TEST_F(ChartOpsDlgTest, StoreTakesEveryControlAndCancelKeepsTheRecords) {
  const TChartOptions before = PrinterChartOptions;
  {
    TChartOpsDlg dlg;
    dlg.SetColour(1, 4, RGB(1, 2, 3));
    dlg.Pages[1].Width->setValue(100);
    dlg.reject();  // Cancel
  }
  EXPECT_EQ(PrinterChartOptions, before);
  EXPECT_EQ(PrinterChartOptions.WidthMm, before.WidthMm);

  TChartOpsDlg dlg;
  dlg.SetColour(1, 4, RGB(1, 2, 3));
  dlg.Pages[1].Width->setValue(100);
  dlg.Pages[1].Height->setValue(45);
  dlg.Pages[1].Border->setValue(2);
  dlg.Pages[1].SideBySide->setChecked(true);
  dlg.Pages[1].BMLineWidth->setCurrentIndex(6);
  dlg.Pages[0].LineWidth->setCurrentIndex(3);
  dlg.Pages[0].Legend.Size = 11;
  dlg.StoreOptions();
  EXPECT_EQ(PrinterChartOptions.BMLineColour, RGB(1, 2, 3));
  EXPECT_EQ(PrinterChartOptions.WidthMm, 100);
  EXPECT_EQ(PrinterChartOptions.HeightMm, 45);
  EXPECT_EQ(PrinterChartOptions.BorderWidth, 2);
  EXPECT_TRUE(PrinterChartOptions.SideBySide);
  EXPECT_EQ(PrinterChartOptions.BMLineWidth, 7);
  // The screen's one drop-down sets both of its widths.
  EXPECT_EQ(ScreenChartOptions.LineWidth, 4);
  EXPECT_EQ(ScreenChartOptions.BMLineWidth, 4);
  // Diagrams drawing from the screen record take the new font at once.
  EXPECT_EQ(CurrentChartOptions.LegendFont.Size, 11);
  dlg.RefreshFontLabels();
  EXPECT_EQ(dlg.Pages[0].LegendFont->text(), "Arial 11");
}

}  // namespace
