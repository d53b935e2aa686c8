// The project manager docked in the running main window, driven as a user
// would: select a row (the item's window comes forward), open, copy and
// paste, cut, move down and up. The list follows every change and the
// project is marked changed.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beam/beam.h"
#include "beam/ui/main_win_beam.h"
#include "beam_ui_registries.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "loads/ui/main_win_loads.h"
#include "model/item_kinds.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "model/ui/project_manager.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/ui/main_win_sections.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/shown_text.h"
#include "support/test_env.h"

namespace {

class ProjectManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterItemsWithMainWin();
    RegisterSectionsWithMainWin();
    RegisterLoadsWithMainWin();
    RegisterBeamWithMainWin();
    std::filesystem::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", home.root + "/bin/steel_sections.sdf");
    win = std::make_unique<TMainWin>(nullptr);
    SetSettingBool(cfgShowStartupDialog, false);
    win->resize(1100, 800);
    win->show();
    for (int i = 0; i < 200 && !win->FirstActivationDone(); ++i) QApplication::processEvents();
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    win.reset();
    beamuitest::ForgetBeamEditorRegistrations();
    UnregisterBeamItems();
    ClearMainWinParts();
  }

  static void Settle() { testenv::SettleEvents(8); }

  void AddBeam(const std::string& Location) {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whLdOnlyBeam));
    ASSERT_NE(b, nullptr);
    b->SetLocation(Location);
    b->Loads().SetSpan(4);
    b->Disp(true);
    Settle();
  }

  // The project manager opened on three beams: Ridge, Floor and Lintel.
  TProjectManager* OpenOnThreeBeams() {
    AddBeam("Ridge");
    AddBeam("Floor");
    AddBeam("Lintel");
    win->Action("acProjectManager")->trigger();
    Settle();
    return GetProjectManager();
  }

  // What the list should show: each item's project-manager line.
  static std::vector<std::string> ItemLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < ItemListInstance().Count(); ++i)
      lines.push_back(ItemListInstance().Items(i)->PrjMgrLine());
    return lines;
  }
  static std::vector<std::string> Rows(TProjectManager& Pm) {
    std::vector<std::string> rows;
    for (int i = 0; i < Pm.ListBox1->count(); ++i) rows.push_back(Pm.ListBox1->item(i)->text().toStdString());
    return rows;
  }

  void PressRow(TProjectManager& Pm, int Row) {
    const QRect r = Pm.ListBox1->visualItemRect(Pm.ListBox1->item(Row));
    QTest::mousePress(Pm.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(Pm.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
    Settle();
  }

  TBaseItem* ActiveItem() { return ItemListInstance().ItemWithWinNo(FormTag(win->ActiveChild())); }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

TEST_F(ProjectManagerTest, AnEmptyProjectLeavesTheCommandsOff) {
  win->Action("acProjectManager")->trigger();
  Settle();
  ASSERT_TRUE(ProjectManagerOpen());
  TProjectManager* pm = GetProjectManager();
  EXPECT_EQ(pm->parentWidget(), win->ProjectManagerPanel());
  EXPECT_EQ(win->FindProjectManager(), pm);
  EXPECT_EQ(pm->ListBox1->count(), 0);
  EXPECT_TRUE(pm->ListBox1->toolTip().isEmpty());
  for (QPushButton* b : {pm->btCopy, pm->btCut, pm->btMoveUp, pm->btMoveDown, pm->btPaste})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_EQ(pm->btPaste->toolTip().toStdString(), "Adds a copy of '' to project");
}

TEST_F(ProjectManagerTest, AUserSelectsOpensCopiesPastesCutsAndMovesItems) {
  TProjectManager* pm = OpenOnThreeBeams();
  ASSERT_NE(pm, nullptr);
  EXPECT_EQ(Rows(*pm), ItemLines());
  ASSERT_EQ(pm->ListBox1->count(), 3);

  // Select: the item's output window comes forward.
  PressRow(*pm, 0);
  EXPECT_EQ(ActiveItem(), ItemListInstance().Items(0));
  EXPECT_EQ(pm->SelIndex(), 0);
  EXPECT_FALSE(pm->btMoveUp->isEnabled());
  EXPECT_TRUE(pm->btMoveDown->isEnabled());

  // Open with a double click.
  const QRect r1 = pm->ListBox1->visualItemRect(pm->ListBox1->item(1));
  QTest::mouseDClick(pm->ListBox1->viewport(), Qt::LeftButton, {}, r1.center());
  Settle();
  EXPECT_EQ(ActiveItem(), ItemListInstance().Items(1));

  // Copy and paste: a fourth item, the list follows and the project is changed.
  PressRow(*pm, 0);
  win->Project().SetModified(false);
  QTest::mouseClick(pm->btCopy, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(pm->btPaste->isEnabled());
  EXPECT_NE(pm->btPaste->toolTip().toStdString().find("Adds a copy of '"), std::string::npos);
  QTest::mouseClick(pm->btPaste, Qt::LeftButton);
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 4);
  EXPECT_EQ(Rows(*pm), ItemLines());
  EXPECT_EQ(pm->SelIndex(), 3);
  EXPECT_TRUE(win->Project().Modified());

  // Cut the pasted copy, confirmed.
  win->Project().SetModified(false);
  ui.AnswerBox(platform::mrYes);
  QTest::mouseClick(pm->btCut, Qt::LeftButton);
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 3);
  EXPECT_EQ(Rows(*pm), ItemLines());
  EXPECT_TRUE(win->Project().Modified());

  // Move the first item down, then up again.
  PressRow(*pm, 0);
  TBaseItem* first = ItemListInstance().Items(0);
  win->Project().SetModified(false);
  QTest::mouseClick(pm->btMoveDown, Qt::LeftButton);
  Settle();
  EXPECT_EQ(ItemListInstance().Items(1), first);
  EXPECT_EQ(Rows(*pm), ItemLines());
  EXPECT_EQ(pm->SelIndex(), 1);
  EXPECT_TRUE(win->Project().Modified());
  win->Project().SetModified(false);
  QTest::mouseClick(pm->btMoveUp, Qt::LeftButton);
  Settle();
  EXPECT_EQ(ItemListInstance().Items(0), first);
  EXPECT_EQ(Rows(*pm), ItemLines());
  EXPECT_EQ(pm->SelIndex(), 0);
  EXPECT_TRUE(win->Project().Modified());

  // Moving down from the last-but-one row keeps the moved item selected.
  PressRow(*pm, 1);
  QTest::mouseClick(pm->btMoveDown, Qt::LeftButton);
  Settle();
  EXPECT_EQ(pm->SelIndex(), 2);
  EXPECT_FALSE(pm->btMoveDown->isEnabled());
}

// An item with no location cut from the project: the question says Paste
// puts it back, and Paste does (it once stayed disabled, the item having no
// description to offer).
TEST_F(ProjectManagerTest, AnItemWithoutALocationCutIsPastedBack) {
  AddBeam("Ridge");
  AddBeam("");
  win->Action("acProjectManager")->trigger();
  Settle();
  TProjectManager* pm = GetProjectManager();
  ASSERT_NE(pm, nullptr);
  const std::string line = Trim(ItemListInstance().Items(1)->PrjMgrLine());
  PressRow(*pm, 1);
  ui.AnswerBox(platform::mrYes);
  QTest::mouseClick(pm->btCut, Qt::LeftButton);
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 1);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes.back().Text.find("Paste puts it back"), std::string::npos);
  EXPECT_TRUE(pm->btPaste->isEnabled());
  EXPECT_EQ(pm->btPaste->toolTip().toStdString(), "Adds a copy of 'Beam' to project");
  QTest::mouseClick(pm->btPaste, Qt::LeftButton);
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 2);
  EXPECT_EQ(Trim(ItemListInstance().Items(1)->PrjMgrLine()), line);
}

