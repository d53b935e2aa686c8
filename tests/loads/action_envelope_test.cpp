// The envelope of the design actions with the program's load kinds, against
// values worked by hand (EN 1990 with the UK NA, Table NA.A1.2(B): gamma_G
// 1.35 unfavourable and 1.0 favourable, 6.10b xi gamma_G = 1.24875, gamma_Q
// 1.5 unfavourable and 0 favourable, psi0 0.7 for QA and QB, 0.5 for QW).
// Each working is in its test; moments within 0.005 kNm and shears and
// reactions within 0.005 kN unless the test says otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/settings.h"
#include "loads/action_envelope.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "platform/user_interaction.h"

namespace {

using loadstest::Rec;

class EnvelopeTest : public loadstest::MemberTest {};

TEST_F(EnvelopeTest, PermanentLiftAtTheTipIsUnfavourableForTheSpanAndTheFarSupport) {
  // 5 m span, 2 m cantilever beyond R1, G 2 + QB 1.5 kN/m on the span, G -10
  // kN (upward) at the tip. The tip load's moment on the span is
  // (-2)(-10)(5 - x)/5 = 4(5 - x), sagging: unfavourable, at 1.35.
  // 6.10: M = (1.35 x 2 + 1.5 x 1.5) x(5 - x)/2 + 1.35 x 4 (5 - x)
  //         = 2.475 x(5 - x) + 5.4 (5 - x); M' = 0 at x = (5 - 5.4/2.475)/2
  //         = 1.4091 m, M = 31.914 kNm.
  // R2 = 1.35 x 5 + 1.5 x 3.75 + 1.35 x (-10)(-2)/5 = 6.75 + 5.625 + 5.4 = 17.775.
  // Least R1 = 1.0 x 5 + 0 x 3.75 + 1.35 x (-10 - 4) = -13.90.
  TBeamLoadList& l =
      Member(5, {Rec('R', duDead, "G", "2", "0", "", "5"), Rec('R', duQB, "QB", "1.5", "0", "", "5"),
                 Rec('P', duDead, "Lift", "-10", "-2")});
  TActionEnvelope& e = l.Envelope();
  const TEnvRange span = e.MomentOver(TMemberPart::Span);
  EXPECT_NEAR(span.Greatest.Value, 31.914, 0.005);
  EXPECT_NEAR(span.Greatest.At, 1.4091, 0.001);
  EXPECT_EQ(span.Greatest.Eqn, eq610);
  EXPECT_NEAR(e.Reaction(2).Greatest.Value, 17.775, 0.005);
  EXPECT_NEAR(e.Reaction(1).Least.Value, -13.90, 0.005);

  // 6.10a: 1.35 x 2/2 + 1.05 x 1.5/2 = 2.1375; M' = 0 at x = (5 - 5.4/2.1375)/2
  // = 1.2368 m, M = 2.1375 x 1.2368 x 3.7632 + 5.4 x 3.7632 = 30.270 kNm.
  // 6.10b: 2.37375 x(5 - x) + 4.995 (5 - x), at 1.4479 m 29.951 kNm: 6.10a governs.
  ProjectInfo.UseEq = ueq610ab;
  l.RedoAll();
  const TEnvRange ab = l.Envelope().MomentOver(TMemberPart::Span);
  EXPECT_NEAR(ab.Greatest.Value, 30.270, 0.005);
  EXPECT_NEAR(ab.Greatest.At, 1.2368, 0.001);
  EXPECT_EQ(ab.Greatest.Eqn, eq610a);
}

TEST_F(EnvelopeTest, WindLiftOnTheSpanBesideALoadedCantileverHogsTheSpan) {
  // 5 m span, 2 m cantilever beyond R2, G 22 kN/m throughout, QB 33 on the
  // cantilever, QW -33 on the span. Least moment on the span: span load
  // 1.0 x 22 - 1.5 x 33 = -27.5 kN/m, cantilever 1.35 x 22 + 1.5 x 33 = 79.2
  // kN/m, root -79.2 x 2^2/2 = -158.4 kNm. M = -13.75 x(5 - x) - 31.68 x;
  // M' = 0 at 5 - 2x = -31.68/13.75, x = 3.6518 m, M = -183.39 kNm.
  TBeamLoadList& l =
      Member(5, {Rec('R', duDead, "G", "22", "0", "", "7"), Rec('R', duQB, "QB", "33", "5", "", "7"),
                 Rec('R', duQW, "QW", "-33", "0", "", "5")});
  TActionEnvelope& e = l.Envelope();
  const TEnvRange span = e.MomentOver(TMemberPart::Span);
  EXPECT_NEAR(span.Least.Value, -183.39, 0.01);
  EXPECT_NEAR(span.Least.At, 3.6518, 0.001);
  EXPECT_NEAR(e.RootMoment(TMemberPart::RHCant).Least.Value, -158.4, 0.005);
  EXPECT_NEAR(e.MomentOver(TMemberPart::RHCant).Least.Value, -158.4, 0.005);
  EXPECT_NEAR(e.MomentOver(TMemberPart::RHCant).Least.At, 5.0, 1e-6);
}

TEST_F(EnvelopeTest, EachSupportsLeastReaction) {
  // 5 m span, 2 m cantilever beyond R1, G 2 kN/m throughout, QA 1.5 on the
  // span, wind -3 kN/m on the cantilever. R1 from the G: 5 (span) + 4 x 6/5
  // = 4.8 (cantilever); from the wind -6 x 6/5 = -7.2. Least R1 = 1.0 x 9.8
  // - 1.5 x 7.2 = -1.00 kN.
  TBeamLoadList& l =
      Member(5, {Rec('R', duDead, "G", "2", "-2", "", "5"), Rec('R', duQA, "QA", "1.5", "0", "", "5"),
                 Rec('R', duQW, "Wind", "-3", "-2", "", "0")});
  EXPECT_NEAR(l.Envelope().Reaction(1).Least.Value, -1.00, 0.005);
}

TEST_F(EnvelopeTest, LeastReactionUnderStaticEquilibrium) {
  // 4 m span, 2 m cantilever beyond R2, G 1 kN/m throughout, QA 1.72 on the
  // cantilever. R1 parts: G span +2.0, G cantilever 2 x (4 - 5)/4 = -0.5, QA
  // 3.44 x (-1)/4 = -0.86.
  // Set B (6.10): 1.0 x 2.0 - 1.35 x 0.5 - 1.5 x 0.86 = +0.035 kN.
  // EQU (set A): 0.90 x 2.0 - 1.10 x 0.5 - 1.5 x 0.86 = -0.040 kN: R1 lifts.
  TBeamLoadList& l =
      Member(4, {Rec('R', duDead, "G", "1", "0", "", "6"), Rec('R', duQA, "QA", "1.72", "4", "", "6")});
  TActionEnvelope& e = l.Envelope();
  EXPECT_NEAR(e.Reaction(1).Least.Value, 0.035, 0.0005);
  EXPECT_NEAR(e.LeastReactionEQU(1), -0.040, 0.0005);
}

TEST_F(EnvelopeTest, BothSignsAtAPointOfASpanTheWindLifts) {
  // G 1.0 kN/m and QW -10 kN/m on a simple span; at x the UDL moment is
  // w x (L - x)/2.
  struct TCase {
    float L, x, Qw;
    double Hi, Lo, VLo;
  };
  // 6 m at 2.0 m: G 4, QW -40 kNm: greatest 1.35 x 4 = 5.4, least
  // 4 - 1.5 x 40 = -56.0. Shear 1 x 1 - 10 x 1 ... (L/2 - x) = 1: least
  // 1.0 x 1 - 1.5 x 10 = -14.0 kN.
  // 5 m at 0.6 m, QW -6: G 1.32, QW -7.92: least 1.32 - 11.88 = -10.56 kNm;
  // shear at (2.5 - 0.6) = 1.9 per kN/m: least 1.9 - 1.5 x 6 x 1.9 = -15.2 kN.
  for (const TCase& c :
       {TCase{6, 2.0f, -10, 5.4, -56.0, -14.0}, TCase{5, 0.6f, -6, 1.35 * 1.32, -10.56, -15.2}}) {
    TBeamLoadList l;
    l.SetSpan(c.L);
    l.AddLoad(Rec('U', duDead, "G", "1"));
    l.AddLoad(Rec('U', duQW, "QW", std::to_string(c.Qw)));
    l.RedoAll();
    const TEnvRange m = l.Envelope().MomentAt(c.x);
    EXPECT_NEAR(m.Greatest.Value, c.Hi, 0.005) << c.L;
    EXPECT_NEAR(m.Least.Value, c.Lo, 0.005) << c.L;
    EXPECT_NEAR(l.Envelope().ShearAt(c.x).Least.Value, c.VLo, 0.005) << c.L;
  }
}

TEST_F(EnvelopeTest, ALoadOfBothSignsTakesEachWhereItIsUnfavourable) {
  // 6 m span, QA varying from -4 to +4 kN/m: w = (4/3)(s - 3), R1 = -4, and
  // M = -4x + 2x^2 - (2/9)x^3 = 2u - (2/9)u^3 with u = x - 3. Its turns are
  // at u = -+sqrt 3: M = -+(4/3) sqrt 3 = -+2.3094 kNm at 1.2679 and 4.7321 m.
  // Greatest 1.5 x 2.3094 = 3.4641 at 4.7321; least -3.4641 at 1.2679. Each
  // sign alone: the relief is not dropped, and each side is at gamma_Q.
  TBeamLoadList& l = Member(6, {Rec('V', duQA, "QA", "-4", "0", "4", "6")});
  const TEnvRange m = l.Envelope().MomentOver(TMemberPart::Span);
  EXPECT_NEAR(m.Greatest.Value, 3.4641, 0.001);
  EXPECT_NEAR(m.Greatest.At, 4.7321, 0.001);
  EXPECT_NEAR(m.Least.Value, -3.4641, 0.001);
  EXPECT_NEAR(m.Least.At, 1.2679, 0.001);
  // R1 -4 at gamma_Q: least -6, greatest 0.
  EXPECT_NEAR(l.Envelope().Reaction(1).Least.Value, -6.0, 0.001);
  EXPECT_NEAR(l.Envelope().Reaction(1).Greatest.Value, 0.0, 0.001);
}

TEST_F(EnvelopeTest, ShearsEitherSideOfAPointLoadAndOverTheSpan) {
  // 6 m span, G 10 kN at 2 m: left of it R1 = 10 x 4/6 = 6.667, at 1.35 9.0;
  // right of it -3.333: greatest -3.333 (1.0), least -4.5 (1.35). Over the
  // span with a G UDL of 10 kN/m added (R 30): greatest 1.35 x (30 + 6.667)
  // = 49.5 at R1, least -1.35 x (30 + 3.333) = -45.0 just left of R2.
  TBeamLoadList& l = Member(6, {Rec('P', duDead, "P", "10", "2")});
  TActionEnvelope& e = l.Envelope();
  EXPECT_NEAR(e.ShearAt(2, -1).Greatest.Value, 9.0, 0.005);
  EXPECT_NEAR(e.ShearAt(2, +1).Greatest.Value, -3.3333, 0.005);
  EXPECT_NEAR(e.ShearAt(2, +1).Least.Value, -4.5, 0.005);
  l.AddLoad(Rec('U', duDead, "G", "10"));
  l.RedoAll();
  const TEnvRange v = l.Envelope().ShearOver(TMemberPart::Span);
  EXPECT_NEAR(v.Greatest.Value, 49.5, 0.005);
  EXPECT_NEAR(v.Greatest.At, 0.0, 1e-6);
  EXPECT_NEAR(v.Least.Value, -45.0, 0.005);
  EXPECT_NEAR(v.Least.At, 6.0, 1e-4);
}

TEST_F(EnvelopeTest, APointLoadOverEitherSupportGoesStraightIntoIt) {
  // 2.7 m span, G 5.1 kN/m, QS 6 kN standing over a support. The span's shear
  // at either end is the UDL's alone: 1.35 x 5.1 x 2.7/2 = 9.295 kN (6.10);
  // the point load is in that support's reaction: 6.885 + 6 = 12.885 kN
  // characteristic, 9.295 + 1.5 x 6 = 18.295 kN design.
  for (const char* at : {"0", "2.7"}) {
    SCOPED_TRACE(std::string("QS 6 kN at ") + at);
    list.ZapLoads();
    TBeamLoadList& l = Member(2.7f, {Rec('U', duDead, "G", "5.1"), Rec('P', duQS, "QS", "6", at)});
    TActionEnvelope& e = l.Envelope();
    const TEnvRange v = e.ShearOver(TMemberPart::Span);
    EXPECT_NEAR(v.Greatest.Value, 9.295, 0.005);
    EXPECT_NEAR(v.Least.Value, -9.295, 0.005);
    EXPECT_NEAR(e.ShearAt(0).Greatest.Value, 9.295, 0.005);
    EXPECT_NEAR(e.ShearAt(2.7).Least.Value, -9.295, 0.005);
    EXPECT_NEAR(l.SFat(0, loAll, eq610), 9.295, 0.005);
    EXPECT_NEAR(l.SFat(2.7f, loAll, eq610), -9.295, 0.005);
    const int over = at[0] == '0' ? 1 : 2;
    EXPECT_NEAR(e.Reaction(over).Greatest.Value, 18.295, 0.005);
    EXPECT_NEAR(e.Reaction(3 - over).Greatest.Value, 9.295, 0.005);
  }
}

TEST_F(EnvelopeTest, AShearAtASupportBesideACantileverIsOneSidesNeverBothMixed) {
  // 5 m span, 2 m cantilever beyond R1, G 2 kN/m throughout (-2 to 5 m), QA
  // 1.5 kN/m on the span. Each unit's shear (6.10):
  //   G on the span: +5 just right of R1, -5 just left of R2;
  //   QA on the span: +3.75 right of R1, -3.75 left of R2;
  //   G on the cantilever (4 kN at -1 m): -4 just left of R1, and on the
  //   span R1 - W = 4 x 7/5 - 4 = +0.8 (it lifts R2 by 0.8).
  // Just right of R1 (the span's side): greatest 1.35 x 5 + 1.5 x 3.75 + 1.35
  //   x 0.8 = 13.455, least 5 + 0.8 = 5.8.
  // Just left of R2: greatest -5 + 0 + 1.35 x 0.8 = -3.92, least -1.35 x 5 -
  //   1.5 x 3.75 + 0.8 = -11.575.
  // Just left of R1 (the cantilever's side): greatest -4.0, least -5.4.
  // Mixing the cantilever's side with the span's at R1 gave 1.35 x 5 + 5.625
  // - 4 = 8.375; at R2, with the cantilever's part at nought, -12.375.
  TBeamLoadList& l =
      Member(5, {Rec('R', duDead, "G", "2", "-2", "", "5"), Rec('R', duQA, "QA", "1.5", "0", "", "5")});
  TActionEnvelope& e = l.Envelope();
  EXPECT_NEAR(e.ShearAt(0).Greatest.Value, 13.455, 0.005);
  EXPECT_NEAR(e.ShearAt(0).Least.Value, 5.8, 0.005);
  EXPECT_NEAR(e.ShearAt(5).Greatest.Value, -3.92, 0.005);
  EXPECT_NEAR(e.ShearAt(5).Least.Value, -11.575, 0.005);
  EXPECT_NEAR(e.ShearAt(0, -1).Greatest.Value, -4.0, 0.005);
  EXPECT_NEAR(e.ShearAt(0, -1).Least.Value, -5.4, 0.005);
  // The list's shear at a support is the same one.
  EXPECT_NEAR(l.SFat(0, loAll, eq610), 13.455, 0.005);
  EXPECT_NEAR(l.SFat(5, loAll, eq610), -11.575, 0.005);
}

TEST_F(EnvelopeTest, APointLoadAtACantileversTipShearsTheWholeCantilever) {
  // 4 m span, 2 m cantilevers both ends, G 10 kN at each tip (-2 and 6 m).
  // The left cantilever's shear is -10 kN from its tip to R1: greatest 1.0 x
  // -10 = -10, least 1.35 x -10 = -13.5. The right one's is +10 from R2 to
  // its tip: greatest 13.5, least 10. A tip's own place on the left once read
  // the shear just outside the member, nought.
  TBeamLoadList& l =
      Member(4, {Rec('P', duDead, "Left tip", "10", "-2"), Rec('P', duDead, "Right tip", "10", "6")});
  TActionEnvelope& e = l.Envelope();
  const TEnvRange lh = e.ShearOver(TMemberPart::LHCant), rh = e.ShearOver(TMemberPart::RHCant);
  EXPECT_NEAR(lh.Greatest.Value, -10.0, 0.005);
  EXPECT_NEAR(lh.Least.Value, -13.5, 0.005);
  EXPECT_NEAR(rh.Greatest.Value, 13.5, 0.005);
  EXPECT_NEAR(rh.Least.Value, 10.0, 0.005);
}

TEST_F(EnvelopeTest, ALoadGivenAsATotalIsAVariableActionEitherWay) {
  // A total (unsplit) load may hold any part of variable action: where it is
  // unfavourable it takes gamma_Q = 1.5 (above gamma_G,sup = 1.35), where it
  // is favourable nothing, whichever its sign. 5 m span, G 2 kN/m (R 5 each).
  //   A total load lifting at mid-span, -10 kN (R -5 each): least R1 = 1.0 x 5
  //   - 1.5 x 5 = -2.5, greatest 1.35 x 5 = 6.75.
  //   A total load of 10 kN at the tip of a 2 m cantilever beyond R2 (R1
  //   -4, R2 14): least R1 = 1.0 x 5 - 1.5 x 4 = -1.0; greatest R2 = 1.35 x 5
  //   + 1.5 x 14 = 27.75; greatest R1 = 6.75 (the tip load left out).
  TBeamLoadList& l = Member(5, {Rec('U', duDead, "G", "2"), Rec('P', duTotal, "Lift", "-10", "2.5")});
  EXPECT_NEAR(l.Envelope().Reaction(1).Least.Value, -2.5, 0.005);
  EXPECT_NEAR(l.Envelope().Reaction(1).Greatest.Value, 6.75, 0.005);
  TBeamLoadList tip;
  tip.SetSpan(5);
  tip.SetOwnerId(1);
  tip.AddLoad(Rec('R', duDead, "G", "2", "0", "", "5"));
  tip.AddLoad(Rec('P', duTotal, "Tip", "10", "7"));
  tip.RedoAll();
  EXPECT_NEAR(tip.Envelope().Reaction(1).Least.Value, -1.0, 0.005);
  EXPECT_NEAR(tip.Envelope().Reaction(1).Greatest.Value, 6.75, 0.005);
  EXPECT_NEAR(tip.Envelope().Reaction(2).Greatest.Value, 27.75, 0.005);
}

TEST_F(EnvelopeTest, ALoadOfNoCategoryDeflectsAsThePermanentOnesDo) {
  // A load with no category (duNone) is grouped with the permanent loads for
  // deflection: taken whole whichever way it bends the member, never left
  // out as a variable one that relieves. 6 m span, G 10 kN/m and an
  // uncategorised -5 kN/m: 16.875 w each (5 L^4/384), permanent 168.75 -
  // 84.375 = 84.375, nothing variable either way.
  TBeamLoadList& l = Member(6, {Rec('U', duDead, "G", "10"), Rec('U', duNone, "Other", "-5")});
  const TEnvDeflection d = l.Envelope().SpanDeflection();
  EXPECT_NEAR(d.Permanent, 84.375, 0.01);
  EXPECT_NEAR(d.VariableDown, 0, 0.01);
  EXPECT_NEAR(d.VariableUp, 0, 0.01);
  EXPECT_NEAR(d.Down(), 84.375, 0.01);
  EXPECT_NEAR(l.SpanDefDead(), 84.375, 0.01);
  EXPECT_NEAR(l.SpanDefLive(), 0, 0.01);
}

TEST_F(EnvelopeTest, ACantileverAlone) {
  // 3 m cantilever, G 2 kN/m over it and QA 5 kN at the tip. Root moment
  // -(1.35 x 2 x 9/2 + 1.5 x 5 x 3) = -(12.15 + 22.5) = -34.65 kNm; R1
  // 1.35 x 6 + 1.5 x 5 = 15.6 kN. Tip deflection (E I delta): G w l^4/8 =
  // 2 x 81/8 = 20.25, QA P l^3/3 = 5 x 27/3 = 45.
  TBeamLoadList& l = Member(0, {Rec('R', duDead, "G", "2", "0", "", "3"), Rec('P', duQA, "Q", "5", "3")});
  TActionEnvelope& e = l.Envelope();
  EXPECT_FALSE(e.Has(TMemberPart::Span));
  ASSERT_TRUE(e.Has(TMemberPart::RHCant));
  EXPECT_NEAR(e.RootMoment(TMemberPart::RHCant).Least.Value, -34.65, 0.005);
  EXPECT_NEAR(e.MomentOver(TMemberPart::RHCant).Least.Value, -34.65, 0.005);
  EXPECT_NEAR(e.RootShear(TMemberPart::RHCant).Greatest.Value, 15.6, 0.005);
  EXPECT_NEAR(e.Reaction(1).Greatest.Value, 15.6, 0.005);
  EXPECT_DOUBLE_EQ(e.Reaction(2).Greatest.Value, 0);
  const TEnvDeflection d = e.TipDeflection(TMemberPart::RHCant);
  EXPECT_NEAR(d.Permanent, 20.25, 0.01);
  EXPECT_NEAR(d.VariableDown, 45, 0.01);
  EXPECT_NEAR(d.Down(), 65.25, 0.01);
}

TEST_F(EnvelopeTest, DeflectionBothWays) {
  // 6 m span, G 10 kN/m and QW -5 kN/m: 5 w L^4/384 = 5 x 1296/384 w
  // = 16.875 w: permanent 168.75, the wind -84.375 up, nothing down.
  TBeamLoadList& l = Member(6, {Rec('U', duDead, "G", "10"), Rec('U', duQW, "QW", "-5")});
  const TEnvDeflection d = l.Envelope().SpanDeflection();
  EXPECT_NEAR(d.Permanent, 168.75, 0.01);
  EXPECT_NEAR(d.VariableDown, 0, 0.01);
  EXPECT_NEAR(d.VariableUp, -84.375, 0.01);
  EXPECT_NEAR(d.Down(), 168.75, 0.01);
  EXPECT_NEAR(d.Up(), 84.375, 0.01);
  EXPECT_NEAR(d.UpByDur[duQW], -84.375, 0.01);
}

}  // namespace

