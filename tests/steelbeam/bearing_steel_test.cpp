// The bearings of a steel beam: on its sheet, its summary, its QA lines and
// its project file.
//
// The beam: 5 m span, 10 kN/m dead + 8 kN/m imposed, 305x165x40 UB.
//   Reactions (6.10): (1.35 x 10 + 1.5 x 8) x 5/2 = 25.5 x 2.5 = 63.75 kN.
//   305x165x40 UB (published: B = 165.0, t = 6.0, T = 10.2, r = 8.9 mm):
//   b1 = t + 1.6r + 2T = 6.0 + 14.24 + 20.4 = 40.64 mm; overall width 165 mm.
// R1: padstone 100 wide on user-entered 0.7 N/mm2 masonry:
//   63750/(100 x 0.7) = 910.7 -> 911 mm needed, length 950 (next 50 mm);
//   stress 63750/(950 x 100) = 0.67 N/mm2; projection (950 - 40.64)/2 = 454.7 mm.
// R2: plate 150 wide on 20 N/mm2 clay brick, M4, cat II, class 2:
//   fd = 0.5 x 17^0.7 x 4^0.3 / 3.0 = 1.836 N/mm2;
//   63750/(150 x 1.836) = 231.5 -> 232 mm, length 250; stress 63750/(250 x 150)
//   = 1.70 N/mm2; projection (250 - 40.64)/2 = 104.68 mm; M = 1.70 x 104.68^2/2
//   = 9314 Nmm/mm; t = sqrt(6 x 9314/275) = 14.26 -> 15 mm; fy(15) = 275.

#include <filesystem>

#include "beam/bearings.h"
#include "model/kq_xml.h"
#include "platform/locale.h"
#include "steelbeam_test_support.h"

using namespace steeltest;

namespace {

class bearingSteel : public SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    ResetDefaultBearings();
  }
  void TearDown() override {
    ResetDefaultBearings();
    SteelFixture::TearDown();
  }

  TBeam* BeamOnBearings() {
    TBeam* b =
        SteelBeam(5, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "8")}, "305x165x40 UB", S275);
    TBearings* br = b->StlBeam()->Bearings();
    EXPECT_NE(br, nullptr);
    TBearingData& d = br->Data;
    d.BTyp[1] = btypPadstone;
    d.BearWid[1] = 100;
    d.BearLen[1] = 0;
    d.BearHt[1] = 0;
    d.MasonryStress[1] = 0.7f;
    d.MasData[1].UnitType = utNone;
    d.BTyp[2] = btypPlate;
    d.BearWid[2] = 150;
    d.BearLen[2] = 0;
    d.BearHt[2] = 0;
    TMasonryDataRec& m = d.MasData[2];
    m.UnitType = utClayBrick;
    m.CompStress = 20;
    m.MortarType = mtM4;
    m.MfrCategory = mcNormal;
    m.SiteControl = scNormal;
    d.Details[2].Add("Plate bedded on mortar");
    Recalc(b);
    return b;
  }
};

