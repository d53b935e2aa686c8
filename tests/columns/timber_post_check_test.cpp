// The timber post member check, worked by hand to EN 1995-1-1 with the UK
// National Annex. Grade values: EN 338 C24 (f_m,k 24, f_c,0,k 21,
// E_0,05 7400 N/mm2) and EN 14080 GL28h (f_m,k 28, f_c,0,k 28, E_0,05 10500).
// k_mod from Table 3.1, gamma_M from UK NA Table NA.3.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "columns/timber_post_check.h"
#include "platform/errors.h"
#include "sections/timber_grades.h"

namespace {

const TTimGrade* Grade(const std::string& Name) {
  TTimberList& t = TimberGrades();
  return t.Items(t.ListPos(Name));
}

TTimberPostMember Member(float b, float d, float Le, const std::string& GradeName) {
  TTimberPostMember m;
  m.b = b;
  m.d = d;
  m.LeY = Le;
  m.LeZ = Le;
  m.Grade = Grade(GradeName);
  m.Glulam = IsGlulamGrade(GradeName);
  // The cases here are of a compression edge held along its length; lateral
  // torsional stability has cases of its own.
  m.LTBHeld = true;
  // Plates of D70 (f_c,90,k 13.5 N/mm2): the member's own checks govern
  // here; the bearing on the plates has cases of its own.
  m.PlateGrade = Grade("D70");
  return m;
}

TTimberPostActions Actions(float N, float My, float Mz, TTimLoadDur Dur, TTimServClass SC = TimSC1) {
  TTimberPostActions a;
  a.NEd = N;
  a.My = My;
  a.Mz = Mz;
  a.Dur = Dur;
  a.ServiceClass = SC;
  return a;
}

// C24 75 x 150, L_e = 3.0 m about both axes, N_Ed = 42 kN, medium term, service class 1.
//   k_mod = 0.8; gamma_M = 1.3; f_c,0,d = 0.8 x 21/1.3 = 12.9231 N/mm2
//   sigma_c,0,d = 42000/(75 x 150) = 3.7333 N/mm2
//   y-y: lambda_y = 3000/(150/sqrt 12) = 69.282; lambda_rel,y = 69.282/pi x sqrt(21/7400) = 1.17480 (6.21)
//        k_y = 0.5(1 + 0.2(1.17480 - 0.3) + 1.17480^2) = 1.27756 (6.27)
//        k_c,y = 1/(1.27756 + sqrt(1.27756^2 - 1.17480^2)) = 0.56194 (6.25)
//        N_Rd,y = 0.56194 x 12.9231 x 75 x 150/1000 = 81.697 kN
//   z-z: lambda_z = 3000/(75/sqrt 12) = 138.564; lambda_rel,z = 2.34960; k_z = 3.46528; k_c,z = 0.16632
//        N_Rd,z = 0.16632 x 12.9231 x 11250/1000 = 24.181 kN < 42: fails in compression about z-z
TEST(TimberPostCheck, SolidPostBucklesAboutBothAxes) {
  const TTimberPostResult r = CheckTimberPost(Member(75, 150, 3.0f, "C24"), Actions(42, 0, 0, tldMed));
  EXPECT_FLOAT_EQ(r.Kmod, 0.8f);
  EXPECT_FLOAT_EQ(r.GammaM, 1.3f);
  EXPECT_FLOAT_EQ(r.BetaC, 0.2f);
  EXPECT_NEAR(r.fc0d, 12.9231, 1e-3);
  EXPECT_NEAR(r.sigmac, 3.7333, 1e-3);
  EXPECT_NEAR(r.y.Lambda, 69.282, 1e-2);
  EXPECT_NEAR(r.y.LambdaRel, 1.17480, 1e-4);
  EXPECT_NEAR(r.y.k, 1.27756, 1e-4);
  EXPECT_NEAR(r.y.kc, 0.56194, 1e-4);
  EXPECT_NEAR(r.y.NRd, 81.697, 0.01);
  EXPECT_NEAR(r.z.Lambda, 138.564, 1e-2);
  EXPECT_NEAR(r.z.LambdaRel, 2.34960, 1e-4);
  EXPECT_NEAR(r.z.k, 3.46528, 1e-3);
  EXPECT_NEAR(r.z.kc, 0.16632, 1e-4);
  EXPECT_NEAR(r.z.NRd, 24.181, 0.01);
  EXPECT_NEAR(r.NRd, 24.181, 0.01);
  EXPECT_TRUE(r.AxialFails());
  EXPECT_FALSE(r.HasMoment);
  EXPECT_FLOAT_EQ(r.Check1, 0.0f);
  EXPECT_TRUE(r.Fails());
}

// GL28h 90 x 180, L_e = 3.6 m, N_Ed = 40 kN, long term, service class 2.
//   k_mod = 0.7 (Table 3.1); gamma_M = 1.25 (NA.3, glulam); beta_c = 0.1 (6.29)
//   f_c,0,d = 0.7 x 28/1.25 = 15.680 N/mm2
//   y-y: lambda_y = 3600/(180/sqrt 12) = 69.282; lambda_rel,y = 69.282/pi x sqrt(28/10500) = 1.13882
//        k_y = 0.5(1 + 0.1(1.13882 - 0.3) + 1.13882^2) = 1.19040; k_c,y = 0.65062
//        N_Rd,y = 0.65062 x 15.680 x 90 x 180/1000 = 165.27 kN
//   z-z: lambda_z = 138.564; lambda_rel,z = 2.27764; k_z = 3.19270; k_c,z = 0.18416
//        N_Rd,z = 0.18416 x 15.680 x 16200/1000 = 46.780 kN >= 40 kN
//   k_h for bending (3.3(3)): (600/180)^0.1 = 1.128 capped at 1.1; (600/90)^0.1 = 1.209 -> 1.1
TEST(TimberPostCheck, GlulamPostTakesItsOwnFactors) {
  const TTimberPostResult r =
      CheckTimberPost(Member(90, 180, 3.6f, "GL28h"), Actions(40, 0, 0, tldLong, TimSC2));
  EXPECT_FLOAT_EQ(r.Kmod, 0.7f);
  EXPECT_FLOAT_EQ(r.GammaM, 1.25f);
  EXPECT_FLOAT_EQ(r.BetaC, 0.1f);
  EXPECT_NEAR(r.fc0d, 15.680, 1e-3);
  EXPECT_NEAR(r.y.LambdaRel, 1.13882, 1e-4);
  EXPECT_NEAR(r.y.k, 1.19040, 1e-4);
  EXPECT_NEAR(r.y.kc, 0.65062, 1e-4);
  EXPECT_NEAR(r.y.NRd, 165.27, 0.02);
  EXPECT_NEAR(r.z.LambdaRel, 2.27764, 1e-4);
  EXPECT_NEAR(r.z.k, 3.19270, 1e-3);
  EXPECT_NEAR(r.z.kc, 0.18416, 1e-4);
  EXPECT_NEAR(r.z.NRd, 46.780, 0.01);
  EXPECT_FLOAT_EQ(r.y.kh, 1.1f);
  EXPECT_FLOAT_EQ(r.z.kh, 1.1f);
  EXPECT_NEAR(r.AxialRatio(), 40 / 46.780, 1e-3);
  EXPECT_FALSE(r.Fails());
}

// C24 100 x 200, L_e = 2.4 m, N_Ed = 30 kN, M_y = 3.0 kNm, M_z = 1.5 kNm, short term, SC1.
//   k_mod = 0.9; f_c,0,d = 0.9 x 21/1.3 = 14.5385; f_m,d = 0.9 x 24/1.3 = 16.6154 N/mm2
//   sigma_c,0,d = 30000/20000 = 1.500 N/mm2
//   y-y: lambda_rel,y = 0.70488; k_y = 0.78892; k_c,y = 0.87472; f_c,y,d = 12.7171 N/mm2
//        k_h,y = 1.0 (h = 200 >= 150); W_y = 100 x 200^2/6000 = 666.67 cm3
//        sigma_m,y,d = 3.0e3/666.67 = 4.500 N/mm2; M_Rd,y = 16.6154 x 666.67/1000 = 11.077 kNm
//   z-z: lambda_rel,z = 1.40976; k_z = 1.60469; k_c,z = 0.42172; f_c,z,d = 6.13116 N/mm2
//        k_h,z = (150/100)^0.2 = 1.08447; f_m,z,d = 18.0189 N/mm2; W_z = 200 x 100^2/6000 = 333.33 cm3
//        sigma_m,z,d = 1.5e3/333.33 = 4.500 N/mm2; M_Rd,z = 18.0189 x 333.33/1000 = 6.0063 kNm
//   (6.23): 1.5/12.7171 + 4.5/16.6154 + 0.7 x 4.5/18.0189 = 0.11795 + 0.27083 + 0.17482 = 0.56360
//   (6.24): 1.5/6.13116 + 0.7 x 0.27083 + 0.24974 = 0.24465 + 0.18958 + 0.24974 = 0.68397
TEST(TimberPostCheck, BendingAboutBothAxesWithBuckling) {
  const TTimberPostResult r =
      CheckTimberPost(Member(100, 200, 2.4f, "C24"), Actions(30, 3.0f, 1.5f, tldShort));
  EXPECT_NEAR(r.fmd, 16.6154, 1e-3);
  EXPECT_NEAR(r.y.kc, 0.87472, 1e-4);
  EXPECT_NEAR(r.y.fcd, 12.7171, 1e-3);
  EXPECT_FLOAT_EQ(r.y.kh, 1.0f);
  EXPECT_NEAR(r.y.W, 666.67, 0.01);
  EXPECT_NEAR(r.y.sigmam, 4.500, 1e-3);
  EXPECT_NEAR(r.y.MRd, 11.077, 1e-3);
  EXPECT_NEAR(r.z.kc, 0.42172, 1e-4);
  EXPECT_NEAR(r.z.kh, 1.08447, 1e-4);
  EXPECT_NEAR(r.z.fmd, 18.0189, 1e-3);
  EXPECT_NEAR(r.z.W, 333.33, 0.01);
  EXPECT_NEAR(r.z.MRd, 6.0063, 1e-3);
  EXPECT_FALSE(r.Stocky);
  EXPECT_NEAR(r.Check1, 0.56360, 1e-4);
  EXPECT_NEAR(r.Check2, 0.68397, 1e-4);
  EXPECT_FALSE(r.Fails());
}

// The same post with M_y only: the z-z terms drop out.
//   (6.23): 0.11795 + 0.27083 = 0.38878; (6.24): 0.24465 + 0.7 x 0.27083 = 0.43423
// and with M_y = 8 kNm and N_Ed = 60 kN: sigma_c = 3.0; sigma_m,y = 12.0
//   (6.24): 3.0/6.13116 + 0.7 x 12/16.6154 = 0.48930 + 0.50556 = 0.99486 (passes)
//   with N_Ed = 62 kN: 3.1/6.13116 + 0.50556 = 0.50561 + 0.50556 = 1.01117 (fails in combination only)
TEST(TimberPostCheck, BendingAboutOneAxisAndTheCombinedLimit) {
  const TTimberPostMember m = Member(100, 200, 2.4f, "C24");
  const TTimberPostResult one = CheckTimberPost(m, Actions(30, 3.0f, 0, tldShort));
  EXPECT_FLOAT_EQ(one.z.Rm, 0.0f);
  EXPECT_NEAR(one.Check1, 0.38878, 1e-4);
  EXPECT_NEAR(one.Check2, 0.43423, 1e-4);

  const TTimberPostResult near = CheckTimberPost(m, Actions(60, 8.0f, 0, tldShort));
  EXPECT_NEAR(near.Check2, 0.99486, 1e-4);
  EXPECT_FALSE(near.Fails());
  const TTimberPostResult over = CheckTimberPost(m, Actions(62, 8.0f, 0, tldShort));
  EXPECT_NEAR(over.Check2, 1.01117, 1e-4);
  EXPECT_FALSE(over.AxialFails());
  EXPECT_FALSE(over.BendingFails());
  EXPECT_TRUE(over.CombinedFails());
}

// A stocky post: C24 100 x 100, L_e = 0.5 m, medium term, SC1.
//   lambda = 500/(100/sqrt 12) = 17.3205; lambda_rel = 0.29370 <= 0.3: no buckling reduction
//   f_c,0,d = 12.9231; N_Ed = 116.31 kN: sigma_c = 11.631 = 0.90002 f_c,0,d
//   k_h = (150/100)^0.2 = 1.08447; f_m,y,d = 0.8 x 24/1.3 x 1.08447 = 16.0168 N/mm2
//   M_y = 0.8008 kNm: sigma_m,y = 0.8008e3/166.667 = 4.8048 = 0.29998 f_m,y,d
//   (6.19): 0.90002^2 + 0.29998 = 0.81003 + 0.29998 = 1.11002 > 1: fails
//   (6.20): 0.81003 + 0.7 x 0.29998 = 1.02002 > 1
TEST(TimberPostCheck, StockyPostTakesTheCrossSectionChecks) {
  const TTimberPostResult r =
      CheckTimberPost(Member(100, 100, 0.5f, "C24"), Actions(116.31f, 0.8008f, 0, tldMed));
  EXPECT_NEAR(r.y.LambdaRel, 0.29370, 1e-4);
  EXPECT_TRUE(r.Stocky);
  EXPECT_FLOAT_EQ(r.y.kc, 1.0f);
  EXPECT_NEAR(r.y.Rm, 0.29998, 1e-4);
  EXPECT_NEAR(r.Check1, 1.11002, 1e-4);
  EXPECT_NEAR(r.Check2, 1.02002, 1e-4);
  EXPECT_FALSE(r.AxialFails());
  EXPECT_FALSE(r.BendingFails());
  EXPECT_TRUE(r.CombinedFails());

  // Half the moment: 0.81003 + 0.14999 = 0.96002 passes.
  const TTimberPostResult half =
      CheckTimberPost(Member(100, 100, 0.5f, "C24"), Actions(116.31f, 0.4004f, 0, tldMed));
  EXPECT_NEAR(half.Check1, 0.96002, 1e-4);
  EXPECT_FALSE(half.Fails());
}

// lambda_rel exactly at the 0.3 limit takes no reduction; above 180 the axis
// carries nothing. C24: lambda at lambda_rel = 0.3 is 0.3/0.0169568 = 17.692;
// L_e for 100 mm: 17.692 x 28.8675/1000 = 0.51073 m. For lambda = 181: 181 x 28.8675/1000 = 5.2250 m.
TEST(TimberPostCheck, SlendernessLimits) {
  TTimberPostMember m = Member(100, 100, 0, "C24");
  const TTimberPostResult none = CheckTimberPost(m, Actions(10, 0, 0, tldMed));
  EXPECT_FLOAT_EQ(none.y.Lambda, 0.0f);
  EXPECT_FLOAT_EQ(none.y.kc, 1.0f);
  EXPECT_NEAR(none.y.NRd, 12.9231 * 10, 0.01);  // f_c,0,d b d

  m.LeY = 5.2250f;
  const TTimberPostResult slender = CheckTimberPost(m, Actions(10, 0, 0, tldMed));
  EXPECT_TRUE(slender.y.TooSlender);
  EXPECT_FLOAT_EQ(slender.y.NRd, 0.0f);
  EXPECT_FALSE(slender.z.TooSlender);
  EXPECT_TRUE(slender.AxialFails());
  EXPECT_TRUE(slender.Fails());
  // A moment on that post: its compression ratio counts as 999.
  const TTimberPostResult bent = CheckTimberPost(m, Actions(10, 0.1f, 0, tldMed));
  EXPECT_FLOAT_EQ(bent.y.Rc, 999.0f);
  EXPECT_TRUE(bent.CombinedFails());
}

// Load sharing (6.6(2)) raises both strengths by 10 %; permanent loading in
// service class 3 takes k_mod 0.5: f_c,0,d = 0.5 x 1.1 x 21/1.3 = 8.8846 N/mm2.
TEST(TimberPostCheck, LoadSharingAndServiceClass) {
  TTimberPostMember m = Member(47, 150, 0, "C24");
  m.LoadSharing = true;
  const TTimberPostResult r = CheckTimberPost(m, Actions(10, 0, 0, tldPerm, TimSC3));
  EXPECT_FLOAT_EQ(r.Kmod, 0.5f);
  EXPECT_FLOAT_EQ(r.Ksys, 1.1f);
  EXPECT_NEAR(r.fc0d, 8.8846, 1e-3);
}

TEST(TimberPostCheck, RefusesAMemberWithoutSizeOrGrade) {
  TTimberPostMember m = Member(0, 150, 3, "C24");
  EXPECT_THROW(CheckTimberPost(m, Actions(10, 0, 0, tldMed)), platform::Exception);
  m.b = 100;
  m.d = -5;
  EXPECT_THROW(CheckTimberPost(m, Actions(10, 0, 0, tldMed)), platform::Exception);
  m.d = 100;
  m.Grade = nullptr;
  EXPECT_THROW(CheckTimberPost(m, Actions(10, 0, 0, tldMed)), platform::Exception);
}

TEST(TimberPostCheck, GlulamIsKnownByItsGradeName) {
  EXPECT_TRUE(IsGlulamGrade("GL28h"));
  EXPECT_TRUE(IsGlulamGrade("GL24c"));
  EXPECT_FALSE(IsGlulamGrade("C24"));
  EXPECT_FALSE(IsGlulamGrade("D40"));
  EXPECT_FALSE(IsGlulamGrade("G"));
}

}  // namespace

