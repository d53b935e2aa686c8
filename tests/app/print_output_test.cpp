// Printing a project as a new user does, in the running program: the sheets
// to print chosen in their dialog, Print Project saved as PDF files where no
// printer is installed, and what lands on the PDF pages (read back with
// poppler's pdftotext).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beam/beam.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/item_list.h"
#include "model/sheet_layout.h"
#include "model/ui/print_project_list.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/viewer.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "platform/user_interaction.h"
#include "splices/splice_part.h"
#include "support/main_win_start.h"
#include "support/modal.h"
#include "support/pdf_pictures.h"
#include "support/program_fixture.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

// The splices project: item 1 a steel beam with a flange plate splice, item 2
// a stand-alone flange plate splice, item 3 a stand-alone end plate splice.
const std::string SplicesProject = LINTORA_TEST_FIXTURES "/../../docs/screenshots/splices.zvb";

class PrintOutput : public testenv::ProgramTest {
protected:
  platform::ScopedClock clock{platform::LocalTime{2026, 12, 14, 9, 30, 0, 0}};
  platform::ScopedDesktop desktop;
  std::unique_ptr<TMainWin> win;

  void SetUp() override {
    std::vector<std::string> faces;
    for (const QString& f : QFontDatabase::families()) faces.push_back(f.toStdString());
    desktop.SetFontFaces(faces);
    desktop.SetPrinters(platform::PrinterList{});
    fs::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", home.root + "/bin/steel_sections.sdf",
                  fs::copy_options::overwrite_existing);
    const std::string copy = home.root + "/splices.zvb";
    fs::copy_file(SplicesProject, copy, fs::copy_options::overwrite_existing);
    ResetItemListState();
    win = std::make_unique<TMainWin>(nullptr, std::vector<std::string>{copy});
    SetSettingBool(cfgShowStartupDialog, false);
    SetSettingBool(cfgExitPrompt, false);
    SetSettingStr(cfgPdfFolder, home.root + "/pdf");
    win->show();
    for (int i = 0; i < 200 && !win->FirstActivationDone(); ++i) QApplication::processEvents();
    ASSERT_TRUE(win->FirstActivationDone());
    testenv::SettleEvents();
    ASSERT_EQ(ItemListInstance().Count(), 3);
  }
  void TearDown() override {
    win.reset();
    ResetItemListState();
  }

  static TBaseItem& Item(int N) { return *ItemListInstance().Items(N - 1); }

  static int MarkedSheets() { return static_cast<int>(MarkedSheetJobs("splices", smPdf).size()); }
};

// The sheets-to-print dialog starts from what Print Project will print: the
// stand-alone splices, marked from the start, are ticked, and OK untouched
// leaves every sheet marked.
TEST_F(PrintOutput, TheSheetsToPrintStartFromWhatWillPrint) {
  const int before = MarkedSheets();
  ASSERT_GE(before, 3);
  for (int n : {2, 3}) ASSERT_GT(Item(n).PrtPrjOps, 0) << "item " << n;
  testui::OnModal([this](QWidget* w) {
    auto* d = qobject_cast<TPrintChoicesDialog*>(w);
    ASSERT_NE(d, nullptr);
    for (int n : {2, 3}) {
      // One box for the splice's one sheet, ticked as it will print.
      std::vector<QCheckBox*> boxes;
      for (int k = 0; k <= 9; ++k)
        if (QCheckBox* b = d->Choice(Item(n).Id(), 1 << k)) boxes.push_back(b);
      ASSERT_EQ(boxes.size(), 1u) << "item " << n;
      EXPECT_TRUE(boxes[0]->isChecked()) << "item " << n;
    }
    d->accept();
  });
  EditPrintChoices(win.get());
  testenv::SettleEvents();
  EXPECT_EQ(MarkedSheets(), before);

  // Unticked, a splice leaves the list; ticked again, it prints its sheet.
  for (bool tick : {false, true}) {
    testui::OnModal([this, tick](QWidget* w) {
      auto* d = qobject_cast<TPrintChoicesDialog*>(w);
      ASSERT_NE(d, nullptr);
      for (int k = 0; k <= 9; ++k)
        if (QCheckBox* b = d->Choice(Item(3).Id(), 1 << k)) b->setChecked(tick);
      d->accept();
    });
    EditPrintChoices(win.get());
    testenv::SettleEvents();
    EXPECT_EQ(MarkedSheets(), tick ? before : before - 1);
  }
  const std::vector<TSheetJob> jobs = MarkedSheetJobs("splices", smPdf);
  ASSERT_FALSE(jobs.empty());
  EXPECT_EQ(jobs.back().Heading.ItemNo, 3);
  EXPECT_EQ(jobs.back().Lines, ItemSheetLines(Item(3), 0));
}

