// The project manager's dock and the configuration commands that reach it:
// the splitter hides it at a narrow width, the user setup puts back its width
// and expand box from the settings, the Fonts command gives it the new font.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <filesystem>

#include "app/subsystems.h"
#include "core/config.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "model/item_list.h"
#include "model/ui/font_dialog.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/modal.h"
#include "support/test_env.h"

namespace {

class PrjMgrSetupTest : public ::testing::Test {
protected:
  PrjMgrSetupTest() {
    RegisterSubsystems();
    win = testenv::StartMainWindow(home.root);
    SetSettingBool(cfgExitPrompt, false);
    win->Action("acProjectManager")->trigger();
  }
  ~PrjMgrSetupTest() override {
    TChangeFontDlg::PickFont = nullptr;
    win.reset();
  }
  QWidget* Manager() { return win->FindProjectManager(); }
  // The splitter as the user leaves it after a drag to Width pixels.
  void DragTo(int Width) {
    QSplitter* s = win->ProjectManagerSplitter();
    s->setSizes({Width, std::max(0, s->width() - Width)});
    win->Splitter1Moved();
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  testui::AppScope app;
  platform::ScriptedInteraction ui;
  std::unique_ptr<TMainWin> win;
};

TEST_F(PrjMgrSetupTest, TheSplitterHidesTheManagerAtAHundredPixelsAndKeepsAWiderWidth) {
  ASSERT_TRUE(win->FirstActivationDone());
  ASSERT_NE(Manager(), nullptr);
  win->resize(900, 600);
  QApplication::processEvents();
  QSplitter* s = win->ProjectManagerSplitter();
  QFrame* panel = win->ProjectManagerPanel();

  DragTo(240);
  EXPECT_TRUE(Manager()->isVisible());
  EXPECT_EQ(GetSettingInt(cfgPrjMgrDockWidth), panel->contentsRect().width());
  EXPECT_GT(GetSettingInt(cfgPrjMgrDockWidth), 100);
  EXPECT_EQ(s->toolTip(), "Drag to resize; drag to border to close");

  const int kept = GetSettingInt(cfgPrjMgrDockWidth);
  DragTo(100);  // the limit itself hides it
  EXPECT_FALSE(Manager()->isVisible());
  EXPECT_EQ(panel->width(), 3);
  EXPECT_EQ(s->toolTip(), "Drag to right to show Project Manager");
  EXPECT_EQ(GetSettingInt(cfgPrjMgrDockWidth), kept);

  DragTo(101);
  EXPECT_TRUE(Manager()->isVisible());
  EXPECT_EQ(s->toolTip(), "Drag to resize; drag to border to close");
}

TEST_F(PrjMgrSetupTest, UserSetupPutsBackTheDockWidthAndTheExpandBoxFromTheSettings) {
  ASSERT_TRUE(win->FirstActivationDone());
  ASSERT_NE(Manager(), nullptr);
  win->resize(900, 600);
  QApplication::processEvents();
  DragTo(240);
  auto* box = Manager()->findChild<QCheckBox*>("cbExpand");
  ASSERT_NE(box, nullptr);
  box->setChecked(false);
  // As a master file read again by the setup could leave them.
  SetSettingBool(cfgExpandItemWindows, true);
  SetSettingInt(cfgPrjMgrDockWidth, 60);
  testui::OnModal([](QWidget* d) { d->findChild<QPushButton*>("btOK")->click(); });
  win->Action("mngUserSetup")->trigger();
  EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(Manager()->isVisible());
  EXPECT_EQ(win->ProjectManagerPanel()->width(), 3);
}

TEST_F(PrjMgrSetupTest, FontsOKGivesTheProjectManagerItsNewListFont) {
  ASSERT_TRUE(win->FirstActivationDone());
  ASSERT_NE(Manager(), nullptr);
  auto* list = Manager()->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  TChangeFontDlg::PickFont = [](platform::TFont& f, const std::function<void(const platform::TFont&)>&) {
    f.Name = "DejaVu Serif";
    f.Size = 17;
    return true;
  };
  testui::OnModal([](QWidget* d) {
    d->findChild<QPushButton*>("btsPrjMgr")->click();
    d->findChild<QPushButton*>("btOK")->click();
  });
  win->Action("acConfigFonts")->trigger();
  EXPECT_EQ(list->font().pointSize(), 17);
}

}  // namespace

// A project opened while the project manager shows leaves it showing, with
// the opened project's items: File > Open, a Reopen entry and the catalogue's
// link all open through the same command.
TEST_F(PrjMgrSetupTest, TheManagerOpenBeforeAnOpenStaysOpenAfterIt) {
  ASSERT_TRUE(win->FirstActivationDone());
  ASSERT_NE(Manager(), nullptr);
  ASSERT_TRUE(Manager()->isVisible());
  const std::string folder = home.root + "/projects/";
  std::filesystem::create_directories(folder);
  ItemListInstance().CreateItem(whStlBeam);
  ItemListInstance().CreateItem(whStlCol);
  const std::string project = folder + "loft.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(project));
  ResetItemListState();
  ui.AnswerFiles({project});
  win->Action("acFileOpen")->trigger();
  testenv::SettleEvents();
  ASSERT_EQ(win->Project().ProjectPath(), project);
  ASSERT_NE(Manager(), nullptr) << "the open closed the project manager";
  EXPECT_TRUE(Manager()->isVisible()) << "the open hid the project manager";
  auto* list = Manager()->findChild<QListWidget*>("ListBox1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 2);
}
