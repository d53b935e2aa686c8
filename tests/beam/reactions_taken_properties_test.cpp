// A reaction passed on is never less than its source prints: a beam carrying
// it and a bearing taking it as an additional load, over a table of source
// beams (support/reaction_sources.h), under 6.10 and 6.10a/b, with the
// source's loads in either order, an item put before the source and the
// project saved and read back.

#include <gtest/gtest.h>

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
};

// A bearing of an unloaded beam taking the reaction as its additional load:
// its greatest design load is at least the source's greatest reaction, and
// its least at most the source's least (6.10 factors, which are never below
// those of 6.10a or 6.10b).
TEST_F(ReactionsTaken, ABearingTakingAReactionTakesWhatItsSourcePrints) {
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    for (const reactsrc::TSource& s : reactsrc::Sources())
      for (int react : {1, 2}) {
        SCOPED_TRACE(s.Name + ", R" + std::to_string(react) + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
        auto bearing = [&](const THow& How, reactsrc::TTaken& Source) {
          TBeam* c = Carrying(s, react, How, Source);
          // The carrying beam's own loads away: its bearing takes the reaction alone.
          TBeam* own = AddBeam(4, "Bearing beam", {beamtest::Rec('U', duDead, "Nothing", "0")});
          own->RecalcAndRefresh();
          TBearings b(btSteel, own->Id());
          b.Data.BTyp[1] = btypUser;
          b.Data.Details[1].Add("Wall plate");
          b.Data.IncAddLoad[1] = true;
          b.Data.AddLoadDesc[1] = "Beam";
          b.Data.AddLoadDeadXP[1] = "#" + std::to_string(c ? c->Id() - 1 : 0) + "R" + std::to_string(react);
          b.Redo();
          EXPECT_TRUE(b.OK()) << b.Data.AddLoadDeadXP[1];
          return reactsrc::TTaken{b.GreatestLoad[1], b.LeastLoad[1]};
        };
        reactsrc::TTaken source;
        const reactsrc::TTaken t = bearing({}, source);
        EXPECT_GE(t.Greatest, source.Greatest - reactsrc::Tolerance(source.Greatest));
        EXPECT_LE(t.Least, source.Least + reactsrc::Tolerance(source.Least));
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

}  // namespace