namespace {

using EnvelopeOfStandInsTest = loadstest::LoadsTest;

TEST_F(EnvelopeOfStandInsTest, BroughtForwardChildrenAreUnitsOfTheirOwn) {
  // 6 m span, a brought-forward load at 3 m of 10 kN G and 6 kN QA, and a
  // QA point load of -4 kN at 5 m. At 3 m a load P at 3 m gives
  // P x 3 x 3/6 = 1.5 P (15 and 9 kNm) and the lift -4 x 3 x 1/6 = -2 kNm:
  // greatest 1.35 x 15 + 1.5 x 9 = 33.75, least 1.0 x 15 + 1.5 x (-2) = 12.0.
  // R1: children 5 (G) and 3 (QA), the lift -4 x 1/6 = -0.667: greatest
  // 1.35 x 5 + 1.5 x 3 = 11.25, least 5 - 1.5 x 0.667 = 4.0.
  TBeamLoadList l;
  l.SetSpan(6);
  ASSERT_NE(loadstest::AddFakeBF(l), nullptr);
  l.AddLoad(Rec('P', duQA, "Lift", "-4", "5"));
  l.RedoAll();
  TActionEnvelope& e = l.Envelope();
  EXPECT_NEAR(e.MomentAt(3).Greatest.Value, 33.75, 0.005);
  EXPECT_NEAR(e.MomentAt(3).Least.Value, 12.0, 0.005);
  EXPECT_NEAR(e.Reaction(1).Greatest.Value, 11.25, 0.005);
  EXPECT_NEAR(e.Reaction(1).Least.Value, 4.0, 0.005);
  // Over the span (the stand-ins write no cubics: fitted from their values).
  const TEnvRange m = e.MomentOver(TMemberPart::Span);
  EXPECT_NEAR(m.Greatest.Value, 33.75, 0.005);
  EXPECT_NEAR(m.Greatest.At, 3.0, 1e-6);
  // Least: beyond 5 m the G child gives 5 (6 - x) at 1.0 and the lift
  // -4 x 5 (6 - x)/6 at 1.5, -5 (6 - x): 0 there; 4x on [0, 3]; above 0
  // between.
  EXPECT_NEAR(m.Least.Value, 0.0, 0.005);
  const std::vector<TEnvReactionPart> parts = e.ReactionParts(1);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_NEAR(parts[0].Value, 5.0, 1e-4);
  EXPECT_TRUE(parts[0].Permanent);
  EXPECT_EQ(parts[1].Dur, duQA);
  EXPECT_NEAR(parts[1].Value, 3.0, 1e-4);
}

}  // namespace

