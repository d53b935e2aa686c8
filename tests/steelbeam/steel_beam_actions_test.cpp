// The steel beam takes its design actions of either sign: a lift on the span
// beside a loaded cantilever hogs it, and every support that lifts is said
// to lift. EN 1990 Table NA.A1.2(B) with the UK NA: gamma_G 1.35 where
// unfavourable, 1.0 where favourable; gamma_Q 1.5 where unfavourable, 0
// where favourable.

#include <cmath>
#include <string>

#include "steelbeam_test_support.h"

using namespace steeltest;

namespace {

class SteelActions : public SteelFixture {
protected:
  TStlBeam* Run(TBeam* b, const std::string& Section) {
    b->SetAutoOW(false);
    TStlBeam* d = Design(b);
    EXPECT_TRUE(d->SetStlSecName(Section));
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->Data.RestCond = srcFull;
    d->Data.C1Source = c1TakeAs1;
    d->Data.CantR1EffLXP = d->Data.CantR2EffLXP = "0";
    d->Data.LTBLengthBottomXP = "0";
    d->Data.Exposure = BFOmit;
    d->Data.FlagIf = 0;
    d->Data.WebCheckR1 = d->Data.WebCheckR2 = false;
    d->Data.SpanMaxDefXP = "L/100";
    d->Data.CantR1MaxDefXP = d->Data.CantR2MaxDefXP = "L/50";
    Recalc(b);
    return d;
  }
};

// 305x165x40 UB S275 fully restrained (both flanges held, so that only the
// section's resistance is asked), span 5 m, 2 m cantilever past R2, G 22 kN/m
// throughout, QB 33 kN/m on the cantilever, QW -33 kN/m on the span. The
// span at 1.0 x 22 - 1.5 x 33 = -27.5 kN/m with the cantilever at 1.35 x 22 +
// 1.5 x 33 = 79.2 kN/m: M_R2 = -79.2 x 2^2/2 = -158.4 kNm; R1 = -27.5 x 5/2 -
// 158.4/5 = -100.43 kN; M(x) = -100.43 x + 13.75 x^2 is least at x = 100.43/27.5
// = 3.652 m: M = -183.4 kNm > M_c,Rd = 623 x 275/1000 = 171.3 kNm: FAIL (107 %).
TEST_F(SteelActions, ALiftOnTheSpanBesideALoadedCantileverHogsIt) {
  TBeam* b = AddBeam(5, "Test",
                     {Rec('R', duDead, "G", "22", "0", "", "7"), Rec('R', duQB, "Q", "33", "5", "", "7"),
                      Rec('R', duQW, "W", "-33", "0", "", "5")},
                     whStlBeam);
  TStlBeam* d = Run(b, "305x165x40 UB");
  EXPECT_NEAR(d->McRd, 171.3, 0.05);
  EXPECT_TRUE(d->FailModes.Contains(fmBending));
  EXPECT_NEAR(d->GoverningUtil, 183.39 / 171.325 * 100, 0.2);
  EXPECT_TRUE(Holds(d->DispLines, "Design moment, M<\\>Ed</> = 183 kNm (hogging at 3.6"));
}

// 5 m span, 2 m cantilever past R1, G 2 kN/m throughout, QA 1.5 kN/m on the
// span, wind -3 kN/m on the cantilever: the least R1 = 1.0 x (2 x 5 x 2.5 + 2 x
// 2 x 6)/5 - 1.5 x 3 x 2 x 6/5 = 9.8 - 10.8 = -1.00 kN: R1 lifts, and the steel
// sheet says so.
TEST_F(SteelActions, EverySupportThatLiftsIsReported) {
  TBeam* b = AddBeam(5, "Test",
                     {Rec('R', duDead, "G", "2", "-2", "", "5"), Rec('R', duQA, "Q", "1.5", "0", "", "5"),
                      Rec('R', duQW, "W", "-3", "-2", "", "0")},
                     whStlBeam);
  TStlBeam* d = Run(b, "305x165x40 UB");
  ASSERT_TRUE(b->Loads().IsLHCantBeam());
  EXPECT_NEAR(b->Loads().LeastDesignReaction(1), -1.00, 0.005);
  EXPECT_TRUE(PrintHolds(d, "R1 lifts: its least design reaction is -1.00 kN, to be held down"));
  EXPECT_FALSE(PrintHolds(d, "R2 lifts"));
}

// 5 m span, 2 m cantilever past R1, G 2 + QB 1.5 kN/m on the span, a
// permanent point load of -10 kN (upward) at the cantilever's tip. The lift
// adds to the span's sagging, so it takes gamma_G,sup = 1.35: M_R1 = +27.0
// kNm; R1 = 1.35 x 2 x 2.5 + 1.5 x 1.5 x 2.5 - 27/5 = 6.75 + 5.625 - 5.4 =
// 6.975 kN; M(x) = 6.975 x + 27 - 4.95 x^2/2 is greatest at x = 6.975/4.95 =
// 1.409 m: 31.91 kNm (6.10). The least R1: 1.0 x 2 x 2.5 - 1.35 x 10 x 7/5
// = 5.0 - 18.9 = -13.90 kN: R1 lifts.
TEST_F(SteelActions, APermanentLiftOnACantileverTakesItsUnfavourableFactor) {
  TBeam* b = AddBeam(5, "Test",
                     {Rec('R', duDead, "G", "2", "0", "", "5"), Rec('R', duQB, "Q", "1.5", "0", "", "5"),
                      Rec('P', duDead, "Lift", "-10", "-2")},
                     whStlBeam);
  TStlBeam* d = Run(b, "305x165x40 UB");
  ASSERT_TRUE(b->Loads().IsLHCantBeam());
  EXPECT_TRUE(Holds(d->DispLines, "Design moment, M<\\>Ed</> = 31.9 kNm"));
  EXPECT_NEAR(d->GoverningUtil, 31.91 / 171.325 * 100, 0.05);
  EXPECT_TRUE(PrintHolds(d, "R1 lifts: its least design reaction is -13.90 kN"));
}

}  // namespace
