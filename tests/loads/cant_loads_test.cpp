// Loads on a cantilever-only member (span 0, fixed at x = 0) against closed
// forms, working stated beside each case.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/settings.h"
#include "loads/cant_loads.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "model/kq_xml.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"

namespace {

using loadstest::Rec;

using testenv::Single;
constexpr double Strips = 1e-3;  // 0.1 %: the 120-strip sums

// A number text in the local format.
std::string Num(const std::string& Dotted) {
  std::string s = Dotted;
  for (char& c : s)
    if (c == '.') c = platform::Locale().DecimalSeparator;
  return s;
}

class CantLoadsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetBeamLoadKinds();
    list.SetOwnerId(4);
    list.SetSpan(0);
  }
  void TearDown() override {
    ResetBeamLoadKinds();
    ResetSettings();
  }
  TCustomBeamLoad* Add(const TBeamLoadRec& r) {
    TCustomBeamLoad* ld = list.AddLoad(r);
    EXPECT_NE(ld, nullptr);
    return ld;
  }

  platform::ScriptedInteraction ui;
  TBeamLoadList list;
};

// UDL w from a to the free end c. Root moment -w (c-a)(c+a)/2; tip term
// w/24 (3c^4 - 4a^3 c + a^4) (a = 0: w c^4 / 8, exact in the code).
TEST_F(CantLoadsTest, UniformLoadAgainstClosedForms) {
  struct Case {
    const char* w;
    const char* a;
    const char* c;
    double W, root, tip, tol;
  };
  const std::vector<Case> cases = {
      // 5 x 3 = 15 kN; -15 x 1.5 = -22.5; 15 x 27 / 8 = 50.625
      {"5", "0", "3", 15, -22.5, 50.625, Single},
      // 5 x 2.5 = 12.5; -12.5 x 1.75 = -21.875; 5/24 (243 - 1.5 + 0.0625) = 50.3255
      {"5", "0.5", "3", 12.5, -21.875, 5.0 / 24 * (243 - 1.5 + 0.0625), Strips},
      // 2 x 1.5 = 3; -3 x 3.25 = -9.75; 2/24 (3 x 256 - 4 x 15.625 x 4 + 39.0625) = 59.0885
      {"2", "2.5", "4", 3, -9.75, 2.0 / 24 * (768 - 250 + 39.0625), Strips},
  };
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.a) + " .. " + k.c + " sep " + sep);
      list.ZapLoads();
      TCustomBeamLoad* ld = Add(Rec('R', duDead, "Roof", Num(k.w), Num(k.a), "", Num(k.c)));
      ASSERT_NE(dynamic_cast<TCantLoadRL*>(ld), nullptr);
      list.RedoAll();
      EXPECT_REL(list.RHCantLen(), std::stod(std::string(k.c)), Single);
      EXPECT_REL(list.GetReactR1(eqNoFactorAllLoads), k.W, Single);
      EXPECT_EQ(list.GetReactR2(eqNoFactorAllLoads), 0.0f);
      EXPECT_REL(list.RHCantMaxBMUnf().LdValue, k.root, Single);
      EXPECT_REL(ld->BMat(0, eqNoFactor), k.root, Single);
      EXPECT_REL(list.RHCantDefTotal(), k.tip, k.tol);
      EXPECT_REL(ld->ReactR1(eq610), 1.35 * k.W, Single);
    }
  }
  EXPECT_TRUE(ui.boxes.empty());
}

