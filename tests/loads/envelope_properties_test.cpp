// The engineer's invariants of the envelope of design actions, over a table of
// members (a span alone, either cantilever, both, a cantilever alone) loaded
// with every kind (full and part UDL, varying and point loads), permanent and
// variable categories of both signs and a brought-forward reaction, under 6.10
// and under 6.10a/b:
// - every load negated swaps the greatest and the least of every effect;
// - the greatest is never below, and the least never above, the effect of a
//   placing of the loads (each load alone, each load on each part of the
//   member alone, and every pair, each at its unfavourable factor, the other
//   permanent loads at gamma_G,inf and the other variable ones absent);
// - the order of the loads never changes it, nor does saving and reading the
//   member back;
// - a shear at a support is the span's side of it, never both sides mixed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "loads/action_envelope.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "model/en1990_combinations.h"
#include "model/kq_xml.h"
#include "numeric_loads.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"
#include "support/property_harness.h"

namespace {

using TLoad = loadstest::TNumericLoad;

struct TMember {
  float Span = 0;
  std::vector<TLoad> Loads;
  // A point load at BFAt bringing forward item 3's R1 (the member is item
  // 5): 10 kN G and 6 kN QA (times BFSign), each a child load of its own.
  bool BroughtForward = false;
  double BFAt = 0, BFSign = 1;
};

std::string Num(double V) {
  std::ostringstream s;
  s << std::setprecision(12) << V;
  return s.str();
}

TBeamLoadRec RecOf(const TLoad& L, double Scale, TLoadDur Dur) {
  TBeamLoadRec r = BlankBeamLoadRec();
  r.TypChr = L.Letter;
  r.Dur = Dur;
  r.LdName = std::string(1, L.Letter);
  r.Ld1XP = Num(L.W1 * Scale);
  if (L.Letter != 'U') r.FromXP = Num(L.From);
  if (L.Letter == 'V') r.Ld2XP = Num(L.W2 * Scale);
  if (L.Letter == 'R' || L.Letter == 'V') r.ThruXP = Num(L.Thru);
  return r;
}

// The parts of the member: [start, end] of each.
std::vector<std::pair<double, double>> PartsOf(const TMember& M) {
  double lo = 0, hi = M.Span;
  for (const TLoad& l : M.Loads) {
    lo = std::min(lo, l.From);
    hi = std::max(hi, l.Letter == 'P' ? l.From : l.Thru);
  }
  if (!(M.Span > 0)) return {{0, hi}};
  std::vector<std::pair<double, double>> parts;
  if (lo < 0) parts.push_back({lo, 0});
  parts.push_back({0, M.Span});
  if (hi > M.Span) parts.push_back({M.Span, hi});
  return parts;
}

// The loads a brought-forward reaction is made of, as loads of their own.
std::vector<TLoad> LoadsOf(const TMember& M) {
  std::vector<TLoad> loads = M.Loads;
  if (M.BroughtForward) {
    loads.push_back({'P', duDead, 10 * M.BFSign, M.BFAt, 0, M.BFAt});
    loads.push_back({'P', duQA, 6 * M.BFSign, M.BFAt, 0, M.BFAt});
  }
  return loads;
}

// One load on one part of the member alone; nothing where it has none there.
std::optional<TLoad> OnPart(const TLoad& L, double A, double B) {
  if (L.Letter == 'P') return L.From >= A && L.From <= B ? std::optional<TLoad>(L) : std::nullopt;
  const double from = L.Letter == 'U' ? 0 : L.From;
  const double a = std::max(from, A), b = std::min(L.Thru, B);
  if (!(b > a + 1e-9)) return std::nullopt;
  auto w = [&](double x) { return L.W1 + (L.W2 - L.W1) * (x - from) / (L.Thru - from); };
  if (L.Letter == 'U' && a == 0 && b == L.Thru) return L;
  return TLoad{L.Letter == 'V' ? 'V' : 'R', L.Dur, w(a), a, w(b), b};
}

struct TReading {
  std::string Name;
  double Hi, Lo;
};
using TReadings = std::vector<TReading>;

// Every effect the envelope answers, at the positions Xs and over the parts.
TReadings Read(TBeamLoadList& L, const std::vector<double>& Xs) {
  TActionEnvelope& e = L.Envelope();
  TReadings r;
  auto add = [&r](const std::string& Name, const TEnvRange& R) {
    r.push_back({Name, R.Greatest.Value, R.Least.Value});
  };
  for (double x : Xs) {
    add("M at " + Num(x), e.MomentAt(x));
    add("V at " + Num(x), e.ShearAt(x));
    add("M (characteristic) at " + Num(x), e.MomentAt(x, TEnvCombination::Characteristic));
  }
  const char* names[] = {"LH cantilever", "span", "RH cantilever"};
  const TMemberPart parts[] = {TMemberPart::LHCant, TMemberPart::Span, TMemberPart::RHCant};
  for (int p = 0; p < 3; ++p) {
    if (!e.Has(parts[p])) continue;
    add(std::string("M over the ") + names[p], e.MomentOver(parts[p]));
    add(std::string("V over the ") + names[p], e.ShearOver(parts[p]));
    const TEnvDeflection d = parts[p] == TMemberPart::Span ? e.SpanDeflection() : e.TipDeflection(parts[p]);
    r.push_back({std::string("deflection of the ") + names[p], d.Down(), d.Up()});
  }
  for (int s : {1, 2}) {
    add("R" + std::to_string(s), e.Reaction(s));
    add("R" + std::to_string(s) + " (characteristic)", e.Reaction(s, TEnvCombination::Characteristic));
    add("R" + std::to_string(s) + " (EQU)", e.ReactionEQU(s));
  }
  return r;
}

double Scale(const TReadings& R) {
  double s = 1;
  for (const TReading& v : R) s = std::max({s, std::fabs(v.Hi), std::fabs(v.Lo)});
  return s;
}

std::vector<double> Positions(const TMember& M) {
  std::vector<double> xs;
  for (auto [a, b] : PartsOf(M))
    for (int k = 0; k <= 8; ++k) xs.push_back(a + (b - a) * k / 8);
  return xs;
}

class EnvelopePropertiesTest : public loadstest::MemberTest {
protected:
  // The member's list, loads in the order given (or reversed), each value
  // times Sign; Then(list) reads it while the brought-forward reaction is
  // there to be read.
  static TReadings Run(const TMember& M, double Sign, bool Reverse, bool SavedAndRead = false) {
    const double bf = M.BFSign * Sign;
    loadstest::FakeProject project{
        {{duDead, static_cast<float>(10 * bf)}, {duQA, static_cast<float>(6 * bf)}}};
    std::vector<TBeamLoadRec> recs;
    for (const TLoad& l : M.Loads) recs.push_back(RecOf(l, Sign, l.Dur));
    if (M.BroughtForward) recs.push_back(testenv::Rec('P', duQA, "B/F", "#3R1", Num(M.BFAt)));
    if (Reverse) std::reverse(recs.begin(), recs.end());
    TBeamLoadList l;
    l.SetOwnerId(5);
    l.SetSpan(M.Span);
    for (const TBeamLoadRec& r : recs) EXPECT_NE(l.AddLoad(r), nullptr);
    l.RedoAll();
    int children = 0;
    for (int i = 0; i < l.Count(); ++i)
      if (l.GetLoad(i)->HasChildList()) children += l.GetLoad(i)->ChildList()->Count();
    EXPECT_EQ(children, M.BroughtForward ? 2 : 0);
    if (!SavedAndRead) return Read(l, Positions(M));
    TKqXML doc("ROOT");
    l.XMLSaveToNode(doc.Root().NodeNew("BEAM_1"));
    TKqXML back("ROOT");
    EXPECT_TRUE(back.LoadFromString(doc.WriteToString()));
    TBeamLoadList read;
    read.SetOwnerId(5);
    read.SetSpan(M.Span);
    read.XMLReadFileNode(back.Root().NodeByName("BEAM_1"));
    read.RedoAll();
    return Read(read, Positions(M));
  }

