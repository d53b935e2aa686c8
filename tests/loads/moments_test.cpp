// Moments and shears anywhere on the member under each combination and live
// arrangement, the span maxima with their positions and governing combination,
// and the cantilever root records. Stand-in kinds with hand-worked values.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "loads/load_list.h"
#include "loads/loads_test_support.h"

using namespace loadstest;

namespace {

constexpr double kTol = 2e-5;  // relative, Single precision

class MomentsTest : public LoadsTest {
protected:
  void SetUp() override {
    LoadsTest::SetUp();
    list.SetSpan(6);
    list.SetOwnerId(4);
  }
  TBeamLoadList list;
};

// ---- The span maximum

TEST_F(MomentsTest, PermanentUDLMaximumAtMidSpan) {
  // wL^2/8 = 10 x 36 / 8 = 45; x1.35 = 60.75.
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.RedoAll();
  const TValPos m = list.SpanMaxBM();
  EXPECT_NEAR(m.LdValue, 60.75, 60.75 * kTol);
  EXPECT_NEAR(m.LdPos, 3.0, 1e-6);
  EXPECT_EQ(m.Eqn, eq610);
  const TValPos u = list.SpanMaxBMunf();
  EXPECT_NEAR(u.LdValue, 45, 45 * kTol);
  EXPECT_NEAR(u.LdPos, 3.0, 1e-6);
  EXPECT_EQ(u.Eqn, eqNoFactor);
}

TEST_F(MomentsTest, With610abTheLargerEquationGoverns) {
  Use610ab();
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('U', duQA, "Floor", "5"));
  list.RedoAll();
  // 6.10b: 1.24875 x 45 + 1.5 x 22.5 = 89.94375; 6.10a: 60.75 + 23.625 = 84.375.
  const TValPos m = list.SpanMaxBM();
  EXPECT_NEAR(m.LdValue, 89.94375, 89.94375 * kTol);
  EXPECT_EQ(m.Eqn, eq610b);
  EXPECT_NEAR(m.LdPos, 3.0, 1e-6);
  EXPECT_NEAR(list.PartBMat(eq610a, 3), 89.94375, 89.94375 * kTol) << "the larger of a and b";
  EXPECT_NEAR(list.PartBMat(eq610, 3), 1.35 * 45 + 1.5 * 22.5, 100 * kTol);
  EXPECT_EQ(list.PartBMat(eq610acc, 3), 0);
}

TEST_F(MomentsTest, PointLoadPeakIsFoundExactly) {
  // P a b / L at a = 2.345, off the 50 mm grid: 10 x 2.345 x 3.655 / 6 x 1.35.
  list.AddLoad(Rec('P', duDead, "Post", "10", "2.345"));
  list.RedoAll();
  const double want = 1.35 * 10 * 2.345 * 3.655 / 6;
  const TValPos m = list.SpanMaxBM();
  EXPECT_NEAR(m.LdValue, want, want * kTol);
  EXPECT_FLOAT_EQ(m.LdPos, 2.345f);
}

TEST_F(MomentsTest, RefinementFindsAPeakBetweenGridPoints) {
  // UDL 10 kN/m plus 20 kN at 5.5 m: R1 from the point load 20 x 0.5 / 6 = 5/3;
  // the shear vanishes at x = (30 + 5/3) / 10 = 19/6 = 3.1667 m, where
  // M = 5 x (19/6)(17/6) + (5/3)(19/6) = 50.1389, x1.35 = 67.6875.
  // The 50 mm grid alone gives 67.6856 at 3.15 m.
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('P', duDead, "Post", "20", "5.5"));
  list.RedoAll();
  const TValPos m = list.SpanMaxBM();
  EXPECT_NEAR(m.LdValue, 67.6875, 1e-5 * 67.6875);
  EXPECT_NEAR(m.LdPos, 19.0 / 6, 0.003);
}

