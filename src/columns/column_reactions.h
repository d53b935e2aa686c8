#pragma once
// What a column hands on to the items that bring its reaction forward.

#include "model/item_kinds.h"

// What a column hands to the items that bring it forward: its unfactored
// axial loads by duration, and their totals (kN).
struct TColumnReactions {
  TDurValueArray Split;
  float Total = 0;
  float Dead = 0;
  float Live = 0;
};
// Reactions worked out (not taken from the last work-out) since the start;
// the tests count them.
long& ColumnReactionWorkouts();
