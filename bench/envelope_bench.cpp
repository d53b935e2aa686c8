// The envelope's extremes of one beam: 40 loads of mixed kinds (uniform,
// part-length, varying and point loads) over a 7.2 m span and both
// cantilevers, under 6.10a and 6.10b, the worse of them. The program makes
// the list's envelope afresh (TActionEnvelope, from loads already derived) and
// asks the 16 values: the greatest and the least moment and shear over each
// part, and both reactions both ways.
//
// The baseline is a sweep in closed form: each part of each load a unit with
// its own moment and shear as polynomials, and each part of the member visited
// once from left to right, the greatest and the least sums (each unit at
// gamma_sup or gamma_inf, gamma_Q or nought, by the sign of its own effect)
// updated where a load starts, ends or stands and where a unit's effect changes
// sign, their extremes at those places and at the roots of their slope. The
// two agree to 1e-5 relative (the run stops with an error otherwise).
// "x sweep" is the program's time over the sweep's in the same run.
// Instruction counts: --toggle-collect='*ProgramExtremes*' and '*SweepExtremes*'.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "core/settings.h"
#include "loads/action_envelope.h"
#include "loads/load_list.h"
#include "model/en1990_combinations.h"
#include "model/item_kinds.h"
#include "platform/user_interaction.h"

namespace {

using benchsupport::CpuClock;
using benchsupport::QuietInteraction;

using benchsupport::TBenchLoad;

constexpr double Span = 7.2;

// 40 loads: they reach 1 m beyond R1 and 0.55 m beyond R2. Some are upward,
// so that a unit's effect changes sign inside a part.
std::vector<TBenchLoad> BenchLoads() {
  std::vector<TBenchLoad> loads;
  for (int i = 0; i < 8; ++i) {
    const double s = 0.1 * i;
    loads.push_back({'U', i % 2 ? duQA : duDead, 2.5 - 0.5 * (i % 3), 0, 0, Span});
    loads.push_back(
        {'R', i % 3 ? duQB : duQS, i == 5 ? -1.5 : 3.0, 0.5 + 0.7 * (i % 4) + s, 0, 2.5 + 0.7 * (i % 4) + s});
    loads.push_back({'V', duDead, 1, -1 + 0.5 * (i % 4) + s, 4, 4.0 + 0.4 * i});
    loads.push_back({'P', i == 3 ? duQW : duQS, i == 3 ? -6.0 : 12.0, 0.45 + 0.8 * i, 0, 0});
    const double a = 7.25 + 0.1 * (i % 4);
    loads.push_back({'P', i % 2 ? duQA : duDead, 5, i == 6 ? -0.6 : a, 0, 0});
  }
  return loads;
}

using benchsupport::Rec;

// The 16 values: per part (LH, span, RH) the moment's greatest and least and
// the shear's, then R1 and R2 greatest and least.
using TAnswers = std::array<double, 16>;

[[gnu::noinline]] TAnswers ProgramExtremes(TBeamLoadList& List) {
  TActionEnvelope e(List);
  TAnswers a{};
  std::size_t i = 0;
  for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::Span, TMemberPart::RHCant}) {
    const TEnvRange m = e.MomentOver(p), v = e.ShearOver(p);
    a[i++] = m.Greatest.Value;
    a[i++] = m.Least.Value;
    a[i++] = v.Greatest.Value;
    a[i++] = v.Least.Value;
  }
  for (int s : {1, 2}) {
    const TEnvRange r = e.Reaction(s);
    a[i++] = r.Greatest.Value;
    a[i++] = r.Least.Value;
  }
  return a;
}

// ---- The sweep

// A cubic in x (m from R1).
using TCubic = std::array<double, 4>;

double At(const TCubic& c, double x) { return ((c[3] * x + c[2]) * x + c[1]) * x + c[0]; }

// One unit: w(t) = a + b t on [s, e] (a point load P at s = e), with the
// factors of its class under each equation.
struct TUnit {
  double a, b, s, e, P;
  std::array<double, 2> Hi, Lo;  // per equation (6.10a, 6.10b)
  double W, Wx;                  // its total and first moment about R1
  double R1, R2;                 // its reactions, up positive
};

// The load of a unit left of x (x inside [x0, x1], which no start, end or
// point of it cuts) as the moment's and the shear's polynomials: minus the
// integral of w(t) (x - t), and minus the integral of w(t), over t < x.
void LeftOf(const TUnit& u, double x0, TCubic& M, TCubic& V) {
  M = {};
  V = {};
  if (u.P != 0) {
    if (u.s <= x0) {
      M = {u.P * u.s, -u.P, 0, 0};
      V = {-u.P, 0, 0, 0};
    }
    return;
  }
  if (u.s > x0) return;
  if (u.e <= x0) {
    M = {u.Wx, -u.W, 0, 0};
    V = {-u.W, 0, 0, 0};
    return;
  }
  const double s = u.s, a = u.a, b = u.b;
  M = {-(a * s * s / 2 + b * s * s * s / 3), a * s + b * s * s / 2, -a / 2, -b / 6};
  V = {a * s + b * s * s / 2, -a, -b / 2, 0};
}

