// The engineer's invariants over a table of ordinary reinforced-concrete
// beams, each run through the beam item as the editor leaves it (its loads and
// its design's record) and worked out as the program does.

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../beam/beam_property_support.h"
#include "model/kq_xml.h"
#include "rc_test_support.h"
#include "support/property_harness.h"

using namespace rctest;
using beamprops::None;
using beamprops::TLoad;
using beamprops::TUnit;

namespace {

struct TRCMember {
  double Span = 5;
  std::vector<TLoad> Loads = {};
  int Breadth = 300, Height = 500, d = 450;  // mm
  TConcGrade Grade = C3037;
  int Bars = 3, BarDiam = 16;
  int BearLen = 200;  // mm
  std::string Exposure = "XC1";
  TUnit Unit = TUnit::Own;
  std::function<void(TBeamRCData&)> More = {};
  std::vector<TBeamLoadRec> Typed = {};  // loads as typed, after those above
};

class RCProperties : public RCFixture {
protected:
  TBeam* Make(const TRCMember& m) {
    ResetItemListState();
    ResetDefaultRCBeamData();
    TBeam* b = AddBeam(static_cast<float>(m.Span), "Test", {}, whRCBeam);
    for (const TLoad& l : m.Loads) b->Loads().AddLoad(beamprops::RecOf(l, m.Unit));
    for (const TBeamLoadRec& r : m.Typed) b->Loads().AddLoad(r);
    b->SetAutoOW(false);
    TBeamRCData& D = Design(b)->Data();
    D.Breadth = m.Breadth;
    D.Height = m.Height;
    D.dTens = m.d;
    D.dComp = 50;
    D.ConcGrade = m.Grade;
    D.TensBarCount1 = m.Bars;
    D.TensBarDiam1 = m.BarDiam;
    D.TwoBarSizes = false;
    D.CompBarDiam = 16;
    D.LinkDiam = 8;
    D.BearLen = m.BearLen;
    D.Exposure = m.Exposure;
    if (m.More) m.More(D);
    Recalc(b);
    return b;
  }

  // The largest ratio of action to resistance the sheet shows: span/depth,
  // the strut (V_Ed over V_Rd,max at 45 degrees), the tension at the
  // support, the cover and the clear spacing of the bars.
  static props::TOutcome OutcomeOf(TBeam* b) {
    props::TOutcome o;
    TRCBeam* d = Design(b);
    const TBeamRCData& D = d->Data();
    auto ratio = [&o](double a, double r) {
      if (r > 0) o.Utilisation = std::max(o.Utilisation, std::fabs(a) / r);
    };
    ratio(d->SpanDepthActual, d->SpanDepthAllowed);
    ratio(d->VEdFace, 0.18 * D.Breadth * D.dTens * (1 - D.ConcFck() / 250) * D.ConcFck() / 1000);
    ratio(d->SupportTension, d->SupportTensionRes);
    ratio(d->CoverRequired, d->CoverProvided);
    // Bars that do not fit side by side (no gap at all) read as far over.
    if (d->BarGapMin > 0) ratio(d->BarGapMin, std::max(d->BarGap, 1e-3));
    o.Fails = d->MemberFails();
    o.Refused = d->FailModes.Contains(fmCannotHandle);
    o.Reason = d->MemberFails() ? d->FailMsg(0) : "";
    o.Sheet = beamprops::SheetOf(b);
    return o;
  }

  props::TRun<TRCMember> Run() {
    return [this](const TRCMember& m) { return OutcomeOf(Make(m)); };
  }

  // Beams near their span/depth, strut and cover limits, one failing. The
  // design adds bars where the load needs them: the bars given are the least
  // it uses.
  static props::TTable<TRCMember> Table() {
    return {
        {"300 x 500 on 5 m", {.Span = 5, .Loads = {{'U', duDead, 10}, {'U', duQA, 8}}}},
        {"250 x 400 on 6 m, span/depth near its limit",
         {.Span = 6,
          .Loads = {{'U', duDead, 9}, {'U', duQA, 7}},
          .Breadth = 250,
          .Height = 400,
          .d = 350,
          .BarDiam = 20}},
        {"225 x 300 lintel, failing",
         {.Span = 4.5,
          .Loads = {{'U', duDead, 8}, {'P', duQA, 20, 2.2}},
          .Breadth = 225,
          .Height = 300,
          .d = 255,
          .Grade = C2530}},
        {"300 x 600 under point loads",
         {.Span = 7,
          .Loads = {{'U', duDead, 15}, {'P', duQA, 80, 2.5}, {'P', duQA, 80, 4.5}},
          .Height = 600,
          .d = 530,
          .BarDiam = 32}},
    };
  }
};

}  // namespace

