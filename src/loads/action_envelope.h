#pragma once
// The one envelope of the design actions of a member: for every position, the
// greatest and the least moment and shear over every placing of the loads of
// either sign; the same over the span and each cantilever with their
// positions; the greatest and the least reaction at each support (and the
// least under EQU); and the deflections both ways.
//
// How a kind asks it:
//
//   TActionEnvelope& e = Loads.Envelope();   // made once per analysis, kept
//   TEnvRange m = e.MomentAt(x);             // m.Greatest / m.Least: Value, At, Eqn
//   TEnvRange s = e.MomentOver(TMemberPart::Span);
//   s.Greatest  // the sagging maximum and where it is
//   s.Least     // the hogging maximum on the span (negative where it hogs)
//   e.RootMoment(TMemberPart::LHCant).Least  // the LH cantilever's root
//   e.MomentAt(x).Larger()                   // the one of larger size, signed
//   e.ShearOver(TMemberPart::RHCant);        // the RH cantilever's shears
//   e.Reaction(1).Least                      // negative: R1 lifts
//   e.LeastReactionEQU(1)                    // static equilibrium, set A
//   e.SpanDeflection().Down()                // E I delta, kN m3, positive down
//
// Every answer is for the project's combination (6.10, or the worse of 6.10a
// and 6.10b, TEnvCombination::Design) unless the characteristic one is asked
// (TEnvCombination::Characteristic); an overload takes one equation.
// Positions are m from R1, the LH cantilever negative; moments sagging
// positive; the shear at x is the sum of the forces left of x, up positive.
// A member with no span is a cantilever fixed at R1 (position 0) reaching to
// the right: all of it is TMemberPart::RHCant and its only support is R1.
//
// How it is formed: each load (a brought-forward load by each of its child
// loads) is split into its parts on the LH cantilever, the span and the RH
// cantilever, and each part is a unit. Every effect is linear in the loads,
// so the envelope is a sum over the units: a permanent unit takes
// gamma_G,sup where its effect is unfavourable and gamma_G,inf where it is
// favourable, a variable unit gamma_Q and nought, whichever its sign and
// wherever it acts (EN 1990 Table A1.2(B) with the UK NA; the factors are
// those of model/en1990_combinations.h). A variable load's negative part,
// which the rest of the analysis drops, is a unit like any other here.

#include <array>
#include <memory>
#include <vector>

#include "model/item_kinds.h"

class TCustomBeamLoad;
class TCustomBeamLoadList;
class TBeamLoadList;

enum class TMemberPart { LHCant, Span, RHCant };

enum class TEnvCombination {
  Design,          // the project's: 6.10, or 6.10a and 6.10b, the worse of them
  Characteristic,  // every action at 1.0 where it adds, variable ones at 0 where they relieve
};

// One extreme: its value (kNm or kN), where it is, and the equation that
// gives it (eqNoFactor for the characteristic combination).
struct TEnvValue {
  double Value = 0;
  double At = 0;
  TEquation Eqn = eqNoFactor;
};

struct TEnvRange {
  TEnvValue Greatest, Least;
  // The one of larger size, the greatest unless the least is larger beyond
  // the rounding of the sums: what a check of one sign of action takes as its
  // design value.
  const TEnvValue& Larger() const {
    const double hi = Greatest.Value < 0 ? -Greatest.Value : Greatest.Value;
    const double lo = Least.Value < 0 ? -Least.Value : Least.Value;
    return lo > hi * (1 + 1e-6) + 1e-9 ? Least : Greatest;
  }
};

// An extreme as the load list's records hold one.
inline TValPos AsValPos(const TEnvValue& V) {
  return {static_cast<float>(V.Value), static_cast<float>(V.At), V.Eqn};
}

// A deflection coefficient E I delta (kN m3, positive down) at one place, both
// ways: every permanent action (and every load of no category, duNone) at
// 1.0, each variable one at 1.0 where it adds to the deflection of that way
// and at 0 where it relieves it.
struct TEnvDeflection {
  double Permanent = 0;     // the permanent actions
  double VariableDown = 0;  // the variable actions that deflect it down (>= 0)
  double VariableUp = 0;    // those that deflect it up (<= 0)
  // The same by category (duDead holds the permanent actions).
  std::array<double, LoadDurCount> DownByDur{}, UpByDur{};
  double Down() const { return Permanent + VariableDown; }  // the greatest downward
  double Up() const { return Permanent + VariableUp; }      // the greatest upward (least downward)
};

// One unit's characteristic deflection coefficient at a place (E I delta,
// kN m3, positive down) with the moment that the shear deformation there
// follows (kNm, sagging positive): at mid-span the moment there less the mean
// of those at the supports, at a cantilever's tip the moment at its root.
struct TEnvDeflectionPart {
  TLoadDur Dur = duDead;
  bool Permanent = true;
  double Deflection = 0;
  double Moment = 0;
};

// One unit's characteristic reaction at a support: what a reaction handed on
// is made of, each part with its own sign.
struct TEnvReactionPart {
  TLoadDur Dur = duDead;
  bool Permanent = true;
  double Value = 0;  // kN, up positive (a load that presses the support down)
};

