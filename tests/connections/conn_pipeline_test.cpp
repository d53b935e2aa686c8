// The connection pipeline: input normalisation, the detailing every kind
// shares, the governing resistance and the warnings in captions.

#include "conn_test_support.h"
#include "core/str_utils.h"
#include "model/markup.h"

#include <stdexcept>

using namespace conntest;

namespace {

class ConnPipeline : public ConnFixture {
protected:
  TJxFinPlateConn* Fin(float Load = 150) {
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, Load);
    ThreeRowsOfM20(c);
    c->Data.PlateWid = 100;
    c->Data.Offset = 60;
    return c;
  }
  // A connection of test kind T holding Fin's data, worked out, with the
  // boxes it raised on their own.
  template <class T>
  std::unique_ptr<T> RecalcedLikeFin() {
    auto c = MakeItem<T>(FinPlate, 0, 0, woConn);
    c->Data.Assign(Fin()->Data);
    ui.boxes.clear();
    c->Recalc();
    return c;
  }
};

TEST_F(ConnPipeline, BoltSizesSnapToTheTables) {
  auto* c = Fin();
  const std::pair<int, int> cases[] = {{22, 20}, {11, 10}, {31, 30}, {12, 12}, {26, 24}, {28, 27}};
  for (auto [given, used] : cases) {
    c->Data.Bolt.Diam = static_cast<std::uint16_t>(given);
    c->Recalc();
    EXPECT_EQ(c->Data.Bolt.Diam, used) << given;
  }
  // Hole: d + 2 to M24, d + 3 from M27 (EN 1090-2 normal clearance): M27 last.
  EXPECT_EQ(c->BoltHoleDiam, 30);
}

// The plate length floor comes before the bolt distances: a 40 mm plate with
// two bolts at 70 is checked as the 100 mm plate it becomes, e1 = (100 -
// 70)/2 = 15, and the sheet says the length was raised.
TEST_F(ConnPipeline, PlateLengthFloorComesBeforeTheEndDistance) {
  auto* c = Fin();
  c->Data.Bolt.No = 2;
  c->Data.PlateLen = 40;
  c->Recalc();
  EXPECT_EQ(c->Data.PlateLen, 100);
  EXPECT_EQ(c->e1, 15);
  EXPECT_FALSE(SummaryHolds(c, "cannot be accommodated"));
  // 15 < 1.2 x 22 = 26.4.
  EXPECT_TRUE(SummaryHolds(c, "Bolt end clearance (15mm) is less than"));
  EXPECT_TRUE(SheetHolds(c, "Plate/cleat length (40mm) raised to the 100mm minimum"));
  // Four bolts at 70 in 200 mm: e1 = (200 - 210)/2 = -5.
  c->Data.Bolt.No = 4;
  c->Data.PlateLen = 200;
  c->Recalc();
  EXPECT_EQ(c->e1, -5);
  EXPECT_TRUE(SummaryHolds(c, "Required number of bolts cannot be accommodated within cleat length"));
  EXPECT_EQ(c->VRd[0], 0);
}

