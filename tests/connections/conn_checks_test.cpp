// The three connection kinds checked against resistances worked by hand to
// EN 1993-1-8 with the UK NA. Every case joins a 406x178x60 UB (S275: D 406.4,
// B 177.9, tw 7.9, tf 12.8, r 10.2, d 360.4, A 76.5 cm2) to the flange of a
// 254x254x73 UC (S275: B 254.6, tf 14.2) with three rows of M20 8.8 bolts
// (d0 = 22, As = 245 mm2) at p1 = 70, the connector 250 mm long and 10 mm
// thick (fy = 275, fu = 410), 50 mm below the top of the beam.
//
// One bolt in shear, EN 1993-1-8 Table 3.4: Fv,Rd = 0.6 x 800 x 245/1.25 =
// 94.08 kN. Resistances are compared within 0.05 % (single precision).

#include <cmath>

#include "conn_test_support.h"

using namespace conntest;

namespace {

constexpr const char* Beam = "406x178x60 UB";
constexpr const char* Column = "254x254x73 UC";

double Tol(double v) { return std::fabs(v) * 5e-4; }

class ConnChecks : public ConnFixture {
protected:
  template <class T>
  T* Make(TItemTypes Kind, float Load) {
    T* c = Conn<T>(Kind, Beam, Column, cnStnFlange, Load);
    ThreeRowsOfM20(c);
    return c;
  }
};

TEST_F(ConnChecks, FlexibleEndPlate) {
  auto* c = Make<TJxEndPlateConn>(EndPlate, 250);
  c->Data.PlateWid = 150;
  c->Data.Offset = 90;  // p3, the gauge
  c->Data.WeldSize = 8;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  // e1 = (250 - 2 x 70)/2 = 55; e2 = (150 - 90)/2 = 30.
  EXPECT_EQ(c->e1, 55);
  EXPECT_EQ(c->e2, 30);
  EXPECT_NEAR(c->BoltCapV, 94.08, Tol(94.08));
  // 1, SN014a 3: 2n x 0.8 Fv,Rd = 6 x 75.264 = 451.58 kN.
  EXPECT_NEAR(c->VRd[1], 451.584, Tol(451.584));
  // 2, Table 3.4: ab = min(55/66, 70/66 - 0.25, 1) = 0.81061; k1 = min(2.8 x
  // 30/22 - 1.7, 2.5) = 2.11818; Fb = 2.11818 x 0.81061 x 410 x 20 x 10/1250 =
  // 112.64 kN for every bolt; Fv,red 75.26 < 112.64, so 2n Fb,min = 675.83 kN.
  EXPECT_NEAR(c->VRd[2], 675.83, Tol(675.83));
  // 3, gross shear: 275 x 2 x 250 x 10/(1.27 sqrt3 x 1000) = 625.08 kN.
  EXPECT_NEAR(c->VRd[3], 625.08, Tol(625.08));
  // 4, net shear: (250 - 3 x 22) x 10 x 2 x 410/(sqrt3 x 1.1 x 1000) = 791.92 kN.
  EXPECT_NEAR(c->VRd[4], 791.92, Tol(791.92));
  // 5, block shear, 3.10.2(2) as hp >= 1.36 p3: Anv = 2 x 10 x (250 - (55 +
  // 2.5 x 22)) = 2800, Ant = 10 x (2 x 30 - 22) = 380: 275 x 2800/sqrt3 +
  // 410 x 380/1.1 = 444.56 + 141.64 = 586.19 kN.
  EXPECT_NEAR(c->VRd[5], 586.19, Tol(586.19));
  // 6: hp = 250 >= 1.36 x 90 = 122.4, bending need not be checked.
  EXPECT_EQ(c->VRd[6], ConnCheckNA);
  // 7, beam web: 0.9 x 250 x 7.9 x 275/(sqrt3 x 1000) = 282.22 kN.
  EXPECT_NEAR(c->VRd[7], 282.22, Tol(282.22));
  // 8, column flange in bearing: e2 = (254.6 - 90)/2 = 82.3 makes k1 = 2.5;
  // ab = 0.81061; Fb = 2.5 x 0.81061 x 410 x 20 x 14.2/1250 = 188.77; x 6 = 1132.6 kN.
  EXPECT_NEAR(c->VRd[8], 1132.64, Tol(1132.64));
  // The beam web governs: 250 < 282.2.
  EXPECT_EQ(c->GoverningCheck(), 7);
  EXPECT_NEAR(c->VRd[0], 282.22, Tol(282.22));
  EXPECT_TRUE(
      SheetHolds(c, "Critical design check: 7 - Beam web in shear: Connection resistance = 282kN OK"));
  // Ductility, SN014a 12: (20/2.8) sqrt(800/275) = 12.18 mm >= tp = 10.
  EXPECT_TRUE(c->DuctilityCheckOK);
  EXPECT_TRUE(SheetHolds(c, "(20/2.8) x <`>(800/275) =12.2 mm"));
  EXPECT_FALSE(c->Edited());
}

TEST_F(ConnChecks, EndPlateRules) {
  auto* c = Make<TJxEndPlateConn>(EndPlate, 300);
  c->Data.PlateWid = 150;
  c->Data.Offset = 90;
  c->Data.WeldSize = 8;
  c->Recalc();
  // 1900 x 300/(275 x 7.9) = 262.4 mm > 250: too short for the load (SN013a).
  EXPECT_GT(c->FailCount, 0);
  EXPECT_TRUE(SummaryHolds(c, "(262mm)"));
  EXPECT_EQ(c->VRd[1], 0);
  // A short, wide plate (hp < 1.36 p3) is not checked in bending, and fails.
  // On a 305x165x40 UB (D 303.4, tw 6.0): two rows in a 190 plate, p3 140
  // (Table 3.3: at most 14 x 10 = 140): 1.36 x 140 = 190.4 > 190 >= 0.6 D = 182.
  c->Data.SupportedSecName = "305x165x40 UB";
  c->Data.ConnLoad = 100;
  c->Data.Bolt.No = 2;
  c->Data.PlateLen = 190;
  c->Data.PlateWid = 200;
  c->Data.Offset = 140;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_TRUE(SheetHolds(c, "Check not made !!!"));
  EXPECT_EQ(c->GoverningCheck(), 6);
  EXPECT_TRUE(c->GetCaption().rfind("!!! ", 0) == 0);
  EXPECT_TRUE(c->PrjMgrLine().rfind("!! ", 0) == 0);
  // A 6 mm weld (throat 4.2) on the web of a 406x178x74 UB (tw 9.5): SN014a
  // 11's full strength factors, 0.39 (S275) and 0.45 (S355), are worked with
  // EN 1993-1-1's fu of 430 and 510; with the UK NA's 410 and 470 they are
  // 0.39 x 430/410 = 0.409 and 0.45 x 510/470 = 0.488. S275: 0.409 x 9.5 =
  // 3.89 <= 4.2 passes. An S355 web is welded to the S275 plate, the weaker
  // part, whose fu and beta_w the weld takes (EN 1993-1-8 4.5.3.2(6)):
  // 0.488 x (0.85/410)/(0.9/470) = 0.529, 0.529 x 9.5 = 5.02 > 4.2 fails.
  c->Data.Bolt.No = 3;
  c->Data.PlateLen = 250;
  c->Data.Offset = 90;
  c->Data.PlateWid = 150;
  c->Data.WeldSize = 6;
  c->Data.SupportedSecName = "406x178x74 UB";
  c->Recalc();
  EXPECT_EQ(c->FailCount, 0);
  EXPECT_TRUE(SheetHolds(c, "Minimum weld throat size = 3.9mm; actual = 0.7 x 6 = 4.2mm  OK"));
  c->Data.SupportedSecGrade = S355;
  c->Recalc();
  EXPECT_GT(c->FailCount, 0);
  EXPECT_TRUE(SummaryHolds(c, "is less than 0.53t (5.0mm)"));
  // On the 406x178x67 UB (tw 8.8) in S355 the NCCI's own factor would pass
  // the weld (0.45 x 8.8 = 3.96 <= 4.2); 0.529 x 8.8 = 4.65 does not.
  c->Data.SupportedSecName = "406x178x67 UB";
  c->Recalc();
  EXPECT_GT(c->FailCount, 0);
  EXPECT_TRUE(SummaryHolds(c, "is less than 0.53t (4.7mm)"));
}

TEST_F(ConnChecks, FinPlate) {
  auto* c = Make<TJxFinPlateConn>(FinPlate, 150);
  c->Data.PlateWid = 100;
  c->Data.Offset = 60;  // z
  c->Data.WeldSize = 8;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  // e1 = 55, e2 = 100 - 60 = 40; beta = 6 x 60/(3 x 4 x 70) = 0.42857.
  // 1, SN017a 3: 3 x 94.08/sqrt(1 + (3 x 0.42857)^2) = 282.24/1.62882 = 173.28 kN.
  EXPECT_NEAR(c->VRd[1], 173.28, Tol(173.28));
  // 2: ab,ver = 0.81061, k1,ver = 2.5: Fb,ver = 132.94 kN; ab,hor = 40/66 =
  // 0.60606, k1,hor = 2.5: Fb,hor = 99.394 kN; 3/sqrt((1/132.94)^2 + (1.28571/
  // 99.394)^2) = 200.49 kN.
  EXPECT_NEAR(c->VRd[2], 200.49, Tol(200.49));
  // 3: Av = 250 x 10/1.27 = 1968.5; 275 x 1968.5/(sqrt3 x 1000) = 312.54 kN.
  EXPECT_NEAR(c->VRd[3], 312.54, Tol(312.54));
  // 4: 1840 x 410/(sqrt3 x 1.1 x 1000) = 395.96 kN.
  EXPECT_NEAR(c->VRd[4], 395.96, Tol(395.96));
  // 5, 3.10.2(3): Anv = 10 x 140 = 1400, Ant = 10 x (40 - 11) = 290:
  // 275 x 1400/sqrt3 + 0.5 x 410 x 290/1.1 = 222279 + 54045 -> 276.32 kN.
  EXPECT_NEAR(c->VRd[5], 276.32, Tol(276.32));
  // 6: hp = 250 >= 2.73 x 60 = 163.8: no bending check.
  EXPECT_EQ(c->VRd[6], ConnCheckNA);
  // 7: Wel = 250^2 x 10/6 = 104167 mm3; 19035 (10/60)^2 = 528.75 N/mm2 is above
  // fy, so the plate yields first: 104167 x 275/(60 x 1000) = 477.43 kN.
  EXPECT_NEAR(c->VRd[7], 477.43, Tol(477.43));
  EXPECT_TRUE(SheetHolds(c, "> f<\\>y,p</>: use 275 N/mm<2>"));
  // 8, beam web (fu 410): e1,b = 55 + 50 = 105, e2,b = 60 - 10 = 50; Fb,ver =
  // 2.5 x 0.81061 x 410 x 20 x 7.9/1250 = 105.02, Fb,hor = 2.5 x 0.75758 x 410 x
  // 20 x 7.9/1250 = 98.152; 3/sqrt((1/105.02)^2 + (1.28571/98.152)^2) = 185.25 kN.
  EXPECT_NEAR(c->VRd[8], 185.25, Tol(185.25));
  // 9: Av = 7650 - 2 x 177.9 x 12.8 + (7.9 + 20.4) 12.8 = 3458.0 mm2: 549.03 kN.
  EXPECT_NEAR(c->VRd[9], 549.03, Tol(549.03));
  // 10: (3458.0 - 3 x 22 x 7.9) x 410/(sqrt3 x 1.1 x 1000) = 631.94 kN.
  EXPECT_NEAR(c->VRd[10], 631.94, Tol(631.94));
  // 11: lowest bolt 50 + 250 - 55 = 245 down; lv = 245 - 2.5 x 22 = 190, Anv =
  // 1501; lt = 50 - 11 = 39, Ant = 308.1: 275 x 1501/sqrt3 + 0.5 x 410 x
  // 308.1/1.1 = 238317 + 57419 -> 295.74 kN.
  EXPECT_NEAR(c->VRd[11], 295.74, Tol(295.74));
  // 12: on a column flange punching does not apply.
  EXPECT_EQ(c->VRd[12], ConnCheckNA);
  // The bolts govern, so the ductility rule (SN017a 16) is not met.
  EXPECT_EQ(c->GoverningCheck(), 1);
  EXPECT_FALSE(c->DuctilityCheckOK);
  EXPECT_TRUE(SheetHolds(c, "Ductility check:  <e>FAIL<->"));
}

// Bearing on the supported beam's web takes that beam's own fu (Table 3.4):
// an S235 beam (fu 360) bears 360/410 of what an S275 one does.
TEST_F(ConnChecks, BeamWebBearingTakesTheBeamsUltimateStrength) {
  auto* c = Make<TJxFinPlateConn>(FinPlate, 150);
  c->Data.PlateWid = 100;
  c->Data.Offset = 60;
  c->Data.WeldSize = 8;
  c->Data.SupportedSecGrade = S235;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  // As above with 360: Fb,ver = 92.214, Fb,hor = 86.182 (ab,hor = min(0.7576,
  // 800/360, 1) unchanged): 185.25 x 360/410 = 162.66 kN.
  EXPECT_NEAR(c->VRd[8], 162.66, Tol(162.66));
  EXPECT_TRUE(SheetHolds(c, "(f<\\>u</> = f<\\>u,b1</> = 360 N/mm<2>)"));
  // The cleats bear on the web the same way.
  auto* w = Make<TJxWebCleatConn>(WebCleat, 150);
  w->Data.PlateWid = 90;
  w->Data.Offset = 60;
  w->Data.SupportedSecGrade = S235;
  w->Recalc();
  ASSERT_EQ(w->FailCount, 0);
  EXPECT_NEAR(w->VRd[8], 162.66, Tol(162.66));
}

TEST_F(ConnChecks, AngleWebCleats) {
  auto* c = Make<TJxWebCleatConn>(WebCleat, 200);
  c->Data.PlateWid = 90;  // 90x90x10 angles
  c->Data.Offset = 50;    // z
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  // e1 = 55, e2 = 90 - 50 = 40; beta = 6 x 50/(3 x 4 x 70) = 0.35714.
  // 1, double shear: 2 x 3 x 94.08/sqrt(1 + (3 x 0.35714)^2) = 564.48/1.46559 = 385.15 kN.
  EXPECT_NEAR(c->VRd[1], 385.15, Tol(385.15));
  // 2, two cleats: Fb,ver = 132.94, Fb,hor = 99.394 (as the fin plate);
  // 2 x 3/sqrt((1/132.94)^2 + (1.07143/99.394)^2) = 456.45 kN.
  EXPECT_NEAR(c->VRd[2], 456.45, Tol(456.45));
  // 3 and 4: twice one plate 250 x 10: 625.08 and 791.92 kN.
  EXPECT_NEAR(c->VRd[3], 625.08, Tol(625.08));
  EXPECT_NEAR(c->VRd[4], 791.92, Tol(791.92));
  // 5: 2 x (0.5 x 410 x 290/1.1 + 275 x 1400/sqrt3)/1000 = 552.65 kN.
  EXPECT_NEAR(c->VRd[5], 552.65, Tol(552.65));
  // 6, support side: 2 x 3 x 0.8 x 94.08 = 451.58 kN.
  EXPECT_NEAR(c->VRd[6], 451.584, Tol(451.584));
  // 7: Fb,top = 2.5 x min(55/66, 1) x 410 x 20 x 10/1250 = 136.67, Fb,oth =
  // 2.5 x 0.81061 x 410 x 200/1250 = 132.94; 75.26 < 136.67: 6 x 132.94 = 797.64 kN.
  EXPECT_NEAR(c->VRd[7], 797.64, Tol(797.64));
  // 12: column flange, the support-side bolts g = 2(90 - 50) + 7.9 = 87.9 apart:
  // e2 = (254.6 - 87.9)/2 = 83.35 gives k1 = 2.5; ab = 0.81061:
  // Fb = 188.77; 2 x 3 x 188.77 = 1132.6 kN.
  EXPECT_NEAR(c->VRd[12], 1132.64, Tol(1132.64));
  EXPECT_TRUE(SheetHolds(c, "Beam side calcs based on NCCI SN017a"));
}

TEST_F(ConnChecks, SingleBoltRowCleat) {
  auto* c = Make<TJxWebCleatConn>(WebCleat, 50);
  c->Data.Bolt.No = 1;
  c->Data.PlateWid = 90;
  c->Data.Offset = 50;
  c->Data.PlateLen = 250;
  c->Recalc();
  // Basic detailing lets one bolt through; it is in double shear: 2 x 94.08.
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_NEAR(c->VRd[1], 188.16, Tol(188.16));
  EXPECT_TRUE(SheetHolds(c, "(bolt is in double shear)"));
  // 2: e1 = 125 gives ab = 1, k1 = 2.5: 2.5 x 410 x 200/1250 = 164 kN per
  // cleat, above 1.5 x 410 x 20 x 10/1250 = 98.4 (Eq. 3.2): 2 x 98.4 = 196.8 kN.
  EXPECT_NEAR(c->VRd[2], 196.8, Tol(196.8));
  EXPECT_EQ(c->VRd[7], c->VRd[2]);
  EXPECT_TRUE(SheetHolds(c, "Hardened washers are required"));
}

// The fin plate's welds carry the plate's own yield resistance (EN 1993-1-8
// 4.5.3.2, fu of the UK NA): a >= tp fy,p beta_w gamma_M2/(sqrt2 fu) =
// 10 x 275 x 0.85 x 1.25/(1.4142 x 410) = 5.04 mm, so 7 mm fillets (throat
// 4.9) are too small and 8 mm ones (5.6) hold. On an S235 column the column
// is the weaker part (360/0.80 = 450 < 410/0.85 = 482.4): 10 x 275 x 0.80 x
// 1.25/(1.4142 x 360) = 5.40 mm.
TEST_F(ConnChecks, FinPlateWeldsAreFullStrength) {
  auto* c = Make<TJxFinPlateConn>(FinPlate, 150);
  c->Data.PlateWid = 100;
  c->Data.Offset = 60;
  c->Data.WeldSize = 7;
  c->Recalc();
  EXPECT_GT(c->FailCount, 0);
  EXPECT_TRUE(
      SummaryHolds(c, "<e>Weld throat size (7 x 0.7 = 4.9 mm) is less than the full strength throat"));
  EXPECT_TRUE(SummaryHolds(c, "(5.04mm)  <r>[EC3-1-8 4.5.3.2]"));
  EXPECT_TRUE(c->Fails());
  c->Data.WeldSize = 8;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_TRUE(SheetHolds(
      c,
      "Required throat size = 10 x 275 x 0.85 x 1.25/(<`>2 x 410) = 5.04mm; actual = 8 x 0.7 = 5.6mm  OK"));
  c->Data.SupportSecGrade = S235;
  c->Recalc();
  EXPECT_TRUE(SheetHolds(c, "Required throat size = 10 x 275 x 0.80 x 1.25/(<`>2 x 360) = 5.40mm"));
}

// One row of bolts has no pitch: 203x133x25 UB (S275: D 203.2, tw 5.7, tf 7.8,
// r 7.6) on the flange of the 254x254x73 UC, an end plate 130 x 150 x 8 with
// one pair of M20 8.8 at gauge 90, 40 below the beam's top, 100 kN. Its
// pitch, 0 or 70, changes nothing:
// 1: 2 x 0.8 x 94.08 = 150.53 kN;
// 2: e1 = 65, e2 = 30: ab = min(65/66, 1) = 0.98485, k1 = 2.11818: Fb =
//    2.11818 x 0.98485 x 410 x 20 x 8/1250 = 109.48; Fv,red 75.26 < 109.48:
//    2 x 1 x 109.48 = 218.96 kN;
// 7, the web: 0.9 x 130 x 5.7 x 275/(sqrt3 x 1000) = 105.88 kN, governing;
// 8, the flange (e2 = 82.3, k1 = 2.5; the flange runs on past the row, ab = 1):
//    2 x 2.5 x 410 x 20 x 14.2/1250 = 465.76 kN.
// (Taking the pitch, 0 gave ab = -0.25 and -116.4 kN at check 8.)
TEST_F(ConnChecks, ASingleRowEndPlateTakesNoPitch) {
  for (int pitch : {0, 70}) {
    SCOPED_TRACE(pitch);
    auto* c = Conn<TJxEndPlateConn>(EndPlate, "203x133x25 UB", Column, cnStnFlange, 100);
    c->Data.Bolt.No = 1;
    c->Data.Bolt.Diam = 20;
    c->Data.Bolt.Pitch = static_cast<std::uint16_t>(pitch);
    c->Data.PlateLen = 130;
    c->Data.PlateWid = 150;
    c->Data.PlateThk = 8;
    c->Data.Offset = 90;
    c->Data.WeldSize = 6;
    c->Data.TopCl = 40;
    c->Recalc();
    ASSERT_EQ(c->FailCount, 0);
    EXPECT_NEAR(c->VRd[1], 150.53, Tol(150.53));
    EXPECT_NEAR(c->VRd[2], 218.96, Tol(218.96));
    EXPECT_NEAR(c->VRd[8], 465.76, Tol(465.76));
    EXPECT_EQ(c->GoverningCheck(), 7);
    EXPECT_NEAR(c->VRd[0], 105.88, Tol(105.88));
    EXPECT_FALSE(c->Fails());
    // The bolts are said as counted, and one row has no pitch to say.
    EXPECT_TRUE(SheetHolds(c, "end plate <-> 2No M20 8.8 bolts in 1 row of 2, 90 mm centres (h)"));
  }
}

// The end plate's edge distance keeps its half millimetre: a 153 wide plate
// at gauge 100 leaves (153 - 100)/2 = 26.5 >= 1.2 x 22 = 26.4 mm.
TEST_F(ConnChecks, EndPlateEdgeDistanceIsNotCutToWholeMillimetres) {
  auto* c = Make<TJxEndPlateConn>(EndPlate, 200);
  c->Data.PlateWid = 153;
  c->Data.Offset = 100;
  c->Recalc();
  EXPECT_EQ(c->FailCount, 0);
  EXPECT_FLOAT_EQ(c->e2, 26.5f);
  EXPECT_TRUE(SheetHolds(c, "Check bolt edge clearance (26.5mm) >= 1.2d<\\>0</> (26.4mm)  OK"));
  // Three rows of two: six bolts.
  EXPECT_TRUE(SheetHolds(
      c, "end plate <-> 6No M20 8.8 bolts in 3 rows of 2 at 70 mm centres (v), 100 mm centres (h)"));
}

// Table 3.4: k1 of an edge bolt is the least of 2.8 e2/d0 - 1.7, 1.4 p2/d0 -
// 1.7 and 2.5, and each bolt of an end plate's row has the other beside it.
// The end plate above narrowed to 130 wide at gauge p2 = 60: e2 = 35 gives
// 2.8 x 35/22 - 1.7 = 2.755, but 1.4 x 60/22 - 1.7 = 2.11818 governs (the
// 2.5 cap taken before). ab = 0.81061 as above.
// 2: Fb = 2.11818 x 0.81061 x 410 x 20 x 10/1250 = 112.636 kN; Fv,red 75.26 <
//    112.64: 2n Fb,min = 6 x 112.636 = 675.82 kN (797.64 with k1 = 2.5).
// 8, column flange: edge (254.6 - 60)/2 = 97.3 is far, the gauge governs:
//    Fb = 2.11818 x 0.81061 x 410 x 20 x 14.2/1250 = 159.943 kN; x 6 =
//    959.66 kN (1132.64 with k1 = 2.5).
TEST_F(ConnChecks, EndPlateBearingTakesTheOtherBoltOfTheRow) {
  auto* c = Make<TJxEndPlateConn>(EndPlate, 250);
  c->Data.PlateWid = 130;
  c->Data.Offset = 60;
  c->Data.WeldSize = 6;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_NEAR(c->VRd[2], 675.82, Tol(675.82));
  EXPECT_NEAR(c->VRd[8], 959.66, Tol(959.66));
  EXPECT_TRUE(SheetHolds(c,
                         "  k<\\>1</> = 1.4p<\\>2</>/d<\\>0</> - 1.7 = 1.4 x 60/22 - 1.7 = 2.12 < "
                         "2.8e<\\>2</>/d<\\>0</> - 1.7 = 2.8 x 35/22 - 1.7 = 2.75  <r>[EC3-1-8 Table 3.4]"));
  EXPECT_TRUE(SheetHolds(c,
                         "  k<\\>1</> = 1.4 x 60/22 - 1.7 = 2.12 (the row's other bolt is nearer than the "
                         "flange's edge); <*>a<-> = 70/(3 x 22) - 0.25 = 0.811"));
}

// A fin plate welded to a web: the web resists the plate's moment V z with
// t_w h_p^2 f_u/6 at its ultimate strength, so by gamma_M2 = 1.25. On the web
// of the 254x254x73 UC (t_w 8.6, fu 410), z = 60: 8.6 x 250^2 x 410/(6 x 60 x
// 1.25 x 1000) = 489.72 kN (612.15 without gamma_M2).
TEST_F(ConnChecks, FinPlateOnAWebTakesGammaM2) {
  auto* c = ConnOfThreeRows<TJxFinPlateConn>(FinPlate, Beam, Column, cnStnWeb, 150);
  c->Data.PlateWid = 100;
  c->Data.Offset = 60;
  c->Data.WeldSize = 8;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_NEAR(c->VRd[12], 489.72, Tol(489.72));
  EXPECT_TRUE(SheetHolds(c, "/(6 x 60 x 1.25 x 1000) = 490 kN OK"));
}

// The ductility rule lets the column flange stand for a thick end plate when
// the flange is thin enough, by its own yield strength: t_f,c <= (d/2.8)
// sqrt(fub/fy,c). A 15 mm plate is beyond (20/2.8) sqrt(800/275) = 12.18 mm;
// the 203x203x46 UC's flange (tf 11.0) is within 12.18 mm in S275, but in
// S355 the limit is (20/2.8) sqrt(800/355) = 10.72 mm < 11.0: not ductile.
TEST_F(ConnChecks, EndPlateDuctilityTakesTheColumnFlangesOwnYield) {
  TBaseConnect* last = nullptr;
  for (TStlGrade g : {S275, S355}) {
    SCOPED_TRACE(g);
    auto* c = ConnOfThreeRows<TJxEndPlateConn>(EndPlate, Beam, "203x203x46 UC", cnStnFlange, 150);
    c->Data.PlateWid = 150;
    c->Data.Offset = 90;
    c->Data.PlateThk = 15;
    c->Data.SupportSecGrade = g;
    c->Recalc();
    ASSERT_EQ(c->FailCount, 0);
    EXPECT_EQ(c->DuctilityCheckOK, g == S275);
    EXPECT_EQ(c->Fails(), g == S355);
    last = c;
  }
  EXPECT_TRUE(
      SheetHolds(last,
                 "  Check column flange, t<\\>f,c</> (11.0mm) <= (d/2.8)<`>(f<\\>ub</>/f<\\>y,c</>) = "
                 "(20/2.8) x <`>(800/355) = 10.7mm, or plate thickness, t<\\>p</> (15mm) <= 12.2mm "
                 "<e>FAIL<->"));
}

}  // namespace