  // A placing: the loads Placed each at Factor(load), the other permanent
  // loads at gamma_G,inf, every one entered as permanent so that each is
  // taken as it stands; its moments, shears and reactions.
  static TReadings Placing(const TMember& M, const std::vector<TLoad>& Placed,
                           const std::function<double(const TLoad&)>& Factor,
                           const std::vector<TLoad>& Others) {
    TBeamLoadList l;
    l.SetOwnerId(5);
    l.SetSpan(M.Span);
    for (const TLoad& p : Placed) l.AddLoad(RecOf(p, Factor(p), duDead));
    for (const TLoad& o : Others)
      if (o.Dur == duDead) l.AddLoad(RecOf(o, 1.0, duDead));
    l.RedoAll();
    TReadings r;
    TActionEnvelope& e = l.Envelope();
    for (double x : Positions(M)) {
      const double m = e.MomentAt(x, eqNoFactor).Greatest.Value, v = e.ShearAt(x, eqNoFactor).Greatest.Value;
      r.push_back({"M at " + Num(x), m, m});
      r.push_back({"V at " + Num(x), v, v});
    }
    for (int s : {1, 2}) {
      const double v = e.Reaction(s, eqNoFactor).Greatest.Value;
      r.push_back({"R" + std::to_string(s), v, v});
    }
    return r;
  }

