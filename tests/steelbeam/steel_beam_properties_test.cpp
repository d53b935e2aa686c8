// The engineer's invariants over a table of ordinary steel beams, each run
// through the beam item as the editor leaves it (its loads, its design's
// record, its bearings and openings) and worked out as the program does.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../beam/beam_property_support.h"
#include "steelbeam/web_opening.h"
#include "steelbeam/web_opening_part.h"
#include "steelbeam_test_support.h"
#include "support/property_harness.h"

using namespace steeltest;
using beamprops::None;
using beamprops::TLoad;
using beamprops::TUnit;

namespace {

struct TOpeningIn {
  THShape Shape = hsRect;
  int Len = 0, Ht = 0;  // mm
  double x1 = 0;        // m from R1
  // Stiffeners on each side (0: unstiffened), as the user chose them.
  int Stiffeners = 0;
  std::string VPos = "=";     // top of the opening below the top of the beam, mm
  bool Construction = false;  // stated to be a construction stage analysis
};

struct TSteelMember {
  double Span = 6;
  std::vector<TLoad> Loads = {};
  std::string Section = "";
  TStlGrade Grade = S275;
  int Secs = 1;
  TRestraintConditions Rest = srcFull;
  std::vector<double> RestAt = {};       // m from R1
  std::vector<TBeamLoadRec> Typed = {};  // loads as typed, after those above
  double UserEffL = 0;                   // factor of L, srcUser
  double CantEffL = 0;                   // factor of the cantilever length; 0: held
  bool Destab = false;
  int SBL = 50;  // stiff bearing length at each end, mm
  bool AutoOW = false;
  TUnit Unit = TUnit::Own;
  std::vector<TOpeningIn> Openings = {};
  // Bearings at R1 and R2 (btypNone: none): width along the beam and the
  // length given (mm), masonry design strength (N/mm2, 0: from the unit) and
  // the additional loads on the bearing (kN, unfactored; empty: none).
  unsigned char Bearing = btypNone;
  int BearWid = 100, BearLen = 0, BearHt = 0;
  double Masonry = 0.7;
  double UnitStrength = 0;  // a clay brick's strength when the masonry is worked out
  std::string AddDead = "", AddLive = "";
  // Loads of a 4 m beam made first (item 1, a 254 UB) whose reactions the
  // additional loads may bring forward ("#1R1"); empty: none.
  std::vector<TLoad> Source = {};
  // Anything else the editor or a file may set on the record.
  std::function<void(TBeamSteelData&)> More = {};
};

class SteelProperties : public SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    RegisterWebOpeningsDesign();
    RegisterWebOpeningQueries(main);
  }
  void TearDown() override {
    UnregisterWebOpeningsDesign();
    ResetDefaultBearings();
    SteelFixture::TearDown();
  }

  // The member as the editor leaves it, worked out: a fresh project of its own.
  // Fresh: in a project of its own; otherwise after the items made before.
  TBeam* Make(const TSteelMember& m, bool Fresh = true) {
    if (Fresh) {
      ResetItemListState();
      RecreateDefaultBeamSteelData();
      ResetDefaultBearings();
    }
    TBeam* b = AddBeam(static_cast<float>(m.Span), "Test", {}, whStlBeam);
    for (const TLoad& l : m.Loads) b->Loads().AddLoad(beamprops::RecOf(l, m.Unit));
    for (const TBeamLoadRec& r : m.Typed) b->Loads().AddLoad(r);
    b->SetAutoOW(m.AutoOW);
    TStlBeam* d = Design(b);
    d->Data.SSort = soCheck;
    d->Data.StlGrade = m.Grade;
    d->Data.SetNoOfSecs(m.Secs);
    d->Data.RestCond = m.Rest;
    d->Data.Exposure = BFOmit;
    d->Data.FlagIf = 0;
    d->Data.Destab = m.Destab;
    d->Data.SpanMaxDefXP = "L/360";
    d->Data.CantR1MaxDefXP = d->Data.CantR2MaxDefXP = "L/180";
    d->Data.WebCheckR1 = d->Data.WebCheckR2 = true;
    d->Data.SBL[1] = d->Data.SBL[2] = m.SBL;
    for (std::string& x : d->Data.RestXP) x.clear();
    for (std::size_t i = 0; i < m.RestAt.size(); ++i)
      d->Data.RestXP[i + 1] = beamprops::Metres(m.RestAt[i], m.Unit);
    d->Data.UserEffLXP = m.UserEffL != 0 ? beamprops::Num(m.UserEffL) + "L" : "";
    d->Data.CantR1EffLXP = d->Data.CantR2EffLXP = m.CantEffL > 0 ? beamprops::Num(m.CantEffL) + "L" : "0";
    if (!m.Section.empty()) {
      EXPECT_TRUE(d->SetStlSecName(m.Section)) << m.Section;
    }
    if (m.More) m.More(d->Data);
    for (const TOpeningIn& o : m.Openings) {
      auto* h = static_cast<THole*>(OpeningsOf(b->Id(), true)->AddHole());
      h->PosData->Shape = o.Shape;
      h->PosData->Len = o.Len;
      h->PosData->Ht = o.Ht;
      h->PosData->x1 = static_cast<float>(o.x1);
      h->PosData->VPosXP = o.VPos;
      h->PosData->UseDefStiffDims = true;
      h->PosData->DefStiffCount = o.Stiffeners;
      h->PosData->DefStiffThk = 10;
      h->PosData->DefStiffWid = 60;
      h->PosData->ConstructionStage = o.Construction;
    }
    if (m.Bearing != btypNone) {
      TBearingData& bd = d->Bearings.Data;
      for (int n : {1, 2}) {
        const auto i = static_cast<std::size_t>(n);
        bd.BTyp[i] = m.Bearing;
        bd.BearWid[i] = m.BearWid;
        bd.BearLen[i] = m.BearLen;
        bd.BearHt[i] = m.BearHt;
        bd.MasonryStress[i] = static_cast<float>(m.Masonry);
        bd.MasData[i].UnitType = m.UnitStrength > 0 ? utClayBrick : utNone;
        bd.MasData[i].CompStress = static_cast<float>(m.UnitStrength);
        bd.MasData[i].MortarType = mtM4;
        bd.IncAddLoad[i] = !m.AddDead.empty() || !m.AddLive.empty();
        bd.AddLoadDesc[i] = "Wall over";
        bd.AddLoadDeadXP[i] = m.AddDead;
        bd.AddLoadLiveXP[i] = m.AddLive;
      }
      bd.Details[1].Add("Built into masonry");
      bd.Details[2].Add("Built into masonry");
    }
    Recalc(b);
    return b;
  }

  // A bearing is sized: what it reads is the length (and a plate's
  // thickness) the load needs, over what the member was given.
  static props::TOutcome BearingOutcomeOf(TBeam* b, const TSteelMember& m) {
    props::TOutcome o = OutcomeOf(b);
    const TBearings& br = Design(b)->Bearings;
    o.Utilisation = 0;
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      o.Utilisation = std::max(o.Utilisation, br.Data.ReqdLen[i] / static_cast<double>(m.BearLen));
      if (m.Bearing == btypPlate)
        o.Utilisation = std::max(o.Utilisation, br.Data.ReqdThk[i] / static_cast<double>(m.BearHt));
    }
    if (!br.OK()) o.Refused = o.Fails = true;
    return o;
  }

  // The span's design shear against V_pl,Rd.
  props::TOutcome ShearOutcome(const TSteelMember& m) {
    TBeam* b = Make(m);
    props::TOutcome o = OutcomeOf(b);
    o.Utilisation = std::fabs(b->Loads().SpanMaxSF(loMax).LdValue) / Design(b)->VcRd;
    return o;
  }

  props::TRun<TSteelMember> BearingRun() {
    return [this](const TSteelMember& m) {
      if (m.Source.empty()) return BearingOutcomeOf(Make(m), m);
      Make({.Span = 4, .Loads = m.Source, .Section = "254x146x31 UB"});
      return BearingOutcomeOf(Make(m, false), m);
    };
  }

  // The web post to the next opening: its shear, its bending and its
  // buckling, where they are checked.
  template <class F>
  static void PostRatios(const TOpeningWork& w, F&& ratio) {
    if (w.PostNext == 0) return;
    ratio(w.Vwp, w.VwpRd);
    if (w.PostBending) ratio(w.Mwp, w.MwpRd);
    if (w.PostBuckling) ratio(w.Vwp, w.NbRd);
  }

  static props::TOutcome OutcomeOf(TBeam* b) {
    props::TOutcome o;
    TStlBeam* d = Design(b);
    o.Utilisation = d->GoverningUtil / 100;
    // The table's span limit is L/360.
    if (b->GetSpan() > 0) {
      o.Utilisation = std::max(o.Utilisation, std::fabs(d->SpanLLDef) / (b->GetSpan() * 1000 / 360));
      o.Utilisation = std::max(o.Utilisation, d->UpliftDef / (b->GetSpan() * 1000 / 360));
    }
    o.Fails = d->MemberFails();
    o.Refused = d->FailModes.Contains(fmCannotHandle) || d->FailModes.Contains(fmNoSection) ||
                d->FailModes.Contains(fmSlenderSection);
    o.Reason = d->MemberFails() ? d->FailMsg(0) : d->GoverningName;
    if (TJxHoleList* holes = OpeningsOf(b->Id())) {
      holes->CalcLines(true);
      for (int i = 0; i < holes->Count(); ++i) {
        TBaseHole* h = holes->GetHole(i);
        const TOpeningWork& w = h->W;
        auto ratio = [&o](double a, double r) {
          if (r > 0) o.Utilisation = std::max(o.Utilisation, std::fabs(a) / r);
        };
        ratio(w.NEd, std::min(w.NRdt, w.NRdb));
        ratio(w.VEdt, w.VRdt);
        ratio(w.VEdb, w.VRdb);
        ratio(h->VierendeelMoment(), h->VierendeelResistance());
        PostRatios(w, ratio);
        if (!h->FaiLModes.Empty()) {
          o.Fails = true;
          o.Reason += " opening " + std::to_string(i + 1) + ": " + holes->FailMsg(i);
        }
        if (h->FaiLModes.Contains(fmCannotHandle)) o.Refused = true;
      }
    }
    o.Sheet = beamprops::SheetOf(b);
    return o;
  }

  props::TRun<TSteelMember> Run() {
    return [this](const TSteelMember& m) { return OutcomeOf(Make(m)); };
  }

  // What the openings read: the largest ratio of their checks, and whether
  // any of them fails.
  static props::TOutcome OpeningOutcomeOf(TBeam* b) {
    props::TOutcome o = OutcomeOf(b);
    o.Utilisation = 0;
    o.Fails = false;
    if (TJxHoleList* holes = OpeningsOf(b->Id())) {
      for (int i = 0; i < holes->Count(); ++i) {
        TBaseHole* h = holes->GetHole(i);
        const TOpeningWork& w = h->W;
        auto ratio = [&o](double a, double r) {
          if (r > 0) o.Utilisation = std::max(o.Utilisation, std::fabs(a) / r);
        };
        ratio(w.NEd, std::min(w.NRdt, w.NRdb));
        ratio(w.VEdt, w.VRdt);
        ratio(w.VEdb, w.VRdb);
        ratio(h->VierendeelMoment(), h->VierendeelResistance());
        PostRatios(w, ratio);
        if (!h->FaiLModes.Empty()) o.Fails = true;
      }
    }
    return o;
  }

  props::TRun<TSteelMember> OpeningRun() {
    return [this](const TSteelMember& m) { return OpeningOutcomeOf(Make(m)); };
  }

  // UB 457x191x67 and 305x165x40, SHS and a cantilever, near their verdicts.
  // Left out, each by a rule of the design that is meant to break a property:
  // - a stiff bearing length left at nought is sized by the web check (the
  //   least that carries the reaction): more load may read a lower web
  //   utilisation at the longer length it asks for, so every member here is
  //   given one;
  // - stiffeners the program chooses for an opening are sized to the load in
  //   the same way, so every opening here has the stiffening the user chose;
  // - brittle fracture (PD 6695-1-10) allows thinner flanges more: a heavier
  //   section of the same serial size may need a tougher sub-grade, so it is
  //   not asked for here (a weaker part).
  static props::TTable<TSteelMember> Table() {
    const TLoad g10{'U', duDead, 10};
    return {
        {"restrained 457 UB, web bearing near its limit",
         {.Span = 6, .Loads = {g10, {'U', duQA, 42}}, .Section = "457x191x67 UB"}},
        {"restrained 457 UB, failing",
         {.Span = 6, .Loads = {g10, {'U', duQA, 46}}, .Section = "457x191x67 UB"}},
        {"unrestrained 305 UB in bending",
         {.Span = 6,
          .Loads = {{'U', duDead, 6.5}, {'U', duQA, 6.5}},
          .Section = "305x165x40 UB",
          .Rest = srcNone}},
        {"unrestrained 305 UB, failing",
         {.Span = 6,
          .Loads = {{'U', duDead, 6.5}, {'U', duQA, 7.5}},
          .Section = "305x165x40 UB",
          .Rest = srcNone}},
        {"305 UB S355 held at thirds, point load",
         {.Span = 6,
          .Loads = {{'U', duDead, 5}, {'P', duQA, 72, 3}},
          .Section = "305x165x40 UB",
          .Grade = S355,
          .Rest = srcSome,
          .RestAt = {2, 4}}},
        {"cantilever beam, variable load at the tip",
         {.Span = 4,
          .Loads = {{'R', duDead, 4, 0, None, 5.5}, {'P', duQA, 15, 5.5}},
          .Section = "254x146x31 UB"}},
        {"SHS over 4 m",
         {.Span = 4,
          .Loads = {{'U', duDead, 6}, {'U', duQA, 8}},
          .Section = "150x150x8.0 SHS",
          .Grade = S355}},
        {"457 UB with a web opening",
         {.Span = 8,
          .Loads = {{'U', duDead, 10}, {'U', duQA, 10}},
          .Section = "457x191x67 UB",
          .Openings = {{hsRect, 300, 200, 1.8}}}},
        {"457 UB with a web opening, failing",
         {.Span = 8,
          .Loads = {{'U', duDead, 13}, {'U', duQA, 13}},
          .Section = "457x191x67 UB",
          .Openings = {{hsRect, 300, 200, 1.8}}}},
    };
  }
};

}  // namespace

