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
#include "loads/loads_test_support.h"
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

// w = kg/m x 9.81 / 1000 kN/m, the member's own weight to 0.00001 kN/m, not
// rounded up to a coarser step (more own weight than the member has is
// unsafe where it holds the member down); only ever raised.
TEST_F(LoadMaintenanceTest, SectionWeightRaisesTheOwnWeight) {
  struct Case {
    float kgm;
    const char* before;
    bool raised;
    const char* after;
  };
  const std::vector<Case> cases = {
      {45.0f, "0.1", true, "0.44145"},       // 45 x 9.81/1000 = 0.44145 (it was 0.45)
      {45.0f, "0.5", false, "0.5"},          // already heavier
      {51.02f, "0.1", true, "0.50051"},      // 0.5005062 (it was 0.55)
      {45.0f, "0.44145", false, "0.44145"},  // equal: unchanged
      {45.0f, "0.45", false, "0.45"},        // a heavier one typed stays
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

TEST_F(LoadMaintenanceTest, CantileverOwnWeightIsCreatedAtTheFront) {
  list.SetSpan(0);
  list.AddLoad(Rec('P', duQA, "Tip", "5", "2"));
  list.RedoAll();
  TCustomBeamLoad* ow = list.OWLoad(true);
  ASSERT_NE(ow, nullptr);
  EXPECT_NE(dynamic_cast<TCantLoadOW*>(ow), nullptr);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetLoad(0), ow);
  EXPECT_EQ(ow->LdName(), "o.w.");
  EXPECT_EQ(ow->Ld1XP(), "0.1");
  EXPECT_EQ(ow->FromXP(), "0");
  EXPECT_EQ(ow->ThruXP(), FloatToStrMax3DP(list.MaxThru()));
}

TEST_F(LoadMaintenanceTest, OwnWeightIsRepairedInPlace) {
  TCustomBeamLoad* ld = list.AddLoad(Rec('O', duDead, "o.w.", "", "0", "", "L"));
  ASSERT_NE(ld, nullptr);
  ld->SetDur(duQA);
  ld->SetLdName("Self weight");
  ld->SetLd2XP("3");
  ld->SetFromXP("1");
  ld->SetThruXP("2");
  EXPECT_EQ(list.OWLoad(false), ld);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(ld->Dur(), duDead);
  EXPECT_EQ(ld->LdName(), "o.w.");
  EXPECT_EQ(ld->Ld1XP(), "0.1");  // empty: the default
  EXPECT_EQ(ld->Ld2XP(), "");
  EXPECT_EQ(ld->FromXP(), "0");
  EXPECT_EQ(ld->ThruXP(), "L");
}

// The default text is typed in the user's format so that it evaluates as 0.1.
TEST_F(LoadMaintenanceTest, DefaultOwnWeightReadsUnderBothSeparators) {
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    SCOPED_TRACE(sep);
    list.ZapLoads();
    EXPECT_NEAR(list.OWLoadkNm(), 0.1, 1e-7);
    EXPECT_EQ(list.OWLoad(false)->Ld1XP(), Num("0.1"));
  }
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(ui.corrections.empty());
}

// A section choice on a list without an own weight makes one, then raises it.
TEST_F(LoadMaintenanceTest, SectionWeightCreatesAMissingOwnWeight) {
  list.AddLoad(Rec('U', duDead, "Slab", "2"));
  list.RedoAll();
  EXPECT_TRUE(list.SetOWkgm(45.0f));
  ASSERT_EQ(list.Count(), 2);
  TCustomBeamLoad* ow = list.OWLoad(false);
  ASSERT_NE(ow, nullptr);
  // 45 x 9.81/1000 = 0.44145 kN/m.
  EXPECT_EQ(ow->Ld1XP(), "0.44145");
  EXPECT_FALSE(ow->Edited());
  EXPECT_NEAR(ow->Ld1Val(), 0.44145, 1e-6);
}

