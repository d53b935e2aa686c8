#pragma once
// The span of a load list as pieces between the load positions, with each
// load part's moment as a cubic on each of its own pieces. Shared by the
// list's own files only.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "loads/load_list.h"

namespace list_pieces {

// The parts a load acts on, as bits: 1 the left cantilever, 2 the span, 4
// the right cantilever; all three where the load does not say.
inline unsigned PartsActedOn(TWhereActs W) {
  switch (W) {
    case waLHCant:
      return 1;
    case waLHCantSpan:
      return 3;
    case waSpanOnly:
      return 2;
    case waSpanRHCant:
      return 6;
    case waRHCant:
      return 4;
    default:
      return 7;
  }
}

// c0 + c1 t + c2 t^2 + c3 t^3 with t = x - X0.
struct TCubic {
  double X0 = 0;
  std::array<double, 4> C{};
  double At(double x) const {
    const double t = x - X0;
    return ((C[3] * t + C[2]) * t + C[1]) * t + C[0];
  }
  double Slope(double x) const {
    const double t = x - X0;
    return (3 * C[3] * t + 2 * C[2]) * t + C[1];
  }
  double Curvature(double x) const { return 6 * C[3] * (x - X0) + 2 * C[2]; }
};

// The cubic through four values of F inside [A, B] (Chebyshev points, so
// that a jump at either end is never sampled).
template <class Fn>
inline TCubic Fit(Fn F, double A, double B) {
  constexpr double u[4] = {0.038060233744356631, 0.30865828381745508, 0.69134171618254492,
                           0.96193976625564337};  // (1 - cos((2i + 1) pi / 8)) / 2
  const double h = B - A;
  double d[4];
  for (int i = 0; i < 4; ++i) d[i] = F(A + u[i] * h);
  // Newton's divided differences in s = (x - A) / h, then the monomial form.
  for (int k = 1; k < 4; ++k)
    for (int i = 3; i >= k; --i) d[i] = (d[i] - d[i - 1]) / (u[i] - u[i - k]);
  std::array<double, 4> s{d[3], 0, 0, 0};  // Horner on (s - u[k])
  for (int k = 2; k >= 0; --k) {
    std::array<double, 4> n{};
    for (int j = 3; j >= 1; --j) n[static_cast<std::size_t>(j)] = s[static_cast<std::size_t>(j - 1)];
    for (int j = 0; j < 4; ++j) n[static_cast<std::size_t>(j)] -= u[k] * s[static_cast<std::size_t>(j)];
    n[0] += d[k];
    s = n;
  }
  TCubic c;
  c.X0 = A;
  double scale = 1;
  for (std::size_t j = 0; j < 4; ++j, scale *= h) c.C[j] = s[j] / scale;
  return c;
}

// The real roots of c0 + c1 t + c2 t^2 (as positions) strictly inside (A, B).
template <class Positions>
inline void QuadraticRoots(double X0, double c0, double c1, double c2, double A, double B, Positions& Out) {
  auto keep = [&](double t) {
    const double x = X0 + t;
    if (x > A && x < B) Out.push_back(x);
  };
  const double scale = std::max({std::fabs(c0), std::fabs(c1) * (B - A), std::fabs(c2) * (B - A) * (B - A)});
  if (scale == 0) return;
  if (std::fabs(c2) * (B - A) * (B - A) <= 1e-12 * scale) {
    if (std::fabs(c1) * (B - A) > 1e-12 * scale) keep(-c0 / c1);
    return;
  }
  const double disc = c1 * c1 - 4 * c2 * c0;
  if (disc < 0) return;
  const double q = -(c1 + std::copysign(std::sqrt(disc), c1)) / 2;
  keep(q / c2);
  if (q != 0) keep(c0 / q);
}

}  // namespace list_pieces

