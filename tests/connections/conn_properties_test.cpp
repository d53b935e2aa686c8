// The engineer's invariants over the three connection kinds: a table of
// ordinary connections of each kind, some passing and some failing near
// their verdict, each run through the calculation the windows call, and the
// properties that apply to a connection:
// 1 more load never reads as less;
// 3 an upward load is checked on its magnitude, and in a notched web its
//   bolts bear toward the edge it pushes them to: bolts nearer that edge
//   never read stronger;
// 4 a longer notch never reads as stronger;
// 5 a length in a project file typed with its unit means that length, and a
//   text that is no length is refused;
// 6 a connection saved and read back gives the same result and sheet;
// 7 a thicker plate, a heavier section of the same serial size or a higher
//   grade never turns OK into FAIL through a resistance;
// 8 a check not made, geometry that cannot be built, a supporting section
//   the tables lack and a grade none of the program's are refused with
//   their reason.
// Left out of 7: the ductility rules (the end plate's tp <= (d/2.8)
// sqrt(fub/fy,p), the fin plate's and cleats' VRd < VRd,1 and bearing before
// brittle modes), which a thicker plate or a stronger member is meant to
// break: a joint whose plates and members outlast its bolts is not ductile.
// Left out of 7 too: the limit tp <= t fu/(fy,p gamma_M2) of a fin plate on
// a hollow section's face, which a thicker plate is meant to break.
// A connection that takes its reaction from its beam (6.10, 6.10a/b, wind
// uplift, permanent loads reversed) is checked for the beam's design
// reaction of each sign: it reads as the worse of the two loads typed, and
// more load on the beam never reads as less; a favourable variable action
// (gamma_Q = 0) never helps it.

#include <cmath>
#include <functional>
#include <string>

#include "../beam/beam_property_support.h"
#include "conn_test_support.h"
#include "model/kq_xml.h"
#include "platform/locale.h"
#include "support/load_forms.h"
#include "support/project_files.h"
#include "support/property_harness.h"
#include "support/reaction_sources.h"

using namespace conntest;

namespace {

struct TConnMember {
  TItemTypes Kind = FinPlate;
  std::string Beam = "406x178x60 UB", Support = "254x254x73 UC";
  TStlGrade BeamGrade = S275, SupportGrade = S275;
  TConnTo To = cnStnFlange;
  float Load = 150;
  int Rows = 3, Pitch = 70, Len = 250, Wid = 100, Thk = 8, Weld = 8, Offset = 50, TopCl = 50, EndCl = 10,
      NL = 0;
  // A supported beam of this span with these full-span UDLs (kN/m) gives
  // the load at R1; none: the load typed.
  float Span = 0;
  std::vector<std::pair<TLoadDur, float>> Udls{};
  TUseEquation Eq = ueq610;
  // Any other loads on the beam, and the end the connection takes.
  std::vector<beamprops::TLoad> Loads{};
  int ReactNo = 1;
};

TConnMember Fin(float Load) { return {.Load = Load}; }
TConnMember End(float Load) { return {.Kind = EndPlate, .Load = Load, .Wid = 150, .Thk = 10, .Offset = 90}; }
TConnMember Cleats(float Load) {
  return {.Kind = WebCleat, .Load = Load, .Wid = 90, .Thk = 10, .Offset = 45};
}
TConnMember IntoBeam(TConnMember m, const std::string& Beam, const std::string& Support) {
  m.Beam = Beam;
  m.Support = Support;
  m.To = cnBeamWeb;
  m.TopCl = 30;
  return m;
}

// A fin plate 250 x 100 x 8 with three M20 at 80, 80 below the top of a
// 406x140x39 UB notched 150 long into a 356x171x45 UB (20 at the top, 68 at
// the bottom): its lowest bolt is 45 from the bottom notch.
TConnMember DoubleNotched(float Load) {
  TConnMember m = IntoBeam(Fin(Load), "406x140x39 UB", "356x171x45 UB");
  m.Pitch = 80;
  m.TopCl = 80;
  m.NL = 150;
  return m;
}

// A fin plate 230 x 100 on a 150x150x5.0 SHS S355: its face holds a plate up
// to 5 x 470/(275 x 1.25) = 6.84 mm thick.
TConnMember OnHollow(float Load, int Thk) {
  TConnMember m = Fin(Load);
  m.Beam = "356x171x51 UB";
  m.Support = "150x150x5.0 SHS";
  m.SupportGrade = S355;
  m.Len = 230;
  m.Thk = Thk;
  m.TopCl = 40;
  return m;
}

// The connection at R1 of a 6 m beam with its UDLs.
TConnMember FromBeam(TConnMember m, std::vector<std::pair<TLoadDur, float>> Udls, TUseEquation Eq) {
  m.Load = 0;
  m.Span = 6;
  m.Udls = std::move(Udls);
  m.Eq = Eq;
  return m;
}

// A 356x171x51 UB into the web of the 254x254x73 UC: a 220 plate, 40 below its top.
TConnMember OnColumnWeb(TConnMember m) {
  m.Beam = "356x171x51 UB";
  m.To = cnStnWeb;
  m.Len = 220;
  m.TopCl = 40;
  return m;
}

class ConnProperties : public ConnFixture {
protected:
  TBaseConnect* Make(const TConnMember& m) {
    ProjectInfo.UseEq = m.Eq;
    int beamNo = 0;
    if (m.Span > 0) {
      TBeam* b = SteelBeam(m.Span, {}, m.Beam, m.BeamGrade);
      for (const auto& [dur, w] : m.Udls) b->Loads().AddLoad(Rec('U', dur, "w", std::to_string(w)));
      for (const beamprops::TLoad& l : m.Loads) b->Loads().AddLoad(beamprops::RecOf(l));
      Recalc(b);
      beamNo = b->Id();
    }
    auto* c = dynamic_cast<TBaseConnect*>(ItemListInstance().CreateItem(m.Kind));
    EXPECT_NE(c, nullptr);
    TConnData& d = c->Data;
    d.BeamNo = d.SupportNo = 0;
    d.SupportedSecName = m.Beam;
    d.SupportSecName = m.Support;
    d.SupportedSecGrade = m.BeamGrade;
    d.SupportSecGrade = m.SupportGrade;
    d.ConnTo = m.To;
    d.ConnLoad = m.Load;
    d.Bolt.No = static_cast<std::uint16_t>(m.Rows);
    d.Bolt.Diam = 20;
    d.Bolt.Pitch = static_cast<std::uint16_t>(m.Pitch);
    d.Bolt.Grade = bg88;
    d.PlateLen = m.Len;
    d.PlateWid = m.Wid;
    d.PlateThk = m.Thk;
    d.WeldSize = m.Weld;
    d.Offset = m.Offset;
    d.TopCl = m.TopCl;
    d.EndCl = m.EndCl;
    d.NL = m.NL;
    d.NDT = d.NDB = 0;
    d.BeamNo = beamNo;
    d.ReactNo = m.ReactNo;
    c->SetEdited(true);
    return c;
  }

