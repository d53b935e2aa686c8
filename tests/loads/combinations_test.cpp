// Reactions per combination, the design and least reactions, characteristic
// reactions, cantilever root values, total load, reactions by category and
// point loads at a position. Stand-in kinds: a full-span UDL and a point load
// (loads_test_support.h); every expected value is worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loads/load_list.h"
#include "loads/load_list_uplift.h"
#include "loads/loads_test_support.h"

using namespace loadstest;

namespace {

// Single-precision results: a few units in the last place of values near 100.
constexpr double kTol = 2e-5;

class CombinationsTest : public LoadsTest {
protected:
  void SetUp() override {
    LoadsTest::SetUp();
    list.SetSpan(6);
    list.SetOwnerId(3);
  }
  TBeamLoadList list;
};

TEST_F(CombinationsTest, PermanentUDLOnASixMetreSpan) {
  // 10 kN/m x 6 m: R1 = R2 = 30 unfactored; x1.35 = 40.5; x1.24875 = 37.4625.
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.RedoAll();
  struct Case {
    TEquation eq;
    double r;
  };
  const Case cases[] = {
      {eqNoFactor, 30}, {eqNoFactorAllLoads, 30}, {eq610, 40.5}, {eq610a, 40.5}, {eq610b, 37.4625}};
  for (const Case& c : cases) {
    EXPECT_NEAR(list.GetReactR1(c.eq), c.r, c.r * kTol) << EquationNames[c.eq];
    EXPECT_NEAR(list.GetReactR2(c.eq), c.r, c.r * kTol) << EquationNames[c.eq];
    EXPECT_NEAR(list.GetReactR1Dead(c.eq), c.r, c.r * kTol) << EquationNames[c.eq];
    EXPECT_EQ(list.GetReactR1Live(c.eq), 0) << EquationNames[c.eq];
  }
  EXPECT_NEAR(list.TotLoad(eq610), 81, 81 * kTol);
  EXPECT_NEAR(list.TotLoad(eq610b), 74.925, 74.925 * kTol);
  EXPECT_EQ(list.TotLoad(eq610acc), 0);
}

TEST_F(CombinationsTest, ImposedUDLAndTheDesignReaction) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('U', duQA, "Floor", "5"));
  list.RedoAll();
  // Imposed alone: 1.5 x 0.7 x 15 = 15.75 under 6.10a, 1.5 x 15 = 22.5 otherwise.
  EXPECT_NEAR(list.GetReactR1Live(eq610a), 15.75, 15.75 * kTol);
  EXPECT_NEAR(list.GetReactR1Live(eq610), 22.5, 22.5 * kTol);
  EXPECT_NEAR(list.GetReactR2Live(eq610b), 22.5, 22.5 * kTol);
  EXPECT_NEAR(list.GetReactR1Live(eqNoFactor), 15, 15 * kTol);
  // 6.10: 40.5 + 22.5.
  EXPECT_NEAR(list.R1FactMax(), 63, 63 * kTol);
  // 6.10a/b: max(1.35 x 30 + 15.75, 1.24875 x 30 + 22.5) = max(56.25, 59.9625).
  Use610ab();
  EXPECT_NEAR(list.R1FactMax(), 59.9625, 59.9625 * kTol);
  EXPECT_NEAR(list.R2FactMax(), 59.9625, 59.9625 * kTol);
  EXPECT_NEAR(list.GetReactR1(eq610a), 56.25, 56.25 * kTol);
  // Characteristic.
  EXPECT_NEAR(list.R1UnfAllLoads(), 45, 45 * kTol);
  EXPECT_NEAR(list.R1UnfAllDeadLoads(), 30, 30 * kTol);
  EXPECT_NEAR(list.R2UnfAllLiveLoads(), 15, 15 * kTol);
  // Least: dead at 1.0, imposed on the span left out.
  EXPECT_NEAR(list.R1FactMin(), 30, 30 * kTol);
  EXPECT_NEAR(list.R2FactMin(), 30, 30 * kTol);
}

