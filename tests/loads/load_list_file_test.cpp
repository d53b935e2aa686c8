// The load list in the project file: what it writes, what it reads, a round
// trip of every kind with notes and a brought-forward load, and files whose
// load count disagrees with the elements they hold.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "loads/cant_loads.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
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
  }
  void TearDown() override {
    ResetBeamLoadKinds();
    ResetSettings();
  }

  static void Prepare(TBeamLoadList& L, float Span) {
    L.SetOwnerId(5);
    L.SetSpan(Span);
  }

  // Reads the BEAM element of a file's text into L, prepared for the span;
  // false when the text is not XML.
  static bool ReadFrom(TBeamLoadList& L, const std::string& Xml, float Span) {
    TKqXML doc("ROOT");
    if (!doc.LoadFromString(Xml)) return false;
    Prepare(L, Span);
    L.XMLReadFileNode(doc.Root().NodeByName("BEAM"));
    return true;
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
  // Item 3 answers 10 kN dead and 6 kN residential at R1.
  loadstest::FakeProject project{{{duDead, 10.0f}, {duQA, 6.0f}}};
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
    // Saved again, the list writes the element it was read from, element by
    // element and attribute by attribute.
    TKqXML first("ROOT"), second("ROOT");
    src.XMLSaveToNode(first.Root().NodeNew("BEAM_1"));
    dst.XMLSaveToNode(second.Root().NodeNew("BEAM_1"));
    std::string diff;
    EXPECT_TRUE(SameXmlContent(first.Root(), second.Root(), {}, &diff)) << diff;
    EXPECT_EQ(first.Root().NodeByName("BEAM_1").NodeCount(), 7);  // six loads and the notes
    EXPECT_TRUE(dst.GetLoad(5)->HasChildList());
    EXPECT_EQ(dst.GetLoad(5)->Dur(), duBF);
    ASSERT_EQ(dst.Notes().Count(), 2);
    EXPECT_EQ(dst.Notes()[0], "Loads from the architect's schedule");
    EXPECT_EQ(dst.Notes()[1], "Rev B: \xC3\xA9tage added");
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(LoadListFileTest, AnOwnWeightWithBlankEndsCarriesTheSameLoadBeforeAndAfterARoundTrip) {
  // 0.5 kN/m over a simple 6 m span: R1 = R2 = 0.5 x 6 / 2 = 1.5 kN (dead).
  TBeamLoadList src;
  Prepare(src, 6);
  src.AddLoad(Rec('O', duDead, "", "0.5"));
  src.RedoAll();
  EXPECT_NEAR(src.R1UnfAllDeadLoads(), 1.5, 1e-5);
  TBeamLoadList dst;
  RoundTrip(src, dst, 6);
  dst.RedoAll();
  EXPECT_NEAR(dst.R1UnfAllDeadLoads(), 1.5, 1e-5);
  EXPECT_NEAR(dst.R2UnfAllDeadLoads(), 1.5, 1e-5);
  ExpectSameLoads(src, dst);
}

TEST_F(LoadListFileTest, CantileverKindsSurviveARoundTrip) {
  TBeamLoadList src;
  Prepare(src, 0);
  src.AddLoad(Rec('O', duDead, "", "0.4", "0", "", "3"));
  src.AddLoad(Rec('R', duQA, "Balcony", "2", "0.5", "", "3"));
  src.AddLoad(Rec('V', duQH, "Roof", "1", "0", "2", "3"));
  src.AddLoad(Rec('P', duDead, "Parapet", "3", "3"));
  src.AddLoad(Rec('P', duQA, "Beam 3", "#3R1", "2"));
  src.Notes().Add("Balcony by others");
  src.RedoAll();
  ASSERT_TRUE(src.GetLoad(4)->HasChildList());
  TBeamLoadList dst;
  RoundTrip(src, dst, 0);
  ExpectSameLoads(src, dst);
  TKqXML first("ROOT"), second("ROOT");
  src.XMLSaveToNode(first.Root().NodeNew("BEAM_1"));
  dst.XMLSaveToNode(second.Root().NodeNew("BEAM_1"));
  std::string diff;
  EXPECT_TRUE(SameXmlContent(first.Root(), second.Root(), {}, &diff)) << diff;
  EXPECT_NE(dynamic_cast<TCantLoadOW*>(dst.GetLoad(0)), nullptr);
  EXPECT_TRUE(dst.GetLoad(4)->HasChildList());
  // 10 + 6 kN brought forward onto the cantilever.
  EXPECT_FLOAT_EQ(dst.GetLoad(4)->Ld1Val(), 16.0f);
  EXPECT_EQ(src.RHCantDefTotal(), dst.RHCantDefTotal());
}

// The file never writes a comma. A received position or value holding one
// ("1,5") was written back with the comma taken for a thousands separator
// ("15"): reopened, the load stood 15 m along. Each goes back as read.
TEST_F(LoadListFileTest, ATextHoldingACommaIsWrittenBackAsRead) {
  for (const float span : {6.0f, 0.0f}) {
    SCOPED_TRACE(span);
    const std::string xml =
        "<ROOT><BEAM Loads=\"2\">"
        "<LOAD_1 LoadType=\"P\" LoadClass=\"G\" Desc=\"a\" LoadXPw1=\"4\" "
        "LoadStartPos=\"1,5\"/>"
        "<LOAD_2 LoadType=\"R\" LoadClass=\"G\" Desc=\"b\" LoadXPw1=\"2\" "
        "LoadStartPos=\"0,5\" LoadEndPos=\"2,5\"/>"
        "</BEAM></ROOT>";
    TBeamLoadList l;
    ASSERT_TRUE(ReadFrom(l, xml, span));
    TKqXML out("ROOT");
    const TXmlNode n = out.Root().NodeNew("BEAM");
    l.XMLSaveToNode(n);
    // The list writes its loads in its own order: find each by its name.
    const TXmlNode a = n.NodeByName("LOAD_1").ReadAttributeString("Desc") == "a" ? n.NodeByName("LOAD_1")
                                                                                 : n.NodeByName("LOAD_2");
    const TXmlNode b = n.NodeByName("LOAD_1").ReadAttributeString("Desc") == "b" ? n.NodeByName("LOAD_1")
                                                                                 : n.NodeByName("LOAD_2");
    EXPECT_EQ(a.ReadAttributeString("Desc"), "a");
    EXPECT_EQ(b.ReadAttributeString("Desc"), "b");
    EXPECT_EQ(a.ReadAttributeString("LoadStartPos"), "1,5");
    EXPECT_EQ(b.ReadAttributeString("LoadStartPos"), "0,5");
    EXPECT_EQ(b.ReadAttributeString("LoadEndPos"), "2,5");
  }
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

// Each category code a file writes is read as its category, and a code in
// another letter case or an older spelling as the category reader takes it.
TEST_F(LoadListFileTest, EachCategoryCodeIsReadAsItsCategory) {
  struct Case {
    const char* code;
    TLoadDur dur;
  };
  const Case cases[] = {{"G", duDead}, {"QA", duQA}, {"QB", duQB},  {"QC", duQC}, {"QD", duQD}, {"QE", duQE},
                        {"QF", duQF},  {"QG", duQG}, {"QH", duQH},  {"QS", duQS}, {"QT", duQT}, {"QW", duQW},
                        {"g", duDead}, {"qs", duQS}, {"D", duDead}, {"SN", duQS}, {"W", duQW},  {"B", duQB}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    TBeamLoadList list;
    ASSERT_TRUE(ReadFrom(list,
                         std::string("<ROOT><BEAM Loads=\"2\">"
                                     "<LOAD_1 LoadType=\"U\" LoadClass=\"") +
                             k.code +
                             "\" Desc=\"Slab\" LoadXPw1=\"4\"/>"
                             "<LOAD_2 LoadType=\"P\" LoadClass=\"" +
                             k.code +
                             "\" Desc=\"Post\" LoadXPw1=\"10\" LoadStartPos=\"2\"/>"
                             "</BEAM></ROOT>",
                         6));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetLoad(0)->Dur(), k.dur);
    EXPECT_EQ(list.GetLoad(1)->Dur(), k.dur);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(LoadListFileTest, TheOwnWeightIsKnownByItsFlagOrItsName) {
  TBeamLoadList list;
  ASSERT_TRUE(ReadFrom(list,
                       "<ROOT><BEAM Loads=\"2\">"
                       "<LOAD_1 LoadType=\"R\" IsOWLoad=\"Y\" LoadClass=\"G\" Desc=\"o.w.\" "
                       "LoadXPw1=\"0.3\" LoadStartPos=\"0\" "
                       "LoadEndPos=\"L\"/>"
                       "<LOAD_2 LoadType=\"U\" LoadClass=\"G\" Desc=\"o.w.\" LoadXPw1=\"0.2\"/>"
                       "</BEAM></ROOT>",
                       6));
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
  std::string fiftyOne;  // one more than a list holds
  for (int i = 1; i <= MaxBeamLoads + 1; ++i)
    fiftyOne +=
        "<LOAD_" + std::to_string(i) + " LoadType=\"P\" LoadClass=\"G\" LoadXPw1=\"5\" LoadStartPos=\"1\"/>";
  struct Case {
    std::string count, elements;
    int loads;
    std::string text;  // of the box; empty for none
  };
  const std::vector<Case> cases = {
      {"2", load1 + load2, 2, ""},
      // No empty load is made for LOAD_2.
      {"2", load1, 1, "The beam load list gives 2 loads but holds 1 load elements: 1 loads were read"},
      // What is there is read.
      {"1", load1 + load2, 2,
       "The beam load list gives 1 loads but holds 2 load elements: 2 loads were read"},
      // A huge count neither loops nor fills the list.
      {"2000000000", load1, 1,
       "The beam load list gives 2000000000 loads but holds 1 load elements: 1 loads were read"},
      {"51", fiftyOne, 50,
       "The beam load list gives 51 loads but holds more than 50 load elements: 50 loads were read"},
      {"0", "", 0, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    ui.boxes.clear();
    TKqXML doc("ROOT");
    ASSERT_TRUE(doc.LoadFromString("<ROOT><BEAM Loads=\"" + k.count + "\">" + k.elements + "</BEAM></ROOT>"));
    TBeamLoadList list;
    Prepare(list, 6);
    list.XMLReadFileNode(doc.Root().NodeByName("BEAM"));
    EXPECT_EQ(list.Count(), k.loads);
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.GetLoad(i)->Ld1Val(), 5.0f);
    ASSERT_EQ(ui.boxes.size(), k.text.empty() ? 0u : 1u);
    if (!k.text.empty()) {
      EXPECT_EQ(ui.boxes[0].Title, "File read error");
      EXPECT_EQ(ui.boxes[0].Text, k.text);
      EXPECT_EQ(ui.boxes[0].Footer, "Item 5");
    }
  }
}

// An element of no known kind costs that element only: the loads after it are
// read, and it is kept as given, written back in its place and refusing the
// member, never left out (saving again dropped it).
TEST_F(LoadListFileTest, AnUnknownLoadTypeCostsOnlyThatElement) {
  TBeamLoadList list;
  ASSERT_TRUE(ReadFrom(list,
                       "<ROOT><BEAM Loads=\"3\" NoteLines=\"1\">"
                       "<LOAD_1 LoadType=\"P\" LoadClass=\"G\" Desc=\"A\" LoadXPw1=\"5\" LoadStartPos=\"1\"/>"
                       "<LOAD_2 LoadType=\"X\" Desc=\"?\"/>"
                       "<LOAD_3 LoadType=\"P\" LoadClass=\"G\" Desc=\"C\" LoadXPw1=\"5\" LoadStartPos=\"1\"/>"
                       "<NOTES Line_1=\"kept\"/></BEAM></ROOT>",
                       6));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "File read error");
  EXPECT_EQ(ui.boxes[0].Text, "Error reading beam load list data [Item 5: LOAD_2]");
  EXPECT_EQ(ui.boxes[0].Footer,
            "type \"X\" is none of U, R, V, P and O: the load is kept as given and the beam is not checked");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetLoad(0)->LdName(), "A");
  EXPECT_EQ(list.GetLoad(1)->LdName(), "C");
  ASSERT_EQ(list.Notes().Count(), 1);
  EXPECT_EQ(list.Notes()[0], "kept");
  EXPECT_EQ(list.UnreadReasons(),
            std::vector<std::string>{"Load element 2: type \"X\" is none of U, R, V, P and O"});
  TKqXML out("BEAM");
  list.XMLSaveToNode(out.Root());
  EXPECT_EQ(out.Root().ReadAttributeString("Loads"), "3");
  EXPECT_EQ(out.Root().NodeByName("LOAD_1").ReadAttributeString("Desc"), "A");
  EXPECT_EQ(out.Root().NodeByName("LOAD_2").ReadAttributeString("LoadType"), "X");
  EXPECT_EQ(out.Root().NodeByName("LOAD_3").ReadAttributeString("Desc"), "C");
}

// A load whose value the file gives as nothing was read as an undefined load
// and saved with the letter "-", which the next open left out. It is kept as
// given and refuses the member; an undefined load the program wrote is still
// reported on reading and left out, every other load kept.
TEST_F(LoadListFileTest, AnUndefinedLoadIsReportedOnReadingAndTheOthersAreKept) {
  TBeamLoadList first;
  ASSERT_TRUE(
      ReadFrom(first,
               "<ROOT><BEAM Loads=\"3\">"
               "<LOAD_1 LoadType=\"U\" LoadClass=\"G\" Desc=\"Slab\" LoadXPw1=\"4\"/>"
               "<LOAD_2 LoadType=\"U\" LoadClass=\"QA\" Desc=\"Blank\" LoadXPw1=\"\"/>"
               "<LOAD_3 LoadType=\"P\" LoadClass=\"QA\" Desc=\"Post\" LoadXPw1=\"10\" LoadStartPos=\"2\"/>"
               "</BEAM></ROOT>",
               6));
  ASSERT_EQ(first.Count(), 2);
  ASSERT_EQ(first.KeptLoadElements().size(), 1u);
  EXPECT_EQ(first.KeptLoadElements()[0].Why, "Load element 2: LoadXPw1 \"\" gives nothing");
  ASSERT_EQ(ui.boxes.size(), 1u);

  TBeamLoadList second;
  ui.boxes.clear();
  RoundTrip(first, second, 6);
  ASSERT_EQ(second.Count(), 2);
  ASSERT_EQ(second.KeptLoadElements().size(), 1u);
  EXPECT_EQ(second.GetLoad(0)->LdName(), "Slab");
  EXPECT_EQ(second.GetLoad(1)->LdName(), "Post");

  TBeamLoadList old;
  ui.boxes.clear();
  ASSERT_TRUE(
      ReadFrom(old,
               "<ROOT><BEAM Loads=\"3\">"
               "<LOAD_1 LoadType=\"U\" LoadClass=\"G\" Desc=\"Slab\" LoadXPw1=\"4\"/>"
               "<LOAD_2 LoadType=\"P\" LoadClass=\"QA\" Desc=\"Post\" LoadXPw1=\"10\" LoadStartPos=\"2\"/>"
               "<LOAD_3 LoadType=\"-\" LoadClass=\"QA\" Desc=\"Blank\"/>"
               "</BEAM></ROOT>",
               6));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Error reading beam load list data [Item 5: LOAD_3]");
  EXPECT_EQ(ui.boxes[0].Footer, "No load of type \"-\": this load was not read");
  ASSERT_EQ(old.Count(), 2);
  // 4 kN/m over 6 m and 10 kN at 2 m: R1 = 12 + 10 x 4/6 = 18.667 kN (to 0.001).
  EXPECT_NEAR(old.GetReactR1(eqNoFactor), 18.667f, 0.001f);
}

// A brought-forward reference ending in "L" is kept, marked invalid with a
// leading "?", and reported; it is not emptied.
TEST_F(LoadListFileTest, AReferenceEndingInLIsKeptMarkedAndReported) {
  struct Case {
    float span;
    const char* ref;
    const char* kept;
  };
  for (const Case& k : {Case{6, "#3R1L", "?#3R1L"}, Case{0, "#3R2L", "?#3R2L"}}) {
    SCOPED_TRACE(k.ref);
    ui.boxes.clear();
    TBeamLoadList list;
    ASSERT_TRUE(ReadFrom(list,
                         std::string("<ROOT><BEAM Loads=\"2\">"
                                     "<LOAD_1 LoadType=\"P\" LoadClass=\"BF\" Desc=\"Beam 3\" "
                                     "LoadXPw1=\"") +
                             k.ref +
                             "\" LoadStartPos=\"2\"/>"
                             "<LOAD_2 LoadType=\"P\" LoadClass=\"G\" Desc=\"Post\" LoadXPw1=\"10\" "
                             "LoadStartPos=\"1\"/>"
                             "</BEAM></ROOT>",
                         k.span));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetLoad(0)->Ld1XP(), k.kept);
    EXPECT_EQ(list.GetLoad(0)->TypChar(), 'P');
    EXPECT_EQ(list.GetLoad(0)->LdName(), "Beam 3");
    EXPECT_EQ(list.GetLoad(0)->FromXP(), "2");
    EXPECT_FALSE(list.GetLoad(0)->HasChildList());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].Title, "Error");
    EXPECT_EQ(ui.boxes[0].Text, "The B/F load expression below is invalid");

    // Saved again, the marked text is what the file holds.
    TKqXML back("ROOT");
    const TXmlNode node = back.Root().NodeNew("BEAM");
    list.XMLSaveToNode(node);
    EXPECT_EQ(node.NodeByName("LOAD_1").ReadAttributeString("LoadXPw1"), k.kept);
  }
}

