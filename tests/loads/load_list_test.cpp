// The load list: making loads by letter and member shape, the 50-load limit,
// type order, extents and member shape, the re-analysis and its caches,
// copying, and the editor's exchange buffer.

#include "loads/load_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loads/loads_test_support.h"

using namespace loadstest;

namespace {

// Exercises a beam load list against fake load classes, with expected values small enough to work
// out by hand. Loads go in as records through AddLoad, which picks a class by letter and by
// whether the span makes the member a cantilever. RedoAll then sorts the loads, sets the extents
// and refreshes the results that the getters answer from. Tests therefore tend to follow the order
// add, RedoAll, ask, and the ones that break that order do so to pin down caching. Messages are
// captured in the ui object of the base fixture, so a refusal is checked by its recorded text.
class LoadListTest : public LoadsTest {
protected:
  // The base set-up runs first, then span 6 and owner id 12 are given to the list. Many expected
  // numbers rest on these two: a UDL of 10 gives a reaction of 10 x 6 / 2 = 30, and message titles
  // read "Beam 12: Error". Changing either value breaks tests far from here.
  void SetUp() override {
    LoadsTest::SetUp();
    list.SetSpan(6);
    list.SetOwnerId(12);
  }
  // Reads the names in the list's present order, so a test can compare the whole order before and
  // after RedoAll in one expectation.
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (int i = 0; i < list.Count(); ++i) n.push_back(list.GetLoad(i)->LdName());
    return n;
  }
  TBeamLoadList list;
};

// ---- Making loads

TEST_F(LoadListTest, AddLoadAppendsAnEditedLoadOfTheLetter) {
  TCustomBeamLoad* p = list.AddLoad(Rec('P', duQA, "p", "5", "2"));
  TCustomBeamLoad* u = list.AddLoad(Rec('U', duDead, "u", "3"));
  ASSERT_NE(p, nullptr);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(list.Count(), 2);
  // The pointer returned by AddLoad is the list's own element, not a copy. Tests use it to change
  // a load in place and do not delete it.
  EXPECT_EQ(list.GetLoad(0), p);
  EXPECT_EQ(list.GetLoad(1), u);
  EXPECT_NE(dynamic_cast<FakePL*>(p), nullptr);
  EXPECT_NE(dynamic_cast<FakeUDL*>(u), nullptr);
  EXPECT_TRUE(p->Edited());
  EXPECT_EQ(p->OwnerList(), &list);
  EXPECT_EQ(p->OwnerId(), 12);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(ui.flashes.empty());
}

TEST_F(LoadListTest, OwnWeightIsAlwaysPermanent) {
  SetBeamLoadCreator('O', false, &Make<FakeUDL>);
  // The record asks for duQA, yet the load must come out as duDead: the letter O overrides the
  // duration passed in.
  TCustomBeamLoad* ow = list.AddLoad(Rec('O', duQA, "o.w.", "0.5"));
  ASSERT_NE(ow, nullptr);
  EXPECT_EQ(ow->Dur(), duDead);
}

TEST_F(LoadListTest, UnknownLettersMakeNothing) {
  // Letters are case sensitive, so 'u' and 'p' are as unknown as 'X'. The failure message prints
  // the letter as an int because '\0' would not be readable.
  for (char letter : {'X', '-', '\0', 'u', 'p'}) {
    EXPECT_EQ(list.AddLoad(Rec(letter, duDead, "x", "1", "1")), nullptr) << int(letter);
  }
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(ui.boxes.empty()) << "callers test the result";
}

