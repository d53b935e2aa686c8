// Cross-section classification to EN 1993-1-1 Table 5.2 and the characteristic
// resistances. Every expected class and value below is worked by hand in the
// comment above it; fy comes from EN 10025-2 by the flange thickness and
// eps = sqrt(235 / fy). Tolerances are stated where a value is not exact text.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/locale.h"
#include "section_test_util.h"

using platform::ScopedLocale;

namespace {

const char* const kUB533 =
    "UB,533,210,92,533.1,209.3,10.1,15.6,12.7,476.5,117,55200,2390,21.7,4.51,2070,2360,355,228,1.6,75.7,92.1,"
    "0";
const char* const kUC152 =
    "UC,152,152,23,152.4,152.2,5.8,6.8,7.6,123.6,29.2,1250,400,6.54,3.7,164,182,80.1,52.6,0.021,4.63,23,0";
const char* const kCHS323 =
    "CHS,323.9,323.9,39.3,323.9,323.9,5,5,0,313.9,50.1,6370,6370,11.3,11.3,393,509,509,393,0,12700,39.3,0";
const char* const kRHS300 =
    "RHS,300,200,38.3,300,200,5,5,0,285,48.7,6320,3400,11.4,8.35,421,501,380,340,0,6820,38.3,0";

const float kEps275 = static_cast<float>(std::sqrt(235.0 / 275));  // 0.9244
const float kEps355 = static_cast<float>(std::sqrt(235.0 / 355));  // 0.8136

class Classification : public SectionsTest {};

// Lets a test put a web ratio exactly on a limit.
class ShsProbe : public TStlSectionSHS {
public:
  void SetWebSR(float v) { fWebSR = v; }
};

}  // namespace

// ---- Element classification against hand calculations

TEST_F(Classification, UniversalBeamsAndColumnsInS275AndS355ByHand) {
  // 305x165x40 UB, S275 (tf 10.2 <= 16: fy 275, eps 0.924):
  //   flange c = (165 - 2 x 8.9 - 6) / 2 = 70.6, c/t = 70.6 / 10.2 = 6.92 <= 9 eps = 8.32: Class 1
  //   web d/t = 265.2 / 6 = 44.2 <= 72 eps = 66.6: Class 1.
  auto ub = MakeSection(kUB305);
  EXPECT_EQ(ub->GetFlangeClass(S275), sePlastic);
  EXPECT_EQ(ub->GetFlangeClassStr(S275), "c/t = 70.6/10.2 = 6.92 <= 9<*>e<-> (8.32): Class 1, plastic");
  EXPECT_EQ(ub->GetWebClassBending(S275), sePlastic);
  EXPECT_EQ(ub->GetWebClassBendingStr(S275), "c/t = 265.2/6.0 = 44.2 <= 72<*>e<-> (66.6): Class 1, plastic");
  EXPECT_EQ(ub->BeamClass(S275), sePlastic);
  // In compression alone the web 44.2 > 42 eps = 38.8: Class 4.
  EXPECT_EQ(ub->GetWebClassAxialOnly(S275), seSlender);
  EXPECT_EQ(ub->GetWebClassAxialOnlyStr(S275), "c/t = 265.2/6.0 = 44.2 > 42<*>e<-> (38.8): Class 4, slender");
  EXPECT_EQ(ub->GetCompClass(S275), seSlender);

  // 356x368x129 UC, tf 17.5 (16 < t <= 40): S275 fy 265, eps 0.942; S355 fy 345, eps 0.825.
  //   flange c = (368.6 - 2 x 15.2 - 10.4) / 2 = 163.9, c/t = 163.9 / 17.5 = 9.37
  //   S275: 9 eps = 8.48 < 9.37 <= 10 eps = 9.42: Class 2
  //   S355: 10 eps = 8.25 < 9.37 <= 14 eps = 11.55: Class 3
  //   web d/t = 290.2 / 10.4 = 27.9 <= 72 eps in both: Class 1.
  auto uc = MakeSection(kUC356);
  EXPECT_EQ(uc->GetFlangeClass(S275), seCompact);
  EXPECT_EQ(uc->GetFlangeClassStr(S275), "c/t = 163.9/17.5 = 9.37 <= 10<*>e<-> (9.42): Class 2, compact");
  EXPECT_EQ(uc->GetFlangeClass(S355), seSemiCompact);
  EXPECT_EQ(uc->GetFlangeClassStr(S355),
            "c/t = 163.9/17.5 = 9.37 <= 14<*>e<-> (11.55): Class 3, semi-compact");
  EXPECT_EQ(uc->BeamClass(S275), seCompact);
  EXPECT_EQ(uc->BeamClass(S355), seSemiCompact);
  // Compression: web 27.9 <= 33 eps = 31.1 (S275), so the flange decides: Class 2.
  EXPECT_EQ(uc->GetCompClass(S275), seCompact);

  // 152x152x23 UC, S275: c = (152.2 - 15.2 - 5.8) / 2 = 65.6, c/t = 65.6 / 6.8 = 9.65
  //   10 eps = 9.24 < 9.65 <= 14 eps = 12.94: Class 3.
  auto small = MakeSection(kUC152);
  EXPECT_EQ(small->GetFlangeClass(S275), seSemiCompact);
  EXPECT_EQ(small->GetFlangeClassStr(S275),
            "c/t = 65.6/6.8 = 9.65 <= 14<*>e<-> (12.94): Class 3, semi-compact");

  // 300x100x46 PFC, S275 (tf 16.5: fy 265, eps 0.942): the channel's flange is
  //   c = b - tw - r = 100 - 9 - 15 = 76.0, c/t = 76.0 / 16.5 = 4.61 <= 9 eps = 8.48: Class 1;
  //   web 237 / 9 = 26.3 <= 72 eps = 67.8: Class 1.
  auto pfc = MakeSection(kPFC300);
  EXPECT_EQ(pfc->GetFlangeClassStr(S275), "c/t = 76.0/16.5 = 4.61 <= 9<*>e<-> (8.48): Class 1, plastic");
  EXPECT_EQ(pfc->BeamClass(S275), sePlastic);

  // 533x210x92 UB: flange (209.3 - 25.4 - 10.1) / 2 / 15.6 = 5.57, web 476.5 / 10.1 = 47.2:
  //   Class 1 in S275 (9 eps 8.32, 72 eps 66.6) and S355 (9 eps 7.32, 72 eps 58.6).
  auto deep = MakeSection(kUB533);
  EXPECT_EQ(deep->BeamClass(S275), sePlastic);
  EXPECT_EQ(deep->BeamClass(S355), sePlastic);
}

