// The envelope of the design actions: each part of each load a unit, taken
// at its unfavourable or its favourable factor by the sign of its own effect
// at the place asked. Between the positions where a load starts, ends or
// stands, each unit's moment is a cubic and its shear a quadratic; the
// envelope adds a break wherever a unit's effect changes sign, so on each
// piece between breaks it is a polynomial too, and its extremes lie at the
// piece's ends or where its slope is nought.

#include "loads/action_envelope.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "loads/load_list.h"
#include "loads/load_list_pieces.h"
#include "model/en1990_combinations.h"

using list_pieces::Fit;
using list_pieces::PartsActedOn;
using list_pieces::QuadraticRoots;

namespace {

constexpr int LHPart = 0, SpanPart = 1, RHPart = 2;

int PartIndex(TMemberPart P) {
  return P == TMemberPart::LHCant ? LHPart : P == TMemberPart::Span ? SpanPart : RHPart;
}

struct TUnit {
  TCustomBeamLoad* Ld = nullptr;
  int Part = SpanPart;
  bool Permanent = true;
  TLoadDur Dur = duDead;
  int Load = 0;        // which load: a load's parts are next to each other
  int Top = 0;         // which load of the member's own list (a child's: its parent's)
  bool Child = false;  // a child of a brought-forward load
};

// The units a sum takes: all of them, or those of Only (in order) where
// every other one is nought, which adds nothing to a sum.
struct TPick {
  const std::vector<TUnit>& Units;
  const std::vector<std::size_t>* Only = nullptr;
  std::size_t size() const { return Only != nullptr ? Only->size() : Units.size(); }
  const TUnit& operator[](std::size_t k) const { return Only != nullptr ? Units[(*Only)[k]] : Units[k]; }
};

// Sums over the units as the list's own sums have always been built, so
// that a result the envelope gives as they did reads the same to the last
// digit: each load's parts added, each load's term stored as a Single step
// by step, a brought-forward load's children so summed on their own first.
// N sums at once: Terms(unit, terms) adds the unit's N terms.
template <std::size_t N, class Terms>
std::array<double, N> LoadSums(const TPick& Units, Terms T) {
  std::array<float, N> total{}, children{};
  std::size_t k = 0;
  while (k < Units.size()) {
    const TUnit& first = Units[k];
    std::array<double, N> term{};
    for (; k < Units.size() && Units[k].Load == first.Load; ++k) T(Units[k], term);
    std::array<float, N>& into = first.Child ? children : total;
    for (std::size_t i = 0; i < N; ++i)
      if (term[i] != 0) into[i] = static_cast<float>(into[i] + term[i]);
    if (first.Child && (k == Units.size() || Units[k].Top != first.Top || !Units[k].Child)) {
      for (std::size_t i = 0; i < N; ++i) total[i] = static_cast<float>(total[i] + children[i]);
      children = {};
    }
  }
  std::array<double, N> r{};
  for (std::size_t i = 0; i < N; ++i) r[i] = total[i];
  return r;
}

template <std::size_t N, class Terms>
std::array<double, N> LoadSums(const std::vector<TUnit>& Units, Terms T) {
  return LoadSums<N>(TPick{Units}, T);
}

// The same for shears, as the list has always summed one: each part's sum
// over the loads, then the three added, a brought-forward load's children
// likewise on their own.
template <std::size_t N, class Terms>
std::array<double, N> ShearSums(const TPick& Units, Terms T) {
  std::array<std::array<float, 3>, N> own{}, child{};
  std::array<float, N> children{};
  auto combined = [](const std::array<float, 3>& P) {
    return static_cast<float>(static_cast<float>(P[0] + P[1]) + P[2]);
  };
  for (std::size_t k = 0; k < Units.size(); ++k) {
    const TUnit& u = Units[k];
    std::array<double, N> term{};
    T(u, term);
    for (std::size_t i = 0; i < N; ++i) {
      float& sum = (u.Child ? child : own)[i][static_cast<std::size_t>(u.Part)];
      sum = static_cast<float>(sum + term[i]);
    }
    if (u.Child && (k + 1 == Units.size() || Units[k + 1].Top != u.Top || !Units[k + 1].Child)) {
      for (std::size_t i = 0; i < N; ++i) children[i] = static_cast<float>(children[i] + combined(child[i]));
      child = {};
    }
  }
  std::array<double, N> r{};
  for (std::size_t i = 0; i < N; ++i) r[i] = static_cast<float>(combined(own[i]) + children[i]);
  return r;
}

double UnitMoment(const TUnit& U, double x) {
  const auto p = static_cast<float>(x);
  switch (U.Part) {
    case LHPart:
      return U.Ld->RawBMLHCantLoadOnly(p);
    case SpanPart:
      return U.Ld->RawBMSpanLoadOnly(p);
    default:
      return U.Ld->RawBMRHCantLoadOnly(p);
  }
}

double UnitShear(const TUnit& U, double x) {
  const auto p = static_cast<float>(x);
  switch (U.Part) {
    case LHPart:
      return U.Ld->RawSFLHCantLoadOnly(p);
    case SpanPart:
      return U.Ld->RawSFSpanLoadOnly(p);
    default:
      return U.Ld->RawSFRHCantLoadOnly(p);
  }
}

double UnitReaction(const TUnit& U, int Support) {
  TCustomBeamLoad& ld = *U.Ld;
  if (Support == 1)
    return U.Part == LHPart     ? ld.LdR1UnfLHCantLoad()
           : U.Part == SpanPart ? ld.LdR1UnfSpanLoad()
                                : ld.LdR1UnfRHCantLoad();
  return U.Part == LHPart     ? ld.LdR2UnfLHCantLoad()
         : U.Part == SpanPart ? ld.LdR2UnfSpanLoad()
                              : ld.LdR2UnfRHCantLoad();
}

// A unit's factor where its effect is unfavourable (Hi) and where it is
// favourable (Lo).
struct TFactors {
  double Hi = 1, Lo = 1;
};

TFactors FactorsOf(const TUnit& U, TEquation Eq) {
  const double unf = en1990::UnfavourableFactor<double>(Eq, U.Permanent, U.Dur);
  const double fav = en1990::FavourableFactor<double>(Eq, U.Permanent, U.Dur);
  return {std::max(unf, fav), std::min(unf, fav)};
}

// The greatest and the least of one effect V of a unit.
void AddBoth(double V, const TFactors& F, double& Hi, double& Lo) {
  if (V > 0) {
    Hi += F.Hi * V;
    Lo += F.Lo * V;
  } else {
    Hi += F.Lo * V;
    Lo += F.Hi * V;
  }
}

// The greatest and the least under NQ equations of the units' effects Of
// (one per unit, F[q] each unit's factors under equation q) at one place:
// those of Only where it is given (every other unit reads nought there), each
// sum added as LoadSums (a moment) or ShearSums (a shear) adds it, to the
// last bit, without their general reading of the units.
template <std::size_t NQ, bool Shear>
std::array<double, 8> PlaceSums(const std::vector<TUnit>& Units, const std::vector<std::size_t>* Only,
                                const double* Of, const std::array<const TFactors*, 4>& F) {
  constexpr std::size_t N = 2 * NQ;
  const std::size_t count = Only != nullptr ? Only->size() : Units.size();
  const std::size_t* const only = Only != nullptr ? Only->data() : nullptr;
  auto unitAt = [only](std::size_t j) { return only != nullptr ? only[j] : j; };
  auto terms = [&](std::size_t k, std::array<double, N>& t) {
    const double v = Of[k];
    for (std::size_t q = 0; q < NQ; ++q) {
      const TFactors& fk = F[q][k];
      t[2 * q] += v > 0 ? fk.Hi * v : fk.Lo * v;
      t[2 * q + 1] += v > 0 ? fk.Lo * v : fk.Hi * v;
    }
  };
  std::array<double, 8> r{};
  if constexpr (Shear) {
    std::array<std::array<float, 3>, N> own{}, child{};
    std::array<float, N> children{};
    auto combined = [](const std::array<float, 3>& P) {
      return static_cast<float>(static_cast<float>(P[0] + P[1]) + P[2]);
    };
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t k = unitAt(j);
      const TUnit& u = Units[k];
      std::array<double, N> term{};
      terms(k, term);
      const auto part = static_cast<std::size_t>(u.Part);
      for (std::size_t i = 0; i < N; ++i) {
        float& sum = (u.Child ? child : own)[i][part];
        sum = static_cast<float>(sum + term[i]);
      }
      if (u.Child) {
        const TUnit* next = j + 1 < count ? &Units[unitAt(j + 1)] : nullptr;
        if (next == nullptr || next->Top != u.Top || !next->Child) {
          for (std::size_t i = 0; i < N; ++i)
            children[i] = static_cast<float>(children[i] + combined(child[i]));
          child = {};
        }
      }
    }
    for (std::size_t i = 0; i < N; ++i) r[i] = static_cast<float>(combined(own[i]) + children[i]);
  } else {
    std::array<float, N> total{}, children{};
    std::size_t j = 0;
    while (j < count) {
      const TUnit& first = Units[unitAt(j)];
      std::array<double, N> term{};
      for (; j < count && Units[unitAt(j)].Load == first.Load; ++j) terms(unitAt(j), term);
      std::array<float, N>& into = first.Child ? children : total;
      for (std::size_t i = 0; i < N; ++i)
        if (term[i] != 0) into[i] = static_cast<float>(into[i] + term[i]);
      if (first.Child) {
        const TUnit* next = j < count ? &Units[unitAt(j)] : nullptr;
        if (next == nullptr || next->Top != first.Top || !next->Child) {
          for (std::size_t i = 0; i < N; ++i) total[i] = static_cast<float>(total[i] + children[i]);
          children = {};
        }
      }
    }
    for (std::size_t i = 0; i < N; ++i) r[i] = total[i];
  }
  return r;
}

// The equations of a combination, in the order a tie keeps the first.
struct TEqs {
  std::array<TEquation, 2> E{};
  int N = 0;
};

TEqs EquationsOf(TEnvCombination C) {
  if (C == TEnvCombination::Characteristic) return {{eqNoFactor, eqNoFactor}, 1};
  if (ProjectEquation() == eq610a) return {{eq610a, eq610b}, 2};
  return {{eq610, eq610}, 1};
}

// Whether V lies beyond Held (above it, or below it where not Up) by more
// than the rounding of the sums: of equal values the first found stays.
bool Beyond(double V, double Held, bool Up) {
  const double margin = 1e-6 * std::fabs(Held) + 1e-9;
  return Up ? V > Held + margin : V < Held - margin;
}

// An extreme held while a part is searched: a value is taken where it lies
// Beyond the one held, or where none is held yet. The bar is Beyond's, worked
// out once for each value held.
struct THeld {
  bool First = true;
  double Bar = 0;
  bool Passes(double V, bool Up) const { return First || (Up ? V > Bar : V < Bar); }
  void Hold(double V, bool Up) {
    const double margin = 1e-6 * std::fabs(V) + 1e-9;
    Bar = Up ? V + margin : V - margin;
    First = false;
  }
};

// Takes one equation's greatest and least into R.
void Take(TEnvRange& R, bool& First, const TEnvValue& Hi, const TEnvValue& Lo) {
  if (First || Beyond(Hi.Value, R.Greatest.Value, true)) R.Greatest = Hi;
  if (First || Beyond(Lo.Value, R.Least.Value, false)) R.Least = Lo;
  First = false;
}

// A few positions, without allocating.
template <std::size_t Max>
struct TFew {
  std::array<double, Max> X{};
  std::size_t N = 0;
  void push_back(double x) {
    if (N < Max) X[N++] = x;
  }
};

// Polynomials about a piece's start: c0 + c1 t + c2 t^2 + c3 t^3.
using TPoly = std::array<double, 4>;

double At(const TPoly& C, double t) { return ((C[3] * t + C[2]) * t + C[1]) * t + C[0]; }

// The quadratic through three values of F inside [A, B] (Chebyshev points,
// so that a jump at either end is never sampled), about A.
template <class Fn>
TPoly FitQuadratic(Fn F, double A, double B) {
  constexpr double u[3] = {0.066987298107780677, 0.5, 0.93301270189221932};  // (1 - cos((2i + 1) pi / 6)) / 2
  const double h = B - A;
  double d[3];
  for (int i = 0; i < 3; ++i) d[i] = F(A + u[i] * h);
  for (int k = 1; k < 3; ++k)
    for (int i = 2; i >= k; --i) d[i] = (d[i] - d[i - 1]) / (u[i] - u[i - k]);
  // d0 + d1 (s - u0) + d2 (s - u0)(s - u1), s = t / h.
  const double c2 = d[2], c1 = d[1] - d[2] * (u[0] + u[1]), c0 = d[0] - d[1] * u[0] + d[2] * u[0] * u[1];
  return {c0, c1 / h, c2 / (h * h), 0};
}