  // What the windows show: the item worked out as its sheet is shown.
  static props::TOutcome Outcome(TBaseConnect* c, bool WithDuctility = true) {
    c->RecalcIfNeeded();
    props::TOutcome o;
    std::string sheet;
    for (const std::string& l : c->PrintLines.Lines()) sheet += l + "\n";
    o.Sheet = sheet;
    const bool notMade = sheet.find("not made") != std::string::npos;
    o.Refused = c->FailCount > 0 || notMade;
    if (c->FailCount > 0) {
      // The first reason listed.
      const std::vector<std::string>& l = c->DispLines.Lines();
      for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].find("following reason(s)") != std::string::npos) {
          for (std::size_t k = i + 1; k < l.size() && o.Reason.empty(); ++k)
            if (!l[k].empty()) o.Reason = l[k];
          break;
        }
    } else if (notMade) {
      o.Reason = "a check not made";
    } else {
      o.Reason = c->CheckName(c->GoverningCheck());
    }
    o.Utilisation = c->VRd[0] > 0 ? c->FactLoad / c->VRd[0] : std::numeric_limits<double>::infinity();
    if (o.Refused) o.Utilisation = std::numeric_limits<double>::infinity();
    bool rules = false;
    for (const std::string& r : c->FailedRules) rules = rules || r.rfind("Hollow section face", 0) != 0;
    o.Fails = WithDuctility ? c->Fails()
                            : c->FailCount > 0 || rules || c->VRd[0] <= 0 || !(c->FactLoad < c->VRd[0]);
    return o;
  }

  props::TRun<TConnMember> Run() {
    return [this](const TConnMember& m) { return Outcome(Make(m)); };
  }
  // The weaker-part run: the ductility rules left out (see above).
  props::TRun<TConnMember> RunOnResistance() {
    return [this](const TConnMember& m) { return Outcome(Make(m), false); };
  }

  // The connection's element as the project file holds it, with Edit applied.
  static void SaveAndRead(TBaseConnect* From, TBaseConnect* To,
                          const std::function<void(TXmlNode&)>& Edit = {}) {
    TKqXML doc("TEST");
    TXmlNode node = doc.Root().NodeNew("ITEM_1");
    From->XMLSaveToNode(node);
    if (Edit) Edit(node);
    To->XMLReadFromNode(node);
  }
  props::TRun<TConnMember> RunAfterFile(const std::function<void(TXmlNode&)>& Edit = {}) {
    return [this, Edit](const TConnMember& m) {
      TBaseConnect* first = Make(m);
      first->RecalcIfNeeded();
      auto* read = dynamic_cast<TBaseConnect*>(ItemListInstance().CreateItem(m.Kind));
      SaveAndRead(first, read, Edit);
      return Outcome(read);
    };
  }

  // A few connections of each kind near their verdicts (resistances worked
  // in the check, upward and notch tests): the fin plate's beam web bears
  // 180.3 kN, the end plate's web 282.2 kN, the notched end plate 228.6 kN.
  static props::TTable<TConnMember> Table() {
    return {
        {"fin plate at 170 kN", Fin(170)},
        {"fin plate at 190 kN", Fin(190)},
        {"fin plate at 123.4567 kN", Fin(123.4567f)},
        {"fin plate into a beam web", IntoBeam(Fin(150), "406x178x60 UB", "457x191x67 UB")},
        {"fin plate on a column web", OnColumnWeb(Fin(120))},
        {"end plate at 250 kN", End(250)},
        {"end plate at 290 kN", End(290)},
        {"end plate into a beam web", IntoBeam(End(150), "406x140x39 UB", "356x171x45 UB")},
        {"end plate on a column web", OnColumnWeb(End(150))},
        {"cleats at 170 kN", Cleats(170)},
        {"cleats at 260 kN", Cleats(260)},
        {"cleats into a beam web", IntoBeam(Cleats(150), "406x178x60 UB", "457x191x67 UB")},
        {"fin plate between two notches at 140 kN", DoubleNotched(140)},
        {"fin plate between two notches at 160 kN upward", DoubleNotched(-160)},
        {"fin plate on a hollow section", OnHollow(150, 6)},
        {"fin plate too thick for a hollow section's face", OnHollow(150, 8)},
    };
  }
  // Connections that take their load from a 6 m beam: wind uplift under
  // 6.10 and 6.10a/b, imposed loads alone, and permanent loads reversed.
  static props::TTable<TConnMember> BeamTable() {
    const TConnMember roof = {.Beam = "254x146x31 UB", .Rows = 2, .Len = 160, .TopCl = 40};
    return {
        {"roof beam in wind uplift (6.10)", FromBeam(roof, {{duDead, 5}, {duQW, -15}}, ueq610)},
        {"roof beam in wind uplift (6.10a/b)", FromBeam(roof, {{duDead, 5}, {duQW, -15}}, ueq610ab)},
        {"floor beam (6.10)", FromBeam(roof, {{duDead, 5}, {duQA, 5}}, ueq610)},
        {"floor beam (6.10a/b)", FromBeam(roof, {{duDead, 5}, {duQA, 5}}, ueq610ab)},
        {"permanent loads reversed", FromBeam(roof, {{duDead, -8}}, ueq610)},
        {"permanent loads reversed (6.10a/b)", FromBeam(roof, {{duDead, -8}}, ueq610ab)},
        {"notched beam, uplift governs", FromBeam(DoubleNotched(0), {{duDead, 20}, {duQW, -60}}, ueq610)},
        {"notched beam, both signs",
         FromBeam(DoubleNotched(0), {{duDead, 5}, {duQA, 30}, {duQW, -20}}, ueq610)},
    };
  }
  static props::TTable<TConnMember> BeamWebTable() {
    props::TTable<TConnMember> t;
    for (const auto& c : Table())
      if (c.Member.To == cnBeamWeb) t.push_back(c);
    return t;
  }
};