TEST_F(bearingSteel, SheetShowsBothBearings) {
  TBeam* b = BeamOnBearings();
  TStlBeam* s = Design(b);
  TBearings& br = s->Bearings;
  EXPECT_NEAR(br.ReactLoad[1], 63.75, 0.01);
  EXPECT_EQ(br.Data.MinLen, 165);
  EXPECT_EQ(br.Data.ReqdLen[1], 911);
  EXPECT_EQ(br.Data.BearLen[1], 950);
  EXPECT_NEAR(br.Data.MasonryStress[2], 1.836, 0.005);
  EXPECT_EQ(br.Data.ReqdLen[2], 232);
  EXPECT_EQ(br.Data.BearLen[2], 250);
  EXPECT_EQ(br.Data.BearHt[2], 15);
  EXPECT_NEAR(br.Data.ReqdThk[2], 14.26, 0.02);

  EXPECT_TRUE(PrintHolds(s, "<h>Bearings"));
  EXPECT_TRUE(PrintHolds(s, "<e>R1 (63.8 kN) : 950 x 100 mm padstone"));
  EXPECT_TRUE(PrintHolds(s, "<e>R2 (63.8 kN) : 250 x 150 x 15 mm S275 bearing plate"));
  EXPECT_TRUE(PrintHolds(s, "stiff bearing length across the beam, b<\\>1</> = t + 1.6r + 2T = 40.6 mm"));
  EXPECT_TRUE(PrintHolds(s, "Padstone height is less than projection (455mm)"));
  EXPECT_TRUE(PrintHolds(s, "Masonry: <>>20N/mm<2> brick"));
  EXPECT_TRUE(PrintHolds(s, "Plate bedded on mortar"));
  EXPECT_TRUE(Holds(s->DispLines, "Stress under padstone = 0.67 N/mm<2>"));
  EXPECT_TRUE(Holds(s->DispLines, "Factored stress under plate = 1.70 N/mm<2>"));

  platform::TStringList sum;
  s->AddSummaryLines(sum);
  EXPECT_TRUE(Holds(sum, "<!>Bearing R1: 950 x 100 mm padstone"));
  EXPECT_TRUE(Holds(sum, "<!>Bearing R2: 15 mm S275 bearing plate, size 250 x 150 mm"));

  // The next new steel beam starts from these bearings, without their types.
  TBeam* next = AddBeam(4, "Next", {Rec('U', duDead, "Slab", "5")}, whStlBeam);
  TBearings* nb = next->StlBeam()->Bearings();
  EXPECT_EQ(nb->Data.BTyp[1], btypNone);
  EXPECT_EQ(nb->Data.BearLen[1], 0);
  EXPECT_EQ(nb->Data.BearWid[2], 150);
  EXPECT_EQ(nb->Data.BearHt[2], 15);
  // The editor reaches them through the main window.
  EXPECT_EQ(ParamToRef<TBearings>(SendToMainForm(WM_APP_GETBEARINGS, b->Id())), &br);
}

// The bearings' b1 lies across the beam, the web's stiff bearing length along
// it: the sheet names each so, since the web carries the reaction with none.
// Web of the 305x165x40 UB above (h = 303.4 mm), S275, under R = 63.75 kN,
// load type (c), s_s = 0 and c = 0 [EN 1993-1-5 6.1-6.5, gamma_M1 = 1.0]:
//   h_w = 303.4 - 2 x 10.2 = 283.0 mm; m1 = 275 x 165.0/(275 x 6.0) = 27.5;
//   m2 = 0.02 (283.0/10.2)^2 = 15.396; k_F = 2 + 6 x 0/283.0 = 2;
//   l_e = min(2 x 210000 x 6.0^2/(2 x 275 x 283.0) = 97.1, s_s + c = 0) = 0;
//   l_y = min(20.4 (1 + sqrt 42.896) = 154.01, 10.2 sqrt(13.75 + 15.396) = 55.067,
//             10.2 sqrt 42.896 = 66.805) = 55.067 mm [Eq. 6.10 to 6.12];
//   F_cr = 0.9 x 2 x 210000 x 6.0^3/283.0 = 288.51 kN;
//   lambda_F = sqrt(55.067 x 6.0 x 275/288509) = 0.5612 (> 0.5: m2 stands);
//   chi_F = 0.5/0.5612 = 0.8910; L_eff = 0.8910 x 55.067 = 49.063 mm;
//   F_Rd = 275 x 49.063 x 6.0/1000 = 80.95 kN >= 63.75 kN: no stiff bearing needed.
TEST_F(bearingSteel, TheBearingsWidthAndTheWebsStiffBearingLengthAreNamedByTheWayTheyRun) {
  TBeam* b = BeamOnBearings();
  TStlBeam* s = Design(b);
  s->Data.WebCheckR1 = s->Data.WebCheckR2 = true;
  s->Data.SBL[1] = s->Data.SBL[2] = 0;
  Recalc(b);
  EXPECT_DOUBLE_EQ(s->WebSs[1], 0);
  EXPECT_NEAR(s->WebFRd[1], 80.95, 0.05);
  EXPECT_FALSE(s->FailModes.Contains(fmWebCapac));
  EXPECT_TRUE(PrintHolds(s, "Required minimum stiff bearing length along the beam, S<\\>s</> = 0 mm"));
  EXPECT_TRUE(PrintHolds(s, "stiff bearing length across the beam, b<\\>1</> = t + 1.6r + 2T = 40.6 mm"));
  EXPECT_TRUE(PrintHolds(s,
                         "(b<\\>1</> lies across the beam, under the web; the web's stiff bearing length "
                         "S<\\>s</> lies along it)"));
}

