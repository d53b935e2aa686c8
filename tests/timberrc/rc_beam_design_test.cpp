// The RC beam design against calculations worked by hand: EN 1992-1-1 with
// the UK National Annex (alpha_cc = 0.85, gamma_c = 1.5, gamma_s = 1.15,
// fyk = 500 N/mm2, K' = 0.168), loads combined by EN 1990 equation 6.10
// (1.35 G + 1.5 Q). Tolerances are stated with each value.

#include <cmath>
#include <string>
#include <vector>

#include "rc_test_support.h"
#include "timberrc/rc_checks.h"

using namespace rctest;

namespace {

using RCDesign = RCFixture;

}  // namespace

// 300 x 500, d = 450, C30/37, 5 m span, G 10 + Q 8 kN/m, three H16 bars given.
TEST_F(RCDesign, SinglyReinforcedSection) {
  TBeam* b = WorkedBeam([](TBeamRCData& D) { D.Exposure = "XC1"; });
  TRCBeam* d = Design(b);
  // w = 1.35 x 10 + 1.5 x 8 = 25.5 kN/m; M = wL^2/8 = 25.5 x 25/8 = 79.6875 kNm.
  EXPECT_NEAR(d->DesignBM, 79.6875, 0.001);
  // K = M/(b d^2 fck) = 79.6875e6/(300 x 450^2 x 30) = 0.043724 <= K' = 0.168.
  EXPECT_NEAR(d->utK, 0.043724, 1e-6);
  EXPECT_TRUE(PrintHolds(d, "As K <= K', 0.168, no compression reinforcement required"));
  // z = d(0.5 + sqrt(0.25 - K/1.134)) = 431.9 mm > 0.95d = 427.5 mm: z = 427.5 mm.
  EXPECT_NEAR(d->ftz, 427.5, 0.01);
  // As = M/(f_yd z) = 79.6875e6/(434.78 x 427.5) = 428.73 mm2 > As,min 225.9
  // (f_yd = 500/1.15; 0.87 fyk = 435 gave 428.51).
  EXPECT_NEAR(d->AstReqd, 428.73, 0.02);
  // 428.73 > 2 x 201.06: ceil(428.73/201.06) = 3, the three given: 603.19 mm2.
  EXPECT_EQ(d->Data().TensBarCount1, 3);
  EXPECT_NEAR(d->AstProv, 603.19, 0.01);
  EXPECT_EQ(d->AscReqd, 0);
  // Shear, 6.2.2: VEd at the face of a 200 mm bearing = 25.5 x (2.5 - 0.1) = 61.2 kN;
  // k = 1 + sqrt(200/450) = 1.6667; rho = 603.19/(300 x 450) = 0.004468;
  // VRd,c = 0.12 x 1.6667 x (100 x 0.004468 x 30)^(1/3) x 300 x 450/1000 = 64.14 kN.
  EXPECT_NEAR(d->VEdFace, 61.2, 0.01);
  EXPECT_NEAR(d->ShearK, 1.666667, 1e-5);
  EXPECT_NEAR(d->VRdc, 64.137, 0.01);
  // VRd,c >= VEd: nominal H8 links. 9.5N: Asw/s = 0.08 b sqrt(fck)/fyk = 0.08 x 300
  // x 5.4772/500 = 0.26291; Asw = 2 x 50.27 = 100.53; s = 382 mm, 0.75d = 338 mm;
  // 338 mod 25 = 13, so down to a multiple of 10: 330 mm.
  EXPECT_NEAR(d->LinkAswS, 0.26291, 1e-5);
  EXPECT_EQ(d->ftMaxLinkSpacing, 382);
  EXPECT_EQ(d->Data().LinkDiam, 8);
  EXPECT_EQ(d->Data().LinkSpacing, 330);
  EXPECT_TRUE(d->LinksReqd());
  // Deflection, 7.4.2 Eq. (7.16a) (the straight line through 30/20/14 that stood here
  // ignored f_ck): rho = 428.73/(300 x 450) = 0.0031758 <= rho0 = sqrt(30)/1000 = 0.0054772;
  // L/d = 11 + 1.5 x 5.4772 x 1.72471 + 3.2 x 5.4772 x 0.72471^1.5 = 35.983; 310/sigma_s
  // = 603.19/428.73 = 1.4069; limit 50.62 > 5000/450 = 11.11.
  EXPECT_NEAR(d->SpanDepthAllowed, 50.625, 0.01);
  // Clear spacing of the three H16 (8.2, UK NA): (300 - 2 x (34 + 8) - 48)/2 = 84 >= 25 mm.
  EXPECT_TRUE(PrintHolds(d, "= (300 - 2 x (34 + 8) - 48)/2 = 84.0 mm"));
  EXPECT_NEAR(d->SpanDepthActual, 11.111, 0.001);
  // Cover: XC1 table 25 mm; bars 16 + 10 = 26 mm, a link (8 mm) inside the soffit
  // cover: the soffit cover must be max(25; 8 + 10; 26 - 8) = 25; it is 500 - (450 + 8 + 8) = 34.
  EXPECT_EQ(d->CoverRequired, 25);
  EXPECT_EQ(d->CoverProvided, 34);
  EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
}

// 250 x 460, d = 400, d' = 50, C25/30, 6 m span, G 20 + Q 12 kN/m.
// 1e12 kN/m over 5 m on 250 x 460, d = 400, d' = 50 (d'/d = 0.125 < 0.171):
// M = 1.35 x 1e12 x 25/8 = 4.2e12 kNm wants compression bars by the hundred
// million; the stage stops with the reason, and the beam is not a pass.
TEST_F(RCDesign, ABarCountBeyondAnyBeamStopsTheDesignWithTheReason) {
  TBeam* b = RCBeam(5, {Rec('U', duDead, "Huge", "1000000000000")}, [](TBeamRCData& D) {
    D.Breadth = 250;
    D.Height = 460;
    D.dTens = 400;
    D.dComp = 50;
    D.ConcGrade = C2530;
    D.Exposure = "XC1";
  });
  TRCBeam* d = Design(b);
  EXPECT_TRUE(PrintHolds(d, "the number of bars needed is beyond any that a beam could hold"));
  EXPECT_LT(d->Data().TensBarCount1, 10000);
  EXPECT_FALSE(d->MemberOK());
}

TEST_F(RCDesign, DoublyReinforcedSection) {
  TBeam* b = RCBeam(6, {Rec('U', duDead, "Wall", "20"), Rec('U', duQA, "Floor", "12")}, [](TBeamRCData& D) {
    D.Breadth = 250;
    D.Height = 460;
    D.dTens = 400;
    D.dComp = 50;
    D.ConcGrade = C2530;
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 25;
    D.CompBarCount = 0;
    D.CompBarDiam = 12;
    D.LinkDiam = 8;
    D.Exposure = "XC1";
  });
  TRCBeam* d = Design(b);
  // w = 1.35 x 20 + 1.5 x 12 = 45 kN/m; M = 45 x 36/8 = 202.5 kNm;
  // K = 202.5e6/(250 x 400^2 x 25) = 0.2025 > 0.168.
  EXPECT_NEAR(d->utK, 0.2025, 1e-6);
  EXPECT_TRUE(PrintHolds(d, "As K > K', 0.168, compression reinforcement is required"));
  // d'/d = 50/400 = 0.125 < 0.171; x = (400 - 327.66)/0.4 = 180.86 mm, the bars inside
  // the stress block (0.8x = 144.7 mm) in place of concrete at 0.85 x 25/1.5 = 14.17:
  // As2 = (M - K' fck b d^2)/((f_yd - 14.17)(d - d')) = (202.5e6 - 168e6)/(420.62 x 350)
  // = 234.35 mm2 (f_yd = 434.78).
  EXPECT_NEAR(d->AscReqd, 234.35, 0.01);
  // z = d(0.5 + sqrt(0.25 - 0.168/1.134)) = 327.66 mm.
  EXPECT_NEAR(d->ftz, 327.657, 0.01);
  // As = K' fck b d^2/(fyd z) + As2 x 420.62/434.78 = 168e6/(434.78 x 327.66) + 226.71 =
  // 1179.28 + 226.71 = 1406.00 mm2.
  EXPECT_NEAR(d->AstReqd, 1406.00, 0.05);
  // ceil(234.35/113.10) = 3 H12 = 339.29; ceil(1406.00/490.87) = 3 H25 = 1472.62.
  EXPECT_EQ(d->Data().CompBarCount, 3);
  EXPECT_NEAR(d->AscProv, 339.29, 0.01);
  EXPECT_EQ(d->Data().TensBarCount1, 3);
  EXPECT_NEAR(d->AstProv, 1472.62, 0.01);
  // Ductility: (339.29 - 234.35) x 420.62/434.78 = 101.5 >= (1472.62 - 1406.00) = 66.6.
  EXPECT_TRUE(PrintHolds(d, "= 102 mm<2>; (1,473-1,406) = 67 mm<2> OK"));
  // Shear: VEd at face = 45 x 2.9 = 130.5 kN; rho = 1472.62/(250 x 400) = 0.014726;
  // k = 1 + sqrt(0.5) = 1.7071; VRd,c = 0.12 x 1.7071 x (36.82)^(1/3) x 100 = 68.15 kN.
  EXPECT_NEAR(d->VRdc, 68.148, 0.01);
  // VRd,max (cot 2.5) = 0.124 x 250 x 400 x 0.9 x 25/1000 = 279.0 kN >= VEd: cot = 2.5.
  EXPECT_NEAR(d->CotTheta, 2.5, 0.001);
  // Uniform load: links for V at d from the face = 45 x (3 - 0.5) = 112.5 kN;
  // Asw/s = 112.5e3/(0.9 x 400 x 434.78 x 2.5) = 0.28748; H8: s = 349; 0.75d = 300;
  // the H12 compression bars are held at 15 x 12 = 180 mm (9.2.1.2(3)).
  EXPECT_NEAR(d->VEdLinks, 112.5, 0.01);
  EXPECT_NEAR(d->LinkAswS, 0.28748, 1e-4);
  EXPECT_EQ(d->ftMaxLinkSpacing, 349);
  EXPECT_EQ(d->Data().LinkSpacing, 180);
  // VRd,s = (100.53/180) x 0.9 x 400 x 434.78 x 2.5/1000 = 218.5 kN.
  EXPECT_TRUE(PrintHolds(d, "= 219 kN  <r>[EC2 Eq.(6.8)]"));
  // Support tension (6.2.3(7)): M at 0.5 m = 45 x 0.5 x 5.5/2 = 61.875 kNm, z = 376.83,
  // Ft = 164.20; dFtd = 0.5 x 112.5 x 2.5 = 140.63; total 304.83 < 1472.62 x 434.78 = 640.27.
  EXPECT_NEAR(d->SupportTension, 304.83, 0.05);
  EXPECT_NEAR(d->SupportTensionRes, 640.27, 0.05);
  // Span/depth, Eq. (7.16b): rho = 0.0140600, rho' = 0.0023435, rho0 = 0.005;
  // 11 + 1.5 x 5 x 0.005/(0.0140600 - 0.0023435) + (5/12) sqrt(0.0023435/0.005) = 14.4859;
  // x 1472.62/1406.00 = 15.172 >= 6000/400 = 15.
  EXPECT_NEAR(d->SpanDepthAllowed, 15.172, 0.005);
  EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
}

