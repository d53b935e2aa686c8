// Splices in the running main window, on the screenshots' project: the beam
// editor's splices page edits the beam's flange plate splice and changes its
// sheet; the stand-alone item's editor applies to its sheet, and editing a
// second item while the first holds changes asks first.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <vector>

#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/main_win_beam.h"
#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "loads/ui/main_win_loads.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "model/ui/viewer.h"
#include "platform/bitmap_canvas.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "platform/user_interaction.h"
#include "sections/ui/main_win_sections.h"
#include "splices/fp_splice.h"
#include "splices/splice_part.h"
#include "splices/splices_registration.h"
#include "splices/ui/main_win_splices.h"
#include "splices/ui/splice_editors.h"
#include "splices/ui/splice_page.h"
#include "steelbeam/steel_beam_part.h"
#include "steelbeam/ui/main_win_steelbeam.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

class SpliceMainWin : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterItemsWithMainWin();
    RegisterSectionsWithMainWin();
    RegisterLoadsWithMainWin();
    RegisterBeamWithMainWin();
    RegisterSteelBeamWithMainWin();
    RegisterSplicesWithMainWin();
    platform::InstallQtBitmapCanvas();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    ProjectLoading = true;
    ASSERT_TRUE(
        ItemListInstance().ReadProjectFile(LINTORA_TEST_FIXTURES "/../../docs/screenshots/splices.zvb"));
    ProjectLoading = false;
    ASSERT_EQ(ItemListInstance().Count(), 3);
  }
  void TearDown() override {
    // Deleting one window may take others with it.
    std::vector<QPointer<QWidget>> editors;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("TSpliceEditDlg") || w->inherits("TJxBeamEditDlg")) editors.emplace_back(w);
    for (QPointer<QWidget>& w : editors) delete w.data();
    testenv::SettleEvents();
    platform::InstallBitmapCanvasMaker({});
    win.reset();
    UnregisterSpliceItems();
    UnregisterBeamItems();
    UnregisterSteelBeamDesign();
    ClearMainWinParts();
  }
  static TJxFPSpliceEditDlg* FPEditor() {
    return qobject_cast<TJxFPSpliceEditDlg*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDFPSPLICEEDITOR)));
  }
  static TJxBeamEditDlg* BeamEditor() {
    return qobject_cast<TJxBeamEditDlg*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDBEAMEDITOR)));
  }
  // The beam editor of beam B open at its splices page; nullptr when it does not open.
  static TSplicePage* SplicesPage(TBeam& B, TJxBeamEditDlg*& Editor) {
    B.Edit();
    testenv::SettleEvents();
    Editor = BeamEditor();
    if (!Editor) return nullptr;
    Editor->ShowPage(bepSplices);
    return dynamic_cast<TSplicePage*>(Editor->Page(bepSplices));
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

TEST_F(SpliceMainWin, PageEditsTheBeamsSpliceAndApplyChangesItsSheet) {
  auto* b = dynamic_cast<TBeam*>(ItemListInstance().Items(0));
  ASSERT_NE(b, nullptr);
  auto* s = dynamic_cast<TJxFPBeamSplice*>(BeamSplice(b->Id()));
  ASSERT_NE(s, nullptr);
  s->Recalc(true);
  // 27 kN/m on 8 m at 3 m: 202.5 kNm against 241 kNm.
  EXPECT_TRUE(s->MemberOK());
  TJxBeamEditDlg* ed = nullptr;
  TSplicePage* page = SplicesPage(*b, ed);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->SpliceTypeShown(), 2);
  EXPECT_EQ(page->aseSplFPLen->value(), 460);
  // A 12 mm plate: net 0.9 x (190 - 44) x 12 x 410/1250 = 517.2 kN governs,
  // 517.2 x 440.7/1000 = 227.9 kNm, still above 202.5.
  page->aseSplFPThk->setValue(12);
  EXPECT_TRUE(page->Changed());
  ed->Apply();
  testenv::SettleEvents();
  EXPECT_EQ(s->GetData().FPPlateThk, 12);
  s->Recalc(true);
  bool shown = false;
  for (const std::string& l : s->PrintLines.Lines())
    if (l.find("Use 460 x 190 x 12 mm S275 flange plates") != std::string::npos) shown = true;
  EXPECT_TRUE(shown);
  EXPECT_NEAR(s->BMUlt, 227.9, 0.2);
}

// A splice made to fail on the beam editor's page fails the beam's window:
// its caption is marked and its text ends saying why. A splice given to the
// beam afresh is ticked to print with it.
TEST_F(SpliceMainWin, ASpliceFailingOnThePageFailsTheBeamsWindow) {
  auto* b = dynamic_cast<TBeam*>(ItemListInstance().Items(0));
  ASSERT_NE(b, nullptr);
  b->StlDisp(doDefault);
  testenv::SettleEvents();
  TViewer* steel = testenv::ItemViewer(b->WinNo() + BeamPartWinOffset(TBeamPartKind::Steel));
  ASSERT_NE(steel, nullptr);
  ASSERT_EQ(steel->Content(), vcStlBeam);
  EXPECT_NE(steel->Caption().rfind("!!! ", 0), 0u) << steel->Caption();
  TJxBeamEditDlg* ed = nullptr;
  TSplicePage* page = SplicesPage(*b, ed);
  ASSERT_NE(page, nullptr);
  // 8 mm flange plates (their bolts within 14 x 8 = 112 mm, EN 1993-1-8
  // Table 3.3): the net section alone carries
  // 0.9 x (190 - 2 x 22) x 8 x 410/1250 = 344.79 kN, x (D - T) 440.7/1000 = 151.95 kNm
  // [EC3-1-1 6.2.3 (2)], below the 202.5 kNm of 27 kN/m on 8 m at 3 m.
  page->aseSplFPThk->setValue(8);
  ed->Apply();
  testenv::SettleEvents();
  TBaseSplice* s = BeamSplice(b->Id());
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->FailModes.Contains(fmSpliceBending));
  EXPECT_LE(s->BMUlt, 151.96f);
  EXPECT_EQ(steel->Caption().rfind("!!! ", 0), 0u) << steel->Caption();
  std::string last;
  for (const std::string& l : steel->TextLines().Lines())
    if (!l.empty()) last = l;
  EXPECT_NE(last.find("Member fails: Splice moment resistance inadequate"), std::string::npos) << last;

  // The file's beam prints its calculation alone; a splice given afresh prints with it.
  ASSERT_EQ(b->PrtPrjOps, 4);
  page->SetSpliceTypeShown(0);
  ed->Apply();
  testenv::SettleEvents();
  ASSERT_FALSE(b->IsSpliced());
  page->SetSpliceTypeShown(2);
  ed->Apply();
  testenv::SettleEvents();
  ASSERT_TRUE(b->IsSpliced());
  EXPECT_EQ(b->PrtPrjOps, 4 | BeamSpliceSheet);
}

