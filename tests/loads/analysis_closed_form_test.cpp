// The whole analysis with the program's load kinds, checked against textbook
// closed forms (working in each test). Every comparison is within 0.1 %
// unless it states a tighter tolerance.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/settings.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"

namespace {

using loadstest::Rec;

// Within 0.1 % of a closed form (absolute 1e-4 near zero).
::testing::AssertionResult Within01(double actual, double expected) {
  const double tol = std::max(std::fabs(expected) * 1e-3, 1e-4);
  if (std::fabs(actual - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within 0.1 % of " << expected;
}

// E 210000 N/mm2 and I 8000 cm4: delta (mm) = coefficient x 10^8 / (E I).
double Millimetres(double Coefficient) { return Coefficient * 1e8 / (210000.0 * 8000.0); }

class ClosedFormTest : public loadstest::MemberTest {
protected:
  TBeamLoadList& Beam(float Span) {
    list.SetSpan(Span);
    list.SetOwnerId(1);
    return list;
  }
};

TEST_F(ClosedFormTest, SimplySupportedFullUDL) {
  // w = 7.5 kN/m, L = 5.4 m: R = wL/2 = 20.25; M = wL^2/8 = 27.3375 at 2.7 m;
  // EI delta = 5wL^4/384 = 5 x 7.5 x 850.3056 / 384 = 83.0376 kN m3 (4.943 mm).
  for (char dec : {'.', ','}) {
    platform::ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    TBeamLoadList l;
    l.SetSpan(5.4f);
    ASSERT_NE(dynamic_cast<TBeamLoadUDL*>(l.AddLoad(Rec('U', duDead, "Slab", "7.5"))), nullptr);
    l.RedoAll();
    EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 20.25));
    EXPECT_TRUE(Within01(l.GetReactR2(eqNoFactor), 20.25));
    EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 27.3375));
    EXPECT_NEAR(l.SpanMaxBMunf().LdPos, 2.7, 0.001);
    EXPECT_TRUE(Within01(l.SpanMaxBM().LdValue, 1.35 * 27.3375));
    EXPECT_TRUE(Within01(std::fabs(l.SpanMaxSFunf(loMax).LdValue), 20.25));
    EXPECT_TRUE(Within01(l.SpanDefTotal(), 83.0376));
    EXPECT_TRUE(Within01(Millimetres(l.SpanDefTotal()), 4.9427));
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ClosedFormTest, CombinationTotalsOfAPermanentUDL) {
  // 6 m, 10 kN/m permanent: R1 30 unfactored, 1.35 x 30 = 40.5 (6.10),
  // 0.925 x 1.35 x 30 = 37.4625 (6.10b); M 45 and 60.75; EI delta 168.75.
  TBeamLoadList& l = Beam(6);
  l.AddLoad(Rec('U', duDead, "Slab", "10"));
  l.RedoAll();
  EXPECT_NEAR(l.GetReactR1(eqNoFactor), 30, 30 * 1e-6);
  EXPECT_NEAR(l.GetReactR1(eq610), 40.5, 40.5 * 1e-6);
  EXPECT_NEAR(l.GetReactR1(eq610b), 37.4625, 37.4625 * 1e-6);
  EXPECT_NEAR(l.SpanMaxBM().LdValue, 60.75, 60.75 * 1e-6);
  EXPECT_NEAR(l.SpanMaxBMunf().LdValue, 45, 45 * 1e-6);
  EXPECT_NEAR(l.SpanDefDead(), 168.75, 168.75 * 1e-6);
  EXPECT_NEAR(Millimetres(l.SpanDefTotal()), 10.0446, 1e-4);
  // With 5 kN/m QA and 6.10a/b: R1 max(56.25, 59.9625); M 89.94375 from 6.10b.
  l.AddLoad(Rec('U', duQA, "Floor", "5"));
  l.RedoAll();
  ProjectInfo.UseEq = ueq610ab;
  l.ResetFields();
  EXPECT_NEAR(l.R1FactMax(), 59.9625, 59.9625 * 1e-6);
  EXPECT_NEAR(l.SpanMaxBM().LdValue, 89.94375, 89.94375 * 1e-6);
  EXPECT_EQ(l.SpanMaxBM().Eqn, eq610b);
}

TEST_F(ClosedFormTest, RelievingImposedLoadTakesNoFactor) {
  // A favourable variable action takes gamma_Q = 0 (EN 1990 Table A1.2(B)).
  // 6 m span, G 5 kN/m, QA 3 kN/m, QA 20 kN at 2 m and QA -3 kN/m; the -3
  // counts as nought. 6.10: w = 1.35 x 5 + 1.5 x 3 = 11.25 kN/m, P = 1.5 x 20 = 30.
  //   R1 = 11.25 x 3 + 30 x 4 / 6 = 33.75 + 20 = 53.75 kN
  //   R2 = 11.25 x 3 + 30 x 2 / 6 = 33.75 + 10 = 43.75 kN
  //   V = 0 right of the point load: 53.75 - 30 - 11.25 x = 0, x = 2.1111 m
  //   M = 53.75 x 2.1111 - 30 x 0.1111 - 11.25 x 2.1111^2 / 2 = 85.069 kNm
  // Unfactored the -3 is left out too: R1 = 8 x 3 + 20 x 4 / 6 = 37.333 kN.
  TBeamLoadList& l = Beam(6);
  l.AddLoad(Rec('U', duDead, "Slab", "5"));
  l.AddLoad(Rec('U', duQA, "Floor", "3"));
  l.AddLoad(Rec('P', duQA, "Point", "20", "2"));
  TCustomBeamLoad* relief = l.AddLoad(Rec('U', duQA, "Suction", "-3"));
  l.RedoAll();
  EXPECT_TRUE(Within01(l.GetReactR1(eq610), 53.75));
  EXPECT_TRUE(Within01(l.GetReactR2(eq610), 43.75));
  EXPECT_TRUE(Within01(l.SpanMaxBM().LdValue, 85.069));
  EXPECT_NEAR(l.SpanMaxBM().LdPos, 2.111, 0.01);
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 37.3333));
  EXPECT_TRUE(relief->Relieves());
  EXPECT_TRUE(l.HasRelievingLoad());
  // A negative permanent load is the user's own: it counts as entered, a
  // permanent action of its own, favourable for R1 and so at gamma_G,inf:
  // 1.35 x 5 x 3 - 1.0 x 1 x 3 = 17.25 kN.
  TBeamLoadList g;
  g.SetSpan(6);
  g.AddLoad(Rec('U', duDead, "Slab", "5"));
  g.AddLoad(Rec('U', duDead, "Lift", "-1"));
  g.RedoAll();
  EXPECT_TRUE(Within01(g.GetReactR1(eq610), 17.25));
  EXPECT_FALSE(g.HasRelievingLoad());
  EXPECT_TRUE(ui.boxes.empty());
}

