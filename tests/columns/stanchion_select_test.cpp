// Section selection through the shipped UC catalogue against a brute-force
// run of the check over every section.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "columns/stanchion_check.h"
#include "columns/stanchion_select.h"
#include "columns_test_support.h"

using columntest::TSheetItem;

namespace {

class StanchionSelectTest : public columntest::CatalogueFixture {
protected:
  TStanchionInput Input(double NEd, float My) {
    TStanchionInput in;
    in.Grade = S355;
    in.Location = "Grid C4";
    in.Lengthm = 4.5f;
    in.EffLenXPMajor = in.EffLenXPMinor = "1.0L";
    in.LeYm = in.LeZm = 4.5f;
    in.NEd = NEd;
    in.MyEd = My;
    in.C1 = 1;
    return in;
  }
  bool Passes(TStanchionInput in, int Idx) {
    in.SecIdx = Idx;
    TSheetItem item;
    TStanchionResult r;
    return StanchionCheck(item, in, r, false);
  }
};

TEST_F(StanchionSelectTest, FirstPassingSectionInEachOrder) {
  for (double NEd : {50.0, 800.0, 2500.0, 6000.0}) {
    const TStanchionInput in = Input(NEd, 15);
    std::set<int> passing;
    for (int i = 0; i < SteelSectionCount(); ++i)
      if (SectionByIndex(i)->SecCode() == 'C' && Passes(in, i)) passing.insert(i);
    ASSERT_FALSE(passing.empty()) << NEd;
    for (TStlOrder order : {soWeight, soDepth, soTable}) {
      int expected = -1;
      for (TStlSection* s = FirstSection[order]; s && expected < 0; s = s->Next[order])
        if (passing.count(s->IdxNo())) expected = s->IdxNo();
      std::string use = "C";
      const TStanchionSelection sel = SelectStanchionSection(
          order, use, S355, NEd, uAdvUse, [&](TStlSection& s) { return Passes(in, s.IdxNo()); });
      EXPECT_TRUE(sel.Passed);
      EXPECT_EQ(sel.SecIdx, expected) << "N_Ed " << NEd << " order " << order;
    }
  }
}

TEST_F(StanchionSelectTest, NothingPassingIsSaid) {
  // 60000 kN: A_min = 60000 x 1000/355/100 = 1690 cm2, above every UC.
  std::string use = "C";
  int tried = 0;
  const TStanchionSelection sel = SelectStanchionSection(soWeight, use, S355, 60000, uAdvUse,
                                                         [&](TStlSection&) { return ++tried, false; });
  EXPECT_FALSE(sel.Passed);
  EXPECT_EQ(tried, 0);
  EXPECT_EQ(sel.SecIdx, FirstSection[soWeight]->IdxNo()) << "no candidate: the first of the order";
}

TEST_F(StanchionSelectTest, AreaBoundAndTypes) {
  // S235 takes 275 in the bound: 550 kN gives 550 x 1000/275/100 = 20.0 cm2.
  EXPECT_NEAR(StanchionMinArea(550, S235), 20.0, 1e-9);
  EXPECT_NEAR(StanchionMinArea(710, S355), 20.0, 1e-9);
  // An empty type list becomes "C": only UC sections are tried.
  std::string use;
  std::set<char> codes;
  SelectStanchionSection(soWeight, use, S275, 0, uAdvUse, [&](TStlSection& s) {
    codes.insert(s.SecCode());
    return false;
  });
  EXPECT_EQ(use, "C");
  EXPECT_EQ(codes, std::set<char>{'C'});
}

// A hollow section is designed in S355 only: in another grade it is no
// candidate, and the walk says how many it passed over.
TEST_F(StanchionSelectTest, HollowSectionsAreTriedInS355Only) {
  for (TStlGrade grade : {S275, S355}) {
    std::string use = "CS";
    std::set<char> codes;
    const TStanchionSelection sel =
        SelectStanchionSection(soWeight, use, grade, 0, uAdvUse, [&](TStlSection& s) {
          codes.insert(s.SecCode());
          return false;
        });
    EXPECT_EQ(codes.count('S'), grade == S355 ? 1u : 0u) << grade;
    EXPECT_EQ(codes.count('C'), 1u) << grade;
    EXPECT_EQ(sel.HollowPassedOver > 0, grade != S355) << grade;
  }
}

// The walk visits the allowed families only, and in the order's own
// sequence however many families are allowed and in whatever order they are
// named: the candidates are every section of those families, in S355, in
// each order, as a walk over the whole catalogue finds them.
TEST_F(StanchionSelectTest, TheWalkTakesTheAllowedFamiliesInTheOrdersSequence) {
  for (const std::string types : {"C", "BC", "CB", "CBSC", "SH", "Q"}) {
    for (TStlOrder order : {soWeight, soDepth, soTable}) {
      std::vector<int> expected;
      for (TStlSection* s = FirstSection[order]; s; s = s->Next[order])
        if (types.find(s->SecCode()) != std::string::npos) expected.push_back(s->IdxNo());
      std::string use = types;
      std::vector<int> tried;
      const TStanchionSelection sel =
          SelectStanchionSection(order, use, S355, 0, uAdvUse, [&](TStlSection& s) {
            tried.push_back(s.IdxNo());
            return false;
          });
      EXPECT_EQ(tried, expected) << types << " order " << order;
      EXPECT_EQ(sel.Tried, static_cast<int>(expected.size()));
    }
  }
}

}  // namespace

