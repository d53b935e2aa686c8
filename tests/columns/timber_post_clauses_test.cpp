// The timber post rule by rule: cases worked by hand at the edge of a rule's
// range, with actions of the other sign and at geometry a user would try, and
// every rule the help lists borne out by a sheet. EN 1995-1-1 with the UK NA;
// C24 (EN 338): f_m,k 24, f_t,0,k 14, f_c,0,k 21, E_0.05 7400 N/mm2; GL28h
// (EN 14080): f_m,k 28, f_c,0,k 28, E_0.05 10500, G_g,05 540 N/mm2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "columns/timber_post_check.h"
#include "post_test_support.h"
#include "support/help_clauses.h"

namespace {

using TimberPostClauses = posttest::PostFixture;

const TTimGrade* GradeOf(const std::string& Name) {
  TTimberList& t = TimberGrades();
  return t.Items(t.ListPos(Name));
}

TTimberPostMember Member(float b, float d, float Le, const std::string& Grade, bool Held) {
  TTimberPostMember m;
  m.b = b;
  m.d = d;
  m.LeY = m.LeZ = Le;
  m.Grade = GradeOf(Grade);
  m.Glulam = IsGlulamGrade(Grade);
  m.LTBHeld = Held;
  m.LTBLength = Le;
  // Plates strong across the grain: the member's own checks govern.
  m.PlateGrade = TimberGrades().Items(TimberGrades().ListPos("D70"));
  return m;
}

TTimberPostActions Actions(float N, float My, TTimLoadDur Dur, TTimServClass SC = TimSC1) {
  TTimberPostActions a;
  a.NEd = N;
  a.My = My;
  a.Dur = Dur;
  a.ServiceClass = SC;
  return a;
}

// The edge of 6.3.2(2): C24 100 x 100, short term (k_mod 0.9), N_Ed = 100 kN, M_y = 1 kNm.
//   f_c,0,d = 0.9 x 21/1.3 = 14.5385; f_m,d = 16.6154, k_h = (150/100)^0.2 = 1.08447: f_m,y,d = 18.0189
//   sigma_c = 100000/10000 = 10.0; sigma_m = 1e6/166,667 = 6.0 N/mm2
//   L_e = 0.50 m: lambda = 500 sqrt 12/100 = 17.3205, lambda_rel = 17.3205/pi x sqrt(21/7400) = 0.29370
//     <= 0.3: (6.19) (10/14.5385)^2 + 6/18.0189 = 0.47311 + 0.33298 = 0.80609
//   L_e = 0.52 m: lambda = 18.0133, lambda_rel = 0.30545 > 0.3: k = 0.54719, k_c = 0.99880
//     (6.23) 10/(0.99880 x 14.5385) + 0.33298 = 0.68866 + 0.33298 = 1.02164: fails
// (The step between them is the standard's: (6.19) squares the compression ratio.)
// The slenderness limit of 180: 47 wide, L_e = 2.44 m: 2440 sqrt 12/47 = 179.84 passes it;
//   2.45 m: 180.58, refused.
TEST_F(TimberPostClauses, HandCaseAtTheEdgeOfTheStockyRangeAndOfTheSlendernessLimit) {
  const TTimberPostResult in =
      CheckTimberPost(Member(100, 100, 0.50f, "C24", true), Actions(100, 1, tldShort));
  EXPECT_TRUE(in.Stocky);
  EXPECT_NEAR(in.z.LambdaRel, 0.29370, 1e-4);
  EXPECT_NEAR(in.Check1, 0.80609, 1e-4);
  EXPECT_FALSE(in.Fails());
  const TTimberPostResult out =
      CheckTimberPost(Member(100, 100, 0.52f, "C24", true), Actions(100, 1, tldShort));
  EXPECT_FALSE(out.Stocky);
  EXPECT_NEAR(out.z.LambdaRel, 0.30545, 1e-4);
  EXPECT_NEAR(out.z.kc, 0.99880, 1e-4);
  EXPECT_NEAR(out.Check1, 1.02164, 1e-4);
  EXPECT_TRUE(out.Fails());

  EXPECT_FALSE(CheckTimberPost(Member(47, 150, 2.44f, "C24", true), Actions(1, 0, tldShort)).z.TooSlender);
  const TTimberPostResult far = CheckTimberPost(Member(47, 150, 2.45f, "C24", true), Actions(1, 0, tldShort));
  EXPECT_NEAR(far.z.Lambda, 180.58, 0.01);
  EXPECT_TRUE(far.z.TooSlender);
  EXPECT_TRUE(far.Fails());
}

// The other sign: C24 47 x 100 in uplift, N_Ed = -10 kN with M_y = 0.5 kNm, short term,
// service class 2 (k_mod 0.9), the compression edge held.
//   k_h of the larger dimension (3.2(3)) = (150/100)^0.2 = 1.08447
//   f_t,0,d = 0.9 x 1.08447 x 14/1.3 = 10.5110; sigma_t = 10000/4700 = 2.12766: 0.20242 (6.1.2)
//   f_m,y,d = 0.9 x 24/1.3 x 1.08447 = 18.0189; W_y = 47 x 100^2/6 = 78,333 mm3;
//   sigma_m = 6.38298: 0.35424
//   (6.17) 0.20242 + 0.35424 = 0.55666; (6.18) 0.20242 + 0.7 x 0.35424 = 0.45039
// The tension adds to the bending's ratio, never easing it.
TEST_F(TimberPostClauses, HandCaseOfAPostInUpliftWithBending) {
  const TTimberPostResult r =
      CheckTimberPost(Member(47, 100, 2.4f, "C24", true), Actions(-10, 0.5f, tldShort, TimSC2));
  EXPECT_TRUE(r.Tension);
  EXPECT_NEAR(r.ft0d, 10.5110, 1e-3);
  EXPECT_NEAR(r.AxialRatio(), 0.20242, 1e-4);
  EXPECT_NEAR(r.y.Rm, 0.35424, 1e-4);
  EXPECT_NEAR(r.Check1, 0.55666, 1e-4);
  EXPECT_NEAR(r.Check2, 0.45039, 1e-4);
  EXPECT_FALSE(r.Fails());
  const TTimberPostResult none =
      CheckTimberPost(Member(47, 100, 2.4f, "C24", true), Actions(0, 0.5f, tldShort));
  EXPECT_GT(r.Check1, none.Check1);
}

// A deep glulam post a user would try: GL28h 90 x 360, L_e = l_ef = 4.0 m, N_Ed = 30 kN,
// M_y = 20 kNm, medium term, service class 1.
//   k_mod 0.8, gamma_M 1.25: f_c,0,d = f_m,d = 17.92; k_h,y = (600/360)^0.1 = 1.05241: f_m,y,d = 18.8592
//   (6.31) I_z = 360 x 90^3/12 = 21.87e6; I_tor = (1/3 - 0.21 x 0.25 (1 - 0.25^4/12)) 360 x 90^3
//   = 73.706e6 mm4; W_y = 90 x 360^2/6 = 1.944e6 mm3;
//   sigma_m,crit = pi sqrt(10500 x 21.87e6 x 540 x 73.706e6)/(4000 x 1.944e6) = 38.624 N/mm2
//   (E_0.05/16 = 656 for G would give 42.58, 10 % high)
//   lambda_rel,m = sqrt(28/38.624) = 0.85143; k_crit = 1.56 - 0.75 x 0.85143 = 0.92143
//   M_Rd = 0.92143 x 18.8592 x 1.944 = 33.782 kNm
//   z-z: lambda_z = 4000 sqrt 12/90 = 153.96; lambda_rel,z = 153.96/pi x sqrt(28/10500) = 2.53071;
//   k_c,z = 0.14999 (beta_c 0.1); sigma_c = 30000/32400 = 0.92593, sigma_m = 10.2881
//   (6.35) (10.2881/(0.92143 x 18.8592))^2 + 0.92593/(0.14999 x 17.92) = 0.35050 + 0.34449 = 0.69499
TEST_F(TimberPostClauses, HandCaseOfADeepGlulamPostBuckledLaterally) {
  TTimberPostMember m = Member(90, 360, 4.0f, "GL28h", false);
  const TTimberPostResult r = CheckTimberPost(m, Actions(30, 20, tldMed));
  ASSERT_TRUE(r.y.Ltb);
  EXPECT_NEAR(r.y.SigmaCrit, 38.624, 0.01);
  EXPECT_NEAR(r.y.Kcrit, 0.92143, 1e-4);
  EXPECT_NEAR(r.y.MRd, 33.782, 0.01);
  EXPECT_NEAR(r.z.kc, 0.14999, 1e-4);
  ASSERT_TRUE(r.HasCheck3);
  EXPECT_NEAR(r.Check3, 0.69499, 1e-4);
}

std::vector<std::string> Printed(std::initializer_list<TJxTimberPost*> Posts) {
  std::vector<std::string> all;
  for (TJxTimberPost* p : Posts)
    for (const std::string& l : p->PrintLines.Lines()) all.push_back(l);
  return all;
}

TEST_F(TimberPostClauses, EveryRuleTheHelpListsIsOnASheet) {
  // A slender stud with dead and imposed loads, set off from a face: two
  // combinations, buckling about both axes, bending with its compression edge free.
  TJxTimberPost* slender = Post("75", "150", "C24", 2.7f);
  Load(slender, 'A', duDead, "5");
  Load(slender, '1', duQA, "4", "50");
  slender->Data.SetTimLoadSharing(true);
  slender->Calc(true);
  // A stocky square post with a moment: the cross-section's checks.
  TJxTimberPost* stocky = Post("100", "100", "C24", 0.5f);
  Load(stocky, 'A', duDead, "20");
  Load(stocky, 'Y', duDead, "0.3");
  stocky->Calc(true);
  // A post in uplift with bending, its compression edge held.
  TJxTimberPost* uplift = Post("47", "100", "C24", 2.4f);
  uplift->Data.SetTimLTBHeld(true);
  Load(uplift, 'A', duDead, "-5");
  Load(uplift, 'Y', duDead, "0.3");
  uplift->Calc(true);
  // Two members side by side, too slender about the other axis.
  TJxTimberPost* pair = Post("2no 47", "150", "C24", 2.4f);
  Load(pair, 'A', duDead, "5");
  pair->Calc(true);
  TJxTimberPost* thin = Post("47", "150", "C24", 2.45f);
  Load(thin, 'A', duDead, "1");
  thin->Calc(true);
  const std::vector<std::string> lines = Printed({slender, stocky, uplift, pair, thin});

  const std::vector<helpclauses::TClauseRow> rows = helpclauses::ClauseRows("columns.html", "post-checks");
  ASSERT_GE(rows.size(), 20u);
  for (const helpclauses::TClauseRow& row : rows)
    EXPECT_EQ(helpclauses::RowProblem(row, lines), "") << row.SheetText;
}

}  // namespace
