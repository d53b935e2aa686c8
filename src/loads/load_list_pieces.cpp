// The span maxima in closed form. Between the positions where some load
// starts, ends or stands, each load part's moment on the span is a cubic at
// most; the part's cubic is found from four of its own values inside each of
// its pieces. The list's moment under an equation is then the sum of the
// parts' cubics with the factors the span gives them, and its largest
// magnitude lies at a piece end or where the shear, the cubic's slope, is
// zero. The shear of each placing of the favourable and unfavourable sums is
// the slope of the same cubics: its largest magnitude lies at a piece end
// (either side of a point load) or where the load intensity of that placing,
// the slope's slope, is zero.
//
// The reported value is always the list's own BMat or SFat at the position
// found, so that a maximum and the moment or shear asked there agree.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "loads/load_list.h"
#include "loads/load_list_pieces.h"

using list_pieces::Fit;
using list_pieces::PartsActedOn;
using list_pieces::QuadraticRoots;
using list_pieces::TCubic;

namespace {

// The same cubic about another origin.
TCubic About(const TCubic& P, double X0) {
  TCubic c;
  c.X0 = X0;
  c.C = {P.At(X0), P.Slope(X0), P.Curvature(X0) / 2, P.C[3]};
  return c;
}

// The candidates of one piece of the moment search: its ends and at most two
// turning points of each of two cubics.
struct TPieceCandidates {
  std::array<double, 6> X;
  std::size_t N = 0;
  void push_back(double x) { X[N++] = x; }
  const double* begin() const { return X.data(); }
  const double* end() const { return X.data() + N; }
};

// A later candidate replaces the one held only when larger beyond the rounding
// of the sums, so that of equal values the first in the search's order stays.
bool Larger(double Value, double Held) { return Value > Held * (1 + 1e-6) + 1e-9; }

// Each class of Mask (bit c for class c), in order. A class is a category
// with its permanence, so there are never more than the bits.
static_assert(2 * LoadDurCount <= 64);
template <class Fn>
void ForClasses(std::uint64_t Mask, Fn F) {
  for (; Mask != 0; Mask &= Mask - 1) F(static_cast<std::size_t>(std::countr_zero(Mask)));
}

// A bound on a piece, made larger by far more than the rounding of any value
// found on it, so that a piece passed by never held a larger one.
constexpr double BoundMargin = 1e-12;

}  // namespace

