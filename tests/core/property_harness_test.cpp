// The property harness on a member of its own: a tie of capacity 100 under an
// axial load, checked once soundly and once the way the faults it is there to
// find did it (a negative load subtracted, a unit ignored).

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../support/property_harness.h"

namespace {

struct TTie {
  double Load = 0;        // kN, either sign
  std::string Length;     // as typed: "3.5" in metres, or with its unit
  double Capacity = 100;  // kN
};

double Metres(const std::string& Text, bool& Ok) {
  std::size_t used = 0;
  double v = std::stod(Text, &used);
  std::string unit = Text.substr(used);
  while (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
  Ok = true;
  if (unit.empty() || unit == "m") return v;
  if (unit == "mm") return v / 1000;
  Ok = false;
  return 0;
}

props::TOutcome Sound(const TTie& t) {
  props::TOutcome o;
  bool ok = false;
  const double l = Metres(t.Length, ok);
  if (!ok || l <= 0) {
    o.Refused = o.Fails = true;
    o.Reason = "length";
    return o;
  }
  o.Utilisation = std::fabs(t.Load) * (1 + l / 10) / t.Capacity;
  o.Fails = o.Utilisation > 1;
  return o;
}

// Reads the sign as given and the length without its unit.
props::TOutcome Faulty(const TTie& t) {
  props::TOutcome o;
  const double l = std::stod(t.Length);
  o.Utilisation = t.Load * (1 + l / 10) / t.Capacity;
  o.Fails = o.Utilisation > 1;
  return o;
}

const props::TTable<TTie> Ties = {{"light", {40, "2"}}, {"near", {85, "1.5"}}, {"over", {120, "3"}}};
// One member, so that each fault is reported once.
const props::TTable<TTie> Near = {{"near", {85, "1.5"}}};

TTie Reversed(const TTie& t) {
  TTie r = t;
  r.Load = -t.Load;
  return r;
}
TTie InMillimetres(const TTie& t) {
  TTie r = t;
  r.Length = std::to_string(std::stod(t.Length) * 1000) + "mm";
  return r;
}
TTie Longer(const TTie& t, double By) {
  TTie r = t;
  r.Length = std::to_string(std::stod(t.Length) + By);
  return r;
}

}  // namespace

TEST(PropertyHarness, HoldsForASoundCheck) {
  props::BothVerdicts<TTie>(Ties, Sound);
  props::NeverBetter<TTie>("more load", Ties, Sound, [](const TTie& t) {
    TTie r = t;
    r.Load *= 1.5;
    return r;
  });
  props::NeverBetter<TTie>("other sign", Ties, Sound, Reversed);
  props::SameOutcome<TTie>("units", Ties, Sound, InMillimetres);
  props::NeverBetterAlong<TTie>("longer", Ties, Sound, Longer, {0, 0.5, 2});
  props::RefusedWithReason<TTie>("no length", {{"zero", {40, "0"}}, {"feet", {40, "3 ft"}}}, Sound);
}

TEST(PropertyHarness, ReportsEachFaultOfTheFamily) {
  EXPECT_NONFATAL_FAILURE(props::NeverBetter<TTie>("other sign", Near, Faulty, Reversed),
                          "after:  utilisation -");
  EXPECT_NONFATAL_FAILURE(props::SameOutcome<TTie>("units", Near, Faulty, InMillimetres),
                          "second: utilisation");
  EXPECT_NONFATAL_FAILURE(props::RefusedWithReason<TTie>("no length", {{"zero", {40, "0"}}}, Faulty), "OK");
  EXPECT_NONFATAL_FAILURE(props::BothVerdicts<TTie>({{"light", {40, "2"}}}, Sound),
                          "no member of the table fails");
}

TEST(PropertyHarness, ARefusalIsWorseThanAnyNumberAndMustFailWithAReason) {
  props::TOutcome refused{0, true, true, "no length", ""}, ok{0.5, false, false, "", ""};
  EXPECT_TRUE(props::NotBetter(ok, refused, 1e-6));
  EXPECT_FALSE(props::NotBetter(refused, ok, 1e-6));
  EXPECT_FALSE(props::Sound(props::TOutcome{0, false, true, "x", ""}));
  EXPECT_FALSE(props::Sound(props::TOutcome{0, true, true, "", ""}));
}

namespace {

// A span of 1 m on two supports under point loads, each permanent or
// variable: its reactions as checks, and the lift at each support.
struct TSpan {
  struct TPoint {
    double P = 0, x = 0;  // kN, m from R1
    bool Variable = false;
  };
  std::vector<TPoint> Loads;
};

// Each load's share of each reaction, a variable one only where it presses
// the support down; the lift checks are always made.
props::TOutcome SoundSpan(const TSpan& s) {
  double r[2] = {0, 0}, lift[2] = {0, 0};
  for (const TSpan::TPoint& l : s.Loads) {
    const double part[2] = {l.P * (1 - l.x), l.P * l.x};
    for (int i : {0, 1}) {
      if (!l.Variable || part[i] > 0) r[i] += part[i];
      if (!l.Variable || part[i] < 0) lift[i] += part[i];
    }
  }
  props::TOutcome o;
  o.Checks = {{"reaction R1", r[0]}, {"reaction R2", r[1]}, {"lift R1", -lift[0]}, {"lift R2", -lift[1]}};
  o.Utilisation = std::max(r[0], r[1]) / 100;
  o.Sheet =
      "Reaction R1 = " + std::to_string(r[0]) + " kN OK\nReaction R2 = " + std::to_string(r[1]) + " kN OK\n";
  return o;
}

// The faults of the family: a load over R1 left out, a variable load
// subtracted, and a lift checked only where some load is typed negative, on
// the reaction of the other sign.
props::TOutcome FaultySpan(const TSpan& s) {
  double r[2] = {0, 0};
  bool negative = false;
  for (const TSpan::TPoint& l : s.Loads) {
    if (l.x == 0) continue;
    r[0] += l.P * (1 - l.x);
    r[1] += l.P * l.x;
    negative = negative || l.P < 0;
  }
  props::TOutcome o;
  o.Checks = {{"reaction R1", r[0]}, {"reaction R2", r[1]}};
  o.Utilisation = std::max(r[0], r[1]) / 100;
  o.Sheet = "Reaction R1 = " + std::to_string(r[0]) + " kN OK\n";
  if (negative) {
    o.Checks.push_back({"lift R1", std::fabs(r[0])});
    o.Sheet += "Lift at R1 = " + std::to_string(std::fabs(r[0])) + " kN OK\n";
  }
  return o;
}

const props::TTable<TSpan> Spans = {{"loads inside", {{{40, 0.3}, {20, 0.5, true}}}},
                                    {"a load over R1", {{{40, 0.5}, {30, 0, true}}}}};

TSpan WithLoad(const TSpan& s, TSpan::TPoint L) {
  TSpan r = s;
  r.Loads.push_back(L);
  return r;
}

TSpan EndForEnd(const TSpan& s) {
  TSpan r = s;
  for (TSpan::TPoint& l : r.Loads) l.x = 1 - l.x;
  return r;
}

const std::vector<props::TNamedChange<TSpan>> Tiny = {{"0.001 kN down at mid-span",
                                                       [](const TSpan& s) {
                                                         return WithLoad(s, {0.001, 0.5});
                                                       }},
                                                      {"0.001 kN up at 0.2 m",
                                                       [](const TSpan& s) {
                                                         return WithLoad(s, {-0.001, 0.2});
                                                       }},
                                                      {"0.001 kN variable up at 0.8 m", [](const TSpan& s) {
                                                         return WithLoad(s, {-0.001, 0.8, true});
                                                       }}};

TSpan Relieved(const TSpan& s) { return WithLoad(s, {-25, 0.6, true}); }

}  // namespace

TEST(PropertyHarness, TheFamilyHoldsForASoundCheck) {
  props::TinyActionsChangeLittle<TSpan>("a tiny load", Spans, SoundSpan, [](const TSpan&) { return Tiny; });
  props::NoCheckReadsLower<TSpan>("a relieving variable load", Spans, SoundSpan, Relieved);
  props::MirrorReadsTheSame<TSpan>("end for end", Spans, SoundSpan, EndForEnd);
}

// Every failure Statement reports, one message a line.
std::string FailuresOf(const std::function<void()>& Statement) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    Statement();
  }
  std::string s;
  for (int i = 0; i < results.size(); ++i) s += std::string(results.GetTestPartResult(i).message()) + "\n";
  return s;
}

