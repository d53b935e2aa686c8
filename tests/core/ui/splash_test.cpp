#include "core/ui/splash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>

#include <memory>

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
  TSplashScreen::LastTick = 3;  // 0.3 s instead of 4
  QPointer<TSplashScreen> splash = ShowSplashScreen(main_.get());
  QElapsedTimer clock;
  clock.start();
  // The label brightens tick by tick while it waits.
  while (splash && splash->TickCount < 2) QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(splash);
  // A loaded machine may have run a further tick meanwhile.
  EXPECT_EQ(splash->stRelease->palette().color(QPalette::WindowText),
            boxui::ToQColor(SplashReleaseColour(splash->TickCount)));
  EXPECT_TRUE(WaitForSplashScreen());
  const qint64 ms = clock.elapsed();
  EXPECT_FALSE(SplashShowing);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
  EXPECT_EQ(CurrentSplashScreen(), nullptr);
  // It waited for the ticks, not for the 4 s of a normal start.
  EXPECT_GE(ms, 150);
  EXPECT_LT(ms, 4000);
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
