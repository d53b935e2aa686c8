// The steel stanchion item: its loads through the column load list, its
// sheet, captions, section selection, project-file element and QA lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../beam/beam_test_support.h"
#include "column_test_support.h"
#include "columns/column_queries.h"
#include "columns/columns_registration.h"
#include "columns/stanchion.h"
#include "columns/stanchion_queries.h"
#include "core/message_boxes.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "platform/locale.h"
#include "sections/steel_catalogue.h"
#include "stanchion_test_support.h"
#include "support/project_files.h"
#include "support/qa_fields.h"

namespace {

using coltest::SetLoads;

class StanchionItemTest : public coltest::StanchionFixture {
protected:
  // The project saved, the first item's element changed by Change, and the
  // project read back as opening it does (into the file Name), the boxes of
  // the read kept in ui.
  TJxStanchion* ReadBackChanged(const std::function<void(TXmlNode&)>& Change, const std::string& Name) {
    const std::string fn = home.root + "/" + Name;
    TItemList& list = ItemListInstance();
    EXPECT_TRUE(list.SaveFileAsXML(fn));
    TKqXML doc;
    EXPECT_TRUE(doc.LoadFromFile(fn));
    TXmlNode item = doc.Root().NodeByName("ITEM_1");
    Change(item);
    EXPECT_TRUE(doc.SaveToFile(fn));
    list.ZapItems();
    ui.boxes.clear();
    ProjectLoading = true;
    EXPECT_TRUE(list.ReadProjectFile(fn));
    ProjectLoading = false;
    return list.Count() > 0 ? dynamic_cast<TJxStanchion*>(list.Items(0)) : nullptr;
  }
  // With the first item's attribute Attr set to Text.
  TJxStanchion* ReadBackWith(const char* Attr, const std::string& Text,
                             const std::string& Name = "read_back.zvb") {
    return ReadBackChanged([&](TXmlNode& n) { n.SetAttribute(Attr, Text); }, Name);
  }
  // C chose what Fresh, a column entered afresh, chose, with the same ratios
  // and resistances.
  static void ExpectTheSelectionOf(const TJxStanchion& Fresh, const TJxStanchion& C) {
    ASSERT_TRUE(Fresh.MemberOK());
    EXPECT_EQ(C.Data.StlSecIdx(), Fresh.Data.StlSecIdx());
    EXPECT_EQ(C.MemberOK(), Fresh.MemberOK());
    EXPECT_EQ(C.R.SumStress, Fresh.R.SumStress);
    EXPECT_EQ(C.R.MbyRd, Fresh.R.MbyRd);
    EXPECT_EQ(C.R.NbyRd, Fresh.R.NbyRd);
    EXPECT_EQ(C.R.NbzRd, Fresh.R.NbzRd);
  }
  // With the first item's attribute Attr left out.
  TJxStanchion* ReadBackWithout(const char* Attr) {
    return ReadBackChanged([&](TXmlNode& n) { n.Raw().remove_attribute(Attr); }, "read_back.zvb");
  }
};

TEST_F(StanchionItemTest, BeamsOnTwoFacesGiveNominalMoments) {
  // 203x203x46 UC S275, 4.0 m, effective lengths 1.0L. Dead loads (6.10: 1.35):
  // 200 kN axial, 100 kN on face 1 at 100 mm, 50 kN on face 3 at 100 mm.
  // N_Ed = 1.35 x 350 = 472.5 kN.
  // M_y,Ed = 1.35 x 100 x (100 + 203.2/2)/1000 = 27.22 kNm (face to axis D/2).
  // M_z,Ed = 1.35 x 50 x (100 + 7.2/2)/1000 = 6.99 kNm (face 3 is the web face, t_w/2).
  // C1 left at 0 is taken as 1.0: Mcr = 270.5 kNm, M_b,y,Rd = 118.12 kNm (worked in the
  // check's tests); N_b,z,Rd = 970.0 kN; M_z,cb,Rd = 63.53 kNm.
  // SN048b: 472.5/970.0 + 27.22/118.12 + 1.5 x 6.99/63.53 = 0.4871 + 0.2304 + 0.1651 = 0.8827.
  TJxStanchion* c =
      Column("203x203x46 UC", S275, 4.0f,
             {coltest::ColRec('A', duDead, "Beam", "200"), coltest::ColRec('1', duDead, "Beam", "100", "100"),
              coltest::ColRec('3', duDead, "Beam", "50", "100")});
  EXPECT_NEAR(c->R.TotFact, 472.5, 0.01);
  EXPECT_NEAR(c->R.MyEd, 27.22, 0.01);
  EXPECT_NEAR(c->R.MzEd, 6.99, 0.01);
  EXPECT_NEAR(c->R.SumStress, 0.8827, 0.001);
  EXPECT_TRUE(c->MemberOK());
  EXPECT_FLOAT_EQ(c->Data.C1Factor(), 1.0f);
  EXPECT_EQ(c->GetCaption(), "1: COLUMN CHECK [203 x 203 x 46 UC]");
  EXPECT_TRUE(Holds(c->PrintLines, "Sum of stress ratios  [1] + [2] + 1.5 x [3] = <!><e><O>0.883"));
  // The load table heads the sheet.
  EXPECT_TRUE(Holds(c->PrintLines, "Total load kN"));
}

TEST_F(StanchionItemTest, CaptionsMarkFailureAndNearLimit) {
  // 300 kN axial more gives 0.8827 + 1.35 x 300/970.0 = 1.30: a failure.
  TJxStanchion* c =
      Column("203x203x46 UC", S275, 4.0f,
             {coltest::ColRec('A', duDead, "Beam", "500"), coltest::ColRec('1', duDead, "Beam", "100", "100"),
              coltest::ColRec('3', duDead, "Beam", "50", "100")});
  EXPECT_FALSE(c->MemberOK());
  EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u);
  EXPECT_EQ(c->DispLines[0].rfind("<e>WARNING: ", 0), 0u);
  // Axial alone at 99.5 % of N_b,z,Rd = 970.0 kN: 1.35 x 715 = 965.25 kN.
  TJxStanchion* d = Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Beam", "715")});
  EXPECT_TRUE(d->MemberOK());
  EXPECT_EQ(d->GetCaption().rfind("??? ", 0), 0u);
}

// A load typed as 0 kN is an empty row: the check drops it from the list. A
// reaction brought forward stays at 0, as its source may yet gain load.
TEST_F(StanchionItemTest, TheCheckDropsLoadsTypedAsZeroButKeepsZeroReactionsBroughtForward) {
  AddBeam(4, "Unloaded", {beamtest::Rec('U', duDead, "Nothing yet", "0")});
  TJxStanchion* c =
      Column("203x203x46 UC", S275, 4.0f,
             {coltest::ColRec('A', duDead, "Nil", "0"), coltest::ColRec('A', duDead, "Roof", "200"),
              coltest::ColRec('A', duQA, "Cancelled", "5-5"),
              coltest::ColRec('1', duDead, "Unloaded beam", "#1R1", "100"),
              coltest::ColRec('3', duDead, "Face nil", "0", "100")});
  ASSERT_EQ(c->Loads.Count(), 2);
  EXPECT_EQ(c->Loads.Items(0)->LdName(), "Roof");
  EXPECT_EQ(c->Loads.Items(1)->LoadXP(), "#1R1");
  EXPECT_EQ(c->Loads.Items(1)->GetLoadkN(eqNoFactor), 0);
  EXPECT_FALSE(Holds(c->PrintLines, "Nil"));
  // N_Ed = 1.35 x 200 = 270 kN (6.10, permanent).
  EXPECT_NEAR(c->R.TotFact, 270, 0.01);

  // A pass stopped by incomplete data leaves the list as typed.
  TJxStanchion* d =
      Column("203x203x46 UC", S275, 0.0f,
             {coltest::ColRec('A', duDead, "Roof", "200"), coltest::ColRec('A', duDead, "Nil", "0")});
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_EQ(d->Loads.Count(), 2);
}

TEST_F(StanchionItemTest, SelectionPicksTheLightestPassingUCOrFails) {
  TJxStanchion* c = Column("152x152x23 UC", S355, 4.5f, {coltest::ColRec('A', duDead, "Beam", "600")});
  c->Data.SetStlSort(soWeight);
  c->Data.SetUseWhat("C");
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_TRUE(c->MemberOK());
  // Brute force: the lightest UC of the catalogue that passes the same check.
  const int chosen = c->Data.StlSecIdx();
  for (TStlSection* s = FirstSection[soWeight]; s && s->IdxNo() != chosen; s = s->Next[soWeight]) {
    if (s->SecCode() != 'C') continue;
    c->Data.SetStlSort(soCheck);
    c->Data.SetStlSecIdx(s->IdxNo());
    EXPECT_FALSE(c->Calc(false)) << s->Name() << " is lighter and would pass";
  }
  // Nothing passing: said on the sheet and failed.
  TJxStanchion* d = Column("152x152x23 UC", S355, 4.5f, {coltest::ColRec('A', duDead, "Beam", "60000")});
  d->Data.SetStlSort(soWeight);
  d->Data.SetUseWhat("C");
  d->SetEdited(true);
  d->AutoSelect();
  EXPECT_TRUE(d->NoSectionPassed);
  EXPECT_TRUE(d->FailModes.Contains(fmNoSection));
  EXPECT_TRUE(Holds(d->DispLines,
                    "No section of the types allowed passes every check: the section shown fails <e>FAIL"));
  EXPECT_EQ(d->GetCaption().rfind("!!! ", 0), 0u);
}