TEST_F(ConnProperties, TheTableHoldsBothVerdicts) { props::BothVerdicts<TConnMember>(Table(), Run()); }

TEST_F(ConnProperties, MoreLoadNeverReadsAsLess) {
  for (double k : {1.5, 3.0})
    props::NeverBetter<TConnMember>("load x " + std::to_string(k), Table(), Run(), [k](const TConnMember& m) {
      TConnMember r = m;
      r.Load = static_cast<float>(m.Load * k);
      return r;
    });
}

TEST_F(ConnProperties, AnUpwardLoadIsCheckedOnItsMagnitude) {
  // Where no notch stands near the bolts, the sign changes nothing.
  props::TTable<TConnMember> unnotched;
  for (const auto& c : Table())
    if (c.Member.NL == 0) unnotched.push_back(c);
  props::SameOutcome<TConnMember>("upward", unnotched, Run(), [](const TConnMember& m) {
    TConnMember r = m;
    r.Load = -m.Load;
    return r;
  });
}

// Between two notches, bolts moved toward the edge the reaction pushes them
// to never read stronger: down toward the bottom notch under an upward load,
// up toward the top notch under a downward one.
TEST_F(ConnProperties, BoltsNearerTheEdgeTheyBearOnNeverReadStronger) {
  const props::TTable<TConnMember> up = {{"upward 150 kN", DoubleNotched(-150)},
                                         {"upward 120 kN", DoubleNotched(-120)}};
  const props::TTable<TConnMember> down = {{"downward 150 kN", DoubleNotched(150)},
                                           {"downward 120 kN", DoubleNotched(120)}};
  auto at = [](const TConnMember& m, double TopCl) {
    TConnMember r = m;
    r.TopCl = static_cast<int>(TopCl);
    return r;
  };
  props::NeverBetterAlong<TConnMember>("bolts down, upward load", up, Run(), at, {20, 40, 60, 80});
  props::NeverBetterAlong<TConnMember>("bolts up, downward load", down, Run(), at, {80, 60, 40, 20});
}

