// The list's reactions under each EN 1990 combination: factored, permanent,
// imposed, design and least reactions, characteristic reactions, cantilever
// root values, the total load, reactions by category and point loads at a
// position.

#include "loads/load_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "loads/action_envelope.h"
#include "loads/load_list_sums.h"
#include "loads/load_list_uplift.h"
#include "model/en1990_combinations.h"

using list_sums::AddSome;
using list_sums::AddTo;
using list_sums::ListSum;

namespace {

// The equations whose sums the list keeps.
bool IsCachedEquation(TEquation Eq) { return Eq <= eq610b; }

// A sum over the loads under one equation, kept per cached equation.
template <class Loads, class Cache, class OfChildren, class OfLoad>
float CachedSum(Loads& loads, TEquation Eq, Cache& cache, OfChildren ofChildren, OfLoad ofLoad) {
  const auto e = static_cast<std::size_t>(Eq);
  if (IsCachedEquation(Eq) && !std::isnan(cache[e])) return cache[e];
  const float sum = ListSum(loads, ofChildren, ofLoad);
  if (IsCachedEquation(Eq)) cache[e] = sum;
  return sum;
}

// Every cached equation's sum made in one pass over the loads, each added load
// by load as alone: addLoad(ld, sums) adds a load's terms, ofChildren(c, Eq)
// is a child list's sum. Eq must be a cached equation.
template <class Loads, class Cache, class OfChildren, class AddLoad>
float FillCached(Loads& loads, TEquation Eq, Cache& cache, OfChildren ofChildren, AddLoad addLoad) {
  const auto e = static_cast<std::size_t>(Eq);
  if (!std::isnan(cache[e])) return cache[e];
  constexpr int n = eq610b + 1;
  float sums[n] = {};
  for (auto& ld : loads) {
    if (ld->HasChildList()) {
      auto& child = *ld->ChildList();
      for (int q = 0; q < n; ++q) AddTo(sums[q], ofChildren(child, static_cast<TEquation>(q)));
      continue;
    }
    addLoad(*ld, sums);
  }
  for (int q = 0; q < n; ++q) cache[static_cast<std::size_t>(q)] = sums[q];
  return cache[e];
}

// CachedSum for the reactions the analysis and the sheets ask under several
// equations: the first cached equation asked makes every cached one.
// ofLoad(ld, Eq) is a load's term, ofChildren(c, Eq) a child list's sum.
template <class Loads, class Cache, class OfChildren, class OfLoad>
float CachedSumAll(Loads& loads, TEquation Eq, Cache& cache, OfChildren ofChildren, OfLoad ofLoad) {
  if (!IsCachedEquation(Eq))
    return ListSum(
        loads, [&](auto& c) { return ofChildren(c, Eq); }, [&](auto& ld) { return ofLoad(ld, Eq); });
  return FillCached(loads, Eq, cache, ofChildren, [&](auto& ld, float* sums) {
    for (int q = 0; q <= eq610b; ++q)
      if (const double t = ofLoad(ld, static_cast<TEquation>(q)); t != 0) AddTo(sums[q], t);
  });
}

// CachedSumAll with a load's terms under every cached equation made at once,
// its parts read once: terms(ld, t) writes t[q] for each cached equation q.
template <class Loads, class Cache, class OfChildren, class OfLoad, class Terms>
float CachedSumAllAtOnce(Loads& loads, TEquation Eq, Cache& cache, OfChildren ofChildren, OfLoad ofLoad,
                         Terms terms) {
  if (!IsCachedEquation(Eq)) return CachedSumAll(loads, Eq, cache, ofChildren, ofLoad);
  return FillCached(loads, Eq, cache, ofChildren, [&](auto& ld, float* sums) {
    double t[eq610b + 1];
    terms(ld, t);
    for (int q = 0; q <= eq610b; ++q)
      if (t[q] != 0) AddTo(sums[q], t[q]);
  });
}

// A load's whole unfactored reaction at R1 or R2 (left cantilever, span and
// right cantilever parts).
double R1Parts(TCustomBeamLoad& ld) {
  return static_cast<double>(ld.LdR1UnfLHCantLoad()) + ld.LdR1UnfSpanLoad() + ld.LdR1UnfRHCantLoad();
}
double R2Parts(TCustomBeamLoad& ld) {
  return static_cast<double>(ld.LdR2UnfLHCantLoad()) + ld.LdR2UnfSpanLoad() + ld.LdR2UnfRHCantLoad();
}

// A cantilever root value under one equation: each load's own value factored.
// The first cached equation asked makes every cached one in the same pass,
// each load's value read once (the sheets ask several); each equation's sum
// is added load by load as alone. ofChildren(c, Eq) is a child list's sum.
template <class Loads, class Cache, class OfChildren, class OfLoad>
float CachedRootSum(Loads& loads, TEquation Eq, Cache& cache, OfChildren ofChildren, OfLoad ofLoad) {
  auto term = [](double v, TEquation E, bool dead, TLoadDur d) {
    return v * static_cast<double>(en1990::UnfavourableFactor(E, dead, d));
  };
  if (!IsCachedEquation(Eq))
    return ListSum(
        loads, [&](auto& c) { return ofChildren(c, Eq); },
        [&](auto& ld) { return term(ofLoad(ld), Eq, ld.IsDead(), ld.Dur()); });
  return FillCached(loads, Eq, cache, ofChildren, [&](auto& ld, float* sums) {
    const double v = ofLoad(ld);
    const bool dead = ld.IsDead();
    const TLoadDur d = ld.Dur();
    for (int q = 0; q <= eq610b; ++q)
      if (const double t = term(v, static_cast<TEquation>(q), dead, d); t != 0) AddTo(sums[q], t);
  });
}

// The least design value of one part reaction X of a load: at the factor
// that makes it least.
double LeastPart(double X, bool Permanent) {
  const double unf = en1990::Factor610<double>(Permanent);
  const double fav = en1990::FavourableFactor<double>(eq610, Permanent, Permanent ? duDead : duQA);
  return std::min(unf * X, fav * X);
}

// A sum just made with what a lift on a cantilever adds to it, kept so.
template <class Cache>
float WithLift(float Sum, Cache& cache, TEquation Eq, double Lift) {
  if (Lift == 0) return Sum;
  const auto with = static_cast<float>(static_cast<double>(Sum) + Lift);
  if (IsCachedEquation(Eq)) cache[static_cast<std::size_t>(Eq)] = with;
  return with;
}

// WithLift for a sum just made by FillCached: that pass filled every cached
// equation at once (they are kept and forgotten together), and each takes its
// own lift.
template <class Cache, class LiftOf>
float WithLifts(float Sum, Cache& cache, TEquation Eq, LiftOf liftOf) {
  if (!IsCachedEquation(Eq)) return WithLift(Sum, cache, Eq, liftOf(Eq));
  for (int q = 0; q <= eq610b; ++q)
    WithLift(cache[static_cast<std::size_t>(q)], cache, static_cast<TEquation>(q),
             liftOf(static_cast<TEquation>(q)));
  return cache[static_cast<std::size_t>(Eq)];
}

}  // namespace