void TCustomBeamLoadList::BuildPieces(TPieces& P) {
  const double L = fSpan;
  P.L = L;
  // The storage of the last analysis is used again, its leaves too.
  std::size_t leaves = 0;
  P.Groups = 1;
  P.Breaks.assign({0, L});
  P.Class.clear();
  P.SupportShears.clear();
  P.ShearSearches.clear();
  auto inside = [L](double x) { return x > 0 && x < L; };
  // The sums of the last analysis stand while every leaf is the one it was,
  // in the same place, with the same cubics on the same breaks.
  bool sameSums = P.SumsMade;
  const std::size_t leavesBefore = P.Leaves.size();
  auto add = [&](TCustomBeamLoad* ld, int group) {
    ld->LdSpanLoadUnf();  // the parts, and with them the class, are current
    if (leaves == P.Leaves.size()) P.Leaves.emplace_back();
    TPieces::TLeaf& leaf = P.Leaves[leaves++];
    const unsigned long long held = ld->HeldDerivation();
    const bool same = held != 0 && leaf.Ld == ld && leaf.Derivation == held && leaf.L == L;
    if (!same || leaf.Group != group) sameSums = false;
    leaf.Ld = ld;
    leaf.Group = group;
    leaf.Counts = AllLoadDurs.Contains(ld->Dur());
    if (same) {
      P.Breaks.insert(P.Breaks.end(), leaf.Ends.begin(),
                      leaf.Ends.begin() + static_cast<std::ptrdiff_t>(leaf.Count - 1));
      return;
    }
    leaf.Derivation = held;
    leaf.L = L;
    leaf.BreaksMade = 0;
    leaf.Has = {};
    const unsigned parts = PartsActedOn(ld->LdWhereActs());
    std::array<double, TPieces::TLeaf::MaxPieces + 1> own{0, L};
    std::size_t n = 2;
    for (double x : {static_cast<double>(ld->From()), static_cast<double>(ld->Thru()),
                     static_cast<double>(ld->LdSpanLoadFrom()), static_cast<double>(ld->LdSpanLoadThru())})
      if (inside(x)) own[n++] = x;
    // In order without repeats (a handful of values).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double x = own[i];
      std::size_t j = kept;
      while (j > 0 && own[j - 1] > x) --j;
      if (j > 0 && own[j - 1] == x) continue;
      for (std::size_t m = kept; m > j; --m) own[m] = own[m - 1];
      own[j] = x;
      ++kept;
    }
    n = kept;
    P.Breaks.insert(P.Breaks.end(), own.begin() + 1, own.begin() + static_cast<std::ptrdiff_t>(n - 1));
    leaf.Count = n - 1;
    for (std::size_t i = 0; i + 1 < n; ++i) leaf.Ends[i] = own[i + 1];
    for (int k = 0; k < 3; ++k) {
      if (!(parts & (1u << k))) continue;
      auto raw = [ld, k](double x) {
        const float p = static_cast<float>(x);
        return static_cast<double>(k == 0   ? ld->RawBMLHCantLoadOnly(p)
                                   : k == 1 ? ld->RawBMSpanLoadOnly(p)
                                            : ld->RawBMRHCantLoadOnly(p));
      };
      leaf.Has[static_cast<std::size_t>(k)] = true;
      for (std::size_t i = 0; i + 1 < n; ++i) {
        std::array<double, 4>& c = leaf.Parts[static_cast<std::size_t>(k)][i];
        // The kinds that write their cubics out spare the four evaluations.
        if (!ld->SpanPartCubic(k, own[i], (own[i] + own[i + 1]) / 2, c)) c = Fit(raw, own[i], own[i + 1]).C;
      }
    }
  };
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      const int group = P.Groups++;
      for (int i = 0; i < child->Count(); ++i) add(child->GetLoad(i), group);
    } else {
      add(ld.get(), 0);
    }
  }
  if (leaves != leavesBefore || P.Groups != P.SumsGroups) sameSums = false;
  P.Leaves.resize(leaves);
  std::sort(P.Breaks.begin(), P.Breaks.end());
  P.Breaks.erase(std::unique(P.Breaks.begin(), P.Breaks.end()), P.Breaks.end());
  if (P.BreaksSerial == 0 || P.Breaks != P.LastBreaks) {
    static unsigned long long serials = 0;
    P.BreaksSerial = ++serials;
    P.LastBreaks = P.Breaks;
    sameSums = false;
  }
  for (TPieces::TLeaf& leaf : P.Leaves) {
    const TCustomBeamLoad* ld = leaf.Ld;
    std::size_t c = 0;
    while (c < P.Class.size() && !(P.Class[c]->Dur() == ld->Dur() && P.Class[c]->IsDead() == ld->IsDead()))
      ++c;
    if (c == P.Class.size()) P.Class.push_back(ld);
    if (leaf.Cls != c) sameSums = false;
    leaf.Cls = c;
  }
  const std::size_t pieces = P.Pieces();
  P.FavSlopes.assign(pieces * static_cast<std::size_t>(P.Groups), {});
  P.FavMade.assign(pieces, false);
  if (!sameSums) MakeSums(P);
  P.SupportCount = 0;
  for (float x : {0.0f, static_cast<float>(fSpan - 0.00001), 0.00001f})
    P.SupportPositions[P.SupportCount++] = x;
  if (fIsRHCantBeam) P.SupportPositions[P.SupportCount++] = static_cast<float>(fSpan + 0.00001);
  if (fIsLHCantBeam) P.SupportPositions[P.SupportCount++] = -0.00001f;
}