// A connection on its beam reads as the worse of the beam's design
// reactions typed as loads, one of each sign the beam has.
TEST_F(ConnProperties, AReactionFromTheBeamReadsAsTheWorseOfItsSigns) {
  for (const auto& c : BeamTable()) {
    SCOPED_TRACE(c.Name);
    TBaseConnect* fromBeam = Make(c.Member);
    const props::TOutcome o = Outcome(fromBeam);
    ASSERT_FALSE(fromBeam->LoadCases.empty());
    const float down = fromBeam->BeamDown, up = fromBeam->BeamUp;
    props::TOutcome worst;
    bool any = false;
    std::vector<float> typedLoads;
    if (down > 0) typedLoads.push_back(down);
    if (up < 0) typedLoads.push_back(up);
    for (float typed : typedLoads) {
      TConnMember m = c.Member;
      m.Span = 0;
      m.Udls.clear();
      m.Load = typed;
      const props::TOutcome t = Run()(m);
      EXPECT_TRUE(props::NotBetter(t, o, 1e-6)) << "typed " << typed;
      if (!any || props::Severity(t) > props::Severity(worst) || (t.Fails && !worst.Fails)) worst = t;
      any = true;
    }
    ASSERT_TRUE(any);
    EXPECT_TRUE(props::SameResult(worst, o, 1e-6, false));
  }
}

// More load on the beam never reads as less at its connection, and a
// favourable variable action (the wind that lifts a floor beam) never helps.
TEST_F(ConnProperties, MoreLoadOnTheBeamNeverReadsAsLess) {
  props::NeverBetter<TConnMember>("beam loads x 1.5", BeamTable(), Run(), [](const TConnMember& m) {
    TConnMember r = m;
    for (auto& [dur, w] : r.Udls) w *= 1.5f;
    return r;
  });
  props::NeverBetter<TConnMember>("wind added", BeamTable(), Run(), [](const TConnMember& m) {
    TConnMember r = m;
    r.Udls.push_back({duQW, -2});
    return r;
  });
}

TEST_F(ConnProperties, ALongerNotchNeverReadsAsStronger) {
  props::NeverBetterAlong<TConnMember>("notch length", BeamWebTable(), Run(),
                                       [](const TConnMember& m, double NL) {
                                         TConnMember r = m;
                                         r.NL = static_cast<int>(NL);
                                         return r;
                                       },
                                       {0, 120, 200, 280, 360});
}

TEST_F(ConnProperties, SavedAndReadBackGivesTheSameResultAndSheet) {
  props::SameOutcome<TConnMember>(
      "saved and read", Table(), Run(), [](const TConnMember& m) { return m; }, false);
  for (const auto& c : Table()) {
    SCOPED_TRACE(c.Name);
    const props::TOutcome first = Run()(c.Member);
    const props::TOutcome second = RunAfterFile()(c.Member);
    EXPECT_TRUE(props::SameResult(first, second, 1e-6, true));
  }
}

TEST_F(ConnProperties, ALengthInAFileMeansItsUnit) {
  const char* lengths[] = {"PlateCleatLen", "PlateWidth",   "PlateCleatThk", "BoltPitch", "BoltOffset",
                           "NotchLength",   "TopBmTopConn", "EndClearance",  "WeldSize"};
  // The same lengths in metres, in centimetres and in millimetres with a blank.
  const std::function<std::string(int)> forms[] = {
      [](int mm) { return std::to_string(mm / 1000.0) + "m"; },
      [](int mm) { return std::to_string(mm / 10.0) + " cm"; },
      [](int mm) { return std::to_string(mm) + " mm"; },
  };
  for (const auto& form : forms)
    for (const auto& c : Table()) {
      SCOPED_TRACE(c.Name + ", " + form(250));
      const props::TOutcome plain = RunAfterFile()(c.Member);
      const props::TOutcome typed = RunAfterFile([&](TXmlNode& n) {
        for (const char* a : lengths) n.SetAttribute(a, form(n.ReadAttributeInteger(a, 0)));
      })(c.Member);
      EXPECT_TRUE(props::SameResult(plain, typed, 1e-6, true));
    }
  // A length that is no length is refused with its reason, never read as
  // the default or as a number of millimetres.
  props::TTable<TConnMember> one = {{"fin plate", Fin(150)}};
  for (const char* text : {"250 ft", "0.25 furlong", "plate"}) {
    SCOPED_TRACE(text);
    props::RefusedWithReason<TConnMember>(
        "no length", one, RunAfterFile([&](TXmlNode& n) { n.SetAttribute("PlateCleatLen", text); }));
  }
}