// A stale own weight of the other shape standing before a current one is
// dropped, and no second own weight is made: the beam would carry it twice.
TEST_F(LoadMaintenanceTest, StaleOwnWeightBeforeACurrentOneLeavesOne) {
  list.SetSpan(0);
  list.AddLoad(Rec('O', duDead, "o.w.", "0.3", "0", "", "2"));
  list.SetSpan(4);
  TCustomBeamLoad* current = list.AddLoad(Rec('O', duDead, "o.w.", "0.6", "0", "", "L"));
  ASSERT_NE(dynamic_cast<TCantLoadOW*>(list.GetLoad(0)), nullptr);
  ASSERT_NE(dynamic_cast<TBeamLoadOW*>(current), nullptr);
  for (bool create : {false, true}) {
    EXPECT_EQ(list.OWLoad(create), current);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(current->Ld1XP(), "0.6");
  }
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
  // Every occurrence in either value text; the load is marked edited even
  // when nothing was replaced.
  {
    TBeamLoadList l;
    l.SetSpan(6);
    TCustomBeamLoad* ld = l.AddLoad(Rec('V', duQA, "B/F", "#3R1+#3R2", "1", "#3R2", "2"));
    ASSERT_NE(ld, nullptr);
    EXPECT_TRUE(l.Renumber(3, 12));
    EXPECT_EQ(ld->Ld1XP(), "#12R1+#12R2");
    EXPECT_EQ(ld->Ld2XP(), "#12R2");
    ld->SetEdited(false);
    EXPECT_FALSE(l.Renumber(7, 8));
    EXPECT_TRUE(ld->Edited());
    // Without a reference the load is left alone.
    TCustomBeamLoad* plain = l.AddLoad(Rec('P', duQA, "P", "4", "2"));
    plain->SetEdited(false);
    EXPECT_FALSE(l.Renumber(20, 21));
    EXPECT_FALSE(plain->Edited());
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

// The items a list brings forward from: only a value that is a reaction
// reference names one, whatever else a text holds.
TEST_F(LoadMaintenanceTest, SourcesAreTheReactionReferencesOfTheValues) {
  list.AddLoad(Rec('P', duQA, "B/F", "#3R2", "2"));
  list.AddLoad(Rec('P', duQA, "plain", "4", "2"));
  list.AddLoad(Rec('P', duQA, "spaced", " #5R1", "2"));
  list.AddLoad(Rec('V', duQA, "second", "1", "0", "#13r1", "4"));
  list.AddLoad(Rec('P', duQA, "no number", "#R1", "2"));
  list.AddLoad(Rec('P', duQA, "no reaction", "#7", "2"));
  std::vector<int> ids;
  list.ListSources(ids);
  EXPECT_EQ(ids, (std::vector<int>{3, 13}));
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

  // An upward load counts by its size: 4 / (12 + 4). (Permanent: an upward
  // imposed load relieves and is taken as nought.)
  list.ZapLoads();
  list.AddLoad(Rec('U', duDead, "Slab", "2"));
  list.AddLoad(Rec('P', duDead, "Prop", "-4", "2"));
  list.RedoAll();
  EXPECT_NEAR(list.PLpercent(), 25.0, 1e-4);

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
  // Re-derived: the ends now lie on the span's supports.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(list.GetLoad(i)->Edited()) << i;
  EXPECT_EQ(list.GetLoadFrom(0), 0.0f);
  EXPECT_EQ(list.GetLoadThru(0), 4.0f);
  EXPECT_TRUE(ui.corrections.empty());

  // A point load has one position: off either end, it is moved to that
  // support, and no cantilever is left.
  {
    TBeamLoadList pl;
    pl.SetSpan(4);
    pl.AddLoad(Rec('P', duQA, "Tip", "5", "5"));
    pl.AddLoad(Rec('P', duQA, "Root", "-1", "-1"));
    pl.RedoAll();
    ASSERT_EQ(pl.RHCantLen(), 1.0f);
    ASSERT_EQ(pl.LHCantLen(), 1.0f);
    EXPECT_TRUE(pl.RemoveCants());
    pl.RedoAll();
    struct End {
      const char* fromXP;
      float at;
    };
    const End ends[2] = {{"L {! changed}", 4}, {"0 {! changed}", 0}};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(pl.GetLoad(i)->FromXP(), ends[i].fromXP);
      EXPECT_EQ(pl.GetLoadFrom(i), ends[i].at);
      EXPECT_EQ(pl.GetLoadThru(i), ends[i].at);
    }
    EXPECT_EQ(pl.RHCantLen(), 0.0f);
    EXPECT_EQ(pl.LHCantLen(), 0.0f);
    EXPECT_FALSE(pl.RemoveCants());
  }

  // Loads wholly on a cantilever end at its support, with no load left on
  // the member and no cantilever: neither end is left off the span, and no
  // reversed load is swapped back onto it.
  {
    TBeamLoadList off;
    off.SetSpan(4);
    off.AddLoad(Rec('R', duQA, "Tip", "2", "4.5", "", "5.5"));
    off.AddLoad(Rec('R', duQA, "Root", "2", "-2", "", "-1"));
    off.AddLoad(Rec('V', duQA, "V", "2", "-2", "3", "-1"));
    off.RedoAll();
    ASSERT_EQ(off.RHCantLen(), 1.5f);
    ASSERT_EQ(off.LHCantLen(), 2.0f);
    EXPECT_TRUE(off.RemoveCants());
    off.RedoAll();
    const char* ends[3] = {"L {! changed}", "0 {! changed}", "0 {! changed}"};
    const float at[3] = {4, 0, 0};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(off.GetLoad(i)->FromXP(), ends[i]);
      EXPECT_EQ(off.GetLoad(i)->ThruXP(), ends[i]);
      EXPECT_EQ(off.GetLoadFrom(i), at[i]);
      EXPECT_EQ(off.GetLoadThru(i), at[i]);
    }
    EXPECT_EQ(off.RHCantLen(), 0.0f);
    EXPECT_EQ(off.LHCantLen(), 0.0f);
    EXPECT_EQ(off.R1UnfAllLoads(), 0.0f);
    EXPECT_EQ(off.R2UnfAllLoads(), 0.0f);
    EXPECT_TRUE(ui.boxes.empty());  // no "positions have been swapped"
  }

  TBeamLoadList inner;
  inner.SetSpan(4);
  inner.AddLoad(Rec('R', duQA, "Inner", "2", "1", "", "3"));
  inner.RedoAll();
  EXPECT_FALSE(inner.RemoveCants());
}

}  // namespace
