/*
 * Keeps a diagram series in a map from position text to point, so points may be added in whatever
 * order and still read back sorted. Key makes the text, the add methods fill or reuse its slot,
 * and the readers walk the map. Adding leaves MinV and MaxV as they were, so CalcMinMax has to run
 * after the last point.
 */
#include "loads/chart_list.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "platform/locale.h"

// For Dist = 2.5, x is 502.5 and n is 5025000, which splits into 502 and 5000 and gives
// "502.5000".
std::string TChartList::Key(float Dist) {
  const double x = static_cast<double>(Dist) + 500.0;
  const char dec = platform::Locale().DecimalSeparator;
  char buf[64];
  if (x >= 0 && x < 1e12) {
    // "%.4f" of x, as printf gives it (the exact binary value to four places,
    // a tie to even), in whole numbers: a beam's diagrams ask for hundreds.
    std::uint64_t n = 0;
    if (x > 0) {
      int e2 = 0;
      const double f = std::frexp(x, &e2);  // x = f 2^e2, 1/2 <= f < 1
      const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
      const int shift = 53 - e2;  // x = m / 2^shift, shift > 13 here
      using Wide = unsigned __int128;
      const Wide p = static_cast<Wide>(m) * 10000u;  // under 2^67
      // From a shift of 68 up, p / 2^shift is under one half and rounds to 0, which n already
      // holds.
      if (shift < 68) {
        const Wide q = p >> shift, r = p - (q << shift), half = static_cast<Wide>(1) << (shift - 1);
        n = static_cast<std::uint64_t>(q) + ((r > half || (r == half && (q & 1) != 0)) ? 1 : 0);
      }
    }
    char* end = std::to_chars(buf, buf + 32, n / 10000).ptr;
    *end++ = dec;
    const unsigned frac = static_cast<unsigned>(n % 10000);
    for (unsigned d = 1000; d > 0; d /= 10) *end++ = static_cast<char>('0' + frac / d % 10);
    return std::string(buf, end);
  }
  std::snprintf(buf, sizeof buf, "%.4f", x);
  std::string s = buf;
  for (char& c : s)
    if (c == '.') c = dec;
  return s;
}

void TChartList::AddPoint(float X, float Y) {
  auto& slot = points_[Key(X)];
  if (slot) {
    // Writing into the existing object keeps its type: a point load at this key stays a
    // TChartPLPoint.
    slot->Dist = X;
    slot->Value = Y;
  } else {
    slot = std::make_unique<TChartPoint>(X, Y);
  }
}

void TChartList::AddPLPoint(const TChartPLPoint& P) {
  auto& slot = points_[Key(P.Dist)];
  if (auto* pl = dynamic_cast<TChartPLPoint*>(slot.get())) {
    *pl = P;
  } else {
    slot = std::make_unique<TChartPLPoint>(P);
  }
}

void TChartList::CalcMinMax() {
  MinV = 0;
  MaxV = 0;
  for (const auto& [k, p] : points_) {
    if (p->Value < MinV) MinV = p->Value;
    if (p->Value > MaxV) MaxV = p->Value;
  }
}

void TChartList::ClearPoints() {
  points_.clear();
  MinV = MaxV = 0;
}

const TChartPoint& TChartList::Point(int Index) const {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("TChartList index");
  // Map iterators advance one step at a time, so the cost grows with Index; ForEach suits a full
  // pass better.
  return *std::next(points_.begin(), Index)->second;
}

const TChartPLPoint& TChartList::PLPoint(int Index) const {
  const auto* pl = dynamic_cast<const TChartPLPoint*>(&Point(Index));
  if (!pl) throw std::logic_error("TChartList: not a point load");
  return *pl;
}