// The note count is a claim too: the lines the element holds are read, by
// number and never more than 1000, and a count that disagrees is reported.
TEST_F(LoadListFileTest, NoteLinesAreThoseTheElementHoldsAndAWrongCountIsReported) {
  struct Case {
    const char* element;
    std::vector<std::string> lines;
    std::string box;  // its footer; empty for no box
  };
  const std::vector<Case> cases = {
      // Line_2 missing: the third line is still read, in its place.
      {"NoteLines=\"3\"><NOTES Line_1=\"a\" Line_3=\"c\"/>", {"a", "", "c"}, ""},
      // Names matched without regard to case, lines in number order.
      {"NoteLines=\"2\"><NOTES line_2=\"b\" LINE_1=\"a\"/>", {"a", "b"}, ""},
      // A count smaller than the lines drops none of them.
      {"NoteLines=\"1\"><NOTES Line_1=\"a\" Line_2=\"b\"/>", {"a", "b"}, "1 note lines, 2 read"},
      // A larger one makes no empty lines.
      {"NoteLines=\"3\"><NOTES Line_1=\"a\"/>", {"a"}, "3 note lines, 1 read"},
      {"NoteLines=\"2\">", {}, "2 note lines, 0 read"},
      // A huge count neither loops nor fills the list.
      {"NoteLines=\"2000000000\"><NOTES Line_1=\"one\" Line_2=\"two\"/>",
       {"one", "two"},
       "2000000000 note lines, 2 read (at most 1000)"},
      // A stray number beyond the limit does not make a hundred million lines.
      {"NoteLines=\"2\"><NOTES Line_1=\"a\" Line_100000000=\"z\"/>",
       {"a"},
       "2 note lines, 1 read (at most 1000)"},
      {"NoteLines=\"0\">", {}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.element);
    ui.boxes.clear();
    TBeamLoadList list;
    ASSERT_TRUE(ReadFrom(list, std::string("<ROOT><BEAM Loads=\"0\" ") + k.element + "</BEAM></ROOT>", 6));
    std::vector<std::string> got;
    for (int i = 0; i < list.Notes().Count(); ++i) got.push_back(list.Notes()[i]);
    EXPECT_EQ(got, k.lines);
    ASSERT_EQ(ui.boxes.size(), k.box.empty() ? 0u : 1u);
    if (!k.box.empty()) {
      EXPECT_EQ(ui.boxes[0].Title, "File read error");
      EXPECT_EQ(ui.boxes[0].Text, "Error reading beam load list data [Item 5: NOTES]");
      EXPECT_EQ(ui.boxes[0].Footer, k.box);
    }
  }
}

