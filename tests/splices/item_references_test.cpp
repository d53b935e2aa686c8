// Items that take another item's results by its number (a beam's or a
// column's load brought forward, a connection's beam and support, a beam's
// splice) keep taking them from the same item through every change of the
// project: moves up and down, cut and paste, import, save and reopen,
// whatever order the items stand in. An item whose source is gone fails for
// it, and a source that is still used cannot be cut.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "columns/column_queries.h"
#include "columns/columns_registration.h"
#include "columns/stanchion.h"
#include "columns/stanchion_queries.h"
#include "connections/conn_kinds.h"
#include "connections/connections_registration.h"
#include "model/import_items.h"
#include "splice_test_support.h"
#include "support/project_files.h"

namespace {

using beamtest::Rec;

// What the user reads of one item: the load it carries, its utilisation and
// its verdict.
struct TUse {
  double Total = 0;
  double Util = 0;
  bool Fails = false;
  std::string Reason;
};

std::string Describe(const TUse& u) {
  return "total " + std::to_string(u.Total) + ", utilisation " + std::to_string(u.Util) +
         (u.Fails ? ", FAIL" : ", OK") + (u.Reason.empty() ? "" : " (" + u.Reason + ")");
}

bool Same(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(a)); }

class ItemReferences : public splicetest::SpliceFixture {
protected:
  void SetUp() override {
    SpliceFixture::SetUp();
    RegisterColumnItems();
    RegisterColumnQueries(main);
    RegisterStanchionQueries(main);
    RegisterConnectionItems();
    RegisterConnectionQueries(main);
  }
  void TearDown() override {
    ResetItemListState();
    UnregisterConnectionItems();
    UnregisterStanchionItem();
    SpliceFixture::TearDown();
  }

  static TItemList& List() { return ItemListInstance(); }

  TBeam* Beam(const std::string& Where, float Span, std::initializer_list<TBeamLoadRec> Loads,
              const std::string& Section) {
    TBeam* b = SteelBeam(Span, Loads, Section, S275);
    b->SetLocation(Where);
    Recalc(b);
    return b;
  }

  static TJxStanchion* Column(const std::string& Where, const std::vector<TColumnLoadRec>& Loads) {
    auto* c = dynamic_cast<TJxStanchion*>(List().CreateItem(whStlCol));
    EXPECT_NE(c, nullptr);
    c->Loads.SetLocation(Where);
    c->Loads.SetLengthm(3.5f);
    c->Loads.SetEffLenXPMajor("1.0L");
    c->Loads.SetEffLenXPMinor("1.0L");
    for (const TColumnLoadRec& r : Loads) c->Loads.AddLoad()->SetslData(r);
    c->Data.SetStlGrade(S275);
    c->Data.SetStlSort(soCheck);
    EXPECT_TRUE(c->SetStlSecName("203x203x46 UC"));
    c->SetEdited(true);
    c->AutoSelect();
    return c;
  }

  static TColumnLoadRec Load(const std::string& Name, const std::string& Text) {
    TColumnLoadRec r;
    r.ActsAt = 'A';
    r.Dur = duDead;
    r.LdName = Name;
    r.LoadXP = Text;
    return r;
  }

  // A fin plate of three M20 8.8 bolts carrying reaction React of beam item
  // BeamNo, to the flange of column item SupportNo (or of a 203x203x46 UC).
  static TJxFinPlateConn* Connection(const std::string& Where, int BeamNo, int React, int SupportNo) {
    auto* c = dynamic_cast<TJxFinPlateConn*>(List().CreateItem(FinPlate));
    EXPECT_NE(c, nullptr);
    c->Data.Location = Where;
    c->Data.BeamNo = BeamNo;
    c->Data.ReactNo = React;
    c->Data.SupportNo = SupportNo;
    c->Data.SupportSecName = "203x203x46 UC";
    c->Data.SupportSecGrade = S275;
    c->Data.ConnTo = cnStnFlange;
    c->Data.Bolt.Grade = bg88;
    c->Data.Bolt.No = 3;
    c->Data.Bolt.Diam = 20;
    c->Data.Bolt.Pitch = 70;
    c->Data.PlateLen = 250;
    c->Data.PlateThk = 10;
    c->Data.WeldSize = 8;
    c->Data.TopCl = 50;
    c->Data.EndCl = 10;
    c->SetEdited(true);
    c->Recalc();
    return c;
  }

