// A project of beams through the project file and the QA file, under both
// decimal separators.

#include <fstream>
#include <string>
#include <vector>

#include "beam/beam_test_support.h"
#include "core/str_utils.h"
#include "model/kq_xml.h"
#include "model/qa_file.h"
#include "platform/locale.h"
#include "support/project_files.h"
#include "support/qa_fields.h"

namespace {

using namespace beamtest;

class BeamFileTest : public BeamFixture {
protected:
  // A number text as the user types it, in the local format.
  static std::string Num(const std::string& Dotted) {
    return ReplaceChar('.', platform::Locale().DecimalSeparator, Dotted);
  }

  // Every load kind, both cantilevers, a cantilever alone and a load brought
  // forward.
  void BuildProject() {
    AddBeam(6, "Floor, grid 1",
            {Rec('O', duDead, "Own weight", Num("0.5"), "0", "", "L"), Rec('U', duDead, "Slab", "5"),
             Rec('U', duQA, "Floor", Num("1.5"))});
    AddBeam(5, "Roof",
            {Rec('R', duDead, "Tank", "2", "1", "", "3"), Rec('V', duQS, "Drift", "0", "0", "3", "5"),
             Rec('P', duQB, "Post", Num("12.5"), Num("2.5"))});
    AddBeam(4, "Balcony",
            {Rec('R', duDead, "Left", "3", Num("-1.2"), "", "0"), Rec('U', duDead, "Span", "2"),
             Rec('R', duQA, "Right", Num("1.5"), "4", "", Num("5.5")),
             Rec('P', duDead, "Edge", "2", Num("5.5"))});
    AddBeam(0, "Canopy",
            {Rec('R', duDead, "Glass", Num("0.8"), "0", "", Num("2.5")),
             Rec('P', duQW, "Tip", Num("1.2"), Num("2.5"))});
    AddBeam(7.2f, "Transfer",
            {Rec('P', duDead, "From B1", "#1R2", Num("3.6")), Rec('P', duDead, "From B2", "#2R1", "2")});
    for (int i = 0; i < ItemListInstance().Count(); ++i)
      dynamic_cast<TBeam*>(ItemListInstance().Items(i))->RecalcAndRefresh();
  }

  void ReadBack(const std::string& fn) { testenv::ReadProjectBack(fn); }
};

TEST_F(BeamFileTest, SaveAndReadGiveTheSameProjectUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    ProjectInfo.Started = "4 Mar 2024 by AB";
    BuildProject();
    TItemList& list = ItemListInstance();
    // What each beam answers before the round trip.
    std::vector<float> before;
    for (int i = 1; i <= list.Count(); ++i)
      for (unsigned m : {WM_APP_GETR1, WM_APP_GETR2, WM_APP_GETR1DEAD, WM_APP_GETR2LIVE})
        before.push_back(SendToMainFormGetFloat(m, i));
    const std::string a = home.root + "/a.zvb", b = home.root + "/b.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(a));
    ReadBack(a);
    ASSERT_EQ(list.Count(), 5);
    ASSERT_TRUE(list.SaveFileAsXML(b));
    TKqXML da, db;
    testenv::ExpectSameProjectFiles(a, b, da, db);
    // The element of the first beam as written: numbers in the file format.
    const TXmlNode first = da.Root().NodeByName("ITEM_1");
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first.ReadAttributeString("ItemType"), "Beam");
    EXPECT_EQ(first.ReadAttributeString("Span"), "6.000");
    EXPECT_EQ(first.ReadAttributeString("Location"), "Floor, grid 1");
    EXPECT_EQ(first.ReadAttributeString("Steel"), "N");
    std::vector<float> after;
    for (int i = 1; i <= list.Count(); ++i)
      for (unsigned m : {WM_APP_GETR1, WM_APP_GETR2, WM_APP_GETR1DEAD, WM_APP_GETR2LIVE})
        after.push_back(SendToMainFormGetFloat(m, i));
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t k = 0; k < before.size(); ++k) {
      if (std::isnan(before[k])) {
        EXPECT_TRUE(std::isnan(after[k])) << k;
        continue;
      }
      EXPECT_EQ(before[k], after[k]) << k;
    }
    // Kinds, spans and cantilevers of each beam.
    auto* canopy = dynamic_cast<TBeam*>(list.Items(3));
    ASSERT_NE(canopy, nullptr);
    EXPECT_TRUE(canopy->Loads().IsCantOnly());
    auto* balcony = dynamic_cast<TBeam*>(list.Items(2));
    EXPECT_TRUE(balcony->Loads().IsLHCantBeam());
    EXPECT_TRUE(balcony->Loads().IsRHCantBeam());
    EXPECT_EQ(balcony->Loads().Count(), 4);
  }
}

// Opening leaves each beam's loads to be worked out on first use: what the
// list derives (cantilever lengths, point loads, brought-forward children,
// reactions) is there whichever of it is asked for first.
TEST_F(BeamFileTest, AnOpenedBeamsLoadsAreWorkedOutWhenFirstAskedFor) {
  ResetItemListState();
  BuildProject();
  TItemList& list = ItemListInstance();
  const float transferR1 = dynamic_cast<TBeam*>(list.Items(4))->Loads().R1UnfAllLoads();
  const std::string fn = home.root + "/first_use.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  ReadBack(fn);
  ASSERT_EQ(list.Count(), 5);
  // The balcony's loads reach 1.2 m left of R1 and 5.5 - 4 = 1.5 m right of R2.
  TBeamLoadList& balcony = dynamic_cast<TBeam*>(list.Items(2))->Loads();
  EXPECT_NEAR(balcony.LHCantLen(), 1.2f, 1e-6f);
  EXPECT_NEAR(balcony.RHCantLen(), 1.5f, 1e-6f);
  TBeamLoadList& transfer = dynamic_cast<TBeam*>(list.Items(4))->Loads();
  EXPECT_EQ(transfer.PLCount(), 2);
  ASSERT_NE(transfer.GetLoad(0), nullptr);
  EXPECT_TRUE(transfer.GetLoad(0)->HasChildList());
  EXPECT_EQ(transfer.R1UnfAllLoads(), transferR1);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BeamFileTest, TheQAFileReadsBackAsNumbersUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    BuildProject();
    const std::string fn = home.root + "/qa" + (sep == '.' ? "dot" : "comma") + ".zvb";
    ItemListInstance().MakeQAFile(fn);
    std::ifstream in(QAFileName(fn));
    ASSERT_TRUE(in.good());
    std::string line;
    int numbers = 0;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line.rfind("0001,", 0) == 0) continue;
      // Read as a spreadsheet reads it: a quoted description is one field.
      const std::vector<std::string> fields = SplitQALine(line);
      ASSERT_EQ(fields.size(), 3u) << line;
      const std::string key = fields[1];
      std::string value = fields[2];
      if (key.find("ItemType") != std::string::npos || key.find("desc") != std::string::npos) continue;
      // "max BM" values carry their position after " at ".
      const auto at = value.find(" at ");
      for (const std::string& v :
           {value.substr(0, at), at == std::string::npos ? "0" : value.substr(at + 4)}) {
        std::size_t used = 0;
        (void)std::stod(v, &used);
        EXPECT_EQ(used, v.size()) << line;
        ++numbers;
      }
    }
    EXPECT_GT(numbers, 60);
  }
}

}  // namespace
