/*
 * Checks the steel look-ups and small design rules against expectations written out by hand:
 * strengths, bolt data, the long joint factor, size rounding, names and the check box layout. The
 * tests walk through rows of input and expected result, with many rows placed on a limit and just
 * past it. Unknown input has a defined answer, such as 0, a placeholder or a fallback grade, and
 * an unknown bolt size also leaves an error box in `ui.boxes`. That list grows with each report,
 * so checks on it depend on the calls made earlier in the same test.
 */
#include "sections/steel_tables.h"

#include <gtest/gtest.h>

#include "section_test_util.h"
#include "sections/steel_section.h"

using namespace platform;

class SteelTables : public SectionsTest {};

// ---- Yield strength

TEST_F(SteelTables, SteelFyFollowsTheProductStandardTableAtEachThicknessStep) {
  // Each column holds up to and including its thickness; the next thickness
  // up (+0.1 mm) falls in the next column. S235 above 100 mm is 195 N/mm2
  // (EN 10025-2, 100 < t <= 150).
  struct Row {
    TStlGrade g;
    int fy[6];
  } rows[] = {
      {S235, {235, 225, 215, 215, 215, 195}},
      {S275, {275, 265, 255, 245, 235, 225}},
      {S355, {355, 345, 335, 325, 315, 295}},
  };
  // Five limits separate six columns: limit i must give column i, and the same limit plus 0.1 must
  // give column i + 1. For S355, 40 mm gives 345 and 40.1 mm gives 335; the last pass reaches the
  // sixth column just above 100 mm.
  const float limits[5] = {16, 40, 63, 80, 100};
  for (const Row& r : rows) {
    EXPECT_EQ(SteelFy(r.g, 0), r.fy[0]) << StlGradeNames[r.g];
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(SteelFy(r.g, limits[i]), r.fy[i]) << StlGradeNames[r.g] << " t=" << limits[i];
      EXPECT_EQ(SteelFy(r.g, limits[i] + 0.1f), r.fy[i + 1]) << StlGradeNames[r.g] << " t>" << limits[i];
    }
    EXPECT_EQ(SteelFy(r.g, 150), r.fy[5]);
  }
  // A grade value beyond the three rows gives strength 0, not the strength of a neighbouring
  // grade.
  EXPECT_EQ(SteelFy(static_cast<TStlGrade>(3), 10), 0);
}

// ---- Bolts, plates, welds

TEST_F(SteelTables, BoltDataForEveryTabledDiameter) {
  struct Row {
    int d;
    float area, flats;
    int washer, hole;
  } rows[] = {
      {10, 58, 17, 21, 11},  {12, 84.3f, 19, 24, 13}, {16, 157, 24, 30, 18}, {20, 245, 30, 37, 22},
      {22, 303, 32, 39, 24}, {24, 353, 36, 44, 26},   {27, 459, 41, 50, 30}, {30, 561, 46, 56, 33},
  };
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(BoltTensileArea(r.d), r.area) << r.d;
    EXPECT_FLOAT_EQ(NutAcrossFlats(r.d), r.flats) << r.d;
    // The expected width across corners follows from the flats of a hexagon, 0.866 being the
    // cosine of 30 degrees rounded. M20 gives 30 / 0.866 = 34.64 mm.
    EXPECT_FLOAT_EQ(NutAcrossCorners(r.d), r.flats / 0.866f) << r.d;
    EXPECT_EQ(WasherDiameter(r.d), r.washer) << r.d;
    EXPECT_EQ(BoltHoleDiameter(r.d), r.hole) << r.d;
  }
  EXPECT_FLOAT_EQ(BoltTensileArea(8), 36.6f);
  EXPECT_EQ(WasherDiameter(8), 17);
  // Checked last, so that it covers every look-up above: a tabled size must not raise a box.
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SteelTables, UnknownBoltSizesAreReportedAndGiveTheProgramsPlaceholders) {
  EXPECT_FLOAT_EQ(BoltTensileArea(14), 0.1f);
  EXPECT_FLOAT_EQ(NutAcrossFlats(8), 0.1f);  // M8 has no tabled nut
  EXPECT_EQ(WasherDiameter(36), 1);
  EXPECT_FLOAT_EQ(NutAcrossCorners(18), 0.1f / 0.866f);
  // One box for each of the four calls above, in call order. The corner width reports its unknown
  // size once only, and its result is the flats placeholder carried through the division: 0.1 /
  // 0.866 = 0.115.
  ASSERT_EQ(ui.boxes.size(), 4u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui.boxes[0].Title, "Error");
  EXPECT_EQ(ui.boxes[0].Text, "Unknown bolt size 14mm");
  EXPECT_EQ(ui.boxes[1].Text, "Unknown bolt size 8mm");
  EXPECT_EQ(ui.boxes[2].Text, "Unknown bolt size 36mm");
  EXPECT_EQ(ui.boxes[3].Text, "Unknown bolt size 18mm");
}

