// Base plate sizing against values worked by hand (EN 1993-1-8 6.2.5, NCCI SN037).

#include <gtest/gtest.h>

#include <algorithm>

#include "columns/baseplate.h"
#include "columns_test_support.h"

using columntest::Holds;
using columntest::TSheetItem;

namespace {

class BaseplateTest : public columntest::CatalogueFixture {
protected:
  TStlSection& Sec(const std::string& Name) { return *SectionByIndex(Index(Name)); }
  TSheetItem item;
};

TEST_F(BaseplateTest, UniversalColumnOnC25Concrete) {
  // 203x203x46 UC (B 203.6, D 203.2, t_w 7.2, t_f 11.0), N_Ed = 900 kN, C25/30:
  // f_cd = 0.85 x 25/1.5 = 14.17 N/mm2; f_jd = 2/3 x 1.5 x f_cd = 14.17.
  // A_req = 900000/14.17 = 63529 mm2.
  // 4c^2 + (2D + 4B - 2t_w)c + (2B t_f + D t_w - 2 t_w t_f) = A_req: q = 1206.4,
  // k = 4479.2 + 1463.0 - 158.4 - 63529.4 = -57745.6; c = (sqrt(q^2 - 16k) - q)/8 = 42.01 mm
  // (2c = 84.0 < D - 2t_f = 181.2: the strips do not meet).
  // Minimum plate 203.6 + 84.03 = 287.6 -> 288 by 203.2 + 84.03 = 287.2 -> 288 mm.
  // t_min = c sqrt(3 f_jd/f_y): with 275, 16.52 mm > 16, so with 265: 16.83 mm -> 17.
  // Plate 300 x 300 (288 up to a 50 mm step) x 20 (next standard thickness).
  // Root stress 14.17 x 42.01 x 21.01/(20 x 20/6) = 187.5 N/mm2 <= 265.
  // Foundation 1.5 x (84.03 + 203.6) = 431.4 -> 432 by 1.5 x 287.2 = 430.8 -> 431.
  TBaseplateData d;
  d.Basefck = 25;
  d.BaseConcGradeName = "C25/30";
  const TBaseplateResult r = AddColumnBasePlate(item, Sec("203x203x46 UC"), 900, d, true);
  EXPECT_NEAR(r.fjd, 14.167, 0.001);
  EXPECT_NEAR(r.Areq, 63529, 2);
  EXPECT_NEAR(r.K, 42.01, 0.02);
  EXPECT_NEAR(r.MinT, 16.83, 0.01);
  EXPECT_EQ(r.Fy, 265);
  EXPECT_EQ(d.BaseMinB, 288);
  EXPECT_EQ(d.BaseMinD, 288);
  EXPECT_EQ(d.BaseMinT, 17);
  EXPECT_EQ(d.BaseB, 300);
  EXPECT_EQ(d.BaseD, 300);
  EXPECT_EQ(d.BaseT, 20);
  EXPECT_TRUE(Holds(item.DispLines, "Use <e>300 x 300 x 20mm<-> S275 base plate"));
  EXPECT_TRUE(Holds(item.PrintLines, "= 188 N/mm<2> OK"));
  EXPECT_TRUE(Holds(item.PrintLines, "min. base size = 1.5 x min plate size = 432 x 431 mm."));
}

// Nothing on the sheet may be a number that is none, or an int that wrapped.
bool SheetHoldsNoBrokenNumber(const TSheetItem& Item) {
  for (const auto* lines : {&Item.DispLines, &Item.PrintLines})
    for (const std::string& l : lines->Lines())
      for (const char* bad : {"nan", "NAN", "inf", "INF", "-2147483648"})
        if (l.find(bad) != std::string::npos) return false;
  return true;
}

bool SheetSays(const TSheetItem& Item, const std::string& Words) {
  for (const std::string& l : Item.PrintLines.Lines())
    if (l.find(Words) != std::string::npos) return true;
  return false;
}

TEST_F(BaseplateTest, AConcreteStrengthOutsideC12ToC50IsRefused) {
  // Classes C12/15 (mass concrete foundations, EN 206) to C50/60 are taken,
  // each with its own f_ck. A negative f_ck gave f_cd < 0, an area < 0 and a
  // thickness of sqrt(< 0). (12 and 41 were refused while only C20/25 to
  // C40/50 were taken.)
  for (int fck : {-30, 8, 11, 51, 55, 2000000}) {
    SCOPED_TRACE(fck);
    TSheetItem out;
    TBaseplateData d;
    d.Basefck = fck;
    AddColumnBasePlate(out, Sec("203x203x46 UC"), 900, d, true);
    EXPECT_TRUE(out.FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(SheetSays(out, "is not of a class taken (C12 to C50)"));
    EXPECT_TRUE(SheetHoldsNoBrokenNumber(out));
  }
  for (int fck : {12, 20, 40, 41, 50}) {
    TSheetItem out;
    TBaseplateData d;
    d.Basefck = fck;
    AddColumnBasePlate(out, Sec("203x203x46 UC"), 900, d, true);
    EXPECT_FALSE(out.FailModes.Contains(fmCannotHandle)) << fck;
  }
  // C12/15: f_cd = 0.85 x 12/1.5 = 6.8 N/mm2 = f_jd; A_req = 900000/6.8 = 132353 mm2.
  TSheetItem out;
  TBaseplateData d;
  d.Basefck = 12;
  d.BaseConcGradeName = "C12/15";
  const TBaseplateResult r = AddColumnBasePlate(out, Sec("203x203x46 UC"), 900, d, true);
  EXPECT_NEAR(r.fjd, 6.8, 1e-4);
  EXPECT_NEAR(r.Areq, 132353, 2);
  EXPECT_TRUE(Holds(out.PrintLines, "Concrete grade C12/15: cylinder strength, f<\\>ck</> = 12 N/mm<2>"));
}

TEST(ConcreteClass, TheCylinderStrengthIsTheNumberAfterC) {
  EXPECT_EQ(ConcreteClassFck("C12/15"), 12);
  EXPECT_EQ(ConcreteClassFck(" C50/60 "), 50);
  EXPECT_EQ(ConcreteClassFck("c8/10"), 8);
  EXPECT_EQ(ConcreteClassFck("C100/115"), 100);
  EXPECT_EQ(ConcreteClassFck("C30"), 30);
  EXPECT_EQ(ConcreteClassFck("LC25/28x"), 0);
  EXPECT_EQ(ConcreteClassFck("C/25"), 0);
  EXPECT_EQ(ConcreteClassFck("25/30"), 0);
  EXPECT_EQ(ConcreteClassFck(""), 0);
}

TEST_F(BaseplateTest, APlateBeyondAnyThatCouldBeMadeStopsTheDesign) {
  // N_Ed = 1e17 kN on C25/30: A_req = 1e20/14.17 = 7.1e18 mm2, c about
  // sqrt(A)/2 = 1.3e9 mm: no plate of that size exists, nor fits an int.
  TBaseplateData d;
  d.Basefck = 25;
  AddColumnBasePlate(item, Sec("203x203x46 UC"), 1e17, d, true);
  EXPECT_TRUE(item.FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(SheetSays(item, "beyond any plate that could be made"));
  EXPECT_TRUE(SheetHoldsNoBrokenNumber(item));
}

TEST_F(BaseplateTest, LargerPlateIsKept) {
  TBaseplateData d;
  d.Basefck = 25;
  d.BaseB = 400;
  d.BaseD = 450;
  d.BaseT = 25;
  AddColumnBasePlate(item, Sec("203x203x46 UC"), 900, d, true);
  EXPECT_EQ(d.BaseB, 400);
  EXPECT_EQ(d.BaseD, 450);
  EXPECT_EQ(d.BaseT, 25);
  EXPECT_TRUE(Holds(item.DispLines, "Use <e>450 x 400 x 25mm"));
}

TEST_F(BaseplateTest, NoLoadAndNoConcreteStrength) {
  // N_Ed = 0: no area needed, c = 0; the plate is the outline rounded up
  // (204 x 204) and t_min = 0 gives the thinnest standard plate, 5 mm.
  // f_ck 0 is taken as 20: f_cd = 0.85 x 20/1.5 = 11.3 N/mm2.
  TBaseplateData d;
  const TBaseplateResult r = AddColumnBasePlate(item, Sec("203x203x46 UC"), 0, d, true);
  EXPECT_EQ(d.Basefck, 20);
  EXPECT_EQ(r.K, 0);
  EXPECT_EQ(d.BaseMinB, 204);
  EXPECT_EQ(d.BaseMinD, 204);
  EXPECT_EQ(d.BaseT, 5);
  EXPECT_TRUE(Holds(item.PrintLines, "= 11.3 N/mm<2>"));
}

TEST_F(BaseplateTest, CircularHollowSectionTakesTheCircleRule) {
  // 168.3 x 10 CHS, N_Ed = 3000 kN, f_jd = 14.17: A_req = 211765 mm2. Strip rule:
  // P = pi(168.3 - 10) = 497.3, c = (A - P t)/(2P) = 207.9 > B - 2t = 148.3, so
  // the full circle: c = sqrt(211765/pi) - 168.3/2 = 175.48 mm.
  TBaseplateData d;
  d.Basefck = 25;
  const TBaseplateResult r = AddColumnBasePlate(item, Sec("168.3x10.0 CHS"), 3000, d, false);
  EXPECT_NEAR(r.K, 175.48, 0.05);
  EXPECT_EQ(d.BaseMinB, 520);  // 168.3 + 2 x 175.48 = 519.26 up
  EXPECT_EQ(item.PrintLines.Count(), 0) << "sizes only, without the sheet";
}

// A hollow section's strips inside the tube meet once c reaches half its
// narrower inner width: from there the whole outline is effective.
// 300x100x10 RHS (D 300, B 100, t 10), N_Ed = 1.35 x 1274 = 1719.9 kN, C25/30
// (f_jd = 14.167): A_req = 1719900/14.167 = 121405 mm2.
//   Strips: P = 2 x 300 + 2 x 100 - 4 x 10 = 760; c = (121405 - 760 x 10)/(2 x 760) = 74.87 mm,
//   beyond (100 - 2 x 10)/2 = 40: the full rectangle (300 + 2c)(100 + 2c) = 121405,
//   4c^2 + 800c - 91405 = 0: c = (sqrt(800^2 + 16 x 91405) - 800)/8 = 81.25 mm;
//   minimum plate 100 + 162.5 = 262.5 -> 263 by 300 + 162.5 = 462.5 -> 463 mm.
// (The plate of the strips, 450 x 250, carries 112500 x 14.167 = 1594 kN < 1720 kN.)
// The same section bent about its minor axis (D 100, B 300) is the same plate turned.
TEST_F(BaseplateTest, AHollowSectionsStripsMergeAtHalfItsNarrowerInnerWidth) {
  TStlSection* turned = nullptr;
  for (int i = 0; i < SteelSectionCount() && !turned; ++i)
    if (TStlSection* s = SectionByIndex(i);
        s && s->IsHollow() && !s->IsCFHollow() && s->Depth == 100 && s->Width == 300 && s->WebT == 10)
      turned = s;
  ASSERT_NE(turned, nullptr);
  for (TStlSection* sec : {&Sec("300x100x10.0 RHS"), turned}) {
    SCOPED_TRACE(sec->LongName());
    TSheetItem out;
    TBaseplateData d;
    d.Basefck = 25;
    const TBaseplateResult r = AddColumnBasePlate(out, *sec, 1719.9, d, false);
    EXPECT_NEAR(r.Areq, 121405, 3);
    EXPECT_NEAR(r.K, 81.25, 0.02);
    EXPECT_EQ(std::min(d.BaseMinB, d.BaseMinD), 263);
    EXPECT_EQ(std::max(d.BaseMinB, d.BaseMinD), 463);
  }
  // Below the merge the strips stand: 150x150x8.0 SHS, N_Ed = 400 kN: A_req = 28235 mm2,
  // P = 4 x 150 - 32 = 568, c = (28235 - 568 x 8)/(2 x 568) = 20.86 mm < (150 - 16)/2 = 67.
  TBaseplateData d;
  d.Basefck = 25;
  EXPECT_NEAR(AddColumnBasePlate(item, Sec("150x150x8.0 SHS"), 400, d, false).K, 20.86, 0.02);
}

// The plate's yield strength by its thickness over the whole of EN 10025-2
// Table 7 for S275: 275 (t <= 16), 265 (40), 255 (63), 245 (80), 235 (100),
// 225 (150), 215 (200), 205 (250); a thicker plate is beyond the table.
// 356x406x634 UC (D 474.6, B 424, t_w 47.6, t_f 77), N_Ed = 1.35 x 12000 = 16200 kN,
// C40/50: f_jd = 0.85 x 40/1.5 = 22.667 N/mm2; A_req = 16200000/22.667 = 714706 mm2.
//   Open section: q = 2 x 474.6 + 4 x 424 - 2 x 47.6 = 2550; k = 2 x 424 x 77 + 474.6 x 47.6
//   - 2 x 47.6 x 77 - 714706 = -634149; c = (sqrt(2550^2 + 16 x 634149) - 2550)/8 = 191.3;
//   2c = 382.6 > D - 2t_f = 320.6: the full rectangle, 4c^2 + 1797.2c + 201230 - 714706 = 0,
//   c = 198.24 mm.
//   t = c sqrt(3 x 22.667/f_y): 275 -> 98.6 mm (row 235); 235 -> 106.6 (row 225); 225 -> 109.0 (row 225).
//   The plate of 109 mm: root stress 22.667 x 198.24^2/2 x 6/109^2 = 224.9 <= 225 N/mm2.
TEST_F(BaseplateTest, APlateTakesItsYieldStrengthFromTheWholeTableAndNoThickerPlateIsDesigned) {
  EXPECT_EQ(BasePlateFy(16), 275);
  EXPECT_EQ(BasePlateFy(80), 245);
  EXPECT_EQ(BasePlateFy(80.5), 235);
  EXPECT_EQ(BasePlateFy(100), 235);
  EXPECT_EQ(BasePlateFy(150), 225);
  EXPECT_EQ(BasePlateFy(200), 215);
  EXPECT_EQ(BasePlateFy(250), 205);
  EXPECT_EQ(BasePlateFy(251), 0);
  TBaseplateData d;
  d.Basefck = 40;
  const TBaseplateResult r = AddColumnBasePlate(item, Sec("356x406x634 UC"), 16200, d, true);
  EXPECT_NEAR(r.K, 198.24, 0.05);
  EXPECT_EQ(r.Fy, 225);
  EXPECT_NEAR(r.MinT, 108.98, 0.05);
  EXPECT_EQ(d.BaseMinT, 109);
  EXPECT_EQ(d.BaseT, 109);
  EXPECT_NEAR(r.Util, 224.9 / 225, 0.002);
  EXPECT_TRUE(item.MemberOK());
  // A plate given thicker than the table holds is refused, with the reason.
  TSheetItem thick;
  TBaseplateData t;
  t.Basefck = 40;
  t.BaseT = 260;
  AddColumnBasePlate(thick, Sec("356x406x634 UC"), 16200, t, true);
  EXPECT_TRUE(thick.FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(SheetSays(thick, "beyond EN 10025-2's yield strengths for S275 (up to 250 mm)"));
  // So is a plate that would have to be thicker: C12/15 under 60000 kN.
  TSheetItem deep;
  TBaseplateData u;
  u.Basefck = 12;
  AddColumnBasePlate(deep, Sec("356x406x634 UC"), 60000, u, true);
  EXPECT_TRUE(deep.FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(SheetSays(deep, "beyond EN 10025-2's yield strengths"));
}

// The sizing alone gives the numbers its sheet shows. 203x203x46 UC under
// 900 kN on C25/30, as worked above: f_jd = 2/3 x 1.5 x 0.85 x 25/1.5 = 14.17;
// c = 42.01 mm; t = c sqrt(3 f_jd/f_y) = 16.83 mm with f_y = 265 (16.52 > 16
// with 275); plate 300 x 300 x 20; root stress 14.17 x 42.01 x 21.01/(20^2/6)
// = 187.5 N/mm2 against f_y = 265 for a 20 mm plate (16 < t <= 40): 0.708.
TEST_F(BaseplateTest, TheSizingAndItsSheetAgree) {
  TBaseplateData d;
  d.Basefck = 25;
  const TBasePlateSizing z = SizeBasePlate(BasePlateSectionOf(Sec("203x203x46 UC")), 900, d);
  EXPECT_EQ(z.Stop, TBasePlateStop::None);
  EXPECT_NEAR(z.fjd, 14.167, 0.001);
  EXPECT_NEAR(z.c, 42.01, 0.02);
  EXPECT_NEAR(z.tmin, 16.83, 0.01);
  EXPECT_EQ(z.fy, 265);
  EXPECT_EQ(z.BaseB, 300);
  EXPECT_EQ(z.BaseD, 300);
  EXPECT_EQ(z.BaseT, 20);
  EXPECT_NEAR(z.sigma, 187.5, 0.2);
  EXPECT_EQ(z.fyT, 265);
  EXPECT_NEAR(z.R.Util, 187.5 / 265, 0.001);
  // Nothing is written by the sizing, and the record given is not changed.
  EXPECT_EQ(d.BaseT, 0);
  d.BaseConcGradeName = "C25/30";
  AddColumnBasePlate(item, Sec("203x203x46 UC"), 900, d, true);
  EXPECT_TRUE(Holds(item.PrintLines, "Min required projection, c = 42.0mm"));
  EXPECT_TRUE(Holds(item.PrintLines, "/265)<'> = 16.8 mm"));
  EXPECT_TRUE(Holds(item.PrintLines, "(20 x 20/6) = 188 N/mm<2> OK"));
}

// A base in uplift: the plate and the holding-down bolts are not designed for
// it, which the sheet says, and the base is not OK.
TEST_F(BaseplateTest, UpliftIsSaidNotToBeCheckedAndFails) {
  TBaseplateData d;
  d.Basefck = 25;
  AddColumnBasePlate(item, Sec("203x203x46 UC"), 0, d, true, -175);
  EXPECT_TRUE(item.FailModes.Contains(fmUplift));
  EXPECT_FALSE(item.MemberOK());
  EXPECT_TRUE(Holds(item.DispLines, "Uplift: N<\\>Ed</> = -175 kN"));
  EXPECT_TRUE(Holds(item.DispLines, "holding-down bolts are not checked"));
}

}  // namespace
