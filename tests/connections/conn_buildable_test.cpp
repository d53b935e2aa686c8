// Geometry that cannot be built is refused before any resistance, with the
// dimension that cannot be met on both sheets and "!!! " in the caption:
// a plate or cleat past the bottom notch or into the supporting beam's
// bottom flange, a beam wider than the clear depth between a column's
// flanges framed into its web, washers that foul a weld or an angle's root,
// and bolts through the face of a closed hollow section.
//
// Sections (S275): 457x191x67 UB D 453.4, B 189.9, tw 8.5, tf 12.7, r 10.2;
// 406x178x60 UB D 406.4, B 177.9, tw 7.9, tf 12.8, r 10.2; 203x203x46 UC
// D 203.2, B 203.6, tf 11.0, r 10.2; 254x254x73 UC B 254.6, tf 14.2;
// 200x200x10.0 SHS. M20 bolts: d0 22, washer 37 mm.

#include <functional>

#include "conn_test_support.h"

using namespace conntest;

namespace {

class ConnBuildable : public ConnFixture {
protected:
  TJxFinPlateConn* Fin(const std::string& Beam, const std::string& Support, TConnTo To) {
    auto* c = ConnOfThreeRows<TJxFinPlateConn>(FinPlate, Beam, Support, To, 100);
    c->Data.PlateWid = 100;
    c->Data.Offset = 60;
    return c;
  }
  TJxEndPlateConn* End(const std::string& Beam, const std::string& Support, TConnTo To, int Width,
                       int Gauge) {
    auto* c = ConnOfThreeRows<TJxEndPlateConn>(EndPlate, Beam, Support, To, 100);
    c->Data.PlateWid = Width;
    c->Data.Offset = Gauge;
    return c;
  }
  TJxWebCleatConn* Cleats(int z, int EndCl) {
    auto* c = ConnOfThreeRows<TJxWebCleatConn>(WebCleat, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 100);
    c->Data.PlateWid = 90;
    c->Data.PlateThk = 10;
    c->Data.Offset = z;
    c->Data.EndCl = EndCl;
    return c;
  }
};

// 457x191x67 UB into the web of a 406x178x60 UB, the plate 300 long, its top
// 110 below the beam's top: it ends 410 down. The bottom notch is
// trunc(453.4 - 406.4 + 2 + 12.8 + 10.2) = 72 deep, so the web ends 453.4 -
// 72 = 381.4 down; the supporting beam's bottom flange, its root 10 mm from its web,
// reaches 12.8 + 10.2 - sqrt(10.2^2 - 0.2^2) = 12.80 up from the bottom:
// its inner face is 406.4 - 12.8 = 393.6 down.
TEST_F(ConnBuildable, APlatePastTheBottomNotchOrTheSupportingFlange) {
  const std::function<TBaseConnect*()> kinds[] = {
      [&] { return End("457x191x67 UB", "406x178x60 UB", cnBeamWeb, 150, 90); },
      [&] { return Fin("457x191x67 UB", "406x178x60 UB", cnBeamWeb); },
  };
  for (const auto& make : kinds) {
    TBaseConnect* c = make();
    SCOPED_TRACE(c->ItemName());
    c->Data.TopCl = 110;
    c->Data.PlateLen = 300;
    c->Recalc();
    EXPECT_EQ(c->Data.NDB, 72);
    ExpectRefused(c,
                  "Plate/cleat (110 to 410mm below the beam's top) runs into the bottom notch, which starts "
                  "381.4mm below the beam's top");
    ExpectRefused(c,
                  "Plate/cleat (110 to 410mm below the beam's top) runs into the supporting beam's bottom "
                  "flange, whose inner face is 393.6mm below the top");
  }
  // Raised 40 mm it ends at 370 mm, above both: it is built.
  auto* ok = Fin("457x191x67 UB", "406x178x60 UB", cnBeamWeb);
  ok->Data.TopCl = 70;
  ok->Data.PlateLen = 300;
  ok->Recalc();
  EXPECT_FALSE(SummaryHolds(ok, "runs into"));
}

// A plate that starts above the top notch's edge, or, where the beam is not
// notched, within its top flange and root (12.8 + 10.2 = 23 mm).
TEST_F(ConnBuildable, APlateAboveTheWebItIsOn) {
  auto* c = Fin("406x178x60 UB", "457x191x67 UB", cnBeamWeb);
  c->Data.NDT = 60;
  c->Data.TopCl = 40;
  ExpectRefused(c,
                "Plate/cleat (40 to 290mm below the beam's top) starts in the top notch, which is 60mm deep");
  auto* f = Fin("406x178x60 UB", "254x254x73 UC", cnStnFlange);
  f->Data.TopCl = 20;
  ExpectRefused(
      f,
      "Plate/cleat (20 to 270mm below the beam's top) runs into the beam's top flange and root, which "
      "reach 23mm down");
}

// 457x191x67 UB (B 189.9) into the web of a 203x203x46 UC: between its
// flanges, clear of their roots at the 10 mm gap, 203.2 - 2 x (11.0 + 10.2 -
// sqrt(10.2^2 - 0.2^2)) = 203.2 - 2 x 11.00 = 181.2 mm.
TEST_F(ConnBuildable, ABeamWiderThanTheColumnsClearDepth) {
  auto* c = Fin("457x191x67 UB", "203x203x46 UC", cnStnWeb);
  ExpectRefused(
      c,
      "Beam flange (189.9mm wide) cannot pass between the column's flanges (181.2mm clear 10mm from "
      "the web)");
  // The 406x178x60 UB (B 177.9) passes between them.
  auto* ok = Fin("406x178x60 UB", "203x203x46 UC", cnStnWeb);
  ok->Recalc();
  EXPECT_FALSE(SummaryHolds(ok, "cannot pass between"));
}

// End plate: the washers either side of the web and its two welds need a
// gauge of ceil(tw + 2s + dw) = ceil(7.9 + 2 x 8 + 37) = 61 mm; 55 (above
// 2.4 d0 = 52.8) puts them on the welds.
TEST_F(ConnBuildable, EndPlateWashersOnTheWebWelds) {
  auto* c = End("406x178x60 UB", "254x254x73 UC", cnStnFlange, 120, 55);
  ExpectRefused(c,
                "Bolt gauge (55mm) puts the washers on the web welds: it must be at least t<\\>w</> + 2s + "
                "d<\\>w</> = 7.9 + 2 x 8 + 37 = 61mm");
  auto* ok = End("406x178x60 UB", "254x254x73 UC", cnStnFlange, 120, 61);
  ok->Recalc();
  EXPECT_FALSE(SummaryHolds(ok, "washers"));
}

// 90x90x10 cleats (root radius 11): bolts z from the heel need z >= t + r1 +
// dw/2 = 10 + 11 + 18.5 = 39.5 mm. The beam end 3 mm from the support keeps
// the web's edge distance 30 - 3 = 27 >= 26.4 out of the way.
TEST_F(ConnBuildable, CleatWashersOnTheAnglesRoot) {
  ExpectRefused(
      Cleats(30, 3),
      "Bolts 30mm from the heel put the washers on the angle's root: z must be at least t + r<\\>1</> "
      "+ d<\\>w</>/2 = 10 + 11 + 18.5 = 39.5mm");
  auto* ok = Cleats(40, 10);
  ok->Recalc();
  EXPECT_FALSE(SummaryHolds(ok, "washers"));
}

// A fin plate's bolt line must leave the washer clear of the plate's weld to
// the support: z >= s + dw/2 = 8 + 18.5 = 26.5 mm.
TEST_F(ConnBuildable, FinPlateWashersOnThePlatesWeld) {
  auto* c = Fin("406x178x60 UB", "254x254x73 UC", cnStnFlange);
  c->Data.Offset = 26;
  c->Data.EndCl = 0;
  ExpectRefused(
      c,
      "Bolt line 26mm from the support puts the washers on the plate's weld: z must be at least s + "
      "d<\\>w</>/2 = 8 + 18.5 = 26.5mm");
}

// No nut can be put inside a closed hollow section: end plates and cleats
// bolted to its face are refused; a fin plate, welded to it, is not.
TEST_F(ConnBuildable, BoltsThroughAHollowSectionsFace) {
  const std::string reason =
      "Bolts cannot be fitted through the face of a closed hollow section: no nut can be placed inside it, "
      "and "
      "its face is not checked here";
  ExpectRefused(End("406x178x60 UB", "200x200x10.0 SHS", cnStnFlange, 200, 150), reason);
  auto* cl =
      ConnOfThreeRows<TJxWebCleatConn>(WebCleat, "406x178x60 UB", "200x200x10.0 SHS", cnStnFlange, 100);
  cl->Data.PlateWid = 90;
  cl->Data.Offset = 50;
  ExpectRefused(cl, reason);
  auto* f = Fin("406x178x60 UB", "200x200x10.0 SHS", cnStnFlange);
  f->Recalc();
  EXPECT_FALSE(SummaryHolds(f, "hollow section"));
}

}  // namespace