TEST_F(SteelTables, BoltHoleDiameterFollowsTheClearanceRuleForAnySize) {
  // The pairs sit on both sides of each step in the clearance: 1 mm up to 13, 2 mm from 14 to 24
  // and 3 mm from 25. Sizes with no tabled bolt, such as 13 and 25, still get a hole and not a
  // placeholder.
  const int cases[][2] = {{8, 9}, {13, 14}, {14, 16}, {24, 26}, {25, 28}, {36, 39}};
  for (auto& c : cases) EXPECT_EQ(BoltHoleDiameter(c[0]), c[1]) << "M" << c[0];
}

// EN 1993-1-8 3.8: beta_Lf = 1 - (Lj - 15d)/200d, with 0.75 <= beta_Lf <= 1.0.
// M20 (15d = 300, 200d = 4000): Lj 300 is no long joint; 350 gives 1 - 50/4000
// = 0.9875; 1300 = 65d gives exactly 0.75; 1400 works to 1 - 1100/4000 = 0.725
// and 2300 to 0.50, both held at 0.75; M12 at 5000 mm likewise. Tolerance 1e-12
// in double, 1e-6 in single precision.
TEST_F(SteelTables, LongJointFactorHoldsTheStandardsFloorInEitherPrecision) {
  const struct {
    double Lj, d, beta;
    const char* text;
  } rows[] = {
      {0, 20, 1.0, "1.000"},
      {300, 20, 1.0, "1.000"},
      {350, 20, 0.9875, nullptr},
      {1300, 20, 0.75, "0.750"},
      {1400, 20, 0.75, "0.725, not less than 0.75: 0.750"},
      {2300, 20, 0.75, "0.500, not less than 0.75: 0.750"},
      {5000, 12, 0.75, nullptr},
  };
  for (const auto& r : rows) {
    EXPECT_NEAR(LongJointFactor(r.Lj, r.d), r.beta, 1e-12) << r.Lj << " " << r.d;
    EXPECT_NEAR(LongJointFactor(static_cast<float>(r.Lj), static_cast<float>(r.d)), r.beta, 1e-6) << r.Lj;
    // Rows with a null text check the number only. For 350 mm the factor 0.9875 lies half way
    // between two values of three decimals, so its printed form is left open.
    if (r.text) {
      EXPECT_EQ(LongJointFactorText(r.Lj, r.d), r.text) << r.Lj;
      EXPECT_EQ(LongJointFactorText(static_cast<float>(r.Lj), static_cast<float>(r.d)), r.text) << r.Lj;
    }
  }
  // A longer line never carries more per bolt, and the factor stays in its range.
  for (const double d : {12.0, 16.0, 20.0, 24.0, 30.0}) {
    // Starting at 1 makes the first comparison check the upper limit as well. The steps of d/4 run
    // to 100d, well past 65d where the floor is reached, so the full factor, the falling part and
    // the constant part are all crossed.
    double last = 1;
    for (double Lj = 0; Lj <= 100 * d; Lj += d / 4) {
      const double beta = LongJointFactor(Lj, d);
      EXPECT_LE(beta, last) << d << " " << Lj;
      EXPECT_GE(beta, 0.75) << d << " " << Lj;
      EXPECT_LE(beta, 1.0) << d << " " << Lj;
      last = beta;
    }
  }
}

