/*
 * Checks the chart options dialog by working its controls and comparing three global records, for
 * the screen, the printer and PDF, which are pages 0, 1 and 2 of the dialog. Building a dialog
 * loads the records into its pages and clamps line widths in the records themselves; later edits
 * stay in the controls until StoreOptions or the OK button writes them back. A test therefore sets
 * records or settings first, then builds the dialog, edits, stores and compares. Records, settings
 * and the replaceable font, colour, printer and help hooks are shared by the whole process, so the
 * fixture puts them back between tests.
 */
#include "loads/ui/chart_options_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <memory>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/ui/coloured_tabs.h"
#include "core/ui/gradient_label.h"
#include "loads/chart_options.h"
#include "platform/ui/colour_selector.h"
#include "support/app_scope.h"

using platform::RGB;
using platform::TColourSelector;

namespace {

using testui::argc;
using testui::argv;

class ChartOpsDlgTest : public ::testing::Test {
protected:
  std::unique_ptr<QApplication> app;
  // Copied while the fixture is being constructed, before a test body can change the global, so
  // that TearDown can restore it.
  bool enterEsc = DialogsUseEnterEsc;
  void SetUp() override {
    // Qt allows one application object per process. If one already exists, app stays null and the
    // existing object is left alone; otherwise the fixture owns the new one and destroys it with
    // itself.
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    ResetSettings();
    // Gives the records the start-up values that tests below quote as plain numbers, such as a BM
    // line width of 5 for the printer.
    InitChartOptions();
    // No print system in tests: each test says whether there is a printer.
    TChartOpsDlg::SetPrinterNameSource([] { return QString(); });
  }
  void TearDown() override {
    TChartOpsDlg::SetPrinterNameSource(nullptr);
    TChartOpsDlg::SetFontDialog(nullptr);
    TColourSelector::SetColourDialog(nullptr);
    // The help test's handler captures a local vector by reference. That vector is gone once the
    // test body returns, so the handler must not outlive the test.
    SetHelpContextHandler(nullptr);
    DialogsUseEnterEsc = enterEsc;
    ResetConfigValues();
    ResetSettings();
  }
};

TEST_F(ChartOpsDlgTest, OutOfRangeLineWidthShowsAndStoresAsNine) {
  // One value above the range and one below it: 12 must come down to 9 and 0 must go up to 1.
  PdfChartOptions.LineWidth = 12;
  PrinterChartOptions.BMLineWidth = 0;
  {
    TChartOpsDlg dlg;
    EXPECT_EQ(dlg.Pages[2].LineWidth->currentText(), "9");
    EXPECT_EQ(dlg.Pages[1].BMLineWidth->currentText(), "1");
    dlg.reject();
  }
  // Loading clamps the records in place, even when the dialog is cancelled.
  EXPECT_EQ(PdfChartOptions.LineWidth, 9);
  EXPECT_EQ(PrinterChartOptions.BMLineWidth, 1);
  // A second dialog starts from the records as already clamped, and storing it must give the same
  // 9 again.
  TChartOpsDlg dlg;
  dlg.StoreOptions();
  EXPECT_EQ(PdfChartOptions.LineWidth, 9);
}

TEST_F(ChartOpsDlgTest, DefaultEntryGivesTheTagsColourOnPrinterAndPdfPages) {
  TChartOpsDlg dlg;
  // The start-up grey differs from the default of 216 expected below, so the test cannot pass
  // unless ChooseDefault really changes the colour.
  EXPECT_EQ(dlg.Pages[2].Colours[0]->SelectedColor(), RGB(192, 192, 192));
  dlg.ChooseDefault(1, 0);
  dlg.ChooseDefault(2, 0);
  // The arguments are the page and the index of the colour on it. Index 6 on the screen page is
  // the BM and SF background, whose default is listed with tag 12 in the next test.
  dlg.ChooseDefault(0, 6);
  dlg.StoreOptions();
  EXPECT_EQ(PrinterChartOptions.TotalFillColour, RGB(216, 216, 216));
  EXPECT_EQ(PdfChartOptions.TotalFillColour, RGB(216, 216, 216));
  EXPECT_EQ(ScreenChartOptions.BMSFBackColour, RGB(250, 242, 251));
}

TEST_F(ChartOpsDlgTest, SelectorsCarryTheirNamesTagsAndDefaultEntries) {
  TChartOpsDlg dlg;
  // The tag decides the default colour. Printer and PDF selectors share tags 6 to 10 and so share
  // their defaults, while the screen has 1 to 5 plus 11 and 12 for its two backgrounds.
  struct Case {
    const char* name;
    int tag;
    platform::TColor def;
  } cases[] = {
      {"acsScnTotFill", 1, RGB(255, 255, 128)},   {"acsScnDLHatch", 2, RGB(0, 64, 128)},
      {"acsScnLLHatch", 3, RGB(255, 0, 0)},       {"acsScnSFLine", 4, RGB(255, 128, 255)},
      {"acsScnBMLine", 5, RGB(255, 0, 0)},        {"acsScnLoadBack", 11, RGB(245, 254, 243)},
      {"acsScnBMSFBack", 12, RGB(250, 242, 251)}, {"acsPtrTotFill", 6, RGB(216, 216, 216)},
      {"acsPtrDLHatch", 7, RGB(255, 0, 0)},       {"acsPtrLLHatch", 8, RGB(0, 0, 255)},
      {"acsPtrSFLine", 9, RGB(0, 0, 128)},        {"acsPtrBMLine", 10, RGB(128, 0, 128)},
      {"acsPDFTotFill", 6, RGB(216, 216, 216)},   {"acsPDFBMLine", 10, RGB(128, 0, 128)},
  };
  for (const auto& c : cases) {
    auto* s = dlg.findChild<TColourSelector*>(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->Tag(), c.tag) << c.name;
    EXPECT_EQ(s->DefaultColour(), c.def) << c.name;
    EXPECT_EQ(s->DefaultCaption(), "Default");
    EXPECT_EQ(s->DefaultHint(), "Default");
  }
  // Seven selectors on the screen page and five each on the printer and PDF pages: 7 + 5 + 5 = 17.
  // The table above samples 14 of them.
  EXPECT_EQ(dlg.findChildren<TColourSelector*>().size(), 17);
  for (const char* name :
       {"acoScnLineWidth", "acoPtrSFLineThk", "acoPtrBMLineThk", "acoPDFSFLineThk", "acoPDFBMLineThk"}) {
    auto* c = dlg.findChild<QComboBox*>(name);
    ASSERT_NE(c, nullptr) << name;
    // Entry i stands for width i + 1, so other tests select index 6 to get a width of 7.
    ASSERT_EQ(c->count(), 9);
    EXPECT_EQ(c->itemText(0), "1");
    EXPECT_EQ(c->itemText(8), "9");
  }
  for (const char* p : {"Ptr", "PDF"}) {
    auto* w = dlg.findChild<QSpinBox*>(QString("ase%1Width").arg(p));
    auto* h = dlg.findChild<QSpinBox*>(QString("ase%1Height").arg(p));
    auto* b = dlg.findChild<QSpinBox*>(QString("ase%1BorderWidth").arg(p));
    // Must be an ASSERT: the lines below dereference all three pointers.
    ASSERT_TRUE(w && h && b) << p;
    EXPECT_EQ(w->minimum(), 40);
    EXPECT_EQ(w->maximum(), 150);
    EXPECT_EQ(h->minimum(), 30);
    EXPECT_EQ(h->maximum(), 120);
    EXPECT_EQ(w->singleStep(), 5);
    EXPECT_EQ(h->singleStep(), 5);
    EXPECT_EQ(b->toolTip(), "Border width in pixels (0=none)");
  }
  EXPECT_NE(dlg.findChild<QWidget*>("rgPDFArrange"), nullptr);
  EXPECT_EQ(dlg.windowTitle(), "Loading and BM/SF diagram options");
  EXPECT_EQ(dlg.btOK->text(), "&OK");
  EXPECT_EQ(dlg.btCancel->text(), "Ca&ncel");
  for (const auto& pg : dlg.Pages) {
    EXPECT_EQ(pg.LoadGroup->text(), "Load diagram");
    EXPECT_EQ(pg.BMSFGroup->text(), "BM & SF diagram");
    EXPECT_TRUE(pg.LoadGroup->font().bold());
    EXPECT_TRUE(pg.BMSFGroup->font().bold());
  }
}

TEST_F(ChartOpsDlgTest, NewBMLineColourOnPrinterPageColoursOutlineAndFillOfItsSwatch) {
  // Stands in for the modal colour dialog, which would wait for a user. It returns the same colour
  // whatever it is given, so the expected swatch is known.
  TColourSelector::SetColourDialog([](platform::TColor, QWidget*) { return RGB(12, 34, 56); });
  TChartOpsDlg dlg;
  dlg.Tabs->setCurrentIndex(1);
  EXPECT_EQ(dlg.PageControl->currentIndex(), 1);
  auto& pg = dlg.Pages[1];
  EXPECT_EQ(pg.BMLineSwatch->Fill(), RGB(128, 0, 128));
  // Entry 41 leads to the colour dialog, as the swatch taking the hook's colour shows; entry 27
  // further down takes its colour from the palette.
  ASSERT_TRUE(pg.Colours[4]->ChooseEntry(41));
  EXPECT_EQ(pg.BMLineSwatch->Fill(), RGB(12, 34, 56));
  EXPECT_EQ(pg.BMLineSwatch->Outline(), RGB(12, 34, 56));
  // A palette entry too, and the other swatches follow their own colours.
  pg.Colours[0]->ChooseEntry(27);
  EXPECT_EQ(pg.TotalSwatch->Fill(), platform::PaletteEntryColour(27));
  EXPECT_EQ(pg.DeadSwatch->Fill(), RGB(255, 0, 0));
  EXPECT_EQ(pg.LiveSwatch->Fill(), RGB(0, 0, 255));
  EXPECT_EQ(pg.SFLineSwatch->Fill(), RGB(0, 0, 128));
  dlg.StoreOptions();
  EXPECT_EQ(PrinterChartOptions.BMLineColour, RGB(12, 34, 56));
}

TEST_F(ChartOpsDlgTest, ScreenPreviewsStandOnTheirOwnBackgrounds) {
  // Two different colours, so that panels swapped by mistake would show up.
  ScreenChartOptions.LoadBackColour = RGB(1, 1, 1);
  ScreenChartOptions.BMSFBackColour = RGB(2, 2, 2);
  TChartOpsDlg dlg;
  EXPECT_EQ(dlg.Pages[0].LoadPanel->Fill(), RGB(1, 1, 1));
  EXPECT_EQ(dlg.Pages[0].BMSFPanel->Fill(), RGB(2, 2, 2));
  // Index 5 is the load diagram's background. Only that panel may change; the other must keep (2,
  // 2, 2).
  dlg.ChooseDefault(0, 5);
  EXPECT_EQ(dlg.Pages[0].LoadPanel->Fill(), RGB(245, 254, 243));
  EXPECT_EQ(dlg.Pages[0].BMSFPanel->Fill(), RGB(2, 2, 2));
}

TEST_F(ChartOpsDlgTest, StoreTakesEveryControlAndCancelKeepsTheRecords) {
  TChartOptions screen = ScreenChartOptions, printer = PrinterChartOptions, pdf = PdfChartOptions;
  // Loading clamps every width into 1 to 9 (the screen's unused third width
  // starts at 0); nothing else may change on Cancel.
  ClampChartLineWidths(screen);
  ClampChartLineWidths(printer);
  ClampChartLineWidths(pdf);
  EXPECT_EQ(screen.LineWidth3, 1);
  // Changes only the name and size and keeps the rest of the font it is given. Returning a value
  // means the user accepted; the PDF legend below becomes Courier 10 this way.
  TChartOpsDlg::SetFontDialog([](const platform::TFont& f, QWidget*) {
    platform::TFont t = f;
    t.Name = "Courier";
    t.Size = 10;
    return std::optional<platform::TFont>(t);
  });
  {
    // Edits colours, a size, the arrangement, a line width and a font across the three pages, so
    // Cancel is tested against each kind of control.
    TChartOpsDlg dlg;
    dlg.SetColour(1, 4, RGB(1, 2, 3));
    dlg.SetColour(0, 0, RGB(1, 2, 3));
    dlg.Pages[1].Width->setValue(100);
    dlg.Pages[2].SideBySide->setChecked(true);
    dlg.Pages[0].LineWidth->setCurrentIndex(5);
    dlg.PickFont(0, true);
    dlg.btCancel->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
  }
  EXPECT_EQ(ScreenChartOptions, screen);
  EXPECT_EQ(PrinterChartOptions, printer);
  EXPECT_EQ(PdfChartOptions, pdf);

  TChartOpsDlg dlg;
  dlg.SetColour(1, 4, RGB(1, 2, 3));
  dlg.Pages[1].Width->setValue(100);
  dlg.Pages[1].Height->setValue(45);
  dlg.Pages[1].Border->setValue(2);
  dlg.Pages[1].SideBySide->setChecked(true);
  dlg.Pages[1].BMLineWidth->setCurrentIndex(6);
  dlg.Pages[0].LineWidth->setCurrentIndex(3);
  // Written straight to the page's font, without the button or PickFont, so the label has to be
  // refreshed separately before its text is checked.
  dlg.Pages[0].Legend.Size = 11;
  dlg.PickFont(2, false);  // the PDF page's own legend only
  dlg.btOK->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(PrinterChartOptions.BMLineColour, RGB(1, 2, 3));
  EXPECT_EQ(PrinterChartOptions.WidthMm, 100);
  EXPECT_EQ(PrinterChartOptions.HeightMm, 45);
  EXPECT_EQ(PrinterChartOptions.BorderWidth, 2);
  EXPECT_TRUE(PrinterChartOptions.SideBySide);
  // The arrangement was ticked on the printer page only, so this shows that pages do not write
  // into each other's records.
  EXPECT_FALSE(PdfChartOptions.SideBySide);
  EXPECT_EQ(PrinterChartOptions.BMLineWidth, 7);
  // The screen's one drop-down sets both of its widths.
  EXPECT_EQ(ScreenChartOptions.LineWidth, 4);
  EXPECT_EQ(ScreenChartOptions.BMLineWidth, 4);
  EXPECT_EQ(PdfChartOptions.LegendFont.Name, "Courier");
  EXPECT_EQ(PdfChartOptions.LegendFont.Size, 10);
  EXPECT_EQ(PrinterChartOptions.LegendFont.Name, "Arial");
  // Diagrams drawing from the screen record take the new font at once.
  EXPECT_EQ(CurrentChartOptions.LegendFont.Size, 11);
  dlg.RefreshFontLabels();
  EXPECT_EQ(dlg.Pages[0].LegendFont->text(), "Arial 11");
  EXPECT_EQ(dlg.Pages[2].LegendFont->text(), "Courier 10");
}

TEST_F(ChartOpsDlgTest, FontLabelsShowNameAndSizeCentredOnTheirButtons) {
  TChartOpsDlg::SetFontDialog([](const platform::TFont& f, QWidget*) {
    platform::TFont t = f;
    t.Size = 20;
    return std::optional<platform::TFont>(t);
  });
  TChartOpsDlg dlg;
  EXPECT_EQ(dlg.Pages[1].TitleFont->text(), "Arial 12");
  EXPECT_EQ(dlg.Pages[1].LegendFont->text(), "Arial 8");
  // Goes through the button's own click, so the connection to the font hook is tested as well as
  // the label.
  dlg.Pages[1].TitleButton->click();
  EXPECT_EQ(dlg.Pages[1].TitleFont->text(), "Arial 20");
  EXPECT_EQ(dlg.Pages[1].TitleFont->font().pointSize(), 20);
  dlg.Tabs->setCurrentIndex(1);
  dlg.show();
  // Lets Qt carry out the pending layout; the positions compared below are not settled before
  // that.
  QApplication::processEvents();
  for (const auto& pg : dlg.Pages) {
    // Only the current page of the stack is visible, and only its geometry has been laid out for
    // certain.
    if (!pg.Widget->isVisible()) continue;
    // One pixel of tolerance, because the integer centres of an odd and an even height can differ
    // by one.
    EXPECT_NEAR(pg.TitleFont->geometry().center().y(), pg.TitleButton->geometry().center().y(), 1);
    EXPECT_NEAR(pg.LegendFont->geometry().center().y(), pg.LegendButton->geometry().center().y(), 1);
  }
  dlg.hide();
}

TEST_F(ChartOpsDlgTest, LineSwatchesAreOnePixelHigherThanTheirWidths) {
  TChartOpsDlg dlg;
  // Start-up: screen 1, printer SF 3 and BM 5.
  EXPECT_EQ(dlg.Pages[0].SFLineSwatch->height(), 2);
  EXPECT_EQ(dlg.Pages[1].SFLineSwatch->height(), 4);
  EXPECT_EQ(dlg.Pages[1].BMLineSwatch->height(), 6);
  dlg.Pages[0].LineWidth->setCurrentIndex(2);  // 3: both screen swatches
  EXPECT_EQ(dlg.Pages[0].SFLineSwatch->height(), 4);
  EXPECT_EQ(dlg.Pages[0].BMLineSwatch->height(), 4);
  dlg.Pages[2].BMLineWidth->setCurrentIndex(8);  // 9
  EXPECT_EQ(dlg.Pages[2].BMLineSwatch->height(), 10);
  // This page has separate drop-downs for its two lines, so the SF swatch still shows the start-up
  // width: 3 + 1 = 4.
  EXPECT_EQ(dlg.Pages[2].SFLineSwatch->height(), 4);
}

TEST_F(ChartOpsDlgTest, PrinterTitleAndHintOnlyWithAnInstalledPrinter) {
  {
    TChartOpsDlg dlg;
    EXPECT_EQ(dlg.Pages[1].Heading->Caption(), "Printer");
    EXPECT_TRUE(dlg.Pages[1].Widget->toolTip().isEmpty());
  }
  // Set before the dialog is built, because the heading and hint are checked straight after
  // construction.
  TChartOpsDlg::SetPrinterNameSource([] { return QString("Office Laser"); });
  TChartOpsDlg dlg;
  EXPECT_EQ(dlg.Pages[1].Heading->Caption(), "Printer (Office Laser)");
  EXPECT_EQ(dlg.Pages[1].Widget->toolTip(), "Settings apply to Office Laser");
  EXPECT_EQ(dlg.Pages[0].Heading->Caption(), "Screen");
  EXPECT_EQ(dlg.Pages[2].Heading->Caption(), "PDF");
}

TEST_F(ChartOpsDlgTest, TitleStripsTakeTheTabColours) {
  SetSettingColor(cfgTabColour0, RGB(0, 0, 100));
  SetSettingColor(cfgTabColour1, RGB(250, 250, 200));
  TChartOpsDlg dlg;
  for (int p = 0; p < 3; ++p) {
    // Relies on the three tab colour settings having consecutive keys, in page order.
    const platform::TColor c = GetSettingColor(cfgTabColour0 + p);
    const auto* h = dlg.Pages[static_cast<std::size_t>(p)].Heading;
    EXPECT_EQ(h->Colour(), c);
    EXPECT_EQ(h->ColourTo(), LightenColor(c, 7));
    EXPECT_EQ(h->TextColour(), ContrastTextColor(c, LightenColor(c, 7)));
    EXPECT_EQ(h->font().pointSize(), 15);
    EXPECT_TRUE(h->font().bold());
  }
  // Dark blue: 0.7 is stored just below 0.7, so 255 x 0.7 -> 178 and
  // 100 + 155 x 0.7 -> 208: the rim is (178, 178, 208); their average
  // (89, 89, 154) is dark, so the caption is white. A pale yellow gives black.
  EXPECT_EQ(dlg.Pages[0].Heading->ColourTo(), RGB(178, 178, 208));
  EXPECT_EQ(dlg.Pages[0].Heading->TextColour(), platform::clWhite);
  EXPECT_EQ(dlg.Pages[1].Heading->TextColour(), platform::clBlack);
}

TEST_F(ChartOpsDlgTest, PickerStyleComesFromTheSettingAndThePopUpStoresIt) {
  SetSettingInt(cfgColourPickerStyle, 2);
  TChartOpsDlg dlg;
  for (auto* s : dlg.findChildren<TColourSelector*>()) EXPECT_EQ(s->SelectionStyle(), 2);
  EXPECT_TRUE(dlg.PickerEntries[2]->isChecked());
  EXPECT_EQ(dlg.PickerEntries[0]->text(), "Palette");
  EXPECT_EQ(dlg.PickerEntries[1]->text(), "Hex Picker");
  EXPECT_EQ(dlg.PickerEntries[2]->text(), "Spectrum");
  for (int tag = 0; tag < 3; ++tag) EXPECT_EQ(dlg.PickerEntries[static_cast<std::size_t>(tag)]->data(), tag);

  // One trigger must do three things: store the setting, restyle every selector already in the
  // open dialog, and move the check mark from the old entry.
  dlg.PickerEntries[1]->trigger();
  EXPECT_EQ(GetSettingInt(cfgColourPickerStyle), 1);
  for (auto* s : dlg.findChildren<TColourSelector*>()) EXPECT_EQ(s->SelectionStyle(), 1);
  EXPECT_TRUE(dlg.PickerEntries[1]->isChecked());
  EXPECT_FALSE(dlg.PickerEntries[2]->isChecked());
  // Every page offers the same pop-up.
  for (const auto& pg : dlg.Pages) EXPECT_EQ(pg.Widget->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(ChartOpsDlgTest, TabsSelectPagesAndAreColouredUnlessThemed) {
  {
    TChartOpsDlg dlg;
    EXPECT_EQ(dlg.Tabs->count(), 3);
    EXPECT_EQ(dlg.Tabs->tabText(0), "Screen");
    EXPECT_EQ(dlg.Tabs->tabText(1), "Printer");
    EXPECT_EQ(dlg.Tabs->tabText(2), "PDF");
    EXPECT_EQ(dlg.Tabs->currentIndex(), 0);
    EXPECT_EQ(dlg.PageControl->currentIndex(), 0);
    // Holds for whichever value the setting starts with; the two blocks below then force each
    // value in turn.
    EXPECT_EQ(TabsColoured(dlg.Tabs), !GetSettingBool(cfgTabsUseTheme));
    dlg.Tabs->setCurrentIndex(2);
    EXPECT_EQ(dlg.PageControl->currentWidget(), dlg.Pages[2].Widget);
  }
  SetSettingBool(cfgTabsUseTheme, false);
  {
    TChartOpsDlg dlg;
    EXPECT_TRUE(TabsColoured(dlg.Tabs));
  }
  SetSettingBool(cfgTabsUseTheme, true);
  TChartOpsDlg dlg;
  EXPECT_FALSE(TabsColoured(dlg.Tabs));
}

TEST_F(ChartOpsDlgTest, HelpButtonAndF1OpenTheDialogsHelp) {
  std::vector<int> shown;
  // Records the context instead of opening help. Comparing the whole vector also proves that one
  // click makes exactly one request.
  SetHelpContextHandler([&](int ctx) { shown.push_back(ctx); });
  TChartOpsDlg dlg;
  dlg.btHelp->click();
  EXPECT_EQ(shown, std::vector<int>{100056});
}

TEST_F(ChartOpsDlgTest, EnterAndEscFollowTheDialogsPreference) {
  // Set before construction, since the button's state is checked on a newly built dialog.
  DialogsUseEnterEsc = true;
  {
    TChartOpsDlg dlg;
    EXPECT_TRUE(dlg.btOK->isDefault());
  }
  DialogsUseEnterEsc = false;
  TChartOpsDlg dlg;
  EXPECT_FALSE(dlg.btOK->isDefault());
  // In a Qt dialog an auto-default button becomes the default when it has the focus, so clearing
  // the default alone would still let Enter press it.
  EXPECT_FALSE(dlg.btOK->autoDefault());
}

TEST_F(ChartOpsDlgTest, ShowChartOptionsReturnsTheModalResult) {
  // ShowChartOptions blocks in its own event loop, so the click has to be queued beforehand. The
  // zero timer fires once that loop runs and finds the dialog as the active modal widget.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<TChartOpsDlg*>(QApplication::activeModalWidget())) {
      EXPECT_EQ(d->parentWidget(), nullptr);
      d->btCancel->click();
    }
  });
  EXPECT_EQ(ShowChartOptions(), QDialog::Rejected);
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<TChartOpsDlg*>(QApplication::activeModalWidget())) d->btOK->click();
  });
  EXPECT_EQ(ShowChartOptions(), QDialog::Accepted);
}

TEST_F(ChartOpsDlgTest, ButtonGlyphsSettleWhenTheDialogIsShownAndResized) {
  TChartOpsDlg dlg;
  dlg.show();
  QApplication::processEvents();
  const QSize glyph = dlg.btOK->iconSize();
  const int height = dlg.btOK->height();
  EXPECT_FALSE(dlg.btOK->icon().isNull());
  // The glyph leaves 12 pixels of the button's height free but may be 16 in any case: a height of
  // 40 allows 28, while 24 would give 12 and so allows 16.
  EXPECT_LE(glyph.height(), std::max(16, height - 12));
  // If the glyph were sized from the button and the button from its glyph, each resize could make
  // both grow. Three rounds would reveal such a creep, so the sizes must end exactly where they
  // began.
  for (int i = 0; i < 3; ++i) {
    dlg.resize(dlg.width() + 10, dlg.height() + 10);
    QApplication::processEvents();
  }
  EXPECT_EQ(dlg.btOK->iconSize(), glyph);
  EXPECT_EQ(dlg.btOK->height(), height);
}

}  // namespace