namespace {

TSteelMember WithLoads(const TSteelMember& m, const std::vector<TLoad>& Loads) {
  TSteelMember r = m;
  r.Loads = Loads;
  return r;
}

// The heavier section of the same serial size.
std::string Heavier(const std::string& Section) {
  static const std::pair<const char*, const char*> next[] = {{"457x191x67 UB", "457x191x82 UB"},
                                                             {"305x165x40 UB", "305x165x54 UB"},
                                                             {"254x146x31 UB", "254x146x43 UB"},
                                                             {"150x150x8.0 SHS", "150x150x10.0 SHS"}};
  for (const auto& [a, b] : next)
    if (Section == a) return b;
  return Section;
}

}  // namespace

TEST_F(SteelProperties, TheTableHoldsBothVerdicts) { props::BothVerdicts<TSteelMember>(Table(), Run()); }

TEST_F(SteelProperties, MoreLoadNeverReadsAsLess) {
  // Under 6.10, and under the less favourable of 6.10a and 6.10b.
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    for (double f : {1.5, 3.0})
      props::NeverBetter<TSteelMember>(
          "loads x" + beamprops::Num(f) + (eq == ueq610 ? " (6.10)" : " (6.10a/b)"), Table(), Run(),
          [f](const TSteelMember& m) { return WithLoads(m, beamprops::Scaled(m.Loads, f)); });
  }
}

TEST_F(SteelProperties, AFavourableVariableActionNeverHelps) {
  // Uplift over the whole span.
  props::NeverBetter<TSteelMember>("variable uplift", Table(), Run(), [](const TSteelMember& m) {
    std::vector<TLoad> l = m.Loads;
    l.push_back({'U', duQA, -6});
    return WithLoads(m, l);
  });
  // A variable load at the tip of a cantilever relieves the span; on the back
  // span it relieves the cantilever's uplift at R1.
  const props::TTable<TSteelMember> cantilevers = {
      {"span governs, cantilever beyond R2",
       {.Span = 6,
        .Loads = {{'R', duDead, 8, 0, None, 7}, {'R', duQA, 12, 0, None, 6}},
        .Section = "305x165x40 UB"}},
      {"cantilever governs", Table()[5].Member}};
  props::NeverBetter<TSteelMember>("variable load on the cantilever", cantilevers, Run(),
                                   [](const TSteelMember& m) {
                                     std::vector<TLoad> l = m.Loads;
                                     l.push_back({'P', duQB, 20, m.Span + 0.9});
                                     return WithLoads(m, l);
                                   });
  props::NeverBetter<TSteelMember>("variable load on the back span", cantilevers, Run(),
                                   [](const TSteelMember& m) {
                                     std::vector<TLoad> l = m.Loads;
                                     l.push_back({'R', duQB, 10, 0, None, m.Span});
                                     return WithLoads(m, l);
                                   });
}

