// Deflection coefficients E*I*delta at mid-span and at the cantilever tips,
// split into permanent and imposed shares; limits from "L/360"-style texts;
// the decimals of the load table's deflection column.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "loads/load_list.h"
#include "loads/loads_test_support.h"

using namespace loadstest;

namespace {

constexpr double kTol = 2e-5;  // relative, Single precision

// A load on the span whose mid-span term is its value text, to set the
// coefficients exactly.
class DefLoad : public FakePL {
public:
  using FakePL::FakePL;
  static inline bool fail = false;
  void CalcLdSpanDefs() override {
    if (fail) throw std::runtime_error("boom");
    TCustomBeamLoad::CalcLdSpanDefs();
    fLdSpanLoadSpanDef = fLd1Val;
  }
};

class DeflectionsTest : public LoadsTest {
protected:
  void SetUp() override {
    LoadsTest::SetUp();
    DefLoad::fail = false;
    list.SetSpan(6);
    list.SetOwnerId(5);
  }
  void TearDown() override {
    DefLoad::fail = false;
    LoadsTest::TearDown();
  }
  void UseDefLoads() { SetBeamLoadCreator('R', false, &Make<DefLoad>); }
  TBeamLoadList list;
};

TEST_F(DeflectionsTest, PermanentUDLOnASixMetreSpan) {
  list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.RedoAll();
  // 5 w L^4 / 384 = 5 x 10 x 1296 / 384 = 168.75 kN m3.
  EXPECT_NEAR(list.SpanDefDead(), 168.75, 168.75 * kTol);
  EXPECT_EQ(list.SpanDefLive(), 0);
  EXPECT_NEAR(list.SpanDefTotal(), 168.75, 168.75 * kTol);
  // E 210000 N/mm2, I 8000 cm4: 168.75 x 10^8 / (210000 x 8000) = 10.045 mm.
  EXPECT_NEAR(list.SpanDefTotal() * 1e8 / (210000.0 * 8000.0), 10.0446, 1e-4);
}

TEST_F(DeflectionsTest, SharesAreRoundedOnlyWhenBothExceedOne) {
  UseDefLoads();
  struct Case {
    const char *dead, *live;
    float wantDead, wantLive;
  };
  const Case cases[] = {
      {"0.8", "3.456", 0.8f, 3.456f},    // dead not above 1
      {"2.344", "3.456", 2.34f, 3.46f},  // both rounded to 0.01
      {"2.125", "2.375", 2.12f, 2.38f},  // exact halves go to the even hundredth
      {"1", "5.555", 1.0f, 5.555f},      // 1 is not above 1
  };
  for (const Case& c : cases) {
    TBeamLoadList l;
    l.SetSpan(6);
    l.AddLoad(Rec('R', duDead, "g", c.dead, "3", "", "3"));
    l.AddLoad(Rec('R', duQB, "q", c.live, "3", "", "3"));
    l.RedoAll();
    EXPECT_FLOAT_EQ(l.SpanDefDead(), c.wantDead) << c.dead;
    EXPECT_FLOAT_EQ(l.SpanDefLive(), c.wantLive) << c.live;
    EXPECT_FLOAT_EQ(l.SpanDefTotal(), c.wantDead + c.wantLive) << c.dead;
  }
}

// Loads on a 6 m span with both cantilevers:
//   dead UDL 10 kN/m on the span: slopes w L^3 / 24 = 90 kN m2 at both ends,
//   dead 10 kN at -2 m (LH tip): root moment -20 kNm,
//   dead 10 kN at 8 m (RH tip): root moment -20 kNm,
//   QA 12 kN at 3 m, QA 5 kN at -1 m (root moment -5 kNm).
class TipsTest : public DeflectionsTest {
protected:
  void SetUp() override {
    DeflectionsTest::SetUp();
    list.AddLoad(Rec('U', duDead, "Slab", "10"));
    list.AddLoad(Rec('P', duDead, "LH end", "10", "-2"));
    list.AddLoad(Rec('P', duDead, "RH end", "10", "8"));
    list.AddLoad(Rec('P', duQA, "Crowd", "12", "3"));
    list.AddLoad(Rec('P', duQA, "Cant crowd", "5", "-1"));
    list.RedoAll();
  }
};

TEST_F(TipsTest, LHTip) {
  // Dead: span slope 90 x -2 = -180 (lift); own point load P c^2 (3l - c)/6 =
  // 10 x 4 x 4 / 6 = 26.667; the RH end moment L M_R / 6 x p = 6 x -20 / 6 x -2 = 40.
  EXPECT_NEAR(list.LHCantDefDead(), -180 + 80.0 / 3 + 40, 200 * kTol);
  // Imposed: the span load would lift the tip and is left out; the LH crowd
  // 5 x 1 x (6 - 1) / 6 = 4.1667.
  EXPECT_NEAR(list.LHCantDefLive(), 25.0 / 6, 5 * kTol);
  EXPECT_NEAR(list.LHCantDefTotal(), -180 + 80.0 / 3 + 40 + 25.0 / 6, 200 * kTol);
}

TEST_F(TipsTest, RHTip) {
  // Dead: 90 x (6 - 8) = -180; LH end moment (L - p) L M_L / 6 = -2 x 6 x -20 / 6
  // = 40; own 26.667. Imposed: LH crowd -2 x 6 x -5 / 6 = 10.
  EXPECT_NEAR(list.RHCantDefDead(), -180 + 40 + 80.0 / 3, 200 * kTol);
  EXPECT_NEAR(list.RHCantDefLive(), 10, 10 * kTol);
  EXPECT_NEAR(list.RHCantDefTotal(), -180 + 40 + 80.0 / 3 + 10, 200 * kTol);
}

TEST_F(TipsTest, MidSpanWithCantilevers) {
  // Dead: 168.75 + two end moments of -20 x 36 / 16 = -45 each = 78.75.
  // Imposed: the crowd P a (3L^2 - 4a^2)/48 = 12 x 3 x 72 / 48 = 54; the
  // cantilever crowd would lift the span and is left out.
  EXPECT_NEAR(list.SpanDefDead(), 78.75, 80 * kTol);
  EXPECT_NEAR(list.SpanDefLive(), 54, 54 * kTol);
  EXPECT_NEAR(list.SpanDefTotal(), 132.75, 133 * kTol);
  EXPECT_NEAR(list.SpanDefDur(duDead), 78.75, 80 * kTol);
  EXPECT_NEAR(list.SpanDefDur(duQA), 54, 54 * kTol);
  EXPECT_EQ(list.SpanDefDur(duQB), 0);
  for (int d = duDead; d <= duNone; ++d)
    EXPECT_EQ(list.CantOnlyDefDur(static_cast<TLoadDur>(d)), 0) << "a member with a span";
}

TEST_F(DeflectionsTest, BroughtForwardLoadDeflectsThroughItsChildLoads) {
  FakeBF* parent = AddFakeBF(list);
  ASSERT_NE(parent, nullptr);
  list.RedoAll();
  // P x 3 x 72 / 48: 45 for the dead 10 kN, 27 for the imposed 6 kN.
  EXPECT_NEAR(list.SpanDefDead(), 45, 45 * kTol);
  EXPECT_NEAR(list.SpanDefLive(), 27, 27 * kTol);
  EXPECT_NEAR(list.SpanDefDur(duQA), 27, 27 * kTol);
  // The table's deflection column shows each child load.
  TCustomBeamLoadList* child = parent->ChildList();
  EXPECT_EQ(child->GetLoad(0)->TableTexts()[10], "45.0");
  EXPECT_EQ(child->GetLoad(1)->TableTexts()[10], "27.0");
}

TEST_F(DeflectionsTest, AFailureIsReportedAndTheTotalStaysUncomputed) {
  UseDefLoads();
  list.AddLoad(Rec('R', duDead, "g", "5", "3", "", "3"));
  list.RedoAll();
  DefLoad::fail = true;
  list.ResetFields();
  EXPECT_TRUE(std::isnan(list.SpanDefTotal()));
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].Title, "CalcSpanDefs error");
  EXPECT_EQ(ui.boxes[0].Text, "Error: boom");
}

