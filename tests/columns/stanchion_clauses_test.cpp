// The stanchion and its base plate rule by rule: cases worked by hand at the
// edge of a rule's range, with actions of the other sign and at geometry a
// user would try, and every rule the help lists borne out by a sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "columns/baseplate.h"
#include "columns/stanchion_check.h"
#include "columns_test_support.h"
#include "support/help_clauses.h"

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

std::vector<std::string> PrintedLines(std::initializer_list<const TSheetItem*> Items) {
  std::vector<std::string> all;
  for (const TSheetItem* i : Items)
    for (const std::string& l : i->PrintLines.Lines()) all.push_back(l);
  return all;
}

// 203x203x46 UC S275 (A = 58.7 cm2, i_y = 8.82 cm, i_z = 5.13 cm, W_pl,y = 497 cm3,
// W_pl,z = 231 cm3, Class 1): N_pl,Rd = N_c,Rd = 58.7 x 275/10 = 1614.25 kN.
TEST_F(StanchionClauses, HandCasesAtTheEdgesOfTheRules) {
  {
    SCOPED_TRACE("tension with bending, the other sign");
    // N_Ed = -300 kN, M_y,Ed = 20, M_z,Ed = 5 kNm, 4.0 m, C1 = 1.77.
    // 6.2.1(7): 300/1614.25 + 20/136.675 + 5/63.525 = 0.18585 + 0.14633 + 0.07871 = 0.4109.
    // As a member: 20/M_b,y,Rd (129.28, chi_LT 0.9459) + 1.5 x 0.07871 = 0.1547 + 0.1181 = 0.2728.
    // The larger, 0.4109, governs; no buckling in tension.
    TSheetItem item;
    TStanchionInput in = Input("203x203x46 UC", S275, 4.0f, -300, 20, 5, 1.77f);
    EXPECT_TRUE(Run(item, in));
    EXPECT_NEAR(r.SumStress, 0.4109, 0.001);
    EXPECT_TRUE(Holds(item.PrintLines, "Buckling: N/A, the member is in tension"));
    // M_cr with its unit.
    EXPECT_TRUE(Holds(item.PrintLines, " kNm <r>[NCCI SN003 2(1)]"));
    EXPECT_TRUE(Holds(item.PrintLines, "N<\\>u,Rd</> (not checked by Lintora)"));
    // No torsional buckling in tension.
    EXPECT_FALSE(Holds(item.PrintLines, "torsional-flexural buckling"));
  }
  {
    SCOPED_TRACE("a slender column, 8 m");
    // lambda_1 = 93.9 sqrt(235/275) = 86.80. z: 8000/51.3/86.80 = 1.7966, curve c:
    // phi = 0.5(1 + 0.49 x 1.5966 + 1.7966^2) = 2.5050, chi_z = 0.2353, N_b,z,Rd = 379.8 kN.
    // y: 8000/88.2/86.80 = 1.0449, curve b: phi = 1.1896, chi_y = 0.5688, N_b,y,Rd = 918.2 kN.
    TSheetItem item;
    TStanchionInput in = Input("203x203x46 UC", S275, 8.0f, 370);
    EXPECT_TRUE(Run(item, in));
    EXPECT_NEAR(r.NbzRd, 379.8, 0.4);
    EXPECT_NEAR(r.NbyRd, 918.2, 0.9);
    EXPECT_NEAR(r.SumStress, 370 / 379.8, 0.002);
    TSheetItem over;
    TStanchionInput more = Input("203x203x46 UC", S275, 8.0f, 385);
    EXPECT_FALSE(Run(over, more));
    EXPECT_TRUE(over.FailModes.Contains(fmBuckling));
  }
  {
    SCOPED_TRACE("the 0.83 edge of SN048b");
    // L_Ey = 4.0 m: N_b,y,Rd = 0.8741 x 1614.25 = 1411.1 kN; 0.83 x 1411.1 = 1171.2 kN.
    // L_Ez = 1.0 m: 1000/51.3/86.80 = 0.2246, chi_z = 0.9875, N_b,z,Rd = 1594.1 kN.
    // M_y,Ed = 1 kNm, L_Ez = 1 m: lambda_LT bar below 0.4, M_b,y,Rd = 136.68 kNm.
    // 1170: 1170/1411.1 + 1/136.68 = 0.8291 + 0.0073 = 0.836 within the range: OK.
    TSheetItem in1;
    TStanchionInput a = Input("203x203x46 UC", S275, 4.0f, 1170, 1);
    a.LeZm = 1.0f;
    EXPECT_TRUE(Run(in1, a));
    EXPECT_NEAR(r.SumStress, 0.836, 0.001);
    // 1173 / 1411.1 = 0.8313 > 0.83: outside, and the column fails.
    TSheetItem out1;
    TStanchionInput b = Input("203x203x46 UC", S275, 4.0f, 1173, 1);
    b.LeZm = 1.0f;
    EXPECT_FALSE(Run(out1, b));
    EXPECT_TRUE(out1.FailModes.Contains(fmSN048limit));
  }
}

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
  EXPECT_TRUE(Holds(inside.PrintLines, "These conditions are not checked by Lintora"));
  // 1170 kN: 1170/1386.9 = 0.8436 > 0.83, though the sum 0.8997 is below 1.
  TSheetItem outside;
  TStanchionInput b = Input("168.3x10.0 CHS", S355, 3.5f, 1170, 5);
  EXPECT_FALSE(Run(outside, b));
  EXPECT_LT(r.SumStress, 1);
  EXPECT_TRUE(outside.FailModes.Contains(fmSN048limit));
  EXPECT_TRUE(Holds(outside.PrintLines, "Linear interaction cannot be used"));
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
  EXPECT_TRUE(Holds(item.DispLines, "A channel carrying moments is outside NCCI SN048b"));
  TSheetItem quiet;
  EXPECT_FALSE(StanchionCheck(quiet, in, r, false));
  // Under axial load alone it is checked, torsional-flexural buckling said not to be.
  TSheetItem axial;
  TStanchionInput n = Input("200x90x30 PFC", S275, 3.0f, 100);
  EXPECT_TRUE(Run(axial, n));
  EXPECT_TRUE(Holds(axial.PrintLines, "Torsional and torsional-flexural buckling (not checked by Lintora)"));
}

