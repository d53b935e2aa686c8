// The engineer's invariants over a table of ordinary timber, glulam and flitch
// beams, each run through the beam item as the editor leaves it (its loads,
// its design's record and its bearings) and worked out as the program does.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../beam/beam_property_support.h"
#include "support/property_harness.h"
#include "timber_test_support.h"

using namespace timbertest;
using beamprops::None;
using beamprops::TLoad;
using beamprops::TUnit;

namespace {

struct TTimberMember {
  double Span = 4;
  std::vector<TLoad> Loads = {};
  double Width = 47, Depth = 200;  // mm; Timbers > 1: each of that many
  int Timbers = 1;
  std::string Grade = "C24";
  bool Glulam = false;
  // The steel plate of a flitch beam (0: none), mm.
  double PlateThk = 0, PlateDepth = 0;
  double LTBLength = 0;  // m; 0: held along its length
  TTimServClass Service = TimSC1;
  TTimLoadDur LiveDur = tldMed;
  bool LoadSharing = false;
  // Plates on masonry at both ends (0: none): width along the beam, mm.
  int PlateWidth = 0;
  TUnit Unit = TUnit::Own;
  std::function<void(TBeamTimberData&)> More = {};
  std::vector<TBeamLoadRec> Typed = {};  // loads as typed, after those above
};

class TimberProperties : public TimberFixture {
protected:
  // The design shear stress against f_v,d.
  props::TOutcome ShearOutcome(const TTimberMember& m) {
    TBeam* b = Make(m);
    props::TOutcome o = OutcomeOf(b);
    TFlitchBeam* d = Design(b);
    o.Utilisation = d->Fvd > 0 ? d->TauVd / d->Fvd : 0;
    return o;
  }

  TBeam* Make(const TTimberMember& m) {
    ResetItemListState();
    RecreateDefaultTimberBeamData();
    ResetDefaultBearings();
    TBeam* b = AddBeam(static_cast<float>(m.Span), "Test", {}, whTimBeam);
    for (const TLoad& l : m.Loads) b->Loads().AddLoad(beamprops::RecOf(l, m.Unit));
    for (const TBeamLoadRec& r : m.Typed) b->Loads().AddLoad(r);
    b->SetAutoOW(false);
    TFlitchBeam* d = Design(b);
    TBeamTimberData& t = d->Data;
    const std::string width = beamprops::Millimetres(m.Width, m.Unit);
    t.bXP = m.Timbers > 1 ? std::to_string(m.Timbers) + "No " + width : width;
    t.dXP = beamprops::Millimetres(m.Depth, m.Unit);
    t.IsGlulam = m.Glulam;
    t.SetGrade(m.Grade);
    if (m.Glulam) {
      t.GlulamLamThk = 45;
      t.GlulamLamCt = static_cast<int>(std::lround(m.Depth / 45));
    }
    t.Flitched = m.PlateThk > 0;
    if (t.Flitched) {
      t.fbXP = beamprops::Millimetres(m.PlateThk, m.Unit);
      t.fdXP = beamprops::Millimetres(m.PlateDepth, m.Unit);
      t.fBoltDiam = 12;
      t.fBoltOffset = 50;
      t.FlitchBoltsPaired = false;
    }
    t.FlagIf = 99;
    t.LiveLoadDur = m.LiveDur;
    t.Wet = m.Service;
    t.LoadSharing = m.LoadSharing;
    t.SpanMaxDefXP = "L/250";
    t.CantR1MaxDefXP = t.CantR2MaxDefXP = "L/125";
    t.LTBLengthXP = m.LTBLength != 0 ? beamprops::Metres(m.LTBLength, m.Unit) : "";
    if (m.PlateWidth > 0) {
      TBearingData& bd = d->Bearings.Data;
      for (int n : {1, 2}) {
        const auto i = static_cast<std::size_t>(n);
        bd.BTyp[i] = btypPlate;
        bd.BearWid[i] = m.PlateWidth;
        bd.BearLen[i] = 0;
        bd.BearHt[i] = 0;
        bd.MasonryStress[i] = 1.0f;
        bd.MasData[i].UnitType = utNone;
      }
    }
    if (m.More) m.More(t);
    Recalc(b);
    return b;
  }

  // The largest ratio of action to resistance the sheet shows: bending
  // (with k_crit), shear, the span's final deflection, a flitch plate's
  // bending and the timber over each bearing plate.
  static props::TOutcome OutcomeOf(TBeam* b) {
    props::TOutcome o;
    TFlitchBeam* d = Design(b);
    auto ratio = [&o](double a, double r) {
      if (r > 0) o.Utilisation = std::max(o.Utilisation, std::fabs(a) / r);
    };
    ratio(d->SigmaMyd, d->KcritValue * d->Fmyd);
    ratio(d->TauVd, d->Fvd);
    if (b->GetSpan() > 0) ratio(d->DefFin, d->SpanDefLimit);
    if (d->IsFlitched) ratio(d->PlateFbc, 275);
    const TBearings& br = d->Bearings;
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      if (br.Data.BTyp[i] == btypPlate) ratio(br.Data.TimStressAct[i], d->Fc90d() * d->Kc90(n));
    }
    o.Fails = d->MemberFails();
    o.Refused = d->FailModes.Contains(fmCannotHandle);
    o.Reason = d->MemberFails() ? d->FailMsg(0) : "";
    o.Sheet = beamprops::SheetOf(b);
    return o;
  }

  props::TRun<TTimberMember> Run() {
    return [this](const TTimberMember& m) { return OutcomeOf(Make(m)); };
  }

