// The load table lines, the legends under the table, the longest name and the
// notes' format.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/load_list.h"
#include "loads_test_support.h"
#include "platform/locale.h"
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