TEST_F(CombinationsTest, DesignReactionTakesTheLargerOf610aAnd610b) {
  // Imposed-heavy: 6.10a gives 1.35 x 3 + 1.05 x 30 = 35.55, 6.10b 3.74625 + 45.
  list.AddLoad(Rec('U', duDead, "Slab", "1"));
  list.AddLoad(Rec('U', duQE, "Store", "10"));
  list.RedoAll();
  Use610ab();
  // QE takes psi0 1.0: 6.10a = 4.05 + 45 = 49.05, 6.10b = 3.74625 + 45 = 48.74625.
  EXPECT_NEAR(list.R1FactMax(), 49.05, 49.05 * kTol);
}

TEST_F(CombinationsTest, Psi0ByCategoryUnder610a) {
  struct Case {
    TLoadDur dur;
    double psi0;
  };
  const Case cases[] = {{duQA, 0.7}, {duQB, 0.7}, {duQC, 0.7}, {duQD, 0.7}, {duQE, 1.0}, {duQF, 0.7},
                        {duQG, 0.7}, {duQH, 0.7}, {duQS, 0.5}, {duQT, 0.7}, {duQW, 0.5}, {duTotal, 1.0}};
  for (const Case& c : cases) {
    TBeamLoadList l;
    l.SetSpan(6);
    l.AddLoad(Rec('U', c.dur, "q", "5"));
    l.RedoAll();
    const double want = 1.5 * c.psi0 * 15;
    EXPECT_NEAR(l.GetReactR1(eq610a), want, want * kTol) << LoadDurCodes[c.dur];
    EXPECT_NEAR(l.GetReactR2(eq610a), want, want * kTol) << LoadDurCodes[c.dur];
    EXPECT_NEAR(l.TotLoad(eq610a), 2 * want, 2 * want * kTol) << LoadDurCodes[c.dur];
  }
}

TEST_F(CombinationsTest, ImposedLoadOnTheRHCantileverLiftsR1OnlyInTheLeastReaction) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('P', duQA, "Balcony", "10", "7"));
  list.RedoAll();
  // The point load at 7 m gives R1 = 10 x (6 - 7) / 6 = -1.6667, R2 = 11.6667.
  const double r1 = -10.0 / 6, r2 = 70.0 / 6;
  EXPECT_NEAR(list.GetReactR1(eq610), 40.5, 40.5 * kTol) << "its RH part is left out";
  EXPECT_NEAR(list.GetReactR1(eqNoFactor), 30, 30 * kTol);
  EXPECT_NEAR(list.GetReactR1(eqNoFactorAllLoads), 30 + r1, kTol * 30);
  EXPECT_NEAR(list.GetReactR2(eq610), 40.5 + 1.5 * r2, kTol * 60);
  EXPECT_NEAR(list.GetReactR2(eqNoFactor), 30 + r2, kTol * 42);
  // Least R1: 1.0 x 30 + 1.5 x (-1.6667) = 27.5.
  EXPECT_NEAR(list.R1FactMin(), 27.5, 27.5 * kTol);
  EXPECT_NEAR(list.R1UnfAllLoads(), 30, 30 * kTol);
  EXPECT_NEAR(list.R2UnfAllLoads(), 30 + r2, kTol * 42);
  EXPECT_NEAR(list.R1UnfAllLiveLoads(), r1, kTol);
}