// One load of the sums (a load of the list, or a child load of a brought-
// forward one) with the cubics of its three parts over its own pieces of the
// span.
struct TCustomBeamLoadList::TPieces {
  struct TLeaf {
    // Kept from one analysis to the next: the cubics are not cleared first
    // (a default constructor of our own, so that nothing is zeroed).
    TLeaf() {}
    TCustomBeamLoad* Ld = nullptr;
    // The load's kept derivation and the span the cubics were made from: a
    // load that holds the same derivation on the same span has the same ones.
    unsigned long long Derivation = 0;
    double L = 0;
    int Group = 0;        // 0: the list's own loads; 1, 2, ...: each child list
    bool Counts = true;   // its category is one of AllLoadDurs
    std::size_t Cls = 0;  // its class (below)
    // Each part's cubics on the load's own pieces: piece ends and cubics
    // (about each piece's start), in order; none where the load lacks the
    // part. A load has at most five pieces on the span (between 0, its ends,
    // its span part's ends and L). Only what Count and Has name is written.
    static constexpr std::size_t MaxPieces = 5;
    std::size_t Count = 0;
    std::array<double, MaxPieces> Ends;
    std::array<bool, 3> Has{};
    std::array<std::array<std::array<double, 4>, MaxPieces>, 3> Parts;
    double Start(std::size_t Piece) const { return Piece == 0 ? 0.0 : Ends[Piece - 1]; }
    // Each part's cubics about the start of every piece of the span's Breaks
    // (part x pieces), made for the Breaks numbered BreaksMade (0: none): the
    // same cubics on the same breaks give the same, which are kept.
    unsigned long long BreaksMade = 0;
    std::vector<std::array<double, 4>> OnBreaks;
  };
  double L = 0;
  std::vector<TLeaf> Leaves;
  int Groups = 1;
  std::vector<double> Breaks;  // 0 < ... < L, with both ends
  // A number for each new set of Breaks (another set than the last one).
  unsigned long long BreaksSerial = 0;
  std::vector<double> LastBreaks;
  std::vector<double> Mids;  // the middle of each piece
  std::size_t Pieces() const { return Breaks.size() - 1; }
  // The loads fall into classes that every factor treats alike (category,
  // and whether permanent); Class holds one load of each. The part cubics of
  // each class are summed per piece of Breaks, about the piece's start.
  std::vector<const TCustomBeamLoad*> Class;
  // ((piece x Groups + group) x 3 + part) x classes + class; the coefficients
  // of a cubic about its piece's start.
  using TCoefficients = std::array<double, 4>;
  std::vector<TCoefficients> Sums;
  // Per group and part, the classes that have any load there (bit c for
  // class c: a load's category and permanence give at most a few dozen).
  std::vector<std::uint64_t> Present;
  // Sums, Present, Mids and the bounds below made (for Groups groups).
  bool SumsMade = false;
  int SumsGroups = 0;
  std::size_t SumIndex(std::size_t Piece, std::size_t Group, int Part, std::size_t Cls) const {
    return ((Piece * static_cast<std::size_t>(Groups) + Group) * 3 + static_cast<std::size_t>(Part)) *
               Class.size() +
           Cls;
  }
  const TCoefficients& Sum(std::size_t Piece, std::size_t Group, int Part, std::size_t Cls) const {
    return Sums[SumIndex(Piece, Group, Part, Cls)];
  }
  // Per sum, the most its moment and its slope reach in size on the piece
  // (the coefficients' sizes over the piece's length).
  std::vector<std::array<double, 2>> Bounds;
  // Per piece, the same summed over all its sums.
  std::vector<std::array<double, 2>> PieceBounds;
  // The slope (shear) of the favourable placing per piece, group and part, as
  // c1, c2, c3 about the piece's start: the same under every equation, made by
  // the first shear search that reaches the piece.
  std::vector<std::array<std::array<double, 3>, 3>> FavSlopes;  // piece x Groups + group
  std::vector<bool> FavMade;
  // The shear at the supports as the searches read it (at R1, and just either
  // side of each support), per equation asked, made once.
  static constexpr std::size_t MaxSupportPositions = 5;
  std::array<float, MaxSupportPositions> SupportPositions{};
  std::size_t SupportCount = 0;
  struct TSupportShears {
    TEquation Eq = eqNoFactor;
    std::array<float, MaxSupportPositions> Values{};
  };
  std::vector<TSupportShears> SupportShears;
  // The shear searches made (one or two equations each): a search whose
  // equations give every class the same factors finds the same answer.
  struct TShearSearch {
    std::array<TEquation, 2> Eqs{};
    std::size_t N = 0;
    TValPos Ans;
  };
  std::vector<TShearSearch> ShearSearches;
  // Room the searches work in, kept with the pieces so that an analysis
  // allocates nothing once the list has been analysed.
  std::vector<double> Candidates;
  std::vector<std::array<double, 3>> Factors;
  std::vector<std::array<std::array<std::array<double, 3>, 2>, 3>> Slopes;
};