TEST_F(LoadListTest, UDLOnACantileverBecomesAPartUDLWithOneFlash) {
  SetBeamLoadCreator('R', true, &Make<FakePL>);
  // A span of 0 makes the member a cantilever, where the letter U is turned into R. Only the R
  // class for cantilevers is registered above, since that is the one the converted record needs.
  list.SetSpan(0);
  TCustomBeamLoad* ld = list.AddLoad(Rec('U', duQA, "Snow", "1.2"));
  ASSERT_NE(ld, nullptr);
  EXPECT_EQ(ld->Data().TypChr, 'R');
  EXPECT_EQ(ld->FromXP(), "0 ?");
  EXPECT_EQ(ld->ThruXP(), "L ?");
  EXPECT_EQ(ld->Ld1XP(), "1.2");
  EXPECT_EQ(ld->Dur(), duQA);
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].Line1, "Please enter UDL on cantilever as a part UDL");
  EXPECT_EQ(ui.flashes[0].Line2, "");
}

TEST_F(LoadListTest, ShapeChoosesTheClassRegistry) {
  // Registering FakeUDL under P for cantilevers makes the chosen registry visible in the object's
  // type. Spans 0 and -1 must both take this entry. A refused load would fail too, because
  // dynamic_cast of a null pointer gives null.
  SetBeamLoadCreator('P', true, &Make<FakeUDL>);
  list.SetSpan(0);
  EXPECT_NE(dynamic_cast<FakeUDL*>(list.AddLoad(Rec('P', duDead, "c", "1", "1"))), nullptr);
  list.SetSpan(-1);
  EXPECT_NE(dynamic_cast<FakeUDL*>(list.AddLoad(Rec('P', duDead, "c", "1", "1"))), nullptr);
  list.SetSpan(NaNSingle());
  EXPECT_NE(dynamic_cast<FakePL*>(list.AddLoad(Rec('P', duDead, "s", "1", "1"))), nullptr)
      << "a span that is not a number counts as a span";
}

TEST_F(LoadListTest, MissingClassIsReportedNotDroppedSilently) {
  // A null creator leaves the known letter V without a class. Unlike an unknown letter, which
  // returns null silently, this case must also put up a message box naming the load.
  SetBeamLoadCreator('V', false, nullptr);
  EXPECT_EQ(list.AddLoad(Rec('V', duDead, "Tri", "1", "0", "2", "3")), nullptr);
  EXPECT_EQ(list.Count(), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Beam 12: Error");
  EXPECT_NE(ui.boxes[0].Text.find("\"Tri\" was not added"), std::string::npos) << ui.boxes[0].Text;
}

TEST_F(LoadListTest, AFiftyFirstLoadIsRefusedWithAMessage) {
  // Names run from L1, so the load at index 49 is L50. That is how the check below shows that the
  // refused L51 displaced nothing.
  for (int i = 1; i <= MaxBeamLoads; ++i)
    ASSERT_NE(list.AddLoad(Rec('P', duDead, "L" + std::to_string(i), "1", "3")), nullptr) << i;
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(list.AddLoad(Rec('P', duDead, "L51", "1", "3")), nullptr);
  EXPECT_EQ(list.Count(), 50) << "nothing appended, nothing dropped";
  EXPECT_EQ(list.GetLoad(49)->LdName(), "L50");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Beam 12: Error");
  EXPECT_EQ(ui.boxes[0].Text, "A beam can hold at most 50 loads: load \"L51\" was not added");
  EXPECT_EQ(ui.boxes[0].Footer, "Item 12");

  // A copy of a full list holds all 50 and no more is asked of it.
  TBeamLoadList copy;
  copy.Assign(&list);
  EXPECT_EQ(copy.Count(), 50);
  // The count stays at 1, the box from L51, so copying exactly 50 loads does not trip the limit.
  EXPECT_EQ(ui.boxes.size(), 1u);
  // All 50 are analysed: 50 x 1 kN at 3 m.
  list.RedoAll();
  // Each load sits at midspan and gives 0.5 to the left support, so 50 x 0.5 = 25. A load left out
  // of the analysis would show as a shortfall of 0.5.
  EXPECT_NEAR(list.GetReactR1(eqNoFactor), 25.0, 1e-4);
}

// ---- Order and counts

TEST_F(LoadListTest, RedoAllOrdersByTypeKeepingTheEnteredOrderWithinAType) {
  SetBeamLoadCreator('O', false, &Make<FakeUDL>);
  SetBeamLoadCreator('R', false, &Make<FakePL>);
  SetBeamLoadCreator('V', false, &Make<FakePL>);
  list.AddLoad(Rec('P', duDead, "P1", "1", "1"));
  list.AddLoad(Rec('U', duDead, "U1", "1"));
  list.AddLoad(Rec('V', duDead, "V1", "1", "2", "1", "3"));
  list.AddLoad(Rec('P', duDead, "P2", "1", "2"));
  list.AddLoad(Rec('O', duDead, "o.w.", "0.3"));
  list.AddLoad(Rec('R', duDead, "R1", "1", "2", "", "3"));
  list.AddLoad(Rec('U', duDead, "U2", "1"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "U1", "V1", "P2", "o.w.", "R1", "U2"}))
      << "not reordered before the analysis";
  list.RedoAll();
  // The type order is O, U, R, V, P, and the sort must be stable: U1 stays before U2 and P1 before
  // P2 although other loads were entered between them.
  EXPECT_EQ(Names(), (std::vector<std::string>{"o.w.", "U1", "U2", "R1", "V1", "P1", "P2"}));

  EXPECT_EQ(list.OWLoadCount(), 1);
  EXPECT_EQ(list.UDLCount(), 2);
  EXPECT_EQ(list.RLCount(), 1);
  EXPECT_EQ(list.VLCount(), 1);
  EXPECT_EQ(list.PLCount(), 2);
  EXPECT_EQ(list.FirstOWLoad(), 0);
  EXPECT_EQ(list.LastOWLoad(), 0);
  EXPECT_EQ(list.FirstUDL(), 1);
  EXPECT_EQ(list.LastUDL(), 2);
  EXPECT_EQ(list.FirstRL(), 3);
  EXPECT_EQ(list.LastRL(), 3);
  EXPECT_EQ(list.FirstVL(), 4);
  EXPECT_EQ(list.LastVL(), 4);
  EXPECT_EQ(list.FirstPL(), 5);
  EXPECT_EQ(list.LastPL(), 6);
  EXPECT_EQ(list.LoadCount(), 7);
  EXPECT_EQ(list.LastLoad(), 6);
}

