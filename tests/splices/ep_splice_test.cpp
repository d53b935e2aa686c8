// The end plate splice inside a steel beam: actions from the beam, bolt and
// T-stub resistances, moment and shear resistance, and the verdicts at each
// position, with values worked by hand.
//
// The detail of SpliceFixture::TwoRows on a 305 x 165 x 40 UB S275
// (D 303.4, B 165.0, T 10.2, t 6.0), M20 8.8 (As 245, d0 22, washer 37,
// nut 30 across flats), plate 310 x 165 x 25 S275 (fy 265 for 16 < t <= 40):
//   bolt shear  Fv,Rd = 0.6 x 800 x 245 / 1250            =  94.08 kN  [EC3-1-8 Table 3.4]
//   tension     Ft,Rd = 0.9 x 800 x 245 / 1250            = 141.12 kN  [Table 3.4]
//   bearing     e2 = (165 - 90)/2 = 37.5; k1 = min(2.8 x 37.5/22 - 1.7, 1.4 x 90/22 - 1.7, 2.5) = 2.5
//               e1 = min(60 top, 310 - 250 bottom) = 60; p1 = 250 - 60 = 190
//               ab = min(60/66, 190/66 - 0.25, 800/410, 1) = 0.9091
//               Fb,Rd = 2.5 x 0.9091 x 410 x 20 x 25 / 1250 = 372.73 kN
//   welds       web NextWeldSize(6/1.4 = 4.29) = 5; bottom flange NextWeldSize(10.2/1.4 = 7.29) = 8
//   T-stub      m = (90 - (6 + 2 x 0.8 x 5))/2 = 38; e = 37.5; n' = min(37.5, 1.25 x 38) = 37.5
//               [Table 6.2] with alpha >= 4.45 (Fig 6.11): Leff >= 4.45 x 38 = 169.1
//               k = 25^2 x 265 / 4000 = 41.41 kNmm/mm
//               FT1 >= 4 x 169.1 x 41.41 / 38 = 737 kN
//               FT2 >= (2 x 169.1 x 41.41 + 37.5 x 2 x 141.12)/(38 + 37.5) = 325.7 kN
//               FT3  = 2 x 141.12 = 282.24 kN  -> mode 3 governs: FT,Rd[1] = 282.24 kN
//   compression Fc = 275 x 165 x 10.2 / 1000 = 462.8 kN > 282.24 (no cut)
//   lever arms  yc = (310 - 303.4)/2 + 10.2/2 = 8.4; LA1 = 250 - 8.4 = 241.6; LA2 = 60 - 8.4 = 51.6
//   moment      M,Rd = 282.24 x 241.6 / 1000 = 68.19 kNm
//   shear       row 1: beta = 1 - 282.24/(2.8 x 141.12) = 0.2857, V = 2 x 0.2857 x 94.08 = 53.76
//               row 2: beta = 1, V = 2 x 94.08 = 188.16; V,Rd = 241.92 kN

#include <gtest/gtest.h>

#include <algorithm>

#include "splice_test_support.h"

namespace {

using namespace splicetest;

class EPSpliceInBeam : public SpliceFixture {};

TEST_F(EPSpliceInBeam, SaggingSplicePassesWithHandWorkedResistances) {
  TBeam* b = nullptr;
  // 6 m span, 10 kN/m permanent: w = 1.35 x 10 = 13.5 kN/m (6.10)
  // at 1.5 m: M = 13.5 x 1.5 x 4.5 / 2 = 45.5625 kNm; V = 13.5 x (3 - 1.5) = 20.25 kN
  TJxZvEPSplice* s = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "10")}, 1.5f);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(b->IsSpliced());
  EXPECT_EQ(s->BeamGrade(), S275);
  // Fc = 275 x 165 x 10.2 / 1000 = 462.8 kN, no decimals from 100
  EXPECT_TRUE(SheetHolds(s, "/(1.0 x 1000)  = 463 kN"));
  EXPECT_NEAR(s->GetData().BM1(), 45.5625, 0.01);
  EXPECT_NEAR(s->GetData().SF1, 20.25, 0.01);
  EXPECT_NEAR(s->FvRd, 94.08, 0.01);
  EXPECT_NEAR(s->FtRd, 141.12, 0.01);
  EXPECT_NEAR(s->FbRd, 372.73, 0.05);
  EXPECT_NEAR(s->m, 38.0, 0.001);
  ASSERT_GE(s->FTRd.size(), 2u);
  EXPECT_NEAR(s->FTRd[1], 282.24, 0.01);
  EXPECT_NEAR(s->BMUlt, 68.19, 0.01);
  EXPECT_NEAR(s->SFUlt, 241.92, 0.01);
  EXPECT_TRUE(s->MemberOK());
  EXPECT_TRUE(SheetHolds(s, "No further checking necessary"));
  EXPECT_EQ(b->PrjMgrLine().rfind("!!!", 0), std::string::npos);
}

