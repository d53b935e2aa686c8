// Stand-alone end plate splice items, splices with many bolt rows, and both
// kinds through the project file and the QA file under either decimal
// separator.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "core/str_utils.h"
#include "model/kq_xml.h"
#include "platform/locale.h"
#include "splice_test_support.h"
#include "splices/splice_data.h"
#include "support/project_files.h"

namespace {

using namespace splicetest;

class EPSpliceItem : public SpliceFixture {
protected:
  TJxEPSpliceItem* NewItem() {
    return dynamic_cast<TJxEPSpliceItem*>(ItemListInstance().CreateItem(EPSplice));
  }

  static std::string FileText(const std::string& fn) {
    std::ifstream f(fn);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
};

// 305 x 165 x 40 UB (D 303.4, B 165.0, T 10.2):
//   height ceil(303.4/10) x 10 = 310; width ceil(165/5) x 5 = 165; thickness next plate to 10.2 = 15
//   M20 (D >= 300); cross centres ceil(165/20) x 10 = 90; pitch ceil(20/4) x 10 = 50
//   first row ceil((40 + 10.2)/10) x 10 = 60; g = 310 - 60 = 250 > 155 + 50, g = 200 -> 3 rows
TEST_F(EPSpliceItem, NewItemTakesItsDefaultsFromTheDefaultSection) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  const TEPSpliceData& d = s->GetData();
  EXPECT_EQ(d.SplType(), sptEndPlate);
  EXPECT_EQ(d.EPPlateHt, 310);
  EXPECT_EQ(d.EPPlateWid, 165);
  EXPECT_EQ(d.EPPlateThk, 15);
  EXPECT_EQ(d.EPBoltDiam, 20);
  EXPECT_EQ(d.EPBoltHPitch, 90);
  EXPECT_EQ(d.EPBoltVPitch, 50);
  EXPECT_EQ(d.EPBolt1Down, 60);
  EXPECT_EQ(d.EPBolt2Down, 200);
  EXPECT_EQ(d.EPBoltPairs, 3);
  EXPECT_TRUE(s->IsSpliced());
  EXPECT_EQ(s->GetCaption(), std::to_string(s->Id()) + ": END PLATE SPLICE: 305x165x40 UB");
}

// 762 x 267 x 173 UB (D 762.2, B 266.7, T 21.6, t 14.3), plate 770 x 270 x 25,
// M20 8.8 at 100 cross centres, 12 rows: 70, then 130 to 630 at 50.
//   web weld NextWeldSize(14.3/1.4 = 10.2) = 11; m = (100 - (14.3 + 2 x 0.8 x 11))/2 = 34.05
//   e = (270 - 100)/2 = 85; n' = min(85, 1.25 x 34.05) = 42.56; k = 25^2 x 265/4000 = 41.41
//   bottom row with alpha >= 4.45: FT1 >= 4 x 151.5 x 41.41/34.05 = 737
//   FT2 >= (2 x 151.5 x 41.41 + 42.56 x 282.24)/(34.05 + 42.56) = 320.6; FT3 = 2 x 141.12 = 282.24
TEST_F(EPSpliceItem, TwelveBoltRowsAreChecked) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  TEPSpliceData& d = s->GetData();
  d.SetStlSecIdx(SteelSecIndexByName("762x267x173 UB"));
  ASSERT_GE(d.GetStlSecIdx(), 0);
  d.EPPlateHt = 770;
  d.EPPlateWid = 270;
  d.EPPlateThk = 25;
  d.EPBoltDiam = 20;
  d.EPBoltHPitch = 100;
  d.EPBoltVPitch = 50;
  d.EPBolt1Down = 70;
  d.EPBolt2Down = 130;
  d.EPBoltPairs = 12;
  s->Recalc(true);
  EXPECT_FALSE(s->FailModes.Contains(fmCannotHandle));
  EXPECT_FALSE(s->FailModes.Contains(fmSpliceDims));
  ASSERT_EQ(s->FTRd.size(), 13u);
  EXPECT_NEAR(s->m, 34.05, 0.001);
  EXPECT_NEAR(s->FTRd[1], 282.24, 0.01);
  EXPECT_EQ(s->FTRd[12], 0.0f);
  EXPECT_TRUE(SheetHolds(s, "[1..11]"));
  EXPECT_GT(s->BMUlt, 0.0f);
}

