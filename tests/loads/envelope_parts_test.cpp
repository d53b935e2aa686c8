// The envelope's per-unit deflections and its permanent-only envelope, against
// values worked by hand (EN 1990 with the UK NA, Table NA.A1.2(B): gamma_G
// 1.35 unfavourable and 1.0 favourable; 6.10b xi gamma_G = 1.24875).
// Deflection coefficients are E I delta in kN m3 (positive down), within
// 0.001; moments within 0.005 kNm, reactions within 0.005 kN.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/settings.h"
#include "loads/action_envelope.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "platform/user_interaction.h"

namespace {

using loadstest::Rec;

class EnvelopePartsTest : public loadstest::MemberTest {};

// The one unit of a permanent load or a variable one with the deflection D.
const TEnvDeflectionPart* Find(const std::vector<TEnvDeflectionPart>& Parts, bool Permanent, double D) {
  for (const TEnvDeflectionPart& p : Parts)
    if (p.Permanent == Permanent && std::abs(p.Deflection - D) < 1e-3) return &p;
  return nullptr;
}

}  // namespace

TEST_F(EnvelopePartsTest, EachUnitsDeflectionAndTheMomentItsShearFollows) {
  // Span 5 m, a 2 m cantilever beyond R2, G 2 kN/m throughout, QA 1.5 kN/m
  // on the cantilever alone.
  // Mid-span: the span's G 5 x 2 x 5^4/384 = 16.2760, its moment 2 x 25/8 =
  // 6.25 above a chord of nought; the cantilever's G, its root moment -2 x
  // 2^2/2 = -4 kNm at R2: -M L^2/16 = -4 x 25/16 = -6.25, its moment at
  // mid-span -2 on a chord of (0 - 4)/2 = -2: nought. QA: root -3 kNm, -4.6875,
  // its moment nought.
  // The tip: the span's G -w L^3 a/24 = -2 x 125 x 2/24 = -20.8333 with no
  // moment at the root; the cantilever's G w a^3 (4L + 3a)/24 = 2 x 8 x 26/24
  // = 17.3333, root moment -4; QA 13.0, root moment -3.
  TBeamLoadList& l =
      Member(5, {Rec('R', duDead, "G", "2", "0", "", "7"), Rec('R', duQA, "QA", "1.5", "5", "", "7")});
  const TActionEnvelope& e = l.Envelope();
  const std::vector<TEnvDeflectionPart> mid = e.SpanDeflectionParts();
  // (A load may keep a part of nought on the span.) In all 16.2760 - 6.25 -
  // 4.6875 = 5.3385.
  double all = 0;
  for (const TEnvDeflectionPart& p : mid) all += p.Deflection;
  EXPECT_NEAR(all, 5.3385, 0.001);
  const TEnvDeflectionPart* g = Find(mid, true, 16.2760);
  ASSERT_NE(g, nullptr);
  EXPECT_NEAR(g->Moment, 6.25, 0.005);
  const TEnvDeflectionPart* gc = Find(mid, true, -6.25);
  ASSERT_NE(gc, nullptr);
  EXPECT_NEAR(gc->Moment, 0, 0.005);
  const TEnvDeflectionPart* q = Find(mid, false, -4.6875);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Dur, duQA);
  EXPECT_NEAR(q->Moment, 0, 0.005);

  const std::vector<TEnvDeflectionPart> tip = e.TipDeflectionParts(TMemberPart::RHCant);
  all = 0;
  for (const TEnvDeflectionPart& p : tip) all += p.Deflection;
  EXPECT_NEAR(all, -20.8333 + 17.3333 + 13.0, 0.001);
  const TEnvDeflectionPart* ts = Find(tip, true, -20.8333);
  ASSERT_NE(ts, nullptr);
  EXPECT_NEAR(ts->Moment, 0, 0.005);
  const TEnvDeflectionPart* tc = Find(tip, true, 17.3333);
  ASSERT_NE(tc, nullptr);
  EXPECT_NEAR(tc->Moment, -4, 0.005);
  const TEnvDeflectionPart* tq = Find(tip, false, 13.0);
  ASSERT_NE(tq, nullptr);
  EXPECT_NEAR(tq->Moment, -3, 0.005);
  // No LH cantilever: nothing at its tip.
  EXPECT_TRUE(e.TipDeflectionParts(TMemberPart::LHCant).empty());
}