TEST_F(EPSpliceInBeam, BendingFailShowsOnTheBeamAndFollowsItsLoads) {
  TBeam* b = nullptr;
  TJxZvEPSplice* s = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "10")}, 1.5f);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->MemberOK());
  // Twice the load: M = 2 x 45.5625 = 91.125 kNm > 68.19 kNm
  b->Loads().ZapLoads();
  b->Loads().AddLoad(Rec('U', duDead, "Slab", "20"));
  Recalc(b);
  EXPECT_NEAR(s->GetData().BM1(), 91.125, 0.02);
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceBending));
  EXPECT_TRUE(SheetHolds(s, "Moment resistance insufficient <e>FAIL"));
  // The sheet ends with the fail message.
  EXPECT_NE(s->PrintLines.Lines().back().find("moment resistance inadequate"), std::string::npos);
  EXPECT_EQ(b->PrjMgrLine().rfind("!!! ", 0), 0u);
  platform::TStringList summary;
  b->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, "moment resistance inadequate"));
}

// Under the hogging moment the joint is checked turned over: the top flange
// in tension (its weld now full strength, 8 mm as the bottom one), the rows
// measured from it, the compression at the centre of the bottom flange. The
// TwoRows detail is symmetric: the top row 60 mm below the top of the plate,
// the bottom row 310 - 250 = 60 mm above its bottom, so
//   m2 = 60 - (3.3 + 10.2 + 0.8 x 8) = 40.1 mm, as sagging; FT,Rd[1] = 282.24 kN
//   lever arm from the centre of the bottom flange: 3.3 + 303.4 - 5.1 - 60 = 241.6 mm
//   M,Rd hogging = 282.24 x 0.2416 = 68.19 kNm < 118.8: the splice fails.
TEST_F(EPSpliceInBeam, HoggingMomentNearALoadedCantileverIsCheckedWithTheRowsFromTheTopFlange) {
  TBeam* b = nullptr;
  // 6 m span with 10 kN/m permanent on the span, 2 m cantilever with 50 kN
  // imposed at its tip. Hogging arrangement at 5.4 m (6.10): permanent
  // favourable (1.0) on the span, imposed 1.5 on the cantilever:
  //   cantilever: M(R2) = -1.5 x 50 x 2 = -150; at 5.4 m: -150 x 5.4/6 = -135
  //   span:       1.0 x 10 x 5.4 x 0.6 / 2 = +16.2        -> M = -118.8 kNm
  TJxZvEPSplice* s = SplicedBeam(
      b, 6, {Rec('R', duDead, "Slab", "10", "0", "", "6"), Rec('P', duQA, "Tip", "50", "8")}, 5.4f);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->GetData().Actions1().MHog, -118.8, 0.05);
  EXPECT_NEAR(s->GetData().BM1(), -118.8, 0.05);
  EXPECT_EQ(s->GetData().EPTFWeldSize, 8);
  ASSERT_EQ(s->Hog.Rows, 1);
  EXPECT_NEAR(s->Hog.m2, 40.1, 0.01);
  EXPECT_NEAR(s->Hog.FTRd[1], 282.24, 0.01);
  EXPECT_NEAR(s->BMUltHog, 68.19, 0.01);
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceBending));
  EXPECT_TRUE(SheetHolds(s, "Hogging moment resistance insufficient <e>FAIL"));
  EXPECT_TRUE(
      SheetHolds(s, "Top flange, in tension under the hogging moment: full strength, as below: 8 mm"));
  EXPECT_FALSE(SheetHolds(s, "Hogging moment at splice not checked"));
}

// A point load of 360 kN permanent at mid-span of 2 m: R1 = R2 = 1.35 x 360 / 2 = 243 kN.
//   at 0.25 m: M = 243 x 0.25 = 60.75 kNm <= 68.19, |V| = 243 > 241.92: recalculate
//     row 1: T = 60.75 / 0.2416 = 251.45; beta = 1 - 251.45/395.136 = 0.3636; V = 68.42
//     V,Rd = 188.16 + 68.42 = 256.58 >= 243 OK
//   at 1.72 m: M = 243 x 0.28 = 68.04 kNm <= 68.19, |V| = 243 > 241.92: recalculate
//     row 1: T = 68.04 / 0.2416 = 281.62; beta = 0.2873; V = 54.05
//     V,Rd = 188.16 + 54.05 = 242.21 < 243 FAIL
TEST_F(EPSpliceInBeam, EachPositionRecalculatesItsOwnShearResistance) {
  TBeam* b = nullptr;
  TJxZvEPSplice* s = SplicedBeam(b, 2, {Rec('P', duDead, "Post", "360", "1")}, 0.25f);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->GetData().SF1, 243, 0.01);
  EXPECT_TRUE(s->MemberOK());
  EXPECT_TRUE(SheetHolds(s, "Recalculate shear resistance using actual moment on splice"));
  EXPECT_TRUE(SheetHolds(s, "<O>256.6<o><!>kN OK"));
  // The summary keeps the maximum-moment pair.
  EXPECT_NEAR(s->SFUlt, 241.92, 0.01);

  // A second position: its shear is compared with the maximum-moment
  // resistance, never with what the first position's recalculation found.
  s->GetData().xPos2 = 1.72f;
  Recalc(b);
  EXPECT_NEAR(s->GetData().SF2, -243, 0.01);
  EXPECT_NEAR(s->GetData().BM2(), 68.04, 0.01);
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceShear));
  EXPECT_FALSE(s->FailModes.Contains(fmSpliceBending));
  EXPECT_TRUE(SheetHolds(s, "<O>242.2<o><!>kN<-> <e>FAIL<->"));
}

