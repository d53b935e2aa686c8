// What fails a connection: every FAIL on its sheet, a check whose resistance
// is not positive, and sizes of 0 read from a file. A failed connection shows
// "!!! " in its caption, "!! " in the project manager and FAIL (or
// "Connection design unsuitable") in the project summary.
//
// Sections and bolts as in the check tests: 406x178x60 UB (S275: D 406.4,
// tw 7.9, tf 12.8) on the flange of a 254x254x73 UC (S275: B 254.6, tf 14.2),
// three rows of M20 8.8 (d0 22) at 70 in a connector 250 long and 10 thick,
// 50 below the beam's top, 10 from the beam end to the support.

#include <cmath>

#include "conn_test_support.h"
#include "model/kq_xml.h"

using namespace conntest;

namespace {

constexpr const char* Beam = "406x178x60 UB";
constexpr const char* Column = "254x254x73 UC";

class ConnVerdict : public ConnFixture {
protected:
  // Each kind between the two members, the connector Width wide with its bolt
  // line (or gauge) at Offset.
  template <class T>
  T* Make(TItemTypes Kind, float Load, int Width, int Offset) {
    auto* c = Conn<T>(Kind, Beam, Column, cnStnFlange, Load);
    ThreeRowsOfM20(c);
    c->Data.PlateWid = Width;
    c->Data.Offset = Offset;
    return c;
  }
  TJxEndPlateConn* End(float Load) { return Make<TJxEndPlateConn>(EndPlate, Load, 150, 90); }
  TJxFinPlateConn* Fin(float Load) { return Make<TJxFinPlateConn>(FinPlate, Load, 100, 60); }
  TJxWebCleatConn* Cleats(float Load) { return Make<TJxWebCleatConn>(WebCleat, Load, 90, 50); }
  static void ExpectFailed(TBaseConnect* c) {
    EXPECT_TRUE(c->Fails());
    EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u) << c->GetCaption();
    EXPECT_EQ(c->PrjMgrLine().rfind("!! ", 0), 0u) << c->PrjMgrLine();
  }
};

// The fin plate of the check tests at 150 kN: its bolts govern (3 x 94.08/
// sqrt(1 + (3 x 0.42857)^2) = 173.28 kN), so the ductility rule (SN017a 16:
// VRd < min(VRd,1, VRd,7)) is not met, though 150 < 173.28.
TEST_F(ConnVerdict, AFinPlateThatIsNotDuctileFails) {
  auto* c = Fin(150);
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  ASSERT_EQ(c->GoverningCheck(), 1);
  ASSERT_NEAR(c->VRd[0], 173.28, 173.28 * 5e-4);
  EXPECT_TRUE(SheetHolds(c, "Ductility check:  <e>FAIL<->"));
  ExpectFailed(c);
  EXPECT_TRUE(SummaryListHolds(c, "<!>Connection resistance: 173kN  <e> FAIL"));
  EXPECT_TRUE(SummaryListHolds(c, "<!>Consider 250mm long S275 10mm fin plate with 3 M20 bolts at 70 c/s"));
}

// Whether the last line of Lines that gives a verdict gives FAIL.
bool LastVerdictFails(const platform::TStringList& Lines) {
  const std::vector<std::string>& l = Lines.Lines();
  for (auto it = l.rbegin(); it != l.rend(); ++it) {
    if (it->find("FAIL") != std::string::npos) return true;
    const std::size_t ok = it->rfind(" OK");
    if (ok != std::string::npos && (ok + 3 == it->size() || (*it)[ok + 3] == ' ')) return false;
  }
  ADD_FAILURE() << "no verdict line";
  return false;
}

// Both sheets end on the connection's verdict: the fin plate above reads
// "Connection resistance = 173kN OK" on its critical check, and the ductility
// rule that fails it follows on both sheets; one that passes ends OK.
TEST_F(ConnVerdict, EverySheetEndsOnTheConnectionsVerdict) {
  auto* fails = Fin(150);
  auto* passes = End(250);
  for (TBaseConnect* c : {static_cast<TBaseConnect*>(fails), static_cast<TBaseConnect*>(passes)}) {
    SCOPED_TRACE(c->ItemName());
    c->Data.Notes.Add("Site to confirm the bolt grade");
    c->Recalc();
    ASSERT_EQ(c->FailCount, 0);
    EXPECT_EQ(LastVerdictFails(c->PrintLines), c->Fails());
    EXPECT_EQ(LastVerdictFails(c->DispLines), c->Fails());
  }
  EXPECT_TRUE(fails->Fails());
  EXPECT_FALSE(passes->Fails());
  EXPECT_TRUE(SummaryHolds(fails, "Ductility check:  <e>FAIL<->"));
}

// A 15 mm end plate on the 14.2 mm column flange: both are thicker than
// (d/2.8) sqrt(fub/fy,p) = (20/2.8) sqrt(800/275) = 12.18 mm (SN014a 12), so
// the plate is not ductile; its resistances stand above the 250 kN load (the
// beam web governs at 0.9 x 250 x 7.9 x 275/(sqrt3 x 1000) = 282.22 kN).
TEST_F(ConnVerdict, AnEndPlateThatIsNotDuctileFails) {
  auto* c = End(250);
  c->Data.PlateThk = 15;
  c->Recalc();
  ASSERT_EQ(c->FailCount, 0);
  EXPECT_NEAR(c->VRd[0], 282.22, 282.22 * 5e-4);
  EXPECT_FALSE(c->DuctilityCheckOK);
  ExpectFailed(c);
  EXPECT_TRUE(SummaryListHolds(c, "<!>Connection resistance: 282kN  <e> FAIL"));
}