// Span 4 m, RH cantilever 2 m; 2 kN/m dead on the span, 10 kN imposed at the
// tip. Least R1 = 1.0 x (2 x 4/2) + 1.5 x (-10 x 2/4) = 4 - 7.5 = -3.5 kN.
TEST_F(bearingSteel, UpliftIsWarned) {
  TBeam* b = SteelBeam(4, {Rec('R', duDead, "Slab", "2", "0", "", "4"), Rec('P', duQA, "Tip", "10", "6")},
                       "305x165x40 UB", S275);
  TStlBeam* s = Design(b);
  s->Bearings.Data.BTyp[1] = btypUser;
  s->Bearings.Data.Details[1].Add("Built into masonry wall");
  Recalc(b);
  EXPECT_NEAR(s->Bearings.MinReact[1], -3.5, 0.001);
  EXPECT_TRUE(PrintHolds(
      s, "*** <n>N.B. LL acting on RH cant only + DLs gives an uplift of -3.50 kN - stability check needed"));
  EXPECT_TRUE(PrintHolds(s, "<c><h>Bearings"));
}

TEST_F(bearingSteel, ProjectSaveKeepsBearingsUnderDotAndComma) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    TBeam* b = BeamOnBearings();
    TBearings& br = Design(b)->Bearings;
    br.Data.IncAddLoad[1] = true;
    br.Data.AddLoadDesc[1] = "Wall over";
    br.Data.AddLoadDeadXP[1] = sep == '.' ? "1.5*2" : "1,5*2";
    br.Data.AddLoadLiveXP[1] = "0";
    Recalc(b);
    std::string text;
    ASSERT_TRUE(ItemListInstance().XMLSaveToString(text));
    EXPECT_NE(text.find("BEARING_R1"), std::string::npos);
    EXPECT_NE(text.find("\"1.5*2\""), std::string::npos);

    ResetItemListState();
    ASSERT_TRUE(ItemListInstance().XMLReadProjectString(text));
    auto* c = dynamic_cast<TBeam*>(ItemListInstance().Items(0));
    ASSERT_NE(c, nullptr);
    TBearings& cr = Design(c)->Bearings;
    EXPECT_EQ(cr.Data.BTyp[1], btypPadstone);
    // With 1.5 x 2 = 3 kN extra dead: 63.75 + 1.35 x 3 = 67.8 kN;
    // 67800/(100 x 0.7) = 968.6 -> 969 mm, length 1000.
    EXPECT_EQ(cr.Data.BearLen[1], 1000);
    EXPECT_EQ(cr.Data.BTyp[2], btypPlate);
    EXPECT_EQ(cr.Data.BearLen[2], 250);
    EXPECT_EQ(cr.Data.BearHt[2], 15);
    EXPECT_EQ(cr.Data.MasData[2].UnitType, utClayBrick);
    EXPECT_FLOAT_EQ(cr.Data.MasData[2].CompStress, 20);
    EXPECT_EQ(cr.Data.AddLoadDeadXP[1], sep == '.' ? "1.5*2" : "1,5*2");
    EXPECT_EQ(cr.Data.Details[2].Lines(), std::vector<std::string>{"Plate bedded on mortar"});
    // Read, recalculated and written again: the same text.
    Recalc(c);
    std::string again;
    ASSERT_TRUE(ItemListInstance().XMLSaveToString(again));
    EXPECT_EQ(again.substr(again.find("<ITEM_1")), text.substr(text.find("<ITEM_1")));
  }
}

// A bearing that cannot be written fails the save: the old file stays.
TEST_F(bearingSteel, FailedBearingWriteKeepsTheOldFile) {
  TBeam* b = BeamOnBearings();
  const std::string fn = home.root + "/bearings.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(fn));
  const std::string before = testenv::ReadText(fn);
  Design(b)->Bearings.Data.MasData[2].MortarType = static_cast<TMortarType>(9);
  ui.boxes.clear();
  EXPECT_FALSE(ItemListInstance().SaveFileAsXML(fn));
  EXPECT_EQ(testenv::ReadText(fn), before);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes.front().Text.find("Error saving bearing data"), std::string::npos);
}