// Where a cubic changes sign strictly inside (0, H).
template <class Out>
void SignChanges(const TPoly& C, double H, Out& Cuts) {
  const double m0 = C[0], m1 = At(C, H);
  if (C[2] == 0 && C[3] == 0) {
    // A straight line: its one root, if it crosses.
    if (((m0 < 0 && m1 > 0) || (m0 > 0 && m1 < 0)) && C[1] != 0) {
      const double r = -m0 / C[1];
      if (r > 0 && r < H) Cuts.push_back(r);
    }
    return;
  }
  // Nowhere further from its chord than H^2/8 times its largest curvature:
  // ends of one sign beyond that never cross.
  const double bend = H * H / 8 * (2 * std::fabs(C[2]) + 6 * std::fabs(C[3]) * H);
  if (((m0 > 0 && m1 > 0) || (m0 < 0 && m1 < 0)) && std::min(std::fabs(m0), std::fabs(m1)) > bend) return;
  TFew<2> turns;
  QuadraticRoots(0.0, C[1], 2 * C[2], 3 * C[3], 0.0, H, turns);
  std::array<double, 4> at{0, 0, 0, H};
  std::size_t n = 1;
  if (turns.N == 2 && turns.X[1] < turns.X[0]) std::swap(turns.X[0], turns.X[1]);
  for (std::size_t i = 0; i < turns.N; ++i) at[n++] = turns.X[i];
  at[n++] = H;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    double a = at[i], b = at[i + 1];
    double fa = At(C, a), fb = At(C, b);
    if (!(fa < 0 && fb > 0) && !(fa > 0 && fb < 0)) continue;
    // Monotone between turns: halved to the last bit.
    for (int k = 0; k < 80 && b - a > 1e-14 * (1 + H); ++k) {
      const double m = (a + b) / 2, fm = At(C, m);
      if ((fm < 0) == (fa < 0)) {
        a = m;
        fa = fm;
      } else {
        b = m;
      }
    }
    const double r = (a + b) / 2;
    if (r > 0 && r < H) Cuts.push_back(r);
  }
}

// The equations the envelope answers: a place asked under one of them is
// worked out under all, as the others are mostly asked next.
constexpr std::array<TEquation, 4> EnvelopeEqs{eqNoFactor, eq610, eq610a, eq610b};

// How far beside a support a shear on one side of it is placed (m).
constexpr double SupportSide = 0.00001;

// Breaks closer than this (m) are one: a piece narrower holds nothing a sheet
// could print.
constexpr double BreakTolerance = 1e-6;

}  // namespace

// ---- The parts of the member and their pieces

namespace {

// Polynomial C moved to start T further along.
TPoly About(const TPoly& C, double T) {
  return TPoly{At(C, T), (3 * C[3] * T + 2 * C[2]) * T + C[1], 3 * C[3] * T + C[2], C[3]};
}

// One unit's polynomials on its own pieces (between where its load starts,
// ends or stands), each about its own piece's start.
struct TOwn {
  TFew<6> Breaks;
  std::array<TPoly, 5> Moments, Shears;
  std::array<bool, 5> Slope;  // the shear the moment's own slope
  // Where its moment and its shear change sign inside its own pieces (at
  // most three and two on each).
  TFew<16> MomentCuts, ShearCuts;
  // The same taken over from another unit's own pieces: only what they write.
  void CopyOf(const TOwn& O) {
    Breaks = O.Breaks;
    for (std::size_t i = 0; i + 1 < O.Breaks.N; ++i) {
      Moments[i] = O.Moments[i];
      Shears[i] = O.Shears[i];
      Slope[i] = O.Slope[i];
    }
    MomentCuts.N = O.MomentCuts.N;
    std::copy_n(O.MomentCuts.X.begin(), O.MomentCuts.N, MomentCuts.X.begin());
    ShearCuts.N = O.ShearCuts.N;
    std::copy_n(O.ShearCuts.X.begin(), O.ShearCuts.N, ShearCuts.X.begin());
  }
  // Its moment and shear on own piece J about A.
  TPoly MomentAt(std::size_t J, double A) const { return About(Moments[J], A - Breaks.X[J]); }
  TPoly ShearAt(std::size_t J, double A) const {
    if (!Slope[J]) return About(Shears[J], A - Breaks.X[J]);
    // A slope moved along is the moved cubic's slope, to the last bit: the
    // factors 2 and 3 are the same on both sides, and doubling is exact.
    const TPoly m = MomentAt(J, A);
    return TPoly{m[1], 2 * m[2], 3 * m[3], 0};
  }
};

struct TRegion {
  bool Has = false;
  double A = 0, B = 0;
  std::vector<std::size_t> Units;  // the units that act on it
  bool Built = false;
  std::vector<double> Breaks;  // A ... B
  // Per unit (as Units), its own pieces.
  std::unique_ptr<TOwn[]> Own;
  // The own pieces of the last analysis, and per unit where its own are
  // among them (npos: nowhere), for a unit whose load has not changed.
  std::unique_ptr<TOwn[]> PrevOwn;
  std::size_t PrevCount = 0;  // how many PrevOwn holds
  std::vector<std::size_t> PrevIndex;
  // Every unit's own breaks inside the part, (x, unit) in order.
  std::vector<std::pair<double, std::size_t>> OwnBreaks;
  // Per piece and unit (piece x Units + k), about the piece's start: the
  // moment's cubic and the shear's quadratic. Made when first asked.
  bool PolysMade = false;
  std::unique_ptr<TPoly[]> Moments, Shears;
  // Where a unit's moment or shear changes sign inside a piece: (t from the
  // piece's start, unit), those of piece i from Start[i] to Start[i + 1].
  // Edge: the units that change sign just at the start of piece i, from
  // EdgeStart[i] to EdgeStart[i + 1].
  struct TCuts {
    std::vector<std::pair<double, std::size_t>> At;
    std::vector<std::size_t> Start;
    std::vector<std::size_t> Edge, EdgeStart;
  };
  TCuts MomentCuts, ShearCuts;
  struct TMade {
    bool Made = false;
    TEnvValue MHi, MLo, VHi, VLo;
  };
  std::array<TMade, EquationCount> ByEq{};
  std::size_t Pieces() const { return Breaks.size() - 1; }
};

}  // namespace

struct TActionEnvelope::TImpl {
  bool WithSpan = true;
  double Span = 0, LHLen = 0, RHLen = 0;
  std::vector<TUnit> Units;
  // Each unit's load's derivation when gathered (0: none kept).
  std::vector<unsigned long long> Derivations;
  // The whole copies of relieving loads (each kept by its load as well).
  std::vector<std::shared_ptr<TCustomBeamLoadList>> Copies;
  // Whether Other was made from the same units, derived the same way.
  bool SameAs(const TImpl& Other) const;
  std::array<TRegion, 3> Regions;
  // What depends on the units alone, worked out when first asked and taken
  // over by the next analysis of the same loads: the root values under each
  // equation and the deflections (mid-span, LH tip, RH tip).
  struct TKept {
    std::array<std::array<std::optional<TEnvRange>, EquationCount>, 2> RootMoments, RootShears;
    std::array<std::optional<TEnvDeflection>, 3> Deflections;
  };
  TKept Kept;
  // Each unit's factors under each equation, made when first asked.
  std::array<std::vector<TFactors>, EquationCount> Factors;
  const std::vector<TFactors>& FactorsFor(TEquation Eq) {
    std::vector<TFactors>& f = Factors[static_cast<std::size_t>(Eq)];
    if (f.size() != Units.size()) {
      f.resize(Units.size());
      for (std::size_t k = 0; k < Units.size(); ++k) f[k] = FactorsOf(Units[k], Eq);
    }
    return f;
  }
  // The reactions as first asked: kept, like every answer of the list, until
  // the next analysis.
  std::array<std::array<std::optional<TEnvRange>, EquationCount>, 2> Reactions;
  // Each unit's deflection at the LH tip and the RH tip (by part index; NaN:
  // not yet read), kept for the next analysis of a unit whose load is unchanged.
  std::array<std::vector<double>, 3> UnitDeflections;

  void Gather(TCustomBeamLoadList& L, int Top = -1);
  TCustomBeamLoad* WholeCopy(TCustomBeamLoad& Ld);
  TRegion& Built(int Which);
  // Built's working lists, kept with their room.
  struct TBuiltScratch {
    std::vector<double> All;
    std::vector<std::pair<double, std::size_t>> Cuts;
    // Each changed unit's sign changes as the unit it replaces had them.
    struct TChanged {
      std::size_t K = 0;
      TFew<16> MomentCuts, ShearCuts;
    };
    std::vector<TChanged> Changed;
  };
  TBuiltScratch BuiltScratch;
  // The same with each unit's polynomials on every piece.
  TRegion& WithPolys(int Which);
  const TRegion::TMade& Extremes(int Which, TEquation Eq);
  void MakeExtremes(int Which, const TEquation* Eqs, int NEqs);
  // MakeExtremes's working lists, kept with their room from one call (and
  // one analysis) to the next: each is set afresh where it is used.
  struct TScratch {
    std::vector<std::size_t> Cls, Turning, OwnPiece, Refresh;
    std::vector<std::pair<bool, TLoadDur>> Classes;
    std::vector<TFactors> F, UF;
    std::vector<char> Differ;
    // Per effect and unit, whether it turns on the piece, is in the sums,
    // adds at its unfavourable factor to the greatest, or is refreshed (bool:
    // their stores alias nothing else).
    std::unique_ptr<bool[]> Flags;
    std::size_t FlagsFor = 0;
    std::vector<double> Cuts;
    std::vector<TPoly> TurningPoly, MomentPoly;
    std::vector<std::size_t> MomentStamp;
    // The sums at the places found.
    struct TSumsAt {
      std::uint32_t X = 0;
      bool Shear = false;
      std::array<double, 8> Sums{};  // per equation, the greatest and the least
    };
    std::vector<TSumsAt> Seen;
    std::vector<double> Of;
  };
  TScratch Scratch;
  // Each unit's moment (or shear) at x, as the units read it: the places
  // last read are kept, so that another equation at the same place reads
  // nothing again.
  struct TReadAt {
    std::uint32_t X = 0;
    bool Shear = false;
    std::vector<double> Of;
    bool Valid = true;
    // Taken over from the last analysis, still by its units (ReadPrev maps
    // them): made over when the place is next asked, the changed units read.
    bool Partial = false;
  };
  std::vector<std::size_t> ReadPrev;
  std::vector<double> ReadScratch;
  // Each unit's effect at one place, for the one call that reads it there.
  std::vector<double> OneOf;
  std::vector<TReadAt> Read;
  std::size_t NextRead = 0;
  const std::vector<double>& UnitsAt(double x, bool Shear);
  void MomentBounds(double x, TEquation Eq, double& Hi, double& Lo);
  // The greatest and the least of the units' effects Of (one per unit).
  // Only: the units that can read other than nought (all where not given).
  void Bounds(const std::vector<double>& Of, TEquation Eq, double& Hi, double& Lo, bool Shear,
              const std::vector<std::size_t>* Only = nullptr);
  // The same under each of EnvelopeEqs in one reading of Of: the greatest
  // and the least of equation q at 2q and 2q + 1, each summed as Bounds sums it.
  std::array<double, 8> BoundsAll(const std::vector<double>& Of, bool Shear);
  // The same under two equations (at 0 to 3).
  std::array<double, 8> BoundsTwo(const std::vector<double>& Of, const std::array<TEquation, 2>& Eqs,
                                  bool Shear);
  void ShearBounds(double x, TEquation Eq, double& Hi, double& Lo);
  // The region and piece holding x, from Side (-1 the left, +1 the right).
  bool Locate(double x, int Side, int& Which, std::size_t& Piece);
};