// Wind lifting a cantilever (a variable action of the other sign) adds to the
// span's sagging, to one side's shear, to the mid-span deflection and to the
// far support's reaction: the span takes it at gamma_Q = 1.5 wherever it adds
// (EN 1990 Table NA.A1.2(B), 6.10), with the permanent load on that
// cantilever at gamma_G,inf = 1.0, and leaves it wherever it relieves.
// Span A-B 5 m; G 2 kN/m over the whole member; QA 1.5 kN/m on the span.
TEST_F(ClosedFormTest, WindLiftingACantileverAddsWhereItAdds) {
  // One cantilever, B-C 2 m, wind -3 kN/m on it.
  //   Sagging: span w = 1.35 x 2 + 1.5 x 1.5 = 4.95 kN/m; on B-C 1.0 x 2 down
  //   and 1.5 x 3 up, net 2.5 up: M_B = +2.5 x 2^2 / 2 = +5 kNm (sagging).
  //   R_A = 4.95 x 5 / 2 + 5 / 5 = 13.375 kN; M = R_A^2 / (2 x 4.95) = 18.0698
  //   kNm at 13.375 / 4.95 = 2.702 m. (The lift left out: R_A = 11.575 kN,
  //   M = 13.533 kNm.) V just right of A = R_A = 13.375 kN.
  //   Shear just left of B: the lift relieves it, so B-C takes 1.35 x 2 and
  //   no lift: R_A = 12.375 - 2.7 x 2 x 1 / 5 = 11.295, V = 11.295 - 24.75 =
  //   -13.455 kN, the span's largest.
  //   R_B is relieved: 1.35 x (5 + 4.8) + 1.5 x 3.75 = 18.855 kN as before.
  //   Characteristic R_A = 5 - 0.8 + 3.75 + 3 x 2 x 1 / 5 = 9.15 kN.
  //   Mid-span EI delta of the imposed and wind loads: 5 x 1.5 x 5^4 / 384 =
  //   12.207 and, from the wind's end moment 3 x 2^2 / 2 = 6 kNm, 6 x 5^2 / 16
  //   = 9.375: 21.582 kN m3. Permanent: 5 x 2 x 625 / 384 - 4 x 25 / 16 = 10.026.
  TBeamLoadList& l = Beam(5);
  l.AddLoad(Rec('R', duDead, "Roof", "2", "0", "", "7"));
  l.AddLoad(Rec('R', duQA, "Floor", "1.5", "0", "", "5"));
  l.AddLoad(Rec('R', duQW, "Wind", "-3", "5", "", "7"));
  l.RedoAll();
  EXPECT_TRUE(Within01(l.SpanMaxBM().LdValue, 18.0698));
  EXPECT_NEAR(l.SpanMaxBM().LdPos, 2.702, 0.01);
  EXPECT_TRUE(Within01(l.BMat(2.702f, loAll, AllLoadDurs, eq610), 18.0698));
  EXPECT_TRUE(Within01(l.SFat(0.001f, loAll, eq610), 13.375 - 4.95 * 0.001));
  EXPECT_TRUE(Within01(l.SFat(4.999f, loAll, eq610), -13.455 + 4.95 * 0.001));
  EXPECT_TRUE(Within01(std::fabs(l.SpanMaxSF(loMax).LdValue), 13.455));
  EXPECT_TRUE(Within01(l.GetReactR1(eq610), 13.375));
  EXPECT_TRUE(Within01(l.R1FactMax(), 13.375));
  EXPECT_TRUE(Within01(l.GetReactR2(eq610), 18.855));
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 9.15));
  EXPECT_TRUE(Within01(l.SpanDefLive(), 21.582));
  EXPECT_TRUE(Within01(l.SpanDefDead(), 10.026));
  EXPECT_TRUE(Within01(l.SpanDefDur(duQW), 9.375));
  // The cantilever's own hogging is relieved by the lift: 1.35 x 2 x 2^2 / 2.
  EXPECT_TRUE(Within01(std::fabs(l.RHCantMaxBM().LdValue), 5.4));
  // Under 6.10a/b the larger: 6.10b takes G at 0.925 x 1.35 on the span, the
  // imposed and the wind at 1.5: w = 2.4975 + 2.25 = 4.7475 kN/m, M_B = +5,
  // R_A = 4.7475 x 2.5 + 1 = 12.86875, M = 12.86875^2 / (2 x 4.7475) = 17.4416
  // kNm; 6.10a (psi_0 0.7 and 0.5): w = 2.7 + 1.575 = 4.275, net lift 2.25 - 2
  // = 0.25 kN/m, M_B = 0.5, R_A = 10.7875, M = 13.611 kNm.
  ProjectInfo.UseEq = ueq610ab;
  l.ResetFields();
  EXPECT_TRUE(Within01(l.SpanMaxBM().LdValue, 17.4416));
  EXPECT_EQ(l.SpanMaxBM().Eqn, eq610b);
  EXPECT_TRUE(Within01(l.R1FactMax(), 12.86875));
  EXPECT_TRUE(Within01(l.GetReactR1(eq610a), 10.7875));
  ProjectInfo.UseEq = ueq610;
  // No cantilever: wind -3 kN/m on the 5 m span relieves it everywhere and is
  // left out. w = 4.95 kN/m: M = 4.95 x 25 / 8 = 15.469 kNm, R = 12.375 kN,
  // imposed EI delta 12.207 kN m3.
  TBeamLoadList s;
  s.SetSpan(5);
  s.AddLoad(Rec('R', duDead, "Roof", "2", "0", "", "5"));
  s.AddLoad(Rec('R', duQA, "Floor", "1.5", "0", "", "5"));
  s.AddLoad(Rec('R', duQW, "Wind", "-3", "0", "", "5"));
  s.RedoAll();
  EXPECT_TRUE(Within01(s.SpanMaxBM().LdValue, 15.4688));
  EXPECT_TRUE(Within01(s.GetReactR1(eq610), 12.375));
  EXPECT_TRUE(Within01(s.GetReactR2(eq610), 12.375));
  EXPECT_TRUE(Within01(std::fabs(s.SpanMaxSF(loMax).LdValue), 12.375));
  EXPECT_TRUE(Within01(s.SpanDefLive(), 12.207));
}

// Wind lifting the span of a beam with a cantilever adds to the span's hogging
// near the cantilever's root: the hogging arrangement (EN 1990 Table
// NA.A1.2(B), 6.10) takes G at gamma_G,sup = 1.35 and QA at 1.5 on the
// cantilever, G at gamma_G,inf = 1.0 on the span, and the wind at gamma_Q =
// 1.5 on the span where it adds. Span A-B 5 m, cantilever B-C 2 m; G 2 kN/m
// over all 7 m, QA 1.5 kN/m on B-C, QW -1 kN/m on A-B.
//   M_B = -(1.35 x 2 + 1.5 x 1.5) x 2^2 / 2 = -9.9 kNm.
//   No wind: span 2 kN/m down, R_A = 2 x 5 / 2 - 9.9 / 5 = 3.02 kN,
//   M(4) = 3.02 x 4 - 2 x 4^2 / 2 = -3.92 kNm.
//   Wind: span net 2 - 1.5 x 1 = 0.5 kN/m down, R_A = 0.5 x 2.5 - 1.98 =
//   -0.73 kN, M(4) = -0.73 x 4 - 0.5 x 4^2 / 2 = -6.92 kNm; M(2.5) = -0.73 x
//   2.5 - 0.5 x 2.5^2 / 2 = -3.3875 kNm (no wind: 3.02 x 2.5 - 6.25 = 1.3 sagging).
//   At B both give M_B = -9.9 kNm: the span's wind has no moment at a support.
TEST_F(ClosedFormTest, WindLiftingTheSpanAddsToItsHoggingBesideACantilever) {
  TBeamLoadList& l = Beam(5);
  l.AddLoad(Rec('R', duDead, "Roof", "2", "0", "", "7"));
  l.AddLoad(Rec('R', duQA, "Floor", "1.5", "5", "", "7"));
  l.AddLoad(Rec('R', duQW, "Wind", "-1", "0", "", "5"));
  l.RedoAll();
  EXPECT_TRUE(Within01(l.HoggingSpanBMat(4, AllLoadDurs, eq610), -6.92));
  EXPECT_TRUE(Within01(l.HoggingSpanBMat(2.5f, AllLoadDurs, eq610), -3.3875));
  EXPECT_TRUE(Within01(l.HoggingSpanBMat(5, AllLoadDurs, eq610), -9.9));
  // Without the wind the same list gives the hogging as before.
  EXPECT_TRUE(Within01(l.HoggingSpanBMat(4, TLoadDurs{duDead, duQA}, eq610), -3.92));
  // Near A the net 0.5 kN/m and R_A = -0.73 still hog: M(0.5) = -0.365 -
  // 0.0625 = -0.4275, the least moment there (no wind: 1.51 - 0.25 = 1.26
  // sagging).
  EXPECT_TRUE(Within01(l.HoggingSpanBMat(0.5f, AllLoadDurs, eq610), -0.4275));
}