TEST_F(Classification, HollowSectionsByHand) {
  // 300x200x5.0 RHS: flange c = 200 - 3 x 5 = 185, c/t = 37.0; web c = 300 - 15 = 285, c/t = 57.0.
  //   S275: 38 eps = 35.1 < 37.0 <= 42 eps = 38.8: flange Class 3; web 57 <= 72 eps = 66.6: Class 1.
  //   S355: 37.0 > 42 eps = 34.2: flange Class 4.
  auto rhs = MakeSection(kRHS300);
  EXPECT_EQ(rhs->GetFlangeClassStr(S275),
            "c/t = 185.0/5.0 = 37.0 <= 42<*>e<-> (38.8): Class 3, semi-compact");
  EXPECT_EQ(rhs->GetWebClassBending(S275), sePlastic);
  EXPECT_EQ(rhs->BeamClass(S275), seSemiCompact);
  EXPECT_EQ(rhs->GetFlangeClassStr(S355), "c/t = 185.0/5.0 = 37.0 > 42<*>e<-> (34.2): Class 4, slender");
  EXPECT_EQ(rhs->BeamClass(S355), seSlender);
  // In compression both walls must pass: the web 57 is beyond 42 eps: Class 4.
  EXPECT_EQ(rhs->GetCompClass(S275), seSlender);

  // 323.9x5.0 CHS: d/t = 64.8. S275: eps^2 = 0.855, 70 eps^2 = 59.8 < 64.8 <= 90 eps^2 = 76.9: Class 3.
  //   S355: eps^2 = 0.662, 64.8 > 90 eps^2 = 59.6: Class 4.
  auto chs = MakeSection(kCHS323);
  EXPECT_EQ(chs->GetFlangeClassStr(S275),
            "c/t = 323.9/5.0 = 64.8 <= 90<*>e<-><2> (76.9): Class 3, semi-compact");
  EXPECT_EQ(chs->GetFlangeClassStr(S355), "c/t = 323.9/5.0 = 64.8 > 90<*>e<-><2> (59.6): Class 4, slender");
  EXPECT_EQ(chs->BeamClass(S355), seSlender);
  EXPECT_EQ(chs->GetCompClass(S355), seSlender);
  // The web of a circular section is its wall, with no text of its own.
  EXPECT_EQ(chs->GetWebClassBending(S275), seSemiCompact);
  EXPECT_EQ(chs->GetWebClassBendingStr(S275), "");
  EXPECT_EQ(chs->GetWebClassAxialOnly(S355), seSlender);

  // 100x100x5.0 SHS, S355: c/t = 85 / 5 = 17 <= 33 eps = 26.8: Class 1 throughout.
  auto shs = MakeSection(kSHS100);
  EXPECT_EQ(shs->BeamClass(S355), sePlastic);
  EXPECT_EQ(shs->GetCompClass(S355), sePlastic);
}