// A bolt row count above any splice's (100000 pairs) was held to 99 and the
// splice checked with 99 rows. It is refused as given: told, the splice not
// checked with the reason on its sheet, and saved back as given.
TEST_F(EPSpliceItem, BoltRowCountReadFromAFileIsBounded) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  TKqXML x("T");
  TXmlNode n = x.Root().NodeNew("ITEM_1");
  n.AttributeAdd("Section", "305x165x40 UB");
  n.AttributeAdd("EndPlateBoltPairs", "100000");
  n.AttributeAdd("NoteLines", "1000000");
  n.NodeNew("NOTES").AttributeAdd("Line_1", "Only one");
  s->XMLReadFromNode(n);
  EXPECT_NE(s->GetData().EPBoltPairs, MaxSpliceBoltRows);
  EXPECT_EQ(s->GetData().Notes.Count(), 1);
  bool told = false;
  for (const auto& b : ui.boxes)
    told = told || b.Footer.find("end plate bolt pairs \"100000\" is outside 0 to 99") != std::string::npos;
  EXPECT_TRUE(told);
  // The splice so read is checked without writing past its tables, and fails.
  s->Recalc(true);
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(SheetHolds(s, "Not checked: end plate bolt pairs \"100000\" is outside 0 to 99"));
  TKqXML out("T");
  TXmlNode saved = out.Root().NodeNew("ITEM_1");
  s->XMLSaveToNode(saved);
  EXPECT_EQ(saved.ReadAttributeString("EndPlateBoltPairs"), "100000");
}

// A stand-alone splice left out of the project's print stays out after a
// save and an open; an element from before the choice was kept prints it.
TEST_F(EPSpliceItem, ThePrintChoiceIsKeptInTheProjectFile) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  const int marked = s->PrtPrjOps;
  EXPECT_NE(marked, 0);
  for (int ops : {0, marked}) {
    SCOPED_TRACE(ops);
    s->PrtPrjOps = ops;
    TKqXML x("T");
    TXmlNode n = x.Root().NodeNew("ITEM_1");
    s->XMLSaveToNode(n);
    TJxEPSpliceItem* read = NewItem();
    read->PrtPrjOps = 12345;
    read->XMLReadFromNode(n);
    EXPECT_EQ(read->PrtPrjOps, ops);
  }
  TKqXML old("T");
  TXmlNode n = old.Root().NodeNew("ITEM_1");
  n.AttributeAdd("Section", "305x165x40 UB");
  TJxEPSpliceItem* read = NewItem();
  read->PrtPrjOps = 0;
  read->XMLReadFromNode(n);
  EXPECT_EQ(read->PrtPrjOps, marked);
}

TEST_F(EPSpliceItem, FirstCatalogueSectionReachesTheQAFile) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  s->GetData().SetStlSecIdx(0);
  ASSERT_NE(SectionByIndex(0), nullptr);
  platform::TStringList qa;
  s->AddQALines(qa);
  EXPECT_TRUE(Holds(qa, ",Section,"));
}

// The summary of a stand-alone splice states its capacities; with the
// two-row detail of SpliceFixture on the default section: 68.19 kNm and
// 241.92 kN, shown without decimals (the larger is at least 100).
TEST_F(EPSpliceItem, SummaryStatesTheCapacitiesOfTheJoint) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  TwoRows(s->GetData());
  s->Recalc(true);
  EXPECT_TRUE(s->MemberOK());
  platform::TStringList summary;
  s->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, "<!>Splice moment capacity = 68 kNm; Splice shear capacity =242 kN"));
}

// A plate left at 0 (a hand-made file, say) is made up from the section, and
// the sheet names the plate it checks on the first calculation. 305x165x40 UB:
// D = 303.4, B = 165.0, T = 10.2 mm -> height 10 x ceil(30.34) = 310, width
// 5 x ceil(33.0) = 165, thickness the next plate not below 10.2 = 15.
TEST_F(EPSpliceItem, APlateLeftAtZeroIsNamedAsTheOneChecked) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  TEPSpliceData& d = s->GetData();
  TwoRows(d);
  d.EPPlateHt = d.EPPlateWid = d.EPPlateThk = 0;
  s->Recalc(true);
  EXPECT_TRUE(SheetHolds(s, "<e>Use S275 end plates 310 x 165 x 15 mm, 2 pairs of M20 8.8 bolts"));
  EXPECT_TRUE(SheetHolds(s, "Check plate height (310 mm) >= section depth (303 mm)  OK"));
  // ... and says which sizes it made up, and why.
  EXPECT_TRUE(SheetHolds(s,
                         "<n>Sizes left at 0, made up from the section: plate width 165 (the flange width "
                         "165.0 mm rounded up to 5 mm); plate height 310 (the section depth 303.4 mm rounded "
                         "up to 10 mm); plate thickness 15 (the next plate not thinner than the flange, "
                         "10.2 mm)"));
}

