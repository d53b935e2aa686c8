// An upward reaction is carried by the same bolts and plates as a downward
// one: every connection is checked on its magnitude, and its sheets say that
// it is upward. A load typed or read from a file with a minus sign is read
// the same way.
//
// The fin plate: 406x178x60 UB (S275: D 406.4, tw 7.9, tf 12.8) on the flange
// of a 254x254x73 UC (S275), plate 250 x 100 x 8, three M20 8.8 (d0 = 22) at
// p1 = 70 on a bolt line z = 50 from the support, 50 below the beam's top,
// the beam end 10 from the support. The beam web in bearing governs (NCCI
// SN017a with EN 1993-1-8 Table 3.4, fu,b1 = 410):
//   beta = 6z/(n(n+1)p1) = 300/840 = 0.35714, n beta = 1.0714;
//   e1,b = 55 + 50 = 105, e2,b = 50 - 10 = 40;
//   vertical: ab = min(105/66, 70/66 - 0.25, 1) = 0.81061, k1 = 2.5:
//     Fb,ver = 2.5 x 0.81061 x 410 x 20 x 7.9/1250 = 105.02 kN;
//   horizontal: ab = min(40/66, 800/410, 1) = 0.60606, k1 = min(1.4 x 70/22
//     - 1.7, 2.8 x 105/22 - 1.7, 2.5) = 2.5: Fb,hor = 78.52 kN;
//   VRd,8 = 3/sqrt((1/105.02)^2 + (1.0714/78.52)^2) = 180.30 kN.
// The other checks stand higher: bolts 3 x 94.08/sqrt(1 + 1.0714^2) =
// 192.58 kN, plate in bearing 209.7 kN, block shear 236.0 kN.

#include <cmath>

#include "conn_test_support.h"
#include "model/kq_xml.h"

using namespace conntest;

namespace {

constexpr double VRd8 = 180.30;

class ConnUpward : public ConnFixture {
protected:
  TJxFinPlateConn* Fin(float Load) {
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, Load);
    ThreeRowsOfM20(c);
    c->Data.PlateThk = 8;
    c->Data.PlateWid = 100;
    c->Data.Offset = 50;
    return c;
  }
};

// |VEd| = 279.75 kN > VRd,8 = 180.30 kN: FAIL, though -279.75 < 180.30.
TEST_F(ConnUpward, AnUpwardLoadIsCheckedOnItsMagnitude) {
  auto* c = Fin(-279.75f);
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_FLOAT_EQ(c->FactLoad, 279.75f);
  EXPECT_TRUE(c->Upward);
  EXPECT_EQ(c->GoverningCheck(), 8);
  EXPECT_NEAR(c->VRd[0], VRd8, VRd8 * 5e-4);
  EXPECT_TRUE(c->Fails());
  EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u) << c->GetCaption();
  EXPECT_TRUE(SheetHolds(
      c, "Critical design check: 8 - Beam web in bearing: Connection resistance = 180kN <e>FAIL<->"));
  // The load line is there, with its direction, on both sheets and in the summary.
  EXPECT_TRUE(SheetHolds(c, "Factored load at support = 280 kN upward (checked on its magnitude)"));
  EXPECT_TRUE(SummaryHolds(c, "Factored load at support = 280 kN upward"));
  EXPECT_TRUE(SummaryListHolds(c, "Factored load carried by connection = 279.8 kN upward"));
  EXPECT_TRUE(SummaryListHolds(c, "<!>Connection resistance: 180kN  <e> FAIL"));
  // Downward, the same magnitude reads the same, without the word.
  auto* down = Fin(279.75f);
  down->Recalc();
  EXPECT_FALSE(down->Upward);
  EXPECT_FLOAT_EQ(down->VRd[0], c->VRd[0]);
  EXPECT_TRUE(down->Fails());
  EXPECT_FALSE(SheetHolds(down, "upward"));
  // 150 kN either way is within 180.30 kN and passes.
  for (float load : {150.0f, -150.0f}) {
    auto* ok = Fin(load);
    ok->Recalc();
    EXPECT_FALSE(ok->Fails()) << load;
  }
}

// 406x178x60 UB S275, span 6 m, 5 kN/m permanent and a permanent 600 kN at
// 3 m left of R1: the beam lifts off R2. The connection at R2 checks the
// magnitude of the beam's least design reaction there (EN 1990 6.10): the
// UDL's 15 kN holds the end down (gamma_G,inf = 1.0), the cantilever's
// 600 x 3/6 = 300 kN lifts it (gamma_G,sup = 1.35): 15 - 405 = -390 kN.
TEST_F(ConnUpward, AnUpwardReactionOfTheSupportedBeam) {
  TBeam* beam = SteelBeam(6, {Rec('U', duDead, "Slab", "5"), Rec('P', duDead, "Tip", "600", "-3")},
                          "406x178x60 UB", S275);
  std::string ref = "#" + std::to_string(beam->Id()) + "R2";
  const float r2 = ReactionRefValue(ref);
  // Unfactored, R2 = (5 x 6 x 3 - 600 x 3)/6 = -285 kN: upward under any factors.
  ASSERT_LT(r2, -VRd8);
  auto* c = Fin(0);
  c->Data.BeamNo = beam->Id();
  c->Data.ReactNo = 2;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_NEAR(c->FactLoad, 390, 390 * 1e-5);
  EXPECT_FLOAT_EQ(c->BeamDown, r2);
  EXPECT_TRUE(c->Upward);
  EXPECT_NEAR(c->VRd[0], VRd8, VRd8 * 5e-4);
  EXPECT_TRUE(c->Fails());
  EXPECT_TRUE(SheetHolds(c, "upward (checked on its magnitude)"));
  EXPECT_EQ(c->PrjMgrLine().rfind("!! ", 0), 0u) << c->PrjMgrLine();
}

// A project file's ConnLoad of -279.75 is read as an upward load of 279.75 kN
// and written back as it was read.
TEST_F(ConnUpward, AFilesNegativeLoadIsReadTheSameWay) {
  auto* c = Fin(150);
  c->Recalc();
  ASSERT_FALSE(c->Fails());
  TKqXML doc("TEST");
  TXmlNode node = doc.Root().NodeNew("ITEM_1");
  c->XMLSaveToNode(node);
  node.SetAttribute("ConnLoad", "-279.750");
  auto* read = dynamic_cast<TBaseConnect*>(ItemListInstance().CreateItem(FinPlate));
  ASSERT_NE(read, nullptr);
  read->XMLReadFromNode(node);
  read->Recalc();
  EXPECT_FLOAT_EQ(read->FactLoad, 279.75f);
  EXPECT_TRUE(read->Upward);
  EXPECT_TRUE(read->Fails());
  TXmlNode again = doc.Root().NodeNew("ITEM_2");
  read->XMLSaveToNode(again);
  EXPECT_EQ(again.ReadAttributeString("ConnLoad", ""), "-279.750");
}

}  // namespace