void TCustomBeamLoadList::MakeSums(TPieces& P) {
  const std::size_t pieces = P.Pieces(), classes = P.Class.size();
  // The classes each group's part has: a class without a load there sums to
  // nothing on every piece, and adding it would change no sum.
  P.Present.assign(static_cast<std::size_t>(P.Groups) * 3, 0);
  for (const TPieces::TLeaf& leaf : P.Leaves)
    for (std::size_t k = 0; k < 3; ++k)
      if (leaf.Has[k])
        P.Present[static_cast<std::size_t>(leaf.Group) * 3 + k] |= std::uint64_t{1} << leaf.Cls;
  P.Sums.assign(pieces * static_cast<std::size_t>(P.Groups) * 3 * classes, {});
  P.Mids.resize(pieces);
  for (std::size_t i = 0; i < pieces; ++i) P.Mids[i] = (P.Breaks[i] + P.Breaks[i + 1]) / 2;
  // Each leaf walks its own pieces along the span's: every one of its piece
  // ends is a break, so the span pieces an own piece holds follow each other.
  const std::size_t stride = static_cast<std::size_t>(P.Groups) * 3 * classes;
  for (TPieces::TLeaf& leaf : P.Leaves) {
    if (leaf.BreaksMade != P.BreaksSerial) {
      // Each part's cubic about each span piece's start (nought on a span
      // piece its own pieces do not reach).
      leaf.OnBreaks.assign(3 * pieces, {});
      std::size_t i = 0;
      for (std::size_t own = 0; own < leaf.Count && i < pieces; ++own) {
        std::size_t end = i;
        while (end < pieces && P.Mids[end] <= leaf.Ends[own]) ++end;
        for (int k = 0; k < 3; ++k) {
          if (!leaf.Has[static_cast<std::size_t>(k)]) continue;
          const TCubic c{leaf.Start(own), leaf.Parts[static_cast<std::size_t>(k)][own]};
          std::array<double, 4>* on = &leaf.OnBreaks[static_cast<std::size_t>(k) * pieces + i];
          // About its own start the cubic is already as wanted (only the own
          // piece's first span piece can start there); a line moves as About
          // would move it, without the terms that are nothing.
          std::size_t j = i;
          if (j < end && c.X0 == P.Breaks[j]) {
            *on++ = c.C;
            ++j;
          }
          if (c.C[2] == 0 && c.C[3] == 0) {
            for (; j < end; ++j, ++on) *on = {c.C[1] * (P.Breaks[j] - c.X0) + c.C[0], c.C[1], 0, 0};
          } else {
            for (; j < end; ++j, ++on) *on = About(c, P.Breaks[j]).C;
          }
        }
        i = end;
      }
      leaf.BreaksMade = P.BreaksSerial;
    }
    // Added to the sums in the order of the leaves, as each was made. (A term
    // of nothing leaves a sum as it is: a sum is never -0.)
    for (int k = 0; k < 3; ++k) {
      if (!leaf.Has[static_cast<std::size_t>(k)]) continue;
      TPieces::TCoefficients* sum = &P.Sums[P.SumIndex(0, static_cast<std::size_t>(leaf.Group), k, leaf.Cls)];
      const std::array<double, 4>* on = &leaf.OnBreaks[static_cast<std::size_t>(k) * pieces];
      for (std::size_t j = 0; j < pieces; ++j, sum += stride, ++on)
        for (std::size_t n = 0; n < 4; ++n) (*sum)[n] += (*on)[n];
    }
  }
  // What each sum can give at most on its piece, moment and slope.
  P.Bounds.resize(P.Sums.size());
  P.PieceBounds.resize(pieces);
  for (std::size_t i = 0; i < pieces; ++i) {
    const double h = P.Breaks[i + 1] - P.Breaks[i];
    const std::size_t per = static_cast<std::size_t>(P.Groups) * 3 * classes;
    std::array<double, 2> all{0, 0};
    for (std::size_t gk = 0; gk < P.Present.size(); ++gk)
      ForClasses(P.Present[gk], [&](std::size_t cls) {
        const std::size_t j = i * per + gk * classes + cls;
        const std::array<double, 4>& c = P.Sums[j];
        const double c0 = std::fabs(c[0]), c1 = std::fabs(c[1]), c2 = std::fabs(c[2]), c3 = std::fabs(c[3]);
        P.Bounds[j] = {c0 + h * (c1 + h * (c2 + h * c3)), c1 + h * (2 * c2 + h * 3 * c3)};
        all[0] += P.Bounds[j][0];
        all[1] += P.Bounds[j][1];
      });
    P.PieceBounds[i] = all;
  }
  P.SumsMade = true;
  P.SumsGroups = P.Groups;
}