// QA values: "." and no thousands grouping under a comma locale.
TEST_F(bearingSteel, QALines) {
  platform::ScopedLocale comma(',', '.');
  TBeam* b = BeamOnBearings();
  platform::TStringList qa;
  b->StlBeam()->AddQALines(qa);
  const std::string key = std::to_string(Design(b)->UniqueId()) + ",Stl bear ";
  EXPECT_TRUE(Holds(qa, key + "R1 type,Padstone 950 x 100"));
  EXPECT_TRUE(Holds(qa, key + "R1 minlen,911"));
  EXPECT_TRUE(Holds(qa, key + "R2 type,Bearing plate 250 x 150"));
  // ReqdThk = sqrt(6 x 9314/275) = 14.26 mm.
  EXPECT_TRUE(Holds(qa, key + "R2 minthk,14.26"));
}

}  // namespace

namespace {

// A copied beam takes the bearings; a renumbered item carries the additional
// loads' references to it along.
TEST_F(bearingSteel, CopyAndRenumber) {
  TBeam* b = BeamOnBearings();
  std::unique_ptr<TBaseItem> copy = b->CreateCopy();
  auto* c = dynamic_cast<TBeam*>(copy.get());
  ASSERT_NE(c, nullptr);
  TBearings* cb = c->StlBeam()->Bearings();
  EXPECT_EQ(cb->Data.BTyp[1], btypPadstone);
  EXPECT_EQ(cb->Data.BearLen[1], 950);
  EXPECT_EQ(cb->Data.MasData[2].UnitType, utClayBrick);
  EXPECT_EQ(cb->Data.Details[2].Lines(), std::vector<std::string>{"Plate bedded on mortar"});

  TBearings& br = Design(b)->Bearings;
  br.Data.IncAddLoad[1] = true;
  br.Data.AddLoadDeadXP[1] = "#3R1";
  EXPECT_TRUE(b->StlBeam()->UsesId(3));
  EXPECT_FALSE(b->StlBeam()->UsesId(4));
  EXPECT_TRUE(b->StlBeam()->Renumber(3, 2));
  EXPECT_EQ(br.Data.AddLoadDeadXP[1], "#2R1");
  // The bearings follow their own item's new number.
  const int own = b->Id();
  EXPECT_TRUE(b->StlBeam()->Renumber(own, own + 10));
  EXPECT_EQ(br.Id, own + 10);
}

// Masonry of units that only the 2012 tables cover marks the program code.
TEST_F(bearingSteel, BlocksLaidFlatNeedThe2012Tables) {
  TBeam* b = BeamOnBearings();
  EXPECT_NE(b->ProgramCodeStr(), "Zv301");
  Design(b)->Bearings.Data.MasData[2].UnitType = utBlockFlat;
  EXPECT_EQ(b->ProgramCodeStr(), "Zv301");
  // Only under a padstone or a plate.
  Design(b)->Bearings.Data.BTyp[2] = btypUser;
  EXPECT_NE(b->ProgramCodeStr(), "Zv301");
}

}  // namespace

// A calculated masonry strength below 0.05 N/mm2 is reported, not replaced by
// 0.7: a 0 N/mm2 brick gives fb = 0, fk = 0.5 x 0^0.7 x 4^0.3 = 0, fd = 0.
TEST_F(bearingSteel, CalculatedStrengthBelowTheLimitFails) {
  TBeam* b = BeamOnBearings();
  TStlBeam* d = Design(b);
  TBearingData& bd = b->StlBeam()->Bearings()->Data;
  bd.MasData[2].CompStress = 0;
  Recalc(b);
  EXPECT_FLOAT_EQ(bd.MasonryStress[2], 0.0f);
  EXPECT_TRUE(PrintHolds(d,
                         "Bearing R2: calculated masonry design strength 0.00 N/mm<2> is below 0.05 "
                         "N/mm<2>: bearing not sized <e>FAIL<->"));
  EXPECT_FALSE(b->StlBeam()->Bearings()->OK());
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_FALSE(d->MemberOK());
}