// Minimum steel 0.0156 fck^(2/3) % of bh, and the 4 % maximum.
TEST_F(RCDesign, MinimumAndMaximumSteel) {
  // 300 x 500, C30/37, 4 m, G 2 kN/m: M = 2.7 x 16/8 = 5.4 kNm, As = 5.4e6/(434.78 x 427.5)
  // = 29.0 mm2; As,min = 0.0156 x 30^(2/3) = 0.1506 % x 300 x 500 = 225.92 mm2;
  // H10: ceil(225.92/78.54) = 3 bars = 235.62 mm2.
  TBeam* b = RCBeam(4, {Rec('U', duDead, "Slab", "2")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 500;
    D.dTens = 450;
    D.ConcGrade = C3037;
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 10;
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->AstReqd, 225.92, 0.02);
  EXPECT_EQ(d->Data().TensBarCount1, 3);
  // Each limit worked out beside its formula, the larger taken: 0.0013 x 300 x 450 = 175.5 mm2.
  EXPECT_TRUE(
      PrintHolds(d,
                 "Steel area limits: >= max(0.0156f<\\>ck</></>2/3<\\>% bh = 0.1506% x 300 x 500 = 226 "
                 "mm<2>; 0.0013bd = 0.0013 x 300 x 450 = 176 mm<2>) = 226 mm<2> and <= 4% bh = 6,000 "
                 "mm<2> <r>[EC2 9.2.1.1] OK"));
  EXPECT_FALSE(d->FailModes.Contains(fmBending));
  // 200 x 300 with six H32 given: 6 x 804.25 = 4825 mm2 > 4 % x 200 x 300 = 2400 mm2.
  TBeam* c = RCBeam(3, {Rec('U', duDead, "Slab", "2")}, [](TBeamRCData& D) {
    D.Breadth = 200;
    D.Height = 300;
    D.dTens = 250;
    D.TensBarCount1 = 6;
    D.TensBarDiam1 = 32;
  });
  TRCBeam* e = Design(c);
  EXPECT_EQ(e->Data().TensBarCount1, 6);
  EXPECT_TRUE(PrintHolds(e, "and <= 4% bh = 2,400 mm<2> <r>[EC2 9.2.1.1] <e>FAIL<->"));
  EXPECT_TRUE(e->FailModes.Contains(fmBending));
}

// 6.2.2(1): k = 1 + sqrt(200/d) <= 2.0 for every d (no step to 1.0 at 200 mm).
TEST_F(RCDesign, ShearSizeFactorAndConcreteResistance) {
  struct Case {
    double d, k;
  } cases[] = {{150, 2.0}, {200, 2.0}, {201, 1.99751}, {450, 1.666667}, {800, 1.5}};
  for (const Case& c : cases) EXPECT_NEAR(rc::ShearSizeFactor(c.d), c.k, 1e-5) << c.d;
  // b 300, d 180, 2 H16 = 402.12 mm2, C25/30: rho = 0.0074467, k = 2.0;
  // VRd,c = 0.12 x 2 x (100 x 0.0074467 x 25)^(1/3) x 300 x 180/1000 = 34.348 kN.
  EXPECT_NEAR(rc::ConcreteShear(300, 180, 402.12, 25), 34.348, 0.005);
  // rho 1963.5/(200 x 250) = 0.039 taken as 0.02; k = 1.8944:
  // 0.12 x 1.8944 x 60^(1/3) x 200 x 250/1000 = 44.499 kN.
  EXPECT_NEAR(rc::ConcreteShear(200, 250, 1963.5, 30), 44.499, 0.005);
  // A beam with d = 200 reports k = 2.0, not 1.0.
  TBeam* b = RCBeam(2, {Rec('U', duDead, "Wall", "5")}, [](TBeamRCData& D) {
    D.Breadth = 200;
    D.Height = 250;
    D.dTens = 200;
    D.TensBarCount1 = 2;
    D.TensBarDiam1 = 12;
  });
  EXPECT_NEAR(Design(b)->ShearK, 2.0, 1e-9);
  EXPECT_TRUE(PrintHolds(Design(b), "= 2.00 but <= 2.0 so take as 2.0") ||
              PrintHolds(Design(b), "(200/200) = 2.00 <r>"));
  // Links for V_Ed = 1.35 x 40 x 6/2 = 162 kN, above V_Rd,c (about 66 kN for
  // 300 x 400 and 3 H20): their area is worked on f_ywd = 500/1.15 (EC2
  // (6.8)), and the formula says f_ywd.
  TBeam* heavy = RCBeam(6, {Rec('U', duDead, "Wall", "40")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 450;
    D.dTens = 400;
    D.TensBarCount1 = 3;
    D.TensBarDiam1 = 20;
  });
  EXPECT_TRUE(PrintHolds(Design(heavy), "V<\\>Ed</>/(0.9.d.f<\\>ywd</>.cot <*>q<->) = "));
  EXPECT_TRUE(PrintHolds(Design(heavy), " x (500/1.15) x "));
  EXPECT_FALSE(PrintHolds(Design(heavy), "f<\\>yk</>.cot"));
}

// V_Rd,max with z = 0.9d and nu1 = 0.6(1 - fck/250) (UK NA 6.2.3), and the strut angle.
TEST_F(RCDesign, StrutCrushingAndAngle) {
  // b 300, d 450, C30/37: cot 2.5: 0.124 x 300 x 450 x 0.88 x 30/1000 = 441.94 kN;
  // cot 1.0: 0.18 x ... = 641.52 kN.
  EXPECT_NEAR(rc::VRdMax22(300, 450, 30), 441.936, 0.001);
  EXPECT_NEAR(rc::VRdMax45(300, 450, 30), 641.52, 0.001);
  EXPECT_NEAR(rc::StrutAngle(400, 300, 450, 30), 21.8, 1e-9);
  // 500 kN: theta = 0.5 asin(500/641.52) = 25.603 degrees.
  EXPECT_NEAR(rc::StrutAngle(500, 300, 450, 30), 25.603, 0.001);
  EXPECT_NEAR(rc::StrutAngle(641.52, 300, 450, 30), 45.0, 1e-6);
  // Just above V_Rd,max,22 = 441.94 kN (0.124 rounds 1/2.9 x 0.36 = 0.124138
  // down): 442 kN gives 0.5 asin(442/641.52) = 21.775 degrees, cot theta =
  // 2.5053, beyond the UK NA's 2.5; the angle stays at 21.8 (cot 2.5).
  EXPECT_NEAR(rc::StrutAngle(442, 300, 450, 30), 21.8, 1e-9);
  // 442.3 kN: 21.796 degrees, still below 21.8.
  EXPECT_NEAR(rc::StrutAngle(442.3, 300, 450, 30), 21.8, 1e-9);
  // 447 kN: 0.5 asin(447/641.52) = 22.085 degrees, above 21.8: taken as worked.
  EXPECT_NEAR(rc::StrutAngle(447, 300, 450, 30), 22.0847, 1e-3);
}

// Basic ratios of Eqs (7.16a/b) (K = 1.0, simply supported), and a ratio equal to
// its limit passes.
TEST_F(RCDesign, SpanDepthRatios) {
  struct Case {
    double rho, rhoDash, fck, basic;
  } cases[] = {
      // C30: rho0 = 0.0054772; rho = rho0: 11 + 1.5 x 5.4772 = 19.216 (both forms meet).
      {0.0054772256, 0, 30, 19.2158},
      // C20: rho = 0.005 > rho0 = 0.0044721: 11 + 1.5 x 4.4721 x 0.0044721/0.005 = 17.000.
      {0.005, 0, 20, 17.0},
      // C20: rho = 0.003: t = 0.0044721/0.003 - 1 = 0.49071;
      // 11 + 1.5 x 4.4721 x 1.49071 + 3.2 x 4.4721 x 0.49071^1.5 = 11 + 10.0000 + 4.9193 = 25.9193.
      {0.003, 0, 20, 25.9193},
      // C25 with compression steel: 11 + 1.5 x 5 x 0.005/0.01 + (5/12) sqrt(0.0025/0.005) = 15.0446.
      {0.0125, 0.0025, 25, 15.0446},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(rc::BasicSpanDepth(c.rho, c.rhoDash, c.fck, 1.0), c.basic, 2e-4) << c.rho;
  EXPECT_NEAR(rc::LongSpanFactor(7.0), 1.0, 1e-12);
  EXPECT_NEAR(rc::LongSpanFactor(8.75), 0.8, 1e-12);
  EXPECT_NEAR(rc::SteelStressFactor(600, 500), 1.2, 1e-12);
  EXPECT_NEAR(rc::SteelStressFactor(900, 500), 1.5, 1e-12);
  EXPECT_TRUE(rc::SpanDepthOK(15.0, 15.0));
  EXPECT_TRUE(rc::SpanDepthOK(14.0 * 1.2, 16.8));
  EXPECT_FALSE(rc::SpanDepthOK(14.9, 15.0));
  // A long, shallow beam fails: 300 x 300, d 250, C25/30, 8 m, G 3 kN/m, one H16 given.
  // M = 4.05 x 64/8 = 32.4 kNm; K = 0.06912; z = 233.70 mm; As = 32.4e6/(434.78 x 233.70)
  // = 318.87 mm2: two H16 = 402.12 mm2. rho = 0.0042516 <= rho0 = 0.005: (7.16a)
  // 21.002; 310/sigma_s = 402.12/318.87 = 1.2611; 7/L = 7/8 = 0.875;
  // limit 21.002 x 1.2611 x 0.875 = 23.174 < 8000/250 = 32: fails.
  TBeam* b = RCBeam(8, {Rec('U', duDead, "Slab", "3")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 300;
    D.dTens = 250;
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->AstReqd, 318.87, 0.02);
  EXPECT_NEAR(d->SpanDepthAllowed, 23.174, 0.005);
  EXPECT_NEAR(d->SpanDepthActual, 32.0, 1e-6);
  EXPECT_TRUE(d->FailModes.Contains(fmDeflection));
  EXPECT_TRUE(PrintHolds(d, "= 32.0 <e>FAIL<->"));
}

// Nominal cover = max(BS 8500 table value, bar diameter + 10 mm) for each bar
// with its own diameter (EN 1992-1-1 4.4.1.2): the links at the soffit for
// theirs, the main bars, a link's diameter further in, for theirs.
TEST_F(RCDesign, EachBarsCoverMeetsItsOwnRequirement) {
  EXPECT_EQ(rc::NominalCover(25, 16), 26);
  EXPECT_EQ(rc::NominalCover(35, 16), 35);
  EXPECT_EQ(rc::NominalCover(25, 25), 35);
  // 300 x 450, C32/40, XC1 (25 mm), 3.6 m, G 25 + Q 10 kN/m, d 409, H16 bars,
  // H8 links: soffit cover 450 - (409 + 8 + 8) = 25 mm. Links: 25 >= max(25;
  // 8 + 10) = 25; bars: 25 + 8 = 33 >= max(25; 16 + 10) = 26. It passes.
  {
    TBeam* b =
        RCBeam(3.6f, {Rec('U', duDead, "Wall", "25"), Rec('U', duQA, "Floor", "10")}, [](TBeamRCData& D) {
          D.Breadth = 300;
          D.Height = 450;
          D.dTens = 409;
          D.ConcGrade = C3240;
          D.Exposure = "XC1";
          D.TensBarDiam1 = 16;
          D.LinksAlways = true;
          D.LinkDiam = 8;
        });
    TRCBeam* d = Design(b);
    EXPECT_EQ(d->CoverProvided, 25);
    EXPECT_EQ(d->CoverRequired, 25);
    EXPECT_FALSE(d->FailModes.Contains(fmCover));
    EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
    EXPECT_TRUE(PrintHolds(d, "Required cover to main bars, c<\\>nom</> = max(25; 16 + 10) = 26 mm"));
    EXPECT_TRUE(PrintHolds(d, "Required cover to links, c<\\>nom</> = max(25; 8 + 10) = 25 mm"));
    EXPECT_TRUE(PrintHolds(d, "Cover to links at beam soffit = 450 - (409 + 16/2 + 8) = 25 mm OK"));
    EXPECT_TRUE(PrintHolds(d, "Cover to main bars = 25 + 8 = 33 mm OK"));
  }
  // XC1 (25 mm), H25 bars (35 mm), H8 links (25 mm), h 500: the soffit cover
  // 500 - (d + 12.5 + 8), in whole mm down, must be at least max(25; 35 - 8) = 27 mm
  // (it was once worked with 25/2 = 12, half a millimetre more than there is).
  const struct {
    int dT, Cover;
    bool Fails;
    const char* Why;
  } cases[] = {
      {445, 34, false, "both met"},
      {452, 27, false, "bars 27.5 + 8 = 35.5 >= 35"},
      {453, 26, true, "bars 26.5 + 8 = 34.5 < 35"},
      {458, 21, true, "links 21.5 < 25"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Why);
    TBeam* b = RCBeam(4, {Rec('U', duDead, "Slab", "20")}, [&k](TBeamRCData& D) {
      D.Breadth = 300;
      D.Height = 500;
      D.dTens = k.dT;
      D.ConcGrade = C3037;
      D.Exposure = "XC1";
      D.TensBarCount1 = 3;
      D.TensBarDiam1 = 25;
      D.LinksAlways = true;
      D.LinkDiam = 8;
    });
    TRCBeam* d = Design(b);
    EXPECT_EQ(d->CoverRequired, 27);
    EXPECT_EQ(d->CoverProvided, k.Cover);
    EXPECT_EQ(d->FailModes.Contains(fmCover), k.Fails);
    EXPECT_TRUE(PrintHolds(d, "Required cover to main bars, c<\\>nom</> = max(25; 25 + 10) = 35 mm"));
  }
  // Two sizes in the layer, 2 H16 and 1 H25 on H8 links, the 300 x 450
  // beam with d 409: every bar centred at d, the H25 reaches lowest, soffit cover
  // 450 - (409 + 12.5 + 8) = 20.5, 20 mm. The H25 needs max(25; 25 + 10) = 35 mm to
  // its face and has 20 + 8 = 28 mm: the beam fails on cover, though the H16 alone
  // would pass (450 - (409 + 8 + 8) + 8 = 33 >= 26).
  {
    TBeam* b =
        RCBeam(3.6f, {Rec('U', duDead, "Wall", "25"), Rec('U', duQA, "Floor", "10")}, [](TBeamRCData& D) {
          D.Breadth = 300;
          D.Height = 450;
          D.dTens = 409;
          D.ConcGrade = C3240;
          D.Exposure = "XC1";
          D.TensBarCount1 = 2;
          D.TensBarDiam1 = 16;
          D.TwoBarSizes = true;
          D.TensBarCount2 = 1;
          D.TensBarDiam2 = 25;
          D.LinksAlways = true;
          D.LinkDiam = 8;
        });
    TRCBeam* d = Design(b);
    EXPECT_EQ(d->CoverProvided, 20);
    EXPECT_EQ(d->CoverRequired, 27);
    EXPECT_TRUE(d->FailModes.Contains(fmCover));
    EXPECT_TRUE(PrintHolds(d, "Required cover to main bars, c<\\>nom</> = max(25; 25 + 10) = 35 mm"));
    EXPECT_TRUE(PrintHolds(d, "Cover to links at beam soffit = 450 - (409 + 25/2 + 8) = 20 mm"));
    EXPECT_TRUE(PrintHolds(d, "Cover to main bars = 20 + 8 = 28 mm <e>FAIL"));
  }
  // C20/25 cannot protect in XC2: the cover fails whatever is provided.
  TBeam* c = RCBeam(3, {Rec('U', duDead, "Slab", "5")}, [](TBeamRCData& D) {
    D.ConcGrade = C2025;
    D.Exposure = "XC2";
  });
  EXPECT_TRUE(Design(c)->FailModes.Contains(fmCover));
  EXPECT_TRUE(PrintHolds(Design(c), "C20/25 concrete cannot provide adequate protection"));
}

// The tension at the support (moment plus 0.5 V cot theta, 6.2.3(7)) above the
// bars' resistance is a recorded failure, not only a FAIL on the sheet.
TEST_F(RCDesign, SupportTensionFailureIsRecorded) {
  // 250 x 460, d 400, d' 200, C25/30, 6 m, G 20 + Q 12: K = 0.2025 > 0.168 and
  // d' = 200 mm lies below the neutral axis, x = (400 - 327.66)/0.4 = 180.86 mm,
  // so the bending design stops with the one H25 given.
  TBeam* b = RCBeam(6, {Rec('U', duDead, "Wall", "20"), Rec('U', duQA, "Floor", "12")}, [](TBeamRCData& D) {
    D.Breadth = 250;
    D.Height = 460;
    D.dTens = 400;
    D.dComp = 200;
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 25;
    D.Exposure = "XC1";
  });
  TRCBeam* d = Design(b);
  EXPECT_TRUE(PrintHolds(d, "<e>Depth to compression bars, d' = 200 mm, is outside 6 to 180 mm"));
  // A bending design that stops is a check not made, and span/depth, which
  // needs the steel it would have asked for, is not made either (it once read
  // OK on a required area of nought).
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(d, "Span/depth ratio not checked: the bending design did not complete <e>FAIL<->"));
  // As = 490.87 mm2; rho = 0.0049087; VRd,c = 0.12 x 1.7071 x 12.27^(1/3) x 100 = 47.25 kN
  // < VEd = 130.5 kN: links. V at d = 112.5 kN, cot 2.5: dFtd = 140.63 kN; M at 0.5 m =
  // 61.875 kNm, z = 376.83 mm, Ft = 164.20 kN: total 304.83 kN > 490.87 x 434.78/1000 = 213.42.
  EXPECT_NEAR(d->VRdc, 47.251, 0.01);
  EXPECT_NEAR(d->SupportTension, 304.83, 0.05);
  EXPECT_NEAR(d->SupportTensionRes, 213.42, 0.02);
  EXPECT_TRUE(PrintHolds(d, "Tensile resistance = 491 x (500/1.15)/1000 = 213 kN <e>FAIL<->"));
  EXPECT_FALSE(PrintHolds(d, "regardless of links"));
  EXPECT_TRUE(d->FailModes.Contains(fmShear));
  EXPECT_NE(d->FailMsg(0).find("hear"), std::string::npos);
  platform::TStringList summary;
  d->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, "<!><e>" + d->FailMsg(0)));
}

