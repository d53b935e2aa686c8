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
  // As = M/(0.87 fyk z) = 79.6875e6/(435 x 427.5) = 428.51 mm2 > As,min 225.9.
  EXPECT_NEAR(d->AstReqd, 428.51, 0.02);
  // 428.51 > 2 x 201.06: ceil(428.51/201.06) = 3, the three given: 603.19 mm2.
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
  // ignored f_ck): rho = 428.51/(300 x 450) = 0.0031742 <= rho0 = sqrt(30)/1000 = 0.0054772;
  // L/d = 11 + 1.5 x 5.4772 x 1.72553 + 3.2 x 5.4772 x 0.72553^1.5 = 36.010; 310/sigma_s
  // = 603.19/428.51 = 1.4076; limit 50.69 > 5000/450 = 11.11.
  EXPECT_NEAR(d->SpanDepthAllowed, 50.687, 0.01);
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
  // d'/d = 50/400 = 0.125 < 0.171.
  // As2 = (M - K' fck b d^2)/(0.87 fyk (d - d')) = (202.5e6 - 168e6)/(435 x 350) = 226.60 mm2.
  EXPECT_NEAR(d->AscReqd, 226.60, 0.01);
  // z = d(0.5 + sqrt(0.25 - 0.168/1.134)) = 327.66 mm.
  EXPECT_NEAR(d->ftz, 327.657, 0.01);
  // As = K' fck b d^2/(fyd z) + As2 = 168e6/(434.78 x 327.66) + 226.60 = 1405.88 mm2.
  EXPECT_NEAR(d->AstReqd, 1405.88, 0.05);
  // ceil(226.60/113.10) = 3 H12 = 339.29; ceil(1405.88/490.87) = 3 H25 = 1472.62.
  EXPECT_EQ(d->Data().CompBarCount, 3);
  EXPECT_NEAR(d->AscProv, 339.29, 0.01);
  EXPECT_EQ(d->Data().TensBarCount1, 3);
  EXPECT_NEAR(d->AstProv, 1472.62, 0.01);
  // Ductility: (339.29 - 226.60) = 113 >= (1472.62 - 1405.88) = 67.
  EXPECT_TRUE(PrintHolds(d, "= 113 mm<2>; (1,473-1,406) = 67 mm<2> OK"));
  // Shear: VEd at face = 45 x 2.9 = 130.5 kN; rho = 1472.62/(250 x 400) = 0.014726;
  // k = 1 + sqrt(0.5) = 1.7071; VRd,c = 0.12 x 1.7071 x (36.82)^(1/3) x 100 = 68.15 kN.
  EXPECT_NEAR(d->VRdc, 68.148, 0.01);
  // VRd,max (cot 2.5) = 0.124 x 250 x 400 x 0.9 x 25/1000 = 279.0 kN >= VEd: cot = 2.5.
  EXPECT_NEAR(d->CotTheta, 2.5, 0.001);
  // Uniform load: links for V at d from the face = 45 x (3 - 0.5) = 112.5 kN;
  // Asw/s = 112.5e3/(0.9 x 400 x 434.78 x 2.5) = 0.28748; H8: s = 349; 0.75d = 300.
  EXPECT_NEAR(d->VEdLinks, 112.5, 0.01);
  EXPECT_NEAR(d->LinkAswS, 0.28748, 1e-4);
  EXPECT_EQ(d->ftMaxLinkSpacing, 349);
  EXPECT_EQ(d->Data().LinkSpacing, 300);
  // VRd,s = (100.53/300) x 0.9 x 400 x 434.78 x 2.5/1000 = 131.1 kN.
  EXPECT_TRUE(PrintHolds(d, "= 131 kN  <r>[EC2 Eq.(6.8)]"));
  // Support tension (6.2.3(7)): M at 0.5 m = 45 x 0.5 x 5.5/2 = 61.875 kNm, z = 376.83,
  // Ft = 164.20; dFtd = 0.5 x 112.5 x 2.5 = 140.63; total 304.83 < 1472.62 x 434.78 = 640.27.
  EXPECT_NEAR(d->SupportTension, 304.83, 0.05);
  EXPECT_NEAR(d->SupportTensionRes, 640.27, 0.05);
  // Span/depth, Eq. (7.16b): rho = 0.0140588, rho' = 0.0022660, rho0 = 0.005;
  // 11 + 1.5 x 5 x 0.005/(0.0140588 - 0.002266) + (5/12) sqrt(0.002266/0.005) = 14.4604;
  // x 1472.62/1405.88 = 15.147 >= 6000/400 = 15.
  EXPECT_NEAR(d->SpanDepthAllowed, 15.147, 0.005);
  EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
}