TCustomBeamLoad* TActionEnvelope::TImpl::WholeCopy(TCustomBeamLoad& Ld) {
  // The load itself drops its negative part; a copy keeps it.
  TCustomBeamLoadList* owner = Ld.OwnerList();
  const int ownerId = owner != nullptr ? owner->OwnerId() : 0;
  const float ownerSpan = owner != nullptr ? owner->Span() : Ld.Span();
  TCustomBeamLoad::TWholeCopy& kept = Ld.KeptWholeCopy();
  const unsigned long long derivation = Ld.HeldDerivation();
  if (derivation != 0 && kept.List && kept.Derivation == derivation && kept.OwnerId == ownerId &&
      std::bit_cast<std::uint32_t>(kept.OwnerSpan) == std::bit_cast<std::uint32_t>(ownerSpan)) {
    Copies.push_back(kept.List);
    return kept.Load;
  }
  auto list = std::make_shared<TBeamLoadList>();
  if (owner != nullptr) list->SetOwnerId(owner->OwnerId());
  list->SetSpan(owner != nullptr ? owner->Span() : Ld.Span());
  TCustomBeamLoad* copy = list->AddLoad(Ld.Data());
  if (copy == nullptr) return nullptr;
  copy->SetKeepsRelief(true);
  // Its positions alone: the list of one's own maxima are never read.
  list->DerivePositions();
  // On the member's own lengths, not those of its list of one.
  copy->SetSpans(Ld.Span(), Ld.LHCantLen(), Ld.RHCantLen());
  copy->Redo();
  Copies.push_back(list);
  if (derivation != 0)
    kept = {derivation, ownerId, ownerSpan, std::move(list), copy};
  else
    kept = {};
  return copy;
}

void TActionEnvelope::TImpl::Gather(TCustomBeamLoadList& L, int Top) {
  for (int i = 0; i < L.Count(); ++i) {
    TCustomBeamLoad* ld = L.GetLoad(i);
    if (ld->Edited()) ld->Redo();
    const int top = Top < 0 ? i : Top;
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList()) Gather(*child, top);
      continue;
    }
    const int load = Units.empty() ? 0 : Units.back().Load + 1;
    // A copy is made from its load alone: the load's derivation is the copy's.
    const unsigned long long derivation = ld->HeldDerivation();
    if (ld->Relieves())
      if (TCustomBeamLoad* whole = WholeCopy(*ld)) ld = whole;
    unsigned parts = 7;
    if (!WithSpan) {
      parts = 1u << RHPart;
    } else {
      ld->LdSpanLoadUnf();  // the parts, and with them the class, are current
      parts = PartsActedOn(ld->LdWhereActs());
    }
    for (int k = 0; k < 3; ++k)
      if (parts & (1u << k)) {
        Units.push_back({ld, k, ld->IsDead(), ld->Dur(), load, top, Top >= 0});
        Derivations.push_back(derivation);
      }
  }
}

TRegion& TActionEnvelope::TImpl::Built(int Which) {
  TRegion& R = Regions[static_cast<std::size_t>(Which)];
  if (R.Built || !R.Has) return R;
  R.Built = true;
  const double A = R.A, B = R.B;
  // Each unit's own breaks: where its load starts, ends or stands.
  auto breaksOf = [A, B](const TUnit& U, TFew<6>& At) {
    At.N = 0;
    At.push_back(A);
    At.push_back(B);
    auto add = [&](double x) {
      if (std::isfinite(x) && x > A + BreakTolerance && x < B - BreakTolerance) At.push_back(x);
    };
    TCustomBeamLoad& ld = *U.Ld;
    add(ld.From());
    add(ld.Thru());
    add(U.Part == LHPart     ? ld.LdLHCantLoadFrom()
        : U.Part == SpanPart ? ld.LdSpanLoadFrom()
                             : ld.LdRHCantLoadFrom());
    add(U.Part == LHPart     ? ld.LdLHCantLoadThru()
        : U.Part == SpanPart ? ld.LdSpanLoadThru()
                             : ld.LdRHCantLoadThru());
    std::sort(At.X.begin(), At.X.begin() + static_cast<std::ptrdiff_t>(At.N));
    std::size_t kept = 0;
    for (std::size_t i = 0; i < At.N; ++i)
      if (kept == 0 || At.X[i] - At.X[kept - 1] > BreakTolerance) At.X[kept++] = At.X[i];
    At.N = std::max<std::size_t>(kept, 2);
    At.X[At.N - 1] = B;
  };
  const std::size_t n = R.Units.size();
  // Each unit's polynomials on its own pieces, and where they change sign.
  // Left unset: each holds only what its own pieces write.
  const bool prev = R.PrevOwn && R.PrevIndex.size() == n;
  // The same units in the same places (one load's text edited): the last
  // analysis's own pieces stay where they are, the changed units' made anew.
  bool inPlace = prev && R.PrevCount == n;
  for (std::size_t k = 0; inPlace && k < n; ++k)
    inPlace = R.PrevIndex[k] == k || R.PrevIndex[k] == static_cast<std::size_t>(-1);
  if (inPlace)
    R.Own = std::move(R.PrevOwn);
  else
    R.Own = std::make_unique_for_overwrite<TOwn[]>(n);
  R.PolysMade = false;
  R.Moments.reset();
  R.Shears.reset();
  const bool onSpan = WithSpan && Which == SpanPart;
  // Where each changed unit breaks where the unit it replaces did (a load's
  // intensity edited), the part's pieces are the last analysis's, still in
  // the lists the region took over; so are the cuts on them, but for the
  // changed units' own, which are put in their places.
  bool sameBreaks = inPlace;
  std::vector<TBuiltScratch::TChanged>& changed = BuiltScratch.Changed;
  changed.clear();
  auto sameAt = [](const auto& X, const auto& Y) {
    if (X.N != Y.N) return false;
    for (std::size_t i = 0; i < X.N; ++i)
      if (std::bit_cast<std::uint64_t>(X.X[i]) != std::bit_cast<std::uint64_t>(Y.X[i])) return false;
    return true;
  };
  for (std::size_t k = 0; k < n; ++k) {
    const TUnit& unit = Units[R.Units[k]];
    TOwn& o = R.Own[k];
    const bool same = prev && R.PrevIndex[k] != static_cast<std::size_t>(-1);
    if (same) {
      if (!inPlace) o.CopyOf(R.PrevOwn[R.PrevIndex[k]]);
      continue;
    }
    const TFew<6> wasBreaks = o.Breaks;
    if (sameBreaks) changed.push_back({k, o.MomentCuts, o.ShearCuts});
    breaksOf(unit, o.Breaks);
    o.MomentCuts.N = o.ShearCuts.N = 0;
    for (std::size_t i = 0; i + 1 < o.Breaks.N; ++i) {
      const double a = o.Breaks.X[i], b = o.Breaks.X[i + 1];
      TPoly m{}, v{};
      // The kinds that write their cubics out on the span are exact there.
      if (onSpan && unit.Ld->SpanPartCubic(unit.Part, a, (a + b) / 2, m)) {
        v = {m[1], 2 * m[2], 3 * m[3], 0};
        o.Slope[i] = true;
      } else {
        o.Slope[i] = false;
        m = Fit([&unit](double x) { return UnitMoment(unit, x); }, a, b).C;
        v = FitQuadratic([&unit](double x) { return UnitShear(unit, x); }, a, b);
      }
      o.Moments[i] = m;
      o.Shears[i] = v;
      TFew<6> at;
      SignChanges(m, b - a, at);
      for (std::size_t r = 0; r < at.N; ++r) o.MomentCuts.push_back(a + at.X[r]);
      at.N = 0;
      QuadraticRoots(0.0, v[0], v[1], v[2], 0.0, b - a, at);
      for (std::size_t r = 0; r < at.N; ++r) o.ShearCuts.push_back(a + at.X[r]);
    }
    if (sameBreaks) sameBreaks = sameAt(o.Breaks, wasBreaks);
  }
  R.PrevOwn.reset();
  R.PrevIndex.clear();
  if (!sameBreaks) {
    R.OwnBreaks.clear();
    std::vector<double>& all = BuiltScratch.All;
    all.reserve(2 + 4 * n);
    all = {A, B};
    R.OwnBreaks.reserve(4 * n);
    for (std::size_t k = 0; k < n; ++k) {
      const TOwn& o = R.Own[k];
      all.insert(all.end(), o.Breaks.X.begin() + 1,
                 o.Breaks.X.begin() + static_cast<std::ptrdiff_t>(o.Breaks.N - 1));
      for (std::size_t i = 1; i + 1 < o.Breaks.N; ++i) R.OwnBreaks.push_back({o.Breaks.X[i], k});
    }
    std::sort(R.OwnBreaks.begin(), R.OwnBreaks.end());
    std::sort(all.begin(), all.end());
    R.Breaks.clear();
    for (double x : all)
      if (R.Breaks.empty() || x - R.Breaks.back() > BreakTolerance) R.Breaks.push_back(x);
    if (R.Breaks.size() < 2) R.Breaks.push_back(B);
    R.Breaks.back() = B;
  }
  const std::size_t pieces = R.Pieces();
  // The piece that holds x, as the sign changes are put in pieces below.
  auto pieceOf = [&R, pieces](double x) {
    return static_cast<std::size_t>(
        std::upper_bound(R.Breaks.begin() + 1, R.Breaks.begin() + static_cast<std::ptrdiff_t>(pieces), x) -
        (R.Breaks.begin() + 1));
  };
  // A changed unit's sign changes put in the places of those of the unit it
  // replaces: each strictly inside the same piece, between the same
  // neighbours (so in the order a sorting gives), or not at all (false).
  // Where their number differs, the old taken out and the new put in, each
  // strictly between its neighbours.
  auto interior = [&R, &pieceOf](double X, std::size_t& I, double& T) {
    I = pieceOf(X);
    T = X - R.Breaks[I];
    return T > 0 && T < R.Breaks[I + 1] - R.Breaks[I];
  };
  auto moved = [&R, &interior](TRegion::TCuts& Out, std::size_t K, const TFew<16>& Was, const TFew<16>& Now) {
    std::size_t i = 0;
    double t = 0;
    for (std::size_t r = 0; r < Was.N; ++r)
      if (!interior(Was.X[r], i, t)) return false;
    for (std::size_t r = 0; r < Now.N; ++r)
      if (!interior(Now.X[r], i, t)) return false;
    const std::size_t pieces = R.Pieces();
    for (std::size_t r = 0; r < Was.N; ++r) {
      interior(Was.X[r], i, t);
      std::size_t j = Out.Start[i];
      while (j < Out.Start[i + 1] &&
             !(Out.At[j].second == K &&
               std::bit_cast<std::uint64_t>(Out.At[j].first) == std::bit_cast<std::uint64_t>(t)))
        ++j;
      if (j == Out.Start[i + 1]) return false;
      Out.At.erase(Out.At.begin() + static_cast<std::ptrdiff_t>(j));
      for (std::size_t p = i + 1; p <= pieces; ++p) --Out.Start[p];
    }
    for (std::size_t r = 0; r < Now.N; ++r) {
      interior(Now.X[r], i, t);
      std::size_t j = Out.Start[i];
      while (j < Out.Start[i + 1] && Out.At[j].first < t) ++j;
      if (j < Out.Start[i + 1] && !(t < Out.At[j].first)) return false;
      Out.At.insert(Out.At.begin() + static_cast<std::ptrdiff_t>(j), {t, K});
      for (std::size_t p = i + 1; p <= pieces; ++p) ++Out.Start[p];
    }
    return true;
  };
  auto replaced = [&R, &pieceOf, &moved](TRegion::TCuts& Out, std::size_t K, const TFew<16>& Was,
                                         const TFew<16>& Now) {
    if (Was.N != Now.N) return moved(Out, K, Was, Now);
    for (std::size_t r = 0; r < Now.N; ++r) {
      if (std::bit_cast<std::uint64_t>(Was.X[r]) == std::bit_cast<std::uint64_t>(Now.X[r])) continue;
      const std::size_t i = pieceOf(Was.X[r]);
      if (pieceOf(Now.X[r]) != i) return false;
      const double a = R.Breaks[i], H = R.Breaks[i + 1] - a, was = Was.X[r] - a, now = Now.X[r] - a;
      if (!(was > 0 && was < H) || !(now > 0 && now < H)) return false;
      const std::size_t from = Out.Start[i], to = Out.Start[i + 1];
      std::size_t j = from;
      while (j < to && !(Out.At[j].second == K &&
                         std::bit_cast<std::uint64_t>(Out.At[j].first) == std::bit_cast<std::uint64_t>(was)))
        ++j;
      if (j == to || (j > from && !(Out.At[j - 1].first < now)) ||
          (j + 1 < to && !(now < Out.At[j + 1].first)))
        return false;
      Out.At[j].first = now;
    }
    return true;
  };
  // The sign changes, piece by piece.
  auto bucket = [&R, pieces](std::vector<std::pair<double, std::size_t>>& Cuts, TRegion::TCuts& Out) {
    std::sort(Cuts.begin(), Cuts.end());
    Out.At.clear();
    Out.Edge.clear();
    Out.Start.assign(pieces + 1, 0);
    Out.EdgeStart.assign(pieces + 1, 0);
    std::size_t i = 0;
    for (const auto& [x, k] : Cuts) {
      while (i + 1 < pieces && R.Breaks[i + 1] <= x) ++i;
      const double t = x - R.Breaks[i], H = R.Breaks[i + 1] - R.Breaks[i];
      if (!(t > 0 && t < H)) {
        Out.Edge.push_back(k);
        ++Out.EdgeStart[i + 1];
        continue;
      }
      Out.At.push_back({t, k});
      ++Out.Start[i + 1];
    }
    for (std::size_t p = 0; p < pieces; ++p) {
      Out.Start[p + 1] += Out.Start[p];
      Out.EdgeStart[p + 1] += Out.EdgeStart[p];
    }
  };
  bool momentsIn = sameBreaks, shearsIn = sameBreaks;
  for (const TBuiltScratch::TChanged& c : changed) {
    const TOwn& o = R.Own[c.K];
    momentsIn = momentsIn && replaced(R.MomentCuts, c.K, c.MomentCuts, o.MomentCuts);
    shearsIn = shearsIn && replaced(R.ShearCuts, c.K, c.ShearCuts, o.ShearCuts);
  }
  std::vector<std::pair<double, std::size_t>>& cuts = BuiltScratch.Cuts;  // (x, unit)
  cuts.reserve(2 * n);
  for (const bool shear : {false, true}) {
    if (shear ? shearsIn : momentsIn) continue;
    cuts.clear();
    for (std::size_t k = 0; k < n; ++k) {
      const TFew<16>& at = shear ? R.Own[k].ShearCuts : R.Own[k].MomentCuts;
      for (std::size_t r = 0; r < at.N; ++r) cuts.push_back({at.X[r], k});
    }
    bucket(cuts, shear ? R.ShearCuts : R.MomentCuts);
  }
  return R;
}