// A length typed with its unit means what it says, in the page's positions
// (metres) and in the plate sizes of the page and of the item's editor
// (millimetres); a text no unit of length reads, or that the box cannot
// hold, leaves the box as it was.
TEST_F(SpliceMainWin, ALengthTypedWithItsUnitMeansWhatItSays) {
  auto type = [](QAbstractSpinBox* Box, const char* Text) {
    Box->selectAll();
    QTest::keyClicks(Box, Text);
    // As leaving the box does.
    Box->interpretText();
    testenv::SettleEvents(1);
  };
  auto* item = dynamic_cast<TJxFPSpliceItem*>(ItemListInstance().Items(1));
  ASSERT_NE(item, nullptr);
  item->Edit();
  testenv::SettleEvents();
  TJxFPSpliceEditDlg* fp = FPEditor();
  ASSERT_NE(fp, nullptr);
  type(fp->aseSplFPLen, "0.46 m");
  EXPECT_EQ(fp->aseSplFPLen->value(), 460);
  fp->btApply->click();
  testenv::SettleEvents();
  EXPECT_EQ(item->GetData().FPPlateLen, 460);
  fp->btClose->click();
  testenv::SettleEvents();

  auto* b = dynamic_cast<TBeam*>(ItemListInstance().Items(0));
  ASSERT_NE(b, nullptr);
  TJxBeamEditDlg* ed = nullptr;
  TSplicePage* page = SplicesPage(*b, ed);
  ASSERT_NE(page, nullptr);
  // The 8 m beam: positions up to 0.9 x 8 = 7.2 m.
  const std::vector<std::pair<const char*, double>> positions = {
      {"2700mm", 2.7}, {"3.2 m", 3.2}, {"250cm", 2.5}, {"4.1", 4.1},
      {"270 ft", 4.1}, {"4100", 4.1},  {"4.1 m2", 4.1}};
  for (const auto& [text, metres] : positions) {
    type(page->aseSpl1xpos, text);
    EXPECT_DOUBLE_EQ(page->aseSpl1xpos->value(), metres) << text;
  }
  const std::vector<std::pair<const char*, int>> sizes = {{"1.5cm", 15}, {"0.012 m", 12}, {"0.0123 m", 12},
                                                          {"20", 20},    {"12.5mm", 20},  {"2 in", 20}};
  for (const auto& [text, mm] : sizes) {
    type(page->aseSplFPThk, text);
    EXPECT_EQ(page->aseSplFPThk->value(), mm) << text;
  }
  // A count is a plain number.
  type(page->aseSplFPBoltPairs, "3");
  EXPECT_EQ(page->aseSplFPBoltPairs->value(), 3);
}

TEST_F(SpliceMainWin, ItemEditorAppliesAndAsksBeforeTurningToAnotherItem) {
  auto* a = dynamic_cast<TJxFPSpliceItem*>(ItemListInstance().Items(1));
  ASSERT_NE(a, nullptr);
  auto* c = dynamic_cast<TJxFPSpliceItem*>(ItemListInstance().CreateItem(FPSplice));
  ASSERT_NE(c, nullptr);
  c->GetData().FPPlateLen = 300;
  a->Edit();
  testenv::SettleEvents();
  TJxFPSpliceEditDlg* ed = FPEditor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->ItemId(), a->Id());
  EXPECT_EQ(ed->edLocation->text().toStdString(), "Grid C, roof");
  ed->aseSplFPThk->setValue(20);
  ed->btApply->click();
  testenv::SettleEvents();
  EXPECT_EQ(a->GetData().FPPlateThk, 20);
  a->Recalc(true);
  bool shown = false;
  for (const std::string& l : a->PrintLines.Lines())
    if (l.find("Use 270 x 165 x 20 mm S275 flange plates") != std::string::npos) shown = true;
  EXPECT_TRUE(shown);

  // An unapplied change, then the other item: the question, then its data.
  ed->aseSplFPWPThk->setValue(6);
  ui.AnswerBox(platform::mrNo);
  c->Edit();
  testenv::SettleEvents();
  ASSERT_FALSE(ui.taskDialogs.empty());
  EXPECT_EQ(ui.taskDialogs.back().Text, "Splice data has changed");
  EXPECT_EQ(FPEditor(), ed);
  EXPECT_EQ(ed->ItemId(), c->Id());
  EXPECT_EQ(ed->aseSplFPLen->value(), 300);
  EXPECT_EQ(a->GetData().FPWPThk, 5);
}

}  // namespace