  platform::ScopedLocale point{'.', ','};
};

props::TTable<TMember> Members() {
  props::TTable<TMember> t;
  t.push_back({"span alone",
               {6,
                {{'U', duDead, 2, 0, 2, 6},
                 {'R', duQA, 3, 1, 3, 4},
                 {'V', duQS, 1, 0.5, 4, 5.5},
                 {'P', duQW, -8, 2, 0, 2},
                 {'P', duDead, 5, 4.5, 0, 4.5}}}});
  t.push_back({"cantilever beyond R1",
               {5,
                {{'R', duDead, 2, -1.5, 2, 5},
                 {'R', duQB, 1.5, 0, 1.5, 5},
                 {'P', duDead, -10, -1.5, 0, -1.5},
                 {'R', duQW, -3, -1.5, -3, 0},
                 {'V', duQA, -2, 0, 4, 5}}}});
  t.push_back({"cantilever beyond R2",
               {5,
                {{'R', duDead, 22, 0, 22, 7},
                 {'R', duQB, 33, 5, 33, 7},
                 {'R', duQW, -33, 0, -33, 5},
                 {'P', duQE, 4, 6, 0, 6}}}});
  TMember both{4,
               {{'R', duDead, 1, -1, 1, 5.5},
                {'R', duQA, 1.72, 4, 1.72, 5.5},
                {'P', duQA, 5, -1, 0, -1},
                {'V', duDead, 2, -1, -1, 2},
                {'P', duTotal, -3, 3, 0, 3}}};
  both.BroughtForward = true;
  both.BFAt = 2;
  t.push_back({"cantilevers both sides, a reaction brought forward", both});
  t.push_back({"cantilever alone",
               {0,
                {{'R', duDead, 2, 0, 2, 3},
                 {'P', duQA, 5, 3, 0, 3},
                 {'V', duQW, -1, 0, -2, 3},
                 {'P', duTotal, 3, 1.5, 0, 1.5}}}});
  return t;
}

TEST_F(EnvelopePropertiesTest, EveryLoadNegatedSwapsTheGreatestAndTheLeast) {
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    for (const auto& c : Members()) {
      SCOPED_TRACE(c.Name + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
      const TReadings a = Run(c.Member, 1, false), b = Run(c.Member, -1, false);
      ASSERT_EQ(a.size(), b.size());
      const double tol = 1e-5 * Scale(a);
      for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].Name);
        EXPECT_NEAR(b[i].Hi, -a[i].Lo, tol);
        EXPECT_NEAR(b[i].Lo, -a[i].Hi, tol);
      }
    }
  }
}

