// Numbers put into sheet text in fixed notation (FloatToStrDP, the way every
// calculation line writes its figures), against std::to_chars writing the
// same numbers with the same decimals into a string, in the same loop.
//
// The values are those a sheet prints: forces, moments, stresses, lengths,
// ratios and factors from 0.0005 to a few million, with 0 to 4 decimals, a
// quarter of them negative, some with thousands separators. The counter
// "x to_chars" is FloatToStrDP's time over std::to_chars's; at or below 1 the
// program's own formatting costs no more than the library's.
//
//   <build>/bench/format_fixed_bench

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/str_utils.h"

namespace {

using benchsupport::CpuClock;

struct TCase {
  double Value;
  int Digits;
  bool Thousands;
};

std::vector<TCase> SheetNumbers() {
  std::vector<TCase> cases;
  const double magnitudes[] = {0.000512, 0.0237, 0.4815, 1.35, 7.2,   12.5,   24.99, 87.6543,
                               275,      355.5,  1234.5, 8503, 18720, 374500, 2.1e6};
  unsigned seed = 12345;
  for (int i = 0; i < 4096; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double m = magnitudes[(seed >> 8) % (sizeof magnitudes / sizeof magnitudes[0])];
    const double jitter = 1 + static_cast<double>((seed >> 4) % 1000) / 997.0;
    const double v = (seed % 4 == 0 ? -1 : 1) * m * jitter;
    cases.push_back({v, static_cast<int>((seed >> 16) % 5), (seed >> 20) % 8 == 0});
  }
  return cases;
}

void FormatFixedAgainstToChars(benchmark::State& state) {
  const std::vector<TCase> cases = SheetNumbers();
  CpuClock::duration own{}, library{};
  std::size_t chars = 0;
  for (auto _ : state) {
    const auto t0 = CpuClock::now();
    for (const TCase& c : cases) {
      std::string s = FloatToStrDP(c.Digits, c.Thousands, c.Value);
      chars += s.size();
      benchmark::DoNotOptimize(s);
    }
    const auto t1 = CpuClock::now();
    for (const TCase& c : cases) {
      char buf[64];
      const auto r = std::to_chars(buf, buf + sizeof buf, c.Value, std::chars_format::fixed, c.Digits);
      std::string s(buf, r.ptr);
      chars += s.size();
      benchmark::DoNotOptimize(s);
    }
    const auto t2 = CpuClock::now();
    own += t1 - t0;
    library += t2 - t1;
  }
  benchmark::DoNotOptimize(chars);
  const double n = static_cast<double>(state.iterations()) * static_cast<double>(cases.size());
  state.counters["ns per number"] = std::chrono::duration<double, std::nano>(own).count() / n;
  state.counters["to_chars ns"] = std::chrono::duration<double, std::nano>(library).count() / n;
  state.counters["x to_chars"] =
      std::chrono::duration<double>(own).count() / std::chrono::duration<double>(library).count();
}
BENCHMARK(FormatFixedAgainstToChars)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