// Wind lifting the span of a beam with a cantilever adds to the span's shear
// on the side where its own shear has the sign of the placing's, and is left
// out beyond where its shear turns (EN 1990 Table NA.A1.2(B), 6.10: G at 1.35
// or 1.0 part by part, QA at 1.5 or 0, the wind at 1.5 where it adds). Span
// A-B 5 m, cantilever B-C 2 m; G 2 kN/m over all 7 m, QA 1.5 kN/m on B-C.
// Shear V(x) = R_A - (load from A to x), each part's share just right of A:
//   G on A-B: 2 x (2.5 - x) x (1.35 or 1.0);
//   G on B-C: M_B = -2 x 2^2/2 = -4 kNm, R_A -0.8 x (1.35 or 1.0);
//   QA on B-C: M_B = -3 kNm, R_A -0.6 x (1.5 or 0).
//   Largest placing for x < 2.5: 2.7 (2.5 - x) - 0.8; least: 2 (2.5 - x) -
//   1.08 - 0.9 = 3.02 - 2x. For x > 2.5: largest 2 (2.5 - x) - 0.8, least 2.7
//   (2.5 - x) - 1.98.
// Wind -q kN/m on A-B at 1.5: R_A = -3.75q, V = -3.75q + 1.5q x, down (adding
// to the least placing) for x < 2.5 and up beyond.
TEST_F(ClosedFormTest, WindLiftingTheSpanAddsToItsShearBesideACantilever) {
  struct TCase {
    const char* Wind;
    double At;        // m from A
    double Shear;     // kN, the design shear there
    double SpanMost;  // kN, the largest shear of the span and its supports, signed
  };
  const TCase cases[] = {
      // q = 1. x = 2: largest 0.55, least -0.98, wind -0.75: -1.73 (the wind
      // left out: -0.98). x = 4: least -6.03, the wind (+0.75 up) relieves
      // it. Just left of B: -6.75 - 1.98 = -8.73; the largest is just right
      // of B, the cantilever's root: (1.35 x 2 + 1.5 x 1.5) x 2 = 9.9.
      {"-1", 2, -1.73, 9.9},
      {"-1", 4, -6.03, 9.9},
      {"-1", 1, 3.25, 9.9},
      // q = 5. Just right of A: least 3.02, wind -18.75: -15.73, larger than
      // the largest placing 5.95 and than -8.73 at B (where the wind, +18.75,
      // makes the largest placing -5.8 read 12.95) and 9.9 at the cantilever's
      // root. x = 1: 1.02 - 11.25 = -10.23.
      {"-5", 0.001, -15.73 + 5.5 * 0.001, -15.73},
      {"-5", 1, -10.23, -15.73},
      {"-5", 4.999, 12.95 - 5.5 * 0.001, -15.73},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("wind ") + c.Wind + " at " + std::to_string(c.At));
    TBeamLoadList l;
    l.SetSpan(5);
    l.SetOwnerId(1);
    l.AddLoad(Rec('R', duDead, "Roof", "2", "0", "", "7"));
    l.AddLoad(Rec('R', duQA, "Floor", "1.5", "5", "", "7"));
    l.AddLoad(Rec('R', duQW, "Wind", c.Wind, "0", "", "5"));
    l.RedoAll();
    EXPECT_TRUE(Within01(l.SFat(static_cast<float>(c.At), loAll, eq610), c.Shear));
    EXPECT_TRUE(Within01(l.SpanMaxSF(loMax).LdValue, c.SpanMost));
  }

  // Under 6.10a/b the larger: q = 5, just right of A. 6.10b: G at 1.0 on the
  // span and 0.925 x 1.35 = 1.24875 on the cantilever, QA and the wind at 1.5:
  // 5 - 0.999 - 0.9 - 18.75 = -15.649 kN. 6.10a (psi_0: QA 0.7, wind 0.5): 5
  // - 1.08 - 0.63 - 9.375 = -6.085 kN.
  ProjectInfo.UseEq = ueq610ab;
  TBeamLoadList& l = Beam(5);
  l.AddLoad(Rec('R', duDead, "Roof", "2", "0", "", "7"));
  l.AddLoad(Rec('R', duQA, "Floor", "1.5", "5", "", "7"));
  l.AddLoad(Rec('R', duQW, "Wind", "-5", "0", "", "5"));
  l.RedoAll();
  EXPECT_TRUE(Within01(l.SFat(0.001f, loAll, eq610b), -15.649 + 5.5 * 0.001));
  EXPECT_TRUE(Within01(l.SFat(0.001f, loAll, eq610a), -6.085 + 1.75 * 0.001));
  EXPECT_TRUE(Within01(l.SpanMaxSF(loMax).LdValue, -15.649));
  EXPECT_EQ(l.SpanMaxSF(loMax).Eqn, eq610b);
  ProjectInfo.UseEq = ueq610;
}

// A varying wind lift on part of the span: its shear turns the span's shear
// inside a piece, and the search finds it there. Span A-B 5 m, cantilever B-C
// 1 m; G 2 kN/m over all 6 m; wind from 0 at 1 m to -20 kN/m at 3 m.
//   Wind at 1.5: 30 kN up, centroid 1 + 2/3 x 2 = 2.3333 m from A; R_A = -30
//   x 2.6667/5 = -16 kN; on 1-3 m V = -16 + 7.5 (x - 1)^2, down for x < 2.46.
//   Least placing for x < 2.5: G on A-B at 1.0, 2 (2.5 - x), and on B-C at
//   1.35: M_B = -1 kNm, -0.27 kN.
//   d/dx [2 (2.5 - x) - 0.27 - 16 + 7.5 (x - 1)^2] = -2 + 15 (x - 1) = 0 at
//   x = 1.13333 m: 2.46333 - 0.27 - 15.86667 = -13.40333 kN (at 1 m:
//   -13.27; just right of A -11.27; just left of B the least placing -6.75 -
//   0.27 = -7.02 and the largest with the wind's +14: -5 - 0.2 + 14 = 8.8).
TEST_F(ClosedFormTest, AVaryingWindLiftTurnsTheSpansShearWhereTheSearchFindsIt) {
  TBeamLoadList& l = Beam(5);
  l.AddLoad(Rec('R', duDead, "Roof", "2", "0", "", "6"));
  l.AddLoad(Rec('V', duQW, "Wind", "0", "1", "-20", "3"));
  l.RedoAll();
  const TValPos most = l.SpanMaxSF(loMax);
  EXPECT_TRUE(Within01(most.LdValue, -13.40333));
  EXPECT_NEAR(most.LdPos, 1.13333, 0.001);
  EXPECT_TRUE(Within01(l.SFat(1.13333f, loAll, eq610), -13.40333));
  EXPECT_TRUE(Within01(l.SFat(1, loAll, eq610), -13.27));
  EXPECT_TRUE(Within01(l.SFat(4.999f, loAll, eq610), 8.8 - 0.001 * 2));
  // No shear along the span, at 1 mm steps, is larger than the search's.
  double sampled = 0;
  for (int i = 1; i < 5000; ++i)
    sampled = std::max(sampled, std::fabs(static_cast<double>(l.SFat(i * 0.001f, loAll, eq610))));
  EXPECT_LE(sampled, std::fabs(most.LdValue) * (1 + 1e-5));
}

