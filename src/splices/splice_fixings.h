#pragma once
// The bolts and welds of a splice: which bolt sizes the bolt tables hold, and
// the size of a pair of fillet welds, one each side of a part, that carries
// the part's own yield resistance across the joint (EN 1993-1-8 4.5.3.2, the
// directional method for welds transverse to the force).

#include <string>
#include <vector>

#include "model/steel_kinds.h"

// A bolt diameter (mm) the bolt tables hold with its hole, washer, nut and
// area. Any other, 0 included, is data the splice cannot be checked with.
bool SpliceBoltKnown(int d);
// The sheet's line for such a bolt, Plates naming where it goes.
std::string BoltSizeRefusal(const std::string& Plates, int d);

// Ultimate strength of a steel of the grade and thickness (mm), N/mm2: the
// lower end of the product standard's range (EN 10025-2 Table 7) for 3 to
// 100 mm, and the lower value above 100 mm.
int SpliceSteelFu(TStlGrade Grade, float t);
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

// A size the program made up where the user left 0, and why it is what it is.
struct TMadeUpSize {
  std::string What;
  int Value = 0;
  std::string Why;
};
// "flange plate width 165 (the flange width rounded up to 5 mm); ...".
std::string MadeUpText(const std::vector<TMadeUpSize>& Sizes);