  // The project in its plain order, every kind of reference in it, sources
  // listed both before and after their users:
  //   1 F1  loads-only beam, used by no one
  //   2 J0  connection of B1's R1 (listed before B1) to column C2
  //   3 B1  406x178x60 UB, 6 m, G 10 + QA 8 kN/m
  //   4 B2  305x165x40 UB, 4 m, G 5 kN/m and B1's R2 at 2 m
  //   5 C1  column: 100 kN of its own and C2's base load (listed after it)
  //   6 C2  column: 100 kN of its own and B1's R1
  //   7 J1  connection of B1's R2 to column C2
  //   8 S1  305x165x40 UB, 6 m, G 3 kN/m and B2's R1 at 3 m, end plate splice at 1.5 m
  // The references to items listed later are given once those items are
  // there, as a user can only pick an item that is.
  void BuildPlain() {
    AddBeam(5, "F1", {Rec('U', duDead, "Roof", "2")});
    TBaseConnect* j0 = Connection("J0", 0, 1, 0);
    Beam("B1", 6, {Rec('U', duDead, "Floor", "10"), Rec('U', duQA, "Office", "8")}, "406x178x60 UB");
    Beam("B2", 4, {Rec('U', duDead, "Wall", "5"), Rec('P', duDead, "From B1", "#3R2", "2")}, "305x165x40 UB");
    TBaseColumn* c1 = Column("C1", {Load("Own", "100")});
    Column("C2", {Load("Own", "100"), Load("From B1", "#3R1")});
    Connection("J1", 3, 2, 6);
    TBeam* s1 = nullptr;
    TJxZvEPSplice* splice =
        SplicedBeam(s1, 6, {Rec('U', duDead, "Roof", "3"), Rec('P', duDead, "From B2", "#4R1", "3")}, 1.5f);
    ASSERT_NE(splice, nullptr);
    s1->SetLocation("S1");
    j0->Data.BeamNo = 3;
    j0->Data.SupportNo = 6;
    c1->Loads.AddLoad()->SetslData(Load("From C2", "#6R2"));
    for (int k = 0; k < List().Count(); ++k) List().Items(k)->SetEdited(true);
    WorkOutAll();
  }

  static std::string LocationOf(TBaseItem* I) {
    if (auto* b = dynamic_cast<TBeam*>(I)) return b->GetLocation();
    if (auto* c = dynamic_cast<TBaseColumn*>(I)) return c->Location();
    if (auto* c = dynamic_cast<TBaseConnect*>(I)) return c->Data.Location;
    return "";
  }
  static int PositionOf(const std::string& Where) {
    for (int k = 0; k < List().Count(); ++k)
      if (LocationOf(List().Items(k)) == Where) return k;
    return -1;
  }

  // Works out every item marked changed, each after its sources, as the
  // windows do when they are shown.
  static void WorkOutAll() {
    std::vector<int> all;
    for (int k = 0; k < List().Count(); ++k) all.push_back(k);
    for (int k : List().SourcesFirst(all)) {
      TBaseItem* i = List().Items(k);
      if (!i->Edited()) continue;
      if (auto* b = dynamic_cast<TBeam*>(i))
        b->RecalcAndRefresh();
      else if (auto* c = dynamic_cast<TBaseColumn*>(i))
        c->AutoSelect();
      else if (auto* c = dynamic_cast<TBaseConnect*>(i))
        c->Recalc();
    }
  }

  static TUse UseOf(TBaseItem* I) {
    TUse u;
    if (auto* b = dynamic_cast<TBeam*>(I)) {
      u.Total = b->GetR1FactMax() + b->GetR2FactMax();
      if (TStlBeam* d = Design(b)) {
        u.Util = d->GoverningUtil / 100;
        u.Fails = d->MemberFails();
      }
      if (TBaseSplice* s = BeamSplice(b->Id())) {
        u.Util = std::max(u.Util, s->BMUlt > 0 ? std::fabs(s->SpliceData().Actions1().M()) / s->BMUlt : 1e9);
        u.Fails = u.Fails || s->MemberFails();
      }
    } else if (auto* c = dynamic_cast<TJxStanchion*>(I)) {
      u.Total = c->TotLoadFact();
      u.Util = c->R.GoverningUtil / 100;
      u.Fails = !c->MemberOK();
      u.Reason = c->FailMsg(0);
    } else if (auto* c = dynamic_cast<TBaseConnect*>(I)) {
      u.Total = c->FactLoad;
      u.Util = c->VRd[0] > 0 ? c->FactLoad / c->VRd[0] : 1e9;
      u.Fails = c->Fails();
    }
    return u;
  }