TEST_F(LoadListTest, TypesWithoutLoadsEndBeforeTheyStart) {
  list.AddLoad(Rec('P', duDead, "P1", "1", "1"));
  list.AddLoad(Rec('U', duDead, "U1", "1"));
  list.AddLoad(Rec('P', duDead, "P2", "1", "2"));
  list.RedoAll();
  EXPECT_EQ(Names(), (std::vector<std::string>{"U1", "P1", "P2"}));
  // For a type with no loads, First is the index where its loads would start and Last is one less.
  // With U1, P1, P2 the R range is 1 to 0, so a loop from First to Last runs zero times without a
  // separate test for emptiness.
  EXPECT_EQ(list.FirstOWLoad(), 0);
  EXPECT_EQ(list.LastOWLoad(), -1);
  EXPECT_EQ(list.FirstUDL(), 0);
  EXPECT_EQ(list.LastUDL(), 0);
  EXPECT_EQ(list.FirstRL(), 1);
  EXPECT_EQ(list.LastRL(), 0);
  EXPECT_EQ(list.FirstVL(), 1);
  EXPECT_EQ(list.LastVL(), 0);
  EXPECT_EQ(list.FirstPL(), 1);
  EXPECT_EQ(list.LastPL(), 2);
}

// ---- Extents and shape