// The unit's own moment and shear on a stretch of a part starting at x0.
void UnitOn(const TUnit& u, int Part, double x0, TCubic& M, TCubic& V) {
  if (Part == 2 && u.e <= Span) {  // wholly left of R2: nothing beyond it
    M = {};
    V = {};
    return;
  }
  LeftOf(u, x0, M, V);
  if (Part == 1) {  // the span: R1 x added
    M[1] += u.R1;
    V[0] += u.R1;
  } else if (Part == 2) {  // the RH cantilever: the load right of x, its moment about x
    // Everything left of x is R1 + R2 less the load left; the moment from the
    // right is the moment from the left with both reactions.
    M[0] -= u.R2 * Span;
    M[1] += u.R1 + u.R2;
    V[0] += u.R1 + u.R2;
  }
}

// Roots of c0 + c1 t + c2 t^2 strictly inside (lo, hi).
template <class Out>
void QuadRoots(double c0, double c1, double c2, double lo, double hi, Out& R) {
  if (c2 == 0) {
    if (c1 != 0) {
      const double r = -c0 / c1;
      if (r > lo && r < hi) R.push_back(r);
    }
    return;
  }
  const double d = c1 * c1 - 4 * c2 * c0;
  if (d < 0) return;
  const double q = -0.5 * (c1 + std::copysign(std::sqrt(d), c1));
  const double r1 = q / c2, r2 = q != 0 ? c0 / q : r1;
  if (r1 > lo && r1 < hi) R.push_back(r1);
  if (r2 > lo && r2 < hi && r2 != r1) R.push_back(r2);
}

// Where a cubic changes sign inside (lo, hi): between its turning points, halved.
template <class Out>
void CubicRoots(const TCubic& c, double lo, double hi, Out& R) {
  std::array<double, 4> at{lo, 0, 0, 0};
  std::size_t n = 1;
  struct TFew {
    std::array<double, 2> X{};
    std::size_t N = 0;
    void push_back(double x) { X[N++] = x; }
  } turns;
  QuadRoots(c[1], 2 * c[2], 3 * c[3], lo, hi, turns);
  if (turns.N == 2 && turns.X[1] < turns.X[0]) std::swap(turns.X[0], turns.X[1]);
  for (std::size_t i = 0; i < turns.N; ++i) at[n++] = turns.X[i];
  at[n++] = hi;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    double a = at[i], b = at[i + 1], fa = At(c, a);
    const double fb = At(c, b);
    // The rounding of a sum that is nought at a support is no change of sign.
    constexpr double tiny = 1e-9;
    if (!((fa < -tiny && fb > tiny) || (fa > tiny && fb < -tiny))) continue;
    for (int k = 0; k < 60 && b - a > 1e-13; ++k) {
      const double m = (a + b) / 2, fm = At(c, m);
      if ((fm < 0) == (fa < 0)) {
        a = m;
        fa = fm;
      } else {
        b = m;
      }
    }
    R.push_back((a + b) / 2);
  }
}

// The greatest (or the least) of a cubic over [t0, t1]: its ends and the
// roots of its slope.
void Seek(const TCubic& c, double t0, double t1, bool Shear, bool Greatest, double& Held) {
  struct TFew {
    std::array<double, 2> X{};
    std::size_t N = 0;
    void push_back(double x) { X[N++] = x; }
  } r;
  QuadRoots(c[1], 2 * c[2], Shear ? 0.0 : 3 * c[3], t0, t1, r);
  auto see = [&](double x) {
    const double v = At(c, x);
    if (Greatest ? v > Held : v < Held) Held = v;
  };
  see(t0);
  see(t1);
  for (std::size_t i = 0; i < r.N; ++i) see(r.X[i]);
}

// A unit's polynomials change at X: where its load starts, ends or stands, or
// where its moment or shear changes sign. Next is its next such place.
struct TEvent {
  double X, Next;
  std::size_t Unit;
};

// The places a root finder gives, as one unit's events.
struct TInto {
  std::vector<TEvent>& E;
  std::size_t K;
  void push_back(double x) { E.push_back({x, 0, K}); }
};