TEST(PropertyHarness, ReportsEachFaultOfTheFamilyByItsCheck) {
  // A check that appears with a load's sign: on the sheet and among the checks.
  const std::string tiny = FailuresOf([] {
    props::TinyActionsChangeLittle<TSpan>("a tiny load", {Spans[0]}, FaultySpan,
                                          [](const TSpan&) { return std::vector{Tiny[1]}; });
  });
  EXPECT_NE(tiny.find("only after:  Lift at R# = # kN OK"), std::string::npos) << tiny;
  EXPECT_NE(tiny.find("lift R1 is made only by the second"), std::string::npos) << tiny;
  const std::string relieved = FailuresOf(
      [] { props::NoCheckReadsLower<TSpan>("a relieving variable load", {Spans[0]}, FaultySpan, Relieved); });
  EXPECT_NE(relieved.find("reaction R2: 22, then 7"), std::string::npos) << relieved;
  const std::string mirror =
      FailuresOf([] { props::MirrorReadsTheSame<TSpan>("end for end", {Spans[1]}, FaultySpan, EndForEnd); });
  EXPECT_NE(mirror.find("reaction R2: 20, then 50"), std::string::npos) << mirror;
}

// An action the sheet only states may come with a threshold that a tiny load
// crosses; a check may not, nor may a stated action change where both runs
// state it, nor stand at one end of a member and not at the other.
TEST(PropertyHarness, AStatedActionMayComeWithItsThreshold) {
  props::TOutcome plain, lifted, more, checked;
  plain.Checks = {{"bending", 0.5}};
  lifted.Checks = {{"bending", 0.5}, {"moment under uplift", 1.35, true}};
  more.Checks = {{"bending", 0.5}, {"moment under uplift", 1.5, true}};
  checked.Checks = {{"bending", 0.5}, {"moment under uplift", 1.35}};
  EXPECT_TRUE(props::SameChecks(plain, lifted, 1e-3, {}, true));
  EXPECT_TRUE(props::SameChecks(lifted, plain, 1e-3, {}, true));
  EXPECT_FALSE(props::SameChecks(lifted, more, 1e-3, {}, true));
  EXPECT_FALSE(props::SameChecks(plain, checked, 1e-3, {}, true));
  EXPECT_FALSE(props::SameChecks(plain, lifted, 1e-3, props::EndForEndName));
  const std::string tiny = FailuresOf([] {
    props::TinyActionsChangeLittle<TSpan>(
        "a tiny load", {Spans[0]},
        [](const TSpan& s) {
          props::TOutcome o = SoundSpan(s);
          // Stated once the loads pass 60 kN, as a lift line stands past its threshold.
          double total = 0;
          for (const TSpan::TPoint& l : s.Loads) total += l.P;
          if (total > 60) o.Checks.push_back({"load stated", total, true});
          return o;
        },
        [](const TSpan&) { return std::vector{Tiny[0]}; });
  });
  EXPECT_EQ(tiny, "");
  // An edge's check reads the same whether the lift or a cantilever's root
  // hogs it most.
  EXPECT_EQ(
      props::VerdictLines("Bottom edge in compression (the span hogging under uplift): M = 1.50 kNm OK\n"),
      props::VerdictLines("Bottom edge in compression (the span hogging): M = 1.5 kNm OK\n"));
}

