// An exception that escapes a window's handler is reported and the program's
// event loop goes on.

#include <gtest/gtest.h>

#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "app/guarded_application.h"
#include "platform/user_interaction.h"

namespace {

class Thrower : public QObject {
public:
  bool event(QEvent* E) override {
    if (E->type() == QEvent::User) throw std::runtime_error("disk full");
    if (E->type() == QEvent::User + 1) throw 42;
    return QObject::event(E);
  }
};

class GuardedApplicationTest : public ::testing::Test {
protected:
  // The guard is the program's application object: the one these tests run
  // under (tests/app/one_application.cpp).
  TGuardedApplication* app = dynamic_cast<TGuardedApplication*>(QApplication::instance());
  platform::ScriptedInteraction ui;
};

TEST_F(GuardedApplicationTest, AnEscapedExceptionIsReportedAndTheLoopGoesOn) {
  ASSERT_TRUE(app) << "the application object is not the program's";
  Thrower t;
  QEvent failing(QEvent::User);
  EXPECT_FALSE(QApplication::sendEvent(&t, &failing));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find("disk full"), std::string::npos);
  EXPECT_NE(ui.boxes[0].Footer.find("still open"), std::string::npos);

  // Anything thrown, not only standard exceptions.
  QEvent odd(static_cast<QEvent::Type>(QEvent::User + 1));
  QApplication::sendEvent(&t, &odd);
  EXPECT_EQ(ui.boxes.size(), 2u);

  // A button whose command throws: the click is reported, the window stays
  // and the next posted event is still delivered.
  QPushButton b("Save");
  int clicks = 0;
  QObject::connect(&b, &QPushButton::clicked, [&clicks] {
    ++clicks;
    throw std::runtime_error("write failed");
  });
  b.show();
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_NE(ui.boxes[2].Text.find("write failed"), std::string::npos);
  bool delivered = false;
  QTimer::singleShot(0, [&delivered] { delivered = true; });
  for (int i = 0; i < 50 && !delivered; ++i) QApplication::processEvents();
  EXPECT_TRUE(delivered);
  EXPECT_TRUE(b.isVisible());
}

}  // namespace