// Wind lifting half of a span with no cantilever adds to the span's shear
// where its own shear has the loads' sign (EN 1990 Table NA.A1.2(B); the
// program's 6.10 takes every variable load at gamma_Q = 1.5). Span A-B 8 m;
// G 100 kN at 4 m; QA 1 kN/m on 0-4 m; QW -4 kN/m on 4-8 m.
// V(x) = R_A - (load from A to x); just right of 4 m, unfactored:
//   G: R_A = 50, V = 50 - 100 = -50 kN;
//   QA: R_A = 4 x 6/8 = 3, V = 3 - 4 = -1 kN (-qL/8);
//   QW: 16 kN up at 6 m, R_A = -16 x 2/8 = -4, V = -4 kN (-wL/8), rising
//   4 kN/m to nought at 5 m and +12 kN at B; left of 4 m -4 throughout.
// 6.10: just right of 4 m -67.5 - 1.5 - 1.5 x 4 = -75.0 kN; at 4.5 m
//   -67.5 - 1.5 - 1.5 x 2 = -72.0; at 6 m the wind (+6) relieves: -69.0; at
//   2 m (G +67.5, QA 1.5 x (3 - 2) = 1.5) the wind (-6) relieves: 69.0.
//   Without the wind the largest is at A, 67.5 + 1.5 x 3 = 72.0 kN.
// 6.10a (G 1.35; QA 1.5 x 0.7 = 1.05, QW 1.5 x 0.5 = 0.75): -67.5 - 1.05 - 3
//   = -71.55 kN against 67.5 + 3.15 = 70.65 at A; 6.10b (G 0.925 x 1.35 =
//   1.24875, Q 1.5): -62.4375 - 1.5 - 6 = -69.9375 kN, 62.4375 + 4.5 =
//   66.9375 at A.
// The same member end for end: +75.0 kN just left of 4 m.
// The lift only lessens the sagging of a span alone: M(4) = 1.35 x 100 x 8/4
//   + 1.5 x (3 x 4 - 4 x 2) = 270 + 6 = 276.0 kNm with the wind or without
//   (6.10a: 270 + 1.05 x 4 = 274.2; 6.10b: 249.75 + 6 = 255.75).
TEST_F(ClosedFormTest, WindLiftingPartOfASpanAloneAddsToItsShear) {
  struct TCase {
    const char* Name;
    bool Mirrored;
    TUseEquation Use;
    double Most;    // kN, the span's largest shear, signed
    TEquation Eqn;  // the equation it comes from
  };
  const TCase cases[] = {
      {"6.10", false, ueq610, -75.0, eq610},
      {"6.10, end for end", true, ueq610, 75.0, eq610},
      {"6.10a/b", false, ueq610ab, -71.55, eq610a},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ProjectInfo.UseEq = c.Use;
    auto at = [&](double x) { return c.Mirrored ? 8 - x : x; };
    auto span = [&](double From, double Thru) {
      const double a = at(From), b = at(Thru);
      return std::make_pair(std::to_string(std::min(a, b)), std::to_string(std::max(a, b)));
    };
    TBeamLoadList l;
    l.SetSpan(8);
    l.SetOwnerId(1);
    l.AddLoad(Rec('P', duDead, "Wall", "100", "4"));
    const auto floor = span(0, 4), wind = span(4, 8);
    l.AddLoad(Rec('R', duQA, "Floor", "1", floor.first, "", floor.second));
    l.AddLoad(Rec('R', duQW, "Wind", "-4", wind.first, "", wind.second));
    l.RedoAll();
    const TValPos most = l.SpanMaxSF(loMax);
    EXPECT_TRUE(Within01(most.LdValue, c.Most));
    EXPECT_NEAR(most.LdPos, 4, 0.001);
    EXPECT_EQ(most.Eqn, c.Eqn);
    EXPECT_TRUE(Within01(l.SpanMaxBM().LdValue, c.Use == ueq610 ? 276.0 : 270.0 + 1.05 * 4));
    if (c.Use != ueq610) continue;
    // No shear along the span, at 1 mm steps, is larger than the search's.
    double sampled = 0;
    for (int i = 1; i < 8000; ++i)
      sampled = std::max(sampled, std::fabs(static_cast<double>(l.SFat(i * 0.001f, loAll, eq610))));
    EXPECT_LE(sampled, std::fabs(most.LdValue) * (1 + 1e-5));
    const double sign = c.Mirrored ? -1 : 1;
    const std::pair<double, double> shears[] = {
        {4.001, -75.0 + 6 * 0.001}, {4.5, -72.0}, {6, -69.0}, {2, 69.0}};
    for (const auto& [x, v] : shears)
      EXPECT_TRUE(Within01(l.SFat(static_cast<float>(at(x)), loAll, eq610), sign * v)) << "at " << at(x);
  }
  ProjectInfo.UseEq = ueq610;
  // Wind over the whole of a 4 m span alone, G 0.4 kN/m and QW -1.5 kN/m:
  // the lift's shear never has the sign of G's, it overpowers it: 1.0 x 0.8
  // - 1.5 x 3 = -3.7 kN at A (+3.7 at B), larger than the downward 1.35 x
  // 0.4 x 4/2 = 1.08 kN. At 1 mm: 1.0 x 0.4 x 1.999 - 1.5 x 1.5 x 1.999 =
  // -3.69815.
  TBeamLoadList roof;
  roof.SetSpan(4);
  roof.SetOwnerId(1);
  roof.AddLoad(Rec('U', duDead, "Roof", "0.4"));
  roof.AddLoad(Rec('U', duQW, "Wind", "-1.5"));
  roof.RedoAll();
  EXPECT_TRUE(Within01(std::fabs(roof.SpanMaxSF(loMax).LdValue), 3.7));
  EXPECT_TRUE(Within01(roof.SFat(0.001f, loAll, eq610), -3.69815));
}

// A wind lift on a cantilever presses the far support down: that support's
// reaction takes it in every combination that takes loads where they add,
// the characteristic one with all loads applied and the accidental one (6.11b,
// psi_1 of wind 0.2, of QA 0.5) too, and the near support's is never relieved
// by it. Span A-B 5 m, cantilever B-C 2 m; G 2 kN/m over all 7 m, QA 1.5 kN/m
// on A-B, QW -3 kN/m on B-C.
//   All loads applied: R_A = 5 - 0.8 (G) + 3.75 (QA) + 3 x 2 x 1/5 (wind) =
//   9.15 kN (without the wind 7.95); R_B = 5 + 0.8 + 4 + 3.75 = 13.55 kN, the
//   wind's 7.2 kN lift not subtracted.
//   Accidental: R_A = 4.2 + 0.5 x 3.75 + 0.2 x 1.2 = 6.315 kN; R_B = 9.8 +
//   1.875 = 11.675 kN.
TEST_F(ClosedFormTest, ACantileverLiftPressesTheFarSupportDownInEveryCombination) {
  TBeamLoadList& l = Beam(5);
  l.AddLoad(Rec('R', duDead, "Roof", "2", "0", "", "7"));
  l.AddLoad(Rec('R', duQA, "Floor", "1.5", "0", "", "5"));
  l.AddLoad(Rec('R', duQW, "Wind", "-3", "5", "", "7"));
  l.RedoAll();
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactorAllLoads), 9.15));
  EXPECT_TRUE(Within01(l.GetReactR2(eqNoFactorAllLoads), 13.55));
  EXPECT_TRUE(Within01(l.GetReactR1(eq610acc), 6.315));
  EXPECT_TRUE(Within01(l.GetReactR2(eq610acc), 11.675));
  // Asked again, and after the other equations, the same.
  EXPECT_TRUE(Within01(l.GetReactR1(eq610), 13.375));
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactorAllLoads), 9.15));
  EXPECT_TRUE(Within01(l.GetReactR1(eq610acc), 6.315));
}