TRegion& TActionEnvelope::TImpl::WithPolys(int Which) {
  TRegion& R = Built(Which);
  if (R.PolysMade || !R.Has) return R;
  R.PolysMade = true;
  const std::size_t n = R.Units.size(), pieces = R.Pieces();
  // Every one written below.
  R.Moments = std::make_unique_for_overwrite<TPoly[]>(pieces * n);
  R.Shears = std::make_unique_for_overwrite<TPoly[]>(pieces * n);
  // Each unit's polynomial on each piece: its own piece's, about the piece's
  // start. Piece by piece, each unit's own piece followed along.
  std::vector<std::size_t> ownPiece(n, 0);
  for (std::size_t i = 0; i < pieces; ++i) {
    const double a = R.Breaks[i], mid = (a + R.Breaks[i + 1]) / 2;
    for (std::size_t k = 0; k < n; ++k) {
      const TOwn& o = R.Own[k];
      std::size_t& j = ownPiece[k];
      while (j + 2 < o.Breaks.N && o.Breaks.X[j + 1] < mid) ++j;
      R.Moments[i * n + k] = o.MomentAt(j, a);
      R.Shears[i * n + k] = o.ShearAt(j, a);
    }
  }
  return R;
}

const TRegion::TMade& TActionEnvelope::TImpl::Extremes(int Which, TEquation Eq) {
  MakeExtremes(Which, &Eq, 1);
  return Regions[static_cast<std::size_t>(Which)].ByEq[static_cast<std::size_t>(Eq)];
}

