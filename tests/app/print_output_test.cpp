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
// The openings project: item 1 a steel beam with three web openings.
const std::string OpeningsProject = LINTORA_TEST_FIXTURES "/../../docs/screenshots/openings.zvb";

class PrintOutput : public testenv::ProgramTest {
protected:
  platform::ScopedClock clock{platform::LocalTime{2026, 12, 14, 9, 30, 0, 0}};
  platform::ScopedDesktop desktop;
  std::unique_ptr<TMainWin> win;

  virtual std::string ProjectFile() const { return SplicesProject; }
  virtual int ItemCount() const { return 3; }

  void SetUp() override {
    std::vector<std::string> faces;
    for (const QString& f : QFontDatabase::families()) faces.push_back(f.toStdString());
    desktop.SetFontFaces(faces);
    desktop.SetPrinters(platform::PrinterList{});
    fs::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", home.root + "/bin/steel_sections.sdf",
                  fs::copy_options::overwrite_existing);
    const std::string copy = home.root + "/" + fs::path(ProjectFile()).filename().string();
    fs::copy_file(ProjectFile(), copy, fs::copy_options::overwrite_existing);
    ResetItemListState();
    win = std::make_unique<TMainWin>(nullptr, std::vector<std::string>{copy});
    SetSettingBool(cfgShowStartupDialog, false);
    SetSettingBool(cfgExitPrompt, false);
    SetSettingStr(cfgPdfFolder, home.root + "/pdf");
    win->show();
    for (int i = 0; i < 200 && !win->FirstActivationDone(); ++i) QApplication::processEvents();
    ASSERT_TRUE(win->FirstActivationDone());
    testenv::SettleEvents();
    ASSERT_EQ(ItemListInstance().Count(), ItemCount());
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

// Save as PDF from the Print Project window writes what Print Project
// prints: the list, then every ticked sheet, in one file, and a box the user
// closes says where it went; saved again, the file it replaces goes to the
// desktop trash.
TEST_F(PrintOutput, PrintProjectSavesTheListAndEveryTickedSheet) {
  if (!pdftest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  win->Action("acProjectPrintProject")->trigger();
  testenv::SettleEvents();
  TViewer* list = testenv::ItemViewer(WinNoPrintProject);
  ASSERT_NE(list, nullptr);
  const int sheets = MarkedSheets();
  ASSERT_GE(sheets, 2);
  auto save = [&] {
    for (QAction* a : list->MainMenu()->actions())
      if (a->text() == "Save as PD&F ...") {
        a->trigger();
        testenv::SettleEvents();
        return true;
      }
    return false;
  };
  ASSERT_TRUE(save());
  const std::string file = home.root + "/pdf/splices - Print Project.pdf";
  ASSERT_TRUE(fs::exists(file));
  const std::string text = pdftest::PdfText(file);
  // The list first, then the sheets of items 2 and 3 in order.
  const auto listAt = text.find("marked for printing");
  const auto fp = text.find("Flange plate splice calculation"),
             ep = text.find("End plate splice calculation");
  EXPECT_NE(listAt, std::string::npos) << text;
  EXPECT_NE(fp, std::string::npos) << text;
  EXPECT_NE(ep, std::string::npos) << text;
  EXPECT_LT(listAt, fp);
  EXPECT_LT(fp, ep);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "PDF file saved");
  EXPECT_EQ(ui.boxes.back().Text, std::to_string(sheets + 1) + " sheets saved in one PDF file:\n" + file);
  EXPECT_EQ(ui.boxes.back().Footer, "");

  ASSERT_TRUE(save());
  EXPECT_TRUE(fs::exists(home.root + "/home/.local/share/Trash/files/splices - Print Project.pdf"));
  EXPECT_EQ(ui.boxes.back().Text, std::to_string(sheets + 1) + " sheets saved in one PDF file:\n" + file);
  EXPECT_EQ(ui.boxes.back().Footer, "The file it replaced is in the trash");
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

class PrintBeamParts : public PrintOutput {
protected:
  std::string ProjectFile() const override { return OpeningsProject; }
  int ItemCount() const override { return 1; }
};

// The openings' window and the timber alternative's window of a beam print
// their own sheets to files of their own, and the beam's file, saved before
// from the beam's window, stays as it was.
TEST_F(PrintBeamParts, TheOpeningsAndTimberWindowsPrintTheirOwnSheets) {
  if (!pdftest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  auto* beam = dynamic_cast<TBeam*>(&Item(1));
  ASSERT_NE(beam, nullptr);
  ASSERT_GT(beam->OpeningCount(), 0);

  // Print on the toolbar, answered "Save as PDF": no printer is installed.
  auto printActive = [this] {
    ui.AnswerBox(100);
    win->Action("acFilePrint")->trigger();
    testenv::SettleEvents();
  };
  beam->StlDisp(doDefault);
  testenv::SettleEvents();
  ASSERT_NE(qobject_cast<TViewer*>(win->ActiveChild()), nullptr);
  printActive();
  const std::string beamFile = home.root + "/pdf/openings - Item 1.pdf";
  ASSERT_TRUE(fs::exists(beamFile));
  const std::string beamText = pdftest::PdfText(beamFile);
  ASSERT_NE(beamText.find("Beam calculation to BS EN1993"), std::string::npos) << beamText;
  const auto beamTime = fs::last_write_time(beamFile);
  auto expectOnly = [&](const std::string& File, const char* Has, const char* HasNot) {
    ASSERT_TRUE(fs::exists(File)) << File;
    const std::string text = pdftest::PdfText(File);
    EXPECT_NE(text.find(Has), std::string::npos) << text;
    EXPECT_EQ(text.find(HasNot), std::string::npos) << text;
    EXPECT_EQ(fs::last_write_time(beamFile), beamTime);
    EXPECT_EQ(pdftest::PdfText(beamFile), beamText);
  };

  beam->HoleList()->Disp(true);
  testenv::SettleEvents();
  QWidget* openings = win->ActiveChild();
  ASSERT_NE(openings, nullptr);
  ASSERT_TRUE(openings->property("Printable").toBool());
  printActive();
  expectOnly(home.root + "/pdf/openings - Item 1 - Beam web opening(s).pdf", "Web opening 1",
             "Beam calculation to BS EN1993");

  beam->SetWhat(whStlTimBeam);
  beam->TimDisp(doDefault);
  testenv::SettleEvents();
  ASSERT_NE(qobject_cast<TViewer*>(win->ActiveChild()), nullptr);
  printActive();
  expectOnly(home.root + "/pdf/openings - Item 1 - Timber beam calculation.pdf", "Timber beam calculation",
             "Beam calculation to BS EN1993");
  for (const auto& b : ui.boxes) EXPECT_NE(b.Title, "PDF error") << b.Text;
}

}  // namespace
