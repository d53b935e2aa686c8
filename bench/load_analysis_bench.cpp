// The full analysis of one beam: 20 loads of mixed kinds (uniform, part-length,
// varying and point loads, some on a cantilever) re-derived, with every span
// maximum, reaction, cantilever root value and deflection the beam asks for.
// It runs after every edit of a beam.
//
// Each iteration also runs the baseline: the same loads summed in closed form
// by the plain code below (reactions by statics, the span moment as a
// piecewise cubic with its maximum at the roots of the shear, deflections by
// exact integration of the moment against the unit-load moment). The counter
// "x baseline" is the analysis time over the baseline time, measured in the
// same process; "baseline us" is the baseline's time per run. The baseline
// is called once for each equation; "x once" is the analysis against the
// same formulas for all the equations in one call, what is shared among them
// worked out once.
//
// The ...Edited cases edit one load's text before each analysis (the part
// UDL's intensity, a new text every time), as an edit of a beam does, and
// weigh that analysis against the baselines with the same value ("x baseline",
// "x once"): what the analysis keeps of an unchanged list it cannot keep whole
// then. Instruction counts: --toggle-collect='*EditedAnalysisRuns*',
// '*EditedBaselineRuns*' and '*EditedOnceRuns*'.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/settings.h"
#include "loads/load_list.h"
#include "model/en1990_combinations.h"
#include "model/item_kinds.h"
#include "platform/user_interaction.h"

