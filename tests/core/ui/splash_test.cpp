#include "core/ui/splash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <vector>

#include "core/startup_logic.h"
#include "core/ui/message_dialogs.h"
#include "platform/system.h"
#include "support/app_scope.h"

using namespace platform;

namespace {

using testui::argc;
using testui::argv;

class Splash : public ::testing::Test {
protected:
  void SetUp() override {
    if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc, argv);
    main_ = std::make_unique<QMainWindow>();
    main_->setObjectName("TLintora");
    main_->setGeometry(0, 0, 1200, 800);
    main_->show();
    SplashShowing = false;
    SplashTop = 0;
    savedLastTick_ = TSplashScreen::LastTick;
  }
  void TearDown() override {
    FreeSplashScreen();
    TSplashScreen::LastTick = savedLastTick_;
    SplashTop = 0;
    main_.reset();
    app_.reset();
  }

  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QMainWindow> main_;
  int savedLastTick_ = SplashLastTick;
};

}  // namespace

TEST_F(Splash, ShowsTheReleaseAndRecordsItsTopEdge) {
  TSplashScreen* splash = ShowSplashScreen(main_.get());
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(SplashShowing);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->stRelease->text(), "- Version 3.21 -");
  EXPECT_EQ(SplashTop, splash->y());
  // The picture with a 5-pixel border, its top at 9/20 of the main window's outer height.
  const QPixmap picture = SplashPicture();
  EXPECT_EQ(splash->width(), picture.width() + 10);
  EXPECT_EQ(splash->height(), picture.height() + 10);
  EXPECT_EQ(splash->y(), MulDiv(main_->frameGeometry().height(), 9, 20));
  EXPECT_EQ(splash->Image1->pos(), QPoint(5, 5));
  EXPECT_EQ(splash->stProduct->y(), picture.height() - 20);
  EXPECT_EQ(splash->stProduct->x(), 15);
  EXPECT_EQ(splash->stProduct->palette().color(QPalette::Window), QColor(0, 51, 153));
  EXPECT_EQ(splash->stRelease->palette().color(QPalette::WindowText), boxui::ToQColor(clAqua));
  EXPECT_EQ(splash->stRelease->font().family(), "Arial");
  EXPECT_EQ(splash->stRelease->font().pointSize(), 18);
  EXPECT_TRUE(splash->stRelease->font().bold());
}

TEST_F(Splash, ClosesItselfAtItsLastTickAndTheWaitEndsThen) {
  TSplashScreen::LastTick = 3;
  QPointer<TSplashScreen> splash = ShowSplashScreen(main_.get());
  ASSERT_TRUE(splash);
  // Showing starts the tick timer; from here on the test fires the ticks.
  QTimer& timer = splash->TickTimer();
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 100);
  timer.stop();

  // What each tick leaves behind, seen just after the splash has handled it.
  struct Seen {
    int tick;
    bool showing;
    QColor release;
  };
  std::vector<Seen> seen;
  QObject::connect(&timer, &QTimer::timeout, splash.data(), [&] {
    seen.push_back(
        {splash->TickCount, SplashShowing, splash->stRelease->palette().color(QPalette::WindowText)});
  });
  auto tick = [&](Qt::ConnectionType how) { return QMetaObject::invokeMethod(&timer, "timeout", how); };

  // The label brightens tick by tick, RGB(6n + 10, 4n + 90, 3n + 130), while the splash stays.
  ASSERT_TRUE(tick(Qt::DirectConnection));
  ASSERT_TRUE(tick(Qt::DirectConnection));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].tick, 1);
  EXPECT_TRUE(seen[0].showing);
  EXPECT_EQ(seen[0].release, QColor(16, 94, 133));
  EXPECT_EQ(seen[1].tick, 2);
  EXPECT_TRUE(seen[1].showing);
  EXPECT_EQ(seen[1].release, QColor(22, 98, 136));
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(SplashShowing);

  // The last tick arrives while the program waits: it closes the splash and the wait ends.
  ASSERT_TRUE(tick(Qt::QueuedConnection));
  EXPECT_TRUE(WaitForSplashScreen());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].tick, 3);
  EXPECT_FALSE(seen[2].showing);
  EXPECT_EQ(seen[2].release, QColor(28, 102, 139));
  EXPECT_FALSE(SplashShowing);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
  EXPECT_EQ(CurrentSplashScreen(), nullptr);
}

TEST_F(Splash, FreeingItEarlyIsImmediate) {
  QPointer<TSplashScreen> splash = ShowSplashScreen(main_.get());
  EXPECT_TRUE(SplashShowing);
  FreeSplashScreen();
  EXPECT_TRUE(splash.isNull());
  EXPECT_FALSE(SplashShowing);
  EXPECT_TRUE(WaitForSplashScreen());  // nothing to wait for
  FreeSplashScreen();                  // and nothing to free twice
}
