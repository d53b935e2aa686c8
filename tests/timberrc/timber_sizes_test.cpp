// Sizing from the standard widths and depths.

#include "core/settings.h"
#include "timber_test_support.h"

using namespace timbertest;

namespace {

using TimberSizes = TimberFixture;

// The smallest passing size in list order, found by checking every entry in turn.
std::string FirstPassing(TBeam* b, const std::vector<std::string>& Sizes, bool Width) {
  TFlitchBeam* d = TimberDesignOf(b->TimBeam());
  for (const std::string& s : Sizes) {
    (Width ? d->Data.bXP : d->Data.dXP) = s;
    d->SetEdited(true);
    d->AutoSelect();
    if (d->Chk && d->MemberOK()) return s;
  }
  return "";
}

TEST_F(TimberSizes, AutoDepthPicksTheSmallestPassingStandardDepth) {
  SetSettingStr(cfgTimberDepths, "?,100,125,150,175,200,225,250,300");
  TBeam* b = TimberBeam(3.6f, {Rec('U', duDead, "Floor", "0.8"), Rec('U', duQA, "Imposed", "1.2")}, "47", "?",
                        "C24", [](TBeamTimberData& t) { t.LoadSharing = true; });
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(d->MemberOK()) << d->FailMsg(0);
  EXPECT_FALSE(d->Chk);
  const std::string chosen = d->Data.dXP;
  ASSERT_EQ(chosen.substr(0, 2), "? ");
  const std::string expected =
      FirstPassing(b, {"100", "125", "150", "175", "200", "225", "250", "300"}, false);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(chosen.substr(2), expected);
}

TEST_F(TimberSizes, AutoWidthPicksTheSmallestPassingStandardWidth) {
  SetSettingStr(cfgTimberWidths, "?,38,47,50,63,75,100");
  TBeam* b = TimberBeam(4.0f, {Rec('U', duDead, "Floor", "0.4"), Rec('U', duQA, "Imposed", "0.6")}, "?",
                        "200", "C24");
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(d->MemberOK()) << d->FailMsg(0);
  const std::string chosen = d->Data.bXP;
  const std::string expected = FirstPassing(b, {"38", "47", "50", "63", "75", "100"}, true);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(chosen, "? " + expected);
}

// Past the list the width grows in 5 mm steps: 100 fails, 105, 110 ... are tried.
TEST_F(TimberSizes, AutoWidthStepsOnPastTheList) {
  SetSettingStr(cfgTimberWidths, "?,38,47,50");
  TBeam* b =
      TimberBeam(4.0f, {Rec('U', duDead, "Floor", "3"), Rec('U', duQA, "Imposed", "4")}, "?", "200", "C24");
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(d->MemberOK()) << d->FailMsg(0);
  const int w = std::stoi(d->Data.bXP.substr(2));
  EXPECT_GT(w, 50);
  EXPECT_EQ(w % 5, 0);
  // One step narrower fails.
  d->Data.bXP = std::to_string(w - 5);
  d->SetEdited(true);
  d->AutoSelect();
  EXPECT_TRUE(d->MemberFails());
}

// An empty widths list: one try at 55 mm, then the full calculation there.
TEST_F(TimberSizes, EmptyWidthListTriesOnce) {
  SetSettingStr(cfgTimberWidths, "");
  TBeam* b = TimberBeam(4.0f, {Rec('U', duDead, "Floor", "3")}, "?", "200", "C24");
  EXPECT_EQ(Design(b)->Data.bXP, "? 55");
}

TEST_F(TimberSizes, NothingPassesEndsOnTheLastDepthAndFails) {
  SetSettingStr(cfgTimberDepths, "?,100mm,150mm,200mm");
  TBeam* b = TimberBeam(6.0f, {Rec('U', duDead, "Floor", "5")}, "47", "?", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_EQ(d->Data.dXP, "? 200");
  EXPECT_TRUE(d->MemberFails());
}

TEST_F(TimberSizes, ValidDimList) {
  std::string bad = "x";
  EXPECT_FALSE(ValidDimList("38,,47", bad));
  EXPECT_EQ(bad, "");
  EXPECT_FALSE(ValidDimList("?,2no 47,0", bad));
  EXPECT_EQ(bad, "0");
  EXPECT_TRUE(ValidDimList("", bad));
  EXPECT_TRUE(ValidDimList("?,38,47,2no 47,100mm", bad));
}

}  // namespace
