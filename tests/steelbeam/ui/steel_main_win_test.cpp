// A steel beam in the running main window: the section picker opened from
// the beam's sheet, a section and two members side by side chosen, and the
// sheet following; the section table viewer in each order; the sheet printed
// to PDF.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "beam/beam.h"
#include "beam/ui/main_win_beam.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "loads/ui/main_win_loads.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/viewer.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "sections/ui/main_win_sections.h"
#include "sections/ui/section_picker.h"
#include "sections/ui/section_table_viewer.h"
#include "steelbeam/steel_beam_data.h"
#include "steelbeam/steel_beam_part.h"
#include "steelbeam/ui/main_win_steelbeam.h"
#include "steelbeam/ui/web_opening_window.h"
#include "steelbeam/web_opening_part.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/modal.h"
#include "support/pdf_pictures.h"
#include "support/test_env.h"

namespace {

class SteelMainWinTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterItemsWithMainWin();
    RegisterSectionsWithMainWin();
    RegisterLoadsWithMainWin();
    RegisterBeamWithMainWin();
    RegisterSteelBeamWithMainWin();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    ASSERT_GT(SteelSectionCount(), 100);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TSteelDataForm*>(w)) w->close();
    win.reset();
    UnregisterBeamItems();
    UnregisterSteelBeamDesign();
    ClearMainWinParts();
  }

  static void Settle() { testenv::SettleEvents(); }

  static TViewer* Viewer(int WinNo) { return testenv::ItemViewer(WinNo); }

  void Choose(TViewer& V, const std::string& Caption) {
    QMdiSubWindow* frame = nullptr;
    for (QMdiSubWindow* s : win->MdiArea()->subWindowList())
      if (s->widget() == &V || s == V.parentWidget()) frame = s;
    ASSERT_NE(frame, nullptr);
    win->MdiArea()->setActiveSubWindow(frame);
    Settle();
    // As when the pointer reaches the toolbar: the actions follow the window.
    win->UpdateToolbarButtons();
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

  // A 6 m steel beam checking a 305x165x40 UB in S275, fully restrained,
  // G 10 + QA 15 kN/m, its sheet open.
  TBeam* SteelBeamOnScreen() {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
    EXPECT_NE(b, nullptr);
    b->SetLocation("First floor B4");
    b->Loads().SetSpan(6);
    b->Loads().AddLoad({'U', duDead, "Slab", "10", "", "", ""});
    b->Loads().AddLoad({'U', duQA, "Floor", "15", "", "", ""});
    TStlBeam* d = SteelDesignOf(b->StlBeam());
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->Data.SetNoOfSecs(1);
    d->Data.RestCond = srcFull;
    d->Data.Exposure = BFOmit;
    d->Data.FlagIf = 0;
    d->Data.ShowDetails = true;
    d->Data.WebCheckR1 = d->Data.WebCheckR2 = false;
    EXPECT_TRUE(d->SetStlSecName("305x165x40 UB"));
    b->SetEdited(true);
    b->StlDisp(doDefault);
    Settle();
    return b;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

TEST_F(SteelMainWinTest, ThePickerChangesTheSectionAndMembersOnTheSheet) {
  TBeam* b = SteelBeamOnScreen();
  TStlBeam* d = SteelDesignOf(b->StlBeam());
  TViewer* sheet = Viewer(b->WinNo() + 1);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(Holds(sheet->TextLines(), "305 x 165 x 40"));

  std::string familyShown, sectionShown;
  int sectionsListed = 0;
  testui::OnModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TStlCheckDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "SELECT SECTION TO CHECK");
    // Opened on the beam's own section, with the member buttons in place of OK.
    familyShown = dlg->lbSecTypes->currentItem()->text().trimmed().toStdString();
    sectionShown = dlg->lvSections->currentItem()->text(0).toStdString();
    EXPECT_TRUE(dlg->btx[1]->isVisibleTo(dlg));
    EXPECT_FALSE(dlg->btApply->isVisibleTo(dlg));
    // By depth, then the 406 x 178 x 54 UB, two side by side.
    dlg->rbDepth->click();
    sectionsListed = dlg->lvSections->topLevelItemCount();
    const QList<QTreeWidgetItem*> found =
        dlg->lvSections->findItems("406 x 178 x 54 UB", Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1);
    dlg->lvSections->setCurrentItem(found.front());
    dlg->btx[1]->click();
  });
  Choose(*sheet, "&Check");
  EXPECT_EQ(familyShown, "UB");
  EXPECT_EQ(sectionShown, "305 x 165 x 40 UB");
  EXPECT_GT(sectionsListed, 50);

  EXPECT_EQ(d->NoOfSecs(), 2);
  EXPECT_EQ(d->ThisStl()->Name(), "406x178x54 UB");
  EXPECT_EQ(d->Data.SSort, soCheck);
  sheet = Viewer(b->WinNo() + 1);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(Holds(sheet->TextLines(), "406 x 178 x 54"));
  EXPECT_FALSE(Holds(sheet->TextLines(), "305 x 165 x 40"));
  // Two members: the shear resistance is twice one section's.
  EXPECT_TRUE(Holds(sheet->TextLines(), "/(1.0 x 1000) = ")) << "shear line";
  EXPECT_TRUE(Holds(sheet->TextLines(), "<*>g<-><\\>M0</> = 2 x "));

  // Cancel leaves the beam as it is.
  testui::OnModal([](QWidget* w) { qobject_cast<TStlCheckDlg*>(w)->btClose->click(); });
  Choose(*Viewer(b->WinNo() + 1), "&Check");
  EXPECT_EQ(d->NoOfSecs(), 2);
  EXPECT_EQ(d->ThisStl()->Name(), "406x178x54 UB");
}