TEST_F(MomentsTest, HoggingMaximumKeepsItsSign) {
  // 50 kN at -2 m: -100 kNm at R1, at 1.35 there (the span's moment at R1 is
  // the root's): -135; the span's little load cannot match it.
  list.AddLoad(Rec('P', duDead, "Heavy end", "50", "-2"));
  list.AddLoad(Rec('P', duQA, "Small", "1", "3"));
  list.RedoAll();
  const TValPos m = list.SpanMaxBM();
  EXPECT_NEAR(m.LdValue, -135, 135 * kTol) << "dead cantilever unfavourable for the hogging";
  EXPECT_FLOAT_EQ(m.LdPos, 0);
  EXPECT_EQ(m.Eqn, eq610);
}

// ---- Moments at a position

TEST_F(MomentsTest, ImposedLoadOnACantileverAddsNothingOnTheSpan) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('P', duQA, "Balcony", "10", "7"));
  list.RedoAll();
  for (TLiveOn ll : {loMax, loSpanOnly, loCantOnly, loAll})
    for (TEquation eq : {eqNoFactor, eq610, eq610a, eq610b}) {
      const double udl = 45 * (eq == eqNoFactor ? 1 : eq == eq610b ? 1.24875 : 1.35);
      EXPECT_NEAR(list.BMat(3, ll, AllLoadDurs, eq), udl, udl * kTol) << ll << " " << EquationNames[eq];
    }
  // On its own cantilever it counts, at its full factor: -10 x 0.5 x 1.5.
  EXPECT_NEAR(list.BMat(6.5f, loAll, AllLoadDurs, eq610), -7.5, 7.5 * kTol);
  EXPECT_NEAR(list.BMat(6.5f, loSpanOnly, AllLoadDurs, eq610), 0, kTol) << "arrangement without it";
}

TEST_F(MomentsTest, PermanentLoadOnACantileverRelievesTheSpanAtItsCharacteristicValue) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('P', duDead, "Parapet", "10", "7"));
  list.RedoAll();
  // At 3 m the cantilever load gives R1 x 3 = (-10/6) x 3 = -5, taken at 1.0.
  EXPECT_NEAR(list.BMat(3, loAll, AllLoadDurs, eq610), 60.75 - 5, 60 * kTol);
  EXPECT_NEAR(list.BMat(3, loAll, AllLoadDurs, eq610b), 1.24875 * 45 - 5, 60 * kTol);
  EXPECT_NEAR(list.BMat(3, loAll, AllLoadDurs, eqNoFactor), 40, 40 * kTol);
  // Selecting categories.
  EXPECT_NEAR(list.BMat(3, loAll, TLoadDurs{duQA}, eq610), 0, kTol);
}

TEST_F(MomentsTest, ArrangementsOnTheSpan) {
  list.AddLoad(Rec('P', duQA, "Crowd", "12", "3"));
  list.AddLoad(Rec('P', duQA, "Cant", "4", "-1"));
  list.RedoAll();
  // At mid-span the imposed loads count only where they help the sagging.
  const float spanOnly = list.BMat(3, loSpanOnly, AllLoadDurs, eq610);
  EXPECT_NEAR(spanOnly, 1.5 * 18, 27 * kTol);
  EXPECT_EQ(list.BMat(3, loAll, AllLoadDurs, eq610), spanOnly);
  EXPECT_EQ(list.BMat(3, loMax, AllLoadDurs, eq610), spanOnly);
  EXPECT_EQ(list.BMat(3, loCantOnly, AllLoadDurs, eq610), 0) << "no imposed load at all";
  // On the cantilever: only the cantilever load, -4 x 0.5 x 1.5 at -0.5 m.
  EXPECT_NEAR(list.BMat(-0.5f, loCantOnly, AllLoadDurs, eq610), -3, 3 * kTol);
  EXPECT_NEAR(list.BMat(-0.5f, loMax, AllLoadDurs, eq610), -3, 3 * kTol);
  EXPECT_EQ(list.BMat(-0.5f, loSpanOnly, AllLoadDurs, eq610), 0);
  EXPECT_NEAR(list.PartBMat(eqNoFactor, 0), 0, kTol) << "the span arrangement at R1";
}

TEST_F(MomentsTest, ChartMomentFactorsEveryLoadWhole) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('P', duQA, "Balcony", "10", "7"));
  list.RedoAll();
  // 1.35 x 45 + 1.5 x (-5): the cantilever's relief is factored too.
  EXPECT_NEAR(list.ChartBMat(3), 60.75 - 7.5, 60 * kTol);
}