// What the beam hands on as its characteristic permanent and variable
// reactions (the references other items read) holds a cantilever lift's
// press-down on the far support, as the beam's own reactions do, and never
// takes the lift off the support it lifts. Span A-B 5 m.
//   Cantilever B-C 2 m (right): G 2 kN/m on 0-7 m, W = 14 kN at 3.5 m:
//     R_B = 14 x 3.5 / 5 = 9.8, R_A = 14 - 9.8 = 4.2 kN.
//     QW -3 kN/m on B-C, 6 kN up at 6 m: R_B = -6 x 6 / 5 = -7.2 (lift, taken
//     as 0), R_A = -6 + 7.2 = +1.2 kN (pressed down).
//     R_A: G 4.20, Q 1.20, all 5.40; R_B: G 9.80, Q 0, all 9.80.
//   Cantilever 2 m on the left (-2 to 0), the mirror: R_A: G 9.80, Q 0, all
//   9.80; R_B: G 4.20, Q 1.20, all 5.40.
// Tolerance 0.1 % (Within01).
TEST_F(ClosedFormTest, TheCharacteristicReactionsHandedOnHoldACantileverLiftsPressDown) {
  struct Case {
    const char* beam;
    const char *gFrom, *gThru, *wFrom, *wThru;
    double deadA, liveA, deadB, liveB;
  } const cases[] = {
      {"right cantilever", "0", "7", "5", "7", 4.2, 1.2, 9.8, 0},
      {"left cantilever", "-2", "5", "-2", "0", 9.8, 0, 4.2, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beam);
    TBeamLoadList l;
    l.SetSpan(5);
    l.SetOwnerId(1);
    l.AddLoad(Rec('R', duDead, "Roof", "2", c.gFrom, "", c.gThru));
    l.AddLoad(Rec('R', duQW, "Wind", "-3", c.wFrom, "", c.wThru));
    l.RedoAll();
    EXPECT_TRUE(Within01(l.R1UnfAllDeadLoads(), c.deadA));
    EXPECT_TRUE(Within01(l.R1UnfAllLiveLoads(), c.liveA));
    EXPECT_TRUE(Within01(l.R1UnfAllLoads(), c.deadA + c.liveA));
    EXPECT_TRUE(Within01(l.R2UnfAllDeadLoads(), c.deadB));
    EXPECT_TRUE(Within01(l.R2UnfAllLiveLoads(), c.liveB));
    EXPECT_TRUE(Within01(l.R2UnfAllLoads(), c.deadB + c.liveB));
    // The beam's own reactions with all loads applied agree.
    EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactorAllLoads), c.deadA + c.liveA));
    EXPECT_TRUE(Within01(l.GetReactR2(eqNoFactorAllLoads), c.deadB + c.liveB));
  }
}

TEST_F(ClosedFormTest, WindLiftingBothCantileversAddsOnEachSide) {
  // Cantilevers A'-A 1.5 m and B-C 2 m, wind -3 kN/m on both (and on the
  // span, where it relieves and is left out). 6.10, sagging: w = 4.95 kN/m;
  // net lift 2.5 kN/m on each cantilever: M_A = 2.5 x 1.5^2 / 2 = 2.8125,
  // M_B = 5 kNm. M(x) = M_A + (M_B - M_A) x / 5 + 4.95 x (5 - x) / 2, largest
  // at x = 2.5 + 2.1875 / (4.95 x 5) = 2.58838 m: 19.3943 kNm.
  // Reactions (largest): R_A = 1.35 x (3 x 5.75 / 5 + 5) - 0.8 + 1.5 x 3.75 +
  // 1.5 x 3 x 2 x 1 / 5 = 18.0325 kN; R_B = 1.35 x (5 + 4.8) - 3 x 0.75 / 5 +
  // 5.625 + 1.5 x 3 x 1.5 x 0.75 / 5 = 19.4175 kN: each gains the lift on the
  // far cantilever.
  // Shear just right of A, upward: 1.35 x 5 + 1.5 x 3.75 + 1.35 x (3 x 5.75 /
  // 5 - 3) - 0.8 + 1.8 = 13.9825 kN. Just left of B, downward: -6.75 - 5.625
  // + 1.0 x 0.45 - 1.35 x 0.8 - 1.5 x 3 x 1.5 x 0.75 / 5 = -14.0175 kN (the
  // lift on A'-A adds here).
  // Imposed and wind mid-span EI delta: 12.207 + 3.375 x 25 / 16 + 9.375 =
  // 26.855 kN m3.
  TBeamLoadList& l = Beam(5);
  l.AddLoad(Rec('R', duDead, "Roof", "2", "-1.5", "", "7"));
  l.AddLoad(Rec('R', duQA, "Floor", "1.5", "0", "", "5"));
  l.AddLoad(Rec('R', duQW, "Wind", "-3", "-1.5", "", "7"));
  l.RedoAll();
  EXPECT_TRUE(Within01(l.SpanMaxBM().LdValue, 19.3943));
  EXPECT_NEAR(l.SpanMaxBM().LdPos, 2.588, 0.01);
  EXPECT_TRUE(Within01(l.GetReactR1(eq610), 18.0325));
  EXPECT_TRUE(Within01(l.GetReactR2(eq610), 19.4175));
  EXPECT_TRUE(Within01(l.SFat(0.001f, loAll, eq610), 13.9825 - 4.95 * 0.001));
  EXPECT_TRUE(Within01(l.SFat(4.999f, loAll, eq610), -14.0175 + 4.95 * 0.001));
  EXPECT_TRUE(Within01(std::fabs(l.SpanMaxSF(loMax).LdValue), 14.0175));
  EXPECT_TRUE(Within01(l.SpanDefLive(), 26.855));
}

TEST_F(ClosedFormTest, WindLiftingTheSpanAddsToEachCantileversTipDeflection) {
  // Cantilevers 1.5 m left of A and 2 m right of B, span 5 m; G 2 kN/m over
  // all, QA 1.5 kN/m on B-C, W -3 kN/m on the span. Imposed E*I*delta, down:
  // - tip C: QA, w a^4 / 8 + (w a^2 / 2) L a / 3 = 3 + 10 = 13; the lift turns
  //   B by q L^3 / 24 = 15.625, so C falls 15.625 x 2 = 31.25: 44.25 kN m3;
  // - tip A': QA's moment at B turns A by 3 x 5 / 6 = 2.5, A' falls 3.75; the
  //   lift turns A by 15.625, A' falls 23.4375: 27.1875 kN m3.
  // The lift relieves the span, where it is left out (the span's own E*I*delta
  // is that of QA's moment at B alone, upward, so nought).
  TBeamLoadList& l = Beam(5);
  l.AddLoad(Rec('R', duDead, "Roof", "2", "-1.5", "", "7"));
  l.AddLoad(Rec('R', duQA, "Floor", "1.5", "5", "", "7"));
  l.RedoAll();
  // Without the wind: 13 and 3.75.
  EXPECT_TRUE(Within01(l.RHCantDefLive(), 13));
  EXPECT_TRUE(Within01(l.LHCantDefLive(), 3.75));
  l.AddLoad(Rec('R', duQW, "Wind", "-3", "0", "", "5"));
  l.RedoAll();
  EXPECT_TRUE(Within01(l.RHCantDefLive(), 44.25));
  EXPECT_TRUE(Within01(l.LHCantDefLive(), 27.1875));
}

TEST_F(ClosedFormTest, VaryingImposedLoadNegativeAtOneEndIsOneAction) {
  // QA from -2 to +4 kN/m over 6 m, w = -2 + s: one action, taken whole.
  // W = 6 kN, its moment about R1 36 kNm: R2 = 6, R1 = 0, unfactored; under
  // 6.10 R2 1.5 x 6 = 9 at most, R1 nought either way.
  TBeamLoadList& l = Beam(6);
  l.AddLoad(Rec('V', duQA, "Wedge", "-2", "0", "4", "6"));
  l.RedoAll();
  EXPECT_NEAR(l.GetReactR1(eqNoFactor), 0, 1e-4);
  EXPECT_TRUE(Within01(l.GetReactR2(eqNoFactor), 6));
  EXPECT_TRUE(Within01(l.R2FactMax(), 9));
  EXPECT_NEAR(l.R1FactMin(), 0, 1e-4);
  EXPECT_TRUE(l.HasRelievingLoad());
}