namespace {

using benchsupport::CpuClock;
using benchsupport::QuietInteraction;

// One load as numbers: a distributed load w1 at From to w2 at Thru, or a point
// load w1 at From.
using benchsupport::TBenchLoad;

constexpr double Span = 7.2;

// 7.2 m span; the loads reach 1 m beyond R1 (LH cantilever) and 0.55 m beyond
// R2 (RH cantilever).
std::vector<TBenchLoad> BenchLoads() {
  std::vector<TBenchLoad> loads;
  for (int i = 0; i < 4; ++i) {
    loads.push_back({'U', i % 2 ? duQA : duDead, 2.5, 0, 2.5, Span});
    loads.push_back({'R', duQB, 3, 0.5 + i, 3, 2.5 + i});
    loads.push_back({'V', duDead, 1, -1 + 0.5 * i, 4, 4.0 + i});
    loads.push_back({'P', duQS, 12, 0.9 + 1.7 * i, 12, 0.9 + 1.7 * i});
    const double a = 7.25 + 0.25 * (i % 3);
    loads.push_back({'P', i % 2 ? duQA : duDead, 5, a, 5, a});
  }
  return loads;
}

using benchsupport::Rec;

std::string Text(double X) { return std::to_string(X); }

void FillBeam(TBeamLoadList& List) {
  List.SetSpan(static_cast<float>(Span));
  for (const TBenchLoad& L : BenchLoads()) List.AddLoad(Rec(L));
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

// ---- The baseline: the same loads in closed form

// A polynomial in x of degree 3.
using TCubic = std::array<double, 4>;

double At(const TCubic& c, double x) { return ((c[3] * x + c[2]) * x + c[1]) * x + c[0]; }

// Integral over [a, b] of c(x) times (k0 + k1 x).
double IntegralTimesLine(const TCubic& c, double k0, double k1, double a, double b) {
  double s = 0;
  for (int n = 0; n < 4; ++n) {
    const double pa = std::pow(a, n + 1), pb = std::pow(b, n + 1);
    s += c[static_cast<std::size_t>(n)] * (k0 * (pb - pa) / (n + 1) + k1 * (pb * b - pa * a) / (n + 2));
  }
  return s;
}

// The moment at x in [x0, x1] from the part of a load left of x, as a cubic:
// minus the integral of w(t) (x - t) from the load's start to x. w(t) = a + b t
// on [s, e]; a point load has s = e.
void AddLoadLeft(TCubic& m, double F, double a, double b, double s, double e, double P, double x0) {
  if (P != 0) {
    if (s <= x0) {  // -P (x - s)
      m[0] += F * P * s;
      m[1] -= F * P;
    }
    return;
  }
  if (s > x0) return;  // starts right of the piece (the starts are breaks)
  if (e <= x0) {
    // The whole load left: -(W x - W c).
    const double W = a * (e - s) + b * (e * e - s * s) / 2;
    const double Wc = a * (e * e - s * s) / 2 + b * (e * e * e - s * s * s) / 3;
    m[0] += F * Wc;
    m[1] -= F * W;
    return;
  }
  // x inside the load: -(a (x - s)^2 / 2 + b (x^3/6 - x s^2/2 + s^3/3)).
  m[0] -= F * (a * s * s / 2 + b * s * s * s / 3);
  m[1] -= F * (-a * s - b * s * s / 2);
  m[2] -= F * (a / 2);
  m[3] -= F * (b / 6);
}

struct TBaselineAnswers {
  double R1 = 0, R2 = 0, MaxM = 0, MaxAt = 0, RootLH = 0, RootRH = 0, DefMid = 0, DefLH = 0, DefRH = 0;
};

// One equation: span parts take the full factor; cantilever parts seen from
// the span take the favourable factor; the roots take the full factor.
TBaselineAnswers Baseline(const std::vector<TBenchLoad>& Loads, TEquation Eq) {
  const double L = Span;
  TBaselineAnswers ans;
  // Elements split at the supports: (factor on the span, factor at the roots,
  // a, b, s, e, P).
  struct TElem {
    double Fspan, Froot, a, b, s, e, P;
  };
  std::vector<TElem> elems;
  double lhEnd = 0, rhEnd = L;
  for (const TBenchLoad& ld : Loads) {
    const bool dead = ld.Dur == duDead;
    const double full = en1990::UnfavourableFactor<double>(Eq, dead, ld.Dur);
    const double fav = en1990::FavourableFactor<double>(Eq, dead, ld.Dur);
    auto add = [&](double s, double e, double P, double a, double b) {
      const bool onSpan = P != 0 ? (s >= 0 && s <= L) : (s >= 0 && e <= L);
      elems.push_back({onSpan ? full : fav, full, a, b, s, e, P});
    };
    if (ld.Letter == 'P') {
      add(ld.From, ld.From, ld.W1, 0, 0);
      lhEnd = std::min(lhEnd, ld.From);
      rhEnd = std::max(rhEnd, ld.From);
      continue;
    }
    const double b = ld.Thru > ld.From ? (ld.W2 - ld.W1) / (ld.Thru - ld.From) : 0;
    const double a = ld.W1 - b * ld.From;
    lhEnd = std::min(lhEnd, ld.From);
    rhEnd = std::max(rhEnd, ld.Thru);
    const double cuts[4] = {ld.From, std::clamp(0.0, ld.From, ld.Thru), std::clamp(L, ld.From, ld.Thru),
                            ld.Thru};
    for (int k = 0; k < 3; ++k)
      if (cuts[k + 1] > cuts[k]) add(cuts[k], cuts[k + 1], 0, a, b);
  }
  // Reactions and root moments by statics.
  double sumW = 0, sumWx = 0;
  for (const TElem& el : elems) {
    const double W = el.P != 0 ? el.P : el.a * (el.e - el.s) + el.b * (el.e * el.e - el.s * el.s) / 2;
    const double Wx = el.P != 0 ? el.P * el.s
                                : el.a * (el.e * el.e - el.s * el.s) / 2 +
                                      el.b * (el.e * el.e * el.e - el.s * el.s * el.s) / 3;
    sumW += el.Fspan * W;
    sumWx += el.Fspan * Wx;
    if (el.e <= 0 && (el.P == 0 || el.s < 0)) ans.RootLH += el.Froot * (Wx);
    if (el.s >= L && (el.P == 0 || el.s > L)) ans.RootRH += el.Froot * (L * W - Wx);
  }
  ans.R2 = sumWx / L;
  ans.R1 = sumW - ans.R2;
  // The span moment: a cubic between the breaks; its maximum at a piece end or
  // a root of the shear.
  std::vector<double> breaks{0, L / 2, L};
  for (const TElem& el : elems) {
    if (el.s > 0 && el.s < L) breaks.push_back(el.s);
    if (el.e > 0 && el.e < L) breaks.push_back(el.e);
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double x0 = breaks[i], x1 = breaks[i + 1];
    TCubic m{0, ans.R1, 0, 0};
    for (const TElem& el : elems) AddLoadLeft(m, el.Fspan, el.a, el.b, el.s, el.e, el.P, x0);
    auto consider = [&](double x) {
      const double v = At(m, x);
      if (std::fabs(v) > std::fabs(ans.MaxM)) {
        ans.MaxM = v;
        ans.MaxAt = x;
      }
    };
    consider(x0);
    consider(x1);
    const double qa = 3 * m[3], qb = 2 * m[2], qc = m[1];
    if (qa != 0) {
      const double disc = qb * qb - 4 * qa * qc;
      if (disc >= 0) {
        for (double r : {(-qb + std::sqrt(disc)) / (2 * qa), (-qb - std::sqrt(disc)) / (2 * qa)})
          if (r > x0 && r < x1) consider(r);
      }
    } else if (qb != 0) {
      const double r = -qc / qb;
      if (r > x0 && r < x1) consider(r);
    }
    // Mid-span deflection: the moment against the unit-load moment.
    ans.DefMid +=
        x1 <= L / 2 ? IntegralTimesLine(m, 0, 0.5, x0, x1) : IntegralTimesLine(m, L / 2, -0.5, x0, x1);
    // Tip deflections: the span bends under the tip's unit load too.
    ans.DefLH += IntegralTimesLine(m, lhEnd, -lhEnd / L, x0, x1);
    ans.DefRH += IntegralTimesLine(m, 0, -(rhEnd - L) / L, x0, x1);
  }
  // The cantilevers' own bending: moment -(load beyond x) about x, against
  // the unit-load moment -(x - tip), exactly by three-point Gauss rules (the
  // integrand is a polynomial of degree 4 between the breaks).
  auto cantMoment = [&](double x, bool lh) {
    double m = 0;
    for (const TElem& el : elems) {
      if (lh ? el.s >= 0 : el.e <= L) continue;
      if (el.P != 0) {
        if (lh ? el.s < x : el.s > x) m -= el.Froot * el.P * std::fabs(x - el.s);
        continue;
      }
      const double s = lh ? el.s : std::max(el.s, x), e = lh ? std::min(el.e, x) : el.e;
      if (e <= s) continue;
      const double W = el.a * (e - s) + el.b * (e * e - s * s) / 2;
      const double Wc = el.a * (e * e - s * s) / 2 + el.b * (e * e * e - s * s * s) / 3;
      m -= el.Froot * std::fabs(W * x - Wc);
    }
    return m;
  };
  auto gauss = [&](double a, double b, bool lh, double tip) {
    static const double g = std::sqrt(0.6);
    const double c = (a + b) / 2, h = (b - a) / 2;
    double s = 0;
    for (auto [t, w] : {std::pair{-g, 5.0 / 9}, std::pair{0.0, 8.0 / 9}, std::pair{g, 5.0 / 9}}) {
      const double x = c + h * t;
      s += w * cantMoment(x, lh) * -std::fabs(x - tip);
    }
    return s * h;
  };
  std::vector<double> lhBreaks{lhEnd, 0}, rhBreaks{L, rhEnd};
  for (const TElem& el : elems) {
    for (double x : {el.s, el.e}) {
      if (x > lhEnd && x < 0) lhBreaks.push_back(x);
      if (x > L && x < rhEnd) rhBreaks.push_back(x);
    }
  }
  std::sort(lhBreaks.begin(), lhBreaks.end());
  std::sort(rhBreaks.begin(), rhBreaks.end());
  for (std::size_t i = 0; i + 1 < lhBreaks.size(); ++i)
    ans.DefLH += gauss(lhBreaks[i], lhBreaks[i + 1], true, lhEnd);
  for (std::size_t i = 0; i + 1 < rhBreaks.size(); ++i)
    ans.DefRH += gauss(rhBreaks[i], rhBreaks[i + 1], false, rhEnd);
  return ans;
}

// The same formulas for every equation the analysis asks for, in one call,
// as an analysis is one call: what does not depend on the factors (the
// elements, the breaks, each load's share of a piece's moment, the
// cantilevers' moments at the Gauss points) is worked out once and factored
// for each equation.
constexpr int MaxEqs = 3;

struct TOnceAnswers {
  int Count = 0;
  TBaselineAnswers Eq[MaxEqs];
};

[[gnu::noinline]] TOnceAnswers BaselineOnce(const std::vector<TBenchLoad>& Loads,
                                            const std::vector<TEquation>& Eqs) {
  const double L = Span;
  const int ne = static_cast<int>(Eqs.size());
  TOnceAnswers out;
  out.Count = ne;
  struct TElem {
    double Fspan[MaxEqs], Froot[MaxEqs], a, b, s, e, P;
  };
  std::vector<TElem> elems;
  elems.reserve(Loads.size() * 3);
  double lhEnd = 0, rhEnd = L;
  for (const TBenchLoad& ld : Loads) {
    const bool dead = ld.Dur == duDead;
    double full[MaxEqs], fav[MaxEqs];
    for (int q = 0; q < ne; ++q) {
      full[q] = en1990::UnfavourableFactor<double>(Eqs[static_cast<std::size_t>(q)], dead, ld.Dur);
      fav[q] = en1990::FavourableFactor<double>(Eqs[static_cast<std::size_t>(q)], dead, ld.Dur);
    }
    auto add = [&](double s, double e, double P, double a, double b) {
      const bool onSpan = P != 0 ? (s >= 0 && s <= L) : (s >= 0 && e <= L);
      TElem el{{}, {}, a, b, s, e, P};
      for (int q = 0; q < ne; ++q) {
        el.Fspan[q] = onSpan ? full[q] : fav[q];
        el.Froot[q] = full[q];
      }
      elems.push_back(el);
    };
    if (ld.Letter == 'P') {
      add(ld.From, ld.From, ld.W1, 0, 0);
      lhEnd = std::min(lhEnd, ld.From);
      rhEnd = std::max(rhEnd, ld.From);
      continue;
    }
    const double b = ld.Thru > ld.From ? (ld.W2 - ld.W1) / (ld.Thru - ld.From) : 0;
    const double a = ld.W1 - b * ld.From;
    lhEnd = std::min(lhEnd, ld.From);
    rhEnd = std::max(rhEnd, ld.Thru);
    const double cuts[4] = {ld.From, std::clamp(0.0, ld.From, ld.Thru), std::clamp(L, ld.From, ld.Thru),
                            ld.Thru};
    for (int k = 0; k < 3; ++k)
      if (cuts[k + 1] > cuts[k]) add(cuts[k], cuts[k + 1], 0, a, b);
  }
  // Reactions and root moments by statics.
  double sumW[MaxEqs] = {}, sumWx[MaxEqs] = {};
  for (const TElem& el : elems) {
    const double W = el.P != 0 ? el.P : el.a * (el.e - el.s) + el.b * (el.e * el.e - el.s * el.s) / 2;
    const double Wx = el.P != 0 ? el.P * el.s
                                : el.a * (el.e * el.e - el.s * el.s) / 2 +
                                      el.b * (el.e * el.e * el.e - el.s * el.s * el.s) / 3;
    const bool lh = el.e <= 0 && (el.P == 0 || el.s < 0), rh = el.s >= L && (el.P == 0 || el.s > L);
    for (int q = 0; q < ne; ++q) {
      sumW[q] += el.Fspan[q] * W;
      sumWx[q] += el.Fspan[q] * Wx;
      if (lh) out.Eq[q].RootLH += el.Froot[q] * Wx;
      if (rh) out.Eq[q].RootRH += el.Froot[q] * (L * W - Wx);
    }
  }
  for (int q = 0; q < ne; ++q) {
    out.Eq[q].R2 = sumWx[q] / L;
    out.Eq[q].R1 = sumW[q] - out.Eq[q].R2;
  }
  std::vector<double> breaks{0, L / 2, L};
  for (const TElem& el : elems) {
    if (el.s > 0 && el.s < L) breaks.push_back(el.s);
    if (el.e > 0 && el.e < L) breaks.push_back(el.e);
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double x0 = breaks[i], x1 = breaks[i + 1];
    // The integrals of x^n over the piece, n = 0 to 4, for every equation's
    // deflections: powers by products.
    double I[5];
    {
      double pa = x0, pb = x1;
      for (int n = 0; n < 5; ++n) {
        I[n] = (pb - pa) / (n + 1);
        pa *= x0;
        pb *= x1;
      }
    }
    // Integral over the piece of c(x) (k0 + k1 x).
    auto timesLine = [&I](const TCubic& c, double k0, double k1) {
      double r = 0;
      for (int n = 0; n < 4; ++n) r += c[static_cast<std::size_t>(n)] * (k0 * I[n] + k1 * I[n + 1]);
      return r;
    };
    TCubic m[MaxEqs];
    for (int q = 0; q < ne; ++q) m[q] = {0, out.Eq[q].R1, 0, 0};
    for (const TElem& el : elems) {
      // The load's own share, factored for each equation.
      TCubic d{0, 0, 0, 0};
      AddLoadLeft(d, 1, el.a, el.b, el.s, el.e, el.P, x0);
      if (d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0) continue;
      for (int q = 0; q < ne; ++q)
        for (int k = 0; k < 4; ++k)
          m[q][static_cast<std::size_t>(k)] += el.Fspan[q] * d[static_cast<std::size_t>(k)];
    }
    for (int q = 0; q < ne; ++q) {
      TBaselineAnswers& ans = out.Eq[q];
      const TCubic& mq = m[q];
      auto consider = [&](double x) {
        const double v = At(mq, x);
        if (std::fabs(v) > std::fabs(ans.MaxM)) {
          ans.MaxM = v;
          ans.MaxAt = x;
        }
      };
      consider(x0);
      consider(x1);
      const double qa = 3 * mq[3], qb = 2 * mq[2], qc = mq[1];
      if (qa != 0) {
        const double disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
          for (double r : {(-qb + std::sqrt(disc)) / (2 * qa), (-qb - std::sqrt(disc)) / (2 * qa)})
            if (r > x0 && r < x1) consider(r);
        }
      } else if (qb != 0) {
        const double r = -qc / qb;
        if (r > x0 && r < x1) consider(r);
      }
      ans.DefMid += x1 <= L / 2 ? timesLine(mq, 0, 0.5) : timesLine(mq, L / 2, -0.5);
      ans.DefLH += timesLine(mq, lhEnd, -lhEnd / L);
      ans.DefRH += timesLine(mq, 0, -(rhEnd - L) / L);
    }
  }
  // The cantilevers: each load's moment at a Gauss point once, factored for each equation.
  auto cantMoments = [&](double x, bool lh, double* m) {
    for (int q = 0; q < ne; ++q) m[q] = 0;
    for (const TElem& el : elems) {
      if (lh ? el.s >= 0 : el.e <= L) continue;
      double v = 0;
      if (el.P != 0) {
        if (!(lh ? el.s < x : el.s > x)) continue;
        v = el.P * std::fabs(x - el.s);
      } else {
        const double s = lh ? el.s : std::max(el.s, x), e = lh ? std::min(el.e, x) : el.e;
        if (e <= s) continue;
        const double W = el.a * (e - s) + el.b * (e * e - s * s) / 2;
        const double Wc = el.a * (e * e - s * s) / 2 + el.b * (e * e * e - s * s * s) / 3;
        v = std::fabs(W * x - Wc);
      }
      for (int q = 0; q < ne; ++q) m[q] -= el.Froot[q] * v;
    }
  };
  auto gauss = [&](double a, double b, bool lh, double tip, double TBaselineAnswers::*Def) {
    static const double g = std::sqrt(0.6);
    const double c = (a + b) / 2, h = (b - a) / 2;
    double sum[MaxEqs] = {};
    for (auto [t, w] : {std::pair{-g, 5.0 / 9}, std::pair{0.0, 8.0 / 9}, std::pair{g, 5.0 / 9}}) {
      const double x = c + h * t;
      double m[MaxEqs];
      cantMoments(x, lh, m);
      for (int q = 0; q < ne; ++q) sum[q] += w * m[q] * -std::fabs(x - tip);
    }
    for (int q = 0; q < ne; ++q) out.Eq[q].*Def += sum[q] * h;
  };
  std::vector<double> lhBreaks{lhEnd, 0}, rhBreaks{L, rhEnd};
  for (const TElem& el : elems) {
    for (double x : {el.s, el.e}) {
      if (x > lhEnd && x < 0) lhBreaks.push_back(x);
      if (x > L && x < rhEnd) rhBreaks.push_back(x);
    }
  }
  std::sort(lhBreaks.begin(), lhBreaks.end());
  std::sort(rhBreaks.begin(), rhBreaks.end());
  for (std::size_t i = 0; i + 1 < lhBreaks.size(); ++i)
    gauss(lhBreaks[i], lhBreaks[i + 1], true, lhEnd, &TBaselineAnswers::DefLH);
  for (std::size_t i = 0; i + 1 < rhBreaks.size(); ++i)
    gauss(rhBreaks[i], rhBreaks[i + 1], false, rhEnd, &TBaselineAnswers::DefRH);
  return out;
}

// Apart, so that callgrind can count each (--toggle-collect='*AnalysisRuns*',
// '*BaselineRuns*', '*BaselineOnceRuns*').
[[gnu::noinline]] void AnalysisRuns(TBeamLoadList& List, int Runs) {
  for (int r = 0; r < Runs; ++r) {
    List.MarkAllChanged();
    AskEverything(List);
  }
}

[[gnu::noinline]] TBaselineAnswers BaselineRuns(const std::vector<TBenchLoad>& Loads,
                                                const std::vector<TEquation>& Eqs, int Runs, double& Max) {
  TBaselineAnswers last;
  for (int r = 0; r < Runs; ++r)
    for (TEquation eq : Eqs) {
      last = Baseline(Loads, eq);
      benchmark::DoNotOptimize(last);
      if (eq != eqNoFactor && std::fabs(last.MaxM) > std::fabs(Max)) Max = last.MaxM;
    }
  return last;
}

[[gnu::noinline]] TOnceAnswers BaselineOnceRuns(const std::vector<TBenchLoad>& Loads,
                                                const std::vector<TEquation>& Eqs, int Runs) {
  TOnceAnswers last;
  for (int r = 0; r < Runs; ++r) {
    benchmark::DoNotOptimize(Loads);
    last = BaselineOnce(Loads, Eqs);
    benchmark::DoNotOptimize(last);
  }
  return last;
}

void RunAnalysis(benchmark::State& state, TUseEquation Use) {
  QuietInteraction quiet;
  platform::InstallInteraction(&quiet);
  ResetSettings();
  ResetProjectInfo();
  ProjectInfo.UseEq = Use;
  TBeamLoadList list;
  FillBeam(list);
  const std::vector<TBenchLoad> loads = BenchLoads();
  const std::vector<TEquation> eqs = Use == ueq610ab ? std::vector<TEquation>{eqNoFactor, eq610a, eq610b}
                                                     : std::vector<TEquation>{eqNoFactor, eq610};
  using Clock = CpuClock;
  Clock::duration analysis{}, baseline{}, once{};
  TOnceAnswers onceAnswers;
  double baselineMax = 0;
  // Each timing spans several runs: reading the thread's clock costs a
  // fraction of a microsecond, which is the clock's, not the analysis's.
  constexpr int runs = 16;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    AnalysisRuns(list, runs);
    const auto t1 = Clock::now();
    BaselineRuns(loads, eqs, runs, baselineMax);
    const auto t2 = Clock::now();
    onceAnswers = BaselineOnceRuns(loads, eqs, runs);
    const auto t3 = Clock::now();
    analysis += t1 - t0;
    baseline += t2 - t1;
    once += t3 - t2;
  }
  state.counters["loads"] = list.Count();
  const double n = static_cast<double>(state.iterations()) * runs;
  auto us = [n](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
  state.counters["baseline us"] = us(baseline);
  state.counters["analysis us"] = us(analysis);
  state.counters["x baseline"] =
      std::chrono::duration<double>(analysis).count() / std::chrono::duration<double>(baseline).count();
  // The closed form of every equation in one call, as the analysis is one call.
  state.counters["once us"] = us(once);
  state.counters["x once"] =
      std::chrono::duration<double>(analysis).count() / std::chrono::duration<double>(once).count();
  // The three agree on the factored span maximum.
  double onceMax = 0;
  for (int q = 0; q < onceAnswers.Count; ++q)
    if (eqs[static_cast<std::size_t>(q)] != eqNoFactor &&
        std::fabs(onceAnswers.Eq[q].MaxM) > std::fabs(onceMax))
      onceMax = onceAnswers.Eq[q].MaxM;
  state.counters["max BM"] = list.SpanMaxBM().LdValue;
  state.counters["baseline max BM"] = baselineMax;
  state.counters["once max BM"] = onceMax;
  ResetProjectInfo();
  platform::InstallInteraction(nullptr);
}

// ---- One load's text edited before each analysis

// The load edited: the first part UDL, 3 kN/m, its intensity typed anew.
constexpr int EditedLoad = 1;

// Texts of the edited intensity, never the same twice in a row, and their values.
struct TEditedTexts {
  std::vector<std::string> Texts;
  std::vector<double> Values;
  std::size_t Next = 0;
  TEditedTexts() {
    for (int i = 0; i < 64; ++i) {
      Values.push_back(3 + 0.125 * (i + 1));
      Texts.push_back(Text(Values.back()));
    }
  }
  std::size_t Take() { return Next++ % Texts.size(); }
};

[[gnu::noinline]] void EditedAnalysisRuns(TBeamLoadList& List, TCustomBeamLoad& Edited, TEditedTexts& E,
                                          int Runs) {
  for (int r = 0; r < Runs; ++r) {
    Edited.SetLd1XP(E.Texts[E.Take()]);
    List.MarkAllChanged();
    AskEverything(List);
  }
}

[[gnu::noinline]] TBaselineAnswers EditedBaselineRuns(std::vector<TBenchLoad>& Loads,
                                                      const std::vector<TEquation>& Eqs, TEditedTexts& E,
                                                      int Runs, double& Max) {
  TBaselineAnswers last;
  for (int r = 0; r < Runs; ++r) {
    const double w = E.Values[E.Take()];
    Loads[EditedLoad].W1 = Loads[EditedLoad].W2 = w;
    for (TEquation eq : Eqs) {
      last = Baseline(Loads, eq);
      benchmark::DoNotOptimize(last);
      if (eq != eqNoFactor && std::fabs(last.MaxM) > std::fabs(Max)) Max = last.MaxM;
    }
  }
  return last;
}

[[gnu::noinline]] TOnceAnswers EditedOnceRuns(std::vector<TBenchLoad>& Loads,
                                              const std::vector<TEquation>& Eqs, TEditedTexts& E, int Runs) {
  TOnceAnswers last;
  for (int r = 0; r < Runs; ++r) {
    const double w = E.Values[E.Take()];
    Loads[EditedLoad].W1 = Loads[EditedLoad].W2 = w;
    last = BaselineOnce(Loads, Eqs);
    benchmark::DoNotOptimize(last);
  }
  return last;
}

void RunEditedAnalysis(benchmark::State& state, TUseEquation Use) {
  QuietInteraction quiet;
  platform::InstallInteraction(&quiet);
  ResetSettings();
  ResetProjectInfo();
  ProjectInfo.UseEq = Use;
  TBeamLoadList list;
  FillBeam(list);
  // Taken as added: the analysis sorts the loads by kind.
  TCustomBeamLoad& edited = *list.GetLoad(EditedLoad);
  // A first analysis, not counted: every run counted is then an edit, never
  // a list's first reading of its texts.
  AskEverything(list);
  std::vector<TBenchLoad> loads = BenchLoads();
  const std::vector<TEquation> eqs = Use == ueq610ab ? std::vector<TEquation>{eqNoFactor, eq610a, eq610b}
                                                     : std::vector<TEquation>{eqNoFactor, eq610};
  using Clock = CpuClock;
  Clock::duration analysis{}, baseline{}, once{};
  TEditedTexts edits, baselineEdits, onceEdits;
  double baselineMax = 0;
  constexpr int runs = 16;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    EditedAnalysisRuns(list, edited, edits, runs);
    const auto t1 = Clock::now();
    EditedBaselineRuns(loads, eqs, baselineEdits, runs, baselineMax);
    const auto t2 = Clock::now();
    EditedOnceRuns(loads, eqs, onceEdits, runs);
    const auto t3 = Clock::now();
    analysis += t1 - t0;
    baseline += t2 - t1;
    once += t3 - t2;
  }
  const double n = static_cast<double>(state.iterations()) * runs;
  auto us = [n](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
  state.counters["baseline us"] = us(baseline);
  state.counters["analysis us"] = us(analysis);
  state.counters["x baseline"] =
      std::chrono::duration<double>(analysis).count() / std::chrono::duration<double>(baseline).count();
  state.counters["once us"] = us(once);
  state.counters["x once"] =
      std::chrono::duration<double>(analysis).count() / std::chrono::duration<double>(once).count();
  // The last edit's factored span maximum, both ways: the two saw the same values.
  state.counters["max BM"] = list.SpanMaxBM().LdValue;
  double lastMax = 0;
  loads[EditedLoad].W1 = loads[EditedLoad].W2 = baselineEdits.Values[(baselineEdits.Next - 1) % 64];
  for (TEquation eq : eqs)
    if (eq != eqNoFactor) {
      const double m = Baseline(loads, eq).MaxM;
      if (std::fabs(m) > std::fabs(lastMax)) lastMax = m;
    }
  state.counters["baseline max BM"] = lastMax;
  ResetProjectInfo();
  platform::InstallInteraction(nullptr);
}

void BM_AnalyseTwentyLoads610(benchmark::State& state) { RunAnalysis(state, ueq610); }
void BM_AnalyseTwentyLoads610ab(benchmark::State& state) { RunAnalysis(state, ueq610ab); }
BENCHMARK(BM_AnalyseTwentyLoads610)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyseTwentyLoads610ab)->Unit(benchmark::kMicrosecond);
void BM_AnalyseTwentyLoads610Edited(benchmark::State& state) { RunEditedAnalysis(state, ueq610); }
void BM_AnalyseTwentyLoads610abEdited(benchmark::State& state) { RunEditedAnalysis(state, ueq610ab); }
BENCHMARK(BM_AnalyseTwentyLoads610Edited)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyseTwentyLoads610abEdited)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