float TCustomBeamLoadList::GetReactR1(TEquation Eq) {
  // The greatest design reaction under Eq, every placing of every load.
  if (UsesEnvelope(Eq)) return static_cast<float>(Envelope().Reaction(1, Eq).Greatest.Value);
  const bool withSpan = fSpan > 0;
  const bool known = IsCachedEquation(Eq) && !std::isnan(fReactR1[static_cast<std::size_t>(Eq)]);
  const float sum = CachedSumAllAtOnce(
      fLoads, Eq, fReactR1, [](TCustomBeamLoadList& c, TEquation Eq) { return c.GetReactR1(Eq); },
      // The terms of the equations not kept (the kept ones are made below).
      [](TCustomBeamLoad& ld, TEquation Eq) -> double { return Eq == eq610acc ? ld.ReactR1(eq610acc) : 0; },
      [withSpan](TCustomBeamLoad& ld, double* t) {
        // The kept equations' terms, the load's parts read once.
        const double lh = ld.LdR1UnfLHCantLoad(), sp = ld.LdR1UnfSpanLoad(), rh = ld.LdR1UnfRHCantLoad();
        const bool dead = ld.IsDead();
        const TLoadDur dur = ld.Dur();
        t[eqNoFactor] = withSpan && IsImposedDur(dur) ? lh + sp : lh + sp + rh;
        t[eqNoFactorAllLoads] = lh + sp + rh;
        for (TEquation q : {eq610, eq610a, eq610b}) {
          const double f = en1990::UnfavourableFactor<double>(q, dead, dur);
          t[q] = withSpan ? (dead ? f * (lh + sp) + rh : f * (lh + sp)) : f * rh;
        }
      });
  // Without a lift there is nothing to add.
  return known || Lifts().empty()
             ? sum
             : WithLifts(sum, fReactR1, Eq, [this](TEquation E) { return LiftReaction(1, E); });
}