// Unequal shears: the load at 1.1 m gives R1 = 486 x 0.9/2 = 218.7 kN and
// R2 = 486 x 1.1/2 = 267.3 kN.
//   at 0.25 m: M = 54.675 <= 68.19, V = 218.7 <= 241.92: no further checking
//   at 1.76 m: M = 267.3 x 0.24 = 64.152, |V| = 267.3: recalculate
//     T = 64.152/0.2416 = 265.53; beta = 0.3280; V,Rd = 188.16 + 61.72 = 249.88 < 267.3 FAIL
TEST_F(EPSpliceInBeam, TwoPositionsWithDifferentShears) {
  TBeam* b = nullptr;
  TJxZvEPSplice* s = SplicedBeam(b, 2, {Rec('P', duDead, "Post", "360", "1.1")}, 0.25f, 1.76f);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->GetData().SF1, 218.7, 0.01);
  EXPECT_NEAR(s->GetData().SF2, -267.3, 0.01);
  EXPECT_NEAR(s->GetData().SFDes(), 267.3, 0.01);
  EXPECT_NEAR(s->GetData().BMDes(), 64.152, 0.01);
  EXPECT_TRUE(SheetHolds(s, "No further checking necessary"));
  EXPECT_TRUE(SheetHolds(s, "<O>249.9<o><!>kN<-> <e>FAIL<->"));
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceShear));
}

TEST_F(EPSpliceInBeam, DetailingFailureStopsTheCheckAndFailsTheSplice) {
  TBeam* b = nullptr;
  TJxZvEPSplice* s = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "10")}, 0.3f);
  ASSERT_NE(s, nullptr);
  // 0.3 m lies within L/10 = 0.6 m of R1.
  EXPECT_TRUE(SheetHolds(s, "Splice 1 cannot be within L/10 of either end"));
  EXPECT_FALSE(SheetHolds(s, "Check moment and shear resistance of splice"));
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceDims));
  EXPECT_EQ(b->PrjMgrLine().rfind("!!! ", 0), 0u);
}

TEST_F(EPSpliceInBeam, SectionThatCannotBeCalculatedStopsWithTheDesignFailed) {
  TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "10")}, "305x165x40 UB", S275, 2);
  auto* s = ParamToRef<TJxZvEPSplice>(
      SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamEndPlate));
  ASSERT_NE(s, nullptr);
  TwoRows(s->GetData());
  s->GetData().xPos1 = 1.5f;
  Recalc(b);
  EXPECT_TRUE(SheetHolds(s, "Calculation not possible"));
  EXPECT_FALSE(SheetHolds(s, "Basic detailing checks"));
  EXPECT_FALSE(SheetHolds(s, "Splice design OK"));
  EXPECT_FALSE(s->MemberOK());
}

TEST_F(EPSpliceInBeam, UnderTheLesserOf610aAnd610bTheMomentOfLargerMagnitudeKeepsItsSign) {
  ProjectInfo.UseEq = ueq610ab;
  TBeam* b = nullptr;
  // 6 m span, 10 kN/m permanent: 6.10a 1.35 x 10 = 13.5 kN/m; 6.10b 0.925 x 1.35 x 10 = 12.4875 kN/m
  // at 1.5 m: M = 13.5 x 3.375 = 45.5625 kNm (6.10a governs)
  TJxZvEPSplice* s = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "10")}, 1.5f);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->GetData().BM1(), 45.5625, 0.01);
  // The hogging case of the cantilever above under 6.10a/6.10b: the favourable
  // permanent load 1.0 on the span and 1.5 x 50 at the tip give -118.8 kNm.
  TBeam* c = nullptr;
  TJxZvEPSplice* h = SplicedBeam(
      c, 6, {Rec('R', duDead, "Slab", "10", "0", "", "6"), Rec('P', duQA, "Tip", "50", "8")}, 5.4f);
  ASSERT_NE(h, nullptr);
  EXPECT_NEAR(h->GetData().BM1(), -118.8, 0.05);
  EXPECT_NEAR(h->GetData().BMDes(), 118.8, 0.05);
}