// The walk is given each section's least axial resistance where it is known:
// a candidate known to be too weak for N_Ed is passed over as Try would pass
// it over, one not yet worked out (NaN) or strong enough is handed to Try, and
// the walk counts and chooses as without them.
TEST_F(StanchionSelectTest, KnownAxialResistancesPassOverOnlyWhatIsTooWeak) {
  const double NEd = 800;
  // The candidates of a plain walk, in turn, each failed.
  std::vector<int> order;
  std::string use = "C";
  const TStanchionSelection plain =
      SelectStanchionSection(soWeight, use, S355, NEd, uAdvUse, [&](TStlSection& s) {
        order.push_back(s.IdxNo());
        return false;
      });
  ASSERT_GE(order.size(), 4u);
  std::vector<double> least(static_cast<std::size_t>(SteelSectionCount()),
                            std::numeric_limits<double>::quiet_NaN());
  // First: just below N_Ed; second: N_Ed itself, which carries it; third:
  // not worked out; fourth: far below. The fourth passes Try if handed over.
  least[static_cast<std::size_t>(order[0])] = NEd - 1e-6;
  least[static_cast<std::size_t>(order[1])] = NEd;
  least[static_cast<std::size_t>(order[3])] = 1;
  for (bool fourthPasses : {false, true}) {
    SCOPED_TRACE(fourthPasses);
    std::vector<int> handed;
    const TStanchionSelection sel = SelectStanchionSection(
        soWeight, use, S355, NEd, uAdvUse,
        [&](TStlSection& s) {
          handed.push_back(s.IdxNo());
          return fourthPasses && s.IdxNo() == order[3];
        },
        nullptr, &least);
    std::vector<int> expected(order.begin() + 1, order.end());
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(handed, expected);
    EXPECT_FALSE(sel.Passed) << "a section known too weak never passes";
    EXPECT_EQ(sel.SecIdx, plain.SecIdx);
    EXPECT_EQ(sel.Tried, plain.Tried);
  }
  // No load: nothing is known too weak for it.
  std::vector<int> handed;
  SelectStanchionSection(
      soWeight, use, S355, 0, uAdvUse,
      [&](TStlSection& s) {
        handed.push_back(s.IdxNo());
        return s.IdxNo() == order[0];
      },
      nullptr, &least);
  ASSERT_FALSE(handed.empty());
  EXPECT_EQ(handed.back(), order[0]);
}
