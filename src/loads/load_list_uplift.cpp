// The lifts the list's own arrangements take beside the downward analysis:
// a variable load's negative part on a cantilever or on the span, and a
// permanent load that lifts a cantilever. (A member's design actions are the
// envelope's, loads/action_envelope.h.)

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "loads/load_list_uplift.h"

namespace {

// One load as the uplift combination takes it: upward loads unfavourable.
struct TLeaf {
  TCustomBeamLoad* Ld = nullptr;
  bool Upward = false;
};

double WholeLoad(TCustomBeamLoad& Ld) {
  return static_cast<double>(Ld.LdLHCantLoadUnf()) + Ld.LdSpanLoadUnf() + Ld.LdRHCantLoadUnf();
}

// The leaves of L; a permanent load typed negative, and the reversed copy of
// a relieving load, lift.
void Gather(TCustomBeamLoadList& L, std::vector<TLeaf>& Leaves,
            std::vector<std::unique_ptr<TBeamLoadList>>& Copies) {
  std::vector<TCustomBeamLoad*> loads;
  GatherLoadLeaves(L, loads, Copies);
  for (TCustomBeamLoad* ld : loads)
    Leaves.push_back({ld, ld->Reversed() || (ld->IsDead() && WholeLoad(*ld) < 0)});
}

}  // namespace

bool PermanentLoadLiftsACantilever(TCustomBeamLoadList& L) {
  L.EnsureDerived();
  if (!(L.Span() > 0) || (!(L.LHCantLen() > 0) && !(L.RHCantLen() > 0))) return false;
  std::vector<TLeaf> leaves;
  std::vector<std::unique_ptr<TBeamLoadList>> copies;
  Gather(L, leaves, copies);
  for (const TLeaf& l : leaves) {
    TCustomBeamLoad& ld = *l.Ld;
    // A permanent load's own parts lift where they are negative.
    if (ld.IsDead() && !ld.Reversed() && (ld.LdLHCantLoadUnf() < 0 || ld.LdRHCantLoadUnf() < 0)) return true;
  }
  return false;
}

bool VariableLoadLiftsTheSpan(TCustomBeamLoadList& L) {
  L.EnsureDerived();
  return L.TakesSpanLift();
}

std::unique_ptr<TBeamLoadList> ReversedCopyOf(const TCustomBeamLoad& Ld, const TCustomBeamLoadList& Owner) {
  auto reversed = std::make_unique<TBeamLoadList>();
  reversed->SetOwnerId(Owner.OwnerId());
  reversed->SetSpan(Owner.Span());
  TCustomBeamLoad* copy = reversed->AddLoad(Ld.Data());
  if (!copy) return nullptr;
  copy->SetReversed(true);
  reversed->RedoAll();
  return reversed;
}

void GatherLoadLeaves(TCustomBeamLoadList& L, std::vector<TCustomBeamLoad*>& Leaves,
                      std::vector<std::unique_ptr<TBeamLoadList>>& Copies) {
  for (int i = 0; i < L.Count(); ++i) {
    TCustomBeamLoad* ld = L.GetLoad(i);
    if (ld->Edited()) ld->Redo();
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* c = ld->ChildList()) GatherLoadLeaves(*c, Leaves, Copies);
      continue;
    }
    Leaves.push_back(ld);
    if (!ld->Relieves()) continue;
    auto reversed = ReversedCopyOf(*ld, L);
    if (!reversed) continue;
    Leaves.push_back(reversed->GetLoad(0));
    Copies.push_back(std::move(reversed));
  }
}

// ---- The lift a relieving load's negative part gives the span

const std::vector<TCustomBeamLoad*>& TCustomBeamLoadList::MakeLifts() {
  fLiftsMade = true;
  fLiftLoads.clear();
  fSpanLiftLoads.clear();
  fLiftCopies.clear();
  // A child list's lifts are its owner's; a list of reversed copies lifts
  // nothing more. A lift on a cantilever needs one; a lift on the span shears
  // any span.
  if (fOwnerList != nullptr || !(fSpan > 0)) return fLiftLoads;
  for (auto& ld : fLoads)
    if (ld->Reversed()) return fLiftLoads;
  if (!HasRelievingLoad()) return fLiftLoads;
  std::vector<TCustomBeamLoad*> leaves;
  GatherLoadLeaves(*this, leaves, fLiftCopies);
  for (TCustomBeamLoad* ld : leaves) {
    if (!ld->Reversed()) continue;
    if (ld->LdLHCantLoadUnf() > 0 || ld->LdRHCantLoadUnf() > 0) fLiftLoads.push_back(ld);
    if (ld->LdSpanLoadUnf() > 0) fSpanLiftLoads.push_back(ld);
  }
  return fLiftLoads;
}

