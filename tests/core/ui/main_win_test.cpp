/*
 * Runs the main window under a real QApplication, once through the event loop and once through a
 * close and a second start. Settings are process-wide, so the second start is imitated by
 * resetting them between two windows that share one temporary home.
 */
#include "core/ui/main_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "core/config.h"
#include "core/files.h"
#include "core/ini_locations.h"
#include "core/settings.h"
#include "platform/message_carrier.h"
#include "platform/ui/message_wakeup.h"
#include "platform/user_interaction.h"
#include "support/test_env.h"

namespace {

// QApplication keeps referring to these, so they must outlive every application object made from
// them.
int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};

void ResetAll() {
  ResetFolderCaches();
  ResetSettings();
  ResetConfigValues();
}

class MainWinTest : public ::testing::Test {
protected:
  testenv::TempHome home{ResetAll};
  platform::ScriptedInteraction ui;
};

}  // namespace

TEST_F(MainWinTest, OpensTitledAndTheLoopEndsCleanlyWhenClosed) {
  QApplication app(argc, argv);
  platform::InstallQtMessageWakeup();
  TMainWin win;
  EXPECT_EQ(win.windowTitle(), "Lintora");
  EXPECT_EQ(win.objectName(), "TLintora");
  win.show();

  // A message posted before the loop runs is delivered by the loop itself.
  platform::MessageTarget target;
  bool delivered = false;
  target.On(2367, [&](platform::WPARAM, platform::LPARAM) {
    delivered = true;
    return 0;
  });
  target.Post(2367);
  // The zero timer can fire only once exec() runs; closing the last visible window then ends the
  // loop with 0.
  QTimer::singleShot(0, &win, &QWidget::close);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(delivered);
  platform::RemoveQtMessageWakeup();
}

TEST_F(MainWinTest, CloseWritesTheUserIniFileAndTheNextStartReadsItBack) {
  QApplication app(argc, argv);
  std::string userIni;
  {
    TMainWin win;
    userIni = UserIniPath();
    ASSERT_FALSE(userIni.empty());
    win.setGeometry(40, 50, 700, 500);
    SetSettingStr(cfgProjectFolder, home.root + "/projects");
    win.close();
  }
  ASSERT_TRUE(platform::FileExists(userIni));
  EXPECT_NE(testenv::ReadText(userIni).find(home.root + "/projects"), std::string::npos);

  // With the values in memory dropped, the folder can come back only through what the first window
  // wrote.
  ResetSettings();
  ResetConfigValues();
  EXPECT_NE(GetSettingStr(cfgProjectFolder), home.root + "/projects");
  TMainWin again;
  EXPECT_EQ(GetSettingStr(cfgProjectFolder), home.root + "/projects");
  // The 700 by 500 given to setGeometry returns too, though this window is never shown.
  EXPECT_EQ(again.width(), 700);
  EXPECT_EQ(again.height(), 500);
  EXPECT_TRUE(ui.boxes.empty());
}
