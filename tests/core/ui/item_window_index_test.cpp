#include "core/ui/item_window_index.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <vector>

#include "core/ui/main_win_parts.h"
#include "support/app_scope.h"

namespace {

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
