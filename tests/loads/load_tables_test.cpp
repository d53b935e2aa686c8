// The load table lines, the legends under the table, the longest name and the
// notes' format.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "platform/locale.h"
#include "platform/message_carrier.h"
#include "platform/string_list.h"
#include "platform/user_interaction.h"

namespace {

using loadstest::Rec;

class LoadTablesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetBeamLoadKinds();
    list.SetOwnerId(2);
    list.SetSpan(6);
  }
  void TearDown() override {
    ResetBeamLoadKinds();
    ResetSettings();
  }
  platform::ScriptedInteraction ui;
  TBeamLoadList list;
};

TEST_F(LoadTablesTest, LoadTypesLegend) {
  EXPECT_EQ(list.LoadTypesLine(), "  Load positions: m. from R1");
  list.AddLoad(Rec('U', duDead, "Slab", "2"));
  list.AddLoad(Rec('P', duQA, "P", "4", "2"));
  list.AddLoad(Rec('O', duDead, "o.w.", "0.5", "0", "", "L"));
  EXPECT_EQ(list.LoadTypesLine(),
            "Load types: O:Beam o.w.; U:UDL; P:Point load;   Load positions: m. from R1");
  list.AddLoad(Rec('R', duQA, "R", "1", "1", "", "2"));
  list.AddLoad(Rec('V', duQA, "V", "1", "1", "2", "2"));
  EXPECT_EQ(list.LoadTypesLine(),
            "Load types: O:Beam o.w.; U:UDL; R:Part UDL; V:Variable load; P:Point load;   Load positions: m. "
            "from R1");
}

// On a cantilever-only member the own weight derives as a part UDL and its
// table row shows "R": the legend explains the letter the table shows.
TEST_F(LoadTablesTest, LoadTypesLegendExplainsTheTableLetters) {
  TBeamLoadList cant;
  cant.SetOwnerId(3);
  cant.SetSpan(0);
  cant.AddLoad(Rec('O', duDead, "o.w.", "0.5", "0", "", "2"));
  cant.RedoAll();
  ASSERT_EQ(cant.Count(), 1);
  const char shown = cant.GetLoad(0)->TypChar();
  EXPECT_EQ(shown, 'R');
  EXPECT_EQ(cant.LoadTypesLine(), "Load types: R:Part UDL;   Load positions: m. from R1");
}

TEST_F(LoadTablesTest, LoadDurationsLegend) {
  struct Case {
    std::vector<TLoadDur> durs;
    const char* line;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{duDead}, "Load durations: G: Dead"},
      {{duDead, duQA}, "Load durations: G: Dead; Qx: Imposed: QA: Residential"},
      {{duQS, duQT}, "Load durations: Qx: Imposed: QS/QT: Snow"},
      {{duQW}, "Load durations: Qx: Imposed:"},
      {{duQH, duQB, duDead, duQF, duQG},
       "Load durations: G: Dead; Qx: Imposed: QB: Office; QF: Traffic; QG: Traffic; QH: Roof"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    list.ZapLoads();
    for (TLoadDur d : k.durs) list.AddLoad(Rec('P', d, "P", "1", "1"));
    EXPECT_EQ(list.LoadDurationsLine(), k.line);
  }
}

TEST_F(LoadTablesTest, TableLinesUnderBothSeparators) {
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    list.ZapLoads();
    list.AddLoad(Rec('U', duDead, "Slab", "2"));
    list.RedoAll();
    platform::TStringList ts;
    list.AddTableLines(ts);
    ASSERT_EQ(ts.Count(), 1);
    // 2 kN/m on 6 m: 6 kN at each support; 5 w L^4 / 384 = 33.75 kN m3.
    const std::string six = std::string("6") + sep + "00";
    const std::string def = FloatToStrDP(list.DefDP(), false, 33.75);
    EXPECT_EQ(ts[0], "U<!>G<!>Slab<!>2<!>0<!><!>L<!>" + six + "<!>" + six + "<!>" + def);
  }
  // A cantilever: R1 carries the load, R2 is empty.
  TBeamLoadList cant;
  cant.SetSpan(0);
  cant.AddLoad(Rec('P', duQA, "Tip", "5", "2"));
  cant.RedoAll();
  platform::TStringList ts;
  cant.AddCantLines(ts);
  ASSERT_EQ(ts.Count(), 1);
  EXPECT_EQ(ts[0].substr(0, ts[0].rfind("<!>")), "P<!>QA<!>Tip<!>5<!>2<!><!><!>5.00<!>");
}

