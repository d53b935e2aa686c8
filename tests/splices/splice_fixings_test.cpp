// The splices' bolts and welds: which bolt sizes can be checked, and the
// full strength fillet weld pair by grade, worked by hand.

#include <gtest/gtest.h>

#include "splices/splice_fixings.h"

namespace {

// A pair of transverse fillet welds, one each side of a part t thick, welded
// to an S275 end plate (15 mm). EN 1993-1-8 4.5.3.2, directional method:
// sigma_perp = tau_perp = F/(a root 2) gives a weld F/a = fu/(root 2 beta_w
// gamma_M2); the pair must carry t x fy; fu and beta_w of the weaker part
// (4.5.3.2 (6)); throat a = 0.7 x leg; gamma_M2 = 1.25 (UK NA).
//   S275 plate: fu/beta_w = 410/0.85 = 482.35; S355 beam: 470/0.9 = 522.2;
//   S235 beam: 360/0.8 = 450, the weaker.
//   plate weaker: F/a = 410/(1.41421 x 0.85 x 1.25) = 272.86 N/mm2
//   S235 weaker:  F/a = 360/(1.41421 x 0.8 x 1.25)  = 254.56 N/mm2
// 533 x 210 x 92 UB: web 10.1, flange 15.6 (both fy at t <= 16 mm).
//   S355 web:    t fy = 10.1 x 355 = 3585.5 N/mm; a = 3585.5/(2 x 272.86) = 6.570;
//                leg 9.386 -> 10 mm; the old 8 mm pair gives 2 x 5.6 x 272.86
//                = 3056 N/mm, 85 %, short of full strength.
//   S275 web:    10.1 x 275 = 2777.5; a = 5.090; leg 7.271 -> 8 mm
//   S355 flange: 15.6 x 355 = 5538.0; a = 10.148; leg 14.497 -> 15 mm
//   S235 web:    10.1 x 235 = 2373.5; a = 2373.5/(2 x 254.56) = 4.662; leg 6.660 -> 8 mm
// Tolerance: 0.005 mm on the throat and leg, 1 N/mm on the pair.
TEST(SpliceFixings, FullStrengthFilletPairByGradeOfTheConnectedPart) {
  struct Case {
    float t;
    TStlGrade Grade;
    int fy, fu;
    float BetaW;
    bool PartWeaker;
    float Throat, Leg;
    int Size;
    float Pair;
  };
  const Case cases[] = {
      {10.1f, S355, 355, 410, 0.85f, false, 6.570f, 9.386f, 10, 3820.0f},
      {10.1f, S275, 275, 410, 0.85f, false, 5.090f, 7.271f, 8, 3056.0f},
      {15.6f, S355, 355, 410, 0.85f, false, 10.148f, 14.497f, 15, 5730.1f},
      {10.1f, S235, 235, 360, 0.80f, true, 4.662f, 6.660f, 8, 2851.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t) + " mm grade " + std::to_string(c.Grade));
    const TFullStrengthFillets w = FullStrengthFillets(c.t, c.Grade, 15, S275);
    EXPECT_EQ(w.fy, c.fy);
    EXPECT_EQ(w.fu, c.fu);
    EXPECT_FLOAT_EQ(w.BetaW, c.BetaW);
    EXPECT_EQ(w.PartWeaker, c.PartWeaker);
    EXPECT_NEAR(w.Throat, c.Throat, 0.005);
    EXPECT_NEAR(w.Leg, c.Leg, 0.005);
    EXPECT_EQ(w.Size, c.Size);
    EXPECT_NEAR(w.PairResistance, c.Pair, 1.0);
    EXPECT_GE(w.PairResistance, c.t * c.fy);
  }
}

// EN 10025-2 Table 7, the lower end of each range: 3 < t <= 100 and above.
TEST(SpliceFixings, UltimateStrengthByGradeAndThickness) {
  EXPECT_EQ(SpliceSteelFu(S235, 40), 360);
  EXPECT_EQ(SpliceSteelFu(S275, 100), 410);
  EXPECT_EQ(SpliceSteelFu(S275, 101), 400);
  EXPECT_EQ(SpliceSteelFu(S355, 20), 470);
  EXPECT_EQ(SpliceSteelFu(S355, 120), 450);
  EXPECT_FLOAT_EQ(WeldBetaW(S275), 0.85f);
  EXPECT_FLOAT_EQ(WeldBetaW(S355), 0.9f);
}

TEST(SpliceFixings, OnlyBoltSizesTheTablesHoldCanBeChecked) {
  for (int d : {10, 12, 16, 20, 22, 24, 27, 30}) EXPECT_TRUE(SpliceBoltKnown(d)) << d;
  // 0 is a size never given; M8 has no nut in the tables; M18 is no size.
  for (int d : {0, -20, 8, 18, 36, 100000}) EXPECT_FALSE(SpliceBoltKnown(d)) << d;
}

// The heights a bolt's elongation length is made of, mm: head k of ISO 4014/
// 4017, nut m of ISO 4032, plain washer h of ISO 7089 (nominal values).
TEST(SpliceFixings, BoltAssemblyHeightsBySize) {
  struct Case {
    int d;
    float Head, Nut, Washer;
  };
  const Case cases[] = {{10, 6.4f, 8.4f, 2.0f},   {12, 7.5f, 10.8f, 2.5f},  {16, 10.0f, 14.8f, 3.0f},
                        {20, 12.5f, 18.0f, 3.0f}, {22, 14.0f, 19.4f, 3.0f}, {24, 15.0f, 21.5f, 4.0f},
                        {27, 17.0f, 23.8f, 4.0f}, {30, 18.7f, 25.6f, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("M" + std::to_string(c.d));
    const TBoltAssembly* a = SpliceBoltAssembly(c.d);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->Head, c.Head);
    EXPECT_FLOAT_EQ(a->Nut, c.Nut);
    EXPECT_FLOAT_EQ(a->Washer, c.Washer);
  }
  // A size without its heights is refused, never taken as 0 long.
  for (int d : {0, 8, 14, 18, 36}) EXPECT_EQ(SpliceBoltAssembly(d), nullptr) << d;
}

}  // namespace