// A load edited in the editor's grid and the column selected again: the
// selection is the one of a column whose loads were entered afresh, and never
// the one before the edit. Design axial loads (6.10, 1.35 G + 1.5 Q):
//   A G 600, 1 G 150, 3 Q 60:  1.35 x 750 + 1.5 x 60 = 1102.5 kN
//   A G 1500:                  1.35 x 1650 + 90 = 2317.5 kN
//   A G 2500:                  1.35 x 2650 + 90 = 3667.5 kN
TEST_F(StanchionItemTest, ASelectionAfterAnEditedLoadIsTheOneOfLoadsEnteredAfresh) {
  auto loads = [](const char* G) {
    return std::vector<TColumnLoadRec>{coltest::ColRec('A', duDead, "Roof", G),
                                       coltest::ColRec('1', duDead, "Beam 1", "150", "100"),
                                       coltest::ColRec('3', duQA, "Beam 3", "60", "100")};
  };
  auto select = [](TJxStanchion& C) {
    C.Data.SetStlSort(soWeight);
    C.Data.SetUseWhat("C");
    C.SetEdited(true);
    C.AutoSelect();
  };
  TJxStanchion* c = Column("152x152x23 UC", S355, 4.2f, {});
  c->Loads.WriteBack(loads("600"));
  select(*c);
  const int first = c->Data.StlSecIdx();
  const struct {
    const char* G;
    double NEd;
  } edits[] = {{"1500", 2317.5}, {"600", 1102.5}, {"2500", 3667.5}, {"600", 1102.5}};
  int heavier = 0;
  for (const auto& e : edits) {
    SCOPED_TRACE(e.G);
    c->Loads.WriteBack(loads(e.G));
    select(*c);
    EXPECT_NEAR(c->Loads.DesTotLoad(), e.NEd, 1e-2);
    TJxStanchion* fresh = Column("152x152x23 UC", S355, 4.2f, {});
    fresh->Loads.ZapLoads();
    for (const TColumnLoadRec& r : loads(e.G)) fresh->Loads.AddLoad()->SetslData(r);
    select(*fresh);
    ASSERT_TRUE(fresh->MemberOK());
    EXPECT_EQ(c->Data.StlSecIdx(), fresh->Data.StlSecIdx());
    EXPECT_EQ(c->MemberOK(), fresh->MemberOK());
    EXPECT_NEAR(c->R.SumStress, fresh->R.SumStress, 1e-6);
    if (e.NEd > 1200) {
      // More load never reads as a lighter section than before the edit.
      EXPECT_GE(SectionByIndex(c->Data.StlSecIdx())->Wt, SectionByIndex(first)->Wt);
      heavier += c->Data.StlSecIdx() != first;
    } else {
      EXPECT_EQ(c->Data.StlSecIdx(), first);
    }
  }
  EXPECT_GT(heavier, 0);
}

// A column selected again after a new length or C1 takes the selection of a
// column entered afresh with them: what the selection keeps of each section
// (its resistances at the old lengths and C1, the moments of its loads) never
// stands in for what the new ones give. The loads (6.10): A G 300, 1 G 600 at
// 100 mm, 3 Q 60 at 100 mm, N_Ed = 1.35 x 900 + 1.5 x 60 = 1305 kN, with
// moments about both axes; UBs only, whose lateral-torsional buckling, and so
// C1, decides the section.
TEST_F(StanchionItemTest, ASelectionAfterANewLengthOrC1IsTheOneOfAColumnEnteredAfresh) {
  const std::vector<TColumnLoadRec> loads{coltest::ColRec('A', duDead, "Roof", "300"),
                                          coltest::ColRec('1', duDead, "Beam 1", "600", "100"),
                                          coltest::ColRec('3', duQA, "Beam 3", "60", "100")};
  auto select = [&](TJxStanchion& C, float Lm, float C1) {
    C.Loads.SetLengthm(Lm);
    C.Data.SetC1Factor(C1);
    C.Data.SetStlSort(soWeight);
    C.Data.SetUseWhat("B");
    C.SetEdited(true);
    C.AutoSelect();
  };
  TJxStanchion* c = Column("152x152x23 UC", S355, 4.2f, {});
  c->Loads.WriteBack(loads);
  const struct {
    float Lm, C1;
  } steps[] = {{6.0f, 1.0f}, {6.0f, 3.0f}, {4.0f, 1.0f}, {4.0f, 3.0f},
               {8.0f, 1.0f}, {8.0f, 3.0f}, {6.0f, 1.0f}};
  std::set<int> chosen;
  for (const auto& st : steps) {
    SCOPED_TRACE(std::to_string(st.Lm) + " m, C1 " + std::to_string(st.C1));
    select(*c, st.Lm, st.C1);
    TJxStanchion* fresh = Column("152x152x23 UC", S355, st.Lm, {});
    fresh->Loads.WriteBack(loads);
    select(*fresh, st.Lm, st.C1);
    ExpectTheSelectionOf(*fresh, *c);
    chosen.insert(c->Data.StlSecIdx());
  }
  EXPECT_GE(chosen.size(), 3u) << "the lengths and C1 change the section chosen";
}

// A column selected again at each new length and load typed takes the
// selection of a column entered afresh with them: a section found too weak
// for its axial load at shorter lengths is passed over at longer ones, and
// never at shorter ones, where it may be strong enough. The loads (6.10):
// A G, 1 G 150 at 100 mm, 3 Q 60 at 100 mm, N_Ed = 1.35 (G + 150) + 90 kN;
// UCs only.
TEST_F(StanchionItemTest, ASelectionAtEachNewLengthAndLoadIsTheOneOfAColumnEnteredAfresh) {
  auto loads = [](const char* G) {
    return std::vector<TColumnLoadRec>{coltest::ColRec('A', duDead, "Roof", G),
                                       coltest::ColRec('1', duDead, "Beam 1", "150", "100"),
                                       coltest::ColRec('3', duQA, "Beam 3", "60", "100")};
  };
  auto select = [](TJxStanchion& C, float Lm) {
    C.Loads.SetLengthm(Lm);
    C.Data.SetStlSort(soWeight);
    C.Data.SetUseWhat("C");
    C.SetEdited(true);
    C.AutoSelect();
  };
  TJxStanchion* c = Column("152x152x23 UC", S355, 3.0f, {});
  const struct {
    float Lm;
    const char* G;
  } steps[] = {// Longer and heavier in turn.
               {3.0f, "600"},
               {3.5f, "900"},
               {4.0f, "900"},
               {4.5f, "1300"},
               {5.0f, "1300"},
               {6.0f, "1800"},
               {7.0f, "1800"},
               {7.0f, "1750"},
               // Shorter: what was too weak at 7 m may carry it at 3 m.
               {3.0f, "1800"},
               {3.0f, "900"},
               {8.0f, "600"},
               {8.5f, "2500"},
               {4.0f, "2500"}};
  std::set<int> chosen;
  for (const auto& st : steps) {
    SCOPED_TRACE(std::to_string(st.Lm) + " m, G " + st.G);
    c->Loads.WriteBack(loads(st.G));
    select(*c, st.Lm);
    TJxStanchion* fresh = Column("152x152x23 UC", S355, st.Lm, {});
    fresh->Loads.WriteBack(loads(st.G));
    select(*fresh, st.Lm);
    ExpectTheSelectionOf(*fresh, *c);
    chosen.insert(c->Data.StlSecIdx());
  }
  EXPECT_GE(chosen.size(), 4u) << "the lengths and loads change the section chosen";
}

// A column selected again after each load typed takes the selection of a
// column entered afresh, while the selection keeps, from one walk to the
// next at the same lengths, the axial load above which each section's
// combined screen fails it and up to which it passes, and from a shorter
// length the bound of M_b,y,Rd: neither stands once the moments grow less
// (a face load lighter, a share of the moments taken below a length above),
// or the bound higher (a larger C1, even at a longer length). The loads
// (6.10): A G, 1 G on face 1 at 100 mm, 3 Q 60 at 100 mm; UBs only, whose
// lateral-torsional buckling counts.
TEST_F(StanchionItemTest, ASelectionAfterEachTypedLoadTakesNothingKeptForOtherMoments) {
  struct Step {
    float Lm;
    const char *G, *Face1;
    float C1, Above;
  };
  const Step steps[] = {{4.2f, "300", "600", 1, 0},
                        {4.2f, "350", "600", 1, 0},
                        {4.2f, "400", "600", 1, 0},
                        {4.2f, "300", "600", 1, 0},
                        // Lighter on face 1 at the same length and axial load.
                        {4.2f, "300", "150", 1, 0},
                        {4.2f, "350", "150", 1, 0},
                        {4.2f, "350", "600", 1, 0},
                        {4.2f, "400", "600", 1, 0},
                        // Half the moments taken below a length above.
                        {4.2f, "400", "600", 1, 4.2f},
                        {4.2f, "450", "600", 1, 4.2f},
                        {4.2f, "450", "600", 1, 0},
                        {4.2f, "400", "600", 1, 0},
                        // A larger C1 at the same length, then a longer one.
                        {4.2f, "400", "600", 2.5f, 0},
                        {4.2f, "350", "600", 2.5f, 0},
                        {4.4f, "350", "600", 1, 0},
                        {4.6f, "350", "600", 1, 0},
                        {4.8f, "350", "600", 2.5f, 0},
                        {5.0f, "400", "600", 2.5f, 0}};
  auto loads = [](const Step& St) {
    return std::vector<TColumnLoadRec>{coltest::ColRec('A', duDead, "Roof", St.G),
                                       coltest::ColRec('1', duDead, "Beam 1", St.Face1, "100"),
                                       coltest::ColRec('3', duQA, "Beam 3", "60", "100")};
  };
  auto select = [](TJxStanchion& C, const Step& St) {
    C.Loads.SetLengthm(St.Lm);
    C.Loads.SetExtendsAbove(St.Above > 0);
    C.Loads.SetLenAbove(St.Above);
    C.Data.SetC1Factor(St.C1);
    C.Data.SetStlSort(soWeight);
    C.Data.SetUseWhat("B");
    C.SetEdited(true);
    C.AutoSelect();
  };
  TJxStanchion* c = Column("152x152x23 UC", S355, 4.2f, {});
  std::set<int> chosen;
  for (const Step& st : steps) {
    SCOPED_TRACE(std::to_string(st.Lm) + " m, G " + st.G + ", face 1 " + st.Face1 + ", C1 " +
                 std::to_string(st.C1) + ", above " + std::to_string(st.Above));
    c->Loads.WriteBack(loads(st));
    select(*c, st);
    TJxStanchion* fresh = Column("152x152x23 UC", S355, st.Lm, {});
    fresh->Loads.WriteBack(loads(st));
    select(*fresh, st);
    ExpectTheSelectionOf(*fresh, *c);
    chosen.insert(c->Data.StlSecIdx());
  }
  EXPECT_GE(chosen.size(), 4u) << "the loads, the share, C1 and the lengths change the section chosen";
}

TEST_F(StanchionItemTest, TryingAHollowSectionLeavesTheGradeOfTheOthers) {
  // A selection's quiet trial of a hollow section checks it in S355 but must
  // not move the column to S355 for the sections tried after it.
  TJxStanchion* c = Column("152x152x23 UC", S275, 4.5f, {coltest::ColRec('A', duDead, "Beam", "900")});
  ASSERT_EQ(c->Data.StlGrade(), S275);
  c->Data.SetStlSecIdx(SteelSecIndexByName("150x150x8.0 SHS"));
  ASSERT_GE(c->Data.StlSecIdx(), 0);
  c->Calc(false);
  EXPECT_EQ(c->Data.StlGrade(), S275);
  EXPECT_TRUE(ui.boxes.empty() && ui.taskDialogs.empty()) << "no box for a trial";
  // The full pass on the section chosen moves it, and says so.
  c->Calc(true);
  EXPECT_EQ(c->Data.StlGrade(), S355);
}

