// Brought-forward point loads: the reference "#nRx", its checks, and the child
// loads built from another item's reactions, answered here by a fake main
// window.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "loads/cant_loads.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "platform/locale.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"

namespace {

using loadstest::Rec;

using testenv::Single;

class BFLoadsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetBeamLoadKinds();
    list.SetOwnerId(5);
    list.SetSpan(6);
  }
  void TearDown() override {
    ResetBeamLoadKinds();
    ResetSettings();
  }

  platform::ScriptedInteraction ui;
  // Item 3: R1 carries 10 kN dead and 6 kN residential, R2 4 kN dead; item 4
  // has no loads.
  loadstest::FakeProject project{{{duDead, 10.0f}, {duQA, 6.0f}}, {{duDead, 4.0f}}};
  TBeamLoadList list;
};

TEST_F(BFLoadsTest, ChildLoadsCarryTheOtherItemsReactionByCategory) {
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    list.ZapLoads();
    TCustomBeamLoad* ld = list.AddLoad(Rec('P', duQA, "Beam 3", "#3R1", "2"));
    list.RedoAll();
    ASSERT_TRUE(ld->HasChildList());
    EXPECT_EQ(ld->Dur(), duBF);
    EXPECT_EQ(ld->BFItemNo, 3);
    EXPECT_EQ(ld->BFReactNo, 1);
    TCustomBeamLoadList* child = ld->ChildList();
    ASSERT_EQ(child->Count(), 2);
    EXPECT_EQ(child->GetLoad(0)->Ld1XP(), std::string("10") + sep + "00");
    EXPECT_EQ(child->GetLoad(0)->Dur(), duDead);
    EXPECT_EQ(child->GetLoad(1)->Ld1XP(), std::string("6") + sep + "00");
    EXPECT_EQ(child->GetLoad(1)->Dur(), duQA);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(child->GetLoad(i)->FromXP(), "2");
      EXPECT_EQ(child->GetLoad(i)->LdName(), "Beam 3");
      EXPECT_NE(dynamic_cast<TBeamLoadPL*>(child->GetLoad(i)), nullptr);
    }
    // At 2 m on a 6 m span, R1 takes 4/6 of each child.
    EXPECT_REL(ld->Ld1Val(), 16.0 * 4 / 6, Single);
    EXPECT_REL(list.GetReactR1(eqNoFactorAllLoads), 16.0 * 4 / 6, Single);
    EXPECT_REL(list.GetReactR2(eqNoFactorAllLoads), 16.0 * 2 / 6, Single);
    // Each category takes its own factor: 1.35 x 10 x 4/6 + 1.5 x 6 x 4/6 = 15.
    EXPECT_REL(list.GetReactR1(eq610), 15.0, Single);
    // The table shows the children; the parent's value column reads "[B/F]".
    platform::TStringList lines;
    list.AddTableLines(lines);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0].substr(0, 4), "P<!>");
    EXPECT_EQ(ld->TableTexts()[4], std::string("10") + sep + "67 [B/F]");
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BFLoadsTest, ReactionTwoAndTheChildrenFollowTheParent) {
  TCustomBeamLoad* ld = list.AddLoad(Rec('P', duQA, "Beam 3", "#3R2", "3"));
  list.RedoAll();
  ASSERT_EQ(ld->ChildList()->Count(), 1);
  EXPECT_EQ(ld->ChildList()->GetLoad(0)->Dur(), duDead);
  EXPECT_REL(list.GetReactR1(eqNoFactorAllLoads), 2.0, Single);  // 4 at mid-span
  // The parent's value is what its children give at R2 (4 x 3/6), not their sum.
  EXPECT_REL(ld->Ld1Val(), 2.0, Single);
  ld->SetFromXP("4.5");
  EXPECT_EQ(ld->ChildList()->GetLoad(0)->FromXP(), "4.5");
  list.RedoAll();
  EXPECT_REL(list.GetReactR1(eqNoFactorAllLoads), 1.0, Single);  // 4 x 1.5 / 6
  EXPECT_REL(ld->Ld1Val(), 3.0, Single);                         // 4 x 4.5 / 6
}