void TCustomBeamLoadList::SupportShears(TPieces& P, const TEquation* Eqs, std::size_t N) {
  constexpr int MaxEqs = 4;
  TEquation eqs[MaxEqs];
  int n = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const TEquation e = Eqs[i];
    bool have = false;
    for (const TPieces::TSupportShears& done : P.SupportShears) have = have || done.Eq == e;
    for (int k = 0; k < n; ++k) have = have || eqs[k] == e;
    if (!have && n < MaxEqs) eqs[n++] = e;
  }
  if (n == 0) return;
  const std::size_t first = P.SupportShears.size();
  for (int k = 0; k < n; ++k) P.SupportShears.push_back({eqs[k], {}});
  float v[TPieces::MaxSupportPositions * MaxEqs];
  const TLiveOn all[TPieces::MaxSupportPositions] = {loAll, loAll, loAll, loAll, loAll};
  SFatEqsAt(P.SupportPositions.data(), all, static_cast<int>(P.SupportCount), eqs, n, v);
  for (std::size_t j = 0; j < P.SupportCount; ++j)
    for (int k = 0; k < n; ++k)
      P.SupportShears[first + static_cast<std::size_t>(k)].Values[j] =
          v[j * static_cast<std::size_t>(n) + static_cast<std::size_t>(k)];
}

void TCustomBeamLoadList::ExactSpanMaxBM(TPieces& P, const std::vector<TEquation>& Eqs, TValPos& Ans) {
  const float mid = static_cast<float>(fSpan / 2.0);
  const float start = BMat(mid, loAll, AllLoadDurs, Eqs[0]);
  float pos = mid;
  TEquation eq = Eqs[0];
  ExactSpanMaxBMAt(P, Eqs, start, pos, eq);
  // Where the search stayed at its start, the moment there is known.
  Ans = {pos == mid && eq == Eqs[0] ? start : BMat(pos, loAll, AllLoadDurs, eq), pos, eq};
}

