#pragma once
// What the parts of the column load list share inside the subsystem: the
// marks of its caches, the combinations a load has a value for, and the
// codes of a load's position and duration.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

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

// The first and the last word of two texts of N bytes, N at least a word.
template <typename Word>
[[gnu::always_inline]] inline bool SameEnds(const char* A, const char* B, std::size_t N) {
  Word a0 = 0, b0 = 0, a1 = 0, b1 = 0;
  std::memcpy(&a0, A, sizeof(Word));
  std::memcpy(&b0, B, sizeof(Word));
  std::memcpy(&a1, A + N - sizeof(Word), sizeof(Word));
  std::memcpy(&b1, B + N - sizeof(Word), sizeof(Word));
  return a0 == b0 && a1 == b1;
}

// Exactly the same characters, as SameChars, in a few loads for a text of
// any length: the grid writes every row back at each edit, and most rows,
// their short texts all alike, are as they were.
[[gnu::always_inline]] inline bool SameRowText(const std::string& A, const std::string& B) {
  const std::size_t n = A.size();
  if (n != B.size()) return false;
  const char* a = A.data();
  const char* b = B.data();
  if (n >= 8) {
    std::uint64_t x = 0, y = 0;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) return false;
    }
    // The last eight, which may overlap those before.
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
  }
  // The first and the last four, two or one, overlapping below eight.
  if (n >= 4) return SameEnds<std::uint32_t>(a, b, n);
  if (n >= 2) return SameEnds<std::uint16_t>(a, b, n);
  return n == 0 || a[0] == b[0];
}

}  // namespace colload
