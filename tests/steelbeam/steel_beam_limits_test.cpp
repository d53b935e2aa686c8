// A stage that raises, 6.10a/6.10b moments in the interaction, cantilever
// roots (hogging) and brittle fracture, worked by hand from the published
// section properties (BS EN 10365 as shipped in data/steel_sections.sdf).
// gamma_M0 = 1.0; EN 1990 UK NA: gamma_G = 1.35, xi = 0.925, gamma_Q = 1.5,
// psi0 = 0.7 and psi1 = 0.5 for category A.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "steelbeam_test_support.h"

using namespace steeltest;

namespace {

// 457x191x67 UB: h 453.4, tw 8.5, tf 12.7 mm; Wel,y 1300, Wpl,y 1470 cm3;
// Av = 4093.57 mm2 (as in the check tests), so in S275 (tf <= 16, fy 275)
// Vc,Rd = 4093.57 x 275/sqrt3/1000 = 649.94 kN and Mc,Rd = 404.25 kNm.
constexpr double Fy = 275, Wpl = 1470e3, Av = 4093.57, H = 453.4, Tw = 8.5;

double VcRd() { return Av * Fy / std::sqrt(3.0) / 1000; }

// EN 1993-1-1 6.2.8(3) and Eq. 6.30 with Aw over the full depth, kNm.
double ReducedMoment(double VEd) {
  const double rho = std::pow(2 * VEd / VcRd() - 1, 2);
  const double Aw = H * Tw;
  return (Wpl - rho * Aw * Aw / (4 * Tw)) * Fy / 1e6;
}

struct SteelLimits : SteelFixture {
  void TearDown() override {
    TStlBeam::StageProbe = nullptr;
    SteelFixture::TearDown();
  }
};

}  // namespace

// A stage that raises does not leave its last result standing: the design
// fails, the reason is on both lists and in the error box, and the later
// stages still run.
TEST_F(SteelLimits, AStageThatRaisesFailsTheDesignWithItsReason) {
  TBeam* b =
      SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "15")}, "457x191x67 UB", S275);
  TStlBeam* d = Design(b);
  ASSERT_TRUE(d->MemberOK());
  TStlBeam::StageProbe = [](const std::string& Stage) {
    if (Stage == "Steel beam bending check error: ") throw std::runtime_error("no section modulus");
  };
  const std::size_t boxes = ui.boxes.size();
  Recalc(b);
  EXPECT_FALSE(d->MemberOK());
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  const std::string reason = "Check not completed: Steel beam bending check error: no section modulus";
  EXPECT_TRUE(PrintHolds(d, reason));
  EXPECT_TRUE(Holds(d->DispLines, reason));
  ASSERT_GT(ui.boxes.size(), boxes);
  EXPECT_EQ(ui.boxes.back().Title, "Error");
  EXPECT_EQ(d->GetCaption().rfind("!!! ", 0), 0u);
  // The deflection stage after it ran: 5 x 15 x 6^4/(384 x 61740) m = 4.100 mm.
  EXPECT_NEAR(d->SpanLLDef, 4.100, 0.002);
  // Without the fault the same beam passes again.
  TStlBeam::StageProbe = nullptr;
  Recalc(b);
  EXPECT_TRUE(d->MemberOK());
  EXPECT_FALSE(PrintHolds(d, "Check not completed"));
}