TEST_F(Classification, ALimitIsRoundedToSingleBeforeTheComparison) {
  // A flange whose c/t equals 9 eps (as a single) exactly is Class 1; the next
  // single up is Class 2.
  const float L = static_cast<float>(9 * static_cast<double>(kEps275));
  for (bool above : {false, true}) {
    auto s = CreateSectionOfKind('B');
    s->SetSecCode('B');
    s->FlangeT = 1;
    s->RootRad = 0;
    s->WebT = 0;
    s->Width = 2 * (above ? std::nextafter(L, FLT_MAX) : L);
    EXPECT_EQ(s->GetFlangeClass(S275), above ? seCompact : sePlastic);
  }
}

TEST_F(Classification, RatioOnALimitIsTheBetterElementClassButTheWorseHollowCompressionClass) {
  ShsProbe s;
  s.ProcessFileDataLine(SDF23, kSHS100);
  s.SetWebSR(33 * kEps275);
  EXPECT_EQ(s.GetWebClassAxialOnly(S275), sePlastic);
  EXPECT_EQ(s.GetCompClass(S275), seCompact);
}

TEST_F(Classification, ANotANumberRatioGivesClassOne) {
  auto s = MakeSection(kUB305);
  s->WebT = 0;
  s->DBF = 0;  // 0 / 0
  EXPECT_EQ(s->GetWebClassBending(S275), sePlastic);
}

