// The timber post in the running main window: the toolbar's Post adds a post,
// shows its sheet and opens its editor; what the user applies changes the
// sheet; the viewer's summary and details entries switch its form.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "beam/ui/main_win_beam.h"
#include "column_grid_keys.h"
#include "columns/timber_post.h"
#include "columns/ui/column_loads_grid.h"
#include "columns/ui/main_win_columns.h"
#include "columns/ui/post_editor.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "loads/ui/main_win_loads.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "model/ui/viewer.h"
#include "platform/user_interaction.h"
#include "sections/timber_grades.h"
#include "sections/ui/main_win_sections.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"
#include "timberrc/ui/main_win_timberrc.h"

namespace {

class post_main_win : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterItemsWithMainWin();
    RegisterSectionsWithMainWin();
    RegisterLoadsWithMainWin();
    RegisterBeamWithMainWin();
    RegisterTimberRCWithMainWin();
    RegisterColumnsWithMainWin();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    UnregisterPostEditor();
    win.reset();
    UnregisterItemClass(whTimPost);
    ClearMainWinParts();
  }
  static bool Holds(const platform::TStringList& Lines, const std::string& Text) {
    for (const std::string& l : Lines.Lines())
      if (l.find(Text) != std::string::npos) return true;
    return false;
  }
  static TJxPostEditDlg* Editor() {
    return qobject_cast<TJxPostEditDlg*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDPOSTEDITOR)));
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

TEST_F(post_main_win, PostFromTheToolbarIsEditedAndApplyChangesTheSheet) {
  win->Action("acProjectAddPost")->trigger();
  testenv::SettleEvents();
  ASSERT_EQ(ItemListInstance().Count(), 1);
  auto* post = dynamic_cast<TJxTimberPost*>(ItemListInstance().Items(0));
  ASSERT_NE(post, nullptr);
  TJxPostEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr) << "a new post opens its editor";
  EXPECT_EQ(ed->ItemId(), post->Id());
  TViewer* sheet = testenv::ItemViewer(post->WinNo());
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(Holds(sheet->TextLines(), "NO LOAD ENTERED"));

  // A dead load of 20 kN in the grid's first row, on a 75 x 150 post 2.4 m long.
  const char* row[] = {"A", "G", "Roof", "20"};
  for (int c = 0; c < 4; ++c) ed->Grid->SetCell(1, clcPos + c, row[c]);
  ed->edLength->setValue(2.4);
  ed->coWidth->lineEdit()->selectAll();
  QTest::keyClicks(ed->coWidth->lineEdit(), "75");
  ed->coDepth->lineEdit()->selectAll();
  QTest::keyClicks(ed->coDepth->lineEdit(), "150");
  ed->btApply->click();
  testenv::SettleEvents();

  ASSERT_EQ(post->Loads.Count(), 1);
  EXPECT_EQ(post->Loads.Items(0)->LoadXP(), "20");
  ASSERT_EQ(testenv::ItemViewer(post->WinNo()), sheet);
  EXPECT_FALSE(Holds(sheet->TextLines(), "NO LOAD ENTERED"));
  EXPECT_TRUE(Holds(sheet->TextLines(), "<e>Use<->: <s>75 x 150"));
  EXPECT_TRUE(Holds(sheet->TextLines(), "<e>Compression z-z axis"));
  EXPECT_NE(sheet->windowTitle().toStdString().find("TIMBER POST/STUD [75 x 150"), std::string::npos);

  // Summary only, then details again, from the viewer's entries.
  post->Data.SetShowDetails(true);
  win->Target().Send(WM_APP_SHOWTIMSUMMARY, 0, 0);
  testenv::SettleEvents();
  EXPECT_FALSE(post->Data.ShowDetails());
  EXPECT_FALSE(Holds(sheet->TextLines(), "<e>Grade properties:"));
  win->Target().Send(WM_APP_SHOWTIMDETAILS, 0, 0);
  testenv::SettleEvents();
  EXPECT_TRUE(post->Data.ShowDetails());
  EXPECT_TRUE(Holds(sheet->TextLines(), "<e>Grade properties:"));
}

