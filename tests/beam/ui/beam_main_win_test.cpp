// A loads-only beam in the running main window, driven as a user would: added
// from the menu, given loads, its sheet, analysis table and diagrams opened
// from the viewers' menus and closed again; and its sheet printed to PDF.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "beam/beam.h"
#include "beam/ui/main_win_beam.h"
#include "beam_ui_registries.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "loads/ui/diagram_window.h"
#include "loads/ui/main_win_loads.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "model/ui/print_project_list.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/viewer.h"
#include "platform/bitmap_canvas.h"
#include "platform/message_carrier.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "platform/user_interaction.h"
#include "sections/steel_tables.h"
#include "sections/ui/main_win_sections.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/pdf_pictures.h"
#include "support/test_env.h"

namespace {

using testui::argc;
using testui::argv;

class BeamMainWinTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterItemsWithMainWin();
    RegisterSectionsWithMainWin();
    RegisterLoadsWithMainWin();
    RegisterBeamWithMainWin();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    win.reset();
    beamuitest::ForgetBeamEditorRegistrations();
    UnregisterBeamItems();
    ClearMainWinParts();
  }

  // Lets queued messages and events run, as the event loop would.
  static void Settle() { testenv::SettleEvents(); }

  static TViewer* Viewer(int WinNo) { return testenv::ItemViewer(WinNo); }

  void Activate(QWidget* Form) {
    QMdiSubWindow* frame = nullptr;
    for (QMdiSubWindow* s : win->MdiArea()->subWindowList())
      if (s->widget() == Form || s == Form->parentWidget()) frame = s;
    ASSERT_NE(frame, nullptr);
    win->MdiArea()->setActiveSubWindow(frame);
    Settle();
  }

  // Chooses the entry of the viewer's menu as a user would.
  void Choose(TViewer& V, const std::string& Caption) {
    Activate(&V);
    QAction* found = nullptr;
    for (QAction* a : V.MainMenu()->actions())
      if (a->text().toStdString() == Caption) found = a;
    ASSERT_NE(found, nullptr) << Caption;
    found->trigger();
    Settle();
  }

  static bool Holds(const platform::TStringList& Lines, const std::string& Text) {
    for (const std::string& l : Lines.Lines())
      if (l.find(Text) != std::string::npos) return true;
    return false;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

// 6 m span, 5 kN/m dead and 3 kN/m imposed: R1 = R2 = 1.35 x 15 + 1.5 x 9 =
// 33.75 kN (6.10); M max = 11.25 x 36 / 8 = 50.625 kNm, written 50.6.
TEST_F(BeamMainWinTest, AUserAddsABeamAndOpensItsSheetTableAndDiagrams) {
  win->Action("acProjectAddLoadsOnlyBeam")->trigger();
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 1);
  auto* beam = dynamic_cast<TBeam*>(ItemListInstance().Items(0));
  ASSERT_NE(beam, nullptr);
  const int winNo = beam->WinNo();
  TViewer* loads = Viewer(winNo);
  ASSERT_NE(loads, nullptr);
  EXPECT_EQ(loads->Caption(), "ITEM 1: BEAM LOADS");

  // The loads, given through the item's data as the editor gives them.
  beam->SetLocation("Ground floor B1");
  beam->Loads().SetSpan(6);
  beam->Loads().AddLoad({'U', duDead, "Slab", "5", "", "", ""});
  beam->Loads().AddLoad({'U', duQA, "Floor", "3", "", "", ""});
  SendToMainForm(WM_APP_ITEMCHANGED, beam->Id());
  Settle();
  ASSERT_EQ(Viewer(winNo), loads);
  EXPECT_TRUE(Holds(loads->TextLines(), "Maximum B.M. = 50.6 kNm (6.10) at 3.00 m. from R1"));
  EXPECT_TRUE(Holds(loads->TextLines(), "33.75"));

  Choose(*loads, "Show anal&ysis");
  TViewer* table = Viewer(winNo + 2);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Caption(), "1: BEAM ANALYSIS");
  EXPECT_TRUE(Holds(table->TextLines(), "<!>3.000<!>50.63<!>"));

  Choose(*table, "Loading diagram");
  TChartForm* loadDiagram = FindChartForm(winNo + 6, true);
  ASSERT_NE(loadDiagram, nullptr);

  Choose(*loads, "BM && SF diagram");
  TChartForm* bmsf = FindChartForm(winNo + 7, false);
  ASSERT_NE(bmsf, nullptr);

  Choose(*table, "Show loads");
  EXPECT_EQ(win->ActiveChild(), loads);

  // Closed, each window goes.
  for (int offset : {7, 6, 2, 0}) SendToMainForm(WM_APP_CLOSEWINDOWS, 0, winNo + offset);
  Settle();
  EXPECT_EQ(Viewer(winNo), nullptr);
  EXPECT_EQ(Viewer(winNo + 2), nullptr);
  EXPECT_EQ(FindChartForm(winNo + 6, true), nullptr);
  EXPECT_EQ(FindChartForm(winNo + 7, false), nullptr);
}

