// Flange plate splices inside steel beams and as stand-alone items: actions
// from the beam, verdicts on the beam, defaults, the project file and the
// QA file under either decimal separator.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "../steelbeam/steelbeam_test_support.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "fp_test_support.h"
#include "model/kq_xml.h"
#include "platform/locale.h"
#include "splices/fp_splice.h"
#include "splices/splice_part.h"
#include "splices/splices_registration.h"
#include "steelbeam/web_opening_part.h"
#include "support/project_files.h"

namespace {

using beamtest::Rec;

class FPSpliceTest : public steeltest::SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    ProjectInfo.UseEq = ueq610;
    RegisterSpliceItems();
    RegisterSpliceQueries(main);
    // The beam's grade reaches the splice through this query.
    RegisterWebOpeningQueries(main);
  }
  void TearDown() override {
    ResetItemListState();
    UnregisterSpliceItems();
    SteelFixture::TearDown();
  }

  // The detail of the hand-worked check: 457x191x67 UB, 3 pairs of M20 each
  // side in 460 x 190 x 15 plates, web plates 200 x 290 x 8 with 3 pairs.
  static void Reference(TFPSpliceData& d) {
    SetFPSpliceDims(d, fptest::ReferenceDims());
    d.BoltGrade = bg88;
  }

  TJxFPBeamSplice* SplicedBeam(TBeam*& b, const char* Load, float x1, float x2 = 0, int Members = 1) {
    b = SteelBeam(8, {Rec('U', duDead, "Slab", Load)}, "457x191x67 UB", S275, Members);
    auto* s = ParamToRef<TJxFPBeamSplice>(
        SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamFlangePlate));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    Reference(s->GetData());
    s->GetData().xPos1 = x1;
    s->GetData().xPos2 = x2;
    Recalc(b);
    return s;
  }

  TJxFPSpliceItem* NewItem() {
    return dynamic_cast<TJxFPSpliceItem*>(ItemListInstance().CreateItem(FPSplice));
  }
  // A new item on Section with every size left at 0 but the web bolts'.
  TJxFPSpliceItem* ZeroedItem(const char* Section, int WebBoltDiam) {
    TJxFPSpliceItem* s = NewItem();
    if (!s) return nullptr;
    s->GetData().SetStlSecIdx(SteelSecIndexByName(Section));
    EXPECT_GE(s->GetData().GetStlSecIdx(), 0) << Section;
    SetFPSpliceDims(s->GetData(), TFPSpliceDims{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, WebBoltDiam, 0, 0});
    s->Recalc(true);
    return s;
  }

  static bool SheetHolds(TBaseSplice* s, const std::string& Text) { return Holds(s->PrintLines, Text); }
};

// 20 kN/m dead on 8 m, factored 1.35 x 20 = 27 kN/m; at 3 m M = 27 x 3 x 5/2 =
// 202.5 kNm and V = 27 x (4 - 3) = 27 kN. The splice resists 241.06 kNm and
// 222.84 kN (worked in the check's own tests), so it passes.
TEST_F(FPSpliceTest, BeamSplicePassesAndFailsWithItsBeamsLoads) {
  TBeam* b = nullptr;
  TJxFPBeamSplice* s = SplicedBeam(b, "20", 3);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->GetData().BM1(), 202.5, 0.05);
  EXPECT_NEAR(s->GetData().SF1, 27, 0.02);
  EXPECT_TRUE(s->MemberOK()) << FailModesText(s->FailModes);
  EXPECT_NEAR(s->BMUlt, 241.06, 0.05);
  EXPECT_NEAR(s->SFUlt, 222.84, 0.05);
  EXPECT_TRUE(SheetHolds(s, "<h>Flange plate splice calculation"));
  // 202.5 x 1000/440.7 = 459.496 kN in each flange, shown without decimals.
  EXPECT_TRUE(SheetHolds(s, " x 1000/(453.4-12.7) = 459 kN"));
  EXPECT_TRUE(SheetHolds(s, "<e><c>Splice design OK"));
  EXPECT_TRUE(SheetHolds(s, "<h>Basis of design"));
  // 25 kN/m: M = 33.75 x 7.5 = 253.1 kNm > 241.06 kNm.
  b->Loads().ZapLoads();
  b->Loads().AddLoad(Rec('U', duDead, "Slab", "25"));
  Recalc(b);
  EXPECT_NEAR(s->GetData().BM1(), 253.125, 0.05);
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceBending));
  EXPECT_FALSE(SheetHolds(s, "Splice design OK"));
  EXPECT_NE(s->PrintLines.Lines().back().find("plice moment resistance inadequate"), std::string::npos);
  EXPECT_EQ(b->PrjMgrLine().rfind("!!! ", 0), 0u);
  platform::TStringList summary;
  b->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, "plice moment resistance inadequate"));
}