// Each member made stronger is run first; the member as it was, run second,
// must never read better than it: the stronger never reads worse.
TEST_F(ConnProperties, AStrongerPartNeverTurnsOkIntoFail) {
  using TPair = std::pair<TConnMember, TConnMember>;  // stronger, as it was
  const props::TRun<TPair> run = [this](const TPair& p) { return RunOnResistance()(p.first); };
  const props::TChange<TPair> back = [](const TPair& p) { return TPair{p.second, p.second}; };
  auto stronger = [&](const std::string& What, const std::function<void(TConnMember&)>& Change) {
    props::TTable<TPair> t;
    for (const auto& c : Table()) {
      TConnMember s = c.Member;
      Change(s);
      t.push_back({c.Name, {s, c.Member}});
    }
    props::NeverBetter<TPair>(What, t, run, back);
  };
  stronger("thicker plate", [](TConnMember& m) { m.Thk += 2; });
  stronger("heavier beam", [](TConnMember& m) {
    if (m.Beam == "406x178x60 UB") m.Beam = "406x178x67 UB";
    if (m.Beam == "356x171x51 UB") m.Beam = "356x171x57 UB";
    if (m.Beam == "406x140x39 UB") m.Beam = "406x140x46 UB";
  });
  stronger("heavier support", [](TConnMember& m) {
    if (m.Support == "254x254x73 UC") m.Support = "254x254x89 UC";
    if (m.Support == "457x191x67 UB") m.Support = "457x191x74 UB";
    if (m.Support == "356x171x45 UB") m.Support = "356x171x51 UB";
    if (m.Support == "150x150x5.0 SHS") m.Support = "150x150x6.3 SHS";
  });
  stronger("higher grade", [](TConnMember& m) {
    m.BeamGrade = S355;
    m.SupportGrade = S355;
  });
}

TEST_F(ConnProperties, WhatCannotBeBuiltOrCheckedIsRefused) {
  auto with = [](TConnMember m, const std::function<void(TConnMember&)>& Change) {
    Change(m);
    return m;
  };
  // Each member with the words of the one reason that refuses it.
  const std::vector<std::pair<props::TCase<TConnMember>, std::string>> cases = {
      {{"no plate thickness", with(Fin(150), [](TConnMember& m) { m.Thk = 0; })}, "thickness not entered"},
      {{"no bolt rows", with(End(150), [](TConnMember& m) { m.Rows = 0; })}, "Bolt count not entered"},
      {{"bolts beyond the beam end", with(Fin(150), [](TConnMember& m) { m.EndCl = 60; })},
       "to the beam end = -10 mm"},
      {{"no pitch between three rows", with(Cleats(150), [](TConnMember& m) { m.Pitch = 0; })},
       "Bolt pitch (0mm)"},
      {{"no weld", with(End(150), [](TConnMember& m) { m.Weld = 0; })}, "Weld throat size (0.7 x 0"},
      {{"no fin plate weld", with(Fin(150), [](TConnMember& m) { m.Weld = 0; })},
       "Weld throat size (0 x 0.7"},
      {{"bolts off the plate", with(Fin(150), [](TConnMember& m) { m.Wid = 40; })},
       "Bolt side clearance (-10mm)"},
      {{"a plate past the bottom notch", with(IntoBeam(End(150), "457x191x67 UB", "406x178x60 UB"),
                                              [](TConnMember& m) {
                                                m.TopCl = 110;
                                                m.Len = 300;
                                              })},
       "runs into the bottom notch"},
      {{"a beam wider than the column's clear depth", with(Fin(150),
                                                           [](TConnMember& m) {
                                                             m.Beam = "457x191x67 UB";
                                                             m.Support = "203x203x46 UC";
                                                             m.To = cnStnWeb;
                                                             m.Len = 300;
                                                           })},
       "cannot pass between the column's flanges"},
      {{"washers on the web welds", with(End(150), [](TConnMember& m) { m.Offset = 55; })},
       "puts the washers on the web welds"},
      {{"washers on the angle's root", with(Cleats(150),
                                            [](TConnMember& m) {
                                              m.Offset = 30;
                                              m.EndCl = 3;
                                            })},
       "put the washers on the angle's root"},
      {{"bolts through a hollow section",
        with(End(150), [](TConnMember& m) { m.Support = "200x200x10.0 SHS"; })},
       "closed hollow section"},
      {{"a short wide end plate not checked in bending", with(End(100),
                                                              [](TConnMember& m) {
                                                                m.Beam = "305x165x40 UB";
                                                                m.Rows = 2;
                                                                m.Len = 190;
                                                                m.Wid = 200;
                                                                m.Offset = 140;
                                                              })},
       "Check not made !!!"},
      {{"a notch beyond the stability limits",
        with(IntoBeam(End(100), "406x140x39 UB", "356x171x45 UB"), [](TConnMember& m) { m.NL = 300; })},
       "this check is needed and not made"},
  };
  props::TTable<TConnMember> refused;
  for (const auto& c : cases) refused.push_back(c.first);
  props::RefusedWithReason<TConnMember>("cannot be built or checked", refused, Run());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first.Name);
    EXPECT_NE(Run()(c.first.Member).Sheet.find(c.second), std::string::npos) << c.second;
  }
}

