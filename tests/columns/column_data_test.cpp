// The column input records and their program-wide defaults.

#include <gtest/gtest.h>

#include <stdexcept>

#include "columns/column_data.h"
#include "core/config.h"
#include "sections/steel_catalogue.h"

namespace {

// Each test starts from the defaults of a fresh program: a stanchion
// designed by an earlier test leaves its record as the default.
class ColumnDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    FreeDefaultColumnData();
    FreeDefTimPostData();
  }
  // Freed again afterwards because these defaults are program-wide: one left by MakeDefault here
  // would otherwise reach later tests in the same run that do not use this fixture.
  void TearDown() override {
    FreeDefaultColumnData();
    FreeDefTimPostData();
  }
};

TEST_F(ColumnDataTest, NewRecords) {
  TColumnData s;
  EXPECT_TRUE(s.IsSteel());
  EXPECT_FALSE(s.IsTimber());
  EXPECT_TRUE(s.ShowDetails());
  // A new record starts at S235 and soCheck, whereas the program-wide default checked in
  // DefaultsNeverKeepNotes holds S355 and soWeight.
  EXPECT_EQ(s.StlSecIdx(), DefaultColumnSecIdx);
  EXPECT_EQ(s.StlGrade(), S235);
  EXPECT_EQ(s.StlSort(), soCheck);
  EXPECT_EQ(s.UseWhat(), "");
  EXPECT_FALSE(s.Base());
  EXPECT_EQ(s.C1Factor(), 0);
  EXPECT_TRUE(s.DeadLive());
  TTimPostData t;
  EXPECT_TRUE(t.IsTimber());
  EXPECT_FALSE(t.IsSteel());
  EXPECT_EQ(t.TimLLDur(), tldLong);
  // The steel accessors belong to the steel record only.
  EXPECT_THROW(t.StlGrade(), std::logic_error);
  EXPECT_THROW(t.SetBaseB(200), std::logic_error);
}

TEST_F(ColumnDataTest, AssignCopiesTheSharedPartAcrossKinds) {
  TColumnData s;
  s.SetFlagIf(90);
  s.SetC1Factor(1.77f);
  s.SetBaseConcGradeName("C25/30");
  s.SetStlGrade(S355);
  s.Notes.Add("Steel note");
  // Assigning null is a no-op: the flag of 90 set above survives.
  s.Assign(nullptr);
  EXPECT_EQ(s.FlagIf(), 90);

  TTimPostData t;
  t.SetFlagIf(75);
  t.SetShowDetails(false);
  t.SetTimbXP("2*47");
  t.Notes.Add("Post note");
  // Timber into steel copies only what both kinds hold: the flag goes from 90 to 75 and details go
  // off. Notes are replaced, not appended, so one remains. Grade S355 and C1 1.77 stay, as a post
  // has neither.
  s.Assign(&t);
  EXPECT_EQ(s.FlagIf(), 75);
  EXPECT_FALSE(s.ShowDetails());
  ASSERT_EQ(s.Notes.Count(), 1);
  EXPECT_EQ(s.Notes[0], "Post note");
  EXPECT_EQ(s.StlGrade(), S355);
  EXPECT_FLOAT_EQ(s.C1Factor(), 1.77f);

  TColumnData s2;
  // Set before Assign, so that an Id copied from s would show.
  s2.SetId(4);
  s2.Assign(&s);
  EXPECT_EQ(s2.Id(), 4);  // each record keeps its owner
  EXPECT_EQ(s2.StlGrade(), S355);
  EXPECT_FLOAT_EQ(s2.C1Factor(), 1.77f);
  EXPECT_EQ(s2.BaseConcGradeName(), "C25/30");

  TTimPostData t2;
  t2.Assign(&t);
  EXPECT_EQ(t2.TimbXP(), "2*47");
}

TEST_F(ColumnDataTest, DefaultsNeverKeepNotes) {
  TColumnData& d = DefaultColumnData();
  EXPECT_EQ(d.UseWhat(), "BC");
  EXPECT_EQ(d.StlGrade(), S355);
  EXPECT_EQ(d.StlSort(), soWeight);
  TColumnData s;
  s.SetStlGrade(S275);
  s.Notes.Add("Only for this one");
  s.MakeDefault();
  EXPECT_EQ(DefaultColumnData().StlGrade(), S275);
  EXPECT_EQ(DefaultColumnData().Notes.Count(), 0);
  TColumnData other;
  other.Notes.Add("Mine");
  // CopyDefault also clears notes the receiving record already had.
  other.CopyDefault();
  EXPECT_EQ(other.Notes.Count(), 0);
  EXPECT_EQ(other.StlGrade(), S275);

  // SetUp does not restore this global, so the test puts it back itself. The checks between are
  // EXPECT, which carry on after a failure and so still reach the restore.
  const int saved = DefaultSteelGrade;
  DefaultSteelGrade = dsgS235;
  DefaultColumnData().SetUseWhat("B");
  // The reset takes the grade from DefaultSteelGrade, replacing S275 with S235, and undoes the "B"
  // just set.
  ResetDefaultColumnData();
  EXPECT_EQ(DefaultColumnData().StlGrade(), S235);
  EXPECT_EQ(DefaultColumnData().UseWhat(), "BC");
  DefaultSteelGrade = saved;

  EXPECT_EQ(DefTimPostData().TimbXP(), "100");
  EXPECT_EQ(DefTimPostData().TimMembers(), 1);
  TTimPostData t;
  t.CopyDefault();
  EXPECT_EQ(t.TimdXP(), "100");
  EXPECT_TRUE(t.ShowDetails());
}

TEST_F(ColumnDataTest, FlagSetOnlyAboveZero) {
  TColumnData s;
  // Covers both sides of the limit: 0 and -5 leave the flag unset, 1 is the smallest whole value
  // that sets it.
  for (auto [pc, set] : {std::pair{0, false}, {-5, false}, {1, true}, {90, true}}) {
    s.SetFlagIf(pc);
    EXPECT_EQ(s.FlagSet(), set) << pc;
  }
}

}  // namespace