  // What the bearings read alone: the timber over each plate.
  static props::TOutcome BearingOutcomeOf(TBeam* b) {
    props::TOutcome o = OutcomeOf(b);
    TFlitchBeam* d = Design(b);
    const TBearings& br = d->Bearings;
    o.Utilisation = 0;
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      const double strength = d->Fc90d() * d->Kc90(n);
      if (br.Data.BTyp[i] == btypPlate && strength > 0)
        o.Utilisation = std::max(o.Utilisation, std::fabs(br.Data.TimStressAct[i]) / strength);
    }
    o.Fails = !br.OK() || o.Refused;
    return o;
  }

  props::TRun<TTimberMember> BearingRun() {
    return [this](const TTimberMember& m) { return BearingOutcomeOf(Make(m)); };
  }

  // Joists, a glulam beam, a flitch beam and a cantilever, near their verdicts.
  // Left out, each by a rule of the design that is meant to break a property:
  // - a size left to the program ("?") is sought from the standard sizes, so
  //   every member here is given its sizes;
  // - a thicker flitch plate is not asked for (a weaker part): its yield strength
  //   falls with its thickness (EN 10025-2) while it takes more of the load.
  static props::TTable<TTimberMember> Table() {
    return {
        {"C24 joist",
         {.Span = 4, .Loads = {{'U', duDead, 0.35}, {'U', duQA, 0.8}}, .Width = 47, .Depth = 200}},
        {"C16 joist, failing",
         {.Span = 4,
          .Loads = {{'U', duDead, 0.4}, {'U', duQA, 0.9}},
          .Width = 47,
          .Depth = 200,
          .Grade = "C16"}},
        {"C24 beam on plates",
         {.Span = 3.5,
          .Loads = {{'U', duDead, 2.2}, {'U', duQA, 3}},
          .Width = 75,
          .Depth = 250,
          .PlateWidth = 100}},
        {"GL24h beam, restrained at 2 m",
         {.Span = 6,
          .Loads = {{'U', duDead, 3.2}, {'U', duQA, 4}},
          .Width = 115,
          .Depth = 405,
          .Grade = "GL24h",
          .Glulam = true,
          .LTBLength = 2}},
        {"flitch beam",
         {.Span = 4.5,
          .Loads = {{'U', duDead, 2}, {'U', duQA, 2.5}},
          .Width = 47,
          .Depth = 225,
          .Timbers = 2,
          .PlateThk = 10,
          .PlateDepth = 200}},
        {"C24 cantilever beam",
         {.Span = 3,
          .Loads = {{'R', duDead, 2, 0, None, 3.8}, {'P', duQA, 4, 3.8}},
          .Width = 63,
          .Depth = 225}},
        {"C24 cantilever beam, its root's bottom edge free over 2.4 m",
         {.Span = 3,
          .Loads = {{'R', duDead, 2, 0, None, 3.8}, {'P', duQA, 4, 3.8}},
          .Width = 63,
          .Depth = 225,
          .More = [](TBeamTimberData& t) { t.LTBLengthBottomXP = "2.4"; }}},
    };
  }
};

}  // namespace

namespace {

TTimberMember WithLoads(const TTimberMember& m, const std::vector<TLoad>& Loads) {
  TTimberMember r = m;
  r.Loads = Loads;
  return r;
}

TTimberMember Changed(const TTimberMember& m, const std::function<void(TTimberMember&)>& f) {
  return beamprops::Changed<TTimberMember>(m, f);
}

}  // namespace

TEST_F(TimberProperties, TheTableHoldsBothVerdicts) { props::BothVerdicts<TTimberMember>(Table(), Run()); }

TEST_F(TimberProperties, MoreLoadNeverReadsAsLess) {
  for (double f : {1.5, 3.0})
    props::NeverBetter<TTimberMember>(
        "loads x" + beamprops::Num(f), Table(), Run(),
        [f](const TTimberMember& m) { return WithLoads(m, beamprops::Scaled(m.Loads, f)); });
}

TEST_F(TimberProperties, AFavourableVariableActionNeverHelps) {
  props::NeverBetter<TTimberMember>("variable uplift", Table(), Run(), [](const TTimberMember& m) {
    std::vector<TLoad> l = m.Loads;
    l.push_back({'U', duQA, -1});
    return WithLoads(m, l);
  });
  const props::TTable<TTimberMember> cantilevers = {
      {"span governs, cantilever beyond R2",
       {.Span = 4,
        .Loads = {{'R', duDead, 0.5, 0, None, 4.6}, {'R', duQA, 1.2, 0, None, 4}},
        .Width = 63,
        .Depth = 225}},
      {"cantilever governs", Table()[5].Member}};
  props::NeverBetter<TTimberMember>("variable load on the cantilever", cantilevers, Run(),
                                    [](const TTimberMember& m) {
                                      std::vector<TLoad> l = m.Loads;
                                      l.push_back({'P', duQB, 2, m.Span + 0.5});
                                      return WithLoads(m, l);
                                    });
  props::NeverBetter<TTimberMember>("variable load on the back span", cantilevers, Run(),
                                    [](const TTimberMember& m) {
                                      std::vector<TLoad> l = m.Loads;
                                      l.push_back({'R', duQB, 1, 0, None, m.Span});
                                      return WithLoads(m, l);
                                    });
}

TEST_F(TimberProperties, ALiftOnACantileverNeverReducesTheSpansSagging) {
  // Wind lifting the cantilever relieves its root's hogging and adds to the
  // span's sagging: the span takes the lift at gamma_Q, and the sheet says so.
  const props::TTable<TTimberMember> cantilevers = {
      {"span governs, cantilever beyond R2",
       {.Span = 4,
        .Loads = {{'R', duDead, 0.5, 0, None, 4.6}, {'R', duQA, 1.2, 0, None, 4}},
        .Width = 63,
        .Depth = 225}},
      {"span governs, cantilevers both sides",
       {.Span = 4,
        .Loads = {{'R', duDead, 0.5, -0.5, None, 4.6}, {'R', duQA, 1.2, 0, None, 4}},
        .Width = 63,
        .Depth = 225}},
      {"cantilever governs", Table()[5].Member}};
  auto liftedBy = [](const TTimberMember& m, double f) {
    std::vector<TLoad> l = m.Loads;
    l.push_back({'P', duQW, -2 * f, m.Span + 0.5});
    if (m.Loads[0].From < 0) l.push_back({'P', duQW, -1.5 * f, -0.4});
    return WithLoads(m, l);
  };
  props::ALiftOnACantileverAddsToTheSpan<TTimberMember>(cantilevers, Run(), liftedBy, {}, 2, 1.02);
}