// Input no real beam has is refused with its reason before any resistance,
// and kept in the record as typed. (It was once corrected to a 200 x 300
// section, and a 60 mm breadth under 5 kN/m on 3 m passed as that section.)
TEST_F(RCDesign, InputNoRealBeamHasIsRefused) {
  struct Case {
    int breadth, height, d, bearLen;
    const char* line;
  };
  const Case cases[] = {
      {60, 400, 330, 200, "<e>Member breadth 60 mm is below 75 mm: not checked<->"},
      {300, 90, 50, 200, "<e>Member height 90 mm is below 100 mm: not checked<->"},
      // d within H/2 = 200 to H - 16 = 384 mm.
      {300, 400, 390, 200, "<e>Depth to main bars, d = 390 mm, is outside 200 to 384 mm: not checked<->"},
      {300, 400, 150, 200, "<e>Depth to main bars, d = 150 mm, is outside 200 to 384 mm: not checked<->"},
      {300, 400, 330, -100, "<e>Support width -100 mm: not checked<->"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TBeam* b = RCBeam(3, {Rec('U', duDead, "Wall", "5")}, [&c](TBeamRCData& D) {
      D.Breadth = c.breadth;
      D.Height = c.height;
      D.dTens = c.d;
      D.BearLen = c.bearLen;
      D.TensBarDiam1 = 16;
    });
    TRCBeam* d = Design(b);
    EXPECT_TRUE(PrintHolds(d, c.line));
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_FALSE(PrintHolds(d, "<h>Bending"));
    EXPECT_EQ(d->Data().Breadth, c.breadth);
    EXPECT_EQ(d->Data().Height, c.height);
    EXPECT_EQ(d->Data().dTens, c.d);
  }
}

// The bars are at the soffit: a span that hogs is refused, never checked on
// the magnitude of its moment with the bars on the wrong face. 300 x 500 on
// 5 m under 20 kN/m upward (permanent): M = 1.35 x (-20) x 5^2/8 = -84.375
// kNm; it once passed with three H16 at the soffit.
TEST_F(RCDesign, ASpanThatHogsIsRefused) {
  TBeam* b = WorkedBeam([](TBeamRCData& D) { D.Exposure = "XC1"; });
  b->Loads().ZapLoads();
  b->Loads().AddLoad(Rec('U', duDead, "Uplift", "-20"));
  Recalc(b);
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->DesignBM, -84.375, 0.001);
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(
      PrintHolds(d, "<e>The span hogs (-84.4 kNm): bars at the soffit do not carry it: not checked<->"));
}

