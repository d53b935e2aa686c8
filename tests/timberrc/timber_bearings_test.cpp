// The bearings of a timber beam: checked after the member with the design's
// k_c,90 and f_c,90,d, on its sheet, summary and QA lines, copied and
// renumbered with it, and a bearing that cannot be written fails the save.
//
// The beam: C24 47 x 200 on 3.0 m, 1.0 kN/m dead + 1.5 kN/m imposed,
// service class 1, medium-term imposed load.
//   Reactions (EN 1990 6.10, UK NA): (1.35 x 1.0 + 1.5 x 1.5) x 3.0/2 = 3.6 x 1.5 = 5.40 kN.
//   EN 1995-1-1 6.1.5: f_c,90,d = f_c,90,k k_mod/gamma_M = 2.5 x 0.8/1.3 = 1.53846 N/mm2
//   (EN 338 C24 f_c,90,k = 2.5; Table 3.1 k_mod = 0.8; UK NA Table NA.3 gamma_M = 1.3);
//   k_c,90 = 1.5 for solid softwood on a spreading support with no point load
//   within 2h of it (6.1.5(4)); k_c,90 f_c,90,d = 2.30769 N/mm2.
//   l_ef = l + 30 mm (the member ends over the support, 6.1.5(1)); b = 47 mm.
// R1: padstone 100 wide on user-entered 0.7 N/mm2 masonry:
//   5400/(100 x 0.7) = 77.1 -> 78 mm needed; length 100 (next 25 mm);
//   stress under it 5400/(100 x 100) = 0.54 N/mm2; projection 100/2 = 50 mm.
//   Timber: l_ef = 100 + 30 = 130 mm; sigma = 5400/(47 x 130) = 0.88380 N/mm2 <= 2.308.
// R2: plate 75 wide on user-entered 1.0 N/mm2 masonry:
//   5400/(75 x 1.0) = 72 mm needed; length 75; stress 5400/(75 x 75) = 0.96 N/mm2;
//   projection 37.5 mm; M = 0.96 x 37.5^2/2 = 675 Nmm/mm;
//   t = sqrt(6 x 675/275) = 3.838 mm -> 5 mm (thinnest plate), fy(5) = 275.
//   Timber: l_ef = 75 + 30 = 105 mm; sigma = 5400/(47 x 105) = 1.09422 N/mm2 <= 2.308.

#include <algorithm>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "timber_test_support.h"

using namespace timbertest;