void TActionEnvelope::TImpl::MakeExtremes(int Which, const TEquation* Eqs, int NEqs) {
  TRegion& R = Built(Which);
  if (!R.Has) return;
  // Where each unit's effect changes sign is the same under every equation:
  // each piece is cut once for all of them.
  std::array<TEquation, 4> eqs{};
  int ne = 0;
  for (int e = 0; e < NEqs && ne < 4; ++e) {
    bool have = R.ByEq[static_cast<std::size_t>(Eqs[e])].Made;
    for (int d = 0; d < ne; ++d) have = have || eqs[static_cast<std::size_t>(d)] == Eqs[e];
    if (!have) eqs[static_cast<std::size_t>(ne++)] = Eqs[e];
  }
  if (ne == 0) return;
  const std::size_t n = R.Units.size(), nq = static_cast<std::size_t>(ne);
  // The units fall into classes that every factor treats alike (permanent or
  // not, and the category): each class's units are summed by the sign of
  // their effect, and the factors applied to the sums.
  TScratch& sc = Scratch;
  std::vector<std::size_t>& cls = sc.Cls;
  cls.resize(n);
  std::vector<std::pair<bool, TLoadDur>>& classes = sc.Classes;
  classes.clear();
  for (std::size_t k = 0; k < n; ++k) {
    const TUnit& u = Units[R.Units[k]];
    const std::pair<bool, TLoadDur> key{u.Permanent, u.Dur};
    const auto it = std::find(classes.begin(), classes.end(), key);
    cls[k] = static_cast<std::size_t>(it - classes.begin());
    if (it == classes.end()) classes.push_back(key);
  }
  const std::size_t nc = classes.size();
  std::vector<TFactors>& f = sc.F;
  f.assign(nq * nc, TFactors{});
  std::vector<char>& differ = sc.Differ;
  differ.assign(nc, 0);
  for (std::size_t q = 0; q < nq; ++q)
    for (std::size_t c = 0; c < nc; ++c) {
      TUnit probe;
      probe.Permanent = classes[c].first;
      probe.Dur = classes[c].second;
      f[q * nc + c] = FactorsOf(probe, eqs[q]);
      if (f[q * nc + c].Hi != f[q * nc + c].Lo) differ[c] = 1;
    }
  // Each extreme held, with the bar a value must pass to be taken (as
  // Beyond would ask of it, worked out once for each value held).
  struct TState {
    THeld MHi, MLo, VHi, VLo;
    double MHiAt = 0, MLoAt = 0;
    TEnvValue VHiAt, VLoAt;
  };
  std::array<TState, 4> st{};
  // Working lists, each as long as it can grow: a unit is refreshed or turns
  // at most once on a piece, and a piece holds at most every cut of the part.
  // Each effect (the moment, then the shear) has its own.
  std::size_t maxCuts = 0;
  for (const TRegion::TCuts* c : {&R.MomentCuts, &R.ShearCuts})
    for (std::size_t i = 0; i + 1 < c->Start.size(); ++i)
      maxCuts = std::max(maxCuts, c->Start[i + 1] - c->Start[i]);
  sc.Cuts.resize(2 * (maxCuts + 2));
  sc.Turning.resize(2 * n);
  sc.Refresh.resize(2 * n);
  sc.TurningPoly.resize(2 * n);
  sc.OwnPiece.assign(n, 0);
  if (sc.FlagsFor < 8 * n) {
    sc.Flags = std::make_unique_for_overwrite<bool[]>(8 * n);
    sc.FlagsFor = 8 * n;
  }
  std::fill_n(sc.Flags.get(), 8 * n, false);
  // Each unit's moment as the moment's sweep last took it, and when (twice
  // the piece, and one before its own piece moves on or two after): where a
  // shear is the moment's slope, the shear's sweep takes it from there.
  sc.MomentPoly.resize(n);
  sc.MomentStamp.assign(n, 0);
  TPoly* const momentPoly = sc.MomentPoly.data();
  std::size_t* const momentStamp = sc.MomentStamp.data();
  std::size_t* const ownPiece = sc.OwnPiece.data();
  // Each unit's factors under each equation, as its sums take them where
  // its effect is down and where it is up: the greatest's, then the least's.
  std::vector<TFactors>& uf = sc.UF;
  uf.resize(2 * n * nq);
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t q = 0; q < nq; ++q) {
      const TFactors& fk = f[q * nc + cls[k]];
      uf[2 * (k * nq + q)] = {fk.Lo, fk.Hi};
      uf[2 * (k * nq + q) + 1] = fk;
    }
  const TFactors* const ufk = uf.data();
  const TOwn* const own = R.Own.get();
  const std::pair<double, std::size_t>* const ownBreaks = R.OwnBreaks.data();
  const std::size_t nOwnBreaks = R.OwnBreaks.size();
  const double* const breaks = R.Breaks.data();
  const std::size_t pieces = R.Pieces();
  // One effect's sweep: under each equation, the greatest and the least sums
  // (each unit at the factor its sign takes) about the piece's start, carried
  // along the part and changed only where a unit's own piece or sign does;
  // on each stretch the units that turn are added to a copy.
  struct TSide {
    std::array<TPoly, 4> Hi{}, Lo{};
    const TRegion::TCuts* Cuts = nullptr;
    double* At = nullptr;  // the piece's ends and cuts
    std::size_t *Turning = nullptr, *Refresh = nullptr;
    TPoly* TurningPoly = nullptr;
    bool *IsTurning = nullptr, *InSum = nullptr, *IsUp = nullptr, *Marked = nullptr;
    std::size_t NTurning = 0, NRefresh = 0;
  };
  std::array<TSide, 2> sides;
  for (std::size_t e = 0; e < 2; ++e) {
    TSide& d = sides[e];
    d.Cuts = e == 0 ? &R.MomentCuts : &R.ShearCuts;
    d.At = sc.Cuts.data() + e * (maxCuts + 2);
    d.Turning = sc.Turning.data() + e * n;
    d.Refresh = sc.Refresh.data() + e * n;
    d.TurningPoly = sc.TurningPoly.data() + e * n;
    d.IsTurning = sc.Flags.get() + (4 * e) * n;
    d.InSum = sc.Flags.get() + (4 * e + 1) * n;
    d.IsUp = sc.Flags.get() + (4 * e + 2) * n;
    d.Marked = sc.Flags.get() + (4 * e + 3) * n;
  }
  // The sweeps for NQ equations, NQ known to the compiler.
  auto sweepBoth = [&](auto NQ) {
    constexpr std::size_t nQ = decltype(NQ)::value;
    // Terms: 4, or 3 for the shears, whose cubic terms are all nought. Out
    // takes the unit's polynomial C out of the sums, else adds it.
    // C taken by value and the sums apart: nothing aliases, so each term's
    // products go in pairs (the same operations, each to the same bit).
    auto add = [ufk](std::array<TPoly, 4>& __restrict__ Hi, std::array<TPoly, 4>& __restrict__ Lo,
                     std::size_t K, bool Up, const TPoly C, auto Out, auto Terms) {
      for (std::size_t q = 0; q < nQ; ++q) {
        const TFactors& fk = ufk[2 * (K * nQ + q) + (Up ? 1 : 0)];
        const double h = Out ? -fk.Hi : fk.Hi, l = Out ? -fk.Lo : fk.Lo;
        for (std::size_t j = 0; j < Terms; ++j) {
          Hi[q][j] += h * C[j];
          Lo[q][j] += l * C[j];
        }
      }
    };
    // A unit's moment or shear on its own piece, about At.
    auto polyOf = [&](auto Shear, std::size_t k, double At, std::size_t Stamp) {
      const TOwn& o = own[k];
      const std::size_t j = ownPiece[k];
      if constexpr (!Shear) {
        const TPoly p = o.MomentAt(j, At);
        momentPoly[k] = p;
        momentStamp[k] = Stamp;
        return p;
      } else {
        if (!o.Slope[j]) return About(o.Shears[j], At - o.Breaks.X[j]);
        const TPoly m = momentStamp[k] == Stamp ? momentPoly[k] : o.MomentAt(j, At);
        return TPoly{m[1], 2 * m[2], 3 * m[3], 0};
      }
    };
    // A piece's start for one effect, before the units' own pieces move on:
    // the sums moved to it, and the units whose polynomial or sign may differ
    // from the last piece's taken out.
    auto begin = [&](TSide& S, auto Shear, auto Terms, std::size_t i, double a, std::size_t BreaksFrom,
                     std::size_t BreaksTo) {
      if (i > 0) {
        const double step = a - breaks[i - 1];
        for (std::size_t q = 0; q < nQ; ++q) {
          S.Hi[q] = About(S.Hi[q], step);
          S.Lo[q] = About(S.Lo[q], step);
        }
      }
      S.NRefresh = 0;
      auto want = [&S](std::size_t k) {
        if (!S.Marked[k]) {
          S.Marked[k] = true;
          S.Refresh[S.NRefresh++] = k;
        }
      };
      if (i == 0)
        for (std::size_t k = 0; k < n; ++k) want(k);
      for (std::size_t u = 0; u < S.NTurning; ++u) want(S.Turning[u]);  // the last piece's
      for (std::size_t j = BreaksFrom; j < BreaksTo; ++j) want(ownBreaks[j].second);
      const TRegion::TCuts& c = *S.Cuts;
      for (std::size_t j = c.Start[i]; j < c.Start[i + 1]; ++j) want(c.At[j].second);
      for (std::size_t j = c.EdgeStart[i]; j < c.EdgeStart[i + 1]; ++j) want(c.Edge[j]);
      for (std::size_t r = 0; r < S.NRefresh; ++r)
        if (const std::size_t k = S.Refresh[r]; S.InSum[k]) {
          add(S.Hi, S.Lo, k, S.IsUp[k], polyOf(Shear, k, a, 2 * i + 1), std::true_type{}, Terms);
          S.InSum[k] = false;
        }
    };
    // The rest of the piece for one effect, the units' own pieces moved on:
    // Cuts where the units change sign; Found(piece, equation, value, t,
    // greatest) takes a candidate, Could(equation, value, greatest) whether a
    // value would be taken.
    auto finish = [&](TSide& S, auto Shear, auto Terms, auto Could, auto Found, std::size_t i, double a,
                      double H) {
      double* const cuts = S.At;
      // The piece's ends and its cuts between them, in order (each cut lies
      // strictly inside: a few, put in place one by one).
      std::size_t nCuts = 1;
      cuts[0] = 0.0;
      for (std::size_t u = 0; u < S.NTurning; ++u) S.IsTurning[S.Turning[u]] = false;
      std::size_t nTurning = 0;
      const TRegion::TCuts& c = *S.Cuts;
      for (std::size_t j = c.Start[i]; j < c.Start[i + 1]; ++j) {
        const auto [t, k] = c.At[j];
        if (!differ[cls[k]]) continue;
        std::size_t m = nCuts++;
        for (; m > 1 && t < cuts[m - 1]; --m) cuts[m] = cuts[m - 1];
        cuts[m] = t;
        if (!S.IsTurning[k]) {
          S.IsTurning[k] = true;
          S.Turning[nTurning++] = k;
        }
      }
      S.NTurning = nTurning;
      for (std::size_t r = 0; r < S.NRefresh; ++r) {
        const std::size_t k = S.Refresh[r];
        S.Marked[k] = false;
        if (S.IsTurning[k]) continue;
        const TPoly p = polyOf(Shear, k, a, 2 * i + 2);
        S.IsUp[k] = At(p, H / 2) > 0;
        add(S.Hi, S.Lo, k, S.IsUp[k], p, std::false_type{}, Terms);
        S.InSum[k] = true;
      }
      for (std::size_t u = 0; u < nTurning; ++u) S.TurningPoly[u] = polyOf(Shear, S.Turning[u], a, 2 * i + 2);
      cuts[nCuts++] = H;
      std::array<TPoly, 4> hiAt, loAt;
      for (std::size_t s = 0; s + 1 < nCuts; ++s) {
        const double t0 = cuts[s], t1 = cuts[s + 1];
        if (t1 <= t0 && nCuts > 2) continue;
        const double tm = (t0 + t1) / 2;
        const std::array<TPoly, 4>* his = &S.Hi;
        const std::array<TPoly, 4>* los = &S.Lo;
        if (nTurning > 0) {
          for (std::size_t q = 0; q < nQ; ++q) {
            hiAt[q] = S.Hi[q];
            loAt[q] = S.Lo[q];
          }
          for (std::size_t u = 0; u < nTurning; ++u) {
            const TPoly& cu = S.TurningPoly[u];
            add(hiAt, loAt, S.Turning[u], At(cu, tm) > 0, cu, std::false_type{}, Terms);
          }
          his = &hiAt;
          los = &loAt;
        }
        for (std::size_t q = 0; q < nQ; ++q)
          for (int which = 0; which < 2; ++which) {
            const bool greatest = which == 0;
            const TPoly& p = greatest ? (*his)[q] : (*los)[q];
            const double v0 = At(p, t0), v1 = At(p, t1);
            // Nowhere further beyond the higher (lower) end than h^2/8 times
            // the largest curvature, and the sums' rounding: a stretch that
            // cannot pass what is held is not searched. Where an end passes
            // already, the bound is not needed.
            if (!Could(q, greatest ? std::max(v0, v1) : std::min(v0, v1), greatest)) {
              const double h = t1 - t0;
              const double bend = h * h / 8 * (2 * std::fabs(p[2]) + 6 * std::fabs(p[3]) * t1);
              const double rounding =
                  1e-12 *
                  (std::fabs(p[0]) + (std::fabs(p[1]) + (std::fabs(p[2]) + std::fabs(p[3]) * t1) * t1) * t1);
              const double reach =
                  greatest ? std::max(v0, v1) + bend + rounding : std::min(v0, v1) - bend - rounding;
              if (!Could(q, reach, greatest)) continue;
            }
            TFew<2> turns;
            QuadraticRoots(0.0, p[1], 2 * p[2], 3 * p[3], t0, t1, turns);
            Found(i, q, v0, t0, greatest);
            for (std::size_t r = 0; r < turns.N; ++r) Found(i, q, At(p, turns.X[r]), turns.X[r], greatest);
            Found(i, q, v1, t1, greatest);
          }
      }
    };
    auto momentCould = [&](std::size_t q, double v, bool greatest) {
      const TState& m = st[q];
      return greatest ? m.MHi.Passes(v, true) : m.MLo.Passes(v, false);
    };
    auto momentFound = [&](std::size_t i, std::size_t q, double v, double t, bool greatest) {
      TState& m = st[q];
      if (greatest && m.MHi.Passes(v, true)) {
        m.MHi.Hold(v, true);
        m.MHiAt = R.Breaks[i] + t;
      }
      if (!greatest && m.MLo.Passes(v, false)) {
        m.MLo.Hold(v, false);
        m.MLoAt = R.Breaks[i] + t;
      }
    };
    auto shearCould = [&](std::size_t q, double v, bool greatest) {
      const TState& m = st[q];
      return greatest ? m.VHi.Passes(v, true) : m.VLo.Passes(v, false);
    };
    auto shearFound = [&](std::size_t i, std::size_t q, double v, double t, bool greatest) {
      TState& m = st[q];
      const bool hi = greatest && m.VHi.Passes(v, true);
      const bool lo = !greatest && m.VLo.Passes(v, false);
      if (!hi && !lo) return;
      const double a = R.Breaks[i], b = R.Breaks[i + 1], H = b - a;
      const bool firstPiece = i == 0, lastPiece = i + 1 == R.Pieces();
      // A shear at a piece's end is that of its side: the place given is
      // just inside the piece, where the kinds' own shear is that side's.
      double at = a + t;
      // A left tip's own place is outside the member: a load at the tip is
      // in the shear just inside it.
      if (t <= 0 && (!firstPiece || Which == LHPart))
        at = std::nextafter(static_cast<float>(a), static_cast<float>(b));
      else if (t <= 0 && WithSpan && (Which == RHPart || (Which == SpanPart && Regions[LHPart].Has)))
        at = a + SupportSide;
      else if (t >= H && lastPiece && Which != RHPart)
        at = b - SupportSide;
      else if (t >= H)
        at = static_cast<float>(b);
      if (hi) {
        m.VHi.Hold(v, true);
        m.VHiAt = {v, at, eqs[q]};
      } else {
        m.VLo.Hold(v, false);
        m.VLoAt = {v, at, eqs[q]};
      }
    };
    // Both effects piece by piece: each piece's own breaks read once, and a
    // shear that is the moment's slope taken from the moment just made.
    constexpr std::integral_constant<std::size_t, 4> momentTerms{};
    constexpr std::integral_constant<std::size_t, 3> shearTerms{};
    std::size_t nextBreak = 0;
    for (std::size_t i = 0; i < pieces; ++i) {
      const double a = breaks[i], H = breaks[i + 1] - a, mid = (a + breaks[i + 1]) / 2;
      std::size_t breaksEnd = nextBreak;
      while (breaksEnd < nOwnBreaks && ownBreaks[breaksEnd].first < mid) ++breaksEnd;
      begin(sides[0], std::false_type{}, momentTerms, i, a, nextBreak, breaksEnd);
      begin(sides[1], std::true_type{}, shearTerms, i, a, nextBreak, breaksEnd);
      for (; nextBreak < breaksEnd; ++nextBreak) ++ownPiece[ownBreaks[nextBreak].second];
      finish(sides[0], std::false_type{}, momentTerms, momentCould, momentFound, i, a, H);
      finish(sides[1], std::true_type{}, shearTerms, shearCould, shearFound, i, a, H);
    }
    for (TSide& d : sides)
      for (std::size_t u = 0; u < d.NTurning; ++u) d.IsTurning[d.Turning[u]] = false;
  };
  if (nq == 1)
    sweepBoth(std::integral_constant<std::size_t, 1>{});
  else if (nq == 2)
    sweepBoth(std::integral_constant<std::size_t, 2>{});
  else if (nq == 3)
    sweepBoth(std::integral_constant<std::size_t, 3>{});
  else
    sweepBoth(std::integral_constant<std::size_t, 4>{});
  // Each unit's moment and shear at the places found, summed as the list
  // sums them, every equation at once: a unit reads its place as a Single.
  // Strictly inside a cantilever every unit of another part reads nought,
  // which adds nothing to a sum: only the cantilever's own are read there.
  const bool ownOnly = WithSpan && Which != SpanPart && R.Units.size() < Units.size();
  float beyond = 0;  // right of the RH cantilever's root: beyond every other unit's span
  if (ownOnly && Which == RHPart)
    for (const TUnit& u : Units)
      if (u.Part != RHPart) beyond = std::max(beyond, u.Ld->Span());
  std::array<const TFactors*, 4> fq{};
  for (std::size_t q = 0; q < nq; ++q) fq[q] = FactorsFor(eqs[q]).data();
  std::vector<TScratch::TSumsAt>& seen = sc.Seen;
  seen.clear();
  seen.reserve(1 + 4 * nq);
  // Only a cantilever's own units are read into it, and only they are summed.
  std::vector<double>& of = sc.Of;
  of.resize(Units.size());
  auto sumsAt = [&](double x, bool shear) -> const std::array<double, 8>& {
    const auto p = static_cast<float>(x);
    const auto bits = std::bit_cast<std::uint32_t>(p);
    for (const TScratch::TSumsAt& v : seen)
      if (v.X == bits && v.Shear == shear) return v.Sums;
    const bool own = ownOnly && (Which == LHPart ? p < 0 : p > beyond);
    const TPick pick{Units, own ? &R.Units : nullptr};
    // Every unit read: the readings kept for the place serve.
    const std::vector<double>* read = &of;
    if (own)
      for (std::size_t k = 0; k < pick.size(); ++k) {
        const TUnit& u = pick[k];
        of[static_cast<std::size_t>(&u - Units.data())] = shear ? UnitShear(u, x) : UnitMoment(u, x);
      }
    else
      read = &UnitsAt(x, shear);
    TScratch::TSumsAt& at = seen.emplace_back();
    at.X = bits;
    at.Shear = shear;
    const std::vector<std::size_t>* only = own ? &R.Units : nullptr;
    const double* v = read->data();
    switch (nq * 2 + (shear ? 1 : 0)) {
      case 2:
        at.Sums = PlaceSums<1, false>(Units, only, v, fq);
        break;
      case 3:
        at.Sums = PlaceSums<1, true>(Units, only, v, fq);
        break;
      case 4:
        at.Sums = PlaceSums<2, false>(Units, only, v, fq);
        break;
      case 5:
        at.Sums = PlaceSums<2, true>(Units, only, v, fq);
        break;
      case 6:
        at.Sums = PlaceSums<3, false>(Units, only, v, fq);
        break;
      case 7:
        at.Sums = PlaceSums<3, true>(Units, only, v, fq);
        break;
      case 8:
        at.Sums = PlaceSums<4, false>(Units, only, v, fq);
        break;
      default:
        at.Sums = PlaceSums<4, true>(Units, only, v, fq);
        break;
    }
    return at.Sums;
  };
  auto bounds = [&](double x, bool shear, std::size_t q, double& hi, double& lo) {
    const std::array<double, 8>& r = sumsAt(x, shear);
    hi = r[2 * q];
    lo = r[2 * q + 1];
  };
  for (std::size_t q = 0; q < nq; ++q) {
    TRegion::TMade& made = R.ByEq[static_cast<std::size_t>(eqs[q])];
    made.Made = true;
    // The shears as the list gives them at the places found.
    double vhi = 0, vlo = 0;
    bounds(st[q].VHiAt.At, true, q, vhi, vlo);
    made.VHi = {vhi, st[q].VHiAt.At, eqs[q]};
    bounds(st[q].VLoAt.At, true, q, vhi, vlo);
    made.VLo = {vlo, st[q].VLoAt.At, eqs[q]};
    // The moments as the list gives them at the places found; the middle of
    // the part where it holds as much (a member that does not bend at all).
    double hi = 0, lo = 0, midHi = 0, midLo = 0;
    const double mid = (R.A + R.B) / 2;
    bounds(mid, false, q, midHi, midLo);
    bounds(st[q].MHiAt, false, q, hi, lo);
    made.MHi = Beyond(hi, midHi, true) ? TEnvValue{hi, st[q].MHiAt, eqs[q]} : TEnvValue{midHi, mid, eqs[q]};
    bounds(st[q].MLoAt, false, q, hi, lo);
    made.MLo = Beyond(lo, midLo, false) ? TEnvValue{lo, st[q].MLoAt, eqs[q]} : TEnvValue{midLo, mid, eqs[q]};
  }
}