// Point load P at a; the deflection at x: x < a: P x^2 (3a - x)/6; x = a:
// P a^3/3; x > a: P a^3/3 + P a^2/2 (x - a).
TEST_F(CantLoadsTest, PointLoadAgainstClosedForms) {
  TCustomBeamLoad* ld = Add(Rec('P', duDead, "Post", "10", "2"));
  ASSERT_NE(dynamic_cast<TCantLoadPL*>(ld), nullptr);
  list.RedoAll();
  const struct {
    float x;
    double d;
  } at[] = {{3, 10.0 * 8 / 3 + 10.0 * 4 / 2 * 1},  // 46.667
            {2, 10.0 * 8 / 3},                     // 26.667
            {1, 10.0 * 1 * 5 / 6},                 // 8.333
            {0, 0}};
  for (const auto& k : at) EXPECT_REL(ld->LdRHCantLoadRHCantDef(k.x), k.d, Single) << k.x;
  // Root moment -P a exactly at the root; (x - a) P just beyond it.
  EXPECT_REL(ld->BMat(0, eqNoFactor), -20.0, Single);
  EXPECT_REL(ld->BMat(0.001f, eqNoFactor), (0.001 - 2) * 10, 1e-5);
  EXPECT_EQ(ld->BMat(-0.5f, eqNoFactor), 0.0f);
  EXPECT_EQ(ld->BMat(2.5f, eqNoFactor), 0.0f);
  EXPECT_REL(ld->RawSFRHCantLoadOnly(1), 10.0, Single);
  EXPECT_EQ(ld->RawSFRHCantLoadOnly(2.5f), 0.0f);

  // At the tip of the member: root moment Pc, tip P c^3 / 3 (c = 3 m: 30, 90).
  list.ZapLoads();
  Add(Rec('P', duQA, "Tip", "10", "3"));
  list.RedoAll();
  EXPECT_REL(list.RHCantMaxBMUnf().LdValue, -30.0, Single);
  EXPECT_REL(list.RHCantDefTotal(), 90.0, Single);
  EXPECT_REL(list.RHCantDefLive(), 90.0, Single);
  EXPECT_REL(list.GetReactR1(eq610), 15.0, Single);  // imposed: 1.5 x 10
}

// The unfactored reaction of a cantilever alone takes every load: nothing on
// the member can relieve R1. 3 m cantilever, 6 kN/m dead over its length
// (6 x 3 = 18 kN) and a 10 kN imposed tip load: R1 = 18 + 10 = 28 kN
// unfactored; 6.10: 1.35 x 18 + 1.5 x 10 = 39.3 kN; the dead and live parts
// 18 and 10 kN.
TEST_F(CantLoadsTest, UnfactoredReactionOfACantileverAloneTakesEveryLoad) {
  Add(Rec('R', duDead, "Slab", "6", "0", "", "3"));
  Add(Rec('P', duQA, "Tip", "10", "3"));
  list.RedoAll();
  struct Case {
    const char* what;
    float got;
    double expected;
  };
  const Case cases[] = {
      {"eqNoFactor", list.GetReactR1(eqNoFactor), 28.0},
      {"eqNoFactorAllLoads", list.GetReactR1(eqNoFactorAllLoads), 28.0},
      {"R1UnfAllLoads", list.R1UnfAllLoads(), 28.0},
      {"R1UnfAllDeadLoads", list.R1UnfAllDeadLoads(), 18.0},
      {"R1UnfAllLiveLoads", list.R1UnfAllLiveLoads(), 10.0},
      {"eq610", list.GetReactR1(eq610), 39.3},
  };
  for (const Case& c : cases) EXPECT_REL(c.got, c.expected, Single) << c.what;
}

// Varying load on 0..c: rising to w at the tip: W = wc/2 at 2c/3, tip
// 11 w c^4 / 120; falling from w at the root: at c/3, tip w c^4 / 30.
TEST_F(CantLoadsTest, VaryingLoadAgainstClosedForms) {
  struct Case {
    const char *w1, *w2;
    double W, xbar, tip;
  };
  const std::vector<Case> cases = {
      {"0", "6", 9, 2, 11.0 * 6 * 81 / 120},  // 44.55
      {"6", "0", 9, 1, 6.0 * 81 / 30},        // 16.2
      {"4", "4", 12, 1.5, 4.0 * 81 / 8},      // uniform: 40.5
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.w1) + " to " + k.w2);
    list.ZapLoads();
    TCustomBeamLoad* ld = Add(Rec('V', duDead, "Wedge", k.w1, "0", k.w2, "3"));
    ASSERT_NE(dynamic_cast<TCantLoadVL*>(ld), nullptr);
    list.RedoAll();
    EXPECT_REL(ld->LdRHCantLoadUnf(), k.W, Single);
    EXPECT_REL(ld->LdRHCantLoadActsAt(), k.xbar, Single);
    EXPECT_REL(list.GetReactR1(eqNoFactorAllLoads), k.W, Single);
    EXPECT_REL(ld->BMat(0, eqNoFactor), -k.W * k.xbar, Single);
    EXPECT_REL(ld->RawSFRHCantLoadOnly(0), k.W, Single);
    EXPECT_REL(list.RHCantDefTotal(), k.tip, Strips);
  }
  // Intensity at mid-length of 0 -> 6: 3 kN/m; load between 0 and 1.5: 2.25 kN.
  list.ZapLoads();
  TCustomBeamLoad* ld = Add(Rec('V', duDead, "Wedge", "0", "0", "6", "3"));
  list.RedoAll();
  EXPECT_REL(ld->DistLoadAt(1.5f, AllLoadDurs, eqNoFactor), 3.0, Single);
  EXPECT_REL(ld->DistLoadAt(1.5f, AllLoadDurs, eq610), 1.35 * 3.0, Single);
  EXPECT_EQ(ld->DistLoadAt(3.5f, AllLoadDurs, eqNoFactor), 0.0f);
  EXPECT_REL(ld->LdUnfLoadBetween(0, 1.5f), 2.25, Single);
}