TEST_F(TimberProperties, ALiftOnTheSpanNeverReducesItsShearBesideACantilever) {
  // Wind lifting the span beside a cantilever adds to its shear on the side
  // where the wind's shear has the loads' sign: read as tau_v,d against f_v,d.
  // The first member: span 4 m, cantilever 1.2 m, G 0.5 kN/m throughout, QA
  // 3 kN/m on the cantilever, wind -2.5 kN/m on the span. Without the wind
  // the cantilever's root governs, (0.675 + 4.5) x 1.2 = 6.21 kN at k_mod
  // 0.8 (7.76). With it, just right of R1: 1.0 - (0.675 + 4.5) x 0.72 / 4 -
  // 1.5 x 2.5 x 2 = -7.43 kN, in the combinations that hold the wind, at its
  // k_mod 0.9 (8.26, 6 % more); the uplift combination alone (G at 1.0)
  // gives 1.0 - 0.09 - 7.5 = -6.59 kN (7.32), which would not govern.
  const props::TTable<TTimberMember> members = {
      {"imposed on the cantilever beyond R2",
       {.Span = 4,
        .Loads = {{'R', duDead, 0.5, 0, None, 5.2}, {'R', duQA, 3, 4, None, 5.2}},
        .Width = 63,
        .Depth = 225}},
      {"cantilevers both sides",
       {.Span = 4,
        .Loads = {{'R', duDead, 0.5, -0.5, None, 4.6}, {'R', duQA, 1.2, 4, None, 4.6}},
        .Width = 63,
        .Depth = 225}},
      {"imposed on the span governs",
       {.Span = 4,
        .Loads = {{'R', duDead, 0.5, 0, None, 4.6}, {'R', duQA, 3, 0, None, 4}},
        .Width = 63,
        .Depth = 225}}};
  auto liftedBy = [](const TTimberMember& m, double f) {
    std::vector<TLoad> l = m.Loads;
    l.push_back({'R', duQW, -2.5 * f, 0, None, m.Span});
    return WithLoads(m, l);
  };
  auto shearOf = [this](const TTimberMember& m) { return ShearOutcome(m); };
  props::ALiftOnTheSpanAddsToItsShear<TTimberMember>(members, shearOf, liftedBy, 1, 1.05);
}

TEST_F(TimberProperties, ALiftOnPartOfASpanAloneNeverReducesItsShear) {
  // Wind lifting the right half of a span with no cantilever adds to the
  // shear just right of mid-span, where its shear (-wL/8 at gamma_Q = 1.5)
  // has the sign of a load there: read as tau_v,d against f_v,d, k_mod 0.8
  // without the wind, 0.9 with it. 6.10, span 4 m, wind -3 kN/m on 2-4 m,
  // 1.5 x 3 x 4/8 = 2.25:
  //   G 5 kN at 2 m, QA 0.5 kN/m on 0-2 m: just right of 2 m -3.375 - 0.375
  //   - 2.25 = -6.0 kN (6.67 over k_mod) against 3.375 + 1.125 = 4.5 at R1
  //   (5.63; 18 % more);
  //   G 0.5 kN/m, QA 6 kN at 2 m: 0 - 4.5 - 2.25 = -6.75 kN (7.5) against
  //   1.35 + 4.5 = 5.85 at R1 (7.31; 2.6 % more);
  //   G 0.5 kN/m and QA 3 kN/m throughout: the wind's -2.25 kN at mid-span
  //   stays below 1.35 + 9 = 10.35 kN at R1.
  // The uplift combination (G at 1.0) gives at most -2.5 - 2.25 = -4.75 kN
  // (at k_mod 0.9), which would not govern.
  const props::TTable<TTimberMember> members = {
      {"a wall at mid-span",
       {.Span = 4, .Loads = {{'P', duDead, 5, 2}, {'R', duQA, 0.5, 0, None, 2}}, .Width = 75, .Depth = 300}},
      {"an imposed point load at mid-span",
       {.Span = 4, .Loads = {{'U', duDead, 0.5}, {'P', duQA, 6, 2}}, .Width = 75, .Depth = 300}},
      {"imposed throughout governs",
       {.Span = 4, .Loads = {{'U', duDead, 0.5}, {'U', duQA, 3}}, .Width = 75, .Depth = 300}}};
  auto liftedBy = [](const TTimberMember& m, double f) {
    std::vector<TLoad> l = m.Loads;
    l.push_back({'R', duQW, -3 * f, m.Span / 2, None, m.Span});
    return WithLoads(m, l);
  };
  auto shearOf = [this](const TTimberMember& m) { return ShearOutcome(m); };
  props::ALiftOnTheSpanAddsToItsShear<TTimberMember>(
      members, shearOf, liftedBy, 2, 1.02,
      [](const TTimberMember& m) { return WithLoads(m, beamprops::EndForEnd(m.Loads, m.Span)); });
}

namespace {

TTimberMember EveryLoadUpward(const TTimberMember& m) {
  return Changed(m, [](TTimberMember& r) {
    for (TLoad& l : r.Loads) {
      l.W1 *= l.Dur == duDead ? -1 : -1.5 / 1.35;
      l.Dur = duDead;
    }
  });
}

}  // namespace

// Every load the other way, as permanent loads of at least the same design
// value (a variable load the other way counts as nought): the timber over each
// bearing plate is pressed as hard as it was, and the member reads no better,
// under 6.10 and under the less favourable of 6.10a and 6.10b (for an upward
// reaction the larger magnitude). Wind uplift on top never helps either.
TEST_F(TimberProperties, AnUpwardReactionIsCheckedOnItsMagnitude) {
  // The same beam under permanent loads alone too, so that reversing them
  // leaves k_mod as it was and only the reaction's sign changes.
  const props::TTable<TTimberMember> plates = {
      {"C24 beam on plates", Table()[2].Member},
      {"C24 beam on plates, permanent loads", Changed(Table()[2].Member, [](TTimberMember& r) {
         r.Loads = {{'U', duDead, 5.5}};
       })}};
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    const std::string name = eq == ueq610 ? " (6.10)" : " (6.10a/b)";
    props::NeverBetter<TTimberMember>("every load upward" + name, plates, Run(), EveryLoadUpward);
    props::NeverBetter<TTimberMember>("bearings, every load upward" + name, plates, BearingRun(),
                                      EveryLoadUpward);
    props::NeverBetter<TTimberMember>("wind uplift" + name, plates, Run(), [](const TTimberMember& m) {
      return Changed(m, [](TTimberMember& r) { r.Loads.push_back({'U', duQW, -3}); });
    });
  }
}

