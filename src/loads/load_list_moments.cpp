// Moments, shears and load intensity at a position on the member under each
// combination and live-load arrangement, and the chart values.

#include "loads/load_list.h"

#include <algorithm>
#include <cmath>

#include "loads/action_envelope.h"
#include "loads/diagrams.h"
#include "loads/load_list_sums.h"
#include "model/en1990_combinations.h"

using list_sums::AddTo;

namespace {

// The parts a load has, from where it acts; a part it lacks contributes
// nothing, so its moment and shear need not be asked. Unknown: all three.
constexpr unsigned kLH = 1, kSpan = 2, kRH = 4;
unsigned PartsOf(TCustomBeamLoad& Ld) {
  Ld.LdSpanLoadUnf();  // the parts, and with them the class, are current
  switch (Ld.LdWhereActs()) {
    case waLHCant:
      return kLH;
    case waLHCantSpan:
      return kLH | kSpan;
    case waSpanOnly:
      return kSpan;
    case waSpanRHCant:
      return kSpan | kRH;
    case waRHCant:
      return kRH;
    default:
      return kLH | kSpan | kRH;
  }
}

// The largest and the least placing of a child list's shear at p under each
// of the N equations Eqs, each part of its loads at its unfavourable or its
// favourable factor, and the placing all favourable: the list's own shear
// takes the larger in size, a lift the one of its sign. The raw shears are
// read once for every equation.
void PlacingRanges(TCustomBeamLoadList& L, float p, const TEquation* Eqs, int N, double* Hi, double* Lo,
                   double* Fav) {
  constexpr int MaxEqs = 4;
  double unf[MaxEqs][3] = {}, fav[MaxEqs][3] = {};
  for (int i = 0; i < L.Count(); ++i) {
    TCustomBeamLoad* ld = L.GetLoad(i);
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList()) PlacingRanges(*child, p, Eqs, N, Hi, Lo, Fav);
      continue;
    }
    const unsigned parts = PartsOf(*ld);
    const double v[3] = {(parts & kLH) ? ld->RawSFLHCantLoadOnly(p) : 0.0f,
                         (parts & kSpan) ? ld->RawSFSpanLoadOnly(p) : 0.0f,
                         (parts & kRH) ? ld->RawSFRHCantLoadOnly(p) : 0.0f};
    const double ff = ld->SFMinFactor();
    for (int k = 0; k < N; ++k) {
      const double fu = ld->SFMaxFactor(Eqs[k]);
      for (int q = 0; q < 3; ++q) {
        unf[k][q] += v[q] * fu;
        fav[k][q] += v[q] * ff;
      }
    }
  }
  for (int k = 0; k < N; ++k)
    for (int q = 0; q < 3; ++q) {
      Hi[k] += std::max(unf[k][q], fav[k][q]);
      Lo[k] += std::min(unf[k][q], fav[k][q]);
      Fav[k] += fav[k][q];
    }
}

}  // namespace

float TCustomBeamLoadList::BMat(float p, TLiveOn LL, TLoadDurs LdDurs, TEquation Equation) {
  float sum = 0;
  BMatEqs(p, LL, LdDurs, &Equation, 1, &sum);
  return sum;
}

// The searches ask one position under two equations: the loads' raw moments
// are asked once and factored for each; each result is that of BMat.
void TCustomBeamLoadList::BMatEqs(float p, TLiveOn LL, TLoadDurs LdDurs, const TEquation* Eqs, int N,
                                  float* Out) {
  const float at[4] = {p, p, p, p};
  BMatEqsAt(at, LL, LdDurs, Eqs, N, Out);
}

