// The stanchion rule by rule: members at the edges of the ranges of the rules
// the check takes.

#include <gtest/gtest.h>

#include <string>

#include "columns/stanchion_check.h"
#include "columns_test_support.h"

using columntest::Holds;
using columntest::TSheetItem;

namespace {

class StanchionClauses : public columntest::CatalogueFixture {
protected:
  TStanchionInput Input(const std::string& Section, TStlGrade Grade, float Lm, double NEd, float My = 0,
                        float Mz = 0, float C1 = 1) {
    TStanchionInput in;
    in.SecIdx = Index(Section);
    in.Grade = Grade;
    in.Location = "Grid C3";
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
  bool Run(TSheetItem& Item, TStanchionInput& In) { return StanchionCheck(Item, In, r, true); }
  TStanchionResult r;
};

// A CHS with moments takes the linear sum N_Ed/N_b,Rd + M_Ed/M_c,Rd, which is on
// the safe side of EN 1993-1-1 6.3.3 (Annex B, moment at one end: k_yy =
// 0.6(1 + 0.8 n) <= 1) only while n <= 0.83.
// 168.3x10.0 CHS S355 (hot finished, curve a; A = 49.7 cm2, i = 5.61 cm,
// W_pl = 251 cm3, Class 1), 3.5 m: lambda bar = 350/5.61/76.40 = 0.8166,
// phi = 0.5(1 + 0.21 x 0.6166 + 0.8166^2) = 0.8982, chi = 0.7861,
// N_b,Rd = 0.7861 x 49.7 x 355/10 = 1386.9 kN; 0.83 x 1386.9 = 1151.1 kN.
// M_c,Rd = 355 x 251/1000 = 89.11 kNm.
TEST_F(StanchionClauses, ACircularHollowSectionWithMomentsKeepsWithinTheLinearSumsRange) {
  // 1130 kN and 5 kNm: 1130/1386.9 + 5/89.11 = 0.8148 + 0.0561 = 0.8709 OK.
  TSheetItem inside;
  TStanchionInput a = Input("168.3x10.0 CHS", S355, 3.5f, 1130, 5);
  EXPECT_TRUE(Run(inside, a));
  EXPECT_NEAR(r.SumStress, 0.8709, 0.001);
  EXPECT_TRUE(Holds(*inside.PrintLines, "These conditions are not checked by Lintora"));
  // 1170 kN: 1170/1386.9 = 0.8436 > 0.83, though the sum 0.8997 is below 1.
  TSheetItem outside;
  TStanchionInput b = Input("168.3x10.0 CHS", S355, 3.5f, 1170, 5);
  EXPECT_FALSE(Run(outside, b));
  EXPECT_LT(r.SumStress, 1);
  EXPECT_TRUE(outside.FailModes.Contains(fmSN048limit));
  EXPECT_TRUE(Holds(*outside.PrintLines, "Linear interaction cannot be used"));
  // Without a moment the limit does not apply: buckling alone, 0.8436.
  TSheetItem axial;
  TStanchionInput c = Input("168.3x10.0 CHS", S355, 3.5f, 1170);
  EXPECT_TRUE(Run(axial, c));
}

// A channel's loads do not pass through its shear centre: the simplified
// interaction and the critical moment of a doubly symmetric section do not
// hold for it, so a channel carrying moments fails with the reason.
TEST_F(StanchionClauses, AChannelCarryingMomentsIsOutsideTheSimplifiedInteraction) {
  // 200x90x30 PFC S275, 3 m, 100 kN and a nominal moment of 5 kNm.
  TSheetItem item;
  TStanchionInput in = Input("200x90x30 PFC", S275, 3.0f, 100, 5);
  EXPECT_FALSE(Run(item, in));
  EXPECT_TRUE(item.FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(Holds(*item.DispLines, "A channel carrying moments is outside NCCI SN048b"));
  TSheetItem quiet;
  EXPECT_FALSE(StanchionCheck(quiet, in, r, false));
  // Under axial load alone it is checked, torsional-flexural buckling said not to be.
  TSheetItem axial;
  TStanchionInput n = Input("200x90x30 PFC", S275, 3.0f, 100);
  EXPECT_TRUE(Run(axial, n));
  EXPECT_TRUE(Holds(*axial.PrintLines, "Torsional and torsional-flexural buckling (not checked by Lintora)"));
}

}  // namespace