// Minimum steel 0.0156 fck^(2/3) % of bh, and the 4 % maximum.
TEST_F(RCDesign, MinimumAndMaximumSteel) {
  // 300 x 500, C30/37, 4 m, G 2 kN/m: M = 2.7 x 16/8 = 5.4 kNm, As = 5.4e6/(435 x 427.5)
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
  EXPECT_TRUE(PrintHolds(d, "= 0.15% = 226 mm<2> and <= 4% = 6,000 mm<2> <r>[EC2 9.2.1.1] OK"));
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
  EXPECT_TRUE(PrintHolds(e, "and <= 4% = 2,400 mm<2> <r>[EC2 9.2.1.1] <e>FAIL<->"));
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
  // M = 4.05 x 64/8 = 32.4 kNm; K = 0.06912; z = 233.70 mm; As = 32.4e6/(435 x 233.70)
  // = 318.71 mm2: two H16 = 402.12 mm2. rho = 0.0042495 <= rho0 = 0.005: (7.16a)
  // 21.012; 310/sigma_s = 402.12/318.71 = 1.2617; 7/L = 7/8 = 0.875;
  // limit 21.012 x 1.2617 x 0.875 = 23.197 < 8000/250 = 32: fails.
  TBeam* b = RCBeam(8, {Rec('U', duDead, "Slab", "3")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 300;
    D.dTens = 250;
  });
  TRCBeam* d = Design(b);
  EXPECT_NEAR(d->AstReqd, 318.71, 0.02);
  EXPECT_NEAR(d->SpanDepthAllowed, 23.197, 0.005);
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
  // 500 - (d + 12 + 8) must be at least max(25; 35 - 8) = 27 mm.
  const struct {
    int dT, Cover;
    bool Fails;
    const char* Why;
  } cases[] = {
      {445, 35, false, "both met"},
      {453, 27, false, "bars 27 + 8 = 35 = 35"},
      {454, 26, true, "bars 26 + 8 = 34 < 35"},
      {458, 22, true, "links 22 < 25"},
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
  // beam with d 409: soffit cover 450 - (409 + 8 + 8) = 25 mm. The H25 needs
  // max(25; 25 + 10) = 35 mm to its face and has 25 + 8 = 33 mm: the beam fails
  // on cover, though the H16 alone would pass (33 >= 26).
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
    EXPECT_EQ(d->CoverProvided, 25);
    EXPECT_EQ(d->CoverRequired, 27);
    EXPECT_TRUE(d->FailModes.Contains(fmCover));
    EXPECT_TRUE(PrintHolds(d, "Required cover to main bars, c<\\>nom</> = max(25; 25 + 10) = 35 mm"));
    EXPECT_TRUE(PrintHolds(d, "Cover to main bars = 25 + 8 = 33 mm <e>FAIL"));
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
  // 250 x 460, d 400, d' 80, C25/30, 6 m, G 20 + Q 12: K = 0.2025 > 0.168 and
  // d'/d = 0.2 >= 0.171, so the bending design stops with the one H25 given.
  TBeam* b = RCBeam(6, {Rec('U', duDead, "Wall", "20"), Rec('U', duQA, "Floor", "12")}, [](TBeamRCData& D) {
    D.Breadth = 250;
    D.Height = 460;
    D.dTens = 400;
    D.dComp = 80;
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 25;
    D.Exposure = "XC1";
  });
  TRCBeam* d = Design(b);
  EXPECT_TRUE(PrintHolds(d, "Member falls outside program limits so not checked further"));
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
//   G 10 kN/m down with a prop of 100 kN up at midspan: M(x) = 5x(5 - x) - 50x
//   up to midspan, falling all the way, so the least is at 2.5 m: 1.35 x
//   (31.25 - 125) = -126.5625 kNm under 6.10 and 6.10a (6.10b: -117.07);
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
      {ueq610, propped, "(-127 kNm)"},
      {ueq610ab, propped, "(-127 kNm)"},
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

// Two "sizes" of the same diameter are one layer; d' outside 26..100 mm is 60.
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
  EXPECT_EQ(Design(c)->Data().dComp, 60);
  EXPECT_TRUE(PrintHolds(Design(c), "compression steel will yield: 60/400 = 0.150 OK"));
}

// A C20/25 beam over 7 m: Eq. (7.16b) with the 7/L factor, where the old straight
// line (19.57 x 1.0987 = 21.5) passed it.
// 250 x 450, d 400, 7.5 m, G 6 + Q 3 kN/m, H20: w = 1.35 x 6 + 1.5 x 3 = 12.6 kN/m;
// M = 12.6 x 7.5^2/8 = 88.594 kNm; K = 88.594e6/(250 x 400^2 x 20) = 0.110742;
// z = 400(0.5 + sqrt(0.25 - 0.110742/1.134)) = 356.12 mm; As = 88.594e6/(435 x 356.12)
// = 571.89 mm2: 2 H20 = 628.32 mm2. rho = 0.0057189 > rho0 = sqrt(20)/1000 = 0.0044721:
// L/d = 11 + 1.5 x 4.4721 x 0.0044721/0.0057189 = 16.2458; 310/sigma_s = 628.32/571.89
// = 1.09867; 7/L = 7/7.5 = 0.93333; allowed 16.659 < 7500/400 = 18.75: fails.
// The same section, 7.2 m, G 5 + Q 3, 300 wide, H16: rho = 451.56/(300 x 400) = 0.0037630
// <= rho0: (7.16a) 20.1433; x 603.19/451.56 = 1.33579 x 7/7.2 = 0.97222: 26.160 >= 18.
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
  EXPECT_NEAR(d->AstReqd, 571.89, 0.05);
  EXPECT_EQ(d->Data().TensBarCount1, 2);
  EXPECT_NEAR(d->SpanDepthAllowed, 16.659, 0.005);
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
  EXPECT_NEAR(e->SpanDepthAllowed, 26.160, 0.005);
  EXPECT_FALSE(e->FailModes.Contains(fmDeflection));
  EXPECT_TRUE(PrintHolds(e, "[EC2 Eq.(7.16a)]"));
}