TEST_F(ClosedFormTest, CentralAndOffCentrePointLoads) {
  struct Case {
    float a;
  };
  // P = 20 kN, L = 5 m. M = Pab/L at a; R1 = Pb/L; mid-span EI delta =
  // Pa(3L^2 - 4a^2)/48 with a the distance to the nearer support.
  //   a = 2.5: M = 25, R1 = 10, EI delta = PL^3/48 = 52.0833
  //   a = 1.5: M = 20 x 1.5 x 3.5 / 5 = 21, R1 = 14, EI delta = 20 x 1.5 x 66 / 48 = 41.25
  //   a = 4.0: M = 16, R1 = 4, EI delta = 20 x 1 x 71 / 48 = 29.5833
  for (float a : {2.5f, 1.5f, 4.0f}) {
    TBeamLoadList l;
    l.SetSpan(5);
    ASSERT_NE(dynamic_cast<TBeamLoadPL*>(l.AddLoad(Rec('P', duDead, "P", "20", std::to_string(a)))), nullptr);
    l.RedoAll();
    const double L = 5, b = L - a, near = std::min<double>(a, b);
    EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 20 * a * b / L)) << a;
    EXPECT_NEAR(l.SpanMaxBMunf().LdPos, a, 0.001) << a;
    EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 20 * b / L)) << a;
    EXPECT_TRUE(Within01(l.GetReactR2(eqNoFactor), 20 * a / L)) << a;
    EXPECT_TRUE(Within01(l.SpanDefTotal(), 20 * near * (3 * L * L - 4 * near * near) / 48)) << a;
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ClosedFormTest, RepeatedAnalysesFollowAMovedLoadAndANewSpan) {
  // Analyses of unchanged loads take what the loads kept; a moved load or a
  // new span is worked out again. P = 20 kN, M = Pab/L at a:
  //   L = 5, a = 1.5: 20 x 1.5 x 3.5 / 5 = 21, R1 = 20 x 3.5 / 5 = 14
  //   L = 5, a = 4:   20 x 4 x 1 / 5 = 16, R1 = 4
  //   L = 6, a = 4:   20 x 4 x 2 / 6 = 26.6667, R1 = 6.6667
  TBeamLoadList& l = Beam(5);
  TCustomBeamLoad* ld = l.AddLoad(Rec('P', duDead, "P", "20", "1.5"));
  ASSERT_NE(ld, nullptr);
  for (int i = 0; i < 3; ++i) {
    l.MarkAllChanged();
    l.RedoAll();
    EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 21)) << i;
    EXPECT_NEAR(l.SpanMaxBMunf().LdPos, 1.5, 0.001) << i;
    EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 14)) << i;
  }
  ld->SetFromXP("4");
  l.RedoAll();
  EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 16));
  EXPECT_NEAR(l.SpanMaxBMunf().LdPos, 4, 0.001);
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 4));
  for (int i = 0; i < 2; ++i) {
    l.SetSpan(6);
    l.MarkAllChanged();
    l.RedoAll();
    EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 80.0 / 3)) << i;
    EXPECT_NEAR(l.SpanMaxBMunf().LdPos, 4, 0.001) << i;
    EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 20.0 / 3)) << i;
  }
}

TEST_F(ClosedFormTest, RepeatedAnalysesFollowAnEditThatKeepsEveryPosition) {
  // The span's sums are kept while no load changes; a new value or a new
  // category on the same positions is summed again, and every reaction under
  // every combination follows. L = 6, UDL w (permanent), P = 20 at a = 2:
  //   w = 5:  R1 = 15 + 20 x 4/6 = 28.3333; V(2+) = 28.3333 - 10 - 20 < 0, so
  //           M = 28.3333 x 2 - 5 x 2^2/2 = 46.6667 at 2; 6.10: x 1.35 = 63.0
  //   w = 8:  R1 = 24 + 13.3333 = 37.3333; V(2+) = 1.3333, zero at 2.16667:
  //           M = 37.3333 x 2.16667 - 4 x 2.16667^2 - 20 x 0.16667 = 58.7778;
  //           6.10: x 1.35 = 79.35, R1 = 50.4
  //   P imposed: 6.10 takes w' = 10.8, P' = 30: R1 = 32.4 + 20 = 52.4,
  //           V(2+) = 0.8, zero at 2.07407: M = 83.2 + 0.8 x 0.07407 / 2 = 83.2296;
  //           the characteristic values stay those of w = 8.
  ProjectInfo.UseEq = ueq610;
  TBeamLoadList& l = Beam(6);
  TCustomBeamLoad* udl = l.AddLoad(Rec('U', duDead, "g", "5"));
  TCustomBeamLoad* pl = l.AddLoad(Rec('P', duDead, "P", "20", "2"));
  ASSERT_NE(udl, nullptr);
  ASSERT_NE(pl, nullptr);
  struct TCase {
    double M, At, MFactored, R1, R1Factored;
  };
  auto check = [&](const TCase& c, const char* what) {
    for (int i = 0; i < 2; ++i) {
      l.MarkAllChanged();
      l.RedoAll();
      EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, c.M)) << what << i;
      EXPECT_NEAR(l.SpanMaxBMunf().LdPos, c.At, 0.001) << what << i;
      EXPECT_TRUE(Within01(l.SpanMaxBM().LdValue, c.MFactored)) << what << i;
      EXPECT_TRUE(Within01(l.GetReactR1(eq610), c.R1Factored)) << what << i;
      EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), c.R1)) << what << i;
    }
  };
  check({46.6667, 2, 63.0, 28.3333, 38.25}, "w = 5 ");
  udl->SetLd1XP("8");
  check({58.7778, 2.16667, 79.35, 37.3333, 50.4}, "w = 8 ");
  pl->SetDur(duQA);
  check({58.7778, 2.16667, 83.2296, 37.3333, 52.4}, "P imposed ");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ClosedFormTest, CharacteristicMaximaAskedAfterAnEditFollowIt) {
  // The analysis works out the factored maxima; the characteristic ones and
  // the shear beside the largest moment are worked out when asked, also when
  // asked after an edit without a new analysis. L = 6, UDL w (permanent),
  // P = 20 at a = 2 (permanent); 6.10 takes every load at 1.35:
  //   w = 5: R1 = 15 + 20 x 4/6 = 28.3333, R2 = 21.6667: M = 46.6667 at 2,
  //          largest |V| = R1 = 28.3333; beside 2, V(1.999) = 1.35 x
  //          (28.3333 - 5 x 1.999) = 24.7568, V(2.001) = -2.2568
  //   w = 8: R1 = 37.3333, R2 = 30.6667: M = 58.7778 at 2.16667, largest
  //          |V| = 37.3333; at 2.16567 the UDL's own shear 24 - 8 x 2.16567
  //          = 6.6747 adds at 1.35 and the point load's -6.6667 relieves at
  //          1.0: 9.0108 - 6.6667 = 2.3441 (at 2.16767: 2.3225)
  ProjectInfo.UseEq = ueq610;
  TBeamLoadList& l = Beam(6);
  TCustomBeamLoad* udl = l.AddLoad(Rec('U', duDead, "g", "5"));
  ASSERT_NE(l.AddLoad(Rec('P', duDead, "P", "20", "2")), nullptr);
  ASSERT_NE(udl, nullptr);
  l.RedoAll();
  EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 46.6667));
  EXPECT_NEAR(l.SpanMaxBMunf().LdPos, 2, 0.001);
  EXPECT_TRUE(Within01(std::fabs(l.SpanMaxSFunf(loMax).LdValue), 28.3333));
  EXPECT_TRUE(Within01(l.SFatMaxBMRec().LdValue, 24.7568));
  udl->SetLd1XP("8");
  l.MarkAllChanged();
  EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 58.7778));
  EXPECT_NEAR(l.SpanMaxBMunf().LdPos, 2.16667, 0.001);
  EXPECT_TRUE(Within01(std::fabs(l.SpanMaxSFunf(loMax).LdValue), 37.3333));
  EXPECT_NEAR(l.SFatMaxBMRec().LdValue, 2.3441, 1e-4);
  EXPECT_NEAR(l.SFatMaxBMRec().LdPos, 2.16667, 0.001);
  // And so after the analysis that follows.
  l.RedoAll();
  EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 58.7778));
  EXPECT_TRUE(Within01(std::fabs(l.SpanMaxSFunf(loMax).LdValue), 37.3333));
  EXPECT_NEAR(l.SFatMaxBMRec().LdValue, 2.3441, 1e-4);
  EXPECT_TRUE(ui.boxes.empty());
}

