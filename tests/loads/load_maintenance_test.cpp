// The own-weight load, renumbering, references to other items, cantilevers
// removed, and the point-load questions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/cant_loads.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "loads_test_support.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"

namespace {

using loadstest::Rec;

std::string Num(const std::string& Dotted) {
  std::string s = Dotted;
  for (char& c : s)
    if (c == '.') c = platform::Locale().DecimalSeparator;
  return s;
}

class LoadMaintenanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetBeamLoadKinds();
    list.SetOwnerId(3);
    list.SetSpan(6);
  }
  void TearDown() override {
    ResetBeamLoadKinds();
    ResetSettings();
  }
  platform::ScriptedInteraction ui;
  TBeamLoadList list;
};

// w = ceiling(kg/m x 20 x 9.81 / 1000) / 20 kN/m, only ever raised.
TEST_F(LoadMaintenanceTest, SectionWeightRaisesTheOwnWeight) {
  struct Case {
    float kgm;
    const char* before;
    bool raised;
    const char* after;
  };
  const std::vector<Case> cases = {
      {45.0f, "0.1", true, "0.45"},    // 8.829 -> 9 -> 0.45
      {45.0f, "0.5", false, "0.5"},    // already heavier
      {51.02f, "0.1", true, "0.55"},   // 10.0101 -> 11 -> 0.55
      {45.0f, "0.45", false, "0.45"},  // equal: unchanged
  };
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    for (const Case& k : cases) {
      SCOPED_TRACE(std::to_string(k.kgm) + " " + k.before + " " + sep);
      list.ZapLoads();
      list.AddLoad(Rec('O', duDead, "o.w.", Num(k.before), "0", "", "L"));
      list.RedoAll();
      EXPECT_EQ(list.SetOWkgm(k.kgm), k.raised);
      TCustomBeamLoad* ow = list.OWLoad(false);
      ASSERT_NE(ow, nullptr);
      EXPECT_EQ(ow->Ld1XP(), Num(k.after));
      EXPECT_NEAR(list.OWLoadkNm(), std::stod(k.after), 1e-6);
    }
  }
}

TEST_F(LoadMaintenanceTest, OwnWeightIsCreatedOverTheExtentOfTheOtherLoads) {
  list.SetSpan(4);
  list.AddLoad(Rec('R', duQA, "Floor", "2", "-1", "", "5"));
  list.RedoAll();
  TCustomBeamLoad* ow = list.OWLoad(true);
  ASSERT_NE(ow, nullptr);
  EXPECT_NE(dynamic_cast<TBeamLoadOW*>(ow), nullptr);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(ow->LdName(), "o.w.");
  EXPECT_EQ(ow->Dur(), duDead);
  EXPECT_EQ(ow->Ld1XP(), "0.1");
  EXPECT_EQ(ow->FromXP(), FloatToStrMax3DP(-1));
  EXPECT_EQ(ow->ThruXP(), FloatToStrMax3DP(5));
  // Asked again: the same load, none added.
  EXPECT_EQ(list.OWLoad(true), ow);
  EXPECT_EQ(list.Count(), 2);

  TBeamLoadList plain;
  plain.SetSpan(5);
  EXPECT_EQ(plain.OWLoad(false), nullptr);
  TCustomBeamLoad* made = plain.OWLoad(true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->FromXP(), "0");
  EXPECT_EQ(made->ThruXP(), "L");
}

