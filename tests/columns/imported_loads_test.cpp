// Items imported from another project without the items they bring loads
// forward from: each such load keeps the value its source gave, in its parts,
// as loads of its own marked as no longer linked; a load whose source gives no
// value is marked missing and refuses its item, and an item that takes the
// reaction of a refused column is refused with it, never designed on what is
// left.
//
// The other project, under EN 1990 6.10 (gamma_G 1.35, gamma_Q 1.5; a
// variable load that relieves taken as 0):
//   1 "Ridge", loads-only beam, 4.8 m: G 2.0, snow (QS) 1.5 and wind (QW)
//     -2.5 kN/m: R1 = wL/2 = G 4.8, QS 3.6 kN pressing, QW -6.0 kN lifting.
//   2 "Post", C24 100 x 100 post 2.4 m: its own G 1.0 kN and R1 of item 1:
//     G 5.8, QS 3.6, QW -6.0 kN handed on.
//   3 "Opening", loads-only beam, 4.0 m: G 5.0 kN/m and R1 of item 2 at 1.5 m:
//     design R1 = 1.35 x 5.0 x 4/2 + (1.35 x 5.8 + 1.5 x 3.6) x 2.5/4
//               = 13.5 + 13.23 x 0.625 = 21.769 kN.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "columns/timber_post.h"
#include "model/import_items.h"
#include "model/item_list.h"
#include "post_test_support.h"

namespace {

using beamtest::Rec;

class ImportedLoads : public posttest::PostFixture {
protected:
  void SetUp() override {
    PostFixture::SetUp();
    ProjectInfo.UseEq = ueq610;
  }

  static TColumnLoadRec ColLoad(const std::string& Name, TLoadDur Dur, const std::string& Text) {
    TColumnLoadRec r;
    r.ActsAt = 'A';
    r.Dur = Dur;
    r.LdName = Name;
    r.LoadXP = Text;
    return r;
  }

  // The other project above, saved; the ridge's dead load reads RidgeG.
  std::string WriteOtherProject(const std::string& RidgeG = "2.0") {
    AddBeam(
        4.8f, "Ridge",
        {Rec('U', duDead, "Roof", RidgeG), Rec('U', duQS, "Snow", "1.5"), Rec('U', duQW, "Wind", "-2.5")});
    TJxTimberPost* p = Post("100", "100", "C24", 2.4f);
    p->Loads.SetLocation("Post");
    p->Loads.AddLoad()->SetslData(ColLoad("Own", duDead, "1.0"));
    p->Loads.AddLoad()->SetslData(ColLoad("From ridge", duDead, "#1R1"));
    AddBeam(4, "Opening", {Rec('U', duDead, "Wall", "5.0"), Rec('P', duDead, "From post", "#2R1", "1.5")});
    const std::string fn = home.root + "/house.zvb";
    EXPECT_TRUE(ItemListInstance().SaveFile(fn));
    ItemListInstance().ZapItems();
    // The project imported into, with an item of its own.
    AddBeam(3, "Here", {Rec('U', duDead, "Roof", "1")});
    return fn;
  }

  static TImportResult Import(const std::string& fn, const std::vector<int>& Positions) {
    TImportFile f;
    EXPECT_TRUE(ReadImportFile(fn, f));
    std::vector<std::string> texts;
    for (int k : Positions) texts.push_back(f.Entries[static_cast<std::size_t>(k - 1)].Text());
    return ImportItems(fn, texts);
  }

  // The loads of a post as name, category and value text.
  static std::vector<std::string> PostLoads(TJxTimberPost* p) {
    std::vector<std::string> out;
    for (int i = 0; i < p->Loads.Count(); ++i) {
      const TColumnLoadRec& r = p->Loads.Items(i)->slData();
      out.push_back(r.LdName + " " + LoadDurCodes[r.Dur] + " " + r.LoadXP);
    }
    return out;
  }
  static std::vector<std::string> BeamLoads(TBeam* b) {
    std::vector<std::string> out;
    const TBeamLoadList& L = b->Loads();
    for (int i = 0; i < L.Count(); ++i)
      out.push_back(L.GetLoadName(i) + " " + LoadDurCodes[L.GetLoadDur(i)] + " " + L.GetLoad1XP(i) + " at " +
                    L.GetLoadFromXP(i));
    return out;
  }
  static std::string Joined(const std::vector<std::string>& Lines) {
    std::string s;
    for (const std::string& l : Lines) s += l + "\n";
    return s;
  }
};

TEST_F(ImportedLoads, APostImportedWithoutItsSourceKeepsTheReactionInItsPartsAndTheBeamTakesIt) {
  const std::string fn = WriteOtherProject();
  const TImportResult r = Import(fn, {2, 3});
  ASSERT_EQ(r.Added.size(), 2u);
  // Nothing of the ridge stays in this project.
  ASSERT_EQ(ItemListInstance().Count(), 3);
  auto* post = dynamic_cast<TJxTimberPost*>(r.Added[0]);
  auto* beam = dynamic_cast<TBeam*>(r.Added[1]);
  ASSERT_TRUE(post && beam);
  EXPECT_EQ(post->Id(), 2);
  EXPECT_EQ(beam->Id(), 3);
  EXPECT_EQ(PostLoads(post),
            (std::vector<std::string>{"Own G 1.0", "From ridge (unlinked) G 4.80",
                                      "From ridge (unlinked) QS 3.60", "From ridge (unlinked) QW -6.00"}));
  EXPECT_FALSE(post->UsesId(1));
  ASSERT_EQ(r.Kept.size(), 1u) << Joined(r.Kept);
  EXPECT_NE(r.Kept[0].find("load \"From ridge\" (#1R1) brought forward from item 1, which was not imported"),
            std::string::npos)
      << r.Kept[0];
  EXPECT_NE(r.Kept[0].find("G 4.80 kN, QS 3.60 kN, QW -6.00 kN"), std::string::npos) << r.Kept[0];
  EXPECT_TRUE(r.Broken.empty()) << Joined(r.Broken);

  // The post is checked on what it carried: N_Ed = 1.35 x 5.8 + 1.5 x 3.6 = 13.23 kN.
  EXPECT_TRUE(post->Calc(true));
  EXPECT_NEAR(post->TotLoad, 13.23, 1e-3);
  EXPECT_TRUE(Holds(post->PrintLines, "From ridge (unlinked)"));
  // The beam still takes the post's reaction, through its new number.
  EXPECT_TRUE(beam->UsesId(2));
  beam->RecalcAndRefresh();
  EXPECT_NEAR(beam->GetR1FactMax(), 21.769, 1e-3);
}

TEST_F(ImportedLoads, ABeamImportedAloneKeepsWhatThePostGaveItThroughTheRidge) {
  const std::string fn = WriteOtherProject();
  const TImportResult r = Import(fn, {3});
  ASSERT_EQ(r.Added.size(), 1u);
  ASSERT_EQ(ItemListInstance().Count(), 2);
  auto* beam = dynamic_cast<TBeam*>(r.Added[0]);
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->Id(), 2);
  EXPECT_EQ(BeamLoads(beam),
            (std::vector<std::string>{"Wall G 5.0 at 0", "From post (unlinked) G 5.80 at 1.5",
                                      "From post (unlinked) QS 3.60 at 1.5",
                                      "From post (unlinked) QW -6.00 at 1.5"}));
  EXPECT_FALSE(beam->UsesId(1));
  ASSERT_EQ(r.Kept.size(), 1u) << Joined(r.Kept);
  EXPECT_TRUE(r.Broken.empty()) << Joined(r.Broken);
  beam->RecalcAndRefresh();
  EXPECT_NEAR(beam->GetR1FactMax(), 21.769, 1e-3);
  EXPECT_TRUE(beam->Loads().UnreadReasons().empty());
  EXPECT_TRUE(Holds(beam->DispLines, "From post (unlinked)"));