TEST_F(StanchionItemTest, ElementAndQALinesSurviveSaveAndReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    ProjectInfo.Started = "4 Mar 2024 by AB";
    // Texts as the user types them, in the local format.
    const std::string point(1, sep);
    TJxStanchion* c =
        Column("203x203x46 UC", S275, 3.75f,
               {coltest::ColRec('A', duDead, "Beam", "200"), coltest::ColRec('1', duQB, "Beam", "80", "100"),
                coltest::ColRec('Z', duDead, "Beam", "2" + point + "5")});
    c->Loads.SetEffLenXPMinor("0" + point + "85L");
    c->Data.SetC1Factor(1.77f);
    c->Data.SetBase(true);
    c->Data.SetBasefck(25);
    c->Data.SetBaseConcGradeName("C25/30");
    c->Data.SetFlagIf(90);
    c->Data.Notes.Add("Bearing on grout, see note 4");
    c->SetEdited(true);
    c->AutoSelect();
    platform::TStringList before;
    c->AddQALines(before);
    const int plateB = c->Data.BaseB();
    const std::string a = home.root + "/a.zvb", b = home.root + "/b.zvb";
    TItemList& list = ItemListInstance();
    ASSERT_TRUE(list.SaveFileAsXML(a));
    list.ZapItems();
    ProjectLoading = true;
    ASSERT_TRUE(list.ReadProjectFile(a));
    ProjectLoading = false;
    ASSERT_EQ(list.Count(), 1);
    auto* r = dynamic_cast<TJxStanchion*>(list.Items(0));
    ASSERT_NE(r, nullptr);
    platform::TStringList after;
    r->AddQALines(after);
    EXPECT_EQ(after.Lines(), before.Lines());
    EXPECT_EQ(r->Data.Notes.Lines(), std::vector<std::string>{"Bearing on grout, see note 4"});
    EXPECT_FLOAT_EQ(r->Data.C1Factor(), 1.77f);
    EXPECT_EQ(r->Data.Basefck(), 25);
    EXPECT_EQ(r->Data.BaseB(), plateB) << "the plate chosen is kept";
    ASSERT_TRUE(list.SaveFileAsXML(b));
    TKqXML da, db;
    testenv::ExpectSameProjectFiles(a, b, da, db);
    const TXmlNode e = da.Root().NodeByName("ITEM_1");
    EXPECT_EQ(e.ReadAttributeString("Length"), "3.750");
    EXPECT_EQ(e.ReadAttributeString("LeMinor"), "0.85L");
    EXPECT_EQ(e.ReadAttributeString("C1Factor"), "1.770");
    EXPECT_EQ(e.ReadAttributeString("Section"), "203x203x46 UC");
    // Each QA line is id, key and one value: a decimal comma must not split it.
    for (const std::string& l : after.Lines()) {
      if (l.empty() || l.find(",Col axial load") != std::string::npos) continue;
      EXPECT_EQ(CommaFieldCount(l), 3) << l;
    }
  }
}

TEST_F(StanchionItemTest, OlderFileAttributes) {
  // An element as older files wrote it: "Check" in place of "CheckOrder", a
  // cube strength, and an applied moment as an attribute.
  TJxStanchion* c = Column("203x203x46 UC", S355, 3.0f, {coltest::ColRec('A', duDead, "Beam", "100")});
  c->Data.SetBase(true);
  const std::string fn = home.root + "/old.zvb";
  TItemList& list = ItemListInstance();
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromFile(fn));
  const TXmlNode e = doc.Root().NodeByName("ITEM_1");
  ASSERT_FALSE(e.IsNull());
  e.SetAttribute("CheckOrder", "");
  e.AttributeAdd("Check", "N");
  e.AttributeAdd("BaseConcfcu", "37");
  e.AttributeAdd("AddMomMajor", "12");
  ASSERT_TRUE(doc.SaveToFile(fn));
  list.ZapItems();
  ProjectLoading = true;
  ASSERT_TRUE(list.ReadProjectFile(fn));
  ProjectLoading = false;
  auto* r = dynamic_cast<TJxStanchion*>(list.Items(0));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Data.StlSort(), soWeight);
  EXPECT_EQ(r->Data.Basefck(), 30) << "cube 37 is cylinder 30";
  ASSERT_EQ(r->Loads.Count(), 2);
  EXPECT_EQ(r->Loads.Items(1)->ActsAt(), 'Y');
  EXPECT_EQ(r->Loads.Items(1)->Dur(), duQA);
}

// A comma in an effective length once stopped the read before the loads,
// and a column read in part was then checked with the loads it had. Now the
// loads are read, the length is refused by the evaluator, and a column read
// in part is not checked until its loads are entered again.
TEST_F(StanchionItemTest, TheFlagIsRaisedForAStressRatioBeyondAnyWholePercent) {
  // 5e10 kN on a 203 UC of N_b,z,Rd about 970 kN: a stress ratio about 7e7,
  // 7e9 % (beyond an int); flagged above 90 %, and a failure.
  TJxStanchion* c =
      Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Beam", "50000000000")});
  c->Data.SetFlagIf(90);
  c->SetEdited(true);
  c->AutoSelect();
  ASSERT_GT(c->R.SumStress, 1e7);
  EXPECT_TRUE(c->FlagModes.Contains(fmCombined));
  EXPECT_FALSE(c->MemberOK());
}

TEST_F(StanchionItemTest, AConcreteStrengthOfNoGradeOfferedIsRefusedOnReading) {
  TJxStanchion* c = Column("203x203x46 UC", S275, 3.0f, {coltest::ColRec('A', duDead, "Beam", "100")});
  c->Data.SetBase(true);
  c->SetEdited(true);
  c->AutoSelect();
  ASSERT_FALSE(c->FailModes.Contains(fmCannotHandle));
  ui.boxes.clear();
  TJxStanchion* r = ReadBackWith("BaseConcfck", "-30", "fck.zvb");
  bool told = false;
  for (const auto& b : ui.boxes)
    told = told || b.Text.find("is not of a class taken (C12 to C50)") != std::string::npos;
  EXPECT_TRUE(told);
  ASSERT_NE(r, nullptr);
  r->SetEdited(true);
  r->AutoSelect();
  EXPECT_TRUE(r->FailModes.Contains(fmCannotHandle));
  EXPECT_EQ(r->GetCaption().rfind("!!! ", 0), 0u);
  // Kept as read: the file keeps what it said.
  EXPECT_EQ(r->Data.Basefck(), -30);
}

// A base plate size the file gives that is no whole number of millimetres,
// or below nought, was read as 0 (the least plate then worked out in its
// place, "nan" and "abc" without a word) or as the digits it starts with. The
// base is refused with the size as given, on the sheet and in a box, the
// column is no pass, and the size is saved back as given.
TEST_F(StanchionItemTest, ABasePlateSizeThatIsNoneRefusesTheBase) {
  const struct {
    const char* Attr;
    const char* Text;
    const char* Said;
  } cases[] = {
      {"BaseDim1", "nan", "base plate breadth \"nan\" cannot be read as a whole number"},
      {"BaseDim2", "abc", "base plate depth \"abc\" cannot be read as a whole number"},
      {"BaseThk", "-20", "base plate thickness \"-20\" is outside 0 to 999999"},
      {"BaseThk", "1e9", "base plate thickness \"1e9\" cannot be read as a whole number"},
      {"BaseDim1", "2147483648", "base plate breadth \"2147483648\" cannot be read as a whole number"},
      {"BaseDim1", "300 mm", "base plate breadth \"300 mm\" cannot be read as a whole number"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.Attr) + "=" + k.Text);
    ItemListInstance().ZapItems();
    TJxStanchion* c = Column("203x203x46 UC", S275, 3.0f, {coltest::ColRec('A', duDead, "Beam", "100")});
    c->Data.SetBase(true);
    c->Data.SetBasefck(25);
    c->Data.SetBaseConcGradeName("C25/30");
    c->SetEdited(true);
    c->AutoSelect();
    ASSERT_FALSE(c->FailModes.Contains(fmCannotHandle));
    TJxStanchion* r = ReadBackWith(k.Attr, k.Text, "base.zvb");
    ASSERT_NE(r, nullptr);
    bool told = false;
    for (const auto& b : ui.boxes) told = told || b.Text.find(k.Said) != std::string::npos;
    EXPECT_TRUE(told);
    r->SetEdited(true);
    r->AutoSelect();
    EXPECT_TRUE(r->FailModes.Contains(fmCannotHandle));
    EXPECT_FALSE(r->MemberOK());
    EXPECT_TRUE(Holds(r->PrintLines, std::string("Base plate not designed: the ") + k.Said));
    const std::string fn = home.root + "/again.zvb";
    ASSERT_TRUE(ItemListInstance().SaveFileAsXML(fn));
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    EXPECT_EQ(doc.Root().NodeByName("ITEM_1").ReadAttributeString(k.Attr), k.Text);
  }
}

TEST_F(StanchionItemTest, StanchionsInALoopOfLoadsBroughtForwardAreNotChecked) {
  TJxStanchion* a = Column("203x203x46 UC", S275, 3.0f, {coltest::ColRec('A', duDead, "Own", "100")});
  TJxStanchion* b = Column("203x203x46 UC", S275, 3.0f, {coltest::ColRec('A', duDead, "From 1", "#1R1")});
  // Column 1 now takes column 2's reaction: 1 -> 2 -> 1.
  a->Loads.AddLoad()->SetslData(coltest::ColRec('A', duDead, "From 2", "#2R1"));
  ui.boxes.clear();
  ItemListInstance().RefreshDependants(1);
  int reports = 0;
  for (const auto& box : ui.boxes) reports += box.Text.find("lead back to themselves") != std::string::npos;
  EXPECT_EQ(reports, 1);
  for (TJxStanchion* c : {a, b}) {
    c->AutoSelect();
    EXPECT_TRUE(c->FailModes.Contains(fmCannotHandle)) << c->Id();
    EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u) << c->Id();
    bool said = false;
    for (const std::string& l : c->PrintLines.Lines())
      said = said || l.find("round a loop of items 1 and 2") != std::string::npos;
    EXPECT_TRUE(said) << c->Id();
  }
}

