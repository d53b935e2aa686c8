// The classes of a timber beam's actions and the one that governs each
// check (EN 1995-1-1 3.1.3(2)): every combination takes the k_mod of its
// shortest action, so the combinations of each class's actions are checked
// with that class's k_mod, and the largest action over resistance governs.

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "timberrc/timber_beam.h"

long& ClassActionsCount() {
  static long count = 0;
  return count;
}

float TFlitchBeam::TClassActions::M() const { return std::max({SpanSag, SpanHog, RootHog, CantSag}); }

std::string TFlitchBeam::TClassActions::Name() const {
  std::string cats;
  for (int d = 0; d < LoadDurCount; ++d)
    if (Present.Contains(static_cast<TLoadDur>(d)))
      cats += (cats.empty() ? "" : ", ") + std::string(LoadDurCodes[d]);
  return (cats.empty() ? std::string("no actions") : cats) + " (" + LowerCase(TimLoadDurName[Class.Class]) +
         ")";
}

void TFlitchBeam::ClassActions() {
  ++ClassActionsCount();
  TBeamLoadList& L = *LoadList;
  TLoadDurs present;
  for (const TEnvReactionPart& p : L.Envelope().ReactionParts(1)) present.Include(p.Dur);
  auto bigger = [](const TEnvRange& R) {
    return static_cast<float>(std::max(std::fabs(R.Greatest.Value), std::fabs(R.Least.Value)));
  };
  const int supports = L.Span() > 0 ? 2 : 1;
  std::vector<TTimberLoadClass> classes = TimberLoadClasses(present, Data.LiveLoadDur, Data.Wet);
  // A member with no actions is checked as one of permanent ones, of none.
  if (classes.empty()) classes = TimberLoadClasses({duDead}, Data.LiveLoadDur, Data.Wet);
  Classes.clear();
  for (const TTimberLoadClass& c : classes) {
    TClassActions a;
    a.Class = c;
    a.Present = TLoadDurs{};
    for (int d = 0; d < LoadDurCount; ++d)
      if (present.Contains(static_cast<TLoadDur>(d)) && c.Categories.Contains(static_cast<TLoadDur>(d)))
        a.Present.Include(static_cast<TLoadDur>(d));
    // A class that holds every action the member has is its whole envelope.
    std::unique_ptr<TActionEnvelope> own;
    if ((present.Bits() & ~c.Categories.Bits()) != 0) own = TActionEnvelope::Of(L, c.Categories);
    const TActionEnvelope& e = own ? *own : L.Envelope();
    if (e.Has(TMemberPart::Span)) {
      const TEnvRange m = e.MomentOver(TMemberPart::Span);
      a.SpanSag = static_cast<float>(std::max(0.0, m.Greatest.Value));
      a.SpanHog = static_cast<float>(std::max(0.0, -m.Least.Value));
    }
    for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::RHCant})
      if (e.Has(p)) {
        // The root asked on its own too: a load at the very tip lies on the part's end.
        for (const TEnvRange& m : {e.MomentOver(p), e.RootMoment(p)}) {
          a.RootHog = std::max(a.RootHog, static_cast<float>(-m.Least.Value));
          a.CantSag = std::max(a.CantSag, static_cast<float>(m.Greatest.Value));
        }
      }
    for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::Span, TMemberPart::RHCant})
      if (e.Has(p)) a.V = std::max({a.V, bigger(e.ShearOver(p)), bigger(e.RootShear(p))});
    for (int n = 0; n < supports; ++n) a.R[n] = bigger(e.Reaction(n + 1));
    Classes.push_back(a);
  }
  PermBM = PermSF = PermSpanBM = PermCantSagBM = 0;
  for (const TClassActions& a : Classes)
    if (a.Class.Class == tldPerm) {
      PermBM = a.M();
      PermSF = a.V;
      PermSpanBM = a.SpanSag;
      PermCantSagBM = a.CantSag;
    }
  // All the actions: the last class, whose combinations hold them all.
  const TClassActions& all = Classes.back();
  SpanSagBM = all.SpanSag;
  SpanHogBM = all.SpanHog;
  // Where the envelope lifts the member, the uplift combination: its moment
  // of the lifted sense (the span hogging past what the cantilevers' roots
  // give, a cantilever sagging) and its shear where it bends that part so.
  // Downward loads alone do neither, and a load typed upward that never
  // outweighs the rest lifts nothing.
  const TActionEnvelope& e = L.Envelope();
  Uplift = {};
  const float spanLift = all.SpanHog > all.RootHog * (1 + 1e-6f) + 1e-6f ? all.SpanHog : 0.0f;
  float v = 0, cantLift = 0;
  auto shearOf = [&](TMemberPart p) { return bigger(e.UpliftShearOver(p, TEnvCombination::Design, true)); };
  for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::RHCant}) {
    if (!e.Has(p)) continue;
    const auto sag =
        static_cast<float>(std::max(e.MomentOver(p).Greatest.Value, e.RootMoment(p).Greatest.Value));
    if (!(sag > 1e-6f)) continue;
    cantLift = std::max(cantLift, sag);
    v = std::max(v, shearOf(p));
  }
  if (spanLift > 0) v = std::max(v, shearOf(TMemberPart::Span));
  if (spanLift > 0 || cantLift > 0) {
    Uplift.Lifts = true;
    Uplift.MOnSpan = spanLift >= cantLift;
    Uplift.M = Uplift.MOnSpan ? -spanLift : cantLift;
    Uplift.V = v;
  }
}