TEST_F(LoadListTest, EmptyListIsASimpleBeamWithZeroResults) {
  list.RedoAll();
  EXPECT_FLOAT_EQ(list.MinFrom(), 0);
  EXPECT_FLOAT_EQ(list.MaxThru(), 0);
  EXPECT_FLOAT_EQ(list.LHCantLen(), 0);
  EXPECT_FLOAT_EQ(list.RHCantLen(), 0);
  EXPECT_TRUE(list.IsBeam());
  EXPECT_TRUE(list.IsBeamNoCants());
  EXPECT_FALSE(list.IsCantBeam());
  EXPECT_FALSE(list.IsCantOnly());
  EXPECT_EQ(list.GetReactR1(eq610), 0);
  EXPECT_EQ(list.R2FactMax(), 0);
  EXPECT_EQ(list.TotLoad(eq610), 0);
  EXPECT_EQ(list.SpanMaxBM().LdValue, 0);
  EXPECT_EQ(list.SpanMaxSF(loMax).LdValue, 0);
  EXPECT_EQ(list.SpanDefTotal(), 0);
  EXPECT_EQ(list.LHCantMaxBM().LdValue, 0);
}

TEST_F(LoadListTest, ExtentsGiveTheCantileverLengths) {
  list.AddLoad(Rec('P', duDead, "a", "1", "-1.5"));
  list.AddLoad(Rec('P', duDead, "b", "1", "3"));
  list.AddLoad(Rec('P', duDead, "c", "1", "7"));
  list.RedoAll();
  EXPECT_FLOAT_EQ(list.MinFrom(), -1.5f);
  EXPECT_FLOAT_EQ(list.MaxFrom(), 7);
  EXPECT_FLOAT_EQ(list.MinThru(), -1.5f);
  EXPECT_FLOAT_EQ(list.MaxThru(), 7);
  // With supports at 0 and 6, the load at -1.5 gives a left cantilever of 1.5 and the load at 7
  // gives a right one of 7 - 6 = 1.
  EXPECT_FLOAT_EQ(list.LHCantLen(), 1.5f);
  EXPECT_FLOAT_EQ(list.RHCantLen(), 1);
  EXPECT_TRUE(list.IsLHCantBeam());
  EXPECT_TRUE(list.IsRHCantBeam());
  EXPECT_TRUE(list.IsCantBeam());
  EXPECT_FALSE(list.IsBeamNoCants());
  // The loads know the new lengths.
  EXPECT_FLOAT_EQ(list.GetLoad(1)->LHCantLen(), 1.5f);
  EXPECT_FLOAT_EQ(list.GetLoad(1)->RHCantLen(), 1);
}

TEST_F(LoadListTest, OwnWeightTakesNoPartInTheExtents) {
  // O is built from the point load class here so that it has a position, -2. If own weight
  // counted, the left cantilever would become 2; instead the extents stay 0 when it is alone, and
  // follow the P load at 2 once that is added.
  SetBeamLoadCreator('O', false, &Make<FakePL>);
  list.AddLoad(Rec('O', duDead, "o.w.", "0.3", "-2"));
  list.RedoAll();
  EXPECT_FLOAT_EQ(list.MinFrom(), 0) << "alone: extents 0";
  EXPECT_FLOAT_EQ(list.LHCantLen(), 0);
  EXPECT_FALSE(list.IsCantBeam());
  list.AddLoad(Rec('P', duDead, "p", "1", "2"));
  list.RedoAll();
  EXPECT_FLOAT_EQ(list.MinFrom(), 2);
  EXPECT_FLOAT_EQ(list.LHCantLen(), 0);
}

TEST_F(LoadListTest, MemberShapeByTheSpan) {
  SetBeamLoadCreator('P', true, &Make<FakeUDL>);
  struct Case {
    float span;
    int loads;
    bool beam, cantOnly;
  };
  // A positive span is a beam with or without loads. A zero span is a beam while empty and a pure
  // cantilever as soon as it holds a load. A negative span is neither, whatever the list holds.
  const Case cases[] = {{6, 0, true, false}, {6, 1, true, false},   {0, 0, true, false},
                        {0, 1, false, true}, {-1, 0, false, false}, {-1, 1, false, false}};
  for (const Case& c : cases) {
    TBeamLoadList l;
    l.SetSpan(c.span);
    for (int i = 0; i < c.loads; ++i) l.AddLoad(Rec('P', duDead, "p", "1", "0"));
    l.RedoAll();
    EXPECT_EQ(l.IsBeam(), c.beam) << c.span << " " << c.loads;
    EXPECT_EQ(l.IsCantOnly(), c.cantOnly) << c.span << " " << c.loads;
  }
}

