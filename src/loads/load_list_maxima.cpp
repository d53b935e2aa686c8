// The span maxima of moment and shear with their positions and governing
// combination, the shear at the largest moment, and the cantilever root
// records.

#include "loads/load_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "loads/action_envelope.h"
#include "loads/load_list_pieces.h"
#include "loads/load_list_sums.h"

using list_sums::AddSome;
using list_sums::AddTo;
using list_sums::Round2Even;

const std::vector<TEquation>& TCustomBeamLoadList::ProjectEquations() {
  static const std::vector<TEquation> ab{eq610a, eq610b}, single{eq610};
  return ProjectEquation() == eq610a ? ab : single;
}

const std::vector<TEquation>& TCustomBeamLoadList::CharacteristicEquations() {
  static const std::vector<TEquation> eqs{eqNoFactor};
  return eqs;
}

// ---- The span searches
//
// On a member with a span the maxima are found in closed form
// (load_list_pieces.cpp). Without a span the searches ask the moment (or
// shear) at a fixed list of positions under one or two equations: one sweep
// asks every position once under all the equations wanted, and each search
// then reads its equations' values in its own order.

struct TCustomBeamLoadList::TSweep {
  int n = 0;
  TEquation eqs[4];
  std::vector<float> x;
  std::vector<std::array<float, 4>> v;
  int Index(TEquation Eq) const {
    for (int k = 0; k < n; ++k)
      if (eqs[k] == Eq) return k;
    return -1;
  }
  void Add(float X, const float* Values) {
    x.push_back(X);
    v.push_back({Values[0], Values[1], Values[2], Values[3]});
  }
};

namespace {

// The equations of a moment or shear search, without repeats.
void AddEquations(TEquation* Eqs, int& N, std::initializer_list<TEquation> More) {
  for (TEquation e : More) {
    bool have = false;
    for (int k = 0; k < N; ++k) have = have || Eqs[k] == e;
    if (!have) Eqs[N++] = e;
  }
}

}  // namespace

// Moment positions: mid-span; the point loads on the span; R1 and R2 when a
// cantilever is there; 121 grid points. Returns the number of point loads.
int TCustomBeamLoadList::SweepBM(TSweep& S) {
  float v[4] = {0, 0, 0, 0};
  auto at = [&](float x) {
    BMatEqs(x, loAll, AllLoadDurs, S.eqs, S.n, v);
    S.Add(x, v);
  };
  at(static_cast<float>(fSpan / 2.0));
  int pls = 0;
  for (int i = fFirstPL; i <= fLastPL; ++i) {
    TCustomBeamLoad* ld = GetLoad(i);
    if (ld == nullptr) continue;
    const float f = ld->From();
    if (f > 0 && f < fSpan) {
      at(f);
      ++pls;
    }
  }
  if (fIsLHCantBeam) at(0);
  if (fIsRHCantBeam) at(fSpan);
  const float g = static_cast<float>(fSpan / 120.0);
  for (int i = 0; i <= 120; ++i) at(static_cast<float>(i * static_cast<double>(g)));
  return pls;
}

void TCustomBeamLoadList::PickBM(const TSweep& S, int PLs, const std::vector<TEquation>& Eqs, TValPos& Ans) {
  std::vector<int> ks;
  for (TEquation e : Eqs) ks.push_back(S.Index(e));
  Ans = {S.v[0][static_cast<std::size_t>(ks[0])], S.x[0], Eqs[0]};
  float e = std::fabs(Ans.LdValue);
  auto consider = [&](std::size_t j, std::size_t k) {
    const float value = S.v[j][static_cast<std::size_t>(ks[k])];
    if (std::fabs(value) > e) {
      Ans = {value, S.x[j], Eqs[k]};
      e = std::fabs(value);
    }
  };
  std::size_t j = 1;
  // Point loads: the peaks of a polygonal diagram; each equation in turn.
  for (std::size_t k = 0; k < ks.size(); ++k)
    for (int i = 0; i < PLs; ++i) consider(j + static_cast<std::size_t>(i), k);
  j += static_cast<std::size_t>(PLs);
  // Supports next to a cantilever: the hogging peaks.
  const std::size_t supports = (fIsLHCantBeam ? 1u : 0u) + (fIsRHCantBeam ? 1u : 0u);
  for (std::size_t i = 0; i < supports; ++i, ++j)
    for (std::size_t k = 0; k < ks.size(); ++k) consider(j, k);
  for (; j < S.x.size(); ++j)
    for (std::size_t k = 0; k < ks.size(); ++k) consider(j, k);

  // Refine in 1 mm steps around the best grid point, with its equation.
  const TEquation eq = Ans.Eqn;
  const float g = static_cast<float>(fSpan / 120.0);
  auto moment = [&](float x) { return BMat(x, loAll, AllLoadDurs, eq); };
  const float r = static_cast<float>(Round2Even(Ans.LdPos));
  const float upper =
      std::min(static_cast<float>(static_cast<double>(r) + g), static_cast<float>(fSpan - 0.001));
  for (float x = r; x < upper;) {
    x = static_cast<float>(x + 0.001);
    const float m = moment(x);
    if (std::fabs(m) > e) {
      Ans.LdValue = m;
      Ans.LdPos = x;
      e = std::fabs(m);
    } else if (std::fabs(m) < e) {
      break;
    }
  }
  const float lower = std::max(static_cast<float>(static_cast<double>(r) - g), 0.001f);
  for (float x = r; x > lower;) {
    x = static_cast<float>(x - 0.001);
    const float m = moment(x);
    if (std::fabs(m) > e) {
      Ans.LdValue = m;
      Ans.LdPos = x;
      e = std::fabs(m);
    } else if (std::fabs(m) < e) {
      break;
    }
  }
}

