// The connections project of the screenshots and the fuzz corpus: a steel
// beam carried by a fin plate at R1 and an end plate into a supporting beam
// at R2, and an angle cleat connection of its own. With
// LINTORA_WRITE_CONN_PROJECT set to a path the project is written there.

#include <cstdlib>

#include "conn_test_support.h"

using namespace conntest;

namespace {

class ConnScreenshotProject : public ConnFixture {};

TEST_F(ConnScreenshotProject, Write) {
  const char* path = std::getenv("LINTORA_WRITE_CONN_PROJECT");
  if (!path) GTEST_SKIP() << "LINTORA_WRITE_CONN_PROJECT is not set";
  ProjectInfo.Started = "14 Dec 2026 by LT";
  TBeam* b =
      SteelBeam(6, {Rec('U', duDead, "Slab", "12"), Rec('U', duQA, "Floor", "10")}, "406x178x60 UB", S275);
  b->SetLocation("Level 2 beam B3");
  TBeam* s = SteelBeam(8, {Rec('U', duDead, "Slab", "8"), Rec('P', duDead, "Beam B3", "60", "4")},
                       "457x191x67 UB", S275);
  s->SetLocation("Level 2 beam C1");
  auto* f = Conn<TJxFinPlateConn>(FinPlate, "", "254x254x73 UC", cnStnFlange, 0);
  f->Data.BeamNo = b->Id();
  f->Data.ReactNo = 1;
  f->Data.Location = "B3 at column C3";
  f->Data.Bolt = {3, 20, 70, bg88};
  f->Data.PlateLen = 250;
  f->Data.PlateWid = 100;
  f->Data.PlateThk = 8;
  f->Data.Offset = 60;
  f->Data.WeldSize = 8;
  f->Data.TopCl = 50;
  auto* e = Conn<TJxEndPlateConn>(EndPlate, "", "", cnBeamWeb, 0);
  e->Data.BeamNo = b->Id();
  e->Data.ReactNo = 2;
  e->Data.SupportNo = s->Id();
  e->Data.Location = "B3 into C1";
  e->Data.Bolt = {3, 20, 70, bg88};
  e->Data.PlateLen = 250;
  e->Data.PlateWid = 150;
  e->Data.PlateThk = 10;
  e->Data.Offset = 90;
  e->Data.WeldSize = 8;
  e->Data.TopCl = 50;
  auto* c = Conn<TJxWebCleatConn>(WebCleat, "356x171x51 UB", "254x254x73 UC", cnStnWeb, 120);
  c->Data.Location = "Trimmer T1 at column C4";
  c->Data.Bolt = {3, 20, 70, bg88};
  c->Data.PlateLen = 230;
  c->Data.PlateWid = 90;
  c->Data.PlateThk = 10;
  c->Data.Offset = 50;
  c->Data.TopCl = 50;
  c->Data.Notes.Add("Cleats S275, bolts 8.8 with washers under turned parts");
  for (TBaseConnect* k :
       {static_cast<TBaseConnect*>(f), static_cast<TBaseConnect*>(e), static_cast<TBaseConnect*>(c)})
    k->Recalc();
  ASSERT_TRUE(ItemListInstance().SaveFileAsXML(path));
}

// Every connection of the committed project is worked out without a failure
// reason and passes.
TEST_F(ConnScreenshotProject, ReadsAndPasses) {
  TItemList& list = ItemListInstance();
  ProjectLoading = true;
  ASSERT_TRUE(list.ReadProjectFile(LINTORA_TEST_FIXTURES "/../../docs/screenshots/connections.zvb"));
  ProjectLoading = false;
  int connections = 0;
  for (int i = 0; i < list.Count(); ++i)
    if (auto* k = dynamic_cast<TBaseConnect*>(list.Items(i))) {
      ++connections;
      k->Recalc();
      EXPECT_EQ(k->FailCount, 0) << k->ItemName();
      EXPECT_FALSE(k->Fails()) << k->ItemName();
      EXPECT_GT(k->FactLoad, 0) << k->ItemName();
      EXPECT_LT(k->FactLoad, k->VRd[0]) << k->ItemName();
    }
  EXPECT_EQ(connections, 3);
}

}  // namespace