TEST_F(LoadListTest, NotANumberExtentCountsAsACantilever) {
  class NaNPos : public FakePL {
  public:
    using FakePL::FakePL;
    // The base evaluation has to run first, since the NaN positions are written over its results.
    void EvaluateLoad() override {
      FakePL::EvaluateLoad();
      fFrom = fThru = NaNSingle();
    }
  };
  SetBeamLoadCreator('P', false, &Make<NaNPos>);
  list.AddLoad(Rec('P', duDead, "p", "1", "1"));
  list.RedoAll();
  EXPECT_TRUE(std::isnan(list.LHCantLen()));
  // Comparisons with NaN are false, so these answers depend on which way the test is written. The
  // rule held here is that an unknown length counts as a cantilever on both sides.
  EXPECT_TRUE(list.IsLHCantBeam());
  EXPECT_TRUE(list.IsRHCantBeam());
  EXPECT_FALSE(list.IsBeamNoCants());
}

// ---- Re-analysis and caches

TEST_F(LoadListTest, SpanChangeMarksTheListAndReachesTheLoads) {
  TCustomBeamLoad* p = list.AddLoad(Rec('P', duDead, "p", "6", "3"));
  list.RedoAll();
  EXPECT_FALSE(list.Edited());
  // Setting the same span must not mark the list as edited, otherwise a repeated assignment would
  // call for a needless re-analysis.
  list.SetSpan(6);
  EXPECT_FALSE(list.Edited()) << "an equal span changes nothing";
  list.SetSpan(8);
  EXPECT_TRUE(list.Edited());
  EXPECT_FLOAT_EQ(p->Span(), 8);
  EXPECT_FLOAT_EQ(list.GetReactR1(eqNoFactor), 3) << "answers keep the last analysis until RedoAll";
  list.RedoAll();
  EXPECT_FALSE(list.Edited());
  EXPECT_FLOAT_EQ(list.GetReactR1(eqNoFactor), 3.75f);  // 6 x 5 / 8
}

TEST_F(LoadListTest, QuestionsBeforeTheFirstAnalysisAreAnswered) {
  list.AddLoad(Rec('U', duDead, "u", "10"));
  // No RedoAll comes first. The unfactored reaction is 30, so 40.5 carries a factor of 1.35; the
  // moment is 1.35 x 10 x 36 / 8 = 60.75, and the deflection term 5 x 10 x 6^4 / 384 = 168.75 is
  // unfactored.
  EXPECT_FLOAT_EQ(list.GetReactR1(eq610), 40.5f);
  EXPECT_FLOAT_EQ(list.SpanDefDead(), 168.75f);
  EXPECT_FLOAT_EQ(list.SpanMaxBM().LdValue, 60.75f);
}

TEST_F(LoadListTest, CachesHoldUntilTheNextAnalysis) {
  TCustomBeamLoad* u = list.AddLoad(Rec('U', duDead, "u", "10"));
  list.RedoAll();
  EXPECT_FLOAT_EQ(list.GetReactR1(eqNoFactor), 30);
  u->SetLd1XP("20");
  EXPECT_FLOAT_EQ(list.GetReactR1(eqNoFactor), 30) << "cached";
  // R1 was asked for before the change and R2 was not, so for a moment the two disagree: 30 from
  // the cache against 20 x 6 / 2 = 60. Each result is cached on its own, and ResetFields or
  // RedoAll is needed to bring them back into step after a load is edited directly.
  EXPECT_FLOAT_EQ(list.GetReactR2(eqNoFactor), 60) << "not yet cached: asked of the load";
  list.ResetFields();
  EXPECT_FLOAT_EQ(list.GetReactR1(eqNoFactor), 60);
  u->SetLd1XP("5");
  list.RedoAll();
  EXPECT_FLOAT_EQ(list.GetReactR1(eqNoFactor), 15);
  // The moment follows the new load as well: 5 x 36 / 8 = 22.5.
  EXPECT_FLOAT_EQ(list.SpanMaxBMunf().LdValue, 22.5f);
}