TEST_F(EnvelopePartsTest, ThePermanentActionsAloneTakeEachPartAtItsWorseFactor) {
  // 5 m span, a 2 m cantilever beyond R1, G 2 + QB 1.5 kN/m on the span, G
  // -10 kN (upward) at the tip. The permanent parts alone, the QB left out:
  // the tip's lift sags the span, at 1.35: M(x) = 27 (1 - x/5) + 1.35 x (5 -
  // x), peak at x = 0.5 m, 24.3 + 3.0375 = 27.3375 kNm. R2 greatest 1.35 x 5
  // + 1.35 x 10 x 2/5 = 12.15, least 1.0 x 5 + 4 = 9.0 kN. The cantilever's
  // root 27 kNm sagging. Under 6.10a/b 6.10a governs at the same 1.35
  // (6.10b 1.24875).
  TBeamLoadList& l =
      Member(5, {Rec('R', duDead, "G", "2", "0", "", "5"), Rec('R', duQB, "QB", "1.5", "0", "", "5"),
                 Rec('P', duDead, "Lift", "-10", "-2")});
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    l.RedoAll();
    const std::unique_ptr<TActionEnvelope> p = TActionEnvelope::Of(l, {duDead});
    const TEnvRange span = p->MomentOver(TMemberPart::Span);
    EXPECT_NEAR(span.Greatest.Value, 27.3375, 0.005) << eq;
    EXPECT_NEAR(span.Greatest.At, 0.5, 0.001) << eq;
    EXPECT_EQ(span.Greatest.Eqn, eq == ueq610 ? eq610 : eq610a) << eq;
    EXPECT_NEAR(p->Reaction(2).Greatest.Value, 12.15, 0.005) << eq;
    EXPECT_NEAR(p->Reaction(2).Least.Value, 9.0, 0.005) << eq;
    EXPECT_NEAR(p->MomentOver(TMemberPart::LHCant).Greatest.Value, 27.0, 0.005) << eq;
    // The whole list's envelope is untouched: its R2 takes the QB, 3.75 kN
    // characteristic: 6.10 12.15 + 1.5 x 3.75 = 17.775; 6.10a 12.15 + 1.05 x
    // 3.75 = 16.0875, 6.10b 1.24875 x 9 + 5.625 = 16.86375, which governs.
    EXPECT_NEAR(l.Envelope().Reaction(2).Greatest.Value, eq == ueq610 ? 17.775 : 16.86375, 0.005) << eq;
  }
}