void TCustomBeamLoadList::BMatEqsAt(const float* Ps, TLiveOn LL, TLoadDurs LdDurs, const TEquation* Eqs,
                                    int N, float* Out) {
  for (int k = 0; k < N; ++k) Out[k] = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      for (int k = 0; k < N; ++k) AddTo(Out[k], child->BMat(Ps[k], LL, LdDurs, Eqs[k]));
      continue;
    }
    if (!LdDurs.Contains(ld->Dur())) continue;
    const unsigned parts = PartsOf(*ld);
    const bool imposed = IsImposedDur(ld->Dur());
    double lh = 0, sp = 0, rh = 0;
    for (int k = 0; k < N; ++k) {
      const float p = Ps[k];
      // The raw moments once per position.
      if (k == 0 || !(p == Ps[k - 1])) {
        lh = (parts & kLH) ? ld->RawBMLHCantLoadOnly(p) : 0.0f;
        sp = (parts & kSpan) ? ld->RawBMSpanLoadOnly(p) : 0.0f;
        rh = (parts & kRH) ? ld->RawBMRHCantLoadOnly(p) : 0.0f;
      }
      const TEquation eq = Eqs[k];
      const double h = (parts & kLH) ? lh * ld->LHCantFactor(p, eq) : 0.0;
      const double g = (parts & kSpan) ? sp * ld->SpanFactor(p, eq) : 0.0;
      const double f = (parts & kRH) ? rh * ld->RHCantFactor(p, eq) : 0.0;
      float& sum = Out[k];
      if (!imposed) {
        AddTo(sum, h + g + f);
        continue;
      }
      switch (LL) {
        case loSpanOnly:
          AddTo(sum, g);
          break;
        case loCantOnly:
          AddTo(sum, h + f);
          break;
        case loAll:
          AddTo(sum, h + g + f);
          break;
        case loMax:
          // Each imposed load takes its own worst placing.
          if (std::fabs(h + g + f) < std::fabs(h + f))
            AddTo(sum, h + f);
          else if (std::fabs(h + g + f) >= std::fabs(g))
            AddTo(sum, h + g + f);
          else
            AddTo(sum, g);
          break;
      }
    }
  }
  // A lift on a cantilever sags the span: taken where it adds to the moment.
  if (Lifts().empty()) return;
  for (int k = 0; k < N; ++k) {
    const double lift = LiftBM(Ps[k], Eqs[k], LdDurs);
    if (std::fabs(Out[k] + lift) > std::fabs(Out[k])) Out[k] = static_cast<float>(Out[k] + lift);
  }
}

float TCustomBeamLoadList::SFat(float p, TLiveOn LL, TEquation Equation) {
  // The worst placing of every load, whatever the arrangement.
  if (UsesEnvelope(Equation)) return static_cast<float>(Envelope().ShearAt(p, Equation).Larger().Value);
  float v = 0;
  SFatEqs(p, LL, &Equation, 1, &v);
  return v;
}

void TCustomBeamLoadList::SFatEqs(float p, TLiveOn LL, const TEquation* Eqs, int N, float* Out) {
  SFatEqsAt(&p, &LL, 1, Eqs, N, Out);
}