// ---- Limits

TEST_F(DeflectionsTest, LimitTextsGiveMillimetres) {
  for (char dec : {'.', ','}) {
    platform::ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    TBeamLoadList l;
    l.SetSpan(5);
    l.AddLoad(Rec('P', duDead, "a", "1", "-1.5"));
    l.AddLoad(Rec('P', duDead, "b", "1", "6"));
    l.RedoAll();
    std::string xp = "L/250";
    EXPECT_FLOAT_EQ(l.Span4L(xp), 20) << "1000*5.000/250";
    EXPECT_EQ(xp, "L/250");
    xp = "l/360";
    EXPECT_NEAR(l.Span4L(xp), 5000.0 / 360, 1e-4);
    EXPECT_EQ(xp, "L/360") << "written back with a capital L";
    xp = "";
    EXPECT_EQ(l.Span4L(xp), 0);
    EXPECT_EQ(xp, "");
    xp = "15";
    EXPECT_FLOAT_EQ(l.Span4L(xp), 15) << "a plain limit in mm";
    xp = "L/180";
    EXPECT_NEAR(l.Cant4L(1, xp), 1500.0 / 180, 1e-4) << "the LH cantilever, 1.5 m";
    xp = "2L/180";
    EXPECT_NEAR(l.Cant4L(2, xp), 2000.0 / 180, 1e-4) << "the RH cantilever, 1 m";
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DeflectionsTest, AnInvalidLimitIsMarkedAndGivesZero) {
  list.RedoAll();
  std::string xp = "L/";
  ui.AnswerCorrection("6000/360");
  EXPECT_EQ(list.Span4L(xp), 0);
  EXPECT_EQ(xp, "???");
  xp = "L/(2";
  ui.CancelCorrection();
  EXPECT_EQ(list.Span4L(xp), 0);
  EXPECT_EQ(xp, "???") << "left invalid: no limit either";
}

// ---- Decimals of the deflection column

TEST_F(DeflectionsTest, DecimalsFollowTheGoverningCoefficient) {
  UseDefLoads();
  struct Case {
    const char* def;
    int dp;
    const char* text;
  };
  const Case cases[] = {{"25", 2, "25.00"},  {"25.5", 1, "25.5"}, {"100", 1, "100.0"}, {"100.4", 0, "100"},
                        {"0.1", 3, "0.100"}, {"0.2", 2, "0.20"},  {"-30", 1, "-30.0"}};
  for (const Case& c : cases) {
    TBeamLoadList l;
    l.SetSpan(6);
    TCustomBeamLoad* ld = l.AddLoad(Rec('R', duDead, "g", c.def, "3", "", "3"));
    l.RedoAll();
    EXPECT_EQ(l.DefDP(), c.dp) << c.def;
    EXPECT_EQ(ld->TableTexts()[10], c.text) << c.def;
  }
  {
    platform::ScopedLocale comma(',', '.');
    TBeamLoadList l;
    l.SetSpan(6);
    TCustomBeamLoad* ld = l.AddLoad(Rec('R', duDead, "g", "0.2", "3", "", "3"));
    l.RedoAll();
    EXPECT_EQ(ld->TableTexts()[10], "0,20");
    EXPECT_EQ(ld->TableWidths()[10], 3) << "the width stays that of the one-decimal text";
  }
}

}  // namespace
