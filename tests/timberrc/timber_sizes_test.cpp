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

// The same search against sizes worked by hand: C24 47 wide on 3.6 m, G 0.8 + Q 1.2
// kN/m, load sharing, SC1 medium term (k_mod 0.8; the permanent combination, 1.08 x
// 3.6^2/8 = 1.7496 kNm over 0.6, does not govern), L/250 = 14.4 mm.
//   w_d = 1.35 x 0.8 + 1.5 x 1.2 = 2.88 kN/m; M = 4.6656 kNm; f_m,y,d = 1.1 x 24 x 0.8/1.3
//   = 16.246 N/mm2 (k_h = 1 from 150 mm).
//   175: sigma = 4.6656e6/(47 x 175^2/6) = 19.45 > 16.25: fails in bending.
//   200: sigma = 14.89 OK; EI = 11000 x 47 x 200^3/12 = 344.67 kN m2;
//        u_G = 5 x 0.8 x 3.6^4/(384 EI) = 5.0762 mm, u_Q = 7.6143 mm; u_v = 1.2 x 3.24e6
//        x 16/(11000 x 47 x 200) = 0.60162 mm; u_fin = 5.0762 x 1.6 + 7.6143 x 1.18
//        + 0.60162 x 17.1068/12.6905 = 17.918 mm > 14.4: fails in deflection.
//   225: EI x (225/200)^3: u_G 3.5652, u_Q 5.3478, u_v 0.53477; u_fin = 5.7043 + 6.3104
//        + 0.72087 = 12.736 mm <= 14.4: passes. The search ends on 225.
TEST_F(TimberSizes, AutoDepthAgreesWithSizesWorkedByHand) {
  SetSettingStr(cfgTimberDepths, "?,100,125,150,175,200,225,250,300");
  TBeam* b = TimberBeam(3.6f, {Rec('U', duDead, "Floor", "0.8"), Rec('U', duQA, "Imposed", "1.2")}, "47", "?",
                        "C24", [](TBeamTimberData& t) { t.LoadSharing = true; });
  TFlitchBeam* d = Design(b);
  EXPECT_EQ(d->Data.dXP, "? 225");
  ASSERT_TRUE(d->MemberOK()) << d->FailMsg(0);
  EXPECT_NEAR(d->DefFin, 12.736, 0.01);
  struct Case {
    const char* Depth;
    bool Bending, Deflection;
    double Sigma, Fin;
  };
  for (const Case& c : {Case{"175", true, true, 19.45, -1}, Case{"200", false, true, 14.89, 17.918}}) {
    d->Data.dXP = c.Depth;
    d->SetEdited(true);
    d->AutoSelect();
    EXPECT_EQ(d->FailModes.Contains(fmBending), c.Bending) << c.Depth;
    EXPECT_EQ(d->FailModes.Contains(fmDeflection), c.Deflection) << c.Depth;
    EXPECT_NEAR(d->SigmaMyd, c.Sigma, 0.01) << c.Depth;
    if (c.Fin > 0) {
      EXPECT_NEAR(d->DefFin, c.Fin, 0.01) << c.Depth;
    }
  }
}