TEST_F(StanchionItemTest, AColumnReadInPartIsNeverAPass) {
  TJxStanchion* c = Column("203x203x46 UC", S355, 3.0f, {coltest::ColRec('A', duDead, "Beam", "100")});
  ASSERT_FALSE(c->FailModes.Contains(fmCannotHandle)) << "100 kN on a 203 UC at 3 m passes";
  TJxStanchion* r = ReadBackWith("LeMajor", "0,85L", "comma.zvb");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->Loads.Count(), 1) << "the loads after the length are read";
  r->SetEdited(true);
  r->AutoSelect();
  EXPECT_TRUE(r->FailModes.Contains(fmCannotHandle));

  c = Column("203x203x46 UC", S355, 3.0f, {coltest::ColRec('A', duDead, "Beam", "100")});
  c->Loads.SetReadIncomplete(true);
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_TRUE(c->FailModes.Contains(fmCannotHandle));
  bool said = false;
  for (int i = 0; i < c->PrintLines.Count(); ++i)
    said = said || c->PrintLines[i].find("could not be read in full") != std::string::npos;
  EXPECT_TRUE(said);
  EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u);
  // Loads entered again (the editor empties the list and fills it) clear it.
  c->Loads.ZapLoads();
  c->Loads.AddLoad()->SetslData(coltest::ColRec('A', duDead, "Beam", "100"));
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_FALSE(c->FailModes.Contains(fmCannotHandle));
}

// Free text with a comma is quoted once, so that it reads back as it was typed.
TEST_F(StanchionItemTest, QALinesQuoteALocationWithACommaOnce) {
  TJxStanchion* c =
      Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Roof", "500")}, "Grid B, level 2");
  c->Data.SetBase(true);
  c->Data.SetBaseConcGradeName("C25/30, grout");
  platform::TStringList qa;
  c->AddQALines(qa);
  const std::string u = std::to_string(c->UniqueId());
  bool desc = false, conc = false;
  for (const std::string& l : qa.Lines()) {
    if (l.find(",Col desc,") != std::string::npos) {
      desc = true;
      EXPECT_EQ(l, u + ",Col desc,\"Grid B, level 2\"");
      EXPECT_EQ(SplitQALine(l), (std::vector<std::string>{u, "Col desc", "Grid B, level 2"}));
    }
    if (l.find(",Col base concrete,") != std::string::npos) {
      conc = true;
      EXPECT_EQ(SplitQALine(l), (std::vector<std::string>{u, "Col base concrete", "C25/30, grout"}));
    }
  }
  EXPECT_TRUE(desc);
  EXPECT_TRUE(conc);
}

// A C1 factor read from a file outside the editor's 1.0 to 3.0, or no
// number, was held to the range (50 read as 3.0, the strongest the editor
// allows) and the column designed on it. It is kept as given, told, refuses
// the column with its reason on the sheet and is saved back as given; 0,
// which a column never given one writes, is 1.0 without a word.
//
// 406x178x60 UB S275, 6.0 m, L_Ez = 1.0L, a moment from a load on face 1.
// Catalogue: I_z = 1200 cm4, I_w = 0.466 dm6, I_t = 33.3 cm4, W_pl,y = 1200 cm3.
// M_c,y,Rd = 1200 x 275/1000 = 330.0 kNm. NCCI SN003:
// pi2.E.I_z/L2 = 2072616.9 x 1200e4/6000^2 = 690,873 N;
// sqrt(I_w/I_z + L2.G.I_t/(pi2.E.I_z)) = sqrt(38,833 + 38,931) = 278.86 mm;
// Mcr = C1 x 192.66 kNm. With C1 = 3.0 as given: Mcr = 577.97 kNm,
// lambda_LT = sqrt(330.0/577.97) = 0.7556; curve c (h/b = 2.28), alpha 0.49;
// phi_LT = 0.5[1 + 0.49(0.7556 - 0.4) + 0.75 x 0.5710] = 0.8012;
// chi_LT = 1/(0.8012 + sqrt(0.8012^2 - 0.75 x 0.5710)) = 0.7914 (EN 1993-1-1 6.56).
TEST_F(StanchionItemTest, AC1FactorOutsideTheEditorsRangeIsKeptAndRefusesTheColumn) {
  struct Case {
    const char* text;
    const char* said;  // the reason, told and on the sheet; "" for none
    float c1;          // as taken when not refused
  };
  const Case cases[] = {{"50", "C1 factor \"50\" lies outside 1.0 to 3.0", 0},
                        {"0.5", "C1 factor \"0.5\" lies outside 1.0 to 3.0", 0},
                        {"-2", "C1 factor \"-2\" lies outside 1.0 to 3.0", 0},
                        {"nan", "C1 factor \"nan\" cannot be read as a number", 0},
                        {"1.7x", "C1 factor \"1.7x\" cannot be read as a number", 0},
                        {"1.770", "", 1.77f},
                        {"3.000", "", 3.0f},
                        {"0.000", "", 1.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    ResetItemListState();
    Column("406x178x60 UB", S275, 6.0f,
           {coltest::ColRec('A', duDead, "Roof", "100"), coltest::ColRec('1', duDead, "Beam", "100", "100")});
    TJxStanchion* c = ReadBackWith("C1Factor", k.text);
    ASSERT_NE(c, nullptr);
    const bool refused = *k.said != 0;
    bool told = false;
    for (const auto& b : ui.boxes) told = told || b.Text.find("C1") != std::string::npos;
    EXPECT_EQ(told, refused);
    if (refused) {
      bool why = false;
      for (const auto& b : ui.boxes)
        why = why || b.Text.find(std::string(k.said) + ": the column is not checked") != std::string::npos;
      EXPECT_TRUE(why);
    } else {
      EXPECT_NEAR(c->Data.C1Factor(), k.c1, 1e-6);
    }
    c->SetEdited(true);
    c->AutoSelect();
    EXPECT_EQ(c->FailModes.Contains(fmCannotHandle), refused);
    std::string sheet;
    for (const std::string& l : c->DispLines.Lines()) sheet += l + "\n";
    if (refused) {
      EXPECT_NE(sheet.find(std::string("Data refused: ") + k.said), std::string::npos) << sheet;
    }
    if (std::string(k.text) == "3.000") {
      EXPECT_NEAR(c->R.Mcr, 577.97, 0.5);
      EXPECT_NEAR(c->R.ChiLT, 0.7914, 0.002);
    }
    // Saved back as given until the user gives a factor.
    const std::string again = home.root + "/again.zvb";
    ASSERT_TRUE(ItemListInstance().SaveFileAsXML(again));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(again));
    const std::string written = out.Root().NodeByName("ITEM_1").ReadAttributeString("C1Factor");
    if (refused)
      EXPECT_EQ(written, k.text);
    else
      EXPECT_NEAR(std::stod(written), k.c1, 1e-6);
  }
}

// 203x203x46 UC S275, L = 4.0 m, G 500 + QB 350 kN: N_Ed = 1.35 x 500 +
// 1.5 x 350 = 1,200 kN (6.10). EN 1993-1-1 6.3.1, z-z, curve c (alpha 0.49),
// f_y = 275 (t_f 11 mm): lambda_1 = 93.9 x sqrt(235/275) = 86.80;
// lambda_bar_z = 400/5.13/86.80 = 0.8983; phi = 0.5(1 + 0.49 x 0.6983 +
// 0.8983^2) = 1.0746; chi_z = 1/(1.0746 + sqrt(1.0746^2 - 0.8983^2)) = 0.6009;
// N_b,z,Rd = 0.6009 x 58.7 x 275/10 = 970.0 kN < 1,200 kN: FAIL.
// An effective length below 0 once skipped both buckling checks and passed
// at N_c,Rd = 1,614 kN (74.3 %).
TEST_F(StanchionItemTest, AnEffectiveLengthBelowZeroIsNeverAPass) {
  const std::initializer_list<TColumnLoadRec> loads = {coltest::ColRec('A', duDead, "Floors", "500"),
                                                       coltest::ColRec('A', duQB, "Office", "350")};
  TJxStanchion* c = Column("203x203x46 UC", S275, 4.0f, loads);
  EXPECT_NEAR(c->R.TotFact, 1200, 0.01);
  EXPECT_NEAR(c->R.NbzRd, 970.0, 0.5);
  EXPECT_TRUE(c->FailModes.Contains(fmBuckling));
  struct Case {
    const char* major;
    const char* minor;
    const char* said;
  };
  const Case cases[] = {{"-1.0L", "-1.0L", "Data incomplete: Major axis effective length below 0"},
                        {"1.0L", "-4", "Data incomplete: Minor axis effective length below 0"},
                        {"-4", "1.0L", "Data incomplete: Major axis effective length below 0"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.major) + " " + k.minor);
    TJxStanchion* d = Column("203x203x46 UC", S275, 4.0f, loads);
    d->Loads.SetEffLenXPMajor(k.major);
    d->Loads.SetEffLenXPMinor(k.minor);
    d->SetEdited(true);
    d->AutoSelect();
    EXPECT_FALSE(d->MemberOK());
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(Holds(d->DispLines, k.said));
    EXPECT_EQ(d->FailMsg(0), "Member fails: Data incomplete");
    EXPECT_FALSE(Holds(d->PrintLines, "Governing utilisation"));
    EXPECT_EQ(d->GetCaption().rfind("!!! ", 0), 0u);
  }
}