// The viewer shows one family at a time; the rows follow the order chosen.
TEST_F(SteelMainWinTest, TheSectionTableShowsAFamilyInEachOrder) {
  win->Action("acMiscShowStlSecData")->trigger();
  Settle();
  TSteelDataForm* f = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TSteelDataForm*>(w)) f = t;
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->isVisible());
  // The UB family.
  int ub = -1;
  for (int i = 0; i < f->TabSet1->count(); ++i)
    if (f->TabSet1->tabText(i) == "UB") ub = i;
  ASSERT_GE(ub, 0);
  f->TabSet1->setCurrentIndex(ub);
  Settle();
  QTableWidget* g = f->Grid1;
  ASSERT_GT(g->rowCount(), 50);
  ASSERT_EQ(g->columnCount(), 15);
  EXPECT_EQ(g->item(0, 0)->text(), "Sec");
  const int sections = g->rowCount() - 1;
  EXPECT_EQ(f->stCount->text(), QString::number(sections));
  auto column = [&](const QString& Header) {
    int c = -1;
    for (int k = 0; k < g->columnCount(); ++k)
      if (g->item(0, k)->text() == Header) c = k;
    EXPECT_GE(c, 0) << Header.toStdString();
    std::vector<double> v;
    for (int r = 1; r < g->rowCount(); ++r) v.push_back(g->item(r, c)->text().remove(',').toDouble());
    return v;
  };
  const std::vector<std::string> caption = {"STEEL SECTION DATA: UBs  IN TABLE ORDER",
                                            "STEEL SECTION DATA: UBs  IN WEIGHT ORDER",
                                            "STEEL SECTION DATA: UBs  IN DEPTH ORDER"};
  EXPECT_EQ(f->windowTitle().toStdString(), caption[0]);
  for (int order : {1, 2}) {
    f->TabSet2->setCurrentIndex(order);
    Settle();
    EXPECT_EQ(f->windowTitle().toStdString(), caption[static_cast<std::size_t>(order)]);
    EXPECT_EQ(g->rowCount() - 1, sections);
    const std::vector<double> key = column(order == 1 ? "CSA" : "D");
    for (std::size_t r = 1; r < key.size(); ++r) EXPECT_LE(key[r - 1], key[r]) << "row " << r;
  }
  // The row selected shows as its number of the family's count.
  g->setCurrentCell(3, 0);
  EXPECT_EQ(f->stCount->text(), "3/" + QString::number(sections));
}

