// The main window's title as the window manager shows it: it names the open
// project, and no longer once the project is closed.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "app/wm/wm_session.h"
#include "core/ui/main_win.h"
#include "model/item_list.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

using wmtest::PumpUntil;
using wmtest::WaitPlaced;

wmtest::WmSession* const Wm = wmtest::Wm();

class TitleUnderWindowManager : public ::testing::Test {
protected:
  TitleUnderWindowManager() { RegisterSubsystems(); }
  void SetUp() override {
    if (!Wm->ready) GTEST_SKIP() << "no window manager to test under: " << Wm->why;
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    WaitPlaced(win.get());
  }
  void TearDown() override {
    // A skip in SetUp still leads here, with win null and nothing to undo.
    if (!Wm->ready) return;
    // The item list is shared by the whole process, so it is emptied here, while the main window
    // still exists.
    ResetItemListState();
    win.reset();
  }
  // Asks the session for the name by window id rather than reading Qt's own windowTitle(), so the
  // test sees what has reached the display.
  std::string Shown() const { return Wm->session.WindowName(static_cast<unsigned long>(win->winId())); }

  testenv::TempHome home{testenv::ResetMainWindowState};
  std::unique_ptr<TMainWin> win;
};

}  // namespace

TEST_F(TitleUnderWindowManager, TheTitleBarDropsAClosedProjectsName) {
  const std::string folder = home.root + "/projects/";
  std::filesystem::create_directories(folder);
  ItemListInstance().CreateItem(whStlBeam);
  const std::string project = folder + "extension.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(project));
  // With the list emptied after the save, the beam can only come back from the file.
  ResetItemListState();

  win->Project().OpenFile(project);
  testenv::SettleEvents();
  ASSERT_EQ(win->Project().ProjectPath(), project);
  EXPECT_TRUE(PumpUntil([this] { return Shown().find("extension.zvb") != std::string::npos; })) << Shown();

  win->Action("acFileCloseProject")->trigger();
  testenv::SettleEvents();
  ASSERT_FALSE(win->Project().IsNamed());
  // The title is set at once; a wait guards only against a slow server.
  EXPECT_TRUE(PumpUntil([this] {
    const std::string t = Shown();
    // An empty name does not count as a dropped one. The search leaves out the suffix: a title
    // still reading "extension" without ".zvb" keeps the wait going and fails the test.
    return !t.empty() && t.find("extension") == std::string::npos;
  })) << Shown();
}