TEST_F(FPSpliceTest, TwoPositionsAndThePlateLengthRule) {
  TBeam* b = nullptr;
  // At 2 and 6 m: M = 27 x 2 x 6/2 = 162 kNm at both, V = +-54 kN.
  TJxFPBeamSplice* s = SplicedBeam(b, "20", 2, 6);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(SheetHolds(s, "Splice 2: 6.0 m. from R1."));
  EXPECT_TRUE(SheetHolds(s, "<e>Design splices for a B.M. of 162 kNm and S.F. of 54 kN"));
  EXPECT_TRUE(s->MemberOK());
  // 0.4 m from R1 with a 460 mm plate: the detailing fails and no check runs.
  s->GetData().xPos1 = 0.4f;
  s->GetData().xPos2 = 0;
  Recalc(b);
  EXPECT_TRUE(SheetHolds(s, "- Splice 1 cannot be within flange plate length of either end"));
  EXPECT_FALSE(SheetHolds(s, "Check flange plate"));
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceDims));
}

TEST_F(FPSpliceTest, TwinBeamStopsWithTheDesignFailed) {
  TBeam* b = nullptr;
  TJxFPBeamSplice* s = SplicedBeam(b, "20", 3, 0, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(SheetHolds(s, "Calculation not possible"));
  EXPECT_FALSE(SheetHolds(s, "Basic detailing checks"));
  EXPECT_FALSE(SheetHolds(s, "Splice design OK"));
  EXPECT_FALSE(s->MemberOK());
}

// A new item's creation defaults on 305x165x40 UB (B 165.0, T 10.2, t 6.0,
// d 265.2): flange plates trunc(165/10) x 10 = 160 wide, the next plate not
// thinner than 10.2 = 15 thick, 80 + 8 x 40 = 400 long; 4 pairs of M16 each
// side, 80 apart across the joint, 40 pitch, cross centres 160/2 = 80; web
// plates trunc(265.2/12) x 10 = 220 square, the next plate not thinner than
// 6.0/2 = 5 thick, 2 pairs of M16 220/2 = 110 apart both ways. The item is
// worked out when made: its sheet is there before anything asks for it.
// Detailing (M16, d0 18: 1.2 d0 = 21.6, 2.2 d0 = 39.6, 2.4 d0 = 43.2): plate
// edge (160 - 80)/2 = 40, flange edge (165 - 80)/2 = 42.5, plate end
// (400 - (2 x 3 x 40 + 80))/2 = 40, flange end 80/2 = 40, pitch 40, cross
// centres 80 >= ceil(2 x 8.9 + 6.0 + 30) = 54; web ends (220 - 110)/2 = 55,
// pitch 110, 110/2 = 55 from the joint: all pass.
TEST_F(FPSpliceTest, NewItemTakesTheDefaultsAndIsCheckedWithoutVerdicts) {
  TJxFPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  const TFPSpliceData& d = s->GetData();
  EXPECT_EQ(d.SplType(), sptFlangePlate);
  EXPECT_EQ(d.FPPlateLen, 400);
  EXPECT_EQ(d.FPPlateWid, 160);
  EXPECT_EQ(d.FPPlateThk, 15);
  EXPECT_EQ(d.FPBoltPairs, 4);
  EXPECT_EQ(d.FPBoltDiam, 16);
  EXPECT_EQ(d.FPBolt1Pitch, 80);
  EXPECT_EQ(d.FPBoltLPitch, 40);
  EXPECT_EQ(d.FPBoltHPitch, 80);
  EXPECT_EQ(d.FPWPWid, 220);
  EXPECT_EQ(d.FPWPHt, 220);
  EXPECT_EQ(d.FPWPThk, 5);
  EXPECT_EQ(d.FPWPBoltPairs, 2);
  EXPECT_EQ(d.FPWPBoltDiam, 16);
  EXPECT_EQ(d.FPWPBoltHPitch, 110);
  EXPECT_EQ(d.FPWPBoltVPitch, 110);
  // Worked out when made, and still new for its first window.
  EXPECT_FALSE(s->Edited());
  EXPECT_TRUE(s->IsNew);
  EXPECT_TRUE(
      SheetHolds(s, "<s>Use 400 x 160 x 15 mm S275 flange plates + 220 x 220 x 5 mm S275 web plates"));
  EXPECT_TRUE(s->MemberOK()) << FailModesText(s->FailModes);
  EXPECT_GT(s->BMUlt, 0);
  s->Recalc(true);
  EXPECT_TRUE(s->MemberOK()) << FailModesText(s->FailModes);
  EXPECT_TRUE(SheetHolds(s, "All dimensional checks satisfied"));
  EXPECT_FALSE(SheetHolds(s, "Splice design OK"));
  EXPECT_FALSE(SheetHolds(s, "Axial force in beam flanges"));
  EXPECT_GT(s->BMUlt, 0);
  EXPECT_GT(s->SFUlt, 0);
  EXPECT_EQ(s->GetCaption(), std::to_string(s->Id()) + ": FLANGE PLATE SPLICE: 305x165x40 UB");
  // Ten nine bolts add the warning.
  s->GetData().BoltGrade = bg109;
  s->Recalc(true);
  EXPECT_TRUE(SheetHolds(s, "lower strength bolts must not be substituted"));
}

// A flange plate left at 0 thick (a hand-made file, say) is made up from the
// section, and the first calculation's sheet names the plate it checks: the
// next plate not thinner than the 305x165x40 UB's 10.2 mm flange, 15 mm.
TEST_F(FPSpliceTest, APlateLeftAtZeroIsNamedAsTheOneChecked) {
  TJxFPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  s->GetData().FPPlateThk = 0;
  s->Recalc(true);
  EXPECT_TRUE(
      SheetHolds(s, "<s>Use 400 x 160 x 15 mm S275 flange plates + 220 x 220 x 5 mm S275 web plates"));
  // The sheet says which size was made up, and why.
  EXPECT_TRUE(SheetHolds(s,
                         "<n>Sizes left at 0, made up from the section: flange plate thickness 15 (the "
                         "next plate not thinner than the flange)"));
}

TEST_F(FPSpliceTest, BeamSpliceAndItemSurviveSaveAndReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    TBeam* b = nullptr;
    TJxFPBeamSplice* s = SplicedBeam(b, "20", 2.5f, 5.5f);
    ASSERT_NE(s, nullptr);
    for (const char* n : {"Site bolted", "Clean faces", "Torque as the maker gives"})
      s->GetData().Notes.Add(n);
    TJxFPSpliceItem* item = NewItem();
    ASSERT_NE(item, nullptr);
    item->GetData().Location = "Grid B, level 3";
    item->GetData().FPBoltPairs = 5;
    TItemList& list = ItemListInstance();
    const std::string a = home.root + "/a.zvb", c = home.root + "/c.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(a));
    std::ifstream f(a);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();
    EXPECT_NE(text.find("Splice1Pos=\"2.500\""), std::string::npos);
    EXPECT_NE(text.find("Type=\"Flange plate\""), std::string::npos);
    EXPECT_NE(text.find("ItemType=\"Flange plate splice\""), std::string::npos);
    ItemListInstance().ZapItems();
    ProjectLoading = true;
    EXPECT_TRUE(list.ReadProjectFile(a));
    ProjectLoading = false;
    ASSERT_EQ(list.Count(), 2);
    auto* rb = dynamic_cast<TBeam*>(list.Items(0));
    ASSERT_NE(rb, nullptr);
    auto* rs = dynamic_cast<TJxFPBeamSplice*>(BeamSplice(rb->Id()));
    ASSERT_NE(rs, nullptr);
    EXPECT_FLOAT_EQ(rs->GetData().xPos1, 2.5f);
    EXPECT_FLOAT_EQ(rs->GetData().xPos2, 5.5f);
    EXPECT_EQ(rs->GetData().FPPlateLen, 460);
    EXPECT_EQ(rs->GetData().FPWPBoltVPitch, 70);
    ASSERT_EQ(rs->GetData().Notes.Count(), 3);
    EXPECT_EQ(rs->GetData().Notes[2], "Torque as the maker gives");
    auto* ri = dynamic_cast<TJxFPSpliceItem*>(list.Items(1));
    ASSERT_NE(ri, nullptr);
    EXPECT_EQ(ri->GetData().Location, "Grid B, level 3");
    EXPECT_EQ(ri->GetData().FPBoltPairs, 5);
    EXPECT_EQ(ri->GetStlSecName(), "305x165x40 UB");
    ASSERT_TRUE(list.SaveFileAsXML(c));
    std::ifstream fc(c);
    std::stringstream sc;
    sc << fc.rdbuf();
    for (const char* key :
         {"FlangePlateBoltPairs=\"3\"", "FlangePlateBoltPairs=\"5\"", "WebPlateBoltVPitch=\"70\"",
          "Line_3=\"Torque as the maker gives\"", "Splice2Pos=\"5.500\""})
      EXPECT_NE(sc.str().find(key), std::string::npos) << key;

    platform::TStringList qa;
    rb->AddQALines(qa);
    ri->AddQALines(qa);

    EXPECT_TRUE(Holds(qa, ",Splice type,Beam flange plate"));
    EXPECT_TRUE(Holds(qa, ",Splice 1 pos,2.50"));
    // 27 x 2.5 x 5.5/2 = 185.625 kNm.
    EXPECT_TRUE(Holds(qa, ",Splice 1 BM,185.6"));
    EXPECT_TRUE(Holds(qa, ",Flange plates,460x190x15"));
    EXPECT_TRUE(Holds(qa, ",Flange plate bolts,3pr x M20: 110H 100i 70s"));
    EXPECT_TRUE(Holds(qa, ",Web plate bolts,3pr x M20: 110H 70V"));
    EXPECT_TRUE(Holds(qa, ",Splice moment cap,241.1"));
    EXPECT_TRUE(Holds(qa, ",Location,\"Grid B, level 3\""));
    EXPECT_TRUE(Holds(qa, ",Section,305 x 165 x 40 UB"));
  }
}