// Additional loads that lift the bearing are favourable: a permanent one at
// gamma_G,inf = 1.0, a variable one not at all (EN 1990 Table NA.A1.2(B)).
// The beam's reaction is 63.75 kN (above); padstones 100 wide on 0.7 N/mm2.
TEST_F(bearingSteel, AnAdditionalLoadThatLiftsIsFavourable) {
  struct Case {
    const char *dead, *live;
    int reqd;
  };
  // 20 dead, 15 lifting variable: 63.75 + 1.35 x 20 + 0 x (-15) = 90.75 kN;
  //   90750/(100 x 0.7) = 1296.4 -> 1297 mm (the lift subtracted gave 975).
  // 10 lifting dead: 63.75 + 1.0 x (-10) = 53.75 kN; 53750/70 = 767.9 -> 768 mm
  //   (at 1.35 it gave 718).
  const Case cases[] = {{"20", "-15", 1297}, {"-10", "0", 768}};
  TStlBeam* first = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dead) + " " + c.live);
    TBeam* b = BeamOnBearings();
    TBearings& br = Design(b)->Bearings;
    br.Data.IncAddLoad[1] = true;
    br.Data.AddLoadDesc[1] = "Wall over";
    br.Data.AddLoadDeadXP[1] = c.dead;
    br.Data.AddLoadLiveXP[1] = c.live;
    Recalc(b);
    EXPECT_EQ(br.Data.ReqdLen[1], c.reqd);
    if (!first) first = Design(b);
  }
  EXPECT_TRUE(PrintHolds(first, "Factored additional load = 20.0 x 1.35 + -15.0 x 0.00 = 27.0 kN"));
}

// An upward reaction is checked on its magnitude. Span 4 m with a cantilever
// to 6 m: 2 kN/m dead on the span, 30 kN dead at the tip. The least factored
// R1 = 1.0 x 2 x 4/2 - 1.35 x 30 x 2/4 = 4 - 20.25 = -16.25 kN; the largest
// is 1.35 x 4 - 1.0 x 15 = -9.6 kN. The padstone (100 wide on 0.7 N/mm2)
// carries 16.25 kN either way: 16250/70 = 232.1 -> 233 mm, length 250 (an
// upward reaction once needed no length at all).
TEST_F(bearingSteel, AnUpwardReactionIsCheckedOnItsMagnitude) {
  TBeam* b = SteelBeam(4, {Rec('R', duDead, "Slab", "2", "0", "", "4"), Rec('P', duDead, "Tip", "30", "6")},
                       "305x165x40 UB", S275);
  TStlBeam* s = Design(b);
  TBearingData& d = s->Bearings.Data;
  d.BTyp[1] = btypPadstone;
  d.BearWid[1] = 100;
  d.BearLen[1] = 0;
  d.MasonryStress[1] = 0.7f;
  d.MasData[1].UnitType = utNone;
  Recalc(b);
  EXPECT_NEAR(s->Bearings.ReactLoad[1], -9.6, 1e-4);
  EXPECT_NEAR(s->Bearings.MinReact[1], -16.25, 1e-4);
  EXPECT_EQ(d.ReqdLen[1], 233);
  EXPECT_EQ(d.BearLen[1], 250);
  EXPECT_TRUE(PrintHolds(s, "kN upward) : 250 x 100 mm padstone"));
}

