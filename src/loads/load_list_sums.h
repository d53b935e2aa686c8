#pragma once
// How the load list's results are summed and rounded: each step of a sum is
// stored as a Single, as the results have always been built. Shared by the
// list's own files only.

#include <cmath>

#include "loads/load_list.h"

namespace list_sums {

// Sums a float the way a Single result is built: each step stored as a Single.
inline void AddTo(float& Sum, double Term) { Sum = static_cast<float>(Sum + Term); }

// AddTo for the sums where most loads give nothing (the cantilever parts): a
// term of nothing leaves the Single (never -0) as it is, so it is passed by.
inline void AddSome(float& Sum, double Term) {
  if (Term != 0) AddTo(Sum, Term);
}

// A sum over the loads: each load's own term (0 for a load that does not
// count), a brought-forward load through its child list.
template <class Loads, class OfChildren, class OfLoad>
float ListSum(Loads& loads, OfChildren ofChildren, OfLoad ofLoad) {
  float sum = 0;
  for (auto& ld : loads) {
    if (ld->HasChildList())
      AddTo(sum, ofChildren(*ld->ChildList()));
    else if (const double term = ofLoad(*ld); term != 0)
      AddTo(sum, term);  // a term of nothing leaves the sum (never -0) as it is
  }
  return sum;
}

// Rounds to 0.01 with halves to even (the default rounding mode).
inline double Round2Even(double X) { return std::nearbyint(X * 100) / 100; }

}  // namespace list_sums