void TCustomBeamLoadList::ExactSpanMaxBMAt(TPieces& P, const std::vector<TEquation>& Eqs, float Start,
                                           float& Pos, TEquation& Eq) {
  // The search starts at mid-span with the first equation; a later value
  // replaces it only when larger.
  const float mid = static_cast<float>(fSpan / 2.0);
  double best = std::fabs(Start);
  float pos = mid;
  TEquation eq = Eqs[0];
  TPieceCandidates at;
  const std::size_t classes = P.Class.size(), groups = static_cast<std::size_t>(P.Groups);
  std::vector<std::array<double, 3>>& factors = P.Factors;
  factors.resize(classes);
  const float inSpan = static_cast<float>(fSpan / 2.0);
  for (TEquation e : Eqs) {
    // On the span the factors do not change with the position.
    for (std::size_t c = 0; c < classes; ++c) {
      const TCustomBeamLoad* ld = P.Class[c];
      factors[c] = AllLoadDurs.Contains(ld->Dur())
                       ? std::array<double, 3>{ld->LHCantFactor(inSpan, e), ld->SpanFactor(inSpan, e),
                                               ld->RHCantFactor(inSpan, e)}
                       : std::array<double, 3>{0, 0, 0};
    }
    double largest = 0;  // the largest factor of the equation
    for (const std::array<double, 3>& f : factors)
      largest = std::max({largest, std::fabs(f[0]), std::fabs(f[1]), std::fabs(f[2])});
    // A lift on a cantilever: a straight line of sagging on the span, taken
    // where it adds (as BMat takes it).
    const bool lifts = !Lifts().empty();
    const double lift0 = lifts ? LiftBM(0, e, AllLoadDurs) : 0.0;
    const double liftL = lifts ? LiftBM(static_cast<float>(fSpan), e, AllLoadDurs) : 0.0;
    const double liftSlope = (liftL - lift0) / fSpan, liftMost = std::max(std::fabs(lift0), std::fabs(liftL));
    for (std::size_t i = 0; i < P.Pieces(); ++i) {
      const double a = P.Breaks[i], b = P.Breaks[i + 1];
      // A piece whose moment cannot pass the largest so far is passed by. (A
      // bound of each sum with its own factor costs more than it spares.)
      if (!Larger(largest * P.PieceBounds[i][0] * (1 + BoundMargin) + liftMost, best)) continue;
      // The list's moment on this piece about a.
      TCubic sum;
      sum.X0 = a;
      for (std::size_t g = 0; g < groups; ++g)
        for (int k = 0; k < 3; ++k)
          ForClasses(P.Present[g * 3 + static_cast<std::size_t>(k)], [&](std::size_t c) {
            const double f = factors[c][static_cast<std::size_t>(k)];
            if (f == 0) return;
            const TPieces::TCoefficients& part = P.Sum(i, g, k, c);
            for (std::size_t j = 0; j < 4; ++j) sum.C[j] += f * part[j];
          });
      at.N = 0;
      at.push_back(a);
      at.push_back(b);
      QuadraticRoots(a, sum.C[1], 2 * sum.C[2], 3 * sum.C[3], a, b, at);
      TCubic lifted = sum;
      if (lifts) {
        lifted.C[0] += lift0 + liftSlope * a;
        lifted.C[1] += liftSlope;
        QuadraticRoots(a, lifted.C[1], 2 * lifted.C[2], 3 * lifted.C[3], a, b, at);
      }
      for (double x : at) {
        const double v =
            lifts ? std::max(std::fabs(sum.At(x)), std::fabs(lifted.At(x))) : std::fabs(sum.At(x));
        if (Larger(v, best)) {
          best = v;
          pos = static_cast<float>(x);
          eq = e;
        }
      }
    }
  }
  Pos = pos;
  Eq = eq;
}

TValPos TCustomBeamLoadList::ExactSpanMaxSF(TPieces& P, TEquation Eqn) {
  TPieces::TShearSearch search;
  search.Eqs = {Eqn == eq610a ? eq610a : Eqn, eq610b};
  search.N = Eqn == eq610a ? 2 : 1;
  for (const TPieces::TShearSearch& done : P.ShearSearches) {
    // The favourable factors depend on the class alone.
    bool same = done.N == search.N;
    for (std::size_t k = 0; same && k < search.N; ++k)
      for (const TCustomBeamLoad* ld : P.Class)
        same = same && ld->SFMaxFactor(done.Eqs[k]) == ld->SFMaxFactor(search.Eqs[k]);
    if (!same) continue;
    TValPos Ans = done.Ans;
    for (std::size_t k = 0; k < search.N; ++k)
      if (done.Eqs[k] == done.Ans.Eqn) Ans.Eqn = search.Eqs[k];
    return Ans;
  }
  search.Ans = ExactSpanMaxSFSearch(P, search.Eqs.data(), search.N);
  P.ShearSearches.push_back(search);
  return search.Ans;
}