TEST_F(EnvelopePartsTest, AnEnvelopeOfSomeCategoriesHoldsTheirCombinationsAlone) {
  // 4 m span, G 2, QA 3 and QW -1 kN/m throughout. With G and QA alone the
  // wind is in no combination: 6.10 greatest (1.35 x 2 + 1.5 x 3) x 4^2/8 =
  // 14.4 kNm, least (G at 1.0, QA left off) 2 x 2 = 4.0; R1 the same, 14.4
  // and 4.0 kN. With G and QW alone: greatest 1.35 x 2 x 2 = 5.4, least
  // (2 - 1.5 x 1) x 2 = 1.0, all at mid-span. Under 6.10a/b, G and QA:
  // 6.10a 1.35 x 2 + 1.05 x 3 = 5.85, 6.10b 1.24875 x 2 + 4.5 = 6.9975 kN/m,
  // which governs: 13.995.
  TBeamLoadList& l =
      Member(4, {Rec('U', duDead, "G", "2"), Rec('U', duQA, "QA", "3"), Rec('U', duQW, "QW", "-1")});
  struct TCase {
    TUseEquation Eq;
    TLoadDurs Kept;
    double Hi, Lo;
  };
  for (const TCase& c : {TCase{ueq610, {duDead, duQA}, 14.4, 4.0}, TCase{ueq610, {duDead, duQW}, 5.4, 1.0},
                         TCase{ueq610, {duDead}, 5.4, 4.0}, TCase{ueq610ab, {duDead, duQA}, 13.995, 4.0}}) {
    ProjectInfo.UseEq = c.Eq;
    l.RedoAll();
    const std::unique_ptr<TActionEnvelope> e = TActionEnvelope::Of(l, c.Kept);
    const TEnvRange m = e->MomentAt(2.0);
    EXPECT_NEAR(m.Greatest.Value, c.Hi, 0.005) << c.Kept.Bits();
    EXPECT_NEAR(e->MomentOver(TMemberPart::Span).Greatest.Value, c.Hi, 0.005) << c.Kept.Bits();
    EXPECT_NEAR(m.Least.Value, c.Lo, 0.005) << c.Kept.Bits();
    EXPECT_NEAR(e->Reaction(1).Greatest.Value, c.Hi, 0.005) << c.Kept.Bits();
    EXPECT_NEAR(e->Reaction(1).Least.Value, c.Lo, 0.005) << c.Kept.Bits();
  }
  // The whole list's envelope holds both: 14.4 and 1.0 under 6.10.
  ProjectInfo.UseEq = ueq610;
  l.RedoAll();
  EXPECT_NEAR(l.Envelope().MomentOver(TMemberPart::Span).Greatest.Value, 14.4, 0.005);
  EXPECT_NEAR(l.Envelope().MomentAt(2.0).Least.Value, 1.0, 0.005);
}

TEST_F(EnvelopePartsTest, TheUpliftCombinationsShearHasTheSignOfTheLift) {
  // A 5.4 m ridge beam: G 1.5, QS 3.75 and QW -3.5 kN/m. Downward the shear
  // at each end is (1.35 x 1.5 + 1.5 x 3.75) x 2.7 = 20.655 kN (6.10b (1.24875
  // x 1.5 + 5.625) x 2.7 = 20.2449 governs 6.10a/b); under uplift
  // (the wind at 1.5, G at 1.0, the snow left off) it is 3.75 x 2.7 =
  // 10.125 kN, negative beside R1 and positive beside R2. Under 6.10a/b,
  // 6.10b takes the wind at 1.5 (6.10a at 0.75: 1.125 x 2.7 = 3.0375).
  TBeamLoadList& l = Member(
      5.4f, {Rec('U', duDead, "G", "1.5"), Rec('U', duQS, "Snow", "3.75"), Rec('U', duQW, "Wind", "-3.5")});
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    l.RedoAll();
    const TActionEnvelope& e = l.Envelope();
    EXPECT_NEAR(e.ShearOver(TMemberPart::Span).Greatest.Value, eq == ueq610 ? 20.655 : 20.2449, 0.005) << eq;
    const TEnvRange up = e.UpliftShearOver(TMemberPart::Span);
    EXPECT_NEAR(up.Greatest.Value, 10.125, 0.005) << eq;
    EXPECT_NEAR(up.Greatest.At, 5.4, 0.001) << eq;
    EXPECT_NEAR(up.Least.Value, -10.125, 0.005) << eq;
    EXPECT_NEAR(up.Least.At, 0, 0.001) << eq;
    EXPECT_EQ(up.Greatest.Eqn, eq == ueq610 ? eq610 : eq610b) << eq;
  }
}

TEST_F(EnvelopePartsTest, TheUpliftCombinationsShearIsGreatestBesideALiftingPointLoad) {
  // 4 m span, G 0.4 kN/m, a wind point load of -10 kN at 3.5 m. Under
  // uplift R1 = 0.4 x 2 - 15 x 0.5/4 = -1.075 kN; the shear just left of the
  // wind -1.075 - 0.4 x 3.5 = -2.475, just right of it 12.525, at R2 12.325.
  TBeamLoadList& p = Member(4, {Rec('U', duDead, "G", "0.4"), Rec('P', duQW, "Wind", "-10", "3.5")});
  ProjectInfo.UseEq = ueq610;
  p.RedoAll();
  const TEnvRange up = p.Envelope().UpliftShearOver(TMemberPart::Span);
  EXPECT_NEAR(up.Greatest.Value, 12.525, 0.005);
  EXPECT_NEAR(up.Greatest.At, 3.5, 0.001);
  EXPECT_NEAR(up.Least.Value, -2.475, 0.005);
}