// An end plate whose check n came out as Value (a supporting member that
// gives no bearing, a plate of no thickness).
class ForcedEndPlate : public TJxEndPlateConn {
public:
  using TJxEndPlateConn::TJxEndPlateConn;
  int n = 8;
  float Value = -200;
  void CheckAll() override {
    TJxEndPlateConn::CheckAll();
    VRd[static_cast<std::size_t>(n)] = Value;
  }
};

// A resistance that is not positive is a failure and governs; a check the
// kind does not make (0 and never run) still does not.
TEST_F(ConnVerdict, AResistanceThatIsNotPositiveGoverns) {
  struct Case {
    int n;
    float value;
    const char* critical;
  };
  const Case cases[] = {
      {8, -200,
       "Critical design check: 8 - Supporting member (column flange) in bearing: Connection resistance = "
       "-200.0kN <e>FAIL<->"},
      {3, 0,
       "Critical design check: 3 - End plate in shear (gross section): Connection resistance = 0.0kN "
       "<e>FAIL<->"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    auto c = MakeItem<ForcedEndPlate>(EndPlate, 0, 0, woConn);
    c->Data.Assign(End(250)->Data);
    c->n = k.n;
    c->Value = k.value;
    c->Recalc();
    ASSERT_EQ(c->FailCount, 0);
    EXPECT_EQ(c->GoverningCheck(), k.n);
    EXPECT_EQ(c->VRd[0], k.value);
    EXPECT_TRUE(SummaryHolds(c.get(), k.critical));
    EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u);
    EXPECT_TRUE(SummaryListHolds(c.get(), "<!><e>Connection design unsuitable"));
    // Checks 9 to 13 are no end plate's: they are not in the table.
    EXPECT_FALSE(SheetHolds(c.get(), "V<\\>Rd,9</>"));
  }
}

// A file may hold sizes of 0: no thickness of cleat and no bolt diameter are
// incomplete data, refused, never passed. (At 100 kN the 90x90x10 cleats pass
// every check: the smallest, the web in bearing, is 180 kN.)
TEST_F(ConnVerdict, SizesOfNothingFromAFileAreRefused) {
  struct Case {
    const char* what;
    TBaseConnect* item;
    const char* attribute;
    const char* reason;
  };
  const Case cases[] = {
      {"cleat thickness", Cleats(100), "PlateCleatThk", "Cleat thickness not entered"},
      {"cleat bolts", Cleats(100), "BoltDiam", "Bolt diameter not entered"},
      {"fin plate bolts", Fin(100), "BoltDiam", "Bolt diameter not entered"},
      {"end plate bolts", End(100), "BoltDiam", "Bolt diameter not entered"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.item->Recalc();
    ASSERT_EQ(k.item->FailCount, 0);
    TKqXML doc("TEST");
    TXmlNode node = doc.Root().NodeNew("ITEM_1");
    k.item->XMLSaveToNode(node);
    node.SetAttribute(k.attribute, "0");
    auto* read = dynamic_cast<TBaseConnect*>(ItemListInstance().CreateItem(k.item->What()));
    ASSERT_NE(read, nullptr);
    read->XMLReadFromNode(node);
    read->Recalc();
    EXPECT_GT(read->FailCount, 0);
    EXPECT_TRUE(SummaryHolds(read, std::string("<e>") + k.reason));
    EXPECT_EQ(read->VRd[0], 0);
    ExpectFailed(read);
  }
}

// A new connection is sized for the members it starts with, so that it does
// not open failed before the user has chosen anything. The catalogue's fourth
// UB in table order, 203x102x23 UB (D 203.2, d 169.4, tw 5.4), on the flange of
// its third UC, 152x152x37 UC (B 154.4, tf 11.5), both S355:
// - plate max(10 round(203.2/14), 10 ceil(0.6 x 203.2/10)) = max(150, 130) =
//   150 (>= 0.6 D = 121.9, <= d); (150 - 80)/70 + 1 = 2 rows of M20 at 70;
// - end plate gauge 90, width 3 x 20 + 90 = 150; (20/2.8) sqrt(800/275) =
//   12.18 >= 10 (SN014a 12); flange edge (154.4 - 90)/2 = 32.2 >= 26.4;
// - cleats 90x90x10 with bolts 45 from the heel: support-side gauge
//   2 x 45 + 5.4 = 95.4, flange edge (154.4 - 95.4)/2 = 29.5 >= 26.4; toe
//   90 - 45 = 45 and beam end 45 - 10 = 35 >= 26.4.
TEST_F(ConnVerdict, ANewConnectionPassesWithItsOwnMembers) {
  for (TItemTypes k : {WebCleat, EndPlate, FinPlate}) {
    auto* c = dynamic_cast<TBaseConnect*>(ItemListInstance().CreateItem(k));
    ASSERT_NE(c, nullptr);
    SCOPED_TRACE(c->ItemName());
    c->Recalc();
    EXPECT_EQ(c->Data.SupportedSecName, "203 x 102 x 23 UB");
    EXPECT_EQ(c->Data.PlateLen, 150);
    EXPECT_EQ(c->Data.Bolt.No, 2);
    EXPECT_EQ(c->Data.Bolt.Diam, 20);
    EXPECT_EQ(c->Data.Bolt.Pitch, 70);
    EXPECT_EQ(c->FailCount, 0);
    EXPECT_FALSE(c->Fails());
    EXPECT_EQ(c->GetCaption().find("!!!"), std::string::npos) << c->GetCaption();
  }
  auto* e = dynamic_cast<TJxEndPlateConn*>(ItemListInstance().Items(1));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Data.Offset, 90);
  EXPECT_EQ(e->Data.PlateWid, 150);
}

}  // namespace
