// A reaction passed on is never less than its source prints: a beam carrying
// it and a bearing taking it as an additional load, over a table of source
// beams (support/reaction_sources.h), under 6.10 and 6.10a/b, with the
// source's loads in either order, an item put before the source and the
// project saved and read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "beam/beam_test_support.h"
#include "beam/bearings.h"
#include "model/item_list.h"
#include "support/project_files.h"
#include "support/reaction_sources.h"

namespace {

struct THow {
  bool Reversed = false, Shifted = false, ReadBack = false;
};

class ReactionsTaken : public beamtest::BeamFixture {
protected:
  // The source beam of S (after an unrelated beam when Shifted), then a 4 m
  // beam carrying its reaction React at mid-span; the carrying beam, read
  // back when asked. Source gets the source's greatest and least reaction.
  TBeam* Carrying(const reactsrc::TSource& S, int React, const THow& How, reactsrc::TTaken& Source) {
    TItemList& list = ItemListInstance();
    list.ZapItems();
    if (How.Shifted) AddBeam(3, "Another beam", {beamtest::Rec('U', duDead, "Slab", "2")});
    const reactsrc::TSource src = How.Reversed ? reactsrc::Reversed(S) : S;
    TBeam* b = AddBeam(src.Span, "Source", {});
    for (const TBeamLoadRec& r : src.Loads) b->Loads().AddLoad(r);
    b->SetEdited(true);
    b->RecalcAndRefresh();
    Source.Greatest = React == 1 ? b->Loads().R1FactMax() : b->Loads().R2FactMax();
    Source.Least = b->Loads().LeastDesignReaction(React);
    const std::string ref = "#" + std::to_string(b->Id()) + "R" + std::to_string(React);
    TBeam* c = AddBeam(4, "Carrying", {beamtest::Rec('P', duDead, "Beam", ref, "2")});
    c->RecalcAndRefresh();
    if (!How.ReadBack) return c;
    const std::string fn = home.root + "/reactions.zvb";
    EXPECT_TRUE(list.SaveFileAsXML(fn));
    testenv::ReadProjectBack(fn);
    c = list.Count() > 0 ? dynamic_cast<TBeam*>(list.Items(list.Count() - 1)) : nullptr;
    if (c) c->RecalcAndRefresh();
    return c;
  }
  // A steel bearing at R1 of a beam with no loads of its own, taking the
  // reaction Ref as its additional load, worked out.
  std::unique_ptr<TBearings> BearingTaking(const std::string& Ref) {
    TBeam* own = AddBeam(4, "Bearing beam", {beamtest::Rec('U', duDead, "Nothing", "0")});
    own->RecalcAndRefresh();
    auto b = std::make_unique<TBearings>(btSteel, own->Id());
    b->Data.BTyp[1] = btypUser;
    b->Data.Details[1].Add("Wall plate");
    b->Data.IncAddLoad[1] = true;
    b->Data.AddLoadDesc[1] = "Beam";
    b->Data.AddLoadDeadXP[1] = Ref;
    b->Redo();
    return b;
  }
};

// The carrying beam's supports each take half the reaction at mid-span: its
// greatest design reaction is at least half the source's, and its least at
// most half the source's least.
TEST_F(ReactionsTaken, ABeamCarryingAReactionTakesWhatItsSourcePrints) {
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    for (const reactsrc::TSource& s : reactsrc::Sources())
      for (int react : {1, 2}) {
        SCOPED_TRACE(s.Name + ", R" + std::to_string(react) + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
        reactsrc::TTaken source;
        TBeam* c = Carrying(s, react, {}, source);
        ASSERT_NE(c, nullptr);
        const reactsrc::TTaken t{c->Loads().R1FactMax(), c->Loads().LeastDesignReaction(1)};
        EXPECT_GE(t.Greatest, source.Greatest / 2 - reactsrc::Tolerance(source.Greatest));
        EXPECT_LE(t.Least, source.Least / 2 + reactsrc::Tolerance(source.Least));
        for (const THow& how : {THow{true}, THow{false, true}, THow{false, false, true}}) {
          SCOPED_TRACE(how.Reversed ? "loads reversed" : how.Shifted ? "an item before" : "read back");
          reactsrc::TTaken other;
          TBeam* d = Carrying(s, react, how, other);
          ASSERT_NE(d, nullptr);
          EXPECT_NEAR(d->Loads().R1FactMax(), t.Greatest, reactsrc::Tolerance(t.Greatest));
          EXPECT_NEAR(d->Loads().LeastDesignReaction(1), t.Least, reactsrc::Tolerance(t.Least));
        }
      }
  }
  ProjectInfo.UseEq = ueq610;
}

// A bearing of an unloaded beam taking the reaction as its additional load:
// its greatest and least design loads are the source's greatest and least
// reactions as the source prints them, under 6.10 and 6.10a/b alike.
TEST_F(ReactionsTaken, ABearingTakingAReactionTakesWhatItsSourcePrints) {
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    for (const reactsrc::TSource& s : reactsrc::Sources())
      for (int react : {1, 2}) {
        SCOPED_TRACE(s.Name + ", R" + std::to_string(react) + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
        auto bearing = [&](const THow& How, reactsrc::TTaken& Source) {
          TBeam* c = Carrying(s, react, How, Source);
          // The carrying beam's own loads away: its bearing takes the reaction alone.
          const auto b =
              BearingTaking("#" + std::to_string(c ? c->Id() - 1 : 0) + "R" + std::to_string(react));
          EXPECT_TRUE(b->OK()) << b->Data.AddLoadDeadXP[1];
          return reactsrc::TTaken{b->GreatestLoad[1], b->LeastLoad[1]};
        };
        reactsrc::TTaken source;
        const reactsrc::TTaken t = bearing({}, source);
        EXPECT_NEAR(t.Greatest, source.Greatest, reactsrc::Tolerance(source.Greatest));
        EXPECT_NEAR(t.Least, source.Least, reactsrc::Tolerance(source.Least));
        for (const THow& how : {THow{true}, THow{false, true}}) {
          SCOPED_TRACE(how.Reversed ? "loads reversed" : "an item before");
          reactsrc::TTaken other;
          const reactsrc::TTaken u = bearing(how, other);
          EXPECT_NEAR(u.Greatest, t.Greatest, reactsrc::Tolerance(t.Greatest));
          EXPECT_NEAR(u.Least, t.Least, reactsrc::Tolerance(t.Least));
        }
      }
  }
  ProjectInfo.UseEq = ueq610;
}

// A bearing taking a beam's reaction takes it under the combination that
// gives it. Source: 4 m span, G 10 + QA 5 kN/m (psi0 0.7): R1 is G 20, QA 10.
//   6.10a: 1.35 x 20 + 1.05 x 10 = 37.5;  6.10b: 1.24875 x 20 + 1.5 x 10 =
//   24.975 + 15 = 39.975 kN, which the source prints. Refactored at 6.10
//   (1.35 x 20 + 1.5 x 10 = 42.0) it was more than the source's own.
//   Least: 1.0 x 20 = 20.0 kN.
TEST_F(ReactionsTaken, ABearingTakesABeamsReactionUnderTheEquationThatGivesIt) {
  ProjectInfo.UseEq = ueq610ab;
  ItemListInstance().ZapItems();
  TBeam* src =
      AddBeam(4, "Source", {beamtest::Rec('U', duDead, "G", "10"), beamtest::Rec('U', duQA, "QA", "5")});
  src->RecalcAndRefresh();
  EXPECT_NEAR(src->Loads().R1FactMax(), 39.975, 0.005);
  const auto bearing = BearingTaking("#" + std::to_string(src->Id()) + "R1");
  const TBearings& b = *bearing;
  EXPECT_TRUE(b.OK());
  EXPECT_NEAR(b.GreatestLoad[1], 39.975, 0.005);
  EXPECT_NEAR(b.LeastLoad[1], 20.0, 0.005);
  bool said = false;
  for (const std::string& l : b.PrintLines.Lines())
    said =
        said || (l.find("Factored additional load = ") != std::string::npos &&
                 l.find("greatest design reaction at R1, permanent + variable, 6.10b)") != std::string::npos);
  EXPECT_TRUE(said) << testing::PrintToString(b.PrintLines.Lines());
  ProjectInfo.UseEq = ueq610;
}

// Static equilibrium (EN 1990 6.4.1(1)a, UK NA Table NA.A1.2(A): gamma_G,sup
// 1.10, gamma_G,inf 0.90, gamma_Q 1.5). Span 4 m with a 2 m cantilever beyond
// R2, G 1 kN/m throughout, QA 1.72 kN/m on the cantilever. Moments about R2:
// the span's G 4 kN at 2 m (8 kNm), the cantilever's G 2 kN at 1 m (2 kNm),
// QA 3.44 kN at 1 m (3.44 kNm).
//   Set B (6.10), least R1 = (1.0 x 8 - 1.35 x 2 - 1.5 x 3.44)/4 = +0.035 kN.
//   Set A (EQU), R1 = (0.90 x 8 - 1.10 x 2 - 1.5 x 3.44)/4 = -0.040 kN: R1 lifts.
// Without the QA both hold R1 down: nothing is said.
TEST_F(ReactionsTaken, ABearingSaysWhereStaticEquilibriumLiftsItsSupport) {
  for (bool loaded : {true, false}) {
    SCOPED_TRACE(loaded ? "QA on the cantilever" : "G alone");
    ItemListInstance().ZapItems();
    TBeam* b = AddBeam(4, "Cantilever", {beamtest::Rec('R', duDead, "Own", "1", "0", "", "6")});
    if (loaded) b->Loads().AddLoad(beamtest::Rec('R', duQA, "Store", "1.72", "4", "", "6"));
    b->SetEdited(true);
    b->RecalcAndRefresh();
    TBearings bearings(btSteel, b->Id());
    bearings.Redo();
    EXPECT_NEAR(bearings.MinReact[1], loaded ? 0.035 : 1.325, 1e-4);
    bool said = false;
    for (const std::string& l : bearings.PrintLines.Lines()) {
      if (l.find("Static equilibrium (EQU) at R1: the least reaction is -0.04 kN") != std::string::npos)
        said = true;
      EXPECT_EQ(l.find("Uplift at R1"), std::string::npos) << l;
      EXPECT_EQ(l.find("EQU) at R2"), std::string::npos) << l;
    }
    EXPECT_EQ(said, loaded);
  }
}

}  // namespace