// A point load read without a value is kept as given and refuses the
// member: told once as it is read (it once showed a box at every re-check,
// hundreds in all), and the other loads are untouched.
TEST_F(LoadListFileTest, APointLoadWithoutAValueIsKeptWithoutABoxStorm) {
  for (float span : {6.0f, 0.0f}) {
    SCOPED_TRACE(span);
    ui.boxes.clear();
    TBeamLoadList list;
    ASSERT_TRUE(
        ReadFrom(list,
                 "<ROOT><BEAM Loads=\"2\">"
                 "<LOAD_1 LoadType=\"P\" LoadClass=\"G\" Desc=\"Post\" LoadXPw1=\"10\" LoadStartPos=\"2\"/>"
                 "<LOAD_2 LoadType=\"P\" LoadClass=\"QA\" Desc=\"Blank\" LoadXPw1=\"\" LoadStartPos=\"3\"/>"
                 "</BEAM></ROOT>",
                 span));
    EXPECT_EQ(ui.boxes.size(), 1u);
    list.RedoAll();
    list.RedoAll();
    EXPECT_EQ(ui.boxes.size(), 1u);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.KeptLoadElements().size(), 1u);
    EXPECT_EQ(list.GetLoad(0)->Ld1Val(), 10);
  }
}

// A load's description from a file is cut to 250 characters as it is read, as
// an item's location is (a 10 MB one took 18.5 s and 506 MB to open), never
// within a character; the cuts of one file are told in one box.
TEST_F(LoadListFileTest, AHugeDescriptionIsCutAsItIsRead) {
  const std::string huge(1 << 20, 'x');
  // 249 letters and then a character of two bytes, which is the 250th.
  const std::string accented = std::string(249, 'a') + "\xC3\xA9" + "tail";
  std::string loads;
  for (const std::string* d : {&huge, &accented})
    loads += "<LOAD_" + std::to_string(loads.empty() ? 1 : 2) + " LoadType=\"U\" LoadClass=\"G\" Desc=\"" +
             *d + "\" LoadXPw1=\"5\"/>";
  TBeamLoadList list;
  {
    TReadFaultScope scope;
    ASSERT_TRUE(ReadFrom(list,
                         "<ROOT><BEAM Loads=\"3\">" + loads +
                             "<LOAD_3 LoadType=\"U\" LoadClass=\"G\" Desc=\"Floor\" LoadXPw1=\"5\"/>"
                             "</BEAM></ROOT>",
                         6));
  }
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetLoad(0)->LdName(), std::string(250, 'x'));
  EXPECT_EQ(list.GetLoad(1)->LdName(), std::string(249, 'a') + "\xC3\xA9");
  EXPECT_EQ(list.GetLoad(2)->LdName(), "Floor");
  EXPECT_EQ(list.GetLoad(0)->Ld1Val(), 5);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find("A load's description holds more than 250 characters"), std::string::npos);
  EXPECT_NE(ui.boxes[0].Text.find("The same was found 2 times in this file: item 5, item 5."),
            std::string::npos)
      << ui.boxes[0].Text;
}

}  // namespace
