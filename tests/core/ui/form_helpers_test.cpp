/*
 * Checks the form helpers against live Qt windows: Enter and Escape reaching named buttons,
 * heights scaled from the font, and windows brought back onto the screen. Each test builds an
 * AppScope before any widget, because widgets need an application and must be gone before it ends.
 * Tests that send keys wait for the window to be active; those that measure its place wait until
 * it is exposed.
 */
#include "core/ui/form_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "platform/system.h"
#include "support/app_scope.h"

namespace {

// The buttons are children of dlg, which deletes them; a pointer stays null when its button was
// not asked for. The object names matter: a button captioned OK but named btOk2 is passed over
// further down.
struct TestDialog {
  QDialog dlg;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  TestDialog(bool withOk, bool withCancel) {
    if (withOk) {
      ok = new QPushButton("OK", &dlg);
      ok->setObjectName("btOK");
    }
    if (withCancel) {
      cancel = new QPushButton("Cancel", &dlg);
      cancel->setObjectName("btCancel");
    }
  }
  // Key presses need an active window. The wait ends as soon as it is active; 60000 ms is only the
  // limit.
  void ShowActive() {
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg, 60000));
  }
};

}  // namespace

TEST(FormHelpers, EnterPressesOkAndEscapePressesCancel) {
  testui::AppScope app;
  TestDialog t(true, true);
  EXPECT_TRUE(UseEnterEscKeys(&t.dlg));
  EXPECT_TRUE(t.ok->isDefault());
  EXPECT_TRUE(UseEnterEscKeys(&t.dlg));  // a second call adds nothing that clashes

  QSignalSpy okClicks(t.ok, &QPushButton::clicked);
  QSignalSpy cancelClicks(t.cancel, &QPushButton::clicked);
  QSignalSpy rejected(&t.dlg, &QDialog::rejected);
  t.ShowActive();

  // Neither button is wired to close the dialog, so it is still open for Escape after Return has
  // pressed OK.
  QTest::keyClick(&t.dlg, Qt::Key_Return);
  EXPECT_EQ(okClicks.count(), 1);
  QTest::keyClick(&t.dlg, Qt::Key_Escape);
  EXPECT_EQ(cancelClicks.count(), 1);
  // Escape went to the button; the dialog was not rejected behind its back.
  EXPECT_EQ(rejected.count(), 0);
}

TEST(FormHelpers, FormsWithoutTheButtonsAreLeftAlone) {
  testui::AppScope app;
  TestDialog none(false, false);
  auto* other = new QPushButton("OK", &none.dlg);
  other->setObjectName("btOk2");
  // Counting children catches a helper object left on the form even though the call returned
  // false.
  const auto childrenBefore = none.dlg.children().size();
  EXPECT_FALSE(UseEnterEscKeys(&none.dlg));
  EXPECT_FALSE(other->isDefault());
  EXPECT_EQ(none.dlg.children().size(), childrenBefore);
  EXPECT_FALSE(UseEnterEscKeys(nullptr));

  // Either button alone is enough.
  TestDialog okOnly(true, false);
  EXPECT_TRUE(UseEnterEscKeys(&okOnly.dlg));
  TestDialog cancelOnly(false, true);
  EXPECT_TRUE(UseEnterEscKeys(&cancelOnly.dlg));
}

TEST(FormHelpers, PlainWindowsGetTheKeysToo) {
  testui::AppScope app;
  QWidget form;
  auto* ok = new QPushButton("OK", &form);
  ok->setObjectName("btOK");
  auto* cancel = new QPushButton("Cancel", &form);
  cancel->setObjectName("btCancel");
  cancel->move(0, 40);
  // A plain QWidget has no default button or Escape handling of its own, so both clicks below must
  // come from this call.
  EXPECT_TRUE(UseEnterEscKeys(&form));
  QSignalSpy okClicks(ok, &QPushButton::clicked);
  QSignalSpy cancelClicks(cancel, &QPushButton::clicked);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 60000));
  QTest::keyClick(&form, Qt::Key_Return);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(okClicks.count(), 1);
  EXPECT_EQ(cancelClicks.count(), 1);
}

