// Bolt positions held against EN 1993-1-8 Table 3.3 before any resistance:
// in the connected plate, in the supported beam's web (to its end and to the
// edges its notches leave) and in the supporting member. M20 bolts in 22 mm
// holes: e1, e2 >= 1.2 x 22 = 26.4 mm; p2 >= 2.4 x 22 = 52.8 mm. The table's
// maxima hold only for compression members and members exposed to the
// weather, which a beam's end connection inside a building is not. Cleats
// carry their bolts z from the heel on both legs, so the support-side lines
// stand g = 2z + tw apart (tw of the supported beam).
//
// Sections (S275): 406x178x60 UB D 406.4, tw 7.9, tf 12.8, r 10.2, d 360.4;
// 356x171x51 UB D 355, tw 7.4, tf 11.5, r 10.2, d 311.6; 457x191x67 UB D 453.4,
// B 189.9, tw 8.5, tf 12.7, r 10.2, d 407.6; 254x254x73 UC B 254.6, tw 8.6,
// tf 14.2, d 200.3; 152x152x23 UC B 152.2, tw 5.8, tf 6.8.

#include <functional>

#include "conn_test_support.h"

using namespace conntest;

namespace {

constexpr const char* Table33 = " <r>[EC3-1-8 Table 3.3]";

class ConnBoltPositions : public ConnFixture {
protected:
  TJxFinPlateConn* Fin(int z, int EndCl) {
    auto* c = ConnOfThreeRows<TJxFinPlateConn>(FinPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 40);
    c->Data.PlateWid = 100;
    c->Data.Offset = z;
    c->Data.EndCl = EndCl;
    return c;
  }
  // The same fin plate (z 60, gap 10) into the web of a supporting beam, the
  // plate TopCl below the top of the supported beam, which is notched to fit.
  struct Notches {
    int top = 0, bottom = 0;
  };
  TJxFinPlateConn* FinIntoBeamWeb(const std::string& Support, Notches Notch, int TopCl) {
    auto* c = Fin(60, 10);
    c->Data.ConnTo = cnBeamWeb;
    c->Data.SupportSecName = Support;
    c->Data.NDT = Notch.top;
    c->Data.NDB = Notch.bottom;
    c->Data.TopCl = TopCl;
    return c;
  }
  TJxWebCleatConn* Cleats(const std::string& Beam, const std::string& Column, int Leg, int z, int EndCl) {
    auto* c = ConnOfThreeRows<TJxWebCleatConn>(WebCleat, Beam, Column, cnStnFlange, 150);
    c->Data.PlateWid = Leg;
    c->Data.Offset = z;
    c->Data.EndCl = EndCl;
    return c;
  }
  TJxEndPlateConn* EndPlate_(TConnTo To, const std::string& Beam, const std::string& Column, int Width,
                             int Gauge) {
    auto* c = ConnOfThreeRows<TJxEndPlateConn>(EndPlate, Beam, Column, To, 150);
    c->Data.PlateWid = Width;
    c->Data.Offset = Gauge;
    return c;
  }
};

TEST_F(ConnBoltPositions, GeometryThatBreaksAMinimumIsRefused) {
  struct Case {
    const char* what;
    std::function<TBaseConnect*()> make;
    const char* reason;
  };
  const Case cases[] = {
      // The bolt line 20 from the support, the beam end 10 from it: 20 - 10 = 10.
      {"fin plate, z 20, gap 10", [&] { return Fin(20, 10); },
       "Beam web edge distance e<\\>2</> to the beam end = 10 mm < 1.2d<\\>0</> = 26.4 mm FAIL"},
      // z 40, gap 50: the bolts stand 10 mm beyond the beam end.
      {"fin plate, z 40, gap 50", [&] { return Fin(40, 50); },
       "Beam web edge distance e<\\>2</> to the beam end = -10 mm < 1.2d<\\>0</> = 26.4 mm FAIL"},
      // 90x90x10 cleats, z 60, gap 70: -10. (Cleat toe 90 - 60 = 30, gauge
      // 2 x 60 + 7.9 = 127.9 and flange edge (254.6 - 127.9)/2 = 63.35 pass.)
      {"cleats, z 60, gap 70", [&] { return Cleats("406x178x60 UB", "254x254x73 UC", 90, 60, 70); },
       "Beam web edge distance e<\\>2</> to the beam end = -10 mm < 1.2d<\\>0</> = 26.4 mm FAIL"},
      // 100x100x10 cleats, z 60, on the flange of a 152x152x23 UC: support-side
      // gauge g = 2 x 60 + 7.4 = 127.4; edge (152.2 - 127.4)/2 = 12.4.
      {"cleats on a narrow flange", [&] { return Cleats("356x171x51 UB", "152x152x23 UC", 100, 60, 10); },
       "Column flange edge distance e<\\>2</> = 12.4 mm < 1.2d<\\>0</> = 26.4 mm FAIL"},
      // 250 x 200 x 10 end plate, gauge 140, on the flange of a 152x152x23 UC:
      // (152.2 - 140)/2 = 6.1.
      {"end plate, gauge 140 on a narrow flange",
       [&] { return EndPlate_(cnStnFlange, "356x171x51 UB", "152x152x23 UC", 200, 140); },
       "Column flange edge distance e<\\>2</> = 6.1 mm < 1.2d<\\>0</> = 26.4 mm FAIL"},
      // Gauge 170 in a 230 wide plate (plate edge 30): the bolts miss the
      // flange, (152.2 - 170)/2 = -8.9.
      {"end plate, gauge 170 off the flange",
       [&] { return EndPlate_(cnStnFlange, "356x171x51 UB", "152x152x23 UC", 230, 170); },
       "Column flange edge distance e<\\>2</> = -8.9 mm < 1.2d<\\>0</> = 26.4 mm FAIL"},
      // Through a column web: gauges of 20 and 0 against 2.4 x 22 = 52.8.
      {"end plate, gauge 20 on a column web",
       [&] { return EndPlate_(cnStnWeb, "406x178x60 UB", "254x254x73 UC", 150, 20); },
       "Gauge p<\\>2</> of the bolt lines = 20 mm < 2.4d<\\>0</> = 52.8 mm FAIL"},
      {"end plate, gauge 0 on a column web",
       [&] { return EndPlate_(cnStnWeb, "406x178x60 UB", "254x254x73 UC", 150, 0); },
       "Gauge p<\\>2</> of the bolt lines = 0 mm < 2.4d<\\>0</> = 52.8 mm FAIL"},
      // Into the web of a 457x191x67 UB, notched 60 deep at the top with the
      // plate 30 below the beam's top: e1 = (250 - 140)/2 = 55, to the notch
      // 55 + 30 - 60 = 25.
      {"fin plate below a deep top notch", [&] { return FinIntoBeamWeb("457x191x67 UB", {.top = 60}, 30); },
       "Beam web end distance e<\\>1</> to the top notch = 25 mm < 1.2d<\\>0</> = 26.4 mm FAIL"},
      // Into the web of a 356x171x51 UB, notched 120 at the bottom, the plate 80
      // below the top: lowest bolt 80 + 250 - 55 = 275 down; the web ends at
      // 406.4 - 120 = 286.4; 286.4 - 275 = 11.4.
      {"fin plate above a deep bottom notch",
       [&] { return FinIntoBeamWeb("356x171x51 UB", {.bottom = 120}, 80); },
       "Beam web end distance e<\\>1</> to the bottom notch = 11.4 mm < 1.2d<\\>0</> = 26.4 mm FAIL"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ExpectRefused(k.make(), k.reason + std::string(Table33));
  }
}

// No maximum spacing is imposed: a fin plate pitch of 120 (above 14 x 7.9 =
// 110.6) and an end plate gauge of 140 into the 8.6 mm web of a 254x254x73 UC
// (above 14 x 8.6 = 120.4) are built every day inside buildings.
TEST_F(ConnBoltPositions, SpacingsHaveNoMaximumInsideABuilding) {
  // Three rows at 120 in a 340 plate leave e1 = (340 - 240)/2 = 50; 30 + 340
  // stays clear of both roots (12.8 + 10.2 = 23 <= 30, 370 <= 406.4 - 23 =
  // 383.4) and within d = 360.4.
  auto* f = Fin(60, 10);
  f->Data.Bolt.Pitch = 120;
  f->Data.PlateLen = 340;
  f->Data.TopCl = 30;
  // A 200 wide plate leaves (200 - 140)/2 = 30 >= 26.4 to its edges.
  auto* e = EndPlate_(cnStnWeb, "406x178x60 UB", "254x254x73 UC", 200, 140);
  for (TBaseConnect* c : {static_cast<TBaseConnect*>(f), static_cast<TBaseConnect*>(e)}) {
    c->Recalc();
    EXPECT_EQ(c->FailCount, 0);
    EXPECT_FALSE(SheetHolds(c, "min(14t, 200mm)"));
  }
}

// What passes is shown checked on the detailed sheet.
TEST_F(ConnBoltPositions, DistancesThatPassAreShown) {
  auto* f = Fin(60, 10);
  f->Recalc();
  ASSERT_EQ(f->FailCount, 0);
  // 60 - 10 = 50 to the beam end.
  EXPECT_TRUE(SheetHolds(f,
                         "Check beam web edge distance e<\\>2</> to the beam end (50mm) >= 1.2d<\\>0</> "
                         "(26.4mm)  OK" +
                             std::string(Table33)));
  // 90x90x10 cleats, z 50, on the flange of a 254x254x73 UC: gauge 2 x 50 +
  // 7.9 = 107.9.
  auto* c = Cleats("406x178x60 UB", "254x254x73 UC", 90, 50, 10);
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_TRUE(SheetHolds(c,
                         "Check gauge p<\\>2</> of the support-side bolt lines (107.9mm) >= 2.4d<\\>0</> "
                         "(52.8mm)  OK" +
                             std::string(Table33)));
}

// Support-side cleat bolts stand g = 2z + tw apart, so on a column flange
// their edge distance is (B - g)/2, not (B - z)/2. 90x90x10 cleats, z 40,
// 356x171x51 UB on a 152x152x23 UC flange: g = 2 x 40 + 7.4 = 87.4,
// e2 = (152.2 - 87.4)/2 = 32.4.
TEST_F(ConnBoltPositions, CleatBoltsOnAColumnFlangeTakeTheirOwnGauge) {
  auto* c = Cleats("356x171x51 UB", "152x152x23 UC", 90, 40, 10);
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_NEAR(c->FlangeEdgeDistance(), 32.4, 1e-3);
  EXPECT_TRUE(
      SheetHolds(c, "Check column flange edge distance e<\\>2</> (32.4mm) >= 1.2d<\\>0</> (26.4mm)  OK" +
                        std::string(Table33)));
  // Check 12, SN014a 5 with Table 3.4: k1 = 2.8 x 32.4/22 - 1.7 = 2.42364;
  // ab = 70/66 - 0.25 = 0.81061; Fb = 2.42364 x 0.81061 x 410 x 20 x 6.8/1250
  // = 87.638 kN; 2 x 3 x 87.638 = 525.83 kN (within 0.05 %). (With (B - z)/2 =
  // 56.1, k1 would be 2.5 and 542.39 kN.)
  EXPECT_NEAR(c->VRd[12], 525.83, 525.83 * 5e-4);
  EXPECT_TRUE(
      SheetHolds(c, "  k<\\>1</> = 2.8 x 32.4/22 - 1.7 = 2.42; <*>a<-> = 70/(3 x 22) - 0.25 = 0.811"));
}

}  // namespace