  static std::map<std::string, TUse> Uses() {
    std::map<std::string, TUse> m;
    for (int k = 0; k < List().Count(); ++k) m[LocationOf(List().Items(k))] = UseOf(List().Items(k));
    return m;
  }

  static void ExpectSame(const std::map<std::string, TUse>& Plain, const std::map<std::string, TUse>& Now) {
    EXPECT_EQ(Plain.size(), Now.size());
    for (const auto& [who, p] : Plain) {
      const auto n = Now.find(who);
      if (n == Now.end()) {
        ADD_FAILURE() << who << " is missing";
        continue;
      }
      EXPECT_TRUE(Same(p.Total, n->second.Total) && Same(p.Util, n->second.Util) &&
                  p.Fails == n->second.Fails)
          << who << "\n  plain order: " << Describe(p) << "\n  now:         " << Describe(n->second);
    }
  }

  // Moves the item at Pos one place up or down as the project manager does:
  // refused when the item it passes uses it. Answers whether it moved.
  static bool Move(int Pos, bool Up) {
    const int a = Up ? Pos - 1 : Pos, b = a + 1;
    TBaseItem* A = List().Items(a);
    TBaseItem* B = List().Items(b);
    if (!A || !B || B->UsesId(A->Id())) return false;
    if (!Up) {
      A->SetEdited(true);
      B->SetEdited(true);
    }
    List().Exchange(a, b);
    List().Renumber();
    return true;
  }

  void SaveAndReopen() {
    const std::string fn = home.root + "/references.zvb";
    ASSERT_TRUE(List().SaveFileAsXML(fn));
    testenv::ReadProjectBack(fn);
    WorkOutAll();
  }
};

const std::vector<std::string> kMembers = {"F1", "J0", "B1", "B2", "C1", "C2", "J1", "S1"};

TEST_F(ItemReferences, EveryItemMovedUpOrDownAsFarAsItGoesReadsAsInPlainOrderAndAfterAReopen) {
  BuildPlain();
  // The plain order by hand (6.10): B1's reactions are 30 kN permanent and
  // 24 kN imposed each, 1.35 x 30 + 1.5 x 24 = 76.5 kN factored.
  //   C2: 100 + 30 permanent, 24 imposed: 1.35 x 130 + 1.5 x 24 = 211.5 kN.
  //   C1: 100 + C2's 130 permanent, 24 imposed: 1.35 x 230 + 1.5 x 24 = 346.5 kN.
  //   J1 carries B1's R2: 76.5 kN.
  const std::map<std::string, TUse> byHand = Uses();
  EXPECT_NEAR(byHand.at("C2").Total, 211.5, 0.01);
  EXPECT_NEAR(byHand.at("C1").Total, 346.5, 0.01);
  EXPECT_NEAR(byHand.at("J1").Total, 76.5, 0.01);
  // Every one passes, so that its utilisation is compared, not only a FAIL.
  for (const auto& [who, u] : byHand) EXPECT_FALSE(u.Fails) << who << ": " << Describe(u);
  int moves = 0;
  for (const std::string& who : kMembers)
    for (bool up : {true, false}) {
      SCOPED_TRACE(who + (up ? " moved up" : " moved down"));
      ResetItemListState();
      BuildPlain();
      const std::map<std::string, TUse> plain = Uses();
      ASSERT_EQ(plain.size(), kMembers.size());
      int step = 0;
      while (Move(PositionOf(who), up)) {
        ++moves;
        SCOPED_TRACE("after move " + std::to_string(++step));
        WorkOutAll();
        ExpectSame(plain, Uses());
      }
      SCOPED_TRACE("saved and reopened");
      SaveAndReopen();
      ExpectSame(plain, Uses());
    }
  // Each of the eight goes towards each end until a move is refused.
  EXPECT_GT(moves, 25);
}

