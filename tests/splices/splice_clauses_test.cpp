// The splices rule by rule: every rule each kind's help lists borne out by
// the sheets of splices in beams, sagging and hogging, with a short and a
// long line of bolts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "fp_test_support.h"
#include "splice_test_support.h"
#include "splices/fp_splice.h"
#include "support/help_clauses.h"

namespace {

using namespace splicetest;

class SpliceClauses : public SpliceFixture {
protected:
  TJxFPBeamSplice* FlangePlated(TBeam*& b, const char* Load, int Pairs) {
    b = SteelBeam(8, {Rec('U', duDead, "Slab", Load)}, "457x191x67 UB", S275);
    auto* s = ParamToRef<TJxFPBeamSplice>(
        SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamFlangePlate));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    SetFPSpliceDims(s->GetData(), fptest::ReferenceDims(Pairs));
    s->GetData().BoltGrade = bg88;
    s->GetData().xPos1 = 3;
    Recalc(b);
    return s;
  }
  static std::vector<std::string> Lines(std::initializer_list<TBaseSplice*> Splices) {
    std::vector<std::string> all;
    for (TBaseSplice* s : Splices)
      for (const std::string& l : s->PrintLines.Lines()) all.push_back(l);
    return all;
  }
  static void Check(const char* Anchor, const std::vector<std::string>& Sheets) {
    SCOPED_TRACE(Anchor);
    const auto rows = helpclauses::ClauseRows("splices.html", Anchor);
    EXPECT_GE(rows.size(), 8u);
    for (const auto& row : rows) EXPECT_EQ(helpclauses::RowProblem(row, Sheets), "") << row.SheetText;
  }
};

TEST_F(SpliceClauses, EveryRuleTheHelpListsForAnEndPlateSpliceIsOnASheet) {
  TBeam* b = nullptr;
  // 10 kN/m dead on 6 m sags the beam at 2 m; -10 kN/m hogs it.
  TJxZvEPSplice* sag = SplicedBeam(b, 6, {Rec('U', duDead, "Slab", "10")}, 2);
  ASSERT_NE(sag, nullptr);
  TBeam* b2 = nullptr;
  TJxZvEPSplice* hog = SplicedBeam(b2, 6, {Rec('U', duDead, "Slab", "-10")}, 2);
  ASSERT_NE(hog, nullptr);
  Check("ep-splice-checks", Lines({sag, hog}));
}

TEST_F(SpliceClauses, EveryRuleTheHelpListsForAFlangePlateSpliceIsOnASheet) {
  TBeam* b = nullptr;
  TJxFPBeamSplice* shortLine = FlangePlated(b, "20", 3);
  ASSERT_NE(shortLine, nullptr);
  TBeam* b2 = nullptr;
  // Six pairs at 70 mm: L_j = 5 x 70 = 350 mm > 15d = 300 mm.
  TJxFPBeamSplice* longLine = FlangePlated(b2, "20", 6);
  ASSERT_NE(longLine, nullptr);
  TBeam* b3 = nullptr;
  // A permanent load that lifts the beam hogs it.
  TJxFPBeamSplice* hogging = FlangePlated(b3, "-20", 3);
  ASSERT_NE(hogging, nullptr);
  Check("fp-splice-checks", Lines({shortLine, longLine, hogging}));
}

}  // namespace
