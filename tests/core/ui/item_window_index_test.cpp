#include "core/ui/item_window_index.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <climits>
#include <vector>

#include "core/ui/main_win_parts.h"
#include "support/app_scope.h"

// Stands for an item's drawing window, which core cannot reach: the index
// tells an item window by its class name.
class TConnDwgForm : public QWidget {
  Q_OBJECT
};

namespace {

// Whether an item window is open among a run of numbers, asked both for runs
// shorter than the count of windows open and for longer ones. A number's key
// is its absolute value; a window that is no item window never answers, nor
// does 0 or an empty run.
TEST(ItemWindowIndex, AnyItemWindowFindsAWindowInARunOfNumbersOfEitherSign) {
  testui::AppScope app;
  QMdiArea area;
  auto* index = new TItemWindowIndex(&area);
  for (int tag : {5, 9, 30, INT_MAX}) {
    auto* form = new TConnDwgForm;
    SetFormTag(form, tag);
    area.addSubWindow(form)->show();
  }
  auto* plain = new QWidget;
  SetFormTag(plain, 12);
  area.addSubWindow(plain)->show();
  const struct {
    int first, count;
    bool found;
  } cases[] = {
      {1, 4, false},
      {1, 5, true},
      {5, 1, true},
      {6, 3, false},
      {10, 20, false},  // 10..29: only 12, which is no item window
      {10, 21, true},   // 30
      {31, 40, false},
      {-9, 1, true},
      {-8, 8, true},
      {-4, 4, false},
      {-40, 10, false},  // -40..-31
      {-40, 11, true},   // -30
      {0, 1, false},
      {0, 5, false},
      {0, 6, true},
      {5, 0, false},
      {5, -3, false},
      {INT_MAX - 1, 2, true},
      {INT_MAX - 1, 20, true},
      {INT_MAX - 30, 20, false},
      {INT_MIN, 2, true},  // INT_MIN has no key; INT_MIN + 1 is -INT_MAX
      {INT_MIN, 10, true},
      {INT_MIN + 2, 10, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(index->AnyItemWindow(c.first, c.count), c.found) << c.first << " " << c.count;
}

// The work area goes with its windows (as when the main window closes): the
// index stops watching before the area's windows go, since the area is then
// no area any more, and a window that asks as it goes finds none.
TEST(ItemWindowIndex, AnAreaThatGoesTakesItsWindowsOutOfTheIndexFirst) {
  testui::AppScope app;
  auto* area = new QMdiArea;
  auto* index = new TItemWindowIndex(area);
  std::vector<QWidget*> forms;
  for (int tag : {7, 7, 9}) {
    auto* form = new QWidget;
    SetFormTag(form, tag);
    area->addSubWindow(form)->show();
    forms.push_back(form);
  }
  ASSERT_EQ(index->Forms(7), (std::vector<QWidget*>{forms[0], forms[1]}));
  ASSERT_EQ(index->Forms(-9), std::vector<QWidget*>{forms[2]});
  std::vector<std::size_t> foundAsTheyGo;
  for (QWidget* form : forms)
    QObject::connect(form, &QObject::destroyed, [&foundAsTheyGo, index] {
      foundAsTheyGo.push_back(index->Forms(7).size() + index->Forms(9).size());
    });
  delete area;
  EXPECT_EQ(foundAsTheyGo, (std::vector<std::size_t>{0, 0, 0}));
}

}  // namespace

#include "item_window_index_test.moc"