TEST_F(Classification, EachGradeKeepsItsOwnText) {
  auto s = MakeSection(kUC356);
  const std::string a = s->GetFlangeClassStr(S275);
  const std::string b = s->GetFlangeClassStr(S355);
  EXPECT_EQ(a.rfind("c/t = ", 0), 0u);
  EXPECT_EQ(b.rfind("c/t = ", 0), 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(s->GetFlangeClassStr(S275), a);
}

TEST_F(Classification, TextsUseTheLocalDecimalSeparator) {
  ScopedLocale comma(',', '.');
  EXPECT_EQ(MakeSection(kUB305)->GetFlangeClassStr(S275),
            "c/t = 70,6/10,2 = 6,92 <= 9<*>e<-> (8,32): Class 1, plastic");
}

TEST_F(Classification, BeamClassificationLines) {
  platform::TStringList ts;
  MakeSection(kUB305)->AddBeamClassLines(ts, S275);
  ASSERT_EQ(ts.Count(), 3);
  EXPECT_EQ(ts[0], "");
  EXPECT_EQ(ts[1],
            "Classification: Flange:<<> <>>c/t = 70.6/10.2 = 6.92 <= 9<*>e<-> (8.32): Class 1, plastic");
  EXPECT_EQ(ts[2],
            "<r>EC3 Table 5.2<-><!>Web:<!>c/t = 265.2/6.0 = 44.2 <= 72<*>e<-> (66.6): Class 1, plastic");
  platform::TStringList tc;
  MakeSection(kCHS323)->AddBeamClassLines(tc, S275);
  ASSERT_EQ(tc.Count(), 2);
  EXPECT_EQ(
      tc[1],
      "Classification: c/t = 323.9/5.0 = 64.8 <= 90<*>e<-><2> (76.9): Class 3, semi-compact <r>Table 5.2");
  platform::TStringList th;
  MakeSection(kRHS300)->AddBeamClassLines(th, S275);
  ASSERT_EQ(th.Count(), 3);
  EXPECT_EQ(th[2].rfind("<r>Table 5.2<-><!>Web:<!>c/t = 285.0/5.0 = 57.0", 0), 0u);
}

// ---- Web under compression and bending

TEST_F(Classification, WebUnderCompressionAndBendingByHand) {
  // 533x210x92 UB, S275, N = 1000 kN:
  //   fy d tw = 275 x 476.5 x 10.1 / 1000 = 1323.5 kN, alpha = 0.5 (1 + 1000 / 1323.5) = 0.878
  //   396 eps / (13 alpha - 1) = 35.2 and 456 eps / (13 alpha - 1) = 40.5 are both below c/t = 47.2;
  //   psi = 2 x 1000 / (117 x 100 x 275 / 1000) - 1 = -0.378,
  //   42 eps / (0.67 + 0.33 psi) = 71.2 >= 47.2: Class 3.
  auto s = MakeSection(kUB533);
  std::string w1 = "x", w2 = "y";
  EXPECT_EQ(s->WebClassAxialBend(S275, 1000, w1, w2), seSemiCompact);
  EXPECT_EQ(w1, "c/t = 476.5/10.1 = 47.2 <= 42<*>e<->/(0.67 + 0.33<*>y<->) = 71.2 : Class 3, semi-compact");
  EXPECT_EQ(
      w2,
      "<*>y<-> = (2N<\\>Ed</>/A.f<\\>y</>) - 1 = (2 x 1,000 x 1000/(117 x 100 x 275)) - 1 = -0.378  <r>[SCI "
      "P362 Table 5.1 note 2]");

  // 305x165x40 UB, S275, N = 100 kN: fy d tw = 437.6 kN, alpha = 0.614,
  //   396 eps / (13 x 0.614 - 1) = 52.4 >= 44.2: Class 1.
  auto b = MakeSection(kUB305);
  EXPECT_EQ(b->WebClassAxialBend(S275, 100, w1, w2), sePlastic);
  EXPECT_EQ(w1, "c/t = 265.2/6.0 = 44.2 <= 396<*>e<->/(13<*>a<-> - 1) = 52.4  : Class 1, plastic");
  EXPECT_EQ(
      w2,
      "<*>a<-> = 0.5(1 + N<\\>Ed</>/(f<\\>y</>.c.t<\\>w</>)) = 0.5 x (1 + 100 x 1000/(275 x 265 x 6.00)) = "
      "0.614  <r>[SCI P362 Table 5.1 note 1]");
}

TEST_F(Classification, AlphaAtAndBeyondOne) {
  // 356x368x129 UC, S275 (fy 265): N = fy d tw gives alpha = 1 exactly; twice
  // that gives 1.5, shown and then held at 1. c/t = 27.9 <= 396 eps / 12 = 31.1: Class 1.
  auto s = MakeSection(kUC356);
  const float webSquash = 265.0f * 290.2f * 10.4f / 1000.0f;
  std::string w1, w2;
  EXPECT_EQ(s->WebClassAxialBend(S275, webSquash, w1, w2), sePlastic);
  EXPECT_EQ(w1, "c/t = 290.2/10.4 = 27.9 <= 396<*>e<->/(13<*>a<-> - 1) = 31.1  : Class 1, plastic");
  EXPECT_NE(w2.find(")) = 1.00  <r>"), std::string::npos) << w2;
  EXPECT_EQ(s->WebClassAxialBend(S275, 2 * webSquash, w1, w2), sePlastic);
  EXPECT_NE(w2.find(")) = 1.50, but <=1.0 so 1.0  <r>"), std::string::npos) << w2;
  EXPECT_EQ(w1, "c/t = 290.2/10.4 = 27.9 <= 396<*>e<->/(13<*>a<-> - 1) = 31.1  : Class 1, plastic");
}

TEST_F(Classification, SmallAlphaUsesTheTable52LimitsForAlphaUpToOneHalf) {
  // Tension shifts the plastic neutral axis: alpha <= 0.5 takes 36 eps / alpha and
  // 41.5 eps / alpha. 305x165x40 UB, S275, fy d tw = 437.6 kN:
  //   N = -100: alpha = 0.386, 36 eps / alpha = 86.3 >= 44.2: Class 1.
  //   N = -393.8: alpha = 0.050, 36 eps / alpha = 665.2: Class 1 (396 eps / (13 alpha - 1)
  //   would be negative here and put a stocky web in class 3).
  //   N = -500: alpha = -0.071, no part of the web in compression: Class 1.
  auto s = MakeSection(kUB305);
  std::string w1, w2;
  EXPECT_EQ(s->WebClassAxialBend(S275, -100, w1, w2), sePlastic);
  EXPECT_EQ(w1, "c/t = 265.2/6.0 = 44.2 <= 36<*>e<->/<*>a<-> = 86.3  : Class 1, plastic");
  EXPECT_EQ(s->WebClassAxialBend(S275, -393.8f, w1, w2), sePlastic);
  EXPECT_EQ(w1, "c/t = 265.2/6.0 = 44.2 <= 36<*>e<->/<*>a<-> = 665.2  : Class 1, plastic");
  EXPECT_EQ(s->WebClassAxialBend(S275, -500, w1, w2), sePlastic);
  EXPECT_EQ(w1,
            "c/t = 265.2/6.0 = 44.2 <= 36<*>e<->/<*>a<-> (<*>a<-> <= 0, web in tension)  : Class 1, plastic");

  // A slender web (d = 1000, tw = 8, c/t = 125) with N = -330 kN, S275:
  //   alpha = 0.5 (1 - 330 / 2200) = 0.425, 41.5 eps / alpha = 90.3 < 125;
  //   psi = 2 x (-330) / (200 x 100 x 275 / 1000) - 1 = -1.12 <= -1, so the limit is
  //   62 eps (1 - psi) sqrt(-psi) = 128.6 >= 125: Class 3.
  auto w = MakeSection("UB,1,1,1,1040,300,8,10,10,1000,200,1,1,1,1,1,1,1,1,0,0,0,0");
  EXPECT_EQ(w->WebClassAxialBend(S275, -330, w1, w2), seSemiCompact);
  EXPECT_EQ(
      w1,
      "c/t = 1000.0/8.0 = 125.0 <= 62<*>e<->(1 - <*>y<->)<`>(-<*>y<->)<'> = 128.6 : Class 3, semi-compact");
}

TEST_F(Classification, WebUnderCompressionAndBendingOfHollowSections) {
  // 200x100x5.0 RHS, S275, N = 100: both webs, 275 x 185 x 2 x 5 / 1000 = 508.75 kN,
  //   alpha = 0.5 (1 + 100 / 508.75) = 0.598, 396 eps / (13 alpha - 1) = 54.0 >= 185 / 5 = 37: Class 1.
  auto s = MakeSection(kRHS200);
  std::string w1, w2;
  EXPECT_EQ(s->WebClassAxialBend(S275, 100, w1, w2), sePlastic);
  EXPECT_EQ(
      w1, "c/t = 185.0/5.0 = 37.0 <= 396<*>e<->/(13<*>a<-> - 1) = 54.0  (<*>a<-> = 0.598): Class 1, plastic");
  EXPECT_EQ(w2,
            "<*>a<-> = 0.5(1 + N<\\>Ed</>/(f<\\>y</>.c.t<\\>w</>)) = 0.5 x (1 + 100 x 1000/(275 x 185 x 2 x "
            "5.00)) = "
            "0.598  <r>[SCI P362 Table 5.1 note 1]");
  // N = 1500: alpha = 1.97, held at 1, so the class 1 and 2 limits 33 eps = 30.5 and
  // 38 eps = 35.1 are both below 37; psi = 2 x 1500 / (28.7 x 100 x 275 / 1000) - 1 = 2.80,
  // 42 eps / (0.67 + 0.33 x 2.80) = 24.4 < 37: Class 4.
  EXPECT_EQ(s->WebClassAxialBend(S275, 1500, w1, w2), seSlender);
  EXPECT_EQ(w1.rfind("c/t = 185.0/5.0 = 37.0 > 42<*>e<->/(0.67 + 0.33<*>y<->) = 24.4: Class 4: slender", 0),
            0u);

  // No load: the web in compression alone, no texts; a circular section: its wall in bending.
  w1 = "old";
  EXPECT_EQ(s->WebClassAxialBend(S275, 0, w1, w2), s->GetWebClassAxialOnly(S275));
  EXPECT_EQ(w1, "");
  EXPECT_EQ(w2, "");
  auto ub = MakeSection(kUB305);
  EXPECT_EQ(ub->WebClassAxialBend(S275, 0, w1, w2), seSlender);  // axial only, 44.2 > 42 eps
  auto chs = MakeSection(kCHS323);
  EXPECT_EQ(chs->WebClassAxialBend(S355, 500, w1, w2), seSlender);
  EXPECT_EQ(w1, "");
}

// The class alone, as a check that writes no sheet asks for it: the same class
// as with its working, in each case worked by hand above.
TEST_F(Classification, WebClassWithoutItsWorkingIsTheSame) {
  struct Case {
    const char* Section;
    TStlGrade Grade;
    float N;
    TSectClass Class;
  };
  const float ucSquash = 265.0f * 290.2f * 10.4f / 1000.0f;
  const Case cases[] = {
      {kUB533, S275, 1000, seSemiCompact},      // alpha 0.878, psi -0.378: 47.2 <= 71.2
      {kUB305, S275, 100, sePlastic},           // alpha 0.614: 44.2 <= 52.4
      {kUC356, S275, ucSquash, sePlastic},      // alpha 1: 27.9 <= 31.1
      {kUC356, S275, 2 * ucSquash, sePlastic},  // alpha 1.5 held at 1
      {kUB305, S275, -100, sePlastic},          // alpha 0.386: 44.2 <= 86.3
      {kUB305, S275, -500, sePlastic},          // alpha below 0: web in tension
      {"UB,1,1,1,1040,300,8,10,10,1000,200,1,1,1,1,1,1,1,1,0,0,0,0", S275, -330,
       seSemiCompact},                   // psi -1.12: 125 <= 128.6
      {kRHS200, S275, 100, sePlastic},   // alpha 0.598: 37 <= 54.0
      {kRHS200, S275, 1500, seSlender},  // psi 2.80: 37 > 24.4
      {kUB305, S275, 0, seSlender},      // axial only: 44.2 > 42 eps
      {kCHS323, S355, 500, seSlender},   // the wall in bending
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Section).substr(0, 20) + " N = " + std::to_string(c.N));
    auto s = MakeSection(c.Section);
    EXPECT_EQ(s->WebClassAxialBend(c.Grade, c.N), c.Class);
    std::string w1, w2;
    EXPECT_EQ(s->WebClassAxialBend(c.Grade, c.N, w1, w2), c.Class);
  }
}