// Lateral torsional stability of a post bent about its major axis (6.3.3).
// C24 47 x 250, 2.4 m, pinned, no restraint between the ends, SC1, short
// term: k_mod = 0.9, gamma_M = 1.3; f_m,d = 0.9 x 24/1.3 = 16.6154 N/mm2
// (k_h = 1 at 250 mm); W_y = 47 x 250^2/6 = 489,583 mm3.
// Wind as a uniform load: l_ef = 0.9 L = 2.16 m (Table 6.1).
//   sigma_m,crit = 0.78 x 47^2 x 7400/(250 x 2160) = 23.6118 N/mm2 (6.32)
//   lambda_rel,m = sqrt(24/23.6118) = 1.00819 (6.30)
//   k_crit = 1.56 - 0.75 x 1.00819 = 0.80386 (6.34)
//   M_Rd = 0.80386 x 16.6154 x 489,583/1e6 = 6.5391 kNm < 7.20: fails (6.33)
//   (held: 16.6154 x 0.489583 = 8.1346 kNm, 0.885: passes)
// G_k 2.0 kN axial and M_w,k 4.2 kNm: N_Ed = 1.35 x 2.0 = 2.7 kN, M_Ed = 1.5 x 4.2 = 6.3 kNm
//   sigma_m,d = 6.3e6/489,583 = 12.8681; sigma_c,0,d = 2700/11,750 = 0.22979 N/mm2
//   z-z: lambda_z = 2400/(47/sqrt 12) = 176.890, lambda_rel,z = 2.99949, k_c,z = 0.104171
//   (6.35): (12.8681/(0.80386 x 16.6154))^2 + 0.22979/(0.104171 x 14.5385) = 0.92821 + 0.15173 = 1.0799:
//   fails y-y: lambda_rel,y = 0.56390, k_c,y = 0.93027 (6.23): 0.22979/(0.93027 x 14.5385) + 12.8681/16.6154
//   = 0.01699 + 0.77447 = 0.79146 (6.24): 0.15173 + 0.7 x 0.77447 = 0.69385
TEST(TimberPostCheck, BendingAboutTheMajorAxisTakesLateralTorsionalStability) {
  TTimberPostMember m = Member(47, 250, 2.4f, "C24");
  m.LTBHeld = false;
  m.LTBLength = 2.16f;
  const TTimberPostResult wind = CheckTimberPost(m, Actions(0, 7.2f, 0, tldShort));
  EXPECT_EQ(wind.MajorAxis, 'y');
  ASSERT_TRUE(wind.y.Ltb);
  EXPECT_FALSE(wind.z.Ltb);
  EXPECT_NEAR(wind.y.SigmaCrit, 23.6118, 1e-3);
  EXPECT_NEAR(wind.y.LambdaRelM, 1.00819, 1e-4);
  EXPECT_NEAR(wind.y.Kcrit, 0.80386, 1e-4);
  EXPECT_NEAR(wind.y.MRd, 6.5391, 1e-3);
  EXPECT_TRUE(wind.BendingFails());
  EXPECT_TRUE(wind.Fails());
  EXPECT_NEAR(wind.Utilisation(), 7.2 / 6.5391, 1e-3);
  EXPECT_FALSE(wind.HasCheck3) << "no compression: (6.33) alone";

  const TTimberPostResult both = CheckTimberPost(m, Actions(2.7f, 6.3f, 0, tldShort));
  ASSERT_TRUE(both.HasCheck3);
  EXPECT_NEAR(both.Check3, 1.0799, 1e-3);
  EXPECT_NEAR(both.Check1, 0.79146, 1e-3);
  EXPECT_NEAR(both.Check2, 0.69385, 1e-3);
  EXPECT_FALSE(both.BendingFails()) << "6.3 kNm < 6.54 kNm";
  EXPECT_TRUE(both.CombinedFails());
  EXPECT_NEAR(both.Utilisation(), 1.0799, 1e-3);

  // Held along its length: no lateral torsional buckling, as before.
  m.LTBHeld = true;
  const TTimberPostResult held = CheckTimberPost(m, Actions(0, 7.2f, 0, tldShort));
  EXPECT_FALSE(held.y.Ltb);
  EXPECT_FLOAT_EQ(held.y.Kcrit, 1.0f);
  EXPECT_NEAR(held.y.MRd, 8.1346, 1e-3);
  EXPECT_FALSE(held.Fails());
  EXPECT_FALSE(CheckTimberPost(m, Actions(2.7f, 6.3f, 0, tldShort)).HasCheck3);

  // The same section turned: the width bends about z-z, which is then the major axis.
  TTimberPostMember turned = Member(250, 47, 2.4f, "C24");
  turned.LTBHeld = false;
  turned.LTBLength = 2.16f;
  const TTimberPostResult t = CheckTimberPost(turned, Actions(0, 0, 7.2f, tldShort));
  EXPECT_EQ(t.MajorAxis, 'z');
  EXPECT_NEAR(t.z.MRd, 6.5391, 1e-3);
  EXPECT_TRUE(t.Fails());

  // Not held with no length: refused, never taken as held.
  m.LTBHeld = false;
  m.LTBLength = 0;
  EXPECT_THROW(CheckTimberPost(m, Actions(0, 7.2f, 0, tldShort)), platform::Exception);
}

