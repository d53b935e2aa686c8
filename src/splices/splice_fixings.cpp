/*
 * Looks up bolt assembly heights by diameter in a fixed table, and words the sheet's lines on
 * refused bolts and made-up sizes.
 */
#include "splices/splice_fixings.h"

#include <cmath>

#include "core/str_utils.h"
#include "sections/steel_tables.h"

namespace {

// Each row is diameter, head, nut, washer, in the order of the struct's fields.
const TBoltAssembly BoltAssemblies[] = {
    {10, 6.4f, 8.4f, 2.0f},   {12, 7.5f, 10.8f, 2.5f},  {16, 10.0f, 14.8f, 3.0f}, {20, 12.5f, 18.0f, 3.0f},
    {22, 14.0f, 19.4f, 3.0f}, {24, 15.0f, 21.5f, 4.0f}, {27, 17.0f, 23.8f, 4.0f}, {30, 18.7f, 25.6f, 4.0f},
};

}  // namespace

// The pointer is into the static table, so it stays valid and the caller must not free it.
const TBoltAssembly* SpliceBoltAssembly(int d) {
  for (const TBoltAssembly& a : BoltAssemblies)
    if (a.d == d) return &a;
  return nullptr;
}

bool SpliceBoltKnown(int d) { return SpliceBoltAssembly(d) != nullptr; }

std::string BoltSizeRefusal(const std::string& Plates, int d) {
  return "<e>" + Plates + " bolts: M" + std::to_string(d) +
         " is not a bolt size the program holds; give the bolt diameter" + OKFailText[0];
}

int SpliceSteelFu(TStlGrade Grade, float t) { return SteelFu(Grade, t); }

std::string MadeUpText(const std::vector<TMadeUpSize>& Sizes) {
  std::string t;
  // The separator goes before every entry but the first, so an empty list gives an empty text.
  for (const TMadeUpSize& m : Sizes)
    t += (t.empty() ? "" : "; ") + m.What + " " + std::to_string(m.Value) + " (" + m.Why + ")";
  return t;
}
