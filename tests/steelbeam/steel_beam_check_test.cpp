// The steel beam check against calculations worked by hand from the
// published section properties (BS EN 10365 tables as shipped in
// data/steel_sections.sdf), EN 1993-1-1 with the UK National Annex and
// EN 1993-1-5. gamma_M0 = gamma_M1 = 1.0.

#include <cmath>

#include "steelbeam_test_support.h"

using namespace steeltest;

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double E = 210000, G = 81000;

// 457x191x67 UB: h 453.4, b 189.9, tw 8.5, tf 12.7, r 10.2 mm; A 85.5 cm2;
// Iy 29400 cm4; Wpl,y 1470 cm3.
// 305x165x40 UB: h 303.4, b 165, tw 6.0, tf 10.2, r 8.9 mm; A 51.3 cm2;
// Iz 764 cm4; iz 3.86 cm; Wpl,y 623 cm3; Iw 0.164 dm6; It 14.7 cm4.

using SteelCheck = SteelFixture;

}  // namespace

// Fully restrained 457x191x67 UB in S275, 6 m, G 10 + QA 15 kN/m (eq. 6.10).
TEST_F(SteelCheck, RestrainedUBInS275) {
  TBeam* b =
      SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "15")}, "457x191x67 UB", S275);
  TStlBeam* d = Design(b);
  // tf = 12.7 <= 16: fy = 275 (EN 10025-2). eps = sqrt(235/275) = 0.924.
  // Flange c/t = (189.9 - 8.5 - 2x10.2)/2/12.7 = 6.34 <= 9eps = 8.32; web
  // c/t = 407.6/8.5 = 47.95 <= 72eps = 66.6: class 1 (Table 5.2).
  EXPECT_EQ(d->ClassWord, "compact");
  // Mc,Rd = Wpl fy = 1470 x 275 / 1000 = 404.25 kNm (6.2.5).
  EXPECT_NEAR(d->McRd, 404.25, 0.05);
  // Av = A - 2btf + (tw + 2r)tf = 8550 - 2x189.9x12.7 + 28.9x12.7 = 4093.6 mm2
  // Vc,Rd = Av fy/sqrt3 = 4093.57 x 275/1.73205/1000 = 649.94 kN (6.2.6).
  EXPECT_NEAR(d->VcRd, 649.94, 0.05);
  // w = 1.35x10 + 1.5x15 = 36 kN/m; MEd = 36x6^2/8 = 162 kNm; VEd = 108 kN.
  EXPECT_TRUE(PrintHolds(d, "Design moment, M<\\>Ed</> = 162 kNm"));
  // VEd = 108 <= 0.5 Vc,Rd = 325: no interaction (6.2.8(2)).
  EXPECT_TRUE(PrintHolds(d, "Check for bending/shear interaction not required"));
  // EI = 210e6 x 29400e-8 = 61740 kNm2; LL 5x15x6^4/(384 EI) = 4.100 mm;
  // TL with 25 kN/m = 6.833 mm.
  EXPECT_NEAR(d->SpanLLDef, 4.100, 0.002);
  EXPECT_NEAR(d->SpanTLDef, 6.833, 0.002);
  EXPECT_TRUE(d->MemberOK());
  // Bending uses 162/404.25 = 40.1 %; the web at the bearings governs: with
  // no stiff bearing (Ss = 0, c = 0) kF = 2, le = 0, ly = min(25.4(1 + 6.71),
  // 12.7 sqrt(11.17 + 22.71), 12.7 sqrt(45.06)) = 73.93 mm, Fcr = 542.38 kN,
  // lF = 0.5645, chiF = 0.8858, FRd = 275 x 0.8858 x 73.93 x 8.5/1000 = 153.07 kN:
  // 108/153.07 = 70.55 % (EN 1993-1-5 6).
  EXPECT_NEAR(d->WebFRd[1], 153.07, 0.05);
  EXPECT_NEAR(d->GoverningUtil, 70.55, 0.02);
  EXPECT_TRUE(PrintHolds(d, "Governing utilisation = 70.6% (web bearing)"));
}

