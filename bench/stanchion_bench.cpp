// The steel stanchion: the full check of one column with moments from beams on
// two faces (sheet written), and a selection that walks every UC of the
// shipped steel data (each candidate through the quiet check, the chosen one
// through the full check).

#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "columns/stanchion_check.h"
#include "columns/stanchion_select.h"
#include "core/settings.h"
#include "model/calc_item.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "data"
#endif

namespace {

using benchsupport::QuietInteraction;

class TSheet : public TCalcItem {
public:
  TSheet() : TCalcItem(whStlCol, 1, 0, woUnknown) {}
};

struct ColumnWorld {
  QuietInteraction quiet;
  ColumnWorld() {
    platform::InstallInteraction(&quiet);
    ResetSettings();
    ResetSteelCatalogue();
    std::string name = LINTORA_DATA_DIR "/steel_sections.sdf";
    LoadSteelData(name);
  }
  ~ColumnWorld() {
    ResetSteelCatalogue();
    platform::InstallInteraction(nullptr);
  }
  static TStanchionInput Input(double NEd) {
    TStanchionInput in;
    in.SecIdx = SteelSecIndexByName("254x254x73 UC");
    in.Grade = S355;
    in.Location = "Bench";
    in.Lengthm = 4.2f;
    in.EffLenXPMajor = in.EffLenXPMinor = "1.0L";
    in.LeYm = in.LeZm = 4.2f;
    in.NEd = NEd;
    in.MyEd = 24;
    in.MzEd = 6;
    in.C1 = 1;
    return in;
  }
};

void BM_FullCheck(benchmark::State& state) {
  ColumnWorld w;
  TSheet item;
  TStanchionResult r;
  TStanchionInput in = ColumnWorld::Input(1200);
  for (auto _ : state) benchmark::DoNotOptimize(StanchionCheck(item, in, r, true));
}
BENCHMARK(BM_FullCheck)->Unit(benchmark::kMicrosecond);

// Arg 0: a light load, found early in weight order; arg 1: a moment that no UC
// carries, so the walk checks every UC and ends on the last one tried.
void BM_SelectThroughUCCatalogue(benchmark::State& state) {
  ColumnWorld w;
  TSheet item;
  TStanchionResult r;
  TStanchionInput in = ColumnWorld::Input(600);
  if (state.range(0)) in.MyEd = 5000;
  int tried = 0;
  for (auto _ : state) {
    std::string use = "C";
    const TStanchionSelection sel =
        SelectStanchionSection(soWeight, use, S355, in.NEd, uAdvUse, [&](TStlSection& s) {
          in.SecIdx = s.IdxNo();
          return StanchionCheck(item, in, r, false);
        });
    tried = sel.Tried;
    in.SecIdx = sel.SecIdx;
    benchmark::DoNotOptimize(StanchionCheck(item, in, r, true));
  }
  state.counters["tried"] = tried;
}
BENCHMARK(BM_SelectThroughUCCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
