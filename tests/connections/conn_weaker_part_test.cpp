// A weld takes the weaker part it joins, a fin plate welded to a hollow
// section's face is checked at the face, and every sheet says that tying
// resistance is not checked.

#include <functional>

#include "conn_test_support.h"

using namespace conntest;

namespace {

class ConnWeakerPart : public ConnFixture {};

// End plate 300 x 150 x 10 (S275) on a 457x191x67 UB S355 (tw 8.5), 6 mm
// welds. NCCI SN014a's full strength throat for S355 is 0.45 tw with fu =
// 510, 0.45 x 510/470 = 0.4883 tw with the UK NA's 470. The weld takes fu and
// beta_w of the weaker part joined (EN 1993-1-8 4.5.3.2(6)): the S275 plate
// (fu/beta_w = 410/0.85 = 482 < 470/0.9 = 522), so the throat grows by
// (0.85/410)/(0.9/470) = 1.0827: 0.5287 tw = 4.49 mm > 0.7 x 6 = 4.2 mm:
// FAIL. A 7 mm weld (4.9 mm) holds.
TEST_F(ConnWeakerPart, EndPlateWebWeldsTakeTheWeakerPart) {
  auto make = [&](int Weld) {
    auto* c = ConnOfThreeRows<TJxEndPlateConn>(EndPlate, "457x191x67 UB", "254x254x73 UC", cnStnFlange, 150);
    c->Data.SupportedSecGrade = S355;
    c->Data.PlateLen = 300;
    c->Data.PlateWid = 150;
    c->Data.Offset = 90;
    c->Data.WeldSize = static_cast<std::uint16_t>(Weld);
    return c;
  };
  auto* c = make(6);
  c->Recalc();
  EXPECT_NEAR(c->WeldFactor(), 0.5287, 1e-4);
  ExpectRefused(c,
                "Weld throat size (0.7 x 6 = 4.2 mm) is less than 0.53t (4.5mm), worked with the weaker part "
                "joined, the S275 plate  <r>[NCCI SN014a 11]");
  auto* seven = make(7);
  seven->Recalc();
  EXPECT_EQ(seven->FailCount, 0);
  EXPECT_TRUE(SheetHolds(seven, "0.49 x (0.85/410)/(0.90/470) = 0.529"));
  EXPECT_TRUE(SheetHolds(seven, "Minimum weld throat size = 4.5mm; actual = 0.7 x 7 = 4.9mm  OK"));
  // S275 to S275: the factor stays 0.39 x 430/410 = 0.409.
  auto* same = make(6);
  same->Data.SupportedSecGrade = S275;
  same->Recalc();
  EXPECT_NEAR(same->WeldFactor(), 0.39 * 430 / 410, 1e-5);
}

// Fin plate 230 x 100 x 10 S275, three M20, on a 150x150x5.0 SHS S355 at 150
// kN. The face is punched before the plate yields unless tp <= t fu/(fy,p
// gamma_M2) = 5 x 470/(275 x 1.25) = 6.84 mm (EN 1993-1-8 Table 7.13 has a
// limit of the same form): a 10 mm plate FAILS, a 6 mm one holds there.
TEST_F(ConnWeakerPart, AFinPlateOnAHollowSectionIsCheckedAtTheFace) {
  auto make = [&](int Thk) {
    auto* c =
        ConnOfThreeRows<TJxFinPlateConn>(FinPlate, "356x171x51 UB", "150x150x5.0 SHS", cnStnFlange, 150);
    c->Data.SupportSecGrade = S355;
    c->Data.PlateLen = 230;
    c->Data.PlateWid = 100;
    c->Data.PlateThk = static_cast<std::uint16_t>(Thk);
    c->Data.Offset = 50;
    c->Data.TopCl = 40;
    return c;
  };
  auto* c = make(10);
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_EQ(c->CheckName(12), "Supporting hollow section face (punching shear)");
  EXPECT_TRUE(SheetHolds(c, "its face is checked for punching shear"));
  EXPECT_TRUE(SheetHolds(c, "= 5.0 x 470/(275 x 1.25) = 6.84 mm; t<\\>p</> = 10 mm <e>FAIL<->"));
  EXPECT_TRUE(c->Fails());
  EXPECT_FALSE(SheetHolds(c, "check not required"));
  EXPECT_TRUE(SummaryHolds(c, "Hollow section face in punching shear"));
  auto* thin = make(6);
  thin->Recalc();
  EXPECT_TRUE(SheetHolds(thin, "= 5.0 x 470/(275 x 1.25) = 6.84 mm; t<\\>p</> = 6 mm OK"));
}

// Every kind's sheets say that the tying force is not checked.
TEST_F(ConnWeakerPart, EverySheetSaysTyingIsNotChecked) {
  const std::function<TBaseConnect*()> kinds[] = {
      [&] {
        return ConnOfThreeRows<TJxFinPlateConn>(FinPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 150);
      },
      [&] {
        return ConnOfThreeRows<TJxWebCleatConn>(WebCleat, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 150);
      },
      [&] {
        return ConnOfThreeRows<TJxEndPlateConn>(EndPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 150);
      },
  };
  for (const auto& make : kinds) {
    TBaseConnect* c = make();
    SCOPED_TRACE(c->ItemName());
    c->Recalc();
    EXPECT_TRUE(SheetHolds(c, TyingNotCheckedLine));
    EXPECT_TRUE(SummaryHolds(c, TyingNotCheckedLine));
  }
}

}  // namespace