// A supporting section the tables lack is refused by its name for every
// connection of the table, as made and as read back from its file: never
// checked as another section.
TEST_F(ConnProperties, ASupportTheTablesLackIsRefusedByName) {
  props::TTable<TConnMember> unknown;
  for (const auto& c : Table()) {
    TConnMember m = c.Member;
    m.Support = "Old " + m.Support;
    unknown.push_back({c.Name, m});
  }
  props::RefusedWithReason<TConnMember>("support not in the tables", unknown, Run());
  props::RefusedWithReason<TConnMember>("support not in the tables, read back", unknown, RunAfterFile());
  for (const auto& c : unknown) {
    SCOPED_TRACE(c.Name);
    const std::string reason =
        "<e>Supporting section \"" + c.Member.Support + "\" is not in the section tables";
    EXPECT_EQ(Run()(c.Member).Reason, reason);
    EXPECT_EQ(RunAfterFile()(c.Member).Reason, reason);
  }
}

// A grade text none of the program's, of the bolts or of either member, is
// refused by its text for every connection of the table and of the beam
// table read back from its file: never checked as 8.8 or S275.
TEST_F(ConnProperties, AGradeNoneOfTheProgramsIsRefusedByItsText) {
  struct TGrade {
    const char* Attr;
    const char* Text;
    std::string Reason;
  };
  const TGrade grades[] = {
      {"BoltGrade", "4.6", "<e>Bolt grade \"4.6\" is none of 8.8 and 10.9"},
      {"SupportedBeamGrade", "S460", "<e>Supported beam grade \"S460\" is none of S235, S275 and S355"},
      {"SupportSectionGrade", "S420", "<e>Supporting section grade \"S420\" is none of S235, S275 and S355"},
  };
  for (const TGrade& g : grades) {
    SCOPED_TRACE(g.Attr);
    const auto edit = [&g](TXmlNode& n) { n.SetAttribute(g.Attr, g.Text); };
    // A supported beam given by its item has its item's grade: the text is not read.
    props::TTable<TConnMember> table = Table();
    if (std::string(g.Attr) != "SupportedBeamGrade")
      for (const auto& c : BeamTable()) table.push_back(c);
    props::RefusedWithReason<TConnMember>("grade none of the program's, read back", table,
                                          RunAfterFile(edit));
    for (const auto& c : table) {
      SCOPED_TRACE(c.Name);
      EXPECT_EQ(RunAfterFile(edit)(c.Member).Reason, g.Reason);
    }
  }
}

// The load a project file gives a connection is read as a force: each form
// of it ("250 kN", "125 kN/m x 2 m") gives the number's result, and a text
// of another quantity ("250 kNm", "250 mm", "250 kN/m"), letters, an overflow
// or a comma that is not the file's decimal point refuses the connection,
// never read as 0, 1 or 250 kN.
TEST_F(ConnProperties, ALoadInAFileIsReadAsAForceOrRefused) {
  props::TTable<TConnMember> table = {
      {"fin plate at 170 kN", Fin(170)},
      {"end plate at 250 kN", End(250)},
      {"cleats at 170 kN", Cleats(170)},
      {"fin plate between two notches at 160 kN upward", DoubleNotched(-160)}};
  for (const auto& c : table) {
    const props::TOutcome plain = Run()(c.Member);
    ASSERT_FALSE(plain.Refused) << c.Name;
    const double load = c.Member.Load;
    for (const std::string& f : loadforms::SameForms(loadforms::TField::Force, load)) {
      SCOPED_TRACE(c.Name + ": \"" + f + "\"");
      EXPECT_TRUE(props::SameResult(
          plain, RunAfterFile([&f](TXmlNode& n) { n.SetAttribute("ConnLoad", f); })(c.Member), 1e-6, false));
    }
    std::vector<std::string> others = loadforms::OtherForms(loadforms::TField::Force, load);
    others.push_back(loadforms::CommaForm(load));
    for (const std::string& f : others) {
      SCOPED_TRACE(c.Name + ": \"" + f + "\"");
      const props::TOutcome o = RunAfterFile([&f](TXmlNode& n) { n.SetAttribute("ConnLoad", f); })(c.Member);
      EXPECT_TRUE(props::Sound(o));
      EXPECT_TRUE(o.Refused && o.Fails) << props::Describe(o);
      EXPECT_NE(o.Sheet.find("Load \"" + f + "\" cannot be read"), std::string::npos) << o.Sheet;
    }
  }
}