// A reaction of either sign takes the less favourable of 6.10a and 6.10b,
// which for an upward one is the larger magnitude (EN 1990 6.4.3.2(3) with
// Table NA.A1.2(B)); with 6.10 and downward the design value is the same.
// All the loads are permanent, so it is 1.35 G every way:
//   Padstone under a 305x165x40 UB, 5 m, G = 23.6 kN/m: R1,k = 59 kN,
//   R1,d = 1.35 x 59 = 79.65 kN (6.10b gives 1.24875 x 59 = 73.68 kN).
//   10 N/mm2 clay brick, M4, category II, class 2 (EN 1996-1-1 (3.1), UK NA):
//   fb = 0.85 x 10 = 8.5; fk = 0.5 x 8.5^0.7 x 4^0.3 = 0.5 x 4.4733 x 1.5157
//   = 3.390; fd = 3.390/3.0 = 1.130 N/mm2.
//   Length needed on 215 mm: 79650/(215 x 1.130) = 327.8 -> 328 mm (73.68 kN
//   gave 304).
//   Plate under a 254x146x31 UB, 4 m, G = 19.625 kN/m: R1,k = 39.25 kN,
//   R1,d = 1.35 x 39.25 = 52.99 kN. Plate 250 x 150 on 3.0 N/mm2:
//   sigma = 52990/(250 x 150) = 1.413 N/mm2; b1 = t + 1.6r + 2T = 6.0 + 1.6 x
//   7.6 + 2 x 8.6 = 35.36 mm (published t = 6.0, r = 7.6, T = 8.6);
//   c = (250 - 35.36)/2 = 107.32 mm; t = c sqrt(3 sigma/fy) = 107.32 x
//   sqrt(3 x 1.413/275) = 13.32 mm (49.01 kN gave 12.81 mm).
TEST_F(bearingSteel, AReactionOfEitherSignTakesTheLessFavourableExpression) {
  struct Case {
    TUseEquation eq;
    double sign;
  };
  const Case cases[] = {{ueq610, 1}, {ueq610, -1}, {ueq610ab, 1}, {ueq610ab, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.eq == ueq610 ? "6.10" : "6.10a/b") + (c.sign > 0 ? " down" : " up"));
    ResetItemListState();
    ProjectInfo.UseEq = c.eq;
    TBeam* p = SteelBeam(5, {Rec('U', duDead, "Roof", c.sign > 0 ? "23.6" : "-23.6")}, "305x165x40 UB", S275);
    TStlBeam* ps = Design(p);
    TBearingData& pd = ps->Bearings.Data;
    pd.BTyp[1] = btypPadstone;
    pd.BearWid[1] = 215;
    pd.BearLen[1] = 0;
    pd.BearHt[1] = 0;
    TMasonryDataRec& m = pd.MasData[1];
    m.UnitType = utClayBrick;
    m.CompStress = 10;
    m.MortarType = mtM4;
    m.MfrCategory = mcNormal;
    m.SiteControl = scNormal;
    Recalc(p);
    EXPECT_NEAR(pd.MasonryStress[1], 1.130, 0.0005);
    EXPECT_EQ(pd.ReqdLen[1], 328);
    if (c.sign < 0) {
      EXPECT_TRUE(PrintHolds(ps, " kN upward) : 350 x 215 mm padstone"));
    }

    TBeam* b =
        SteelBeam(4, {Rec('U', duDead, "Roof", c.sign > 0 ? "19.625" : "-19.625")}, "254x146x31 UB", S275);
    TStlBeam* bs = Design(b);
    TBearingData& bd = bs->Bearings.Data;
    bd.BTyp[1] = btypPlate;
    bd.BearWid[1] = 150;
    bd.BearLen[1] = 250;
    bd.BearHt[1] = 0;
    bd.MasonryStress[1] = 3.0f;
    bd.MasData[1].UnitType = utNone;
    Recalc(b);
    EXPECT_EQ(bd.BearLen[1], 250);
    EXPECT_NEAR(bd.ReqdThk[1], 13.32, 0.01);
    EXPECT_EQ(bd.BearHt[1], 15);
  }
}

