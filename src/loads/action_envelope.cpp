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
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "loads/load_list.h"
#include "loads/load_list_pieces.h"
#include "model/en1990_combinations.h"

using list_pieces::Fit;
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
};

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

// Takes one equation's greatest and least into R; the first taken stays on a tie.
void Take(TEnvRange& R, bool& First, const TEnvValue& Hi, const TEnvValue& Lo) {
  if (First || Hi.Value > R.Greatest.Value) R.Greatest = Hi;
  if (First || Lo.Value < R.Least.Value) R.Least = Lo;
  First = false;
}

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
  struct TFew {
    std::array<double, 2> X{};
    std::size_t N = 0;
    void push_back(double x) { X[N++] = x; }
  } turns;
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

// Breaks closer than this (m) are one: a piece narrower holds nothing a sheet
// could print.
constexpr double BreakTolerance = 1e-6;

}  // namespace

// ---- The parts of the member and their pieces

namespace {

struct TRegion {
  bool Has = false;
  double A = 0, B = 0;
  std::vector<std::size_t> Units;  // the units that act on it
  bool Built = false;
  std::vector<double> Breaks;  // A ... B
  // Per piece and unit (piece x Units + k), about the piece's start: the
  // moment's cubic and the shear's quadratic.
  std::vector<TPoly> Moments, Shears;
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
  std::vector<std::unique_ptr<TBeamLoadList>> Copies;
  std::array<TRegion, 3> Regions;

  void Gather(TCustomBeamLoadList& L);
  TCustomBeamLoad* WholeCopy(TCustomBeamLoad& Ld);
  TRegion& Built(int Which);
  const TRegion::TMade& Extremes(int Which, TEquation Eq);
  void MomentBounds(double x, TEquation Eq, double& Hi, double& Lo) const;
  void ShearBounds(double x, TEquation Eq, double& Hi, double& Lo) const;
  // The region and piece holding x, from Side (-1 the left, +1 the right).
  bool Locate(double x, int Side, int& Which, std::size_t& Piece);
};

TCustomBeamLoad* TActionEnvelope::TImpl::WholeCopy(TCustomBeamLoad& Ld) {
  // The load itself drops its negative part; a copy keeps it.
  TCustomBeamLoadList* owner = Ld.OwnerList();
  auto list = std::make_unique<TBeamLoadList>();
  if (owner != nullptr) list->SetOwnerId(owner->OwnerId());
  list->SetSpan(owner != nullptr ? owner->Span() : Ld.Span());
  TCustomBeamLoad* copy = list->AddLoad(Ld.Data());
  if (copy == nullptr) return nullptr;
  copy->SetKeepsRelief(true);
  list->RedoAll();
  // On the member's own lengths, not those of its list of one.
  copy->SetSpans(Ld.Span(), Ld.LHCantLen(), Ld.RHCantLen());
  copy->Redo();
  Copies.push_back(std::move(list));
  return copy;
}

void TActionEnvelope::TImpl::Gather(TCustomBeamLoadList& L) {
  for (int i = 0; i < L.Count(); ++i) {
    TCustomBeamLoad* ld = L.GetLoad(i);
    if (ld->Edited()) ld->Redo();
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList()) Gather(*child);
      continue;
    }
    if (ld->Relieves())
      if (TCustomBeamLoad* whole = WholeCopy(*ld)) ld = whole;
    unsigned parts = 7;
    if (!WithSpan) {
      parts = 1u << RHPart;
    } else {
      ld->LdSpanLoadUnf();  // the parts, and with them the class, are current
      switch (ld->LdWhereActs()) {
        case waLHCant:
          parts = 1;
          break;
        case waLHCantSpan:
          parts = 3;
          break;
        case waSpanOnly:
          parts = 2;
          break;
        case waSpanRHCant:
          parts = 6;
          break;
        case waRHCant:
          parts = 4;
          break;
        default:
          break;
      }
    }
    for (int k = 0; k < 3; ++k)
      if (parts & (1u << k)) Units.push_back({ld, k, ld->IsDead(), ld->Dur()});
  }
}

