// The load table at the head of a column's sheet, and its duration legend.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "column_test_support.h"

using coltest::ColRec;
using coltest::SetLoads;

namespace {

class ColumnLoadTableTest : public coltest::ColumnFixture {
protected:
  std::vector<std::string> Table(TColLoadList& L) {
    platform::TStringList ts;
    L.AddLoadLines(ts);
    return ts.Lines();
  }
};

// One dead load of 100 kN, 6.10: design load 135 kN per load (> 100: no
// decimals); no moments (3 decimals). The totals are what the column hands
// on: two decimals whatever the rows take, 100.00 and 135.00. Widths at their least: 3, 3, 6, 6, 7+2,
// 7 x 6 = 69; gap (90 - 69) / 10 = 2.1 -> 2; columns 3 to 11 widen by 2:
// stops 10 + 8 + 8 = 26, then +11 = 37, +9 each: 46, 55, 64, 73, 82, 91; no
// face load: last stop 91 + 5 = 96.
TEST_F(ColumnLoadTableTest, SingleDeadLoadIn610) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Roof", "100")});
  const std::vector<std::string> want = {
      "!1002,1006,10,-26,-37,-46,-55,-64,-73,-82,-91,-96",
      "<½>",
      "<!>Pos<!>Dur<!>Load<!>kN  <!>Fact<!>",
      "<!><!><!><!><!>6.10",
      "",
      "<!>A<!>G<!>Roof<!>100<!>135<!><!><!><!><!><!><!>",
      "!10,-26,-37,-46,-55,-64,-73,-82,-91,-96",
      "<e>Total load kN<-><!><!><O>100.00<o><!><e><O>135.00<o><-><!><!>",
      "",
  };
  EXPECT_EQ(Table(L), want);
}

// Totals wider than every row widen their columns. Two dead loads of 5,000 kN,
// 6.10: rows "5,000" and "6,750" (6,750 per load, no decimals); totals
// "10000.00" (8 characters) and "13,500.00" (9). Widths 3, 3, 6, 8, 9+2,
// 7 x 6 = 73; gap (90 - 73) / 10 = 1.7 -> 2; columns 3 to 11 widen by 2:
// stops 10, 10 + 8 + 10 = 28, + 13 = 41, then + 9 each: 50 ... 95; last 100.
TEST_F(ColumnLoadTableTest, TotalsWiderThanTheRowsWidenTheirColumns) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Roof", "5000"), ColRec('A', duDead, "Wall", "5000")});
  const std::vector<std::string> t = Table(L);
  EXPECT_EQ(t[0], "!1002,1006,10,-28,-41,-50,-59,-68,-77,-86,-95,-100");
  EXPECT_EQ(t[5], "<!>A<!>G<!>Roof<!>5,000<!>6,750<!><!><!><!><!><!><!>");
  EXPECT_EQ(t[8], "<e>Total load kN<-><!><!><O>10000.00<o><!><e><O>13,500.00<o><-><!><!>");
}

TEST_F(ColumnLoadTableTest, EmptyListSaysSo) {
  TColLoadList L;
  EXPECT_EQ(Table(L), (std::vector<std::string>{"", "<e>No loads entered"}));
}

// Equal loads of 20 kN on faces 1 and 2 cancel: no moment columns in the
// header, though the rows carry their moments and the offsets note is added.
// Face distance 0, offset 100: +-100 x 20 / 1000 = +-2 kNm, 6.10 x 1.35 = 2.70.
// Design load per load 2 x 27 / 2 = 27 (> 25: 1 decimal); moments 0 (3 decimals).
TEST_F(ColumnLoadTableTest, CancellingFaceLoadsKeepRowMomentsAndTheNote) {
  TColLoadList L;
  SetLoads(L, {ColRec('1', duDead, "Beam A", "20", "100"), ColRec('2', duDead, "Beam B", "20", "100")});
  const std::vector<std::string> t = Table(L);
  EXPECT_EQ(t[2], "<!>Pos<!>Dur<!>Load<!>kN  <!>Fact<!>");
  EXPECT_EQ(t[5], "<!>1<!>G<!>Beam A<!>20.0<!>27.0<!><!>100<!><!>2.700<!><!>0.000<!>");
  EXPECT_EQ(t[6], "<!>2<!>G<!>Beam B<!>20.0<!>27.0<!><!>100<!><!>-2.700<!><!>0.000<!>");
  EXPECT_EQ(t.back(), "<n><c>Load offsets are measured in mm. from faces of member; moments in kNm");
  // A face load adds 20 to the last stop rather than 5.
  EXPECT_EQ(t[0].substr(t[0].rfind(',')), ",-" + std::to_string(91 + 20));
}