// A padstone that brings forward R1 of an earlier beam is sized for it; once
// that beam is gone the bearing is refused for the missing source and never
// keeps the load it fetched before.
//   Source: 5 m, 2 kN/m dead + 2 kN/m imposed: R1 = 5 kN dead, 5 kN imposed.
//   Added at R1: 1.35 x 5 + 1.5 x 5 = 14.25 kN; total 63.75 + 14.25 = 78.0 kN.
//   Padstone 100 wide on 0.7 N/mm2: 78000/(100 x 0.7) = 1114.3 -> 1115 mm,
//   length 1150 (next 50 mm). Without the load: 950 (see the top).
TEST_F(bearingSteel, ABearingWhoseBroughtForwardSourceIsGoneFailsForIt) {
  enum TGone { Removed, RemovedAndRenumbered, RenumberedToNought };
  for (TGone gone : {Removed, RemovedAndRenumbered, RenumberedToNought}) {
    SCOPED_TRACE(static_cast<int>(gone));
    ResetDefaultBearings();
    TBeam* src =
        SteelBeam(5, {Rec('U', duDead, "Roof", "2"), Rec('U', duQA, "Roof", "2")}, "203x133x25 UB", S275);
    const int srcId = src->Id();
    TBeam* b = BeamOnBearings();
    TStlBeam* d = Design(b);
    TBearings& br = d->Bearings;
    br.Data.IncAddLoad[1] = true;
    br.Data.AddLoadDesc[1] = "Trimmer";
    br.Data.AddLoadDeadXP[1] = "#" + std::to_string(srcId) + "R1";
    Recalc(b);
    ASSERT_TRUE(br.OK());
    EXPECT_NEAR(br.Data.AddLoadDead[1], 5.0, 1e-4);
    EXPECT_NEAR(br.Data.AddLoadLive[1], 5.0, 1e-4);
    EXPECT_EQ(br.Data.BearLen[1], 1150);
    EXPECT_FALSE(d->MemberFails());

    TItemList& list = ItemListInstance();
    int at = -1;
    for (int i = 0; i < list.Count(); ++i)
      if (list.Items(i) == src) at = i;
    if (gone == RenumberedToNought) {
      EXPECT_TRUE(b->Renumber(srcId, 0));
    } else {
      ASSERT_GE(at, 0);
      list.FreeAndDelete(at);
      if (gone == RemovedAndRenumbered) list.Renumber();
    }
    Recalc(b);
    EXPECT_FALSE(br.OK());
    EXPECT_TRUE(d->MemberFails());
    EXPECT_EQ(br.Data.AddLoadDeadXP[1].rfind("?#", 0), 0u) << br.Data.AddLoadDeadXP[1];
    EXPECT_FLOAT_EQ(br.Data.AddLoadDead[1], 0);
    EXPECT_FLOAT_EQ(br.Data.AddLoadLive[1], 0);
    const std::string reason = "brought-forward load " + br.Data.AddLoadDeadXP[1] + " is missing its source";
    EXPECT_TRUE(PrintHolds(d, "Additional load on bearing R1: " + reason + ": bearing not checked"));
    EXPECT_TRUE(Holds(d->DispLines, reason));
    EXPECT_FALSE(PrintHolds(d, "Total load on bearing"));
    EXPECT_EQ(br.Data.SummaryLine[1], "not checked: " + reason);
    EXPECT_EQ(b->StlBeam()->Caption().rfind("!!! ", 0), 0u) << b->StlBeam()->Caption();
    platform::TStringList summary;
    br.AddSummaryLines(summary);
    EXPECT_TRUE(Holds(summary, reason));
    ResetItemListState();
  }
}

namespace {

// A bearing's total is the beam's reaction and its additional load under the
// same combination. The beam of SheetShowsBothBearings under 6.10a/b, with a
// typed additional load of G 30 + 10 kN at R1 (a typed variable load has no
// category: psi_0 = 1.0). The beam's R1: G 25, QA 20 kN characteristic.
//   6.10a: 1.35 x 25 + 1.5 x 0.7 x 20 = 54.75; with the load 54.75 + 1.35 x
//   30 + 1.5 x 10 = 110.25 kN.
//   6.10b: 0.925 x 1.35 x 25 + 1.5 x 20 = 61.21875; with the load 61.21875 +
//   1.24875 x 30 + 1.5 x 10 = 113.68125 kN, which governs.
// (The beam's worse, 6.10b, with the load at the factors of 6.10a would read
// 116.72.) Padstone 100 wide on 0.7 N/mm2: 113681/(100 x 0.7) = 1624.0 ->
// 1625 mm, length 1650 (next 50 mm). Tolerance 0.005 kN.
TEST_F(bearingSteel, AnAdditionalLoadIsTakenUnderTheBeamsOwnCombination) {
  ProjectInfo.UseEq = ueq610ab;
  TBeam* b = BeamOnBearings();
  TStlBeam* d = Design(b);
  TBearings& br = d->Bearings;
  br.Data.IncAddLoad[1] = true;
  br.Data.AddLoadDesc[1] = "Wall";
  br.Data.AddLoadDeadXP[1] = "30";
  br.Data.AddLoadLiveXP[1] = "10";
  Recalc(b);
  ASSERT_TRUE(br.OK());
  EXPECT_NEAR(br.ReactLoad[1], 61.21875, 0.005);
  EXPECT_NEAR(br.GreatestLoad[1], 113.68125, 0.005);
  EXPECT_EQ(br.Data.ReqdLen[1], 1625);
  EXPECT_TRUE(PrintHolds(d, "x 1.24875 + 10.0 x 1.50 = 52.5 kN (6.10b)"));
  ProjectInfo.UseEq = ueq610;
}

}  // namespace