// The widths are characters, made with the texts; the list's later rewrite of
// the deflection with its own decimals keeps the width of the first text.
TEST_F(LoadTablesTest, ColumnWidthsCountCharacters) {
  TCustomBeamLoad* ld = list.AddLoad(Rec('U', duDead,
                                         "Fa\xC3\xA7"
                                         "ade",
                                         "0.01"));  // 6 characters
  list.RedoAll();
  // 0.01 kN/m on 6 m: 5 w L^4 / 384 = 0.16875 kN m3, first written "0.2".
  const std::array<int, 11> widths = {0, 1, 1, 6, 4, 1, 0, 1, 4, 4, 3};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(ld->TableWidths()[i], widths[i]) << i << " " << ld->TableTexts()[i];
  EXPECT_EQ(ld->TableTexts()[8], "0.03");
  EXPECT_EQ(ld->TableTexts()[10], FloatToStrDP(list.DefDP(), false, 0.16875));
  EXPECT_EQ(ld->TableWidths()[10], 3);
}

// Texts are kept from one analysis to the next while what they show stays:
// 10 kN/m on 6 m gives 30 kN at each support and 5 w L^4 / 384 = 168.75 kN m3,
// written "168.8" by the load and "169" by the list (no decimals above 100).
// A load derived again on its own shows its own text again; a new span and
// another decimal separator give new texts: on 5 m, 25 kN and 5 x 10 x 625 /
// 384 = 81.38 kN m3, "81,4" (one decimal above 25).
TEST_F(LoadTablesTest, TextsFollowWhatTheyShow) {
  TCustomBeamLoad* ld = list.AddLoad(Rec('U', duDead, "Slab", "10"));
  list.RedoAll();
  EXPECT_EQ(ld->TableTexts()[8], "30.00");
  EXPECT_EQ(ld->TableTexts()[10], "169");
  list.MarkAllChanged();
  list.RedoAll();
  EXPECT_EQ(ld->TableTexts()[9], "30.00");
  EXPECT_EQ(ld->TableTexts()[10], "169");
  ld->SetEdited(true);
  ld->Redo();
  EXPECT_EQ(ld->TableTexts()[10], "168.8");
  EXPECT_EQ(ld->TableWidths()[10], 5);
  platform::ScopedLocale comma(',', '.');
  list.SetSpan(5);
  list.MarkAllChanged();
  list.RedoAll();
  EXPECT_EQ(ld->TableTexts()[8], "25,00");
  EXPECT_EQ(ld->TableTexts()[10], "81,4");
}