// Category and position of a brought-forward load reach every child, on a
// span and on a cantilever alike.
TEST_F(BFLoadsTest, CategoryAndPositionReachEveryChild) {
  for (float span : {6.0f, 0.0f}) {
    SCOPED_TRACE(span);
    list.ZapLoads();
    list.SetSpan(span);
    TCustomBeamLoad* ld = list.AddLoad(Rec('P', duQA, "Beam 3", "#3R1", "2"));
    list.RedoAll();
    TCustomBeamLoadList* child = ld->ChildList();
    ASSERT_EQ(child->Count(), 2);
    ld->SetDur(duQC);
    EXPECT_EQ(ld->Dur(), duQC);
    ld->SetFromXP("1.5");
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(child->GetLoad(i)->Dur(), duQC);
      EXPECT_EQ(child->GetLoad(i)->FromXP(), "1.5");
      EXPECT_TRUE(child->GetLoad(i)->Edited());
    }
    // The next refresh rebuilds the children from the other item's categories.
    list.RedoAll();
    EXPECT_EQ(ld->Dur(), duBF);
    EXPECT_EQ(ld->ChildList()->GetLoad(0)->Dur(), duDead);
    EXPECT_EQ(ld->ChildList()->GetLoad(1)->FromXP(), "1.5");
  }
}

TEST_F(BFLoadsTest, ChildLoadsAreHandedOutOnlyWhileTheyExist) {
  for (float span : {6.0f, 0.0f}) {
    SCOPED_TRACE(span);
    list.ZapLoads();
    list.SetSpan(span);
    TCustomBeamLoad* plain = list.AddLoad(Rec('P', duQA, "Post", "5", "2"));
    TCustomBeamLoad* bf = list.AddLoad(Rec('P', duQA, "Beam 3", "#3R1", "2"));
    list.RedoAll();
    EXPECT_EQ(plain->GetChildLoad(0), nullptr);
    ASSERT_EQ(bf->ChildList()->Count(), 2);
    EXPECT_EQ(bf->GetChildLoad(0), bf->ChildList()->GetLoad(0));
    EXPECT_EQ(bf->GetChildLoad(1), bf->ChildList()->GetLoad(1));
    EXPECT_EQ(bf->GetChildLoad(2), nullptr);
    EXPECT_EQ(bf->GetChildLoad(-1), nullptr);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BFLoadsTest, ReferencesAreCheckedAndInvalidOnesMarked) {
  struct Case {
    const char* xp;
    const char* after;  // the text after the check
    const char* box;    // the error box's text, "" for none
    int children;
  };
  const std::vector<Case> cases = {
      {"#3R1", "#3R1", "", 2},
      {"#3R1D", "#3R1D", "", 2},  // a trailing D is ignored for a load
      // Past the items before it (it was refused unseen for its four digits).
      {"#1234R1", "?#1234R1", "The B/F load expression below is invalid", 0},
      // More digits than any item number a project holds.
      {"#123456R1", "?#123456R1", "", 0},
      {"#7R1", "?#7R1", "The B/F load expression below is invalid", 0},  // not before item 5
      {"#3R3", "?#3R3", "The B/F load expression below is invalid", 0},
      {"#0R1", "?#0R1", "The B/F load expression below is invalid", 0},
      // Kept and marked, not cleared: the user's load stays visible.
      {"#3R1L", "?#3R1L", "The B/F load expression below is invalid", 0},
      {"#4R1", "?#4R1",
       "The B/F load expression below refers to a beam with no loads or an item that is not a beam or column",
       0},
  };
  // On a span and on a cantilever alike: there too an item without loads is
  // reported rather than giving a silent zero load.
  for (float span : {6.0f, 0.0f})
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.xp) + " on span " + std::to_string(span));
      ui.boxes.clear();
      list.ZapLoads();
      list.SetSpan(span);
      TCustomBeamLoad* ld = list.AddLoad(Rec('P', duQA, "B/F", k.xp, "2"));
      list.RedoAll();
      EXPECT_EQ(ld->Ld1XP(), k.after);
      EXPECT_EQ(ld->Typ(), aPL);
      EXPECT_EQ(ld->HasChildList() ? ld->ChildList()->Count() : 0, k.children);
      if (std::string(k.box).empty()) {
        EXPECT_TRUE(ui.boxes.empty());
      } else {
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].Title, "Error");
        EXPECT_EQ(ui.boxes[0].Text, k.box);
        // The missing-loads box names the marked text, the others the entered one.
        const bool noLoads = std::string(k.xp) == "#4R1";
        EXPECT_EQ(ui.boxes[0].Footer, std::string("Load: ") + (noLoads ? k.after : k.xp));
      }
      if (k.children == 0) {
        EXPECT_EQ(ld->Dur(), duQA);  // no longer brought forward
        EXPECT_EQ(ld->Ld1Val(), 0.0f);
        EXPECT_EQ(list.GetReactR1(eqNoFactorAllLoads), 0.0f);
      }
    }
}