TCustomBeamLoadList::TPieces& TCustomBeamLoadList::Pieces(TPieces& Local) {
  if (fPieces) return *fPieces;
  BuildPieces(Local);
  return Local;
}

void TCustomBeamLoadList::CalcSpanMaxBM(bool Factored, TValPos& Ans) {
  if (fSpan > 0 && UsesEnvelope()) {
    // The larger in size of the sagging and the hogging maxima.
    Ans = AsValPos(Envelope()
                       .MomentOver(TMemberPart::Span,
                                   Factored ? TEnvCombination::Design : TEnvCombination::Characteristic)
                       .Larger());
    return;
  }
  const std::vector<TEquation>& eqs = Factored ? ProjectEquations() : CharacteristicEquations();
  if (fSpan > 0) {
    TPieces local;
    ExactSpanMaxBM(Pieces(local), eqs, Ans);
    return;
  }
  TSweep sweep;
  for (TEquation e : eqs) AddEquations(sweep.eqs, sweep.n, {e});
  const int pls = SweepBM(sweep);
  PickBM(sweep, pls, eqs, Ans);
}

// Shear positions: R1 itself; just either side of each support; 119 grid points.
void TCustomBeamLoadList::SweepSF(TLiveOn LL, TSweep& S) {
  float v[4] = {0, 0, 0, 0};
  auto at = [&](float x) {
    SFatEqs(x, LL, S.eqs, S.n, v);
    S.Add(x, v);
  };
  at(0);
  if (fIsRHCantBeam) at(static_cast<float>(fSpan + 0.00001));
  at(static_cast<float>(fSpan - 0.00001));
  at(0.00001f);
  if (fIsLHCantBeam) at(-0.00001f);
  for (int i = 1; i <= 119; ++i) at(static_cast<float>(i * static_cast<double>(fSpan) / 120));
}

TValPos TCustomBeamLoadList::PickSF(const TSweep& S, TEquation Eqn) const {
  const std::vector<TEquation> eqs =
      Eqn == eq610a ? std::vector<TEquation>{eq610a, eq610b} : std::vector<TEquation>{Eqn};
  std::vector<int> ks;
  for (TEquation e : eqs) ks.push_back(S.Index(e));
  TValPos Ans{S.v[0][static_cast<std::size_t>(ks[0])], 0, eqs[0]};
  auto consider = [&](std::size_t j, std::size_t k) {
    const float value = S.v[j][static_cast<std::size_t>(ks[k])];
    if (std::fabs(value) > std::fabs(Ans.LdValue)) Ans = {value, S.x[j], eqs[k]};
  };
  const std::size_t supports = 2u + (fIsRHCantBeam ? 1u : 0u) + (fIsLHCantBeam ? 1u : 0u);
  for (std::size_t k = 0; k < ks.size(); ++k)
    for (std::size_t j = 1; j <= supports; ++j) consider(j, k);
  for (std::size_t j = 1 + supports; j < S.x.size(); ++j)
    for (std::size_t k = 0; k < ks.size(); ++k) consider(j, k);
  return Ans;
}

