#include "core/ui/main_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/message_carrier.h"
#include "platform/ui/message_wakeup.h"

namespace {
int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};
}  // namespace

TEST(MainWin, OpensTitledAndTheLoopEndsCleanlyWhenClosed) {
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
  QTimer::singleShot(0, &win, &QWidget::close);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(delivered);
  platform::RemoveQtMessageWakeup();
}