[[gnu::noinline]] TAnswers SweepExtremes(const std::vector<TBenchLoad>& Loads) {
  const double L = Span;
  std::vector<TUnit> units;
  units.reserve(Loads.size() * 3);
  double lhEnd = 0, rhEnd = L;
  for (const TBenchLoad& ld : Loads) {
    const bool dead = ld.Dur == duDead;
    TUnit base{};
    for (std::size_t q = 0; q < 2; ++q) {
      const TEquation eq = q == 0 ? eq610a : eq610b;
      const double unf = en1990::UnfavourableFactor<double>(eq, dead, ld.Dur);
      const double fav = en1990::FavourableFactor<double>(eq, dead, ld.Dur);
      base.Hi[q] = std::max(unf, fav);
      base.Lo[q] = std::min(unf, fav);
    }
    auto add = [&](double s, double e, double P, double a, double b) {
      TUnit u = base;
      u.a = a;
      u.b = b;
      u.s = s;
      u.e = e;
      u.P = P;
      u.W = P != 0 ? P : a * (e - s) + b * (e * e - s * s) / 2;
      u.Wx = P != 0 ? P * s : a * (e * e - s * s) / 2 + b * (e * e * e - s * s * s) / 3;
      u.R2 = u.Wx / L;
      u.R1 = u.W - u.R2;
      units.push_back(u);
    };
    if (ld.Letter == 'P') {
      add(ld.From, ld.From, ld.W1, 0, 0);
      lhEnd = std::min(lhEnd, ld.From);
      rhEnd = std::max(rhEnd, ld.From);
      continue;
    }
    const double from = ld.Letter == 'U' ? 0 : ld.From, thru = ld.Letter == 'U' ? L : ld.Thru;
    const double w2 = ld.Letter == 'V' ? ld.W2 : ld.W1;
    const double b = thru > from ? (w2 - ld.W1) / (thru - from) : 0;
    const double a = ld.W1 - b * from;
    lhEnd = std::min(lhEnd, from);
    rhEnd = std::max(rhEnd, thru);
    const double cuts[4] = {from, std::clamp(0.0, from, thru), std::clamp(L, from, thru), thru};
    for (int k = 0; k < 3; ++k)
      if (cuts[k + 1] > cuts[k]) add(cuts[k], cuts[k + 1], 0, a, b);
  }
  TAnswers ans{};
  const std::array<std::pair<double, double>, 3> parts{{{lhEnd, 0.0}, {0.0, L}, {L, rhEnd}}};
  std::vector<TCubic> ms(units.size()), vs(units.size());
  std::vector<char> mUp(units.size()), vUp(units.size());
  std::vector<TEvent> events;
  std::vector<double> own;
  for (int p = 0; p < 3; ++p) {
    const auto [A, B] = parts[static_cast<std::size_t>(p)];
    if (!(B > A)) continue;
    // Each acting unit's places of change, from its own polynomials.
    events.clear();
    for (std::size_t k = 0; k < units.size(); ++k) {
      const TUnit& u = units[k];
      if ((p == 0 && u.s >= 0) || (p == 2 && u.e <= L)) continue;  // nothing on this part
      own.assign({A});
      for (double x : {u.s, u.e})
        if (x > A && x < B && x != own.back()) own.push_back(x);
      own.push_back(B);
      const bool turns = u.Hi[0] != u.Lo[0] || u.Hi[1] != u.Lo[1];
      const std::size_t first = events.size();
      for (std::size_t i = 0; i + 1 < own.size(); ++i) {
        events.push_back({own[i], 0, k});
        if (!turns) continue;
        TCubic m{}, v{};
        UnitOn(u, p, own[i], m, v);
        TInto into{events, k};
        CubicRoots(m, own[i], own[i + 1], into);
        QuadRoots(v[0], v[1], v[2], own[i], own[i + 1], into);
      }
      std::sort(events.begin() + static_cast<std::ptrdiff_t>(first), events.end(),
                [](const TEvent& x, const TEvent& y) { return x.X < y.X; });
      for (std::size_t i = first; i < events.size(); ++i)
        events[i].Next = i + 1 < events.size() ? events[i + 1].X : B;
    }
    std::sort(events.begin(), events.end(), [](const TEvent& x, const TEvent& y) { return x.X < y.X; });
    // The greatest and the least sums under each equation, as polynomials in x.
    std::array<TCubic, 2> mh{}, ml{}, vh{}, vl{};
    auto contribute = [&](std::size_t k, double Sign) {
      const TUnit& u = units[k];
      for (std::size_t q = 0; q < 2; ++q) {
        const double mf = Sign * (mUp[k] ? u.Hi[q] : u.Lo[q]), mg = Sign * (mUp[k] ? u.Lo[q] : u.Hi[q]);
        const double vf = Sign * (vUp[k] ? u.Hi[q] : u.Lo[q]), vg = Sign * (vUp[k] ? u.Lo[q] : u.Hi[q]);
        for (std::size_t j = 0; j < 4; ++j) {
          mh[q][j] += mf * ms[k][j];
          ml[q][j] += mg * ms[k][j];
          vh[q][j] += vf * vs[k][j];
          vl[q][j] += vg * vs[k][j];
        }
      }
    };
    std::array<double, 2> MHi{-HUGE_VAL, -HUGE_VAL}, MLo{HUGE_VAL, HUGE_VAL}, VHi{-HUGE_VAL, -HUGE_VAL},
        VLo{HUGE_VAL, HUGE_VAL};
    std::size_t i = 0;
    while (i < events.size()) {
      const double x = events[i].X;
      for (; i < events.size() && events[i].X == x; ++i) {
        const TEvent& ev = events[i];
        const std::size_t k = ev.Unit;
        if (ev.X > A) contribute(k, -1);
        UnitOn(units[k], p, x, ms[k], vs[k]);
        const double mid = (x + ev.Next) / 2;
        mUp[k] = At(ms[k], mid) > 0;
        vUp[k] = At(vs[k], mid) > 0;
        contribute(k, +1);
      }
      const double next = i < events.size() ? events[i].X : B;
      if (next > x)
        for (std::size_t q = 0; q < 2; ++q) {
          Seek(mh[q], x, next, false, true, MHi[q]);
          Seek(ml[q], x, next, false, false, MLo[q]);
          Seek(vh[q], x, next, true, true, VHi[q]);
          Seek(vl[q], x, next, true, false, VLo[q]);
        }
    }
    const auto o = static_cast<std::size_t>(p) * 4;
    ans[o] = std::max(MHi[0], MHi[1]);
    ans[o + 1] = std::min(MLo[0], MLo[1]);
    ans[o + 2] = std::max(VHi[0], VHi[1]);
    ans[o + 3] = std::min(VLo[0], VLo[1]);
  }
  for (int s = 0; s < 2; ++s) {
    std::array<double, 2> hi{}, lo{};
    for (const TUnit& u : units) {
      const double r = s == 0 ? u.R1 : u.R2;
      for (std::size_t q = 0; q < 2; ++q) {
        hi[q] += (r > 0 ? u.Hi[q] : u.Lo[q]) * r;
        lo[q] += (r > 0 ? u.Lo[q] : u.Hi[q]) * r;
      }
    }
    ans[12 + static_cast<std::size_t>(s) * 2] = std::max(hi[0], hi[1]);
    ans[13 + static_cast<std::size_t>(s) * 2] = std::min(lo[0], lo[1]);
  }
  return ans;
}