// The same without a span: a cantilever alone, fixed at 0, G w on 0-2 m. The
// largest moment is at the root, M = -w a^2 / 2, its shear V = w a, and the
// shear beside it under 6.10 1.35 w a:
//   w = 5: M = -10 kNm, |V| = 10 kN, 1.35 x 10 = 13.5 kN;
//   w = 8: M = -16 kNm, |V| = 16 kN, 1.35 x 16 = 21.6 kN.
TEST_F(ClosedFormTest, CharacteristicMaximaOfACantileverAloneAskedAfterAnEditFollowIt) {
  ProjectInfo.UseEq = ueq610;
  TBeamLoadList& l = Beam(0);
  TCustomBeamLoad* udl = l.AddLoad(Rec('R', duDead, "g", "5", "0", "", "2"));
  ASSERT_NE(udl, nullptr);
  auto check = [&l](double w, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, -w * 2 * 2 / 2));
    EXPECT_TRUE(Within01(std::fabs(l.SpanMaxSFunf(loMax).LdValue), w * 2));
    EXPECT_TRUE(Within01(std::fabs(l.SFatMaxBMRec().LdValue), 1.35 * w * 2));
  };
  l.RedoAll();
  check(5, "analysed");
  udl->SetLd1XP("8");
  l.MarkAllChanged();
  check(8, "edited, asked");
  l.RedoAll();
  check(8, "analysed again");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ClosedFormTest, PartLengthUDL) {
  // w = 10 kN/m from 1 to 4 m on 6 m: W = 30 kN at 2.5 m; R1 = 30 x 3.5 / 6 =
  // 17.5, R2 = 12.5. Zero shear at 1 + 17.5/10 = 2.75 m: M = 17.5 x 2.75 -
  // 10 x 1.75^2 / 2 = 32.8125. Mid-span EI delta integrates the point-load
  // term w(54a^2 - a^4)/48 da: [1,3] gives 352/48, [2,3] (the mirror of [3,4])
  // 205/48: 10 x 557/48 = 116.0417.
  TBeamLoadList& l = Beam(6);
  ASSERT_NE(dynamic_cast<TBeamLoadRL*>(l.AddLoad(Rec('R', duDead, "Part", "10", "1", "", "4"))), nullptr);
  l.RedoAll();
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 17.5));
  EXPECT_TRUE(Within01(l.GetReactR2(eqNoFactor), 12.5));
  EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 32.8125));
  EXPECT_NEAR(l.SpanMaxBMunf().LdPos, 2.75, 0.002);
  EXPECT_TRUE(Within01(l.SpanDefTotal(), 10 * 557.0 / 48));
  EXPECT_TRUE(Within01(l.LoadBetweenUnf(0, 6), 30));
}

TEST_F(ClosedFormTest, TriangularLoad) {
  // 0 at R1 rising to w = 12 kN/m at R2, L = 6 m: R1 = wL/6 = 12, R2 = wL/3 =
  // 24; M max = wL^2 / (9 sqrt 3) = 27.7128 at L/sqrt 3 = 3.4641 m. A triangle
  // and its mirror make a UDL, so mid-span EI delta = 5wL^4/768 = 101.25.
  TBeamLoadList& l = Beam(6);
  ASSERT_NE(dynamic_cast<TBeamLoadVL*>(l.AddLoad(Rec('V', duDead, "Tri", "0", "0", "12", "L"))), nullptr);
  l.RedoAll();
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 12));
  EXPECT_TRUE(Within01(l.GetReactR2(eqNoFactor), 24));
  EXPECT_TRUE(Within01(l.SpanMaxBMunf().LdValue, 12 * 36 / (9 * std::sqrt(3.0))));
  EXPECT_NEAR(l.SpanMaxBMunf().LdPos, 6 / std::sqrt(3.0), 0.002);
  EXPECT_TRUE(Within01(l.SpanDefTotal(), 5 * 12 * 1296 / 768.0));
}

TEST_F(ClosedFormTest, SpanWithAnRHCantilever) {
  // L = 6 m, c = 2 m, w = 10 kN/m on the cantilever only (6 to 8 m).
  // R2 = wc (L + c/2) / L = 20 x 7 / 6 = 23.333; R1 = -3.333.
  // Root moment -wc^2/2 = -20 kNm; root shear wc = 20 kN.
  // Tip EI delta = wc^4/8 + (wc^2/2)(L/3) c = 20 + 80 = 100 (the cantilever's
  // own bending plus the span's end rotation under the root moment).
  // Mid-span: the end moment lifts it by M L^2/16 = 20 x 36/16 = 45.
  TBeamLoadList& l = Beam(6);
  l.AddLoad(Rec('R', duDead, "Cant", "10", "6", "", "8"));
  l.RedoAll();
  EXPECT_TRUE(l.IsRHCantBeam());
  EXPECT_FLOAT_EQ(l.RHCantLen(), 2);
  EXPECT_TRUE(Within01(l.GetReactR2(eqNoFactor), 70.0 / 3));
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactorAllLoads), -10.0 / 3));
  EXPECT_TRUE(Within01(l.RHCantMaxBMUnf().LdValue, -20));
  EXPECT_TRUE(Within01(l.RHCantMaxSFUnf().LdValue, 20));
  EXPECT_TRUE(Within01(l.GetRootBMRHCant(eqNoFactor), -20));
  EXPECT_TRUE(Within01(l.RHCantMaxBM().LdValue, -27));  // 1.35 x -20
  EXPECT_TRUE(Within01(l.RHCantDefTotal(), 100));
  EXPECT_TRUE(Within01(l.SpanDefTotal(), -45));
  // At R2 the span's moment is the root's, the cantilever's G unfavourable.
  EXPECT_TRUE(Within01(l.SpanMaxBM().LdValue, -27)) << "hogging at R2, 1.35 x -20";

  // Add 10 kN/m on the span: its end rotation wL^3/24 = 90 lifts the tip by
  // 90 x 2 = 180: tip 100 - 180 = -80.
  l.AddLoad(Rec('U', duDead, "Slab", "10"));
  l.RedoAll();
  EXPECT_TRUE(Within01(l.RHCantDefTotal(), -80));
  EXPECT_TRUE(Within01(l.SpanDefTotal(), 168.75 - 45));
}

TEST_F(ClosedFormTest, SpanWithAnLHCantilever) {
  // c = 1.5 m, w = 8 kN/m on the LH cantilever of a 6 m span: root moment
  // -wc^2/2 = -9; tip EI delta = wc^4/8 + (wc^2/2)(L/3)c = 5.0625 + 27 = 32.0625.
  TBeamLoadList& l = Beam(6);
  l.AddLoad(Rec('R', duDead, "Cant", "8", "-1.5", "", "0"));
  l.RedoAll();
  EXPECT_TRUE(l.IsLHCantBeam());
  EXPECT_TRUE(Within01(l.LHCantMaxBMUnf().LdValue, -9));
  EXPECT_TRUE(Within01(l.GetRootSFLHCant(eqNoFactor), -12));
  EXPECT_TRUE(Within01(l.LHCantDefTotal(), 32.0625));
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactor), 12 * 6.75 / 6));
}

TEST_F(ClosedFormTest, HoggingOnTheSpanUnder610KeepsThePermanentSpanLoadAtOne) {
  // 8 kN/m on the LH cantilever (1.5 m) and 10 kN/m on the 6 m span, both
  // permanent. At 0.5 m: cantilever part -9 x (6 - 0.5)/6 = -8.25; span part
  // 10 x 0.5 x 5.5 / 2 = 13.75. Hogging: 1.0 x 13.75 + 1.35 x -8.25 = 2.6125.
  TBeamLoadList& l = Beam(6);
  l.AddLoad(Rec('R', duDead, "Cant", "8", "-1.5", "", "0"));
  l.AddLoad(Rec('U', duDead, "Slab", "10"));
  l.RedoAll();
  EXPECT_TRUE(Within01(l.HoggingSpanBMat(0.5f, AllLoadDurs, eq610), 13.75 - 1.35 * 8.25));
  EXPECT_FLOAT_EQ(l.HoggingSpanBMat(0.5f, AllLoadDurs, eq610), l.HoggingSpanBMat(0.5f, AllLoadDurs, eq610a));
}