TEST(FormHelpers, XHeight10IsTenthsOfTheFontsLineHeight) {
  testui::AppScope app;
  QWidget form;
  QFont f = form.font();
  f.setPointSize(12);
  form.setFont(f);
  const int line = QFontMetrics(form.font()).height();
  ASSERT_GT(line, 0);
  EXPECT_EQ(xHeight10(&form, 10), line);
  EXPECT_EQ(xHeight10(&form, 0), 0);
  // With a line height of 20 this is 30, and 25 tenths give 50. An odd height leaves a half, so
  // MulDiv supplies the rounding to compare with.
  EXPECT_EQ(xHeight10(&form, 15), platform::MulDiv(line, 15, 10));
  EXPECT_EQ(xHeight10(&form, 25), platform::MulDiv(line, 25, 10));
}

TEST(FormHelpers, CheckPosPutsAWindowBackOnTheScreen) {
  testui::AppScope app;
  const auto monitors = ScreenMonitors();
  ASSERT_FALSE(monitors.empty());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(monitors[0].Bounds.Width(), screen.width());

  QDialog dlg;
  dlg.setFixedSize(200, 100);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg, 60000));
  const int frameW = dlg.frameGeometry().width();
  // Hanging off the right edge of the primary screen, low enough to be re-centred too.
  dlg.move(screen.right() - frameW / 2, screen.top() + 3);

  TFormPlacement expected = FormPlacementOf(&dlg);
  EXPECT_FALSE(expected.Sizeable);
  EXPECT_FALSE(expected.IsMainWindow);
  // This overload works on the placement alone and changes expected; the window overload must then
  // land on the same spot.
  CheckPos(expected, monitors, std::nullopt);

  CheckPos(&dlg);
  const TFormPlacement now = FormPlacementOf(&dlg);
  EXPECT_EQ(now.Left, expected.Left);
  EXPECT_EQ(now.Top, expected.Top);
  EXPECT_GE(now.Left, screen.left());
  EXPECT_LE(now.Left + now.Width, screen.left() + screen.width());
  // The window started 3 below the top, so more than 9 shows it was moved down.
  EXPECT_GT(now.Top, screen.top() + 9);
  EXPECT_EQ(MonitorNo(&dlg), 0);
}

TEST(FormHelpers, CheckPosShrinksASizeableWindowToTheWorkArea) {
  testui::AppScope app;
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget form;
  form.resize(work.width() + 100, 100);
  form.move(work.topLeft() + QPoint(0, 20));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 60000));
  ASSERT_TRUE(FormPlacementOf(&form).Sizeable);
  CheckPos(&form);
  // A work area 1920 wide turns the 2020 asked for into 1910.
  EXPECT_EQ(form.frameGeometry().width(), work.width() - 10);
}

// A window that would open partly below or beside the screen's work area
// opens wholly on it; one taller than the work area is made to fit it.
TEST(FormHelpers, AWindowOpensWhollyOnTheScreen) {
  testui::AppScope app;
  QWidget owner;
  InstallFitOnScreen(&owner);
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* What;
    QRect Asked;
  };
  // In a work area of 1920 by 1040 at (0, 0), the low window starts at 1039 - 100 = 939 and is 520
  // high, so it would end at 1458.
  const Case cases[] = {
      {"low", QRect(work.left() + 40, work.bottom() - 100, 300, work.height() / 2)},
      {"right", QRect(work.right() - 100, work.top() + 40, work.width() / 2, 200)},
      {"above and left", QRect(work.left() - 50, work.top() - 30, 200, 150)},
      {"taller than the screen", QRect(work.left() + 10, work.top() + 173, 300, work.height() + 80)},
  };
  for (const Case& c : cases) {
    QDialog dlg;
    dlg.setMinimumSize(100, 100);
    dlg.resize(c.Asked.size());
    dlg.move(c.Asked.topLeft());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg, 60000)) << c.What;
    EXPECT_TRUE(work.contains(dlg.frameGeometry())) << c.What;
    dlg.hide();
  }
  // A window that fits stays where it was asked to be.
  QDialog fits;
  fits.resize(200, 150);
  fits.move(work.topLeft() + QPoint(30, 40));
  fits.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fits, 60000));
  // move() places a top-level window by its frame, so the frame's corner can be compared exactly.
  EXPECT_EQ(fits.frameGeometry().topLeft(), work.topLeft() + QPoint(30, 40));
}
