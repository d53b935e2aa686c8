// The direction of the reaction: bolts in a notched beam's web bear toward
// the edge the reaction pushes them to, and block tearing turns the same
// way; a connection that takes its load from its beam is checked for the
// beam's design reaction of each sign (the upward one with permanent actions
// at gamma_G,inf where they hold the beam down and favourable variable
// actions at 0), and its sheets name the one that governs.

#include <cmath>

#include "conn_test_support.h"
#include "model/item_kinds.h"

using namespace conntest;

namespace {

class ConnReactionSign : public ConnFixture {
protected:
  // Fin plate 250 x 100 x 8, three M20 8.8 at 80 on a bolt line z = 50, its
  // top 80 below the beam's top, in a 406x140x39 UB (S275: D 398, tw 6.4, fu
  // 410) notched into the web of a 356x171x45 UB: notches 150 long, 20 at the
  // top and 68 at the bottom.
  TJxFinPlateConn* FinInto(float Load) {
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "406x140x39 UB", "356x171x45 UB", cnBeamWeb, Load);
    ThreeRowsOfM20(c);
    c->Data.Bolt.Pitch = 80;
    c->Data.PlateThk = 8;
    c->Data.PlateWid = 100;
    c->Data.Offset = 50;
    c->Data.TopCl = 80;
    c->Data.NL = 150;
    return c;
  }
};

// Bolts at 80 + 45 = 125, 205 and 285 below the top; d0 = 22, p1 = 80,
// e2,b = 50 - 10 = 40, k1 = min(2.8 x 40/22 - 1.7, 2.5) = 2.5, beta =
// 6 x 50/(3 x 4 x 80) = 0.3125 (NCCI SN017a, EN 1993-1-8 Table 3.4):
//   horizontal: ab = min(40/66, 800/410, 1) = 0.6061: Fb,hor = 2.5 x 0.6061 x
//     410 x 20 x 6.4/1250 = 63.61 kN.
//   Downward, toward the top notch: e1 = 125 - 20 = 105, ab = min(105/66,
//     80/66 - 0.25, 1) = 0.9621: Fb,ver = 100.97 kN; VRd,8 = 3/sqrt((1/100.97)^2
//     + (0.9375/63.61)^2) = 168.95 kN.
//   Upward, toward the bottom notch: e1 = 398 - 68 - 285 = 45, ab = 45/66 =
//     0.6818: Fb,ver = 71.56 kN; VRd,8 = 3/sqrt((1/71.56)^2 + (0.9375/63.61)^2)
//     = 147.70 kN < 160: FAIL.
// Block tearing (EN 1993-1-8 3.10.2(3)): Ant = (40 - 11) x 6.4 = 185.6 mm2,
// 0.5 x 410 x 185.6/1.1 = 34.59 kN;
//   downward: lv = 105 + 160 - 2.5 x 22 = 210, 275 x 210 x 6.4/sqrt3 = 213.39
//     kN: VRd,11 = 247.98 kN;
//   upward: lv = 45 + 160 - 55 = 150: 152.42 + 34.59 = 187.01 kN.
TEST_F(ConnReactionSign, BoltsBearTowardTheEdgeTheReactionPushesThemTo) {
  auto* up = FinInto(-160);
  up->Recalc();
  ASSERT_EQ(up->FailCount, 0);
  EXPECT_EQ(up->Data.NDT, 20);
  EXPECT_EQ(up->Data.NDB, 68);
  EXPECT_NEAR(up->VRd[8], 147.70, 147.70 * 5e-4);
  EXPECT_NEAR(up->VRd[11], 187.01, 187.01 * 5e-4);
  EXPECT_TRUE(up->Fails());
  EXPECT_TRUE(SheetHolds(up, "e<\\>1</> = 45 mm to the bottom notch (upward reaction)"));

  auto* down = FinInto(160);
  down->Recalc();
  ASSERT_EQ(down->FailCount, 0);
  EXPECT_NEAR(down->VRd[8], 168.95, 168.95 * 5e-4);
  EXPECT_NEAR(down->VRd[11], 247.98, 247.98 * 5e-4);
  EXPECT_TRUE(SheetHolds(down, "e<\\>1</> = 105 mm to the top notch"));
}

