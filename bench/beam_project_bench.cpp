// Opening and fully recalculating a project of 500 beams, each bringing the
// previous beam's R2 forward as a point load: the project file is read (every
// beam's loads analysed as it is read, asking its predecessor for its
// reactions), then every beam is marked changed and analysed again with its
// sheet, as after a change to the first beam.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "beam/beam.h"
#include "beam/beam_queries.h"
#include "bench_support.h"
#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "model/item_list.h"
#include "model/item_queries.h"
#include "platform/user_interaction.h"

namespace {

using benchsupport::QuietInteraction;
using benchsupport::Rec;

constexpr int Beams = 500;

std::string MakeProject() {
  const std::string fn = (std::filesystem::temp_directory_path() / "lintora_bench_500_beams.zvb").string();
  ResetItemListState();
  for (int i = 1; i <= Beams; ++i) {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whLdOnlyBeam));
    b->SetLocation("Beam " + std::to_string(i));
    b->Loads().SetSpan(5);
    b->Loads().AddLoad(Rec('U', duDead, "4"));
    b->Loads().AddLoad(Rec('U', duQA, "1.5"));
    if (i > 1) b->Loads().AddLoad(Rec('P', duDead, "#" + std::to_string(i - 1) + "R2", "2.5"));
    b->RecalcAndRefresh();
  }
  ItemListInstance().SaveFileAsXML(fn);
  ResetItemListState();
  return fn;
}

void OpenAndRecalculate500Beams(benchmark::State& state) {
  QuietInteraction quiet;
  platform::InstallInteraction(&quiet);
  ResetSettings();
  RegisterBeamItems();
  platform::MessageTarget main;
  RegisterItemQueries(main);
  RegisterBeamQueries(main);
  SetMainForm(&main);
  const std::string fn = MakeProject();
  float last = 0;
  for (auto _ : state) {
    ResetItemListState();
    ProjectLoading = true;
    ItemListInstance().ReadProjectFile(fn);
    ProjectLoading = false;
    TItemList& list = ItemListInstance();
    list.MarkAllEdited();
    for (int i = 0; i < list.Count(); ++i) dynamic_cast<TBeam*>(list.Items(i))->RecalcAndRefresh();
    last = SendToMainFormGetFloat(WM_APP_GETR2, Beams);
    platform::ClearMessageQueue();
  }
  // Each beam passes half its load on: the reactions settle at a steady value.
  state.counters["last R2 kN"] = last;
  ResetItemListState();
  SetMainForm(nullptr);
  UnregisterBeamItems();
  platform::InstallInteraction(nullptr);
  std::filesystem::remove(fn);
}
BENCHMARK(OpenAndRecalculate500Beams)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