TEST_F(EnvelopePropertiesTest, NoPlacingOfTheLoadsLiesOutside) {
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    const std::vector<TEquation> eqs =
        use == ueq610 ? std::vector<TEquation>{eq610} : std::vector<TEquation>{eq610a, eq610b};
    for (const auto& c : Members()) {
      SCOPED_TRACE(c.Name + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
      const TReadings env = Run(c.Member, 1, false);
      const double tol = 1e-5 * Scale(env);
      auto lookup = [&env](const std::string& Name) -> const TReading* {
        for (const TReading& r : env)
          if (r.Name == Name) return &r;
        return nullptr;
      };
      const std::vector<TLoad> loads = LoadsOf(c.Member);
      // Each load alone, each on each part alone, and every pair; with each,
      // the rest: the other loads, and a load's other parts.
      struct TPlacing {
        std::vector<TLoad> Placed, Others;
      };
      std::vector<TPlacing> placings;
      auto without = [&loads](std::size_t i, std::size_t j) {
        std::vector<TLoad> rest;
        for (std::size_t k = 0; k < loads.size(); ++k)
          if (k != i && k != j) rest.push_back(loads[k]);
        return rest;
      };
      const auto parts = PartsOf(c.Member);
      for (std::size_t i = 0; i < loads.size(); ++i) {
        placings.push_back({{loads[i]}, without(i, i)});
        for (std::size_t p = 0; p < parts.size(); ++p) {
          const std::optional<TLoad> part = OnPart(loads[i], parts[p].first, parts[p].second);
          if (!part) continue;
          TPlacing one{{*part}, without(i, i)};
          for (std::size_t q = 0; q < parts.size(); ++q)
            if (q != p)
              if (auto other = OnPart(loads[i], parts[q].first, parts[q].second))
                one.Others.push_back(*other);
          placings.push_back(one);
        }
        for (std::size_t j = i + 1; j < loads.size(); ++j)
          placings.push_back({{loads[i], loads[j]}, without(i, j)});
      }
      for (TEquation eq : eqs)
        for (const TPlacing& placing : placings) {
          const std::vector<TLoad>& placed = placing.Placed;
          const TReadings got = Placing(
              c.Member, placed,
              [eq](const TLoad& l) { return en1990::UnfavourableFactor<double>(eq, l.Dur == duDead, l.Dur); },
              placing.Others);
          for (const TReading& g : got) {
            const TReading* e = lookup(g.Name);
            ASSERT_NE(e, nullptr) << g.Name;
            SCOPED_TRACE(g.Name + " placing of " + std::to_string(placed.size()) + " under " +
                         EquationNames[eq]);
            EXPECT_GE(e->Hi, g.Hi - tol);
            EXPECT_LE(e->Lo, g.Lo + tol);
          }
        }
    }
  }
}

// A shear at a support is one side's, the span's: never the parts of the
// two sides mixed, which can lie beyond both.
TEST_F(EnvelopePropertiesTest, AShearAtASupportIsTheSpansSideOfIt) {
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    for (const auto& c : Members()) {
      if (!(c.Member.Span > 0)) continue;
      SCOPED_TRACE(c.Name + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
      const double bf = c.Member.BFSign;
      loadstest::FakeProject project{
          {{duDead, static_cast<float>(10 * bf)}, {duQA, static_cast<float>(6 * bf)}}};
      TBeamLoadList l;
      l.SetOwnerId(5);
      l.SetSpan(c.Member.Span);
      for (const TLoad& ld : c.Member.Loads) l.AddLoad(RecOf(ld, 1, ld.Dur));
      if (c.Member.BroughtForward) l.AddLoad(testenv::Rec('P', duQA, "B/F", "#3R1", Num(c.Member.BFAt)));
      l.RedoAll();
      TActionEnvelope& e = l.Envelope();
      const double span = c.Member.Span;
      for (const auto& [x, side] : {std::pair{0.0, +1}, std::pair{span, -1}}) {
        const TEnvRange at = e.ShearAt(x), beside = e.ShearAt(x, side);
        const double tol =
            1e-6 * std::max({1.0, std::fabs(beside.Greatest.Value), std::fabs(beside.Least.Value)});
        EXPECT_NEAR(at.Greatest.Value, beside.Greatest.Value, tol) << "at " << x;
        EXPECT_NEAR(at.Least.Value, beside.Least.Value, tol) << "at " << x;
      }
    }
  }
}

TEST_F(EnvelopePropertiesTest, TheOrderOfTheLoadsAndASaveAndReadChangeNothing) {
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    for (const auto& c : Members()) {
      SCOPED_TRACE(c.Name + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
      const TReadings a = Run(c.Member, 1, false);
      const double tol = 1e-6 * Scale(a);
      for (const TReadings& b : {Run(c.Member, 1, true), Run(c.Member, 1, false, true)}) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
          SCOPED_TRACE(a[i].Name);
          EXPECT_NEAR(b[i].Hi, a[i].Hi, tol);
          EXPECT_NEAR(b[i].Lo, a[i].Lo, tol);
        }
      }
    }
  }
}

}  // namespace