TEST_F(LoadListTest, MarkAllChangedMarksEveryLoad) {
  TCustomBeamLoad* a = list.AddLoad(Rec('U', duDead, "u", "10"));
  TCustomBeamLoad* b = list.AddLoad(Rec('P', duDead, "p", "1", "2"));
  list.RedoAll();
  ASSERT_FALSE(a->Edited());
  list.MarkAllChanged();
  EXPECT_TRUE(a->Edited());
  EXPECT_TRUE(b->Edited());
}

TEST_F(LoadListTest, ChildListBelongsToThisList) {
  auto child = list.CreateChildList();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->OwnerList(), &list);
  EXPECT_EQ(child->Count(), 0);
  EXPECT_NE(dynamic_cast<TBeamLoadList*>(child.get()), nullptr);
  EXPECT_EQ(list.OwnerList(), nullptr);
}

// ---- Reading loads

TEST_F(LoadListTest, IndexAccessReadsTheData) {
  list.AddLoad(Rec('P', duQB, "Office", "5", "2.5"));
  list.RedoAll();
  EXPECT_EQ(list.GetLoad(-1), nullptr);
  EXPECT_EQ(list.GetLoad(1), nullptr);
  EXPECT_EQ(list.GetLoadTyp(0), aPL);
  EXPECT_EQ(list.GetLoadTypCh(0), 'P');
  EXPECT_EQ(list.GetLoadDur(0), duQB);
  EXPECT_EQ(list.GetLoadDurXP(0), "QB");
  EXPECT_EQ(list.GetLoadName(0), "Office");
  EXPECT_EQ(list.GetLoad1XP(0), "5");
  EXPECT_EQ(list.GetLoadFromXP(0), "2.5");
  EXPECT_EQ(list.GetLoad2XP(0), "");
  EXPECT_EQ(list.GetLoadThruXP(0), "");
  EXPECT_FLOAT_EQ(list.GetLoadW1(0), 5);
  EXPECT_FLOAT_EQ(list.GetLoadFrom(0), 2.5f);
  EXPECT_FLOAT_EQ(list.GetLoadThru(0), 2.5f);
}

// ---- Copies and the buffer

TEST_F(LoadListTest, AssignRebuildsTheLoadsFromTheirRecords) {
  list.SetLocation("Gridline B");
  list.SetPrintLoadDiagram(true);
  list.SetAutoOW(true);
  list.Notes().Add("First");
  list.Notes().Add("Second");
  list.AddLoad(Rec('U', duDead, "u", "10"));
  list.AddLoad(Rec('P', duQA, "Floor {x}", "12", "2"));
  list.RedoAll();

  TBeamLoadList copy;
  copy.Assign(&list);
  EXPECT_EQ(copy.Location(), "Gridline B");
  EXPECT_FLOAT_EQ(copy.Span(), 6);
  EXPECT_EQ(copy.OwnerId(), 12);
  EXPECT_TRUE(copy.PrintLoadDiagram());
  EXPECT_FALSE(copy.PrintBMSFDiagram());
  EXPECT_TRUE(copy.AutoOW());
  ASSERT_EQ(copy.Count(), 2);
  // The copy holds load objects of its own, so editing one list's loads cannot reach the other's.
  EXPECT_NE(copy.GetLoad(0), list.GetLoad(0));
  // The record was entered as "Floor {x}", but the load's name reads without the part in braces.
  EXPECT_EQ(copy.GetLoad(1)->LdName(), "Floor");
  EXPECT_EQ(copy.Notes().Lines(), (std::vector<std::string>{"First", "Second"}));
  // The copy runs its own analysis, so the equal results below show that the rebuilt records carry
  // everything the calculation needs.
  copy.RedoAll();
  EXPECT_FLOAT_EQ(copy.GetReactR1(eq610), list.GetReactR1(eq610));
  EXPECT_FLOAT_EQ(copy.SpanMaxBM().LdValue, list.SpanMaxBM().LdValue);

  auto dup = list.CopyOfLoadList();
  dup->RedoAll();
  EXPECT_EQ(dup->Count(), 2);
  EXPECT_FLOAT_EQ(dup->SpanDefTotal(), list.SpanDefTotal());
}

