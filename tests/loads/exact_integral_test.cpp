// The piecewise Gauss integrals behind the slopes and deflections: exact for
// polynomials of degree five on each piece, the breaks taken in order whatever
// order they are given in, and both integrals of one pass each the integral
// of its own integrand. Hand-worked values; the rule's rounding only, so
// 1e-12.

#include <gtest/gtest.h>

#include <array>

#include "loads/exact_integral.h"

namespace {

constexpr double kTol = 1e-12;

// 1 below x = 1, 3 above: only integrated exactly when 1 is a cut.
double Step(double x) { return x < 1 ? 1.0 : 3.0; }

TEST(ExactIntegral, BothIntegralsOfOnePassAreExactForPolynomials) {
  // Int_0^2 x^3 dx = 2^4 / 4 = 4; Int_0^2 x^5 dx = 2^6 / 6 = 32 / 3.
  const std::array<double, 2> s = exact_integral::Piecewise2(
      [](double x) {
        return std::array<double, 2>{x * x * x, x * x * x * x * x};
      },
      0, 2, {1.5, 0.5});
  EXPECT_NEAR(s[0], 4.0, kTol);
  EXPECT_NEAR(s[1], 32.0 / 3, kTol);
}

TEST(ExactIntegral, BreaksAreTakenInOrderAndThoseOutsideAreLeftOut) {
  // Int_0^2 of the step = 1 x 1 + 3 x 1 = 4; of x times the step
  // = 1 x (1/2) + 3 x (4 - 1) / 2 = 0.5 + 4.5 = 5.
  EXPECT_NEAR(exact_integral::Piecewise(Step, 0, 2, {1.7, -1.0, 1.0, 0.3, 5.0}), 4.0, kTol);
  const std::array<double, 2> s = exact_integral::Piecewise2(
      [](double x) {
        return std::array<double, 2>{Step(x), x * Step(x)};
      },
      0, 2, {1.7, 1.0, 0.3});
  EXPECT_NEAR(s[0], 4.0, kTol);
  EXPECT_NEAR(s[1], 5.0, kTol);
}

TEST(ExactIntegral, NothingOverAnEmptyOrReversedRange) {
  EXPECT_EQ(exact_integral::Piecewise(Step, 2, 2, {1.0}), 0.0);
  const std::array<double, 2> s = exact_integral::Piecewise2(
      [](double x) {
        return std::array<double, 2>{Step(x), x};
      },
      2, 0, {1.0});
  EXPECT_EQ(s[0], 0.0);
  EXPECT_EQ(s[1], 0.0);
}

}  // namespace