TEST_F(SteelProperties, ALiftOnACantileverNeverReducesTheSpansSagging) {
  // Wind lifting the cantilever relieves its root's hogging and adds to the
  // span's sagging: the span takes the lift at gamma_Q from the envelope.
  const props::TTable<TSteelMember> cantilevers = {
      {"span governs, cantilever beyond R2",
       {.Span = 6,
        .Loads = {{'R', duDead, 8, 0, None, 7}, {'R', duQA, 12, 0, None, 6}},
        .Section = "305x165x40 UB"}},
      {"span governs, cantilevers both sides",
       {.Span = 6,
        .Loads = {{'R', duDead, 8, -0.8, None, 7}, {'R', duQA, 12, 0, None, 6}},
        .Section = "305x165x40 UB"}},
      {"cantilever governs", Table()[5].Member}};
  auto liftedBy = [](const TSteelMember& m, double f) {
    std::vector<TLoad> l = m.Loads;
    l.push_back({'P', duQW, -20 * f, m.Span + 0.9});
    if (m.Loads[0].From < 0) l.push_back({'P', duQW, -10 * f, -0.7});
    return WithLoads(m, l);
  };
  props::ALiftOnACantileverAddsToTheSpan<TSteelMember>(cantilevers, Run(), liftedBy, {}, 2, 1.05);
}

TEST_F(SteelProperties, ALiftOnTheSpanNeverReducesItsShearBesideACantilever) {
  // Wind lifting the span beside a cantilever adds to its shear on the side
  // where the wind's shear has the loads' sign: read as the span's design
  // shear against V_pl,Rd.
  const props::TTable<TSteelMember> members = {
      {"cantilever beyond R2",
       {.Span = 6,
        .Loads = {{'R', duDead, 8, 0, None, 7}, {'R', duQA, 12, 6, None, 7}},
        .Section = "305x165x40 UB"}},
      {"cantilevers both sides",
       {.Span = 6,
        .Loads = {{'R', duDead, 8, -0.8, None, 7}, {'R', duQA, 12, 6, None, 7}},
        .Section = "305x165x40 UB"}},
      {"imposed on the span governs",
       {.Span = 6,
        .Loads = {{'R', duDead, 4, 0, None, 7}, {'R', duQA, 20, 0, None, 6}},
        .Section = "305x165x40 UB"}}};
  auto liftedBy = [](const TSteelMember& m, double f) {
    std::vector<TLoad> l = m.Loads;
    l.push_back({'R', duQW, -15 * f, 0, None, m.Span});
    return WithLoads(m, l);
  };
  auto shearOf = [this](const TSteelMember& m) { return ShearOutcome(m); };
  props::ALiftOnTheSpanAddsToItsShear<TSteelMember>(members, shearOf, liftedBy, 2, 1.05);
}

TEST_F(SteelProperties, ALiftOnPartOfASpanAloneNeverReducesItsShear) {
  // Wind lifting the right half of a span with no cantilever adds to the
  // shear just right of mid-span, where its shear (-wL/8 at gamma_Q = 1.5)
  // has the sign of a load there: read as the span's design shear against
  // V_pl,Rd. 6.10, wind -10 kN/m on the right half, 1.5 x 10 x L/8:
  //   8 m, G 100 kN at 4 m, QA 1 kN/m on 0-4 m: just right of 4 m -67.5 -
  //   1.5 - 15 = -84.0 kN against 67.5 + 4.5 = 72.0 at R1 (17 % more);
  //   6 m, G 2 kN/m, QA 60 kN at 3 m: just right of 3 m 0 - 45 - 11.25 =
  //   -56.25 kN against 8.1 + 45 = 53.1 at R1 (6 % more);
  //   6 m, G 4 kN/m and QA 20 kN/m throughout: the wind's -11.25 kN at
  //   mid-span stays below 16.2 + 90 = 106.2 kN at R1.
  const props::TTable<TSteelMember> members = {
      {"a wall at mid-span",
       {.Span = 8, .Loads = {{'P', duDead, 100, 4}, {'R', duQA, 1, 0, None, 4}}, .Section = "457x191x67 UB"}},
      {"an imposed point load at mid-span",
       {.Span = 6, .Loads = {{'U', duDead, 2}, {'P', duQA, 60, 3}}, .Section = "457x191x67 UB"}},
      {"imposed throughout governs",
       {.Span = 6, .Loads = {{'U', duDead, 4}, {'U', duQA, 20}}, .Section = "457x191x67 UB"}}};
  auto liftedBy = [](const TSteelMember& m, double f) {
    std::vector<TLoad> l = m.Loads;
    l.push_back({'R', duQW, -10 * f, m.Span / 2, None, m.Span});
    return WithLoads(m, l);
  };
  auto shearOf = [this](const TSteelMember& m) { return ShearOutcome(m); };
  props::ALiftOnTheSpanAddsToItsShear<TSteelMember>(
      members, shearOf, liftedBy, 2, 1.05,
      [](const TSteelMember& m) { return WithLoads(m, beamprops::EndForEnd(m.Loads, m.Span)); });
}

TEST_F(SteelProperties, LongerNeverReadsAsStronger) {
  props::NeverBetterAlong<TSteelMember>("longer span", Table(), Run(),
                                        [](const TSteelMember& m, double f) {
                                          TSteelMember r = WithLoads(m, beamprops::Stretched(m.Loads, f));
                                          r.Span = m.Span * f;
                                          for (double& x : r.RestAt) x *= f;
                                          for (TOpeningIn& o : r.Openings) o.x1 *= f;
                                          return r;
                                        },
                                        {1, 1.1, 1.25});
  const props::TTable<TSteelMember> unrestrained = {{"305 UB", Table()[2].Member},
                                                    {"305 UB failing", Table()[3].Member}};
  props::NeverBetterAlong<TSteelMember>("longer effective length", unrestrained, Run(),
                                        [](const TSteelMember& m, double k) {
                                          TSteelMember r = m;
                                          r.Rest = srcUser;
                                          r.UserEffL = k;
                                          return r;
                                        },
                                        {0.7, 1.0, 1.2, 1.5});
  const props::TTable<TSteelMember> cantilever = {{"cantilever", Table()[5].Member}};
  props::NeverBetterAlong<TSteelMember>("longer cantilever effective length", cantilever, Run(),
                                        [](const TSteelMember& m, double k) {
                                          TSteelMember r = m;
                                          r.Rest = srcNone;
                                          r.CantEffL = k;
                                          return r;
                                        },
                                        {0.8, 1.0, 2.0, 3.0});
}

TEST_F(SteelProperties, ALengthMeansTheUnitTypedWithIt) {
  beamprops::SameInEveryUnit<TSteelMember>(Table(), Run(), [](const TSteelMember& m, TUnit u) {
    TSteelMember r = m;
    r.Unit = u;
    return r;
  });
}

TEST_F(SteelProperties, SavedAndReadBackGivesTheSameSheet) {
  beamprops::SameAfterSavingAndReading<TSteelMember>(
      Table(), Run(), [this](const TSteelMember& m) { Make(m); }, OutcomeOf, home.root + "/roundtrip.zvb");
}

TEST_F(SteelProperties, AStrongerSectionNeverTurnsOKIntoFail) {
  beamprops::WeakerNeverBetter<TSteelMember>(
      "lighter section", Table(), Run(), [](TSteelMember& m) { m.Section = Heavier(m.Section); },
      [](TSteelMember& m) {
        for (const auto& c : Table())
          if (Heavier(c.Member.Section) == m.Section) m.Section = c.Member.Section;
      });
  beamprops::WeakerNeverBetter<TSteelMember>(
      "lower grade", Table(), Run(), [](TSteelMember& m) { m.Grade = S355; },
      [](TSteelMember& m) { m.Grade = S275; });
}