float TCustomBeamLoadList::GetReactR2(TEquation Eq) {
  if (UsesEnvelope(Eq)) return static_cast<float>(Envelope().Reaction(2, Eq).Greatest.Value);
  const bool known = IsCachedEquation(Eq) && !std::isnan(fReactR2[static_cast<std::size_t>(Eq)]);
  const float sum = CachedSumAllAtOnce(
      fLoads, Eq, fReactR2, [](TCustomBeamLoadList& c, TEquation Eq) { return c.GetReactR2(Eq); },
      // The terms of the equations not kept (the kept ones are made below).
      [](TCustomBeamLoad& ld, TEquation Eq) -> double { return Eq == eq610acc ? ld.ReactR2(eq610acc) : 0; },
      [](TCustomBeamLoad& ld, double* t) {
        // The kept equations' terms, the load's parts read once.
        const double lh = ld.LdR2UnfLHCantLoad(), sp = ld.LdR2UnfSpanLoad(), rh = ld.LdR2UnfRHCantLoad();
        const bool dead = ld.IsDead();
        const TLoadDur dur = ld.Dur();
        t[eqNoFactor] = dead ? lh + sp + rh : sp + rh;
        t[eqNoFactorAllLoads] = lh + sp + rh;
        for (TEquation q : {eq610, eq610a, eq610b}) {
          const double f = en1990::UnfavourableFactor<double>(q, dead, dur);
          t[q] = dead ? f * (sp + rh) + lh : f * (sp + rh);
        }
      });
  // Without a lift there is nothing to add.
  return known || Lifts().empty()
             ? sum
             : WithLifts(sum, fReactR2, Eq, [this](TEquation E) { return LiftReaction(2, E); });
}

