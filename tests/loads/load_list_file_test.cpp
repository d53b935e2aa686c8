// The load list in the project file: what it writes, what it reads, a round
// trip of every kind with notes and a brought-forward load, and files whose
// load count disagrees with the elements they hold.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "loads/cant_loads.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "loads_test_support.h"
#include "model/kq_xml.h"
#include "platform/locale.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"

namespace {

using loadstest::Rec;

class LoadListFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetBeamLoadKinds();
    // Item 3 answers 10 kN dead and 6 kN residential at R1.
    form.On(WM_APP_GETREACTIONS1,
            [](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              if (w == 3) {
                ParamToRef<TDurValueArray>(l)->SetDurVal(duDead, 10);
                ParamToRef<TDurValueArray>(l)->SetDurVal(duQA, 6);
              }
              return 0;
            });
    form.On(WM_APP_GETLOADCOUNT,
            [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
              return w == 3 ? 2 : 0;
            });
    SetMainForm(&form);
  }
  void TearDown() override {
    SetMainForm(nullptr);
    ResetBeamLoadKinds();
    ResetSettings();
  }

  static void Prepare(TBeamLoadList& L, float Span) {
    L.SetOwnerId(5);
    L.SetSpan(Span);
  }

  // Saves Src into a fresh element and reads it into a new list of the span.
  void RoundTrip(TBeamLoadList& Src, TBeamLoadList& Dst, float Span) {
    TKqXML doc("ROOT");
    const TXmlNode node = doc.Root().NodeNew("BEAM_1");
    Src.XMLSaveToNode(node);
    // Through the text of the file, as a project is saved and opened.
    TKqXML back("ROOT");
    ASSERT_TRUE(back.LoadFromString(doc.WriteToString()));
    Prepare(Dst, Span);
    Dst.XMLReadFileNode(back.Root().NodeByName("BEAM_1"));
  }

  static void ExpectSameLoads(TBeamLoadList& A, TBeamLoadList& B) {
    ASSERT_EQ(A.Count(), B.Count());
    for (int i = 0; i < A.Count(); ++i) {
      SCOPED_TRACE(i);
      const TBeamLoadRec a = A.GetLoad(i)->DataRec(), b = B.GetLoad(i)->DataRec();
      EXPECT_EQ(a.TypChr, b.TypChr);
      EXPECT_EQ(a.Dur, b.Dur);
      EXPECT_EQ(a.LdName, b.LdName);
      EXPECT_EQ(a.Ld1XP, b.Ld1XP);
      EXPECT_EQ(a.FromXP, b.FromXP);
      EXPECT_EQ(a.Ld2XP, b.Ld2XP);
      EXPECT_EQ(a.ThruXP, b.ThruXP);
      EXPECT_EQ(typeid(*A.GetLoad(i)), typeid(*B.GetLoad(i)));
      EXPECT_EQ(A.GetLoad(i)->Ld1Val(), B.GetLoad(i)->Ld1Val());
    }
    EXPECT_EQ(A.GetReactR1(eq610), B.GetReactR1(eq610));
    EXPECT_EQ(A.GetReactR2(eq610), B.GetReactR2(eq610));
  }

  platform::ScriptedInteraction ui;
  platform::MessageTarget form;
};