// A length or effective length read from a file that the column cannot take
// is reported; the column is then not checked until it is corrected. A
// length was read as 0 and said to be "not entered", and saved as 0.000: it
// is refused as given, and saved back as given.
TEST_F(StanchionItemTest, LengthsReadFromAFileThatAreNoneAreReportedAndNeverPass) {
  struct Case {
    const char* attr;
    const char* text;
    const char* told;  // in the box
    const char* said;  // on the sheet
  };
  const Case cases[] = {
      {"Length", "-4.000", "column length \"-4.000\"",
       "Data refused: column length \"-4.000\" is not a length from 0 to 100 m"},
      {"Length", "150.000", "column length \"150.000\"",
       "Data refused: column length \"150.000\" is not a length from 0 to 100 m"},
      {"LengthAbove", "abc", "length above \"abc\"",
       "Data refused: length above \"abc\" is not a length from 0 to 100 m"},
      {"LeMajor", "-1.0L", "major axis effective length \"-1.0L\" is below 0",
       "Data incomplete: Major axis effective length below 0"},
      {"LeMinor", "-4", "minor axis effective length \"-4\" is below 0",
       "Data incomplete: Minor axis effective length below 0"},
      {"LeMinor", "abc", "minor axis effective length \"abc\" is not a length",
       "Data incomplete: a load or effective length could not be evaluated"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.attr) + "=" + k.text);
    ResetItemListState();
    Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Roof", "100")});
    TJxStanchion* c = ReadBackWith(k.attr, k.text);
    ASSERT_NE(c, nullptr);
    bool told = false;
    for (const auto& b : ui.boxes) told = told || b.Text.find(k.told) != std::string::npos;
    EXPECT_TRUE(told);
    c->SetEdited(true);
    c->AutoSelect();
    EXPECT_TRUE(c->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(Holds(c->DispLines, k.said));
    if (std::string(k.attr).rfind("Length", 0) == 0) {
      const std::string again = home.root + "/again.zvb";
      ASSERT_TRUE(ItemListInstance().SaveFileAsXML(again));
      TKqXML out;
      ASSERT_TRUE(out.LoadFromFile(again));
      EXPECT_EQ(out.Root().NodeByName("ITEM_1").ReadAttributeString(k.attr), k.text);
    }
  }
}

// A load text with letters the evaluator passes over ("l00", "abc") read as
// 0 and was dropped as an empty row: the column is not checked with it.
TEST_F(StanchionItemTest, ALoadThatIsNotANumberIsKeptAndNeverAPass) {
  for (const char* bad : {"l00", "abc", "1oo"}) {
    SCOPED_TRACE(bad);
    TJxStanchion* c =
        Column("203x203x46 UC", S275, 4.0f,
               {coltest::ColRec('A', duDead, "Roof", "200"), coltest::ColRec('A', duQB, "Floor", bad)});
    EXPECT_FALSE(c->MemberOK());
    EXPECT_TRUE(c->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(Holds(c->DispLines, "Data incomplete: a load or effective length could not be evaluated"));
    ASSERT_EQ(c->Loads.Count(), 2) << "kept, to be corrected";
    EXPECT_EQ(c->Loads.Items(1)->LoadXP(), bad);
  }
}

// A selection never changes the user's grade or section type, and one that
// finds nothing leaves the section as it was, failed with the reason.
//
// S275, UC only, G 50,000 kN: no UC is big enough (A_min = 67,500 x 1000/275/100
// = 2,455 cm2); the selection once fell back on the first section of the
// weight order (a cold-formed SHS) and its check moved the column to S355.
//
// Then G 500 + QB 350 kN: N_Ed = 1.35 x 500 + 1.5 x 350 = 1,200 kN (6.10), L = 4.0 m,
// buckling about z-z governs (EN 1993-1-1 6.3.1, curve c, alpha 0.49, f_y 275,
// lambda_1 = 86.80):
//   203x203x52 UC: A 66.3 cm2, i_z 5.18 cm: lambda_bar = 400/5.18/86.80 = 0.8896,
//     phi = 1.0647, chi = 0.6062, N_b,z,Rd = 0.6062 x 66.3 x 27.5 = 1,105 kN < 1,200: fails
//   203x203x60 UC: A 76.4 cm2, i_z 5.20 cm: lambda_bar = 0.8862, phi = 1.0608,
//     chi = 0.6083, N_b,z,Rd = 1,278 kN >= 1,200; about y-y (i_y 8.96, curve b)
//     chi = 0.8778, N_b,y,Rd = 1,844 kN: passes.
//   The lighter UCs (152x152x23 to 152x152x51, 203x203x46) have less area and
//   a smaller i_z than 203x203x52, and fail as it does.
// In S355 the same selection would take 203x203x52 UC (N_b,z,Rd = 1,256 kN),
// which fails in the user's S275.
TEST_F(StanchionItemTest, ASelectionKeepsTheUsersGradeAndTypesAndWhatItHadWhenNothingPasses) {
  TJxStanchion* c = Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Floors", "50000")});
  const int before = c->Data.StlSecIdx();
  c->Data.SetStlSort(soWeight);
  c->Data.SetUseWhat("C");
  c->SetEdited(true);
  ui.boxes.clear();
  c->AutoSelect();
  EXPECT_EQ(c->Data.StlSecIdx(), before);
  EXPECT_EQ(c->Data.StlGrade(), S275);
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].Text;
  EXPECT_TRUE(c->NoSectionPassed);
  EXPECT_TRUE(c->FailModes.Contains(fmNoSection));
  EXPECT_TRUE(Holds(c->DispLines, "No section of the types allowed passes every check"));
  EXPECT_EQ(c->GetCaption(), "!!! 1: COLUMN DESIGN [203 x 203 x 46 UC]");

  SetLoads(c->Loads,
           {coltest::ColRec('A', duDead, "Floors", "500"), coltest::ColRec('A', duQB, "Office", "350")});
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_TRUE(c->MemberOK());
  EXPECT_EQ(c->GetStlSecName(), "203 x 203 x 60 UC");
  EXPECT_EQ(c->Data.StlGrade(), S275);
  EXPECT_NEAR(c->R.NbzRd, 1278, 1.0);

  // Hollow sections are designed in S355 only: in S275 none is tried, so the
  // grade cannot move, and the reason is given when nothing passes.
  c->Data.SetUseWhat("S");
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_EQ(c->Data.StlGrade(), S275);
  EXPECT_EQ(c->GetStlSecName(), "203 x 203 x 60 UC") << "kept as it was";
  EXPECT_TRUE(c->NoSectionPassed);
  EXPECT_TRUE(Holds(c->DispLines, "Hollow sections are designed in S355 only"));
}

// Beams on faces 1 and 2 of a 203x203x46 UC S275, 4.0 m, each G 50 + QB 30 kN
// at 100 mm: the face is D/2 = 101.6 mm from the axis, so e = 201.6 mm.
// With both beams fully loaded the moments cancel (M_y = 0, N_Ed = 225 kN,
// buckling 225/970.0 = 23.2 %). With QB on one face only (6.10):
//   N_Ed = 2 x 1.35 x 50 + 1.5 x 30 = 180 kN; M_y,Ed = 1.5 x 30 x 0.2016 = 9.072 kNm.
// C1 = 1.0: Mcr = 270.5 kNm and M_b,y,Rd = 118.12 kNm (worked in the check's
// tests), N_min,b,Rd = N_b,z,Rd = 970.0 kN. SN048b:
//   180/970.0 + 9.072/118.12 = 0.1856 + 0.0768 = 0.2624, above 0.232: it governs.
TEST_F(StanchionItemTest, BeamsOnOppositeFacesTakeTheWorstArrangementOfTheirImposedLoads) {
  TJxStanchion* c = Column(
      "203x203x46 UC", S275, 4.0f,
      {coltest::ColRec('1', duDead, "Beam A", "50", "100"), coltest::ColRec('1', duQB, "Beam A", "30", "100"),
       coltest::ColRec('2', duDead, "Beam B", "50", "100"),
       coltest::ColRec('2', duQB, "Beam B", "30", "100")});
  EXPECT_TRUE(c->MemberOK());
  EXPECT_NEAR(c->R.MyEd, 9.072, 0.005);
  EXPECT_NEAR(c->R.TotFact, 180, 0.01);
  EXPECT_NEAR(c->R.SumStress, 0.2624, 0.001);
  EXPECT_TRUE(Holds(c->DispLines, "Governing load arrangement: variable loads on face 1 left off"));
  EXPECT_TRUE(Holds(c->PrintLines, "all loads: N<\\>Ed</> = 225.00 kN"));
  platform::TStringList summary;
  c->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, "M<\\>y</> = 9.07 kNm"));
  // One beam only: one arrangement, and no word of them on the sheet.
  TJxStanchion* d = Column("203x203x46 UC", S275, 4.0f,
                           {coltest::ColRec('1', duDead, "Beam A", "50", "100"),
                            coltest::ColRec('1', duQB, "Beam A", "30", "100")});
  EXPECT_FALSE(Holds(d->PrintLines, "load arrangement"));
  // M_y,Ed = (1.35 x 50 + 1.5 x 30) x 0.2016 = 22.68 kNm.
  EXPECT_NEAR(d->R.MyEd, 22.68, 0.01);
}

// A negative variable axial load relieves the column: gamma_Q = 0 where the
// action is favourable (EN 1990 Table NA.A1.2(B)), never 1.5 subtracted.
// 152x152x30 UC S275, 4 m: A = 38.3 cm2, i_z = 3.83 cm; eps = 0.9244, lambda_1 = 86.80.
//   lambda_z bar = 4000/38.3/86.80 = 1.2032; curve c (alpha 0.49):
//   phi = 0.5(1 + 0.49 x 1.0032 + 1.4477) = 1.4696; chi_z = 1/(1.4696 + sqrt(1.4696^2 - 1.4477)) = 0.43225;
//   N_b,z,Rd = 0.43225 x 38.3 x 27.5 = 455.3 kN.
//   G 400 + QW -150: N_Ed = 1.35 x 400 = 540 kN (not 315): 540/455.3 = 118.6 %: FAIL.
TEST_F(StanchionItemTest, AFavourableVariableAxialLoadIsTakenAsNothing) {
  TJxStanchion* c =
      Column("152x152x30 UC", S275, 4.0f,
             {coltest::ColRec('A', duDead, "Roof", "400"), coltest::ColRec('A', duQW, "Suction", "-150")});
  EXPECT_NEAR(c->R.TotFact, 540, 0.01);
  EXPECT_NEAR(c->R.NbzRd, 455.3, 0.3);
  EXPECT_NEAR(c->R.GoverningUtil, 118.6, 0.1);
  EXPECT_FALSE(c->MemberOK());
  EXPECT_TRUE(Holds(c->PrintLines, "relieves the column is taken as 0"));
  // The summary: 400 - 150 = 250 kN unfactored, 540 kN factored; least
  // 1.0 x 400 - 1.5 x 150 = 175 kN still presses: no uplift line.
  platform::TStringList summary;
  c->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, "<!>Axial load (unfactored/factored):  250.00/540.00 kN"));
  EXPECT_FALSE(Holds(summary, "Uplift"));
}