// A reference refused loses its children but stays in category BF: it is a
// brought-forward load missing its source (refusing its member), and a save
// gives back what was there (it was made QA, which a save then wrote).
TEST_F(BFLoadsTest, AnInvalidReferenceDropsTheChildren) {
  TCustomBeamLoad* ld = list.AddLoad(Rec('P', duQA, "B/F", "#3R1", "2"));
  list.RedoAll();
  ASSERT_TRUE(ld->HasChildList());
  ld->SetLd1XP("#3R1L");
  list.RedoAll();
  EXPECT_FALSE(ld->HasChildList());
  EXPECT_EQ(ld->Dur(), duBF);
  EXPECT_EQ(ld->Ld1XP(), "?#3R1L");
  EXPECT_TRUE(ld->LostItsSource());
  // A plain value typed in its place is no longer brought forward.
  ld->SetLd1XP("5");
  list.RedoAll();
  EXPECT_EQ(ld->Dur(), duQA);
}

// A reference names any item a project can hold (10,000), not only those up
// to 999: "#1000R1" was refused as unreadable, and the save then wrote the
// load as category QA. A reference refused for another reason keeps its
// category BF through a save and a read, on a span and on a cantilever.
TEST_F(BFLoadsTest, AReferenceNamesAnyItemNumberAndARefusedOneKeepsItsCategory) {
  platform::MessageTarget form;
  form.On(WM_APP_GETREACTIONS1,
          [](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
            if (w == 1000 || w == 9999) ParamToRef<TDurValueArray>(l)->SetDurVal(duDead, 10);
            return 0;
          });
  form.On(WM_APP_GETLOADCOUNT, [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
    return w == 1000 || w == 9999 ? 1 : 0;
  });
  form.On(WM_APP_GETCOLUMNLOADCOUNT,
          [](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> { return 0; });
  SetMainForm(&form);
  list.SetOwnerId(10000);
  for (float span : {6.0f, 0.0f}) {
    SCOPED_TRACE(span);
    for (const char* xp : {"#1000R1", "#9999R1"}) {
      SCOPED_TRACE(xp);
      ui.boxes.clear();
      list.ZapLoads();
      list.SetSpan(span);
      TCustomBeamLoad* ld = list.AddLoad(Rec('P', duQA, "B/F", xp, "2"));
      list.RedoAll();
      EXPECT_EQ(ld->Ld1XP(), xp);
      ASSERT_TRUE(ld->HasChildList());
      EXPECT_EQ(ld->BFItemNo, std::atoi(xp + 1));
      EXPECT_EQ(ld->Dur(), duBF);
      // 10 kN dead at 2 m: on the span R1 takes 4/6 of it, on the cantilever all.
      EXPECT_REL(list.GetReactR1(eqNoFactorAllLoads), span > 0 ? 10.0 * 4 / 6 : 10.0, Single);
      EXPECT_TRUE(ui.boxes.empty());
    }
    // Item 10,000 is not before item 10,000: refused, and saved as BF.
    list.ZapLoads();
    TCustomBeamLoad* ld = list.AddLoad(Rec('P', duBF, "B/F", "#10000R1", "2"));
    list.RedoAll();
    EXPECT_EQ(ld->Ld1XP(), "?#10000R1");
    EXPECT_EQ(ld->Dur(), duBF);
    TKqXML doc("LINTORA");
    list.XMLSaveToNode(doc.Root().NodeNew("BEAM_1"));
    const TXmlNode saved = doc.Root().NodeByName("BEAM_1").NodeByName("LOAD_1");
    ASSERT_FALSE(saved.IsNull());
    EXPECT_EQ(saved.ReadAttributeString("LoadClass"), "BF");
    TBeamLoadList read;
    read.SetOwnerId(10000);
    read.SetSpan(span);
    read.XMLReadFileNode(doc.Root().NodeByName("BEAM_1"));
    read.RedoAll();
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetLoad(0)->Dur(), duBF);
    EXPECT_EQ(read.GetLoad(0)->Ld1XP(), "?#10000R1");
  }
  SetMainForm(nullptr);
}