// Fully restrained 305x165x40 UB in S355 under high shear: a 2 m span with a
// dead point load of 310 kN at 0.33 m from R1.
TEST_F(SteelCheck, RestrainedUBInS355HighShear) {
  TBeam* b = SteelBeam(2, {Rec('P', duDead, "Post", "310", "0.33")}, "305x165x40 UB", S355);
  TStlBeam* d = Design(b);
  // tf = 10.2 <= 16: fy = 355; eps = 0.814; flange 70.6/10.2 = 6.92 <= 7.32,
  // web 265.2/6 = 44.2 <= 58.6: class 1. Mc,Rd = 355 x 623/1000 = 221.165 kNm.
  EXPECT_EQ(d->ClassWord, "compact");
  EXPECT_NEAR(d->McRd, 221.165, 0.03);
  // Av = 5130 - 2x165x10.2 + (6 + 17.8)x10.2 = 2006.76 mm2;
  // Vc,Rd = 2006.76 x 355/sqrt3/1000 = 411.30 kN.
  EXPECT_NEAR(d->VcRd, 411.30, 0.05);
  // VEd = 1.35 x 310 x 1.67/2 = 349.45 kN > 0.5 Vc,Rd: rho = (2x349.45/411.30 - 1)^2
  // = 0.48890 (6.2.8(3)). My,V,Rd = (Wpl - rho Aw^2/(4tw)) fy (Eq. 6.30) with
  // Aw taken over the full depth, 303.4 x 6 = 1820.4 mm2 (conservative
  // against hw tw): (623000 - 0.48890 x 1820.4^2/24) x 355/1e6 = 197.20 kNm.
  // The worst section is the one at the load, with the shear of its left
  // side: M = 349.45 x 0.33 = 115.32 kNm.
  EXPECT_NEAR(d->BendShearMvRd, 197.20, 0.05);
  EXPECT_NEAR(d->BendShearM, 115.32, 0.05);
  EXPECT_TRUE(PrintHolds(d, "Check bending/shear interaction at L/20"));
  EXPECT_FALSE(d->FailModes.Contains(fmBendShear));
}

// Two 305x165x40 UB side by side under twice the load: each section carries
// half the shear, so each is reduced as the single section above.
TEST_F(SteelCheck, TwoSectionsSideBySideShareTheShear) {
  TBeam* b = SteelBeam(2, {Rec('P', duDead, "Post", "620", "0.33")}, "305x165x40 UB", S355, 2);
  TStlBeam* d = Design(b);
  // Vc,Rd = 2 x 411.30 = 822.61 kN; Mc,Rd = 2 x 221.165 = 442.33 kNm.
  EXPECT_NEAR(d->VcRd, 822.61, 0.1);
  EXPECT_NEAR(d->McRd, 442.33, 0.05);
  // VEd = 698.9 kN, 349.45 kN a section: rho = 0.48890 as above;
  // member My,V,Rd = 2 x 197.20 = 394.40 kNm. (The total shear on one section
  // would give rho = 1 and 2 x 132.48 = 264.96 kNm.)
  EXPECT_NEAR(d->BendShearMvRd, 394.40, 0.1);
  // At the load, x = 0.33 m: M = 698.9 x 0.33 = 230.64 kNm.
  EXPECT_NEAR(d->BendShearM, 230.64, 0.1);
  // EI is doubled: 2 x 210e6 x 8500e-8 = 35700 kNm2.
  EXPECT_NEAR(d->CBV.EI, 35700, 0.5);
  EXPECT_TRUE(
      PrintHolds(d, "Shear resistance, V<\\>pl,Rd</> = A<\\>v</>.(f<\\>y</>/<`>3)/<*>g<-><\\>M0</> = 2 x "));
}