TEST_F(Classification, WebLimitsUnderAnAxialLoad) {
  // 305x165x40 UB, S275: N = 0 gives alpha = 0.5: 36 eps / 0.5 = 72 eps = 66.56,
  // 41.5 eps / 0.5 = 83 eps = 76.73; class 3 is 42 eps = 38.83. N = fy d tw gives
  // alpha = 1: 396 eps / 12 = 33 eps = 30.51 and 456 eps / 12 = 38 eps = 35.13.
  auto s = MakeSection(kUB305);
  EXPECT_NEAR(s->WebLimit(S275, sePlastic, 0), 72 * kEps275, 1e-4);
  EXPECT_NEAR(s->WebLimit(S275, seCompact, 0), 83 * kEps275, 1e-4);
  EXPECT_NEAR(s->WebLimit(S275, seSemiCompact, 0), 42 * kEps275, 1e-4);
  EXPECT_NEAR(s->WebLimit(S275, seNonSlender, 123), 42 * kEps275, 1e-4);
  EXPECT_NEAR(s->WebLimit(S275, sePlastic, 437.58f), 33 * kEps275, 1e-3);
  EXPECT_NEAR(s->WebLimit(S275, seCompact, 437.58f), 38 * kEps275, 1e-3);
  EXPECT_NEAR(s->WebLimit(S275, sePlastic, 5000), 33 * kEps275, 1e-3);  // alpha held at 1
  // Tension beyond the web's squash load leaves nothing in compression.
  EXPECT_TRUE(std::isinf(s->WebLimit(S275, sePlastic, -500)));

  // Circular: 50, 70, 90 eps^2.
  auto chs = MakeSection(kCHS168);
  EXPECT_NEAR(chs->WebLimit(S355, sePlastic, 100), 50 * kEps355 * kEps355, 1e-4);
  EXPECT_NEAR(chs->WebLimit(S355, seSemiCompact, 100), 90 * kEps355 * kEps355, 1e-4);
  // Cold-formed square section in S275: no yield strength, alpha counts as 1.
  EXPECT_NEAR(MakeSection(kSHC100)->WebLimit(S275, sePlastic, 100), 33 * kEps275, 1e-3);
  EXPECT_TRUE(ui.boxes.empty());

  // Any other class is an internal error; the answer is 9 eps.
  EXPECT_NEAR(s->WebLimit(S275, seUnknown, 0), 9 * kEps275, 1e-4);
  EXPECT_NEAR(chs->WebLimit(S355, seSlender, 0), 9 * kEps355, 1e-4);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Title, "Error");
  EXPECT_EQ(ui.boxes[0].Text, "Internal error 417");
  EXPECT_EQ(ui.boxes[1].Text, "Internal error 2217");
}

