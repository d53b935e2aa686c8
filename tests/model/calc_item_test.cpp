#include "model/calc_item.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model_test_support.h"

using namespace modeltest;

namespace {

class CalcItem : public ModelTest {};

TEST_F(CalcItem, FailSentencesJoinTheModesInOrder) {
  // Modes are added in the order listed, yet the third case adds deflection first and expects
  // bending first, so the sentence follows a fixed order and not the order of adding.
  const struct {
    std::vector<TFailMode> modes;
    const char* expected;
  } cases[] = {
      {{}, ""},
      {{fmNoSection}, "Member fails: No suitable section found"},
      {{fmDeflection, fmShear, fmBending}, "Member fails: Bending, shear and deflection"},
      {{fmBending, fmShear}, "Member fails: Bending and shear"},
      {{fmSN048limit}, "Member fails: Outside SN048b design limits"},
  };
  for (const auto& c : cases) {
    TCalcItem item(whStlBeam, 1, 120, woLoads);
    for (TFailMode m : c.modes) item.AddFailMode(m);
    EXPECT_EQ(item.FailMsg(0), c.expected);
    EXPECT_EQ(item.MemberFails(), !c.modes.empty());
    EXPECT_EQ(item.MemberOK(), c.modes.empty());
  }
}

TEST_F(CalcItem, FlagSentencesAgreeInNumber) {
  const struct {
    // An empty set must give an empty sentence, whatever percentage is passed.
    std::vector<TFailMode> modes;
    int pc;
    const char* expected;
  } cases[] = {
      {{}, 90, ""},
      {{fmDeflection}, 90, "Deflection exceeds 90% of allowable value"},
      {{fmBending, fmShear}, 90, "Bending and shear exceed 90% of allowable values"},
      // A single mode whose own text holds " and " takes the plural.
      {{fmBendShear}, 80, "Combined bending and shear exceed 80% of allowable values"},
  };
  for (const auto& c : cases) {
    TCalcItem item(whStlBeam, 1, 120, woLoads);
    for (TFailMode m : c.modes) item.AddFlagMode(m);
    EXPECT_EQ(item.FlagMsg(c.pc), c.expected);
    EXPECT_EQ(item.MemberFlagged(), !c.modes.empty());
    // Flagging is a warning only: flag modes must never make the item count as failing.
    EXPECT_FALSE(item.MemberFails());
  }
}

TEST_F(CalcItem, ZapClearsBothSetsAndBaseAnswers) {
  TCalcItem item(whStlBeam, 1, 120, woLoads);
  item.AddFailMode(fmShear);
  item.AddFlagMode(fmBending);
  item.ZapFailModes();
  EXPECT_TRUE(item.FailModes.Empty() && item.FlagModes.Empty());
  EXPECT_TRUE(item.Calc(true));
  EXPECT_FALSE(item.Recalc(true));
  EXPECT_EQ(item.StlGrade(), S275);
  TDurValueArray tdv;
  // Every duration starts at 7, so a zero afterwards proves FillReacts wrote that entry and a
  // remaining 7 proves it did not.
  for (int d = 0; d < LoadDurCount; ++d) tdv.SetDurVal(static_cast<TLoadDur>(d), 7);
  item.FillReacts(1, tdv);
  EXPECT_EQ(tdv.GetDurVal(duTotal), 0.0f);
  EXPECT_EQ(tdv.GetDurVal(duDead), 0.0f);
  EXPECT_EQ(tdv.GetDurVal(duNone), 7.0f);  // outside duDead..duTotal
}

TEST_F(CalcItem, ReactionReferences) {
  // The replies for item 4 all differ (12.5, 8 and 6), so a reference that sends the wrong message
  // shows up as a wrong number.
  form.AnswerReaction(WM_APP_GETR1, 4, 12.5f);
  form.AnswerReaction(WM_APP_GETR2LIVE, 12, 3.25f);
  form.AnswerReaction(WM_APP_GETR1DEAD, 4, 8.0f);
  form.AnswerReaction(WM_APP_GETR2, 4, 6.0f);
  const struct {
    const char* ref;
    // A reference that cannot be read gains a leading "?" and yields 0; one that can be read stays
    // as typed, even with an unknown last letter, as in "#4R2X".
    const char* after;  // the reference as the caller sees it afterwards
    float value;
  } cases[] = {
      {"#4R1", "#4R1", 12.5f},  {"#12R2L", "#12R2L", 3.25f}, {"#4R1D", "#4R1D", 8.0f},
      {"#4R2X", "#4R2X", 6.0f}, {"#R1", "?#R1", 0},          {"#4R3", "?#4R3", 0},
      {"#4R", "?#4R", 0},       {"4R1", "?4R1", 0},          {"", "?", 0},
      {"#3r1", "?#3r1", 0},     {"#xR1", "?#xR1", 0},        {"# 4R1", "?# 4R1", 0},
  };
  for (const auto& c : cases) {
    // A fresh string is needed for each case because ReactionRefValue may alter its argument.
    std::string ref = c.ref;
    EXPECT_EQ(ReactionRefValue(ref), c.value) << c.ref;
    EXPECT_EQ(ref, c.after);
  }
  // A small "d" is not the dead letter: the total is asked for.
  std::string ref = "#4R1d";
  EXPECT_EQ(ReactionRefValue(ref), 12.5f);
  // An item without that reaction answers not-a-number.
  ref = "#5R1";
  // Not-a-number compares unequal even to itself, so an equality check could not be used here.
  EXPECT_TRUE(std::isnan(ReactionRefValue(ref)));
}

TEST_F(CalcItem, LookUpsAskTheMainWindow) {
  TTestBeam beam(whTimBeam, 3, 160, woLoads);
  form.On(WM_APP_GETITEMKIND, [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
    return w == 3 ? platform::LRESULT{whTimBeam} : 0;
  });
  form.On(WM_APP_GETITEM, [&](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
    return w == 3 ? RefToParam<TBaseItem>(&beam) : 0;
  });
  form.On(WM_APP_GETSPAN, [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
    return w == 3 ? platform::SingleToParam(5.4f) : 0;
  });
  form.On(WM_APP_GETSTEELGRADE, [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
    return static_cast<platform::LRESULT>(w);  // answers the id as the grade ordinal
  });
  EXPECT_EQ(GetItemType(3), whTimBeam);
  EXPECT_EQ(GetItemType(9), Nul);
  EXPECT_EQ(GetItemObject(3), &beam);
  EXPECT_EQ(GetItemObject(9), nullptr);
  // 5.4 has no exact binary form, so this holds only if the message parameter carries the Single
  // bit for bit.
  EXPECT_EQ(GetItemSpan(3), 5.4f);
  EXPECT_EQ(FetchStlGrade(0), S235);
  EXPECT_EQ(FetchStlGrade(2), S355);
  EXPECT_EQ(FetchStlGrade(1), S275);
  // The handler replies with 7, which is no grade here, and the look-up falls back to S275.
  EXPECT_EQ(FetchStlGrade(7), S275);
  // Item 9 was unknown to the handlers, but a kind or object that is not found raises no message
  // box.
  EXPECT_TRUE(ui.boxes.empty());

  // Negative numbers are refused.
  EXPECT_THROW(GetItemType(-1), platform::ERangeError);
  EXPECT_THROW(GetItemObject(-1), platform::ERangeError);
  EXPECT_THROW(GetItemSpan(-1), platform::ERangeError);
  EXPECT_THROW(FetchStlSection(-1), platform::ERangeError);
}

// No replies are set, so each look-up meets silence. Eight calls give six boxes: the section and
// grade queries report nothing, and both beam load look-ups give the same text.
TEST_F(CalcItem, MissingDataIsReportedByTheLookUp) {
  EXPECT_EQ(GetItemBeamLoads(7), nullptr);
  EXPECT_EQ(FetchBeamLoads(7), nullptr);
  EXPECT_EQ(FetchBeamSteelData(7), nullptr);
  EXPECT_EQ(FetchTimberBeamData(7), nullptr);
  EXPECT_EQ(FetchRCData(7), nullptr);
  EXPECT_EQ(FetchNoOfSecs(7), 0);
  EXPECT_EQ(FetchStlSection(7), nullptr);
  // Not a calculated item: the grade query is not answered.
  EXPECT_EQ(FetchStlGrade(7), S235);
  const char* texts[] = {
      "Could not find beam load list for item 7",  "Could not find beam load list for item 7",
      "Could not find beam steel data for item 7", "Could not find timber beam data for item 7",
      "Could not find RC data for item 7",         "Could not find number of steel secs data for item 7"};
  // Stops the test on a wrong count, since the loop below indexes six boxes.
  ASSERT_EQ(ui.boxes.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(ui.boxes[i].Title, "Error");
    EXPECT_EQ(ui.boxes[i].Text, texts[i]);
  }
}

TEST_F(CalcItem, ConnectionDataDefaultsAndIndependentCopies) {
  TConnData src;
  EXPECT_EQ(src.ReactNo, 1);
  EXPECT_EQ(src.Bolt.No, 2);
  EXPECT_EQ(src.Bolt.Diam, 20);
  EXPECT_EQ(src.Bolt.Pitch, 70);
  EXPECT_EQ(src.BoltGradeName(), "8.8");
  EXPECT_EQ(src.PlateLen, 170);
  EXPECT_EQ(src.PrintOp, cpRHBeam);
  src.What = FinPlate;
  src.BeamNo = 4;
  src.Bolt.Grade = bg109;
  src.ConnLoad = 85.5f;
  src.Location = "Grid C/4";
  src.Notes.Add("check edge distance");

  TConnData copy;
  copy.Assign(src);
  EXPECT_EQ(copy.What, FinPlate);
  EXPECT_EQ(copy.BeamNo, 4);
  EXPECT_EQ(copy.BoltGradeName(), "10.9");
  EXPECT_EQ(copy.ConnLoad, 85.5f);
  EXPECT_EQ(copy.Location, "Grid C/4");
  copy.Notes.Add("second note");
  // Adding a line and overwriting one are both tried, so notes shared between the two objects
  // would show in the source.
  copy.Notes[0] = "changed";
  EXPECT_EQ(src.Notes.Lines(), (std::vector<std::string>{"check edge distance"}));
}

}  // namespace