void TCustomBeamLoadList::SFatEqsAt(const float* Ps, const TLiveOn* LLs, int NP, const TEquation* Eqs, int N,
                                    float* Out) {
  constexpr int MaxEqs = 4, MaxPositions = 7;
  // Per position and part, the favourable sum (1.0 or 0 whatever the
  // equation) and the unfavourable one of each equation, side by side so that
  // a shear is factored into all of them at once.
  constexpr int Lanes = 1 + MaxEqs;
  float sums[MaxPositions][3][Lanes] = {};
  float children[MaxPositions][MaxEqs] = {};
  // With a lift, the children's largest and least placings too.
  const bool lifts = TakesLift();
  // Zeroed only where a lift reads them.
  double childHi[MaxPositions][MaxEqs], childLo[MaxPositions][MaxEqs], childFav[MaxPositions][MaxEqs];
  if (lifts)
    for (int j = 0; j < NP; ++j)
      for (int k = 0; k < N; ++k) childHi[j][k] = childLo[j][k] = childFav[j][k] = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      for (int j = 0; j < NP; ++j) {
        for (int k = 0; k < N; ++k) AddTo(children[j][k], child->SFat(Ps[j], LLs[j], Eqs[k]));
        if (lifts) PlacingRanges(*child, Ps[j], Eqs, N, childHi[j], childLo[j], childFav[j]);
      }
      continue;
    }
    const unsigned parts = PartsOf(*ld);
    double f[Lanes] = {ld->SFMinFactor()};
    for (int k = 0; k < N; ++k) f[1 + k] = ld->SFMaxFactor(Eqs[k]);
    // A favourable factor of 0 adds a zero to a finite shear, which leaves a
    // Single sum (never -0) as it is; a part the load lacks is not added.
    auto add = [&f, N](double v, float* sum) {
      if (N <= 2) {  // the lanes two equations use, most asks
        for (int l = 0; l < 3; ++l) sum[l] = static_cast<float>(sum[l] + v * f[l]);
        return;
      }
      for (int l = 0; l < Lanes; ++l) sum[l] = static_cast<float>(sum[l] + v * f[l]);
    };
    for (int j = 0; j < NP; ++j) {
      const float p = Ps[j];
      if (parts & kLH) add(ld->RawSFLHCantLoadOnly(p), sums[j][0]);
      if (parts & kSpan) add(ld->RawSFSpanLoadOnly(p), sums[j][1]);
      if (parts & kRH) add(ld->RawSFRHCantLoadOnly(p), sums[j][2]);
    }
  }
  for (int j = 0; j < NP; ++j)
    for (int k = 0; k < N; ++k) {
      const float uL = sums[j][0][1 + k], uS = sums[j][1][1 + k], uR = sums[j][2][1 + k];
      const float fL = sums[j][0][0], fS = sums[j][1][0], fR = sums[j][2][0];
      // All unfavourable first, then the other seven placings in a fixed order.
      const float combos[8] = {
          uL + uS + uR, fL + fS + fR, fL + fS + uR, fL + uS + fR,
          fL + uS + uR, uL + fS + fR, uL + fS + uR, uL + uS + fR,
      };
      float best = combos[0];
      for (int i = 1; i < 8; ++i)
        if (std::fabs(combos[i]) > std::fabs(best)) best = combos[i];
      Out[j * N + k] = best + children[j][k];
      if (!lifts) continue;
      // A lift on a cantilever, or on the span, shears the span one way
      // here: taken with the placing of the same sign where it adds.
      double up = 0, down = 0;
      LiftSF(Ps[j], Eqs[k], up, down);
      float hi = combos[0], lo = combos[0];
      for (float c : combos) {
        hi = std::max(hi, c);
        lo = std::min(lo, c);
      }
      float& v = Out[j * N + k];
      const double hiAll = static_cast<double>(hi) + childHi[j][k],
                   loAll = static_cast<double>(lo) + childLo[j][k];
      const double favAll = static_cast<double>(combos[1]) + childFav[j][k];
      const float withUp = static_cast<float>(hiAll + up), withDown = static_cast<float>(loAll + down);
      if (up > 0 && SpanLiftAdds(hiAll, favAll) && std::fabs(withUp) > std::fabs(v)) v = withUp;
      if (down < 0 && SpanLiftAdds(-loAll, -favAll) && std::fabs(withDown) > std::fabs(v)) v = withDown;
    }
}

namespace {

// The diagrams' one load case: every load (child lists entered) whole at its
// factor under Eq. Raw gives a load's unfactored value, Child a child list's sum.
template <class RawValue, class ChildSum>
float AllLoads(const std::vector<std::unique_ptr<TCustomBeamLoad>>& Loads, TEquation Eq, RawValue Raw,
               ChildSum Child) {
  float sum = 0;
  for (const auto& ld : Loads) {
    if (ld->HasChildList()) {
      AddTo(sum, Child(*ld->ChildList()));
      continue;
    }
    AddTo(sum, Raw(*ld) * en1990::UnfavourableFactor(Eq, !IsImposedDur(ld->Dur()), ld->Dur()));
  }
  return sum;
}

// The combination a diagram asks with, given to the child lists of the list
// asked so that they answer under the same one.
thread_local const TEquation* chartEq = nullptr;

template <class Value>
float UnderChartEquation(TEquation Eq, Value F) {
  struct Keep {
    const TEquation* was;
    ~Keep() { chartEq = was; }
  } keep{chartEq};
  chartEq = &Eq;
  return F();
}

}  // namespace