// A member in tension and bending is checked on the tension's magnitude
// (EN 1993-1-1 6.2.1(7)); the tension never eases the bending.
// 203x203x46 UC S275, 4 m: A G -200 and Y G 90 give N_Ed = -270 kN, M_y,Ed = 121.5 kNm.
//   N_t,Rd = N_pl,Rd = 58.7 x 27.5 = 1614.25 kN; M_c,y,Rd = 497 x 275/1000 = 136.675 kNm.
//   Cross-section: 270/1614.25 + 121.5/136.675 = 0.1673 + 0.8890 = 1.0562: FAIL.
//   Lateral-torsional buckling alone: 121.5/118.12 = 1.0286 (M_b,y,Rd worked in the check's tests).
TEST_F(StanchionItemTest, TensionWithBendingIsCheckedOnTheTensionsMagnitude) {
  TJxStanchion* c =
      Column("203x203x46 UC", S275, 4.0f,
             {coltest::ColRec('A', duDead, "Tie", "-200"), coltest::ColRec('Y', duDead, "Frame", "90")});
  EXPECT_NEAR(c->R.TotFact, -270, 0.01);
  EXPECT_NEAR(c->R.MyEd, 121.5, 0.01);
  EXPECT_NEAR(c->R.StressRatio[0], 0.1673, 0.0005);
  EXPECT_NEAR(c->R.StressRatio[1], 1.0286, 0.001);
  EXPECT_NEAR(c->R.SumStress, 1.0562, 0.0005);
  EXPECT_NEAR(c->R.GoverningUtil, 105.6, 0.05);
  EXPECT_EQ(c->R.GoverningName, "combined");
  EXPECT_FALSE(c->MemberOK());
  EXPECT_TRUE(c->FailModes.Contains(fmTensionBending));
  EXPECT_TRUE(Holds(c->PrintLines, "N<\\>t,Rd</> = N<\\>pl,Rd</>"));
  EXPECT_TRUE(Holds(c->PrintLines, "Buckling: N/A, the member is in tension"));
  // Tension alone within N_pl,Rd passes: 1.35 x 1000 = 1350 kN, 83.6 %.
  TJxStanchion* d = Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Tie", "-1000")});
  EXPECT_TRUE(d->MemberOK());
  EXPECT_NEAR(d->R.GoverningUtil, 83.63, 0.05);
  EXPECT_EQ(d->R.GoverningName, "tension");
}

// What no real member has is refused before any resistance, with the reason:
// a beam's reaction set off inside the face it bears on (face 1 at -100 mm put
// it 100 mm inside the 203 UC's flange: M_y = 1.35 x 100 x 0.0016 = 0.22 kNm
// against 27.2 kNm at +100 mm), and an effective length other than 0 below 5 %
// of the member's (0.15 m of 4 m: 3.75 %), a slip for 0 or for metres.
TEST_F(StanchionItemTest, ALoadInsideAFaceOrAnEffectiveLengthOfAFewPercentIsRefused) {
  TJxStanchion* c = Column(
      "203x203x46 UC", S275, 4.0f,
      {coltest::ColRec('A', duDead, "Roof", "200"), coltest::ColRec('1', duDead, "Beam", "100", "-100")});
  EXPECT_TRUE(c->FailModes.Contains(fmCannotHandle));
  EXPECT_FALSE(c->MemberOK());
  EXPECT_TRUE(
      Holds(c->DispLines, "Data refused: the offset of load 2 (Beam) from face 1, -100 mm, is below 0"));
  TJxStanchion* d = Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Roof", "200")});
  d->Loads.SetEffLenXPMinor("0.15");
  d->SetEdited(true);
  d->AutoSelect();
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(Holds(d->DispLines,
                    "Data refused: Minor axis effective length 0.15 m is below 5 % of the member length"));
  // 0.2 m is 5 % and is taken; 0 is restrained.
  for (const char* le : {"0.2", "0"}) {
    d->Loads.SetEffLenXPMinor(le);
    d->SetEdited(true);
    d->AutoSelect();
    EXPECT_FALSE(d->FailModes.Contains(fmCannotHandle)) << le;
  }
  EXPECT_EQ(EffLenTextProblem("0.15", 4), "is below 5 % of the member length");
  EXPECT_EQ(EffLenTextProblem("0.2", 4), "");
}

// The base plate takes the largest compression of the arrangements and says
// that the largest tension, uplift, is not designed: the base is not OK.
//   203x203x46 UC, G 50 + QW -150: compression 1.35 x 50 = 67.5 kN; uplift 50 - 1.5 x 150 = -175 kN.
// A rectangular hollow section's plate covers its whole outline once its strips
// meet: 300x100x10 RHS S355, G 1274 (1719.9 kN) on C25/30: c = 81.25 mm, at
// least 263 x 463 mm (worked in the base plate's tests).
TEST_F(StanchionItemTest, TheBasePlateSaysUpliftIsNotCheckedAndCoversAHollowSectionsOutline) {
  TJxStanchion* c =
      Column("203x203x46 UC", S275, 3.0f,
             {coltest::ColRec('A', duDead, "Roof", "50"), coltest::ColRec('A', duQW, "Suction", "-150")});
  c->Data.SetBase(true);
  c->Data.SetBasefck(25);
  c->Data.SetBaseConcGradeName("C25/30");
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_TRUE(c->FailModes.Contains(fmUplift));
  EXPECT_FALSE(c->MemberOK());
  EXPECT_TRUE(Holds(c->PrintLines, "Design compression force on baseplate, N<\\>Ed</> = 67.50kN"));
  EXPECT_TRUE(Holds(c->DispLines, "Uplift: N<\\>Ed</> = -175 kN"));
  EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u);
  // The summary gives what the column hands on, the uplift with it:
  // unfactored 50 - 150 = -100 kN, factored 67.5 kN, uplift -175 kN.
  platform::TStringList summary;
  c->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, "<!>Axial load (unfactored/factored):  -100.00/67.50 kN"));
  EXPECT_TRUE(Holds(summary, "<!>Uplift (least factored axial load):  -175.00 kN"));

  TJxStanchion* r = Column("300x100x10.0 RHS", S355, 3.0f, {coltest::ColRec('A', duDead, "Roof", "1274")});
  r->Data.SetBase(true);
  r->Data.SetBasefck(25);
  r->Data.SetBaseConcGradeName("C25/30");
  r->SetEdited(true);
  r->AutoSelect();
  EXPECT_NEAR(r->ftBaseK, 81.25, 0.02);
  EXPECT_EQ(std::min(r->Data.BaseMinB(), r->Data.BaseMinD()), 263);
  EXPECT_EQ(std::max(r->Data.BaseMinB(), r->Data.BaseMinD()), 463);
}

// An effective length typed with its unit is read in that unit, never 1000
// times too small. 203x203x46 UC S275, 5 m, G 900 (N_Ed 1215 kN), L_Ez 3.5 m:
//   lambda_z = 350/5.13 = 68.23; lambda bar = 68.23/86.80 = 0.7860; curve c:
//   phi = 0.5(1 + 0.49 x 0.5860 + 0.6178) = 0.9525; chi = 1/(0.9525 + sqrt(0.9525^2 - 0.6178)) = 0.6710;
//   N_b,z,Rd = 0.6710 x 58.7 x 27.5 = 1083.1 kN: 1215/1083.1 = 112.2 %: FAIL.
TEST_F(StanchionItemTest, AnEffectiveLengthTypedWithItsUnitIsReadInIt) {
  for (const char* le : {"3.5 m", "3.5m", "3.5M", "3.5 M", "3.5m.", "3500mm", "3500 mm", "350cm"}) {
    SCOPED_TRACE(le);
    TJxStanchion* c = Column("203x203x46 UC", S275, 5.0f, {coltest::ColRec('A', duDead, "Roof", "900")});
    c->Loads.SetEffLenXPMinor(le);
    c->SetEdited(true);
    c->AutoSelect();
    EXPECT_NEAR(c->Loads.EffLenMinorm(), 3.5, 1e-6);
    EXPECT_NEAR(c->R.NbzRd, 1083.1, 0.5);
    EXPECT_NEAR(c->R.GoverningUtil, 112.2, 0.1);
    EXPECT_FALSE(c->MemberOK());
  }
  // A text in no unit of length is no length: never read as millimetres.
  EXPECT_EQ(EffLenTextProblem("3.5 ft", 5), "is not a length");
  EXPECT_EQ(EffLenTextProblem("3.5m", 5), "");
}

}  // namespace

namespace {

// Sixty columns of a received project whose sections are not in the
// catalogue, sixty whose base concretes are of no class taken, and thirty
// separate pairs that bring each other's loads forward: one box for each kind
// of fault when the read ends, saying how often and where, not one a column.
// A location of 10 MB is cut as it is read, and the cut told once.
TEST_F(StanchionItemTest, EachKindOfFaultOfAReadIsToldOnce) {
  constexpr int each = 60;
  for (int k = 0; k < 2 * each; ++k) {
    TJxStanchion* c = Column("203x203x46 UC", S275, 3.0f, {coltest::ColRec('A', duDead, "Own", "100")});
    c->Data.SetBase(k >= each);
  }
  for (int k = 0; k < each / 2; ++k) {
    const int a = 2 * each + 2 * k + 1;
    Column("203x203x46 UC", S275, 3.0f,
           {coltest::ColRec('A', duDead, "From", "#" + std::to_string(a + 1) + "R1")});
    Column("203x203x46 UC", S275, 3.0f,
           {coltest::ColRec('A', duDead, "From", "#" + std::to_string(a) + "R1")});
  }
  const int n = 3 * each;
  const std::string fn = home.root + "/floods.zvb";
  TItemList& list = ItemListInstance();
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromFile(fn));
  for (int k = 1; k <= each; ++k)
    doc.Root().NodeByName("ITEM_" + std::to_string(k)).SetAttribute("Section", "999x999x999 XX");
  for (int k = each + 1; k <= 2 * each; ++k)
    doc.Root().NodeByName("ITEM_" + std::to_string(k)).SetAttribute("BaseConcfck", "7");
  const std::string huge(10u << 20, 'x');
  doc.Root().NodeByName("ITEM_1").SetAttribute("Location", huge);
  ASSERT_TRUE(doc.SaveToFile(fn));
  list.ZapItems();
  ui.boxes.clear();
  ProjectLoading = true;
  EXPECT_TRUE(list.ReadProjectFile(fn));
  ProjectLoading = false;
  ASSERT_EQ(list.Count(), n);
  {
    // Worked out as an open works out the items it shows, once the read is done.
    const TReadFaultScope once;
    list.RefreshShown();
  }
  int sections = 0, concrete = 0, loops = 0, locations = 0;
  for (const auto& b : ui.boxes) {
    const bool section = b.Text.find("999x999x999 XX not found") != std::string::npos;
    const bool base = b.Text.find("is not of a class taken") != std::string::npos;
    const bool loop = b.Text.find("round a loop of items") != std::string::npos;
    const bool location = b.Text.find("location holds more than 250 characters") != std::string::npos;
    sections += section;
    concrete += base;
    loops += loop;
    locations += location;
    const int times = loop ? each / 2 : each;
    if (section || base || loop) {
      EXPECT_NE(b.Text.find("The same was found " + std::to_string(times) + " times in this file"),
                std::string::npos)
          << b.Text;
    }
  }
  EXPECT_EQ(sections, 1);
  EXPECT_EQ(concrete, 1);
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(locations, 1);
  EXPECT_EQ(dynamic_cast<TJxStanchion*>(list.Items(0))->Location(), huge.substr(0, MaxLocationChars));
}

}  // namespace