// Designed links are never fewer than 9.2.2(5) asks: 600 x 500, d 450, C30/37, 5 m,
// G 10 + Q 8 kN/m, links always. V at d from the face = 25.5 x (2.5 - 0.1 - 0.45)
// = 49.725 kN: Asw/s = 49725/(0.9 x 450 x 434.78 x 2.5) = 0.11296, which gave H8 at
// 0.75d (338, so 330 mm) = 0.305 mm2/mm. Minimum 0.08 x sqrt(30)/500 x 600 = 0.52581:
// s = 100.53/0.52581 = 191, 191 mod 25 = 16 so 190 mm; 100.53/190 = 0.529 >= 0.526.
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
  EXPECT_FALSE(d->FailModes.Contains(fmShear)) << d->FailMsg(0);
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
  EXPECT_TRUE(PrintHolds(d, ", but >= 0.0013bd = 176 mm<2>"));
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
  EXPECT_TRUE(PrintHolds(e, "tension and compression each <= 4% = 4,600 mm<2> <r>[EC2 9.2.1.1] <e>FAIL<->"));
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
  // Deflection: As,prov/As,req = 1,005/429 (428.51 required, shown whole).
  EXPECT_TRUE(PrintHolds(d, "= 1,005/429 = "));
  EXPECT_TRUE(PrintHolds(d, "Tensile resistance = 1,005 x"));
  for (const std::string& l : d->PrintLines->Lines()) {
    EXPECT_EQ(l.find("1,010"), std::string::npos) << l;
    EXPECT_EQ(l.find("1010"), std::string::npos) << l;
  }
}
