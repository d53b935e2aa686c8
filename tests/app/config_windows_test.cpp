// The configuration windows that need the whole program: the configuration
// report in an output window, printed to a PDF file, and the output font
// dialog of the project model.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "connections/connection.h"
#include "core/config.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/ini_locations.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "model/item_list.h"
#include "model/output_fonts.h"
#include "model/page_headings.h"
#include "model/ui/font_dialog.h"
#include "model/ui/heading_designer.h"
#include "model/ui/viewer.h"
#include "platform/folders.h"
#include "platform/system.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/modal.h"
#include "support/test_env.h"

namespace {

class ConfigWindowsTest : public ::testing::Test {
protected:
  ConfigWindowsTest() {
    RegisterSubsystems();
    std::filesystem::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", home.root + "/bin/steel_sections.sdf");
    desktop.SetPrinters(std::nullopt);
    win = std::make_unique<TMainWin>();
    SetSettingBool(cfgShowStartupDialog, false);
    SetSettingBool(cfgExitPrompt, false);
    win->show();
    for (int i = 0; i < 200 && !win->FirstActivationDone(); ++i) QApplication::processEvents();
  }
  ~ConfigWindowsTest() override {
    TChangeFontDlg::PickFont = nullptr;
    win.reset();
  }
  std::vector<TViewer*> Reports() {
    std::vector<TViewer*> out;
    for (QMdiSubWindow* s : win->MdiArea()->subWindowList())
      if (auto* v = qobject_cast<TViewer*>(s->widget()); v && v->Tag() == 22) out.push_back(v);
    return out;
  }

