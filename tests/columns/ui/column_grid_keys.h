#pragma once
// Loads typed into a column editor's grid key by key, Tab between the cells,
// as a user types them.

#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "columns/ui/column_loads_grid.h"
#include "support/loads_grid.h"

namespace coltest {

// A row's cells from the position to the offset, parted by "|".
inline std::string GridRow(const TColLoadsGrid& G, int Row) {
  QStringList cells;
  for (int c = clcPos; c <= clcOffset; ++c) cells << G.Cell(Row, c);
  return cells.join('|').toStdString();
}

// Three loads typed into the first free rows of G, whose window is active. A
// letter that moves on by itself and the Tab typed after it out of habit move
// once between them; Tab leaves a load after its last cell in use. TypedAhead:
// the keys come faster than the program takes them, and stay in the cells
// they were typed for all the same.
inline void ExpectTabsFillALoadsCells(TColLoadsGrid& G, bool TypedAhead = false) {
  const int row = G.FirstFreeRow();
  G.Grid1->setFocus();
  G.SetCurrentCell(row, clcPos);
  const auto press = TypedAhead ? testui::PressKeysAtOnce : testui::PressKeys;
  press("1\tqa\tLanding\t4\t100\t");
  EXPECT_EQ(GridRow(G, row), "1|QA|Landing|4|100");
  EXPECT_EQ(G.CurrentRow(), row + 1);
  EXPECT_EQ(G.CurrentCol(), clcPos);
  // An axial load has no offset: Tab leaves it after its load.
  press("a\tg\tRoof\t10\t");
  EXPECT_EQ(GridRow(G, row + 1), "A|G|Roof|10|N/A");
  EXPECT_EQ(G.CurrentRow(), row + 2);
  EXPECT_EQ(G.CurrentCol(), clcPos);
  // Without the Tabs the letters move on alike.
  press("2qbDeck\t3\t50\t");
  EXPECT_EQ(GridRow(G, row + 2), "2|QB|Deck|3|50");
  EXPECT_EQ(G.CurrentRow(), row + 3);
  EXPECT_EQ(G.CurrentCol(), clcPos);
  EXPECT_FALSE(G.Grid1->Editing());
}

}  // namespace coltest