TEquation ChartEquationOf(TCustomBeamLoadList& L, bool Moment) {
  if (ProjectEquation() != eq610a) return eq610;
  // The combination of the largest value the sheet states, on the span or a
  // cantilever.
  TValPos worst{0, 0, eq610b};
  auto consider = [&worst](const TValPos& v) {
    if ((v.Eqn == eq610a || v.Eqn == eq610b) && std::fabs(v.LdValue) > std::fabs(worst.LdValue)) worst = v;
  };
  if (L.Span() > 0) consider(Moment ? L.SpanMaxBM() : L.SpanMaxSF(loMax));
  if (L.IsLHCantBeam()) consider(Moment ? L.LHCantMaxBM() : L.LHCantMaxSF());
  if (L.IsRHCantBeam() || L.IsCantOnly()) consider(Moment ? L.RHCantMaxBM() : L.RHCantMaxSF());
  return worst.Eqn;
}

float TCustomBeamLoadList::ChartBMat(float p) {
  const TEquation eq = chartEq ? *chartEq : ChartEquationOf(*this, true);
  return UnderChartEquation(eq, [&] {
    return AllLoads(
        fLoads, eq,
        [p](TCustomBeamLoad& ld) {
          return static_cast<double>(ld.RawBMLHCantLoadOnly(p)) + ld.RawBMSpanLoadOnly(p) +
                 ld.RawBMRHCantLoadOnly(p);
        },
        [p](TCustomBeamLoadList& c) { return c.ChartBMat(p); });
  });
}

// The shear is drawn for the same load case as the moment: the envelope of
// favourable placings would switch cases along the span and break the line
// after a point load.
float TCustomBeamLoadList::ChartSFat(float p) {
  const TEquation eq = chartEq ? *chartEq : ChartEquationOf(*this, false);
  return UnderChartEquation(eq, [&] {
    return AllLoads(
        fLoads, eq,
        [p](TCustomBeamLoad& ld) {
          return static_cast<double>(ld.RawSFLHCantLoadOnly(p)) + ld.RawSFSpanLoadOnly(p) +
                 ld.RawSFRHCantLoadOnly(p);
        },
        [p](TCustomBeamLoadList& c) { return c.ChartSFat(p); });
  });
}

float TCustomBeamLoadList::PartBMat(TEquation Eq, float x) {
  switch (Eq) {
    case eq610a:
    case eq610b: {
      const float a = BMat(x, loSpanOnly, AllLoadDurs, eq610a);
      const float b = BMat(x, loSpanOnly, AllLoadDurs, eq610b);
      return b >= a ? b : a;
    }
    case eq610acc:
      return 0;
    default:
      return BMat(x, loSpanOnly, AllLoadDurs, Eq);
  }
}

float TCustomBeamLoadList::DistLoadAt(float p, TLoadDurs LdDurs, TEquation Equation) {
  float sum = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList())
      AddTo(sum, ld->ChildList()->DistLoadAt(p, LdDurs, Equation));
    else if (LdDurs.Contains(ld->Dur()))
      AddTo(sum, ld->DistLoadAt(p, LdDurs, Equation));
  }
  return sum;
}

float TCustomBeamLoadList::HoggingSpanBMat(float p, TLoadDurs LdDurs, TEquation Equation) {
  // The least moment at p, every load of either sign placed where it hogs.
  if (UsesEnvelope(Equation) && (LdDurs.Bits() & AllLoadDurs.Bits()) == AllLoadDurs.Bits())
    return static_cast<float>(Envelope().MomentAt(p, Equation).Least.Value);
  CheckListStatus();
  float sum = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList())
      AddTo(sum, ld->ChildList()->HoggingSpanBMat(p, LdDurs, Equation));
    else if (LdDurs.Contains(ld->Dur()))
      AddTo(sum, ld->HoggingSpanBMat(p, Equation));
  }
  // A lift on the span hogs it: taken where it adds to the hogging.
  const double lift = SpanLiftBM(p, Equation, LdDurs);
  if (lift < 0 && std::fabs(sum + lift) > std::fabs(sum)) sum = static_cast<float>(sum + lift);
  return sum;
}

float TCustomBeamLoadList::LoadBetweenUnf(float p1, float p2) {
  float sum = 0;
  for (auto& ld : fLoads) AddTo(sum, ld->LdUnfLoadBetween(p1, p2));
  return sum;
}