TEST_F(Classification, StressRatiosOverTheWebAndTheSection) {
  // 305x165x40 UB, S275: R1 = 100 x 1000 / (275 x 265.2 x 6) = 0.2285; R2 = 100 x 1000 / (275 x 5130) =
  // 0.0709.
  auto s = MakeSection(kUB305);
  EXPECT_NEAR(s->R1(S275, 100), 0.22853f, 1e-5);
  EXPECT_NEAR(s->R2(S275, 100), 0.070885f, 1e-6);
  EXPECT_FLOAT_EQ(s->R1(S275, 1000), 1);
  EXPECT_FLOAT_EQ(s->R1(S275, -1000), -1);
  EXPECT_GT(s->R2(S275, 2000), 1);  // not held
  // 100x100x5.0 SHS, S275: R1 = 100000 / (275 x 2 x 5 x 85) = 0.4278, R2 = 100000 / (275 x 1870) = 0.1945.
  auto shs = MakeSection(kSHS100);
  EXPECT_NEAR(shs->R1(S275, 100), 0.42781f, 1e-5);
  EXPECT_NEAR(shs->R2(S275, 100), 0.19446f, 1e-5);
  EXPECT_FLOAT_EQ(MakeSection(kSHC100)->R1(S275, 100), 1);
  EXPECT_FLOAT_EQ(MakeSection(kSHC100)->R2(S275, 100), 1);
  EXPECT_FLOAT_EQ(MakeSection(kCHS168)->R1(S275, 100), 0);
  EXPECT_FLOAT_EQ(MakeSection(kCHC168)->R2(S275, 100), 1);
}