// Bolt rows and places left at 0 are made up before the sheet names them, and
// the sheet names the ones checked. 305x165x40 UB (D 303.4, T 10.2), plate
// 310 x 165 x 25: top row ceil(10.2) + 40 = 51 mm; two rows; second row
// ceil(303.4) - ceil(10.2 + 30) = 304 - 41 = 263 mm; cross centres
// ceil(165/10) x 6 = 102 mm. Every rule of Table 3.3 holds: edge
// (165 - 102)/2 = 31.5, ends 51 and 310 - 263 = 47 >= 1.2 x 22 = 26.4;
// 263 - 51 = 212 >= 2.2 x 22; 102 >= 2.4 x 22 = 52.8 mm.
TEST_F(EPSpliceItem, BoltsLeftAtZeroAreNamedAsTheOnesChecked) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  TEPSpliceData& d = s->GetData();
  TwoRows(d);
  d.EPBoltPairs = d.EPBolt1Down = d.EPBolt2Down = d.EPBoltHPitch = 0;
  s->Recalc(true);
  EXPECT_TRUE(SheetHolds(s, "<e>Use S275 end plates 310 x 165 x 25 mm, 2 pairs of M20 8.8 bolts"));
  EXPECT_TRUE(SheetHolds(
      s,
      "<@>Bolts are at 102 mm cross centres; top of plate to top row of bolts: 51 mm; second row: 263 mm"));
  EXPECT_TRUE(
      SheetHolds(s,
                 "<n>Sizes left at 0, made up from the section: top row 51 (the flange thickness rounded "
                 "up, + 40 mm); bolt rows 2 (two); second row 263 (the section depth less the flange "
                 "thickness and 30 mm, rounded up); cross centres 102 (0.6 x the plate width, rounded up)"));
  EXPECT_FALSE(s->FailModes.Contains(fmSpliceDims));
  EXPECT_TRUE(SheetHolds(s, "Bolt edge distance (31.5 mm) >= 1.2d<\\>0</> (26.4 mm)  OK"));
  EXPECT_EQ(d.EPBoltPairs, 2);
  EXPECT_EQ(d.EPBoltHPitch, 102);
}

TEST_F(EPSpliceItem, PositionTextsReadBackInTheFilesFormat) {
  EXPECT_EQ(SplicePosText(4.5f), "4.500");
  EXPECT_FLOAT_EQ(ReadSplicePos("4.500"), 4.5f);
  // The file's decimal point is "."; "4,500" may be 4.5 or 4500 and reads as
  // no position, refusing the splice (the file reader keeps it as given).
  float x = 1;
  EXPECT_FALSE(ReadSplicePos("4,500", x));
  EXPECT_FALSE(ReadSplicePos("1,5", x));
  EXPECT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(ReadSplicePos(""), 0.0f);
  EXPECT_FLOAT_EQ(ReadSplicePos("abc"), 0.0f);
  EXPECT_FLOAT_EQ(ReadSplicePos("-3"), 0.0f);
  // A position with its unit means what it says; one no unit reads is none.
  for (const char* t : {"2.7", "2.7m", "2.7 m", "2700mm", "270 cm"})
    EXPECT_FLOAT_EQ(ReadSplicePos(t), 2.7f) << t;
  for (const char* t : {"2.7 ft", "2700 in", "2.7x"}) EXPECT_FLOAT_EQ(ReadSplicePos(t), 0.0f) << t;
}

