// The combination factors against EN 1990 and the UK National Annex.
//
// Partial factors, Table A1.2(B) with Table NA.A1.2(B): gamma_G,sup = 1.35,
// gamma_G,inf = 1.0, xi = 0.925 (so xi gamma_G,sup = 0.925 x 1.35 = 1.24875
// in 6.10b), gamma_Q = 1.5, and 0 for a favourable variable action. Category
// factors psi0 and psi2 from Table NA.A1.1.

#include "model/en1990_combinations.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using namespace en1990;

std::string What(TEquation Eq, TLoadDur D, bool Permanent) {
  return std::string(EquationNames[Eq]) + " " + LoadDurCodes[D] + (Permanent ? " permanent" : " variable");
}

// psi0 and psi2: Table NA.A1.1. Dead, brought-forward, total and no category
// are no variable action of the table: 1.0 throughout.
// The accidental factor of 6.11b (EN 1990 6.4.3.3, expression 6.11b, with
// psi1 for the accompanying variable actions) is psi1 of Table NA.A1.1 for
// every category: A, B 0.5; C, D 0.7; E 0.9; F 0.7; G 0.5; H 0; snow up to
// 1000 m 0.2, above 1000 m 0.5; wind 0.2.
TEST(En1990Combinations, CategoryFactors) {
  struct Case {
    TLoadDur dur;
    double psi0, psi2, accidental;
  };
  const Case cases[] = {
      {duDead, 1.0, 1.0, 1.0},   // permanent
      {duQA, 0.7, 0.3, 0.5},     // A domestic, residential
      {duQB, 0.7, 0.3, 0.5},     // B office
      {duQC, 0.7, 0.6, 0.7},     // C congregation
      {duQD, 0.7, 0.6, 0.7},     // D shopping
      {duQE, 1.0, 0.8, 0.9},     // E storage
      {duQF, 0.7, 0.6, 0.7},     // F traffic, vehicles up to 30 kN
      {duQG, 0.7, 0.3, 0.5},     // G traffic, 30 to 160 kN
      {duQH, 0.7, 0.0, 0.0},     // H roofs
      {duQS, 0.5, 0.0, 0.2},     // snow, altitude up to 1000 m
      {duQT, 0.7, 0.2, 0.5},     // snow, altitude above 1000 m
      {duQW, 0.5, 0.0, 0.2},     // wind
      {duBF, 1.0, 1.0, 1.0},     // brought forward
      {duTotal, 1.0, 1.0, 1.0},  // a total
      {duNone, 1.0, 1.0, 1.0},   // no category
  };
  static_assert(std::size(cases) == LoadDurCount);
  // The tables hold the Single nearest each value: compared exactly.
  for (const Case& c : cases) {
    SCOPED_TRACE(LoadDurCodes[c.dur]);
    EXPECT_EQ(Psi0(c.dur), static_cast<float>(c.psi0));
    EXPECT_EQ(Psi2(c.dur), static_cast<float>(c.psi2));
    EXPECT_EQ(Factor611b(c.dur), static_cast<float>(c.accidental));
  }
}

// Every combination for a permanent action and for a variable action of each
// category, unfavourable and favourable. Columns: eqNoFactor,
// eqNoFactorAllLoads, 6.10, 6.10a, 6.10b, 6.11b, eqFactored. 6.10a takes
// 1.5 psi0: 1.5 x 0.7 = 1.05, 1.5 x 0.5 = 0.75, 1.5 x 1.0 = 1.5.
TEST(En1990Combinations, EveryEquationForEveryCategory) {
  struct Case {
    TLoadDur dur;
    bool permanent;
    double unfavourable[EquationCount];
    double favourable[EquationCount];
  };
  const Case cases[] = {
      {duDead, true, {1, 1, 1.35, 1.35, 1.24875, 1.0, 0}, {1, 1, 1, 1, 1, 1.0, 0}},
      {duQA, false, {1, 1, 1.5, 1.05, 1.5, 0.5, 0}, {}},
      {duQB, false, {1, 1, 1.5, 1.05, 1.5, 0.5, 0}, {}},
      {duQC, false, {1, 1, 1.5, 1.05, 1.5, 0.7, 0}, {}},
      {duQD, false, {1, 1, 1.5, 1.05, 1.5, 0.7, 0}, {}},
      {duQE, false, {1, 1, 1.5, 1.5, 1.5, 0.9, 0}, {}},
      {duQF, false, {1, 1, 1.5, 1.05, 1.5, 0.7, 0}, {}},
      {duQG, false, {1, 1, 1.5, 1.05, 1.5, 0.5, 0}, {}},
      {duQH, false, {1, 1, 1.5, 1.05, 1.5, 0.0, 0}, {}},
      {duQS, false, {1, 1, 1.5, 0.75, 1.5, 0.2, 0}, {}},
      {duQT, false, {1, 1, 1.5, 1.05, 1.5, 0.5, 0}, {}},
      {duQW, false, {1, 1, 1.5, 0.75, 1.5, 0.2, 0}, {}},
      {duBF, false, {1, 1, 1.5, 1.5, 1.5, 1.0, 0}, {}},
      {duTotal, false, {1, 1, 1.5, 1.5, 1.5, 1.0, 0}, {}},
      {duNone, false, {1, 1, 1.5, 1.5, 1.5, 1.0, 0}, {}},
  };
  // Formed as Singles, in double from Singles, or in long double from the
  // exact constants: each within 1e-6 of the value of the standard (a Single
  // near 1.5 is good to 1.2e-7).
  constexpr double tol = 1e-6;
  for (const Case& c : cases) {
    for (int e = 0; e < EquationCount; ++e) {
      const auto eq = static_cast<TEquation>(e);
      SCOPED_TRACE(What(eq, c.dur, c.permanent));
      EXPECT_NEAR(UnfavourableFactor(eq, c.permanent, c.dur), c.unfavourable[e], tol);
      EXPECT_NEAR(UnfavourableFactor<double>(eq, c.permanent, c.dur), c.unfavourable[e], tol);
      EXPECT_NEAR(static_cast<double>(UnfavourableFactor<long double, long double>(eq, c.permanent, c.dur)),
                  c.unfavourable[e], tol);
      EXPECT_NEAR(FavourableFactor(eq, c.permanent, c.dur), c.favourable[e], tol);
    }
  }
}

// Each caller keeps the precision it has always had. As Singles the partial
// factors are exactly the Singles nearest 1.35, 1.24875 and 1.5; a product
// formed in double keeps the Single psi0 0.7 (0.699999988079071), so
// 1.5 x 0.699999988079071 = 1.0499999821186066, and rounded to a Single it
// is the Single nearest 1.05. Exact constants stay exact in long double.
TEST(En1990Combinations, PrecisionOfEachForm) {
  static_assert(Factor610(true) == 1.35f);
  static_assert(Factor610b(true) == 1.24875f);
  static_assert(Factor610(false) == 1.5f);
  EXPECT_EQ(Factor610a(false, duQA), 1.05f);
  EXPECT_EQ(Factor610a<double>(false, duQA), 1.0499999821186066);
  EXPECT_EQ(Factor610<double>(true), static_cast<double>(1.35f));
  EXPECT_EQ((Factor610<long double, long double>(true)), 1.35L);
  EXPECT_NEAR(static_cast<double>(Factor610b<long double, long double>(true) - 1.24875L), 0, 1e-18);
  EXPECT_EQ((Factor610a<long double, long double>(false, duQS)), 0.75L);
}

}  // namespace