void BM_EnvelopeFortyLoads610ab(benchmark::State& state) {
  QuietInteraction quiet;
  platform::InstallInteraction(&quiet);
  ResetSettings();
  ResetProjectInfo();
  ProjectInfo.UseEq = ueq610ab;
  TBeamLoadList list;
  list.SetSpan(static_cast<float>(Span));
  const std::vector<TBenchLoad> loads = BenchLoads();
  for (const TBenchLoad& l : loads) list.AddLoad(Rec(l));
  list.RedoAll();
  const TAnswers program = ProgramExtremes(list), sweep = SweepExtremes(loads);
  for (std::size_t i = 0; i < program.size(); ++i)
    if (std::fabs(program[i] - sweep[i]) > 1e-5 * (1 + std::fabs(sweep[i]))) {
      state.SkipWithError(("value " + std::to_string(i) + ": program " + std::to_string(program[i]) +
                           ", sweep " + std::to_string(sweep[i]))
                              .c_str());
      break;
    }
  using Clock = CpuClock;
  Clock::duration prog{}, base{};
  constexpr int runs = 16;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int r = 0; r < runs; ++r) benchmark::DoNotOptimize(ProgramExtremes(list));
    const auto t1 = Clock::now();
    for (int r = 0; r < runs; ++r) benchmark::DoNotOptimize(SweepExtremes(loads));
    const auto t2 = Clock::now();
    prog += t1 - t0;
    base += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations()) * runs;
  state.counters["loads"] = list.Count();
  state.counters["program us"] = std::chrono::duration<double, std::micro>(prog).count() / n;
  state.counters["sweep us"] = std::chrono::duration<double, std::micro>(base).count() / n;
  state.counters["x sweep"] =
      std::chrono::duration<double>(prog).count() / std::chrono::duration<double>(base).count();
  // A few of the 16, both ways agreed above: the span's least moment (its
  // hogging from the cantilevers), the LH cantilever's greatest shear, R1's least.
  state.counters["span max BM"] = program[4];
  state.counters["span min BM"] = program[5];
  state.counters["LH max SF"] = program[2];
  state.counters["R1 min"] = program[13];
  ResetProjectInfo();
  platform::InstallInteraction(nullptr);
}
BENCHMARK(BM_EnvelopeFortyLoads610ab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