TEST_F(BFLoadsTest, OnACantileverTheChildrenAreCantileverLoads) {
  list.SetSpan(0);
  TCustomBeamLoad* ld = list.AddLoad(Rec('P', duQA, "Beam 3", "#3R1", "2"));
  ASSERT_NE(dynamic_cast<TCantLoadPL*>(ld), nullptr);
  list.RedoAll();
  ASSERT_TRUE(ld->HasChildList());
  ASSERT_EQ(ld->ChildList()->Count(), 2);
  EXPECT_NE(dynamic_cast<TCantLoadPL*>(ld->ChildList()->GetLoad(0)), nullptr);
  EXPECT_EQ(ld->Dur(), duBF);
  // 16 kN at 2 m: R1 16, root moment -32, term at the load P a^3/3 = 42.667.
  EXPECT_REL(ld->Ld1Val(), 16.0, Single);
  EXPECT_REL(list.GetReactR1(eqNoFactorAllLoads), 16.0, Single);
  EXPECT_REL(list.RHCantMaxBMUnf().LdValue, -32.0, Single);
  EXPECT_REL(ld->LdRHCantLoadRHCantDef(2), 16.0 * 8 / 3, Single);
  EXPECT_REL(list.GetReactR1(eq610), 1.35 * 10 + 1.5 * 6, Single);
}

// A cantilever has R1 alone: reaction 2 of the other item (4 kN dead) lands on
// it in full, 4 kN, root moment -4 x 2 = -8 kNm.
TEST_F(BFLoadsTest, OnACantileverReactionTwoLandsOnTheOneSupport) {
  list.SetSpan(0);
  TCustomBeamLoad* ld = list.AddLoad(Rec('P', duQA, "Beam 3", "#3R2", "2"));
  list.RedoAll();
  ASSERT_EQ(ld->ChildList()->Count(), 1);
  EXPECT_REL(ld->Ld1Val(), 4.0, Single);
  EXPECT_REL(list.GetReactR1(eqNoFactorAllLoads), 4.0, Single);
  EXPECT_REL(list.RHCantMaxBMUnf().LdValue, -8.0, Single);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BFLoadsTest, AnItemThatAnswersNothingGivesNoChildren) {
  SetMainForm(nullptr);
  TCustomBeamLoad* ld = list.AddLoad(Rec('P', duQA, "B/F", "#2R1", "2"));
  list.RedoAll();
  // Without answers the item has no loads: the reference is marked.
  EXPECT_EQ(ld->Ld1XP(), "?#2R1");
  EXPECT_FALSE(ld->HasChildList());
  SetMainForm(&project.form);
}

}  // namespace
