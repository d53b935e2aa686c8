// The timber input record, the section names and the main window's timber queries.

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "timber_test_support.h"

using namespace timbertest;

namespace {

std::string AskStr(unsigned Msg, int Id) {
  std::string s = "?";
  SendToMainFormGetStr(Msg, static_cast<platform::WPARAM>(Id), s);
  return s;
}

using TimberData = TimberFixture;

TEST_F(TimberData, GlulamGradeIndexMatchesExactlyOrGivesC24) {
  EXPECT_EQ(TBeamTimberData::GlulamGradeIndex("GL24h"), ggGL24h);
  EXPECT_EQ(TBeamTimberData::GlulamGradeIndex("gl24h"), ggC24);
  EXPECT_EQ(TBeamTimberData::GlulamGradeIndex(""), ggC24);
}

TEST_F(TimberData, SetGradeFallsBackToTheFirstGrade) {
  TBeamTimberData d;
  d.SetGrade("C30");
  EXPECT_EQ(d.Grade->Spec, "C30");
  d.SetGrade("Balsa");
  EXPECT_EQ(d.GradeNo, 0);
  EXPECT_EQ(d.Grade, TimberGrades().Items(0));
  d.IsGlulam = true;
  d.SetGrade("Balsa");
  EXPECT_EQ(d.GlulamGrade, ggC24);
}

TEST_F(TimberData, AssignKeepsLaminationsSensibleAndTheOwnId) {
  TBeamTimberData a(3), b(7);
  a.GlulamLamCt = 0;
  a.GlulamLamThk = 10;
  a.Wet = TimSC2;
  a.LiveLoadDur = tldShort;
  a.FlagSet = true;
  b.Assign(&a);
  EXPECT_EQ(b.GlulamLamCt, 5);
  EXPECT_EQ(b.GlulamLamThk, 45);
  EXPECT_EQ(b.Wet, TimSC2);
  EXPECT_EQ(b.LiveLoadDur, tldShort);
  EXPECT_EQ(b.Id(), 7);
  EXPECT_FALSE(b.FlagSet);
  a.GlulamLamCt = 3;
  a.GlulamLamThk = 11;
  b.Assign(&a);
  EXPECT_EQ(b.GlulamLamCt, 3);
  EXPECT_EQ(b.GlulamLamThk, 11);
  b.Assign(nullptr);
  EXPECT_EQ(b.GlulamLamCt, 3);
}

// B = 100, D = 200: W = 100 x 200^2/6 = 666.667 cm3; I = 100 x 200^3/12 = 6666.67 cm4;
// with E = 11000: EI = 11000 x 6666.67e-5 = 733.333 kN m2.
TEST_F(TimberData, RectangleProperties) {
  TFlitchPlate p;
  p.B = 100;
  p.D = 200;
  p.SetE(11000);
  EXPECT_NEAR(p.Z(), 666.667, 1e-3);
  EXPECT_NEAR(p.I(), 6666.67, 1e-2);
  EXPECT_NEAR(p.EI(), 733.333, 1e-3);
  EXPECT_EQ(p.Name(), "100 x 200");
  p.B = 47.5f;
  p.D = 195.2f;
  EXPECT_EQ(p.Name(), "47.5 x 195.2");
  p.B = 0;
  EXPECT_EQ(p.Name().substr(0, 4), "0 x ");
}

// A new design starts from the default record; changing the default later
// leaves the design alone.
TEST_F(TimberData, NewDesignCopiesTheDefault) {
  DefaultTimberBeamData().bXP = "63";
  TBeam* b = AddBeam(3.0f, "New", {Rec('U', duDead, "Floor", "1")}, whTimBeam);
  TFlitchBeam* d = Design(b);
  EXPECT_EQ(d->Data.bXP, "63");
  DefaultTimberBeamData().bXP = "75";
  EXPECT_EQ(d->Data.bXP, "63");
}

// The main window's queries answer from the timber design (values worked in
// the check tests: C24, k_mod 0.8, gamma_M 1.3: f_c,90,d = 2.5 x 0.8/1.3 = 1.53846).
TEST_F(TimberData, QueriesOfTheMainWindow) {
  TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24");
  const int id = b->Id();
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETFC90D, id), 1.53846, 1e-4);
  EXPECT_FLOAT_EQ(SendToMainFormGetFloat(WM_APP_GETKC90, id, 1), 1.0f);  // no bearing spreads the load
  EXPECT_FLOAT_EQ(SendToMainFormGetFloat(WM_APP_GETTIMBERNETWIDTH, id), 47.0f);
  EXPECT_FLOAT_EQ(SendToMainFormGetFloat(WM_APP_GETTIMBERFIELD, id), 120.0f);
  EXPECT_EQ(AskStr(WM_APP_GETTIMBERNAME, id), "47 x 120 C24");
  EXPECT_NE(AskStr(WM_APP_GETFC90DLINE, id).find("= 1.54 N/mm<2>"), std::string::npos);
  EXPECT_EQ(FetchTimberBeamData(id), &Design(b)->Data);
  // A loads-only beam has no timber design.
  TBeam* l = AddBeam(2.0f, "Plain", {Rec('U', duDead, "Floor", "1")});
  EXPECT_EQ(AskStr(WM_APP_GETTIMBERNAME, l->Id()), "");
}

}  // namespace