TEST_F(CantLoadsTest, EveryKindGivesItsTotalAsR1) {
  list.AddLoad(Rec('O', duDead, "", "0.5", "0", "", "2"));
  list.AddLoad(Rec('R', duQA, "Floor", "2", "0", "", "2"));
  list.AddLoad(Rec('V', duQB, "Wall", "1", "0", "3", "2"));
  list.AddLoad(Rec('P', duQC, "Post", "7", "2"));
  ASSERT_EQ(list.Count(), 4);
  EXPECT_NE(dynamic_cast<TCantLoadOW*>(list.GetLoad(0)), nullptr);
  EXPECT_TRUE(list.GetLoad(0)->IsOWLoad());
  list.RedoAll();
  const double W[] = {1.0, 4.0, 4.0, 7.0};
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    TCustomBeamLoad* ld = list.GetLoad(i);
    const double w = W[i];
    sum += w;
    EXPECT_REL(ld->ReactR1(eqNoFactorAllLoads), w, Single) << i;
    EXPECT_EQ(ld->ReactR2(eqNoFactorAllLoads), 0.0f);
    EXPECT_EQ(ld->ReactR1(eqFactored), 0.0f);
    EXPECT_EQ(ld->HoggingSpanBMat(1, eq610), 0.0f);
    EXPECT_EQ(ld->LdR2comp(), 0.0f);
  }
  EXPECT_REL(list.GetReactR1(eqNoFactorAllLoads), sum, Single);
  // Dead 1.35, imposed 1.5 in 6.10; 6.10b takes 0.925 x 1.35 for the dead.
  EXPECT_REL(list.GetLoad(0)->ReactR1(eq610b), 1.24875, Single);
  EXPECT_REL(list.GetLoad(1)->ReactR1(eq610b), 6.0, Single);
}

TEST_F(CantLoadsTest, FullSpanUDLBecomesAPartUDL) {
  TCustomBeamLoad* ld = list.AddLoad(Rec('U', duDead, "Deck", "3"));
  ASSERT_NE(dynamic_cast<TCantLoadRL*>(ld), nullptr);
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].Line1, "Please enter UDL on cantilever as a part UDL");
  EXPECT_EQ(ld->FromXP(), "0 ?");
  EXPECT_EQ(ld->ThruXP(), "L ?");
  EXPECT_EQ(ld->Data().TypChr, 'R');
}

TEST_F(CantLoadsTest, BlankAndNegativePositionsAreMarkedAndReported) {
  TCustomBeamLoad* ld = Add(Rec('R', duDead, "Ledge", "2", "-1", "", "2"));
  list.RedoAll();
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].Title, "Invalid load position");
  EXPECT_EQ(ui.boxes[0].Text, "Ledge:  negative load start positions not valid for cantilevers");
  EXPECT_EQ(ui.boxes[0].Footer, "Item 4");
  EXPECT_EQ(ld->FromXP(), "? 0");

  ui.boxes.clear();
  list.ZapLoads();
  ld = Add(Rec('V', duDead, "Slope", "1", "", "2", "2"));
  list.RedoAll();
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].Text, "Slope: Cantilever VL start position not entered: taken as 0");
  EXPECT_EQ(ld->FromXP(), "0 ?");
}