// Every size left at 0 on a 203x133x25 UB (B 133.2, T 7.8, t 5.7, r 7.6,
// d 172.4): the made-up sizes meet the detailing rules. M16 (d < 300, d0 18:
// 1.2 d0 = 21.6, 2.2 d0 = 39.6, 2.4 d0 = 43.2):
//   flange: 2 pairs, 10 x round(18/2) = 90 across the joint, 5 x 9 = 45 pitch,
//   2 x 2 x 45 + 90 = 270 long, 135 wide (133.2 up to 5), 8 thick (next to
//   7.8), cross centres max(10 x ceil(135/18) = 80, washers clear of the web
//   ceil(2 x 7.6 + 5.7 + 30) = 51 up to 55) = 80: edges (135 - 80)/2 = 27.5
//   and (133.2 - 80)/2 = 26.6, plate end 45, flange end 45, pitch 45.
//   web: 10 x floor(172.4/15) = 110 high, 5 thick (next to 2.85), 2 pairs;
//   across the joint max(10 x floor(110/22) = 50, 4.8 x 18 = 86.4 up to 90)
//   = 90, so the plate is made 90 + 2.4 x 18 = 133.2 up to 140 wide; the
//   rows fit the 110 height at (110 - 43.2) = 66.8 down to 65 (not below
//   39.6 up to 40): ends (140 - 90)/2 = 25 and (110 - 65)/2 = 22.5,
//   45 from the joint.
// Before, the web plate came out 110 square with bolts 90 apart both ways:
// end distances of 10 mm that its own rules refused.
TEST_F(FPSpliceTest, SizesLeftAtZeroAreMadeUpToMeetTheDetailingRules) {
  TJxFPSpliceItem* s = ZeroedItem("203x133x25 UB", 0);
  ASSERT_NE(s, nullptr);
  TFPSpliceData& d = s->GetData();
  EXPECT_TRUE(s->MemberOK()) << FailModesText(s->FailModes);
  const TFPSpliceDims m = FPSpliceDims(d);
  const TFPSpliceDims want{270, 135, 8, 2, 16, 80, 90, 45, 140, 110, 5, 2, 16, 90, 65};
  const int got[] = {m.FPPlateLen,   m.FPPlateWid,    m.FPPlateThk,   m.FPBoltPairs,    m.FPBoltDiam,
                     m.FPBoltHPitch, m.FPBolt1Pitch,  m.FPBoltLPitch, m.FPWPWid,        m.FPWPHt,
                     m.FPWPThk,      m.FPWPBoltPairs, m.FPWPBoltDiam, m.FPWPBoltHPitch, m.FPWPBoltVPitch};
  const int exp[] = {want.FPPlateLen,   want.FPPlateWid,     want.FPPlateThk,    want.FPBoltPairs,
                     want.FPBoltDiam,   want.FPBoltHPitch,   want.FPBolt1Pitch,  want.FPBoltLPitch,
                     want.FPWPWid,      want.FPWPHt,         want.FPWPThk,       want.FPWPBoltPairs,
                     want.FPWPBoltDiam, want.FPWPBoltHPitch, want.FPWPBoltVPitch};
  for (size_t i = 0; i < std::size(got); ++i) EXPECT_EQ(got[i], exp[i]) << "size " << i;
  EXPECT_TRUE(SheetHolds(s, "- Web plate bolt end distance H (25 mm) >= 1.2d<\\>0</> (21.6 mm)  OK"));
  EXPECT_TRUE(SheetHolds(s, "- Web plate bolt end distance V (22.5 mm) >= 1.2d<\\>0</> (21.6 mm)  OK"));
  EXPECT_TRUE(SheetHolds(s, "<n>Sizes left at 0, made up from the section: "));
  // The closing line of the detailing stands once.
  const auto lines = s->PrintLines.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "All dimensional checks satisfied"), 1);
}

