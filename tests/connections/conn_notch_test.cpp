// A beam notched into a supporting beam's web is checked at the end of its
// notch, in bending and shear (EN 1993-1-1 6.2.5, 6.2.6, 6.2.8), with the
// moment of the reaction about the face of the support, for every kind; and
// beyond the limits within which the notched web's local stability need not
// be checked (SCI P358: notch depth <= D/2 for one notch, D/5 for two; notch
// length <= D while D/tw <= 54.3 sqrt(275/fy), else D (54.3 sqrt(275/fy)/
// (D/tw))^3), the sheet says the check is needed and the connection fails.

#include <cmath>
#include <functional>

#include "conn_test_support.h"

using namespace conntest;

namespace {

class ConnNotch : public ConnFixture {
protected:
  // 406x140x39 UB (S275: D 398, B 141.8, tw 6.4, tf 8.6, r 10.2) into the web
  // of a 356x171x45 UB (D 351.4, B 171.1, tw 7.0, tf 9.7, r 10.2), end plate
  // 250 x 150 x 10, three rows of M20 8.8 at 70, gauge 90, 8 mm welds, its
  // top 30 below the beam's top. The notches: top ceil(8.6 + 10.2) = 19 ->
  // 20; bottom trunc(398 - 351.4 + 2 + 9.7 + 10.2) = 68; the web left
  // between them 398 - 88 = 310 mm.
  TJxEndPlateConn* EndPlateInto(int NotchLength, float Load) {
    auto* c = Conn<TJxEndPlateConn>(EndPlate, "406x140x39 UB", "356x171x45 UB", cnBeamWeb, Load);
    ThreeRowsOfM20(c);
    c->Data.PlateWid = 150;
    c->Data.Offset = 90;
    c->Data.TopCl = 30;
    c->Data.NL = NotchLength;
    return c;
  }
};

// 300 mm notch at 150 kN. The web left between two notches is a plate with
// both long edges free: as an outstand c/t = 310/6.4 = 48.4 > 10 eps = 9.2,
// so it is not Class 2 and its elastic modulus holds (EN 1993-1-1 Table 5.2,
// 6.2.5): Wel = 6.4 x 310^2/6 = 102,507 mm3, Mc,Rd = 102,507 x 275 = 28.19
// kNm; Vpl,Rd = 310 x 6.4 x 275/(sqrt3 x 1000) = 315.0 kN, VEd/Vpl = 0.48 <=
// 0.5 (no reduction); a = 300 + 10 (the end plate) = 310 mm, MEd = 150 x
// 0.31 = 46.5 kNm > 28.19: FAIL. VRd,13 = Mc,Rd/a = 28.189/0.31 = 90.93 kN
// governs (the web in shear, 0.9 x 250 x 6.4 x 275/(sqrt3 x 1000) = 228.6
// kN, did before).
// D/tw = 398/6.4 = 62.19 > 54.3, so the length limit is 398 x (54.3/62.19)^3
// = 264.96 mm < 300: the local stability check is needed.
TEST_F(ConnNotch, ALongNotchFailsInBendingAndAsksForTheStabilityCheck) {
  auto* c = EndPlateInto(300, 150);
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_EQ(c->Data.NDT, 20);
  EXPECT_EQ(c->Data.NDB, 68);
  EXPECT_NEAR(c->VRd[7], 228.6, 228.6 * 5e-4);
  EXPECT_NEAR(c->VRd[13], 90.93, 90.93 * 5e-4);
  EXPECT_EQ(c->GoverningCheck(), 13);
  EXPECT_TRUE(c->Fails());
  EXPECT_TRUE(SheetHolds(c, "c/t<\\>w</> = 310.0/6.4 = 48.4 > 10<*>e<-> = 9.2"));
  EXPECT_TRUE(SheetHolds(c, "= 6.4 x 310.0<2>/6 x 275/10<6> = 28.2 kNm"));
  EXPECT_TRUE(SheetHolds(c, "V<\\>Ed</>/V<\\>pl,Rd</> = 150/315 = 0.48 <= 0.5"));
  EXPECT_TRUE(SheetHolds(c, "M<\\>Ed</> = V<\\>Ed</>.a = 150 x 310/1000 = 46.5 kNm"));
  EXPECT_TRUE(SheetHolds(c, "= 398.0 x (54.3/62.2)<3> = 265.0 mm"));
  EXPECT_TRUE(SheetHolds(c, "local stability of the notched web must be checked"));
  // Both sheets end on the connection's verdict.
  EXPECT_TRUE(SheetHolds(c, "Critical design check: 13 - " + std::string(NotchCheckName) +
                                ": Connection resistance = 90.9kN <e>FAIL<->"));
  EXPECT_TRUE(SummaryHolds(c, "Local stability of the notched web: check needed, not made: <e>FAIL<->"));
}

// The same with the 80 mm notch the support's flange asks (trunc((171.1 -
// 7.0)/2 + 6) + 1 - 10 = 79 -> 80): a = 80 + 10 = 90 mm, Mc,Rd/a = 313.2 kN
// is more than Vpl/2, so the moment resistance is reduced for the shear: the
// largest V with Mc (1 - (2V/Vpl - 1)^2) = V a is V = Vpl (1 - a Vpl/(4 Mc))
// = 315.0 x (1 - 0.09 x 315.0/(4 x 28.189)) = 235.80 kN. 80 <= 264.96 and
// 68 <= D/5 = 79.6: no stability check. The web in shear governs: 229 kN OK.
TEST_F(ConnNotch, AShortNotchPasses) {
  auto* c = EndPlateInto(0, 150);
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_EQ(c->Data.NL, 80);
  EXPECT_NEAR(c->VRd[13], 235.80, 235.80 * 5e-4);
  EXPECT_EQ(c->GoverningCheck(), 7);
  EXPECT_FALSE(c->Fails());
  EXPECT_TRUE(SheetHolds(c, "local stability check not required OK"));
  EXPECT_TRUE(SheetHolds(c, "Connection resistance = 229kN OK"));
}

// Notches 150 long at 200 kN: a = 150 + 10 = 160 mm, MEd = 200 x 0.16 = 32.0
// kNm. Elastic (c/t = 48.4 as above): Mc,Rd = 28.19 kNm; VEd/Vpl = 200/315.0
// = 0.635, rho = (2 x 0.635 - 1)^2 = 0.073 (EN 1993-1-1 6.2.8), MV,Rd =
// (1 - 0.073) x 28.19 = 26.14 kNm < 32.0: FAIL. VRd,13 = 315.0 x (1 - 0.16 x
// 315.0/(4 x 28.189)) = 174.20 kN < 200. (The plastic modulus tw h^2/4 gave
// Mc = 42.28 kNm and passed.)
TEST_F(ConnNotch, TheWebBetweenTwoNotchesTakesItsElasticModulus) {
  auto* c = EndPlateInto(150, 200);
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_NEAR(c->VRd[13], 174.20, 174.20 * 5e-4);
  EXPECT_EQ(c->GoverningCheck(), 13);
  EXPECT_TRUE(c->Fails());
  EXPECT_TRUE(
      SheetHolds(c, "W<\\>el</>.f<\\>y</>/<*>g<-><\\>M0</> = 6.4 x 310.0<2>/6 x 275/10<6> = 28.2 kNm"));
  EXPECT_TRUE(SheetHolds(c, "= 0.073; M<\\>V,Rd</> = (1 - <*>r<->)M<\\>c,Rd</> = 26.1 kNm"));
  EXPECT_TRUE(SheetHolds(c, "M<\\>Ed</> = V<\\>Ed</>.a = 200 x 160/1000 = 32.0 kNm"));
}

// An end plate's beam end stands the plate's thickness from the support, not
// the gap (fixed at 10 for end plates): a 12 mm plate with notches 150 long
// has a = 150 + 12 = 162 mm, and VRd,13 = 315.0 x (1 - 0.162 x 315.0/(4 x
// 28.189)) = 172.44 kN (a = 160 gave 174.20).
TEST_F(ConnNotch, TheEndPlatesLeverArmTakesThePlatesThickness) {
  auto* c = EndPlateInto(150, 200);
  c->Data.PlateThk = 12;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_EQ(c->Data.EndCl, 10);
  EXPECT_NEAR(c->VRd[13], 172.44, 172.44 * 5e-4);
  EXPECT_TRUE(SheetHolds(c, "notch length + end plate thickness = 150 + 12 = 162 mm"));
}

// Every kind is checked at its notch. 406x178x60 UB (D 406.4, B 177.9, tw 7.9,
// tf 12.8) into the web of a 457x191x67 UB: one notch, 24 deep and
// trunc((189.9 - 8.5)/2 + 6) + 1 - 10 = 88 long; the tee left is the web
// 406.4 - 24 - 12.8 = 369.6 x 7.9 on the bottom flange 177.9 x 12.8.
//   A = 2277.1 + 2919.8 = 5197.0 mm2; centroid 113.82 above the bottom;
//   I = 8.004e7 mm4; Wel = I/(382.4 - 113.82) = 298,015 mm3.
//   Plastic axis 12.8 + (2598.5 - 2277.1)/7.9 = 53.48 up: the stem's tip is
//   in compression over 0.890 of c = 369.6, c/t = 46.8 > 10 eps/0.890 =
//   10.39, so the stem is not Class 2 and the elastic modulus holds:
//   Mc,Rd = 298,015 x 275 = 81.95 kNm.
//   Vpl,Rd = 369.6 x 7.9 x 275/(sqrt3 x 1000) = 463.59 kN; a = 88 + 10 = 98.
//   V = Vpl (1 - a Vpl/(4 Mc)) = 463.59 x (1 - 0.098 x 463.59/327.82) = 399.34 kN.
TEST_F(ConnNotch, EveryKindIsCheckedAtTheNotch) {
  auto into = [&]<class T>(TItemTypes Kind, int Thk, int Wid, int Offset) -> TBaseConnect* {
    auto* c = Conn<T>(Kind, "406x178x60 UB", "457x191x67 UB", cnBeamWeb, 150);
    ThreeRowsOfM20(c);
    c->Data.PlateThk = Thk;
    c->Data.PlateWid = Wid;
    c->Data.Offset = Offset;
    return c;
  };
  const std::function<TBaseConnect*()> kinds[] = {
      [&] { return into.operator()<TJxFinPlateConn>(FinPlate, 8, 100, 50); },
      [&] { return into.operator()<TJxWebCleatConn>(WebCleat, 10, 90, 50); },
      [&] { return into.operator()<TJxEndPlateConn>(EndPlate, 10, 150, 90); },
  };
  for (const auto& make : kinds) {
    TBaseConnect* c = make();
    SCOPED_TRACE(c->ItemName());
    c->Recalc();
    ASSERT_EQ(c->FailCount, 0);
    EXPECT_EQ(c->Data.NL, 88);
    EXPECT_EQ(c->Data.NDT, 24);
    EXPECT_EQ(c->Data.NDB, 0);
    EXPECT_NEAR(c->VRd[13], 399.34, 399.34 * 5e-4);
    EXPECT_EQ(c->CheckName(13), NotchCheckName);
    EXPECT_TRUE(SheetHolds(c, "M<\\>c,Rd</> = W<\\>el</>"));
    EXPECT_TRUE(SheetHolds(c, "= 298 x 275/10<3> = 82.0 kNm"));
    EXPECT_FALSE(c->Fails());
  }
}

// On a column the beam is not notched and check 13 is not made.
TEST_F(ConnNotch, NoNotchCheckOnAColumn) {
  auto* c = Conn<TJxFinPlateConn>(FinPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 150);
  ThreeRowsOfM20(c);
  c->Data.PlateWid = 100;
  c->Data.Offset = 60;
  c->Recalc();
  EXPECT_EQ(c->VRd[13], 0);
  EXPECT_FALSE(SheetHolds(c, NotchCheckName));
}

}  // namespace
