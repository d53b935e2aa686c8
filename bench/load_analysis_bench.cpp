// The full analysis of one beam: 20 loads of mixed kinds (uniform, part-length,
// varying and point loads, some on a cantilever) re-derived, with every span
// maximum, reaction, cantilever root value and deflection the beam asks for.
// It runs after every edit of a beam, so it should stay well under 1 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "loads/load_list.h"
#include "model/item_kinds.h"
#include "platform/user_interaction.h"

namespace {

class QuietInteraction : public platform::UserInteraction {
public:
  int ShowBox(const platform::BoxRequest&) override { return platform::mrOk; }
  void ShowFlash(const std::string&, const std::string&, int) override {}
  std::vector<std::string> FileDialog(const platform::FileDialogRequest&) override { return {}; }
};

TBeamLoadRec Rec(char Letter, TLoadDur Dur, const std::string& Ld1, const std::string& From = "",
                 const std::string& Ld2 = "", const std::string& Thru = "") {
  TBeamLoadRec r;
  r.TypChr = Letter;
  r.Dur = Dur;
  r.LdName = std::string(1, Letter);
  r.Ld1XP = Ld1;
  r.FromXP = From;
  r.Ld2XP = Ld2;
  r.ThruXP = Thru;
  return r;
}

// 7.2 m span with a 1 m LH and a 0.8 m RH cantilever.
void FillBeam(TBeamLoadList& List) {
  List.SetSpan(7.2f);
  for (int i = 0; i < 4; ++i) {
    const std::string a = std::to_string(0.5 + i), b = std::to_string(2.5 + i);
    List.AddLoad(Rec('U', i % 2 ? duQA : duDead, "2.5"));
    List.AddLoad(Rec('R', duQB, "3", a, "", b));
    List.AddLoad(Rec('V', duDead, "1", std::to_string(-1 + 0.5 * i), "4", std::to_string(4 + i)));
    List.AddLoad(Rec('P', duQS, "12", std::to_string(0.9 + 1.7 * i)));
    List.AddLoad(Rec('P', i % 2 ? duQA : duDead, "5", std::to_string(7.25 + 0.25 * (i % 3))));
  }
}

void AskEverything(TBeamLoadList& List) {
  List.RedoAll();  // span maxima, shear records and deflection texts
  for (TEquation eq : {eqNoFactor, eqNoFactorAllLoads, eq610, eq610a, eq610b}) {
    benchmark::DoNotOptimize(List.GetReactR1(eq));
    benchmark::DoNotOptimize(List.GetReactR2(eq));
    benchmark::DoNotOptimize(List.GetRootBMLHCant(eq));
    benchmark::DoNotOptimize(List.GetRootBMRHCant(eq));
  }
  benchmark::DoNotOptimize(List.R1FactMax());
  benchmark::DoNotOptimize(List.R2FactMin());
  benchmark::DoNotOptimize(List.SpanMaxBM());
  benchmark::DoNotOptimize(List.SFatMaxBM());
  benchmark::DoNotOptimize(List.LHCantMaxBM());
  benchmark::DoNotOptimize(List.RHCantMaxSF());
  benchmark::DoNotOptimize(List.SpanDefTotal());
  benchmark::DoNotOptimize(List.LHCantDefTotal());
  benchmark::DoNotOptimize(List.RHCantDefTotal());
}

void RunAnalysis(benchmark::State& state, TUseEquation Use) {
  QuietInteraction quiet;
  platform::InstallInteraction(&quiet);
  ResetSettings();
  ResetProjectInfo();
  ProjectInfo.UseEq = Use;
  TBeamLoadList list;
  FillBeam(list);
  for (auto _ : state) {
    list.MarkAllChanged();
    AskEverything(list);
  }
  state.counters["loads"] = list.Count();
  ResetProjectInfo();
  platform::InstallInteraction(nullptr);
}

void BM_AnalyseTwentyLoads610(benchmark::State& state) { RunAnalysis(state, ueq610); }
void BM_AnalyseTwentyLoads610ab(benchmark::State& state) { RunAnalysis(state, ueq610ab); }
BENCHMARK(BM_AnalyseTwentyLoads610)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyseTwentyLoads610ab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