namespace {

TTimberMember EveryLoadNegated(const TTimberMember& m) {
  return Changed(m, [](TTimberMember& r) {
    for (TLoad& l : r.Loads) l.W1 = -l.W1;
    // Turned over, the top edge's restraint is the bottom edge's: held where
    // nothing was typed (as a deck holds the top), else the length typed.
    const std::string bottom = r.LTBLength != 0 ? beamprops::Metres(r.LTBLength, r.Unit) : "0";
    r.LTBLength = 0;
    r.More = [Before = r.More, bottom](TBeamTimberData& t) {
      if (Before) Before(t);
      t.LTBLengthBottomXP = bottom;
    };
  });
}

// The members with a span alone: solid, on plates, glulam and flitch.
props::TTable<TTimberMember> Spans(const props::TTable<TTimberMember>& All) {
  props::TTable<TTimberMember> r;
  for (const auto& c : All)
    if (c.Name.find("cantilever") == std::string::npos) r.push_back(c);
  return r;
}

// One design action as the number a run compares: the largest magnitude of
// either way, and the strength checks' largest utilisation.
enum class TAction { Moment, Shear, Reaction, Governing, Strength, Deflection };

props::TOutcome ActionOf(TBeam* b, TAction A) {
  props::TOutcome o;
  TFlitchBeam* d = TimberDesignOf(b->TimBeam());
  TBeamLoadList& L = b->Loads();
  o.Refused = d->FailModes.Contains(fmCannotHandle);
  o.Fails = o.Refused;
  o.Reason = o.Refused ? d->FailMsg(0) : "";
  switch (A) {
    case TAction::Moment:
      o.Utilisation = std::max<double>(d->MaxBM, std::fabs(d->Uplift.M));
      break;
    case TAction::Shear:
      o.Utilisation = std::max<double>(d->MaxSF, d->Uplift.V);
      break;
    case TAction::Reaction:
      for (int n : {1, 2})
        o.Utilisation =
            std::max({o.Utilisation, std::fabs(static_cast<double>(n == 1 ? L.R1FactMax() : L.R2FactMax())),
                      std::fabs(static_cast<double>(L.LeastDesignReaction(n)))});
      break;
    case TAction::Governing:
      o.Utilisation = d->BendBM / d->KmodBend + d->ShearSF / d->KmodShear;
      break;
    case TAction::Strength:
      o.Utilisation =
          std::max(std::fabs(d->SigmaMyd) / (d->KcritValue * d->Fmyd), std::fabs(d->TauVd) / d->Fvd);
      break;
    case TAction::Deflection:
      o.Utilisation = std::fabs(d->DefFin);
      break;
  }
  return o;
}

}  // namespace

// Every load the other way round, each in its own category: the member is the
// same member turned over, so its design actions of either sign read the same
// magnitudes, its deflection too, and so does what governs, under 6.10 and
// under 6.10a/b.
TEST_F(TimberProperties, EveryLoadNegatedGivesTheSameActions) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    const std::string name = eq == ueq610 ? " (6.10)" : " (6.10a/b)";
    for (auto [what, a] :
         {std::pair{"|M_Ed|", TAction::Moment}, std::pair{"|V_Ed|", TAction::Shear},
          std::pair{"|R_d|", TAction::Reaction}, std::pair{"M/k_mod + V/k_mod", TAction::Governing},
          std::pair{"strength", TAction::Strength}, std::pair{"|u_fin|", TAction::Deflection}})
      props::SameOutcome<TTimberMember>(
          std::string("every load negated, ") + what + name, Spans(Table()),
          [this, a = a](const TTimberMember& m) { return ActionOf(Make(m), a); }, EveryLoadNegated, false,
          1e-3);
  }
  ProjectInfo.UseEq = ueq610;
}

// A variable load that lifts never reads as less deflection: under a little
// wind the span deflects down as before, under more it lifts past the
// permanent loads and the upward deflection is the larger.
TEST_F(TimberProperties, ALiftingVariableLoadNeverReducesTheDeflection) {
  const props::TRun<TTimberMember> deflection = [this](const TTimberMember& m) {
    return ActionOf(Make(m), TAction::Deflection);
  };
  for (double w : {0.5, 2.0, 8.0})
    props::NeverBetter<TTimberMember>(
        "wind uplift " + beamprops::Num(w) + " kN/m", Spans(Table()), deflection,
        [w](const TTimberMember& m) {
          return Changed(m, [w](TTimberMember& r) { r.Loads.push_back({'U', duQW, -w}); });
        });
}

// Wind uplift beyond the permanent load never reads lower than the same net
// design load acting downward on the same member (as a downward wind load,
// so that both take the short-term k_mod) where the bottom edge is held as
// the top one: 1.0 G - 1.5 W upward against 1.5 (W - G/1.5) downward.
TEST_F(TimberProperties, WindUpliftNeverReadsLowerThanTheSameNetLoadDownward) {
  props::TTable<TTimberMember> members;
  for (const auto& c : Spans(Table())) {
    members.push_back({c.Name, Changed(c.Member, [](TTimberMember& r) {
                         r.LiveDur = tldShort;
                         r.Loads = {r.Loads[0], {'U', duQW, -3 * r.Loads[0].W1}};
                       })});
    members.push_back({c.Name + ", held at 2 m",
                       Changed(members.back().Member, [](TTimberMember& r) { r.LTBLength = 2; })});
  }
  const props::TRun<TTimberMember> strength = [this](const TTimberMember& m) {
    return ActionOf(Make(m), TAction::Strength);
  };
  // Downward, the same member under the net design load: the uplift run must
  // read no lower, so it is the change that reads as the "before".
  for (const auto& c : members) {
    SCOPED_TRACE("wind uplift against the same net load downward: " + c.Name);
    const double g = c.Member.Loads[0].W1, w = -c.Member.Loads[1].W1;
    const props::TOutcome up = strength(c.Member);
    const props::TOutcome down = strength(Changed(c.Member, [g, w](TTimberMember& r) {
      r.Loads = {{'U', duQW, w - g / 1.5}};
    }));
    EXPECT_TRUE(props::NotBetter(down, up, 1e-3));
  }
}

TEST_F(TimberProperties, LongerNeverReadsAsStronger) {
  props::NeverBetterAlong<TTimberMember>("longer span", Table(), Run(),
                                         [](const TTimberMember& m, double f) {
                                           TTimberMember r = WithLoads(m, beamprops::Stretched(m.Loads, f));
                                           r.Span = m.Span * f;
                                           return r;
                                         },
                                         {1, 1.1, 1.25});
  props::NeverBetterAlong<TTimberMember>("longer lateral buckling length", Table(), Run(),
                                         [](const TTimberMember& m, double len) {
                                           return Changed(m, [len](TTimberMember& r) { r.LTBLength = len; });
                                         },
                                         {0, 0.5, 1, 2, 4, 8});
}