// A beam whose splice fails is a failing beam wherever the beam is shown.
// 203 x 203 x 46 UC S275 (D 203.2, B 203.6, T 11.0, t 7.2), 5.4 m, fully
// restrained, permanent load w on the span, an end plate splice at 2.7 m:
// 3 rows of M16 8.8 on a 210 x 210 x 15 plate, rows 40, 120 and 170 mm down.
//   16.5 kN/m: M = 1.35 x 16.5 x 5.4^2/8 = 81.19 kNm at the splice.
//   The splice carries at most its two tension rows at mode 3 [EC3-1-8 Table 6.2]:
//     Ft,Rd = 0.9 x 800 x 157/1250 = 90.43 kN [Table 3.4], 180.9 kN a row;
//     lever arms from the centre of the top flange, (210 - 203.2)/2 + 11/2 = 8.9 mm
//     down: 170 - 8.9 = 161.1 and 120 - 8.9 = 111.1 mm;
//     M,Rd <= 180.9 x (0.1611 + 0.1111) = 49.2 kNm < 81.19: the splice fails.
//   The beam: Mc,Rd = 497 cm3 x 275 = 136.7 kNm, 81.19/136.7 = 59 %: its design passes.
//   5 kN/m: M = 1.35 x 5 x 5.4^2/8 = 24.6 kNm; the bottom row alone carries
//     FT,2,Rd >= (2 x 4.45m x 15.47 + n x 180.9)/(m + n) with m = (100 - 7.2 - 2 x 0.8 x 6)/2
//     = 41.6, n = min(55, 1.25m) = 52, k = 15^2 x 275/4000 = 15.47:
//     >= (5727 + 9407)/93.6 = 161.7 kN, 161.7 x 0.1611 = 26.0 kNm > 24.6: the splice passes.
TEST_F(EPSpliceInBeam, ABeamWhoseSpliceFailsIsAFailingBeam) {
  TBeam* b = SteelBeam(5.4f, {Rec('U', duDead, "Slab", "16.5")}, "203x203x46 UC", S275);
  ASSERT_EQ(b->PrtPrjOps, 4);
  auto* s = ParamToRef<TJxZvEPSplice>(
      SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamEndPlate));
  ASSERT_NE(s, nullptr);
  // A new splice prints with its beam: "Splice(s)" is ticked in the sheets to print.
  EXPECT_EQ(b->PrtPrjOps, 4 | BeamSpliceSheet);
  TEPSpliceData& d = s->GetData();
  SetDetail(d, {210, 210, 15, 16, 100, 50, 40, 120, 3});
  d.xPos1 = 2.7f;
  Recalc(b);
  EXPECT_NEAR(d.BM1(), 81.19, 0.02);
  EXPECT_LE(s->BMUlt, 49.2f);
  EXPECT_TRUE(SheetHolds(s, "Moment resistance insufficient <e>FAIL"));
  ASSERT_TRUE(s->FailModes.Contains(fmSpliceBending));
  ASSERT_TRUE(Design(b)->MemberOK());

  const std::string fails = "Member fails: Splice moment resistance inadequate";
  // The caption of the beam's sheet.
  EXPECT_EQ(b->StlBeam()->Caption().rfind("!!! ", 0), 0u) << b->StlBeam()->Caption();
  // The last lines of the printed sheet, and of the sheet the window shows.
  for (const auto& lines : {b->DefPrintLines(), b->GetPrintLines(4), b->StlBeam()->DispLines()}) {
    ASSERT_FALSE(lines->Lines().empty());
    EXPECT_NE(lines->Lines().back().find(fails), std::string::npos) << lines->Lines().back();
  }
  // The governing utilisation names the splice's moment, 81.19/M,Rd >=
  // 81.19/49.2 = 165 %, not the beam's own 59 %.
  for (const auto& lines : {b->GetPrintLines(4), b->StlBeam()->DispLines()}) {
    const auto& l = lines->Lines();
    const auto g = std::find_if(
        l.begin(), l.end(), [](const std::string& x) { return x.rfind("Governing utilisation = ", 0) == 0; });
    ASSERT_NE(g, l.end());
    EXPECT_NE(g->find("% (splice moment resistance)"), std::string::npos) << *g;
    EXPECT_GE(std::stod(g->substr(24)), 165.0) << *g;
  }
  // The summary and the project manager.
  platform::TStringList summary;
  b->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, fails));
  EXPECT_EQ(b->PrjMgrLine().rfind("!!! ", 0), 0u);

  // Under a third of the load the splice passes, and nothing says it fails.
  b->Loads().ZapLoads();
  b->Loads().AddLoad(Rec('U', duDead, "Slab", "5"));
  Recalc(b);
  EXPECT_NEAR(d.BM1(), 24.6, 0.01);
  ASSERT_TRUE(s->MemberOK());
  EXPECT_EQ(b->StlBeam()->Caption().rfind("!!! ", 0), std::string::npos);
  EXPECT_FALSE(Holds(*b->GetPrintLines(4), fails));

  // A beam without a splice has no splice sheet to print.
  SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptNone);
  EXPECT_EQ(b->PrtPrjOps, 4);
}