class TActionEnvelope {
public:
  // Made by the list (TCustomBeamLoadList::Envelope) from its loads as they
  // are derived; it holds them and is dropped whenever the list's results are.
  explicit TActionEnvelope(TCustomBeamLoadList& L);
  // The same, taking over what Before worked out where it was made from the
  // same loads, derived the same way (a list analysed again unchanged).
  TActionEnvelope(TCustomBeamLoadList& L, std::unique_ptr<TActionEnvelope> Before);
  ~TActionEnvelope();
  TActionEnvelope(const TActionEnvelope&) = delete;
  TActionEnvelope& operator=(const TActionEnvelope&) = delete;

  // Whether the member has the part, and where it starts and ends.
  bool Has(TMemberPart P) const;
  double Start(TMemberPart P) const;
  double End(TMemberPart P) const;

  // At a position. The shear at a point load is the kinds' own at that
  // position, at a support the span's side of it; Side -1 or +1 asks for it
  // just left or just right.
  TEnvRange MomentAt(double x, TEnvCombination C = TEnvCombination::Design) const;
  TEnvRange MomentAt(double x, TEquation Eq) const;
  TEnvRange ShearAt(double x, TEnvCombination C = TEnvCombination::Design) const;
  TEnvRange ShearAt(double x, TEquation Eq) const;
  TEnvRange ShearAt(double x, int Side, TEnvCombination C = TEnvCombination::Design) const;
  TEnvRange ShearAt(double x, int Side, TEquation Eq) const;

  // The greatest and the least over a part of the member, the part's ends
  // included (the shear as the part's side of each end sees it: its At lies
  // just inside that side, where ShearAt(At) reads the same). Zeros for a
  // part the member lacks.
  TEnvRange MomentOver(TMemberPart P, TEnvCombination C = TEnvCombination::Design) const;
  TEnvRange ShearOver(TMemberPart P, TEnvCombination C = TEnvCombination::Design) const;
  // At a cantilever's root: the moment, and the shear on the cantilever's side.
  TEnvRange RootMoment(TMemberPart Cantilever, TEnvCombination C = TEnvCombination::Design) const;
  TEnvRange RootShear(TMemberPart Cantilever, TEnvCombination C = TEnvCombination::Design) const;
  TEnvRange RootMoment(TMemberPart Cantilever, TEquation Eq) const;
  TEnvRange RootShear(TMemberPart Cantilever, TEquation Eq) const;

  // The design reaction at support 1 or 2 (up positive; At is the support's
  // position). A cantilever alone has R1 only.
  TEnvRange Reaction(int Support, TEnvCombination C = TEnvCombination::Design) const;
  TEnvRange Reaction(int Support, TEquation Eq) const;
  // The same of the permanent units alone, or of the variable ones alone:
  // the two add up to the whole.
  TEnvRange ReactionOf(int Support, TEquation Eq, bool Permanent) const;
  // The least reaction under static equilibrium (EN 1990 6.4.1(1)a, UK NA
  // Table NA.A1.2(A)): permanent parts at 1.10 where they lift the support
  // and 0.90 where they hold it down, variable ones at 1.5 and 0.
  double LeastReactionEQU(int Support) const;
  // Both extremes under EQU (their Eqn is eq610: set A has no equation of
  // its own in the program).
  TEnvRange ReactionEQU(int Support) const;
  // Each unit's characteristic reaction at the support.
  std::vector<TEnvReactionPart> ReactionParts(int Support) const;

  // Characteristic deflections at mid-span and at a cantilever's tip (the
  // free end of a cantilever alone).
  TEnvDeflection SpanDeflection() const;
  TEnvDeflection TipDeflection(TMemberPart Cantilever) const;

  // Whether any unit acts upward (a load typed negative, or the negative part
  // of a variable one).
  bool AnyUpward() const;

  // The shear at x under the one combination that gives the greatest (or the
  // least) moment there: each unit at the factor its own moment at x takes,
  // one that does not bend the member there at its favourable one. The shear
  // that acts with that moment.
  double ShearWithMoment(double x, bool Greatest, TEquation Eq) const;

  // Each unit's deflection and moment at mid-span, and at a cantilever's tip
  // (the free end of a cantilever alone): for a kind that takes each variable
  // unit where its whole deflection, bending and shear, adds to that way.
  std::vector<TEnvDeflectionPart> SpanDeflectionParts() const;
  std::vector<TEnvDeflectionPart> TipDeflectionParts(TMemberPart Cantilever) const;

  // The shear over a part under the uplift combination: each unit whose load
  // acts upward there at its unfavourable factor, every other unit at its
  // favourable one (a permanent one at gamma_G,inf, a variable one left
  // out). The greatest and the least, each of the worse equation. WhereLifted:
  // only where that combination bends the part the lifted way (a span
  // hogging, a cantilever sagging); nought where it bends it nowhere so.
  TEnvRange UpliftShearOver(TMemberPart P, TEnvCombination C = TEnvCombination::Design,
                            bool WhereLifted = false) const;

  // The envelope of the actions of the categories Kept alone (duDead the
  // permanent ones; a unit of any other category is left out), each part at
  // its factors as in the whole: the combinations that hold no other action.
  // A kind whose resistance depends on how long its actions last asks one
  // for each class of them. It holds the list's loads as the list's own
  // envelope does.
  static std::unique_ptr<TActionEnvelope> Of(TCustomBeamLoadList& L, TLoadDurs Kept);

  struct TImpl;

private:
  // The greatest and the least moment (or shear) over a part.
  TEnvRange Over(TMemberPart P, TEnvCombination C, bool Shear) const;
  std::unique_ptr<TImpl> fImpl;
};