// Where no sizes made up that way can meet the rules, the design says so and
// fails once. A 152x89x16 UB (B 88.7, t 4.5, r 7.6, d 121.8) with M20 web
// bolts asked for and every other size at 0 (M16 flange bolts, d0 18):
//   flange plate 90 wide (88.7 up to 5), cross centres max(10 x ceil(90/18)
//   = 50, ceil(2 x 7.6 + 4.5 + 30) = 50) = 50: edges (90 - 50)/2 = 20 and
//   (88.7 - 50)/2 = 19.35, both below 1.2 d0 = 21.6, and no wider spacing
//   leaves the flange its edge distance.
//   web (d0 22: 1.2 d0 = 26.4, 2.2 d0 = 48.4, 4.8 d0 = 105.6): 10 x
//   floor(121.8/15) = 80 high, bolts 110 across the joint, so the plate is
//   110 + 52.8 = 162.8 up to 170 wide (ends 30); rows 48.4 up to 50 apart
//   (80 - 52.8 = 27.2 is too tight), the plate 50 + 52.8 = 102.8 up to 110
//   high, below the 121.8 between the fillets (ends 30).
// The web meets its rules; the flange cannot.
TEST_F(FPSpliceTest, SizesThatCannotBeMadeUpAreRefusedOnce) {
  TJxFPSpliceItem* s = ZeroedItem("152x89x16 UB", 20);
  ASSERT_NE(s, nullptr);
  TFPSpliceData& d = s->GetData();
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceDims));
  EXPECT_EQ(d.FPWPWid, 170);
  EXPECT_EQ(d.FPWPHt, 110);
  EXPECT_EQ(d.FPWPBoltHPitch, 110);
  EXPECT_EQ(d.FPWPBoltVPitch, 50);
  EXPECT_TRUE(SheetHolds(s, "- Web plate bolt end distance H (30 mm) >= 1.2d<\\>0</> (26.4 mm)  OK"));
  EXPECT_TRUE(SheetHolds(s, "- Web plate bolt end distance V (30 mm) >= 1.2d<\\>0</> (26.4 mm)  OK"));
  EXPECT_TRUE(SheetHolds(s, "- Flange plate bolt edge distance (20 mm)< 1.2d<\\>0</> (21.6 mm)  <e>FAIL<->"));
  EXPECT_TRUE(SheetHolds(
      s,
      "<e>No sizes made up from the section meet the detailing rules above: give the plate and bolt sizes"));
  const auto lines = s->PrintLines.Lines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("Splice fails for") != std::string::npos; }),
      1);
  EXPECT_EQ(s->GetCaption().rfind("!!! ", 0), 0u);
}