namespace {

// Padstones and plates on masonry under a 305 UB. Each is sized to its load,
// so none fails unless it cannot be sized, and the table holds no failing
// member: what a bearing reads is the length (and a plate's thickness) its
// load needs over what the member was given, which more load never lowers.
props::TTable<TSteelMember> Bearings() {
  const std::vector<TLoad> loads = {{'U', duDead, 10}, {'U', duQA, 8}};
  return {
      {"padstones on 0.7 N/mm2",
       {.Span = 5,
        .Loads = loads,
        .Section = "305x165x40 UB",
        .Bearing = btypPadstone,
        .BearWid = 100,
        .BearLen = 1000,
        .BearHt = 0}},
      {"plates on 20 N/mm2 brick",
       {.Span = 5,
        .Loads = loads,
        .Section = "305x165x40 UB",
        .Bearing = btypPlate,
        .BearWid = 150,
        .BearLen = 250,
        .BearHt = 15,
        .Masonry = 0,
        .UnitStrength = 20}},
      {"padstones with a wall over",
       {.Span = 5,
        .Loads = loads,
        .Section = "305x165x40 UB",
        .Bearing = btypPadstone,
        .BearWid = 100,
        .BearLen = 1000,
        .BearHt = 0,
        .AddDead = "20",
        .AddLive = "10"}},
      {"plates under a cantilever beam",
       {.Span = 4,
        .Loads = {{'R', duDead, 6, 0, None, 5.5}, {'P', duQA, 10, 5.5}},
        .Section = "254x146x31 UB",
        .Bearing = btypPlate,
        .BearWid = 150,
        .BearLen = 300,
        .BearHt = 10,
        .Masonry = 1.5}},
  };
}

TSteelMember WithAdditional(const TSteelMember& m, const std::string& Dead, const std::string& Live) {
  TSteelMember r = m;
  r.AddDead = Dead;
  r.AddLive = Live;
  return r;
}

}  // namespace

TEST_F(SteelProperties, ABearingNeverNeedsLessForMoreLoad) {
  for (double f : {1.5, 3.0})
    props::NeverBetter<TSteelMember>("loads x" + beamprops::Num(f), Bearings(), BearingRun(),
                                     [f](const TSteelMember& m) {
                                       TSteelMember r = WithLoads(m, beamprops::Scaled(m.Loads, f));
                                       return r;
                                     });
}

TEST_F(SteelProperties, AFavourableActionOnABearingNeverHelps) {
  // A variable action lifting the bearing counts as nought.
  props::TTable<TSteelMember> table;
  for (const auto& c : Bearings())
    if (c.Member.AddDead.empty() && c.Member.AddLive.empty()) table.push_back(c);
  props::NeverBetter<TSteelMember>("variable uplift on the bearing", table, BearingRun(),
                                   [](const TSteelMember& m) { return WithAdditional(m, "", "-15"); });
  // So does imposed load on the far cantilever of a beam brought forward: it
  // lifts that beam's R1, never lessening what its span presses down.
  props::TTable<TSteelMember> brought;
  for (const auto& c : Bearings()) {
    if (!c.Member.AddDead.empty() || !c.Member.AddLive.empty()) continue;
    TSteelMember m = WithAdditional(c.Member, "#1R1", "");
    m.Source = {{'U', duDead, 5}, {'U', duQA, 10}};
    brought.push_back({c.Name + ", a beam brought forward", m});
  }
  props::NeverBetter<TSteelMember>("imposed load on the far cantilever of a beam brought forward", brought,
                                   BearingRun(), [](const TSteelMember& m) {
                                     TSteelMember r = m;
                                     r.Source.push_back({'P', duQA, 15, 5.5});
                                     return r;
                                   });
}

namespace {

// Every load the other way as permanent loads of at least the same design
// value (a variable action the other way relieves and counts as nought): the
// variable ones take 1.5/1.35 of their value, the additional loads on a
// bearing likewise.
TSteelMember EveryLoadUpward(const TSteelMember& m) {
  TSteelMember r = m;
  for (TLoad& l : r.Loads) {
    const double f = l.Dur == duDead ? -1 : -1.5 / 1.35;
    l.W1 *= f;
    if (!std::isnan(l.W2)) l.W2 *= f;
    l.Dur = duDead;
  }
  if (!r.AddDead.empty() || !r.AddLive.empty()) {
    const std::string live = r.AddLive.empty() ? "0" : r.AddLive;
    r.AddDead = "-(" + (r.AddDead.empty() ? "0" : r.AddDead) + ")-(" + live + ")*1.5/1.35";
    r.AddLive = "";
  }
  return r;
}

// Wind uplift over the whole span on top of the member's own loads.
TSteelMember WithWindUplift(const TSteelMember& m) {
  TSteelMember r = m;
  r.Loads.push_back({'U', duQW, -8});
  return r;
}

const char* UseEqName(TUseEquation Eq) { return Eq == ueq610 ? " (6.10)" : " (6.10a/b)"; }

}  // namespace

TEST_F(SteelProperties, ABearingWithAnUpwardReactionIsCheckedOnItsMagnitude) {
  // Each bearing is pulled up as hard as it was pushed down, under 6.10 and
  // under the less favourable of 6.10a and 6.10b (for an upward reaction the
  // larger magnitude); wind uplift never makes one need less.
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::NeverBetter<TSteelMember>(std::string("every load upward") + UseEqName(eq), Bearings(),
                                     BearingRun(), EveryLoadUpward);
    props::NeverBetter<TSteelMember>(std::string("wind uplift") + UseEqName(eq), Bearings(), BearingRun(),
                                     WithWindUplift);
  }
}

TEST_F(SteelProperties, AWebOpeningUnderUpwardLoadsIsCheckedOnTheirMagnitude) {
  // The moment and shear at an opening, and the floors of 0.75 M_Ed,max and
  // 0.25 V_Ed,max, are magnitudes: the loads reversed read no better.
  props::TTable<TSteelMember> openings;
  for (const auto& c : Table())
    if (!c.Member.Openings.empty()) openings.push_back(c);
  for (const char* where : {"1.0", "1.8"}) {
    TSteelMember near = openings.front().Member;
    near.Loads = {{'U', duDead, 14}, {'U', duQA, 6}};
    near.Openings[0].x1 = std::stod(where);
    openings.push_back({std::string("opening at ") + where + " m", near});
  }
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::NeverBetter<TSteelMember>(std::string("every load upward") + UseEqName(eq), openings, OpeningRun(),
                                     EveryLoadUpward);
    props::NeverBetter<TSteelMember>(std::string("wind uplift") + UseEqName(eq), openings, OpeningRun(),
                                     WithWindUplift);
  }
}

TEST_F(SteelProperties, WhatNoRealMemberHasIsRefusedWithItsReason) {
  const std::vector<TLoad> loads = {{'U', duDead, 10}, {'U', duQA, 8}};
  TSteelMember base{.Span = 6, .Loads = loads, .Section = "457x191x67 UB"};
  auto with = [&base](const std::function<void(TSteelMember&)>& f) {
    TSteelMember m = base;
    f(m);
    return m;
  };
  props::RefusedWithReason<TSteelMember>(
      "outside any real member",
      {
          {"no span under loads", with([](TSteelMember& m) { m.Span = 0; })},
          {"a restraint beyond the span", with([](TSteelMember& m) {
             m.Rest = srcSome;
             m.RestAt = {3, 7};
           })},
          {"a negative stiff bearing length", with([](TSteelMember& m) { m.SBL = -50; })},
          {"a negative effective length", with([](TSteelMember& m) {
             m.Rest = srcUser;
             m.UserEffL = -1;
           })},
          {"a C1 beyond any moment diagram", with([](TSteelMember& m) {
             m.Rest = srcNone;
             m.More = [](TBeamSteelData& d) {
               d.C1Source = c1User;
               d.C1Value[0] = 25;
             };
           })},
          {"an opening outside the span", with([](TSteelMember& m) {
             m.Openings = {{hsRect, 300, 200, 5.9}};
           })},
          {"an opening deeper than the web", with([](TSteelMember& m) {
             m.Openings = {{hsRect, 300, 500, 2}};
           })},
          {"an opening of negative length", with([](TSteelMember& m) {
             m.Openings = {{hsRect, -300, 200, 2}};
           })},
          {"masonry of no strength under a padstone", with([](TSteelMember& m) {
             m.Bearing = btypPadstone;
             m.BearLen = 1000;
             m.Masonry = 0.02;
           })},
      },
      Run());
}