TRegion& TActionEnvelope::TImpl::Built(int Which) {
  TRegion& R = Regions[static_cast<std::size_t>(Which)];
  if (R.Built || !R.Has) return R;
  R.Built = true;
  const double A = R.A, B = R.B;
  std::vector<double> at{A, B};
  auto add = [&](double x) {
    if (std::isfinite(x) && x > A + BreakTolerance && x < B - BreakTolerance) at.push_back(x);
  };
  for (std::size_t u : R.Units) {
    TUnit& unit = Units[u];
    TCustomBeamLoad& ld = *unit.Ld;
    add(ld.From());
    add(ld.Thru());
    switch (unit.Part) {
      case LHPart:
        add(ld.LdLHCantLoadFrom());
        add(ld.LdLHCantLoadThru());
        break;
      case SpanPart:
        add(ld.LdSpanLoadFrom());
        add(ld.LdSpanLoadThru());
        break;
      default:
        add(ld.LdRHCantLoadFrom());
        add(ld.LdRHCantLoadThru());
        break;
    }
  }
  std::sort(at.begin(), at.end());
  R.Breaks.clear();
  for (double x : at)
    if (R.Breaks.empty() || x - R.Breaks.back() > BreakTolerance) R.Breaks.push_back(x);
  if (R.Breaks.size() < 2) R.Breaks.push_back(B);
  R.Breaks.back() = B;
  const std::size_t n = R.Units.size(), pieces = R.Pieces();
  R.Moments.assign(pieces * n, TPoly{});
  R.Shears.assign(pieces * n, TPoly{});
  const bool onSpan = WithSpan && Which == SpanPart;
  for (std::size_t i = 0; i < pieces; ++i) {
    const double a = R.Breaks[i], b = R.Breaks[i + 1];
    for (std::size_t k = 0; k < n; ++k) {
      const TUnit& unit = Units[R.Units[k]];
      TPoly& m = R.Moments[i * n + k];
      TPoly& v = R.Shears[i * n + k];
      // The kinds that write their cubics out on the span are exact there.
      if (onSpan && unit.Ld->SpanPartCubic(unit.Part, a, (a + b) / 2, m)) {
        v = {m[1], 2 * m[2], 3 * m[3], 0};
        continue;
      }
      m = Fit([&unit](double x) { return UnitMoment(unit, x); }, a, b).C;
      v = FitQuadratic([&unit](double x) { return UnitShear(unit, x); }, a, b);
    }
  }
  return R;
}

const TRegion::TMade& TActionEnvelope::TImpl::Extremes(int Which, TEquation Eq) {
  TRegion& R = Built(Which);
  TRegion::TMade& made = R.ByEq[static_cast<std::size_t>(Eq)];
  if (made.Made || !R.Has) return made;
  made.Made = true;
  const std::size_t n = R.Units.size();
  std::vector<TFactors> f(n);
  for (std::size_t k = 0; k < n; ++k) f[k] = FactorsOf(Units[R.Units[k]], Eq);
  bool firstMHi = true, firstMLo = true, firstVHi = true, firstVLo = true;
  double mHi = 0, mLo = 0, mHiAt = R.A, mLoAt = R.A;
  std::vector<double> cuts;
  struct TFew {
    std::array<double, 2> X{};
    std::size_t N = 0;
    void push_back(double x) { X[N++] = x; }
  };
  // One effect over one piece: Poly(k) the unit's polynomial, Order 3 for a
  // moment, 2 for a shear; Found(value, t, greatest) takes a candidate.
  auto search = [&](std::size_t Piece, double H, const std::vector<TPoly>& Polys, int Order, auto Found) {
    cuts.assign({0.0, H});
    for (std::size_t k = 0; k < n; ++k) {
      if (f[k].Hi == f[k].Lo) continue;
      const TPoly& c = Polys[Piece * n + k];
      if (Order == 3) {
        SignChanges(c, H, cuts);
      } else {
        QuadraticRoots(0.0, c[0], c[1], c[2], 0.0, H, cuts);
      }
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t s = 0; s + 1 < cuts.size(); ++s) {
      const double t0 = cuts[s], t1 = cuts[s + 1];
      if (t1 <= t0 && cuts.size() > 2) continue;
      const double tm = (t0 + t1) / 2;
      TPoly hi{}, lo{};
      for (std::size_t k = 0; k < n; ++k) {
        const TPoly& c = Polys[Piece * n + k];
        const bool up = At(c, tm) > 0;
        const double fh = up ? f[k].Hi : f[k].Lo, fl = up ? f[k].Lo : f[k].Hi;
        for (std::size_t j = 0; j < 4; ++j) {
          hi[j] += fh * c[j];
          lo[j] += fl * c[j];
        }
      }
      for (int which = 0; which < 2; ++which) {
        const TPoly& p = which == 0 ? hi : lo;
        TFew turns;
        QuadraticRoots(0.0, p[1], 2 * p[2], 3 * p[3], t0, t1, turns);
        Found(At(p, t0), t0, which == 0);
        for (std::size_t q = 0; q < turns.N; ++q) Found(At(p, turns.X[q]), turns.X[q], which == 0);
        Found(At(p, t1), t1, which == 0);
      }
    }
  };
  for (std::size_t i = 0; i < R.Pieces(); ++i) {
    const double a = R.Breaks[i], H = R.Breaks[i + 1] - a;
    search(i, H, R.Moments, 3, [&](double v, double t, bool greatest) {
      if (greatest && (firstMHi || v > mHi)) {
        mHi = v;
        mHiAt = a + t;
        firstMHi = false;
      }
      if (!greatest && (firstMLo || v < mLo)) {
        mLo = v;
        mLoAt = a + t;
        firstMLo = false;
      }
    });
    search(i, H, R.Shears, 2, [&](double v, double t, bool greatest) {
      if (greatest && (firstVHi || v > made.VHi.Value)) {
        made.VHi = {v, a + t, Eq};
        firstVHi = false;
      }
      if (!greatest && (firstVLo || v < made.VLo.Value)) {
        made.VLo = {v, a + t, Eq};
        firstVLo = false;
      }
    });
  }
  // The moments as the list gives them at the places found.
  double hi = 0, lo = 0;
  MomentBounds(mHiAt, Eq, hi, lo);
  made.MHi = {hi, mHiAt, Eq};
  MomentBounds(mLoAt, Eq, hi, lo);
  made.MLo = {lo, mLoAt, Eq};
  return made;
}

