#pragma once
// The fixtures of the whole-program tests. ProgramTest: every subsystem
// registered, a fresh temporary home that leaves no shell or item list
// behind, a scripted user and the application object. MainWindowTest adds the
// main window as the program starts it, through its first activation, with no
// exit prompt; the items go before the window does.

#include <gtest/gtest.h>

#include <memory>

#include "app/subsystems.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "model/item_list.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace testenv {

class ProgramTest : public ::testing::Test {
protected:
  ProgramTest() { RegisterSubsystems(); }
  TempHome home{ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
};

class MainWindowTest : public ProgramTest {
protected:
  std::unique_ptr<TMainWin> win;

  void SetUp() override {
    win = StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    SetSettingBool(cfgExitPrompt, false);
  }
  void TearDown() override {
    ResetItemListState();
    win.reset();
  }
};

}  // namespace testenv