// Each kind's repairs of its positions: the text it is left with, the box and
// the value taken.
TEST_F(CantLoadsTest, PositionRepairsOfEveryKind) {
  struct Case {
    TBeamLoadRec rec;
    const char* from;  // FromXP after the repair
    const char* thru;  // ThruXP after the repair ("" for a point load)
    const char* box;   // text of the first box
    float From, Thru;
  };
  const std::vector<Case> cases = {
      {Rec('P', duDead, "Post", "10", "-1"), "? 0", "",
       "Post:  negative load start positions not valid for cantilevers", 0, 0},
      // Swapped first (-1 .. 0), then the negative start is set to 0.
      {Rec('R', duDead, "Ledge", "2", "0", "", "-1"), "? 0", "0",
       "Ledge: start cannot be greater than end. Positions have been swapped", 0, 0},
      {Rec('R', duDead, "Ledge", "2", "-2", "", "-1"), "? 0", "? -1",
       "Ledge:  negative load start positions not valid for cantilevers", 0, 0},
      {Rec('V', duDead, "Slope", "1", "-2", "2", "-1"), "? 0", "? 0",
       "Slope:  negative load start positions not valid for cantilevers", 0, 0},
      {Rec('R', duDead, "Ledge", "2", "3", "", "1"), "1", "3",
       "Ledge: start cannot be greater than end. Positions have been swapped", 1, 3},
      // "L" is the span, 0 on this member.
      {Rec('R', duDead, "Ledge", "2", "0", "", " "), "0", "L ?",
       "Ledge: Part UDL end position not entered: taken as L", 0, 0},
      {Rec('V', duDead, "Slope", "1", "0", "2", ""), "0", "L ?",
       "Slope: Cantilever VL end position not entered: taken as L", 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.box);
    ui.boxes.clear();
    list.ZapLoads();
    TCustomBeamLoad* ld = Add(k.rec);
    ld->Redo();
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].Title, "Invalid load position");
    EXPECT_EQ(ui.boxes[0].Text, k.box);
    EXPECT_EQ(ui.boxes[0].Footer, "Item 4");
    EXPECT_EQ(ld->FromXP(), k.from);
    EXPECT_EQ(ld->ThruXP(), k.thru);
    EXPECT_EQ(ld->LdRHCantLoadFrom(), k.From);
    if (k.rec.TypChr != 'P') {
      EXPECT_EQ(ld->LdRHCantLoadThru(), k.Thru);
    }
  }
}

// Shears and moments inside a part-length load, against statics of the load
// beyond the point: 5 kN/m from 1 to 3 m (W = 10 kN at 2 m).
TEST_F(CantLoadsTest, UniformLoadInsideItsLength) {
  TCustomBeamLoad* ld = Add(Rec('R', duQA, "Floor", "5", "1", "", "3"));
  list.RedoAll();
  const struct {
    float x;
    double sf, bm;
  } at[] = {{0, 10, -20},         // all of it beyond: -10 x 2
            {0.5f, 10, -15},      // -10 x 1.5
            {2, 5, -2.5},         // 5 x 1 beyond, at 0.5 m: -5 x 1^2 / 2
            {2.5f, 2.5, -0.625},  // -5 x 0.5^2 / 2
            {3, 0, 0},           {3.5f, 0, 0}};
  for (const auto& k : at) {
    EXPECT_REL(ld->RawSFRHCantLoadOnly(k.x), k.sf, Single) << k.x;
    EXPECT_REL(ld->RawBMRHCantLoadOnly(k.x), k.bm, Single) << k.x;
  }
  EXPECT_REL(ld->BMat(2, eq610), 1.5 * -2.5, Single);
  EXPECT_REL(ld->DistLoadAt(1, AllLoadDurs, eqNoFactor), 5.0, Single);  // both ends included
  EXPECT_REL(ld->DistLoadAt(3, AllLoadDurs, eq610), 7.5, Single);
  EXPECT_EQ(ld->DistLoadAt(0.5f, AllLoadDurs, eqNoFactor), 0.0f);
  EXPECT_EQ(ld->DistLoadAt(2, TLoadDurs{duDead}, eqNoFactor), 0.0f);
  EXPECT_REL(ld->LdUnfLoadBetween(0, 2), 5.0, Single);
  EXPECT_REL(ld->LdUnfLoadBetween(2.5f, 4), 2.5, Single);
  EXPECT_EQ(ld->LdUnfLoadBetween(3.5f, 4), 0.0f);
  // Varying 0 -> 6 kN/m over 0..3 m: beyond 1.5 m lies (3 + 6)/2 x 1.5 = 6.75 kN.
  list.ZapLoads();
  ld = Add(Rec('V', duQA, "Wedge", "0", "0", "6", "3"));
  list.RedoAll();
  EXPECT_REL(ld->RawSFRHCantLoadOnly(1.5f), 6.75, Single);
  // Its moment at 1.5 m: -(3 x 1.5^2/2 + 3 x 1.5/2 x 1.0) = -5.625 kNm.
  EXPECT_REL(ld->RawBMRHCantLoadOnly(1.5f), -5.625, Single);
}