namespace {

class TimberBearings : public TimberFixture {
protected:
  TBeam* JoistOnBearings() {
    TBeam* b = TimberBeam(3.0f, {Rec('U', duDead, "Floor", "1"), Rec('U', duQA, "Imposed", "1.5")}, "47",
                          "200", "C24");
    TBearingData& d = Design(b)->Bearings.Data;
    d.BTyp[1] = btypPadstone;
    d.BearWid[1] = 100;
    d.BearLen[1] = 0;
    d.BearHt[1] = 0;
    d.MasonryStress[1] = 0.7f;
    d.MasData[1].UnitType = utNone;
    d.BTyp[2] = btypPlate;
    d.BearWid[2] = 75;
    d.BearLen[2] = 0;
    d.BearHt[2] = 0;
    d.MasonryStress[2] = 1.0f;
    d.MasData[2].UnitType = utNone;
    d.Details[2].Add("Plate bedded on mortar");
    Recalc(b);
    return b;
  }
};

TEST_F(TimberBearings, SheetShowsBothBearingsWithTheTimberBearingStress) {
  TBeam* b = JoistOnBearings();
  TFlitchBeam* d = Design(b);
  TBearings& br = d->Bearings;
  EXPECT_EQ(br.Id, b->Id());
  EXPECT_NEAR(br.ReactLoad[1], 5.40, 1e-4);
  EXPECT_NEAR(br.ReactLoad[2], 5.40, 1e-4);
  EXPECT_EQ(br.Data.MinLen, 47);
  EXPECT_EQ(br.Data.ReqdLen[1], 78);
  EXPECT_EQ(br.Data.BearLen[1], 100);
  EXPECT_EQ(br.Data.ReqdLen[2], 72);
  EXPECT_EQ(br.Data.BearLen[2], 75);
  EXPECT_EQ(br.Data.BearHt[2], 5);
  EXPECT_NEAR(br.Data.ReqdThk[2], 3.838, 0.001);
  EXPECT_NEAR(br.Data.TimStressAct[1], 0.88380, 1e-4);
  EXPECT_NEAR(br.Data.TimStressAct[2], 1.09422, 1e-4);
  EXPECT_TRUE(br.OK());
  EXPECT_FALSE(d->FailModes.Contains(fmTimBearing));

  // The timber lines once, for both ends (equal k_c,90 and strength).
  EXPECT_TRUE(PrintHolds(d, "<h>Bearings"));
  EXPECT_TRUE(PrintHolds(d, "Timber: <>>C24 compressive strength perpendicular to grain"));
  EXPECT_TRUE(PrintHolds(d, "= 2.50 x 0.80/1.30 = 1.54 N/mm<2>"));
  EXPECT_TRUE(PrintHolds(d, "<!>Bearing enhancement factor, k<\\>c,90</>  = 1.50"));
  EXPECT_TRUE(PrintHolds(d, "<!>Design bearing strength = 1.54 x 1.50 = 2.31 N/mm<2>"));
  EXPECT_TRUE(PrintHolds(d, "<e>R1 (5.40 kN) : 100 x 100 mm padstone"));
  EXPECT_TRUE(PrintHolds(d, "<!>Timber/padstone bearing contact length taken as 100 + 30 = 130 mm"));
  EXPECT_TRUE(PrintHolds(d,
                         "<!>Bearing stress on underside of timber = 5.40 x 1000/(47 x 130) = 0.884 "
                         "N/mm<2> <= 2.31 N/mm<2> OK"));
  EXPECT_TRUE(PrintHolds(d, "Stress under padstone = 5.40 x 1000/(100 x 100) = 0.54 N/mm<2> OK"));
  EXPECT_TRUE(PrintHolds(d, "Padstone height is less than projection (50mm)"));
  EXPECT_TRUE(PrintHolds(d, "<e>R2 (5.40 kN) : 75 x 75 x 5 mm S275 bearing plate"));
  EXPECT_TRUE(PrintHolds(d, "<!>Timber/plate bearing contact length taken as 75 + 30 = 105 mm"));
  EXPECT_TRUE(PrintHolds(d,
                         "<!>Bearing stress on underside of timber = 5.40 x 1000/(47 x 105) = 1.09 "
                         "N/mm<2> <= 2.31 N/mm<2> OK"));
  EXPECT_TRUE(PrintHolds(d, "Bearing plate projection = 75/2 = 37.5mm"));
  EXPECT_TRUE(PrintHolds(d, "Plate bedded on mortar"));
  // The bearings follow the member's own lines.
  const std::vector<std::string> print = d->PrintLines.Lines();
  const auto bending = std::find_if(print.begin(), print.end(), [](const std::string& l) {
    return l.find("Bending") != std::string::npos || l.find("bending") != std::string::npos;
  });
  const auto bearings = std::find_if(print.begin(), print.end(), [](const std::string& l) {
    return l.find("<h>Bearings") != std::string::npos;
  });
  ASSERT_NE(bearings, print.end());
  EXPECT_LT(bending, bearings);
  EXPECT_TRUE(Holds(d->DispLines, "Stress under padstone = 0.54 N/mm<2>"));
  EXPECT_TRUE(Holds(d->DispLines, "Factored stress under plate = 0.96 N/mm<2>"));

  // Summary, with the bearing notes when the project asks for notes.
  ProjectInfo.SummaryNotes = true;
  platform::TStringList sum;
  d->AddSummaryLines(sum);
  EXPECT_TRUE(Holds(sum, "<!> Bearing R1: <n>100 x 100 mm padstone"));
  EXPECT_TRUE(Holds(sum, "<!> Bearing R2: <n>5 mm S275 bearing plate, size 75 x 75 mm"));
  EXPECT_TRUE(Holds(sum, "Plate bedded on mortar"));

  // QA values in the file format whatever the locale.
  platform::TStringList qa;
  d->AddQALines(qa);
  const std::string key = std::to_string(d->UniqueId()) + ",Tim bear ";
  EXPECT_TRUE(Holds(qa, key + "R1 type,Padstone 100 x 100"));
  EXPECT_TRUE(Holds(qa, key + "R1 minlen,78"));
  EXPECT_TRUE(Holds(qa, key + "R2 type,Bearing plate 75 x 75"));
  EXPECT_TRUE(Holds(qa, key + "R2 minlen,72"));
  EXPECT_TRUE(Holds(qa, key + "R2 minthk,3.84"));

  // The editor reaches them through the part and the main window.
  EXPECT_EQ(b->TimBeam()->Bearings(), &br);
  EXPECT_EQ(ParamToRef<TBearings>(SendToMainForm(WM_APP_GETTIMBERBEARINGS, b->Id())), &br);

  // The next new timber beam starts from these bearings, without their types.
  TBeam* next = TimberBeam(2.0f, {Rec('U', duDead, "Floor", "1")}, "47", "150", "C24");
  const TBearingData& nd = Design(next)->Bearings.Data;
  EXPECT_EQ(nd.BeamType, btTimber);
  EXPECT_EQ(nd.BTyp[1], btypNone);
  EXPECT_EQ(nd.BTyp[2], btypNone);
  EXPECT_EQ(nd.BearLen[2], 0);
  EXPECT_EQ(nd.BearWid[2], 75);
  EXPECT_EQ(nd.BearHt[2], 5);
  EXPECT_FLOAT_EQ(nd.MasonryStress[2], 1.0f);
}

// C24 75 x 300 on 3.0 m under 7.2 kN/m imposed: R = 1.5 x 7.2 x 3.0/2 = 16.2 kN.
// (Once 8 kN/m dead with the medium-term k_mod; a permanent load alone takes
// k_mod,perm = 0.6, 3.1.3, so the load is imposed, with the same reaction.)
// The member passes (sigma_m = 12.15e6/1.125e6 = 10.8 <= 14.77 N/mm2), but a
// padstone only 50 wide gives l_ef = 50 + 30 = 80 mm and
//   sigma_c,90,d = 16200/(75 x 80) = 2.70 N/mm2 > 2.308 N/mm2: the bearing fails.
// At 100 wide: l_ef = 130 mm, sigma = 16200/(75 x 130) = 1.662 N/mm2: it passes
// and the failure goes with it.
TEST_F(TimberBearings, AnOverloadedBearingFailsTheDesign) {
  TBeam* b = TimberBeam(3.0f, {Rec('U', duQA, "Floor", "7.2")}, "75", "300", "C24");
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(d->MemberOK()) << d->FailMsg(0);
  TBearingData& bd = d->Bearings.Data;
  bd.BTyp[1] = btypPadstone;
  bd.BearWid[1] = 50;
  bd.MasonryStress[1] = 0.7f;
  Recalc(b);
  EXPECT_NEAR(bd.TimStressAct[1], 2.70, 1e-4);
  EXPECT_FALSE(d->Bearings.OK());
  EXPECT_TRUE(d->FailModes.Contains(fmTimBearing));
  EXPECT_TRUE(PrintHolds(d, "= 16.20 x 1000/(75 x 80) = 2.70 N/mm<2> >2.31 N/mm<2> <e>FAIL<->"));
  EXPECT_EQ(d->GetCaption().rfind("!!! ", 0), 0u);
  platform::TStringList sum;
  d->AddSummaryLines(sum);
  EXPECT_TRUE(Holds(sum, "<!><e>" + d->FailMsg(0)));

  bd.BearWid[1] = 100;
  Recalc(b);
  EXPECT_NEAR(bd.TimStressAct[1], 1.66154, 1e-4);
  EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
  EXPECT_TRUE(PrintHolds(d, "= 16.20 x 1000/(75 x 130) = 1.66 N/mm<2> <= 2.31 N/mm<2> OK"));
}

// 6.1.5(1): the contact length grows by 30 mm on the span side, but by no
// more than the bearing's own length l. The joist's R2 (5.40 kN, 47 wide,
// k_c,90 f_c,90,d = 2.30769 N/mm2) on a plate 24 mm long: l_ef = 24 + 24 = 48 mm,
// sigma = 5400/(47 x 48) = 2.39362 N/mm2 > 2.31: FAIL (+30 would give 54 mm
// and 2.128, a pass). On a 40 mm plate the full 30 mm: l_ef = 70 mm,
// sigma = 5400/(47 x 70) = 1.64134 N/mm2. Over a cantilever beyond the
// support, each side: a 20 mm plate under a C24 47 x 200 beam on 3.0 m with a
// 0.5 m cantilever beyond R2 takes l_ef = 20 + 2 x 20 = 60 mm.
TEST_F(TimberBearings, TheContactLengthGrowsByNoMoreThanTheBearingsLength) {
  TBeam* b = JoistOnBearings();
  TFlitchBeam* d = Design(b);
  TBearingData& bd = d->Bearings.Data;
  bd.BearWid[2] = 24;
  Recalc(b);
  EXPECT_NEAR(bd.TimStressAct[2], 2.39362, 1e-4);
  EXPECT_TRUE(d->FailModes.Contains(fmTimBearing));
  EXPECT_TRUE(PrintHolds(d, "<!>Timber/plate bearing contact length taken as 24 + 24 = 48 mm"));
  bd.BearWid[2] = 40;
  Recalc(b);
  EXPECT_NEAR(bd.TimStressAct[2], 1.64134, 1e-4);
  EXPECT_FALSE(d->FailModes.Contains(fmTimBearing));
  EXPECT_TRUE(PrintHolds(d, "<!>Timber/plate bearing contact length taken as 40 + 30 = 70 mm"));

  TBeam* c =
      TimberBeam(3.0f, {Rec('U', duDead, "Floor", "1"), Rec('R', duDead, "Cant", "1", "3.0", "", "3.5")},
                 "47", "200", "C24");
  ASSERT_TRUE(c->Loads().IsRHCantBeam());
  TBearingData& cd = Design(c)->Bearings.Data;
  cd.BTyp[2] = btypPlate;
  cd.BearWid[2] = 20;
  cd.BearLen[2] = 0;
  cd.BearHt[2] = 0;
  cd.MasonryStress[2] = 1.0f;
  cd.MasData[2].UnitType = utNone;
  Recalc(c);
  EXPECT_TRUE(PrintHolds(Design(c), "<!>Timber/plate bearing contact length taken as 20 + 2 x 20 = 60 mm"));
}

// A copied beam takes the bearings; renumbering carries the additional
// loads' references and the bearings' own item number along.
TEST_F(TimberBearings, CopyAndRenumber) {
  TBeam* b = JoistOnBearings();
  std::unique_ptr<TBaseItem> copy = b->CreateCopy();
  auto* c = dynamic_cast<TBeam*>(copy.get());
  ASSERT_NE(c, nullptr);
  const TBearingData& cd = Design(c)->Bearings.Data;
  EXPECT_EQ(cd.BTyp[1], btypPadstone);
  EXPECT_EQ(cd.BearLen[1], 100);
  EXPECT_EQ(cd.BTyp[2], btypPlate);
  EXPECT_EQ(cd.BearHt[2], 5);
  EXPECT_EQ(cd.Details[2].Lines(), std::vector<std::string>{"Plate bedded on mortar"});

  TBearings& br = Design(b)->Bearings;
  br.Data.IncAddLoad[1] = true;
  br.Data.AddLoadDeadXP[1] = "#12R1";
  br.Data.AddLoadDeadXP[2] = "#125R1";
  EXPECT_TRUE(b->TimBeam()->UsesId(12));
  EXPECT_FALSE(b->TimBeam()->UsesId(4));
  EXPECT_TRUE(b->TimBeam()->Renumber(12, 5));
  EXPECT_EQ(br.Data.AddLoadDeadXP[1], "#5R1");
  EXPECT_EQ(br.Data.AddLoadDeadXP[2], "#125R1");
  const int own = b->Id();
  EXPECT_TRUE(b->TimBeam()->Renumber(own, own + 10));
  EXPECT_EQ(br.Id, own + 10);
  EXPECT_EQ(Design(b)->Id(), own + 10);
}

// A bearing that cannot be written fails the save: the old file stays.
TEST_F(TimberBearings, FailedBearingWriteKeepsTheOldFile) {
  TBeam* b = JoistOnBearings();
  const std::string fn = home.root + "/joist.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(fn));
  const std::string before = testenv::ReadText(fn);
  EXPECT_NE(before.find("BEARING_R2"), std::string::npos);
  Design(b)->Bearings.Data.MasData[1].MortarType = static_cast<TMortarType>(9);
  ui.boxes.clear();
  EXPECT_FALSE(ItemListInstance().SaveFileAsXML(fn));
  EXPECT_EQ(testenv::ReadText(fn), before);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes.front().Text.find("Error saving bearing data"), std::string::npos);
}

}  // namespace

