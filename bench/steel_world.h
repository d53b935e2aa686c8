#pragma once
// The world the steel beam benchmarks run in: the shipped steel data loaded,
// beam items and the steel design registered, the item and beam answers on a
// main-window target, and a user who is never asked anything.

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

}  // namespace benchsupport