// 100x100x5 SHS (hot finished) in S355 under high shear: a 1 m span with a
// dead point load of 128 kN at 0.13 m.
TEST_F(SteelCheck, SHSUnderHighShearUsesBothWebs) {
  TBeam* b = SteelBeam(1, {Rec('P', duDead, "Post", "128", "0.13")}, "100x100x5.0 SHS", S355, 1, srcNone);
  TStlBeam* d = Design(b);
  // A 18.7 cm2, Wpl 66.4 cm3, t 5: Av = Ah/(b+h) = 1870 x 100/200 = 935 mm2
  // (both webs); Vc,Rd = 935 x 355/sqrt3/1000 = 191.64 kN.
  EXPECT_NEAR(d->VcRd, 191.64, 0.05);
  // VEd = 1.35 x 128 x 0.87 = 150.34 kN; rho = (2 x 150.34/191.64 - 1)^2 = 0.32372.
  // Both webs carry the shear: Aw = Av = 935, tw = 2t = 10:
  // Mv = (66400 - 0.32372 x 935^2/(4 x 10)) x 355/1e6 = 21.06 kNm
  // (one web, 100 x 5 over 4 x 5, would give 22.14 kNm: unconservative).
  EXPECT_NEAR(d->BendShearMvRd, 21.06, 0.02);
  EXPECT_TRUE(PrintHolds(d, "Lateral-torsional buckling check not required for square hollow sections"));
}

namespace {

// Unrestrained 305x165x40 UB in S275 over 6 m, both ends code E (1.0L),
// C1 from the moment diagram. Le = 6 m.
struct LTBCase {
  const char* Name;
  TBeamLoadRec Load;
  bool Destab;
  TC1source C1Source;
  double C1, Mcr, LambdaLT, ChiLT, f, ChiMod, MbRd;
};

// Worked by hand: Mcr = C1 pi^2 E Iz/Le^2 sqrt(Iw/Iz + Le^2 G It/(pi^2 E Iz))
// (SN003, k = kw = 1); lambda_LT = sqrt(Wpl fy/Mcr); curve b (h/b = 1.84 <= 2),
// alpha 0.34; Phi = 0.5[1 + 0.34(l - 0.4) + 0.75 l^2];
// chi = 1/(Phi + sqrt(Phi^2 - 0.75 l^2)); kc = 1/sqrt(C1);
// f = 1 - 0.5(1 - kc)[1 - 2(l - 0.8)^2] (<= 1); chi_mod = chi/f (<= 1, <= 1/l^2);
// Mb,Rd = chi_mod x 623 x 275/1000 (Mc,Rd = 171.325 kNm).
const LTBCase LTBCases[] = {
    // Central point load: C1 = 4/sqrt(1 + 4/4 + 7 + 4/4) = 4/sqrt10 = 1.2649;
    // Mcr = 1.2649 x 439857 N x 220.31 mm = 122.58 kNm; l = 1.1822; Phi = 1.1571;
    // chi = 0.5895; f = 0.9608; chi_mod = 0.6136; Mb,Rd = 105.13 kNm.
    {"CentralPointLoad", Rec('P', duDead, "P", "40", "3"), false, c1Auto, 1.26491, 122.575, 1.18225, 0.58954,
     0.96077, 0.61361, 105.127},
    // UDL: C1 = 4/sqrt(1 + 4x0.5625 + 7 + 4x0.5625) = 4/sqrt12.5 = 1.1314;
    // Mcr = 109.63 kNm; l = 1.2501; chi = 0.5508; f = 0.9822; Mb,Rd = 96.08 kNm.
    {"UDL", Rec('U', duDead, "W", "10"), false, c1Auto, 1.13137, 109.635, 1.25008, 0.55082, 0.98220, 0.56080,
     96.080},
    // Destabilising load, C1 taken as 1 (SN002): lambda_z = 6000/38.6 = 155.44;
    // lambda_1 = pi sqrt(210000/275) = 86.81; lambda_z bar = 1.7905;
    // V = 1/(1 + 0.05(155.44/(303.4/10.2))^2)^0.25 = 0.80635;
    // l = 1.2 x 0.9 x 1 x 0.80635 x 1.7905 x 1 = 1.5593; chi = 0.4027; f = 1;
    // Mb,Rd = 0.4027 x 171.325 = 68.99 kNm.
    {"Destabilising", Rec('U', duDead, "W", "10"), true, c1TakeAs1, 1.0, 0, 1.55926, 0.40269, 1.0, 0.40269,
     68.990},
};

class SteelLTB : public SteelFixture, public ::testing::WithParamInterface<LTBCase> {};

}  // namespace

