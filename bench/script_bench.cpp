// The script engine on a loop of a million turns doing arithmetic and string
// work:  <build>/bench/script_bench

#include <benchmark/benchmark.h>

#include "pages/script_engine.h"

static void BM_ScriptMillionLoop(benchmark::State& state) {
  script::Engine e;
  platform::TStringList out;
  // The string stays short: at 41 characters, Copy keeps the 21st to 40th, so it drops back to 20.
  // The mod holds n below 1000003, so sums peak at 1333335.
  const char* source =
      "var i, n: integer; x: double; s: string;\n"
      "begin\n"
      "  n := 0; x := 0; s := '';\n"
      "  for i := 1 to 1000000 do\n"
      "  begin\n"
      "    x := x + i * 0.5 - (i mod 7);\n"
      "    n := (n + i div 3) mod 1000003;\n"
      "    s := s + Chr(65 + i mod 26);\n"
      "    if Length(s) > 40 then s := Copy(s, 21, 20)\n"
      "  end;\n"
      "  Output.Add(FloatToStr(x) + ' ' + IntToStr(n) + ' ' + s)\n"
      "end.";
  for (auto _ : state) {
    // Emptied each pass so lines don't pile up across iterations; loading the source is timed
    // along with the run.
    out.Clear();
    e.NewProject();
    e.AddObject("Output", script::WrapStringList(&out));
    e.LoadSource(source);
    e.Run();
    benchmark::DoNotOptimize(out.Count());
  }
}
BENCHMARK(BM_ScriptMillionLoop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