// 6.10a/6.10b project, 457x191x67 UB in S275 over 4 m, G 100 kN and QA 300 kN
// both at 0.9 m from R1: the imposed load governs, so 6.10b gives the larger
// moment and the interaction must use it, at the grid and beside the load.
TEST_F(SteelLimits, InteractionTakesTheLargerOf610aAnd610b) {
  ProjectInfo.UseEq = ueq610ab;
  TBeam* b = AddBeam(4, "Transfer", {Rec('P', duDead, "G", "100", "0.9"), Rec('P', duQA, "Q", "300", "0.9")},
                     whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.StlGrade = S275;
  d->Data.RestCond = srcFull;
  d->Data.WebCheckR1 = d->Data.WebCheckR2 = false;
  ASSERT_TRUE(d->SetStlSecName("457x191x67 UB"));
  Recalc(b);
  // Shear at the grid points under the project's combination, the worse of
  // 6.10a (1.35 x 100 + 0.7 x 1.5 x 300) x 3.1/4 = 348.75 kN and 6.10b
  // (0.925 x 1.35 x 100 + 1.5 x 300) x 3.1/4 = 445.53 kN > 0.5 x 649.94 up to
  // 0.9 m. Moments at x = 0.8 m: 6.10a 348.75 x 0.8 = 279.00 kNm; 6.10b
  // 445.53 x 0.8 = 356.42 kNm. rho = (2 x 445.53/649.94 - 1)^2 = 0.1376;
  // My,V,Rd = (1470e3 - 0.1376 x 3853.9^2/34) x 275/1e6 = 387.72 kNm (Eq. 6.30).
  const double Mb = (0.925 * 1.35 * 100 + 1.5 * 300) * 3.1 / 4 * 0.8;
  EXPECT_NEAR(Mb, 356.42, 0.005);
  EXPECT_NEAR(ReducedMoment(445.528), 387.72, 0.01);
  EXPECT_TRUE(PrintHolds(d, "<!>0.80<!>445.5<!>356.4<!>387.7<!> OK"));
  // At the load, x = 0.9 m, with the shear of its left side: 6.10b gives
  // 445.53 x 0.9 = 400.98 kNm > 387.72, and the beam fails there.
  EXPECT_NEAR(d->BendShearM, 445.53 * 0.9, 0.05);
  EXPECT_NEAR(d->BendShearMvRd, ReducedMoment(445.528), 0.05);
  EXPECT_TRUE(d->FailModes.Contains(fmBendShear));
  // Bending: 6.10b at the load, 445.53 x 0.9 = 400.98 kNm <= 404.25.
  EXPECT_TRUE(PrintHolds(d, "Design moment, M<\\>Ed</> = 401 kNm"));
}

// A 1 m cantilever alone, 457x191x67 UB in S275: 200 kN/m dead along it and
// 150 kN imposed at the tip, in a 6.10a/6.10b project. The root moment is
// hogging, so the larger of the two is the more negative one:
//   6.10a: M = 1.35 x 100 + 0.7 x 1.5 x 150 = 292.5 kNm,
//          V = 1.35 x 200 + 0.7 x 1.5 x 150 = 427.5 kN;
//   6.10b: M = 0.925 x 1.35 x 100 + 1.5 x 150 = 349.875 kNm,
//          V = 0.925 x 1.35 x 200 + 1.5 x 150 = 474.75 kN.
TEST_F(SteelLimits, CantileverRootTakesTheLargerHoggingMoment) {
  ProjectInfo.UseEq = ueq610ab;
  TBeam* b =
      AddBeam(0, "Canopy", {Rec('R', duDead, "Nib", "200", "0", "", "1"), Rec('P', duQA, "Tip", "150", "1")},
              whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.StlGrade = S275;
  d->Data.RestCond = srcFull;
  // Held along its length, as the user says with L_E = 0.
  d->Data.CantR2EffLXP = "0";
  d->Data.WebCheckR1 = d->Data.WebCheckR2 = false;
  ASSERT_TRUE(d->SetStlSecName("457x191x67 UB"));
  Recalc(b);
  ASSERT_TRUE(b->Loads().IsCantOnly());
  // Mc,Rd = 404.25 >= 349.875 kNm.
  EXPECT_TRUE(Holds(d->DispLines, "Root moment = 350 kNm"));
  EXPECT_NEAR(d->McRd, 404.25, 0.05);
  // V = 474.75 > 0.5 x 649.94: rho = (2 x 474.75/649.94 - 1)^2 = 0.2124;
  // My,V,Rd = (1470e3 - 0.2124 x 3853.9^2/34) x 275/1e6 = 378.73 kNm >= 349.875.
  EXPECT_NEAR(ReducedMoment(474.75), 378.73, 0.01);
  EXPECT_TRUE(PrintHolds(d, "S.F. = 475 kN; B.M. = 350kNm"));
  EXPECT_TRUE(PrintHolds(d, "Reduced moment resistance, M<\\>y,V,Rd</> = 379 kNm OK"));
  EXPECT_TRUE(PrintHolds(d, "Cantilever has full lateral restraint"));
  EXPECT_FALSE(PrintHolds(d, "Buckling resistance has not been checked"));
  EXPECT_TRUE(d->MemberOK());
}

// An unrestrained cantilever's buckling resistance is computed from its
// effective length (this test once pinned "Buckling resistance has not been
// checked", which let the beam pass unchecked). 457x191x67 UB in S275 (Class
// 1, Wpl,y 1470, Iz 1450 cm4, Iw 0.705 dm6, It 37.1 cm4, h/b 2.39: curve c,
// alpha 0.49), Le = 2.5 x 1 m, C1 = 1.0 (kc = 1, f = 1):
//   Mcr = pi^2 E Iz/Le^2 x sqrt(Iw/Iz + Le^2 G It/(pi^2 E Iz))
//       = 4.8085e6 N x sqrt(48621 + 6250) mm = 1126.4 kNm  (SN003)
//   lambda_LT = sqrt(275 x 1470e3/1126.4e6) = 0.5991
//   Phi = 0.5 (1 + 0.49 (0.5991 - 0.4) + 0.75 x 0.5991^2) = 0.6834
//   chi = 1/(0.6834 + sqrt(0.6834^2 - 0.75 x 0.5991^2)) = 0.8864  (6.57)
//   Mb,Rd = 0.8864 x 404.25 = 358.3 kNm < 360 kNm (6.10 root moment): FAIL.
TEST_F(SteelLimits, UnrestrainedCantileverBucklingIsComputed) {
  TBeam* b =
      AddBeam(0, "Canopy", {Rec('R', duDead, "Nib", "200", "0", "", "1"), Rec('P', duQA, "Tip", "150", "1")},
              whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.StlGrade = S275;
  d->Data.RestCond = srcNone;
  d->Data.Destab = false;
  d->Data.CantR2EffLXP = "2.5L";
  ASSERT_TRUE(d->SetStlSecName("457x191x67 UB"));
  Recalc(b);
  // 6.10: M = 1.35 x 100 + 1.5 x 150 = 360 kNm.
  EXPECT_TRUE(Holds(d->DispLines, "Root moment = 360 kNm"));
  EXPECT_FALSE(PrintHolds(d, "Buckling resistance has not been checked"));
  EXPECT_TRUE(PrintHolds(d, "Cantilever effective length, L<\\>E</> = 2.50 m"));
  EXPECT_TRUE(PrintHolds(d, "<$>l<-><\\>LT</> = 0.599"));
  EXPECT_TRUE(Holds(d->DispLines, "= 0.886 x 404 = 358 kNm <e>FAIL<->"));
  EXPECT_TRUE(d->FailModes.Contains(fmBuckling));
  EXPECT_FALSE(d->MemberOK());
  // A shorter length passes: Le = 1.0 x 1 m gives chi_LT,mod near 1.
  d->Data.CantR2EffLXP = "1.0L";
  Recalc(b);
  EXPECT_FALSE(d->FailModes.Contains(fmBuckling));
}

namespace {

// Brittle fracture to PD 6695-1-10. The tension level is the moment under
// the accidental combination (G + psi1 Q) over fy Wel,y; the combination
// number is B + r/0.15 up to r = 0.15, B + 1 + (r - 0.15)/0.15 up to 0.3,
// B + 2 + (r - 0.3)/0.2 up to 0.5, else B + 3; the limit is interpolated
// linearly in the published table.
struct BrittleCase {
  const char* Name;
  const char* Section;
  TStlGrade Grade;
  TBFExposure Exposure;
  float Span;
  const char* Dead;
  const char* Imposed;
  std::vector<std::string> Lines;
  std::string Suffix;
  bool Fails;
};

const BrittleCase BrittleCases[] = {
    // 457x191x67 UB (tf 12.7, Wel 1300) in S275, 6 m, G 10 + QA 15 kN/m:
    // M = (10 + 0.5 x 15) x 6^2/8 = 78.75 kNm; r = 78750/(275 x 1300) = 0.2203;
    // internal plain (B = 1): comb = 2 + 0.0703/0.15 = 2.4685; Table 2 S275 JR:
    // 102.5 - 0.4685 x (102.5 - 85) = 94.30 mm >= 12.7.
    {"InternalPlainS275",
     "457x191x67 UB",
     S275,
     BFIntPlain,
     6,
     "10",
     "15",
     {"PD 6695-1-10: Exposure condition: Internal, plain", "kNm at 3.00 m. from R1",
      "Maximum thickness for S275 JR steel is 94.3 mm OK  <r> (PD 6695 Table 2 Comb.2/3 interpolated) "
      "(JR=normal steel)"},
     "",
     false},
    // The same in S355 (fy 355), external welded severe (B = 6):
    // r = 78750/(355 x 1300) = 0.1706; comb = 7 + 0.0206/0.15 = 7.1376;
    // Table 3 S355 JR: 12.5 - 0.1376 x 2.5 = 12.16 < 12.7; J0:
    // 37.5 - 0.1376 x 7.5 = 36.47 >= 12.7, so J0 is called for.
    {"ExternalWeldedSevereS355NeedsJ0",
     "457x191x67 UB",
     S355,
     BFExtWeldedSev,
     6,
     "10",
     "15",
     {"PD 6695-1-10: Exposure condition: External, welded severe",
      "Maximum thickness for S355 JR steel is 12.2 mm <e>FAIL<-> <r> (PD 6695 Table 3 Comb.7/8 interpolated)",
      "Use S355 J0 steel: Maximum thickness is 36.5 mm OK (or S355 J2) <r> (PD 6695 Table 3 Comb.7/8 "
      "interpolated)"},
     " J0 ",
     false},
    // 914x419x388 UB (tf 36.6, Wel 15600) in S275 (fy 265 for 16 < t <= 40),
    // 10 m, G 250 kN/m: M = 3125 kNm; r = 3125000/(265 x 15600) = 0.756 > 0.5;
    // external welded very severe (B = 7): comb 10; Table 3 S275: JR 10, J0
    // 32.5 < 36.6, J2 50 >= 36.6.
    {"ExternalWeldedVerySevereS275NeedsJ2",
     "914x419x388 UB",
     S275,
     BFExtWeldedVSev,
     10,
     "250",
     "",
     {"Maximum thickness for S275 JR steel is 10.0 mm <e>FAIL<->  <r> (PD 6695 Table 3 Comb.10)",
      "Use S275 J2 steel: Maximum thickness is 50.0 mm OK  <r> (PD 6695 Table 3 Comb.10)"},
     "",
     false},
    // The same in S355 (fy 345): r = 3125000/(345 x 15600) = 0.581 > 0.5:
    // comb 10; Table 3 S355 J2 30 < 36.6: the check fails.
    {"ExternalWeldedVerySevereS355Fails",
     "914x419x388 UB",
     S355,
     BFExtWeldedVSev,
     10,
     "250",
     "",
     {"Check S355 J2 steel: Maximum thickness is 30.0 mm <e>FAIL<-> <r> (PD 6695 Table 3 Comb.10)"},
     "",
     true},
};

class SteelBrittle : public SteelFixture, public ::testing::WithParamInterface<BrittleCase> {};

}  // namespace

TEST_P(SteelBrittle, ThicknessLimitAgainstHandCalculation) {
  const BrittleCase& c = GetParam();
  TBeam* b = AddBeam(c.Span, "Brittle", {Rec('U', duDead, "G", c.Dead)}, whStlBeam);
  if (*c.Imposed) b->Loads().AddLoad(Rec('U', duQA, "Q", c.Imposed));
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.StlGrade = c.Grade;
  d->Data.RestCond = srcFull;
  d->Data.Exposure = c.Exposure;
  ASSERT_TRUE(d->SetStlSecName(c.Section));
  Recalc(b);
  for (const std::string& l : c.Lines) EXPECT_TRUE(PrintHolds(d, l)) << l;
  EXPECT_EQ(d->SubGradeSuffix, c.Suffix);
  EXPECT_EQ(d->FailModes.Contains(fmBrittle), c.Fails);
  if (!c.Suffix.empty()) {
    EXPECT_TRUE(PrintHolds(d, "<s>" + d->ExtSectName() + c.Suffix));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SteelBrittle, ::testing::ValuesIn(BrittleCases),
                         [](const auto& i) { return std::string(i.param.Name); });

// The tension level takes the magnitude of the worst moment of the span and
// of each cantilever root (a hogging root puts the top flange in tension),
// and sections side by side share it.
class SteelBrittleMoment : public SteelFixture {
protected:
  TStlBeam* Brittle(TBeam* b, const std::string& Section, TStlGrade Grade, TBFExposure Exposure, int n = 1) {
    TStlBeam* d = Design(b);
    d->Data.SSort = soCheck;
    d->Data.StlGrade = Grade;
    d->Data.SetNoOfSecs(n);
    d->Data.RestCond = srcFull;
    d->Data.WebCheckR1 = d->Data.WebCheckR2 = false;
    d->Data.Exposure = Exposure;
    EXPECT_TRUE(d->SetStlSecName(Section));
    Recalc(b);
    return d;
  }
};

// 3 m cantilever alone, 152x152x23 UC (tf 6.8, Wel,y 164) in S355 (fy 355),
// G 6 kN/m and a 10 kN imposed (QA, psi1 0.5) tip load, external welded very
// severe (B = 7). Accidental root moment 6 x 3^2/2 + 0.5 x 10 x 3 = 42 kNm;
// r = 42000/(355 x 164) = 0.721 > 0.5: comb 10; Table 3 S355 JR 5.0 < 6.8,
// J0 17.5 >= 6.8: J0.
TEST_F(SteelBrittleMoment, CantileverAloneTakesItsRootMomentWithTheImposedLoad) {
  TBeam* b = AddBeam(0, "Canopy",
                     {Rec('R', duDead, "G", "6", "0", "", "3"), Rec('P', duQA, "Tip", "10", "3")}, whStlBeam);
  TStlBeam* d = Brittle(b, "152x152x23 UC", S355, BFExtWeldedVSev);
  EXPECT_TRUE(PrintHolds(d, "B.M. 42.0 kNm at root of cantilever"));
  EXPECT_TRUE(PrintHolds(d, "= 0.72"));
  EXPECT_TRUE(PrintHolds(d, "Maximum thickness for S355 JR steel is 5.0 mm <e>FAIL<->"));
  EXPECT_TRUE(PrintHolds(d, "Use S355 J0 steel: Maximum thickness is 17.5 mm OK"));
  EXPECT_EQ(d->SubGradeSuffix, " J0 ");
}

// 6 m span with a 2 m RH cantilever carrying G 6 kN/m and a 10 kN imposed tip
// load; nothing on the span, so its largest moment is the hogging root:
// 6 x 2^2/2 + 0.5 x 10 x 2 = 22 kNm; r = 22000/(355 x 164) = 0.3779;
// comb = 7 + 2 + 0.0779/0.2 = 9.389; Table 3 S355 JR 7.5 - 0.389 x 2.5 =
// 6.53 < 6.8; J0 22.5 - 0.389 x 5 = 20.55 >= 6.8: J0.
TEST_F(SteelBrittleMoment, SpanWithACantileverTakesTheHoggingRoot) {
  TBeam* b = AddBeam(6, "Balcony",
                     {Rec('R', duDead, "G", "6", "6", "", "8"), Rec('P', duQA, "Tip", "10", "8")}, whStlBeam);
  TStlBeam* d = Brittle(b, "152x152x23 UC", S355, BFExtWeldedVSev);
  EXPECT_TRUE(PrintHolds(d, "B.M. 22.00 kNm at root of cantilever at R2"));
  EXPECT_TRUE(PrintHolds(d, "Maximum thickness for S355 JR steel is 6.5 mm <e>FAIL<->"));
  EXPECT_TRUE(PrintHolds(d, "Use S355 J0 steel: Maximum thickness is 20.6 mm OK"));
  EXPECT_EQ(d->SubGradeSuffix, " J0 ");
}

// Two 457x191x67 UB (Wel,y 1300) in S275 share M = (10 + 0.5 x 15) x 6^2/8 =
// 78.75 kNm: r = 78750/(2 x 275 x 1300) = 0.1101; internal plain (B = 1):
// comb = 1 + 0.1101/0.15 = 1.734; Table 2 S275 JR 122.5 - 0.734 x 20 = 107.8.
TEST_F(SteelBrittleMoment, SectionsSideBySideShareTheMoment) {
  TBeam* b = AddBeam(6, "Pair", {Rec('U', duDead, "G", "10"), Rec('U', duQA, "Q", "15")}, whStlBeam);
  TStlBeam* d = Brittle(b, "457x191x67 UB", S275, BFIntPlain, 2);
  EXPECT_TRUE(PrintHolds(d, "x 1000/(2 x 275 x 1,300) = 0.11"));
  EXPECT_TRUE(PrintHolds(d, "Maximum thickness for S275 JR steel is 107.8 mm OK"));
  EXPECT_FALSE(d->FailModes.Contains(fmBrittle));
}

// A check that cannot be made is no pass: a cold-formed hollow section moves
// five combinations (external welded severe: 6 + 5 = 11 > 10), and S235 has
// no table. Both fail with the reason on the sheet.
TEST_F(SteelBrittleMoment, NoVerdictFailsTheDesignWithItsReason) {
  TBeam* b = AddBeam(3, "Rail", {Rec('U', duDead, "G", "1")}, whStlBeam);
  TStlBeam* d = Brittle(b, "100x100x5.0 CF SHS", S355, BFExtWeldedSev);
  EXPECT_TRUE(PrintHolds(d, "falls outside PD 6695 limits: further check required <e>FAIL<->"));
  EXPECT_TRUE(d->FailModes.Contains(fmBrittle));
  EXPECT_TRUE(PrintHolds(d, "Member fails: Brittle fracture"));
  TBeam* b2 = AddBeam(6, "Mild", {Rec('U', duDead, "G", "10")}, whStlBeam);
  TStlBeam* d2 = Brittle(b2, "457x191x67 UB", S235, BFIntPlain);
  EXPECT_TRUE(
      PrintHolds(d2, "No PD 6695 thickness limits for S235 steel: further check required <e>FAIL<->"));
  EXPECT_TRUE(d2->FailModes.Contains(fmBrittle));
}

// What no real member has is refused before any resistance, with its reason
// on the sheet: the design fails as outside program limits and no check line
// stands. The member: 457x191x67 UB in S275 over 6 m, G 10 + QA 8 kN/m,
// unrestrained (codes 5/5): with readable inputs it passes (Mb,Rd above
// MEd = (1.35 x 10 + 1.5 x 8) x 36/8 = 114.75 kNm). Each of these once
// passed: a restraint off the span was dropped, a negative effective length
// squared away, a C1 of 25 taken as given.
TEST_F(SteelLimits, InputsNoRealMemberHasAreRefused) {
  struct Case {
    const char* name;
    std::function<void(TBeamSteelData&)> set;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"restraint beyond R2",
       [](TBeamSteelData& d) {
         d.RestCond = srcSome;
         d.RestXP[1] = "3";
         d.RestXP[2] = "7";
       },
       "<e>Lateral restraint at \"7\" m is not on the span (0 to 6.00 m): not checked <e>FAIL<->"},
      {"restraint before R1",
       [](TBeamSteelData& d) {
         d.RestCond = srcSome;
         d.RestXP[1] = "-1";
       },
       "<e>Lateral restraint at \"-1\" m is not on the span (0 to 6.00 m): not checked <e>FAIL<->"},
      {"negative effective length",
       [](TBeamSteelData& d) {
         d.RestCond = srcUser;
         d.UserEffLXP = "-1L";
       },
       "<e>Effective length -1L = -6.00 m: not checked <e>FAIL<->"},
      {"C1 of 25",
       [](TBeamSteelData& d) {
         d.C1Source = c1User;
         d.C1Value[0] = 25;
       },
       "<e>C<\\>1</> of segment 1 = 25.00 (no moment diagram gives more than 3): not checked <e>FAIL<->"},
      {"negative stiff bearing", [](TBeamSteelData& d) { d.SBL[1] = -20; },
       "<e>Stiff bearing length at R1 of -20 mm: not checked <e>FAIL<->"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecreateDefaultBeamSteelData();
    TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "8")}, "457x191x67 UB",
                         S275, 1, srcNone);
    TStlBeam* d = Design(b);
    ASSERT_TRUE(d->MemberOK());
    c.set(d->Data);
    Recalc(b);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(PrintHolds(d, c.line));
    EXPECT_FALSE(PrintHolds(d, "Design moment, M<\\>Ed</>"));
    EXPECT_EQ(d->GoverningUtil, 0);
    EXPECT_EQ(d->GetCaption().rfind("!!! ", 0), 0u) << d->GetCaption();
  }
}

// A deflection limit, effective length or restraint position a file gives
// may be of any length: the sheet shows it as a reason shows a size, its
// first 40 characters and "...", and the record keeps it whole (each was laid
// out whole, running across the sheet).
TEST_F(SteelLimits, AHugeTextIsBoundedOnTheSheetAndKept) {
  // Texts that do not read: a number and then letters that are no unit.
  const std::string x(5000, 'x'), q = "3" + std::string(5000, 'Q'),
                                  shownQ = "3" + std::string(39, 'Q') + "...";
  struct Case {
    const char* name;
    bool cantilever;
    std::function<std::string&(TBeamSteelData&)> field;
    std::string given;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"span deflection limit", false, [](TBeamSteelData& d) -> std::string& { return d.SpanMaxDefXP; },
       "L/" + x, "Deflection limit \"L/" + x.substr(0, 38) + "...\" cannot be read"},
      {"user effective length", false,
       [](TBeamSteelData& d) -> std::string& {
         d.RestCond = srcUser;
         return d.UserEffLXP;
       },
       q, "Effective length \"" + shownQ + "\" cannot be read"},
      // 60 noughts and 1.0L read as 1.0L, the user's length shown bounded.
      {"user effective length read", false,
       [](TBeamSteelData& d) -> std::string& {
         d.RestCond = srcUser;
         return d.UserEffLXP;
       },
       std::string(60, '0') + "1.0L", "User-entered effective length = " + std::string(40, '0') + "..."},
      {"bottom flange length", false, [](TBeamSteelData& d) -> std::string& { return d.LTBLengthBottomXP; },
       q, "Bottom flange effective length \"" + shownQ + "\" cannot be read"},
      {"restraint position", false,
       [](TBeamSteelData& d) -> std::string& {
         d.RestCond = srcSome;
         return d.RestXP[1];
       },
       q, "Lateral restraint at \"" + shownQ + "\" cannot be read"},
      {"cantilever effective length", true, [](TBeamSteelData& d) -> std::string& { return d.CantR2EffLXP; },
       q, "Cantilever effective length \"" + shownQ + "\" cannot be read"},
      {"cantilever deflection limit", true,
       [](TBeamSteelData& d) -> std::string& { return d.CantR2MaxDefXP; }, "L/" + x,
       "Deflection limit \"L/" + x.substr(0, 38) + "...\" cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecreateDefaultBeamSteelData();
    TBeam* b = c.cantilever
                   ? AddBeam(0, "Canopy",
                             {Rec('R', duDead, "Nib", "20", "0", "", "1"), Rec('P', duQA, "Tip", "15", "1")},
                             whStlBeam)
                   : SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "8")},
                               "457x191x67 UB", S275, 1, srcNone);
    TStlBeam* d = Design(b);
    if (c.cantilever) {
      d->Data.SSort = soCheck;
      d->Data.StlGrade = S275;
      d->Data.RestCond = srcNone;
      ASSERT_TRUE(d->SetStlSecName("457x191x67 UB"));
    }
    c.field(d->Data) = c.given;
    Recalc(b);
    EXPECT_TRUE(PrintHolds(d, c.line));
    for (const std::string& l : d->PrintLines.Lines()) EXPECT_LT(l.size(), 400u) << l.substr(0, 80);
    for (const std::string& l : d->DispLines.Lines()) EXPECT_LT(l.size(), 400u) << l.substr(0, 80);
    // Kept whole (compared as a truth: a failure would print 5000 characters).
    EXPECT_TRUE(c.field(d->Data) == c.given) << c.field(d->Data).substr(0, 60);
  }
}