namespace {

TRCMember Changed(const TRCMember& m, const std::function<void(TRCMember&)>& f) {
  return beamprops::Changed<TRCMember>(m, f);
}

}  // namespace

TEST_F(RCProperties, TheTableHoldsBothVerdicts) { props::BothVerdicts<TRCMember>(Table(), Run()); }

TEST_F(RCProperties, MoreLoadNeverReadsAsLess) {
  for (double f : {1.5, 3.0})
    props::NeverBetter<TRCMember>("loads x" + beamprops::Num(f), Table(), Run(), [f](const TRCMember& m) {
      return Changed(m, [f](TRCMember& r) { r.Loads = beamprops::Scaled(r.Loads, f); });
    });
}

TEST_F(RCProperties, AFavourableVariableActionNeverHelps) {
  props::NeverBetter<TRCMember>("variable uplift", Table(), Run(), [](const TRCMember& m) {
    return Changed(m, [](TRCMember& r) { r.Loads.push_back({'U', duQA, -5}); });
  });
}

// Every load the other way, as permanent loads of the same design value: the
// bars at the soffit carry none of it, so the member reads no better.
TEST_F(RCProperties, AnActionOfTheOtherSignNeverHelps) {
  props::NeverBetter<TRCMember>("every load upward", Table(), Run(), [](const TRCMember& m) {
    return Changed(m, [](TRCMember& r) {
      for (TLoad& l : r.Loads) {
        l.W1 *= l.Dur == duDead ? -1 : -1.5 / 1.35;
        l.Dur = duDead;
      }
    });
  });
}

// A variable load that lifts past what the permanent loads hold down (wind
// on a light roof), W = -(g/1.5 + 5) kN/m over a permanent UDL g: the uplift
// combination, 1.0 g - 1.5 x (g/1.5 + 5) = -7.5 kN/m (the variable point loads
// pushing down at nought), hogs the whole span, which the bars at the soffit
// do not carry. The design combinations take the wind as nought, so each
// member is refused, never read as the sagging beam it was.
TEST_F(RCProperties, AVariableLoadThatLiftsPastThePermanentOnesIsRefused) {
  props::TTable<TRCMember> table;
  for (const auto& c : Table()) {
    TRCMember m = c.Member;
    double g = 0;
    for (const TLoad& l : m.Loads)
      if (l.Dur == duDead && l.Typ == 'U') g += l.W1;
    m.Loads.push_back({'U', duQW, -(g / 1.5 + 5)});
    table.push_back({c.Name + ", wind lifting", m});
  }
  props::RefusedWithReason<TRCMember>("wind lifting past the permanent loads", table, Run());
}

TEST_F(RCProperties, LongerNeverReadsAsStronger) {
  props::NeverBetterAlong<TRCMember>("longer span", Table(), Run(),
                                     [](const TRCMember& m, double f) {
                                       return Changed(m, [f](TRCMember& r) {
                                         r.Loads = beamprops::Stretched(r.Loads, f);
                                         r.Span *= f;
                                       });
                                     },
                                     {1, 1.1, 1.25});
}

// A shorter span or less load never turns a pass into a fail, down to the
// least span the design takes (three times the depth: below it a deep beam,
// refused by its own rule). The beam of one bar given: a bar in each corner
// keeps the short spans from failing their crack control.
TEST_F(RCProperties, ShorterOrLighterNeverTurnsAPassIntoAFail) {
  props::TTable<TRCMember> table = Table();
  table.push_back({"250 x 450, one H20 given",
                   {.Span = 4,
                    .Loads = {{'U', duDead, 15}, {'U', duQA, 12}},
                    .Breadth = 250,
                    .Height = 450,
                    .d = 390,
                    .Grade = C2530,
                    .Bars = 1,
                    .BarDiam = 20}});
  table.push_back({"225 x 300, one H12 given",
                   {.Span = 3,
                    .Loads = {{'U', duDead, 8}, {'U', duQA, 5}},
                    .Breadth = 225,
                    .Height = 300,
                    .d = 255,
                    .Grade = C2530,
                    .Bars = 1,
                    .BarDiam = 12}});
  // Spans as fractions of each member's own, from three times its depth up.
  props::NeverBetterAlong<TRCMember>("longer span, the same loads", table, Run(),
                                     [](const TRCMember& m, double f) {
                                       return Changed(m, [f](TRCMember& r) {
                                         const double least = 3.0 * r.Height / 1000;
                                         const double span = least + f * (r.Span * 1.5 - least);
                                         r.Loads = beamprops::Stretched(r.Loads, span / r.Span);
                                         r.Span = span;
                                       });
                                     },
                                     {0, 0.1, 0.25, 0.4, 0.6, 0.8, 1});
  props::NeverBetterAlong<TRCMember>("more load", table, Run(),
                                     [](const TRCMember& m, double f) {
                                       return Changed(
                                           m, [f](TRCMember& r) { r.Loads = beamprops::Scaled(r.Loads, f); });
                                     },
                                     {0.1, 0.25, 0.5, 0.75, 1, 1.5, 2});
}