// Prying [EC3-1-8 Table 6.2]: a T-stub's bolts stretch by L_b, the grip
// (both end plates and a washer under head and nut) plus half the head and
// the nut; where L_b > L_b* = 8.8 m^3 A_s n_b/(sum L_eff,1 t_p^3) (n_b the
// rows) prying forces may not develop, and F_T,1-2,Rd = 2 M_pl,1,Rd/m
// replaces modes 1 and 2.
//
// 305 x 165 x 40 UB S275 (D 303.4, T 10.2, t 6.0), plate 310 x 165 x tp,
// M20 8.8 (As 245; head 12.5 ISO 4014, nut 18 ISO 4032, washer 3 ISO 7089)
// at 56 mm cross centres, top row 60 and bottom row 265 mm down:
//   welds 5 (web) and 8 (bottom flange); m = (56 - (6 + 2 x 0.8 x 5))/2 = 21.0
//   e = (165 - 56)/2 = 54.5; n' = min(54.5, 1.25 x 21) = 26.25
//   m2 = (3.3 + 303.4) - (10.2 + 0.8 x 8) - 265 = 25.1
//   [Fig 6.11] lambda1 = 21/75.5 = 0.2781, lambda2 = 25.1/75.5 = 0.3325:
//   lim1 = 0.99477 - 2.45849 x 0.3325 + 3.15497 x 0.3325^2 - 2.23027 x 0.3325^3
//          + 0.52850 x 0.3325^4 = 0.4506 > lambda1: alpha = 2 pi
//   bottom row alone: L_eff,1 = L_eff,2 = 2 pi x 21 = 131.95 mm
//   Ft,Rd = 141.12 kN (as above); fy,p = 275 (t <= 16)
//
// tp = 15: k = 15^2 x 275/4000 = 15.469; Mpl,1 = 131.95 x 15.469 = 2041.1 kNmm
//   L_b  = 2 x 15 + 2 x 3 + (12.5 + 18)/2 = 51.25 mm
//   L_b* = 8.8 x 21^3 x 245 x 1/(131.95 x 15^3) = 19966716/445321 = 44.84 mm < L_b: no prying
//   F_T,1-2,Rd = 2 x 2041.1/21 = 194.39 kN; mode 3 = 282.24 -> FT,Rd[1] = 194.39 kN
//   (with prying it read mode 2 = (2 x 2041.1 + 26.25 x 282.24)/47.25 = 243.19 kN)
//   yc = 3.3 + 5.1 = 8.4; LA1 = 265 - 8.4 = 256.6: M,Rd = 194.39 x 0.2566 = 49.88 kNm
//   (it read 243.19 x 0.2566 = 62.40 kNm)
// tp = 12: k = 12^2 x 275/4000 = 9.9; Mpl = 131.95 x 9.9 = 1306.3 kNmm
//   L_b  = 2 x 12 + 2 x 3 + 15.25 = 45.25 mm
//   L_b* = 19966716/(131.95 x 12^3) = 87.57 mm >= L_b: prying, modes 1 and 2
//   mode 1 = 4 x 1306.3/21 = 248.82; mode 2 = (2 x 1306.3 + 26.25 x 282.24)/47.25 = 212.09
//   FT,Rd[1] = 212.09 kN (mode 2, as before)
// Tolerances: 0.05 kN, 0.01 kNm, 0.01 mm.
const TEPDetail StiffPlate{310, 165, 15, 20, 56, 50, 60, 265, 2};

TEST_F(EPSpliceInBeam, BoltsTooLongToPryLeaveTheRowTwoMpl1OverM) {
  TBeam* b = nullptr;
  // 6 m span, 12 kN/m permanent: M at 1.5 m = 1.35 x 12 x 1.5 x 4.5/2 = 54.675 kNm,
  // above 49.88 and below the 62.40 kNm that prying would have given.
  TJxZvEPSplice* s = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "12")}, 1.5f);
  ASSERT_NE(s, nullptr);
  SetDetail(s->GetData(), StiffPlate);
  Recalc(b);
  ASSERT_FALSE(s->FailModes.Contains(fmSpliceDims));
  EXPECT_NEAR(s->m, 21.0, 0.001);
  EXPECT_NEAR(s->Alpha, 6.2832, 0.0005);
  EXPECT_NEAR(s->Lb, 51.25, 0.01);
  ASSERT_GE(s->FTRd.size(), 2u);
  EXPECT_NEAR(s->FTRd[1], 194.39, 0.05);
  EXPECT_NEAR(s->BMUlt, 49.88, 0.01);
  EXPECT_NEAR(s->GetData().BM1(), 54.675, 0.01);
  EXPECT_TRUE(SheetHolds(s, "Moment resistance insufficient <e>FAIL"));
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceBending));
  // The sheet says which case the row is in, and shows the governing value
  // as mode 1, mode 2 not applying.
  EXPECT_TRUE(SheetHolds(s,
                         "Bolt elongation length, L<\\>b</> = 2t<\\>p</> + 2t<\\>washer</> + "
                         "(k + m<\\>nut</>)/2 = 2 x 15 + 2 x 3 + (12.5 + 18)/2 = 51."));
  EXPECT_TRUE(
      SheetHolds(s, "Row 1: L<\\>b</>* = 8.8 x 21.0<3> x 245 x 1/(132 x 15<3>) = 44.8 mm; L<\\>b</> = 51."));
  EXPECT_TRUE(SheetHolds(
      s, " mm > L<\\>b</>*: no prying, F<\\>T,1-2,Rd</> = 2M<\\>pl,1,Rd</>/m  <r>[EC3-1-8 Table 6.2]"));
  EXPECT_TRUE(SheetHolds(s, "<!><e>194.4<-><!>-<-><!>282.2<->"));
}