// The table's texts are written when first read, from what the analysis
// noted: each thing they are made of, changed alone, gives the texts a list
// made afresh gives, and a table read after the locale changed still shows
// the texts of the analysis, as they were made.
TEST_F(LoadTablesTest, TextsReadLateAreThoseOfTheirAnalysis) {
  const std::vector<TBeamLoadRec> loads = {Rec('U', duDead, "Slab", "10"),
                                           Rec('V', duQA, "Wedge", "0.5*3", "-1", "4", "4"),
                                           Rec('P', duQB, "Post", "12", "2.5")};
  auto lines = [](TBeamLoadList& L) {
    std::vector<std::string> out;
    for (int i = 0; i < L.Count(); ++i) {
      TCustomBeamLoad* ld = L.GetLoad(i);
      std::string widths;
      for (int w : ld->TableWidths()) widths += std::to_string(w) + " ";
      out.push_back(ld->TableLine() + " | " + widths);
    }
    return out;
  };
  auto fresh = [&](float Span, const std::vector<TBeamLoadRec>& Recs) {
    TBeamLoadList f;
    f.SetOwnerId(2);
    f.SetSpan(Span);
    for (const TBeamLoadRec& r : Recs) f.AddLoad(r);
    f.RedoAll();
    return lines(f);
  };
  const struct {
    const char* what;
    int load;  // the load changed (-1: the span)
    void (*change)(TCustomBeamLoad&);
  } cases[] = {
      {"name", 0, [](TCustomBeamLoad& l) { l.SetLdName("Roof"); }},
      {"category", 2, [](TCustomBeamLoad& l) { l.SetDurXP("QA"); }},
      {"value", 0, [](TCustomBeamLoad& l) { l.SetLd1XP("12.5"); }},
      {"value as an expression", 1, [](TCustomBeamLoad& l) { l.SetLd1XP("0.5*4"); }},
      {"second value", 1, [](TCustomBeamLoad& l) { l.SetLd2XP("6"); }},
      {"start", 2, [](TCustomBeamLoad& l) { l.SetFromXP("3"); }},
      {"end", 1, [](TCustomBeamLoad& l) { l.SetThruXP("5"); }},
      {"span", -1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    list.ZapLoads();
    list.SetSpan(6);
    for (const TBeamLoadRec& r : loads) list.AddLoad(r);
    list.RedoAll();
    ASSERT_EQ(lines(list), fresh(6, loads));
    if (c.load >= 0)
      c.change(*list.GetLoad(c.load));
    else
      list.SetSpan(5);
    list.MarkAllChanged();
    list.RedoAll();
    std::vector<TBeamLoadRec> now;
    for (int i = 0; i < list.Count(); ++i) now.push_back(list.GetLoad(i)->Data());
    EXPECT_EQ(lines(list), fresh(list.Span(), now));
  }

  // The locale: an analysis under "," writes ","; one read under "." after
  // an analysis under "," still shows ",".
  list.ZapLoads();
  list.SetSpan(6);
  for (const TBeamLoadRec& r : loads) list.AddLoad(r);
  list.RedoAll();
  const std::vector<std::string> dot = lines(list);
  std::vector<std::string> comma;
  {
    platform::ScopedLocale c(',', '.');
    list.MarkAllChanged();
    list.RedoAll();
    EXPECT_EQ(lines(list), fresh(6, loads));
    comma = lines(list);
    EXPECT_NE(comma, dot);
    list.MarkAllChanged();
    list.RedoAll();  // noted under ",", read below under "."
  }
  EXPECT_EQ(lines(list), comma);
  EXPECT_EQ(list.GetLoad(0)->TableTexts()[8], "30,00");
  list.MarkAllChanged();
  list.RedoAll();
  EXPECT_EQ(lines(list), dot);
}

// A brought-forward load shows its value with two decimals and " [B/F]",
// grouped in thousands only under a "." separator; the table lists its child
// loads in its place.
TEST_F(LoadTablesTest, BroughtForwardLoadInTheTable) {
  // Item 3: R1 carries 1234.5 kN dead and 2 kN residential.
  loadstest::FakeProject project{{{duDead, 1234.5f}, {duQA, 2.0f}}};
  list.SetOwnerId(5);  // brings forward from an earlier item
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    SCOPED_TRACE(sep);
    list.ZapLoads();
    list.AddLoad(Rec('U', duDead, "Slab", "2"));
    TCustomBeamLoad* bf = list.AddLoad(Rec('P', duQA, "Beam 3", "#3R1", "0"));
    list.RedoAll();
    ASSERT_TRUE(bf->HasChildList());
    // At R1 the whole reaction: 1234.5 + 2 kN.
    EXPECT_EQ(bf->TableTexts()[4], sep == '.' ? "1,236.50 [B/F]" : "1236,50 [B/F]");

    platform::TStringList ts;
    list.AddTableLines(ts);
    ASSERT_EQ(ts.Count(), 3);
    const std::string s(1, sep);
    const std::vector<std::string> heads = {"U<!>G<!>Slab<!>2<!>0<!>",
                                            "P<!>G<!>Beam 3<!>1234" + s + "50<!>0<!>",
                                            "P<!>QA<!>Beam 3<!>2" + s + "00<!>0<!>"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ts[i].substr(0, heads[i].size()), heads[i]);
    platform::TStringList cl;
    list.AddCantLines(cl);
    EXPECT_EQ(cl.Count(), 3);

    // The children's names count towards the longest name.
    bf->ChildList()->GetLoad(1)->SetLdName("Beam 3 imposed part");
    EXPECT_EQ(list.LoadNameMaxLength(), 19);
  }
}

TEST_F(LoadTablesTest, LongestNameIsAtLeastNine) {
  list.AddLoad(Rec('P', duQA, "P", "1", "1"));
  EXPECT_EQ(list.LoadNameMaxLength(), 9);
  list.AddLoad(Rec('P', duQA, "Stair stringer", "1", "1"));
  EXPECT_EQ(list.LoadNameMaxLength(), 14);
  list.AddLoad(Rec('P', duQA, "\xC3\xA9tage \xC3\xA9t\xC3\xA9 floor", "1", "1"));  // 15 characters
  EXPECT_EQ(list.LoadNameMaxLength(), 15);
}

TEST_F(LoadTablesTest, NotesAreTextUnlessTheyReadAsAScript) {
  struct Case {
    std::vector<std::string> lines;
    TNoteFormat format;
  };
  const std::vector<Case> cases = {
      {{}, nfText},
      {{"Loads per schedule"}, nfText},
      {{"x := 1"}, nfPascal},
      {{":= 1"}, nfText},  // ":=" must follow something
      {{"// script", "Loads"}, nfPascal},
      {{"Output.Add('Hello')"}, nfPascal},
      {{"", "  "}, nfText},
  };
  for (const Case& k : cases) {
    TBeamLoadList l;
    for (const auto& s : k.lines) l.Notes().Add(s);
    EXPECT_EQ(l.NoteFormat(), k.format) << (k.lines.empty() ? "(none)" : k.lines[0]);
  }
}

}  // namespace