void TCustomBeamLoadList::CalcSpanMaxSF(TLiveOn LL, TEquation Eqn, TValPos& Ans) {
  if (fSpan > 0) {
    // The shear does not depend on the live arrangement.
    TPieces local;
    Ans = ExactSpanMaxSF(Pieces(local), Eqn);
    return;
  }
  TSweep sweep;
  if (Eqn == eq610a)
    AddEquations(sweep.eqs, sweep.n, {eq610a, eq610b});
  else
    AddEquations(sweep.eqs, sweep.n, {Eqn});
  SweepSF(LL, sweep);
  Ans = PickSF(sweep, Eqn);
}

// The span's shears and those just beyond each support on a cantilever's
// side, the one of the largest size; of equal ones the span's.
TValPos TCustomBeamLoadList::SpanShearFromEnvelope(TEnvCombination C) {
  TActionEnvelope& e = Envelope();
  TEnvValue best = e.ShearOver(TMemberPart::Span, C).Larger();
  for (TMemberPart p : {TMemberPart::RHCant, TMemberPart::LHCant}) {
    if (!e.Has(p)) continue;
    // The kinds' own shear just inside the cantilever, as the span's search
    // has always read it there.
    const double at = e.RootShear(p, C).Greatest.At;
    const TEnvValue root = e.ShearAt(at, C).Larger();
    if (std::fabs(root.Value) > std::fabs(best.Value) * (1 + 1e-6) + 1e-9) best = root;
  }
  return AsValPos(best);
}

void TCustomBeamLoadList::CalcSpanMaxSFs() {
  // The characteristic shears and the shear beside the largest moment are
  // worked out when asked.
  CalcSpanShearMaxima(false, true);
}

void TCustomBeamLoadList::CalcSpanShearMaxima(bool Characteristic, bool Factored) {
  auto larger = [](const TValPos& a, const TValPos& b) {
    return std::fabs(a.LdValue) > std::fabs(b.LdValue);
  };
  const TValPos none{0, 0, eqNoFactor};
  const TEquation eq = ProjectEquation() == eq610a ? eq610a : eq610;
  // The shear does not depend on the live arrangement, only on the equation:
  // one set of pieces (or one sweep) serves every record.
  TPieces local;
  TPieces* pieces = nullptr;
  TSweep sweep;
  const bool envelope = fSpan > 0 && UsesEnvelope();
  if (envelope) {
    // The envelope's shears, the same whatever the arrangement asked.
  } else if (fSpan > 0) {
    pieces = &Pieces(local);
    // The shears at the supports under every equation asked, at once.
    // (eqNoFactorAllLoads gives every load the factors of eqNoFactor: its
    // search is that one's, and asks its own shears only if ever not.)
    TEquation asked[3];
    std::size_t n = 0;
    if (Characteristic) asked[n++] = eqNoFactor;
    if (Factored) {
      asked[n++] = eq;
      if (eq == eq610a) asked[n++] = eq610b;
    }
    SupportShears(*pieces, asked, n);
  } else {
    // Each equation's shears are its own whatever else is swept with it.
    if (Characteristic) {
      AddEquations(sweep.eqs, sweep.n, {eqNoFactor});
      if (fIsCantBeam) AddEquations(sweep.eqs, sweep.n, {eqNoFactorAllLoads});
    }
    if (Factored) {
      if (eq == eq610a)
        AddEquations(sweep.eqs, sweep.n, {eq610a, eq610b});
      else
        AddEquations(sweep.eqs, sweep.n, {eq610});
    }
    SweepSF(loAll, sweep);
  }
  auto search = [&](TEquation Eqn) {
    if (envelope)
      return SpanShearFromEnvelope(Eqn == eqNoFactor || Eqn == eqNoFactorAllLoads
                                       ? TEnvCombination::Characteristic
                                       : TEnvCombination::Design);
    return pieces ? ExactSpanMaxSF(*pieces, Eqn) : PickSF(sweep, Eqn);
  };

  if (Characteristic) {
    auto& unf = fSpanMaxSFUnf;
    unf[loSpanOnly] = search(eqNoFactor);
    unf[loMax] = unf[loSpanOnly];
    if (fIsCantBeam) {
      unf[loAll] = search(eqNoFactorAllLoads);
      unf[loCantOnly] = unf[loSpanOnly];  // the same search
      if (larger(unf[loAll], unf[loMax])) unf[loMax] = unf[loAll];
      if (larger(unf[loCantOnly], unf[loMax])) unf[loMax] = unf[loCantOnly];
    } else {
      unf[loCantOnly] = none;
      unf[loAll] = unf[loSpanOnly];
    }
  }

  if (!Factored) return;
  auto& fac = fSpanMaxSF;
  fac[loSpanOnly] = search(eq);
  fac[loMax] = fac[loSpanOnly];
  if (fIsCantBeam) {
    fac[loCantOnly] = fac[loSpanOnly];
    fac[loAll] = fac[loSpanOnly];
    if (larger(fac[loCantOnly], fac[loMax])) fac[loMax] = fac[loCantOnly];
    if (larger(fac[loAll], fac[loMax])) fac[loMax] = fac[loAll];
  } else {
    fac[loCantOnly] = none;
    fac[loAll] = fac[loSpanOnly];
  }
}