TEST_F(EPSpliceInBeam, BoltsShortEnoughToPryKeepModesOneAndTwo) {
  TBeam* b = nullptr;
  TJxZvEPSplice* s = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "10")}, 1.5f);
  ASSERT_NE(s, nullptr);
  TEPDetail thin = StiffPlate;
  thin.Thk = 12;
  SetDetail(s->GetData(), thin);
  Recalc(b);
  ASSERT_FALSE(s->FailModes.Contains(fmSpliceDims));
  EXPECT_NEAR(s->Lb, 45.25, 0.01);
  ASSERT_GE(s->FTRd.size(), 2u);
  EXPECT_NEAR(s->FTRd[1], 212.09, 0.05);
  EXPECT_TRUE(SheetHolds(s,
                         "Row 1: L<\\>b</>* = 8.8 x 21.0<3> x 245 x 1/(132 x 12<3>) = 87.6 mm; L<\\>b</> = "
                         "45.3 mm <= L<\\>b</>*: prying, modes 1 and 2  <r>[EC3-1-8 Table 6.2]"));
  EXPECT_TRUE(SheetHolds(s, "<!>248.8<-><!><e>212.1<-><!>282.2<->"));
}

// Each row and each group of rows is in its own case. The stiff plate above
// (tp = 15) with three rows: 60, 215 and 265 mm down (p = 50); row 2 is the
// row 215 down, row 1 the bottom row as above.
//   row 1: the beam web over its T-stub [EC3-1-8 6.2.6.8]: 131.95 x 6 x 275/1000 = 217.72 kN
//     > 194.39: FT,Rd[1] = 194.39
//   row 2 alone: L_eff,1 = min(4m + 1.25e, 2 pi m) = min(152.13, 131.95) = 131.95
//     L_b* = 44.84 mm < 51.25: no prying, 2 x 2041.1/21 = 194.39 kN
//     web: the lesser of L_eff,1 = 131.95 and the spread 2 x (56/2) tan 60 = 97.0 mm:
//     Ptw = 97.0 x 6 x 275/1000 = 160.04 kN
//   group [1+2]: cp = 2 (pi m + p) = 231.95; nc = (0.5p + alpha m - (2m + 0.625e))
//     + (2m + 0.625e + 0.5p) = p + alpha m = 181.95 -> L_eff,1 = 181.95
//     L_b* = 8.8 x 21^3 x 245 x 2/(181.95 x 15^3) = 65.03 mm >= 51.25: prying
//     mode 2 = (2 x 181.95 x 15.469 + 26.25 x 4 x 141.12)/47.25 = 432.73 kN; less row 1: 238.34
//     the beam web over the group's L_eff,1: 181.95 x 6 x 275/1000 = 300.22 kN; less row 1:
//     300.22 - 194.39 = 105.83 kN, which governs: FT,Rd[2] = 105.83 kN
//     (this test read 160.04 before the web was checked for the group that holds row 1)
TEST_F(EPSpliceInBeam, EachRowAndGroupTakesItsOwnCase) {
  TBeam* b = nullptr;
  TJxZvEPSplice* s = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "10")}, 1.5f);
  ASSERT_NE(s, nullptr);
  TEPDetail three = StiffPlate;
  three.Down2 = 215;
  three.Pairs = 3;
  SetDetail(s->GetData(), three);
  Recalc(b);
  ASSERT_FALSE(s->FailModes.Contains(fmSpliceDims));
  ASSERT_GE(s->FTRd.size(), 3u);
  EXPECT_NEAR(s->FTRd[1], 194.39, 0.05);
  EXPECT_NEAR(s->FTRd[2], 105.83, 0.05);
  EXPECT_NEAR(s->Sag.Ptw[1][1], 217.72, 0.05);
  EXPECT_NEAR(s->Sag.Ptw[2][2], 160.04, 0.05);
  EXPECT_NEAR(s->Sag.Ptw[1][2], 300.22, 0.05);
  EXPECT_TRUE(SheetHolds(s, "Row 2: L<\\>b</>* = 8.8 x 21.0<3> x 245 x 1/(132 x 15<3>) = 44.8 mm"));
  EXPECT_TRUE(SheetHolds(
      s, "Rows [1+2]: L<\\>b</>* = 8.8 x 21.0<3> x 245 x 2/(182 x 15<3>) = 65.0 mm; L<\\>b</> = "));
  EXPECT_TRUE(SheetHolds(s, "<!>[1+2]-1<!><!><!><!><!>"));
  EXPECT_TRUE(SheetHolds(s, "<!>238.3<-><!>"));
  EXPECT_TRUE(SheetHolds(s, "<-><!><!><e>105.8"));
}