TEST_F(LoadListFileTest, EveryKindNotesAndABroughtForwardLoadSurviveARoundTrip) {
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    const std::string half = std::string("1") + sep + "5";
    TBeamLoadList src;
    Prepare(src, 6);
    src.AddLoad(Rec('U', duQA, "Floor", "2"));
    src.AddLoad(Rec('R', duQB, "Partition", half, "1", "", "L-2"));
    src.AddLoad(Rec('V', duQS, "Drift", "0", "0", "3", "L/2"));
    src.AddLoad(Rec('P', duDead, "Post", "12", "2"));
    src.AddLoad(Rec('P', duQA, "Beam 3", "#3R1", "4"));
    src.OWLoad(true);
    src.Notes().Add("Loads from the architect's schedule");
    src.Notes().Add("Rev B: \xC3\xA9tage added");  // UTF-8 kept
    src.RedoAll();
    ASSERT_TRUE(src.GetLoad(5)->HasChildList());

    TBeamLoadList dst;
    RoundTrip(src, dst, 6);
    ExpectSameLoads(src, dst);
    EXPECT_TRUE(dst.GetLoad(5)->HasChildList());
    EXPECT_EQ(dst.GetLoad(5)->Dur(), duBF);
    ASSERT_EQ(dst.Notes().Count(), 2);
    EXPECT_EQ(dst.Notes()[0], "Loads from the architect's schedule");
    EXPECT_EQ(dst.Notes()[1], "Rev B: \xC3\xA9tage added");
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(LoadListFileTest, CantileverKindsSurviveARoundTrip) {
  TBeamLoadList src;
  Prepare(src, 0);
  src.AddLoad(Rec('O', duDead, "", "0.4", "0", "", "3"));
  src.AddLoad(Rec('R', duQA, "Balcony", "2", "0.5", "", "3"));
  src.AddLoad(Rec('V', duQH, "Roof", "1", "0", "2", "3"));
  src.AddLoad(Rec('P', duDead, "Parapet", "3", "3"));
  src.RedoAll();
  TBeamLoadList dst;
  RoundTrip(src, dst, 0);
  ExpectSameLoads(src, dst);
  EXPECT_NE(dynamic_cast<TCantLoadOW*>(dst.GetLoad(0)), nullptr);
  EXPECT_EQ(src.RHCantDefTotal(), dst.RHCantDefTotal());
}

TEST_F(LoadListFileTest, WritesCountElementsAndNoteAttributes) {
  TBeamLoadList list;
  Prepare(list, 5);
  list.AddLoad(Rec('U', duDead, "Slab", "4"));
  list.AddLoad(Rec('P', duQA, "P1", "8", "2"));
  list.AddLoad(Rec('P', duQA, "P2", "8", "3"));
  list.RedoAll();
  TKqXML doc("ROOT");
  const TXmlNode node = doc.Root().NodeNew("BEAM");
  list.XMLSaveToNode(node);
  EXPECT_EQ(node.ReadAttributeString("Loads"), "3");
  EXPECT_EQ(node.ReadAttributeString("NoteLines"), "0");
  EXPECT_EQ(node.ReadAttributeString("NoteFormat"), "Text");
  EXPECT_TRUE(node.NodeByName("NOTES").IsNull());
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(node.NodeByName("LOAD_" + std::to_string(i)).IsNull()) << i;
  EXPECT_TRUE(node.NodeByName("LOAD_4").IsNull());

  list.Notes().Add("x := 1");
  TKqXML doc2("ROOT");
  const TXmlNode node2 = doc2.Root().NodeNew("BEAM");
  list.XMLSaveToNode(node2);
  EXPECT_EQ(node2.ReadAttributeString("NoteFormat"), "Pascal");
  EXPECT_EQ(node2.NodeByName("NOTES").ReadAttributeString("Line_1"), "x := 1");
}

TEST_F(LoadListFileTest, TheOwnWeightIsKnownByItsFlagOrItsName) {
  TKqXML doc("ROOT");
  ASSERT_TRUE(
      doc.LoadFromString("<ROOT><BEAM Loads=\"2\">"
                         "<LOAD_1 LoadType=\"R\" IsOWLoad=\"Y\" LoadClass=\"G\" Desc=\"o.w.\" "
                         "LoadXPw1=\"0.3\" LoadStartPos=\"0\" "
                         "LoadEndPos=\"L\"/>"
                         "<LOAD_2 LoadType=\"U\" LoadClass=\"G\" Desc=\"o.w.\" LoadXPw1=\"0.2\"/>"
                         "</BEAM></ROOT>"));
  TBeamLoadList list;
  Prepare(list, 6);
  list.XMLReadFileNode(doc.Root().NodeByName("BEAM"));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_NE(dynamic_cast<TBeamLoadOW*>(list.GetLoad(0)), nullptr);
  EXPECT_NE(dynamic_cast<TBeamLoadOW*>(list.GetLoad(1)), nullptr);
}

// The count is a claim: only the elements present are read (never more than a
// list holds), and a disagreement is reported.
TEST_F(LoadListFileTest, ACountThatDisagreesWithTheElementsIsReported) {
  const std::string load1 =
      "<LOAD_1 LoadType=\"P\" LoadClass=\"G\" Desc=\"A\" LoadXPw1=\"5\" LoadStartPos=\"1\"/>";
  const std::string load2 =
      "<LOAD_2 LoadType=\"P\" LoadClass=\"G\" Desc=\"B\" LoadXPw1=\"5\" LoadStartPos=\"2\"/>";
  struct Case {
    std::string count, elements;
    int loads;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"2", load1 + load2, 2, false},
      {"2", load1, 1, true},           // no empty load is made for LOAD_2
      {"1", load1 + load2, 2, true},   // what is there is read
      {"2000000000", load1, 1, true},  // a huge count neither loops nor fills the list
      {"0", "", 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    ui.boxes.clear();
    TKqXML doc("ROOT");
    ASSERT_TRUE(doc.LoadFromString("<ROOT><BEAM Loads=\"" + k.count + "\">" + k.elements + "</BEAM></ROOT>"));
    TBeamLoadList list;
    Prepare(list, 6);
    const auto t0 = std::chrono::steady_clock::now();
    list.XMLReadFileNode(doc.Root().NodeByName("BEAM"));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    EXPECT_EQ(list.Count(), k.loads);
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.GetLoad(i)->Ld1Val(), 5.0f);
    ASSERT_EQ(ui.boxes.size(), k.reported ? 1u : 0u);
    if (k.reported) {
      EXPECT_EQ(ui.boxes[0].Title, "File read error");
      EXPECT_EQ(ui.boxes[0].Footer, "Item 5");
    }
  }
}