// The diagram's shear is one load case, as its moment: every load applied at
// its 6.10 factor, so that the line steps at a point load and runs on from
// there (taking each part where it is worst switched cases along the span).
TEST_F(MomentsTest, ChartShearAppliesEveryLoadAtIts610Factor) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('P', duQA, "Balcony", "10", "7"));
  list.RedoAll();
  // Shear = forces left of x. The slab gives 30 - 10 x on the span; the 10 kN
  // at 7 m gives R1 = 10 x (6 - 7) / 6 = -1.6667 on the span and 10 on the
  // cantilever short of it. The slab counts at 1.35, the imposed load at 1.5.
  struct Case {
    float x;
    double v;
  };
  const Case cases[] = {
      {2.0f, 1.35 * (30 - 20) + 1.5 * -10.0 / 6},  // 13.5 - 2.5 = 11.0
      {5.0f, 1.35 * (30 - 50) + 1.5 * -10.0 / 6},  // -27 - 2.5 = -29.5
      {6.5f, 1.5 * 10},                            // 15: on the cantilever, the balcony alone
  };
  for (const Case& c : cases) EXPECT_NEAR(list.ChartSFat(c.x), c.v, std::fabs(c.v) * kTol) << "at " << c.x;

  // A point load on the span: 6 m, G 10 kN/m and QA 20 kN at 2 m. Factored,
  // w = 13.5 kN/m and P = 30 kN; R1 = 13.5 x 3 + 30 x 4/6 = 60.5 kN. Just
  // before 2 m: 60.5 - 27 = 33.5; just after: 3.5 (the dead load alone, 10,
  // was drawn there); at 2.52 m: 60.5 - 13.5 x 2.52 - 30 = -3.52 (was 4.8).
  list.ZapLoads();
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('P', duQA, "Point", "20", "2"));
  list.RedoAll();
  EXPECT_NEAR(list.ChartSFat(1.9999f), 33.5, 0.01);
  EXPECT_NEAR(list.ChartSFat(2.0001f), 3.5, 0.01);
  EXPECT_NEAR(list.ChartSFat(2.52f), -3.52, 0.01);
}

TEST_F(MomentsTest, HoggingOnTheSpanTakesTheLowPermanentFactorOnTheSpanUnder610) {
  // At 3 m: 10 kN at 3 on the span gives +15; 10 kN at -1 on the LH
  // cantilever gives 10 x (-1) x 3 / 6 = -5. The span load relieves the
  // hogging (1.0), the cantilever adds to it (1.35): 15 - 6.75 = 8.25.
  list.AddLoad(Rec('P', duDead, "Span", "10", "3"));
  list.AddLoad(Rec('P', duDead, "Cant", "10", "-1"));
  list.RedoAll();
  EXPECT_NEAR(list.HoggingSpanBMat(3, AllLoadDurs, eq610), 8.25, 8.25 * kTol);
  EXPECT_NEAR(list.HoggingSpanBMat(3, AllLoadDurs, eq610a), 8.25, 8.25 * kTol);
  EXPECT_NEAR(list.HoggingSpanBMat(3, AllLoadDurs, eq610b), 15 - 1.24875 * 5, 10 * kTol);
  EXPECT_NEAR(list.HoggingSpanBMat(3, AllLoadDurs, eqNoFactor), 10, 10 * kTol);
  EXPECT_NEAR(list.HoggingSpanBMat(3, TLoadDurs{duQA}, eq610), 0, kTol);
}

TEST_F(MomentsTest, LoadIntensityAndLoadBetween) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('U', duQB, "Office", "4"));
  list.AddLoad(Rec('P', duDead, "Post", "7", "2"));
  list.RedoAll();
  EXPECT_NEAR(list.DistLoadAt(1, AllLoadDurs, eq610), 13.5 + 6, 20 * kTol);
  EXPECT_NEAR(list.DistLoadAt(1, TLoadDurs{duQB}, eq610a), 4 * 1.05, 5 * kTol);
  EXPECT_NEAR(list.DistLoadAt(0, TLoadDurs{duDead}, eqNoFactor), 10, 10 * kTol) << "ends included";
  EXPECT_EQ(list.DistLoadAt(-0.5f, AllLoadDurs, eq610), 0);
  // Between 1 and 2.5 m: 1.5 x 14 + 7.
  EXPECT_NEAR(list.LoadBetweenUnf(1, 2.5f), 28, 28 * kTol);
}