TEST_F(BeamMainWinTest, CopyingTextSaysSoOnlyWhenTextWasCopied) {
  win->Action("acProjectAddLoadsOnlyBeam")->trigger();
  Settle();
  TViewer* loads = Viewer(ItemListInstance().Items(0)->WinNo());
  ASSERT_NE(loads, nullptr);
  ui.flashes.clear();
  Activate(loads);
  SendToMainForm(WM_APP_ITEMCOMMAND, WM_APP_COPYPLAINTEXT, 0);
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].Line1, "Text copied to clipboard");
  SendToMainForm(WM_APP_CLOSEWINDOWS, 0, loads->Tag());
  Settle();
  ui.flashes.clear();
  SendToMainForm(WM_APP_COPYPLAINTEXT);
  EXPECT_TRUE(ui.flashes.empty());
}

// Print Project opens the list of what it will print; its Add/remove entry
// offers every sheet the item can print, and the list then prints just the
// sheets chosen. The beam's editor is open when the list opens: the edit that
// makes the editor follow the active item is meant for the beam's window and
// must not open the list's choices dialog (a modal that would wait here).
TEST_F(BeamMainWinTest, PrintProjectListsTheMarkedSheetsAndTheirChoices) {
  win->Action("acProjectAddLoadsOnlyBeam")->trigger();
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 1);
  TBaseItem* beam = ItemListInstance().Items(0);
  ProjectInfo.PrtPrjIncSummary = false;

  const std::size_t boxesBefore = ui.boxes.size();
  win->Action("acProjectPrintProject")->trigger();
  Settle();
  TViewer* list = Viewer(WinNoPrintProject);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(win->ActiveChild(), list);
  EXPECT_EQ(list->Caption(), "Print Project");
  EXPECT_TRUE(Holds(list->TextLines(), "The sheet listed below has been marked for printing:"));
  EXPECT_TRUE(Holds(list->TextLines(), "<e>Beam loads only"));
  // Opening the list prints nothing yet.
  EXPECT_EQ(ui.boxes.size(), boxesBefore);

  // A loads-only beam prints its heading page or its loads sheet; nothing else is offered.
  {
    TPrintChoicesDialog d(win.get());
    ASSERT_NE(d.Choice(beam->Id(), 2), nullptr);
    ASSERT_NE(d.Choice(beam->Id(), 1), nullptr);
    EXPECT_TRUE(d.Choice(beam->Id(), 2)->isChecked());
    EXPECT_FALSE(d.Choice(beam->Id(), 1)->isChecked());
    EXPECT_EQ(d.Choice(beam->Id(), 4), nullptr);
    d.Choice(beam->Id(), 1)->setChecked(true);
    d.SummaryChoice()->setChecked(true);
    EXPECT_TRUE(d.Apply());
    ItemListInstance().ShowPrtPrjList();
    Settle();
  }
  EXPECT_EQ(beam->PrtPrjOps, 3);
  EXPECT_TRUE(ProjectInfo.PrtPrjIncSummary);
  list = Viewer(WinNoPrintProject);
  ASSERT_NE(list, nullptr);
  // Summary, heading page and loads sheet.
  EXPECT_TRUE(Holds(list->TextLines(), "The 3 sheets listed below have been marked for printing:"));
  EXPECT_TRUE(Holds(list->TextLines(), "<e>Page heading only"));

  struct Case {
    int ops;
    bool summary;
    std::vector<std::string> titles;
  };
  for (const Case& c : {Case{2, false, {"Item 1"}}, Case{3, true, {"Project summary", "Item 1", "Item 1"}},
                        Case{0, true, {"Project summary"}}}) {
    beam->PrtPrjOps = c.ops;
    ProjectInfo.PrtPrjIncSummary = c.summary;
    const std::vector<TSheetJob> jobs = MarkedSheetJobs("Test project", smPdf);
    std::vector<std::string> titles;
    for (const TSheetJob& j : jobs)
      titles.push_back(j.Heading.ItemNo > 0 ? "Item " + std::to_string(j.Heading.ItemNo)
                                            : j.Heading.ItemTitle);
    EXPECT_EQ(titles, c.titles) << c.ops;
  }
  ProjectInfo.PrtPrjIncSummary = false;
}

