/*
 * Puts the pages' global state into a known condition around each test. The fixture's members are
 * built first, which makes the fake window the main form; SetUp then empties the message queue,
 * resets the state and registers the page item classes. TearDown resets again while those members
 * still exist, and their destruction withdraws the window.
 */
#pragma once
// Shared fixture of the pages tests: a temporary home (HOME and every XDG
// folder, and the program folder), a scripted user, a fixed clock, and a
// stand-in main window that answers the project path and counts notices.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_kinds.h"
#include "model/item_list.h"
#include "pages/ole_item.h"
#include "pages/page_windows.h"
#include "pages/std_notes.h"
#include "pages/text_page.h"
#include "platform/clock.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "support/reset.h"
#include "support/test_env.h"

namespace pagestest {

namespace fs = std::filesystem;

class FakeMainForm : public platform::MessageTarget {
public:
  FakeMainForm() {
    On(WM_APP_GETPROJECTPATH, [this](platform::WPARAM, platform::LPARAM) {
      PutMainFormStr(projectPath);
      return platform::LRESULT{0};
    });
    // One handler serves four notices; msg is captured by value because the loop variable is gone
    // when a message arrives.
    for (unsigned msg : {WM_APP_PRJMGRUPDATE, WM_APP_PROJECTCHANGED, WM_APP_PROJECTSAVED, WM_APP_PROGRESS})
      On(msg, [this, msg](platform::WPARAM, platform::LPARAM) {
        if (msg == WM_APP_PROJECTCHANGED) ++changed;
        return platform::LRESULT{0};
      });
    SetMainForm(this);
  }
  ~FakeMainForm() override { SetMainForm(nullptr); }
  std::string projectPath;
  int changed = 0;
};

inline void ResetPages() {
  ResetItemListState();
  ResetItemKindsState();
  ResetNotesLibraryState();
  ResetOLEState();
  PageWindows() = TPageWindows{};
  for (int k = 0; k < ItemTypeCount; ++k) UnregisterItemClass(static_cast<TItemTypes>(k));
  RegisterOLESupport(TOLESupport{});
}

class PagesTest : public ::testing::Test {
protected:
  PagesTest() : home(testenv::ResetStoredSettings), clock(platform::LocalTime{2024, 3, 5, 10, 20, 30, 0}) {}

  void SetUp() override {
    platform::ClearMessageQueue();
    // Has to come before the registration: the reset unregisters the item classes, so the other
    // order would leave the test without them.
    ResetPages();
    RegisterPageItemClasses();
    UserInitials = "AB";
    ProjectLoading = false;
  }
  void TearDown() override {
    ResetPages();
    UserInitials.clear();
    platform::ClearMessageQueue();
  }

  std::string Path(const std::string& name) const { return home.root + "/" + name; }

  testenv::TempHome home;
  platform::ScopedClock clock;
  platform::ScriptedInteraction ui;
  // Declared last and so destroyed first: the main form is cleared while home, clock and ui still
  // exist.
  FakeMainForm form;
};

}  // namespace pagestest
