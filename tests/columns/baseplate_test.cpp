// Base plate sizing against values worked by hand (EN 1993-1-8 6.2.5, NCCI SN037).

#include <gtest/gtest.h>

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
  EXPECT_TRUE(Holds(*item.DispLines, "Use <e>300 x 300 x 20mm<-> S275 base plate"));
  EXPECT_TRUE(Holds(*item.PrintLines, "= 188 N/mm<2> OK"));
  EXPECT_TRUE(Holds(*item.PrintLines, "min. base size = 1.5 x min plate size = 432 x 431 mm."));
}

// Nothing on the sheet may be a number that is none, or an int that wrapped.
bool SheetHoldsNoBrokenNumber(const TSheetItem& Item) {
  for (const auto* lines : {Item.DispLines.get(), Item.PrintLines.get()})
    for (const std::string& l : lines->Lines())
      for (const char* bad : {"nan", "NAN", "inf", "INF", "-2147483648"})
        if (l.find(bad) != std::string::npos) return false;
  return true;
}

bool SheetSays(const TSheetItem& Item, const std::string& Words) {
  for (const std::string& l : Item.PrintLines->Lines())
    if (l.find(Words) != std::string::npos) return true;
  return false;
}

TEST_F(BaseplateTest, AConcreteStrengthOfNoGradeOfferedIsRefused) {
  // The grades offered run from C20/25 to C40/50: f_ck 20 to 40 N/mm2. A
  // negative f_ck gave f_cd < 0, an area < 0 and a thickness of sqrt(< 0).
  for (int fck : {-30, 12, 41, 2000000}) {
    SCOPED_TRACE(fck);
    TSheetItem out;
    TBaseplateData d;
    d.Basefck = fck;
    AddColumnBasePlate(out, Sec("203x203x46 UC"), 900, d, true);
    EXPECT_TRUE(out.FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(SheetSays(out, "is not of a grade offered"));
    EXPECT_TRUE(SheetHoldsNoBrokenNumber(out));
  }
  for (int fck : {20, 40}) {
    TSheetItem out;
    TBaseplateData d;
    d.Basefck = fck;
    AddColumnBasePlate(out, Sec("203x203x46 UC"), 900, d, true);
    EXPECT_FALSE(out.FailModes.Contains(fmCannotHandle)) << fck;
  }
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
  EXPECT_TRUE(Holds(*item.DispLines, "Use <e>450 x 400 x 25mm"));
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
  EXPECT_TRUE(Holds(*item.PrintLines, "= 11.3 N/mm<2>"));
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
  EXPECT_EQ(item.PrintLines->Count(), 0) << "sizes only, without the sheet";
}

}  // namespace