// A size search tries six depths (100 to 200 fail, 225 passes, as worked
// above) on one set of loads: their permanent-only actions are worked out
// once for the search, and give the full calculation's sheet the same
// figures: M = 1.35 x 0.8 x 3.6^2/8 = 1.7496 kNm, V = 1.35 x 0.8 x 3.6/2 =
// 1.944 kN (to 0.1 %, the shear found from the moments near the support).
TEST_F(TimberSizes, ASizeSearchWorksOutThePermanentActionsOnce) {
  SetSettingStr(cfgTimberDepths, "?,100,125,150,175,200,225,250,300");
  SetSettingStr(cfgTimberWidths, "?,38,47,50,63,75,100");
  TBeam* b = TimberBeam(3.6f, {Rec('U', duDead, "Floor", "0.8"), Rec('U', duQA, "Imposed", "1.2")}, "47", "?",
                        "C24", [](TBeamTimberData& t) { t.LoadSharing = true; });
  TFlitchBeam* d = Design(b);
  for (bool width : {false, true}) {
    d->Data.bXP = width ? "?" : "47";
    d->Data.dXP = width ? "225" : "?";
    d->SetEdited(true);
    const long before = ClassActionsCount();
    d->AutoSelect();
    EXPECT_EQ(ClassActionsCount() - before, 1) << (width ? "width" : "depth");
    EXPECT_EQ(d->Data.dXP, width ? "225" : "? 225");
    EXPECT_NEAR(d->PermBM, 1.7496, 1e-3);
    EXPECT_NEAR(d->PermSF, 1.944, 2e-3);
  }
  // Outside a search every calculation works them out afresh.
  const long before = ClassActionsCount();
  d->Calc(false);
  d->Calc(true);
  EXPECT_EQ(ClassActionsCount() - before, 2);
}

// A search reads the lateral buckling length once and keeps it for its
// candidates; the next search reads the length as edited since. The beam of
// AutoDepthAgreesWithSizesWorkedByHand (M = 4.6656 kNm, f_m,y,d = 16.246
// N/mm2) with l_ef = 3.6 m, C24 E_0.05 = 7400 N/mm2 (EN 1995-1-1 6.3.3):
//   225: sigma_crit = 0.78 x 47^2 x 7400/(225 x 3600) = 15.741 N/mm2,
//        lambda = (24/15.741)^0.5 = 1.2348, k_crit = 1.56 - 0.75 x 1.2348 = 0.6339,
//        10.30 < sigma 11.765 N/mm2: fails;
//   250: sigma_crit = 14.167, lambda = 1.3016, k_crit = 0.5838, 9.485 < 9.530: fails;
//   300: sigma_crit = 11.806, lambda = 1.4258 > 1.4, k_crit = 1/lambda^2 = 0.4919,
//        7.992 >= 6.618 N/mm2: passes. The search ends on 300.
// Held along its length (no l_ef) it ends on 225 again, k_crit 1.
TEST_F(TimberSizes, ASearchReadsTheBucklingLengthAsLastTyped) {
  SetSettingStr(cfgTimberDepths, "?,100,125,150,175,200,225,250,300");
  TBeam* b = TimberBeam(3.6f, {Rec('U', duDead, "Floor", "0.8"), Rec('U', duQA, "Imposed", "1.2")}, "47", "?",
                        "C24", [](TBeamTimberData& t) { t.LoadSharing = true; });
  TFlitchBeam* d = Design(b);
  struct Case {
    const char* Lef;
    const char* Chosen;
    double Kcrit;
  };
  for (const Case& c : {Case{"", "? 225", 1.0}, Case{"3.6", "? 300", 0.4919},
                        Case{"3600 mm", "? 300", 0.4919}, Case{"", "? 225", 1.0}}) {
    d->Data.LTBLengthXP = c.Lef;
    d->Data.dXP = "?";
    d->SetEdited(true);
    d->AutoSelect();
    EXPECT_EQ(d->Data.dXP, c.Chosen) << "l_ef \"" << c.Lef << "\"";
    EXPECT_NEAR(d->KcritValue, c.Kcrit, 1e-3) << "l_ef \"" << c.Lef << "\"";
    EXPECT_TRUE(d->MemberOK()) << "l_ef \"" << c.Lef << "\"";
  }
  // The 250 of the long length fails by itself, as worked above.
  d->Data.LTBLengthXP = "3.6";
  d->Data.dXP = "250";
  d->SetEdited(true);
  d->AutoSelect();
  EXPECT_TRUE(d->FailModes.Contains(fmBending));
  EXPECT_NEAR(d->KcritValue, 0.5838, 1e-3);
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