void TCustomBeamLoadList::CalcSFatMaxBM() {
  const float pos = fSFatMaxBM.LdPos;
  const float before = pos <= 0.001f ? pos : static_cast<float>(pos - 0.001);
  const float after = pos > static_cast<float>(fSpan - 0.001) ? pos : static_cast<float>(pos + 0.001);
  if (UsesEnvelope()) {
    float most = 0;
    for (TEquation e : ProjectEquations())
      for (float x : {before, after}) {
        const TEnvRange v = Envelope().ShearAt(x, e);
        most = std::max({most, static_cast<float>(std::fabs(v.Greatest.Value)),
                         static_cast<float>(std::fabs(v.Least.Value))});
      }
    fSFatMaxBM.LdValue = most;
    return;
  }
  // Both positions under every equation, each asked once.
  const std::vector<TEquation>& eqs = ProjectEquations();
  const int n = static_cast<int>(eqs.size());
  float best = 0;
  float v[2 * 4] = {};  // before, then after
  const float at[2] = {before, after};
  const TLiveOn spanOnly[2] = {loSpanOnly, loSpanOnly};
  SFatEqsAt(at, spanOnly, 2, eqs.data(), n, v);
  for (int k = 0; k < n; ++k) {
    best = std::max(best, std::fabs(v[k]));
    best = std::max(best, std::fabs(v[n + k]));
  }
  fSFatMaxBM.LdValue = best;
}

TValPos TCustomBeamLoadList::SpanMaxBM() {
  if (std::isnan(fSpanMaxBM.LdValue)) CalcSpanMaxBM(true, fSpanMaxBM);
  return fSpanMaxBM;
}

TValPos TCustomBeamLoadList::SpanMaxSF(TLiveOn LL) {
  if (std::isnan(fSpanMaxSF[LL].LdValue)) CalcSpanMaxSFs();
  return fSpanMaxSF[LL];
}

TValPos TCustomBeamLoadList::SpanMaxSFunf(TLiveOn LL) {
  if (std::isnan(fSpanMaxSFUnf[LL].LdValue)) CalcSpanShearMaxima(true, false);
  return fSpanMaxSFUnf[LL];
}

TValPos TCustomBeamLoadList::SpanMaxBMunf() {
  if (std::isnan(fSpanMaxBMUnf.LdValue)) CalcSpanMaxBM(false, fSpanMaxBMUnf);
  return fSpanMaxBMUnf;
}

const TValPos& TCustomBeamLoadList::SFatMaxBMRec() {
  if (std::isnan(fSFatMaxBM.LdValue)) {
    fSFatMaxBM.LdPos = SpanMaxBM().LdPos;
    CalcSFatMaxBM();
  }
  return fSFatMaxBM;
}

float TCustomBeamLoadList::SFatMaxBM() {
  const TValPos m = SpanMaxBM();
  return SFat(m.LdPos, loSpanOnly, m.Eqn);
}

// ---- Cantilever maxima

namespace {

// The sums of a cantilever value under the project's equations (two at most).
struct TEqSums {
  std::array<std::pair<TEquation, float>, 2> v{};
  std::size_t n = 0;
  void emplace_back(TEquation Eq, float Sum) { v[n++] = {Eq, Sum}; }
  const std::pair<TEquation, float>& front() const { return v[0]; }
  const std::pair<TEquation, float>* begin() const { return v.data(); }
  const std::pair<TEquation, float>* end() const { return v.data() + n; }
};

// The larger magnitude of the per-equation sums; the later equation on a tie.
TValPos LargestOf(const TEqSums& Sums, float Pos) {
  TValPos best{0, Pos, Sums.front().first};
  bool first = true;
  for (const auto& [eq, v] : Sums) {
    if (first || std::fabs(v) >= std::fabs(best.LdValue)) best = {v, Pos, eq};
    first = false;
  }
  return best;
}

}  // namespace