// Print Project without a printer, saved as PDF files: every ticked sheet
// of the beam (its calculation and its splice) is in the beam's one file,
// page after page, and each splice item has its own.
TEST_F(PrintOutput, SaveAsPdfKeepsEveryTickedSheetOfAnItem) {
  if (!pdftest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  testui::OnModal([this](QWidget* w) {
    auto* d = qobject_cast<TPrintChoicesDialog*>(w);
    ASSERT_NE(d, nullptr);
    // The steel calculation and the splice of the beam.
    for (int op : {4, 32}) {
      QCheckBox* b = d->Choice(Item(1).Id(), op);
      ASSERT_NE(b, nullptr) << op;
      b->setChecked(true);
    }
    d->accept();
  });
  EditPrintChoices(win.get());
  testenv::SettleEvents();
  ASSERT_EQ(Item(1).PrtPrjOps & 36, 36);

  win->Action("acProjectPrintProject")->trigger();
  testenv::SettleEvents();
  ASSERT_NE(testenv::ItemViewer(WinNoPrintProject), nullptr);
  ASSERT_EQ(win->ActiveChild(), testenv::ItemViewer(WinNoPrintProject));
  ui.AnswerBox(100);  // "Save as PDF"
  win->Action("acFilePrint")->trigger();
  testenv::SettleEvents();
  ASSERT_FALSE(ui.taskDialogs.empty());
  EXPECT_EQ(ui.taskDialogs.back().Title, "No printer is installed on this computer");

  const std::string beam = home.root + "/pdf/splices - Item 1.pdf";
  ASSERT_TRUE(fs::exists(beam));
  const std::string text = pdftest::PdfText(beam);
  // The steel beam calculation, then the splice sheet.
  const auto calc = text.find("Design moment"), splice = text.find("Splice moment resistance");
  EXPECT_NE(calc, std::string::npos) << text;
  EXPECT_NE(splice, std::string::npos) << text;
  EXPECT_LT(calc, splice);
  for (int n : {2, 3})
    EXPECT_TRUE(fs::exists(home.root + "/pdf/splices - Item " + std::to_string(n) + ".pdf")) << n;
  for (const auto& b : ui.boxes) EXPECT_NE(b.Title, "PDF error") << b.Text;
}

// No line of a printed sheet runs over the border: the flange plate splice
// sheet, whose bolt group lines are longer than the text width, keeps every
// word within the right margin (A4 595.3 pt less 12 mm, 34.0 pt).
TEST_F(PrintOutput, TheSpliceSheetStaysWithinTheBorder) {
  if (!pdftest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string pdf = home.root + "/fp.pdf";
  ASSERT_TRUE(WriteSheetPdf(ItemSheetJob(Item(2), 0, "splices", smPdf), pdf));
  const std::vector<pdftest::PdfWord> words = pdftest::PdfWords(pdf);
  ASSERT_FALSE(words.empty());
  const double right = 595.28 - 12 / 25.4 * 72;
  bool found = false;
  for (const pdftest::PdfWord& w : words) {
    found = found || w.Text == "241";
    EXPECT_LE(w.Box.Right, right + 0.5) << w.Text << " on page " << w.Page;
  }
  EXPECT_TRUE(found);
}

// The window of a beam's splice prints and saves the splice: Save as PDF
// from its own menu, Print from its own menu and from the toolbar (no
// printer: "Save as PDF") each write the splice sheet to a file of its own,
// and the beam's file, saved before from the beam's window, stays as it was.
TEST_F(PrintOutput, TheBeamsSpliceWindowPrintsAndSavesTheSplice) {
  if (!pdftest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  auto* beam = dynamic_cast<TBeam*>(&Item(1));
  ASSERT_NE(beam, nullptr);
  TBaseSplice* splice = BeamSplice(beam->Id());
  ASSERT_NE(splice, nullptr);
  auto saveFromMenu = [](TViewer* v) {
    for (QAction* a : v->MainMenu()->actions())
      if (a->text() == "Save as PD&F ...") {
        a->trigger();
        return true;
      }
    return false;
  };

  // The beam's own file, from the beam's window.
  beam->StlDisp(doDefault);
  testenv::SettleEvents();
  auto* steel = qobject_cast<TViewer*>(win->ActiveChild());
  ASSERT_NE(steel, nullptr);
  ASSERT_EQ(steel->Content(), vcStlBeam);
  ASSERT_TRUE(saveFromMenu(steel));
  const std::string beamFile = home.root + "/pdf/splices - Item 1.pdf";
  ASSERT_TRUE(fs::exists(beamFile));
  const std::string beamText = pdftest::PdfText(beamFile);
  ASSERT_NE(beamText.find("Beam calculation to BS EN1993"), std::string::npos) << beamText;
  const auto beamTime = fs::last_write_time(beamFile);

  splice->Disp(true);
  testenv::SettleEvents();
  auto* v = qobject_cast<TViewer*>(win->ActiveChild());
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->Content(), vcBeamSplice);
  const std::string spliceFile = home.root + "/pdf/splices - Item 1 - Splice(s).pdf";
  auto expectTheSplice = [&](const char* How) {
    SCOPED_TRACE(How);
    ASSERT_TRUE(fs::exists(spliceFile));
    const std::string text = pdftest::PdfText(spliceFile);
    EXPECT_NE(text.find("Flange plate splice calculation"), std::string::npos) << text;
    EXPECT_EQ(text.find("Beam calculation to BS EN1993"), std::string::npos) << text;
    EXPECT_EQ(fs::last_write_time(beamFile), beamTime);
    EXPECT_EQ(pdftest::PdfText(beamFile), beamText);
    fs::remove(spliceFile);
  };
  ASSERT_TRUE(saveFromMenu(v));
  expectTheSplice("Save as PDF from the window's menu");

  ui.AnswerBox(100);  // "Save as PDF": no printer is installed
  win->Action("acFilePrint")->trigger();
  testenv::SettleEvents();
  expectTheSplice("Print on the toolbar");

  bool printed = false;
  for (QAction* a : v->MainMenu()->actions())
    if (a->text() == "&Print ...") {
      ui.AnswerBox(100);
      a->trigger();
      testenv::SettleEvents();
      printed = true;
    }
  ASSERT_TRUE(printed);
  expectTheSplice("Print in the window's menu");
  for (const auto& b : ui.boxes) EXPECT_NE(b.Title, "PDF error") << b.Text;
}

}  // namespace