void TActionEnvelope::TImpl::MomentBounds(double x, TEquation Eq, double& Hi, double& Lo) const {
  Hi = Lo = 0;
  for (const TUnit& u : Units) AddBoth(UnitMoment(u, x), FactorsOf(u, Eq), Hi, Lo);
}

void TActionEnvelope::TImpl::ShearBounds(double x, TEquation Eq, double& Hi, double& Lo) const {
  Hi = Lo = 0;
  for (const TUnit& u : Units) AddBoth(UnitShear(u, x), FactorsOf(u, Eq), Hi, Lo);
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

TActionEnvelope::TActionEnvelope(TCustomBeamLoadList& L) : fImpl(std::make_unique<TImpl>()) {
  TImpl& m = *fImpl;
  auto length = [](float v) { return std::isfinite(v) && v > 0 ? static_cast<double>(v) : 0.0; };
  m.WithSpan = L.Span() > 0;
  m.Span = m.WithSpan ? L.Span() : 0;
  m.LHLen = m.WithSpan ? length(L.LHCantLen()) : 0;
  m.RHLen = length(L.RHCantLen());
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
  for (int e = 0; e < eqs.N; ++e) {
    const TEnvRange one = MomentAt(x, eqs.E[static_cast<std::size_t>(e)]);
    Take(r, first, one.Greatest, one.Least);
  }
  return r;
}

TEnvRange TActionEnvelope::ShearAt(double x, TEquation Eq) const {
  double hi = 0, lo = 0;
  fImpl->ShearBounds(x, Eq, hi, lo);
  return {{hi, x, Eq}, {lo, x, Eq}};
}

TEnvRange TActionEnvelope::ShearAt(double x, TEnvCombination C) const { return ShearAt(x, 0, C); }

TEnvRange TActionEnvelope::ShearAt(double x, int Side, TEnvCombination C) const {
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  bool first = true;
  int which = 0;
  std::size_t piece = 0;
  const bool located = Side != 0 && fImpl->Locate(x, Side, which, piece);
  if (Side != 0 && !located) return {{0, x, eqs.E[0]}, {0, x, eqs.E[0]}};
  for (int e = 0; e < eqs.N; ++e) {
    const TEquation eq = eqs.E[static_cast<std::size_t>(e)];
    if (!located) {
      const TEnvRange one = ShearAt(x, eq);
      Take(r, first, one.Greatest, one.Least);
      continue;
    }
    const TRegion& reg = fImpl->Regions[static_cast<std::size_t>(which)];
    const double t = x - reg.Breaks[piece];
    double hi = 0, lo = 0;
    for (std::size_t k = 0; k < reg.Units.size(); ++k)
      AddBoth(At(reg.Shears[piece * reg.Units.size() + k], t), FactorsOf(fImpl->Units[reg.Units[k]], eq), hi,
              lo);
    Take(r, first, {hi, x, eq}, {lo, x, eq});
  }
  return r;
}

TEnvRange TActionEnvelope::MomentOver(TMemberPart P, TEnvCombination C) const {
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  r.Greatest.Eqn = r.Least.Eqn = eqs.E[0];
  if (!Has(P)) return r;
  bool first = true;
  for (int e = 0; e < eqs.N; ++e) {
    const TRegion::TMade& m = fImpl->Extremes(PartIndex(P), eqs.E[static_cast<std::size_t>(e)]);
    Take(r, first, m.MHi, m.MLo);
  }
  return r;
}

TEnvRange TActionEnvelope::ShearOver(TMemberPart P, TEnvCombination C) const {
  const TEqs eqs = EquationsOf(C);
  TEnvRange r;
  r.Greatest.Eqn = r.Least.Eqn = eqs.E[0];
  if (!Has(P)) return r;
  bool first = true;
  for (int e = 0; e < eqs.N; ++e) {
    const TRegion::TMade& m = fImpl->Extremes(PartIndex(P), eqs.E[static_cast<std::size_t>(e)]);
    Take(r, first, m.VHi, m.VLo);
  }
  return r;
}

TEnvRange TActionEnvelope::RootMoment(TMemberPart Cantilever, TEnvCombination C) const {
  if (Cantilever == TMemberPart::Span || !Has(Cantilever)) return {};
  return MomentAt(Cantilever == TMemberPart::LHCant ? End(Cantilever) : Start(Cantilever), C);
}

TEnvRange TActionEnvelope::RootShear(TMemberPart Cantilever, TEnvCombination C) const {
  if (Cantilever == TMemberPart::Span || !Has(Cantilever)) return {};
  return Cantilever == TMemberPart::LHCant ? ShearAt(End(Cantilever), -1, C)
                                           : ShearAt(Start(Cantilever), +1, C);
}

TEnvRange TActionEnvelope::Reaction(int Support, TEquation Eq) const {
  const TImpl& m = *fImpl;
  const double at = Support == 1 ? 0.0 : m.Span;
  if (Support != 1 && !m.WithSpan) return {{0, at, Eq}, {0, at, Eq}};
  double hi = 0, lo = 0;
  for (const TUnit& u : m.Units) AddBoth(UnitReaction(u, Support), FactorsOf(u, Eq), hi, lo);
  return {{hi, at, Eq}, {lo, at, Eq}};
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

double TActionEnvelope::LeastReactionEQU(int Support) const {
  const TImpl& m = *fImpl;
  if (Support != 1 && !m.WithSpan) return 0;
  double hi = 0, lo = 0;
  for (const TUnit& u : m.Units) {
    const TFactors f{en1990::UnfavourableFactorEQU<double>(u.Permanent),
                     en1990::FavourableFactorEQU<double>(u.Permanent)};
    AddBoth(UnitReaction(u, Support), f, hi, lo);
  }
  return lo;
}

std::vector<TEnvReactionPart> TActionEnvelope::ReactionParts(int Support) const {
  std::vector<TEnvReactionPart> r;
  if (Support != 1 && !fImpl->WithSpan) return r;
  for (const TUnit& u : fImpl->Units) r.push_back({u.Dur, u.Permanent, UnitReaction(u, Support)});
  return r;
}

namespace {

TEnvDeflection Deflections(const std::vector<TUnit>& Units, auto Of) {
  TEnvDeflection d;
  for (const TUnit& u : Units) {
    const double v = Of(u);
    const auto dur = static_cast<std::size_t>(u.Dur);
    if (u.Permanent) {
      d.Permanent += v;
      d.DownByDur[dur] += v;
      d.UpByDur[dur] += v;
    } else if (v > 0) {
      d.VariableDown += v;
      d.DownByDur[dur] += v;
    } else {
      d.VariableUp += v;
      d.UpByDur[dur] += v;
    }
  }
  return d;
}

}  // namespace

TEnvDeflection TActionEnvelope::SpanDeflection() const {
  if (!fImpl->WithSpan) return {};
  return Deflections(fImpl->Units, [](const TUnit& u) -> double {
    TCustomBeamLoad& ld = *u.Ld;
    return u.Part == LHPart     ? ld.LdLHCantLoadSpanDef()
           : u.Part == SpanPart ? ld.LdSpanLoadSpanDef()
                                : ld.LdRHCantLoadSpanDef();
  });
}

TEnvDeflection TActionEnvelope::TipDeflection(TMemberPart Cantilever) const {
  if (Cantilever == TMemberPart::Span || !Has(Cantilever)) return {};
  const bool left = Cantilever == TMemberPart::LHCant;
  const auto tip = static_cast<float>(left ? Start(Cantilever) : End(Cantilever));
  const bool withSpan = fImpl->WithSpan;
  return Deflections(fImpl->Units, [left, tip, withSpan](const TUnit& u) -> double {
    TCustomBeamLoad& ld = *u.Ld;
    if (!withSpan) return ld.LdRHCantLoadRHCantDef(tip);
    if (left)
      return u.Part == LHPart     ? ld.LdLHCantLoadLHCantDef(tip)
             : u.Part == SpanPart ? ld.LdSpanLoadLHCantDef(tip)
                                  : ld.LdRHCantLoadLHCantDef(tip);
    return u.Part == LHPart     ? ld.LdLHCantLoadRHCantDef(tip)
           : u.Part == SpanPart ? ld.LdSpanLoadRHCantDef(tip)
                                : ld.LdRHCantLoadRHCantDef(tip);
  });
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
