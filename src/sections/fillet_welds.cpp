#include "sections/fillet_welds.h"

#include <cmath>

#include "sections/steel_tables.h"

namespace {

constexpr double kGammaM2 = 1.25;  // UK NA to EN 1993-1-8
constexpr double kThroatPerLeg = 0.7;

// Resistance of one transverse fillet weld per mm of throat: both stresses
// on the throat are F/(a x root 2), so the directional rule gives
// F/a = fu/(root 2 x beta_w x gamma_M2); the check of sigma alone against
// 0.9 fu/gamma_M2 never governs with beta_w of 0.8 or more.
double PerThroat(int fu, float BetaW) { return fu / (std::sqrt(2.0) * BetaW * kGammaM2); }

}  // namespace

int SteelFu(TStlGrade Grade, float t) {
  const bool thick = t > 100;
  switch (Grade) {
    case S235:
      return thick ? 350 : 360;
    case S275:
      return thick ? 400 : 410;
    case S355:
      return thick ? 450 : 470;
  }
  return 0;
}

float WeldBetaW(TStlGrade Grade) {
  switch (Grade) {
    case S235:
      return 0.8f;
    case S275:
      return 0.85f;
    case S355:
      return 0.9f;
  }
  return 1.0f;
}

TFullStrengthFillets FullStrengthFillets(float t, TStlGrade PartGrade, float PlateT, TStlGrade PlateGrade) {
  TFullStrengthFillets w;
  w.fy = SteelFy(PartGrade, t);
  const int fuPart = SteelFu(PartGrade, t), fuPlate = SteelFu(PlateGrade, PlateT);
  const float bPart = WeldBetaW(PartGrade), bPlate = WeldBetaW(PlateGrade);
  // The weaker part is the one whose weld metal carries less: fu/beta_w.
  w.PartWeaker = fuPart / bPart < fuPlate / bPlate;
  w.fu = w.PartWeaker ? fuPart : fuPlate;
  w.BetaW = w.PartWeaker ? bPart : bPlate;
  const double perThroat = PerThroat(w.fu, w.BetaW);
  w.Throat = static_cast<float>(t * w.fy / (2 * perThroat));
  w.Leg = static_cast<float>(w.Throat / kThroatPerLeg);
  w.Size = NextWeldSize(w.Leg);
  w.PairResistance = static_cast<float>(2 * kThroatPerLeg * w.Size * perThroat);
  return w;
}
