// The beam editor in the running main window: a new beam opens it, a user
// types the span and a load and applies, and the beam's sheet changes; Edit
// on a second beam moves the editor there, asking about the first beam's
// unapplied edits.

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>

#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "beam/ui/main_win_beam.h"
#include "beam_ui_registries.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "loads/ui/main_win_loads.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "model/ui/viewer.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/ui/main_win_sections.h"
#include "support/app_scope.h"
#include "support/loads_grid.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

class editor_main_win : public ::testing::Test {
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
    beamuitest::ForgetBeamEditorRegistrations();
    win.reset();
    UnregisterBeamItems();
    ClearMainWinParts();
  }
  static void Settle() { testenv::SettleEvents(); }
  static bool Holds(const platform::TStringList& Lines, const std::string& Text) {
    for (const std::string& l : Lines.Lines())
      if (l.find(Text) != std::string::npos) return true;
    return false;
  }
  static TViewer* Viewer(int WinNo) { return testenv::ItemViewer(WinNo); }
  static void Type(TBeamLoadsPage* P, int Row, int Col, const QString& Text) {
    testui::TypeInLoadsGrid(P, Row, Col, Text);
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

// 5 m span, 6 kN/m dead: R1 = R2 = 1.35 x 6 x 5 / 2 = 20.25 kN (6.10);
// M max = 1.35 x 6 x 25 / 8 = 25.3125 kNm, written 25.31, at midspan.
TEST_F(editor_main_win, AUserTypesALoadAppliesAndTheSheetChanges) {
  win->Action("acProjectAddLoadsOnlyBeam")->trigger();
  Settle();
  auto* beam = dynamic_cast<TBeam*>(ItemListInstance().Items(0));
  ASSERT_NE(beam, nullptr);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_NE(ed, nullptr) << "a new beam opens the editor";
  EXPECT_TRUE(ed->isVisible());
  EXPECT_EQ(ed->CurItemId(), beam->Id());
  EXPECT_EQ(ed->windowTitle(), "ITEM 1: BEAM LOADING");
  TViewer* sheet = Viewer(beam->WinNo());
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(Holds(sheet->TextLines(), "20.25"));

  TBeamLoadsPage* p = ed->LoadsPage();
  p->cbAutoOW->setChecked(false);
  p->edSpan->setText("5");
  emit p->edSpan->textEdited("5");
  p->SetCurrentCell(1, lcType);
  QTest::keyClick(p->Grid1, 'u');
  QTest::keyClick(p->Grid1, 'g');
  Type(p, 1, lcDesc, "Wall");
  Type(p, 1, lcW1, "6");
  ed->ApplyButton()->click();
  Settle();

  EXPECT_FLOAT_EQ(beam->GetSpan(), 5);
  ASSERT_EQ(beam->Loads().Count(), 1);
  ASSERT_EQ(Viewer(beam->WinNo()), sheet);
  EXPECT_TRUE(Holds(sheet->TextLines(), "20.25"));
  EXPECT_TRUE(Holds(sheet->TextLines(), "Maximum B.M. = 25.31 kNm (6.10) at 2.50 m. from R1"));
}

TEST_F(editor_main_win, EditOnAnotherBeamAsksAboutTheFirstBeamsEditsFirst) {
  win->Action("acProjectAddLoadsOnlyBeam")->trigger();
  Settle();
  win->Action("acProjectAddLoadsOnlyBeam")->trigger();
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 2);
  TBaseItem* first = ItemListInstance().Items(0);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_NE(ed, nullptr);
  ASSERT_EQ(ed->CurItemId(), ItemListInstance().Items(1)->Id());
  ed->LoadsPage()->edBeamLocation->setText("Unapplied");
  emit ed->LoadsPage()->edBeamLocation->textEdited("Unapplied");

  ui.taskDialogs.clear();
  ui.AnswerBox(platform::mrNo);
  first->Edit();
  Settle();
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].Text, "Load data has changed");
  EXPECT_EQ(OpenBeamEditor(), ed) << "one editor, moved to the beam";
  EXPECT_EQ(ed->CurItemId(), first->Id());
  EXPECT_NE(dynamic_cast<TBeam*>(ItemListInstance().Items(1))->GetLocation(), "Unapplied");
}

// After Cancel to the editor's change question, Cut and Move leave the items
// as they were; when items go by another way the editor keeps to its beam by
// its unique id, and closes once its beam has gone rather than write into
// whatever took its number.
TEST_F(editor_main_win, ACancelledCloseStopsCutAndMoveAndTheEditorKeepsToItsBeam) {
  for (int i = 0; i < 3; ++i) {
    win->Action("acProjectAddLoadsOnlyBeam")->trigger();
    Settle();
  }
  TItemList& list = ItemListInstance();
  ASSERT_EQ(list.Count(), 3);
  auto* a = dynamic_cast<TBeam*>(list.Items(0));
  auto* b = dynamic_cast<TBeam*>(list.Items(1));
  auto* c = dynamic_cast<TBeam*>(list.Items(2));
  b->Edit();
  Settle();
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_NE(ed, nullptr);
  ASSERT_EQ(ed->CurItemId(), 2);
  auto type = [ed](const QString& Text) {
    ed->LoadsPage()->edBeamLocation->setText(Text);
    emit ed->LoadsPage()->edBeamLocation->textEdited(Text);
  };
  type("Edited B");

  for (unsigned command : {WM_APP_CUTITEM, WM_APP_MOVEITEMUP, WM_APP_MOVEITEMDOWN}) {
    SCOPED_TRACE(command);
    ui.taskDialogs.clear();
    ui.AnswerBox(platform::mrCancel);
    win->Target().Send(command, 1);
    Settle();
    ASSERT_EQ(ui.taskDialogs.size(), 1u);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0), a);
    EXPECT_EQ(list.Items(1), b);
    EXPECT_EQ(list.Items(2), c);
    EXPECT_EQ(OpenBeamEditor(), ed);
    EXPECT_EQ(ed->GetCanClose(), 0);
  }

  // Beam A goes without asking the editor: B becomes item 1 and C item 2.
  list.FreeAndDelete(0);
  list.Renumber();
  Settle();
  ASSERT_EQ(b->Id(), 1);
  EXPECT_EQ(ed->CurItemId(), 1);
  ed->ApplyButton()->click();
  Settle();
  EXPECT_EQ(b->GetLocation(), "Edited B");
  EXPECT_NE(c->GetLocation(), "Edited B");

  // Then B goes: the editor closes and nothing reaches C.
  type("Edited again");
  const QPointer<TJxBeamEditDlg> open = ed;
  list.FreeAndDelete(0);
  list.Renumber();
  Settle();
  EXPECT_TRUE(!open || !open->isVisible());
  EXPECT_NE(c->GetLocation(), "Edited again");
}

}  // namespace
