// Each edge of a timber beam in compression is checked over its own lateral
// buckling length, and the sheet names the edge, its length and where that
// length came from.

#include <cmath>
#include <string>

#include "timber_test_support.h"

using namespace timbertest;

namespace {

class TimberRestraint : public TimberFixture {};

// A GL24h ridge beam 90 x 315 over 4.0 m, G 2.0, snow 2.0, wind -3.0 kN/m,
// the bottom edge's l_ef 4.0 m. W_y = 90 x 315^2/6 = 1488375 mm3.
//   Downward (6.10): 1.35 x 2 + 1.5 x 2 = 5.7 kN/m, M = 5.7 x 4^2/8 = 11.4 kNm,
//   k_mod 0.8 (medium term): 11.4/0.8 = 14.25; the top edge, no length given,
//   held as by a deck: k_crit = 1.
//   Uplift: 1.0 x 2 - 1.5 x 3 = -2.5 kN/m, M = 2.5 x 16/8 = 5.0 kNm hogging,
//   in the combinations that hold the wind, at its k_mod 0.9 (short term),
//   the bottom edge over 4.0 m (6.31):
//   E_0.05 9600, G_0.05 = min(9600/16, 540) = 540 N/mm2; b/h = 0.2857;
//   I_tor = (1/3 - 0.21 x 0.2857 x (1 - 0.2857^4/12)) x 315 x 90^3 = 6.2774e7 mm4;
//   I_z = 315 x 90^3/12 = 1.9136e7 mm4;
//   sigma_m,crit = pi sqrt(9600 x 1.9136e7 x 540 x 6.2774e7)/(4000 x 1488375) = 41.64 N/mm2;
//   lambda_rel,m = sqrt(24/41.64) = 0.7592; k_crit = 1.56 - 0.75 x 0.7592 = 0.9906 (6.34).
//   5.0/(0.9 x 0.9906) = 5.61 < 14.25: the downward case governs; the bottom
//   edge's own line: sigma = 5.0e6/1488375 = 3.36 N/mm2.
TEST_F(TimberRestraint, EachEdgeIsNamedWithItsOwnLength) {
  TBeam* b = TimberBeam(
      4.0f, {Rec('U', duDead, "G", "2.0"), Rec('U', duQS, "Snow", "2.0"), Rec('U', duQW, "Wind", "-3.0")},
      "90", "315", "GL24h", [](TBeamTimberData& t) {
        t.IsGlulam = true;
        t.SetGrade("GL24h");
        t.GlulamLamCt = 7;
        t.GlulamLamThk = 45;
        t.LTBLengthBottomXP = "4.0";
      });
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->BendBM, 11.4, 0.005);
  EXPECT_FALSE(d->BendBottomEdge);
  EXPECT_NEAR(d->KcritValue, 1.0, 1e-9);
  EXPECT_TRUE(
      PrintHolds(d,
                 "Top edge in compression (the span sagging) governs bending: held along the span, no "
                 "l<\\>ef</> given (as by a floor deck)"));
  ASSERT_TRUE(d->EdgeWorst[1].Set);
  EXPECT_NEAR(d->EdgeWorst[1].M, 5.0, 0.005);
  EXPECT_NEAR(d->EdgeWorst[1].Kcrit, 0.9906, 2e-4);
  EXPECT_TRUE(
      PrintHolds(d,
                 "Bottom edge in compression (the span hogging under uplift), G, QS, QW (short term): "
                 "l<\\>ef</> = 4 m as given;  M = 5.00 kNm, k<\\>mod</> = 0.90, k<\\>crit</> = 0.991:  "
                 "<*>s<-><\\>m,y,d</> = 3.36 N/mm<2>"));
  EXPECT_FALSE(PrintHolds(d, "(no l<\\>ef</> given)"));
  EXPECT_FALSE(d->MemberFails());
}

// The bottom edge given no length is free between the supports where the
// span hogs, never held: C24 47 x 200 over 4 m, G 0.4, wind -1.5 kN/m:
// uplift 1.0 x 0.4 - 1.5 x 1.5 = -1.85 kN/m, M = 3.70 kNm; l_ef = 4.0 m (6.32):
// sigma_m,crit = 0.78 x 47^2 x 7400/(200 x 4000) = 15.938; lambda = 1.2271;
// k_crit = 0.6397: 0.6397 x 16.615 = 10.63 < sigma 11.81 N/mm2: FAIL. Typed as
// 4 m it reads the same; typed as 0 it is held as the user says.
TEST_F(TimberRestraint, ABlankBottomEdgeIsFreeBetweenTheSupports) {
  auto roof = [&](const char* Bottom) {
    return Design(TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.4"), Rec('U', duQW, "Wind", "-1.5")}, "47",
                             "200", "C24", [Bottom](TBeamTimberData& t) { t.LTBLengthBottomXP = Bottom; }));
  };
  TFlitchBeam* blank = roof("");
  EXPECT_TRUE(blank->BendBottomEdge);
  EXPECT_NEAR(blank->KcritValue, 0.6397, 5e-4);
  EXPECT_TRUE(blank->MemberFails());
  TFlitchBeam* typed = roof("4");
  EXPECT_NEAR(typed->KcritValue, blank->KcritValue, 1e-6);
  TFlitchBeam* held = roof("0");
  EXPECT_NEAR(held->KcritValue, 1.0, 1e-9);
  EXPECT_FALSE(held->MemberFails());
}

// A lift on the span beside a loaded cantilever hogs the span more than the
// root: C24 75 x 225, span 5 m, 2 m cantilever past R2, G 2 kN/m throughout,
// QB 3 kN/m on the cantilever, QW -3 kN/m on the span. The span at 1.0 x 2 -
// 1.5 x 3 = -2.5 kN/m, the cantilever at 1.35 x 2 + 1.5 x 3 = 7.2 kN/m:
// M_R2 = -7.2 x 2^2/2 = -14.40 kNm; R1 = -2.5 x 5/2 - 14.4/5 = -9.13 kN;
// M(x) = -9.13 x + 1.25 x^2, least at x = 9.13/2.5 = 3.652 m: -16.67 kNm,
// the bottom edge of the span in compression.
TEST_F(TimberRestraint, ALiftOnTheSpanBesideALoadedCantileverHogsIt) {
  TFlitchBeam* d =
      Design(TimberBeam(5.0f,
                        {Rec('R', duDead, "G", "2", "0", "", "7"), Rec('R', duQB, "Q", "3", "5", "", "7"),
                         Rec('R', duQW, "W", "-3", "0", "", "5")},
                        "75", "225", "C24", [](TBeamTimberData& t) { t.LTBLengthBottomXP = "0"; }));
  EXPECT_NEAR(d->SpanHogBM, 16.67, 0.01);
  ASSERT_TRUE(d->EdgeWorst[1].Set);
  EXPECT_NEAR(d->EdgeWorst[1].M, 16.67, 0.01);
  EXPECT_TRUE(d->BendBottomEdge);
  EXPECT_NEAR(d->BendBM, 16.67, 0.01);
}

}  // namespace
