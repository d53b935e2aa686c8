// Each flange in compression is checked over its own restraint: the top
// flange of the span over the restraints given (full restraint holding it as
// a floor deck does), the bottom flange where the span hogs over its own
// length (free between the supports where none is given), and a cantilever
// over its own effective length whatever the span's setting.
//
// Hand values, EN 1993-1-1 6.3.2.2 and 6.3.2.3 with the UK NA (lambda_LT,0
// 0.4, beta 0.75; rolled I with h/b <= 2: curve b, alpha_LT 0.34), M_cr to
// SN003 with k = k_w = 1, E 210000, G 81000 N/mm2, gamma_M1 1.0. 6.10:
// 1.35 G + 1.5 Q.
//   305x165x40 UB S275: W_pl 623 cm3, M_c,Rd = 623 x 275/1000 = 171.3 kNm,
//   I_z 764 cm4, I_w 0.164 dm6, I_T 14.7 cm4 (pi^2 E I_z = 1.5835e13 N mm2).
//   254x146x31 UB S275: W_pl 393 cm3, M_c,Rd = 108.1 kNm, I_z 448 cm4, I_w
//   0.066 dm6, I_T 8.55 cm4 (pi^2 E I_z = 9.2855e12 N mm2).

#include <cmath>
#include <string>

#include "steelbeam_test_support.h"

using namespace steeltest;