TEST_F(ConnPipeline, NotchesOnlyForABeamWebSupport) {
  auto* c = Fin();
  c->Data.NDT = 40;
  c->Data.NDB = 30;
  c->Data.NL = 90;
  c->Recalc();
  EXPECT_EQ(c->Data.NDT, 0);
  EXPECT_EQ(c->Data.NDB, 0);
  EXPECT_EQ(c->Data.NL, 0);
  // 406x178x60 UB into a 457x191x67 UB (D 453.4, B 189.9, tw 8.5, tf 12.7, r 10.2):
  // NL = trunc((189.9 - 8.5)/2 + 6) + 1 - 10 = 88, even; a = ceil((406.4 -
  // 360.4)/2) = 23 -> 24; r = 10.2 <= EndCl 10? no: b = ceil((453.4 - 407.6)/2 -
  // sqrt(10.2^2 - 0.2^2)) = ceil(22.9 - 10.198) = 13; c = 24.
  c->Data.ConnTo = cnBeamWeb;
  c->Data.SupportSecName = "457x191x67 UB";
  c->Data.NDT = 0;
  c->Data.NDB = 25;
  c->Data.NL = 0;
  c->Data.TopCl = 10;
  c->Recalc();
  EXPECT_EQ(c->Data.NL, 88);
  EXPECT_EQ(c->Data.NDT, 24);
  EXPECT_EQ(c->Data.TopCl, 24);
  // 406.4 < 453.4 - (12.7 + 10.2): no bottom notch is needed and it goes.
  EXPECT_EQ(c->Data.NDB, 0);
  ASSERT_GE(ui.flashes.size(), 2u);
  EXPECT_EQ(ui.flashes.back().Line2, "Top notch depth increased to 24mm");
  EXPECT_TRUE(SheetHolds(c, "Notch dimensions: Top: 88 x 24mm"));
  // A deeper beam into the same support: trunc(406.4 - 254.1 + 2 + 14.2 + 12.7)
  // into a 254x254x73 UC web = 181 mm bottom notch.
  c->Data.SupportSecName = "254x254x73 UC";
  c->Recalc();
  EXPECT_EQ(c->Data.NDB, 181);
  // That leaves 406.4 - 24 - 181 = 201.4 < 0.6 x 406.4: only the 'Green Book' reason.
  EXPECT_TRUE(SummaryHolds(c, "'Green Book' constraints"));
  EXPECT_FALSE(SheetHolds(c, "Check bolt pitch"));
}

TEST_F(ConnPipeline, GoverningCheckIsTheSmallestPositiveLowestFirst) {
  auto* c = Fin();
  c->VRd.fill(0);
  c->VRd[3] = 120;
  c->VRd[5] = 120;
  c->VRd[6] = ConnCheckNA;
  c->VRd[9] = 300;
  EXPECT_EQ(c->GoverningCheck(), 3);
  EXPECT_EQ(c->VRd[0], 120);
  // Chosen once per calculation.
  c->VRd[9] = 10;
  EXPECT_EQ(c->GoverningCheck(), 3);
}

TEST_F(ConnPipeline, CaptionAndManagerLineWarnNearTheCapacity) {
  auto* c = Fin();
  // M24 bolts: the web in bearing governs, not the bolts, so the connection
  // is ductile and only its load can fail it.
  c->Data.Bolt.Diam = 24;
  c->Recalc();
  ASSERT_TRUE(c->DuctilityCheckOK);
  const float cap = c->VRd[0];
  ASSERT_GT(cap, 100);
  struct Row {
    double share;
    const char *caption, *line;
  };
  const Row rows[] = {{0.5, "", ""}, {0.985, "??? ", ""}, {0.995, "??? ", "? "}, {1.01, "!!! ", "!! "}};
  for (const Row& r : rows) {
    c->FactLoad = static_cast<float>(cap * r.share);
    c->SetEdited(false);
    c->IsNew = false;
    EXPECT_EQ(c->GetCaption(),
              std::string(r.caption) + std::to_string(c->Id()) + ": FIN PLATE CONNECTION [0-0]")
        << r.share;
    EXPECT_EQ(c->PrjMgrLine(),
              std::string(r.line) + FloatToStrPad(3, 0, c->Id()) + ": Fin plate connection [0-0]")
        << r.share;
  }
}

TEST_F(ConnPipeline, CantileveredBeamsAndMultiSectionsAreRefused) {
  TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "10")}, "406x178x60 UB", S275, 2);
  auto* c = Fin();
  c->Data.BeamNo = b->Id();
  c->Recalc();
  EXPECT_TRUE(SummaryHolds(c, "Multi-section beams are not handled by this program"));
}

// A beam whose grade is kept as a file's text none of the program's ("S460")
// is refused, and so is a connection on it: never designed on the S275 that
// stands in for the grade.
TEST_F(ConnPipeline, ABeamWhoseGradeIsKeptRefusesTheConnection) {
  TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "10")}, "406x178x60 UB", S275);
  auto* c = Fin();
  c->Data.BeamNo = b->Id();
  const std::string said = "Supported beam's steel grade is none the program knows: item " +
                           std::to_string(b->Id()) + " is refused on it";
  c->Recalc();
  EXPECT_FALSE(SummaryHolds(c, said));
  SteelDesignOf(b->StlBeam())
      ->Data.Unread.Refuse("Grade", "steel grade", "S460", "is none of S235, S275 and S355");
  c->Recalc();
  EXPECT_TRUE(SummaryHolds(c, said));
  EXPECT_TRUE(c->Fails());
}