// The hogging refusal under either combination, with the span's least moment
// where it falls (300 x 500 on 5 m, permanent loads):
//   uplift 20 kN/m: 6.10 and 6.10a 1.35 x (-20) x 5^2/8 = -84.375 kNm, 6.10b
//   0.925 x 1.35 x (-62.5) = -78.05: the least, -84.4, is told under both;
//   G 10 kN/m down with a prop of 100 kN up at midspan, each permanent load at
//   gamma_G,sup where it hogs and 1.0 where it sags: M(x) = 1.0 x 5x(5 - x) -
//   1.35 x 50x up to midspan, falling all the way, so the least is at 2.5 m:
//   31.25 - 168.75 = -137.5 kNm under 6.10 and 6.10a (6.10b: 31.25 - 0.925 x
//   168.75 = -124.84); both loads at 1.35 gave -126.5625, which missed it;
//   G 10 kN/m down alone sags everywhere and is checked.
TEST_F(RCDesign, ASpanThatHogsIsRefusedUnderEitherCombination) {
  struct Case {
    TUseEquation Eq;
    std::vector<TBeamLoadRec> Loads;
    const char* Told;  // "" where the span does not hog
  };
  const std::vector<TBeamLoadRec> uplift{Rec('U', duDead, "Uplift", "-20")};
  const std::vector<TBeamLoadRec> propped{Rec('U', duDead, "Slab", "10"),
                                          Rec('P', duDead, "Prop", "-100", "2.5")};
  const std::vector<TBeamLoadRec> sags{Rec('U', duDead, "Slab", "10")};
  const Case cases[] = {
      {ueq610, uplift, "(-84.4 kNm)"},
      {ueq610ab, uplift, "(-84.4 kNm)"},
      {ueq610, propped, "(-138 kNm)"},
      {ueq610ab, propped, "(-138 kNm)"},
      {ueq610, sags, ""},
      {ueq610ab, sags, ""},
  };
  for (const Case& c : cases) {
    ProjectInfo.UseEq = c.Eq;
    TBeam* b = WorkedBeam([](TBeamRCData& D) { D.Exposure = "XC1"; });
    b->Loads().ZapLoads();
    for (const TBeamLoadRec& r : c.Loads) b->Loads().AddLoad(r);
    Recalc(b);
    TRCBeam* d = Design(b);
    const std::string told =
        std::string("<e>The span hogs ") + c.Told + ": bars at the soffit do not carry it: not checked<->";
    const std::string what = (c.Eq == ueq610 ? "6.10, " : "6.10a/b, ") + c.Loads.back().LdName;
    EXPECT_EQ(PrintHolds(d, told), *c.Told != 0) << what;
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), *c.Told != 0) << what;
    EXPECT_EQ(PrintHolds(d, "<h>Bending"), *c.Told == 0) << what;
  }
}

// Loads on a beam of no span are no member that passes.
TEST_F(RCDesign, LoadsOnNoSpanAreRefused) {
  TBeam* b = RCBeam(0, {Rec('U', duDead, "Wall", "5")}, [](TBeamRCData&) {});
  TRCBeam* d = Design(b);
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(d, "<e>The span is nought: not checked<->"));
}

// Two "sizes" of the same diameter are one layer; d' is designed as given.
TEST_F(RCDesign, BarAndDepthNormalisation) {
  TBeam* b = RCBeam(4, {Rec('U', duDead, "Slab", "10")}, [](TBeamRCData& D) {
    D.TwoBarSizes = true;
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 16;
    D.TensBarCount2 = 2;
    D.TensBarDiam2 = 16;
  });
  TBeamRCData& D = Design(b)->Data();
  EXPECT_FALSE(D.TwoBarSizes);
  EXPECT_EQ(D.TensBarCount2, 0);
  EXPECT_GE(D.TensBarCount1, 3);
  // The doubly reinforced section of DoublyReinforcedSection with d' = 20 mm.
  TBeam* c = RCBeam(6, {Rec('U', duDead, "Wall", "20"), Rec('U', duQA, "Floor", "12")}, [](TBeamRCData& E) {
    E.Breadth = 250;
    E.Height = 460;
    E.dTens = 400;
    E.dComp = 20;
    E.TensBarDiam1 = 25;
  });
  EXPECT_EQ(Design(c)->Data().dComp, 20);
  EXPECT_TRUE(PrintHolds(Design(c), "compression steel will yield: 20/400 = 0.0500 OK"));
}