// The characteristic variable reaction in its two parts, each never netted
// with the other: what presses the support down and what lifts it. 6 m span,
// G 5 kN/m throughout (never in either part). Point load P at a from R1:
// R1 = P (6 - a)/6, R2 = P a/6.
//  - QA 10 kN/m on the span: 30 kN down at each end.
//  - QB 30 kN at 8 m (RH cantilever): R1 = 30 x (-2)/6 = -10 (lift),
//    R2 = 30 x 8/6 = 40 (down). Netted, R1 read 20.
//  - Mirror, QB 30 kN at -2 m (LH cantilever): R1 = 40 down, R2 = -10 lift.
//  - Wind -3 kN/m on the span (the analysis takes it as nought): lifts each
//    end by 3 x 6/2 = 9, presses neither.
//  - Wind -3 kN at 7 m (RH cantilever): presses R1 down by 3 x 1/6 = 0.5,
//    lifts R2 by 3 x 7/6 = 3.5.
//  - A load of the total category (its parts not known) is taken the same
//    way: 12 kN at 3 m gives 6 at each end; 30 kN at 8 m lifts R1 by 10 and
//    presses R2 by 40. Netted, R1 read -4 pressing down and nothing lifting.
TEST_F(CombinationsTest, TheVariableReactionPressingDownAndLiftingIsNeverNetted) {
  struct Case {
    const char* name;
    std::vector<TBeamLoadRec> loads;
    double down1, lift1, down2, lift2;
  };
  const Case cases[] = {
      {"imposed on the span and the RH cantilever",
       {Rec('U', duQA, "Floor", "10"), Rec('P', duQB, "Balcony", "30", "8")},
       30,
       -10,
       70,
       0},
      {"imposed on the span and the LH cantilever",
       {Rec('U', duQA, "Floor", "10"), Rec('P', duQB, "Balcony", "30", "-2")},
       70,
       0,
       30,
       -10},
      {"wind lifting the span", {Rec('U', duQW, "Wind", "-3")}, 0, -9, 0, -9},
      {"wind lifting the RH cantilever", {Rec('P', duQW, "Wind", "-3", "7")}, 0.5, 0, 0, -3.5},
      {"a total load on the span and the RH cantilever",
       {Rec('P', duTotal, "Post", "12", "3"), Rec('P', duTotal, "Balcony", "30", "8")},
       6,
       -10,
       46,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBeamLoadList l;
    l.SetSpan(6);
    l.AddLoad(Rec('U', duDead, "G", "5"));
    for (const TBeamLoadRec& r : c.loads) l.AddLoad(r);
    l.RedoAll();
    EXPECT_NEAR(l.UnfLivePressDown(1), c.down1, 70 * kTol);
    EXPECT_NEAR(l.UnfLiveLift(1), c.lift1, 70 * kTol);
    EXPECT_NEAR(l.UnfLivePressDown(2), c.down2, 70 * kTol);
    EXPECT_NEAR(l.UnfLiveLift(2), c.lift2, 70 * kTol);
  }
}

TEST_F(CombinationsTest, PermanentLoadOnTheLHCantileverIsFavourableAtR2) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('P', duDead, "Parapet", "10", "-1"));
  list.RedoAll();
  // The point load at -1 m gives R1 = 10 x 7 / 6 = 11.6667, R2 = -1.6667.
  const double r1 = 70.0 / 6, r2 = -10.0 / 6;
  EXPECT_NEAR(list.GetReactR1(eq610), 1.35 * (30 + r1), 60 * kTol);
  EXPECT_NEAR(list.GetReactR2(eq610), 1.35 * 30 + r2, 40 * kTol) << "taken at 1.0";
  EXPECT_NEAR(list.GetReactR2(eq610b), 1.24875 * 30 + r2, 40 * kTol);
  EXPECT_NEAR(list.GetReactR2Dead(eq610a), 1.35 * 30 + r2, 40 * kTol);
  // Least R2: 1.0 x 30 + 1.35 x (-1.6667) = 27.75.
  EXPECT_NEAR(list.R2FactMin(), 27.75, 27.75 * kTol);
  EXPECT_NEAR(list.R2UnfAllDeadLoads(), 30 + r2, 30 * kTol);
  EXPECT_NEAR(list.R1UnfAllDeadLoads(), 30 + r1, 42 * kTol);
}

TEST_F(CombinationsTest, ImposedLoadOnTheLHCantileverInTheLeastR2) {
  list.AddLoad(Rec('P', duQA, "Balcony", "6", "-2"));
  list.RedoAll();
  // R2 part = 6 x (-2) / 6 = -2; least R2 = 1.5 x (-2) = -3: uplift.
  EXPECT_NEAR(list.R2FactMin(), -3, 3 * kTol);
  EXPECT_NEAR(list.GetReactR2(eq610), 0, kTol) << "not dead: left out";
  EXPECT_NEAR(list.GetReactR2(eqNoFactor), 0, kTol);
  EXPECT_NEAR(list.R2UnfAllLoads(), 0, kTol);
  EXPECT_NEAR(list.R2UnfAllLiveLoads(), -2, kTol);
}

