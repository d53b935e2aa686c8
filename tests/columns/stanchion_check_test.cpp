// The stanchion check against values worked by hand. Section properties are
// the published ones of the shipped catalogue (BS EN 10365 tables).

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "columns/stanchion_check.h"
#include "columns_test_support.h"

using columntest::Holds;
using columntest::TSheetItem;

namespace {

class StanchionCheckTest : public columntest::CatalogueFixture {
protected:
  TStanchionInput Input(const std::string& Section, TStlGrade Grade, float Lm, double NEd, float My = 0,
                        float Mz = 0, float C1 = 1) {
    TStanchionInput in;
    in.SecIdx = Index(Section);
    in.Grade = Grade;
    in.Location = "Grid B2";
    in.Lengthm = Lm;
    in.EffLenXPMajor = in.EffLenXPMinor = "1.0L";
    in.LeYm = in.LeZm = Lm;
    in.NEd = NEd;
    in.NUnf = static_cast<float>(NEd / 1.4);
    in.MyEd = My;
    in.MzEd = Mz;
    in.C1 = C1;
    return in;
  }
  bool Run(TStanchionInput& in, bool CheckAll = true) { return StanchionCheck(item, in, r, CheckAll); }
  TSheetItem item;
  TStanchionResult r;
};

// 203x203x46 UC: A = 58.7 cm2, i_y = 8.82 cm, i_z = 5.13 cm, t_f = 11.0 mm,
// h/b = 0.998 (Table 6.2: y-y curve b, alpha 0.34; z-z curve c, alpha 0.49).
// L_Ey = L_Ez = 4.0 m. lambda_y = 400/8.82 = 45.35, lambda_z = 400/5.13 = 77.97.
struct AxialCase {
  TStlGrade Grade;
  TSectClass Class;
  double NcRd, ChiY, NbyRd, ChiZ, NbzRd;
};

TEST_F(StanchionCheckTest, UniversalColumnUnderAxialLoadInBothGrades) {
  const AxialCase cases[] = {
      // S275: f_y = 275 (t_f <= 16), eps = 0.9244, lambda_1 = 86.80. Flange c/t =
      // (203.6 - 7.2 - 2 x 10.2)/2/11.0 = 8.00 <= 9 eps = 8.32: Class 1.
      // N_c,Rd = 58.7 x 275/10 = 1614.25 kN.
      // lambda_y bar = 0.5225, phi = 0.6913, chi_y = 0.8741, N_b,y,Rd = 1411.1 kN.
      // lambda_z bar = 0.8983, phi = 1.0744, chi_z = 0.6009, N_b,z,Rd = 970.0 kN.
      {S275, sePlastic, 1614.25, 0.8741, 1411.1, 0.6009, 970.0},
      // S355: f_y = 355, eps = 0.8136, lambda_1 = 76.40. Flange 8.00 > 9 eps = 7.32,
      // <= 10 eps = 8.14: Class 2. N_c,Rd = 58.7 x 355/10 = 2083.85 kN.
      // lambda_y bar = 0.5936, chi_y = 0.8402, N_b,y,Rd = 1751.0 kN.
      // lambda_z bar = 1.0206, chi_z = 0.5281, N_b,z,Rd = 1100.4 kN.
      {S355, seCompact, 2083.85, 0.8402, 1751.0, 0.5281, 1100.4},
  };
  for (const AxialCase& c : cases) {
    SCOPED_TRACE(StlGradeNames[c.Grade]);
    TStanchionInput in = Input("203x203x46 UC", c.Grade, 4.0f, 900);
    EXPECT_TRUE(Run(in));
    EXPECT_EQ(r.SectClass, c.Class);
    EXPECT_NEAR(r.NcRd, c.NcRd, 0.5);
    EXPECT_NEAR(r.NbyRd, c.NbyRd, 1.0);  // within 0.1 %
    EXPECT_NEAR(r.NbzRd, c.NbzRd, 1.0);
    // Axial load only: the sum is N_Ed / N_min,b,Rd.
    EXPECT_NEAR(r.SumStress, 900 / c.NbzRd, 0.002);
    EXPECT_TRUE(Holds(item.PrintLines, "Use curve b"));
    EXPECT_TRUE(Holds(item.PrintLines, "Use curve c"));
    EXPECT_FALSE(Holds(item.PrintLines, "<e>Summary"));
    EXPECT_NEAR(r.GoverningUtil, 90000 / c.NbzRd, 0.2);
    EXPECT_EQ(r.GoverningName, "buckling");
  }
}

TEST_F(StanchionCheckTest, BucklingFailureIsRecordedAndStopsAQuietPass) {
  // N_Ed = 1000 kN > N_b,z,Rd = 970.0 kN (S275, 4.0 m), < N_b,y,Rd = 1411.1 kN.
  TStanchionInput in = Input("203x203x46 UC", S275, 4.0f, 1000);
  EXPECT_FALSE(Run(in));
  EXPECT_TRUE(item.FailModes.Contains(fmBuckling));
  EXPECT_TRUE(item.FailModes.Contains(fmCombined));
  EXPECT_EQ(item.DispLines[0].rfind("<e>WARNING: ", 0), 0u);
  TSheetItem quiet;
  quiet.PrintLines.Add("kept");
  EXPECT_FALSE(StanchionCheck(quiet, in, r, false));
  EXPECT_EQ(quiet.PrintLines.Count(), 1) << "a quiet pass writes nothing";
  // N_Ed above N_c,Rd = 1614.25 kN: compression fails and a quiet pass stops there.
  TStanchionInput big = Input("203x203x46 UC", S275, 4.0f, 1700);
  TSheetItem q2;
  EXPECT_FALSE(StanchionCheck(q2, big, r, false));
  EXPECT_TRUE(q2.FailModes.Contains(fmCompression));
  EXPECT_FALSE(q2.FailModes.Contains(fmBuckling));
}

TEST_F(StanchionCheckTest, StockyColumnDoesNotReduce) {
  // L = 0.5 m: lambda_z = 50/5.13 = 9.75, lambda_z bar = 0.1123 < 0.2;
  // chi_z by (6.49) = 1.0455 (shown 1.05), taken as 1.0: N_b,z,Rd = N_c,Rd = 1614.25 kN.
  TStanchionInput in = Input("203x203x46 UC", S275, 0.5f, 900);
  EXPECT_TRUE(Run(in));
  EXPECT_NEAR(r.NbzRd, 1614.25, 0.5);
  EXPECT_NEAR(r.NbyRd, 1614.25, 0.5);
  EXPECT_TRUE(Holds(item.PrintLines, "= 1.05, but <= 1.0 so 1.0"));
}

TEST_F(StanchionCheckTest, NominalEccentricitiesFromBeamsOnTwoFaces) {
  // 203x203x46 UC S275, 4.0 m, N_Ed = 600 kN, M_y,Ed = 20 kNm, M_z,Ed = 5 kNm, C1 = 1.77.
  // Mcr (SN003) with I_z = 1550 cm4, I_w = 0.143 dm6, I_t = 22.2 cm4, L = 4000 mm,
  // E = 210000, G = 80770: 1.77 x 200.8 x sqrt(92258 + 1.268e4 ...) = 478.9 kNm.
  // M_c,y,Rd = 275 x 497/1000 = 136.68 kNm (Class 1); lambda_LT bar = sqrt(136.68/478.9) = 0.5342.
  // Curve b (h/b <= 2), alpha_LT = 0.34, lambda_LT,0 = 0.4, beta = 0.75 (UK NA 2.17):
  // phi_LT = 0.6299, chi_LT = 0.9459, M_b,y,Rd = 129.28 kNm.
  // M_z,cb,Rd = 275 x 231/1000 = 63.53 kNm.
  // SN048b: 600/970.0 + 20/129.28 + 1.5 x 5/63.53 = 0.6186 + 0.1547 + 0.1181 = 0.8913...
  // with N_min,b,Rd = N_b,z,Rd = 970.0: 0.61857 + 0.15471 + 0.11806 = 0.8913.
  TStanchionInput in = Input("203x203x46 UC", S275, 4.0f, 600, 20, 5, 1.77f);
  EXPECT_TRUE(Run(in));
  EXPECT_NEAR(r.Mcr, 478.9, 0.5);
  EXPECT_NEAR(r.McyRd, 136.68, 0.05);
  EXPECT_NEAR(r.LambdaLT, 0.5342, 0.0005);
  EXPECT_NEAR(r.ChiLT, 0.9459, 0.0005);
  EXPECT_NEAR(r.MbyRd, 129.28, 0.1);
  EXPECT_NEAR(r.MzcbRd, 63.53, 0.05);
  EXPECT_NEAR(r.SumStress, 0.8913, 0.001);
  EXPECT_TRUE(Holds(item.PrintLines, "subject to all SN048b criteria"));
  // The combined ratio governs: 89.1 % against 61.9 % for buckling alone.
  EXPECT_TRUE(Holds(item.DispLines, "Governing utilisation = 89.1% (combined)"));
  EXPECT_TRUE(Holds(item.PrintLines, "1.77 (user-entered value)"));
  // The label is chi_LT: no f factor is applied.
  EXPECT_FALSE(Holds(item.PrintLines, "LT,mod"));

  // C1 below 1.0 is raised to 1.0: Mcr = 270.5 kNm, lambda_LT bar = 0.7108,
  // phi_LT = 0.7423, chi_LT = 0.8642, M_b,y,Rd = 118.12 kNm.
  TStanchionInput c1 = Input("203x203x46 UC", S275, 4.0f, 600, 20, 5, 0.8f);
  EXPECT_TRUE(Run(c1));
  EXPECT_FLOAT_EQ(c1.C1, 1.0f);
  EXPECT_NEAR(r.Mcr, 270.5, 0.5);
  EXPECT_NEAR(r.MbyRd, 118.12, 0.1);
  EXPECT_TRUE(Holds(item.PrintLines, "1.0 (conservative)"));
}

TEST_F(StanchionCheckTest, OutsideTheSimplifiedInteractionFails) {
  // N_Ed / N_b,y,Rd = 1200/1411.1 = 0.850 > 0.83 with a moment: SN048b does not apply.
  // Short minor-axis length so that N_b,z,Rd does not govern first: L_Ez = 1.0 m.
  TStanchionInput in = Input("203x203x46 UC", S275, 4.0f, 1200, 1);
  in.LeZm = 1.0f;
  EXPECT_FALSE(Run(in));
  EXPECT_TRUE(item.FailModes.Contains(fmSN048limit));
  EXPECT_TRUE(Holds(item.PrintLines, "simplified interaction check cannot be done"));
}

TEST_F(StanchionCheckTest, ClassThreeSectionTakesTheElasticModulus) {
  // 152x152x23 UC S355: t_f = 6.8 mm, f_y = 355, eps = 0.8136. Flange c/t =
  // (152.2 - 5.8 - 2 x 7.6)/2/6.8 = 9.65 > 10 eps = 8.14, <= 14 eps = 11.39: Class 3.
  // M_c,y,Rd = f_y W_el,y = 355 x 164/1000 = 58.22 kNm (W_pl,y 182 would give 64.61).
  // M_z,cb,Rd = 355 x 52.6/1000 = 18.67 kNm (W_el,z).
  TStanchionInput in = Input("152x152x23 UC", S355, 3.0f, 100, 10, 1);
  Run(in);
  EXPECT_EQ(r.SectClass, seSemiCompact);
  EXPECT_NEAR(r.McyRd, 58.22, 0.05);
  EXPECT_NEAR(r.MzcbRd, 18.67, 0.05);
  EXPECT_LE(r.MbyRd, r.McyRd);
  EXPECT_TRUE(Holds(item.PrintLines, "W<\\>el,y</> = 355 x 164/1000"));
}

TEST_F(StanchionCheckTest, ClassFourSectionIsNotChecked) {
  // 610x229x101 UB S355 under axial load: web c/t = 547.6/10.5 = 52.2 > 42 eps = 34.2.
  TStanchionInput in = Input("610x229x101 UB", S355, 4.0f, 1500);
  EXPECT_FALSE(Run(in));
  EXPECT_TRUE(item.FailModes.Contains(fmSlenderSection));
  EXPECT_TRUE(Holds(item.DispLines, "Lintora does not check slender sections"));
  EXPECT_EQ(r.AxialResist, 0);
}

TEST_F(StanchionCheckTest, MissingTorsionDataFailsAsIncomplete) {
  // I_t = I_w = 0 gives Mcr = 0: no lateral-torsional reduction can be worked out.
  TStanchionInput in = Input("203x203x46 UC", S275, 4.0f, 300, 20);
  TStlSection* s = SectionByIndex(in.SecIdx);
  s->TorsConstIt = 0;
  s->WarpConstIw = 0;
  EXPECT_FALSE(Run(in));
  EXPECT_TRUE(item.FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(Holds(item.DispLines, "Data incomplete"));
  EXPECT_FALSE(StanchionCheck(item, in, r, false));
}

TEST_F(StanchionCheckTest, ChiLTIsCappedByOneOverLambdaSquared) {
  // Curve b at lambda_LT bar = 2.0: phi = 0.5(1 + 0.34 x 1.6 + 0.75 x 4) = 2.272,
  // (6.57) gives 1/(2.272 + sqrt(2.272^2 - 3)) = 0.2672, but chi_LT <= 1/2.0^2 = 0.250.
  EXPECT_NEAR(ChiLTRolled(2.0, 0.34), 0.250, 1e-6);
  // At 0.4 and below: 1.0. At 0.8 (curve b): phi = 0.5(1 + 0.136 + 0.48) = 0.808,
  // chi = 1/(0.808 + sqrt(0.6529 - 0.48)) = 1/1.2238 = 0.8171, below 1/0.64.
  EXPECT_DOUBLE_EQ(ChiLTRolled(0.4, 0.34), 1.0);
  EXPECT_NEAR(ChiLTRolled(0.8, 0.34), 0.8171, 0.0005);
}

TEST_F(StanchionCheckTest, InvalidSectionAndMissingData) {
  TStanchionInput bad = Input("203x203x46 UC", S275, 4.0f, 100);
  bad.SecIdx = -1;
  EXPECT_FALSE(Run(bad));
  EXPECT_TRUE(Holds(item.DispLines, "INVALID SECTION"));
  struct {
    void (*Spoil)(TStanchionInput&);
    const char* Text;
  } cases[] = {
      {[](TStanchionInput& i) { i.Lengthm = 0; }, "Column length not entered"},
      {[](TStanchionInput& i) { i.EffLenXPMajor.clear(); }, "Major axis effective length not entered"},
      {[](TStanchionInput& i) { i.EffLenXPMinor.clear(); }, "Minor axis effective length not entered"},
  };
  for (const auto& c : cases) {
    TStanchionInput in = Input("203x203x46 UC", S275, 4.0f, 100);
    c.Spoil(in);
    TSheetItem sheet;
    EXPECT_FALSE(StanchionCheck(sheet, in, r, true)) << c.Text;
    EXPECT_TRUE(Holds(sheet.DispLines, c.Text));
    EXPECT_TRUE(sheet.MemberFails()) << "a check not made is not a pass";
  }
  // Index 0 is a section like any other.
  TStanchionInput first = Input("203x203x46 UC", S275, 4.0f, 1);
  first.SecIdx = 0;
  Run(first);
  EXPECT_FALSE(Holds(item.DispLines, "INVALID SECTION"));
}

TEST_F(StanchionCheckTest, ThrowingStageFailsTheDesignWithItsReason) {
  TStanchionInput in = Input("203x203x46 UC", S275, 4.0f, 100);
  in.Prepare = [](TStlSection&, TStanchionInput&) { throw std::runtime_error("load list unreadable"); };
  EXPECT_FALSE(Run(in));
  EXPECT_TRUE(item.FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(Holds(item.DispLines, "load list unreadable"));
  EXPECT_TRUE(r.Reached) << "the closing steps still run";
}

TEST_F(StanchionCheckTest, HollowSectionMovesToS355) {
  const int i = Index("168.3x10.0 CHS");
  TStanchionInput in = Input("203x203x46 UC", S275, 3.0f, 500);
  in.SecIdx = i;
  Run(in);
  EXPECT_EQ(in.Grade, S355);
  EXPECT_TRUE(r.GradeChanged);
  EXPECT_FALSE(ui.boxes.empty() && ui.taskDialogs.empty()) << "the grade change is told";
}

// A section the program chose keeps the user's grade: a hollow section in
// S275 is then not checked, rather than checked in S355 under an S275 column.
TEST_F(StanchionCheckTest, AHollowSectionKeepingTheGradeIsNotChecked) {
  TStanchionInput in = Input("203x203x46 UC", S275, 3.0f, 500);
  in.SecIdx = Index("168.3x10.0 CHS");
  in.KeepGrade = true;
  EXPECT_FALSE(Run(in, true));
  EXPECT_EQ(in.Grade, S275);
  EXPECT_FALSE(r.GradeChanged);
  EXPECT_TRUE(item.FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(
      Holds(item.DispLines, "Hollow sections are designed in S355 only: this one is not checked in S275"));
  EXPECT_TRUE(ui.boxes.empty() && ui.taskDialogs.empty());
}

// A selection keeps one working copy of the input for all its candidates and
// sets back, before each pass, what a pass changes: the grade a hollow section
// moves to, the loads of an arrangement, the moments Prepare sets and C1
// raised under moments. A pass on the copy set back reads as a pass on a
// fresh copy, and the copy holds the input's values again.
TEST_F(StanchionCheckTest, APassOnACopySetBackReadsAsOnAFreshCopy) {
  struct TCase {
    const char* Name;
    TStanchionInput In;
  };
  TStanchionInput hollow = Input("203x203x46 UC", S275, 3.0f, 500);
  hollow.SecIdx = Index("168.3x10.0 CHS");
  TStanchionInput arranged = Input("203x203x46 UC", S275, 4.0f, 600, 20, 5, 0.8f);
  arranged.Prepare = [](TStlSection&, TStanchionInput& I) {
    I.MyEd = 25;
    I.Arrangements.assign(2, TColLoadArrangement{});
    I.Arrangements[1].NUnf = 400;
    I.Arrangements[1].NEd = 550;
    I.Arrangements[1].MyEd = 30;
    I.Arrangements[1].MzEd = 2;
  };
  arranged.Arrangement = 1;
  const TCase cases[] = {{"hollow moved to S355", hollow},
                         {"C1 0.8 raised to 1.0", Input("203x203x46 UC", S275, 4.0f, 600, 20, 5, 0.8f)},
                         {"second arrangement", arranged}};
  for (const TCase& c : cases) {
    TStanchionInput fresh = c.In;
    Run(fresh, false);
    const TStanchionResult once = r;
    TStanchionInput work = c.In;
    Run(work, false);
    work.ResetPassFields(c.In);
    EXPECT_EQ(work.Grade, c.In.Grade) << c.Name;
    EXPECT_EQ(work.C1, c.In.C1) << c.Name;
    EXPECT_EQ(work.NEd, c.In.NEd) << c.Name;
    EXPECT_EQ(work.NUnf, c.In.NUnf) << c.Name;
    EXPECT_EQ(work.MyEd, c.In.MyEd) << c.Name;
    EXPECT_EQ(work.MzEd, c.In.MzEd) << c.Name;
    EXPECT_EQ(work.Arrangements.size(), c.In.Arrangements.size()) << c.Name;
    Run(work, false);
    EXPECT_EQ(r.SumStress, once.SumStress) << c.Name;
    EXPECT_EQ(r.GoverningUtil, once.GoverningUtil) << c.Name;
    EXPECT_EQ(r.Mcr, once.Mcr) << c.Name;
    EXPECT_EQ(r.NbzRd, once.NbzRd) << c.Name;
    EXPECT_EQ(r.TotFact, once.TotFact) << c.Name;
    EXPECT_EQ(r.MyEd, once.MyEd) << c.Name;
  }
}

}  // namespace