// Closing the project puts the default steel record back where it starts a
// project (grade from the settings, "BC", by weight, codes E, details, flag
// 99), so the next new beam does not inherit the closed project's choices;
// the other fields keep the last values.
TEST_F(SteelMainWinTest, ClosingTheProjectResetsTheDefaultSteelRecord) {
  TBeamSteelData& def = DefaultBeamSteelData();
  const TStlGrade settingsGrade = static_cast<TStlGrade>(DefaultSteelGrade);
  def.StlGrade = settingsGrade == S355 ? S275 : S355;
  def.UseWhat = "B";
  def.SSort = soCheck;
  def.RSup[1] = 2;
  def.RSup[2] = 7;
  def.ShowDetails = false;
  def.FlagIf = 50;
  def.SetNoOfSecs(2);
  win->Action("acFileCloseProject")->trigger();
  Settle();
  EXPECT_EQ(def.StlGrade, settingsGrade);
  EXPECT_EQ(def.UseWhat, "BC");
  EXPECT_EQ(def.SSort, soWeight);
  EXPECT_EQ(def.RSup[1], 5);
  EXPECT_EQ(def.RSup[2], 5);
  EXPECT_TRUE(def.ShowDetails);
  EXPECT_EQ(def.FlagIf, 99);
  EXPECT_EQ(def.NoOfSecs(), 2);
}

using pdftest::HavePdfToText;

// The steel sheet through the output engine: 305x165x40 UB in S275 (Wpl,y
// 623 cm3, Av 2006.76 mm2), 6 m, G 10 + QA 15 kN/m, the web not checked.
// MEd = 36 x 6^2/8 = 162 kNm against Mc,Rd = 623 x 275/1000 = 171.325 kNm:
// 94.56 %; shear 108/(2006.76 x 275/sqrt3/1000 = 318.62) = 33.9 %: bending
// governs at 94.6 %.
TEST_F(SteelMainWinTest, TheSheetPrintsToPdfWithTheGoverningUtilisation) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  TBeam* b = SteelBeamOnScreen();
  const std::string pdf = home.root + "/steel.pdf";
  ASSERT_TRUE(WriteSheetPdf(ItemSheetJob(*b, 4, "Test project", smPdf), pdf));
  const std::string text = pdftest::PdfText(pdf, true);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("Governing utilisation = 94.6% (bending)"), std::string::npos) << text;
  EXPECT_NE(text.find("305 x 165 x 40"), std::string::npos) << text;
  EXPECT_NE(text.find("First floor B4"), std::string::npos) << text;
}

}  // namespace

namespace {

bool MenuHas(TViewer& V, const std::string& Caption) {
  for (QAction* a : V.MainMenu()->actions())
    if (a->text().toStdString() == Caption) return true;
  return false;
}

}  // namespace

// The steel window offers its beam's openings (and would its splices) only
// when there are some; the openings window prints through its own &Print and
// File > Print; the design notes stand in the steel summary.
TEST_F(SteelMainWinTest, TheSteelWindowOffersItsOpeningsAndItsSummaryItsNotes) {
  TBeam* b = SteelBeamOnScreen();
  ASSERT_NE(Viewer(b->WinNo() + 1), nullptr);
  EXPECT_FALSE(MenuHas(*Viewer(b->WinNo() + 1), "Show openings"));
  EXPECT_FALSE(MenuHas(*Viewer(b->WinNo() + 1), "Show splices"));
  Viewer(b->WinNo() + 1)->parentWidget()->close();
  Settle();

  TBaseHole* h = OpeningsOf(b->Id(), true)->AddHole();
  h->PosData->Len = 300;
  h->PosData->Ht = 250;
  h->PosData->x1 = 2.5f;
  SteelDesignOf(b->StlBeam())->Data.Notes.Add("Paint system P1, two coats");
  b->SetEdited(true);
  b->StlDisp(doDefault);
  Settle();
  TViewer* v = Viewer(b->WinNo() + 1);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(MenuHas(*v, "Show openings"));
  // The opening is 250 mm deep in a 303.4 mm section, over 0.7 x 303.4 =
  // 212 mm: not checkable, which fails the beam, and the steel window's
  // caption says so.
  EXPECT_FALSE(b->OpeningFailMsg(0).empty());
  EXPECT_EQ(v->Caption().rfind("!!! ", 0), 0u) << v->Caption();
  Choose(*v, "Show openings");
  TWebOpeningsForm* f = FindOpeningsForm(b->WinNo() + 5);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->findChild<QPushButton*>("btnPrint"), nullptr);
  EXPECT_TRUE(f->property("Printable").toBool());
  win->UpdateToolbarButtons();
  EXPECT_TRUE(win->Action("acFilePrint")->isEnabled());

  ProjectInfo.SummaryNotes = true;
  platform::TStringList ts;
  b->AddSummaryLines(ts);
  bool note = false;
  for (const std::string& l : ts.Lines())
    if (l.find("Paint system P1, two coats") != std::string::npos) note = true;
  EXPECT_TRUE(note);
}