// A bolt diameter of "nan" or -5 in the file was read as 0, the size left
// for the program to make up, and the splice sized with M16 bolts, its sheet
// as the original's. A size that is no whole number, or is negative, is told
// as it is read and refuses the splice, nothing made up; it is saved back
// as given. So is one above any splice's (100000 mm was held to 10000).
TEST_F(FPSpliceTest, ABoltDiameterThatIsNoSizeRefusesTheSplice) {
  for (const char* text : {"nan", "-5", "inf", "1e9", "16.5", "100000"}) {
    SCOPED_TRACE(text);
    // The new item's whole record, as saved, with the one size changed.
    TJxFPSpliceItem* made = NewItem();
    ASSERT_NE(made, nullptr);
    TKqXML x("T");
    TXmlNode n = x.Root().NodeNew("ITEM_1");
    made->XMLSaveToNode(n);
    n.SetAttribute("FlangePlateBoltDiam", text);
    TJxFPSpliceItem* s = NewItem();
    ui.boxes.clear();
    s->XMLReadFromNode(n);
    bool told = false;
    for (const auto& b : ui.boxes)
      told =
          told || b.Footer.find("flange plate bolt diam \"" + std::string(text) + "\"") != std::string::npos;
    EXPECT_TRUE(told);
    s->Recalc(true);
    EXPECT_FALSE(s->MemberOK());
    EXPECT_EQ(s->GetData().FPBoltDiam, 0);
    EXPECT_TRUE(SheetHolds(s, "Not checked: flange plate bolt diam"));
    TKqXML out("T");
    TXmlNode saved = out.Root().NodeNew("ITEM_1");
    s->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString("FlangePlateBoltDiam"), text);
  }
}