  // Saved and read again, it carries the same.
  const std::string again = home.root + "/after.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(again));
  ItemListInstance().ZapItems();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(again));
  auto* read = dynamic_cast<TBeam*>(ItemListInstance().Items(1));
  ASSERT_NE(read, nullptr);
  read->RecalcAndRefresh();
  EXPECT_NEAR(read->GetR1FactMax(), 21.769, 1e-3);
}

// The ridge's dead load cannot be read: it is refused, and so gives the post
// nothing to keep. The post is refused for the load it lost, and the beam
// that takes the post's reaction is refused with it, never designed on the
// post's own 1.0 kN.
TEST_F(ImportedLoads, ALoadWhoseSourceIsRefusedIsMarkedMissingAndRefusesItsUsersWithTheReason) {
  const std::string fn = WriteOtherProject("abc");
  const TImportResult r = Import(fn, {2, 3});
  ASSERT_EQ(r.Added.size(), 2u);
  ASSERT_EQ(ItemListInstance().Count(), 3);
  auto* post = dynamic_cast<TJxTimberPost*>(r.Added[0]);
  auto* beam = dynamic_cast<TBeam*>(r.Added[1]);
  ASSERT_TRUE(post && beam);
  EXPECT_TRUE(r.Kept.empty()) << Joined(r.Kept);
  ASSERT_EQ(r.Broken.size(), 1u) << Joined(r.Broken);
  EXPECT_NE(r.Broken[0].find(
                "has no value to keep (it is refused: Load \"Roof\": the value \"abc\" cannot be read"),
            std::string::npos)
      << r.Broken[0];
  EXPECT_FALSE(post->UsesId(1));
  EXPECT_FALSE(post->Calc(true));
  EXPECT_TRUE(post->Loads.HasUnresolvedLoads());
  beam->RecalcAndRefresh();
  const std::vector<std::string> why = beam->Loads().UnreadReasons();
  ASSERT_EQ(why.size(), 1u);
  EXPECT_NE(why[0].find("item 2 is refused (load \"From ridge\": brought-forward load ?#"), std::string::npos)
      << why[0];
  EXPECT_TRUE(Holds(beam->DispLines, "the beam is not worked out"));
}

// In one project: a post whose load lost its source hands on no reaction; the
// beam that takes it is refused, not designed on the post's own 1.0 kN
// (1.35 x 1.0 x 2.5/4 = 0.84 kN at R1 beside the wall's 13.5 kN).
TEST_F(ImportedLoads, ABeamTakingAPostWithALoadOfNoValueIsRefusedWithIt) {
  TJxTimberPost* p = Post("100", "100", "C24", 2.4f);
  p->Loads.AddLoad()->SetslData(ColLoad("Own", duDead, "1.0"));
  p->Loads.AddLoad()->SetslData(ColLoad("From ridge", duDead, "?#5R1"));
  TBeam* b =
      AddBeam(4, "Opening", {Rec('U', duDead, "Wall", "5.0"), Rec('P', duDead, "From post", "#1R1", "1.5")});
  b->RecalcAndRefresh();
  const std::vector<std::string> why = b->Loads().UnreadReasons();
  ASSERT_EQ(why.size(), 1u);
  EXPECT_NE(why[0].find("brought-forward load #1R1: item 1 is refused (load \"From ridge\": brought-forward "
                        "load ?#5R1 is missing its source)"),
            std::string::npos)
      << why[0];
  EXPECT_TRUE(Holds(b->DispLines, "the beam is not worked out"));
}

}  // namespace