TEST_F(EPSpliceItem, BeamSpliceAndItemSurviveSaveAndReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    ProjectInfo.Started = "4 Mar 2024 by AB";
    TBeam* b = nullptr;
    TJxZvEPSplice* s = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "10")}, 1.5f, 4.5f);
    ASSERT_NE(s, nullptr);
    s->GetData().Notes.Add("Site bolted");
    TJxEPSpliceItem* item = NewItem();
    ASSERT_NE(item, nullptr);
    item->GetData().Location = "Grid A, level 2";
    TItemList& list = ItemListInstance();
    const std::string a = home.root + "/a.zvb", c = home.root + "/c.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(a));
    const std::string text = FileText(a);
    EXPECT_NE(text.find("Splice1Pos=\"1.500\""), std::string::npos);
    EXPECT_NE(text.find("Splice2Pos=\"4.500\""), std::string::npos);
    EXPECT_NE(text.find("Spliced=\"Y\""), std::string::npos);
    testenv::ReadProjectBack(a);
    ASSERT_EQ(list.Count(), 2);
    auto* rb = dynamic_cast<TBeam*>(list.Items(0));
    ASSERT_NE(rb, nullptr);
    ASSERT_TRUE(rb->IsSpliced());
    auto* rs = dynamic_cast<TJxZvEPSplice*>(BeamSplice(rb->Id()));
    ASSERT_NE(rs, nullptr);
    EXPECT_FLOAT_EQ(rs->GetData().xPos1, 1.5f);
    EXPECT_FLOAT_EQ(rs->GetData().xPos2, 4.5f);
    EXPECT_EQ(rs->GetData().EPPlateThk, 25);
    EXPECT_EQ(rs->GetData().Notes.Count(), 1);
    auto* ri = dynamic_cast<TJxEPSpliceItem*>(list.Items(1));
    ASSERT_NE(ri, nullptr);
    EXPECT_EQ(ri->GetData().Location, "Grid A, level 2");
    EXPECT_EQ(ri->GetStlSecName(), "305x165x40 UB");
    ASSERT_TRUE(list.SaveFileAsXML(c));
    TKqXML da, dc;
    testenv::ExpectSameProjectFiles(a, c, da, dc);

    // QA lines: numbers in the file format, free text quoted.
    platform::TStringList qa;
    rb->AddQALines(qa);
    ri->AddQALines(qa);
    EXPECT_TRUE(Holds(qa, ",Splice 1 pos,1.50"));
    EXPECT_TRUE(Holds(qa, ",Splice 2 pos,4.50"));
    // 1.35 x 10 x 1.5 x 4.5 / 2 = 45.5625 kNm -> 2 decimals below 100
    EXPECT_TRUE(Holds(qa, ",Splice 1 BM,45.56"));
    EXPECT_TRUE(Holds(qa, ",Splice moment cap,68.2"));
    EXPECT_TRUE(Holds(qa, ",Location,\"Grid A, level 2\""));
    EXPECT_TRUE(Holds(qa, ",Section,305 x 165 x 40 UB"));
  }
}

// A bolt of size 0 (or any size the bolt tables do not hold) is incomplete
// data: the splice is refused before any distance or resistance, with the
// reason on the sheet, no "Unknown bolt size" boxes, and "!!!" on its
// captions. It never passes, whatever tiny moment a fallback area would give.
TEST_F(EPSpliceItem, BoltSizeZeroIsIncompleteDataAndNeverAPass) {
  for (int d : {0, 18}) {
    SCOPED_TRACE(d);
    TJxEPSpliceItem* s = NewItem();
    ASSERT_NE(s, nullptr);
    TwoRows(s->GetData());
    s->GetData().EPBoltDiam = d;
    ui.boxes.clear();
    s->Recalc(true);
    for (const auto& b : ui.boxes) EXPECT_EQ(b.Text.find("Unknown bolt size"), std::string::npos) << b.Text;
    EXPECT_FALSE(s->MemberOK());
    EXPECT_TRUE(s->FailModes.Contains(fmSpliceDims));
    EXPECT_TRUE(
        SheetHolds(s, "<e>End plate bolts: M" + std::to_string(d) +
                          " is not a bolt size the program holds; give the bolt diameter <e>FAIL<->"));
    EXPECT_FALSE(SheetHolds(s, "Check moment and shear resistance of splice"));
    EXPECT_EQ(s->BMUlt, 0.0f);
    EXPECT_EQ(s->GetCaption().rfind("!!! ", 0), 0u) << s->GetCaption();
    EXPECT_EQ(s->WindowCaption().rfind("!!! ", 0), 0u) << s->WindowCaption();
    EXPECT_EQ(s->PrjMgrLine().rfind("!!! ", 0), 0u);
  }
}