// A permanent load that acts upward lowers the least reaction at gamma_G,sup,
// one that pushes raises it at gamma_G,inf: 6 m span, G 10 kN/m down and a
// separate G 15 kN/m up. Least R1 = R2 = 1.0 x 30 + 1.35 x (-45) = -30.75 kN
// (both at 1.0 gave -15, an uplift a third of this). Under 6.10a and 6.10b the
// uplift is at most 1.0 x 30 - 1.35 x 45 as well, so the value stands for
// either expression.
TEST_F(CombinationsTest, APermanentLoadActingUpwardLowersTheLeastReactionAtItsUnfavourableFactor) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('U', duDead, "Lift", "-15"));
  list.RedoAll();
  EXPECT_NEAR(list.R1FactMin(), -30.75, 30.75 * kTol);
  EXPECT_NEAR(list.R2FactMin(), -30.75, 30.75 * kTol);
}

// Wind uplift is a variable load that relieves: the analysis takes its
// negative part as nought, but the least reaction a bearing is checked for
// lifts by it at gamma_Q. 6 m span, G 1 kN/m and wind -3 kN/m: least R1 =
// R2 = 1.0 x 3 + 1.5 x (-9) = -10.5 kN (the wind dropped, it read +3).
TEST_F(CombinationsTest, WindUpliftLowersTheLeastReactionAtGammaQ) {
  list.AddLoad(Rec('U', duDead, "Roof", "1"));
  list.AddLoad(Rec('U', duQW, "Wind", "-3"));
  list.RedoAll();
  EXPECT_NEAR(list.R1FactMin(), -10.5, 10.5 * kTol);
  EXPECT_NEAR(list.R2FactMin(), -10.5, 10.5 * kTol);
}

// The least design reaction takes each load unfavourable where it lifts the
// support and favourable where it holds it down (permanent at gamma_G,inf =
// 1.0, variable at 0), under 6.10 or the less of 6.10a and 6.10b.
TEST_F(CombinationsTest, LeastDesignReactionOfEachLoad) {
  struct Case {
    const char* name;
    std::vector<TBeamLoadRec> loads;
    double r1610, r1610ab;
  };
  const Case cases[] = {
      // G 1 kN/m and wind uplift -3 kN/m (a relieving variable load, which
      // the analysis takes as nought): 1.0 x 3 - 1.5 x 9 = -10.5; 6.10a
      // 3 - 1.5 x 0.5 x 9 = -3.75, 6.10b 3 - 13.5 = -10.5.
      {"wind uplift", {Rec('U', duDead, "G", "1"), Rec('U', duQW, "Wind", "-3")}, -10.5, -10.5},
      // A permanent -2 kN/m lifts at gamma_G,sup: 1.35 x -6 = -8.1; 6.10b
      // 0.925 x 1.35 x -6 = -7.4925, so 6.10a's -8.1 is the less.
      {"permanent reversed", {Rec('U', duDead, "Lift", "-2")}, -8.1, -8.1},
      // 10 kN imposed at 7 m lifts R1 by 10 x (6 - 7)/6 = -1.6667: 1.5 x
      // -1.6667 = -2.5 (6.10b; 6.10a 1.05 x -1.6667 = -1.75); the slab's 30
      // kN holds it down at 1.0: 27.5.
      {"imposed on the RH cantilever",
       {Rec('U', duDead, "Slab", "10"), Rec('P', duQA, "Balcony", "10", "7")},
       27.5,
       27.5},
      // Imposed on the span holds R1 down: at 0.
      {"imposed on the span", {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "5")}, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBeamLoadList l;
    l.SetSpan(6);
    for (const TBeamLoadRec& r : c.loads) l.AddLoad(r);
    l.RedoAll();
    ProjectInfo.UseEq = ueq610;
    EXPECT_NEAR(l.LeastDesignReaction(1), c.r1610, std::fabs(c.r1610) * kTol);
    ProjectInfo.UseEq = ueq610ab;
    EXPECT_NEAR(l.LeastDesignReaction(1), c.r1610ab, std::fabs(c.r1610ab) * kTol);
  }
}