// A shorter span or less load never turns a pass into a fail: the member as a
// whole and its bearings on their own.
TEST_F(TimberProperties, ShorterOrLighterNeverTurnsAPassIntoAFail) {
  auto span = [](const TTimberMember& m, double f) {
    TTimberMember r = WithLoads(m, beamprops::Stretched(m.Loads, f));
    r.Span = m.Span * f;
    return r;
  };
  auto load = [](const TTimberMember& m, double f) { return WithLoads(m, beamprops::Scaled(m.Loads, f)); };
  const std::vector<double> spans = {0.3, 0.5, 0.7, 0.85, 1}, loads = {0.1, 0.25, 0.5, 0.75, 1, 1.5, 2};
  props::NeverBetterAlong<TTimberMember>("longer span", Table(), Run(), span, spans);
  props::NeverBetterAlong<TTimberMember>("more load", Table(), Run(), load, loads);
  props::NeverBetterAlong<TTimberMember>("longer span, the bearings", Table(), BearingRun(), span, spans);
  props::NeverBetterAlong<TTimberMember>("more load, the bearings", Table(), BearingRun(), load, loads);
}

TEST_F(TimberProperties, ALengthMeansTheUnitTypedWithIt) {
  beamprops::SameInEveryUnit<TTimberMember>(Table(), Run(), [](const TTimberMember& m, TUnit u) {
    return Changed(m, [u](TTimberMember& r) { r.Unit = u; });
  });
}

TEST_F(TimberProperties, SavedAndReadBackGivesTheSameSheet) {
  beamprops::SameAfterSavingAndReading<TTimberMember>(
      Table(), Run(), [this](const TTimberMember& m) { Make(m); }, OutcomeOf, home.root + "/roundtrip.zvb");
}

TEST_F(TimberProperties, AStrongerMemberNeverTurnsOKIntoFail) {
  beamprops::WeakerNeverBetter<TTimberMember>(
      "lower strength class", Table(), Run(), [](TTimberMember& m) { m.Grade = m.Glulam ? "GL28h" : "C30"; },
      [](TTimberMember& m) { m.Grade = m.Glulam ? "GL24h" : "C16"; });
  beamprops::WeakerNeverBetter<TTimberMember>(
      "shallower", Table(), Run(), [](TTimberMember& m) { m.Depth += m.Glulam ? 45 : 25; },
      [](TTimberMember& m) { m.Depth -= m.Glulam ? 45 : 25; });
  beamprops::WeakerNeverBetter<TTimberMember>(
      "narrower", Table(), Run(), [](TTimberMember& m) { m.Width += 16; },
      [](TTimberMember& m) { m.Width -= 16; });
}

TEST_F(TimberProperties, WhatNoRealMemberHasIsRefusedWithItsReason) {
  const TTimberMember base = Table()[0].Member;
  auto with = [&base](const std::function<void(TTimberMember&)>& f) { return Changed(base, f); };
  props::RefusedWithReason<TTimberMember>(
      "outside any real member",
      {
          {"negative width", with([](TTimberMember& m) { m.Width = -47; })},
          {"negative depth", with([](TTimberMember& m) { m.Depth = -200; })},
          {"no span under loads", with([](TTimberMember& m) { m.Span = 0; })},
          {"negative lateral buckling length", with([](TTimberMember& m) { m.LTBLength = -2; })},
          {"flitch beam in service class 3", with([](TTimberMember& m) {
             m.Timbers = 2;
             m.PlateThk = 10;
             m.PlateDepth = 180;
             m.Service = TimSC3;
           })},
          {"flitch plate of negative thickness", with([](TTimberMember& m) {
             m.Timbers = 2;
             m.PlateThk = -10;
             m.More = [](TBeamTimberData& t) {
               t.Flitched = true;
               t.fbXP = "-10";
               t.fdXP = "180";
             };
           })},
          {"flitch plate deeper than the timbers", with([](TTimberMember& m) {
             m.Timbers = 2;
             m.PlateThk = 10;
             m.PlateDepth = 400;
           })},
      },
      Run());
}

// A length in a unit the program does not read goes to the correction
// dialog; cancelled there, the member is refused, never read in the field's
// own unit nor given a size or limit of the program's choosing.
TEST_F(TimberProperties, ALengthInNoUnitItReadsIsRefused) {
  const TTimberMember base = Table()[0].Member;
  auto with = [&base](const std::function<void(TBeamTimberData&)>& f) {
    return Changed(base, [&f](TTimberMember& m) { m.More = f; });
  };
  props::RefusedWithReason<TTimberMember>(
      "no unit read",
      {
          {"width", with([](TBeamTimberData& t) { t.bXP = "2 in"; })},
          {"depth", with([](TBeamTimberData& t) { t.dXP = "8 in"; })},
          {"lateral buckling length", with([](TBeamTimberData& t) { t.LTBLengthXP = "6 ft"; })},
          {"deflection limit", with([](TBeamTimberData& t) { t.SpanMaxDefXP = "1 in"; })},
          {"flitch plate", with([](TBeamTimberData& t) {
             t.bXP = "2No 47";
             t.Flitched = true;
             t.fbXP = "0.5 in";
             t.fdXP = "180";
           })},
          {"load position",
           Changed(base, [](TTimberMember& m) { m.Typed = {Rec('P', duQA, "Post", "1", "6 ft")}; })},
      },
      Run());
}

