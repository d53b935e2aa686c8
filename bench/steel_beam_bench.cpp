// The steel beam design: the full check of one beam with three lateral-
// torsional buckling segments, and a selection that walks the whole UB
// catalogue of the shipped steel data (each candidate through the quick check,
// the chosen one through the full check).

#include <benchmark/benchmark.h>

#include <string>

#include "beam/beam.h"
#include "bench_support.h"
#include "model/item_list.h"
#include "steel_world.h"
#include "steelbeam/steel_beam_part.h"

namespace {

using benchsupport::Rec;

struct SteelWorld : benchsupport::SteelWorld {
  // A 9 m beam under a slab and a point load, analysed.
  static TBeam* Beam() {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
    b->SetLocation("Bench");
    b->Loads().SetSpan(9);
    b->Loads().AddLoad(Rec('U', duDead, "12"));
    b->Loads().AddLoad(Rec('U', duQB, "9"));
    b->Loads().AddLoad(Rec('P', duDead, "40", "4"));
    return b;
  }
};

void BM_FullCheckThreeSegments(benchmark::State& state) {
  SteelWorld w;
  TBeam* b = SteelWorld::Beam();
  TStlBeam* d = SteelDesignOf(b->StlBeam());
  d->Data.SSort = soCheck;
  d->Data.StlGrade = S355;
  d->Data.RestCond = srcSome;
  d->Data.RestXP[1] = "3";
  d->Data.RestXP[2] = "6";
  d->Data.C1Source = c1Auto;
  d->Data.Exposure = BFIntWeldedMod;
  d->SetStlSecName("533x210x92 UB");
  b->RecalcAndRefresh();
  d->SetupRestraints();
  if (d->SegCount != 3) state.SkipWithError("expected three segments");
  bool ok = false;
  for (auto _ : state) {
    ok = d->Check();
    benchmark::DoNotOptimize(ok);
  }
  state.counters["passes"] = ok ? 1 : 0;
  state.counters["print lines"] = d->PrintLines.Count();
}
BENCHMARK(BM_FullCheckThreeSegments)->Unit(benchmark::kMicrosecond);

// A deflection limit lets almost every UB through the modulus filter and
// fails it in deflection: L/2500 walks the catalogue from the lightest UB to
// the first stiff enough; L/100000 fails every UB, so the walk checks the
// whole catalogue and ends with the last one tried.
void BM_SelectThroughUBCatalogue(benchmark::State& state) {
  const std::string limit = state.range(0) == 0 ? "L/2500" : "L/100000";
  SteelWorld w;
  TBeam* b = SteelWorld::Beam();
  TStlBeam* d = SteelDesignOf(b->StlBeam());
  b->RecalcAndRefresh();
  std::string chosen;
  for (auto _ : state) {
    d->Data.SSort = soWeight;
    d->Data.UseWhat = "B";
    d->Data.MinW = 0;
    d->Data.MaxW = 999;
    d->Data.StlGrade = S275;
    d->Data.RestCond = srcFull;
    d->Data.SpanMaxDefXP = limit;
    d->AutoSelect();
    benchmark::DoNotOptimize(d->ThisStl());
  }
  chosen = d->ShortSectName();
  state.SetLabel(limit + ": " + chosen + (d->MemberOK() ? "" : " (none passes)"));
}
BENCHMARK(BM_SelectThroughUBCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