TEST_F(SteelTables, PlateAndWeldSizesRoundUpToTheStandardRange) {
  // Even a thickness of 0 gives the smallest plate, 5 mm. The steps widen between 10 and 50 mm, so
  // 10.01 becomes 15 and 30.5 becomes 40, while above 50 mm the result is the next whole
  // millimetre: 50.2 gives 51.
  const std::pair<float, int> plates[] = {{0, 5},      {5, 5},   {5.1f, 6},   {10, 10},   {10.01f, 15},
                                          {30.5f, 40}, {50, 50}, {50.2f, 51}, {51.2f, 52}};
  for (auto& [t, want] : plates) EXPECT_EQ(NextPlateThickness(t), want) << t;
  const std::pair<float, int> welds[] = {{3, 4}, {4, 4}, {4.5f, 5}, {7, 8}, {10, 10}, {10.5f, 11}};
  for (auto& [s, want] : welds) EXPECT_EQ(NextWeldSize(s), want) << s;
  // A size already in the range stays as it is, and one millimetre more moves to the next size:
  // 225 stays, 226 gives 250 and 251 gives 300.
  const std::pair<int, int> sizes[] = {{225, 225}, {226, 250}, {229, 250}, {230, 250},
                                       {240, 250}, {251, 300}, {260, 300}, {300, 300}};
  for (auto& [a, want] : sizes) EXPECT_EQ(RoundUpSize(a), want) << a;
}

// ---- Families and designations

TEST_F(SteelTables, FamilyCodesAndNamesFollowTheDesignationSetting) {
  EXPECT_EQ(SectionFamilyCode('B'), "UB");
  EXPECT_EQ(SectionFamilyCode('P'), "PFC");
  EXPECT_EQ(SectionFamilyCode('Y'), "RHS*");
  EXPECT_EQ(SectionFamilyCode('Z'), "CF RHS*");
  // An unknown letter comes back behind a question mark, from the code and the name alike, so a
  // caller never gets an empty string for it.
  EXPECT_EQ(SectionFamilyCode('K'), "?K");
  EXPECT_EQ(SectionFamilyName('K'), "?K");
  EXPECT_EQ(SectionFamilyName('B'), "Universal Beam");
  EXPECT_EQ(SectionFamilyName('U'), "Cold-formed rectangular\rhollow section (Hybox\u00AE 355)");

  SetSettingBool(cfgAdvanceDesignations, true);  // read at every call
  EXPECT_EQ(SectionFamilyCode('B'), "UKB");
  EXPECT_EQ(SectionFamilyCode('C'), "UKC");
  EXPECT_EQ(SectionFamilyCode('P'), "UKPFC");
  EXPECT_EQ(SectionFamilyCode('R'), "RHS");
}

TEST_F(SteelTables, FileDesignationsAreRecognisedByTheirFirstThreeLetters) {
  // A result of 0 means no family. Letters after the third are ignored, so CHSX is still T, but
  // the third letter itself counts, so UBX is not taken for UB. A leading blank is accepted where
  // another leading character is not.
  const std::pair<const char*, char> cases[] = {
      {"UB", 'B'},  {"ub", 'B'},  {"UKB", 'B'}, {"UC", 'C'},  {"UKC", 'C'}, {"PFC", 'P'}, {"UKPFC", 'P'},
      {"RHS", 'R'}, {"SHS", 'S'}, {"CHS", 'T'}, {"RHC", 'U'}, {"SHC", 'V'}, {"CHC", 'W'}, {"RHY", 'Y'},
      {"RHZ", 'Y'}, {"RHD", 'Z'}, {"HE", 'H'},  {"IPE", 'E'}, {"BSB", 'A'}, {"CH", 'N'},  {"CHSX", 'T'},
      {"UBX", 0},   {"RH", 0},    {"", 0},      {">UB", 0},   {" UB", 'B'}, {"XYZ", 0},
  };
  for (auto& [name, letter] : cases) EXPECT_EQ(SectionFamilyOfName(name), letter) << '"' << name << '"';
}

TEST_F(SteelTables, DisplayAndCatalogueFormsOfADesignation) {
  EXPECT_EQ(SpacedSecName("305x165x40 UB"), "305 x 165 x 40 UB");
  EXPECT_EQ(SpacedSecName("168.3x10.0 CHS"), "168.3 x 10.0 CHS");
  EXPECT_EQ(CompactSecName("305 x 165 x 40 UB"), "305x165x40 UB");
  // Compacting must undo the spacing exactly, keeping the single blank before the family code, so
  // that a displayed name can be turned back into its catalogue form.
  EXPECT_EQ(CompactSecName(SpacedSecName("200x100x5.0 RHS")), "200x100x5.0 RHS");
}