// Each cantilever maximum sums every load under each of the project's
// equations in one pass over the loads, each equation's sum as alone.

// From the envelope where the member has the cantilever: the root's value of
// the larger size, the shear positive where the cantilever's loads push down.
bool TCustomBeamLoadList::RootFromEnvelope(bool Left, bool Moment, bool Factored, TValPos& Ans) {
  if (!UsesEnvelope()) return false;
  TActionEnvelope& e = Envelope();
  const TMemberPart part = Left ? TMemberPart::LHCant : TMemberPart::RHCant;
  if (!e.Has(part)) return false;
  const TEnvCombination c = Factored ? TEnvCombination::Design : TEnvCombination::Characteristic;
  Ans = AsValPos((Moment ? e.RootMoment(part, c) : e.RootShear(part, c)).Larger());
  Ans.LdPos = static_cast<float>(Left ? e.End(part) : e.Start(part));
  if (!Moment && Left) Ans.LdValue = -Ans.LdValue;
  return true;
}

TValPos TCustomBeamLoadList::LHCantMaxBM() {
  if (!std::isnan(fLHCantMaxBM.LdValue)) return fLHCantMaxBM;
  if (RootFromEnvelope(true, true, true, fLHCantMaxBM)) return fLHCantMaxBM;
  const std::vector<TEquation>& eqs = ProjectEquations();
  const std::size_t n = eqs.size();
  float sums[2] = {0, 0};
  auto add = [&](TCustomBeamLoad* ld) {
    const float at = ld->LdLHCantLoadActsAt(), unf = ld->LdLHCantLoadUnf();
    for (std::size_t k = 0; k < n; ++k)
      AddSome(sums[k], static_cast<double>(ld->LHCantFactor(-0.0001f, eqs[k])) * at * unf);
  };
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      for (int i = 0; i < child->Count(); ++i) add(child->GetLoad(i));
    } else {
      add(ld.get());
    }
  }
  TEqSums all;
  for (std::size_t k = 0; k < n; ++k) all.emplace_back(eqs[k], sums[k]);
  fLHCantMaxBM = LargestOf(all, 0);
  return fLHCantMaxBM;
}

TValPos TCustomBeamLoadList::LHCantMaxSF() {
  if (!std::isnan(fLHCantMaxSF.LdValue)) return fLHCantMaxSF;
  if (RootFromEnvelope(true, false, true, fLHCantMaxSF)) return fLHCantMaxSF;
  const std::vector<TEquation>& eqs = ProjectEquations();
  const std::size_t n = eqs.size();
  float sums[2] = {0, 0};
  auto add = [&](TCustomBeamLoad* ld) {
    const float unf = ld->LdLHCantLoadUnf();
    for (std::size_t k = 0; k < n; ++k)
      AddSome(sums[k], static_cast<double>(ld->LHCantFactor(-0.0001f, eqs[k])) * unf);
  };
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      for (int i = 0; i < child->Count(); ++i) add(child->GetLoad(i));
    } else {
      add(ld.get());
    }
  }
  TEqSums all;
  for (std::size_t k = 0; k < n; ++k) all.emplace_back(eqs[k], sums[k]);
  fLHCantMaxSF = LargestOf(all, 0);
  return fLHCantMaxSF;
}

TValPos TCustomBeamLoadList::RHCantMaxBM() {
  if (!std::isnan(fRHCantMaxBM.LdValue)) return fRHCantMaxBM;
  if (RootFromEnvelope(false, true, true, fRHCantMaxBM)) return fRHCantMaxBM;
  const float p = static_cast<float>(fSpan + 0.0001);
  const std::vector<TEquation>& eqs = ProjectEquations();
  const std::size_t n = eqs.size();
  float sums[2] = {0, 0};
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      const float child = ld->ChildList()->RHCantMaxBM().LdValue;
      for (std::size_t k = 0; k < n; ++k) AddTo(sums[k], child);
      continue;
    }
    const double arm = static_cast<double>(fSpan) - ld->LdRHCantLoadActsAt();
    const float unf = ld->LdRHCantLoadUnf();
    for (std::size_t k = 0; k < n; ++k)
      AddSome(sums[k], static_cast<double>(ld->RHCantFactor(p, eqs[k])) * arm * unf);
  }
  TEqSums all;
  for (std::size_t k = 0; k < n; ++k) all.emplace_back(eqs[k], sums[k]);
  fRHCantMaxBM = LargestOf(all, fSpan);
  return fRHCantMaxBM;
}

