#pragma once
// The bolts and welds of a splice: which bolt sizes the bolt tables hold, and
// the full strength fillet welds (sections/fillet_welds.h), which the simple
// connections' welds share.

#include <string>
#include <vector>

#include "model/steel_kinds.h"
#include "sections/fillet_welds.h"

// A bolt diameter (mm) the bolt tables hold with its hole, washer, nut and
// area, and whose assembly is in the table below. Any other, 0 included, is
// data the splice cannot be checked with.
bool SpliceBoltKnown(int d);

// The standard heights of a bolt assembly, mm: the head k of a hexagon bolt
// or screw (ISO 4014/4017), the nut m (ISO 4032) and a plain washer
// (ISO 7089). The bolts' elongation length is made of them.
struct TBoltAssembly {
  int d = 0;
  float Head = 0, Nut = 0, Washer = 0;
};
// The assembly of an M size; nullptr for a size the table does not hold.
const TBoltAssembly* SpliceBoltAssembly(int d);
// The sheet's line for such a bolt, Plates naming where it goes.
std::string BoltSizeRefusal(const std::string& Plates, int d);

// Ultimate strength of a steel of the grade and thickness (mm), N/mm2.
int SpliceSteelFu(TStlGrade Grade, float t);

// A size the program made up where the user left 0, and why it is what it is.
struct TMadeUpSize {
  std::string What;
  int Value = 0;
  std::string Why;
};
// "flange plate width 165 (the flange width rounded up to 5 mm); ...".
std::string MadeUpText(const std::vector<TMadeUpSize>& Sizes);