// 6.10a/6.10b with a moment: dead 100 kN axial and a 10 kNm dead moment about y-y.
//   loads: 6.10a 135, 6.10b 124.875 -> 6.10a governs; average design load
//   135 / 2 = 67.5 (1 decimal); the totals to two decimals, 124.875 -> 124.88
//   moments: 6.10a 13.5, 6.10b 12.4875 -> 6.10a governs; (13.5 + 0) / 2 = 6.75 (2 decimals)
TEST_F(ColumnLoadTableTest, Table610abMarksTheGoverningValues) {
  ProjectInfo.UseEq = ueq610ab;
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Roof", "100"), ColRec('Y', duDead, "Moment", "10")});
  const std::vector<std::string> t = Table(L);
  EXPECT_EQ(t[2], "<!>Pos<!>Dur<!>Load<!>kN<!><!>Factored load<!>Offset<!><!>Moment y-y  <!><!>Moment z-z  ");
  EXPECT_EQ(t[3], "<!><!><!><!><!>6.10a<!>6.10b<!><!>6.10a<!>6.10b<!>6.10a<!>6.10b");
  EXPECT_EQ(t[5], "<!>A<!>G<!>Roof<!>100.0<!>135.0<!>124.9<!><!><!><!><!><!>");
  // The applied moment: no factored load, seven spaces for the offset.
  EXPECT_EQ(t[6], "<!>Y<!>G<!>Moment<!>10.0<!><!><!>       <!>13.50<!>12.49<!>0.00<!>0.00<!>");
  EXPECT_EQ(
      t[8],
      "<e>Total load kN<-><!><!><O>100.00<o><!><e><O>135.00<o><-><!><O>124.88<o><!><!><e><O>13.50<o><-><!>"
      "<O>12.49<o><!><e><O>0.00<o><-><!><O>0.00<o>");
}

TEST_F(ColumnLoadTableTest, AnExpressionShowsItsWorking) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Walls", "2*25"), ColRec('A', duQA, "Floor", "10")});
  // Average design load (67.5 + 15) / 2 = 41.25: 1 decimal.
  const std::vector<std::string> t = Table(L);
  EXPECT_EQ(t[5].substr(0, 30), "<!>A<!>G<!>Walls<!>2*25 = 50.0");
}

TEST_F(ColumnLoadTableTest, WideNamesNarrowTheGapToOneAndNoLess) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, std::string(40, 'N'), "100")});
  // w3 = 40: widths 3 + 3 + 40 + 6 + 9 + 42 = 103 -> (90 - 103) / 10 = -1.3 -> held at 1;
  // stops 10 + 41 + 7 = 58, then 68, 76, 84, 92, 100, 108, 116; last 116 + 5 = 121.
  EXPECT_EQ(Table(L)[0], "!1002,1006,10,-58,-68,-76,-84,-92,-100,-108,-116,-121");
}

TEST_F(ColumnLoadTableTest, DurationLegend) {
  struct Case {
    std::initializer_list<TColumnLoadRec> loads;
    const char* legend;
  } cases[] = {
      {{ColRec('A', duDead, "a", "1"), ColRec('A', duQB, "b", "1")},
       "Load durations: G: Dead; Qx: Imposed; QB: Office"},
      {{ColRec('A', duQW, "w", "1")}, "Load durations: Qx: Imposed"},
      {{ColRec('A', duQT, "s", "1"), ColRec('A', duQA, "r", "1"), ColRec('A', duQH, "h", "1")},
       "Load durations: Qx: Imposed; QA: Residential; QH: Roof; QS/QT: Snow"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    TColLoadList L;
    SetLoads(L, c.loads);
    EXPECT_EQ(L.DurStr(), c.legend);
  }
}

}  // namespace