TEST_F(ItemReferences, CutPasteAndImportLeaveEveryUserReadingAsInPlainOrder) {
  BuildPlain();
  const std::map<std::string, TUse> plain = Uses();
  {
    SCOPED_TRACE("an item used by none cut from the top, then pasted at the end");
    List().CutItem(PositionOf("F1"));
    ASSERT_EQ(List().Count(), 7);
    WorkOutAll();
    List().PasteItem();
    WorkOutAll();
    ExpectSame(plain, Uses());
  }
  {
    SCOPED_TRACE("a user cut and pasted back: it names its sources still");
    // C2, which it names, moves up a place under the copy kept for Paste.
    List().CutItem(PositionOf("C1"));
    ASSERT_EQ(PositionOf("C1"), -1);
    List().PasteItem();
    WorkOutAll();
    ExpectSame(plain, Uses());
  }
  {
    SCOPED_TRACE("saved and reopened");
    SaveAndReopen();
    ExpectSame(plain, Uses());
  }
  {
    SCOPED_TRACE("the whole project imported into another");
    const std::string fn = home.root + "/other.zvb";
    ASSERT_TRUE(List().SaveFileAsXML(fn));
    ResetItemListState();
    AddBeam(3, "Here", {Rec('U', duDead, "Roof", "1")});
    TImportFile f;
    ASSERT_TRUE(ReadImportFile(fn, f));
    std::vector<std::string> texts;
    for (const TImportEntry& e : f.Entries) texts.push_back(e.Text());
    const TImportResult r = ImportItems(fn, texts);
    EXPECT_TRUE(r.Broken.empty());
    List().CutItem(0);
    List().Renumber();
    WorkOutAll();
    ExpectSame(plain, Uses());
  }
}

// Items 12 to 16: 203x203x46 UC S275 columns 3.5 m long, each with 100 kN
// permanent of its own and each bringing forward the base load (R2) of the
// next, so that item 12 carries all five.
//   N = 5 x 100 = 500 kN; N_Ed = 1.35 x 500 = 675 kN (6.10, permanent only).
//   203x203x46 UC: A = 58.7 cm2, i_z = 51.3 mm, tf = 11.0 mm: fy = 275 N/mm2.
//   lambda_1 = 93.9 x sqrt(235/275) = 86.8; lambda_z = 3500 / (51.3 x 86.8) = 0.786.
//   Curve c (alpha 0.49): Phi = 0.5 (1 + 0.49 x 0.586 + 0.786^2) = 0.953;
//   chi = 1 / (0.953 + sqrt(0.953^2 - 0.786^2)) = 0.671.
//   N_b,z,Rd = 0.671 x 5870 x 275 / 1.0 = 1,083 kN; 675 / 1,083 = 0.623.
TEST_F(ItemReferences, TheTopOfFiveColumnsCarries500kNAfterEveryMoveAndAReopen) {
  auto build = [this] {
    ResetItemListState();
    for (int k = 1; k <= 11; ++k) AddBeam(4, "Filler " + std::to_string(k), {Rec('U', duDead, "Roof", "1")});
    for (int k = 12; k <= 16; ++k) Column("Col " + std::to_string(k), {Load("Own", "100")});
    for (int k = 12; k < 16; ++k)
      dynamic_cast<TBaseColumn*>(List().Items(k - 1))
          ->Loads.AddLoad()
          ->SetslData(Load("Below", "#" + std::to_string(k + 1) + "R2"));
    for (int k = 0; k < List().Count(); ++k) List().Items(k)->SetEdited(true);
    WorkOutAll();
  };
  auto expectTop = [](const std::string& When) {
    SCOPED_TRACE(When);
    auto* top = dynamic_cast<TJxStanchion*>(List().Items(PositionOf("Col 12")));
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(top->TotLoadUnf(), 500, 0.01);
    EXPECT_NEAR(top->TotLoadFact(), 675, 0.01);
    EXPECT_NEAR(top->R.NbzRd, 1083, 2);
    EXPECT_NEAR(top->R.GoverningUtil / 100, 0.623, 0.001);
    EXPECT_TRUE(top->MemberOK());
  };
  build();
  expectTop("plain order");
  for (int k = 12; k <= 16; ++k)
    for (bool up : {true, false}) {
      build();
      const std::string who = "Col " + std::to_string(k);
      for (int step = 1; step <= 3 && Move(PositionOf(who), up); ++step) {
        WorkOutAll();
        expectTop(who + (up ? " up " : " down ") + std::to_string(step));
      }
      SaveAndReopen();
      expectTop(who + " moved, saved and reopened");
    }
}