// A whole post entered with the keyboard alone. Ctrl+D adds it and opens its
// editor with the focus in its first field; Tab goes on to the length and the
// loads grid, where the position and duration are typed into their cells,
// Left and Right inside an open cell move in its text, and Return keeps what
// was typed; Alt+A applies and Alt+C closes. 2.4 m, 20 kN dead at the axis.
TEST_F(post_main_win, AWholePostIsEnteredWithTheKeyboardAlone) {
  QApplication::setActiveWindow(win.get());
  QTest::keyClick(win.get(), Qt::Key_D, Qt::ControlModifier);
  testenv::SettleEvents();
  ASSERT_EQ(ItemListInstance().Count(), 1);
  auto* post = dynamic_cast<TJxTimberPost*>(ItemListInstance().Items(0));
  ASSERT_NE(post, nullptr);
  TJxPostEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr);
  ed->activateWindow();
  testenv::SettleEvents();
  ASSERT_EQ(QApplication::focusWidget(), ed->edLocation)
      << "the first keys typed would be lost: the focus is in "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing")
      << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
  testui::PressKeys("P1 Landing post");
  auto tabTo = [](QWidget* W) {
    for (int i = 0; i < 20; ++i) {
      QWidget* f = QApplication::focusWidget();
      if (f == W || (f && W->isAncestorOf(f))) return true;
      testui::PressKeys("\t");
    }
    return false;
  };
  ASSERT_TRUE(tabTo(ed->edLength));
  testui::PressKeys("2.4");
  ASSERT_TRUE(tabTo(ed->Grid->Grid1));
  testui::PressKeys("agRoof\t2");
  QWidget* cell = QApplication::focusWidget();
  ASSERT_TRUE(qobject_cast<QLineEdit*>(cell)) << "no open cell for the load";
  QTest::keyClick(cell, Qt::Key_Left);
  QTest::keyClick(cell, Qt::Key_Right);
  testenv::SettleEvents();
  EXPECT_EQ(QApplication::focusWidget(), cell) << "Right left the open cell";
  testui::PressKeys("0");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  testenv::SettleEvents();
  EXPECT_EQ(coltest::GridRow(*ed->Grid, 1), "A|G|Roof|20|N/A");
  ASSERT_TRUE(ed->btApply->isEnabled());
  ui.boxes.clear();
  // A mnemonic presses its button as a click does, shown pressed a moment first.
  const auto pressed = [](const std::function<bool()>& Done) {
    for (int i = 0; i < 500 && !Done(); ++i) QTest::qWait(10);
    return Done();
  };
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(pressed([post] { return post->Loads.Count() == 1; })) << "Alt+A did not apply";
  testenv::SettleEvents();
  for (const auto& b : ui.boxes) ADD_FAILURE() << b.Title << ": " << b.Text;
  ASSERT_EQ(post->Loads.Count(), 1);
  EXPECT_EQ(post->Loads.Items(0)->LoadXP(), "20");
  EXPECT_EQ(post->Loads.Location(), "P1 Landing post");
  EXPECT_NEAR(post->Loads.Lengthm(), 2.4, 1e-6);
  ui.taskDialogs.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(pressed([] { return !Editor() || !Editor()->isVisible(); })) << "Alt+C did not close";
  testenv::SettleEvents();
  EXPECT_TRUE(ui.taskDialogs.empty()) << "closing asked about changes that were applied";
  EXPECT_TRUE(!Editor() || !Editor()->isVisible());
}

// The output window's hint: location, axial load and the size to use, why
// the post fails, and the project manager's line as the long hint.
// C24 100 x 100, 2.4 m: N_Ed = 1.35 x 20 = 27.00 kN against N_Rd = 40.87 kN
// (see the post's tests); 40 kN gives 54.00 kN, which fails.
TEST_F(post_main_win, TheOutputWindowHintSaysWhatToUse) {
  win->Action("acProjectAddPost")->trigger();
  testenv::SettleEvents();
  auto* post = dynamic_cast<TJxTimberPost*>(ItemListInstance().Items(0));
  ASSERT_NE(post, nullptr);
  TJxPostEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr);
  const char* row[] = {"A", "G", "Roof", "20"};
  for (int c = 0; c < 4; ++c) ed->Grid->SetCell(1, clcPos + c, row[c]);
  ed->edLocation->setText("Post P1");
  ed->edLength->setValue(2.4);
  ed->coWidth->setEditText("100");
  ed->coDepth->setEditText("100");
  ed->lbTimSpecies->setCurrentRow(TimberGrades().ListPos("C24"));
  // Hardwood plates: the post's buckling governs.
  ed->coPlateGrade->setCurrentText("D40");
  ed->SetChanged(true);
  ed->btApply->click();
  testenv::SettleEvents();
  TViewer* sheet = testenv::ItemViewer(post->WinNo());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->toolTip(), "Post P1\nAxial load = 27.00 kN\nUse: 100 x 100 C24");
  EXPECT_EQ(sheet->statusTip(), "  1: Timber post/stud: Post P1 [2.4 m.] 100 x 100 C24");
  ed->Grid->SetCell(1, clcLoad, "40");
  ed->SetChanged(true);
  ed->btApply->click();
  testenv::SettleEvents();
  EXPECT_EQ(sheet->toolTip(),
            "Post P1\nAxial load = 54.00 kN\nUse: 100 x 100 C24\nMember fails: Compression");
  EXPECT_TRUE(sheet->statusTip().startsWith("!!! ")) << sheet->statusTip().toStdString();
}

}  // namespace