// A length in a unit the program does not read goes to the correction
// dialog; cancelled there, the member is refused, never read in the field's
// own unit.
TEST_F(SteelProperties, ALengthInNoUnitItReadsIsRefused) {
  TSteelMember base{.Span = 6,
                    .Loads = {{'U', duDead, 10}, {'P', duQA, 40, 3}},
                    .Section = "457x191x67 UB",
                    .Openings = {{hsRect, 300, 200, 1.8}}};
  auto with = [&base](const std::function<void(TBeamSteelData&)>& f) {
    TSteelMember m = base;
    m.More = f;
    return m;
  };
  TSteelMember position = base;
  position.Typed = {Rec('P', duQA, "Post", "40", "10 ft")};
  TSteelMember opening = base;
  opening.Openings[0].VPos = "5 in";
  TSteelMember cantilever = Table()[5].Member;
  cantilever.Rest = srcNone;
  cantilever.More = [](TBeamSteelData& d) { d.CantR2EffLXP = "2 yd"; };
  props::RefusedWithReason<TSteelMember>(
      "no unit read",
      {
          {"load position", position},
          {"opening position", opening},
          {"cantilever effective length", cantilever},
          {"restraint position", with([](TBeamSteelData& d) {
             d.RestCond = srcSome;
             d.RestXP[1] = "10 ft";
           })},
          {"effective length", with([](TBeamSteelData& d) {
             d.RestCond = srcUser;
             d.UserEffLXP = "20 ft";
           })},
          {"deflection limit", with([](TBeamSteelData& d) { d.SpanMaxDefXP = "1 in"; })},
      },
      Run());
}

// A load whose text is not a number (or is one beyond any load the analysis
// holds) is never taken as nought: the correction dialog asks, and cancelled
// there the member is refused with the load named, and so is a bearing whose
// additional load is no number.
TEST_F(SteelProperties, ALoadThatIsNotANumberRefusesTheMember) {
  const TSteelMember base{.Span = 6, .Loads = {{'U', duQA, 10}}, .Section = "457x191x67 UB"};
  props::TTable<TSteelMember> table;
  for (const char* text :
       {"nan", "inf", "infinity", "abc", "1e999", "6*", "10,0", "10 lb", "10 kN/mm", "1e308", "-1e308"}) {
    TSteelMember m = base;
    m.Typed = {Rec('U', duDead, "Dead", text)};
    table.push_back({std::string("dead UDL \"") + text + "\"", m});
  }
  TSteelMember point = base;
  point.Typed = {Rec('P', duQA, "Post", "inf", "3")};
  table.push_back({"point load", point});
  TSteelMember varying = base;
  varying.Typed = {Rec('V', duDead, "Wedge", "2", "1", "nan", "5")};
  table.push_back({"second value of a varying load", varying});
  props::RefusedWithReason<TSteelMember>("a load not a number", table, Run());

  // The reason is on the sheet, and the load stands as typed.
  TSteelMember dead = base;
  dead.Typed = {Rec('U', duDead, "Dead", "nan")};
  const props::TOutcome o = Run()(dead);
  EXPECT_NE(o.Sheet.find("Load \"Dead\": the value \"nan\" cannot be read"), std::string::npos) << o.Sheet;

  TSteelMember bearing = base;
  bearing.Bearing = btypPadstone;
  bearing.BearLen = 215;
  bearing.BearHt = 215;
  bearing.AddDead = "inf";
  props::RefusedWithReason<TSteelMember>("an additional load not a number",
                                         {{"dead on the bearing", bearing}}, BearingRun());
}

// The beam's own caption (its loads window, the print list) marks every
// failure and refusal its sheets show, as the steel window's caption does:
// the table's members on both sides of the verdict, and members refused for
// their span, a load, an opening or a bearing.
TEST_F(SteelProperties, TheBeamsCaptionMarksEveryFailureItsSheetShows) {
  props::TTable<TSteelMember> table = Table();
  const TSteelMember base{
      .Span = 6, .Loads = {{'U', duDead, 10}, {'U', duQA, 8}}, .Section = "457x191x67 UB"};
  auto with = [&base](const std::function<void(TSteelMember&)>& f) {
    TSteelMember m = base;
    f(m);
    return m;
  };
  auto onBearings = [](TSteelMember& m) {
    m.Bearing = btypPadstone;
    m.BearLen = 1000;
    m.BearHt = 215;
  };
  table.push_back({"on padstones, passing", with(onBearings)});
  table.push_back({"no span under loads", with([](TSteelMember& m) { m.Span = 0; })});
  table.push_back(
      {"a load not a number", with([](TSteelMember& m) { m.Typed = {Rec('U', duDead, "Dead", "nan")}; })});
  table.push_back({"an opening deeper than the web", with([](TSteelMember& m) {
                     m.Openings = {{hsRect, 300, 500, 2}};
                   })});
  table.push_back({"masonry of no strength under a padstone", with([&](TSteelMember& m) {
                     onBearings(m);
                     m.Masonry = 0.02;
                   })});
  table.push_back({"a bearing's additional load not a number", with([&](TSteelMember& m) {
                     onBearings(m);
                     m.AddDead = "inf";
                   })});
  table.push_back({"a bearing's brought-forward load without its source", with([&](TSteelMember& m) {
                     onBearings(m);
                     m.AddDead = "#7R1";
                   })});
  bool anyFails = false, anyPasses = false;
  for (const props::TCase<TSteelMember>& c : table) {
    SCOPED_TRACE(c.Name);
    TBeam* b = Make(c.Member);
    const bool fails = OutcomeOf(b).Fails || !Design(b)->Bearings.OK();
    (fails ? anyFails : anyPasses) = true;
    const std::string own = b->GetCaption();
    EXPECT_EQ(own.rfind("!!! ", 0) == 0, fails) << own;
    const std::string steel = b->StlBeam()->Caption();
    EXPECT_EQ(steel.rfind("!!! ", 0) == 0, fails) << steel;
  }
  EXPECT_TRUE(anyFails && anyPasses);
}

namespace {

// Two openings in the web of a 610x229x101 UB S275 (h 602.6 mm), close
// together and far apart, circles and rectangles; one is a small opening by
// the support with a larger one just beside it, whose post to R1 the smaller
// one does not make any wider.
props::TTable<TSteelMember> OpeningPairs() {
  const std::vector<TLoad> points = {
      {'P', duDead, 100, 1.25}, {'P', duQA, 97, 1.25}, {'P', duDead, 100, 2.75}, {'P', duQA, 97, 2.75}};
  const std::vector<TLoad> udl = {{'U', duDead, 20}, {'U', duQA, 22}};
  const std::string ub = "610x229x101 UB";
  return {
      {"circles 80 mm apart under point loads",
       {.Span = 4,
        .Loads = points,
        .Section = ub,
        .Openings = {{hsCircle, 250, 250, 0.30}, {hsCircle, 250, 250, 0.63}}}},
      {"rectangles 100 mm apart",
       {.Span = 6,
        .Loads = udl,
        .Section = ub,
        .Openings = {{hsRect, 200, 200, 0.70}, {hsRect, 200, 200, 1.00}}}},
      {"a rectangle and a circle 400 mm apart",
       {.Span = 6,
        .Loads = udl,
        .Section = ub,
        .Openings = {{hsRect, 300, 200, 0.70}, {hsCircle, 250, 250, 1.40}}}},
      {"circles far apart",
       {.Span = 6,
        .Loads = udl,
        .Section = ub,
        .Openings = {{hsCircle, 250, 250, 1.50}, {hsCircle, 250, 250, 3.00}}}},
      {"a small circle by the support and a large one beside it",
       {.Span = 6,
        .Loads = udl,
        .Section = ub,
        .Openings = {{hsCircle, 60, 60, 0.03}, {hsCircle, 250, 250, 0.10}}}},
  };
}

TSteelMember Alone(const TSteelMember& m, std::size_t i) {
  TSteelMember r = m;
  r.Openings = {m.Openings[i]};
  return r;
}

}  // namespace

// An opening beside another is no stronger for it: the pair reads no better
// than either opening alone (the web post between them once went unchecked,
// and an opening not first in the list had its post to R1 unchecked).
TEST_F(SteelProperties, TwoOpeningsNeverReadBetterThanEitherAlone) {
  for (const props::TCase<TSteelMember>& c : OpeningPairs()) {
    const props::TOutcome both = OpeningRun()(c.Member);
    EXPECT_TRUE(props::Sound(both));
    for (std::size_t i : {std::size_t{0}, std::size_t{1}}) {
      SCOPED_TRACE(c.Name + ": opening " + std::to_string(i + 1) + " alone");
      const props::TOutcome one = OpeningRun()(Alone(c.Member, i));
      EXPECT_TRUE(props::Sound(one));
      EXPECT_TRUE(props::NotBetter(one, both, 1e-6));
    }
  }
}