// After the line that refuses a channel carrying moments, no line of either
// sheet gives bending or the combined check a verdict: no resistance "OK", no
// sum of ratios and no governing share stand beside the refusal, in
// compression or in tension, about either axis.
TEST_F(StanchionClauses, AChannelCarryingMomentsHasNoVerdictOnTheRulesItRefuses) {
  struct Case {
    const char* Name;
    double NEd;
    float My, Mz;
  };
  for (const Case& c : {Case{"compression, M_y", 100, 5, 0}, Case{"compression, M_z", 100, 0, 2},
                        Case{"tension, both", -100, 5, 2}}) {
    SCOPED_TRACE(c.Name);
    TSheetItem item;
    TStanchionInput in = Input("200x90x30 PFC", S275, 3.0f, c.NEd, c.My, c.Mz);
    EXPECT_FALSE(Run(item, in));
    EXPECT_TRUE(item.MemberFails());
    for (const platform::TStringList* sheet : {&item.PrintLines, &item.DispLines}) {
      const std::vector<std::string> lines = sheet->Lines();
      auto refusal = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("A channel carrying moments is outside NCCI SN048b") != std::string::npos;
      });
      ASSERT_NE(refusal, lines.end());
      EXPECT_NE(refusal->find("FAIL"), std::string::npos) << *refusal;
      for (auto l = refusal + 1; l != lines.end(); ++l) {
        EXPECT_EQ(l->find("OK"), std::string::npos) << *l;
        EXPECT_EQ(l->find("Sum of stress ratios"), std::string::npos) << *l;
        EXPECT_EQ(l->find("Moment resistance"), std::string::npos) << *l;
        EXPECT_EQ(l->find("Governing utilisation"), std::string::npos) << *l;
      }
    }
    // What the sheet does not check is still listed after it.
    EXPECT_TRUE(Holds(item.PrintLines, "Shear resistance V<\\>pl,Rd</>, and bending with shear"));
  }
}