// (6.35) holds whatever k_crit is: C24 100 x 200, 2.4 m, l_ef = 2.4 m, short term.
//   sigma_m,crit = 0.78 x 100^2 x 7400/(200 x 2400) = 120.25; lambda_rel,m = 0.44675 <= 0.75: k_crit = 1
//   N_Ed = 60 kN, M_y = 8 kNm: sigma_m/f_m,d = 12.0/16.6154 = 0.72222
//   z-z: lambda_rel,z = 2400/(100/sqrt 12) x 0.0169568 = 1.40976; k_c,z = 0.42172;
//   sigma_c/(k_c,z f_c,0,d) = 3.0/(0.42172 x 14.5385) = 0.48930
//   (6.24) 0.48930 + 0.7 x 0.72222 = 0.99486 passes; (6.35) 0.72222^2 + 0.48930 = 1.01091 fails
TEST(TimberPostCheck, CompressionWithMajorAxisBendingTakesEquation635EvenWithoutLateralBuckling) {
  TTimberPostMember m = Member(100, 200, 2.4f, "C24");
  m.LTBHeld = false;
  m.LTBLength = 2.4f;
  const TTimberPostResult r = CheckTimberPost(m, Actions(60, 8.0f, 0, tldShort));
  EXPECT_FLOAT_EQ(r.y.Kcrit, 1.0f);
  EXPECT_NEAR(r.y.LambdaRelM, 0.44675, 1e-4);
  EXPECT_NEAR(r.Check2, 0.99486, 1e-4);
  ASSERT_TRUE(r.HasCheck3);
  EXPECT_NEAR(r.Check3, 1.01091, 1e-4);
  EXPECT_TRUE(r.CombinedFails());
  // Bending about the minor axis as well is added to (6.35): M_z = 0.5 kNm,
  //   k_h,z = (150/100)^0.2 = 1.08447, f_m,z,d = 18.0189; sigma_m,z = 0.5e6/333,333 = 1.5;
  //   1.5/18.0189 = 0.08325; (6.35) 1.01091 + 0.08325 = 1.09416
  const TTimberPostResult z = CheckTimberPost(m, Actions(60, 8.0f, 0.5f, tldShort));
  EXPECT_NEAR(z.Check3, 1.09416, 1e-4);
}