// Asked where the uplift combination bends the member the lifted way, its
// shear is the lift's own: nought where nothing outweighs the rest, and grows
// from nought with the load that lifts.
TEST_F(EnvelopePartsTest, WhereItLiftsTheUpliftCombinationsShearIsTheLifts) {
  ProjectInfo.UseEq = ueq610;
  // The ridge beam lifts over its whole span: 3.75 x 2.7 = 10.125 kN.
  TBeamLoadList& r = Member(
      5.4f, {Rec('U', duDead, "G", "1.5"), Rec('U', duQS, "Snow", "3.75"), Rec('U', duQW, "Wind", "-3.5")});
  r.RedoAll();
  const TEnvRange ridge = r.Envelope().UpliftShearOver(TMemberPart::Span, TEnvCombination::Design, true);
  EXPECT_NEAR(ridge.Greatest.Value, 10.125, 0.005);
  EXPECT_NEAR(ridge.Least.Value, -10.125, 0.005);
}

TEST_F(EnvelopePartsTest, WhereNothingOutweighsTheRestTheLiftsShearIsNought) {
  ProjectInfo.UseEq = ueq610;
  // G 0.4 kN/m on 4 m with a wind of -0.001 kN/m: 1.0 x 0.4 - 1.5 x 0.001
  // still presses down, so nothing hogs and nothing is taken.
  TBeamLoadList& g = Member(4, {Rec('U', duDead, "G", "0.4"), Rec('U', duQW, "Wind", "-0.001")});
  g.RedoAll();
  const TEnvRange none = g.Envelope().UpliftShearOver(TMemberPart::Span, TEnvCombination::Design, true);
  EXPECT_EQ(none.Greatest.Value, 0.0);
  EXPECT_EQ(none.Least.Value, 0.0);
}

TEST_F(EnvelopePartsTest, TheLiftsShearIsTakenOnlyWhereTheSpanHogs) {
  ProjectInfo.UseEq = ueq610;
  // G 0.4 kN/m with a wind point load of -1 kN at mid-span: under uplift R1 =
  // R2 = 0.8 - 0.75 = 0.05 kN, M(x) = 0.05x - 0.2x^2 hogs from x = 0.25 m to
  // the load, where the shear is 0.05 - 0.4 x 2 = -0.75 kN just left of it
  // and +0.75 just right; at x = 0.25 it is 0.05 - 0.1 = -0.05.
  TBeamLoadList& p = Member(4, {Rec('U', duDead, "G", "0.4"), Rec('P', duQW, "Wind", "-1", "2")});
  p.RedoAll();
  const TEnvRange mid = p.Envelope().UpliftShearOver(TMemberPart::Span, TEnvCombination::Design, true);
  EXPECT_NEAR(mid.Greatest.Value, 0.75, 0.005);
  EXPECT_NEAR(mid.Least.Value, -0.75, 0.005);
}

TEST_F(EnvelopePartsTest, WhereNothingLiftsTheUpliftCombinationIsThePermanentLoadsAtOne) {
  // G 0.4 and QA 2 kN/m on 4 m: the QA left off, 0.4 x 2 = 0.8 kN at each end.
  TBeamLoadList& g = Member(4, {Rec('U', duDead, "G", "0.4"), Rec('U', duQA, "QA", "2")});
  EXPECT_NEAR(g.Envelope().UpliftShearOver(TMemberPart::Span).Greatest.Value, 0.8, 0.005);
  EXPECT_NEAR(g.Envelope().UpliftShearOver(TMemberPart::Span).Least.Value, -0.8, 0.005);
}
