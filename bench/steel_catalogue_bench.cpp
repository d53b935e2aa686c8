// Loading the steel data file the program ships: the whole catalogue is read,
// parsed and linked into its orders once per run, at start-up.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "bench_support.h"
#include "core/settings.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "data"
#endif

namespace {

using benchsupport::QuietInteraction;

// Takes the "Steel data loaded" notice and any box quietly.
void BM_LoadShippedSteelData(benchmark::State& state) {
  QuietInteraction quiet;
  platform::InstallInteraction(&quiet);
  ResetSettings();
  const std::string path = LINTORA_DATA_DIR "/steel_sections.sdf";
  // Each round frees the whole catalogue. The heap keeps the memory, so that
  // the rounds time the load rather than the system taking back and faulting
  // in again the pages that a program's one load would use once.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  for (auto _ : state) {
    ResetSteelCatalogue();
    std::string name = path;
    LoadSteelData(name);
    if (!SteelDataLoaded) {
      state.SkipWithError("the steel data file did not load");
      break;
    }
    benchmark::DoNotOptimize(FirstSection[soWeight]);
  }
  state.counters["sections"] = SteelSectionCount();
  ResetSteelCatalogue();
  platform::InstallInteraction(nullptr);
}
BENCHMARK(BM_LoadShippedSteelData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