// A bolt size the tables do not hold is refused before any distance is
// measured: no "Unknown bolt size" boxes, the reason on the sheet.
TEST_F(FPSpliceTest, UnknownBoltSizeIsRefused) {
  TJxFPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  s->GetData().FPWPBoltDiam = 18;
  ui.boxes.clear();
  s->Recalc(true);
  for (const auto& b : ui.boxes) EXPECT_EQ(b.Text.find("Unknown bolt size"), std::string::npos) << b.Text;
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(SheetHolds(
      s, "<e>Web plate bolts: M18 is not a bolt size the program holds; give the bolt diameter <e>FAIL<->"));
  EXPECT_EQ(s->WindowCaption().rfind("!!! ", 0), 0u);
}

// Each minimum of EN 1993-1-8 Table 3.3 refuses the new item's detail when
// broken (M16, d0 18: 1.2 d0 = 21.6, 2.2 d0 = 39.6, 2.4 d0 = 43.2 mm):
//   plate edge (120 - 80)/2 = 20; flange edge (165 - 125)/2 = 20; plate end
//   (360 - (2 x 3 x 40 + 80))/2 = 20; flange end 40/2 = 20; pitch 35;
//   cross centres 40; web ends (150 - 110)/2 = 20 both ways; web pitch 35;
//   web bolts 80/2 = 40 from the joint.
TEST_F(FPSpliceTest, BoltDistancesBelowTheMinimaAreRefused) {
  struct Case {
    int TFPSpliceData::*Field;
    int Value;
    const char* Line;
  };
  const Case cases[] = {
      {&TFPSpliceData::FPPlateWid, 120, "- Flange plate bolt edge distance (20 mm)< 1.2d<\\>0</> (21.6 mm)"},
      {&TFPSpliceData::FPBoltHPitch, 125, "- Flange bolt edge distance (20 mm)< 1.2d<\\>0</> (21.6 mm)"},
      {&TFPSpliceData::FPPlateLen, 360, "- Flange plate bolt end distance (20 mm)< 1.2d<\\>0</> (21.6 mm)"},
      {&TFPSpliceData::FPBolt1Pitch, 40, "- Flange bolt end distance (20 mm)< 1.2d<\\>0</> (21.6 mm)"},
      {&TFPSpliceData::FPBoltLPitch, 35, "- Flange bolt spacing (35 mm)< 2.2d<\\>0</> (39.6 mm)"},
      {&TFPSpliceData::FPBoltHPitch, 40, "- Flange bolt spacing (40 mm)< 2.4d<\\>0</> (43.2 mm)"},
      {&TFPSpliceData::FPWPWid, 150, "- Web plate bolt end distance H (20 mm)< 1.2d<\\>0</> (21.6 mm)"},
      {&TFPSpliceData::FPWPHt, 150, "- Web plate bolt end distance V (20 mm)< 1.2d<\\>0</> (21.6 mm)"},
      {&TFPSpliceData::FPWPBoltVPitch, 35, "- Web plate bolt pitch (35 mm)< 2.2d<\\>0</> (39.6 mm)"},
      {&TFPSpliceData::FPWPBoltHPitch, 80, "- Web bolt end clearance (40 mm)< 2.4d<\\>0</> (43.2 mm)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    TJxFPSpliceItem* s = NewItem();
    ASSERT_NE(s, nullptr);
    s->GetData().*c.Field = c.Value;
    s->Recalc(true);
    EXPECT_TRUE(SheetHolds(s, std::string(c.Line) + "  <e>FAIL<->"));
    EXPECT_FALSE(s->MemberOK());
    EXPECT_TRUE(s->FailModes.Contains(fmSpliceDims));
    EXPECT_FALSE(SheetHolds(s, "Check flange plate"));
    EXPECT_EQ(s->GetCaption().rfind("!!! ", 0), 0u) << s->GetCaption();
  }
}

// A flange plate splice in a beam that wind lifts takes its hogging moment.
// 254 x 146 x 31 UB S275 (D 251.4, B 146.1, T 8.6), 6 m, fully restrained, G 1.0 kN/m
// and wind QW -10 kN/m, splice at 2.0 m (6.10):
//   downward 1.35 kN/m: M = 1.35 x 2 x 4/2 = +5.4 kNm
//   uplift 1.0 x 1.0 - 1.5 x 10 = -14.0 kN/m: M = -14.0 x 2 x 4/2 = -56.0 kNm
// Flange plates 260 x 120 x 8 S275 with two pairs of M16 8.8 each side (d0 18), 60 mm
// cross centres, 60 mm between the inner pairs, 50 mm pitch, 50 mm plate ends:
//   plate net: 0.9 x (120 - 2 x 18) x 8 x 410/1250 = 0.9 x 672 x 0.328 = 198.37 kN, the least of
//   plate gross 120 x 8 x 275 = 264.0, flange gross 146.1 x 8.6 x 275 = 345.5, flange net
//   0.9 x (1256.5 - 2 x 18 x 8.6) x 410/1250 = 279.5, bolt shear 4 x 0.6 x 800 x 157/1250 = 241.2
//   and the blocks (plate 258.0, flange 336.8 kN); spacing 60 < 9 eps tp = 66.6 mm: no strut
//   M,Rd = 198.37 x (251.4 - 8.6)/1000 = 48.17 kNm < 56.0: fails (it passed on 5.4 kNm)
// Tolerances 0.05 kNm on the actions, 0.01 kNm on the resistance.
TEST_F(FPSpliceTest, AWindLiftedBeamsSpliceIsCheckedForItsHoggingMoment) {
  TBeam* b =
      SteelBeam(6, {Rec('U', duDead, "Slab", "1"), Rec('U', duQW, "Wind", "-10")}, "254x146x31 UB", S275);
  auto* s = ParamToRef<TJxFPBeamSplice>(
      SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamFlangePlate));
  ASSERT_NE(s, nullptr);
  SetFPSpliceDims(s->GetData(), TFPSpliceDims{260, 120, 8, 2, 16, 60, 60, 50, 160, 150, 6, 2, 16, 90, 70});
  s->GetData().BoltGrade = bg88;
  s->GetData().xPos1 = 2.0f;
  Recalc(b);
  const TSpliceActions& a = s->GetData().Actions1();
  EXPECT_NEAR(a.MSag, 5.4, 0.05);
  EXPECT_NEAR(a.MHog, -56.0, 0.05);
  EXPECT_NEAR(s->GetData().BMDes(), 56.0, 0.05);
  ASSERT_FALSE(s->FailModes.Contains(fmSpliceDims));
  EXPECT_NEAR(s->BMUlt, 48.17, 0.01);
  EXPECT_FALSE(s->MemberOK());
  EXPECT_TRUE(s->FailModes.Contains(fmSpliceBending));
  EXPECT_TRUE(SheetHolds(s, "Moment of either sign: sagging 5.40 kNm, hogging -56.0 kNm"));
  EXPECT_TRUE(SheetHolds(s, "Axial force in beam flanges =  56.0 x 1000/(251.4-8.6)"));
}