// The row next to the tension flange takes the beam web in tension too
// [EC3-1-8 6.2.6.8, 6.2.7.2(6)].
// 254 x 146 x 31 UB S275 (D 251.4, B 146.1, T 8.6, t 6.0), 6 m span, G 5 + QB 5 kN/m,
// splice at 2.0 m: w = 1.35 x 5 + 1.5 x 5 = 14.25 kN/m, M = 14.25 x 2 x 4/2 = 57.0 kNm.
// End plates 260 x 150 x 20 S275 (fy 265 for 16 < t <= 40), two rows of M20 10.9 at 55 mm
// cross centres, 45 and 215 mm below the top of the plate:
//   welds: web 6.0 x 275 x root 2 x 0.85 x 1.25/(2 x 410) = 3.02, leg 4.3, 5 mm;
//          bottom flange 8.6 x ... = 4.33, leg 6.2, 8 mm
//   m = (55 - (6 + 2 x 0.8 x 5))/2 = 20.5; e = (150 - 55)/2 = 47.5
//   m2 = (4.3 + 251.4) - (8.6 + 0.8 x 8) - 215 = 25.7
//   [Fig 6.11] lambda1 = 20.5/68 = 0.3015, lambda2 = 25.7/68 = 0.3779:
//     lim1 = 0.99477 - 2.45849 x 0.3779 + 3.15497 x 0.3779^2 - 2.23027 x 0.3779^3
//            + 0.52850 x 0.3779^4 = 0.4066 > lambda1: alpha = 2 pi, L_eff,1 = 2 pi x 20.5 = 128.81 mm
//   L_b = 2 x 20 + 2 x 3 + (12.5 + 18)/2 = 61.25 mm
//   L_b* = 8.8 x 20.5^3 x 245/(128.81 x 20^3) = 18.0 mm < L_b: no prying
//   T-stub: k = 20^2 x 265/4000 = 26.5; F,T,1-2 = 2 x 128.81 x 26.5/20.5 = 333.0 kN
//           mode 3: 2 x 0.9 x 1000 x 245/1250 = 352.8 kN
//   beam web: 128.81 x 6.0 x 275/1000 = 212.5 kN, which governs: FT,Rd[1] = 212.5 kN
//   lever arm 215 - (4.3 + 8.6/2) = 206.4 mm: M,Rd = 212.5 x 0.2064 = 43.87 kNm < 57.0: fails
//   (before the web was checked at this row: 333.0 x 0.2064 = 68.73 kNm, and it passed)
// Tolerances 0.05 kN, 0.01 kNm.
TEST_F(EPSpliceInBeam, TheRowNextToTheTensionFlangeTakesTheBeamWebInTension) {
  TBeam* b = nullptr;
  TJxZvEPSplice* s = EPSplicedBeam(b, 6, {Rec('U', duDead, "Slab", "5"), Rec('U', duQB, "Office", "5")},
                                   "254x146x31 UB", {260, 150, 20, 20, 55, 50, 45, 215, 2}, bg109, 2.0f);
  ASSERT_NE(s, nullptr);
  ASSERT_FALSE(s->FailModes.Contains(fmSpliceDims));
  EXPECT_NEAR(s->GetData().BM1(), 57.0, 0.01);
  EXPECT_NEAR(s->m, 20.5, 0.001);
  EXPECT_NEAR(s->m2, 25.7, 0.001);
  EXPECT_NEAR(s->Alpha, 6.2832, 0.0005);
  EXPECT_NEAR(s->Lb, 61.25, 0.01);
  ASSERT_EQ(s->Sag.Rows, 1);
  EXPECT_NEAR(s->Sag.FT1[1][1], 333.0, 0.05);
  EXPECT_NEAR(s->Sag.FT3[1][1], 352.8, 0.05);
  EXPECT_NEAR(s->Sag.Ltw[1][1], 128.81, 0.01);
  EXPECT_NEAR(s->Sag.Ptw[1][1], 212.54, 0.05);
  EXPECT_NEAR(s->FTRd[1], 212.54, 0.05);
  EXPECT_NEAR(s->BMUlt, 43.87, 0.01);
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceBending));
  EXPECT_TRUE(SheetHolds(s, "Moment resistance insufficient <e>FAIL"));
  // The row's line shows the web's length and resistance, marked as governing.
  EXPECT_TRUE(SheetHolds(s, "<!>129<!><e>212.5<!><!><e>212.5"));
}

}  // namespace