// A load that is not a number, or one beyond anything single precision holds
// once multiplied by the lengths, and a size beyond any timber or plate, are
// refused with their reasons before any arithmetic on them: never a nought,
// never a size of the program's choosing.
TEST_F(TimberProperties, ALoadOrSizeThatIsNotANumberIsRefused) {
  const TTimberMember base = Table()[0].Member;
  auto typed = [&base](const TBeamLoadRec& r) {
    return Changed(base, [&r](TTimberMember& m) { m.Typed = {r}; });
  };
  auto with = [&base](const std::function<void(TBeamTimberData&)>& f) {
    return Changed(base, [&f](TTimberMember& m) { m.More = f; });
  };
  auto flitch = [&with](const std::string& Thk, const std::string& Depth) {
    return with([Thk, Depth](TBeamTimberData& t) {
      t.bXP = "2No 47";
      t.Flitched = true;
      t.fbXP = Thk;
      t.fdXP = Depth;
    });
  };
  props::RefusedWithReason<TTimberMember>(
      "not a number",
      {
          {"dead UDL nan", typed(Rec('U', duDead, "Dead", "nan"))},
          {"dead UDL inf", typed(Rec('U', duDead, "Dead", "inf"))},
          {"dead UDL abc", typed(Rec('U', duDead, "Dead", "abc"))},
          {"dead UDL 10,0", typed(Rec('U', duDead, "Dead", "10,0"))},
          {"dead UDL 1e308", typed(Rec('U', duDead, "Dead", "1e308"))},
          {"imposed UDL -1e308", typed(Rec('U', duQA, "Floor", "-1e308"))},
          {"point load 1e308", typed(Rec('P', duQA, "Post", "1e308", "2"))},
          {"width 1e308", with([](TBeamTimberData& t) { t.bXP = "1e308"; })},
          {"depth 1e308", with([](TBeamTimberData& t) { t.dXP = "1e308"; })},
          {"width nan", with([](TBeamTimberData& t) { t.bXP = "nan"; })},
          {"flitch plate thickness 1e308", flitch("1e308", "180")},
          {"flitch plate depth 1e308", flitch("10", "1e308")},
      },
      Run());
}

namespace {

// A load typed in each form of its quantity reads as its number, and one of
// another quantity ("1 mm" as a UDL, "2 kN/m" as a point load) or no number
// refuses the member, timber and flitch alike, made and read from a file.
TEST_F(TimberProperties, EachFormOfALoadReadsAsItsNumberAndAnotherQuantityIsRefused) {
  for (const auto& c : {Table()[0], Table()[4]}) {
    SCOPED_TRACE(c.Name);
    beamprops::LoadFormsReadAsTheirNumber<TTimberMember>(
        c.Member, Run(), [this](const TTimberMember& m) { Make(m); }, OutcomeOf, home.root + "/forms.zvb", 1,
        2);
  }
}

}  // namespace

namespace {

// Members whose edges the restraint inputs decide: a roof under uplift, a
// beam with a loaded cantilever (its root and the span beside it hogging).
props::TTable<TTimberMember> RestraintTable() {
  return {
      {"C24 roof under uplift", {.Span = 4, .Loads = {{'U', duDead, 0.4}, {'U', duQW, -1.2}}}},
      {"C24 beam, 1 m cantilever loaded",
       {.Span = 3,
        .Loads = {{'R', duDead, 0.5, 0, None, 4}, {'P', duQA, 1.2, 4}},
        .Width = 75,
        .Depth = 200}},
  };
}

TTimberMember WithEdges(const TTimberMember& m, const std::string& Top, const std::string& Bottom) {
  return Changed(m, [Top, Bottom](TTimberMember& r) {
    r.LTBLength = 0;
    r.More = [Before = r.More, Top, Bottom](TBeamTimberData& t) {
      if (Before) Before(t);
      t.LTBLengthXP = Top;
      t.LTBLengthBottomXP = Bottom;
    };
  });
}

}  // namespace

// A less restrictive restraint input never raises a buckling resistance: a
// longer length for either edge, a blank length for the bottom edge.
TEST_F(TimberProperties, ALessRestrictiveRestraintNeverReadsBetter) {
  props::TTable<TTimberMember> given;
  for (const auto& c : RestraintTable()) given.push_back({c.Name, WithEdges(c.Member, "", "1")});
  props::NeverBetter<TTimberMember>("the bottom edge's length left blank", given, Run(),
                                    [](const TTimberMember& m) { return WithEdges(m, "", ""); });
  props::NeverBetterAlong<TTimberMember>(
      "a longer bottom edge length", given, Run(),
      [](const TTimberMember& m, double L) { return WithEdges(m, "", beamprops::Num(L)); }, {0, 1, 2, 3, 4});
  props::NeverBetterAlong<TTimberMember>(
      "a longer top edge length", given, Run(),
      [](const TTimberMember& m, double L) { return WithEdges(m, beamprops::Num(L), "1"); }, {0, 1, 2, 3, 4});
}

namespace {

// Every check of a timber beam, not only the one that governs: bending with
// k_crit, shear, the span's final deflection, a flitch plate's bending, the
// timber over each bearing plate, the actions under uplift and the reactions
// it hands on.
class TimberEveryCheck : public TimberProperties {
protected:
  static props::TOutcome ChecksOf(TBeam* b) {
    props::TOutcome o = OutcomeOf(b);
    TFlitchBeam* d = Design(b);
    auto ratio = [&o](const std::string& Name, double Action, double Resistance) {
      if (Resistance > 0) o.Checks.push_back({Name, std::fabs(Action) / Resistance});
    };
    ratio("bending", d->SigmaMyd, d->KcritValue * d->Fmyd);
    // Each edge's own check, the governing one's stress and strength scaled
    // to its moment, k_mod and k_crit: the sheet's verdict line of the other
    // edge shows these with its numbers masked.
    if (!d->IsFlitched && d->BendBM > 0 && d->KmodBend > 0)
      for (int e = 0; e < 2; ++e) {
        const TFlitchBeam::TEdgeAction& a = d->EdgeWorst[e];
        if (a.Set)
          ratio(e == 0 ? "bending, top edge" : "bending, bottom edge", d->SigmaMyd * a.M / d->BendBM,
                d->Fmyd * a.Kmod / d->KmodBend * a.Kcrit);
      }
    ratio("shear", d->TauVd, d->Fvd);
    if (b->GetSpan() > 0) ratio("span deflection", d->DefFin, d->SpanDefLimit);
    if (d->IsFlitched) ratio("flitch plate bending", d->PlateFbc, 275);
    o.Checks.push_back({"design moment", std::fabs(d->MaxBM)});
    o.Checks.push_back({"design shear", std::fabs(d->MaxSF)});
    if (d->Uplift.Lifts) {
      // The uplift line states them; each check above takes its own action.
      o.Checks.push_back({"moment under uplift", std::fabs(d->Uplift.M), true});
      o.Checks.push_back({"shear under uplift", std::fabs(d->Uplift.V), true});
    }
    beamprops::AddReactionChecks(b, o);
    const TBearings& br = d->Bearings;
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      if (br.Data.BTyp[i] != btypPlate) continue;
      const std::string at = " R" + std::to_string(n);
      // Like bearings are worked out once, at R1.
      const auto worked = br.AreTheSame() ? std::size_t{1} : i;
      // Against the strength of the class that governs the bearing.
      const int g = br.GoverningClass[worked];
      const double fc90d = g >= 0 ? br.Classes[static_cast<std::size_t>(g)].Fc90d : d->Fc90d();
      ratio("timber bearing" + at, br.Data.TimStressAct[worked], fc90d * d->Kc90(n));
      o.Checks.push_back({"bearing load" + at, br.GreatestLoad[i]});
    }
    return o;
  }