TEST_F(CombinationsTest, TotalCategoryCountsWholeInTheCharacteristicAndLeastReactions) {
  list.AddLoad(Rec('P', duTotal, "Column", "12", "7.5"));
  list.RedoAll();
  // R1 = 12 x (6 - 7.5) / 6 = -3, R2 = 15. A total is a variable action
  // (psi0 1.0): where it lifts R1 it takes gamma_Q, 1.5 x -3 = -4.5.
  EXPECT_NEAR(list.R1FactMin(), -4.5, kTol * 4.5) << "unfavourable at 1.5";
  EXPECT_NEAR(list.R1UnfAllLoads(), -3, kTol * 3);
  EXPECT_NEAR(list.R2UnfAllLoads(), 15, kTol * 15);
  EXPECT_NEAR(list.GetReactR1(eqNoFactor), 0, kTol) << "imposed: its RH part left out";
  EXPECT_NEAR(list.R2FactMin(), 0, kTol);
}

TEST_F(CombinationsTest, CantileverRootValuesPerCombination) {
  list.AddLoad(Rec('P', duDead, "Wall", "10", "-1.5"));
  list.AddLoad(Rec('P', duQA, "Crowd", "4", "-1"));
  list.AddLoad(Rec('P', duDead, "Edge", "8", "7.5"));
  list.RedoAll();
  // LH: dead -15 kNm and -10 kN, imposed -4 kNm and -4 kN.
  EXPECT_NEAR(list.GetRootBMLHCant(eqNoFactor), -19, 19 * kTol);
  EXPECT_NEAR(list.GetRootBMLHCant(eq610), 1.35 * -15 + 1.5 * -4, 30 * kTol);
  EXPECT_NEAR(list.GetRootBMLHCant(eq610a), 1.35 * -15 + 1.05 * -4, 30 * kTol);
  EXPECT_NEAR(list.GetRootBMLHCant(eq610b), 1.24875 * -15 + 1.5 * -4, 30 * kTol);
  EXPECT_NEAR(list.GetRootSFLHCant(eq610), 1.35 * -10 + 1.5 * -4, 30 * kTol) << "negative on the LH side";
  // RH: (6 - 7.5) x 8 = -12 kNm, 8 kN.
  EXPECT_NEAR(list.GetRootBMRHCant(eq610), 1.35 * -12, 20 * kTol);
  EXPECT_NEAR(list.GetRootSFRHCant(eqNoFactorAllLoads), 8, 8 * kTol);
  EXPECT_NEAR(list.GetRootSFRHCant(eq610b), 1.24875 * 8, 10 * kTol);
}

TEST_F(CombinationsTest, ReactionsByCategory) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.AddLoad(Rec('P', duQA, "Floor", "12", "2"));
  list.AddLoad(Rec('P', duQS, "Snow", "6", "3"));
  list.RedoAll();
  TDurValueArray r1, r2;
  list.FillReacts(1, r1);
  list.FillReacts(2, r2);
  EXPECT_NEAR(r1.GetDurVal(duDead), 30, 30 * kTol);
  EXPECT_NEAR(r1.GetDurVal(duQA), 8, 8 * kTol);  // 12 x 4 / 6
  EXPECT_NEAR(r1.GetDurVal(duQS), 3, 3 * kTol);
  EXPECT_NEAR(r2.GetDurVal(duQA), 4, 4 * kTol);
  EXPECT_EQ(r2.GetDurVal(duQB), 0);
  // The array adds: a second fill doubles.
  list.FillReacts(1, r1);
  EXPECT_NEAR(r1.GetDurVal(duDead), 60, 60 * kTol);
}

TEST_F(CombinationsTest, PointLoadsAtAPosition) {
  list.AddLoad(Rec('P', duDead, "a", "5", "3"));
  list.AddLoad(Rec('P', duQA, "b", "7", "3.00048828125"));    // 3 + 2^-11: within 0.5 mm
  list.AddLoad(Rec('P', duDead, "c", "11", "3.0009765625"));  // 3 + 2^-10: outside
  list.AddLoad(Rec('U', duDead, "u", "10"));
  list.AddLoad(Rec('P', duDead, "d", "13", "0.0005"));
  list.RedoAll();
  EXPECT_FLOAT_EQ(list.PLDeadAt(3), 5);
  EXPECT_FLOAT_EQ(list.PLLiveAt(3), 7);
  EXPECT_FLOAT_EQ(list.PLDeadAt(3.0009765625f), 11);
  EXPECT_FLOAT_EQ(list.PLDeadAt(0), 0) << "0.5 mm away does not count";
  EXPECT_FLOAT_EQ(list.PLDeadAt(0.0004f), 13) << "0.1 mm away counts";
}