TEST_F(ClosedFormTest, PartUDLOverTheWholeSpanIsAFullUDL) {
  TBeamLoadList full, part;
  full.SetSpan(6.3f);
  part.SetSpan(6.3f);
  full.AddLoad(Rec('U', duQB, "w", "8.5"));
  part.AddLoad(Rec('R', duQB, "w", "8.5", "0", "", "L"));
  full.AddLoad(Rec('U', duDead, "g", "4"));
  part.AddLoad(Rec('R', duDead, "g", "4", "0", "", "6.3"));
  full.RedoAll();
  part.RedoAll();
  auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(a)); };
  for (TEquation eq : {eqNoFactor, eqNoFactorAllLoads, eq610, eq610a, eq610b}) {
    EXPECT_TRUE(same(part.GetReactR1(eq), full.GetReactR1(eq))) << EquationNames[eq];
    EXPECT_TRUE(same(part.GetReactR2(eq), full.GetReactR2(eq))) << EquationNames[eq];
    EXPECT_TRUE(same(part.TotLoad(eq), full.TotLoad(eq))) << EquationNames[eq];
  }
  EXPECT_TRUE(same(part.SpanMaxBM().LdValue, full.SpanMaxBM().LdValue));
  EXPECT_TRUE(same(part.SpanMaxBM().LdPos, full.SpanMaxBM().LdPos));
  EXPECT_TRUE(same(part.SpanMaxBMunf().LdValue, full.SpanMaxBMunf().LdValue));
  for (TLiveOn ll : {loMax, loSpanOnly, loCantOnly, loAll})
    EXPECT_TRUE(same(part.SpanMaxSF(ll).LdValue, full.SpanMaxSF(ll).LdValue)) << ll;
  EXPECT_TRUE(same(part.SpanDefDead(), full.SpanDefDead()));
  EXPECT_TRUE(same(part.SpanDefLive(), full.SpanDefLive()));
  EXPECT_TRUE(part.IsBeamNoCants());
  for (float x : {0.0f, 1.0f, 3.15f, 5.9f})
    EXPECT_TRUE(same(part.BMat(x, loMax, AllLoadDurs, eq610), full.BMat(x, loMax, AllLoadDurs, eq610))) << x;
}

TEST_F(ClosedFormTest, VaryingLoadWithEqualEndsIsUniform) {
  TBeamLoadList vl, rl;
  vl.SetSpan(7);
  rl.SetSpan(7);
  vl.AddLoad(Rec('V', duQA, "v", "6", "1", "6", "4.5"));
  rl.AddLoad(Rec('R', duQA, "r", "6", "1", "", "4.5"));
  vl.AddLoad(Rec('V', duDead, "c", "3", "5", "3", "8"));  // onto an RH cantilever
  rl.AddLoad(Rec('R', duDead, "c", "3", "5", "", "8"));
  vl.RedoAll();
  rl.RedoAll();
  auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(a)); };
  for (TEquation eq : {eqNoFactor, eq610, eq610a, eq610b}) {
    EXPECT_TRUE(same(vl.GetReactR1(eq), rl.GetReactR1(eq))) << EquationNames[eq];
    EXPECT_TRUE(same(vl.GetReactR2(eq), rl.GetReactR2(eq))) << EquationNames[eq];
  }
  EXPECT_TRUE(same(vl.SpanMaxBM().LdValue, rl.SpanMaxBM().LdValue));
  EXPECT_TRUE(same(vl.RHCantMaxBM().LdValue, rl.RHCantMaxBM().LdValue));
  EXPECT_TRUE(same(vl.SpanMaxSF(loMax).LdValue, rl.SpanMaxSF(loMax).LdValue));
  // Deflections by strips against closed forms: within 0.1 %.
  EXPECT_TRUE(Within01(vl.SpanDefTotal(), rl.SpanDefTotal()));
  EXPECT_TRUE(Within01(vl.RHCantDefTotal(), rl.RHCantDefTotal()));
}

TEST_F(ClosedFormTest, MixedBeamOfTwentyLoads) {
  // The benchmark's beam: its totals must balance whatever the mix.
  TBeamLoadList& l = Beam(7.2f);
  double total = 0;
  for (int i = 0; i < 4; ++i) {
    l.AddLoad(Rec('U', i % 2 ? duQA : duDead, "u", "2"));
    total += 2 * 7.2;
    l.AddLoad(Rec('R', duQB, "r", "3", std::to_string(i), "", std::to_string(i + 2.5)));
    total += 3 * 2.5;
    l.AddLoad(Rec('V', duDead, "v", "1", std::to_string(-1 + i), "4", std::to_string(3 + i)));
    total += 2.5 * 4;
    l.AddLoad(Rec('P', duQS, "p", "5", std::to_string(0.9 + 1.7 * i)));
    total += 5;
    l.AddLoad(Rec('P', duDead, "e", "2", std::to_string(7.5 + 0.2 * i)));
    total += 2;
  }
  l.RedoAll();
  EXPECT_EQ(l.Count(), 20);
  EXPECT_TRUE(Within01(l.TotLoad(eqNoFactor), total));
  EXPECT_TRUE(Within01(l.GetReactR1(eqNoFactorAllLoads) + l.GetReactR2(eqNoFactorAllLoads), total));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ClosedFormTest, EachKindWritesItsPartMomentsAsCubics) {
  // c0 + c1 t + c2 t^2 + c3 t^3 with t = x - A on a piece of the span; each
  // worked from the statics of the load alone.
  struct Case {
    const char* What;
    float Span;
    TBeamLoadRec Load;
    int Part;
    double A, Mid;
    std::array<double, 4> C;
  };
  const Case cases[] = {
      // w 4 on 6 m: R 12, M = 12x - 2x^2.
      {"UDL", 6, Rec('U', duDead, "U", "4"), 1, 0, 3, {0, 12, -2, 0}},
      // P 10 at 2 m on 5 m: R1 6, R2 4; left M = 6x, right M = 4(5 - x):
      // about 2, 12 - 4t.
      {"PL left", 5, Rec('P', duDead, "P", "10", "2"), 1, 0, 1, {0, 6, 0, 0}},
      {"PL right", 5, Rec('P', duDead, "P", "10", "2"), 1, 2, 3.5, {12, -4, 0, 0}},
      // w 2 from 1 to 3 m on 4 m: W 4 at 2, R1 2; under it M = 2x - (x - 1)^2:
      // about 1, 2 + 2t - t^2; beyond it M = 2x - 4(x - 2): about 3, 2 - 2t.
      {"RL under", 4, Rec('R', duDead, "R", "2", "1", "", "3"), 1, 1, 2, {2, 2, -1, 0}},
      {"RL beyond", 4, Rec('R', duDead, "R", "2", "1", "", "3"), 1, 3, 3.5, {2, -2, 0, 0}},
      // w 3 from -1 to 2 m on 4 m: the LH part is 3 kN at -0.5 m, hogging
      // -1.5 (4 - x) / 4 on the span: about 0, -1.5 + 0.375t. The span part
      // is 6 kN at 1 m, R1 4.5: about 0, 4.5t - 1.5t^2.
      {"RL LH part", 4, Rec('R', duDead, "R", "3", "-1", "", "2"), 0, 0, 1, {-1.5, 0.375, 0, 0}},
      {"RL span part", 4, Rec('R', duDead, "R", "3", "-1", "", "2"), 1, 0, 1, {0, 4.5, -1.5, 0}},
      // Triangle 0 to 6 kN/m over 6 m: w(x) = x, W 18 at 4 m, R1 6,
      // M = 6x - x^3/6.
      {"VL", 6, Rec('V', duDead, "V", "0", "0", "6", "6"), 1, 0, 3, {0, 6, 0, -1.0 / 6}},
      // 2 kN/m from 5 to 7 m beyond a 5 m span: 4 kN at 6 m, R1 -0.8 on the
      // span: M = -0.8x.
      {"VL RH part", 5, Rec('V', duDead, "V", "2", "5", "2", "7"), 2, 0, 2.5, {0, -0.8, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TBeamLoadList l;
    l.SetSpan(c.Span);
    TCustomBeamLoad* ld = l.AddLoad(c.Load);
    ASSERT_NE(ld, nullptr);
    l.RedoAll();
    std::array<double, 4> got{};
    ASSERT_TRUE(ld->SpanPartCubic(c.Part, c.A, c.Mid, got));
    for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(got[j], c.C[j], 1e-5 * (1 + std::fabs(c.C[j]))) << j;
  }
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