// A point load is permanent only in category G, and live in the imposed
// categories and B/F; one without a category is neither.
TEST_F(CantLoadsTest, PointLoadDeadAndLiveFlags) {
  const struct {
    TLoadDur dur;
    bool dead, live;
    double f610;
  } cases[] = {{duDead, true, false, 1.35},
               {duQA, false, true, 1.5},
               {duBF, false, true, 1.5},
               {duTotal, false, true, 1.5},
               {duNone, false, false, 1.5}};
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.dur));
    list.ZapLoads();
    TCustomBeamLoad* ld = Add(Rec('P', k.dur, "Post", "10", "2"));
    ld->Redo();
    EXPECT_EQ(ld->IsDead(), k.dead);
    EXPECT_EQ(ld->IsLive(), k.live);
    EXPECT_REL(ld->ReactR1(eq610), 10 * k.f610, Single);
  }
}

std::vector<std::string> AttributeNames(const TXmlNode& Node) {
  std::vector<std::string> names;
  for (int i = 0; i < Node.AttributeCount(); ++i) names.push_back(Node.AttributeName(i));
  return names;
}

TEST_F(CantLoadsTest, FileAttributesOfEachKind) {
  using Names = std::vector<std::string>;
  TKqXML doc("ROOT");
  const Names head = {"LoadType", "LoadClass", "Desc", "LoadXPw1"};
  auto with = [&head](const Names& more) {
    Names n = head;
    n.insert(n.end(), more.begin(), more.end());
    return n;
  };
  const struct {
    TBeamLoadRec rec;
    Names names;
  } cases[] = {
      {Rec('R', duQA, "Balcony", "2", "0.5", "", "3"), with({"LoadStartPos", "LoadEndPos"})},
      {Rec('O', duDead, "", "0.4", "0", "", "3"), with({"LoadStartPos", "LoadEndPos", "IsOWLoad"})},
      {Rec('V', duQH, "Roof", "1", "0", "2", "3"), with({"LoadStartPos", "LoadXPw2", "LoadEndPos"})},
      {Rec('P', duDead, "Parapet", "3", "3"), with({"LoadStartPos"})},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.rec.TypChr);
    TCustomBeamLoad* ld = Add(k.rec);
    list.RedoAll();
    TXmlNode node = doc.Root().NodeNew("LOAD_" + std::to_string(++n));
    ld->XMLSaveToNode(node);
    EXPECT_EQ(AttributeNames(node), k.names);
  }
  // A point load without a value is read as undefined, without a message.
  TXmlNode empty = doc.Root().NodeNew("LOAD_9");
  empty.AttributeAdd("LoadType", "P");
  empty.AttributeAdd("LoadClass", "G");
  empty.AttributeAdd("Desc", "Gone");
  empty.AttributeAdd("LoadXPw1", "");
  empty.AttributeAdd("LoadStartPos", "2");
  TCustomBeamLoad* ld = Add(Rec('P', duDead, "", "1", "1"));
  ld->XMLReadFileNode(empty);
  EXPECT_EQ(ld->Data().TypChr, '-');
  EXPECT_EQ(ld->LdName(), "Gone");
  EXPECT_TRUE(ld->Edited());
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
