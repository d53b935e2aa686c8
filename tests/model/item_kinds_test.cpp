#include "model/item_kinds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/settings.h"
#include "model/item_base.h"
#include "model_test_support.h"
#include "platform/string_list.h"

using namespace modeltest;

namespace {

class ItemKinds : public ModelTest {};

TEST_F(ItemKinds, UniqueIdsStartAt3001AndNeverRepeatOneReadFromAFile) {
  EXPECT_EQ(NewUniqueId(), 3001);
  EXPECT_EQ(NewUniqueId(), 3002);
  // An item read from a file stores its id, which raises the counter.
  TBaseItem item(whStlBeam, 1, 120, woLoads);
  item.SetUniqueId(5120);
  EXPECT_EQ(NewUniqueId(), 5121);
  // A lower stored id leaves the counter alone.
  item.SetUniqueId(4000);
  EXPECT_EQ(NewUniqueId(), 5122);
}

TEST_F(ItemKinds, LoadDurationCodes) {
  const struct {
    const char* code;
    TLoadDur dur;
  } cases[] = {
      {"qa", duQA}, {"A", duQA},  {"QA", duQA}, {"D", duDead},  {"G", duDead}, {"g", duDead},
      {"QD", duQD}, {"QG", duQG}, {"B", duQB},  {"c", duQC},    {"E", duQE},   {"F", duQF},
      {"H", duQH},  {"sn", duQS}, {"S", duQS},  {"QS", duQS},   {"T", duQT},   {"QT", duQT},
      {"W", duQW},  {"qw", duQW}, {"BF", duBF}, {"X", duNone},  {"", duNone},  {"T?", duNone},
      {"L", duQA},  {"QZ", duQA}, {"q", duQA},  {"GG", duNone},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadDurationOfCode(c.code), c.dur) << "code \"" << c.code << "\"";
}

TEST_F(ItemKinds, LiveLoadCodesFollowTheDefaultSettingOneStepOnly) {
  SetSettingStr(cfgDefaultLiveLoadDur, "QS");
  EXPECT_EQ(LoadDurationOfCode("L"), duQS);
  EXPECT_EQ(LoadDurationOfCode("QX"), duQS);
  SetSettingStr(cfgDefaultLiveLoadDur, "w");
  EXPECT_EQ(LoadDurationOfCode("l"), duQW);
  // A default that leads back to itself would never end: it falls back to QA.
  for (const char* selfReferring : {"L", "QZ", "Q"}) {
    SetSettingStr(cfgDefaultLiveLoadDur, selfReferring);
    EXPECT_EQ(LoadDurationOfCode("L"), duQA) << selfReferring;
    EXPECT_EQ(LoadDurationOfCode("QY"), duQA) << selfReferring;
  }
  // A default that is simply not a category is no loop: it gives no category.
  SetSettingStr(cfgDefaultLiveLoadDur, "X");
  EXPECT_EQ(LoadDurationOfCode("L"), duNone);
}

TEST_F(ItemKinds, CombinationTotalsMatchHandCalculation) {
  TDurValueArray tdv;
  tdv.SetDurVal(duDead, 10);
  tdv.SetDurVal(duQA, 4);
  // Hand: 10 + 4; 1.35x10 + 1.5x4; 1.35x10 + 1.5x0.7x4 = 13.5 + 4.2;
  // 1.35x0.925x10 + 1.5x4 = 12.4875 + 6. Single precision: 1e-5 relative.
  const struct {
    TEquation eq;
    double expected;
  } cases[] = {{eqNoFactor, 14}, {eqNoFactorAllLoads, 14}, {eq610, 19.5}, {eq610a, 17.7}, {eq610b, 18.4875},
               {eq610acc, 0},    {eqFactored, 0}};
  for (const auto& c : cases) EXPECT_NEAR(tdv.Tot(c.eq), c.expected, 1e-5 * 20) << EquationName[c.eq];

  // Brought-forward values never read back and never count; a total counts as
  // a variable action with psi0 = 1.0.
  tdv.SetDurVal(duBF, 100);
  EXPECT_EQ(tdv.GetDurVal(duBF), 0.0f);
  EXPECT_NEAR(tdv.Tot(eq610), 19.5, 2e-4);
  tdv.SetDurVal(duTotal, 2);
  EXPECT_NEAR(tdv.Tot(eqNoFactor), 16, 2e-4);
  EXPECT_NEAR(tdv.Tot(eq610a), 17.7 + 3.0, 2e-4);
  // Snow and wind take psi0 = 0.5, storage 1.0 (EN 1990 UK NA Table NA.A1.1).
  TDurValueArray q;
  q.SetDurVal(duQS, 2);
  q.SetDurVal(duQW, 2);
  q.SetDurVal(duQE, 2);
  EXPECT_NEAR(q.Tot(eq610a), 1.5 * (0.5 * 2 + 0.5 * 2 + 1.0 * 2), 1e-5);
  // duNone never counts.
  q.SetDurVal(duNone, 50);
  EXPECT_NEAR(q.Tot(eqNoFactor), 6, 1e-5);
}

TEST_F(ItemKinds, TotalsAccumulateAsSingles) {
  // 2^24 + 1 + 1: a single running sum loses each 1 (round half to even), a
  // wider sum would give 16777218. The stored reactions round the same way.
  TDurValueArray tdv;
  tdv.SetDurVal(duDead, 16777216.0f);
  tdv.SetDurVal(duQA, 1.0f);
  tdv.SetDurVal(duQB, 1.0f);
  EXPECT_EQ(tdv.Tot(eqNoFactor), 16777216.0f);
}

TEST_F(ItemKinds, ProjectEquationFollowsTheProjectChoice) {
  ProjectInfo.UseEq = ueq610;
  EXPECT_EQ(ProjectEquation(), eq610);
  ProjectInfo.UseEq = ueq610ab;
  EXPECT_EQ(ProjectEquation(), eq610a);
}

TEST_F(ItemKinds, ProjectIdTakesTheStartDate) {
  const struct {
    const char* started;
    const char* datePart;
  } cases[] = {{"7 Sep 2021 by AB", "Jx-20210907-"},
               {"28 Sep 2021 by AB", "Jx-20210928-"},
               {"", "Jx-20210928-"}};  // empty: today (the fixed clock)
  for (const auto& c : cases) {
    TPRJInfo info;
    info.Started = c.started;
    const std::string id = info.GetProjectId();
    ASSERT_EQ(id.size(), 3u + 8 + 1 + 5) << id;
    EXPECT_EQ(id.substr(0, 12), c.datePart);
    for (char ch : id.substr(12)) EXPECT_TRUE(ch >= '0' && ch <= '9') << id;
    // Kept until reset or set.
    EXPECT_EQ(info.GetProjectId(), id);
    info.SetProjectId("Jx-X");
    EXPECT_EQ(info.GetProjectId(), "Jx-X");
    info.ResetProjectId();
    EXPECT_EQ(info.GetProjectId().substr(0, 12), c.datePart);
  }
}

TEST_F(ItemKinds, StandardLoadNamesAreTheTextBeforeTheBar) {
  SetSettingStr(cfgLoadDesc0 + 3, "Floor dead|U|G|0.5");
  SetSettingStr(cfgLoadDesc0 + 39, "Plain name");
  EXPECT_EQ(StdLoadName(3), "Floor dead");
  EXPECT_EQ(StdLoadName(39), "Plain name");
  EXPECT_EQ(StdLoadName(40), "");
  EXPECT_EQ(StdLoadName(-1), "");
}

TEST_F(ItemKinds, TablesHoldTheProgramsTexts) {
  EXPECT_STREQ(ItemKindName[whStlBeam], "Steel beam");
  EXPECT_STREQ(ItemKindName[OLE], "OLE item");
  EXPECT_STREQ(LoadDurCodes[duTotal], "T?");
  EXPECT_STREQ(LoadDurNames[duQG], "Traffic 30-160kN");
  EXPECT_STREQ(EquationNames[eqNoFactorAllLoads], "unfactored (all loads applied)");
  EXPECT_STREQ(FailModeText[fmVierendeel], "opening Vierendeel capacity inadequate");
  EXPECT_STREQ(ConcGradeName[C3037], "C30/37");
  EXPECT_STREQ(TimLoadDurName[tldInst], "Instantaneous");
  EXPECT_EQ(static_cast<int>(OLE), 20);
  EXPECT_EQ(static_cast<int>(fmVierendeel), 24);
}

TEST_F(ItemKinds, SetsIgnoreMembersBeyondThirtyTwoBits) {
  TFailModes modes;
  modes.Include(fmShear);
  modes.Include(static_cast<TFailMode>(40));
  EXPECT_TRUE(modes.Contains(fmShear));
  EXPECT_FALSE(modes.Contains(static_cast<TFailMode>(40)));
  EXPECT_EQ(modes.Bits(), 1u << fmShear);
}

TEST_F(ItemKinds, ListOfListsOwnsAndCopiesItsSubLists) {
  TStringListx2& vars = ScriptListVars();
  EXPECT_EQ(&vars, &ScriptListVars());
  platform::TStringList* sub = vars.GetSubList(2);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(vars.Count(), 3);  // empty entries appended up to 2
  EXPECT_EQ(vars.Strings(0), "");
  sub->Add("x");
  vars.SetString(2, "Names");

  TStringListx2 copy;
  copy.Assign(vars);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.Strings(2), "Names");
  ASSERT_EQ(copy.GetSubList(2)->Count(), 1);
  // A deep copy: changing it leaves the source alone.
  copy.GetSubList(2)->Add("y");
  EXPECT_EQ(vars.GetSubList(2)->Count(), 1);

  vars.SetString(0, "b");
  vars.SetString(1, "a");
  vars.GetSubList(1)->Add("under a");
  vars.Sort();
  EXPECT_EQ(vars.Strings(0), "a");
  EXPECT_EQ((*vars.GetSubList(0))[0], "under a");

  ClearScriptVars();
  EXPECT_EQ(ScriptListVars().Count(), 0);
  EXPECT_EQ(std::get<std::string>(ProductCode), "Jx");
}

}  // namespace