// Item 1: a column with 100 kN permanent of its own bringing forward R1 of
// item 3, a 406x178x60 UB 6 m long with G 10 and QA 8 kN/m:
//   R1 = 10 x 6 / 2 = 30 kN permanent + 8 x 6 / 2 = 24 kN imposed = 54 kN;
//   N = 100 + 54 = 154 kN; N_Ed = 1.35 x 130 + 1.5 x 24 = 175.5 + 36 = 211.5 kN.
// Item 2 is a connection of beam 3; item 4 another beam, which would take
// number 3 if beam 3 went; item 5 a beam bringing forward R1 of beam 3.
class CutSources : public ItemReferences {
protected:
  void Build() {
    TBaseColumn* c = Column("C", {Load("Own", "100")});
    TBaseConnect* j = Connection("J", 0, 1, 1);
    Beam("B3", 6, {Rec('U', duDead, "Floor", "10"), Rec('U', duQA, "Office", "8")}, "406x178x60 UB");
    Beam("B4", 6, {Rec('U', duDead, "Floor", "30"), Rec('U', duQA, "Office", "8")}, "406x178x60 UB");
    Beam("B5", 6, {Rec('U', duDead, "Wall", "5"), Rec('P', duDead, "From B3", "#3R1", "3")}, "406x178x60 UB");
    c->Loads.AddLoad()->SetslData(Load("From beam 3", "#3R1"));
    j->Data.BeamNo = 3;
    for (int k = 0; k < List().Count(); ++k) List().Items(k)->SetEdited(true);
    WorkOutAll();
  }
  static void ExpectColumnCarriesBeam3(TBaseItem* I) {
    auto* c = dynamic_cast<TJxStanchion*>(I);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->TotLoadUnf(), 154, 0.01);
    EXPECT_NEAR(c->TotLoadFact(), 211.5, 0.01);
  }
};

TEST_F(CutSources, ASourceUsedByAnItemListedBeforeItCannotBeCut) {
  Build();
  ExpectColumnCarriesBeam3(List().Items(0));
  // The connection carries R1 of beam 3 as its design shear: 211.5 - 100 x 1.35 = 76.5 kN.
  EXPECT_NEAR(dynamic_cast<TBaseConnect*>(List().Items(1))->FactLoad, 76.5, 0.01);
  ui.boxes.clear();
  List().CutItem(2);
  ASSERT_EQ(List().Count(), 5);
  EXPECT_EQ(PositionOf("B3"), 2);
  bool told = false;
  for (const auto& b : ui.boxes)
    told = told || (b.Text.find("referenced by item(s) 1, 2") != std::string::npos);
  EXPECT_TRUE(told);
  WorkOutAll();
  ExpectColumnCarriesBeam3(List().Items(0));
  EXPECT_NEAR(dynamic_cast<TBaseConnect*>(List().Items(1))->FactLoad, 76.5, 0.01);
}

// A column that brings forward from an item that gives no reactions (here
// the connection, item 2) fails for it rather than pass on its own 100 kN
// (N_Ed 1.35 x 100 = 135 kN).
TEST_F(CutSources, AColumnWhoseSourceGivesNoReactionFailsForIt) {
  Build();
  auto* c = dynamic_cast<TJxStanchion*>(List().Items(0));
  ASSERT_NE(c, nullptr);
  TColumnLoadRec r = c->Loads.Items(1)->slData();
  r.LoadXP = "#2R1";
  c->Loads.Items(1)->SetslData(r);
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_FALSE(c->MemberOK());
  EXPECT_TRUE(c->Loads.HasUnresolvedLoads());
}

