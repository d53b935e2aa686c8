#pragma once
// Fillet welds that carry a part's own yield resistance across a joint: a
// pair, one each side of the part, sized by the directional method for welds
// transverse to the force (EN 1993-1-8 4.5.3.2) with the UK National Annex's
// ultimate strengths.

#include "model/steel_kinds.h"

// Ultimate strength of a steel of the grade and thickness (mm), N/mm2: the
// lower end of the product standard's range (EN 10025-2 Table 7) for 3 to
// 100 mm, and the lower value above 100 mm, as the UK NA to EN 1993-1-1 asks.
int SteelFu(TStlGrade Grade, float t);
// Correlation factor of a fillet weld (EN 1993-1-8 Table 4.1).
float WeldBetaW(TStlGrade Grade);

// A full strength pair of fillet welds on a part t thick of grade PartGrade,
// welded to a plate PlateT thick of grade PlateGrade. The weld is worked with
// fu and beta_w of the weaker of the two (4.5.3.2 (6)); throat a = 0.7 x leg.
struct TFullStrengthFillets {
  int fy = 0;       // of the part, N/mm2
  int fu = 0;       // of the weaker part, N/mm2
  float BetaW = 0;  // of the weaker part
  bool PartWeaker = false;
  float Throat = 0;  // needed, mm
  float Leg = 0;     // needed, mm
  int Size = 0;      // the standard leg that holds, mm
  // Resistance of the pair with the chosen leg, N/mm, against t x fy.
  float PairResistance = 0;
};
TFullStrengthFillets FullStrengthFillets(float t, TStlGrade PartGrade, float PlateT, TStlGrade PlateGrade);