namespace {

// The limits of the curves of EN 1993-1-8 Figure 6.11, lambda1 = m/(m + e),
// lambda2 = m2/(m + e):
//   lambda2 = 0: lim1 = 0.9948, so lambda1 = 10/40 = 0.25 lies below it: alpha = 2 pi
//   lambda2 = 0.9: lim2 = 1.04213 - 0.85759 x 0.9 + 1.15828 x 0.81 - 0.79910 x 0.729
//                  + 0.21398 x 0.6561 = 0.7664, so lambda1 = 80/100 = 0.8 lies above it: alpha = 4.45
TEST(EndPlateAlphaTest, LimitsOfTheCurves) {
  EXPECT_NEAR(EndPlateAlpha(10, 0, 30), 6.2832, 0.0005);
  EXPECT_FLOAT_EQ(EndPlateAlpha(80, 90, 20), 4.45f);
  // Between the limits the value lies between them.
  const float a = EndPlateAlpha(38, 40.1f, 37.5f);
  EXPECT_GT(a, 4.45f);
  EXPECT_LT(a, 6.2832f);
}

TEST(BoltRowLabels, RangesAndLists) {
  EXPECT_EQ(TBaseEPSplice::BoltRowRangeText(3, 3), "3");
  EXPECT_EQ(TBaseEPSplice::BoltRowRangeText(1, 2), "[1+2]");
  EXPECT_EQ(TBaseEPSplice::BoltRowRangeText(1, 3), "[1..3]");
  EXPECT_EQ(TBaseEPSplice::BoltRowListText(1, 2), "-1-2");
  EXPECT_EQ(TBaseEPSplice::BoltRowListText(2, 1), "");
}

}  // namespace

namespace {

using namespace splicetest;

class EPSpliceUnderUplift : public SpliceFixture {};

// Wind lifting a beam hogs its splice, and the splice is checked for it.
// 254 x 146 x 31 UB S275 (D 251.4, B 146.1, T 8.6, t 6.0), 6 m, fully
// restrained, G 1.0 kN/m and wind QW -10 kN/m, splice at 2.0 m (6.10):
//   downward: 1.35 x 1.0 = 1.35 kN/m, M = 1.35 x 2 x 4/2 = +5.4 kNm
//   uplift:   1.0 x 1.0 - 1.5 x 10 = -14.0 kN/m, M = -14.0 x 2 x 4/2 = -56.0 kNm
// End plates 260 x 150 x 12 S275, two rows of M16 8.8 at 60 mm cross centres,
// 45 and 215 mm below the top of the plate (45 mm above its bottom).
//   No hogging resistance can exceed both rows at 2 F,t,Rd = 2 x 90.43 kN,
//   lever arms 206.4 and 36.4 mm from the centre of the bottom flange: 43.9 kNm.
//   Turned over: the top row next to the tension flange, its weld full strength
//   (8.6 x 0.504/0.7 = 6.2 -> 8 mm):
//     m = (60 - (6 + 2 x 0.8 x 5))/2 = 23; e = 45; n' = min(45, 1.25 x 23) = 28.75
//     m2 = 45 - (4.3 + 8.6 + 0.8 x 8) = 25.7; lambda1 = 23/68 = 0.338, lambda2 = 0.378,
//     lim1 = 0.4066 > lambda1: alpha = 2 pi [Fig 6.11]; L_eff,1 = 2 pi x 23 = 144.51 mm
//     k = 12^2 x 275/4000 = 9.9; Mpl = 1430.7 kNmm; L_b = 24 + 6 + (10 + 14.8)/2 = 42.4
//     L_b* = 8.8 x 23^3 x 157/(144.51 x 12^3) = 67.3 mm >= L_b: prying
//     mode 1 = 4 x 1430.7/23 = 248.8; mode 2 = (2 x 1430.7 + 28.75 x 2 x 90.43)/51.75 = 155.77;
//     mode 3 = 180.86; web 144.51 x 6 x 275/1000 = 238.4 kN: FT,Rd[1] = 155.77 kN
//     M,Rd hogging = 155.77 x 0.2064 = 32.15 kNm < 56.0: the splice fails.
//   (It passed on the +5.4 kNm alone: the uplift was left out.)
// Tolerances 0.05 kNm on the actions, 0.05 kN and 0.01 kNm on the resistances.
TEST_F(EPSpliceUnderUplift, AWindLiftedBeamsSpliceFailsOnItsHoggingMoment) {
  TBeam* b = nullptr;
  TJxZvEPSplice* s = EPSplicedBeam(b, 6, {Rec('U', duDead, "Slab", "1"), Rec('U', duQW, "Wind", "-10")},
                                   "254x146x31 UB", {260, 150, 12, 16, 60, 50, 45, 215, 2}, bg88, 2.0f);
  ASSERT_NE(s, nullptr);
  const TSpliceActions& a = s->GetData().Actions1();
  EXPECT_NEAR(a.MSag, 5.4, 0.05);
  EXPECT_NEAR(a.MHog, -56.0, 0.05);
  ASSERT_FALSE(s->FailModes.Contains(fmSpliceDims));
  ASSERT_EQ(s->Hog.Rows, 1);
  EXPECT_NEAR(s->Hog.m2, 25.7, 0.001);
  EXPECT_NEAR(s->Hog.FTRd[1], 155.77, 0.05);
  EXPECT_NEAR(s->BMUltHog, 32.15, 0.01);
  EXPECT_LE(s->BMUltHog, 43.9f);
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceBending));
  EXPECT_TRUE(SheetHolds(s, "Hogging moment resistance insufficient <e>FAIL"));
}

}  // namespace
