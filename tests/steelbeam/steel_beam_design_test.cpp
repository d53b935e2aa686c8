// Section selection and the design's project-file element.

#include <limits>

#include "model/kq_xml.h"
#include "steelbeam_test_support.h"

using namespace steeltest;

namespace {

using SteelDesign = SteelFixture;

TBeam* DesignBeam(SteelFixture& F, TBeam* b) {
  (void)F;
  TStlBeam* d = SteelDesignOf(b->StlBeam());
  d->Data.SSort = soWeight;
  d->Data.UseWhat = "B";
  d->Data.MinW = 0;
  d->Data.MaxW = 999;
  d->Data.StlGrade = S275;
  d->Data.RestCond = srcFull;
  d->Data.Exposure = BFOmit;
  d->Data.SBL[1] = d->Data.SBL[2] = 0;
  return b;
}

}  // namespace

// The selection through the whole shipped UB catalogue picks the lightest
// section that passes; every UB checked one by one in the test agrees.
TEST_F(SteelDesign, SelectionPicksTheLightestPassingUB) {
  TBeam* b = DesignBeam(
      *this, AddBeam(7, "Sel", {Rec('U', duDead, "Slab", "12"), Rec('U', duQA, "Floor", "18")}, whStlBeam));
  TStlBeam* d = Design(b);
  d->AutoSelect();
  ASSERT_TRUE(d->MemberOK()) << d->FailMsg(0);
  const float chosen = d->ThisStl()->Wt;
  const int chosenIdx = d->Data.StlSecIdx();
  float lightest = std::numeric_limits<float>::max();
  for (int i = 0; i < SteelSectionCount(); ++i) {
    TStlSection* s = SectionByIndex(i);
    if (s->SecCode() != 'B') continue;
    d->Data.SSort = soCheck;
    d->Data.SetStlSecIdx(i);
    if (d->Check() && s->Wt < lightest) lightest = s->Wt;
  }
  EXPECT_FLOAT_EQ(chosen, lightest);
  EXPECT_GE(chosenIdx, 0);
}

// When no section passes the filters the design says so and fails.
TEST_F(SteelDesign, NothingPassesFailsTheDesign) {
  TBeam* b = DesignBeam(*this, AddBeam(6, "None", {Rec('U', duDead, "Slab", "10")}, whStlBeam));
  TStlBeam* d = Design(b);
  d->Data.MaxW = 10;
  d->AutoSelect();
  EXPECT_TRUE(d->NoSectionPassed);
  EXPECT_TRUE(d->FailModes.Contains(fmNoSection));
  EXPECT_TRUE(Holds(d->PrintLines, "No section in the catalogue meets the selection criteria"));
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "No suitable section found");
  // Within two minutes the notice is not shown again.
  const auto shown = ui.boxes.size();
  d->AutoSelect();
  EXPECT_EQ(ui.boxes.size(), shown);
}

// Catalogue index 0 is a section: a check of it checks that section.
TEST_F(SteelDesign, IndexZeroIsASection) {
  TBeam* b = AddBeam(3, "Zero", {Rec('U', duDead, "Slab", "2")}, whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.SetStlSecIdx(0);
  d->AutoSelect();
  EXPECT_EQ(d->Data.StlSecIdx(), 0);
  EXPECT_EQ(d->ThisStl(), SectionByIndex(0));
}

// The element survives a save and a read unchanged, a user effective length
// included.
TEST_F(SteelDesign, ElementRoundTrip) {
  TBeam* b = AddBeam(6, "File", {Rec('U', duDead, "Slab", "10")}, whStlBeam);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  ASSERT_TRUE(d->SetStlSecName("305x165x40 UB"));
  d->Data.RestCond = srcUser;
  d->Data.UserEffLXP = "0.8L";
  d->Data.RSup[1] = 2;
  d->Data.RSup[2] = 7;
  d->Data.C1Source = c1Auto;
  d->Data.Exposure = BFExtWeldedSev;
  d->Data.SetNoOfSecs(2);
  d->Data.Notes.Add("Paint");
  Recalc(b);
  TKqXML x1("T"), x2("T");
  d->XMLSaveToNode(x1.Root().NodeNew("STEEL"));
  TBeam* c = AddBeam(6, "File2", {Rec('U', duDead, "Slab", "10")}, whStlBeam);
  TStlBeam* e = Design(c);
  e->XMLReadFromNode(x1.Root().NodeByName("STEEL"));
  EXPECT_EQ(e->Data.RestCond, srcUser);
  EXPECT_EQ(e->Data.UserEffLXP, "0.8L");
  EXPECT_EQ(e->Data.RSup[1], 2);
  EXPECT_EQ(e->Data.RSup[2], 7);
  EXPECT_EQ(e->NoOfSecs(), 2);
  Recalc(c);
  e->XMLSaveToNode(x2.Root().NodeNew("STEEL"));
  EXPECT_EQ(x1.WriteToString(), x2.WriteToString());
}

// A restraint code "?" does not stop the reading: it becomes the default
// code, the user is told, and the rest of the element is read.
TEST_F(SteelDesign, UnknownRestraintCodeReadsAsDefault) {
  TKqXML x("T");
  TXmlNode n = x.Root().NodeNew("STEEL");
  n.AttributeAdd("EndRestraint1", "?");
  n.AttributeAdd("EndRestraint2", "B");
  n.AttributeAdd("Section", "305x165x40 UB");
  n.AttributeAdd("Grade", "S355");
  TBeam* b = AddBeam(6, "Bad", {Rec('U', duDead, "Slab", "10")}, whStlBeam);
  TStlBeam* d = Design(b);
  d->XMLReadFromNode(n);
  EXPECT_EQ(d->Data.RSup[1], 5);
  EXPECT_EQ(d->Data.RSup[2], 2);
  EXPECT_EQ(d->Data.StlGrade, S355);
  EXPECT_EQ(d->ShortSectName(), "305x165x40 UB [S355]");
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes.back().Text.find("unknown end restraint code"), std::string::npos);
}