TEST_F(SteelTables, GradeNamesAreComparedExactly) {
  EXPECT_EQ(StlGradeIndex("S235"), S235);
  EXPECT_EQ(StlGradeIndex("S355"), S355);
  EXPECT_EQ(StlGradeIndex("S275"), S275);
  // Anything but an exact grade name falls back to S275, including a lower-case spelling and an
  // empty string, so the result alone does not show that a name was recognised.
  EXPECT_EQ(StlGradeIndex("s355"), S275);
  EXPECT_EQ(StlGradeIndex(""), S275);
  EXPECT_EQ(SteelGradeCode("S235"), S235);
  EXPECT_EQ(SteelGradeCode("s355"), S275);
  EXPECT_STREQ(StlGradeNames[S355], "S355");
  EXPECT_STREQ(BoltGradeNames[bg109], "10.9");
  EXPECT_FLOAT_EQ(BuckCurveAlpha[bcvc], 0.49f);
  EXPECT_EQ(BuckCurveLetter[bcvunknown], '?');
  EXPECT_EQ(BuckCurveLetter[bcvd], 'd');
}

TEST_F(SteelTables, FamilyLetterFilters) {
  // Both filters edit the string in place and keep the remaining letters in their order. Here the
  // first drops P, Y, Z, F and G, and the second drops F, G, N, P, R and T.
  std::string s = "BCPRSTUVWYZFG";
  RemoveBeamOnlySecTypes(s);
  EXPECT_EQ(s, "BCRSTUVW");
  s = "ABCDEFGHJNPRT";
  KeepIBeamSecTypes(s);
  EXPECT_EQ(s, "ABCDEHJ");
}

// ---- Family check boxes

TEST_F(SteelTables, CheckBoxesAreLaidOutColumnByColumn) {
  // Worked by hand: h = 13 + 2 = 15, each box 20 + 15 = 35 wide, W = 385 for 11
  // letters; c = 300 div (385 div 11 + 1) = 8, at most 6. Columns come off while
  // (rows for c - 1, plus 1) x 15 < 100: 6 -> 5 -> 4 -> 3, giving 4 rows.
  // Row step (100 - (15 x 6 div 5 + 18)) div 3 = 21, capped at 15 x 13 div 10 = 19.
  // Margin 15 div 3 = 5; gap (300 - 10 - 3 x 35) div 2 = 92, capped at 16.
  SecTypeBoxMetrics m;
  m.BoxWidth = 300;
  m.BoxHeight = 100;
  m.TextHeightX = 13;
  m.TextWidthXX = 16;
  m.FirstRowTop = 18;
  m.CaptionWidths.assign(11, 20);
  const auto boxes = LayoutSecTypeBoxes("BCPRSTUVWYZ", m);
  ASSERT_EQ(boxes.size(), 11u);
  EXPECT_EQ(boxes[0].Caption, "UB");
  EXPECT_EQ(boxes[0].Hint, "Universal Beam");
  EXPECT_TRUE(boxes[0].Enabled);
  // Boxes fill a column of four before starting the next, so index 5 is row 1 of the second
  // column: left 5 + 35 + 16 = 56, top 18 + 19 = 37. The width is 2 more than the 35 that sets the
  // column spacing.
  auto at = [&](int i, int left, int top) {
    EXPECT_EQ(boxes[static_cast<size_t>(i)].Left, left) << i;
    EXPECT_EQ(boxes[static_cast<size_t>(i)].Top, top) << i;
    EXPECT_EQ(boxes[static_cast<size_t>(i)].Width, 37) << i;
  };
  at(0, 5, 18);
  at(3, 5, 18 + 3 * 19);
  at(5, 5 + 35 + 16, 18 + 19);
  at(10, 5 + 2 * (35 + 16), 18 + 2 * 19);
}

TEST_F(SteelTables, CheckBoxLayoutCopesWithANarrowBoxAndTooManyLetters) {
  SecTypeBoxMetrics m;
  m.BoxWidth = 20;  // narrower than one box
  m.BoxHeight = 400;
  m.TextHeightX = 13;
  m.TextWidthXX = 16;
  m.FirstRowTop = 18;
  m.CaptionWidths.assign(25, 30);
  // The column formula gives 20 div (45 + 1) = 0 here, yet there must be one column, so every box
  // stands at the left margin of 5. Letters after the nineteenth get no box.
  const auto boxes = LayoutSecTypeBoxes("ABCDEFGHJNPRSTUVWYZABCDEF", m);
  ASSERT_EQ(boxes.size(), 19u);  // at most 19 letters
  for (const auto& b : boxes) EXPECT_EQ(b.Left, 5);
  EXPECT_TRUE(LayoutSecTypeBoxes("", m).empty());
}