  // A clean exit and a new start on the same files.
  void Restart() {
    ASSERT_TRUE(win->close());
    win.reset();
    testenv::ResetMainWindowState();
    // The heading in use is read again, as a new start reads it.
    FreeHeadings();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  static bool HeadsWith(const TAdvHeading& H, const std::string& Caption) {
    for (const auto& i : H.Items)
      if (i->Data.Caption == Caption) return true;
    return false;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  platform::ScopedDesktop desktop;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

TEST_F(ConfigWindowsTest, TheReportListsTheProgramsFilesAndPrintsToPdf) {
  win->Action("mngConfigInfo")->trigger();
  win->Action("mngConfigInfo")->trigger();
  QApplication::processEvents();
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);  // the first is closed before the second is built
  TViewer* v = reports[0];
  EXPECT_EQ(v->Caption(), "Program information");
  std::string text;
  for (int i = 0; i < v->TextLines().Count(); ++i) text += v->TextLines()[i] + "\n";
  for (const std::string& s :
       {"Program file:<!>" + platform::ExecutablePath(), "Shared settings:<!>" + MasterIniPath(),
        "Current user settings:<!>" + UserIniPath(),
        "Steel section data file:<!>" + GetSettingStr(cfgSteelDataFile),
        "PDF file folder:<!>" + GetSettingStr(cfgPdfFolder),
        std::string("Fonts for internally generated PDF files:")}) {
    EXPECT_NE(text.find(s), std::string::npos) << s;
  }
  // No Windows registry and no drive letters in a Linux report.
  EXPECT_EQ(text.find("HKLM"), std::string::npos);
  EXPECT_EQ(text.find(":\\"), std::string::npos);
  ASSERT_NE(TViewer::PrintHook, nullptr);
  ui.AnswerBox(100);  // no printer: save as PDF
  win->MdiArea()->setActiveSubWindow(v->Frame());
  win->Action("acFilePrint")->trigger();
  bool saved = false;
  for (const auto& f : ui.flashes)
    if (f.Line1 == "PDF file saved") saved = platform::FileExists(f.Line2) && f.Line2.size() > 4;
  EXPECT_TRUE(saved);
}

// The grade the user setup shows is the one new beams, columns and
// connections take; choosing another there changes theirs and keeps it in
// "DefStlGrade". (The group once showed a connection grade of its own, S275,
// while new items started in S355.)
TEST_F(ConfigWindowsTest, TheSetupsDefaultSteelGradeIsTheGradeOfNewBeamsColumnsAndConnections) {
  struct TNewGrades {
    TStlGrade beam, column, supported, support;
  };
  auto newItems = [] {
    TNewGrades g{};
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
    auto* c = dynamic_cast<TCalcItem*>(ItemListInstance().CreateItem(whStlCol));
    auto* k = dynamic_cast<TBaseConnect*>(ItemListInstance().CreateItem(EndPlate));
    EXPECT_TRUE(b && c && k);
    if (!b || !c || !k) return g;
    EXPECT_NE(b->StlBeam(), nullptr);
    g = {b->GetStlGrade(), c->GetStlGrade(), k->Data.SupportedSecGrade, k->Data.SupportSecGrade};
    ItemListInstance().ZapItems();
    return g;
  };
  auto expectAll = [](const TNewGrades& g, TStlGrade Want, const char* When) {
    EXPECT_EQ(g.beam, Want) << When;
    EXPECT_EQ(g.column, Want) << When;
    EXPECT_EQ(g.supported, Want) << When;
    EXPECT_EQ(g.support, Want) << When;
  };
  auto userIni = [] { return TMemIniFile(UserIniPath()).ReadString("Lintora", "DefStlGrade", "<none>"); };
  // Opens the setup, reads the grade it shows, picks Pick and presses OK.
  auto setup = [this](const char* Pick) {
    std::string shown;
    testui::OnModal([&shown, Pick](QWidget* d) {
      auto* group = d->findChild<QGroupBox*>("rgDefStlGrade");
      ASSERT_NE(group, nullptr);
      const QList<QRadioButton*> grades = group->findChildren<QRadioButton*>();
      for (QRadioButton* r : grades)
        if (r->isChecked()) shown = r->text().toStdString();
      for (QRadioButton* r : grades)
        if (r->text() == Pick) r->setChecked(true);
      d->findChild<QPushButton*>("btOK")->click();
    });
    win->Action("mngUserSetup")->trigger();
    return shown;
  };

  expectAll(newItems(), S355, "at start");
  EXPECT_EQ(setup("S275"), "S355");
  expectAll(newItems(), S275, "after S275 was chosen");
  EXPECT_EQ(userIni(), "S275");
  EXPECT_EQ(setup("S355"), "S275");
  expectAll(newItems(), S355, "after S355 was chosen");
  EXPECT_EQ(userIni(), "S355");
}

TEST_F(ConfigWindowsTest, FontsOKStoresScreenFontsSpacingAndFontSetsAndCancelNothing) {
  TChangeFontDlg::PickFont = [](platform::TFont& f, const std::function<void(const platform::TFont&)>&) {
    f.Name = "DejaVu Serif";
    f.Size = 13;
    return true;
  };
  SetSettingInt(cfgLineSpacingPercent, 100);
  testui::OnModal([](QWidget* d) {
    d->findChild<QSpinBox*>("aseLineSpacePC")->setValue(120);
    d->findChild<QPushButton*>("btsSubhead")->click();
    d->findChild<QPushButton*>("btpNormal")->click();
    d->findChild<QPushButton*>("btOK")->click();
  });
  win->Action("acConfigFonts")->trigger();
  EXPECT_EQ(GetSettingInt(cfgLineSpacingPercent), 120);
  platform::TFont f;
  ApplyFontSetting(cfgSubheadFont, &f);
  EXPECT_EQ(f.Name, "DejaVu Serif");
  EXPECT_EQ(f.Size, 13);
  EXPECT_EQ(PrinterFonts()[ofNormal].Name, "DejaVu Serif");
  TMemIniFile ini(UserIniPath());
  EXPECT_NE(ini.ReadString("Lintora", "Subhead font", "").find("DejaVu Serif,13"), std::string::npos)
      << ini.Text();

  const std::string before = GetSettingFontSpec(cfgNormalFont);
  testui::OnModal([](QWidget* d) {
    d->findChild<QPushButton*>("btsNormal")->click();
    d->findChild<QSpinBox*>("aseLineSpacePC")->setValue(60);
    d->findChild<QPushButton*>("btCancel")->click();
  });
  win->Action("acConfigFonts")->trigger();
  EXPECT_EQ(GetSettingFontSpec(cfgNormalFont), before);
  EXPECT_EQ(GetSettingInt(cfgLineSpacingPercent), 120);
}

TEST_F(ConfigWindowsTest, ApplyStoresTheFontBeingEditedIntoItsOwnSetting) {
  // The EC reference button (tag 5) once stored into the normal font.
  const std::string normal = GetSettingFontSpec(cfgNormalFont);
  TChangeFontDlg::PickFont = [](platform::TFont& f,
                                const std::function<void(const platform::TFont&)>& apply) {
    platform::TFont applied = f;
    applied.Size = 21;
    EXPECT_TRUE(apply);
    if (apply) apply(applied);
    return false;  // the font dialog is then cancelled
  };
  TChangeFontDlg dlg;
  dlg.Fill();
  dlg.EditFont(0, 5);
  platform::TFont ref;
  ApplyFontSetting(cfgECRefFont, &ref);
  EXPECT_EQ(ref.Size, 21);
  EXPECT_EQ(GetSettingFontSpec(cfgNormalFont), normal);
}

TEST_F(ConfigWindowsTest, RtfUnitsConvertBothWaysAndDroppedFacesKeepTheirSize) {
  TChangeFontDlg dlg;
  RtfLayout = TRtfLayout{};
  dlg.Fill();
  dlg.aseRTFPrintWidth->setValue(6.5);
  dlg.coRTFPWUnit->setCurrentIndex(1);
  // 6.5 in. = 16.51 cm, shown with 1 decimal: 16.5.
  EXPECT_EQ(dlg.coRTFBLUnit->currentIndex(), 1);
  EXPECT_NEAR(dlg.aseRTFPrintWidth->value(), 16.5, 1e-9);
  dlg.coRTFBLUnit->setCurrentIndex(0);
  // 16.5 cm / 2.54 = 6.496..., shown with 2 decimals: 6.50.
  EXPECT_NEAR(dlg.aseRTFPrintWidth->value(), 6.5, 1e-9);
  dlg.BufferFont[8] = platform::TFont{"DejaVu Sans", 9};
  dlg.BufferFont[0] = platform::TFont{"Arial", 11};
  dlg.DropFace(8, 0);
  EXPECT_EQ(dlg.BufferFont[0].Name, "DejaVu Sans");
  EXPECT_EQ(dlg.BufferFont[0].Size, 11);
}

}  // namespace

// The firm's heading typed into the designer is the heading printing uses,
// and stays so after a clean exit and a new start: the user's settings file
// names it. Tried as a new user has the program: with and without the sample
// heading installed in the shared folder.
TEST_F(ConfigWindowsTest, TheDesignersHeadingIsTheOnePrintingUsesAfterARestart) {
  for (const bool sampleInstalled : {false, true}) {
    SCOPED_TRACE(sampleInstalled ? "sample installed" : "no sample");
    const std::string firm = sampleInstalled ? "Jones Structures" : "Smith Structural Ltd";
    if (sampleInstalled) {
      platform::TStringList lines;
      DefaultHeadingLines(lines);
      std::string text;
      for (const std::string& l : lines.Lines()) text += l + "\n";
      std::filesystem::create_directories(HeadingsFolder());
      testenv::WriteText(HeadingsFolder() + "/SampleHeading1.svg", text);
      // A start that finds it, as an installed program's first start does.
      Restart();
    }
    testui::OnModal([&firm](QWidget* w) {
      auto* d = qobject_cast<THeadingDesigner*>(w);
      ASSERT_NE(d, nullptr);
      bool found = false;
      for (int i = 0; i < d->lbItems->count() && !found; ++i)
        if (d->lbItems->item(i)->text().startsWith("Text: Substitute your name") ||
            d->lbItems->item(i)->text().startsWith("Text: Smith")) {
          d->SelectItem(i);
          found = true;
        }
      ASSERT_TRUE(found);
      d->edCaption->selectAll();
      QTest::keyClicks(d->edCaption, QString::fromStdString(firm));
      QTest::mouseClick(d->btOK, Qt::LeftButton);
    });
    win->Action("acConfigHeading")->trigger();
    testenv::SettleEvents();
    ASSERT_TRUE(HeadsWith(DefaultHeading(), firm)) << "not the heading in use";
    // The user setup looked at and left with OK, as a new user does.
    testui::OnModal([](QWidget* d) {
      if (auto* ok = d->findChild<QPushButton*>("btOK")) ok->click();
    });
    win->Action("mngUserSetup")->trigger();
    testenv::SettleEvents();
    ASSERT_TRUE(HeadsWith(DefaultHeading(), firm)) << "the user setup changed the heading in use";

    Restart();
    EXPECT_FALSE(DefaultHeadingFile.empty());
    const std::string saved = testenv::ReadText(UserIniPath());
    EXPECT_EQ(saved.find("PageHeading=\r"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("PageHeading=\n"), std::string::npos) << saved;
    EXPECT_TRUE(HeadsWith(DefaultHeading(), firm)) << "lost on restart: " << DefaultHeadingFile;
  }
}
