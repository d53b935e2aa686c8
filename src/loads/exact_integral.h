#pragma once
// Integrals of a load's moment diagram. Between the load's own positions the
// diagram is a polynomial of degree three at most, so a three-point
// Gauss-Legendre rule on each piece is exact for the moment and for the
// moment times a lever (degree four): the slopes and deflections that come
// from these integrals are the exact ones, to rounding.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace exact_integral {

// A, the breaks strictly inside (A, B), and B, in order; their count. A
// handful of values: sorted by insertion.
inline std::size_t Cuts(double A, double B, std::initializer_list<double> Breaks,
                        std::array<double, 10>& Out) {
  std::size_t n = 0;
  Out[n++] = A;
  for (double b : Breaks) {
    if (!(b > A && b < B && n + 1 < Out.size())) continue;
    std::size_t j = n++;
    for (; j > 1 && Out[j - 1] > b; --j) Out[j] = Out[j - 1];
    Out[j] = b;
  }
  Out[n++] = B;
  return n;
}

// The integral of F over [A, B], the pieces split at those of Breaks that lie
// strictly inside; 0 unless A < B. F is asked only inside the pieces, never at
// their ends, where a diagram may jump.
template <class Fn>
double Piecewise(Fn F, double A, double B, std::initializer_list<double> Breaks) {
  if (!(A < B)) return 0;
  std::array<double, 10> cuts{};
  const std::size_t n = Cuts(A, B, Breaks, cuts);
  const double g = std::sqrt(0.6);
  double sum = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double c = (cuts[i] + cuts[i + 1]) / 2, h = (cuts[i + 1] - cuts[i]) / 2;
    if (h > 0) sum += h * (5 * F(c - g * h) + 8 * F(c) + 5 * F(c + g * h)) / 9;
  }
  return sum;
}

// Two integrals over the same pieces, each summed exactly as Piecewise sums
// it: F gives both integrands at a position, so that a moment costly to ask
// is asked once for both.
template <class Fn>
std::array<double, 2> Piecewise2(Fn F, double A, double B, std::initializer_list<double> Breaks) {
  std::array<double, 2> sum{0, 0};
  if (!(A < B)) return sum;
  std::array<double, 10> cuts{};
  const std::size_t n = Cuts(A, B, Breaks, cuts);
  const double g = std::sqrt(0.6);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double c = (cuts[i] + cuts[i + 1]) / 2, h = (cuts[i + 1] - cuts[i]) / 2;
    if (!(h > 0)) continue;
    const std::array<double, 2> lo = F(c - g * h), mid = F(c), hi = F(c + g * h);
    for (std::size_t k = 0; k < 2; ++k) sum[k] += h * (5 * lo[k] + 8 * mid[k] + 5 * hi[k]) / 9;
  }
  return sum;
}

}  // namespace exact_integral