const std::vector<double>& TActionEnvelope::TImpl::UnitsAt(double x, bool Shear) {
  const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(x));
  for (TReadAt& r : Read)
    if (r.Valid && r.X == bits && r.Shear == Shear) {
      if (r.Partial) {
        r.Partial = false;
        std::vector<double>& of = ReadScratch;
        of.resize(Units.size());
        for (std::size_t k = 0; k < Units.size(); ++k) {
          const std::size_t p = ReadPrev[k];
          of[k] = p != static_cast<std::size_t>(-1) ? r.Of[p]
                  : Shear                           ? UnitShear(Units[k], x)
                                                    : UnitMoment(Units[k], x);
        }
        r.Of.swap(of);
      }
      return r.Of;
    }
  constexpr std::size_t kept = 16;
  if (Read.size() < kept) Read.emplace_back();
  TReadAt& r = Read[NextRead];
  NextRead = (NextRead + 1) % kept;
  r.X = bits;
  r.Shear = Shear;
  r.Valid = true;
  r.Partial = false;
  r.Of.resize(Units.size());
  for (std::size_t k = 0; k < Units.size(); ++k)
    r.Of[k] = Shear ? UnitShear(Units[k], x) : UnitMoment(Units[k], x);
  return r.Of;
}

void TActionEnvelope::TImpl::MomentBounds(double x, TEquation Eq, double& Hi, double& Lo) {
  Bounds(UnitsAt(x, false), Eq, Hi, Lo, false);
}

void TActionEnvelope::TImpl::ShearBounds(double x, TEquation Eq, double& Hi, double& Lo) {
  Bounds(UnitsAt(x, true), Eq, Hi, Lo, true);
}

void TActionEnvelope::TImpl::Bounds(const std::vector<double>& Of, TEquation Eq, double& Hi, double& Lo,
                                    bool Shear, const std::vector<std::size_t>* Only) {
  const std::array<const TFactors*, 4> f{FactorsFor(Eq).data()};
  const std::array<double, 8> r =
      Shear ? PlaceSums<1, true>(Units, Only, Of.data(), f) : PlaceSums<1, false>(Units, Only, Of.data(), f);
  Hi = r[0];
  Lo = r[1];
}

std::array<double, 8> TActionEnvelope::TImpl::BoundsTwo(const std::vector<double>& Of,
                                                        const std::array<TEquation, 2>& Eqs, bool Shear) {
  const std::array<const TFactors*, 4> f{FactorsFor(Eqs[0]).data(), FactorsFor(Eqs[1]).data()};
  return Shear ? PlaceSums<2, true>(Units, nullptr, Of.data(), f)
               : PlaceSums<2, false>(Units, nullptr, Of.data(), f);
}

std::array<double, 8> TActionEnvelope::TImpl::BoundsAll(const std::vector<double>& Of, bool Shear) {
  std::array<const std::vector<TFactors>*, 4> f{};
  for (std::size_t q = 0; q < EnvelopeEqs.size(); ++q) f[q] = &FactorsFor(EnvelopeEqs[q]);
  auto terms = [&](const TUnit& u, std::array<double, 8>& t) {
    const auto k = static_cast<std::size_t>(&u - Units.data());
    const double v = Of[k];
    for (std::size_t q = 0; q < 4; ++q) {
      const TFactors& fk = (*f[q])[k];
      t[2 * q] += v > 0 ? fk.Hi * v : fk.Lo * v;
      t[2 * q + 1] += v > 0 ? fk.Lo * v : fk.Hi * v;
    }
  };
  return Shear ? ShearSums<8>(TPick{Units}, terms) : LoadSums<8>(Units, terms);
}

bool TActionEnvelope::TImpl::Locate(double x, int Side, int& Which, std::size_t& Piece) {
  for (int w = 0; w < 3; ++w) {
    const TRegion& r = Regions[static_cast<std::size_t>(w)];
    if (!r.Has) continue;
    if (Side < 0 ? !(x > r.A && x <= r.B) : !(x >= r.A && x < r.B)) continue;
    const TRegion& b = Built(w);
    // The piece whose end (from the left) or start (from the right) x is, or that holds it.
    const auto it = Side < 0 ? std::lower_bound(b.Breaks.begin(), b.Breaks.end(), x)
                             : std::upper_bound(b.Breaks.begin(), b.Breaks.end(), x);
    const auto end = static_cast<std::size_t>(it - b.Breaks.begin());
    Piece = std::min(std::max<std::size_t>(end, 1), b.Pieces()) - 1;
    Which = w;
    return true;
  }
  return false;
}

// ---- The envelope

bool TActionEnvelope::TImpl::SameAs(const TImpl& O) const {
  if (WithSpan != O.WithSpan || Span != O.Span || LHLen != O.LHLen || RHLen != O.RHLen ||
      Units.size() != O.Units.size())
    return false;
  for (std::size_t k = 0; k < Units.size(); ++k) {
    const TUnit &a = Units[k], &b = O.Units[k];
    if (Derivations[k] == 0 || Derivations[k] != O.Derivations[k] || a.Ld != b.Ld || a.Part != b.Part ||
        a.Permanent != b.Permanent || a.Dur != b.Dur || a.Load != b.Load || a.Top != b.Top ||
        a.Child != b.Child)
      return false;
  }
  return true;
}

TActionEnvelope::TActionEnvelope(TCustomBeamLoadList& L, std::unique_ptr<TActionEnvelope> Before)
    : TActionEnvelope(L) {
  // The parts' pieces and extremes depend on the units alone.
  if (!Before) return;
  TImpl& m = *fImpl;
  TImpl& b = *Before->fImpl;
  if (m.SameAs(b)) {
    m.Regions = std::move(b.Regions);
    m.Factors = std::move(b.Factors);
    m.Kept = std::move(b.Kept);
    m.Reactions = b.Reactions;
    m.UnitDeflections = std::move(b.UnitDeflections);
    m.Read = std::move(b.Read);
    m.NextRead = b.NextRead;
    m.ReadPrev = std::move(b.ReadPrev);
    m.ReadScratch = std::move(b.ReadScratch);
    m.OneOf = std::move(b.OneOf);
    m.Scratch = std::move(b.Scratch);
    m.BuiltScratch = std::move(b.BuiltScratch);
    return;
  }
  m.Scratch = std::move(b.Scratch);
  m.BuiltScratch = std::move(b.BuiltScratch);
  // After an edit most units are as they were: each such unit's own pieces
  // and deflections are taken over.
  if (m.WithSpan != b.WithSpan || m.Span != b.Span || m.LHLen != b.LHLen || m.RHLen != b.RHLen) return;
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::vector<std::size_t> prev(m.Units.size(), none);
  std::size_t j = 0;  // the units keep their order: each is sought from the last found
  for (std::size_t k = 0; k < m.Units.size(); ++k) {
    const TUnit& u = m.Units[k];
    if (m.Derivations[k] == 0) continue;
    for (std::size_t t = 0; t < b.Units.size(); ++t) {
      const std::size_t i = (j + t) % b.Units.size();
      const TUnit& o = b.Units[i];
      if (o.Ld == u.Ld && o.Part == u.Part) {
        if (b.Derivations[i] == m.Derivations[k] && o.Permanent == u.Permanent && o.Dur == u.Dur) {
          prev[k] = i;
          j = i + 1;
        }
        break;
      }
    }
  }
  std::vector<std::size_t> local;  // one list for the three parts
  for (std::size_t w = 0; w < 3; ++w) {
    TRegion& r = m.Regions[w];
    TRegion& o = b.Regions[w];
    if (!r.Has || !o.Built || !o.Own || r.A != o.A || r.B != o.B) continue;
    local.assign(b.Units.size(), none);
    for (std::size_t k = 0; k < o.Units.size(); ++k) local[o.Units[k]] = k;
    r.PrevIndex.assign(r.Units.size(), none);
    for (std::size_t k = 0; k < r.Units.size(); ++k)
      if (const std::size_t p = prev[r.Units[k]]; p != none) r.PrevIndex[k] = local[p];
    r.PrevOwn = std::move(o.Own);
    r.PrevCount = o.Units.size();
    // The old lists' room, for Built to fill afresh.
    r.Breaks = std::move(o.Breaks);
    r.OwnBreaks = std::move(o.OwnBreaks);
    r.MomentCuts = std::move(o.MomentCuts);
    r.ShearCuts = std::move(o.ShearCuts);
  }
  // The places read last time are mostly asked again (the supports, the
  // cantilevers' roots, mid-span): each unchanged unit's reading is kept.
  m.Read = std::move(b.Read);
  m.NextRead = b.NextRead;
  m.ReadScratch = std::move(b.ReadScratch);
  m.OneOf = std::move(b.OneOf);
  for (TImpl::TReadAt& r : m.Read) {
    // One not asked since it was taken over is by units of two analyses ago.
    if (r.Partial || r.Of.size() != b.Units.size()) r.Valid = false;
    r.Partial = true;
  }
  for (std::size_t t = 0; t < 3; ++t) {
    const std::vector<double>& o = b.UnitDeflections[t];
    if (o.size() != b.Units.size()) continue;
    std::vector<double>& d = m.UnitDeflections[t];
    d.assign(m.Units.size(), std::numeric_limits<double>::quiet_NaN());
    for (std::size_t k = 0; k < m.Units.size(); ++k)
      if (prev[k] != none) d[k] = o[prev[k]];
  }
  m.ReadPrev = std::move(prev);
}

TActionEnvelope::TActionEnvelope(TCustomBeamLoadList& L) : fImpl(std::make_unique<TImpl>()) {
  TImpl& m = *fImpl;
  auto length = [](float v) { return std::isfinite(v) && v > 0 ? static_cast<double>(v) : 0.0; };
  m.WithSpan = L.Span() > 0;
  m.Span = m.WithSpan ? L.Span() : 0;
  m.LHLen = m.WithSpan ? length(L.LHCantLen()) : 0;
  m.RHLen = length(L.RHCantLen());
  // Most loads give a unit or two, a few three: grown rarely.
  m.Units.reserve(2 * static_cast<std::size_t>(L.Count()) + 4);
  m.Derivations.reserve(m.Units.capacity());
  m.Gather(L);
  TRegion& lh = m.Regions[LHPart];
  TRegion& span = m.Regions[SpanPart];
  TRegion& rh = m.Regions[RHPart];
  lh.Has = m.LHLen > 0;
  lh.A = -m.LHLen;
  lh.B = 0;
  span.Has = m.WithSpan;
  span.A = 0;
  span.B = m.Span;
  rh.Has = m.RHLen > 0;
  rh.A = m.Span;
  rh.B = m.Span + m.RHLen;
  // Each list made at its length: grown, a cantilever's would be remade several times.
  std::size_t onLH = 0, onRH = 0;
  for (const TUnit& u : m.Units) {
    onLH += u.Part == LHPart ? 1 : 0;
    onRH += u.Part == RHPart ? 1 : 0;
  }
  if (m.WithSpan) {
    span.Units.reserve(m.Units.size());
    lh.Units.reserve(onLH);
    rh.Units.reserve(onRH);
  } else {
    rh.Units.reserve(m.Units.size());
  }
  for (std::size_t u = 0; u < m.Units.size(); ++u) {
    const int part = m.Units[u].Part;
    if (!m.WithSpan || part == RHPart) rh.Units.push_back(u);
    if (m.WithSpan) span.Units.push_back(u);
    if (m.WithSpan && part == LHPart) lh.Units.push_back(u);
  }
}

TActionEnvelope::~TActionEnvelope() = default;