// 254x254x73 UC (B 254.6, D 254.1, t_w 8.6, t_f 14.2), N_Ed = 1500 kN on C30/37:
// f_cd = 0.85 x 30/1.5 = 17.0 = f_jd; A_req = 1500000/17.0 = 88235 mm2.
// q = 2D + 4B - 2t_w = 1509.4; k = 2B t_f + D t_w - 2t_w t_f - A_req = -79064;
// c = (sqrt(q^2 - 16k) - q)/8 = 46.62 mm (2c = 93.2 < D - 2t_f = 225.7).
// t_min = c sqrt(3 x 17/275) = 20.08 > 16: with 265, 20.45 mm -> 21 (f_y 265 up to 40 mm).
// Least plate 2c + B = 347.8 -> 348 by 347.3 -> 348 mm.
TEST_F(StanchionClauses, AWideColumnsBasePlateByHand) {
  TSheetItem item;
  TBaseplateData d;
  d.Basefck = 30;
  d.BaseConcGradeName = "C30/37";
  const TBaseplateResult r = AddColumnBasePlate(item, *SectionByIndex(Index("254x254x73 UC")), 1500, d, true);
  EXPECT_NEAR(r.fjd, 17.0, 0.01);
  EXPECT_NEAR(r.K, 46.62, 0.02);
  EXPECT_NEAR(r.MinT, 20.45, 0.01);
  EXPECT_EQ(r.Fy, 265);
  EXPECT_EQ(d.BaseMinB, 348);
  EXPECT_EQ(d.BaseMinD, 348);
  EXPECT_EQ(d.BaseMinT, 21);
  EXPECT_TRUE(item.MemberOK());
}

// Every rule the help's tables list is on a sheet of a typical member: a rule
// checked on a line of its own, a rule stated on a line that says it is not
// checked, a rule refused on the line that refuses it.
TEST_F(StanchionClauses, EveryRuleTheHelpListsIsOnASheet) {
  TSheetItem typical, tension, slender, outside, channel, chs;
  TStanchionInput a = Input("203x203x46 UC", S275, 4.0f, 600, 20, 5, 1.77f);
  Run(typical, a);
  TStanchionInput b = Input("203x203x46 UC", S275, 4.0f, -300, 20, 5, 1.77f);
  Run(tension, b);
  TStanchionInput c = Input("610x229x101 UB", S355, 4.0f, 1500);
  Run(slender, c);
  TStanchionInput e = Input("203x203x46 UC", S275, 4.0f, 1200, 1);
  e.LeZm = 1.0f;
  Run(outside, e);
  TStanchionInput f = Input("200x90x30 PFC", S275, 3.0f, 100, 5);
  Run(channel, f);
  TStanchionInput g = Input("168.3x10.0 CHS", S355, 3.5f, 1170, 5);
  Run(chs, g);
  // A C1 factor a file gave outside the editor's range, as the column hands it on.
  TSheetItem c1;
  TStanchionInput h = Input("203x203x46 UC", S275, 4.0f, 600, 20, 5);
  h.InputProblem = "C1 factor \"50\" lies outside 1.0 to 3.0";
  Run(c1, h);
  const std::vector<std::string> sheets =
      PrintedLines({&typical, &tension, &slender, &outside, &channel, &chs, &c1});
  const auto rows = helpclauses::ClauseRows("columns.html", "stanchion-checks");
  EXPECT_GE(rows.size(), 10u);
  for (const auto& row : rows) EXPECT_EQ(helpclauses::RowProblem(row, sheets), "") << row.SheetText;

  TSheetItem base, uplift, concrete;
  TBaseplateData d;
  d.Basefck = 25;
  d.BaseConcGradeName = "C25/30";
  AddColumnBasePlate(base, *SectionByIndex(Index("203x203x46 UC")), 900, d, true);
  TBaseplateData u = d;
  AddColumnBasePlate(uplift, *SectionByIndex(Index("203x203x46 UC")), 0, u, true, -175);
  TBaseplateData k;
  k.Basefck = 8;
  AddColumnBasePlate(concrete, *SectionByIndex(Index("203x203x46 UC")), 900, k, true);
  const std::vector<std::string> plates = PrintedLines({&base, &uplift, &concrete});
  const auto plateRows = helpclauses::ClauseRows("columns.html", "baseplate-checks");
  EXPECT_GE(plateRows.size(), 8u);
  for (const auto& row : plateRows) EXPECT_EQ(helpclauses::RowProblem(row, plates), "") << row.SheetText;
}

}  // namespace