TEST_F(RCProperties, ALengthMeansTheUnitTypedWithIt) {
  beamprops::SameInEveryUnit<TRCMember>(Table(), Run(), [](const TRCMember& m, TUnit u) {
    return Changed(m, [u](TRCMember& r) { r.Unit = u; });
  });
}

TEST_F(RCProperties, SavedAndReadBackGivesTheSameSheet) {
  beamprops::SameAfterSavingAndReading<TRCMember>(
      Table(), Run(), [this](const TRCMember& m) { Make(m); }, OutcomeOf, home.root + "/roundtrip.zvb");
}

TEST_F(RCProperties, AStrongerMemberNeverTurnsOKIntoFail) {
  beamprops::WeakerNeverBetter<TRCMember>(
      "lower concrete class", Table(), Run(), [](TRCMember& m) { m.Grade = C4050; },
      [](TRCMember& m) { m.Grade = C2530; });
  beamprops::WeakerNeverBetter<TRCMember>(
      "shallower", Table(), Run(),
      [](TRCMember& m) {
        m.Height += 50;
        m.d += 50;
      },
      [](TRCMember& m) {
        m.Height -= 50;
        m.d -= 50;
      });
}

TEST_F(RCProperties, WhatNoRealMemberHasIsRefusedWithItsReason) {
  const TRCMember base = Table()[0].Member;
  auto with = [&base](const std::function<void(TRCMember&)>& f) { return Changed(base, f); };
  props::RefusedWithReason<TRCMember>(
      "outside any real member",
      {
          {"breadth of 50 mm", with([](TRCMember& m) { m.Breadth = 50; })},
          {"height of 80 mm", with([](TRCMember& m) {
             m.Height = 80;
             m.d = 50;
           })},
          {"bars below the soffit", with([](TRCMember& m) { m.d = 520; })},
          {"d of a tenth of the height", with([](TRCMember& m) { m.d = 50; })},
          {"no span under loads", with([](TRCMember& m) { m.Span = 0; })},
          {"a bar no one rolls", with([](TRCMember& m) { m.BarDiam = 17; })},
          {"a negative bearing", with([](TRCMember& m) { m.BearLen = -200; })},
          // G 80 kN/m: K = 1.35 x 80 x 5^2/8 x 1e6/(300 x 450^2 x 30) = 0.185 > K', so
          // compression bars, whose d' must lie in the section above x = (450 -
          // 368.6)/0.4 = 203.5 mm.
          {"compression bars above the section", with([](TRCMember& m) {
             m.Loads = {{'U', duDead, 80}};
             m.More = [](TBeamRCData& D) { D.dComp = 0; };
           })},
          {"compression bars below the neutral axis", with([](TRCMember& m) {
             m.Loads = {{'U', duDead, 80}};
             m.More = [](TBeamRCData& D) { D.dComp = 300; };
           })},
      },
      Run());
}

// A load that is not a number is never a nought: cancelled in the correction
// dialog, or beyond any load, it refuses the member with its reason.
TEST_F(RCProperties, ALoadThatIsNotANumberIsRefused) {
  const TRCMember base = Table()[0].Member;
  props::TTable<TRCMember> table;
  for (const char* text : {"nan", "inf", "abc", "10,0", "6*", "1e308"}) {
    TRCMember m = base;
    m.Typed = {Rec('U', duDead, "Dead", text)};
    table.push_back({std::string("dead UDL ") + text, m});
  }
  props::RefusedWithReason<TRCMember>("not a number", table, Run());
}