bool TActionEnvelope::Has(TMemberPart P) const { return fImpl->Regions[PartIndex(P)].Has; }
double TActionEnvelope::Start(TMemberPart P) const { return fImpl->Regions[PartIndex(P)].A; }
double TActionEnvelope::End(TMemberPart P) const { return fImpl->Regions[PartIndex(P)].B; }

TEnvRange TActionEnvelope::MomentAt(double x, TEquation Eq) const {
  double hi = 0, lo = 0;
  fImpl->MomentBounds(x, Eq, hi, lo);
  return {{hi, x, Eq}, {lo, x, Eq}};
}

TEnvRange TActionEnvelope::MomentAt(double x, TEnvCombination C) const {
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  bool first = true;
  if (eqs.N == 2) {
    const std::array<double, 8> b = fImpl->BoundsTwo(fImpl->UnitsAt(x, false), eqs.E, false);
    for (std::size_t e = 0; e < 2; ++e) Take(r, first, {b[2 * e], x, eqs.E[e]}, {b[2 * e + 1], x, eqs.E[e]});
    return r;
  }
  for (int e = 0; e < eqs.N; ++e) {
    const TEnvRange one = MomentAt(x, eqs.E[static_cast<std::size_t>(e)]);
    Take(r, first, one.Greatest, one.Least);
  }
  return r;
}

TEnvRange TActionEnvelope::ShearAt(double x, TEquation Eq) const {
  // A support beside a cantilever has two shears: the span's is the one
  // asked without a side, never the two sides' parts mixed.
  const TImpl& m = *fImpl;
  if (m.WithSpan && x == 0 && m.LHLen > 0) return ShearAt(x, +1, Eq);
  if (m.WithSpan && x == m.Span && (m.LHLen > 0 || m.RHLen > 0)) return ShearAt(x, -1, Eq);
  double hi = 0, lo = 0;
  fImpl->ShearBounds(x, Eq, hi, lo);
  return {{hi, x, Eq}, {lo, x, Eq}};
}

TEnvRange TActionEnvelope::ShearAt(double x, TEnvCombination C) const { return ShearAt(x, 0, C); }

TEnvRange TActionEnvelope::ShearAt(double x, int Side, TEquation Eq) const {
  int which = 0;
  std::size_t piece = 0;
  if (Side == 0) return ShearAt(x, Eq);
  if (!fImpl->Locate(x, Side, which, piece)) return {{0, x, Eq}, {0, x, Eq}};
  const TRegion& reg = fImpl->WithPolys(which);
  const double t = x - reg.Breaks[piece];
  double hi = 0, lo = 0;
  for (std::size_t k = 0; k < reg.Units.size(); ++k)
    AddBoth(At(reg.Shears[piece * reg.Units.size() + k], t), FactorsOf(fImpl->Units[reg.Units[k]], Eq), hi,
            lo);
  return {{hi, x, Eq}, {lo, x, Eq}};
}

TEnvRange TActionEnvelope::ShearAt(double x, int Side, TEnvCombination C) const {
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  bool first = true;
  // Away from a support beside a cantilever (whose shear is a side's, as
  // ShearAt(x, Eq) takes it) both equations are summed in one pass.
  const TImpl& m = *fImpl;
  if (eqs.N == 2 && Side == 0 && !(m.WithSpan && x == 0 && m.LHLen > 0) &&
      !(m.WithSpan && x == m.Span && (m.LHLen > 0 || m.RHLen > 0))) {
    const std::array<double, 8> b = fImpl->BoundsTwo(fImpl->UnitsAt(x, true), eqs.E, true);
    for (std::size_t e = 0; e < 2; ++e) Take(r, first, {b[2 * e], x, eqs.E[e]}, {b[2 * e + 1], x, eqs.E[e]});
    return r;
  }
  for (int e = 0; e < eqs.N; ++e) {
    const TEnvRange one = ShearAt(x, Side, eqs.E[static_cast<std::size_t>(e)]);
    Take(r, first, one.Greatest, one.Least);
  }
  return r;
}

TEnvRange TActionEnvelope::Over(TMemberPart P, TEnvCombination C, bool Shear) const {
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  r.Greatest.Eqn = r.Least.Eqn = eqs.E[0];
  if (!Has(P)) return r;
  fImpl->MakeExtremes(PartIndex(P), eqs.E.data(), eqs.N);
  bool first = true;
  for (int e = 0; e < eqs.N; ++e) {
    const TRegion::TMade& m = fImpl->Extremes(PartIndex(P), eqs.E[static_cast<std::size_t>(e)]);
    if (Shear)
      Take(r, first, m.VHi, m.VLo);
    else
      Take(r, first, m.MHi, m.MLo);
  }
  return r;
}

TEnvRange TActionEnvelope::MomentOver(TMemberPart P, TEnvCombination C) const { return Over(P, C, false); }

TEnvRange TActionEnvelope::ShearOver(TMemberPart P, TEnvCombination C) const { return Over(P, C, true); }

TEnvRange TActionEnvelope::RootMoment(TMemberPart Cantilever, TEnvCombination C) const {
  if (Cantilever == TMemberPart::Span || !Has(Cantilever)) return {};
  // Each equation's root moment is kept, summed as MomentAt sums it.
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  bool first = true;
  for (int e = 0; e < eqs.N; ++e) {
    const TEnvRange one = RootMoment(Cantilever, eqs.E[static_cast<std::size_t>(e)]);
    Take(r, first, one.Greatest, one.Least);
  }
  return r;
}

TEnvRange TActionEnvelope::RootShear(TMemberPart Cantilever, TEnvCombination C) const {
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  bool first = true;
  for (int e = 0; e < eqs.N; ++e) {
    const TEnvRange one = RootShear(Cantilever, eqs.E[static_cast<std::size_t>(e)]);
    Take(r, first, one.Greatest, one.Least);
  }
  return r;
}

TEnvRange TActionEnvelope::RootMoment(TMemberPart Cantilever, TEquation Eq) const {
  if (Cantilever == TMemberPart::Span || !Has(Cantilever)) return {{0, 0, Eq}, {0, 0, Eq}};
  std::optional<TEnvRange>& kept =
      fImpl->Kept.RootMoments[Cantilever == TMemberPart::LHCant ? 0 : 1][static_cast<std::size_t>(Eq)];
  if (kept) return *kept;
  const double x = Cantilever == TMemberPart::LHCant ? End(Cantilever) : Start(Cantilever);
  const auto q =
      static_cast<std::size_t>(std::find(EnvelopeEqs.begin(), EnvelopeEqs.end(), Eq) - EnvelopeEqs.begin());
  if (q == EnvelopeEqs.size()) {
    kept = MomentAt(x, Eq);
    return *kept;
  }
  auto& all = fImpl->Kept.RootMoments[Cantilever == TMemberPart::LHCant ? 0 : 1];
  const std::array<double, 8> r = fImpl->BoundsAll(fImpl->UnitsAt(x, false), false);
  for (std::size_t e = 0; e < EnvelopeEqs.size(); ++e) {
    std::optional<TEnvRange>& one = all[static_cast<std::size_t>(EnvelopeEqs[e])];
    if (!one) one = TEnvRange{{r[2 * e], x, EnvelopeEqs[e]}, {r[2 * e + 1], x, EnvelopeEqs[e]}};
  }
  return *kept;
}

TEnvRange TActionEnvelope::RootShear(TMemberPart Cantilever, TEquation Eq) const {
  if (Cantilever == TMemberPart::Span || !Has(Cantilever)) return {{0, 0, Eq}, {0, 0, Eq}};
  const bool left = Cantilever == TMemberPart::LHCant;
  std::optional<TEnvRange>& kept = fImpl->Kept.RootShears[left ? 0 : 1][static_cast<std::size_t>(Eq)];
  if (kept) return *kept;
  // The cantilever's own loads, whole: nothing else shears it at its root.
  // Only the cantilever's units are read and summed: every other one adds nought.
  TImpl& m = *fImpl;
  const std::vector<std::size_t>& own = m.Regions[left ? LHPart : RHPart].Units;
  std::vector<double>& w = m.OneOf;
  w.resize(m.Units.size());
  for (const std::size_t k : own) {
    const TUnit& u = m.Units[k];
    w[k] = left ? (u.Part == LHPart ? -static_cast<double>(u.Ld->LdLHCantLoadUnf()) : 0.0)
                : (u.Part == RHPart ? static_cast<double>(u.Ld->LdRHCantLoadUnf()) : 0.0);
  }
  double hi = 0, lo = 0;
  m.Bounds(w, Eq, hi, lo, false, &own);
  // Placed just inside the cantilever, where the kinds' own shear is its side's.
  const double at =
      left ? End(Cantilever) - SupportSide : Start(Cantilever) + (m.WithSpan ? SupportSide : 0.0);
  kept = TEnvRange{{hi, at, Eq}, {lo, at, Eq}};
  return *kept;
}

TEnvRange TActionEnvelope::Reaction(int Support, TEquation Eq) const {
  TImpl& m = *fImpl;
  const double at = Support == 1 ? 0.0 : m.Span;
  if ((Support != 1 && Support != 2) || (Support == 2 && !m.WithSpan)) return {{0, at, Eq}, {0, at, Eq}};
  std::optional<TEnvRange>& kept =
      m.Reactions[static_cast<std::size_t>(Support - 1)][static_cast<std::size_t>(Eq)];
  if (kept) return *kept;
  std::vector<double>& r = m.OneOf;
  r.resize(m.Units.size());
  for (std::size_t k = 0; k < r.size(); ++k) r[k] = UnitReaction(m.Units[k], Support);
  if (std::find(EnvelopeEqs.begin(), EnvelopeEqs.end(), Eq) == EnvelopeEqs.end()) {
    double hi = 0, lo = 0;
    m.Bounds(r, Eq, hi, lo, false);
    kept = TEnvRange{{hi, at, Eq}, {lo, at, Eq}};
    return *kept;
  }
  const std::array<double, 8> b = m.BoundsAll(r, false);
  auto& all = m.Reactions[static_cast<std::size_t>(Support - 1)];
  for (std::size_t e = 0; e < EnvelopeEqs.size(); ++e) {
    std::optional<TEnvRange>& one = all[static_cast<std::size_t>(EnvelopeEqs[e])];
    if (!one) one = TEnvRange{{b[2 * e], at, EnvelopeEqs[e]}, {b[2 * e + 1], at, EnvelopeEqs[e]}};
  }
  return *kept;
}

TEnvRange TActionEnvelope::Reaction(int Support, TEnvCombination C) const {
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  bool first = true;
  for (int e = 0; e < eqs.N; ++e) {
    const TEnvRange one = Reaction(Support, eqs.E[static_cast<std::size_t>(e)]);
    Take(r, first, one.Greatest, one.Least);
  }
  return r;
}

TEnvRange TActionEnvelope::ReactionOf(int Support, TEquation Eq, bool Permanent) const {
  TImpl& m = *fImpl;
  const double at = Support == 1 ? 0.0 : m.Span;
  double hi = 0, lo = 0;
  if ((Support == 1 || Support == 2) && (Support == 1 || m.WithSpan)) {
    std::vector<double> r(m.Units.size());
    for (std::size_t k = 0; k < r.size(); ++k)
      r[k] = m.Units[k].Permanent == Permanent ? UnitReaction(m.Units[k], Support) : 0.0;
    m.Bounds(r, Eq, hi, lo, false);
  }
  return {{hi, at, Eq}, {lo, at, Eq}};
}

double TActionEnvelope::LeastReactionEQU(int Support) const { return ReactionEQU(Support).Least.Value; }

TEnvRange TActionEnvelope::ReactionEQU(int Support) const {
  const TImpl& m = *fImpl;
  const double at = Support == 1 ? 0.0 : m.Span;
  if ((Support != 1 && Support != 2) || (Support == 2 && !m.WithSpan))
    return {{0, at, eq610}, {0, at, eq610}};
  const std::array<double, 2> r = LoadSums<2>(m.Units, [Support](const TUnit& u, std::array<double, 2>& t) {
    const double v = UnitReaction(u, Support);
    const double unf = en1990::UnfavourableFactorEQU<double>(u.Permanent),
                 fav = en1990::FavourableFactorEQU<double>(u.Permanent);
    t[0] += v > 0 ? unf * v : fav * v;
    t[1] += v > 0 ? fav * v : unf * v;
  });
  return {{r[0], at, eq610}, {r[1], at, eq610}};
}