TValPos TCustomBeamLoadList::RHCantMaxSF() {
  if (!std::isnan(fRHCantMaxSF.LdValue)) return fRHCantMaxSF;
  if (RootFromEnvelope(false, false, true, fRHCantMaxSF)) return fRHCantMaxSF;
  const float p = static_cast<float>(fSpan + 0.0001);
  const std::vector<TEquation>& eqs = ProjectEquations();
  const std::size_t n = eqs.size();
  float sums[2] = {0, 0};
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      const float child = ld->ChildList()->RHCantMaxSF().LdValue;
      for (std::size_t k = 0; k < n; ++k) AddTo(sums[k], child);
      continue;
    }
    const float unf = ld->LdRHCantLoadUnf();
    for (std::size_t k = 0; k < n; ++k)
      AddSome(sums[k], static_cast<double>(ld->RHCantFactor(p, eqs[k])) * unf);
  }
  TEqSums all;
  for (std::size_t k = 0; k < n; ++k) all.emplace_back(eqs[k], sums[k]);
  fRHCantMaxSF = LargestOf(all, fSpan);
  return fRHCantMaxSF;
}

namespace {

// A characteristic cantilever root value at Pos: the loads' own terms, child
// lists through their own value of the same property; kept once computed.
template <class Loads, class OfChildren, class OfLoad>
TValPos CachedUnfRoot(Loads& loads, TValPos& cache, float Pos, OfChildren ofChildren, OfLoad ofLoad) {
  if (!std::isnan(cache.LdValue)) return cache;
  float sum = 0;
  for (auto& ld : loads) {
    if (ld->HasChildList())
      AddTo(sum, ofChildren(*ld->ChildList()).LdValue);
    else
      AddSome(sum, ofLoad(*ld));
  }
  cache = {sum, Pos, eqNoFactor};
  return cache;
}

}  // namespace

TValPos TCustomBeamLoadList::LHCantMaxBMUnf() {
  if (std::isnan(fLHCantMaxBMUnf.LdValue) && RootFromEnvelope(true, true, false, fLHCantMaxBMUnf))
    return fLHCantMaxBMUnf;
  return CachedUnfRoot(
      fLoads, fLHCantMaxBMUnf, 0, [](TCustomBeamLoadList& c) { return c.LHCantMaxBMUnf(); },
      [](TCustomBeamLoad& ld) {
        return static_cast<double>(ld.LdLHCantLoadActsAt()) * ld.LdLHCantLoadUnf();
      });
}

TValPos TCustomBeamLoadList::LHCantMaxSFUnf() {
  if (std::isnan(fLHCantMaxSFUnf.LdValue) && RootFromEnvelope(true, false, false, fLHCantMaxSFUnf))
    return fLHCantMaxSFUnf;
  return CachedUnfRoot(
      fLoads, fLHCantMaxSFUnf, 0, [](TCustomBeamLoadList& c) { return c.LHCantMaxSFUnf(); },
      [](TCustomBeamLoad& ld) { return static_cast<double>(ld.LdLHCantLoadUnf()); });
}

TValPos TCustomBeamLoadList::RHCantMaxBMUnf() {
  if (std::isnan(fRHCantMaxBMUnf.LdValue) && RootFromEnvelope(false, true, false, fRHCantMaxBMUnf))
    return fRHCantMaxBMUnf;
  return CachedUnfRoot(
      fLoads, fRHCantMaxBMUnf, fSpan, [](TCustomBeamLoadList& c) { return c.RHCantMaxBMUnf(); },
      [this](TCustomBeamLoad& ld) {
        return (static_cast<double>(fSpan) - ld.LdRHCantLoadActsAt()) * ld.LdRHCantLoadUnf();
      });
}

TValPos TCustomBeamLoadList::RHCantMaxSFUnf() {
  if (std::isnan(fRHCantMaxSFUnf.LdValue) && RootFromEnvelope(false, false, false, fRHCantMaxSFUnf))
    return fRHCantMaxSFUnf;
  return CachedUnfRoot(
      fLoads, fRHCantMaxSFUnf, fSpan, [](TCustomBeamLoadList& c) { return c.RHCantMaxSFUnf(); },
      [](TCustomBeamLoad& ld) { return static_cast<double>(ld.LdRHCantLoadUnf()); });
}
