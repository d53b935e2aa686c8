#pragma once
// What the parts of the column load list share inside the subsystem: the
// marks of its caches, the combinations a load has a value for, and the
// codes of a load's position and duration.

#include <cmath>
#include <limits>

#include "model/item_kinds.h"

namespace colload {

inline constexpr float NotComputed = std::numeric_limits<float>::quiet_NaN();

inline bool Computed(float X) { return !std::isnan(X); }

// The combinations a load has a value for; every other reads 0.
inline bool HasValueFor(TEquation Eq) {
  return Eq == eqNoFactor || Eq == eq610 || Eq == eq610a || Eq == eq610b;
}

// The caches emptied by a mark.
inline bool IsCachedEquation(TEquation Eq) { return HasValueFor(Eq) || Eq == eqNoFactorAllLoads; }

// Only a dead load is permanent. A load of no known duration is factored as
// an imposed one: the larger factor is the safe one when the kind is unknown.
inline bool IsPermanentDur(TLoadDur D) { return D == duDead || D == duBF; }

// Position and kind codes are ASCII letters and digits.
inline char Upper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

inline bool IsLoadCode(char C) {
  switch (C) {
    case 'A':
    case '1':
    case '2':
    case '3':
    case '4':
    case 'Y':
    case 'Z':
      return true;
    default:
      return false;
  }
}

inline bool IsFaceCode(char C) { return C >= '1' && C <= '4'; }

}  // namespace colload