std::vector<TEnvReactionPart> TActionEnvelope::ReactionParts(int Support) const {
  std::vector<TEnvReactionPart> r;
  if (Support != 1 && !fImpl->WithSpan) return r;
  for (const TUnit& u : fImpl->Units) r.push_back({u.Dur, u.Permanent, UnitReaction(u, Support)});
  return r;
}

namespace {

TEnvDeflection Deflections(const std::vector<TUnit>& Units, auto Of) {
  // Permanent, variable down, variable up, then down and up by category.
  constexpr std::size_t D = LoadDurCount, N = 3 + 2 * D;
  // Summed as LoadSums sums them, each load's term into its slots as a
  // Single. A load's units share its category: its terms are what deflects
  // down and what up (a permanent load's, or one of no category, together),
  // each added only where it is not nought.
  std::array<float, N> total{}, children{};
  std::size_t k = 0;
  while (k < Units.size()) {
    const TUnit& first = Units[k];
    const auto dur = static_cast<std::size_t>(first.Dur);
    // A load of no category deflects the member as the permanent ones do,
    // whichever way: only the variable actions are left out where they relieve.
    const bool permanent = first.Permanent || first.Dur == duNone;
    double down = 0, up = 0;
    for (; k < Units.size() && Units[k].Load == first.Load; ++k) {
      const double d = Of(Units[k]);
      if (permanent || d > 0)
        down += d;
      else
        up += d;
    }
    std::array<float, N>& into = first.Child ? children : total;
    auto add = [&into](std::size_t i, double t) {
      if (t != 0) into[i] = static_cast<float>(into[i] + t);
    };
    if (permanent) {
      add(0, down);
      add(3 + dur, down);
      add(3 + D + dur, down);
    } else {
      add(1, down);
      add(3 + dur, down);
      add(2, up);
      add(3 + D + dur, up);
    }
    if (first.Child && (k == Units.size() || Units[k].Top != first.Top || !Units[k].Child)) {
      for (std::size_t i = 0; i < N; ++i) total[i] = static_cast<float>(total[i] + children[i]);
      children = {};
    }
  }
  std::array<double, N> r{};
  for (std::size_t i = 0; i < N; ++i) r[i] = total[i];
  TEnvDeflection d;
  d.Permanent = r[0];
  d.VariableDown = r[1];
  d.VariableUp = r[2];
  for (std::size_t i = 0; i < D; ++i) {
    d.DownByDur[i] = r[3 + i];
    d.UpByDur[i] = r[3 + D + i];
  }
  return d;
}

}  // namespace

TEnvDeflection TActionEnvelope::SpanDeflection() const {
  if (!fImpl->WithSpan) return {};
  std::optional<TEnvDeflection>& kept = fImpl->Kept.Deflections[SpanPart];
  if (!kept)
    kept = Deflections(fImpl->Units, [](const TUnit& u) -> double {
      TCustomBeamLoad& ld = *u.Ld;
      return u.Part == LHPart     ? ld.LdLHCantLoadSpanDef()
             : u.Part == SpanPart ? ld.LdSpanLoadSpanDef()
                                  : ld.LdRHCantLoadSpanDef();
    });
  return *kept;
}

namespace {

// A unit's deflection coefficient at a cantilever's tip: each part's load
// deflects the tip by its own formula. A member without a span is a
// cantilever alone, on the right.
double UnitTipCoef(const TUnit& U, bool WithSpan, bool Left, float Tip) {
  TCustomBeamLoad& ld = *U.Ld;
  if (!WithSpan) return ld.LdRHCantLoadRHCantDef(Tip);
  if (Left)
    return U.Part == LHPart     ? ld.LdLHCantLoadLHCantDef(Tip)
           : U.Part == SpanPart ? ld.LdSpanLoadLHCantDef(Tip)
                                : ld.LdRHCantLoadLHCantDef(Tip);
  return U.Part == LHPart     ? ld.LdLHCantLoadRHCantDef(Tip)
         : U.Part == SpanPart ? ld.LdSpanLoadRHCantDef(Tip)
                              : ld.LdRHCantLoadRHCantDef(Tip);
}

}  // namespace

TEnvDeflection TActionEnvelope::TipDeflection(TMemberPart Cantilever) const {
  if (Cantilever == TMemberPart::Span || !Has(Cantilever)) return {};
  const bool left = Cantilever == TMemberPart::LHCant;
  const auto tip = static_cast<float>(left ? Start(Cantilever) : End(Cantilever));
  const bool withSpan = fImpl->WithSpan;
  std::optional<TEnvDeflection>& kept = fImpl->Kept.Deflections[left ? LHPart : RHPart];
  if (kept) return *kept;
  const std::vector<TUnit>& units = fImpl->Units;
  std::vector<double>& read = fImpl->UnitDeflections[left ? LHPart : RHPart];
  if (read.size() != units.size()) read.assign(units.size(), std::numeric_limits<double>::quiet_NaN());
  kept = Deflections(units, [&](const TUnit& u) -> double {
    double& v = read[static_cast<std::size_t>(&u - units.data())];
    if (!std::isnan(v)) return v;
    v = UnitTipCoef(u, withSpan, left, tip);
    return v;
  });
  return *kept;
}

bool TActionEnvelope::AnyUpward() const {
  for (const TUnit& u : fImpl->Units) {
    TCustomBeamLoad& ld = *u.Ld;
    const double total = u.Part == LHPart     ? ld.LdLHCantLoadUnf()
                         : u.Part == SpanPart ? ld.LdSpanLoadUnf()
                                              : ld.LdRHCantLoadUnf();
    if (total < 0 || ld.Ld1Val() < 0 || ld.Ld2Val() < 0) return true;
  }
  return false;
}

double TActionEnvelope::ShearWithMoment(double x, bool Greatest, TEquation Eq) const {
  TImpl& m = *fImpl;
  const std::vector<TFactors>& f = m.FactorsFor(Eq);
  double v = 0;
  for (std::size_t k = 0; k < m.Units.size(); ++k) {
    const double mk = UnitMoment(m.Units[k], x);
    const bool adds = Greatest ? mk > 0 : mk < 0;
    v += (adds ? f[k].Hi : f[k].Lo) * UnitShear(m.Units[k], x);
  }
  return v;
}

// ---- Each unit's deflection, and the permanent actions alone

std::vector<TEnvDeflectionPart> TActionEnvelope::SpanDeflectionParts() const {
  std::vector<TEnvDeflectionPart> r;
  const TImpl& m = *fImpl;
  if (!m.WithSpan) return r;
  for (const TUnit& u : m.Units) {
    TCustomBeamLoad& ld = *u.Ld;
    const double c = u.Part == LHPart     ? ld.LdLHCantLoadSpanDef()
                     : u.Part == SpanPart ? ld.LdSpanLoadSpanDef()
                                          : ld.LdRHCantLoadSpanDef();
    // The shear strain integrates to the moment's rise above the chord of
    // the support moments, the supports held.
    const double mid = UnitMoment(u, m.Span / 2) - (UnitMoment(u, 0) + UnitMoment(u, m.Span)) / 2;
    r.push_back({u.Dur, u.Permanent, c, mid});
  }
  return r;
}

std::vector<TEnvDeflectionPart> TActionEnvelope::TipDeflectionParts(TMemberPart Cantilever) const {
  std::vector<TEnvDeflectionPart> r;
  if (Cantilever == TMemberPart::Span || !Has(Cantilever)) return r;
  const TImpl& m = *fImpl;
  const bool left = Cantilever == TMemberPart::LHCant;
  const auto tip = static_cast<float>(left ? Start(Cantilever) : End(Cantilever));
  const double root = left ? End(Cantilever) : Start(Cantilever);
  for (const TUnit& u : m.Units) {
    const double c = UnitTipCoef(u, m.WithSpan, left, tip);
    r.push_back({u.Dur, u.Permanent, c, UnitMoment(u, root)});
  }
  return r;
}

std::unique_ptr<TActionEnvelope> TActionEnvelope::Of(TCustomBeamLoadList& L, TLoadDurs Kept) {
  auto e = std::make_unique<TActionEnvelope>(L);
  TImpl& m = *e->fImpl;
  std::vector<TUnit> kept;
  std::vector<unsigned long long> derivations;
  for (std::size_t k = 0; k < m.Units.size(); ++k)
    if (Kept.Contains(m.Units[k].Dur)) {
      kept.push_back(m.Units[k]);
      derivations.push_back(m.Derivations[k]);
    }
  m.Units = std::move(kept);
  m.Read.clear();
  m.NextRead = 0;
  m.Derivations = std::move(derivations);
  // The regions are built on first use: only their lists of units change.
  for (TRegion& r : m.Regions) r.Units.clear();
  for (std::size_t u = 0; u < m.Units.size(); ++u) {
    const int part = m.Units[u].Part;
    if (!m.WithSpan || part == RHPart) m.Regions[RHPart].Units.push_back(u);
    if (m.WithSpan) m.Regions[SpanPart].Units.push_back(u);
    if (m.WithSpan && part == LHPart) m.Regions[LHPart].Units.push_back(u);
  }
  return e;
}

// ---- The uplift combination

TEnvRange TActionEnvelope::UpliftShearOver(TMemberPart P, TEnvCombination C, bool WhereLifted) const {
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  r.Greatest.Eqn = r.Least.Eqn = eqs.E[0];
  if (!Has(P)) return r;
  TImpl& m = *fImpl;
  const int which = PartIndex(P);
  const TRegion& reg = m.WithPolys(which);
  const std::size_t n = reg.Units.size();
  // A unit lifts where its part's load is upward as a whole.
  std::vector<char> lifts(n);
  for (std::size_t k = 0; k < n; ++k) {
    const TUnit& u = m.Units[reg.Units[k]];
    const double total = u.Part == LHPart     ? u.Ld->LdLHCantLoadUnf()
                         : u.Part == SpanPart ? u.Ld->LdSpanLoadUnf()
                                              : u.Ld->LdRHCantLoadUnf();
    lifts[k] = total < 0 ? 1 : 0;
  }
  bool first = true;
  for (int e = 0; e < eqs.N; ++e) {
    const TEquation eq = eqs.E[static_cast<std::size_t>(e)];
    std::vector<double> f(n);
    for (std::size_t k = 0; k < n; ++k) {
      const TUnit& u = m.Units[reg.Units[k]];
      f[k] = lifts[k] ? en1990::UnfavourableFactor<double>(eq, u.Permanent, u.Dur)
                      : en1990::FavourableFactor<double>(eq, u.Permanent, u.Dur);
    }
    // One combination: a quadratic on each piece, its extremes at the
    // piece's ends (just inside, where the kinds' own shear is that side's)
    // or where its slope is nought.
    TEnvValue hi{0, reg.A, eq}, lo{0, reg.A, eq};
    bool none = true;
    // The lifted way: a span hogs, a cantilever sags.
    const double lifted = P == TMemberPart::Span ? -1.0 : 1.0;
    for (std::size_t i = 0; i < reg.Pieces(); ++i) {
      const double a = reg.Breaks[i], H = reg.Breaks[i + 1] - a;
      TPoly p{}, q{};
      for (std::size_t k = 0; k < n; ++k)
        for (std::size_t j = 0; j < 4; ++j) {
          p[j] += f[k] * reg.Shears[i * n + k][j];
          q[j] += f[k] * reg.Moments[i * n + k][j];
        }
      const double turn = p[2] != 0 ? -p[1] / (2 * p[2]) : -1.0;
      // Where asked, only the stretches the combination bends the lifted way:
      // between the moment's roots, each stretch's ends and the shear's turn.
      TFew<6> roots;
      roots.push_back(0);
      if (WhereLifted) SignChanges(q, H, roots);  // in order along the piece
      roots.push_back(H);
      TFew<12> at;
      for (std::size_t j = 0; j + 1 < roots.N; ++j) {
        const double s0 = roots.X[j], s1 = roots.X[j + 1];
        if (WhereLifted && !(lifted * At(q, (s0 + s1) / 2) > 0)) continue;
        at.push_back(s0);
        if (turn > s0 && turn < s1) at.push_back(turn);
        at.push_back(s1);
      }
      for (std::size_t j = 0; j < at.N; ++j) {
        const double t = at.X[j], v = At(p, t);
        const double x = t <= 0   ? a + std::min(SupportSide, H / 2)
                         : t >= H ? a + H - std::min(SupportSide, H / 2)
                                  : a + t;
        if (none || Beyond(v, hi.Value, true)) hi = {v, x, eq};
        if (none || Beyond(v, lo.Value, false)) lo = {v, x, eq};
        none = false;
      }
    }
    Take(r, first, hi, lo);
  }
  return r;
}