// A size the file gave that is no whole number refuses the member, and still
// does once saved and read back: it is kept as given, never a default.
TEST_F(RCProperties, ASizeThatIsNoNumberIsRefusedSavedAndReadBack) {
  const TRCMember base = Table()[0].Member;
  props::TTable<TRCMember> table;
  const std::pair<const char*, const char*> sizes[] = {{"LinkDiam", "link diameter"},
                                                       {"LinkSpacing", "link spacing"},
                                                       {"TensBarDiam1", "tension bar diameter"},
                                                       {"Breadth", "member breadth"}};
  for (const auto& [name, what] : sizes)
    for (const char* text : {"nan", "1e9", "2147483648"}) {
      TRCMember m = base;
      m.More = [name, what, text](TBeamRCData& D) {
        TKqXML x("T");
        x.Root().AttributeAdd(name, text);
        D.Unread.Read(x.Root(), name, 0, what);
      };
      table.push_back({std::string(name) + " " + text, m});
    }
  props::RefusedWithReason<TRCMember>("no whole number", table, Run());
  beamprops::SameAfterSavingAndReading<TRCMember>(
      table, Run(), [this](const TRCMember& m) { Make(m); }, OutcomeOf, home.root + "/unread.zvb");
}

namespace {

// A load typed in each form of its quantity reads as its number, and one of
// another quantity ("10 mm" as a UDL, "40 kN/m" as a point load) or no number
// refuses the member, made and read from a file.
TEST_F(RCProperties, EachFormOfALoadReadsAsItsNumberAndAnotherQuantityIsRefused) {
  beamprops::LoadFormsReadAsTheirNumber<TRCMember>(
      Table()[0].Member, Run(), [this](const TRCMember& m) { Make(m); }, OutcomeOf, home.root + "/forms.zvb",
      10, 40);
}

}  // namespace

namespace {

// Every check of a reinforced-concrete beam: the design moment, the shears
// at the support faces and for the links, the steel the moment asks for,
// span/depth, the strut, the tension at the support, the bars' stress under
// the quasi-permanent load, and the reactions it hands on.
class RCEveryCheck : public RCProperties {
protected:
  static props::TOutcome ChecksOf(TBeam* b) {
    props::TOutcome o = OutcomeOf(b);
    TRCBeam* d = Design(b);
    const TBeamRCData& D = d->Data();
    auto ratio = [&o](const std::string& Name, double Action, double Resistance) {
      if (Resistance > 0) o.Checks.push_back({Name, std::fabs(Action) / Resistance});
    };
    o.Checks.push_back({"design moment", d->DesignBM});
    o.Checks.push_back({"shear at the support faces", d->VEdFace});
    o.Checks.push_back({"shear the links take", d->VEdLinks});
    o.Checks.push_back({"steel the moment asks for", d->AstBending / 100});
    o.Checks.push_back({"links asked for", d->LinkAswS});
    o.Checks.push_back({"compression steel asked for", d->AscReqd / 100});
    ratio("span/depth", d->SpanDepthActual, d->SpanDepthAllowed);
    ratio("strut", d->VEdFace, 0.18 * D.Breadth * D.dTens * (1 - D.ConcFck() / 250) * D.ConcFck() / 1000);
    ratio("tension at the support", d->SupportTension, d->SupportTensionRes);
    o.Checks.push_back({"bar stress, quasi-permanent", d->SigmaSqp / 100});
    beamprops::AddReactionChecks(b, o);
    return o;
  }

  props::TRun<TRCMember> CheckRun() {
    return [this](const TRCMember& m) { return ChecksOf(Make(m)); };
  }

  // The table's beams, and a beam whose point load stands near R2.
  static props::TTable<TRCMember> Family() {
    props::TTable<TRCMember> t = Table();
    t.push_back({"300 x 500, an imposed point load near R2",
                 {.Span = 5, .Loads = {{'U', duDead, 12}, {'P', duQB, 60, 4.6}}, .Bars = 3, .BarDiam = 20}});
    t.push_back({"300 x 500, snow over R2",
                 {.Span = 5, .Loads = {{'U', duDead, 12}, {'P', duQS, 60, 5}}, .Bars = 3, .BarDiam = 20}});
    return t;
  }
};

TRCMember RCEndForEnd(const TRCMember& m) {
  return Changed(m, [](TRCMember& r) { r.Loads = beamprops::EndForEnd(r.Loads, r.Span); });
}

}  // namespace

// A load of 0.001 kN or kN/m of any category and sign, anywhere, changes every
// check a little and switches none on or off.
TEST_F(RCEveryCheck, ATinyLoadChangesEveryCheckALittle) {
  beamprops::ATinyLoadChangesEveryCheckALittle<TRCMember>(Family(), CheckRun());
}

// A variable action that relieves where it acts never lowers any check.
TEST_F(RCEveryCheck, ARelievingVariableActionNeverLowersACheck) {
  beamprops::ARelievingVariableActionNeverHelps<TRCMember>(Family(), CheckRun(), 2);
}

TEST_F(RCEveryCheck, TheMirrorMakesTheSameChecks) {
  beamprops::TheMirrorReadsTheSame<TRCMember>(Family(), CheckRun(), RCEndForEnd);
}
