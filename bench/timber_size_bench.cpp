// Sizing a timber beam from the standard depths and widths: the search walks
// the candidates with quiet checks and ends with one full check. Each
// iteration also runs, on the same beam, the two baselines:
//   - the bare analysis: the load list worked out afresh, as the beam does
//     before its design is sized;
//   - the search as it was before: every candidate's quiet check working out
//     the permanent-only actions again (each check run on its own).
// The counters "x bare analysis" and "x per-candidate" are the search's time
// over each baseline's, measured in the same process.
//
//   <build>/bench/timber_size_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "beam/beam.h"
#include "beam/beam_queries.h"
#include "bench_support.h"
#include "core/main_form_bus.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/item_queries.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/timber_grades.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_beam_data.h"
#include "timberrc/timber_beam_part.h"

namespace {

using benchsupport::CpuClock;
using benchsupport::QuietInteraction;
using benchsupport::Rec;

const char* const Depths = "?,100,125,150,175,200,225,250,275,300";
const char* const Widths = "?,38,47,50,63,75,100";

struct TimberWorld {
  QuietInteraction quiet;
  platform::MessageTarget main;
  TimberWorld() {
    platform::InstallInteraction(&quiet);
    ResetSettings();
    FreeTimberGrades();
    RecreateDefaultTimberBeamData();
    RegisterBeamItems();
    RegisterTimberBeamDesign();
    RegisterItemQueries(main);
    RegisterBeamQueries(main);
    RegisterTimberBeamQueries(main);
    SetMainForm(&main);
    ResetItemListState();
    SetSettingStr(cfgTimberDepths, Depths);
    SetSettingStr(cfgTimberWidths, Widths);
  }
  TimberWorld(const TimberWorld&) = delete;
  TimberWorld& operator=(const TimberWorld&) = delete;
  ~TimberWorld() {
    ResetItemListState();
    SetMainForm(nullptr);
    UnregisterTimberBeamDesign();
    UnregisterBeamItems();
    FreeTimberGrades();
    platform::ClearMessageQueue();
    platform::InstallInteraction(nullptr);
  }

  // A 4.2 m C24 floor beam with a point load, analysed once.
  static TBeam* Beam() {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whTimBeam));
    b->SetLocation("Bench");
    b->SetAutoOW(false);
    b->Loads().SetSpan(4.2f);
    b->Loads().AddLoad(Rec('U', duDead, "0.6"));
    b->Loads().AddLoad(Rec('U', duQA, "1.0"));
    b->Loads().AddLoad(Rec('P', duDead, "1.2", "1.6"));
    TFlitchBeam* d = TimberDesignOf(b->TimBeam());
    d->Data.SetGrade("C24");
    d->Data.LiveLoadDur = tldMed;
    d->Data.Wet = TimSC1;
    d->Data.SpanMaxDefXP = "L/250";
    b->SetEdited(true);
    b->RecalcAndRefresh();
    return b;
  }
};

// The search as it ran before, one quiet check per candidate on its own
// (each works out the permanent actions), then the full check.
void EveryCandidateOnItsOwn(TFlitchBeam& D, bool Width) {
  std::string list = Width ? Widths : Depths;
  std::string entry;
  while (!list.empty()) {
    entry = Trim(CutField(list, ','));
    if (entry == "?") continue;
    (Width ? D.B : D.D) = StrToFloatLoose(entry);
    if (list.empty() || D.Calc(false)) break;
  }
  D.Calc(true);
}

void SizeSearch(benchmark::State& state) {
  const bool width = state.range(0) == 1;
  TimberWorld w;
  TBeam* b = TimberWorld::Beam();
  TFlitchBeam* d = TimberDesignOf(b->TimBeam());
  TBeamLoadList& loads = b->Loads();
  CpuClock::duration search{}, bare{}, before{};
  std::string chosen;
  for (auto _ : state) {
    const auto t0 = CpuClock::now();
    d->Data.bXP = width ? "?" : "75";
    d->Data.dXP = width ? "225" : "?";
    d->SetEdited(true);
    d->AutoSelect();
    const auto t1 = CpuClock::now();
    loads.MarkAllChanged();
    loads.ResetFields();
    loads.RedoAll();
    benchmark::DoNotOptimize(loads.SpanMaxBM());
    const auto t2 = CpuClock::now();
    EveryCandidateOnItsOwn(*d, width);
    const auto t3 = CpuClock::now();
    search += t1 - t0;
    bare += t2 - t1;
    before += t3 - t2;
  }
  auto s = [](CpuClock::duration D) { return std::chrono::duration<double>(D).count(); };
  const double n = static_cast<double>(state.iterations());
  d->Data.bXP = width ? "?" : "75";
  d->Data.dXP = width ? "225" : "?";
  d->AutoSelect();
  state.SetLabel(std::string(width ? "width" : "depth") + ": " + d->Name());
  state.counters["search us"] = s(search) * 1e6 / n;
  state.counters["x bare analysis"] = s(search) / s(bare);
  state.counters["x per-candidate"] = s(search) / s(before);
}
BENCHMARK(SizeSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