// A fin plate on a 305x165x40 UB carrying each source beam's loads (the
// beam's own weight aside): the connection takes the beam's greatest and least
// design reaction as the beam works them out, under 6.10 and 6.10a/b; the
// beam's loads in the other order, an item put before it and the project
// saved and read back give the same.
TEST_F(ConnProperties, AConnectionTakesTheReactionItsBeamPrintsEitherWay) {
  struct THow {
    bool Reversed = false, Shifted = false, ReadBack = false;
  };
  auto take = [this](const reactsrc::TSource& S, int React, const THow& How, reactsrc::TTaken& Source) {
    ItemListInstance().ZapItems();
    if (How.Shifted) AddBeam(3, "Another beam", {Rec('U', duDead, "Slab", "2")});
    const reactsrc::TSource src = How.Reversed ? reactsrc::Reversed(S) : S;
    TBeam* b = SteelBeam(src.Span, {}, "305x165x40 UB", S275);
    for (const TBeamLoadRec& r : src.Loads) b->Loads().AddLoad(r);
    Recalc(b);
    Source.Greatest = React == 1 ? b->Loads().R1FactMax() : b->Loads().R2FactMax();
    Source.Least = b->Loads().LeastDesignReaction(React);
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "305x165x40 UB", "254x254x73 UC", cnStnFlange, 0);
    c->Data.Bolt.No = 2;
    c->Data.Bolt.Diam = 20;
    c->Data.Bolt.Pitch = 70;
    c->Data.PlateLen = 160;
    c->Data.PlateWid = 100;
    c->Data.PlateThk = 8;
    c->Data.Offset = 50;
    c->Data.WeldSize = 8;
    c->Data.TopCl = 40;
    c->Data.BeamNo = b->Id();
    c->Data.ReactNo = React;
    c->Recalc();
    TBaseConnect* d = c;
    if (How.ReadBack) {
      const std::string fn = home.root + "/reactions.zvb";
      EXPECT_TRUE(ItemListInstance().SaveFileAsXML(fn));
      testenv::ReadProjectBack(fn);
      TItemList& list = ItemListInstance();
      d = list.Count() > 0 ? dynamic_cast<TBaseConnect*>(list.Items(list.Count() - 1)) : nullptr;
      if (!d) return reactsrc::TTaken{};
      d->RecalcIfNeeded();
    }
    return reactsrc::TTaken{d->BeamDown, d->BeamUp};
  };
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    for (const reactsrc::TSource& s : reactsrc::Sources())
      for (int react : {1, 2}) {
        SCOPED_TRACE(s.Name + ", R" + std::to_string(react) + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
        reactsrc::TTaken source;
        const reactsrc::TTaken t = take(s, react, {}, source);
        EXPECT_NEAR(t.Greatest, source.Greatest, reactsrc::Tolerance(source.Greatest));
        EXPECT_NEAR(t.Least, std::min(source.Least, source.Greatest), reactsrc::Tolerance(source.Least));
        for (const THow& how : {THow{true}, THow{false, true}, THow{false, false, true}}) {
          SCOPED_TRACE(how.Reversed ? "loads reversed" : how.Shifted ? "an item before" : "read back");
          reactsrc::TTaken other;
          const reactsrc::TTaken u = take(s, react, how, other);
          EXPECT_NEAR(u.Greatest, t.Greatest, reactsrc::Tolerance(t.Greatest));
          EXPECT_NEAR(u.Least, t.Least, reactsrc::Tolerance(t.Least));
        }
      }
  }
  ProjectInfo.UseEq = ueq610;
}

}  // namespace

namespace {

using beamprops::None;

// Every check of a connection, not only the one that governs: each check's
// load over its resistance, and the reactions of either sign it takes from
// its beam.
class ConnEveryCheck : public ConnProperties {
protected:
  props::TOutcome Checks(const TConnMember& m) {
    TBaseConnect* c = Make(m);
    props::TOutcome o = Outcome(c);
    if (o.Refused) return o;
    o.Checks.push_back({"load", c->FactLoad});
    o.Checks.push_back({"beam's reaction down", std::max(0.0f, c->BeamDown)});
    o.Checks.push_back({"beam's reaction up", std::max(0.0f, -c->BeamUp)});
    for (std::size_t i = 1; i < c->VRd.size(); ++i)
      if (c->Made[i] && c->VRd[i] > 0 && c->VRd[i] < 1e30f)
        o.Checks.push_back({c->CheckName(static_cast<int>(i)), c->FactLoad / c->VRd[i]});
    return o;
  }

  props::TRun<TConnMember> CheckRun() {
    return [this](const TConnMember& m) { return Checks(m); };
  }

