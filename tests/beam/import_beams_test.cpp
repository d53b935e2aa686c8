// Beams imported from another project keep the loads they bring forward from
// each other; a load brought from a beam left behind keeps the value it gave,
// and a reference to an item the other file lacks is marked, never moved on to
// whatever item has that number here.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "beam/beam_test_support.h"
#include "model/import_items.h"

namespace {

using namespace beamtest;

class ImportBeamsTest : public BeamFixture {
protected:
  // B1 carries a slab; B2 brings forward B1's right reaction; B3 B2's left.
  std::string WriteOtherProject() {
    AddBeam(6, "B1", {Rec('U', duDead, "Slab", "5")});
    AddBeam(4, "B2", {Rec('P', duDead, "From B1", "#1R2", "2")});
    AddBeam(3, "B3", {Rec('P', duDead, "From B2", "#2R1", "1")});
    for (int i = 0; i < ItemListInstance().Count(); ++i)
      dynamic_cast<TBeam*>(ItemListInstance().Items(i))->RecalcAndRefresh();
    const std::string fn = home.root + "/other.zvb";
    EXPECT_TRUE(ItemListInstance().SaveFile(fn));
    ItemListInstance().ZapItems();
    return fn;
  }
  static std::vector<std::string> Entries(const std::string& fn) {
    TImportFile f;
    EXPECT_TRUE(ReadImportFile(fn, f));
    std::vector<std::string> texts;
    for (const TImportEntry& e : f.Entries) texts.push_back(e.Text());
    return texts;
  }
};

TEST_F(ImportBeamsTest, TwoBeamsImportedTogetherKeepTheirLink) {
  const std::string fn = WriteOtherProject();
  AddBeam(5, "Here 1", {});
  AddBeam(5, "Here 2", {});
  const std::vector<std::string> e = Entries(fn);
  ASSERT_EQ(e.size(), 3u);
  const TImportResult r = ImportItems(fn, {e[0], e[1]});
  ASSERT_EQ(r.Added.size(), 2u);
  EXPECT_TRUE(r.Broken.empty());
  auto* b1 = dynamic_cast<TBeam*>(r.Added[0]);
  auto* b2 = dynamic_cast<TBeam*>(r.Added[1]);
  ASSERT_TRUE(b1 && b2);
  EXPECT_EQ(b1->Id(), 3);
  EXPECT_EQ(b2->Id(), 4);
  EXPECT_EQ(b2->Loads().GetLoad1XP(0), "#3R2");
  EXPECT_TRUE(b2->UsesId(3));
  EXPECT_FALSE(b2->UsesId(1));
}

// B3 brings forward R1 of B2, left behind, which brings forward R2 of B1:
// B3 keeps what B2 gave it, as a load of its own that names no item here.
//   B1: R2 = 5 x 6/2 = 15 kN permanent, at B2's mid-span;
//   B2: R1 = 15 x 2/4 = 7.5 kN permanent, at 1 m on B3.
TEST_F(ImportBeamsTest, ALoadFromABeamLeftBehindKeepsItsValueAndLosesItsLink) {
  const std::string fn = WriteOtherProject();
  AddBeam(5, "Here 1", {});
  AddBeam(5, "Here 2", {});
  const std::vector<std::string> e = Entries(fn);
  const TImportResult r = ImportItems(fn, {e[2]});
  ASSERT_EQ(r.Added.size(), 1u);
  // The beams read for their reactions are gone again.
  ASSERT_EQ(ItemListInstance().Count(), 3);
  auto* b3 = dynamic_cast<TBeam*>(r.Added[0]);
  ASSERT_NE(b3, nullptr);
  EXPECT_EQ(b3->Id(), 3);
  const TBeamLoadList& L = b3->Loads();
  ASSERT_EQ(L.Count(), 1);
  EXPECT_EQ(L.GetLoadName(0), "From B2 (unlinked)");
  EXPECT_EQ(L.GetLoad1XP(0), "7.50");
  EXPECT_EQ(L.GetLoadDur(0), duDead);
  EXPECT_EQ(L.GetLoadFromXP(0), "1");
  EXPECT_FALSE(b3->UsesId(2));  // not "Here 2"
  EXPECT_TRUE(r.Broken.empty());
  ASSERT_EQ(r.Kept.size(), 1u);
  EXPECT_NE(
      r.Kept[0].find("Item 3 (item 3 of the other project): load \"From B2\" (#2R1) brought forward from "
                     "item 2, which was not imported, keeps the values it gave (G 7.50 kN)"),
      std::string::npos)
      << r.Kept[0];
}

// A reference to an item the other file does not hold gives nothing to keep:
// it is marked invalid and told, never moved on to the item of that number here.
TEST_F(ImportBeamsTest, ALinkToAnItemTheOtherFileLacksIsMarkedInvalid) {
  const std::string saved = WriteOtherProject();
  std::string text;
  {
    std::ifstream in(saved);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto at = text.find("#2R1");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 4, "#9R1");
  const std::string fn = home.root + "/lacking.zvb";
  std::ofstream(fn) << text;
  for (int k = 1; k <= 9; ++k) AddBeam(5, "Here " + std::to_string(k), {});
  const std::vector<std::string> e = Entries(fn);
  const TImportResult r = ImportItems(fn, {e[2]});
  ASSERT_EQ(r.Added.size(), 1u);
  auto* b3 = dynamic_cast<TBeam*>(r.Added[0]);
  ASSERT_NE(b3, nullptr);
  EXPECT_EQ(b3->Id(), 10);
  EXPECT_NE(b3->Loads().GetLoad1XP(0).find("#?R1"), std::string::npos) << b3->Loads().GetLoad1XP(0);
  EXPECT_FALSE(b3->UsesId(9));
  EXPECT_TRUE(r.Kept.empty());
  ASSERT_EQ(r.Broken.size(), 1u);
  EXPECT_NE(r.Broken[0].find("refers to item 9"), std::string::npos) << r.Broken[0];
  // Missing its source, the load refuses the beam, with no box to correct it.
  ui.boxes.clear();
  ui.corrections.clear();
  b3->RecalcAndRefresh();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(ui.corrections.empty());
  const std::vector<std::string> why = b3->Loads().UnreadReasons();
  ASSERT_EQ(why.size(), 1u);
  EXPECT_NE(why[0].find("is missing its source"), std::string::npos) << why[0];
}

}  // namespace