TEST(PropertyHarness, AVerdictLineIsKnownByItsWordsWhateverItsNumbers) {
  const std::string sheet =
      "Design moment = 417 kNm\n"
      "Moment resistance = 355 x 2,360/1000 = 838 kNm OK\n"
      "0.00-3.00<!>3.00<!>-357.3<!>1.56*<!> OK\n"
      "Bearing at R1 (not checked by Lintora)\n"
      "Stress = 1.2e3 N/mm2 FAIL\n"
      "Shear buckling: check not required\n"
      "OKAY is no verdict\n";
  const std::vector<std::string> lines = props::VerdictLines(sheet);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"#-#<!>#<!>#<!>#*<!> OK", "Moment resistance = # x #/# = # kNm OK",
                                      "Stress = #e# N/mm# FAIL"}));
  // A check of a nought action made by one sheet alone is no check switched on.
  props::TOutcome without, nought, some;
  without.Sheet = sheet;
  nought.Sheet = sheet + "\x1f\x03Moment under uplift, M = 0.000 kNm <= M = 150 kNm OK\n";
  some.Sheet = sheet + "Shear under uplift at R1, V = 47.7 kN <= V = 150 kN OK\n";
  EXPECT_TRUE(props::SameVerdictLines(without, nought, 1e-3));
  EXPECT_FALSE(props::SameVerdictLines(without, some, 1e-3));
  EXPECT_EQ(props::EndForEndName("web bearing R1, LH cantilever"), "web bearing R2, RH cantilever");
}
