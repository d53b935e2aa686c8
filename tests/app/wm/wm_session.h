#pragma once
// What the window-manager tests share: one Xvfb display with openbox for the
// whole test program, the application living on it, and waits that guard
// against a hang only.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "support/main_win_start.h"
#include "support/x_session.h"

namespace wmtest {

class WmSession : public ::testing::Environment {
public:
  void SetUp() override {
    ready = session.Start(1366, 768, why);
    if (!ready) return;
    ::setenv("DISPLAY", session.Display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    app = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app.reset(); }

  testx::XSession session;
  bool ready = false;
  std::string why;
  std::unique_ptr<QApplication> app;

private:
  int argc = 1;
  char arg0[5] = "test";
  char* argv[2] = {arg0, nullptr};
};

// The one session of the program, registered before the tests run.
inline WmSession* Wm() {
  static WmSession* const env = static_cast<WmSession*>(::testing::AddGlobalTestEnvironment(new WmSession));
  return env;
}

// Runs events until Done, or a minute as a guard against a hang.
inline bool PumpUntil(const std::function<bool()>& Done) {
  const auto guard = std::chrono::steady_clock::now() + testx::HangGuard;
  while (!Done()) {
    if (std::chrono::steady_clock::now() > guard) return false;
    testenv::SettleEvents(1);
    QThread::msleep(10);
  }
  return true;
}

// A window mapped by the window manager and holding still.
inline void WaitPlaced(QWidget* W) {
  ASSERT_TRUE(PumpUntil([W] {
    return W->isVisible() && W->windowHandle() && W->windowHandle()->isExposed();
  })) << "never shown";
  QRect last;
  int still = 0;
  ASSERT_TRUE(PumpUntil([&] {
    const QRect now = W->frameGeometry();
    still = now == last ? still + 1 : 0;
    last = now;
    return still >= 5;
  }));
}

// The top left of W's frame where the window manager has it; empty until it
// has mapped and framed W.
inline std::optional<QPoint> WmFrameAt(QWidget* W) {
  const std::optional<testx::XSession::Frame> f = Wm()->session.FrameOf(W->winId());
  if (!f) return std::nullopt;
  return QPoint(f->X, f->Y);
}

// W's whole frame where the window manager has it; empty before it is framed.
inline QRect WmFrame(QWidget* W) {
  const std::optional<testx::XSession::Frame> f = Wm()->session.FrameOf(W->winId());
  return f ? QRect(f->X, f->Y, f->Width, f->Height) : QRect();
}

// Every request the program has made handled by the window manager, and what
// the window manager did in answer handled by the program; twice, for what
// the program does in turn.
inline void SettleWithWindowManager() {
  for (int round = 0; round < 2; ++round) {
    testenv::SettleEvents();
    QGuiApplication::sync();
    ASSERT_TRUE(Wm()->session.SyncWithWindowManager()) << "the window manager does not answer";
    QGuiApplication::sync();
    testenv::SettleEvents();
  }
}

// W's frame comes to At once the window manager has placed it (a minute at
// most) and is still there after W has settled.
inline void ExpectFrameHolds(QWidget* W, QPoint At) {
  WaitPlaced(W);
  PumpUntil([W, At] { return WmFrameAt(W) == At; });
  SettleWithWindowManager();
  const std::optional<QPoint> now = WmFrameAt(W);
  ASSERT_TRUE(now.has_value()) << "never framed";
  EXPECT_EQ(now->x(), At.x());
  EXPECT_EQ(now->y(), At.y());
}

}  // namespace wmtest