namespace {

class SteelRestraint : public SteelFixture {
protected:
  TStlBeam* Run(TBeam* b, TRestraintConditions Rest, TC1source C1 = c1TakeAs1) {
    TStlBeam* d = Design(b);
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->Data.RestCond = Rest;
    d->Data.RSup[1] = d->Data.RSup[2] = 5;
    d->Data.C1Source = C1;
    d->Data.Exposure = BFOmit;
    d->Data.FlagIf = 0;
    d->Data.Destab = false;
    d->Data.WebCheckR1 = d->Data.WebCheckR2 = false;
    Recalc(b);
    return d;
  }
  TBeam* Beam(float Span, std::initializer_list<TBeamLoadRec> Loads, const std::string& Section,
              const std::string& CantLE = "2.5L", const std::string& Bottom = "") {
    TBeam* b = AddBeam(Span, "Test", Loads, whStlBeam);
    b->SetAutoOW(false);
    EXPECT_TRUE(Design(b)->SetStlSecName(Section));
    Design(b)->Data.CantR1EffLXP = Design(b)->Data.CantR2EffLXP = CantLE;
    Design(b)->Data.LTBLengthBottomXP = Bottom;
    return b;
  }
};

// "Fully restrained" on the span never holds a cantilever: it takes its own
// effective length.
TEST_F(SteelRestraint, ACantileverTakesItsOwnLengthWhateverHoldsTheSpan) {
  {
    // Span 6 m fully restrained, 1.5 m cantilever at L_E = 2.5L = 3.75 m, tip
    // G 70 + QB 5 kN: M_root = (1.35 x 70 + 1.5 x 5) x 1.5 = 153.0 kNm.
    // M_cr = 1.5835e13/3750^2 x sqrt(21466 + 3750^2 x 81000 x 14.7e4/1.5835e13)
    // = 1.1260e6 N x 179.0 mm = 201.6 kNm; lambda_LT = sqrt(171.3/201.6) = 0.922;
    // Phi = 0.5(1 + 0.34 x 0.522 + 0.75 x 0.850) = 0.9075; chi = 0.747;
    // C1 = 1.0: f = 1; M_b,Rd = 0.747 x 171.3 = 128.0 kNm < 153.0: FAIL.
    SCOPED_TRACE("305 UB, 1.5 m cantilever beside a fully restrained span");
    TBeam* b =
        Beam(6, {Rec('P', duDead, "G", "70", "7.5"), Rec('P', duQB, "Q", "5", "7.5")}, "305x165x40 UB");
    TStlBeam* d = Run(b, srcFull);
    ASSERT_EQ(d->CantileverSegments[2].size(), 1u);
    const TLTBSegment& c = d->CantileverSegments[2][0];
    EXPECT_NEAR(c.Le, 3.75, 1e-4);
    EXPECT_NEAR(c.Mmax, 153.0, 0.05);
    EXPECT_NEAR(c.Mcr, 201.6, 0.1);
    EXPECT_NEAR(c.LambdaLT, 0.922, 1e-3);
    EXPECT_NEAR(c.MbRd, 128.0, 0.1);
    EXPECT_TRUE(d->FailModes.Contains(fmBuckling));
    EXPECT_FALSE(PrintHolds(d, "Cantilever has full lateral restraint"));
    EXPECT_TRUE(PrintHolds(d,
                           "Cantilever in compression: bottom flange (hogging, 153 kNm), each over the "
                           "cantilever's own L<\\>E</> = 2.5L as given"));
    // The span's bottom flange, hogging from 153.0 kNm at R2 to 0 at R1 and
    // given no length, is free over the 6 m and fails too.
    ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
    EXPECT_NEAR(d->BottomFlangeSegments[0].Le, 6.0, 1e-4);
    EXPECT_GE(d->GoverningUtil, 153.0 / 128.0 * 100 - 0.2);
    // Unrestrained, the same cantilever reads the same.
    TBeam* u =
        Beam(6, {Rec('P', duDead, "G", "70", "7.5"), Rec('P', duQB, "Q", "5", "7.5")}, "305x165x40 UB");
    EXPECT_NEAR(Run(u, srcNone)->CantileverSegments[2].at(0).MbRd, c.MbRd, 1e-4);
  }
  {
    // 254 UB, span 4 m fully restrained (G 5 kN/m), 2.5 m cantilever at 2.5L =
    // 6.25 m, tip G 25 + QA 5 kN: M_root = (1.35 x 25 + 1.5 x 5) x 2.5 = 103.1 kNm.
    // M_cr = 9.2855e12/6250^2 x sqrt(14732 + 6250^2 x 81000 x 8.55e4/9.2855e12)
    // = 237.7e3 N x 209.4 mm = 49.79 kNm; lambda_LT = sqrt(108.1/49.79) = 1.473;
    // Phi = 1.4965, chi = 0.4389: M_b,Rd = 47.4 kNm < 103.1: FAIL.
    SCOPED_TRACE("254 UB, 2.5 m cantilever beside a fully restrained span");
    TBeam* b = Beam(4,
                    {Rec('R', duDead, "G", "5", "0", "", "4"), Rec('P', duDead, "Tip", "25", "6.5"),
                     Rec('P', duQA, "Q", "5", "6.5")},
                    "254x146x31 UB");
    TStlBeam* d = Run(b, srcFull);
    ASSERT_EQ(d->CantileverSegments[2].size(), 1u);
    EXPECT_NEAR(d->CantileverSegments[2][0].Mmax, 103.125, 0.05);
    EXPECT_NEAR(d->CantileverSegments[2][0].Mcr, 49.79, 0.05);
    EXPECT_NEAR(d->CantileverSegments[2][0].MbRd, 47.4, 0.1);
    EXPECT_TRUE(d->FailModes.Contains(fmBuckling));
  }
  {
    SCOPED_TRACE("the same cantilever alone, left at fully restrained");
    TBeam* b =
        Beam(0, {Rec('P', duDead, "Tip", "25", "2.5"), Rec('P', duQA, "Q", "5", "2.5")}, "254x146x31 UB");
    TStlBeam* d = Run(b, srcFull);
    ASSERT_TRUE(b->Loads().IsCantOnly());
    ASSERT_EQ(d->CantileverSegments[2].size(), 1u);
    EXPECT_NEAR(d->CantileverSegments[2][0].MbRd, 47.4, 0.1);
    EXPECT_TRUE(d->FailModes.Contains(fmBuckling));
  }
}

// The bottom flange where the span hogs is checked over its own length, with
// C1 for its own diagram, not against the top flange's restraints.
TEST_F(SteelRestraint, TheBottomFlangeIsCheckedOverItsOwnLength) {
  // 305 UB, span 6 m restrained at 2 m and 4 m, bottom flange L_E 6 m given,
  // 2 m cantilever at 1.0L, tip G 44 + QA 10 kN: the hogging runs from
  // (1.35 x 44 + 1.5 x 10) x 2 = 148.8 kNm at R2 to 0 at R1, the bottom flange
  // in compression over the whole span. C1 (quarter points 37.2, 74.4, 111.6)
  // = 4 x 148.8/sqrt(148.8^2 + 4 x 37.2^2 + 7 x 74.4^2 + 4 x 111.6^2) = 1.746.
  // M_cr(C1 = 1) = 1.5835e13/6000^2 x sqrt(21466 + 27070) = 96.90 kNm, x 1.746
  // = 169.2 kNm; lambda_LT = sqrt(171.3/169.2) = 1.0063; Phi = 0.9829; chi =
  // 0.6958; k_c = 0.7569, f = 1 - 0.5 x 0.2431 x (1 - 2 x 0.2063^2) = 0.8888;
  // chi_mod = 0.7829: M_b,Rd = 134.1 kNm < 148.8: FAIL. (SN003's tabulated C1 =
  // 1.77 for this diagram gives 135.4 kNm; the sheet takes Wong and Driver's.)
  auto make = [&](const char* Wind) {
    TBeam* b = Beam(6, {Rec('P', duDead, "G", "44", "8"), Rec('P', duQA, "Q", "10", "8")}, "305x165x40 UB",
                    "1.0L", "6");
    if (Wind) b->Loads().AddLoad(Rec('R', duQW, "W", Wind, "0", "", "6"));
    TStlBeam* d = Design(b);
    for (std::string& x : d->Data.RestXP) x.clear();
    d->Data.RestXP[1] = "2";
    d->Data.RestXP[2] = "4";
    return Run(b, srcSome, c1Auto);
  };
  TStlBeam* d = make(nullptr);
  ASSERT_EQ(d->SegCount, 3);
  ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
  const TLTBSegment& s = d->BottomFlangeSegments[0];
  EXPECT_NEAR(s.Mmax, 148.8, 0.05);
  EXPECT_NEAR(s.Le, 6.0, 1e-4);
  EXPECT_NEAR(s.C1, 1.746, 1e-3);
  EXPECT_NEAR(s.Mcr, 169.2, 0.2);
  EXPECT_NEAR(s.MbRd, 134.1, 0.1);
  EXPECT_TRUE(d->FailModes.Contains(fmBuckling));
  EXPECT_TRUE(PrintHolds(d, "Top flange: not in compression on the span"));
  EXPECT_TRUE(PrintHolds(d,
                         "Bottom flange in compression where the span hogs, 0.00-6.00 m: L<\\>E</> = 6.00 m "
                         "(as given), C<\\>1</> = 1.75"));
  // The cantilever itself, 2 m: M_cr = 619 kNm, lambda 0.526, chi 0.950,
  // M_b,Rd = 162.7 kNm >= 148.8.
  ASSERT_EQ(d->CantileverSegments[2].size(), 1u);
  EXPECT_NEAR(d->CantileverSegments[2][0].MbRd, 162.7, 0.2);
  // A little wind on the span changes nothing about which flange is checked.
  TStlBeam* w = make("-0.1");
  ASSERT_EQ(w->BottomFlangeSegments.size(), 1u);
  EXPECT_GE(w->BottomFlangeSegments[0].Mmax, 148.8f);
  EXPECT_TRUE(w->FailModes.Contains(fmBuckling));
}

// Under uplift with the bottom flange's length left blank it is free between
// the supports, never held by default.
TEST_F(SteelRestraint, ABlankBottomFlangeLengthIsFreeBetweenTheSupports) {
  // 254 UB, 6 m, top flange fully restrained, G 1 kN/m, QW -9 kN/m:
  // M = (1.5 x 9 - 1.0 x 1) x 6^2/8 = 56.25 kNm hogging. Free over 6 m, C1 =
  // 1.0: M_cr = 9.2855e12/6000^2 x sqrt(14732 + 26851) = 52.60 kNm; lambda_LT =
  // 1.4335; Phi = 1.4462, chi = 0.4570: M_b,Rd = 49.39 kNm < 56.25: FAIL (114 %).
  TBeam* b = Beam(6, {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", "-9")}, "254x146x31 UB");
  Design(b)->Data.SpanMaxDefXP = "L/100";
  TStlBeam* d = Run(b, srcFull);
  ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
  EXPECT_NEAR(d->BottomFlangeSegments[0].Mmax, 56.25, 0.01);
  EXPECT_NEAR(d->BottomFlangeSegments[0].Le, 6.0, 1e-4);
  EXPECT_NEAR(d->BottomFlangeSegments[0].MbRd, 49.39, 0.02);
  EXPECT_TRUE(d->FailModes.Contains(fmBuckling));
  EXPECT_NEAR(d->GoverningUtil, 56.25 / 49.39 * 100, 0.1);
  EXPECT_TRUE(PrintHolds(d, "(free between the supports, no length given)"));
  // Downward, 1.35 x 1 x 6^2/8 = 6.08 kNm sags the span: the floor holds its top flange.
  EXPECT_TRUE(PrintHolds(d,
                         "Top flange in compression where the span sags: held along the span by the full "
                         "lateral restraint given"));
  // Typed as 6 m it reads the same; held throughout (0) it is the user's word.
  TBeam* t = Beam(6, {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", "-9")}, "254x146x31 UB", "2.5L", "6");
  Design(t)->Data.SpanMaxDefXP = "L/100";
  EXPECT_NEAR(Run(t, srcFull)->BottomFlangeSegments.at(0).MbRd, 49.39, 0.02);
  TBeam* h = Beam(6, {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", "-9")}, "254x146x31 UB", "2.5L", "0");
  Design(h)->Data.SpanMaxDefXP = "L/100";
  TStlBeam* held = Run(h, srcFull);
  EXPECT_TRUE(held->BottomFlangeSegments.empty());
  EXPECT_TRUE(PrintHolds(held, "held throughout (L<\\>E</> = 0 as given)"));
}

}  // namespace