  // Connections carrying a beam's reaction at either end (a beam cantilevers
  // beyond the other end: none is made where it cantilevers): a floor beam,
  // beams with a cantilever and a point load near a support, a roof beam
  // under wind, snow over a support, and a notched beam taking both signs.
  static props::TTable<TConnMember> OnBeams() {
    const TConnMember roof = {.Beam = "254x146x31 UB", .Rows = 2, .Len = 160, .TopCl = 40};
    auto on = [](TConnMember m, float Span, std::vector<beamprops::TLoad> Loads, int React) {
      m.Load = 0;
      m.Span = Span;
      m.Loads = std::move(Loads);
      m.ReactNo = React;
      return m;
    };
    return {
        {"floor beam at R1", on(roof, 6, {{'U', duDead, 5}, {'U', duQA, 5}}, 1)},
        {"floor beam at R2", on(roof, 6, {{'U', duDead, 5}, {'U', duQA, 5}, {'P', duQB, 20, 5.7}}, 2)},
        {"beam with a cantilever beyond R1, at R2", on(roof, 5,
                                                       {{'R', duDead, 4, -1.5, None, 5},
                                                        {'R', duQA, 6, 0, None, 5},
                                                        {'P', duQS, 8, -1.5},
                                                        {'P', duQB, 15, 4.7}},
                                                       2)},
        {"beam with a cantilever beyond R2, at R1",
         on(roof, 5, {{'R', duDead, 4, 0, None, 6.5}, {'R', duQA, 6, 0, None, 5}, {'P', duQS, 8, 6.5}}, 1)},
        {"roof beam under wind", on(roof, 6, {{'U', duDead, 5}, {'U', duQW, -15}}, 1)},
        {"floor beam, snow over R1", on(roof, 6, {{'U', duDead, 5}, {'P', duQS, 20, 0}}, 1)},
        {"floor beam, snow over R2", on(roof, 6, {{'U', duDead, 5}, {'P', duQS, 20, 6}}, 1)},
        {"notched beam, both signs",
         on(DoubleNotched(0), 6, {{'U', duDead, 5}, {'U', duQA, 30}, {'U', duQW, -20}}, 2)},
    };
  }
};

TConnMember ConnEndForEnd(const TConnMember& m) {
  TConnMember r = m;
  r.Loads = beamprops::EndForEnd(m.Loads, m.Span);
  r.ReactNo = 3 - m.ReactNo;
  return r;
}

}  // namespace

// A load of 0.001 kN on a connection of either sign, and a load of 0.001 kN or
// kN/m of any category and sign anywhere on a beam it takes its reaction
// from, changes every check a little and switches none on or off.
TEST_F(ConnEveryCheck, ATinyLoadChangesEveryCheckALittle) {
  props::TTable<TConnMember> typed;
  for (const auto& c : Table())
    if (c.Member.Span == 0) typed.push_back(c);
  props::TinyActionsChangeLittle<TConnMember>("a tiny load", typed, CheckRun(), [](const TConnMember&) {
    std::vector<props::TNamedChange<TConnMember>> r;
    for (float w : {0.001f, -0.001f})
      r.push_back({w > 0 ? "0.001 kN more" : "0.001 kN less", [w](const TConnMember& c) {
                     TConnMember t = c;
                     t.Load += w;
                     return t;
                   }});
    return r;
  });
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    props::TTable<TConnMember> beams = OnBeams();
    for (auto& c : beams) c.Member.Eq = eq;
    props::TinyActionsChangeLittle<TConnMember>(
        eq == ueq610 ? "a tiny load (6.10)" : "a tiny load (6.10a/b)", beams, CheckRun(),
        [](const TConnMember& m) { return beamprops::TinyChanges(m); });
  }
}

// A variable action that relieves the beam where it acts never lowers any
// check of its connection.
TEST_F(ConnEveryCheck, ARelievingVariableActionNeverLowersACheck) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    props::TTable<TConnMember> beams = OnBeams();
    for (auto& c : beams) c.Member.Eq = eq;
    for (const auto& c : beams)
      for (const auto& [name, change] : beamprops::RelievingChanges(c.Member, 4))
        props::NoCheckReadsLower<TConnMember>(name + (eq == ueq610 ? " (6.10)" : " (6.10a/b)"), {c},
                                              CheckRun(), change);
  }
}

// The connection at one end of a beam reads as the one at the other end of
// the beam turned end for end with its loads.
TEST_F(ConnEveryCheck, TheMirrorMakesTheSameChecks) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    props::TTable<TConnMember> beams = OnBeams();
    for (auto& c : beams) c.Member.Eq = eq;
    // Each is checked, bolts, plate and beam web alike.
    for (const auto& c : beams) EXPECT_GE(Checks(c.Member).Checks.size(), 8u) << c.Name;
    props::MirrorReadsTheSame<TConnMember>(eq == ueq610 ? "end for end (6.10)" : "end for end (6.10a/b)",
                                           beams, CheckRun(), ConnEndForEnd);
  }
}