  props::TRun<TTimberMember> CheckRun() {
    return [this](const TTimberMember& m) { return ChecksOf(Make(m)); };
  }

  // A joist, a beam on plates, a glulam beam, flitch beams (one under wind),
  // a point load over a support and beams with cantilevers: one each side,
  // one beyond R2 that the span's permanent load lifts, and one beyond R1
  // that wind lifts; and beams that sit where a tiny load makes the span hog
  // past the cantilever's root, or the cantilever sag (AtTheLift).
  static props::TTable<TTimberMember> Family() {
    props::TTable<TTimberMember> r = Ordinary();
    for (auto& c : AtTheLift()) r.push_back(std::move(c));
    return r;
  }

  // Each threshold with members 0.0004 kN/m or kN short of it, at it and past
  // it: a tiny load of 0.001 crosses it either way.
  //
  // The span lifted past the root: span 4 m, G 2 kN/m on a 1 m cantilever
  // beyond R2, a variable load w lifting the span. The root hogs 1.35 x 2 x
  // 1^2/2 = 1.35 kNm in 6.10 and 6.10a. The span's moment under the lift,
  // -gamma_G M x/4 - gamma_Q w x(4 - x)/2 (M = 1 kNm), hogs more than at R2
  // once it turns inside the span:
  // - 6.10: its slope at R2, -1.35/4 + 1.5 x 2w, passes nought at w = 0.1125;
  // - 6.10a/b, wind (psi_0 = 0.5): 6.10a turns only past w = 0.3375/(0.75 x
  //   2) = 0.225, and 6.10b (xi gamma_G = 1.24875, gamma_Q = 1.5) first: its
  //   peak b(2 + a/2b)^2, a = 1.24875/4, b = 0.75w, reaches 1.35 where 4b^2 +
  //   (2a - 1.35)b + a^2/4 = 0, b = 0.136918 (the root with x below 4 m),
  //   w = 0.182557;
  // - 6.10a/b, imposed (psi_0 = 0.7): 6.10a's slope at R2, -0.3375 + 1.05 x
  //   2w, passes nought at w = 0.160714, below 6.10b's 0.182557.
  // The same on a flitch beam of two 47 x 225 with a 10 x 200 plate (6.10).
  // The cantilever sagging: G 1.5 kN at its tip, wind P lifting the tip;
  // 1.5P - 1.0 x 1.5 passes nought at P = 1.0 in 6.10 and 6.10b alike.
  static props::TTable<TTimberMember> AtTheLift() {
    props::TTable<TTimberMember> r;
    auto spanLift = [&r](const std::string& Name, TLoadDur Dur, double W) {
      for (const auto& [side, dw] :
           {std::pair<const char*, double>{"short of", -4e-4}, {"at", 0}, {"past", 4e-4}})
        r.push_back({std::string("C24 beam, ") + Name + " " + side + " hogging the span past the root",
                     {.Span = 4,
                      .Loads = {{'R', duDead, 2, 4, None, 5}, {'R', Dur, -(W + dw), 0, None, 4}},
                      .Width = 63,
                      .Depth = 225}});
    };
    spanLift("wind (6.10)", duQW, 0.1125);
    spanLift("wind (6.10a/b)", duQW, 0.182557);
    spanLift("imposed lift (6.10a/b)", duQA, 0.160714);
    // The span's sagging governing, its hogging checked on the other edge: G
    // 1 kN/m and QA 3 kN/m on the span too, G at 1.0 against the lift; the
    // slope at R2, -0.3375 - 2(1 - 1.5w), passes nought at w = 0.779167 (6.10).
    const std::size_t sagging = r.size();
    spanLift("wind (6.10)", duQW, 0.779167);
    for (std::size_t i = sagging; i < r.size(); ++i) {
      r[i].Name = "C24 beam sagging most" + r[i].Name.substr(std::string("C24 beam").size());
      r[i].Member.Loads.push_back({'R', duDead, 1, 0, None, 4});
      r[i].Member.Loads.push_back({'R', duQA, 3, 0, None, 4});
    }
    // The same with the cantilever's hogging from wind on it (QW 2 kN/m) and
    // no permanent load there: the root's 1.5 x 2 x 1^2/2 = 1.5 kNm and the
    // lift that passes it are of one class, whose k_mod (0.9) is the bottom
    // edge's. The slope at R2, -1.5/4 - 2(1 - 1.5w), passes nought at w =
    // 0.791667, in 6.10b (G at 1.0, wind at 1.5) as in 6.10.
    const std::size_t windy = r.size();
    spanLift("wind", duQW, 0.791667);
    for (std::size_t i = windy; i < r.size(); ++i) {
      r[i].Name =
          "C24 beam sagging most, wind on its cantilever" + r[i].Name.substr(std::string("C24 beam").size());
      r[i].Member.Loads[0] = {'R', duQW, 2, 4, None, 5};
      r[i].Member.Loads.push_back({'R', duDead, 1, 0, None, 4});
      r[i].Member.Loads.push_back({'R', duQA, 3, 0, None, 4});
    }
    // The plate of a flitch beam takes the uplift line's actions too.
    const std::size_t plain = r.size();
    spanLift("wind (6.10)", duQW, 0.1125);
    for (std::size_t i = plain; i < r.size(); ++i) {
      r[i].Name = "flitch beam" + r[i].Name.substr(std::string("C24 beam").size());
      r[i].Member.Width = 47;
      r[i].Member.Timbers = 2;
      r[i].Member.PlateThk = 10;
      r[i].Member.PlateDepth = 200;
    }
    for (const auto& [side, dp] :
         {std::pair<const char*, double>{"short of", -4e-4}, {"at", 0}, {"past", 4e-4}})
      r.push_back({std::string("C24 beam, wind at the tip ") + side + " sagging the cantilever",
                   {.Span = 4,
                    .Loads = {{'R', duDead, 1, 0, None, 4}, {'P', duDead, 1.5, 5}, {'P', duQW, -(1 + dp), 5}},
                    .Width = 63,
                    .Depth = 225}});
    return r;
  }

