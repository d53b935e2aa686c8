// The values the steel check sets on a beam by key, and the grade the beam
// reports: they reach the beam's steel design.

#include "sections/steel_catalogue.h"
#include "steelbeam_test_support.h"

using namespace steeltest;

namespace {

class SteelCheckKeys : public SteelFixture {
protected:
  TBeam* Beam(TStlGrade Grade) {
    TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "5")}, "305x127x42 UB", Grade);
    Design(b)->Data.SSort = soWeight;
    b->SetEdited(false);
    return b;
  }
};

TEST_F(SteelCheckKeys, CheckOnlyNeedsTrue) {
  TBeam* b = Beam(S275);
  b->SetVal(1001, false);
  EXPECT_EQ(Design(b)->Data.SSort, soWeight);
  EXPECT_FALSE(b->Edited());
  b->SetVal(1001, true);
  EXPECT_EQ(Design(b)->Data.SSort, soCheck);
  EXPECT_TRUE(b->Edited());
}

TEST_F(SteelCheckKeys, SectionByNameAndCount) {
  TBeam* b = Beam(S275);
  EXPECT_TRUE(b->SetVal(1002, std::string("25x25x2.0 CF SHS")));
  EXPECT_EQ(Design(b)->Data.StlSecIdx(), SteelSecIndexByName("25x25x2.0 CF SHS"));
  // Cold-formed hollow sections come in S355 only: the user is told.
  EXPECT_EQ(Design(b)->Data.StlGrade, S355);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Steel grade changed");
  EXPECT_TRUE(b->Edited());

  // The same section again, and a name the catalogue lacks, change nothing.
  ui.boxes.clear();
  const int idx = Design(b)->Data.StlSecIdx();
  b->SetVal(1002, std::string("25x25x2.0 CF SHS"));
  EXPECT_TRUE(ui.boxes.empty());
  b->SetVal(1002, std::string("999x999x1 XX"));
  EXPECT_EQ(Design(b)->Data.StlSecIdx(), idx);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Could not set steel section to 999x999x1 XX");

  EXPECT_TRUE(b->SetVal(1003, 2));
  EXPECT_EQ(Design(b)->Data.NoOfSecs(), 2);
  b->SetVal(1003, 4);
  EXPECT_EQ(Design(b)->Data.NoOfSecs(), 2);
  EXPECT_FALSE(b->SetVal(1004, 2));
}

TEST_F(SteelCheckKeys, GradeIsTheSteelDesigns) {
  for (TStlGrade g : {S235, S275, S355}) EXPECT_EQ(Beam(g)->GetStlGrade(), g);
  // A loads-only beam has no steel design: S275.
  EXPECT_EQ(AddBeam(6, "Test", {Rec('U', duDead, "Slab", "5")}, whLdOnlyBeam)->GetStlGrade(), S275);
}

}  // namespace
