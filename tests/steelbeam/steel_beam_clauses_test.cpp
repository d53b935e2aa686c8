// The steel beam rule by rule: cases worked by hand at the edge of a rule's
// range, with actions of the other sign and at geometry a user would try, and
// every rule the help lists borne out by a sheet.

#include <cmath>
#include <string>
#include <vector>

#include "steelbeam_test_support.h"
#include "support/help_clauses.h"

using namespace steeltest;

namespace {

struct SteelClauses : SteelFixture {
  void SetUp() override {
    SteelFixture::SetUp();
    ProjectInfo.UseEq = ueq610;
  }
  TStlBeam* Run(TBeam* b, TRestraintConditions Rest, bool Webs = false) {
    TStlBeam* d = Design(b);
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->Data.RestCond = Rest;
    d->Data.RSup[1] = d->Data.RSup[2] = 5;
    d->Data.C1Source = c1Auto;
    d->Data.Exposure = BFOmit;
    d->Data.FlagIf = 0;
    d->Data.WebCheckR1 = d->Data.WebCheckR2 = Webs;
    Recalc(b);
    return d;
  }
};

std::vector<std::string> PrintedLines(std::initializer_list<const TStlBeam*> Items) {
  std::vector<std::string> all;
  for (const TStlBeam* i : Items)
    for (const std::string& l : i->PrintLines.Lines()) all.push_back(l);
  return all;
}

}  // namespace