// The ends on the sole plate and under the head binder, compression
// perpendicular to the plates' grain (EN 1995-1-1 6.1.5), k_mod 0.8 (medium
// term, service class 1), gamma_M 1.3 for solid timber:
//   90 x 90, N_Ed = 1.35 x 10 + 1.5 x 11 = 30.0 kN
//   C24 plate: f_c,90,d = 0.8 x 2.5/1.3 = 1.53846 N/mm2
//     A_ef = 90 x (90 + 2 x 30) = 13,500 mm2 (6.1.5(1))
//     sole plate, k_c,90 = 1.25 (solid softwood on continuous support, 6.1.5(3)):
//       1.25 x 1.53846 x 13,500/1000 = 25.962 kN, 30.0/25.962 = 1.156
//     head binder, k_c,90 = 1 (6.1.5(2)): 20.769 kN, 30.0/20.769 = 1.444
//   C16 plate: f_c,90,d = 0.8 x 2.2/1.3 = 1.35385: sole 22.846 kN (1.313), head 18.277 kN
//   GL24h plate: 0.8 x 2.5/1.25 = 1.6; k_c,90 = 1.5: sole 1.5 x 1.6 x 13.5 = 32.4 kN, head 21.6 kN
//   D30 plate (hardwood, f_c,90,k 8.0): k_c,90 = 1 at both: 0.8 x 8/1.3 x 13.5 = 66.462 kN
// Tolerance 0.01 kN on the resistances worked to five figures.
TEST(TimberPostCheck, EachEndBearsOnItsPlateAcrossTheGrain) {
  struct Row {
    const char* Plate;
    double fc90d, Kc90Base, Base, Head;
  };
  const Row rows[] = {{"C24", 1.53846, 1.25, 25.962, 20.769},
                      {"C16", 1.35385, 1.25, 22.846, 18.277},
                      {"GL24h", 1.6, 1.5, 32.4, 21.6},
                      {"D30", 4.92308, 1.0, 66.462, 66.462}};
  for (const Row& w : rows) {
    SCOPED_TRACE(w.Plate);
    TTimberPostMember m = Member(90, 90, 2.4f, "C24");
    m.PlateGrade = Grade(w.Plate);
    const TTimberPostResult r = CheckTimberPost(m, Actions(30, 0, 0, tldMed));
    ASSERT_TRUE(r.Bears);
    EXPECT_NEAR(r.PlateFc90d, w.fc90d, 1e-4);
    EXPECT_FLOAT_EQ(r.Base.Aef, 13500);
    EXPECT_FLOAT_EQ(r.Head.Aef, 13500);
    EXPECT_FLOAT_EQ(r.Base.Kc90, static_cast<float>(w.Kc90Base));
    EXPECT_FLOAT_EQ(r.Head.Kc90, 1.0f);
    EXPECT_NEAR(r.Base.FRd, w.Base, 0.01);
    EXPECT_NEAR(r.Head.FRd, w.Head, 0.01);
    EXPECT_NEAR(r.BearingRatio(), 30 / w.Head, 1e-3);
    EXPECT_EQ(r.BearingFails(), 30 > w.Head);
    EXPECT_EQ(r.Fails(), 30 > w.Head);
    EXPECT_NEAR(r.Utilisation(), std::max(30 / w.Head, static_cast<double>(r.AxialRatio())), 1e-3);
  }
}