// Beam 3 left behind: the column, the connection and beam 5 are imported
// alone into a project whose item 3 is another beam. The column's and beam 5's
// loads keep what beam 3 gave them (R1 = 30 kN permanent + 24 kN imposed);
// the connection, which designs beam 3 itself, fails for it. None names the
// item that has number 3 here.
//   Beam 5: 1.35 x (5 x 6 + 30) + 1.5 x 24 = 81 + 36 = 117 kN at its supports.
TEST_F(CutSources, ImportedWithoutTheirSourceLoadsKeepItsValueAndAConnectionFailsForIt) {
  Build();
  const std::string fn = home.root + "/cut.zvb";
  ASSERT_TRUE(List().SaveFileAsXML(fn));
  ResetItemListState();
  AddBeam(4, "Here 1", {Rec('U', duDead, "Roof", "1")});
  AddBeam(4, "Here 2", {Rec('U', duDead, "Roof", "1")});
  Beam("Here 3", 6, {Rec('U', duDead, "Floor", "30"), Rec('U', duQA, "Office", "8")}, "406x178x60 UB");
  TImportFile f;
  ASSERT_TRUE(ReadImportFile(fn, f));
  const TImportResult r = ImportItems(fn, {f.Entries[0].Text(), f.Entries[1].Text(), f.Entries[4].Text()});
  ASSERT_EQ(r.Added.size(), 3u);
  ASSERT_EQ(List().Count(), 6);
  EXPECT_EQ(r.Broken.size(), 1u);
  EXPECT_EQ(r.Kept.size(), 2u);
  auto check = [](const std::string& When) {
    SCOPED_TRACE(When);
    WorkOutAll();
    auto* c = dynamic_cast<TJxStanchion*>(List().Items(PositionOf("C")));
    auto* j = dynamic_cast<TBaseConnect*>(List().Items(PositionOf("J")));
    ASSERT_TRUE(c && j);
    ExpectColumnCarriesBeam3(c);
    EXPECT_TRUE(c->MemberOK());
    EXPECT_FALSE(c->UsesId(3));
    EXPECT_FALSE(c->Loads.HasUnresolvedLoads());
    EXPECT_TRUE(j->Fails());
    EXPECT_FALSE(j->UsesId(3));
    EXPECT_EQ(j->GetCaption().rfind("!!! ", 0), 0u) << j->GetCaption();
    bool missing = false;
    for (const std::string& l : j->PrintLines.Lines())
      missing = missing || l.find("Supported beam missing") != std::string::npos;
    EXPECT_TRUE(missing);
    auto* b5 = dynamic_cast<TBeam*>(List().Items(PositionOf("B5")));
    ASSERT_NE(b5, nullptr);
    EXPECT_FALSE(b5->UsesId(3));
    EXPECT_NEAR(b5->GetR1FactMax() + b5->GetR2FactMax(), 117, 1e-3);
    TStlBeam* d = Design(b5);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->FailModes.Contains(fmCannotHandle));
  };
  check("imported");
  const std::string again = home.root + "/after.zvb";
  ASSERT_TRUE(List().SaveFileAsXML(again));
  testenv::ReadProjectBack(again);
  check("saved and reopened");
}

}  // namespace

namespace {

// Item 1, a 406x178x60 UB 6 m long whose one load is a dead UDL read from
// Text, and the items that take its R1: a column (2), a column on that
// column (3), a connection (4) and a beam bringing it forward at mid-span (5).
// With 6 kN/m: R1 = 6 x 6 / 2 = 18 kN permanent, factored 1.35 x 18 = 24.3 kN,
// which the columns, the connection and (as R1 + R2) the beam carry.
class RefusedSources : public ItemReferences {
protected:
  void Build(const std::string& Text) {
    Beam("B1", 6, {Rec('U', duDead, "Dead", Text)}, "406x178x60 UB");
    Column("C", {Load("From B1", "#1R1")});
    Column("C on C", {Load("From C", "#2R1")});
    Connection("J", 1, 1, 0);
    Beam("B5", 6, {Rec('P', duDead, "From B1", "#1R1", "3")}, "406x178x60 UB");
    for (int k = 0; k < List().Count(); ++k) List().Items(k)->SetEdited(true);
    WorkOutAll();
  }
  static std::string Sheet(const platform::TStringList& Lines) {
    std::string s;
    for (const std::string& l : Lines.Lines()) s += l + "\n";
    return s;
  }
};

TEST_F(RefusedSources, AnItemTakingTheReactionOfABeamRefusedForALoadThatCannotBeReadIsRefusedWithIt) {
  for (const char* text : {"nan", "abc"}) {
    SCOPED_TRACE(text);
    ResetItemListState();
    Build(text);
    ASSERT_EQ(List().Count(), 5);
    const std::string why = "item 1 is refused (Load \"Dead\": ";
    for (int k : {1, 2}) {
      auto* c = dynamic_cast<TJxStanchion*>(List().Items(k));
      ASSERT_NE(c, nullptr);
      SCOPED_TRACE(c->Location());
      EXPECT_FALSE(c->MemberOK());
      EXPECT_NE(c->FailMsg(0), "");
      EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u) << c->GetCaption();
      const std::string sheet = Sheet(c->PrintLines);
      EXPECT_NE(sheet.find(why), std::string::npos) << sheet;
    }
    auto* j = dynamic_cast<TBaseConnect*>(List().Items(3));
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->Fails());
    EXPECT_EQ(j->GetCaption().rfind("!!! ", 0), 0u) << j->GetCaption();
    EXPECT_NE(Sheet(j->PrintLines).find("Load #1R1: " + why), std::string::npos) << Sheet(j->PrintLines);
    auto* b5 = dynamic_cast<TBeam*>(List().Items(4));
    ASSERT_NE(b5, nullptr);
    TStlBeam* d = Design(b5);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->MemberFails());
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_NE(Sheet(d->DispLines).find("brought-forward load #1R1: " + why), std::string::npos)
        << Sheet(d->DispLines);
  }
}