// 457x191x67 UB S275 (h 453.4, tw 8.5, tf 12.7; A 85.5 cm2, b 189.9, r 10.2):
// Av = 8550 - 2 x 189.9 x 12.7 + (8.5 + 20.4) x 12.7 = 4093.57 mm2 (> hw tw);
// V_pl,Rd = 4093.57 x 275/sqrt3/1000 = 649.94 kN; 0.5 V_pl,Rd = 324.97 kN.
// A point load P (permanent) at mid-span of 1.2 m, 6.10: V_Ed = 1.35 P/2.
TEST_F(SteelClauses, BendingWithShearAtTheHalfShearResistanceEdge) {
  {
    SCOPED_TRACE("P = 480 kN: V_Ed = 324.0 <= 324.97, no interaction");
    TBeam* b = AddBeam(1.2f, "Edge", {Rec('P', duDead, "P", "480", "0.6")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("457x191x67 UB"));
    TStlBeam* d = Run(b, srcFull);
    EXPECT_TRUE(PrintHolds(d, "Check for bending/shear interaction not required"));
    EXPECT_TRUE(d->MemberOK());
  }
  {
    SCOPED_TRACE("P = 483 kN: V_Ed = 326.03 > 324.97, interaction at L/20");
    // At x = 0.06 m: M = 326.03 x 0.06 = 19.56 kNm; rho = (2 x 326.03/649.94 - 1)^2
    // = 1.05e-5; M_y,V,Rd = (1470e3 - 1.05e-5 x 3853.9^2/34) x 275/1e6 = 404.25 kNm
    // less 0.001 (eq. (6.30), A_w = h t_w).
    TBeam* b = AddBeam(1.2f, "Edge", {Rec('P', duDead, "P", "483", "0.6")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("457x191x67 UB"));
    TStlBeam* d = Run(b, srcFull);
    EXPECT_TRUE(PrintHolds(d, "Check bending/shear interaction at L/20"));
    EXPECT_TRUE(PrintHolds(d, "<!>0.06<!>326.0<!>19.6<!>404.2<!> OK"));
    EXPECT_TRUE(d->MemberOK());
  }
}

// 254x146x31 UB S275 over 6 m, its top flange held by a floor, 1 kN/m
// permanent and wind of -3 kN/m (suction). The uplift combination (EN 1990
// Table NA.A1.2(B)): w = 1.0 x 1 - 1.5 x 3 = -3.5 kN/m;
// M_Ed = 3.5 x 6^2/8 = 15.75 kNm hogging, V_Ed = 3.5 x 6/2 = 10.5 kN.
// M_c,Rd = 393 x 275/1000 = 108.08 kNm.
// Bottom flange over the whole span, L_E = 6 m, C1 = 1.0 (Iz 448 cm4,
// Iw 0.066 dm6, It 8.55 cm4, E 210000, G 81000):
// pi^2 E Iz/L^2 = 257.93 kN; sqrt(Iw/Iz + L^2 G It/(pi^2 E Iz))
// = sqrt(14732 + 26851) = 203.92 mm; M_cr = 52.60 kNm;
// lambda_LT = sqrt(108.08/52.60) = 1.4335; curve b (rolled, h/b = 1.72 <= 2,
// UK NA 2.17): Phi = 0.5[1 + 0.34 x 1.0335 + 0.75 x 1.4335^2] = 1.4462;
// chi = 1/(1.4462 + sqrt(1.4462^2 - 0.75 x 1.4335^2)) = 0.4570; k_c = 1,
// f = 1: M_b,Rd = 0.4570 x 108.08 = 49.39 kNm (C1 taken as 1.0).
// Upward deflection of the wind alone: 5 x 3 x 6^4/(384 x 9261 kNm2)
// = 5.47 mm (EI = 4410e4 x 210000 N mm2).
TEST_F(SteelClauses, UpliftIsCheckedWithTheBottomFlangeInCompression) {
  auto make = [&](const char* Wind, const char* Bottom) {
    TBeam* b = AddBeam(6, "Roof", {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", Wind)}, whStlBeam);
    EXPECT_TRUE(Design(b)->SetStlSecName("254x146x31 UB"));
    Design(b)->Data.LTBLengthBottomXP = Bottom;
    Design(b)->Data.SpanMaxDefXP = "L/200";
    TStlBeam* d = Design(b);
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->Data.RestCond = srcFull;
    d->Data.C1Source = c1TakeAs1;
    d->Data.Exposure = BFOmit;
    d->Data.WebCheckR1 = d->Data.WebCheckR2 = false;
    Recalc(b);
    return d;
  };
  {
    SCOPED_TRACE("wind -3 kN/m, bottom flange unrestrained over 6 m");
    TStlBeam* d = make("-3", "6");
    EXPECT_TRUE(d->Lifts);
    EXPECT_NEAR(d->UpliftM, -15.75, 0.01);
    EXPECT_NEAR(d->UpliftV, 10.5, 0.01);
    ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
    EXPECT_NEAR(d->BottomFlangeSegments[0].Le, 6.0, 1e-4);
    EXPECT_NEAR(d->BottomFlangeSegments[0].Mcr, 52.60, 0.01);
    EXPECT_NEAR(d->BottomFlangeSegments[0].LambdaLT, 1.4335, 5e-4);
    EXPECT_NEAR(d->BottomFlangeSegments[0].MbRd, 49.39, 0.02);
    EXPECT_NEAR(d->UpliftDef, 5.47, 0.01);
    EXPECT_TRUE(
        PrintHolds(d, "Moment under uplift, M<\\>Ed</> = 15.75 kNm (hogging: bottom flange in compression)"));
    EXPECT_TRUE(
        PrintHolds(d,
                   "Bottom flange in compression where the span hogs, 0.00-6.00 m: L<\\>E</> = 6.00 m "
                   "(as given), C<\\>1</> = 1.00"));
    EXPECT_TRUE(PrintHolds(d, "Upward deflection under the variable loads that lift = 5.5 mm"));
    EXPECT_TRUE(d->MemberOK());
  }
  {
    SCOPED_TRACE("wind -12 kN/m: w = 1 - 18 = -17 kN/m, M_Ed = 76.5 kNm > M_b,Rd 49.39, < M_c,Rd 108.08");
    // Deflection 4 x 5.47 = 21.87 mm < L/200 = 30 mm; sagging 1.35 kN/m is nothing.
    TStlBeam* d = make("-12", "6");
    EXPECT_NEAR(d->UpliftM, -76.5, 0.05);
    EXPECT_TRUE(d->FailModes.Contains(fmBuckling));
    EXPECT_FALSE(d->FailModes.Contains(fmBending));
    EXPECT_FALSE(d->FailModes.Contains(fmDeflection));
    EXPECT_TRUE(d->MemberFails());
  }
  {
    SCOPED_TRACE("the same with no bottom flange length: free between the supports, never held");
    TStlBeam* d = make("-12", "");
    ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
    EXPECT_NEAR(d->BottomFlangeSegments[0].Le, 6.0, 1e-4);
    EXPECT_NEAR(d->BottomFlangeSegments[0].MbRd, 49.39, 0.02);
    EXPECT_TRUE(d->FailModes.Contains(fmBuckling));
    EXPECT_TRUE(PrintHolds(d, "(free between the supports, no length given)"));
  }
  {
    // Its own hogging diagram, a parabola: C1 = 4/sqrt(1 + 4 x 0.75^2 + 7 +
    // 4 x 0.75^2) = 1.1314 (Wong and Driver), M_cr = 1.1314 x 52.60 = 59.51 kNm,
    // lambda_LT = sqrt(108.08/59.51) = 1.3477, Phi = 1.3422, chi = 0.4988,
    // k_c = 0.9401, f = 1 - 0.5 x 0.0599 x (1 - 2 x 0.5477^2) = 0.9880:
    // M_b,Rd = 0.5048 x 108.08 = 54.56 kNm.
    SCOPED_TRACE("unrestrained, no bottom length: free over 6 m with its own C1");
    TBeam* b = AddBeam(6, "Roof", {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", "-12")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("254x146x31 UB"));
    Design(b)->Data.SpanMaxDefXP = "L/200";
    TStlBeam* d = Run(b, srcNone);
    ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
    EXPECT_NEAR(d->BottomFlangeSegments[0].C1, 1.1314, 1e-3);
    EXPECT_NEAR(d->BottomFlangeSegments[0].Mcr, 59.51, 0.02);
    EXPECT_NEAR(d->BottomFlangeSegments[0].MbRd, 54.56, 0.02);
    EXPECT_TRUE(d->FailModes.Contains(fmBuckling));
  }
  {
    // 4 m span and a 1.5 m cantilever beyond R2, 1 kN/m permanent throughout,
    // wind -3 kN/m on the cantilever: there w = 1.5 x 3 - 1.0 x 1 = 3.5 kN/m
    // upward; root M = 3.5 x 1.5^2/2 = 3.9375 kNm (sagging: top flange in
    // compression), V = 3.5 x 1.5 = 5.25 kN.
    SCOPED_TRACE("a cantilever lifted: its root");
    TBeam* b = AddBeam(
        4, "Canopy", {Rec('R', duDead, "G", "1", "0", "", "5.5"), Rec('R', duQW, "W", "-3", "4", "", "5.5")},
        whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("254x146x31 UB"));
    TStlBeam* d = Run(b, srcNone);
    EXPECT_NEAR(std::fabs(d->UpliftM), 3.9375, 0.005);
    EXPECT_NEAR(d->UpliftV, 5.25, 0.01);
    EXPECT_TRUE(PrintHolds(
        d,
        "Cantilever in compression: bottom flange (hogging, 1.52 kNm) and top flange (sagging, 3.94 kNm)"));
    // 1.35 x 1 x 1.5^2/2 = 1.52 kNm hogging under the downward loads. Its
    // upward deflection is the engineer's to check, whatever holds it.
    TBeam* h = AddBeam(
        4, "Canopy", {Rec('R', duDead, "G", "1", "0", "", "5.5"), Rec('R', duQW, "W", "-3", "4", "", "5.5")},
        whStlBeam);
    ASSERT_TRUE(Design(h)->SetStlSecName("254x146x31 UB"));
    TStlBeam* held = Run(h, srcFull);
    EXPECT_TRUE(PrintHolds(
        held,
        "Cantilever in compression: bottom flange (hogging, 1.52 kNm) and top flange (sagging, 3.94 kNm)"));
    EXPECT_TRUE(PrintHolds(held, "Cantilever under uplift: its upward deflection (not checked by Lintora)"));
  }
}

// Two cantilevers lifted by wind, each root checked on its magnitudes (EN 1990
// Table NA.A1.2(B): wind at gamma_Q = 1.5, the permanent load holding down at
// gamma_G,inf = 1.0). 254x146x31 UB S275, span 4 m, G 1 kN/m on each cantilever
// only; the longer cantilever (1.5 m) under wind -2 kN/m, the shorter (1.0 m)
// under -3 kN/m.
//   1.5 m: w = 1.5 x 2 - 1.0 x 1 = 2.0 kN/m up; root M = 2.0 x 1.5^2/2 = 2.25 kNm,
//   V = 2.0 x 1.5 = 3.0 kN.
//   1.0 m: w = 1.5 x 3 - 1.0 = 3.5 kN/m up; root M = 3.5 x 1.0^2/2 = 1.75 kNm,
//   V = 3.5 kN.
//   The span, unloaded, carries the root moments (both sagging: top flange in
//   compression) in a straight line, shear (2.25 - 1.75)/4 = 0.125 kN.
// So M_Ed = 2.25 kNm from the longer root and V_Ed = 3.5 kN from the shorter, with
// either cantilever on either side; M_c,Rd = 393 x 275/1000 = 108.08 kNm.
TEST_F(SteelClauses, EachLiftedCantileverRootIsCheckedOnItsMagnitudes) {
  struct Case {
    const char* what;
    std::vector<TBeamLoadRec> loads;
  };
  const Case cases[] = {
      {"the longer on the left",
       {Rec('R', duDead, "G", "1", "-1.5", "", "0"), Rec('R', duQW, "W", "-2", "-1.5", "", "0"),
        Rec('R', duDead, "G", "1", "4", "", "5"), Rec('R', duQW, "W", "-3", "4", "", "5")}},
      {"the longer on the right",
       {Rec('R', duDead, "G", "1", "-1", "", "0"), Rec('R', duQW, "W", "-3", "-1", "", "0"),
        Rec('R', duDead, "G", "1", "4", "", "5.5"), Rec('R', duQW, "W", "-2", "4", "", "5.5")}},
  };
  for (const TUseEquation use : {ueq610, ueq610ab})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
      ProjectInfo.UseEq = use;
      TBeam* b = AddBeam(4, "Canopy", {}, whStlBeam);
      for (const TBeamLoadRec& r : c.loads) b->Loads().AddLoad(r);
      ASSERT_TRUE(Design(b)->SetStlSecName("254x146x31 UB"));
      TStlBeam* d = Run(b, srcFull);
      ASSERT_TRUE(d->Lifts);
      EXPECT_NEAR(std::fabs(d->UpliftM), 2.25, 0.005);
      EXPECT_NEAR(d->UpliftV, 3.5, 0.005);
      EXPECT_TRUE(PrintHolds(d, "Moment under uplift, M<\\>Ed</> = 2.25 kNm <= M<\\>c,y,Rd</> = 108 kNm OK"));
      EXPECT_FALSE(PrintHolds(d, "(hogging: bottom flange in compression)"));
      EXPECT_TRUE(PrintHolds(d, "Shear under uplift, V<\\>Ed</> = 3.5"));
      EXPECT_TRUE(PrintHolds(
          d, "Uplift: V<\\>Ed</> <= 0.5 V<\\>c,Rd</> : check for bending/shear interaction not required"));
      EXPECT_FALSE(d->FailModes.Contains(fmBending));
      EXPECT_FALSE(d->FailModes.Contains(fmShear));
    }
}

// Actions of the lifted sense are checked wherever the envelope gives them,
// whatever the signs of the loads as typed. 457x191x74 UB S275 (Iy 33300 cm4,
// EI = 69,930 kNm2), span 6.8 m, cantilever 2.4 m beyond R2, G 4.8 kN/m
// throughout, QS 8 kN/m at 7.65-8.9 m (10 kN at 1.475 m from R2).
// The snow's root moment 10 x 1.475 = 14.75 kNm turns R2 and lifts mid-span
// by M L^2/(16 EI) = 14.75 x 6.8^2/(16 x 69,930) = 0.6096 mm.
// The span's greatest hogging, at R2: 1.35 x 4.8 x 2.4^2/2 + 1.5 x 14.75
// = 18.662 + 22.125 = 40.787 kNm. The shear acting with it there (the span's
// G at 1.0, where it sags): -(4.8 x 6.8/2) - 40.787/6.8 = -22.318 kN.
TEST_F(SteelClauses, TheLiftedSenseIsDecidedByTheEnvelopeNotByATypedSign) {
  auto make = [&](bool Wind) {
    TBeam* b =
        AddBeam(6.8f, "Canopy",
                {Rec('R', duDead, "G", "4.8", "0", "", "9.2"), Rec('R', duQS, "QS", "8", "7.65", "", "8.9")},
                whStlBeam);
    if (Wind) b->Loads().AddLoad(Rec('P', duQW, "W", "-0.001", "3.4"));
    EXPECT_TRUE(Design(b)->SetStlSecName("457x191x74 UB"));
    return Run(b, srcFull);
  };
  for (const bool wind : {false, true}) {
    SCOPED_TRACE(wind ? "with a wind of -0.001 kN" : "no load typed negative");
    TStlBeam* d = make(wind);
    EXPECT_TRUE(d->Lifts);
    EXPECT_NEAR(d->UpliftDef, 0.6096, 0.001);
    EXPECT_NEAR(d->UpliftM, -40.787, 0.01);
    EXPECT_NEAR(d->UpliftV, 22.318, 0.01);
    EXPECT_TRUE(PrintHolds(d, "Upward deflection under the variable loads that lift = 0.6 mm"));
    EXPECT_TRUE(
        PrintHolds(d, "Moment under uplift, M<\\>Ed</> = 40.8 kNm (hogging: bottom flange in compression)"));
  }
}

// The uplift lines give the actions of that sign. 254x146x31 UB S275 over 6 m,
// G 5 kN/m and wind QW w kN/m upward (6.10).
//   Downward: 1.35 x 5 = 6.75 kN/m, V = 20.25 kN at each support.
//   w = 4: 1.0 x 5 - 1.5 x 4 = -1.0 kN/m: M = 1.0 x 6^2/8 = 4.5 kNm hogging,
//     V = 1.0 x 6/2 = 3.0 kN, not the downward 20.25.
//   w = 3: 1.0 x 5 - 1.5 x 3 = +0.5 kN/m: the span never hogs, so there is no
//     moment or shear of the lifted sense to print; the wind alone still lifts
//     it by 5 x 3 x 6^4/(384 x 9261) = 5.47 mm, which is checked.
TEST_F(SteelClauses, TheUpliftLinesPrintTheActionsOfThatSign) {
  auto make = [&](const char* Wind) {
    TBeam* b = AddBeam(6, "Roof", {Rec('U', duDead, "G", "5"), Rec('U', duQW, "W", Wind)}, whStlBeam);
    EXPECT_TRUE(Design(b)->SetStlSecName("254x146x31 UB"));
    return Run(b, srcFull);
  };
  {
    SCOPED_TRACE("w = 4: the span hogs");
    TStlBeam* d = make("-4");
    EXPECT_NEAR(d->UpliftM, -4.5, 0.005);
    EXPECT_NEAR(d->UpliftV, 3.0, 0.005);
    EXPECT_TRUE(PrintHolds(d, "Shear under uplift, V<\\>Ed</> = 3.00 kN"));
    EXPECT_TRUE(PrintHolds(d, "Design shear force, V<\\>Ed</> = 20.25 kN"));
  }
  {
    SCOPED_TRACE("w = 3: no hogging");
    TStlBeam* d = make("-3");
    EXPECT_NEAR(d->UpliftM, 0.0, 1e-9);
    EXPECT_FALSE(PrintHolds(d, "Moment under uplift"));
    EXPECT_FALSE(PrintHolds(d, "Shear under uplift"));
    EXPECT_NEAR(d->UpliftDef, 5.47, 0.01);
    EXPECT_TRUE(PrintHolds(d, "Upward deflection under the variable loads that lift = 5.5 mm"));
  }
}

// A point load over either support goes straight into it: span 2.7 m, G 5.1
// kN/m, QS 6 kN at 0 or at 2.7 m (6.10): V_Ed = 1.35 x 5.1 x 2.7/2 = 9.295 kN
// at either end, never 9.295 + 1.5 x 6 = 18.295.
TEST_F(SteelClauses, APointLoadOverEitherSupportIsNotInTheDesignShear) {
  for (const char* at : {"0", "2.7"}) {
    SCOPED_TRACE(std::string("QS 6 kN at ") + at);
    TBeam* b =
        AddBeam(2.7f, "Lintel", {Rec('U', duDead, "G", "5.1"), Rec('P', duQS, "QS", "6", at)}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("203x133x25 UB"));
    TStlBeam* d = Run(b, srcFull);
    EXPECT_TRUE(PrintHolds(d, "Design shear force, V<\\>Ed</> = 9.29 kN"));
  }
}

// A bottom flange length given never reads weaker than none. 203x133x25 UB
// S275 (Iz 308 cm4, Iw 0.0294 dm6, It 5.96 cm4, Wpl 258 cm3), span 3.7 m, top
// flange held, G 4.5 kN/m, G 13.4 kN at 3.2 m, QW -7.1 kN/m (6.10).
// Uplift: w = 4.5 - 1.5 x 7.1 = -6.15 kN/m, the point load at 1.0:
// R1 = -6.15 x 1.85 + 13.4 x 0.5/3.7 = -9.5667 kN; M(x) = -9.5667 x + 3.075 x^2
// for x < 3.2, least at 1.5556 m: M_Ed = 7.4409 kNm hogging.
// M_c,Rd = 258 x 275/1000 = 70.95 kNm; curve b (h/b 1.53), alpha 0.34.
//   Free, L_E = 3.7 m: quarter points 6.2181, 7.1742, 2.8682 kNm:
//   C1 = 4 x 7.4409/sqrt(55.367 + 154.659 + 360.282 + 32.905) = 1.2119;
//   M_cr = 1.2119 x 466.30 kN x 141.06 mm = 79.71 kNm; lambda_LT = 0.9434,
//   Phi 0.9262, chi 0.7341, k_c 0.9084, f 0.9561, chi_mod 0.7678:
//   M_b,Rd = 54.47 kNm, ratio 0.1366.
//   3.35 m given, C1 = 1.0: M_cr = 568.83 kN x 134.29 mm = 76.39 kNm,
//   lambda_LT = 0.9638, Phi 0.9442, chi 0.7218: M_b,Rd = 51.21 kNm, ratio
//   0.1453: weaker than free, so the free flange's 54.47 kNm stands.
//   1.5 m given, C1 = 1.0: stronger than free, and taken.
TEST_F(SteelClauses, ABottomFlangeLengthGivenNeverReadsWeakerThanNone) {
  auto make = [&](const char* Bottom) {
    TBeam* b = AddBeam(
        3.7f, "Roof",
        {Rec('U', duDead, "G", "4.5"), Rec('P', duDead, "P", "13.4", "3.2"), Rec('U', duQW, "W", "-7.1")},
        whStlBeam);
    EXPECT_TRUE(Design(b)->SetStlSecName("203x133x25 UB"));
    Design(b)->Data.LTBLengthBottomXP = Bottom;
    return Run(b, srcFull);
  };
  TStlBeam* free = make("");
  ASSERT_EQ(free->BottomFlangeSegments.size(), 1u);
  EXPECT_NEAR(free->BottomFlangeSegments[0].C1, 1.2119, 5e-4);
  EXPECT_NEAR(free->BottomFlangeSegments[0].MbRd, 54.47, 0.02);
  EXPECT_NEAR(free->BottomFlangeSegments[0].Mmax, 7.4409, 0.002);
  for (const char* given : {"3.35", "1.85", "3.7"}) {
    SCOPED_TRACE(std::string("bottom flange length ") + given);
    TStlBeam* d = make(given);
    ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
    EXPECT_GE(d->BottomFlangeSegments[0].MbRd, free->BottomFlangeSegments[0].MbRd - 1e-3);
  }
  TStlBeam* d = make("3.35");
  EXPECT_NEAR(d->BottomFlangeSegments[0].MbRd, 54.47, 0.02);
  EXPECT_TRUE(PrintHolds(d, "free between the supports: stronger than 3.35 m given with C<\\>1</> = 1.00"));
  TStlBeam* shortLength = make("1.5");
  EXPECT_NEAR(shortLength->BottomFlangeSegments[0].Le, 1.5, 1e-6);
  EXPECT_NEAR(shortLength->BottomFlangeSegments[0].C1, 1.0, 1e-6);
  EXPECT_GT(shortLength->BottomFlangeSegments[0].MbRd, 54.47);
}

// A restraint never leaves the top flange weaker than none. 203x133x25 UB
// S275 over 3.7 m, G 10 kN/m, both supports held against rotation on plan
// (0.7 L), C1 taken as 1.0.
//   Free: L_E = 0.7 x 3.7 = 2.59 m: M_cr = 951.64 kN x 120.91 mm = 115.06 kNm,
//   lambda_LT = sqrt(70.95/115.06) = 0.7853, Phi 0.7967, chi 0.8252:
//   M_b,Rd = 58.55 kNm.
//   Restrained at 3.5 m, the first segment over its own length: L_E =
//   (0.7 x 3.5 + 3.5)/2 = 2.975 m, M_cr = 91.91 kNm, lambda_LT 0.8786,
//   chi 0.7726: 54.81 kNm, weaker than free: the free span's 58.55 stands.
// With C1 from the diagrams (Auto): the free span's parabola, quarter points
// at 0.75 M_max: C1 = 4/sqrt(1 + 4 x 0.5625 x 2 + 7) = 1.1314, M_cr = 130.18
// kNm, lambda_LT 0.7383, Phi 0.7619, chi 0.8502, k_c 0.9401, f 0.9703:
// M_b,Rd = 0.8762 x 70.95 = 62.17 kNm, stronger than the first segment's
// (2.975 m, C1 1.12): taken.
TEST_F(SteelClauses, ARestraintNeverLeavesTheTopFlangeWeakerThanNone) {
  auto make = [&](const char* At, TC1source C1 = c1TakeAs1) {
    TBeam* b = AddBeam(3.7f, "Lintel", {Rec('U', duDead, "G", "10")}, whStlBeam);
    EXPECT_TRUE(Design(b)->SetStlSecName("203x133x25 UB"));
    for (std::string& x : Design(b)->Data.RestXP) x.clear();
    Design(b)->Data.RestXP[1] = At;
    TStlBeam* d = Run(b, *At ? srcSome : srcNone);
    d->Data.RSup[1] = d->Data.RSup[2] = 1;
    d->Data.C1Source = C1;
    Recalc(b);
    return d;
  };
  TStlBeam* free = make("");
  ASSERT_EQ(free->SegCount, 1);
  EXPECT_NEAR(free->Segments[0].Le, 2.59, 1e-4);
  EXPECT_NEAR(free->Segments[0].MbRd, 58.55, 0.02);
  TStlBeam* d = make("3.5");
  ASSERT_EQ(d->SegCount, 2);
  EXPECT_NEAR(d->Segments[0].Le, 2.59, 1e-4);
  EXPECT_NEAR(d->Segments[0].MbRd, 58.55, 0.02);
  EXPECT_GE(d->Segments[1].MbRd, 58.55);
  EXPECT_TRUE(PrintHolds(d, "f: the span free between its supports (L<\\>E</> = 2.59 m"));
  TStlBeam* a = make("3.5", c1Auto);
  EXPECT_NEAR(a->Segments[0].Le, 2.59, 1e-4);
  EXPECT_NEAR(a->Segments[0].C1, 1.1314, 5e-4);
  EXPECT_NEAR(a->Segments[0].MbRd, 62.17, 0.03);
}

// A bottom flange length that is no length refuses the member, never reads as
// nought; nor is one longer than any span (10^9 m) designed with.
TEST_F(SteelClauses, AnUnreadableBottomFlangeLengthIsRefused) {
  for (const char* text : {"abc", "-2", "3 ft", "1000000000", "1e9", "1000.5"}) {
    SCOPED_TRACE(text);
    TBeam* b = AddBeam(6, "Roof", {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", "-3")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("254x146x31 UB"));
    Design(b)->Data.LTBLengthBottomXP = text;
    TStlBeam* d = Run(b, srcFull);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(PrintHolds(d, "Bottom flange effective length"));
  }
}

// 457x191x67 UB S275 over 2 m, restrained, a 20 mm patch of 31500 kN/m
// permanent from 0.47 to 0.49 m (a wall on a transfer beam): 6.10,
// W = 1.35 x 31500 x 0.02 = 850.5 kN at 0.48 m; R1 = 850.5 x 1.52/2
// = 646.38 kN (< V_pl,Rd 649.94), R2 = 204.12 kN.
// At the patch's start, x = 0.47: V = 646.38, M = 646.38 x 0.47 = 303.80 kNm;
// rho = (2 x 646.38/649.94 - 1)^2 = 0.97820; M_y,V,Rd = (1470e3 - 0.97820
// x 3853.9^2/34) x 275/1e6 = 286.74 kNm < 303.80: FAIL. The L/20 points
// either side: 0.40 m (M = 258.55 < 286.74) and 0.50 m (V = 204.12 < 0.5
// V_pl,Rd) both pass. Largest moment 308.71 kNm < M_c,Rd 404.25 kNm.
TEST_F(SteelClauses, BendingWithShearIsCheckedWhereAPatchLoadStandsBetweenTheTwentieths) {
  TBeam* b = AddBeam(2, "Transfer", {Rec('R', duDead, "Wall", "31500", "0.47", "", "0.49")}, whStlBeam);
  ASSERT_TRUE(Design(b)->SetStlSecName("457x191x67 UB"));
  TStlBeam* d = Run(b, srcFull);
  EXPECT_TRUE(d->FailModes.Contains(fmBendShear));
  EXPECT_FALSE(d->FailModes.Contains(fmBending));
  EXPECT_FALSE(d->FailModes.Contains(fmShear));
  // The row 1 mm before the patch: M = 646.38 x 0.469 = 303.15 kNm; the
  // section at its start, with the shear of its left side.
  EXPECT_TRUE(PrintHolds(d, "<!>0.469<!>646.4<!>303.2<!>286.7<!> <e>FAIL<->"));
  EXPECT_TRUE(PrintHolds(d, "<!>0.470<!>646.4<!>303.8<!>286.7<!> <e>FAIL<->"));
  EXPECT_TRUE(PrintHolds(d, "<!>0.40<!>646.4<!>258.6<!>286.7<!> OK"));
  EXPECT_NEAR(d->BendShearMvRd, 286.74, 0.05);
}

// The span beside a cantilever is checked for bending with shear as a span
// without one is. 457x191x67 UB S275 restrained, 6.10: a 4 m span with 474 kN
// permanent at 0.75 m and a 0.2 m cantilever carrying 1 kN at its tip.
// R1 = 1.35 (474 x 3.25 - 1 x 0.2)/4 = 519.85 kN (519.87 with the tip load
// favourable; < V_pl,Rd 649.94); at the load, M = 519.85 x 0.75 = 389.89 kNm
// (< M_c,Rd 404.25). rho = (2 x 519.85/649.94 - 1)^2 = 0.35962;
// M_y,V,Rd = (1470e3 - 0.35962 x 3853.9^2/34) x 275/1e6 = 361.05 kNm < 389.89:
// FAIL (eq. (6.30), 6.2.8(3)).
TEST_F(SteelClauses, TheSpanBesideACantileverIsCheckedForBendingWithShear) {
  TBeam* b =
      AddBeam(4, "Transfer", {Rec('P', duDead, "Wall", "474", "0.75"), Rec('P', duDead, "Tip", "1", "4.2")},
              whStlBeam);
  ASSERT_TRUE(Design(b)->SetStlSecName("457x191x67 UB"));
  TStlBeam* d = Run(b, srcFull);
  ASSERT_TRUE(b->Loads().IsRHCantBeam());
  EXPECT_TRUE(d->FailModes.Contains(fmBendShear));
  EXPECT_FALSE(d->FailModes.Contains(fmBending));
  EXPECT_FALSE(d->FailModes.Contains(fmShear));
  EXPECT_NEAR(d->BendShearM, 389.89, 0.05);
  EXPECT_NEAR(d->BendShearMvRd, 361.05, 0.05);
  EXPECT_TRUE(PrintHolds(d, "Check bending/shear interaction at L/20"));
}

// At a support with a cantilever beyond, the reaction bears on the flange the
// root moment puts in compression: EN 1993-1-5 7.2(1), eta2 + 0.8 eta1 <= 1.4.
// 457x191x67 UB S275 restrained, 6.10: 6 m span with 50 kN/m permanent and a
// 2 m cantilever with 115 kN permanent at its tip. R2 = 1.35 (115 x 8/6 + 150)
// = 409.5 kN; root moment 1.35 x 115 x 2 = 310.5 kNm; eta1 = 310.5/(275 x
// 1300/1000 = 357.5) = 0.86853.
// Web at R2 (k_F = 6, hw 428.0, tw 8.5, tf 12.7, m1 22.341, m2 22.715):
// F_cr = 0.9 x 6 x 210000 x 8.5^3/428 = 1627.14 kN; with S_s = 100 mm, c = 2hw/3
// - S_s = 185.33, l_e = 285.33, l_y = 100 + 2 x 12.7 (1 + sqrt 45.056) = 295.89
// mm, lambda_F = 0.6520, chi_F = 0.7669: F_Rd = 530.43 kN (> 409.5);
// eta2 + 0.8 eta1 = 0.77201 + 0.69482 = 1.467 > 1.4: FAIL. Sought, S_s = 160 mm:
// l_y = 355.89, F_Rd = 0.5 sqrt(l_y t_w f_yw F_cr) = 581.73 kN, 0.70394 + 0.69482
// = 1.399 (at 150 mm: F_Rd 573.5 kN, 1.409).
TEST_F(SteelClauses, TheWebAtACantileverSupportTakesTheRootMomentToo) {
  for (const int given : {100, 0}) {
    SCOPED_TRACE(given);
    TBeam* b =
        AddBeam(6, "Balcony",
                {Rec('R', duDead, "G", "50", "0", "", "6"), Rec('P', duDead, "Tip", "115", "8")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("457x191x67 UB"));
    Design(b)->Data.SBL[1] = Design(b)->Data.SBL[2] = given;
    TStlBeam* d = Run(b, srcFull, true);
    ASSERT_TRUE(b->Loads().IsRHCantBeam());
    EXPECT_FALSE(d->FailModes.Contains(fmBending));
    EXPECT_TRUE(PrintHolds(d, "With the cantilever's root moment"));
    if (given > 0) {
      EXPECT_NEAR(d->WebFRd[2], 530.43, 0.05);
      EXPECT_TRUE(d->FailModes.Contains(fmWebCapac));
      EXPECT_TRUE(PrintHolds(d, "= 1.467 > 1.4 <e>FAIL<->"));
    } else {
      EXPECT_EQ(d->WebSs[2], 160);
      EXPECT_NEAR(d->WebFRd[2], 581.73, 0.05);
      EXPECT_FALSE(d->FailModes.Contains(fmWebCapac));
      EXPECT_TRUE(PrintHolds(d, "= 1.399 <= 1.4 OK"));
    }
  }
}

// Each segment between lateral restraints takes its own largest moment,
// under each combination in force and wherever a load stands.
TEST_F(SteelClauses, EachSegmentTakesItsOwnLargestMoment) {
  {
    // 6.10a/b, 10 m span restrained at mid-span, 200 kN permanent at 9 m and
    // 5 kN/m imposed (psi0 0.7, xi 0.925). Segment 0-5 m, largest at 5 m:
    // M_G = 200 x 1 x 5/10 = 100, M_Q = 5 x 5 x 5/2 = 62.5 kNm;
    // 6.10a: 1.35 x 100 + 1.05 x 62.5 = 200.63; 6.10b: 1.24875 x 100 + 1.5 x 62.5
    // = 218.63 kNm, which governs there. Segment 5-10 m, largest at 9 m:
    // 6.10a 1.35 x 180 + 1.05 x 22.5 = 266.63 (6.10b 258.53) kNm, the span's.
    SCOPED_TRACE("6.10a/b, a segment governed by the other equation");
    TBeam* b = AddBeam(10, "Plant", {Rec('P', duDead, "Plant", "200", "9"), Rec('U', duQA, "Floor", "5")},
                       whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("533x210x92 UB"));
    Design(b)->Data.RestXP[1] = "5";
    TStlBeam* d = Design(b);
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->Data.RestCond = srcSome;
    d->Data.C1Source = c1TakeAs1;
    d->Data.Exposure = BFOmit;
    d->Data.FlagIf = 0;
    d->Data.WebCheckR1 = d->Data.WebCheckR2 = false;
    const TUseEquation was = ProjectInfo.UseEq;
    ProjectInfo.UseEq = ueq610ab;
    Recalc(b);
    ProjectInfo.UseEq = was;
    ASSERT_EQ(d->SegCount, 2);
    EXPECT_NEAR(d->SegMom[0], 218.625, 0.01);
    EXPECT_NEAR(d->SegMom[1], 266.625, 0.01);
  }
  {
    // 6.10, 8 m unrestrained, 100 kN permanent at 2.1 m (off the fortieths):
    // M = 1.35 x 100 x 2.1 x 5.9/8 = 209.08 kNm (the fortieths either side
    // give 199.13 and 205.54).
    SCOPED_TRACE("a point load between the scan's points");
    TBeam* b = AddBeam(8, "Beam", {Rec('P', duDead, "P", "100", "2.1")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("533x210x92 UB"));
    for (std::string& x : Design(b)->Data.RestXP) x.clear();
    TStlBeam* d = Run(b, srcNone);
    ASSERT_EQ(d->SegCount, 1);
    EXPECT_NEAR(d->SegMom[0], 209.081, 0.01);
  }
  {
    // 6.10, 6 m span restrained at 4.5 m with a 2 m cantilever past R2: 2 kN/m
    // permanent throughout and 10 kN imposed at the tip. The hogging at R2 with
    // the imposed load on the cantilever, 1.35 x 2 x 2^2/2 + 1.5 x 10 x 2 =
    // 35.4 kNm, is the bottom flange's, free over the span. The top flange's
    // segment 4.5-6 m sags most at 4.5 m with the cantilever at 1.0 and the
    // span at 1.35: R1 = 2.7 x 6/2 - 2 x 2^2/2/6 = 7.433 kN, M = 7.433 x 4.5
    // - 2.7 x 4.5^2/2 = 6.1125 kNm.
    SCOPED_TRACE("the hogging beside a cantilever is the bottom flange's");
    TBeam* b = AddBeam(6, "Balcony",
                       {Rec('R', duDead, "G", "2", "0", "", "8"), Rec('P', duQA, "Q", "10", "8")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("533x210x92 UB"));
    for (std::string& x : Design(b)->Data.RestXP) x.clear();
    Design(b)->Data.RestXP[1] = "4.5";
    TStlBeam* d = Run(b, srcSome);
    ASSERT_EQ(d->SegCount, 2);
    EXPECT_NEAR(d->SegMom[1], 6.1125, 0.01);
    ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
    EXPECT_NEAR(d->BottomFlangeSegments[0].Mmax, 35.4, 0.01);
    EXPECT_NEAR(d->BottomFlangeSegments[0].Le, 6.0, 1e-4);
  }
}

// Every rule the help's table lists is on a sheet of a typical beam: a rule
// checked on a line of its own, a rule stated on a line that says it is not
// checked, a rule refused on the line that refuses it.
TEST_F(SteelClauses, EveryRuleTheHelpListsIsOnASheet) {
  TBeam* a = AddBeam(6, "Typical", {Rec('U', duDead, "G", "10"), Rec('P', duQA, "Q", "20", "2")}, whStlBeam);
  ASSERT_TRUE(Design(a)->SetStlSecName("305x165x40 UB"));
  TStlBeam* typical = Run(a, srcNone, true);
  TBeam* c = AddBeam(0, "Canopy", {Rec('P', duDead, "Tip", "100", "1")}, whStlBeam);
  ASSERT_TRUE(Design(c)->SetStlSecName("457x191x67 UB"));
  TStlBeam* canopy = Run(c, srcFull);
  TBeam* s = AddBeam(4, "Slender", {Rec('U', duDead, "G", "10")}, whStlBeam);
  // 300x300x6.3 SHS (a hollow section is taken in S355): (300 - 3 x 6.3)/6.3 = 44.6 > 42 x 0.81 = 34.2,
  // Class 4.
  ASSERT_TRUE(Design(s)->SetStlSecName("300x300x6.3 SHS"));
  TStlBeam* slender = Run(s, srcFull);
  TBeam* f = AddBeam(6, "Fracture", {Rec('U', duDead, "G", "10")}, whStlBeam);
  ASSERT_TRUE(Design(f)->SetStlSecName("305x165x40 UB"));
  Design(f)->Data.Exposure = BFIntPlain;
  TStlBeam* fracture = Design(f);
  fracture->Data.SSort = soCheck;
  fracture->Data.RestCond = srcFull;
  Recalc(f);
  // Under uplift: a roof held by its floor with its bottom flange's length
  // given, one unrestrained with none given, a cantilever lifted, and a
  // bottom flange length that is no length.
  auto roof = [&](float Span, std::initializer_list<TBeamLoadRec> Loads, const char* Bottom,
                  TRestraintConditions Rest) {
    TBeam* r = AddBeam(Span, "Roof", Loads, whStlBeam);
    EXPECT_TRUE(Design(r)->SetStlSecName("254x146x31 UB"));
    Design(r)->Data.LTBLengthBottomXP = Bottom;
    return Run(r, Rest);
  };
  TStlBeam* held = roof(6, {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", "-3")}, "6", srcFull);
  TStlBeam* free = roof(6, {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", "-3")}, "", srcNone);
  TStlBeam* lifted =
      roof(4, {Rec('R', duDead, "G", "1", "0", "", "5.5"), Rec('R', duQW, "W", "-3", "4", "", "5.5")}, "",
           srcNone);
  TStlBeam* unread = roof(6, {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", "-3")}, "abc", srcFull);
  // A permanent load typed negative lifting the cantilever.
  TStlBeam* counterweight =
      roof(4, {Rec('R', duDead, "G", "1", "0", "", "5.5"), Rec('P', duDead, "Counterweight", "-1", "5")}, "",
           srcNone);
  // Wind lifting the span beside a loaded cantilever.
  TStlBeam* spanLifted =
      roof(4,
           {Rec('R', duDead, "G", "1", "0", "", "5.5"), Rec('R', duQA, "Q", "1.5", "4", "", "5.5"),
            Rec('R', duQW, "W", "-3", "0", "", "4")},
           "", srcNone);
  // A span with a cantilever beyond, its webs checked.
  TBeam* w =
      AddBeam(6, "Balcony", {Rec('R', duDead, "G", "50", "0", "", "6"), Rec('P', duDead, "Tip", "115", "8")},
              whStlBeam);
  ASSERT_TRUE(Design(w)->SetStlSecName("457x191x67 UB"));
  TStlBeam* balcony = Run(w, srcFull, true);
  // A user's C1 of nought, and a deflection limit that cannot be read or is blank.
  TBeam* u = AddBeam(6, "User C1", {Rec('U', duDead, "G", "10")}, whStlBeam);
  ASSERT_TRUE(Design(u)->SetStlSecName("305x165x40 UB"));
  TStlBeam* userC1 = Design(u);
  userC1->Data.SSort = soCheck;
  userC1->Data.RestCond = srcNone;
  userC1->Data.C1Source = c1User;
  userC1->Data.C1Value[0] = 0;
  Recalc(u);
  TBeam* k = AddBeam(6, "Limit", {Rec('U', duDead, "G", "10")}, whStlBeam);
  ASSERT_TRUE(Design(k)->SetStlSecName("305x165x40 UB"));
  Design(k)->Data.SpanMaxDefXP = "L/3OO";
  TStlBeam* limit = Run(k, srcFull);
  TBeam* n = AddBeam(6, "No limit", {Rec('U', duDead, "G", "10")}, whStlBeam);
  ASSERT_TRUE(Design(n)->SetStlSecName("305x165x40 UB"));
  Design(n)->Data.SpanMaxDefXP = "";
  TStlBeam* noLimit = Run(n, srcFull);
  const auto rows = helpclauses::ClauseRows("steel_beams.html", "steel-checks");
  EXPECT_GE(rows.size(), 22u);
  const std::vector<std::string> sheets =
      PrintedLines({typical, canopy, slender, fracture, held, free, lifted, unread, counterweight, spanLifted,
                    balcony, userC1, limit, noLimit});
  for (const auto& row : rows) EXPECT_EQ(helpclauses::RowProblem(row, sheets), "") << row.SheetText;
}