namespace {

// Glulam takes k_c,90 = 1.75 only on a bearing 400 mm long or less (EN 1995-1-1
// 6.1.5(4)); on a longer one 1.0. GL24h 140 x 900 (20 x 45) on 5.0 m, G 12 +
// Q 20 kN/m, imposed medium term, SC1, padstones on 2.0 N/mm2 masonry at both ends:
//   R_d = (1.35 x 12 + 1.5 x 20) x 5.0/2 = 115.5 kN
//   f_c,90,d = 2.5 x 0.8/1.25 = 1.60 N/mm2 (EN 14080 GL24h f_c,90,k = 2.5; UK NA gamma_M = 1.25)
//   440 mm padstones: l_ef = 440 + 30 = 470 mm; sigma_c,90,d = 115,500/(140 x 470) = 1.7553 N/mm2
//     > 1.0 x 1.60: fails (at 1.75 it would read 63 %)
//   400 mm padstones: l_ef = 430 mm; sigma = 115,500/(140 x 430) = 1.9186 <= 1.75 x 1.60 = 2.80: passes
TEST_F(TimberBearings, GlulamTakesTheBearingFactorOnlyOnABearingUpTo400mm) {
  struct Case {
    int Length;
    double Kc90, Stress;
    bool OK;
  };
  for (const Case& c : {Case{440, 1.0, 1.7553, false}, Case{400, 1.75, 1.9186, true}}) {
    SCOPED_TRACE(c.Length);
    TBeam* b = TimberBeam(5.0f, {Rec('U', duDead, "Roof", "12"), Rec('U', duQA, "Floor", "20")}, "140", "900",
                          "GL24h", [](TBeamTimberData& t) {
                            t.IsGlulam = true;
                            t.SetGrade("GL24h");
                            t.GlulamLamCt = 20;
                            t.GlulamLamThk = 45;
                            t.SpanMaxDefXP = "L/150";
                          });
    TFlitchBeam* d = Design(b);
    TBearingData& bd = d->Bearings.Data;
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      bd.BTyp[i] = btypPadstone;
      bd.BearWid[i] = c.Length;
      bd.BearLen[i] = 0;
      bd.BearHt[i] = 0;
      bd.MasonryStress[i] = 2.0f;
      bd.MasData[i].UnitType = utNone;
    }
    Recalc(b);
    EXPECT_NEAR(d->Bearings.ReactLoad[1], 115.5, 1e-3);
    EXPECT_NEAR(d->Fc90d(), 1.6, 1e-5);
    EXPECT_NEAR(d->Kc90(1), c.Kc90, 1e-6);
    EXPECT_NEAR(d->Kc90(2), c.Kc90, 1e-6);
    EXPECT_NEAR(bd.TimStressAct[1], c.Stress, 1e-3);
    EXPECT_EQ(d->Bearings.OK(), c.OK);
    EXPECT_EQ(d->FailModes.Contains(fmTimBearing), !c.OK);
    if (!c.OK) {
      EXPECT_TRUE(PrintHolds(d, "k<\\>c,90</>  = 1.00 (glulam, bearing length 440 mm > 400 mm)"));
    }
  }
}

}  // namespace
