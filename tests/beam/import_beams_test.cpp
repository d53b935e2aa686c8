// Beams imported from another project keep the loads they bring forward from
// each other; a load brought from a beam left behind is marked, not moved on
// to whatever item has that number here.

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

TEST_F(ImportBeamsTest, ALinkToABeamLeftBehindIsMarkedInvalid) {
  const std::string fn = WriteOtherProject();
  AddBeam(5, "Here 1", {});
  AddBeam(5, "Here 2", {});
  const std::vector<std::string> e = Entries(fn);
  const TImportResult r = ImportItems(fn, {e[2]});
  ASSERT_EQ(r.Added.size(), 1u);
  auto* b3 = dynamic_cast<TBeam*>(r.Added[0]);
  EXPECT_EQ(b3->Id(), 3);
  // Marked invalid, whether or not the load's own check adds its "?" too.
  EXPECT_NE(b3->Loads().GetLoad1XP(0).find("#?R1"), std::string::npos) << b3->Loads().GetLoad1XP(0);
  EXPECT_FALSE(b3->UsesId(2));  // not "Here 2"
  ASSERT_EQ(r.Broken.size(), 1u);
  EXPECT_NE(r.Broken[0].find("refers to item 2"), std::string::npos) << r.Broken[0];
}

}  // namespace