TEST_F(CombinationsTest, BroughtForwardLoadCountsThroughItsChildLoads) {
  // The parent stands for a reaction brought forward, split by category in
  // its child list: 10 kN dead and 6 kN QA at 3 m.
  FakeBF* parent = AddFakeBF(list);
  ASSERT_NE(parent, nullptr);
  list.RedoAll();

  EXPECT_NEAR(list.GetReactR1(eq610), 1.35 * 5 + 1.5 * 3, 12 * kTol);
  EXPECT_NEAR(list.GetReactR1(eq610a), 1.35 * 5 + 1.05 * 3, 12 * kTol);
  EXPECT_NEAR(list.GetReactR2Dead(eq610), 1.35 * 5, 7 * kTol);
  EXPECT_NEAR(list.GetReactR2Live(eqNoFactor), 3, 3 * kTol);
  EXPECT_NEAR(list.TotLoad(eq610), 1.35 * 10 + 1.5 * 6, 23 * kTol);
  EXPECT_NEAR(list.R1UnfAllLoads(), 8, 8 * kTol);
  TDurValueArray r1;
  list.FillReacts(1, r1);
  EXPECT_NEAR(r1.GetDurVal(duDead), 5, 5 * kTol);
  EXPECT_NEAR(r1.GetDurVal(duQA), 3, 3 * kTol);
  EXPECT_FLOAT_EQ(list.PLDeadAt(3), 10);
  EXPECT_FLOAT_EQ(list.PLLiveAt(3), 6);
  // The least reactions count a reaction brought forward too, through its
  // child loads: 1.0 x 5 (dead, pushing) + 0 x 3 (variable, favourable) = 5 kN
  // at R1, and the same at R2 (a reaction brought forward that lifts would
  // otherwise be lost).
  EXPECT_NEAR(list.R1FactMin(), 5, 5 * kTol);
  EXPECT_NEAR(list.R2FactMin(), 5, 5 * kTol);
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace

// A permanent load that lifts a cantilever adds to the span's sagging, which
// the span takes at gamma_G,inf, not at its unfavourable factor: the sheets
// state it. Only such a lift on a cantilever of a member with a span counts;
// wind lifting a cantilever the span takes at gamma_Q where it adds, and loads
// that push, or lift only the span, do not count. 6 m span, G 2 kN/m over it
// throughout.
TEST_F(CombinationsTest, WhichLoadsLiftACantilever) {
  struct Case {
    const char* name;
    std::vector<TBeamLoadRec> loads;
    bool lifts;
  };
  const Case cases[] = {
      {"wind lifting the RH cantilever", {Rec('P', duQW, "Wind", "-3", "7")}, false},
      {"wind lifting the LH cantilever", {Rec('P', duQW, "Wind", "-3", "-1")}, false},
      {"permanent load lifting the LH cantilever", {Rec('P', duDead, "Lift", "-3", "-1")}, true},
      {"permanent load lifting the RH cantilever", {Rec('P', duDead, "Lift", "-3", "7")}, true},
      {"wind lifting the span, a cantilever loaded down",
       {Rec('P', duQW, "Wind", "-3", "3"), Rec('P', duDead, "Wall", "1", "7")},
       false},
      {"imposed load down on the cantilever", {Rec('P', duQA, "Balcony", "3", "7")}, false},
      {"permanent load down on the cantilever", {Rec('P', duDead, "Wall", "3", "7")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBeamLoadList l;
    l.SetSpan(6);
    l.AddLoad(Rec('U', duDead, "G", "2"));
    for (const TBeamLoadRec& r : c.loads) l.AddLoad(r);
    l.RedoAll();
    EXPECT_EQ(PermanentLoadLiftsACantilever(l), c.lifts);
  }
}