// A reversed copy's span part pushes down where its load lifts: its moment
// turns back and hogs the whole span.
double TCustomBeamLoadList::SpanLiftBM(float p, TEquation Eq, TLoadDurs LdDurs) {
  // With no cantilever nothing else hogs the span: its hogging under a lift
  // is the uplift combination's (the permanent load at gamma_G,inf), checked
  // there.
  if (!(fLHCantLen > 0) && !(fRHCantLen > 0)) return 0;
  Lifts();
  if (!(p >= 0 && p <= fSpan)) return 0;
  double m = 0;
  for (TCustomBeamLoad* ld : fSpanLiftLoads) {
    if (!LdDurs.Contains(ld->Dur())) continue;
    m -= static_cast<double>(ld->PartFullFactor(Eq)) * ld->RawBMSpanLoadOnly(p);
  }
  return m;
}

// A reversed copy's cantilever parts push down where its load lifts: their
// moments and shears turn back. Its span part relieves the span's sagging
// and is left out.
double TCustomBeamLoadList::LiftBM(float p, TEquation Eq, TLoadDurs LdDurs) {
  if (!(p >= 0 && p <= fSpan)) return 0;
  double m = 0;
  for (TCustomBeamLoad* ld : Lifts()) {
    if (!LdDurs.Contains(ld->Dur())) continue;
    m -= static_cast<double>(ld->PartFullFactor(Eq)) *
         (static_cast<double>(ld->RawBMLHCantLoadOnly(p)) + ld->RawBMRHCantLoadOnly(p));
  }
  return m;
}

void TCustomBeamLoadList::LiftSF(float p, TEquation Eq, double& Up, double& Down, bool CantileversOnly) {
  Up = Down = 0;
  if (!(p > 0 && p < fSpan)) return;
  for (TCustomBeamLoad* ld : Lifts()) {
    const double f = ld->PartFullFactor(Eq);
    for (double v : {-f * ld->RawSFLHCantLoadOnly(p), -f * ld->RawSFRHCantLoadOnly(p)})
      (v > 0 ? Up : Down) += v;
  }
  if (CantileversOnly) return;
  // A lift on the span shears it one way on one side of where its shear
  // turns and the other way beyond: each side taken where it adds.
  for (TCustomBeamLoad* ld : fSpanLiftLoads) {
    const double v = SpanLiftSF(*ld, p, Eq);
    (v > 0 ? Up : Down) += v;
  }
}

double TCustomBeamLoadList::SpanLiftSF(TCustomBeamLoad& Ld, double p, TEquation Eq) {
  return -static_cast<double>(Ld.PartFullFactor(Eq)) * Ld.RawSFSpanLoadOnly(static_cast<float>(p));
}

double TCustomBeamLoadList::LiftReaction(int Support, TEquation Eq) {
  // Every combination that takes the load where it adds: the characteristic
  // ones (all loads applied too), the fundamental ones and the accidental one
  // (at psi_1).
  if (Eq == eqFactored) return 0;
  double r = 0;
  for (TCustomBeamLoad* ld : Lifts()) {
    const double f = ld->PartFullFactor(Eq);
    const double parts[3] = {Support == 1 ? ld->LdR1UnfLHCantLoad() : ld->LdR2UnfLHCantLoad(),
                             Support == 1 ? ld->LdR1UnfSpanLoad() : ld->LdR2UnfSpanLoad(),
                             Support == 1 ? ld->LdR1UnfRHCantLoad() : ld->LdR2UnfRHCantLoad()};
    // Only what presses the support down adds: the span part never does.
    for (int k : {0, 2}) r += std::max(0.0, -f * parts[k]);
  }
  return r;
}

// A lift on the span turns both supports so that each cantilever's tip goes
// down: its reversed copy's tip deflection, turned back, adds to the imposed.
double TCustomBeamLoadList::SpanLiftTipDeflection(float Tip, bool LeftTip) {
  Lifts();
  if (fSpanLiftLoads.empty()) return 0;
  double d = 0;
  for (TCustomBeamLoad* ld : fSpanLiftLoads)
    d += std::max(
        0.0, -static_cast<double>(LeftTip ? ld->LdSpanLoadLHCantDef(Tip) : ld->LdSpanLoadRHCantDef(Tip)));
  return d;
}

double TCustomBeamLoadList::LiftDeflection(TLoadDur Dur, bool AnyDur) {
  double d = 0;
  for (TCustomBeamLoad* ld : Lifts()) {
    if (!AnyDur && ld->Dur() != Dur) continue;
    d += std::max(0.0, -static_cast<double>(ld->LdLHCantLoadSpanDef())) +
         std::max(0.0, -static_cast<double>(ld->LdRHCantLoadSpanDef()));
  }
  return d;
}