// Two openings moved closer together never read better, down to touching and
// overlapping. The opening given at x1 < 0 is the one that moves, to the gap
// of each step (mm) from the other. A circle moving towards midspan on a
// uniform load sees less shear itself: the narrowing web post must outweigh it.
TEST_F(SteelProperties, TwoOpeningsMovedCloserNeverReadBetter) {
  const std::vector<TLoad> points = {
      {'P', duDead, 100, 1.25}, {'P', duQA, 97, 1.25}, {'P', duDead, 100, 2.75}, {'P', duQA, 97, 2.75}};
  const std::vector<TLoad> udl = {{'U', duDead, 20}, {'U', duQA, 22}};
  const std::string ub = "610x229x101 UB";
  const props::TTable<TSteelMember> pairs = {
      {"a circle moving along a uniform load towards another",
       {.Span = 6,
        .Loads = udl,
        .Section = ub,
        .Openings = {{hsCircle, 250, 250, -1}, {hsCircle, 250, 250, 1.40}}}},
      {"circles under point loads",
       {.Span = 4,
        .Loads = points,
        .Section = ub,
        .Openings = {{hsCircle, 250, 250, 0.30}, {hsCircle, 250, 250, -1}}}},
      {"rectangles",
       {.Span = 6,
        .Loads = udl,
        .Section = ub,
        .Openings = {{hsRect, 200, 200, -1}, {hsRect, 200, 200, 1.40}}}},
  };
  props::NeverBetterAlong<TSteelMember>("closer", pairs, OpeningRun(),
                                        [](const TSteelMember& m, double gap) {
                                          TSteelMember r = m;
                                          TOpeningIn& a = r.Openings[0];
                                          TOpeningIn& b = r.Openings[1];
                                          if (a.x1 < 0)
                                            a.x1 = b.x1 - (gap + a.Len) / 1000;
                                          else
                                            b.x1 = a.x1 + (a.Len + gap) / 1000;
                                          return r;
                                        },
                                        {100, 60, 30, 0, -30});
}

// A load typed in each form of its quantity reads as its number, and one of
// another quantity ("10 mm" as a UDL reads as 0.01 kN/m, "40 kN/m" as a point
// load as 40 kN) or no number refuses the member, made and read from a file.
TEST_F(SteelProperties, EachFormOfALoadReadsAsItsNumberAndAnotherQuantityIsRefused) {
  const TSteelMember base{.Span = 6, .Loads = {{'U', duDead, 5}}, .Section = "457x191x67 UB"};
  beamprops::LoadFormsReadAsTheirNumber<TSteelMember>(
      base, Run(), [this](const TSteelMember& m) { Make(m); }, OutcomeOf, home.root + "/forms.zvb", 10, 40);
}

// A bearing's additional load is a force: each form of 20 kN sizes the
// padstone as 20 does, in the editor's record and read from a file, and a
// text of another quantity refuses the bearing.
TEST_F(SteelProperties, ABearingsAdditionalLoadIsReadAsAForce) {
  TSteelMember base{.Span = 6, .Loads = {{'U', duDead, 10}}, .Section = "457x191x67 UB"};
  base.Bearing = btypPadstone;
  base.BearLen = 440;
  base.BearHt = 215;
  auto with = [&base](const std::string& Dead) {
    TSteelMember m = base;
    m.AddDead = Dead;
    m.AddLive = "0";
    return m;
  };
  const props::TOutcome plain = BearingRun()(with("20"));
  ASSERT_FALSE(plain.Refused) << props::Describe(plain);
  ASSERT_GT(plain.Utilisation, 0);
  const std::string path = home.root + "/bearing.zvb";
  for (const std::string& f : loadforms::SameForms(loadforms::TField::Force, 20)) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(props::SameResult(plain, BearingRun()(with(f)), 1e-5, false));
    Make(with(f));
    EXPECT_TRUE(
        props::SameResult(plain, BearingOutcomeOf(beamprops::SavedAndReadBack(path), with(f)), 1e-5, false))
        << "read from a file";
  }
  props::TTable<TSteelMember> refused;
  for (const std::string& f : loadforms::OtherForms(loadforms::TField::Force, 20))
    refused.push_back({"additional load \"" + f + "\"", with(f)});
  props::RefusedWithReason<TSteelMember>("an additional load of another quantity", refused, BearingRun());
  TBeam* b = Make(with("20 kN/m"));
  EXPECT_NE(beamprops::SheetOf(b).find("\"20 kN/m\" cannot be read: it is a line load: a force takes kN"),
            std::string::npos)
      << beamprops::SheetOf(b);
}

// Beam 1 is refused for its imposed UDL "abc": a padstone under beam 2 that
// brings beam 1's R1 forward is refused with it, never sized on beam 1's
// readable loads alone.
TEST_F(SteelProperties, ABearingsLoadFromARefusedItemRefusesTheBearing) {
  TSteelMember source{.Span = 6, .Loads = {{'U', duDead, 10}}, .Section = "457x191x67 UB"};
  source.Typed = {Rec('U', duQA, "Imposed", "abc")};
  TBeam* a = Make(source);
  ASSERT_TRUE(OutcomeOf(a).Refused);
  TSteelMember m{.Span = 6, .Loads = {{'U', duDead, 10}}, .Section = "457x191x67 UB"};
  m.Bearing = btypPadstone;
  m.BearLen = 1000;
  m.BearHt = 215;
  m.AddDead = "#" + std::to_string(a->Id()) + "R1";
  TBeam* b = Make(m, false);
  const TBearings& br = Design(b)->Bearings;
  EXPECT_FALSE(br.OK());
  const std::string sheet = beamprops::SheetOf(b);
  EXPECT_NE(sheet.find("item " + std::to_string(a->Id()) + " is refused"), std::string::npos) << sheet;
  EXPECT_TRUE(BearingOutcomeOf(b, m).Refused);
}

TEST_F(SteelProperties, UpliftOnTheMemberIsCheckedOnItsMagnitude) {
  // A negative wind load never reads as a help to the member's own checks,
  // under 6.10 and under the less favourable of 6.10a and 6.10b.
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::NeverBetter<TSteelMember>(std::string("wind uplift on the member") + UseEqName(eq), Table(), Run(),
                                     WithWindUplift);
  }
  // Uplift never reads better than the same net load downward on a beam whose
  // compression flange is held at its supports only. The uplift twin has its
  // top flange held by a floor and its bottom flange unrestrained over the
  // span: 1 kN/m permanent and wind w with 1.0 x 1 - 1.5 w = -1.35 p.
  ProjectInfo.UseEq = ueq610;
  const props::TTable<TSteelMember> downward = {
      {"305 UB over 6 m",
       {.Span = 6, .Loads = {{'U', duDead, 10}}, .Section = "305x165x40 UB", .Rest = srcNone}},
      {"254 UB over 6 m",
       {.Span = 6, .Loads = {{'U', duDead, 6}}, .Section = "254x146x31 UB", .Rest = srcNone}},
      {"254 UB over 6 m, failing",
       {.Span = 6, .Loads = {{'U', duDead, 9}}, .Section = "254x146x31 UB", .Rest = srcNone}},
      {"254 UB over 4.5 m held at mid-span",
       {.Span = 4.5,
        .Loads = {{'U', duDead, 12}},
        .Section = "254x146x31 UB",
        .Rest = srcSome,
        .RestAt = {2.25}}},
  };
  props::NeverBetter<TSteelMember>(
      "the same net load lifting", downward, Run(),
      [](const TSteelMember& m) {
        TSteelMember r = m;
        const double p = m.Loads[0].W1;
        r.Loads = {{'U', duDead, 1}, {'U', duQW, -(1.35 * p + 1) / 1.5}};
        r.Rest = srcFull;
        r.RestAt = {};
        const std::string span = beamprops::Num(m.Span);
        r.More = [span](TBeamSteelData& d) { d.LTBLengthBottomXP = span; };
        return r;
      },
      1e-3);
}