namespace {

// A beam's reaction brought forward ("#nR1", split by category), from a beam
// of 6 m span with a 2 m right cantilever: QA 20 kN/m on the span and QA
// 30 kN/m on the cantilever. At R1 the span presses 20 x 6/2 = 60 kN down and
// the cantilever lifts 30 x 2 x 1/6 = 10 kN (netted 50).
// 203x203x46 UC, 3 m, with G 100 kN of its own:
//   N_Ed = 1.35 x 100 + 1.5 x 60 = 225 kN (netted, 1.5 x 50 would give 210);
// with G 5 kN of its own, in uplift: N = 1.0 x 5 - 1.5 x 10 = -10 kN, tension.
TEST_F(StanchionItemTest, ABeamsVariableReactionIsTakenInItsPartsNeverNetted) {
  TBeam* b = AddBeam(6, "Beam with a balcony",
                     {beamtest::Rec('R', duQA, "Floor", "20", "0", "", "6"),
                      beamtest::Rec('R', duQA, "Balcony", "30", "6", "", "8")});
  b->RecalcAndRefresh();
  const std::string ref = "#" + std::to_string(b->Id()) + "R1";
  TJxStanchion* c =
      Column("203x203x46 UC", S275, 3.0f,
             {coltest::ColRec('A', duDead, "Own", "100"), coltest::ColRec('A', duQA, "B1", ref)});
  ASSERT_EQ(c->Loads.Count(), 2);
  EXPECT_NEAR(c->R.TotFact, 225, 1e-3);
  EXPECT_TRUE(Holds(c->PrintLines, "Design axial load, N<\\>Ed</> = 225.00 kN"));

  TJxStanchion* u = Column("203x203x46 UC", S275, 3.0f,
                           {coltest::ColRec('A', duDead, "Own", "5"), coltest::ColRec('A', duQA, "B1", ref)});
  double least = 0;
  for (const TColLoadArrangement& a : u->LoadArrangements)
    least = std::min(least, static_cast<double>(a.NEd));
  EXPECT_NEAR(least, -10, 1e-3);
}

// A permanent load on a beam's cantilever lifts the far support; the beam
// takes that part at gamma_G,inf = 1.0 for its greatest reaction and the
// rest at gamma_G,sup = 1.35 (EN 1990 Table NA.A1.2(B)). The column taking
// the reaction factors each part so, never the netted permanent reaction at
// 1.35.
// (a) 4 m span, 2 m cantilever beyond R2, G 10 + QA 5 kN/m on the span, G 25 kN
//     at the tip. R1: G 10 x 4/2 = 20 down, 25 x 2/4 = 12.5 up; QA 5 x 4/2 = 10.
//     6.10:  1.35 x 20 - 1.0 x 12.5 + 1.5 x 10 = 29.5 kN (netted: 25.125).
//     6.10a: 1.35 x 20 - 12.5 + 1.5 x 0.7 x 10 = 25.0; 6.10b: 0.925 x 1.35 x 20
//     - 12.5 + 1.5 x 10 = 27.475 kN, which governs.
// (b) 4 m span, 3 m cantilever beyond R1, G 5 kN/m throughout, QB 3 kN/m on the
//     span. R2: G 5 x 4/2 = 10 down, 5 x 3 x 1.5/4 = 5.625 up; QB 3 x 4/2 = 6.
//     6.10: 1.35 x 10 - 1.0 x 5.625 + 1.5 x 6 = 16.875 kN (netted: 14.906).
//     6.10a: 13.5 - 5.625 + 1.05 x 6 = 14.175; 6.10b: 12.4875 - 5.625 + 9 = 15.8625.
// In uplift (least, 6.10): (a) 1.0 x 20 - 1.35 x 12.5 = 3.125; (b) 10 - 1.35 x
// 5.625 = 2.406 kN: neither column is in tension.
TEST_F(StanchionItemTest, APermanentReactionThatLiftsIsTakenInItsPartsAsItsSourceTakesThem) {
  struct TCase {
    const char* Name;
    std::initializer_list<TBeamLoadRec> Loads;
    int React;
    double Eq610, Eq610ab;
  };
  const TCase cases[] = {
      {"cantilever beyond R2",
       {beamtest::Rec('R', duDead, "Floor", "10", "0", "", "4"),
        beamtest::Rec('R', duQA, "Floor", "5", "0", "", "4"), beamtest::Rec('P', duDead, "Tip", "25", "6")},
       1,
       29.5,
       27.475},
      {"cantilever beyond R1",
       {beamtest::Rec('R', duDead, "Slab", "5", "-3", "", "4"),
        beamtest::Rec('R', duQB, "Office", "3", "0", "", "4")},
       2,
       16.875,
       15.8625},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    for (TUseEquation use : {ueq610, ueq610ab}) {
      ProjectInfo.UseEq = use;
      ItemListInstance().ZapItems();
      TBeam* b = AddBeam(4, "Source", k.Loads);
      b->RecalcAndRefresh();
      const double expected = use == ueq610 ? k.Eq610 : k.Eq610ab;
      const float printed = k.React == 1 ? b->Loads().R1FactMax() : b->Loads().R2FactMax();
      EXPECT_NEAR(printed, expected, 1e-3);
      const std::string ref = "#" + std::to_string(b->Id()) + "R" + std::to_string(k.React);
      TJxStanchion* c = Column("152x152x23 UC", S275, 3.0f, {coltest::ColRec('A', duDead, "B1", ref)});
      EXPECT_NEAR(c->R.TotFact, expected, 1e-3);
      for (const TColLoadArrangement& a : c->LoadArrangements) EXPECT_GT(a.NEd, 0);
      EXPECT_TRUE(
          Holds(c->PrintLines, "A permanent part of a reaction brought forward that lifts is taken at"));
    }
  }
  ProjectInfo.UseEq = ueq610;
}

// The grade and the base plate choice a file names. Any grade text that was
// not S235 or S355 was checked as S275 (a file's "S460", "s355" or "S 355"),
// and any base choice but "Y" as no base plate, leaving the base unchecked.
// The program's own texts are their values and none given is the default;
// any other text is told, refuses the column with its reason, and is saved
// back as given (a plate's sizes with it), read again the same.
//
// 203x203x46 UC, A = 58.7 cm2, t_f = 11.0 mm (f_y of the grade's first band,
// EN 10025-2 t <= 16 mm), gamma_M0 = 1.0: N_c,Rd = 58.7 x f_y / 10 = 1379.5,
// 1614.3 and 2083.9 kN for S235, S275 and S355. G 100 kN: N_Ed = 1.35 x 100
// = 135 kN on the plate.
TEST_F(StanchionItemTest, AGradeOrBaseTextIsItsValueOrTheColumnIsRefusedByIt) {
  const struct {
    const char* Attr;
    const char* Text;  // null: the attribute is absent
    int Value;         // TStlGrade read, or 1/0 for a base plate or none; -1: refused
    const char* Saved;
    double NcRd;  // kN, for a value read
  } cases[] = {
      {"Grade", "S235", S235, "S235", 1379.5},
      {"Grade", "S275", S275, "S275", 1614.3},
      {"Grade", "S355", S355, "S355", 2083.9},
      {"Grade", nullptr, S275, "S275", 1614.3},
      // Given blank, or as control characters, is none of the grades: only
      // a grade not named at all is S275.
      {"Grade", "", -1, "", 0},
      // What a file holds where control characters were: the writer's U+FFFD.
      {"Grade", "\xEF\xBF\xBD\xEF\xBF\xBD", -1, "\xEF\xBF\xBD\xEF\xBF\xBD", 0},
      {"Grade", "S460", -1, "S460", 0},
      {"Grade", "s355", -1, "s355", 0},
      {"Grade", "S 355", -1, "S 355", 0},
      {"Grade", "<e>S355", -1, "<e>S355", 0},
      {"Base", "Y", 1, "Y", 1614.3},
      {"Base", "N", 0, "N", 1614.3},
      {"Base", nullptr, 0, "N", 1614.3},
      {"Base", "", -1, "", 0},
      {"Base", "\xEF\xBF\xBD\xEF\xBF\xBD", -1, "\xEF\xBF\xBD\xEF\xBF\xBD", 0},
      {"Base", "Yes", -1, "Yes", 0},
      {"Base", "y", -1, "y", 0},
      {"Base", "1", -1, "1", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.Attr) + "=" + (k.Text ? "\"" + std::string(k.Text) + "\"" : "(absent)"));
    const bool grade = std::string(k.Attr) == "Grade";
    const std::string said = k.Text ? std::string(grade ? "steel grade \"" : "base plate choice \"") +
                                          UnreadSizeShown(k.Text) + "\" is none of " +
                                          (grade ? "S235, S275 and S355" : "Y and N")
                                    : std::string();
    ResetItemListState();
    TJxStanchion* c = Column("203x203x46 UC", S275, 3.0f, {coltest::ColRec('A', duDead, "Beam", "100")});
    c->Data.SetBase(true);
    c->Data.SetBasefck(25);
    c->Data.SetBaseConcGradeName("C25/30");
    c->Data.SetBaseB(350);
    c->Data.SetBaseD(360);
    c->Data.SetBaseT(20);
    TJxStanchion* r = k.Text ? ReadBackWith(k.Attr, k.Text) : ReadBackWithout(k.Attr);
    ASSERT_NE(r, nullptr);
    for (const char* when : {"as read", "saved and read again"}) {
      SCOPED_TRACE(when);
      std::string boxes;
      for (const auto& b : ui.boxes) boxes += b.Text + "\n";
      r->SetEdited(true);
      r->AutoSelect();
      std::string sheet;
      for (const std::string& l : r->DispLines.Lines()) sheet += l + "\n";
      if (k.Value >= 0) {
        EXPECT_EQ(grade ? static_cast<int>(r->Data.StlGrade()) : static_cast<int>(r->Data.Base()), k.Value);
        EXPECT_EQ(boxes.find("is none of"), std::string::npos) << boxes;
        EXPECT_FALSE(r->FailModes.Contains(fmCannotHandle)) << sheet;
        EXPECT_NEAR(r->R.NcRd, k.NcRd, 0.5);
        EXPECT_EQ(Holds(r->PrintLines, "Design compression force on baseplate, N<\\>Ed</> = 135.00kN"),
                  grade || k.Value == 1);
      } else {
        EXPECT_NE(boxes.find(said + ": the column is not checked"), std::string::npos) << boxes;
        EXPECT_TRUE(r->FailModes.Contains(fmCannotHandle));
        EXPECT_FALSE(r->MemberOK());
        EXPECT_NE(sheet.find("Data refused: " + SheetText(said)), std::string::npos) << sheet;
        EXPECT_FALSE(Holds(r->PrintLines, "Design compression force on baseplate, N<\\>Ed</> = 135.00kN"));
        if (grade) {
          // Named as given, never as the S275 standing in for it.
          EXPECT_TRUE(Holds(r->PrintLines, "using " + SheetText(k.Text) + " steel")) << sheet;
          std::string section;
          for (const std::string& l : r->DispLines.Lines())
            if (l.find("SECTION SIZE") != std::string::npos) section = l;
          EXPECT_NE(section.find(SheetText(k.Text)), std::string::npos) << section;
          EXPECT_EQ(section.find("S275"), std::string::npos) << section;
          platform::TStringList summary;
          r->AddSummaryLines(summary);
          EXPECT_TRUE(Holds(summary, "Grade " + SheetText(k.Text)));
          EXPECT_EQ(r->Name(), r->GetStlSecName() + " " + UnreadSizeShown(k.Text));
        }
      }
      const std::string again = home.root + "/again.zvb";
      ASSERT_TRUE(ItemListInstance().SaveFileAsXML(again));
      TKqXML out;
      ASSERT_TRUE(out.LoadFromFile(again));
      const TXmlNode n = out.Root().NodeByName("ITEM_1");
      EXPECT_EQ(n.ReadAttributeString(k.Attr, "(none)"), k.Saved);
      // A plate's sizes go back with a choice kept as given.
      if (!grade && k.Value != 0) {
        EXPECT_EQ(n.ReadAttributeString("BaseDim2", "(none)"), "360");
      }
      ItemListInstance().ZapItems();
      ui.boxes.clear();
      ProjectLoading = true;
      EXPECT_TRUE(ItemListInstance().ReadProjectFile(again));
      ProjectLoading = false;
      ASSERT_EQ(ItemListInstance().Count(), 1);
      r = dynamic_cast<TJxStanchion*>(ItemListInstance().Items(0));
      ASSERT_NE(r, nullptr);
    }
  }
}