float TCustomBeamLoadList::GetReactR1Dead(TEquation Eq) {
  if (UsesEnvelope(Eq)) return static_cast<float>(Envelope().ReactionOf(1, Eq, true).Greatest.Value);
  const bool withSpan = fSpan > 0;
  return CachedSum(
      fLoads, Eq, fReactR1Dead, [Eq](TCustomBeamLoadList& c) { return c.GetReactR1Dead(Eq); },
      [Eq, withSpan](TCustomBeamLoad& ld) -> double {
        if (ld.Dur() != duDead) return 0;
        const double lh = ld.LdR1UnfLHCantLoad(), sp = ld.LdR1UnfSpanLoad(), rh = ld.LdR1UnfRHCantLoad();
        switch (Eq) {
          case eqNoFactor:
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b: {
            const double f = en1990::UnfavourableFactor<double>(Eq, true, duDead);
            return withSpan ? f * (lh + sp) + rh : f * rh;
          }
          case eq610acc:
            return ld.ReactR1(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
}

float TCustomBeamLoadList::GetReactR2Dead(TEquation Eq) {
  if (UsesEnvelope(Eq)) return static_cast<float>(Envelope().ReactionOf(2, Eq, true).Greatest.Value);
  return CachedSum(
      fLoads, Eq, fReactR2Dead, [Eq](TCustomBeamLoadList& c) { return c.GetReactR2Dead(Eq); },
      [Eq](TCustomBeamLoad& ld) -> double {
        if (ld.Dur() != duDead) return 0;
        const double lh = ld.LdR2UnfLHCantLoad(), sp = ld.LdR2UnfSpanLoad(), rh = ld.LdR2UnfRHCantLoad();
        switch (Eq) {
          case eqNoFactor:
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b:
            return en1990::UnfavourableFactor<double>(Eq, true, duDead) * (sp + rh) + lh;
          case eq610acc:
            return ld.ReactR2(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
}

float TCustomBeamLoadList::GetReactR1Live(TEquation Eq) {
  if (UsesEnvelope(Eq)) return static_cast<float>(Envelope().ReactionOf(1, Eq, false).Greatest.Value);
  const bool withSpan = fSpan > 0;
  const bool known = IsCachedEquation(Eq) && !std::isnan(fReactR1Live[static_cast<std::size_t>(Eq)]);
  const float sum = CachedSum(
      fLoads, Eq, fReactR1Live, [Eq](TCustomBeamLoadList& c) { return c.GetReactR1Live(Eq); },
      [Eq, withSpan](TCustomBeamLoad& ld) -> double {
        if (!IsImposedDur(ld.Dur())) return 0;
        const double lh = ld.LdR1UnfLHCantLoad(), sp = ld.LdR1UnfSpanLoad(), rh = ld.LdR1UnfRHCantLoad();
        switch (Eq) {
          case eqNoFactor:
            return lh + sp;
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b: {
            const double f = en1990::UnfavourableFactor<double>(Eq, false, ld.Dur());
            return withSpan ? f * (lh + sp) : f * rh;
          }
          case eq610acc:
            return ld.ReactR1(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
  return known ? sum : WithLift(sum, fReactR1Live, Eq, LiftReaction(1, Eq));
}

float TCustomBeamLoadList::GetReactR2Live(TEquation Eq) {
  if (UsesEnvelope(Eq)) return static_cast<float>(Envelope().ReactionOf(2, Eq, false).Greatest.Value);
  const bool known = IsCachedEquation(Eq) && !std::isnan(fReactR2Live[static_cast<std::size_t>(Eq)]);
  const float sum = CachedSum(
      fLoads, Eq, fReactR2Live, [Eq](TCustomBeamLoadList& c) { return c.GetReactR2Live(Eq); },
      [Eq](TCustomBeamLoad& ld) -> double {
        if (!IsImposedDur(ld.Dur())) return 0;
        const double lh = ld.LdR2UnfLHCantLoad(), sp = ld.LdR2UnfSpanLoad(), rh = ld.LdR2UnfRHCantLoad();
        switch (Eq) {
          case eqNoFactor:
            return sp + rh;
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b:
            return en1990::UnfavourableFactor<double>(Eq, false, ld.Dur()) * (sp + rh);
          case eq610acc:
            return ld.ReactR2(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
  return known ? sum : WithLift(sum, fReactR2Live, Eq, LiftReaction(2, Eq));
}

float TCustomBeamLoadList::R1FactMax() {
  if (UsesEnvelope()) return static_cast<float>(Envelope().Reaction(1).Greatest.Value);
  if (ProjectEquation() != eq610a) return GetReactR1(eq610);
  const float a = GetReactR1(eq610a);
  const float b = GetReactR1(eq610b);
  return b >= a ? b : a;
}

float TCustomBeamLoadList::R2FactMax() {
  if (UsesEnvelope()) return static_cast<float>(Envelope().Reaction(2).Greatest.Value);
  if (ProjectEquation() != eq610a) return GetReactR2(eq610);
  const float a = GetReactR2(eq610a);
  const float b = GetReactR2(eq610b);
  return b >= a ? b : a;
}

// The least design reaction, for uplift: each part of each load at the factor
// that lowers the reaction most, so a part that pushes takes its favourable
// factor (gamma_G,inf for a permanent load, nought for a variable one) and a
// part that lifts its unfavourable one, whichever way the load acts. The 6.10
// factors are, action by action, the larger of those of 6.10a and 6.10b, so
// the value is the least of either expression too. Loads brought forward count
// through their child loads, and a relieving variable load (wind uplift) lifts
// by its negative part at gamma_Q, though the analysis takes that part as nought.
float TCustomBeamLoadList::R1FactMin() {
  if (UsesEnvelope()) return static_cast<float>(Envelope().Reaction(1).Least.Value);
  const bool withSpan = fSpan > 0;
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R1FactMin(); },
      [this, withSpan](TCustomBeamLoad& ld) -> double {
        const double lh = ld.LdR1UnfLHCantLoad(), sp = ld.LdR1UnfSpanLoad(), rh = ld.LdR1UnfRHCantLoad();
        if (ld.Dur() == duTotal) return lh + sp + rh;
        const bool dead = ld.IsDead();
        const double unf = en1990::Factor610<double>(dead);
        if (!withSpan) return dead ? lh + sp + unf * rh : unf * rh;
        double least = LeastPart(lh, dead) + LeastPart(sp, dead) + LeastPart(rh, dead);
        // Only a relieving load lifts: the others' lifted parts are nought.
        if (ld.Relieves())
          for (double c : LiftedParts(ld, 1)) least += LeastPart(-c, false);
        return least;
      });
}

float TCustomBeamLoadList::R2FactMin() {
  if (UsesEnvelope()) return static_cast<float>(Envelope().Reaction(2).Least.Value);
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R2FactMin(); },
      [this](TCustomBeamLoad& ld) -> double {
        const double lh = ld.LdR2UnfLHCantLoad(), sp = ld.LdR2UnfSpanLoad(), rh = ld.LdR2UnfRHCantLoad();
        const bool dead = ld.IsDead();
        double least = LeastPart(lh, dead) + LeastPart(sp, dead) + LeastPart(rh, dead);
        // Only a relieving load lifts: the others' lifted parts are nought.
        if (ld.Relieves())
          for (double c : LiftedParts(ld, 2)) least += LeastPart(-c, false);
        return least;
      });
}

namespace {

// A load's unfactored parts of the reaction at a support: from the LH
// cantilever, the span and the RH cantilever.
std::array<double, 3> PartsAt(TCustomBeamLoad& ld, int Support) {
  if (Support == 1) return {ld.LdR1UnfLHCantLoad(), ld.LdR1UnfSpanLoad(), ld.LdR1UnfRHCantLoad()};
  return {ld.LdR2UnfLHCantLoad(), ld.LdR2UnfSpanLoad(), ld.LdR2UnfRHCantLoad()};
}

// The least a part C can give the reaction: unfavourable where it lifts.
double Lifting(double C, TEquation Eq, bool Permanent, TLoadDur D) {
  return C < 0 ? en1990::UnfavourableFactor<double>(Eq, Permanent, D) * C
               : en1990::FavourableFactor<double>(Eq, Permanent, D) * C;
}

}  // namespace

float TCustomBeamLoadList::LeastDesignReaction(int Support) {
  if (UsesEnvelope()) return static_cast<float>(Envelope().Reaction(Support).Least.Value);
  if (ProjectEquation() != eq610a) return LeastDesignReaction(Support, eq610);
  const float a = LeastDesignReaction(Support, eq610a);
  const float b = LeastDesignReaction(Support, eq610b);
  return b <= a ? b : a;
}

float TCustomBeamLoadList::LeastDesignReaction(int Support, TEquation Eq) {
  if (UsesEnvelope(Eq)) return static_cast<float>(Envelope().Reaction(Support, Eq).Least.Value);
  float sum = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      AddTo(sum, ld->ChildList()->LeastDesignReaction(Support, Eq));
      continue;
    }
    for (double c : PartsAt(*ld, Support)) AddSome(sum, Lifting(c, Eq, ld->IsDead(), ld->Dur()));
    for (double c : LiftedParts(*ld, Support)) AddSome(sum, Lifting(-c, Eq, false, ld->Dur()));
  }
  return sum;
}

std::array<double, 3> TCustomBeamLoadList::LiftedParts(TCustomBeamLoad& Ld, int Support) {
  if (!Ld.Relieves()) return {0, 0, 0};
  // The analysis takes the negative part as nought; what it lifts is found
  // on a reversed copy of the load, whose positive part it is.
  const auto reversed = ReversedCopyOf(Ld, *this);
  return reversed ? PartsAt(*reversed->GetLoad(0), Support) : std::array<double, 3>{0, 0, 0};
}

float TCustomBeamLoadList::R1UnfAllLoads() {
  const bool cantOnly = !(fSpan > 0);
  return WithPressDown(1, ListSum(
                              fLoads, [](TCustomBeamLoadList& c) { return c.R1UnfAllLoads(); },
                              [cantOnly](TCustomBeamLoad& ld) -> double {
                                const double lh = ld.LdR1UnfLHCantLoad(), sp = ld.LdR1UnfSpanLoad(),
                                             rh = ld.LdR1UnfRHCantLoad();
                                return ld.IsDead() || ld.Dur() == duTotal || cantOnly ? lh + sp + rh
                                                                                      : lh + sp;
                              }));
}

float TCustomBeamLoadList::R2UnfAllLoads() {
  return WithPressDown(2, ListSum(
                              fLoads, [](TCustomBeamLoadList& c) { return c.R2UnfAllLoads(); },
                              [](TCustomBeamLoad& ld) -> double {
                                const double lh = ld.LdR2UnfLHCantLoad(), sp = ld.LdR2UnfSpanLoad(),
                                             rh = ld.LdR2UnfRHCantLoad();
                                return ld.IsDead() || ld.Dur() == duTotal ? lh + sp + rh : sp + rh;
                              }));
}

float TCustomBeamLoadList::R1UnfAllDeadLoads() {
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R1UnfAllDeadLoads(); },
      [](TCustomBeamLoad& ld) -> double {
        if (IsImposedDur(ld.Dur())) return 0;
        if (ld.Edited()) ld.Redo();
        return R1Parts(ld);
      });
}

float TCustomBeamLoadList::R2UnfAllDeadLoads() {
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R2UnfAllDeadLoads(); },
      [](TCustomBeamLoad& ld) { return ld.Dur() == duDead ? R2Parts(ld) : 0.0; });
}

float TCustomBeamLoadList::R1UnfAllLiveLoads() {
  return WithPressDown(1,
                       ListSum(
                           fLoads, [](TCustomBeamLoadList& c) { return c.R1UnfAllLiveLoads(); },
                           [](TCustomBeamLoad& ld) { return IsImposedDur(ld.Dur()) ? R1Parts(ld) : 0.0; }));
}

float TCustomBeamLoadList::R2UnfAllLiveLoads() {
  return WithPressDown(2,
                       ListSum(
                           fLoads, [](TCustomBeamLoadList& c) { return c.R2UnfAllLiveLoads(); },
                           [](TCustomBeamLoad& ld) { return IsImposedDur(ld.Dur()) ? R2Parts(ld) : 0.0; }));
}

double TCustomBeamLoadList::UnfLivePressDown(int Support) {
  double sum = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      sum += ld->ChildList()->UnfLivePressDown(Support);
      continue;
    }
    if (!IsImposedDur(ld->Dur())) continue;
    // A total load's parts too: its lift is the lift's, never netted.
    for (double c : PartsAt(*ld, Support)) sum += std::max(0.0, c);
  }
  // A variable lift on a cantilever presses the far support down.
  return Lifts().empty() ? sum : sum + LiftReaction(Support, eqNoFactor);
}

double TCustomBeamLoadList::UnfLiveLift(int Support) {
  double sum = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      sum += ld->ChildList()->UnfLiveLift(Support);
      continue;
    }
    if (!IsImposedDur(ld->Dur())) continue;
    for (double c : PartsAt(*ld, Support)) sum += std::min(0.0, c);
    // A relieving load's negative part, which the analysis takes as nought,
    // lifts where its reversed copy pushes.
    for (double c : LiftedParts(*ld, Support)) sum += std::min(0.0, -c);
  }
  return sum;
}

float TCustomBeamLoadList::WithPressDown(int Support, float Sum) {
  // A variable lift on a cantilever presses the far support down (the
  // analysis takes the negative load as nought): the characteristic
  // reactions handed on take it as the beam's own do, never the lift itself.
  if (Lifts().empty()) return Sum;
  return static_cast<float>(static_cast<double>(Sum) + LiftReaction(Support, eqNoFactor));
}

float TCustomBeamLoadList::GetRootBMLHCant(TEquation Eq) {
  if (UsesEnvelope(Eq) && Envelope().Has(TMemberPart::LHCant))
    return static_cast<float>(Envelope().RootMoment(TMemberPart::LHCant, Eq).Larger().Value);
  return CachedRootSum(
      fLoads, Eq, fRootBMLHCant, [](TCustomBeamLoadList& c, TEquation Eq) { return c.GetRootBMLHCant(Eq); },
      [](TCustomBeamLoad& ld) { return ld.LdRootBMUnfLHCant(); });
}

float TCustomBeamLoadList::GetRootBMRHCant(TEquation Eq) {
  if (UsesEnvelope(Eq) && Envelope().Has(TMemberPart::RHCant))
    return static_cast<float>(Envelope().RootMoment(TMemberPart::RHCant, Eq).Larger().Value);
  return CachedRootSum(
      fLoads, Eq, fRootBMRHCant, [](TCustomBeamLoadList& c, TEquation Eq) { return c.GetRootBMRHCant(Eq); },
      [](TCustomBeamLoad& ld) { return ld.LdRootBMUnfRHCant(); });
}

float TCustomBeamLoadList::GetRootSFLHCant(TEquation Eq) {
  if (UsesEnvelope(Eq) && Envelope().Has(TMemberPart::LHCant))
    return static_cast<float>(Envelope().RootShear(TMemberPart::LHCant, Eq).Larger().Value);
  return CachedRootSum(
      fLoads, Eq, fRootSFLHCant, [](TCustomBeamLoadList& c, TEquation Eq) { return c.GetRootSFLHCant(Eq); },
      [](TCustomBeamLoad& ld) { return ld.LdRootSFUnfLHCant(); });
}

float TCustomBeamLoadList::GetRootSFRHCant(TEquation Eq) {
  if (UsesEnvelope(Eq) && Envelope().Has(TMemberPart::RHCant))
    return static_cast<float>(Envelope().RootShear(TMemberPart::RHCant, Eq).Larger().Value);
  return CachedRootSum(
      fLoads, Eq, fRootSFRHCant, [](TCustomBeamLoadList& c, TEquation Eq) { return c.GetRootSFRHCant(Eq); },
      [](TCustomBeamLoad& ld) { return ld.LdRootSFUnfRHCant(); });
}

float TCustomBeamLoadList::TotLoad(TEquation Equation) {
  return ListSum(
      fLoads, [Equation](TCustomBeamLoadList& c) { return c.TotLoad(Equation); },
      [Equation](TCustomBeamLoad& ld) -> double {
        const double W =
            static_cast<double>(ld.LdLHCantLoadUnf()) + ld.LdSpanLoadUnf() + ld.LdRHCantLoadUnf();
        const bool dead = ld.IsDead();
        switch (Equation) {
          case eqNoFactor:
          case eqNoFactorAllLoads:
            return W;
          case eq610acc:
            return 0;
          default:
            // eqFactored totals as 6.10.
            return en1990::UnfavourableFactor(Equation == eqFactored ? eq610 : Equation, dead, ld.Dur()) * W;
        }
      });
}

void TCustomBeamLoadList::FillReacts(int ReactNo, TDurValueArray& TDV) {
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      ld->ChildList()->FillReacts(ReactNo, TDV);
      continue;
    }
    const float r = ReactNo == 1 ? ld->LdR1comp() : ld->LdR2comp();
    TDV.SetDurVal(ld->Dur(), TDV.GetDurVal(ld->Dur()) + r);
    // A part that lifts (a load on the far cantilever) is kept apart as well:
    // added into the rest it would hide itself and lower what pushes.
    const std::array<double, 3> parts =
        ReactNo == 1
            ? std::array<double, 3>{ld->LdR1UnfLHCantLoad(), ld->LdR1UnfSpanLoad(), ld->LdR1UnfRHCantLoad()}
            : std::array<double, 3>{ld->LdR2UnfLHCantLoad(), ld->LdR2UnfSpanLoad(), ld->LdR2UnfRHCantLoad()};
    double lift = 0;
    for (double part : parts)
      if (part < 0) lift += part;
    // A relieving load's negative part, which the analysis takes as nought,
    // still lifts the support: the item the reaction goes to takes it.
    double lifted = 0;
    for (double c : LiftedParts(*ld, ReactNo == 1 ? 1 : 2)) {
      lifted -= c;
      if (c > 0) lift -= c;
    }
    if (lifted != 0)
      TDV.SetDurVal(ld->Dur(), static_cast<float>(static_cast<double>(TDV.GetDurVal(ld->Dur())) + lifted));
    if (lift < 0) TDV.SetLiftVal(ld->Dur(), static_cast<float>(TDV.GetLiftVal(ld->Dur()) + lift));
  }
}

float TCustomBeamLoadList::PLDeadAt(float p) {
  return ListSum(
      fLoads, [p](TCustomBeamLoadList& c) { return c.PLDeadAt(p); },
      [p](TCustomBeamLoad& ld) -> double {
        const bool here = ld.Typ() == aPL && std::fabs(static_cast<double>(ld.From()) - p) < 0.0005;
        return here && ld.Dur() == duDead ? ld.Ld1Val() : 0;
      });
}

float TCustomBeamLoadList::PLLiveAt(float p) {
  return ListSum(
      fLoads, [p](TCustomBeamLoadList& c) { return c.PLLiveAt(p); },
      [p](TCustomBeamLoad& ld) -> double {
        const bool here = ld.Typ() == aPL && std::fabs(static_cast<double>(ld.From()) - p) < 0.0005;
        return here && ld.Dur() != duDead ? ld.Ld1Val() : 0;
      });
}
