#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <string>

#include "core/ui/main_win_parts.h"
#include "support/app_scope.h"

namespace {

struct TPaintCount : QObject {
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

class StatusPanelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    top.resize(900, 30);
    panels = new TStatusPanels(&top);
    panels->setGeometry(0, 0, 900, 30);
    panels->Widths = {0, 200, 100, 50, 184, 100, 100};  // the bar's inside is 180 wide
    panels->Texts[2] = "6.10";
    panels->BarPos = 0;
    panels->BarMax = 500;
    top.show();
    Settle();
    panels->installEventFilter(&count);
    count.Paints = 0;
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  testui::AppScope app;
  QWidget top;
  TStatusPanels* panels = nullptr;
  TPaintCount count;
};

// Each change asked for paints once when it changes what is drawn, and not at
// all when the panels would draw as they last did. The bar's inside is 180
// pixels for 500 steps, rounded: steps 3 and 4 both draw 1 pixel
// (180 * 3 / 500 = 1.08, 180 * 4 / 500 = 1.44), step 250 draws 90.
TEST_F(StatusPanelsTest, ARefreshPaintsOnlyWhatWouldDrawDifferently) {
  struct TCase {
    const char* What;
    std::function<void(TStatusPanels&)> Change;
    int Paints;
  };
  const TCase cases[] = {
      {"nothing changed", [](TStatusPanels&) {}, 0},
      {"a progress step", [](TStatusPanels& p) { p.BarPos = 3; }, 1},
      {"a step the bar's length hides", [](TStatusPanels& p) { p.BarPos = 4; }, 0},
      {"a step that lengthens the bar", [](TStatusPanels& p) { p.BarPos = 250; }, 1},
      {"the same texts written again", [](TStatusPanels& p) { p.Texts[2] = "6.10"; }, 0},
      {"a text", [](TStatusPanels& p) { p.Texts[2] = "6.10a/b"; }, 1},
      {"the lamp", [](TStatusPanels& p) { p.LampColour = platform::clRed; }, 1},
      {"the bar's colour", [](TStatusPanels& p) { p.BarColour = platform::clLime; }, 1},
      {"a panel's width", [](TStatusPanels& p) { p.Widths[5] = 120; }, 1},
      {"back to the idle bar", [](TStatusPanels& p) { p.BarPos = 0; }, 1},
      {"the idle colour, which the idle bar shows",
       [](TStatusPanels& p) { p.BarIdleColour = platform::clRed; }, 1},
  };
  for (const TCase& c : cases) {
    count.Paints = 0;
    c.Change(*panels);
    panels->Refresh();
    Settle();
    EXPECT_EQ(count.Paints, c.Paints) << c.What;
  }
}

// Many refreshes before the loop runs paint once, with what the panels hold
// last; a change after that paint is painted again.
TEST_F(StatusPanelsTest, RefreshesBeforeAPaintPaintOnceWithTheLastState) {
  for (int k = 1; k <= 500; ++k) {
    panels->BarPos = k;
    panels->Refresh();
  }
  Settle();
  EXPECT_EQ(count.Paints, 1);
  count.Paints = 0;
  panels->BarPos = 0;
  panels->Texts[6] = " 12:00:50 p.m.   ";
  panels->Refresh();
  Settle();
  EXPECT_EQ(count.Paints, 1);
}

// What changes and changes back before the loop runs paints nothing: an
// open's progress steps fill the bar and empty it again, and its project is
// marked changed and then read, while a notice lets the loop run on either
// side. A change that stands when the loop runs paints once.
TEST_F(StatusPanelsTest, AChangeUndoneBeforeTheLoopRunsPaintsNothing) {
  for (int k = 1; k <= 500; ++k) {
    panels->BarPos = k;
    panels->Refresh();
  }
  panels->BarPos = 0;
  panels->Refresh();
  panels->LampColour = platform::clRed;
  panels->Refresh();
  panels->LampColour = platform::clSilver;
  Settle();
  EXPECT_EQ(count.Paints, 0);
  panels->LampColour = platform::clRed;
  panels->Refresh();
  Settle();
  EXPECT_EQ(count.Paints, 1);
}

// A refresh while the panels are hidden is never left owed: shown, they paint
// what they hold, and a later change paints again.
TEST_F(StatusPanelsTest, ARefreshWhileHiddenLeavesNoPaintOwed) {
  panels->hide();
  Settle();
  panels->Texts[0] = "Hidden change";
  panels->Refresh();
  Settle();
  count.Paints = 0;
  panels->show();
  Settle();
  EXPECT_GE(count.Paints, 1);
  count.Paints = 0;
  panels->Texts[0] = "After showing";
  panels->Refresh();
  Settle();
  EXPECT_EQ(count.Paints, 1);
}

}  // namespace
