#pragma once
// What the tests of loads and of the items that carry them share: a load
// record as the editor makes one, and a relative check of a computed value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/item_kinds.h"

// A relative check with a floor of 1e-5 for values near zero.
#define EXPECT_REL(actual, expected, rel)                                 \
  EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), \
              std::max(std::fabs(static_cast<double>(expected)) * (rel), 1e-5))

namespace testenv {

// A Single carries about 7 significant digits.
constexpr double Single = 2e-6;

// One load as typed in the load table.
inline TBeamLoadRec Rec(char Letter, TLoadDur Dur, const std::string& Name, const std::string& Ld1,
                        const std::string& From = "", const std::string& Ld2 = "",
                        const std::string& Thru = "") {
  TBeamLoadRec r;
  r.TypChr = Letter;
  r.Dur = Dur;
  r.LdName = Name;
  r.Ld1XP = Ld1;
  r.FromXP = From;
  r.Ld2XP = Ld2;
  r.ThruXP = Thru;
  return r;
}

}  // namespace testenv