// A location and a project field from a received file show in the tips as
// their characters: Qt would take them as markup and read the pictures they
// name.
TEST_F(ProjectManagerTest, ReceivedTextsShowInTheTipsAsTheirCharacters) {
  const std::string location = "<b>Ridge</b> <img src=\"ridge.png\">";
  AddBeam(location);
  const std::string field = "<u>Job</u> <img src=\"job.png\">";
  ProjectInfo.Field[0] = field;
  win->Action("acProjectManager")->trigger();
  Settle();
  TProjectManager* pm = GetProjectManager();
  ASSERT_NE(pm, nullptr);
  PressRow(*pm, 0);
  QTest::mouseClick(pm->btCopy, Qt::LeftButton);
  Settle();
  std::string desc;
  SendToMainFormGetStr(WM_APP_GETCLIPBOARDDESC, 0, desc);
  ASSERT_NE(desc.find(location), std::string::npos) << desc;
  EXPECT_EQ(testui::TipAsShown(pm->btPaste->toolTip()).toStdString(),
            "Adds a copy of '" + Trim(desc) + "' to project");
  pm->UpdatePrjInfoHint();
  EXPECT_NE(testui::TipAsShown(pm->btPrjInfo->toolTip()).toStdString().find(": " + field), std::string::npos)
      << pm->btPrjInfo->toolTip().toStdString();
  ProjectInfo.Field[0].clear();
}

// Cut asks first, naming the item; after it the windows of the items that
// moved up carry their new numbers.
TEST_F(ProjectManagerTest, CutAsksFirstAndTheWindowsLeftTakeTheirNewNumbers) {
  TProjectManager* pm = OpenOnThreeBeams();
  ASSERT_NE(pm, nullptr);
  TBaseItem* floor = ItemListInstance().Items(1);
  TBaseItem* lintel = ItemListInstance().Items(2);
  const std::string line = ItemListInstance().Items(0)->PrjMgrLine();

  PressRow(*pm, 0);
  ui.boxes.clear();
  ui.AnswerBox(platform::mrNo);
  QTest::mouseClick(pm->btCut, Qt::LeftButton);
  Settle();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Cut item 1?");
  EXPECT_EQ(ui.boxes[0].Footer, "Item " + Trim(line));
  EXPECT_EQ(ui.boxes[0].ButtonSet, platform::Buttons(platform::mbYes, platform::mbNo));
  EXPECT_EQ(ItemListInstance().Count(), 3);

  ui.AnswerBox(platform::mrYes);
  PressRow(*pm, 0);
  QTest::mouseClick(pm->btCut, Qt::LeftButton);
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 2);
  ASSERT_EQ(floor->Id(), 1);
  ASSERT_EQ(lintel->Id(), 2);
  // Each window left shows its item's number as it is now.
  std::vector<std::string> titles;
  for (QMdiSubWindow* w : win->findChild<QMdiArea*>()->subWindowList())
    titles.push_back(w->windowTitle().toStdString());
  std::sort(titles.begin(), titles.end());
  std::vector<std::string> want = {floor->GetCaption(), lintel->GetCaption()};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(titles, want);
  for (const std::string& t : titles) EXPECT_EQ(t.find("ITEM 3"), std::string::npos) << t;
}

}  // namespace
