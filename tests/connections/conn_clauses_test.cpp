// The simple connections rule by rule: a long line of bolts worked by hand
// at and beyond the edge of EN 1993-1-8 3.8, and every rule each kind's help
// lists borne out by its sheets.

#include <functional>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "support/help_clauses.h"

using namespace conntest;

namespace {

class ConnClauses : public ConnFixture {
protected:
  // A 610x229x101 UB (D 602.6, tw 10.5, d 547.6, flange and root 27.5 deep) on
  // the flange of a 254x254x73 UC: Rows of M20 8.8 at Pitch, 50 mm end
  // distances, the connector 10 mm thick and 40 mm below the beam's top.
  template <class T>
  T* Deep(TItemTypes Kind, int Rows, int Pitch, int Wid, int Offset) {
    auto* c = Conn<T>(Kind, "610x229x101 UB", "254x254x73 UC", cnStnFlange, 300);
    c->Data.Bolt.No = static_cast<std::uint16_t>(Rows);
    c->Data.Bolt.Diam = 20;
    c->Data.Bolt.Pitch = static_cast<std::uint16_t>(Pitch);
    c->Data.PlateLen = (Rows - 1) * Pitch + 100;
    c->Data.PlateThk = 10;
    c->Data.PlateWid = Wid;
    c->Data.Offset = Offset;
    c->Data.WeldSize = 8;
    c->Data.TopCl = 40;
    return c;
  }
  static std::vector<std::string> Lines(std::initializer_list<TBaseConnect*> Items) {
    std::vector<std::string> all;
    for (TBaseConnect* c : Items)
      for (const std::string& l : c->PrintLines.Lines()) all.push_back(l);
    return all;
  }
};

// One M20 8.8 bolt: F_v,Rd = 0.6 x 800 x 245/1.25 = 94.08 kN (Table 3.4).
// Seven rows at 70 mm: L_j = 6 x 70 = 420 mm > 15d = 300 mm, so (3.8)
// beta_Lf = 1 - (420 - 300)/(200 x 20) = 0.970 and F_v,Rd = 91.258 kN.
TEST_F(ConnClauses, ALongLineOfBoltsCarriesLessPerBolt) {
  auto* fin = Deep<TJxFinPlateConn>(FinPlate, 7, 70, 100, 60);
  fin->Recalc();
  ASSERT_EQ(fin->FailCount, 0);
  EXPECT_NEAR(fin->BoltCapV, 91.258, 0.05);
  // SN017a 3: beta = 6z/(n(n+1)p1) = 360/(7 x 8 x 70) = 0.091837; (beta n)^2 = 0.41327;
  // V_Rd,1 = 7 x 91.258/sqrt(1.41327) = 638.80/1.18881 = 537.35 kN.
  EXPECT_NEAR(fin->VRd[1], 537.35, 0.3);
  EXPECT_TRUE(SheetHolds(fin, "<r>[EC3-1-8 3.8]"));

  auto* ep = Deep<TJxEndPlateConn>(EndPlate, 7, 70, 150, 90);
  ep->Recalc();
  ASSERT_EQ(ep->FailCount, 0);
  // SN014a 3: 2n x 0.8 F_v,Rd = 14 x 0.8 x 91.258 = 1022.09 kN.
  EXPECT_NEAR(ep->VRd[1], 1022.09, 0.5);

  auto* cleat = Deep<TJxWebCleatConn>(WebCleat, 7, 70, 90, 50);
  cleat->Recalc();
  ASSERT_EQ(cleat->FailCount, 0);
  // Beam side, double shear: beta = 300/3920 = 0.076531, (beta n)^2 = 0.28699;
  // 2 x 7 x 91.258/sqrt(1.28699) = 1277.61/1.13446 = 1126.18 kN; support side 1022.09 kN.
  EXPECT_NEAR(cleat->VRd[1], 1126.18, 0.6);
  EXPECT_NEAR(cleat->VRd[6], 1022.09, 0.5);

  // At the edge: four rows at 100 mm, L_j = 300 mm = 15d, no reduction.
  auto* edge = Deep<TJxFinPlateConn>(FinPlate, 4, 100, 100, 60);
  edge->Recalc();
  EXPECT_NEAR(edge->BoltCapV, 94.08, 0.05);
  EXPECT_FALSE(SheetHolds(edge, "<r>[EC3-1-8 3.8]"));
}

// Each kind: a typical connection with a long line of bolts, one with an
// upward reaction and one notched into a supporting beam's web.
TEST_F(ConnClauses, EveryRuleTheHelpListsIsOnASheet) {
  struct TKind {
    const char* Anchor;
    std::function<TBaseConnect*(int)> Make;
  };
  const TKind kinds[] = {
      {"end-plate-checks",
       [&](int Case) -> TBaseConnect* {
         if (Case == 2) {
           auto* c = Conn<TJxEndPlateConn>(EndPlate, "406x178x60 UB", "457x191x67 UB", cnBeamWeb, 150);
           ThreeRowsOfM20(c);
           c->Data.PlateWid = 150;
           c->Data.Offset = 90;
           return c;
         }
         auto* c = Deep<TJxEndPlateConn>(EndPlate, 7, 70, 150, 90);
         if (Case == 1) c->Data.ConnLoad = -300;
         return c;
       }},
      {"fin-plate-checks",
       [&](int Case) -> TBaseConnect* {
         if (Case == 2) {
           auto* c = Conn<TJxFinPlateConn>(FinPlate, "406x178x60 UB", "457x191x67 UB", cnBeamWeb, 150);
           ThreeRowsOfM20(c);
           c->Data.PlateThk = 8;
           c->Data.PlateWid = 100;
           c->Data.Offset = 50;
           return c;
         }
         auto* c = Deep<TJxFinPlateConn>(FinPlate, 7, 70, 100, 60);
         if (Case == 1) c->Data.ConnLoad = -300;
         return c;
       }},
      {"web-cleat-checks",
       [&](int Case) -> TBaseConnect* {
         if (Case == 2) {
           auto* c = Conn<TJxWebCleatConn>(WebCleat, "406x178x60 UB", "457x191x67 UB", cnBeamWeb, 150);
           ThreeRowsOfM20(c);
           c->Data.PlateWid = 90;
           c->Data.Offset = 50;
           return c;
         }
         auto* c = Deep<TJxWebCleatConn>(WebCleat, 7, 70, 90, 50);
         if (Case == 1) c->Data.ConnLoad = -300;
         return c;
       }},
  };
  for (const TKind& k : kinds) {
    SCOPED_TRACE(k.Anchor);
    std::vector<TBaseConnect*> made;
    for (int i = 0; i < 3; ++i) {
      made.push_back(k.Make(i));
      made.back()->Recalc();
    }
    const std::vector<std::string> sheets = Lines({made[0], made[1], made[2]});
    const auto rows = helpclauses::ClauseRows("connections.html", k.Anchor);
    EXPECT_GE(rows.size(), 15u);
    for (const auto& row : rows) EXPECT_EQ(helpclauses::RowProblem(row, sheets), "") << row.SheetText;
  }
}

}  // namespace