// ---- Shear

TEST_F(MomentsTest, ShearJustInsideR1TakesBothLoadsUnfavourable) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('U', duQA, "Floor", "5"));
  list.RedoAll();
  // 1.35 x 30 + 1.5 x 15 less the load on 0.01 mm.
  EXPECT_NEAR(list.SFat(0.00001f, loAll, eq610), 63, 63 * 1e-4);
  const TValPos v = list.SpanMaxSF(loMax);
  EXPECT_NEAR(std::fabs(v.LdValue), 63, 63 * 1e-4);
  EXPECT_EQ(v.Eqn, eq610);
  const TValPos u = list.SpanMaxSFunf(loMax);
  EXPECT_NEAR(std::fabs(u.LdValue), 45, 45 * 1e-4);
  EXPECT_EQ(u.Eqn, eqNoFactor);
}

TEST_F(MomentsTest, ShearChoosesFavourablePartsWhereTheyHelp) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('U', duQA, "Floor", "5"));
  list.AddLoad(Rec('P', duDead, "Parapet", "10", "7"));
  list.RedoAll();
  // Just right of R1: span parts 30 (dead) and 15 (QA); the RH part's shear is
  // its R1 share, -10/6. Worst: span unfavourable, RH favourable (1.0):
  // 40.5 + 22.5 - 1.6667 = 61.333.
  EXPECT_NEAR(list.SFat(0.00001f, loAll, eq610), 61.3333, 61.3333 * kTol);
}

TEST_F(MomentsTest, ShearRecordsWithoutCantilevers) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.RedoAll();
  const TValPos cant = list.SpanMaxSF(loCantOnly);
  EXPECT_EQ(cant.LdValue, 0);
  EXPECT_EQ(cant.LdPos, 0);
  EXPECT_EQ(cant.Eqn, eqNoFactor);
  EXPECT_EQ(list.SpanMaxSF(loAll).LdValue, list.SpanMaxSF(loSpanOnly).LdValue);
  EXPECT_EQ(list.SpanMaxSF(loAll).LdPos, list.SpanMaxSF(loSpanOnly).LdPos);
  EXPECT_EQ(list.SpanMaxSFunf(loCantOnly).LdValue, 0);
  EXPECT_EQ(list.SpanMaxSFunf(loAll).LdValue, list.SpanMaxSFunf(loSpanOnly).LdValue);
}

TEST_F(MomentsTest, ShearMaximumBesideACantilever) {
  list.AddLoad(Rec('U', duDead, "Slab", "2"));
  list.AddLoad(Rec('P', duQA, "End", "20", "7"));
  list.RedoAll();
  // Just beyond R2 the shear is the cantilever load: 1.5 x 20 = 30.
  const TValPos v = list.SpanMaxSF(loMax);
  EXPECT_NEAR(v.LdValue, 30, 30 * kTol);
  EXPECT_NEAR(v.LdPos, 6.00001, 1e-5);
  const TValPos u = list.SpanMaxSFunf(loMax);
  EXPECT_NEAR(u.LdValue, 20, 20 * kTol);
}

TEST_F(MomentsTest, ShearAtTheLargestMoment) {
  // 20 kN at 2 m: the peak moment is there; the shear either side is
  // 1.35 x 13.333 and 1.35 x -6.667.
  list.AddLoad(Rec('P', duDead, "Post", "20", "2"));
  list.RedoAll();
  EXPECT_NEAR(list.SFatMaxBMRec().LdValue, 1.35 * 40 / 3, 18 * kTol);
  EXPECT_FLOAT_EQ(list.SFatMaxBMRec().LdPos, 2);
  // At the load itself the shear is still the value on its left.
  EXPECT_NEAR(list.SFatMaxBM(), 1.35 * 40 / 3, 18 * kTol);
}

// ---- Cantilever roots

