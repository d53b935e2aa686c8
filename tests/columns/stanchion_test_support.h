#pragma once
// Shared fixture of the stanchion tests: the beam fixture's main-window
// stand-in with the shipped steel catalogue, the column items and the column
// and stanchion answers registered.

#include <initializer_list>
#include <string>

#include "beam/beam_test_support.h"
#include "columns/column_queries.h"
#include "columns/columns_registration.h"
#include "columns/stanchion.h"
#include "columns/stanchion_queries.h"
#include "model/item_list.h"
#include "sections/steel_catalogue.h"

namespace coltest {

class StanchionFixture : public beamtest::BeamFixture {
protected:
  void SetUp() override {
    BeamFixture::SetUp();
    ResetSteelCatalogue();
    std::string file = LINTORA_DATA_DIR "/steel_sections.sdf";
    LoadSteelData(file);
    ASSERT_GT(SteelSectionCount(), 100);
    RegisterColumnItems();
    RegisterColumnQueries(main);
    RegisterStanchionQueries(main);
  }
  void TearDown() override {
    ResetItemListState();
    UnregisterStanchionItem();
    ResetSteelCatalogue();
    BeamFixture::TearDown();
  }
  // A stanchion at Location checking Section, with its loads, designed.
  TJxStanchion* Column(const std::string& Section, TStlGrade Grade, float Lm,
                       std::initializer_list<TColumnLoadRec> Loads, const std::string& Location = "Grid B2") {
    auto* c = dynamic_cast<TJxStanchion*>(ItemListInstance().CreateItem(whStlCol));
    EXPECT_NE(c, nullptr);
    c->Loads.SetLocation(Location);
    c->Loads.SetLengthm(Lm);
    for (const TColumnLoadRec& r : Loads) c->Loads.AddLoad()->SetslData(r);
    c->Data.SetStlGrade(Grade);
    c->Data.SetStlSort(soCheck);
    EXPECT_TRUE(c->SetStlSecName(Section));
    c->SetEdited(true);
    c->AutoSelect();
    return c;
  }
};

}  // namespace coltest