namespace {

// Members whose flanges the restraint inputs decide: hogging beside a loaded
// cantilever, uplift on a span, a span sagging under restraints.
props::TTable<TSteelMember> RestraintTable() {
  return {
      {"305 UB, span hogging beside a 2 m cantilever",
       {.Span = 6,
        .Loads = {{'P', duDead, 20, 8}, {'P', duQA, 5, 8}},
        .Section = "305x165x40 UB",
        .Rest = srcSome,
        .RestAt = {2, 4},
        .CantEffL = 1.0}},
      {"254 UB roof under wind uplift",
       {.Span = 6,
        .Loads = {{'U', duDead, 1}, {'U', duQW, -6}},
        .Section = "254x146x31 UB",
        .Rest = srcFull,
        .More = [](TBeamSteelData& d) { d.SpanMaxDefXP = "L/100"; }}},
      {"305 UB held at thirds, sagging",
       {.Span = 6,
        .Loads = {{'U', duDead, 5}, {'P', duQA, 40, 3}},
        .Section = "305x165x40 UB",
        .Rest = srcSome,
        .RestAt = {2, 4}}},
  };
}

TSteelMember WithBottom(const TSteelMember& m, const std::string& Bottom) {
  TSteelMember r = m;
  r.More = [Before = m.More, Bottom](TBeamSteelData& d) {
    if (Before) Before(d);
    d.LTBLengthBottomXP = Bottom;
  };
  return r;
}

}  // namespace

// A less restrictive restraint input never raises a buckling resistance: a
// longer length, the span unrestrained, no intermediate restraint, a blank
// length for the bottom flange, a longer cantilever length.
TEST_F(SteelProperties, ALessRestrictiveRestraintNeverReadsBetter) {
  const props::TTable<TSteelMember> table = RestraintTable();
  props::NeverBetter<TSteelMember>("the span unrestrained", table, Run(), [](const TSteelMember& m) {
    TSteelMember r = m;
    r.Rest = srcNone;
    r.RestAt.clear();
    return r;
  });
  props::NeverBetter<TSteelMember>("no intermediate restraint", table, Run(), [](const TSteelMember& m) {
    TSteelMember r = m;
    if (r.Rest == srcSome) r.Rest = srcNone;
    r.RestAt.clear();
    return r;
  });
  props::NeverBetter<TSteelMember>("the bottom flange's length left blank", table, Run(),
                                   [](const TSteelMember& m) { return WithBottom(m, ""); });
  props::TTable<TSteelMember> given;
  for (const auto& c : table) given.push_back({c.Name, WithBottom(c.Member, "2")});
  props::NeverBetterAlong<TSteelMember>(
      "a longer bottom flange length", given, Run(),
      [](const TSteelMember& m, double L) { return WithBottom(m, beamprops::Num(L)); }, {0, 2, 4, 6});
  props::NeverBetterAlong<TSteelMember>("a longer cantilever length", {table[0]}, Run(),
                                        [](const TSteelMember& m, double k) {
                                          TSteelMember r = m;
                                          r.CantEffL = k;
                                          return r;
                                        },
                                        {0, 0.8, 1.0, 2.5, 3.0});
  props::NeverBetter<TSteelMember>("destabilising loads", table, Run(), [](const TSteelMember& m) {
    TSteelMember r = m;
    r.Destab = true;
    return r;
  });
}

// No restraint setting lowers a check's demand or removes it: the bottom
// flange and the cantilever are checked on the same moments whatever holds
// the span's top flange.
TEST_F(SteelProperties, FullRestraintNeverRemovesTheOtherFlangesChecks) {
  for (const auto& c : RestraintTable()) {
    SCOPED_TRACE(c.Name);
    TSteelMember full = c.Member, none = c.Member;
    full.Rest = srcFull;
    full.RestAt.clear();
    none.Rest = srcNone;
    none.RestAt.clear();
    TStlBeam* f = Design(Make(full));
    const auto fBottom = f->BottomFlangeSegments;
    const auto fCant = f->CantileverSegments[2];
    TStlBeam* n = Design(Make(none));
    // The hogging members have a bottom flange to check.
    if (c.Name.find("sagging") == std::string::npos) {
      EXPECT_FALSE(fBottom.empty());
    }
    ASSERT_EQ(fBottom.size(), n->BottomFlangeSegments.size());
    for (std::size_t i = 0; i < fBottom.size(); ++i) {
      EXPECT_EQ(fBottom[i].Mmax, n->BottomFlangeSegments[i].Mmax);
      EXPECT_EQ(fBottom[i].MbRd, n->BottomFlangeSegments[i].MbRd);
    }
    ASSERT_EQ(fCant.size(), n->CantileverSegments[2].size());
    for (std::size_t i = 0; i < fCant.size(); ++i) {
      EXPECT_EQ(fCant[i].Mmax, n->CantileverSegments[2][i].Mmax);
      EXPECT_EQ(fCant[i].MbRd, n->CantileverSegments[2][i].MbRd);
    }
  }
}

namespace {

// Every check of a steel beam, not only the one that governs: each as its
// action over its resistance, with the reactions it hands on and its
// deflections over the table's limit of L/360.
class SteelEveryCheck : public SteelProperties {
protected:
  static props::TOutcome ChecksOf(TBeam* b) {
    props::TOutcome o = OutcomeOf(b);
    TStlBeam* d = Design(b);
    TBeamLoadList& L = b->Loads();
    auto ratio = [&o](const std::string& Name, double Action, double Resistance) {
      if (Resistance > 0) o.Checks.push_back({Name, std::fabs(Action) / Resistance});
    };
    o.Checks.push_back({"governing", d->GoverningUtil / 100});
    const TActionEnvelope& e = L.Envelope();
    const std::pair<TMemberPart, const char*> parts[] = {{TMemberPart::LHCant, "LH cantilever"},
                                                         {TMemberPart::Span, "span"},
                                                         {TMemberPart::RHCant, "RH cantilever"}};
    for (const auto& [part, name] : parts) {
      if (!e.Has(part)) continue;
      const TEnvRange m = e.MomentOver(part), v = e.ShearOver(part);
      ratio(std::string(name) + " sagging", std::max(0.0, m.Greatest.Value), d->McRd);
      ratio(std::string(name) + " hogging", std::max(0.0, -m.Least.Value), d->McRd);
      ratio(std::string(name) + " shear", std::max(std::fabs(v.Greatest.Value), std::fabs(v.Least.Value)),
            d->VcRd);
    }
    if (L.Span() > 0) ratio("design shear", L.SpanMaxSF(loMax).LdValue, d->VcRd);
    ratio("bending with shear", d->BendShearM, d->BendShearMvRd);
    if (!d->FullyRestrained)
      for (int i = 0; i < d->SegCount; ++i) {
        const TLTBSegment& s = d->Segments[static_cast<std::size_t>(i)];
        ratio("top flange buckling", s.Mmax, s.MbRd);
      }
    for (const TLTBSegment& s : d->BottomFlangeSegments) ratio("bottom flange buckling", s.Mmax, s.MbRd);
    for (const TLTBSegment& s : d->CantileverSegments[1]) ratio("LH cantilever buckling", s.Mmax, s.MbRd);
    for (const TLTBSegment& s : d->CantileverSegments[2]) ratio("RH cantilever buckling", s.Mmax, s.MbRd);
    for (int n : {1, 2}) {
      if (n == 2 && !(L.Span() > 0)) break;
      const double r = std::max<double>(n == 1 ? L.R1FactMax() : L.R2FactMax(), -L.LeastDesignReaction(n));
      ratio("web bearing R" + std::to_string(n), r, d->WebFRd[static_cast<std::size_t>(n)]);
    }
    if (L.Span() > 0) {
      const double limit = L.Span() * 1000 / 360;
      ratio("span deflection", d->SpanLLDef, limit);
      ratio("span upward deflection", d->UpliftDef, limit);
    }
    // The shear under uplift is stated beside the design shear of either
    // sign, which checks it.
    if (d->Lifts) ratio("bending under uplift", d->UpliftM, d->McRd);
    beamprops::AddReactionChecks(b, o);
    const TBearings& br = d->Bearings;
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      if (br.Data.BTyp[i] == btypNone) continue;
      const std::string at = " R" + std::to_string(n);
      o.Checks.push_back({"bearing load" + at, br.GreatestLoad[i]});
      o.Checks.push_back({"bearing lift" + at, std::max(0.0, -br.LeastLoad[i])});
      ratio("masonry under the bearing" + at,
            std::max(std::fabs(br.GreatestLoad[i]), std::fabs(br.LeastLoad[i])) * 1000 /
                (static_cast<double>(br.Data.BearLen[i]) * br.Data.BearWid[i]),
            br.Data.MasonryStress[i]);
      if (br.Data.BTyp[i] == btypPlate)
        o.Checks.push_back({"plate thickness needed" + at, br.Data.ReqdThk[i]});
    }
    return o;
  }