TEST_F(LoadListFileTest, AnUnknownLoadTypeEndsTheReadingWithABox) {
  TKqXML doc("ROOT");
  ASSERT_TRUE(doc.LoadFromString(
      "<ROOT><BEAM Loads=\"3\" NoteLines=\"1\">"
      "<LOAD_1 LoadType=\"P\" LoadClass=\"G\" Desc=\"A\" LoadXPw1=\"5\" LoadStartPos=\"1\"/>"
      "<LOAD_2 LoadType=\"X\" Desc=\"?\"/>"
      "<LOAD_3 LoadType=\"P\" LoadClass=\"G\" Desc=\"C\" LoadXPw1=\"5\" LoadStartPos=\"1\"/>"
      "<NOTES Line_1=\"kept\"/></BEAM></ROOT>"));
  TBeamLoadList list;
  Prepare(list, 6);
  list.XMLReadFileNode(doc.Root().NodeByName("BEAM"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "File read error");
  EXPECT_EQ(ui.boxes[0].Text, "Error reading beam load list data [Item 5: LOAD_2]");
  EXPECT_EQ(list.Count(), 1);  // the load read before it stays
  ASSERT_EQ(list.Notes().Count(), 1);
  EXPECT_EQ(list.Notes()[0], "kept");
}

TEST_F(LoadListFileTest, NoteLinesComeBackInOrderAndNoMoreThanThereAre) {
  TKqXML doc("ROOT");
  ASSERT_TRUE(doc.LoadFromString(
      "<ROOT><BEAM Loads=\"0\" NoteLines=\"99999999\"><NOTES Line_1=\"one\" Line_2=\"two\"/></BEAM></ROOT>"));
  TBeamLoadList list;
  Prepare(list, 6);
  list.XMLReadFileNode(doc.Root().NodeByName("BEAM"));
  ASSERT_EQ(list.Notes().Count(), 2);
  EXPECT_EQ(list.Notes()[0], "one");
  EXPECT_EQ(list.Notes()[1], "two");
}

}  // namespace
