// The property harness on a member of its own: a tie of capacity 100 under an
// axial load, checked once soundly and once the way the faults it is there to
// find did it (a negative load subtracted, a unit ignored).

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