  props::TRun<TSteelMember> CheckRun() {
    return [this](const TSteelMember& m) {
      if (m.Source.empty()) return ChecksOf(Make(m));
      Make({.Span = 4, .Loads = m.Source, .Section = "254x146x31 UB"});
      return ChecksOf(Make(m, false));
    };
  }

  // Ordinary beams: restrained and not, held at thirds, with cantilevers both
  // sides and beyond R2, a roof under wind, point loads near and over a
  // support, and beams on padstones and plates, one with a wall over, one
  // under a beam brought forward.
  static props::TTable<TSteelMember> Family() {
    props::TTable<TSteelMember> t = {
        {"457 UB restrained",
         {.Span = 6, .Loads = {{'U', duDead, 10}, {'U', duQA, 20}}, .Section = "457x191x67 UB"}},
        {"305 UB unrestrained, imposed point load near R2",
         {.Span = 6,
          .Loads = {{'U', duDead, 6}, {'P', duQB, 30, 5.4}},
          .Section = "305x165x40 UB",
          .Rest = srcNone}},
        {"305 UB S355 held at thirds",
         {.Span = 6,
          .Loads = {{'U', duDead, 5}, {'P', duQA, 72, 3}},
          .Section = "305x165x40 UB",
          .Grade = S355,
          .Rest = srcSome,
          .RestAt = {2, 4}}},
        {"305 UB, cantilevers both sides",
         {.Span = 6,
          .Loads = {{'R', duDead, 8, -1.2, None, 7.5}, {'R', duQA, 10, 0, None, 6}, {'P', duQS, 6, 7.5}},
          .Section = "305x165x40 UB",
          .Rest = srcNone,
          .CantEffL = 1.0}},
        {"457 UB, snow on its cantilever lifting the span",
         {.Span = 6.8,
          .Loads = {{'R', duDead, 4.8, 0, None, 9.2}, {'R', duQS, 8, 7.65, None, 8.9}},
          .Section = "457x191x74 UB"}},
        {"254 UB roof under wind",
         {.Span = 6,
          .Loads = {{'U', duDead, 1}, {'U', duQW, -6}},
          .Section = "254x146x31 UB",
          .More = [](TBeamSteelData& d) { d.SpanMaxDefXP = "L/100"; }}},
        // A point load over a support goes straight into it: over R2 as over R1.
        {"203 UB, snow over R2",
         {.Span = 2.7, .Loads = {{'U', duDead, 5.1}, {'P', duQS, 6, 2.7}}, .Section = "203x133x25 UB"}},
    };
    for (const auto& c : Bearings()) t.push_back({c.Name, c.Member});
    TSteelMember brought = Bearings()[0].Member;
    brought.AddDead = "#1R1";
    brought.Source = {{'U', duDead, 5}, {'U', duQA, 10}};
    t.push_back({"padstones under a beam brought forward", brought});
    return t;
  }
};

// The member turned end for end: its loads, restraints and openings.
TSteelMember EndForEnd(const TSteelMember& m) {
  TSteelMember r = m;
  r.Loads = beamprops::EndForEnd(m.Loads, m.Span);
  for (double& x : r.RestAt) x = m.Span - x;
  std::reverse(r.RestAt.begin(), r.RestAt.end());
  for (TOpeningIn& o : r.Openings) o.x1 = m.Span - o.x1 - o.Len / 1000.0;
  return r;
}

}  // namespace

// A load of 0.001 kN or kN/m of any category and sign, anywhere, changes every
// check, reaction and deflection a little and switches no check on or off.
TEST_F(SteelEveryCheck, ATinyLoadChangesEveryCheckALittle) {
  beamprops::ATinyLoadChangesEveryCheckALittle<TSteelMember>(Family(), CheckRun());
}

// A variable action that relieves where it acts never lowers any check.
TEST_F(SteelEveryCheck, ARelievingVariableActionNeverLowersACheck) {
  beamprops::ARelievingVariableActionNeverHelps<TSteelMember>(Family(), CheckRun(), 5);
}

// The beam turned end for end with its loads makes every check of the same
// value at its other end.
TEST_F(SteelEveryCheck, TheMirrorMakesTheSameChecks) {
  beamprops::TheMirrorReadsTheSame<TSteelMember>(Family(), CheckRun(), EndForEnd);
}

// More restraint never lowers a buckling resistance: a restraint added, an
// effective length or a bottom flange's length given shorter, a cantilever's
// effective length shortened; no check of the member held less reads lower.
TEST_F(SteelEveryCheck, MoreRestraintNeverReadsWeaker) {
  // 203x133x25 UB, span 3.7 m, G 4.5 kN/m, G 13.4 kN at 3.2 m, wind -7.1 kN/m:
  // the bottom flange hogs, free between the supports where no length is given.
  const TSteelMember hogging{.Span = 3.7,
                             .Loads = {{'U', duDead, 4.5}, {'P', duDead, 13.4, 3.2}, {'U', duQW, -7.1}},
                             .Section = "203x133x25 UB"};
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::TTable<TSteelMember> given;
    for (const char* len : {"3.35", "1.85", "3.7"})
      given.push_back({std::string("bottom flange held over ") + len + " m", WithBottom(hogging, len)});
    for (const auto& c : RestraintTable())
      given.push_back({c.Name + ", bottom flange over 2 m", WithBottom(c.Member, "2")});
    props::NoCheckReadsLower<TSteelMember>("the bottom flange's length left blank", given, CheckRun(),
                                           [](const TSteelMember& m) { return WithBottom(m, ""); });
    props::NoCheckReadsLower<TSteelMember>("a longer bottom flange length", given, CheckRun(),
                                           [](const TSteelMember& m) { return WithBottom(m, "3.7"); });
    props::TTable<TSteelMember> held;
    for (const auto& c : Family())
      if (c.Member.Rest == srcSome) held.push_back(c);
    props::NoCheckReadsLower<TSteelMember>("a restraint taken away", held, CheckRun(),
                                           [](const TSteelMember& m) {
                                             TSteelMember r = m;
                                             r.RestAt.pop_back();
                                             return r;
                                           });
    props::TTable<TSteelMember> free;
    for (const auto& c : Family())
      if (c.Member.Rest == srcNone) {
        TSteelMember m = c.Member;
        m.Rest = srcUser;
        m.UserEffL = 0.7;
        free.push_back({c.Name + ", effective length 0.7L", m});
      }
    props::NoCheckReadsLower<TSteelMember>("an effective length lengthened", free, CheckRun(),
                                           [](const TSteelMember& m) {
                                             TSteelMember r = m;
                                             r.UserEffL = 1.0;
                                             return r;
                                           });
    props::TTable<TSteelMember> cantilevers;
    for (const auto& c : Family())
      if (c.Member.CantEffL > 0) cantilevers.push_back(c);
    props::NoCheckReadsLower<TSteelMember>("a cantilever's effective length lengthened", cantilevers,
                                           CheckRun(), [](const TSteelMember& m) {
                                             TSteelMember r = m;
                                             r.CantEffL = 2.5;
                                             return r;
                                           });
  }
  ProjectInfo.UseEq = ueq610;
}

// The same through a beam brought forward onto a bearing: a load of 0.001 kN
// or kN/m of any category and sign anywhere on the beam brought forward
// changes every check of the bearing's beam a little.
TEST_F(SteelEveryCheck, ATinyLoadOnABeamBroughtForwardChangesEveryCheckALittle) {
  props::TTable<TSteelMember> brought;
  for (const auto& c : Bearings()) {
    if (!c.Member.AddDead.empty()) continue;
    TSteelMember m = WithAdditional(c.Member, "#1R1", "");
    m.Source = {{'R', duDead, 5, 0, None, 5.5}, {'R', duQA, 10, 0, None, 4}, {'P', duQS, 4, 5.5}};
    brought.push_back({c.Name + ", a beam with a cantilever brought forward", m});
  }
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::TinyActionsChangeLittle<TSteelMember>(
        eq == ueq610 ? "a tiny load on the beam brought forward (6.10)"
                     : "a tiny load on the beam brought forward (6.10a/b)",
        brought, CheckRun(), [](const TSteelMember& m) {
          std::vector<props::TNamedChange<TSteelMember>> r;
          for (const auto& [name, load] : beamprops::TinyLoads(4, m.Source))
            r.push_back({name, [load](const TSteelMember& s) {
                           TSteelMember t = s;
                           t.Source.push_back(load);
                           return t;
                         }});
          return r;
        });
  }
  ProjectInfo.UseEq = ueq610;
}