using pdftest::HavePdfToText;

// The sheet through the output engine: the reactions (33.75 kN, worked above)
// and the maximum moment (50.6 kNm) are text in the PDF.
TEST_F(BeamMainWinTest, TheSheetPrintsToPdfWithItsResults) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  auto* beam = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whLdOnlyBeam));
  ASSERT_NE(beam, nullptr);
  beam->SetLocation("Ground floor B1");
  beam->Loads().SetSpan(6);
  beam->Loads().AddLoad({'U', duDead, "Slab", "5", "", "", ""});
  beam->Loads().AddLoad({'U', duQA, "Floor", "3", "", "", ""});
  beam->SetEdited(true);
  const std::string pdf = home.root + "/beam.pdf";
  ASSERT_TRUE(WriteSheetPdf(ItemSheetJob(*beam, 0, "Test project", smPdf), pdf));
  const std::string text = pdftest::PdfText(pdf, true);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("Maximum B.M. = 50.6 kNm (6.10)"), std::string::npos) << text;
  EXPECT_NE(text.find("33.75"), std::string::npos) << text;
  EXPECT_NE(text.find("Ground floor B1"), std::string::npos) << text;
}

// The loads sheet's print options put the diagrams on the printed sheet: each
// one asked for is a picture in the PDF, across the text width, and none
// appears unless asked for.
TEST_F(BeamMainWinTest, TheDiagramsThePrintOptionsAskForArePrintedWithTheSheet) {
  if (!pdftest::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  platform::InstallQtBitmapCanvas();
  auto* beam = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whLdOnlyBeam));
  ASSERT_NE(beam, nullptr);
  beam->Loads().SetSpan(6);
  beam->Loads().AddLoad({'U', duDead, "Slab", "5", "", "", ""});
  beam->Loads().AddLoad({'P', duQA, "Post", "20", "2", "", ""});
  struct Case {
    bool load, bmsf;
    std::size_t pictures;
  };
  for (const Case c :
       {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}}) {
    SCOPED_TRACE(std::to_string(c.load) + "/" + std::to_string(c.bmsf));
    beam->Loads().SetPrintLoadDiagram(c.load);
    beam->Loads().SetPrintBMSFDiagram(c.bmsf);
    beam->SetEdited(true);
    const std::string pdf =
        home.root + "/diagrams" + std::to_string(c.load) + std::to_string(c.bmsf) + ".pdf";
    ASSERT_TRUE(WriteSheetPdf(ItemSheetJob(*beam, 0, "Test project", smPdf), pdf));
    const std::vector<pdftest::PdfImage> images = pdftest::PdfImages(pdf);
    ASSERT_EQ(images.size(), c.pictures);
    // Across the text width: A4 less the heading's margins, asked at 96 pixels an inch.
    for (const auto& im : images) {
      EXPECT_GT(im.Width, 600);
      EXPECT_GT(im.Height, 120);
    }
  }
  platform::InstallBitmapCanvasMaker({});
}

// ---- The main window's answers about the active window, its texts and the catalogue

std::string Text(unsigned Msg, platform::WPARAM W = 0) {
  std::string s;
  SendToMainFormGetStr(Msg, W, s);
  return s;
}