// A 6 m 254x146x31 UB roof beam, G = 1.0 kN/m and wind uplift -3.0 kN/m.
// At R1 (EN 1990 6.10, UK NA): downward 1.35 x 3 = 4.05 kN (the wind, a
// favourable variable action, at 0); upward 1.0 x 3 - 1.5 x 9 = -10.5 kN,
// which governs. With 6.10a/6.10b: downward max(1.35 x 3, 0.925 x 1.35 x 3)
// = 4.05; upward min(3 - 1.5 x 0.5 x 9, 3 - 1.5 x 9) = min(-3.75, -10.5) =
// -10.5 kN.
TEST_F(ConnReactionSign, AConnectionTakesItsBeamsReactionOfEachSign) {
  for (bool ab : {false, true}) {
    SCOPED_TRACE(ab ? "6.10a/b" : "6.10");
    ProjectInfo.UseEq = ab ? ueq610ab : ueq610;
    TBeam* beam =
        SteelBeam(6, {Rec('U', duDead, "Roof", "1"), Rec('U', duQW, "Wind", "-3")}, "254x146x31 UB", S275);
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "254x146x31 UB", "254x254x73 UC", cnStnFlange, 0);
    c->Data.Bolt.No = 2;
    c->Data.Bolt.Diam = 20;
    c->Data.Bolt.Pitch = 70;
    c->Data.PlateLen = 160;
    c->Data.PlateWid = 100;
    c->Data.PlateThk = 8;
    c->Data.Offset = 50;
    c->Data.WeldSize = 8;
    c->Data.TopCl = 40;
    c->Data.BeamNo = beam->Id();
    c->Data.ReactNo = 1;
    c->Recalc();
    ASSERT_EQ(c->FailCount, 0);
    ASSERT_EQ(c->LoadCases.size(), 2u);
    EXPECT_NEAR(c->BeamDown, 4.05, 4.05 * 1e-5);
    EXPECT_NEAR(c->BeamUp, -10.5, 10.5 * 1e-5);
    EXPECT_NEAR(c->FactLoad, 10.5, 10.5 * 1e-5);
    EXPECT_TRUE(c->Upward);
    EXPECT_TRUE(SheetHolds(c, "Design reactions of the beam at R1: 4.05 kN downward, 10.50 kN upward"));
    EXPECT_TRUE(SummaryHolds(c, "The upward reaction governs"));
    EXPECT_TRUE(SheetHolds(c, "Factored load at support = 10.50 kN upward (checked on its magnitude)"));
  }
}

// Permanent loads reversed: -2 kN/m on the 6 m beam gives R1 = -6 kN, whose
// design value lifts under gamma_G,sup: 1.35 x -6 = -8.1 kN (6.10; 6.10a
// likewise, 6.10b 0.925 x 1.35 x -6 = -7.49): only an upward case, 8.1 kN.
TEST_F(ConnReactionSign, APermanentUpwardLoadIsTakenUnfavourable) {
  for (bool ab : {false, true}) {
    SCOPED_TRACE(ab ? "6.10a/b" : "6.10");
    ProjectInfo.UseEq = ab ? ueq610ab : ueq610;
    TBeam* beam = SteelBeam(6, {Rec('U', duDead, "Lift", "-2")}, "254x146x31 UB", S275);
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "254x146x31 UB", "254x254x73 UC", cnStnFlange, 0);
    c->Data.Bolt.No = 2;
    c->Data.PlateLen = 160;
    c->Data.PlateWid = 100;
    c->Data.PlateThk = 8;
    c->Data.Offset = 50;
    c->Data.TopCl = 40;
    c->Data.BeamNo = beam->Id();
    c->Data.ReactNo = 1;
    c->Recalc();
    ASSERT_EQ(c->LoadCases.size(), 1u);
    EXPECT_NEAR(c->FactLoad, 8.1, 8.1 * 1e-5);
    EXPECT_TRUE(c->Upward);
    EXPECT_TRUE(SheetHolds(c, "none downward, 8.10 kN upward"));
  }
}

// A 305x165x40 UB, 4 m span and 2 m cantilever beyond R2, G 10 + QA 5 kN/m on
// the span and G 25 kN at the tip. At R1 (EN 1990 Table NA.A1.2(B)): G 20
// down (the span), 25 x 2/4 = 12.5 up (the tip), QA 10 down.
//   Greatest, 6.10: 1.35 x 20 - 1.0 x 12.5 + 1.5 x 10 = 29.5 kN;
//     6.10a/b: max(27 - 12.5 + 10.5, 24.975 - 12.5 + 15) = 27.475 kN.
//   Least, 6.10 and 6.10a: 1.0 x 20 - 1.35 x 12.5 = 3.125 kN (6.10b: 20 - 15.609 =
//   4.39): downward both ways, one case.
// The connection takes the beam's own numbers, which it prints.
TEST_F(ConnReactionSign, AConnectionTakesItsBeamsReactionWithItsPermanentPartsEachAtItsFactor) {
  for (bool ab : {false, true}) {
    SCOPED_TRACE(ab ? "6.10a/b" : "6.10");
    ProjectInfo.UseEq = ab ? ueq610ab : ueq610;
    TBeam* beam = SteelBeam(4,
                            {Rec('R', duDead, "Floor", "10", "0", "", "4"),
                             Rec('R', duQA, "Floor", "5", "0", "", "4"), Rec('P', duDead, "Tip", "25", "6")},
                            "305x165x40 UB", S275);
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "305x165x40 UB", "254x254x73 UC", cnStnFlange, 0);
    c->Data.Bolt.No = 2;
    c->Data.Bolt.Diam = 20;
    c->Data.Bolt.Pitch = 70;
    c->Data.PlateLen = 160;
    c->Data.PlateWid = 100;
    c->Data.PlateThk = 8;
    c->Data.Offset = 50;
    c->Data.WeldSize = 8;
    c->Data.TopCl = 40;
    c->Data.BeamNo = beam->Id();
    c->Data.ReactNo = 1;
    c->Recalc();
    const double greatest = ab ? 27.475 : 29.5;
    ASSERT_EQ(c->LoadCases.size(), 1u);
    EXPECT_NEAR(c->BeamDown, greatest, 1e-3);
    EXPECT_NEAR(c->FactLoad, greatest, 1e-3);
    EXPECT_NEAR(c->BeamUp, 3.125, 1e-3);
    EXPECT_FALSE(c->Upward);
  }
  ProjectInfo.UseEq = ueq610;
}

}  // namespace