// A C20/25 beam over 7 m: Eq. (7.16b) with the 7/L factor, where the old straight
// line (19.57 x 1.0987 = 21.5) passed it.
// 250 x 450, d 400, 7.5 m, G 6 + Q 3 kN/m, H20: w = 1.35 x 6 + 1.5 x 3 = 12.6 kN/m;
// M = 12.6 x 7.5^2/8 = 88.594 kNm; K = 88.594e6/(250 x 400^2 x 20) = 0.110742;
// z = 400(0.5 + sqrt(0.25 - 0.110742/1.134)) = 356.12 mm; As = 88.594e6/(434.78 x 356.12)
// = 572.17 mm2: 2 H20 = 628.32 mm2. rho = 0.0057217 > rho0 = sqrt(20)/1000 = 0.0044721:
// L/d = 11 + 1.5 x 4.4721 x 0.0044721/0.0057217 = 16.2432; 310/sigma_s = 628.32/572.17
// = 1.09812; 7/L = 7/7.5 = 0.93333; allowed 16.648 < 7500/400 = 18.75: fails.
// The same section, 7.2 m, G 5 + Q 3, 300 wide, H16: M = 11.25 x 7.2^2/8 = 72.9 kNm,
// z = 371.13 mm, As = 72.9e6/(434.78 x 371.13) = 451.78; rho = 451.78/(300 x 400) = 0.0037648
// <= rho0: (7.16a) 20.1338; x 603.19/451.78 = 1.33513 x 7/7.2 = 0.97222: 26.134 >= 18.
TEST_F(RCDesign, SpanDepthByConcreteStrengthAndLongSpan) {
  TBeam* b = RCBeam(7.5f, {Rec('U', duDead, "Slab", "6"), Rec('U', duQA, "Floor", "3")}, [](TBeamRCData& D) {
    D.Breadth = 250;
    D.Height = 450;
    D.dTens = 400;
    D.ConcGrade = C2025;
    D.Exposure = "XC1";
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 20;
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->AstReqd, 572.17, 0.05);
  EXPECT_EQ(d->Data().TensBarCount1, 2);
  EXPECT_NEAR(d->SpanDepthAllowed, 16.648, 0.005);
  EXPECT_NEAR(d->SpanDepthActual, 18.75, 1e-6);
  EXPECT_TRUE(d->FailModes.Contains(fmDeflection));
  EXPECT_TRUE(PrintHolds(d, "[EC2 Eq.(7.16b)]"));
  EXPECT_TRUE(PrintHolds(d, "factor 7/L = 7/7.50 = 0.933"));
  TBeam* c = RCBeam(7.2f, {Rec('U', duDead, "Slab", "5"), Rec('U', duQA, "Floor", "3")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 450;
    D.dTens = 400;
    D.ConcGrade = C2025;
    D.Exposure = "XC1";
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 16;
  });
  TRCBeam* e = Design(c);
  EXPECT_NEAR(e->SpanDepthAllowed, 26.134, 0.005);
  EXPECT_FALSE(e->FailModes.Contains(fmDeflection));
  EXPECT_TRUE(PrintHolds(e, "[EC2 Eq.(7.16a)]"));
}

// Designed links are never fewer than 9.2.2(5) asks: 600 x 500, d 450, C30/37, 5 m,
// G 10 + Q 8 kN/m, links always. V at d from the face = 25.5 x (2.5 - 0.1 - 0.45)
// = 49.725 kN: Asw/s = 49725/(0.9 x 450 x 434.78 x 2.5) = 0.11296, which gave H8 at
// 0.75d (338, so 330 mm) = 0.305 mm2/mm. Minimum 0.08 x sqrt(30)/500 x 600 = 0.52581:
// s = 100.53/0.52581 = 191, 191 mod 25 = 16 so 190 mm; 100.53/190 = 0.529 >= 0.526.
// (The two legs stand 600 - 2 x 34 - 8 = 524 mm apart, more than 0.75d: that
// fails, 9.2.2(8), on its own line.)
TEST_F(RCDesign, LinksMeetTheMinimumRatio) {
  TBeam* b = WorkedBeam([](TBeamRCData& D) {
    D.Breadth = 600;
    D.LinksAlways = true;
    D.Exposure = "XC1";
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->VEdLinks, 49.725, 0.01);
  EXPECT_NEAR(d->LinkAswS, 0.52581, 1e-4);
  EXPECT_EQ(d->Data().LinkDiam, 8);
  EXPECT_EQ(d->Data().LinkSpacing, 190);
  EXPECT_TRUE(PrintHolds(d, "[EC2 9.2.2(5)]"));
  EXPECT_TRUE(PrintHolds(d, "Links provided, A<\\>sw</>/s = 101/190 = 0.529 >= 0.526 OK"));
  EXPECT_TRUE(PrintHolds(d, "[EC2 9.2.2(8)] <e>FAIL<->"));
  EXPECT_NEAR(rc::MinLinkAswS(300, 25), 0.24, 1e-12);  // 0.08 x 5/500 x 300
}

// Clear spacing of one layer of bars, 8.2(2) with the UK NA: max(phi, d_g + 5, 20).
// 200 x 300, d 262, C30/37, XC1, eight H10 given: cover 300 - (262 + 5 + 8) = 25 mm
// (= the 25 required); clear spacing (200 - 2 x (25 + 8) - 80)/7 = 7.71 mm < max(10,
// 20 + 5, 20) = 25 mm: fails.
TEST_F(RCDesign, BarSpacingIsChecked) {
  TBeam* b = RCBeam(3, {Rec('U', duDead, "Slab", "5")}, [](TBeamRCData& D) {
    D.Breadth = 200;
    D.Height = 300;
    D.dTens = 262;
    D.ConcGrade = C3037;
    D.Exposure = "XC1";
    D.TensBarCount1 = 8;
    D.TensBarDiam1 = 10;
  });
  TRCBeam* d = Design(b);
  EXPECT_EQ(d->Data().TensBarCount1, 8);
  EXPECT_EQ(d->CoverProvided, 25);
  EXPECT_TRUE(PrintHolds(d, "Clear spacing of 8 bars in one layer = (200 - 2 x (25 + 8) - 80)/7 = 7.71 mm"));
  EXPECT_TRUE(PrintHolds(d, "= max(10; 20 + 5; 20) = 25 mm"));
  EXPECT_TRUE(d->FailModes.Contains(fmBending));
  EXPECT_NEAR(rc::MinBarGap(32, 20), 32, 1e-12);
  EXPECT_NEAR(rc::BarGap(300, 30, 8, 3, 3 * 20), 82, 1e-12);  // (300 - 76 - 60)/2
}

// As,min of 9.2.1.1(1) is never below 0.0013 b d: C20/25, 300 x 500, d 450:
// 0.0156 x 20^(2/3) = 0.11494 % of 300 x 500 = 172.41 mm2 < 0.0013 x 300 x 450 = 175.5.
// A doubly reinforced beam checks its limits too: DoublyReinforcedSection's beam with
// ten H25 compression bars given, 4909 mm2 > 4 % x 250 x 460 = 4600 mm2.
TEST_F(RCDesign, SteelLimitsForEveryDesign) {
  TBeam* b = RCBeam(4, {Rec('U', duDead, "Slab", "2"), Rec('U', duQA, "Floor", "1")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 500;
    D.dTens = 450;
    D.ConcGrade = C2025;
    D.Exposure = "XC1";
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 10;
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->AstReqd, 175.5, 0.01);
  EXPECT_TRUE(
      PrintHolds(d,
                 ">= max(0.0156f<\\>ck</></>2/3<\\>% bh = 0.1149% x 300 x 500 = 172 mm<2>; 0.0013bd = "
                 "0.0013 x 300 x 450 = 176 mm<2>) = 176 mm<2>"));
  EXPECT_NEAR(rc::MinTensionSteel(300, 500, 450, 30), 225.92, 0.01);  // 0.15061 % of bh governs
  TBeam* c = RCBeam(6, {Rec('U', duDead, "Wall", "20"), Rec('U', duQA, "Floor", "12")}, [](TBeamRCData& D) {
    D.Breadth = 250;
    D.Height = 460;
    D.dTens = 400;
    D.dComp = 50;
    D.ConcGrade = C2530;
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 25;
    D.CompBarCount = 10;
    D.CompBarDiam = 25;
    D.Exposure = "XC1";
  });
  TRCBeam* e = Design(c);
  EXPECT_NEAR(e->AscProv, 4908.74, 0.01);
  EXPECT_TRUE(
      PrintHolds(e, "tension and compression each <= 4% bh = 4,600 mm<2> <r>[EC2 9.2.1.1] <e>FAIL<->"));
  EXPECT_TRUE(e->FailModes.Contains(fmBending));
}

// A step that cannot run fails the design with its reason: H0 links.
TEST_F(RCDesign, BadBarSizeFailsTheDesign) {
  TBeam* b = RCBeam(4, {Rec('U', duDead, "Slab", "10")}, [](TBeamRCData& D) {
    D.Exposure = "XC1";
    D.LinkDiam = 0;
    D.LinksAlways = true;
  });
  TRCBeam* d = Design(b);
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_FALSE(d->MemberOK());
  EXPECT_TRUE(PrintHolds(d, "link diameter 0 mm is not a bar size: not checked"));
  EXPECT_FALSE(PrintHolds(d, "H0 links"));
  EXPECT_TRUE(rc::IsTensionBarDiam(40));
  EXPECT_FALSE(rc::IsLinkOrCompBarDiam(32));
  EXPECT_FALSE(rc::IsTensionBarDiam(11));
}

// One lever arm, at most 0.95d, for the support tension too (6.2.3(7)).
// SinglyReinforcedSection's beam with links always: at d from the face, x = 0.55 m,
// M = 25.5 x 0.55 x 4.45/2 = 31.204 kNm; K = 31.204e6/(300 x 450^2 x 30) = 0.017122;
// the stress block gives z = 443.1 mm > 0.95d = 427.5: Ft = 31.204e3/427.5 = 72.99 kN;
// V = 25.5 x 1.95 = 49.725 kN, cot 2.5: 0.5 x 49.725 x 2.5 = 62.16 kN; total 135.15 kN.
TEST_F(RCDesign, OneLeverArmEverywhere) {
  EXPECT_NEAR(rc::LeverArm(450, 0.017122), 427.5, 1e-9);
  EXPECT_NEAR(rc::StressBlockLeverArm(450, 0.017122), 443.10, 0.01);
  TBeam* b = WorkedBeam([](TBeamRCData& D) {
    D.Exposure = "XC1";
    D.LinksAlways = true;
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->SupportTension, 135.15, 0.05);
  // A tension equal to the resistance passes, as every other check.
  EXPECT_TRUE(rc::ResistanceHolds(213.42, 213.42));
  EXPECT_FALSE(rc::ResistanceHolds(213.43, 213.42));
  // The analysis table's z at mid-span is the capped 427.5 mm, as the bending used.
  auto table = d->AnalysisTable();
  bool capped = false;
  for (const std::string& l : table->Lines())
    if (l.rfind("<!>2.50<!>", 0) == 0) capped = l.find("<!>428<!>") != std::string::npos;
  EXPECT_TRUE(capped);
}

// A load on a cantilever is never dropped silently: the design is not checked.
TEST_F(RCDesign, CantileverLoadFailsTheDesign) {
  TBeam* b = RCBeam(4, {Rec('U', duDead, "Slab", "10"), Rec('R', duDead, "Cant", "20", "4", "", "5.5")},
                    [](TBeamRCData& D) { D.Exposure = "XC1"; });
  TRCBeam* d = Design(b);
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(d,
                         "RC beam design does not support beams extended as cantilevers (load 2 moved off a "
                         "cantilever): not checked"));
  EXPECT_NE(d->GetCaption().find("!!! "), std::string::npos);
}

// Five H16 give 5 x pi x 16^2/4 = 1005.3 mm2: every line that quotes the area
// provided says 1,005 (once it said 1,010, three significant figures, beside
// the 1,005 of the bar line). LinksAlways brings in the support tension line.
TEST_F(RCDesign, OneSteelAreaEverywhere) {
  TBeam* b = WorkedBeam([](TBeamRCData& D) {
    D.TensBarCount1 = 5;
    D.LinksAlways = true;
  });
  TRCBeam* d = Design(b);
  ASSERT_EQ(d->Data().TensBarCount1, 5);
  EXPECT_NEAR(d->AstProv, 1005.31, 0.01);
  // One bar: pi x 16^2/4 = 201.06, shown whole; 5 x 201.06 = 1005.3.
  EXPECT_TRUE(PrintHolds(d, "area = 5 x 201 = 1,005 mm<2>"));
  // Shear 6.2.2: rho = As/(bd) with the same 1,005.
  EXPECT_TRUE(PrintHolds(d, "= 1,005/(300 x 450)"));
  // Deflection: As,prov/As,req = 1,005/429 (428.73 required, shown whole).
  EXPECT_TRUE(PrintHolds(d, "= 1,005/429 = "));
  EXPECT_TRUE(PrintHolds(d, "Tensile resistance = 1,005 x"));
  for (const std::string& l : d->PrintLines.Lines()) {
    EXPECT_EQ(l.find("1,010"), std::string::npos) << l;
    EXPECT_EQ(l.find("1010"), std::string::npos) << l;
  }
}

// The compression bars are designed at the d' the user gives (once any d' below
// 26 or above 100 mm was replaced by 60 mm without a word).
// 400 x 770, C30/37, d = 700, 8 m, G 60 + QA 42 kN/m, H40 tension, H16 compression.
// w = 1.35 x 60 + 1.5 x 42 = 144 kN/m; M = 144 x 8^2/8 = 1,152 kNm;
// K = 1152e6/(400 x 700^2 x 30) = 0.19592 > K' = 0.168;
// M' = 0.168 x 30 x 400 x 700^2 = 987.84 kNm; z = 700(0.5 + sqrt(0.25 - 0.168/1.134))
// = 573.40 mm; x = (d - z)/0.4 = 316.50 mm (3.1.7, lambda = 0.8).
// The bars lie inside the stress block (0.8x = 253.2 mm) in place of concrete at
// 0.85 x 30/1.5 = 17.0 N/mm2 (3.1.7(3)), which each bar's stress loses.
//  d' = 110: d'/d = 0.157 < 0.171, the bars yield (eps_sc = 0.0035 x 206.5/316.5 =
//    2.28e-3 > f_yd/E_s = 434.78/200000 = 2.17e-3); As2 = 164.16e6/((434.78 - 17) x 590)
//    = 665.99 mm2: 4 H16 (3 H16 = 603 is short); As1 = 987.84e6/(434.78 x 573.40) +
//    665.99 x 417.78/434.78 = 3,962.39 + 639.95 = 4,602.3 mm2.
//  d' = 125: d'/d = 0.179 >= 0.171: f_sc = 200000 x 0.0035 x (316.50 - 125)/316.50
//    = 423.54 N/mm2; As2 = 164.16e6/((423.54 - 17) x 575) = 702.26 mm2; As1 = 3,962.39 +
//    702.26 x 406.54/434.78 = 4,619.0 mm2.
// With 60 mm put in their place the design gave 589.7 mm2, 3 H16 and 4,552 mm2.
TEST_F(RCDesign, CompressionBarsAtTheDepthGiven) {
  struct Case {
    int dComp;
    double AscReqd, AstReqd;
    int CompBars;
    const char* Line;
  } cases[] = {
      {110, 665.99, 4602.3, 4, "compression steel will yield: 110/700 = 0.157 OK"},
      {125, 702.26, 4619.0, 4, "= 200,000 x 0.0035 x (316.5 - 125)/316.5 = 423.5 N/mm<2>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dComp);
    TBeam* b =
        RCBeam(8, {Rec('U', duDead, "Wall", "60"), Rec('U', duQA, "Floor", "42")}, [&c](TBeamRCData& D) {
          D.Breadth = 400;
          D.Height = 770;
          D.dTens = 700;
          D.dComp = c.dComp;
          D.ConcGrade = C3037;
          D.TensBarCount1 = 1;
          D.TensBarDiam1 = 40;
          D.CompBarDiam = 16;
          D.LinkDiam = 10;
          D.Exposure = "XC1";
        });
    TRCBeam* d = Design(b);
    EXPECT_NEAR(d->utK, 0.195918, 1e-5);
    EXPECT_EQ(d->Data().dComp, c.dComp);
    EXPECT_NEAR(d->AscReqd, c.AscReqd, 0.1);
    EXPECT_NEAR(d->AstReqd, c.AstReqd, 0.3);
    EXPECT_EQ(d->Data().CompBarCount, c.CompBars);
    EXPECT_TRUE(PrintHolds(d, c.Line));
    EXPECT_TRUE(PrintHolds(d, "depth to compressive reinforcement, d' = " + std::to_string(c.dComp) + " mm"));
    EXPECT_FALSE(d->FailModes.Contains(fmCannotHandle)) << d->FailMsg(0);
  }
  // f_sc of 3.1.7/3.2.7 on its own: nought at the neutral axis, f_yd = 434.78 at the
  // top face.
  EXPECT_NEAR(rc::CompressionSteelStress(316.5, 125), 423.54, 0.01);
  EXPECT_NEAR(rc::CompressionSteelStress(316.5, 316.5), 0, 1e-9);
  EXPECT_NEAR(rc::CompressionSteelStress(316.5, 10), 434.7826, 1e-4);
  EXPECT_NEAR(rc::NeutralAxisDepth(700, 573.4), 316.5, 1e-9);
}

// A d' that puts the compression bars outside the section or below the neutral
// axis (x = 316.50 mm above) is refused with its reason and kept as typed.
TEST_F(RCDesign, ACompressionBarDepthOutsideTheCompressionZoneIsRefused) {
  struct Case {
    int dComp;
  } cases[] = {{0}, {7}, {317}, {400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dComp);
    TBeam* b =
        RCBeam(8, {Rec('U', duDead, "Wall", "60"), Rec('U', duQA, "Floor", "42")}, [&c](TBeamRCData& D) {
          D.Breadth = 400;
          D.Height = 770;
          D.dTens = 700;
          D.dComp = c.dComp;
          D.ConcGrade = C3037;
          D.TensBarDiam1 = 40;
          D.CompBarDiam = 16;
          D.Exposure = "XC1";
        });
    TRCBeam* d = Design(b);
    // H16: the bar's centre at least 8 mm down; above x = 316.50 mm.
    EXPECT_TRUE(PrintHolds(
        d, "<e>Depth to compression bars, d' = " + std::to_string(c.dComp) + " mm, is outside 8 to 316 mm"));
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_EQ(d->Data().dComp, c.dComp);
    EXPECT_FALSE(d->MemberOK());
  }
}

// Crack control without direct calculation, 7.3.3(2) with the UK NA w_max = 0.3 mm
// for XC1 (Table NA.4). 500 x 750, C30/37, d = 680, 2 H40, H10 links, 8 m,
// G 40 + QA 10 kN/m.
//   M_Ed = (1.35 x 40 + 1.5 x 10) x 8^2/8 = 552 kNm; M_qp = (40 + 0.3 x 10) x 8 = 344 kNm.
//   K = 552e6/(500 x 680^2 x 30) = 0.079585; z = 628.35 mm; As,req = 552e6/(434.78 x 628.35)
//   = 2,020.5 mm2; As,prov = 2 x 1,256.6 = 2,513.3 mm2.
//   sigma_s = 434.78 x (2020.5/2513.3) x (344/552) = 217.83 N/mm2.
//   Table 7.3N (w_k 0.3): 250 - (17.83/40) x 50 = 227.72 mm. The bars: soffit cover
//   750 - (680 + 20 + 10) = 40 mm, clear gap 500 - 2 x (40 + 10) - 80 = 320, centres 360 mm.
//   Table 7.2N: 25 - (17.83/40) x 9 = 20.99 mm; (7.6N) x (f_ctm/2.9) k_c h_cr/(2(h - d))
//   = (2.8965/2.9) x 0.4 x 375/(2 x 70) = 1.0701: 22.46 mm < 40. Neither holds: fails.
// Three H32 instead: As,prov 2,412.7, sigma_s = 226.90; Table 7.3N 216.37 mm; cover
// 750 - (680 + 16 + 10) = 44, gap (500 - 108 - 96)/2 = 148, centres 180 mm: holds, so the
// beam passes though the bar size (20.28 mm) does not.
// 7.3.2 Eq. (7.1): 0.4 x k (1 - 450/500 x 0.35 = 0.685) x 2.8965 x (500 x 750/2)/500 = 297.6 mm2.
TEST_F(RCDesign, CrackControlBySpacingOrSize) {
  struct Case {
    int Bars, Diam;
    double Sigma, Spacing, SpacingMax, DiamMax;
    bool Fails;
  } cases[] = {
      {2, 40, 217.83, 360, 227.72, 22.46, true},
      {3, 32, 226.90, 180, 216.37, 20.28, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Diam);
    TBeam* b =
        RCBeam(8, {Rec('U', duDead, "Slab", "40"), Rec('U', duQA, "Floor", "10")}, [&c](TBeamRCData& D) {
          D.Breadth = 500;
          D.Height = 750;
          D.dTens = 680;
          D.ConcGrade = C3037;
          D.TensBarCount1 = c.Bars;
          D.TensBarDiam1 = c.Diam;
          D.LinkDiam = 10;
          D.Exposure = "XC1";
        });
    TRCBeam* d = Design(b);
    ASSERT_EQ(d->Data().TensBarCount1, c.Bars);
    // The same beam's shear (6.2.2) is right as it was: V_Rd,c = 176.79 kN with 2 H40.
    if (c.Bars == 2) {
      EXPECT_NEAR(d->VRdc, 176.79, 0.01);
    }
    EXPECT_NEAR(d->AstBending, 2020.5, 0.2);
    EXPECT_NEAR(d->SigmaSqp, c.Sigma, 0.05);
    EXPECT_NEAR(d->CrackSpacing, c.Spacing, 1e-6);
    EXPECT_NEAR(d->CrackSpacingMax, c.SpacingMax, 0.05);
    EXPECT_NEAR(d->CrackBarDiamMax, c.DiamMax, 0.01);
    EXPECT_TRUE(PrintHolds(d, "Limiting crack width, w<\\>max</> = 0.3 mm (exposure class XC1)"));
    EXPECT_TRUE(PrintHolds(d, "= 298 mm<2> <= "));
    EXPECT_TRUE(PrintHolds(d, c.Fails ? "within its limit <r>[EC2 7.3.3(2)] <e>FAIL<->"
                                      : "within its limit <r>[EC2 7.3.3(2)] OK"));
    EXPECT_EQ(d->MemberOK(), !c.Fails) << d->FailMsg(0);
  }
  // The tables themselves, w_k = 0.3 mm: rows, a stress below the first row, one
  // beyond the last.
  EXPECT_NEAR(rc::CrackMaxBarDiam(240), 16, 1e-12);
  EXPECT_NEAR(rc::CrackMaxBarDiam(100), 32, 1e-12);
  EXPECT_NEAR(rc::CrackMaxBarDiam(460), 0, 1e-12);
  EXPECT_NEAR(rc::CrackMaxBarSpacing(280), 150, 1e-12);
  EXPECT_NEAR(rc::CrackMaxBarSpacing(370), 0, 1e-12);
  // k of Eq. (7.1): 1.0 to 300 mm, 0.65 from 800 mm, straight between:
  // 550 mm gives 1 - 250/500 x 0.35 = 0.825; the minimum steel then is 0.4 x
  // 0.825 x 0.30 x 30^(2/3) x (300 x 550/2)/500 = 0.4 x 0.825 x 2.8965 x 82500/500
  // = 0.95583 x 165 = 157.71 mm2 (C30/37, b = 300; to 0.01 mm2).
  EXPECT_NEAR(rc::CrackDepthFactor(250), 1.0, 1e-12);
  EXPECT_NEAR(rc::CrackDepthFactor(300), 1.0, 1e-12);
  EXPECT_NEAR(rc::CrackDepthFactor(550), 0.825, 1e-12);
  EXPECT_NEAR(rc::CrackDepthFactor(800), 0.65, 1e-12);
  EXPECT_NEAR(rc::CrackDepthFactor(1200), 0.65, 1e-12);
  EXPECT_NEAR(rc::CrackMinSteel(300, 550, 30), 157.71, 0.01);
}

// Bars that do not fit their layer have no spacing to hold: the same beam with
// 12 H40 (clear gap (500 - 2 x (40 + 10) - 480)/11 < 0) leaves the bar size to
// decide. sigma_s = 434.78 x (2020.5/15,079.6) x (344/552) = 36.30 N/mm2, below the
// first row of Table 7.2N: 32 x 1.0701 = 34.24 mm < 40, so crack control fails
// (the centres, gap + 40 = 32.7 mm, must not read as a spacing that holds).
TEST_F(RCDesign, BarsThatDoNotFitTheirLayerHaveNoSpacingForCrackControl) {
  TBeam* b = RCBeam(8, {Rec('U', duDead, "Slab", "40"), Rec('U', duQA, "Floor", "10")}, [](TBeamRCData& D) {
    D.Breadth = 500;
    D.Height = 750;
    D.dTens = 680;
    D.ConcGrade = C3037;
    D.TensBarCount1 = 12;
    D.TensBarDiam1 = 40;
    D.LinkDiam = 10;
    D.Exposure = "XC1";
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->SigmaSqp, 36.30, 0.05);
  EXPECT_NEAR(d->CrackBarDiamMax, 34.24, 0.01);
  EXPECT_TRUE(PrintHolds(d, "the bars' spacing is not known"));
  EXPECT_TRUE(PrintHolds(d, "within its limit <r>[EC2 7.3.3(2)] <e>FAIL<->"));
  EXPECT_FALSE(d->MemberOK());
}

// The 'minor' flag (6.2.1(4): lintels of span up to 2 m under distributed load may
// have no links) is not taken on a 5 m beam. 250 x 450, C30/37, d = 400, 4 H12,
// G 8 + Q 5 kN/m: w = 1.35 x 8 + 1.5 x 5 = 18.3 kN/m; V_Ed at the face = 18.3 x
// (2.5 - 0.1) = 43.92 kN; rho = 452.39/(250 x 400) = 0.0045239, k = 1.7071:
// V_Rd,c = 0.12 x 1.7071 x (100 x 0.0045239 x 30)^(1/3) x 250 x 400/1000 = 48.86 kN.
// Beyond 2 m the minimum links of 9.2.2(5) apply: 0.08 x sqrt(30)/500 x 250 = 0.21909 mm2/mm.
// On 2 m (V_Ed = 18.3 x 0.9 = 16.47 kN) the flag holds and no links are needed; a 2 m
// lintel under a point load alone (100 % point load) is not under distributed load.
TEST_F(RCDesign, TheMinorFlagHoldsOnlyForShortLintelsUnderDistributedLoad) {
  struct Case {
    float Span;
    std::vector<TBeamLoadRec> Loads;
    bool Links;
    const char* Why;
  };
  const Case cases[] = {
      {5,
       {Rec('U', duDead, "Wall", "8"), Rec('U', duQA, "Floor", "5")},
       true,
       "the span, 5.00 m, is over 2 m"},
      {2, {Rec('U', duDead, "Wall", "8"), Rec('U', duQA, "Floor", "5")}, false, ""},
      {2,
       {Rec('P', duDead, "Post", "10", "1")},
       true,
       "the load is not mainly distributed (100% in point loads)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Span);
    TBeam* b = AddBeam(c.Span, "Test", {}, whRCBeam);
    for (const TBeamLoadRec& r : c.Loads) b->Loads().AddLoad(r);
    b->SetAutoOW(false);
    TBeamRCData& D = Design(b)->Data();
    D.Breadth = 250;
    D.Height = 450;
    D.dTens = 400;
    D.ConcGrade = C3037;
    D.TensBarCount1 = 4;
    D.TensBarDiam1 = 12;
    D.Exposure = "XC1";
    D.IsMinor = true;
    Recalc(b);
    TRCBeam* d = Design(b);
    EXPECT_EQ(d->LinksReqd(), c.Links);
    if (c.Span == 5) {
      EXPECT_NEAR(d->VEdFace, 43.92, 0.01);
      EXPECT_NEAR(d->VRdc, 48.86, 0.01);
    }
    if (c.Links) {
      EXPECT_NEAR(d->LinkAswS, 0.21909, 1e-5);
      EXPECT_TRUE(PrintHolds(d, std::string("'Minor' member not taken: ") + c.Why +
                                    "; the minimum links of 9.2.2(5) are required <r>[EC2 6.2.1(4)]"));
      EXPECT_FALSE(PrintHolds(d, "no shear reinforcement required"));
    } else {
      EXPECT_TRUE(PrintHolds(d, "no shear reinforcement required  <r>[EC2 6.2.1(4)]"));
    }
  }
}

// Nominal links are of the size the user gives (they were once made H8 whatever
// was given). The worked beam with H10: Asw = 2 x pi x 10^2/4 = 157.08 mm2;
// Asw/s = 0.26291 (9.2.2(5)): s = 157.08/0.26291 = 597 mm, 0.75d = 338, so 330 mm.
TEST_F(RCDesign, NominalLinksKeepTheSizeGiven) {
  TBeam* b = WorkedBeam([](TBeamRCData& D) {
    D.Exposure = "XC1";
    D.LinkDiam = 10;
  });
  TRCBeam* d = Design(b);
  EXPECT_EQ(d->Data().LinkDiam, 10);
  EXPECT_EQ(d->ftMaxLinkSpacing, 597);
  EXPECT_EQ(d->Data().LinkSpacing, 330);
  EXPECT_TRUE(PrintHolds(d, "Provide H10 links at 330 mm max c/s"));
}

// C16/20 is designed as C16/20, f_ck = 16 (it was once taken as C20/25). The worked
// beam: K = 79.6875e6/(300 x 450^2 x 16) = 0.081983.
TEST_F(RCDesign, TheConcreteClassChosenIsTheOneDesigned) {
  TBeam* b = WorkedBeam([](TBeamRCData& D) {
    D.Exposure = "XC1";
    D.ConcGrade = C1620;
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->utK, 0.081983, 1e-6);
  EXPECT_EQ(d->Data().ConcGrade, C1620);
  EXPECT_TRUE(PrintHolds(d, "Member size: <s>300 x 500 C16/20"));
}

// Rules on the numbers the program has: the compression bars' cover at the top
// and their links at no more than 15 phi' (9.2.1.2(3)); the transverse spacing of
// the link legs (9.2.2(8)); lateral stability (5.9(3)).
// DoublyReinforcedSection's beam (d' = 50, H12, H8 links): top cover 50 - 6 - 8 = 36 mm
// >= 25; the links, 0.75d = 300 mm, are reduced to 15 x 12 = 180 mm; legs 250 - 2 x 39.5 - 8
// = 163 (the sides covered as the soffit, 460 - (400 + 12.5 + 8) = 39.5 mm) <= min(0.75 x 400, 600) = 300 mm;
// l0t/b = 6000/250 = 24 <= 50/(460/250)^(1/3) = 40.8. With d' = 20: top cover 20 - 6 - 8 = 6 mm < 25: fails
// on cover. A 200 x 600 beam on 6 m: h/b = 3 > 2.5, a slender beam: not checked. A 600 x 500 beam, d 450
// (soffit cover 500 - (450 + 8 + 8) = 34): legs 600 - 68 - 8 = 524 > 337.5.
TEST_F(RCDesign, DetailingRulesOnTheNumbersGiven) {
  auto doubly = [this](int dComp) {
    return RCBeam(6, {Rec('U', duDead, "Wall", "20"), Rec('U', duQA, "Floor", "12")},
                  [dComp](TBeamRCData& D) {
                    D.Breadth = 250;
                    D.Height = 460;
                    D.dTens = 400;
                    D.dComp = dComp;
                    D.ConcGrade = C2530;
                    D.TensBarCount1 = 1;
                    D.TensBarDiam1 = 25;
                    D.CompBarDiam = 12;
                    D.LinkDiam = 8;
                    D.Exposure = "XC1";
                  });
  };
  TRCBeam* d = Design(doubly(50));
  EXPECT_TRUE(PrintHolds(
      d, "Cover to compression bars (links) at the top = 50 - 12/2 - 8 = 36 mm; required 25 mm OK"));
  EXPECT_TRUE(PrintHolds(d, ", reduced to 15<*>f<->' for the compression bars, 180 mm"));
  EXPECT_EQ(d->Data().LinkSpacing, 180);
  EXPECT_TRUE(PrintHolds(d, "= 180 mm: 180 mm <r>[EC2 9.2.1.2(3)] OK"));
  EXPECT_TRUE(PrintHolds(
      d, "Transverse spacing of the link legs = 250 - 2 x 39.5 - 8 = 163 mm <= min(0.75d; 600) = 300 mm"));
  EXPECT_TRUE(
      PrintHolds(d, "Lateral stability: l<\\>0t</>/b = 6,000/250 = 24.0 <= 50/(h/b)</>1/3<\\> = 40.8"));
  EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
  TRCBeam* e = Design(doubly(20));
  EXPECT_TRUE(PrintHolds(e, "at the top = 20 - 12/2 - 8 = 6 mm; required 25 mm <e>FAIL<->"));
  EXPECT_TRUE(e->FailModes.Contains(fmCover));
  TBeam* s = RCBeam(6, {Rec('U', duDead, "Slab", "5")}, [](TBeamRCData& D) {
    D.Breadth = 200;
    D.Height = 600;
    D.dTens = 540;
    D.Exposure = "XC1";
  });
  EXPECT_TRUE(PrintHolds(
      Design(s), "h/b = 3.00 <= 2.5 <r>[EC2 5.9(3)]: slender beam, second order effects not checked"));
  EXPECT_TRUE(Design(s)->FailModes.Contains(fmCannotHandle));
  TBeam* w = WorkedBeam([](TBeamRCData& D) {
    D.Breadth = 600;
    D.Exposure = "XC1";
  });
  EXPECT_TRUE(PrintHolds(
      Design(w),
      "legs = 600 - 2 x 34 - 8 = 524 mm <= min(0.75d; 600) = 338 mm <r>[EC2 9.2.2(8)] <e>FAIL<->"));
  EXPECT_TRUE(Design(w)->FailModes.Contains(fmShear));
}

// With two bar sizes the count of the first size given stands (it was once cut to
// two). The worked beam, As = 428.73 mm2, with 4 H12 + 1 H10 given: 4 x 113.10 =
// 452.39 already covers it, so 4 H12 + 1 H10 = 452.39 + 78.54 = 530.93 mm2 (the
// design once gave 2 H12 + ceil((428.73 - 226.19)/78.54) = 3 H10 = 461.8 mm2).
// V_Rd,c with 530.93: rho = 0.0039328, 0.12 x 1.6667 x 11.80^(1/3) x 135 = 61.47
// >= 61.2 kN, so the shear adds no tension.
TEST_F(RCDesign, TheFirstSizesCountGivenStands) {
  TBeam* b = WorkedBeam([](TBeamRCData& D) {
    D.Exposure = "XC1";
    D.TensBarCount1 = 4;
    D.TensBarDiam1 = 12;
    D.TwoBarSizes = true;
    D.TensBarCount2 = 1;
    D.TensBarDiam2 = 10;
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->AstReqd, 428.73, 0.02);
  EXPECT_EQ(d->Data().TensBarCount1, 4);
  EXPECT_EQ(d->Data().TensBarCount2, 1);
  EXPECT_NEAR(d->AstProv, 530.93, 0.01);
}

// The rules the sheet does not check are named on it, never left out as if
// met: anchorage, curtailment, laps, top steel at the supports and fire for
// every beam, and the side-face reinforcement of 7.3.3(3) from h = 1,000 mm.
TEST_F(RCDesign, TheRulesNotCheckedAreNamed) {
  for (int h : {900, 1000}) {
    SCOPED_TRACE(h);
    TBeam* b = RCBeam(8, {Rec('U', duDead, "Wall", "20")}, [h](TBeamRCData& D) {
      D.Breadth = 500;
      D.Height = h;
      D.dTens = h - 60;
      D.ConcGrade = C3037;
      D.TensBarDiam1 = 20;
      D.Exposure = "XC1";
    });
    TRCBeam* d = Design(b);
    for (const char* rule :
         {"Anchorage of the bottom bars at the supports (not checked by Lintora)  <r>[EC2 9.2.1.4]",
          "Curtailment of the bars (not checked by Lintora)  <r>[EC2 9.2.1.3]",
          "Laps (not checked by Lintora)  <r>[EC2 8.7]",
          "Top steel over the supports for partial fixity (not checked by Lintora)  <r>[EC2 9.2.1.2(1)]",
          "Fire resistance (not checked by Lintora)  <r>[EN 1992-1-2]",
          "Torsion from loads off the beam's centre line (not checked by Lintora)  <r>[EC2 6.3]",
          "Bearing stress under the beam at its supports (not checked by Lintora)  <r>[EC2 6.7, EN 1996-1-1 "
          "6.1.3]"})
      EXPECT_TRUE(PrintHolds(d, rule)) << rule;
    EXPECT_EQ(PrintHolds(d,
                         "Side-face reinforcement of a beam 1,000 mm or more deep (not checked by Lintora)  "
                         "<r>[EC2 7.3.3(3)]"),
              h >= 1000);
  }
}

// The bars' design strength is f_yd = f_yk/gamma_s = 500/1.15 = 434.78 N/mm2
// (3.2.7(2), UK NA gamma_s = 1.15) in every step; 0.87 f_yk = 435 is 0.05 %
// above it, on the unsafe side.
// 300 x 500, d = 450, C30/37, 2 H16 given, 3 m span, G 40 kN/m: w = 1.35 x 40
// = 54 kN/m; M = 54 x 3^2/8 = 60.75 kNm; z = 0.95d = 427.5 mm; bending alone
// A_s = 60.75e6/(434.78 x 427.5) = 326.84 mm2.
// Shear (6.2.2): V_Ed at the face of a 200 mm bearing = 54 x (1.5 - 0.1) = 75.6 kN;
// rho = 402.12/(300 x 450) = 0.0029787; V_Rd,c = 0.12 x 1.6667 x (8.936)^(1/3)
// x 135 = 56.03 kN < V_Ed, so the bars carry the tension the shear adds (6.2.3(7)):
// cot theta = 1/tan 21.8 deg = 2.50018; dF_td = 0.5 x 75.6 x 2.50018 = 94.507 kN; at d
// from the face, x = 0.55 m: M = 54 x 0.55 x 2.45/2 = 36.3825 kNm, K = 0.019963,
// z = 0.95d = 427.5, F = 36.3825e3/427.5 = 85.105 kN; total 179.612 kN;
// A_s = 179.612e3/434.78 = 413.11 mm2 (at 435, 412.90): three H16.
TEST_F(RCDesign, TheBarsWorkAtTheirDesignStrengthEverywhere) {
  TBeam* b = RCBeam(3, {Rec('U', duDead, "Wall", "40")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 500;
    D.dTens = 450;
    D.ConcGrade = C3037;
    D.TensBarCount1 = 2;
    D.TensBarDiam1 = 16;
    D.Exposure = "XC1";
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->AstBending, 326.84, 0.02);
  EXPECT_NEAR(d->AstReqd, 413.11, 0.05);
  EXPECT_TRUE(PrintHolds(d, "Steel area needs to be increased to 413 mm<2>"));
  EXPECT_EQ(d->Data().TensBarCount1, 3);
  // The sheet's line says what the number is: M/(f_yd z) with 500/1.15.
  EXPECT_TRUE(PrintHolds(d,
                         "Tension steel: area required, A<\\>s</> = M/(f<\\>yd</>.z) = 60.8 x "
                         "10<6>/((500/1.15) x 428) = 327 mm<2>"));
  for (const std::string& l : d->PrintLines.Lines()) EXPECT_EQ(l.find("0.87"), std::string::npos) << l;
  // Compression bars at the top face strain 3.5 per mille x 200 kN/mm2 = 700 N/mm2,
  // yielded: f_yd = 434.78.
  EXPECT_NEAR(rc::CompressionSteelStress(316.5, 10), 434.783, 1e-3);
}

// Compression bars that do not yield (3.1.7(3), 3.2.7): 300 x 600, d = 500, d' = 120,
// C30/37, 8 m span, G 30 + QA 10.5 kN/m, H16 compression and H32 tension bars.
// w = 1.35 x 30 + 1.5 x 10.5 = 56.25 kN/m; M_Ed = 56.25 x 8^2/8 = 450 kNm;
// K = 450e6/(300 x 500^2 x 30) = 0.2 > K' = 0.168.
// z = 500(0.5 + sqrt(0.25 - 0.168/1.134)) = 409.571 mm; x = (500 - 409.571)/0.4
// = 226.072 mm; d'/d = 0.24 >= 0.171.
// eps_sc = 0.0035 x (226.072 - 120)/226.072 = 1.6422e-3 < f_yd/E_s = 434.78/200000
// = 2.1739e-3: the bars do not yield; f_sc = 200000 x 1.6422e-3 = 328.44 N/mm2.
// The bars lie in the stress block (0.8x = 180.86 mm > 120), in place of concrete
// at 0.85 x 30/1.5 = 17.0: net 311.44 N/mm2.
// M' = 0.168 x 30 x 300 x 500^2 = 378 kNm; As2 = (450 - 378)e6/(311.44 x 380)
// = 608.39 mm2: 4 H16 (804.25 mm2).
// As1 = 378e6/(434.78 x 409.571) + 608.39 x 311.44/434.78 = 2122.70 + 435.80 = 2558.50 mm2
// (2558.497, shown 2,558).
// Moment of resistance with As2 required: M' + As2 (f_sc - 17)(d - d') = 378 +
// 608.39 x 311.44 x 380/1e6 = 450.0 kNm = M_Ed; with the 4 H16 provided, 378 + 804.25 x
// 311.44 x 380/1e6 = 473.18 kNm.
// Tension bars: 2 H32 + ceil((2558.50 - 1608.50)/201.06) = 5 H16 = 2613.81 mm2.
// Ductility: (804.25 - 608.39) x 311.44/434.78 = 140.3 >= 2613.81 - 2558.50 = 55.3.
TEST_F(RCDesign, CompressionBarsThatDoNotYieldWorkAtTheirStrain) {
  TBeam* b = RCBeam(8, {Rec('U', duDead, "Wall", "30"), Rec('U', duQA, "Floor", "10.5")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 600;
    D.dTens = 500;
    D.dComp = 120;
    D.ConcGrade = C3037;
    D.TensBarCount1 = 2;
    D.TensBarDiam1 = 32;
    D.TwoBarSizes = true;
    D.TensBarCount2 = 0;
    D.TensBarDiam2 = 16;
    D.CompBarDiam = 16;
    D.LinkDiam = 10;
    D.Exposure = "XC1";
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->DesignBM, 450.0, 0.01);
  EXPECT_NEAR(d->utK, 0.2, 1e-6);
  EXPECT_NEAR(d->ftz, 409.571, 0.01);
  EXPECT_TRUE(PrintHolds(d, "compression steel will yield: 120/500 = 0.240: it does not yield"));
  EXPECT_TRUE(PrintHolds(d, "= (500 - 409.6)/0.4 = 226.1 mm"));
  EXPECT_TRUE(PrintHolds(d, "= 200,000 x 0.0035 x (226.1 - 120)/226.1 = 328.4 N/mm<2>"));
  EXPECT_NEAR(d->AscReqd, 608.39, 0.05);
  EXPECT_NEAR(d->AstReqd, 2558.50, 0.05);
  EXPECT_EQ(d->Data().CompBarCount, 4);
  EXPECT_NEAR(d->AscProv, 804.25, 0.01);
  EXPECT_EQ(d->Data().TensBarCount1, 2);
  EXPECT_EQ(d->Data().TensBarCount2, 5);
  EXPECT_NEAR(d->AstProv, 2613.81, 0.01);
  EXPECT_TRUE(PrintHolds(d, "(804-608) x (328.4 - 17.0)/435 = 140 mm<2>; (2,614-2,558) = 55 mm<2> OK"));
  // The moment of resistance of the section with the compression bars required is
  // the design moment: 0.168 x 30 x 300 x 500^2 + As2 x (328.44 - 17.0) x 380 = 450 kNm.
  const double fsc = 328.437, net = fsc - 17.0;
  EXPECT_NEAR((378e6 + d->AscReqd * net * 380) / 1e6, 450.0, 0.02);
  EXPECT_NEAR((378e6 + d->AscProv * net * 380) / 1e6, 473.18, 0.02);
  EXPECT_FALSE(d->FailModes.Contains(fmCannotHandle)) << d->FailMsg(0);
}

// A bar in each bottom corner of the links, whatever the moment asks for.
// 250 x 450, d 390, C25/30, H20 (one given), G 15 + Q 12 kN/m:
//   w = 1.35 x 15 + 1.5 x 12 = 38.25 kN/m; at 3.0 m M = 38.25 x 9/8 = 43.03 kNm,
//   As = 43.03e6/(434.78 x 0.95 x 390) = 267 mm2 < 314 mm2 of one H20, yet two
//   are used: 628.32 mm2. One bar failed its crack control (7.3.3(2)) at 3.0 m
//   while 4.0 m, with two, passed: a shorter beam read as weaker.
TEST_F(RCDesign, ABeamHasABarInEachCornerOfItsLinks) {
  for (float span : {3.0f, 4.0f}) {
    SCOPED_TRACE(span);
    TBeam* b =
        RCBeam(span, {Rec('U', duDead, "Wall", "15"), Rec('U', duQA, "Floor", "12")}, [](TBeamRCData& D) {
          D.Breadth = 250;
          D.Height = 450;
          D.dTens = 390;
          D.ConcGrade = C2530;
          D.Exposure = "XC1";
          D.TensBarCount1 = 1;
          D.TensBarDiam1 = 20;
        });
    TRCBeam* d = Design(b);
    EXPECT_EQ(d->Data().TensBarCount1, 2);
    EXPECT_NEAR(d->AstProv, 628.32, 0.01);
    EXPECT_TRUE(PrintHolds(d, "Crack width: bar size or bar spacing within its limit <r>[EC2 7.3.3(2)] OK"));
    EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
  }
  // Two sizes: the second only where two of the first are not enough.
  TBeam* b = RCBeam(3, {Rec('U', duDead, "Wall", "15"), Rec('U', duQA, "Floor", "12")}, [](TBeamRCData& D) {
    D.Breadth = 250;
    D.Height = 450;
    D.dTens = 390;
    D.ConcGrade = C2530;
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 20;
    D.TwoBarSizes = true;
    D.TensBarDiam2 = 12;
  });
  EXPECT_EQ(Design(b)->Data().TensBarCount1, 2);
  EXPECT_EQ(Design(b)->Data().TensBarCount2, 0);
}

// Every printed step is the value used, beside its formula and that formula's
// own result. 250 x 300, d 255, C25/30, 3.0 m on 150 mm bearings, G 15 + Q 4:
//   M = (1.35 x 15 + 1.5 x 4) x 9/8 = 29.53 kNm; K = 29.53e6/(250 x 255^2 x 25) = 0.0727
//   z = 255(0.5 + sqrt(0.25 - 0.0727/1.134)) = 237.4 mm < 0.95d = 242.25 mm: no cap to print
//   As,min = max(0.0156 x 25^(2/3) = 0.1334 % of 250 x 300 = 100.0; 0.0013 x 250 x 255 = 82.9) = 100 mm2
// And where the cap governs, 0.95d from its own formula: the worked beam,
// 431.9 mm > 0.95 x 450 = 427.5 mm.
TEST_F(RCDesign, EachPrintedStepIsItsOwnFormulasResult) {
  TBeam* b = RCBeam(3, {Rec('U', duDead, "Wall", "15"), Rec('U', duQA, "Floor", "4")}, [](TBeamRCData& D) {
    D.Breadth = 250;
    D.Height = 300;
    D.dTens = 255;
    D.ConcGrade = C2530;
    D.BearLen = 150;
    D.Exposure = "XC1";
    D.TensBarCount1 = 2;
    D.TensBarDiam1 = 12;
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->ftz, 237.45, 0.05);
  EXPECT_TRUE(PrintHolds(d, "x (0.5 + <`>(0.25 - 0.881 x 0.073)) = 237 mm"));
  EXPECT_FALSE(PrintHolds(d, "but <= 0.95d"));
  EXPECT_TRUE(
      PrintHolds(d,
                 "Steel area limits: >= max(0.0156f<\\>ck</></>2/3<\\>% bh = 0.1334% x 250 x 300 = 100 "
                 "mm<2>; 0.0013bd = 0.0013 x 250 x 255 = 83 mm<2>) = 100 mm<2>"));
  TRCBeam* w = Design(WorkedBeam([](TBeamRCData& D) { D.Exposure = "XC1"; }));
  EXPECT_TRUE(PrintHolds(w, "= 432 mm but <= 0.95d = 0.95 x 450 = 427.5 mm"));
  // The worked beam's 310/sigma_s: 603.19/428.73 = 1.41, no cap to print.
  EXPECT_TRUE(PrintHolds(w, "(A<\\>s,prov</>/A<\\>s,req</>) = 603/429 = 1.41 <r>[EC2 UK NA 7.4.2(2)]"));
}

// 310/sigma_s is printed as its ratio and then its cap, 1.5 (UK NA): the
// corner bars' beam at 3.0 m, 628 mm2 against As,req well under 419 mm2.
TEST_F(RCDesign, TheSteelStressFactorShowsItsRatioAndItsCap) {
  TBeam* b = RCBeam(3, {Rec('U', duDead, "Wall", "15"), Rec('U', duQA, "Floor", "12")}, [](TBeamRCData& D) {
    D.Breadth = 250;
    D.Height = 450;
    D.dTens = 390;
    D.ConcGrade = C2530;
    D.Exposure = "XC1";
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 20;
  });
  TRCBeam* d = Design(b);
  ASSERT_GT(d->AstProv / d->AstReqd, 1.5);
  EXPECT_TRUE(PrintHolds(d, " but <= 1.5 so take as 1.5 <r>[EC2 UK NA 7.4.2(2)]"));
  EXPECT_NEAR(d->SpanDepthAllowed / rc::BasicSpanDepth(d->AstReqd / (250.0 * 390), 0, 25, 1), 1.5, 1e-4);
}