TEST_F(BeamMainWinTest, ActiveItemPrintOptionsAndTexts) {
  // Nothing open: no active item, and print options 1.
  EXPECT_EQ(SendToMainForm(WM_APP_GETACTIVEITEMID), 0);
  EXPECT_EQ(SendToMainForm(WM_APP_GETVALIDPRTOPS, 0), 1);
  EXPECT_EQ(Text(WM_APP_GETVERSIONTEXT), "Lintora 3.21");
  EXPECT_EQ(Text(WM_APP_GETPROJECTFILENAME), "");

  win->Action("acProjectAddLoadsOnlyBeam")->trigger();
  Settle();
  TBaseItem* beam = ItemListInstance().Items(0);
  TViewer* loads = Viewer(beam->WinNo());
  ASSERT_NE(loads, nullptr);
  Activate(loads);
  EXPECT_EQ(SendToMainForm(WM_APP_GETACTIVEITEMID), beam->Id());
  EXPECT_EQ(SendToMainForm(WM_APP_GETVALIDPRTOPS, 0), beam->ValidPrtOps());
  EXPECT_EQ(SendToMainForm(WM_APP_GETVALIDPRTOPS, beam->Id()), beam->ValidPrtOps());
  EXPECT_EQ(SendToMainForm(WM_APP_GETVALIDPRTOPS, 999), 1);
  EXPECT_EQ(Text(WM_APP_GETPRINTOPTIONTEXT, 0), "Page heading only");
  EXPECT_EQ(Text(WM_APP_GETPRINTOPTIONTEXT, 1), "Loads only");
  EXPECT_EQ(Text(WM_APP_GETPRINTOPTIONTEXT, 3), "Steel beam analysis");
}

TEST_F(BeamMainWinTest, CopyAsRtfPutsTheSheetOnTheClipboard) {
  win->Action("acProjectAddLoadsOnlyBeam")->trigger();
  Settle();
  auto* beam = dynamic_cast<TBeam*>(ItemListInstance().Items(0));
  ASSERT_NE(beam, nullptr);
  beam->Loads().SetSpan(6);
  beam->Loads().AddLoad({'U', duDead, "Slab", "5", "", "", ""});
  SendToMainForm(WM_APP_ITEMCHANGED, beam->Id());
  Settle();
  TViewer* loads = Viewer(beam->WinNo());
  ASSERT_NE(loads, nullptr);
  Activate(loads);
  ui.flashes.clear();
  SendToMainForm(WM_APP_ITEMCOMMAND, WM_APP_COPYASRTF, loads->Tag());
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat("text/rtf"));
  const std::string rtf = data->data("text/rtf").toStdString();
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  // 1.35 x 5 kN/m x 6^2 / 8 = 30.375 kNm, written 30.4; mm squared as \u178.
  EXPECT_NE(rtf.find("Maximum B.M. = 30.4 kNm (6.10) at 3.00 m. from R1\\par"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("N/mm\\u178?"), std::string::npos) << rtf;
  EXPECT_NE(data->text().toStdString().find("Maximum B.M. = 30.4 kNm"), std::string::npos);
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].Line1, "Text copied to clipboard");
}

TEST_F(BeamMainWinTest, FamilyNamesAndCodesByPosition) {
  const std::string kept = LoadedSecTypes;
  LoadedSecTypes = "BC";
  SetSettingStr(cfgSteelSectionTypes, "C");
  EXPECT_EQ(Text(WM_APP_GETFAMILYCODE, 1), SectionFamilyCode('B'));
  EXPECT_EQ(Text(WM_APP_GETFAMILYNAME, 2), SectionFamilyName('C'));
  EXPECT_EQ(Text(WM_APP_GETFAMILYCODE, 3), "");
  EXPECT_EQ(Text(WM_APP_GETFAMILYCODE, 0), "");
  // Only the low byte counts: 0x101 is entry 1.
  EXPECT_EQ(Text(WM_APP_GETFAMILYCODE, 0x101), SectionFamilyCode('B'));
  EXPECT_EQ(Text(WM_APP_GETOFFEREDFAMILYCODE, 1), SectionFamilyCode('C'));
  EXPECT_EQ(Text(WM_APP_GETOFFEREDFAMILYNAME, 1), SectionFamilyName('C'));
  EXPECT_EQ(Text(WM_APP_GETOFFEREDFAMILYNAME, 2), "");
  LoadedSecTypes = kept;
}

TEST_F(BeamMainWinTest, DiagramPrintsIgnoreItemsOfOtherKinds) {
  EXPECT_EQ(SendToMainForm(WM_APP_PRINTBMDIAGRAM, 42), 0);
  EXPECT_EQ(SendToMainForm(WM_APP_PRINTOPENINGDIAGRAM, 42), 0);
}

}  // namespace