// ---- Resistances

TEST_F(Classification, CharacteristicResistancesByHand) {
  // 305x165x40 UB, S275, Class 1:
  //   M = 275 x 623 / 1000 = 171.325 kNm; V = 275 x 2006.76 / (sqrt 3 x 1000) = 318.62 kN;
  //   N = 275 x 5130 / 1000 = 1410.75 kN; lambda1 = pi sqrt(210000 / 275) = 86.81;
  //   hw = 303.4 - 2 x 10.2 = 283.0, hw / tw = 47.17.
  auto s = MakeSection(kUB305);
  EXPECT_NEAR(s->MomCap(S275), 171.325f, 1e-3);
  EXPECT_NEAR(s->ShearCap(S275), 318.616f, 0.01);
  EXPECT_NEAR(s->GetAxialCap(S275), 1410.75f, 0.01);
  EXPECT_NEAR(s->Lambda1(S275), 86.8147f, 1e-3);
  EXPECT_NEAR(s->ShearBuckSR(), 47.1667f, 1e-3);
  EXPECT_NEAR(s->ShearBuckWebDepth(), 283.0f, 1e-4);
  // 356x368x129 UC in S355 is Class 3: elastic, 345 x 2260 / 1000 = 779.7 kNm.
  EXPECT_NEAR(MakeSection(kUC356)->MomCap(S355), 779.7f, 0.01);
  // Class 4 in bending gives a negligible moment.
  EXPECT_FLOAT_EQ(MakeSection(kRHS300)->MomCap(S355), 0.00001f);
  // Shear buckling limits 72 eps: 72.000, 66.558, 58.580.
  EXPECT_NEAR(ShearBuckLimit[S235], 72.0, 5e-4);
  EXPECT_NEAR(ShearBuckLimit[S275], 66.558, 5e-4);
  EXPECT_NEAR(ShearBuckLimit[S355], 58.580, 5e-4);
}

TEST_F(Classification, SlenderLoads) {
  // 533x210x92 UB, S275: 275 x (126 eps / 47.18 - 1) x 0.5 x 11700 / 1000 = 2363.0 kN.
  EXPECT_NEAR(MakeSection(kUB533)->GetSlenderLoad(S275), 2363.03f, 0.05);
  // Hollow sections: 0 when Class 4 in compression, else the squash load.
  EXPECT_FLOAT_EQ(MakeSection(kRHS300)->GetSlenderLoad(S275), 0);
  EXPECT_NEAR(MakeSection(kSHS100)->GetSlenderLoad(S355), 355 * 1870 / 1000.0f, 0.01);
  EXPECT_FLOAT_EQ(MakeSection(kCHS323)->GetSlenderLoad(S355), 0);
}