// 356 x 171 x 51 UB S275 (D 355.0, T 11.5), 5 m, G 1 kN/m and wind QW -6 kN/m, a flange plate
// splice at 0.6 m (6.10):
//   uplift 1.0 - 1.5 x 6 = -8.0 kN/m: M = -8.0 x 0.6 x 4.4/2 = -10.56 kNm,
//   V = -8.0 x (2.5 - 0.6) = -15.2 kN
//   (downward 1.35 kN/m gives only 1.782 kNm and 2.565 kN, which the splice took)
// Tolerances 0.01 kNm and 0.01 kN.
TEST_F(FPSpliceTest, ASpliceNearTheSupportOfALiftedBeamTakesTheUpliftsMomentAndShear) {
  TBeam* b =
      SteelBeam(5, {Rec('U', duDead, "Slab", "1"), Rec('U', duQW, "Wind", "-6")}, "356x171x51 UB", S275);
  auto* s = ParamToRef<TJxFPBeamSplice>(
      SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamFlangePlate));
  ASSERT_NE(s, nullptr);
  SetFPSpliceDims(s->GetData(), fptest::ReferenceDims(2));
  s->GetData().BoltGrade = bg88;
  s->GetData().xPos1 = 0.6f;
  Recalc(b);
  const TSpliceActions& a = s->GetData().Actions1();
  EXPECT_NEAR(a.MSag, 1.782, 0.01);
  EXPECT_NEAR(a.MHog, -10.56, 0.01);
  EXPECT_NEAR(s->GetData().BM1(), -10.56, 0.01);
  EXPECT_NEAR(s->GetData().SFDes(), 15.2, 0.01);
  ASSERT_FALSE(s->FailModes.Contains(fmSpliceDims));
  EXPECT_TRUE(SheetHolds(s, "Axial force in beam flanges =  10.56 x 1000/(355.0-11.5)"));
  EXPECT_TRUE(SheetHolds(s, "<e>Web plate shear resistance: Design SF = 15.20 kN"));
  EXPECT_TRUE(s->MemberOK());
}

}  // namespace