// Geometry that breaks a minimum of EN 1993-1-8 Table 3.3 is refused: the
// reason on the sheet, no resistances, "!!!" on the captions. From the
// two-row detail (plate 165 wide, M20: d0 = 22, so 1.2 d0 = 26.4,
// 2.2 d0 = 48.4, 2.4 d0 = 52.8 mm), one distance at a time:
//   edge e2 = (165 - 120)/2 = 22.5 < 26.4; top end e1 = 25 < 26.4;
//   bottom end 310 - 290 = 20 < 26.4; cross centres p2 = 50 < 52.8;
//   three rows at 45 vertical centres: p1 = 45 < 48.4.
TEST_F(EPSpliceItem, BoltDistancesBelowTheMinimaAreRefused) {
  struct Case {
    const char* Name;
    std::function<void(TEPSpliceData&)> Break;
    const char* Line;
  };
  const Case cases[] = {
      {"edge", [](TEPSpliceData& d) { d.EPBoltHPitch = 120; },
       "Bolt edge distance (22.5 mm)< 1.2d<\\>0</> (26.4 mm)  <e>FAIL<->"},
      {"top end", [](TEPSpliceData& d) { d.EPBolt1Down = 25; },
       "Top bolt end distance  (25 mm)< 1.2d<\\>0</> (26.4 mm)  <e>FAIL<->"},
      {"bottom end", [](TEPSpliceData& d) { d.EPBolt2Down = 290; },
       "Bottom bolt end distance  (20 mm)< 1.2d<\\>0</> (26.4 mm)  <e>FAIL<->"},
      {"cross centres", [](TEPSpliceData& d) { d.EPBoltHPitch = 50; },
       "Check bolt cross centres (50 mm) >= 2.4d<\\>0</> (52.8 mm)  <e>FAIL<->"},
      // The flange's full strength welds need the plate under the whole
      // flange: 160 < B = 165 mm (its edge (160 - 90)/2 = 35 mm holds).
      {"plate width", [](TEPSpliceData& d) { d.EPPlateWid = 160; },
       "Check plate width (160 mm) >= flange width (165 mm)  <e>FAIL<->"},
      {"vertical centres",
       [](TEPSpliceData& d) {
         d.EPBoltPairs = 3;
         d.EPBolt2Down = 200;
         d.EPBoltVPitch = 45;
       },
       "Check bolt vertical centres (45 mm) >= 2.2d<\\>0</> (48.4 mm)  <e>FAIL<->"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TJxEPSpliceItem* s = NewItem();
    ASSERT_NE(s, nullptr);
    TwoRows(s->GetData());
    c.Break(s->GetData());
    s->Recalc(true);
    EXPECT_TRUE(SheetHolds(s, c.Line));
    EXPECT_FALSE(s->MemberOK());
    EXPECT_TRUE(s->FailModes.Contains(fmSpliceDims));
    EXPECT_FALSE(SheetHolds(s, "Check moment and shear resistance of splice"));
    EXPECT_EQ(s->GetCaption().rfind("!!! ", 0), 0u) << s->GetCaption();
    EXPECT_EQ(s->WindowCaption().rfind("!!! ", 0), 0u) << s->WindowCaption();
  }
}

// A single row of bolts is the top row, which carries shear only: no bolt
// row is left to take tension, so the moment resistance is 0 kNm. A
// resistance not above zero is a failure and governs, stand-alone or not.
TEST_F(EPSpliceItem, AMomentResistanceOfZeroFails) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  TwoRows(s->GetData());
  s->GetData().EPBoltPairs = 1;
  s->Recalc(true);
  EXPECT_TRUE(SheetHolds(s, "All dimensional checks satisfied"));
  EXPECT_EQ(s->BMUlt, 0.0f);
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceBending));
  EXPECT_TRUE(SheetHolds(s, "<e>Splice moment resistance (0.000 kNm) is not above zero <e>FAIL<->"));
  EXPECT_EQ(s->GetCaption().rfind("!!! ", 0), 0u);
}

// The web and tension flange welds carry the part's own yield resistance
// (worked by hand in SpliceFixings): on a 533 x 210 x 92 UB in S355, welded
// to S275 end plates, the web needs 10 mm (an 8 mm pair carries only 85 %)
// and the 15.6 mm flange 15 mm, which the sheet marks as possibly not
// practicable; the same beam in S275 needs 8 mm on the web.
TEST_F(EPSpliceItem, FullStrengthWeldsFollowTheGradeOfTheBeam) {
  TJxEPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  TEPSpliceData& d = s->GetData();
  d.SetStlSecIdx(SteelSecIndexByName("533x210x92 UB"));
  ASSERT_GE(d.GetStlSecIdx(), 0);
  d.EPPlateHt = 540;
  d.EPPlateWid = 210;
  d.EPPlateThk = 20;
  d.BeamGrade = S355;
  s->Recalc(true);
  EXPECT_EQ(d.EPWebWeldSize, 10);
  EXPECT_EQ(d.EPBFWeldSize, 15);
  EXPECT_TRUE(SheetHolds(s, "<!>Web: 10.1 x 355 x <`>2 x 0.85 x 1.25/(2 x 410) = 6.57, leg 9.4, say 10 mm"));
  EXPECT_TRUE(SheetHolds(
      s, "<!>f<\\>u</>, <*>b<-><\\>w</> of the weaker part, the S275 end plate: 410 N/mm<2>, 0.85"));
  EXPECT_TRUE(SheetHolds(s, "<c>N.B. 15mm welds may not be practicable"));
  d.BeamGrade = S275;
  s->Recalc(true);
  EXPECT_EQ(d.EPWebWeldSize, 8);
}

}  // namespace