TEST_F(RefusedSources, WithTheLoadReadEveryUserCarriesItsReaction) {
  Build("6");
  for (int k : {1, 2}) {
    auto* c = dynamic_cast<TJxStanchion*>(List().Items(k));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->MemberOK()) << c->FailMsg(0);
    EXPECT_NEAR(c->TotLoadUnf(), 18, 0.01);
    EXPECT_NEAR(c->TotLoadFact(), 24.3, 0.01);
  }
  auto* j = dynamic_cast<TBaseConnect*>(List().Items(3));
  ASSERT_NE(j, nullptr);
  EXPECT_NEAR(j->FactLoad, 24.3, 0.01);
  EXPECT_FALSE(j->Fails());
  auto* b5 = dynamic_cast<TBeam*>(List().Items(4));
  ASSERT_NE(b5, nullptr);
  EXPECT_NEAR(b5->GetR1FactMax() + b5->GetR2FactMax(), 24.3, 0.01);
  EXPECT_FALSE(Design(b5)->MemberFails());
}

}  // namespace

namespace {

// A chain: B1 carries a dead UDL read from its text, B2 brings B1's R1
// forward at mid-span and B3 brings B2's R1. Whether a source is refused is
// taken with its reactions, so an edit at the head must still reach the tail,
// and a mended head must free it again.
class RefusedChain : public ItemReferences {};

TEST_F(RefusedChain, AnEditAtTheHeadOfAChainRefusesAndFreesItsTail) {
  Beam("B1", 6, {Rec('U', duDead, "Dead", "6")}, "406x178x60 UB");
  Beam("B2", 6, {Rec('P', duDead, "From B1", "#1R1", "3")}, "406x178x60 UB");
  Beam("B3", 6, {Rec('P', duDead, "From B2", "#2R1", "3")}, "406x178x60 UB");
  auto workOut = [&](const std::string& HeadText) {
    auto* b1 = dynamic_cast<TBeam*>(List().Items(0));
    ASSERT_NE(b1, nullptr);
    b1->Loads().GetLoad(0)->SetLd1XP(HeadText);
    for (int k = 0; k < List().Count(); ++k) List().Items(k)->SetEdited(true);
    WorkOutAll();
  };
  auto tail = [&] { return Design(dynamic_cast<TBeam*>(List().Items(2))); };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    workOut("6");
    ASSERT_NE(tail(), nullptr);
    EXPECT_FALSE(tail()->MemberFails());
    // R1 of B1 = 6 x 6 / 2 = 18 kN at mid-span of B2 gives its R1 = 9 kN,
    // and B3 takes that at its mid-span: R1 + R2 = 9 kN, 1.35 x 9 = 12.15 kN.
    auto* b3 = dynamic_cast<TBeam*>(List().Items(2));
    EXPECT_NEAR(b3->GetR1FactMax() + b3->GetR2FactMax(), 12.15, 0.01);
    workOut("nan");
    ASSERT_NE(tail(), nullptr);
    EXPECT_TRUE(tail()->MemberFails());
    EXPECT_TRUE(tail()->FailModes.Contains(fmCannotHandle));
  }
}

}  // namespace