void TFlitchBeam::GoverningClasses() {
  TBeamLoadList& L = *LoadList;
  // The candidates of a size search share one load list: its classes'
  // actions are worked out once for them all.
  const TClassKey key{&L, LoadDerivationCount(), ProjectInfo.UseEq, Data.LiveLoadDur, Data.Wet};
  if (!(holdClasses_ && classKey_ && *classKey_ == key)) {
    ClassActions();
    classKey_ = key;
  }
  PermGovernsBending = UpGovernsBending = BendBottomEdge = false;
  BendClass = ShearClass = 0;
  BendBM = 0;
  KmodBend = Classes.front().Class.Kmod;
  BendOnSpan = true;
  EdgeWorst[0] = EdgeWorst[1] = TEdgeAction{};
  // Each moment against the edge it compresses, over its own part: a hogging
  // moment (on a span or at a cantilever's root) the bottom edge, a sagging
  // one the top; the largest M/(k_mod.k_crit) governs.
  float governs = -1;
  auto take = [&](float M, int Class, bool Bottom, bool OnSpan, bool Up) {
    const float k = Classes[static_cast<std::size_t>(Class)].Class.Kmod;
    if (!(std::fabs(M) > 0) || !(k > 0)) return;
    const float kc = KcritOfEdge(Bottom, OnSpan);
    const float w = kc > 0 ? std::fabs(M) / (k * kc) : 0.0f;
    TEdgeAction& e = EdgeWorst[Bottom ? 1 : 0];
    if (!e.Set || w > std::fabs(e.M) / (e.Kmod * e.Kcrit)) e = {true, OnSpan, Up, Class, std::fabs(M), k, kc};
    if (w > governs) {
      governs = w;
      BendBM = std::fabs(M);
      KmodBend = k;
      BendClass = Class;
      UpGovernsBending = Up;
      BendBottomEdge = Bottom;
      BendOnSpan = OnSpan;
    }
  };
  const bool span = L.Span() > 0;
  // The span sags; a cantilever's root hogs, and with it the span beside
  // the support; the span hogs past that only under a lift, and a cantilever
  // sags only under one.
  for (std::size_t c = 0; c < Classes.size(); ++c) {
    const TClassActions& a = Classes[c];
    const int k = static_cast<int>(c);
    take(a.SpanSag, k, false, true, false);
    for (const bool onSpan : {false, true})
      if (!onSpan || span) take(a.RootHog, k, true, onSpan, false);
    take(a.SpanHog, k, true, true, a.SpanHog > a.RootHog * (1 + 1e-6f) + 1e-6f);
    take(a.CantSag, k, false, false, true);
  }
  // Shear, and each support's reaction of either sign, over the k_mod of
  // the combinations that make it.
  float v = -1;
  float r[2] = {-1, -1};
  for (std::size_t c = 0; c < Classes.size(); ++c) {
    const TClassActions& a = Classes[c];
    const float k = a.Class.Kmod;
    if (!(k > 0)) continue;
    if (a.V / k > v) {
      v = a.V / k;
      ShearClass = static_cast<int>(c);
    }
    for (int n = 0; n < 2; ++n)
      if (a.R[n] / k > r[n]) {
        r[n] = a.R[n] / k;
        SupportClass[n] = static_cast<int>(c);
      }
  }
  const TClassActions& shear = Classes[static_cast<std::size_t>(ShearClass)];
  ShearSF = shear.V;
  KmodShear = shear.Class.Kmod;
  PermGovernsBending = Classes[static_cast<std::size_t>(BendClass)].Class.Class == tldPerm;
  PermGovernsShear = shear.Class.Class == tldPerm;
}