// A load whose position is none of A, 1 to 4, Y and Z was left out without a
// word (the reader took the first character) and dropped by the next save.
// 420 + 85 kN G and 260 + 40 kN QA at A, 6.10:
//   N_Ed = 1.35 x (420 + 85) + 1.5 x (260 + 40) = 681.75 + 450 = 1,131.75 kN;
// without the 420 kN it read 1.35 x 85 + 1.5 x 300 = 564.75 kN. Each such
// position is kept as given, refuses the column with its reason and is saved
// back as given, with its load.
TEST_F(StanchionItemTest, ALoadActingAtNoneOfTheCodesIsKeptAndRefusesTheColumn) {
  auto build = [&] {
    ResetItemListState();
    return Column("254x254x73 UC", S275, 3.0f,
                  {coltest::ColRec('A', duDead, "Wall", "420"), coltest::ColRec('A', duDead, "Floor", "85"),
                   coltest::ColRec('A', duQA, "Office", "260"), coltest::ColRec('A', duQA, "Roof", "40")});
  };
  TJxStanchion* c = build();
  EXPECT_NEAR(c->TotLoadFact(), 1131.75, 1e-2);
  for (const std::string& at : {std::string("X"), std::string("0"), std::string("-"), std::string(" 1"),
                                std::string("nan"), std::string(""), std::string("AA")}) {
    SCOPED_TRACE("\"" + at + "\"");
    build();
    TJxStanchion* r = ReadBackChanged(
        [&](TXmlNode& n) { n.NodeByName("LOAD_1").SetAttribute("LoadActsAt", at); }, "acts_at.zvb");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Loads.Count(), 4);
    r->SetEdited(true);
    r->AutoSelect();
    const std::string why = "load 1 (Wall) acts at \"" + at + "\", which is none of A, 1 to 4, Y and Z";
    EXPECT_TRUE(r->FailModes.Contains(fmCannotHandle));
    EXPECT_FALSE(r->MemberOK());
    EXPECT_TRUE(Holds(r->DispLines, "Data refused: " + SheetText(why)));
    bool told = false;
    for (const auto& b : ui.boxes)
      told = told || (b.Text + b.Footer).find("acts at \"" + at + "\"") != std::string::npos;
    EXPECT_TRUE(told);
    const std::string again = home.root + "/acts_at_again.zvb";
    ASSERT_TRUE(ItemListInstance().SaveFileAsXML(again));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(again));
    const TXmlNode l1 = out.Root().NodeByName("ITEM_1").NodeByName("LOAD_1");
    EXPECT_EQ(l1.ReadAttributeString("LoadActsAt", "(none)"), at);
    EXPECT_EQ(l1.ReadAttributeString("LoadXP"), "420");
    EXPECT_EQ(l1.ReadAttributeString("LoadDur"), "G");
  }
  // An empty row as the program writes one is still no load.
  build();
  TJxStanchion* r = ReadBackChanged(
      [&](TXmlNode& n) {
        n.NodeByName("LOAD_1").SetAttribute("LoadActsAt", "-");
        n.NodeByName("LOAD_1").SetAttribute("LoadXP", "");
      },
      "empty_row.zvb");
  ASSERT_NE(r, nullptr);
  r->SetEdited(true);
  r->AutoSelect();
  EXPECT_FALSE(r->FailModes.Contains(fmCannotHandle));
  EXPECT_NEAR(r->TotLoadFact(), 1.35 * 85 + 1.5 * 300, 1e-2);
}

// A load given as another script's digits ("٣", Arabic-Indic three; "１",
// full-width one), blank, or with a duration none of the codes, was read as 0
// or factored as an imposed load: each is kept as given and refuses the
// column with its reason.
TEST_F(StanchionItemTest, ALoadOfOtherDigitsNoValueOrNoDurationIsKeptAndRefusesTheColumn) {
  const struct {
    const char* Attr;
    const char* Text;
    const char* Said;
  } cases[] = {
      {"LoadXP", "\xD9\xA3", "Data incomplete: a load or effective length could not be evaluated"},
      {"LoadXP", "\xEF\xBC\x91", "Data incomplete: a load or effective length could not be evaluated"},
      {"LoadXP", "1\xD9\xA3", "Data incomplete: a load or effective length could not be evaluated"},
      {"LoadXP", "", "Data refused: load 1 (Wall) is given no value"},
      {"LoadDur", "nan",
       "Data refused: load 1 (Wall) has the duration \"nan\", which is none of the load codes"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.Attr) + "=" + k.Text);
    ResetItemListState();
    Column("254x254x73 UC", S275, 3.0f,
           {coltest::ColRec('A', duDead, "Wall", "420"), coltest::ColRec('A', duQA, "Office", "260")});
    TJxStanchion* r = ReadBackChanged(
        [&](TXmlNode& n) { n.NodeByName("LOAD_1").SetAttribute(k.Attr, k.Text); }, "digits.zvb");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Loads.Count(), 2);
    r->SetEdited(true);
    r->AutoSelect();
    EXPECT_TRUE(r->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(Holds(r->DispLines, k.Said));
    const std::string again = home.root + "/digits_again.zvb";
    ASSERT_TRUE(ItemListInstance().SaveFileAsXML(again));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(again));
    const TXmlNode l1 = out.Root().NodeByName("ITEM_1").NodeByName("LOAD_1");
    EXPECT_EQ(l1.ReadAttributeString(k.Attr, "(none)"), k.Text);
    EXPECT_EQ(l1.ReadAttributeString("LoadActsAt"), "A");
  }
}

}  // namespace

// A face load's offset, or an effective length, given as nothing or as
// blanks only names nothing: the offset was read as 0 (no
// moment) and the length as 1.0L. Each is kept as given and refuses the
// column with its reason.
TEST_F(StanchionItemTest, ABlankOffsetOrEffectiveLengthIsKeptAndRefusesTheColumn) {
  const struct {
    const char* Element;  // "" for the item's own
    const char* Attr;
    const char* Said;
  } fields[] = {
      {"LOAD_1", "LoadOffset", "Data refused: load 1 (Beam) is given no offset"},
      {"", "LeMinor", "minor axis effective length"},
      {"", "LeMajor", "major axis effective length"},
  };
  for (const auto& f : fields)
    // (A control character reaches no column from a file: the open refuses it.)
    for (const std::string& text : {std::string(), std::string("  ")}) {
      SCOPED_TRACE(std::string(f.Attr) + "=" + testing::PrintToString(text));
      ResetItemListState();
      Column(
          "254x254x73 UC", S275, 3.0f,
          {coltest::ColRec('1', duDead, "Beam", "85", "100"), coltest::ColRec('A', duQA, "Office", "260")});
      TJxStanchion* r = ReadBackChanged(
          [&](TXmlNode& n) { (*f.Element ? n.NodeByName(f.Element) : n).SetAttribute(f.Attr, text); },
          "blank.zvb");
      ASSERT_NE(r, nullptr);
      ASSERT_EQ(r->Loads.Count(), 2);
      r->SetEdited(true);
      r->AutoSelect();
      EXPECT_TRUE(r->FailModes.Contains(fmCannotHandle));
      EXPECT_FALSE(r->MemberOK());
      EXPECT_TRUE(Holds(r->DispLines, f.Said));
      const std::string again = home.root + "/blank_again.zvb";
      ASSERT_TRUE(ItemListInstance().SaveFileAsXML(again));
      TKqXML out;
      ASSERT_TRUE(out.LoadFromFile(again));
      const TXmlNode item = out.Root().NodeByName("ITEM_1");
      const TXmlNode el = *f.Element ? item.NodeByName(f.Element) : item;
      EXPECT_EQ(el.ReadAttributeString(f.Attr, "(none)"), text);
    }
}
