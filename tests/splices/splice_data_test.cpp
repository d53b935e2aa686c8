// The splice data records: positions and actions of a stand-alone record,
// the section index rules, copying and default detailing.

#include <gtest/gtest.h>

#include "splice_test_support.h"

namespace {

using namespace splicetest;

class SpliceData : public SpliceFixture {};

TEST_F(SpliceData, StandAloneRecordHasNoPositionsOrActions) {
  TJxEPSpliceItem* s = dynamic_cast<TJxEPSpliceItem*>(ItemListInstance().CreateItem(EPSplice));
  ASSERT_NE(s, nullptr);
  TEPSpliceData& d = s->GetData();
  d.xPos1 = 2;
  d.xPos2 = 3;
  d.SF1 = 40;
  d.GetSpanBMSF();
  EXPECT_EQ(d.Span(), 0.0f);
  EXPECT_EQ(d.xPos1, 0.0f);
  EXPECT_EQ(d.xPos2, 0.0f);
  EXPECT_EQ(d.SF1, 0.0f);
  EXPECT_EQ(d.BMDes(), 0.0f);
}

TEST_F(SpliceData, PositionsAreTidiedBeforeTheActionsAreTaken) {
  TBeam* b = nullptr;
  // Only the second position: it becomes the first.
  TJxZvEPSplice* s = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "10")}, 0, 3);
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->GetData().xPos1, 3.0f);
  EXPECT_EQ(s->GetData().xPos2, 0.0f);
  EXPECT_EQ(s->GetData().BM2(), 0.0f);
  // 13.5 x 6^2 / 8 = 60.75 kNm at mid-span
  EXPECT_NEAR(s->GetData().BM1(), 60.75, 0.01);
  // Two equal positions are one splice.
  s->GetData().xPos2 = 3;
  Recalc(b);
  EXPECT_EQ(s->GetData().xPos2, 0.0f);
  EXPECT_EQ(s->GetData().SF2, 0.0f);
}

TEST_F(SpliceData, SettingTheSameSectionDoesNotMarkTheOwnerEdited) {
  TJxEPSpliceItem* s = dynamic_cast<TJxEPSpliceItem*>(ItemListInstance().CreateItem(EPSplice));
  ASSERT_NE(s, nullptr);
  s->Recalc(true);
  ASSERT_FALSE(s->Edited());
  s->GetData().SetStlSecIdx(s->GetData().GetStlSecIdx());
  EXPECT_FALSE(s->Edited());
  s->GetData().SetStlSecIdx(0);
  EXPECT_TRUE(s->Edited());
}

// 305 x 165 x 40 UB (D 303.4, B 165.0, T 10.2, d 265.2):
//   height trunc(318.4/10) x 10 = 310; width trunc(180/10) x 10 = 180; thickness 15
//   cross centres 90 (width over 160); d < 300: first row 50, M16, pitch 50
//   rows (310 - 100) div 50 + 1 = 5; second row 310 - 50 - 3 x 50 = 110
TEST_F(SpliceData, EndPlateDefaultDetailing) {
  TEPSpliceData d(nullptr, sptEndPlate);
  d.SetStlSecIdx(SteelSecIndexByName("305x165x40 UB"));
  d.Normalize();
  EXPECT_EQ(d.EPPlateHt, 310);
  EXPECT_EQ(d.EPPlateWid, 180);
  EXPECT_EQ(d.EPPlateThk, 15);
  EXPECT_EQ(d.EPBoltHPitch, 90);
  EXPECT_EQ(d.EPBolt1Down, 50);
  EXPECT_EQ(d.EPBoltDiam, 16);
  EXPECT_EQ(d.EPBoltVPitch, 50);
  EXPECT_EQ(d.EPBoltPairs, 5);
  EXPECT_EQ(d.EPBolt2Down, 110);
  // A detailed record is left as it is.
  d.EPPlateHt = 400;
  d.Normalize();
  EXPECT_EQ(d.EPPlateHt, 400);
}

// The same section: length ceil(165/5) x 20 = 660; thickness 15; width
// trunc(165/10) x 10 = 160; cross pitch 90 (B >= 110); web plate 5 thick
// (next plate to 3); d < 300: M16, 100 across the joint, 70 pitch, 2 web
// pairs, 150 high; pairs round((660 - 100 - 4 x 70)/70) = 4
TEST_F(SpliceData, FlangePlateDefaultDetailing) {
  TFPSpliceData d(nullptr, sptFlangePlate);
  d.SetStlSecIdx(SteelSecIndexByName("305x165x40 UB"));
  d.Normalize();
  EXPECT_EQ(d.FPPlateLen, 660);
  EXPECT_EQ(d.FPPlateThk, 15);
  EXPECT_EQ(d.FPPlateWid, 160);
  EXPECT_EQ(d.FPBoltHPitch, 90);
  EXPECT_EQ(d.FPWPThk, 5);
  EXPECT_EQ(d.FPBoltDiam, 16);
  EXPECT_EQ(d.FPBolt1Pitch, 100);
  EXPECT_EQ(d.FPBoltLPitch, 70);
  EXPECT_EQ(d.FPWPBoltPairs, 2);
  EXPECT_EQ(d.FPWPHt, 150);
  EXPECT_EQ(d.FPBoltPairs, 4);
}

TEST_F(SpliceData, CopyingAFlangePlateRecordOfABeamKeepsTheTargetsSection) {
  TFPSpliceData from(nullptr, sptBeamFlangePlate), to(nullptr, sptBeamFlangePlate);
  from.SetStlSecIdx(5);
  to.SetStlSecIdx(7);
  from.FPPlateLen = 500;
  from.Notes.Add("Note");
  to.Assign(from);
  EXPECT_EQ(to.GetStlSecIdx(), 7);
  EXPECT_EQ(to.FPPlateLen, 500);
  EXPECT_EQ(to.Notes.Count(), 1);
  TEPSpliceData a(nullptr, sptEndPlate), c(nullptr, sptEndPlate);
  a.SetStlSecIdx(5);
  a.EPBoltPairs = 4;
  c.Assign(a);
  EXPECT_EQ(c.GetStlSecIdx(), 5);
  EXPECT_EQ(c.EPBoltPairs, 4);
}

}  // namespace