TEST_F(LoadListTest, AssignFromNothingIsReportedAndChangesNothing) {
  list.AddLoad(Rec('U', duDead, "u", "10"));
  list.Assign(nullptr);
  // The existing load survives, so the null check must come before the list is cleared.
  EXPECT_EQ(list.Count(), 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Beam 12: Error");
  EXPECT_EQ(ui.boxes[0].Text, "Error: cannot assign undefined load list");
}

TEST_F(LoadListTest, FillBufferWritesTheLoadsThenBlankRows) {
  list.AddLoad(Rec('P', duQA, "a", "1", "1"));
  list.AddLoad(Rec('U', duDead, "b", "2"));
  list.AddLoad(Rec('P', duQS, "c", "3", "3"));
  TBeamLoadBuffer buf;
  // Every row is filled with junk first; otherwise the blank rows checked below could be mere
  // defaults rather than rows FillBuffer wrote.
  for (auto& r : buf) r = Rec('P', duQW, "junk", "9", "9");
  ASSERT_TRUE(list.FillBuffer(buf, 0));
  EXPECT_EQ(buf[0].LdName, "a");
  EXPECT_EQ(buf[1].LdName, "b");
  EXPECT_EQ(buf[1].FromXP, "0");
  EXPECT_EQ(buf[2].Dur, duQS);
  for (int i = 3; i <= 50; ++i) {
    EXPECT_EQ(buf[i].TypChr, '-') << i;
    EXPECT_EQ(buf[i].Dur, duDead) << i;
    EXPECT_EQ(buf[i].LdName, "") << i;
    EXPECT_EQ(buf[i].Ld1XP, "") << i;
  }
  // The second argument is the row of the first load. Starting at 1, three loads take rows 1 to 3
  // and blanks resume at row 4.
  ASSERT_TRUE(list.FillBuffer(buf, 1));
  EXPECT_EQ(buf[1].LdName, "a");
  EXPECT_EQ(buf[3].LdName, "c");
  EXPECT_EQ(buf[4].TypChr, '-');
}

TEST_F(LoadListTest, FillBufferNeverWritesBeyondTheBuffer) {
  for (int i = 0; i < MaxBeamLoads; ++i) list.AddLoad(Rec('P', duDead, "p" + std::to_string(i), "1", "1"));
  TBeamLoadBuffer buf;
  // The buffer has rows 0 to 50. Starting at row 1, 50 loads end at row 50; starting at row 2 they
  // would need row 51, so that call is refused.
  EXPECT_TRUE(list.FillBuffer(buf, 1)) << "50 loads after the header row fit exactly";
  EXPECT_EQ(buf[50].LdName, "p49");
  for (auto& r : buf) r = Rec('P', duQW, "junk", "9", "9");
  EXPECT_FALSE(list.FillBuffer(buf, 2));
  // The fit is tested before any row is written, so a refused call leaves the caller's buffer
  // whole instead of half filled.
  EXPECT_EQ(buf[0].LdName, "junk") << "nothing written";
  EXPECT_EQ(buf[50].LdName, "junk");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Beam 12: Error");
  // A negative start row is refused as well, since it would write ahead of the buffer.
  EXPECT_FALSE(list.FillBuffer(buf, -1));
}

}  // namespace