// The way round the post stands on the plate is not known: the least area.
//   47 x 150: 47 x (150 + 60) = 9,870 mm2, not 150 x (47 + 60) = 16,050
//   20 x 100: 20 x (100 + 60) = 3,200 mm2, not 100 x (20 + 2 x 20) = 6,000
//     (30 mm added each side, but no more than the contact length, 6.1.5(1))
// A post in tension bears on nothing.
TEST(TimberPostCheck, ThePostBearsTheWayRoundThatGivesTheLeastArea) {
  TTimberPostMember m = Member(47, 150, 2.4f, "C16");
  m.PlateGrade = Grade("C16");
  TTimberPostResult r = CheckTimberPost(m, Actions(10, 0, 0, tldMed));
  EXPECT_FLOAT_EQ(r.Base.Aef, 9870);
  EXPECT_FLOAT_EQ(r.Base.Across, 47);
  EXPECT_FLOAT_EQ(r.Base.Along, 150);
  // 1.25 x 1.35385 x 9870/1000 = 16.703 kN; 1.35385 x 9.870 = 13.362 kN
  EXPECT_NEAR(r.Base.FRd, 16.703, 0.01);
  EXPECT_NEAR(r.Head.FRd, 13.362, 0.01);
  m.b = 100;
  m.d = 20;
  r = CheckTimberPost(m, Actions(1, 0, 0, tldMed));
  EXPECT_FLOAT_EQ(r.Base.Aef, 3200);
  EXPECT_FLOAT_EQ(r.Base.Ext, 30);
  r = CheckTimberPost(m, Actions(-1, 0, 0, tldMed));
  EXPECT_FALSE(r.Bears);
  EXPECT_EQ(r.BearingRatio(), 0);
  m.PlateGrade = nullptr;
  EXPECT_THROW(CheckTimberPost(m, Actions(10, 0, 0, tldMed)), platform::Exception);
}
