// The steel beam rule by rule: cases worked by hand at the edge of a rule's
// range, with actions of the other sign and at geometry a user would try, and
// every rule the help lists borne out by a sheet.

#include <string>
#include <vector>

#include "steelbeam_test_support.h"
#include "support/help_clauses.h"

using namespace steeltest;

namespace {

struct SteelClauses : SteelFixture {
  void SetUp() override {
    SteelFixture::SetUp();
    ProjectInfo.UseEq = ueq610;
  }
  TStlBeam* Run(TBeam* b, TRestraintConditions Rest, bool Webs = false) {
    TStlBeam* d = Design(b);
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->Data.RestCond = Rest;
    d->Data.RSup[1] = d->Data.RSup[2] = 5;
    d->Data.C1Source = c1Auto;
    d->Data.Exposure = BFOmit;
    d->Data.FlagIf = 0;
    d->Data.WebCheckR1 = d->Data.WebCheckR2 = Webs;
    Recalc(b);
    return d;
  }
};

std::vector<std::string> PrintedLines(std::initializer_list<const TStlBeam*> Items) {
  std::vector<std::string> all;
  for (const TStlBeam* i : Items)
    for (const std::string& l : i->PrintLines->Lines()) all.push_back(l);
  return all;
}

}  // namespace

// 457x191x67 UB S275 (h 453.4, tw 8.5, tf 12.7; A 85.5 cm2, b 189.9, r 10.2):
// Av = 8550 - 2 x 189.9 x 12.7 + (8.5 + 20.4) x 12.7 = 4093.57 mm2 (> hw tw);
// V_pl,Rd = 4093.57 x 275/sqrt3/1000 = 649.94 kN; 0.5 V_pl,Rd = 324.97 kN.
// A point load P (permanent) at mid-span of 1.2 m, 6.10: V_Ed = 1.35 P/2.
TEST_F(SteelClauses, BendingWithShearAtTheHalfShearResistanceEdge) {
  {
    SCOPED_TRACE("P = 480 kN: V_Ed = 324.0 <= 324.97, no interaction");
    TBeam* b = AddBeam(1.2f, "Edge", {Rec('P', duDead, "P", "480", "0.6")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("457x191x67 UB"));
    TStlBeam* d = Run(b, srcFull);
    EXPECT_TRUE(PrintHolds(d, "Check for bending/shear interaction not required"));
    EXPECT_TRUE(d->MemberOK());
  }
  {
    SCOPED_TRACE("P = 483 kN: V_Ed = 326.03 > 324.97, interaction at L/20");
    // At x = 0.06 m: M = 326.03 x 0.06 = 19.56 kNm; rho = (2 x 326.03/649.94 - 1)^2
    // = 1.05e-5; M_y,V,Rd = (1470e3 - 1.05e-5 x 3853.9^2/34) x 275/1e6 = 404.25 kNm
    // less 0.001 (eq. (6.30), A_w = h t_w).
    TBeam* b = AddBeam(1.2f, "Edge", {Rec('P', duDead, "P", "483", "0.6")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("457x191x67 UB"));
    TStlBeam* d = Run(b, srcFull);
    EXPECT_TRUE(PrintHolds(d, "Check bending/shear interaction at L/20"));
    EXPECT_TRUE(PrintHolds(d, "<!>0.06<!>326.0<!>19.6<!>404.2<!> OK"));
    EXPECT_TRUE(d->MemberOK());
  }
}

// A fully restrained beam: a floor holds the top flange. Under hogging the
// bottom flange is in compression, which the sheet must say it has taken as
// restrained too. 457x191x67 UB, M_c,Rd = 1470 x 275/1000 = 404.25 kNm.
TEST_F(SteelClauses, HoggingUnderFullRestraintIsStatedAsNotChecked) {
  const std::string stated =
      "Hogging moment: full lateral restraint is taken to hold the bottom flange in compression too (not "
      "checked by Lintora)";
  {
    SCOPED_TRACE("a 1 m canopy, 100 kN permanent at its tip: M_Ed = 1.35 x 100 x 1 = 135 kNm hogging");
    TBeam* b = AddBeam(0, "Canopy", {Rec('P', duDead, "Tip", "100", "1")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("457x191x67 UB"));
    TStlBeam* d = Run(b, srcFull);
    ASSERT_TRUE(b->Loads().IsCantOnly());
    EXPECT_TRUE(Holds(*d->DispLines, "Root moment = 135 kNm"));
    EXPECT_TRUE(PrintHolds(d, stated));
  }
  {
    SCOPED_TRACE("the same beam sagging over 6 m: nothing to state");
    TBeam* b = AddBeam(6, "Floor", {Rec('U', duDead, "G", "10")}, whStlBeam);
    ASSERT_TRUE(Design(b)->SetStlSecName("457x191x67 UB"));
    TStlBeam* d = Run(b, srcFull);
    EXPECT_FALSE(PrintHolds(d, stated));
    EXPECT_TRUE(PrintHolds(d, "Torsion from loads off the shear centre (not checked by Lintora)"));
    EXPECT_FALSE(PrintHolds(d, "point loads in the span"));
  }
}

// Every rule the help's table lists is on a sheet of a typical beam: a rule
// checked on a line of its own, a rule stated on a line that says it is not
// checked, a rule refused on the line that refuses it.
TEST_F(SteelClauses, EveryRuleTheHelpListsIsOnASheet) {
  TBeam* a = AddBeam(6, "Typical", {Rec('U', duDead, "G", "10"), Rec('P', duQA, "Q", "20", "2")}, whStlBeam);
  ASSERT_TRUE(Design(a)->SetStlSecName("305x165x40 UB"));
  TStlBeam* typical = Run(a, srcNone, true);
  TBeam* c = AddBeam(0, "Canopy", {Rec('P', duDead, "Tip", "100", "1")}, whStlBeam);
  ASSERT_TRUE(Design(c)->SetStlSecName("457x191x67 UB"));
  TStlBeam* canopy = Run(c, srcFull);
  TBeam* s = AddBeam(4, "Slender", {Rec('U', duDead, "G", "10")}, whStlBeam);
  // 300x300x6.3 SHS (a hollow section is taken in S355): (300 - 3 x 6.3)/6.3 = 44.6 > 42 x 0.81 = 34.2,
  // Class 4.
  ASSERT_TRUE(Design(s)->SetStlSecName("300x300x6.3 SHS"));
  TStlBeam* slender = Run(s, srcFull);
  TBeam* f = AddBeam(6, "Fracture", {Rec('U', duDead, "G", "10")}, whStlBeam);
  ASSERT_TRUE(Design(f)->SetStlSecName("305x165x40 UB"));
  Design(f)->Data.Exposure = BFIntPlain;
  TStlBeam* fracture = Design(f);
  fracture->Data.SSort = soCheck;
  fracture->Data.RestCond = srcFull;
  Recalc(f);
  const auto rows = helpclauses::ClauseRows("steel_beams.html", "steel-checks");
  EXPECT_GE(rows.size(), 14u);
  const std::vector<std::string> sheets = PrintedLines({typical, canopy, slender, fracture});
  for (const auto& row : rows) EXPECT_EQ(helpclauses::RowProblem(row, sheets), "") << row.SheetText;
}
