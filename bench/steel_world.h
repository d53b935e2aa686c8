#pragma once
// The world the steel beam benchmarks run in: the shipped steel data loaded,
// beam items and the steel design registered, the item and beam answers on a
// main-window target, and a user who is never asked anything; and the chained
// steel beams that the project benchmarks open.

#include <string>

#include "beam/beam.h"
#include "beam/beam_queries.h"
#include "bench_support.h"
#include "core/main_form_bus.h"
#include "core/settings.h"
#include "model/item_list.h"
#include "model/item_queries.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "steelbeam/steel_beam.h"
#include "steelbeam/steel_beam_part.h"

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "data"
#endif

namespace benchsupport {

struct SteelWorld {
  QuietInteraction quiet;
  platform::MessageTarget main;
  SteelWorld() {
    platform::InstallInteraction(&quiet);
    ResetSettings();
    ResetSteelCatalogue();
    RecreateDefaultBeamSteelData();
    std::string name = LINTORA_DATA_DIR "/steel_sections.sdf";
    LoadSteelData(name);
    RegisterBeamItems();
    RegisterSteelBeamDesign();
    RegisterItemQueries(main);
    RegisterBeamQueries(main);
    SetMainForm(&main);
    ResetItemListState();
  }
  SteelWorld(const SteelWorld&) = delete;
  SteelWorld& operator=(const SteelWorld&) = delete;
  ~SteelWorld() {
    ResetItemListState();
    SetMainForm(nullptr);
    UnregisterSteelBeamDesign();
    UnregisterBeamItems();
    ResetSteelCatalogue();
    platform::ClearMessageQueue();
    platform::InstallInteraction(nullptr);
  }
};

// Beams 1 to Beams in the item list, in chains of Chain: each after the first
// of its chain brings the R2 of the one before forward as a point load.
inline void AddSteelBeamChains(int Beams, int Chain) {
  for (int i = 1; i <= Beams; ++i) {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
    b->SetLocation("Beam " + std::to_string(i));
    b->Loads().SetSpan(5);
    b->Loads().AddLoad(Rec('U', duDead, "8"));
    b->Loads().AddLoad(Rec('U', duQA, "5"));
    if ((i - 1) % Chain != 0) b->Loads().AddLoad(Rec('P', duDead, "#" + std::to_string(i - 1) + "R2", "2.5"));
    TStlBeam* d = SteelDesignOf(b->StlBeam());
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->SetStlSecName("457x191x67 UB");
    b->RecalcAndRefresh();
  }
}

}  // namespace benchsupport