TEST_P(SteelLTB, SegmentAgainstHandCalculation) {
  const LTBCase& c = GetParam();
  TBeam* b = AddBeam(6, "LTB", {c.Load}, whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.StlGrade = S275;
  d->Data.RestCond = srcNone;
  d->Data.RSup[1] = d->Data.RSup[2] = 5;
  d->Data.C1Source = c.C1Source;
  d->Data.Destab = c.Destab;
  ASSERT_TRUE(d->SetStlSecName("305x165x40 UB"));
  Recalc(b);
  ASSERT_EQ(d->SegCount, 1);
  const TLTBSegment& s = d->Segments[0];
  EXPECT_NEAR(s.Le, 6.0, 1e-4);
  EXPECT_NEAR(s.C1, c.C1, 2e-4);
  if (!c.Destab) {
    EXPECT_NEAR(s.Mcr, c.Mcr, 0.05);
  }
  EXPECT_NEAR(s.LambdaLT, c.LambdaLT, 2e-4);
  EXPECT_NEAR(s.ChiLT, c.ChiLT, 2e-4);
  EXPECT_NEAR(s.f, c.f, 2e-4);
  EXPECT_NEAR(s.ChiLTmod, c.ChiMod, 2e-4);
  EXPECT_NEAR(s.MbRd, c.MbRd, 0.03);
  EXPECT_NEAR(d->Data.C1Value[0], c.C1, 2e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, SteelLTB, ::testing::ValuesIn(LTBCases),
                         [](const auto& i) { return std::string(i.param.Name); });

// Above lambda_LT of about 1.5 the formula gives f > 1; f is capped at 1 and
// chi_mod at 1/lambda^2 (EN 1993-1-1 6.3.2.3(2), 6.3.2.2(1)).
TEST_F(SteelCheck, ModificationFactorAndChiModAreCapped) {
  TBeam* b = AddBeam(12, "Long", {Rec('P', duDead, "P", "10", "6")}, whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.StlGrade = S275;
  d->Data.RestCond = srcNone;
  d->Data.C1Source = c1Auto;
  ASSERT_TRUE(d->SetStlSecName("305x165x40 UB"));
  Recalc(b);
  const TLTBSegment& s = d->Segments[0];
  // Le = 12 m, C1 = 1.2649: Mcr = 50.10 kNm, l = sqrt(171.325/50.10) = 1.8492;
  // uncapped f = 1 - 0.5(1 - 0.8891)(1 - 2 x 1.0492^2) = 1.067 -> 1.0;
  // chi = 1/l^2 = 0.29244; Mb,Rd = 0.29244 x 171.325 = 50.10 kNm.
  EXPECT_NEAR(s.Mcr, 50.10, 0.02);
  EXPECT_NEAR(s.LambdaLT, 1.8492, 2e-4);
  EXPECT_FLOAT_EQ(s.f, 1.0f);
  EXPECT_LE(s.ChiLTmod, 1 / (s.LambdaLT * s.LambdaLT) + 1e-6);
  EXPECT_NEAR(s.MbRd, 50.10, 0.03);
}

// A user-given effective length is the one the buckling check uses.
TEST_F(SteelCheck, UserEffectiveLengthIsUsed) {
  TBeam* b = AddBeam(6, "User", {Rec('P', duDead, "P", "40", "3")}, whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.StlGrade = S275;
  d->Data.RestCond = srcUser;
  d->Data.UserEffLXP = "0.5L";
  d->Data.C1Source = c1TakeAs1;
  ASSERT_TRUE(d->SetStlSecName("305x165x40 UB"));
  Recalc(b);
  EXPECT_EQ(d->Data.RestCond, srcUser);
  // Le = 0.5 x 6 = 3 m; C1 = 1: Mcr = pi^2 E Iz/Le^2 sqrt(Iw/Iz + Le^2 G It/(pi^2 E Iz))
  // = 1759426 N x sqrt(21466 + 6767.6) mm = 295.68 kNm.
  const double Iz = 764e4, Iw = 0.164e12, It = 14.7e4, Le = 3000;
  const double p = Pi * Pi * E * Iz;
  const double Mcr = p / (Le * Le) * std::sqrt(Iw / Iz + Le * Le * G * It / p) / 1e6;
  EXPECT_NEAR(Mcr, 295.68, 0.05);
  EXPECT_NEAR(d->Segments[0].Le, 3.0, 1e-4);
  EXPECT_NEAR(d->Segments[0].Mcr, Mcr, 0.05);
}

// Three segments: restraints at 2 and 4 m give three rows with their lengths.
TEST_F(SteelCheck, RestraintsMakeSegments) {
  TBeam* b = AddBeam(6, "Seg", {Rec('U', duDead, "W", "10")}, whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.RestCond = srcSome;
  d->Data.RestXP[1] = "4";
  d->Data.RestXP[2] = "2";
  d->Data.RestXP[3] = "2";
  ASSERT_TRUE(d->SetStlSecName("305x165x40 UB"));
  Recalc(b);
  EXPECT_EQ(d->RestCount, 2);
  EXPECT_EQ(d->SegCount, 3);
  EXPECT_FLOAT_EQ(d->RestPos[1], 2);
  EXPECT_FLOAT_EQ(d->RestPos[2], 4);
  for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(d->SegLen[static_cast<std::size_t>(i)], 2);
  // Middle segment: M = 1.35 x 10 x 6^2/8 = 60.75 kNm at mid-span.
  EXPECT_NEAR(d->SegMom[1], 60.75, 0.01);
}

// Web bearing to EN 1993-1-5 6 (type (c)), 457x191x67 UB in S275, R = 108 kN.
TEST_F(SteelCheck, WebBearingWithStiffBearingLength) {
  TBeam* b = AddBeam(6, "Web", {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "15")}, whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.RestCond = srcFull;
  d->Data.StlGrade = S275;
  d->Data.SBL[1] = d->Data.SBL[2] = 50;
  ASSERT_TRUE(d->SetStlSecName("457x191x67 UB"));
  Recalc(b);
  // hw = 428, m1 = 275 x 189.9/(275 x 8.5) = 22.34, m2 = 0.02(428/12.7)^2 = 22.71;
  // Ss = 50: kF = 2 + 6 x 50/428 = 2.701; le = kF E tw^2/(2 fyw hw) = 53.0 -> 50
  // (<= Ss + c); ly = min(50 + 25.4(1 + 6.71), 50 + 12.7 sqrt(11.17 + 15.50 + 22.71),
  // 50 + 12.7 sqrt(45.06)) = 135.25 mm; Fcr = 0.9 x 2.701 x 210000 x 8.5^3/428 =
  // 732.47 kN; lF = sqrt(135.25 x 8.5 x 275/732468) = 0.6570; chiF = 0.7611;
  // FRd = 275 x 0.7611 x 135.25 x 8.5/1000 = 240.60 kN.
  EXPECT_NEAR(d->WebFRd[1], 240.60, 0.05);
  EXPECT_NEAR(d->WebFRd[2], 240.60, 0.05);
  EXPECT_TRUE(PrintHolds(d, "Reactions R1 & 2: 108.00 kN"));
  EXPECT_FALSE(d->FailModes.Contains(fmWebCapac));
}

TEST_F(SteelCheck, WebBearingSearchesTheStiffBearingLength) {
  // A 4 m span, point dead load 600 kN at mid-span: R = 1.35 x 600/2 = 405 kN.
  // With Ss = 0: FRd = 153.07 kN (< 405); the search goes on in 10 mm steps.
  // hw = 428, m1 = 22.34, m2 = 22.71 (as above), c = 0:
  // Ss = 160: kF = 2 + 6 x 160/428 = 4.243; le = 273.5 -> 160 (<= Ss);
  // ly = min(160 + 25.4 x 7.712, 160 + 12.7 sqrt(11.17 + 158.72 + 22.71),
  // 160 + 12.7 x 6.712) = 245.25 mm; Fcr = 0.9 x 4.243 x 210000 x 8.5^3/428 =
  // 1150.66 kN; lF = sqrt(245.25 x 8.5 x 275/1150660) = 0.7058; chiF = 0.7084;
  // FRd = 275 x 0.7084 x 245.25 x 8.5/1000 = 406.09 kN > 405.
  // Ss = 150: kF = 4.103, ly = 235.25, Fcr = 1112.63 kN, lF = 0.7030,
  // chiF = 0.7112, FRd = 391.1 kN < 405: 160 mm is the first that carries it.
  TBeam* b = AddBeam(4, "Web", {Rec('P', duDead, "P", "600", "2")}, whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.RestCond = srcFull;
  d->Data.StlGrade = S275;
  d->Data.SBL[1] = d->Data.SBL[2] = 0;
  ASSERT_TRUE(d->SetStlSecName("457x191x67 UB"));
  Recalc(b);
  EXPECT_DOUBLE_EQ(d->WebSs[1], 160);
  EXPECT_NEAR(d->WebFRd[1], 406.09, 0.05);
  EXPECT_TRUE(PrintHolds(d, "Required minimum stiff bearing length along the beam, S<\\>s</> = 160 mm"));
  EXPECT_TRUE(PrintHolds(d, "stiffeners will be required"));
}

// The web at a support carries the design reaction whichever way it acts, and
// under 6.10a/6.10b the less favourable expression, which for an upward
// reaction is the larger magnitude: the beam of the search above with its
// 600 kN permanent load either way gives R = 1.35 x 300 = 405 kN (6.10 and
// 6.10a; 6.10b gives 374.6), so the search ends at the same 160 mm, where
// FRd = 406.09 kN. (Upward, the signed reaction stopped the search at once and
// left 153.07 kN against 405.)
TEST_F(SteelCheck, TheWebAtASupportCarriesAReactionOfEitherSign) {
  for (TUseEquation eq : {ueq610, ueq610ab})
    for (const char* p : {"600", "-600"}) {
      SCOPED_TRACE(std::string(eq == ueq610 ? "6.10 " : "6.10a/b ") + p);
      ResetItemListState();
      ProjectInfo.UseEq = eq;
      TBeam* b = AddBeam(4, "Web", {Rec('P', duDead, "P", p, "2")}, whStlBeam);
      TStlBeam* d = Design(b);
      d->Data.SSort = soCheck;
      d->Data.RestCond = srcFull;
      d->Data.StlGrade = S275;
      d->Data.SBL[1] = d->Data.SBL[2] = 0;
      ASSERT_TRUE(d->SetStlSecName("457x191x67 UB"));
      Recalc(b);
      EXPECT_DOUBLE_EQ(d->WebSs[1], 160);
      EXPECT_NEAR(d->WebFRd[1], 406.09, 0.05);
      EXPECT_FALSE(d->FailModes.Contains(fmWebCapac));
      EXPECT_TRUE(PrintHolds(d, std::string("Reactions R1 & 2: 405.00 kN") + (p[0] == '-' ? " upward" : "")));
    }
}

// Wind lifting the cantilever of a beam with a span adds to the span's
// sagging, its shear at R1, its deflection and R1 (EN 1990 Table NA.A1.2(B),
// 6.10). Fully restrained 457x191x67 UB in S275, span 5 m and a 2 m
// cantilever beyond R2; G 2 kN/m throughout, QA 1.5 kN/m on the span, QW -3
// kN/m on the cantilever.
//   Sagging: span 1.35 x 2 + 1.5 x 1.5 = 4.95 kN/m; cantilever 1.0 x 2 down
//   and 1.5 x 3 up: M_R2 = +2.5 x 2^2/2 = 5 kNm; R1 = 4.95 x 2.5 + 5/5 =
//   13.375 kN; MEd = 13.375^2/(2 x 4.95) = 18.070 kNm (the lift left out:
//   R1 11.575 kN, 13.533 kNm). Shear just right of R1 = R1; just left of R2
//   the lift relieves, 1.35 x 2 on the cantilever: 24.75 - (12.375 - 2.7 x
//   2/5) = 13.455 kN, the largest.
//   Imposed and wind mid-span EI delta: 5 x 1.5 x 5^4/384 = 12.2070, and from
//   the wind's end moment 3 x 2^2/2 = 6 kNm, 6 x 5^2/16 = 9.375: 21.582 kN m3;
//   EI = 61740 kN m2: 0.34956 mm.
TEST_F(SteelCheck, WindLiftingTheCantileverAddsToTheSpan) {
  TBeam* b =
      SteelBeam(5,
                {Rec('R', duDead, "Roof", "2", "0", "", "7"), Rec('R', duQA, "Floor", "1.5", "0", "", "5"),
                 Rec('R', duQW, "Wind", "-3", "5", "", "7")},
                "457x191x67 UB", S275);
  TStlBeam* d = Design(b);
  TBeamLoadList& L = b->Loads();
  EXPECT_NEAR(L.SpanMaxBM().LdValue, 18.070, 0.005);
  EXPECT_TRUE(PrintHolds(d, "Design moment, M<\\>Ed</> = 18.07 kNm"));
  EXPECT_NEAR(L.SFat(0.001f, loAll, eq610), 13.375 - 4.95 * 0.001, 0.005);
  EXPECT_NEAR(std::fabs(L.SFat(4.999f, loAll, eq610)), 13.455 - 4.95 * 0.001, 0.005);
  EXPECT_NEAR(std::fabs(L.SpanMaxSF(loMax).LdValue), 13.455, 0.005);
  EXPECT_NEAR(L.R1FactMax(), 13.375, 0.005);
  EXPECT_NEAR(d->SpanLLDef, 0.34956, 0.0005);
}

// Wind lifting the span of a beam with a 2 m cantilever adds to the span's
// hogging near the cantilever's root (EN 1990 Table NA.A1.2(B), 6.10): span
// 5 m, G 2 kN/m throughout, QA 1.5 kN/m on the cantilever, QW -1 kN/m on the
// span. Hogging arrangement: cantilever 1.35 x 2 + 1.5 x 1.5 = 4.95 kN/m,
// M_R2 = -4.95 x 2^2/2 = -9.9 kNm; span 1.0 x 2 down and 1.5 x 1 up, net 0.5
// kN/m: R1 = 0.5 x 2.5 - 9.9/5 = -0.73 kN, M(4) = -0.73 x 4 - 0.5 x 4^2/2 =
// -6.92 kNm (the wind left out: R1 = 3.02, M(4) = 12.08 - 16 = -3.92). The
// sagging arrangement at 4 m (G 1.35 on the span, 1.0 on the cantilever, QA
// 1.5): 2.7 x 4 x 1/2 - (4 + 4.5) x 4/5 = -1.4 kNm, smaller: the design
// moment there is the hogging one. Tolerance 0.01 kNm.
TEST_F(SteelCheck, WindLiftingTheSpanAddsToItsHoggingBesideACantilever) {
  TBeam* b =
      SteelBeam(5,
                {Rec('R', duDead, "Roof", "2", "0", "", "7"), Rec('R', duQA, "Floor", "1.5", "5", "", "7"),
                 Rec('R', duQW, "Wind", "-1", "0", "", "5")},
                "457x191x67 UB", S275);
  Design(b);
  EXPECT_NEAR(b->Loads().HoggingSpanBMat(4, AllLoadDurs, eq610), -6.92, 0.01);
  EXPECT_NEAR(b->GetSpanBMatMaxEq(4), -6.92, 0.01);
  EXPECT_NEAR(b->GetSpanBMatMaxEq(5), -9.9, 0.01);
}

// Wind lifting the span of a beam with a 2 m cantilever adds to the span's
// shear near R1, where its shear has the sign of the hogging arrangement's
// (EN 1990 Table NA.A1.2(B), 6.10): span 5 m, G 2 kN/m throughout, QA 1.5
// kN/m on the cantilever, QW -5 kN/m on the span. Just right of R1: G on the
// span at 1.0, 2 x 2.5 = 5 kN; G on the cantilever at 1.35 and QA at 1.5, M_R2
// = -4.95 x 2^2/2 = -9.9 kNm, -1.98 kN; the wind at 1.5, 7.5 kN/m up, -18.75
// kN: V = -15.73 kN. The wind left out, the largest is just left of R2:
// -1.35 x 2 x 2.5 - 1.98 = -8.73 kN; the cantilever's root 4.95 x 2 = 9.9 kN.
// The uplift combination (G at 1.0, the wind at 1.5) gives 5 - 0.8 - 18.75 =
// -14.55 kN, less. Tolerance 0.01 kN.
TEST_F(SteelCheck, WindLiftingTheSpanAddsToItsShearBesideACantilever) {
  TBeam* b =
      SteelBeam(5,
                {Rec('R', duDead, "Roof", "2", "0", "", "7"), Rec('R', duQA, "Floor", "1.5", "5", "", "7"),
                 Rec('R', duQW, "Wind", "-5", "0", "", "5")},
                "457x191x67 UB", S275);
  TStlBeam* d = Design(b);
  EXPECT_NEAR(b->Loads().SpanMaxSF(loMax).LdValue, -15.73, 0.01);
  EXPECT_NEAR(b->Loads().SFat(0.001f, loAll, eq610), -15.73 + 5.5 * 0.001, 0.01);
  EXPECT_TRUE(PrintHolds(d, "Design shear force, V<\\>Ed</> = 15.73 kN"));
}

// Wind lifting half of a span with no cantilever adds to its shear where its
// own shear has the loads' sign (EN 1990 Table NA.A1.2(B), 6.10: every
// variable load at 1.5): span 8 m, G 100 kN at 4 m, QA 1 kN/m on 0-4 m, QW -4
// kN/m on 4-8 m. Just right of 4 m, V = R1 - (load from R1 to x): G 1.35 x (50
// - 100) = -67.5 kN; QA 1.5 x (4 x 6/8 - 4) = -1.5 kN; QW 16 kN up at 6 m,
// 1.5 x (-16 x 2/8) = -6 kN: V_Ed = 75.0 kN. Without the wind the largest is
// at R1: 67.5 + 1.5 x 3 = 72.0 kN. The uplift combination (G at 1.0, the wind
// at 1.5) gives -50 - 6 = -56 kN, less. Tolerance 0.01 kN.
TEST_F(SteelCheck, WindLiftingPartOfASpanAloneAddsToItsShear) {
  TBeam* b = SteelBeam(8,
                       {Rec('P', duDead, "Wall", "100", "4"), Rec('R', duQA, "Floor", "1", "0", "", "4"),
                        Rec('R', duQW, "Wind", "-4", "4", "", "8")},
                       "457x191x67 UB", S275);
  TStlBeam* d = Design(b);
  EXPECT_NEAR(b->Loads().SpanMaxSF(loMax).LdValue, -75.0, 0.01);
  EXPECT_TRUE(PrintHolds(d, "Design shear force, V<\\>Ed</> = 75.0 kN"));
  EXPECT_FALSE(PrintHolds(d, "Design shear force, V<\\>Ed</> = 72.0 kN"));
}