// Loads on a beam of no span are no member that passes: the sheet says the
// beam has not been checked and the design fails.
TEST_F(SteelLimits, LoadsOnNoSpanAreRefused) {
  TBeam* b = SteelBeam(0, {Rec('U', duDead, "Slab", "10")}, "457x191x67 UB", S275);
  TStlBeam* d = Design(b);
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(d, "<e>The span is nought: the beam has not been checked <e>FAIL<->"));
  // A new beam with nothing entered yet is only waiting for its loads.
  TBeam* fresh = SteelBeam(0, {}, "457x191x67 UB", S275);
  EXPECT_TRUE(Design(fresh)->MemberOK());
}

// Lengths typed with their units mean what they say, in every length field of
// the steel design. Each of these was once read without its unit: a
// millimetre length in a metre field 1000 times too long, a metre length in a
// millimetre field 1000 times too short.
TEST_F(SteelLimits, LengthsTypedWithTheirUnitsAreReadInThem) {
  // A point load at "3000mm" on 6 m: M = 1.35 x 10 x 6^2/8 + 1.5 x 60 x 6/4
  // = 60.75 + 135 = 195.75 kNm (at "3000mm" read as 3000 m it stood on a
  // cantilever 2994 m long).
  TBeam* a = SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('P', duQA, "Post", "60", "3000mm")},
                       "457x191x67 UB", S275);
  EXPECT_NEAR(a->Loads().SpanMaxBM().LdValue, 195.75, 0.01);
  EXPECT_FALSE(a->Loads().IsCantBeam());

  // A restraint at "3000 mm" splits 6 m into two segments of 3 m.
  RecreateDefaultBeamSteelData();
  TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "4"), Rec('U', duQA, "Floor", "4")}, "305x165x40 UB",
                       S275, 1, srcSome);
  TStlBeam* d = Design(b);
  for (std::string& x : d->Data.RestXP) x.clear();
  d->Data.RestXP[1] = "3000 mm";
  Recalc(b);
  EXPECT_EQ(d->SegCount, 2);
  EXPECT_FLOAT_EQ(d->RestPos[1], 3.0f);

  // A deflection limit of "0.005 m" is 5 mm: the live-load deflection of
  // 457x191x67 UB (Iy 29400 cm4) under 15 kN/m on 6 m, 5 x 15 x 6^4/(384 x
  // 61740) = 4.100 mm, passes it, and fails "0.003 m" = 3 mm.
  RecreateDefaultBeamSteelData();
  for (const auto& [limit, ok] : {std::pair{"0.005 m", true}, std::pair{"0.003 m", false}}) {
    TBeam* c =
        SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "15")}, "457x191x67 UB", S275);
    TStlBeam* e = Design(c);
    e->Data.SpanMaxDefXP = limit;
    Recalc(c);
    EXPECT_NEAR(e->SpanLLDef, 4.100, 0.002);
    EXPECT_EQ(e->FailModes.Contains(fmDeflection), !ok) << limit;
  }

  // The cantilever of the buckling test above, its effective length typed as
  // "1000 mm": the 1.0L that passes, not 1000 m.
  RecreateDefaultBeamSteelData();
  TBeam* f =
      AddBeam(0, "Canopy", {Rec('R', duDead, "Nib", "200", "0", "", "1"), Rec('P', duQA, "Tip", "150", "1")},
              whStlBeam);
  TStlBeam* g = Design(f);
  g->Data.SSort = soCheck;
  g->Data.RestCond = srcNone;
  g->Data.CantR2EffLXP = "1000 mm";
  ASSERT_TRUE(g->SetStlSecName("457x191x67 UB"));
  Recalc(f);
  EXPECT_TRUE(PrintHolds(g, "Cantilever effective length, L<\\>E</> = 1.00 m"));
  EXPECT_FALSE(g->FailModes.Contains(fmBuckling));

  // A length in no unit the program reads, cancelled in the correction
  // dialog, is refused with its reason: never no restraint, nor a load at R1.
  RecreateDefaultBeamSteelData();
  TBeam* h = SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('P', duQA, "Post", "60", "10 ft")},
                       "457x191x67 UB", S275);
  EXPECT_TRUE(Design(h)->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(Design(h), "<e>Load \"Post\": a position cannot be read: not checked <e>FAIL<->"));
  g->Data.CantR2EffLXP = "3 ft";
  Recalc(f);
  EXPECT_TRUE(g->FailModes.Contains(fmCannotHandle));
  // (The field is kept in capitals, as "2.5L" always was.)
  EXPECT_TRUE(
      PrintHolds(g, "Cantilever effective length \"3 FT\" cannot be read: buckling resistance not checked"));
}
