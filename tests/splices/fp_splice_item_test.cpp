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

  static bool SheetHolds(TBaseSplice* s, const std::string& Text) { return Holds(*s->PrintLines, Text); }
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
  EXPECT_NE(s->PrintLines->Lines().back().find("plice moment resistance inadequate"), std::string::npos);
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

// 305x165x40 UB (B 165, T 10.2, t 6.0, d 265.2): d < 300 gives M16 (d0 18):
// p1' = 10 x 9 = 90, pL = 5 x 9 = 45, length 2 x 2 x 45 + 90 = 270; width 165;
// thickness 15; cross centres 10 x ceil(165/18) = 100; web plate 10 x floor(265.2/15)
// = 170 square, 5 thick; web pitch H 10 x floor(170/22) = 70 is below the
// clearance 4.8 x 18 = 86.4, so 90; V 90.
TEST_F(FPSpliceTest, NewItemTakesTheDefaultsAndIsCheckedWithoutVerdicts) {
  TJxFPSpliceItem* s = NewItem();
  ASSERT_NE(s, nullptr);
  const TFPSpliceData& d = s->GetData();
  EXPECT_EQ(d.SplType(), sptFlangePlate);
  EXPECT_EQ(d.FPBoltDiam, 16);
  EXPECT_EQ(d.FPBolt1Pitch, 90);
  EXPECT_EQ(d.FPBoltLPitch, 45);
  EXPECT_EQ(d.FPPlateLen, 270);
  EXPECT_EQ(d.FPPlateWid, 165);
  EXPECT_EQ(d.FPPlateThk, 15);
  EXPECT_EQ(d.FPBoltHPitch, 100);
  EXPECT_EQ(d.FPWPWid, 170);
  EXPECT_EQ(d.FPWPHt, 170);
  EXPECT_EQ(d.FPWPThk, 5);
  EXPECT_EQ(d.FPWPBoltHPitch, 90);
  EXPECT_EQ(d.FPWPBoltVPitch, 90);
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
      SheetHolds(s, "<s>Use 270 x 165 x 15 mm S275 flange plates + 170 x 170 x 5 mm S275 web plates"));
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
    item->GetData().FPBoltPairs = 4;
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
    EXPECT_EQ(ri->GetData().FPBoltPairs, 4);
    EXPECT_EQ(ri->GetStlSecName(), "305x165x40 UB");
    ASSERT_TRUE(list.SaveFileAsXML(c));
    std::ifstream fc(c);
    std::stringstream sc;
    sc << fc.rdbuf();
    for (const char* key :
         {"FlangePlateBoltPairs=\"3\"", "FlangePlateBoltPairs=\"4\"", "WebPlateBoltVPitch=\"70\"",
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

}  // namespace