TValPos TCustomBeamLoadList::ExactSpanMaxSFSearch(TPieces& P, const TEquation* Eqs, std::size_t N) {
  SupportShears(P, Eqs, N);
  auto supportShears = [&](TEquation e) -> const std::array<float, TPieces::MaxSupportPositions>& {
    for (const TPieces::TSupportShears& done : P.SupportShears)
      if (done.Eq == e) return done.Values;
    return P.SupportShears.front().Values;
  };
  // The supports themselves, as the shear is read there: at R1, then just
  // either side of each support.
  TValPos Ans{supportShears(Eqs[0])[0], 0, Eqs[0]};
  for (std::size_t n = 0; n < N; ++n) {
    const TEquation e = Eqs[n];
    const std::array<float, TPieces::MaxSupportPositions>& v = supportShears(e);
    for (std::size_t j = 1; j < P.SupportCount; ++j)
      if (std::fabs(v[j]) > std::fabs(Ans.LdValue)) Ans = {v[j], P.SupportPositions[j], e};
  }
  // Inside the span: each piece's ends from inside the piece, and the turning
  // points of each placing. The placing sums per group and part:
  // unfavourable and favourable, as the slope's coefficients (c1, c2, c3).
  const std::size_t groups = static_cast<std::size_t>(P.Groups);
  double best = std::fabs(Ans.LdValue);
  float pos = Ans.LdPos;
  TEquation eq = Ans.Eqn;
  bool inner = false;
  std::vector<double>& turns = P.Candidates;
  const std::size_t classes = P.Class.size();
  std::vector<std::array<double, 3>>& factors = P.Factors;  // unfavourable, favourable
  factors.resize(classes);
  // Per group: [part][placing][c1..c3].
  std::vector<std::array<std::array<std::array<double, 3>, 2>, 3>>& s = P.Slopes;
  s.resize(groups);
  // The eight placings, all unfavourable first (as SFat orders them).
  static constexpr int placing[8][3] = {{0, 0, 0}, {1, 1, 1}, {1, 1, 0}, {1, 0, 1},
                                        {1, 0, 0}, {0, 1, 1}, {0, 1, 0}, {0, 0, 1}};
  std::vector<TCubic> spanLifts;
  std::vector<double> cuts;
  // Where a placing of the list's own loads with the span lifts it takes (those
  // of its sign) turns on [a, b], and where a lift's shear changes sign, past
  // which the lifts taken change: the span lifts' shears are quadratics.
  auto spanLiftTurns = [&](const std::array<std::array<std::array<double, 3>, 2>, 3>& Own, double a, double b,
                           std::vector<double>& Out) {
    cuts.assign({a, b});
    for (const TCubic& c : spanLifts) QuadraticRoots(a, c.C[0], c.C[1], c.C[2], a, b, cuts);
    std::sort(cuts.begin(), cuts.end());
    Out.insert(Out.end(), cuts.begin() + 1, cuts.end() - 1);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double from = cuts[k], to = cuts[k + 1], mid = (from + to) / 2;
      if (!(to > from)) continue;
      // The lifts of each sign here, as the slope of their shear about a.
      std::array<double, 3> up{}, down{};
      for (const TCubic& c : spanLifts) {
        std::array<double, 3>& side = c.At(mid) > 0 ? up : down;
        side[0] += c.C[1];
        side[1] += 2 * c.C[2];
        side[2] += 3 * c.C[3];
      }
      for (const int(&pl)[3] : placing) {
        double c2 = 0, c3 = 0;
        for (std::size_t q = 0; q < 3; ++q) {
          c2 += Own[q][static_cast<std::size_t>(pl[q])][1];
          c3 += Own[q][static_cast<std::size_t>(pl[q])][2];
        }
        for (const std::array<double, 3>& side : {up, down})
          QuadraticRoots(a, 2 * c2 + side[0], 6 * c3 + side[1], side[2], from, to, Out);
      }
    }
  };
  for (std::size_t n = 0; n < N; ++n) {
    const TEquation e = Eqs[n];
    for (std::size_t c = 0; c < classes; ++c)
      factors[c] = {P.Class[c]->SFMaxFactor(e), P.Class[c]->SFMinFactor(), 0};
    double largest = 0;  // the largest factor of the equation
    for (const std::array<double, 3>& f : factors)
      largest = std::max({largest, std::fabs(f[0]), std::fabs(f[1])});
    // A lift on a cantilever shears the span by the same amount all along, a
    // lift on the span by its own shear, which varies along it: each taken
    // where it adds (as SFat takes them).
    double liftUp = 0, liftDown = 0;
    if (TakesLift()) LiftSF(static_cast<float>(P.L / 2), e, liftUp, liftDown, true);
    const double cantileverLift = std::max(liftUp, -liftDown);
    for (std::size_t i = 0; i < P.Pieces(); ++i) {
      const double a = P.Breaks[i], b = P.Breaks[i + 1];
      // Each span lift's shear on the piece (a quadratic at most: the load
      // parts end at breaks), and the most they reach.
      double liftMost = cantileverLift;
      spanLifts.clear();
      for (TCustomBeamLoad* ld : fSpanLiftLoads) {
        const TCubic c = Fit([&](double x) { return SpanLiftSF(*ld, x, e); }, a, b);
        const double h = b - a;
        liftMost +=
            std::fabs(c.C[0]) + h * (std::fabs(c.C[1]) + h * (std::fabs(c.C[2]) + h * std::fabs(c.C[3])));
        spanLifts.push_back(c);
      }
      // A piece whose shear cannot pass the largest so far is passed by:
      // first on the bound of all its sums, then on each with its factor.
      if (!Larger(largest * P.PieceBounds[i][1] * (1 + BoundMargin) + liftMost, best)) continue;
      double most = 0;
      for (std::size_t g = 0; g < groups; ++g)
        for (std::size_t k = 0; k < 3; ++k) {
          double unf = 0, fav = 0;
          ForClasses(P.Present[g * 3 + k], [&](std::size_t c) {
            const double b1 = P.Bounds[P.SumIndex(i, g, static_cast<int>(k), c)][1];
            unf += std::fabs(factors[c][0]) * b1;
            fav += std::fabs(factors[c][1]) * b1;
          });
          most += std::max(unf, fav);
        }
      if (!Larger(most * (1 + BoundMargin) + liftMost, best)) continue;
      bool varying = false;  // only a varying load (a cubic term) turns the shear
      for (std::size_t g = 0; g < groups; ++g) {
        // The favourable sums take the same factors under every equation:
        // made by the first search that reaches the piece.
        std::array<std::array<double, 3>, 3>& fav = P.FavSlopes[i * groups + g];
        const bool favMade = P.FavMade[i];
        for (std::size_t k = 0; k < 3; ++k) {
          std::array<std::array<double, 3>, 2>& sum = s[g][k];
          sum = {};
          ForClasses(P.Present[g * 3 + k], [&](std::size_t c) {
            const TPieces::TCoefficients& part = P.Sum(i, g, static_cast<int>(k), c);
            for (std::size_t j = 0; j < 3; ++j) sum[0][j] += factors[c][0] * part[j + 1];
          });
          if (favMade) {
            sum[1] = fav[k];
          } else {
            ForClasses(P.Present[g * 3 + k], [&](std::size_t c) {
              const TPieces::TCoefficients& part = P.Sum(i, g, static_cast<int>(k), c);
              for (std::size_t j = 0; j < 3; ++j) sum[1][j] += factors[c][1] * part[j + 1];
            });
            fav[k] = sum[1];
          }
          varying = varying || sum[0][2] != 0 || sum[1][2] != 0;
        }
      }
      P.FavMade[i] = true;
      auto shear = [&](double x) {
        const double t = x - a;
        double total = 0, hiAll = 0, loAll = 0, favAll = 0;
        for (std::size_t g = 0; g < groups; ++g) {
          double slope[3][2];
          for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t w = 0; w < 2; ++w) {
              const std::array<double, 3>& c = s[g][k][w];
              slope[k][w] = (3 * c[2] * t + 2 * c[1]) * t + c[0];
            }
          // Every placing lies between the one of the largest and the one of
          // the smallest parts (rounding keeps that order), so the larger of
          // those two is the placing the first-largest rule picks; a tie of
          // the two takes the rule itself.
          const double hi = std::max(slope[0][0], slope[0][1]) + std::max(slope[1][0], slope[1][1]) +
                            std::max(slope[2][0], slope[2][1]);
          const double lo = std::min(slope[0][0], slope[0][1]) + std::min(slope[1][0], slope[1][1]) +
                            std::min(slope[2][0], slope[2][1]);
          double chosen = std::fabs(hi) > std::fabs(lo) ? hi : lo;
          if (std::fabs(hi) == std::fabs(lo)) {
            for (int c = 0; c < 8; ++c) {
              const double v = slope[0][placing[c][0]] + slope[1][placing[c][1]] + slope[2][placing[c][2]];
              if (c == 0 || std::fabs(v) > std::fabs(chosen)) chosen = v;
            }
          }
          total += chosen;
          hiAll += hi;
          loAll += lo;
          favAll += slope[0][1] + slope[1][1] + slope[2][1];
        }
        double up = liftUp, down = liftDown;
        for (const TCubic& c : spanLifts) {
          const double v = c.At(x);
          (v > 0 ? up : down) += v;
        }
        if (up > 0 || down < 0) {
          // Every group's placing of the lift's sign. Where a span alone's
          // lift stops being taken (a part's shear turns there), it reads as
          // the uplift combination, which is checked on its own.
          const double withUp = hiAll + up, withDown = loAll + down;
          double v = total;
          if (up > 0 && SpanLiftAdds(hiAll, favAll) && std::fabs(withUp) > std::fabs(v)) v = withUp;
          if (down < 0 && SpanLiftAdds(-loAll, -favAll) && std::fabs(withDown) > std::fabs(v)) v = withDown;
          return v;
        }
        return total;
      };
      turns.clear();
      for (std::size_t g = 0; varying && g < groups; ++g) {
        double c2s[8], c3s[8];
        for (int c = 0; c < 8; ++c) {
          double c2 = 0, c3 = 0;
          for (std::size_t k = 0; k < 3; ++k) {
            c2 += s[g][k][static_cast<std::size_t>(placing[c][k])][1];
            c3 += s[g][k][static_cast<std::size_t>(placing[c][k])][2];
          }
          c2s[c] = c2;
          c3s[c] = c3;
          // Placings that differ only in parts without curvature here share
          // their turning point: ask it once.
          bool seen = false;
          for (int d = 0; d < c && !seen; ++d) seen = c2s[d] == c2 && c3s[d] == c3;
          if (seen) continue;
          const std::size_t before = turns.size();
          QuadraticRoots(a, 2 * c2, 6 * c3, 0, a, b, turns);
          for (std::size_t t = before; t < turns.size();)
            if (std::find(turns.begin(), turns.begin() + static_cast<std::ptrdiff_t>(before), turns[t]) !=
                turns.begin() + static_cast<std::ptrdiff_t>(before))
              turns.erase(turns.begin() + static_cast<std::ptrdiff_t>(t));
            else
              ++t;
        }
      }
      if (!spanLifts.empty()) spanLiftTurns(s[0], a, b, turns);
      // The ends from inside: a point load's shear jumps there.
      auto take = [&](double value, float x) {
        if (Larger(value, best)) {
          best = value;
          pos = x;
          eq = e;
          inner = true;
        }
      };
      if (a > 0) take(std::fabs(shear(a)), std::nextafter(static_cast<float>(a), static_cast<float>(b)));
      if (b < P.L) take(std::fabs(shear(b)), static_cast<float>(b));
      for (double x : turns) take(std::fabs(shear(x)), static_cast<float>(x));
    }
  }
  if (inner) Ans = {SFat(pos, loAll, eq), pos, eq};
  return Ans;
}