TEST_F(LoadMaintenanceTest, OwnWeightOfTheOtherShapeIsReplacedKeepingItsValue) {
  list.SetSpan(0);
  list.AddLoad(Rec('O', duDead, "o.w.", "0.3", "0", "", "2"));
  list.AddLoad(Rec('P', duDead, "Tip", "5", "2"));
  list.RedoAll();
  ASSERT_NE(dynamic_cast<TCantLoadOW*>(list.GetLoad(0)), nullptr);
  EXPECT_NE(dynamic_cast<TCantLoadOW*>(list.OWLoad(false)), nullptr);

  list.SetSpan(4);
  list.RedoAll();
  TCustomBeamLoad* ow = list.OWLoad(false);
  ASSERT_NE(ow, nullptr);
  EXPECT_NE(dynamic_cast<TBeamLoadOW*>(ow), nullptr);
  EXPECT_EQ(ow->Ld1XP(), "0.3");
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(LoadMaintenanceTest, RenumberingRewritesReferences) {
  struct Case {
    const char* xp;
    int oldId, newId;
    bool changed;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"#3R1", 3, 5, true, "#5R1"},  {"#3R1", 3, 0, true, "#?R1"}, {"#13R1", 3, 5, false, "#13R1"},
      {"#3R2", 3, 3, false, "#3R2"}, {"12", 3, 5, false, "12"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.xp);
    TBeamLoadList l;
    l.SetOwnerId(9);
    l.SetSpan(6);
    l.AddLoad(Rec('P', duQA, "B/F", k.xp, "2"));
    EXPECT_EQ(l.Renumber(k.oldId, k.newId), k.changed);
    EXPECT_EQ(l.GetLoad(0)->Ld1XP(), k.after);
  }
  // The owner's own number follows too.
  list.AddLoad(Rec('P', duQA, "P", "4", "2"));
  EXPECT_TRUE(list.Renumber(3, 8));
  EXPECT_EQ(list.OwnerId(), 8);
}

TEST_F(LoadMaintenanceTest, ReferencesToOtherItems) {
  list.AddLoad(Rec('P', duQA, "B/F", "#3R2", "2"));
  list.AddLoad(Rec('P', duQA, "B/F", "#13R2", "3"));
  list.GetLoad(0)->Redo();
  ASSERT_FALSE(list.GetLoad(0)->Edited());
  EXPECT_TRUE(list.UsesId(3));
  EXPECT_TRUE(list.GetLoad(0)->Edited());  // fetched again at the next analysis
  EXPECT_TRUE(list.UsesId(13));
  EXPECT_FALSE(list.UsesId(1));
  EXPECT_TRUE(list.GetLoad(0)->UsesId(3));
  EXPECT_FALSE(list.GetLoad(1)->UsesId(3));
  EXPECT_TRUE(list.CheckHash(1));  // "#1" anywhere: "#13R2"
  EXPECT_FALSE(list.CheckHash(2));
}

TEST_F(LoadMaintenanceTest, PointLoadShareAndPositions) {
  EXPECT_EQ(list.PLpercent(), 0.0f);
  list.AddLoad(Rec('U', duDead, "Slab", "2"));  // 12 kN on the span
  list.AddLoad(Rec('P', duQA, "P", "4", "2"));
  list.RedoAll();
  EXPECT_NEAR(list.PLpercent(), 25.0, 1e-4);  // 4 / 16
  EXPECT_TRUE(list.HasPLBetween(1, 3));
  EXPECT_TRUE(list.HasPLBetween(2, 2));
  EXPECT_FALSE(list.HasPLBetween(2.5f, 6));

  // A cantilever has no span loads.
  TBeamLoadList cant;
  cant.SetSpan(0);
  cant.AddLoad(Rec('P', duQA, "P", "4", "2"));
  cant.RedoAll();
  EXPECT_EQ(cant.PLpercent(), 0.0f);
}

TEST_F(LoadMaintenanceTest, RemovingCantileversMovesLoadEndsOntoTheSpan) {
  list.SetSpan(4);
  list.AddLoad(Rec('R', duQA, "Floor", "2", "-1", "", "5"));
  list.AddLoad(Rec('R', duQA, "Inner", "2", "1", "", "3"));
  list.RedoAll();
  EXPECT_TRUE(list.RemoveCants());
  EXPECT_EQ(list.GetLoad(0)->FromXP(), "0 {! changed}");
  EXPECT_EQ(list.GetLoad(0)->ThruXP(), "L {! changed}");
  EXPECT_EQ(list.GetLoad(1)->FromXP(), "1");
  EXPECT_EQ(list.GetLoad(1)->ThruXP(), "3");

  TBeamLoadList inner;
  inner.SetSpan(4);
  inner.AddLoad(Rec('R', duQA, "Inner", "2", "1", "", "3"));
  inner.RedoAll();
  EXPECT_FALSE(inner.RemoveCants());
}

}  // namespace