TEST_F(Classification, MomentReducedForShearNeverExceedsTheClassResistance) {
  // 305x165x40 UB, S275, Class 1: M = 171.325, V = 318.62.
  auto s = MakeSection(kUB305);
  const float V = s->ShearCap(S275);
  float p = 42;
  EXPECT_FLOAT_EQ(s->RedMomCap(S275, 100, p), s->MomCap(S275));
  EXPECT_FLOAT_EQ(p, 42);  // untouched below half the shear resistance
  // SF = V: rho = (2 - 1)^2 = 1; 275 x (623000 - (303.4 x 6)^2 / (4 x 6)) / 1e6 = 133.354 kNm.
  EXPECT_NEAR(s->RedMomCap(S275, V, p), 133.354f, 0.01);
  EXPECT_FLOAT_EQ(p, 1);
  // SF = 0.75 V: rho = 0.25; 275 x (623000 - 3313856 x 0.25 / 24) / 1e6 = 161.832 kNm.
  EXPECT_NEAR(s->RedMomCap(S275, 0.75f * V, p), 161.832f, 0.01);
  EXPECT_NEAR(p, 0.25f, 1e-5);

  // 152x152x23 UC, S275, Class 3: M = 275 x 164 / 1000 = 45.1 kNm (elastic). At SF = 0.6 V,
  // rho = 0.04: the elastic modulus less rho Aw^2 / (6 tw) gives
  // 275 x (164000 - 781314.6 x 0.04 / 34.8) / 1e6 = 44.853 kNm; from the plastic
  // modulus it would be 49.68, above the elastic resistance.
  auto c3 = MakeSection(kUC152);
  const float V3 = c3->ShearCap(S275);
  EXPECT_NEAR(c3->RedMomCap(S275, 0.6f * V3, p), 44.853f, 0.01);
  EXPECT_NEAR(c3->RedMomCap(S275, V3, p), 38.926f, 0.01);

  // Class 4 keeps its negligible moment.
  auto c4 = MakeSection(kRHS300);
  EXPECT_FLOAT_EQ(c4->RedMomCap(S355, c4->ShearCap(S355), p), 0.00001f);

  for (const char* line : {kUB305, kUB533, kUC356, kUC152, kPFC300, kRHS200, kRHS300, kSHS100, kCHS323}) {
    auto sec = MakeSection(line);
    for (TStlGrade g : {S275, S355}) {
      const float v = sec->ShearCap(g);
      for (float k : {0.0f, 0.4f, 0.5f, 0.6f, 0.8f, 1.0f, 1.2f})
        EXPECT_LE(sec->RedMomCap(g, k * v, p), sec->MomCap(g)) << line << " " << StlGradeNames[g] << " " << k;
    }
  }
}

TEST_F(Classification, LateralTorsionalBucklingStrength) {
  // py = 275, lambdaLT = 100: ME = 2072616.9 / 100^2 = 207.26; lambdaL0 = 0.4 sqrt(2072616.9 / 275) = 34.73;
  //   eta = 7 (100 - 34.73) / 1000 = 0.457; phi = (275 + 1.457 x 207.26) / 2 = 288.48;
  //   pb = 207.26 x 275 / (288.48 + sqrt(288.48^2 - 207.26 x 275)) = 126.5 N/mm2.
  auto s = MakeSection(kUB305);
  EXPECT_NEAR(s->Pb(275, 100), 126.54f, 0.01);
  EXPECT_NEAR(s->Pb(275, 200), 41.24f, 0.01);
  EXPECT_NEAR(s->Pb(355, 100), 140.94f, 0.01);
  // Below lambdaL0 eta is 0 and pb reaches py.
  EXPECT_NEAR(s->Pb(275, 30), 275.0f, 0.01);
}

TEST_F(Classification, ValuesAreCachedPerGradeSideBySide) {
  auto s = MakeSection(kUC356);
  EXPECT_EQ(s->Py(S275), 265);
  EXPECT_EQ(s->Py(S355), 345);
  EXPECT_EQ(s->Py(S235), 225);
  EXPECT_NE(s->MomCap(S275), s->MomCap(S355));
  EXPECT_EQ(s->BeamClass(S275), seCompact);  // unchanged by the S355 questions
  auto pic = s->GetJPEG({40, 30});
  EXPECT_EQ(pic.Width, 40);
  EXPECT_EQ(pic.Height, 30);
  ASSERT_GT(pic.Data.size(), 4u);
  EXPECT_EQ(pic.Data[0], 0xFF);  // JPEG start of image
  EXPECT_EQ(pic.Data[1], 0xD8);
}