TEST_F(ConnPipeline, CopiesAreIndependent) {
  auto* c = Fin();
  c->Data.Location = "Grid B/3";
  c->Data.Notes.Add("Galvanised bolts");
  auto copy = c->CreateCopy();
  auto* k = dynamic_cast<TJxFinPlateConn*>(copy.get());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Data.Location, "Grid B/3");
  EXPECT_EQ(k->Data.Notes.Count(), 1);
  k->Data.Notes.Add("x");
  EXPECT_EQ(c->Data.Notes.Count(), 1);
  EXPECT_EQ(k->What(), FinPlate);
}

TEST_F(ConnPipeline, RenumberAndUses) {
  auto* c = Fin();
  c->Data.BeamNo = 4;
  c->Data.SupportNo = 5;
  c->SetEdited(false);
  EXPECT_TRUE(c->UsesId(5));
  EXPECT_TRUE(c->Edited());
  EXPECT_FALSE(c->UsesId(6));
  EXPECT_FALSE(c->Renumber(4, 4));
  EXPECT_TRUE(c->Renumber(4, 9));
  EXPECT_EQ(c->Data.BeamNo, 9);
  // Item 5 gone: the support is missing, not number 5, which the item moving
  // up into it would take.
  EXPECT_TRUE(c->Renumber(5, 0));
  EXPECT_EQ(c->Data.SupportNo, -1);
  EXPECT_FALSE(c->UsesId(5));
}

// A check that throws is reported and counts as failed: it cannot pass the
// connection by being left out.
class ThrowingFin : public TJxFinPlateConn {
public:
  using TJxFinPlateConn::TJxFinPlateConn;
  std::string CheckName(int n) override {
    if (n == 8) throw std::runtime_error("no web");
    return TJxFinPlateConn::CheckName(n);
  }
};

TEST_F(ConnPipeline, ACheckThatCouldNotBeMadeFails) {
  auto c = RecalcedLikeFin<ThrowingFin>();
  ASSERT_EQ(c->FailCount, 0);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].Text, "Fin plate connection check 8 error: no web");
  EXPECT_EQ(c->GoverningCheck(), 8);
  EXPECT_LT(c->VRd[0], c->FactLoad);
  EXPECT_TRUE(SheetHolds(c.get(), "check could not be made <e>FAIL<->"));
  EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u);
}

// Detailing that throws part way is reported and fails the connection: the
// rules after the throw were never checked.
class ThrowingDetailingFin : public TJxFinPlateConn {
public:
  using TJxFinPlateConn::TJxFinPlateConn;
  void CheckDetailingOK() override { throw std::runtime_error("no plate"); }
};

TEST_F(ConnPipeline, DetailingThatCouldNotBeCheckedFails) {
  auto c = RecalcedLikeFin<ThrowingDetailingFin>();
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].Title, "Fin plate connection error");
  EXPECT_EQ(ui.boxes[0].Text, "Error encountered checking detailing: no plate");
  EXPECT_GT(c->FailCount, 0);
  EXPECT_TRUE(SheetHolds(c.get(), "The detailing checks could not be made"));
  EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u);
}

TEST_F(ConnPipeline, PrintedSheetEndsWithTheDrawingUnlessNoneIsChosen) {
  auto* c = Fin();
  c->Recalc();
  auto lines = c->GetPrintLines(2);
  ASSERT_GT(lines->Count(), 0);
  EXPECT_EQ((*lines)[lines->Count() - 1], ItemPictureLine(c->Id(), ConnPictureNo));
  c->Data.PrintOp = cpNo;
  lines = c->GetPrintLines(2);
  EXPECT_NE((*lines)[lines->Count() - 1], ItemPictureLine(c->Id(), ConnPictureNo));
}

}  // namespace