TEST_F(MomentsTest, CantileverRootRecords) {
  Use610ab();
  list.AddLoad(Rec('P', duDead, "Wall", "10", "-1.5"));
  list.AddLoad(Rec('P', duQA, "Crowd", "4", "-1"));
  list.AddLoad(Rec('P', duDead, "Edge", "8", "7.5"));
  list.RedoAll();
  // LH moment: 6.10a 1.35 x -15 + 1.05 x -4 = -24.45; 6.10b 1.24875 x -15 +
  // 1.5 x -4 = -24.73125: 6.10b governs.
  TValPos m = list.LHCantMaxBM();
  EXPECT_NEAR(m.LdValue, -24.73125, 25 * kTol);
  EXPECT_EQ(m.Eqn, eq610b);
  EXPECT_EQ(m.LdPos, 0);
  // LH shear, positive: 6.10a 13.5 + 4.2 = 17.7; 6.10b 12.4875 + 6 = 18.4875.
  TValPos v = list.LHCantMaxSF();
  EXPECT_NEAR(v.LdValue, 18.4875, 19 * kTol);
  EXPECT_EQ(v.Eqn, eq610b);
  // RH: -12 kNm and 8 kN; 6.10a 1.35 governs.
  m = list.RHCantMaxBM();
  EXPECT_NEAR(m.LdValue, -16.2, 17 * kTol);
  EXPECT_EQ(m.Eqn, eq610a);
  EXPECT_FLOAT_EQ(m.LdPos, 6);
  v = list.RHCantMaxSF();
  EXPECT_NEAR(v.LdValue, 10.8, 11 * kTol);
  // Characteristic.
  EXPECT_NEAR(list.LHCantMaxBMUnf().LdValue, -19, 19 * kTol);
  EXPECT_NEAR(list.LHCantMaxSFUnf().LdValue, 14, 14 * kTol);
  EXPECT_NEAR(list.RHCantMaxBMUnf().LdValue, -12, 12 * kTol);
  EXPECT_NEAR(list.RHCantMaxSFUnf().LdValue, 8, 8 * kTol);
  EXPECT_EQ(list.RHCantMaxSFUnf().Eqn, eqNoFactor);
  EXPECT_FLOAT_EQ(list.RHCantMaxSFUnf().LdPos, 6);
}

TEST_F(MomentsTest, RootRecordOfOneEquationIsThatEquation) {
  list.RedoAll();
  const TValPos m = list.LHCantMaxBM();
  EXPECT_EQ(m.LdValue, 0);
  EXPECT_EQ(m.Eqn, eq610);
}

TEST_F(MomentsTest, ChildLoadsEnterTheMomentsAndRoots) {
  auto bf = std::make_unique<FakeBF>(Rec('P', duQA, "B/F", "0", "7"), &list);
  FakeBF* parent = bf.get();
  TCustomBeamLoadList* child = parent->MakeChildList();
  child->AddLoad(Rec('P', duDead, "g", "10", "7"));
  child->AddLoad(Rec('P', duQA, "q", "6", "7"));
  child->RedoAll();
  static std::unique_ptr<TCustomBeamLoad> pending;
  pending = std::move(bf);
  SetBeamLoadCreator('P', false,
                     [](const TBeamLoadRec&, TCustomBeamLoadList*) { return std::move(pending); });
  list.AddLoad(Rec('P', duQA, "B/F", "0", "7"));
  SetBeamLoadCreator('P', false, &Make<FakePL>);
  list.AddLoad(Rec('P', duDead, "x", "1", "2"));
  list.RedoAll();
  // At 3 m: the dead child relieves the span by 10 x (-1/6) x 3 = -5 at 1.0.
  // The 1 kN at 2 m gives R2 x 3 = 1 kNm there, x1.35; the imposed child adds nothing.
  EXPECT_NEAR(list.BMat(3, loAll, AllLoadDurs, eq610), 1.35 - 5, 10 * kTol);
  // RH root: children -10 and -6 kNm.
  EXPECT_NEAR(list.RHCantMaxBM().LdValue, -(1.35 * 10 + 1.5 * 6), 25 * kTol);
  EXPECT_NEAR(list.RHCantMaxBMUnf().LdValue, -16, 16 * kTol);
  EXPECT_NEAR(list.GetRootBMRHCant(eq610), -(1.35 * 10 + 1.5 * 6), 25 * kTol);
}

}  // namespace