namespace {

// The same members through the list's own queries, which the designs and the
// sheets ask: each answers from the envelope.
using EnvelopeQueriesTest = EnvelopeTest;

TEST_F(EnvelopeQueriesTest, APermanentLiftAtTheTipReachesTheSpanMaximumAndTheFarReaction) {
  // As worked above: 31.914 kNm at 1.4091 m (6.10), R2 17.775, least R1 -13.90;
  // 6.10a/b 30.270 kNm at 1.2368 m (6.10a).
  TBeamLoadList& l =
      Member(5, {Rec('R', duDead, "G", "2", "0", "", "5"), Rec('R', duQB, "QB", "1.5", "0", "", "5"),
                 Rec('P', duDead, "Lift", "-10", "-2")});
  EXPECT_NEAR(l.SpanMaxBM().LdValue, 31.914, 0.005);
  EXPECT_NEAR(l.SpanMaxBM().LdPos, 1.4091, 0.001);
  EXPECT_NEAR(l.R2FactMax(), 17.775, 0.005);
  EXPECT_NEAR(l.R1FactMin(), -13.90, 0.005);
  EXPECT_NEAR(l.LeastDesignReaction(1), -13.90, 0.005);
  ProjectInfo.UseEq = ueq610ab;
  l.RedoAll();
  EXPECT_NEAR(l.SpanMaxBM().LdValue, 30.270, 0.005);
  EXPECT_EQ(l.SpanMaxBM().Eqn, eq610a);
}

TEST_F(EnvelopeQueriesTest, TheSpanHoggingUnderAWindLiftBesideALoadedCantilever) {
  // As worked above: -183.39 kNm at 3.6518 m, larger in size than any
  // sagging (the span's G alone at 1.35 gives at most 1.35 x 22 x 25/8 =
  // 92.8 kNm).
  TBeamLoadList& l =
      Member(5, {Rec('R', duDead, "G", "22", "0", "", "7"), Rec('R', duQB, "QB", "33", "5", "", "7"),
                 Rec('R', duQW, "QW", "-33", "0", "", "5")});
  EXPECT_NEAR(l.SpanMaxBM().LdValue, -183.39, 0.01);
  EXPECT_NEAR(l.SpanMaxBM().LdPos, 3.6518, 0.001);
  EXPECT_NEAR(l.HoggingSpanBMat(3.6518f, AllLoadDurs, eq610), -183.39, 0.01);
  EXPECT_NEAR(l.RHCantMaxBM().LdValue, -158.4, 0.005);
}

TEST_F(EnvelopeQueriesTest, ASpanTheWindLiftsHogsAndShearsUpwards) {
  // 6 m span, G 1.0 and QW -10 kN/m: at mid-span G 4.5, QW -45 kNm: the
  // largest moment is the hogging 1.0 x 4.5 - 1.5 x 45 = -63.0 kNm (the
  // sagging 1.35 x 4.5 = 6.075); at 2.0 m the least -56.0 (worked above);
  // shear at 2.0 m least 1.0 x 1 - 1.5 x 10 = -14.0; at R1 1.0 x 3 - 1.5 x 30
  // = -42.0 kN, at R2 +42.0: the span's largest in size, 42.0.
  TBeamLoadList& l = Member(6, {Rec('U', duDead, "G", "1"), Rec('U', duQW, "QW", "-10")});
  EXPECT_NEAR(l.SpanMaxBM().LdValue, -63.0, 0.005);
  EXPECT_NEAR(l.SpanMaxBM().LdPos, 3.0, 0.001);
  EXPECT_NEAR(l.HoggingSpanBMat(2.0f, AllLoadDurs, eq610), -56.0, 0.005);
  EXPECT_NEAR(l.SFat(2.0f, loMax, eq610), -14.0, 0.005);
  EXPECT_NEAR(std::fabs(l.SpanMaxSF(loMax).LdValue), 42.0, 0.005);
}

}  // namespace
