#include "splices/splice_fixings.h"

#include <cmath>

#include "core/str_utils.h"
#include "sections/steel_tables.h"

bool SpliceBoltKnown(int d) {
  for (int k : {10, 12, 16, 20, 22, 24, 27, 30})
    if (d == k) return true;
  return false;
}

std::string BoltSizeRefusal(const std::string& Plates, int d) {
  return "<e>" + Plates + " bolts: M" + std::to_string(d) +
         " is not a bolt size the program holds; give the bolt diameter" + OKFailText[0];
}

int SpliceSteelFu(TStlGrade Grade, float t) { return SteelFu(Grade, t); }

std::string MadeUpText(const std::vector<TMadeUpSize>& Sizes) {
  std::string t;
  for (const TMadeUpSize& m : Sizes)
    t += (t.empty() ? "" : "; ") + m.What + " " + std::to_string(m.Value) + " (" + m.Why + ")";
  return t;
}