  static props::TTable<TTimberMember> Ordinary() {
    return {
        {"C24 joist",
         {.Span = 4,
          .Loads = {{'U', duDead, 0.35}, {'U', duQA, 0.8}},
          .Width = 47,
          .Depth = 200,
          .LoadSharing = true}},
        // The beam on plates, the glulam beam and the flitch beam of the table.
        Table()[2],
        Table()[3],
        Table()[4],
        {"C24 beam, cantilevers both sides",
         {.Span = 4,
          .Loads = {{'R', duDead, 0.5, -0.6, None, 4.8}, {'R', duQA, 1.5, 0, None, 4}, {'P', duQS, 0.8, 4.8}},
          .Width = 63,
          .Depth = 225}},
        {"C24 joist, its span's permanent load lifting the cantilever",
         {.Span = 4,
          .Loads = {{'R', duDead, 2, 0, None, 4}, {'R', duQS, 3, 4, None, 5.5}},
          .Width = 75,
          .Depth = 225}},
        // The same with no snow on the cantilever (a trace of permanent load
        // keeps it): G turns R2 by gL^3/24EI = 2 x 4^3/(24 x 783.1) = 0.006811
        // rad, EI = 11,000 x 75 x 225^3/12 N mm2; the tip rises 0.006811 x 1500
        // = 10.22 mm, u_fin = 10.22 x (1 + 0.6) = 16.35 mm past L/125 = 12.0
        // mm: it fails, and snow on the cantilever never makes it pass.
        {"C24 joist, its span's permanent load lifting the cantilever, no snow",
         {.Span = 4,
          .Loads = {{'R', duDead, 2, 0, None, 4}, {'R', duDead, 0.001, 4, None, 5.5}},
          .Width = 75,
          .Depth = 225}},
        {"C24 beam, wind lifting its left cantilever",
         {.Span = 7,
          .Loads = {{'R', duDead, 1.5, -1.8, None, 7}, {'R', duQW, -7.4, -0.05, None, 2.2}},
          .Width = 75,
          .Depth = 300}},
        // A point load over a support goes straight into it: over R2 as over R1.
        {"C24 beam, snow over R2",
         {.Span = 2.7, .Loads = {{'U', duDead, 1.5}, {'P', duQS, 3, 2.7}}, .Width = 63, .Depth = 200}},
        {"flitch beam under wind",
         {.Span = 3.6,
          .Loads = {{'U', duDead, 0.5}, {'U', duQW, -2.5}},
          .Width = 47,
          .Depth = 200,
          .Timbers = 2,
          .PlateThk = 10,
          .PlateDepth = 175}},
    };
  }
};

TTimberMember TimberEndForEnd(const TTimberMember& m) {
  return Changed(m, [](TTimberMember& r) { r.Loads = beamprops::EndForEnd(r.Loads, r.Span); });
}

}  // namespace

// A load of 0.001 kN or kN/m of any category and sign, anywhere, changes every
// check, reaction and deflection a little and switches no check on or off.
// k_c,90 above 1 needs every point load at least 2h from the bearing (EN
// 1995-1-1 6.1.5(4)), however small it is: a tiny one there takes the
// enhancement away as a large one does, so those few are left out here
// (the rule has its own tests).
TEST_F(TimberEveryCheck, ATinyLoadChangesEveryCheckALittle) {
  const auto tiny = [](const TTimberMember& m) {
    std::vector<props::TNamedChange<TTimberMember>> r;
    const double near = 2 * m.Depth / 1000;
    for (const auto& [name, load] : beamprops::TinyLoads(m.Span, m.Loads)) {
      const bool byPlate = m.PlateWidth > 0 && load.Typ == 'P' &&
                           (std::fabs(load.From) < near || std::fabs(load.From - m.Span) < near);
      if (byPlate) continue;
      r.push_back({name, [load](const TTimberMember& x) {
                     TTimberMember c = x;
                     c.Loads.push_back(load);
                     return c;
                   }});
    }
    return r;
  };
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::TinyActionsChangeLittle<TTimberMember>(
        eq == ueq610 ? "a tiny load (6.10)" : "a tiny load (6.10a/b)", Family(), CheckRun(), tiny);
  }
  ProjectInfo.UseEq = ueq610;
}

// A variable action that relieves where it acts never lowers any check.
TEST_F(TimberEveryCheck, ARelievingVariableActionNeverLowersACheck) {
  beamprops::ARelievingVariableActionNeverHelps<TTimberMember>(Family(), CheckRun(), 3);
}

TEST_F(TimberEveryCheck, TheMirrorMakesTheSameChecks) {
  beamprops::TheMirrorReadsTheSame<TTimberMember>(Family(), CheckRun(), TimberEndForEnd);
}

// More restraint never lowers a buckling resistance: an edge's lateral
// buckling length given shorter, or given where it was left free.
TEST_F(TimberEveryCheck, MoreRestraintNeverReadsWeaker) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::TTable<TTimberMember> held;
    for (const auto& c : RestraintTable())
      held.push_back({c.Name + ", edges held over 1 m", WithEdges(c.Member, "1", "1")});
    for (const auto& c : Family())
      held.push_back({c.Name + ", edges held over 1 m", WithEdges(c.Member, "1", "1")});
    props::NoCheckReadsLower<TTimberMember>("the top edge held over 2.5 m", held, CheckRun(),
                                            [](const TTimberMember& m) { return WithEdges(m, "2.5", "1"); });
    props::NoCheckReadsLower<TTimberMember>("the bottom edge held over 2.5 m", held, CheckRun(),
                                            [](const TTimberMember& m) { return WithEdges(m, "1", "2.5"); });
    props::NoCheckReadsLower<TTimberMember>("the bottom edge left free", held, CheckRun(),
                                            [](const TTimberMember& m) { return WithEdges(m, "1", ""); });
  }
  ProjectInfo.UseEq = ueq610;
}
