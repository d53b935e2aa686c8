#pragma once
// Beams whose reactions other items take, for the receivers' property
// tables: permanent loads on a cantilever that lift the far support, variable
// loads there, wind lifting a span or a cantilever, a permanent load acting
// upward. A receiver takes each reaction's greatest and least design value as
// the source itself works them out (its sheet prints them); the tables hold
// that it never takes less, either way, under 6.10 and 6.10a/b.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "loads/beam_load.h"
#include "support/load_checks.h"

namespace reactsrc {

struct TSource {
  std::string Name;
  float Span = 0;
  std::vector<TBeamLoadRec> Loads;
};

using testenv::Rec;

// Positions from R1: a cantilever beyond R1 lies below 0, one beyond R2
// beyond the span.
inline std::vector<TSource> Sources() {
  return {
      // G 25 kN at the tip lifts R1 by 12.5 kN: R1 = 1.35 x 20 - 12.5 + 1.5 x 10 = 29.5 kN.
      {"tip load beyond R2",
       4,
       {Rec('R', duDead, "Floor", "10", "0", "", "4"), Rec('R', duQA, "Floor", "5", "0", "", "4"),
        Rec('P', duDead, "Tip", "25", "6")}},
      // G over the cantilever lifts R2 by 5.625 kN: R2 = 13.5 - 5.625 + 9 = 16.875 kN.
      {"permanent cantilever beyond R1",
       4,
       {Rec('R', duDead, "Slab", "5", "-3", "", "4"), Rec('R', duQB, "Office", "3", "0", "", "4")}},
      // Both supports lift: 1.0 x 3 - 1.5 x 9 = -10.5 kN.
      {"roof in wind", 6, {Rec('U', duDead, "Roof", "1"), Rec('U', duQW, "Wind", "-3")}},
      // Imposed load on the far cantilever lifts R1.
      {"balcony beyond R2",
       6,
       {Rec('R', duDead, "Slab", "10", "0", "", "8"), Rec('R', duQA, "Floor", "20", "0", "", "6"),
        Rec('R', duQA, "Balcony", "30", "6", "", "8")}},
      // A permanent load acting upward at the tip of a cantilever beyond R1.
      {"upward tip load beyond R1",
       5,
       {Rec('R', duDead, "Floor", "2", "0", "", "5"), Rec('R', duQB, "Floor", "1.5", "0", "", "5"),
        Rec('P', duDead, "Tie", "-10", "-2")}},
      // Wind lifting a cantilever beyond R1: R1 least 1.0 x 9.8 - 1.5 x 7.2 = -1.0 kN.
      {"wind on the cantilever beyond R1",
       5,
       {Rec('R', duDead, "Roof", "2", "-2", "", "5"), Rec('R', duQA, "Roof", "1.5", "0", "", "5"),
        Rec('R', duQW, "Wind", "-3", "-2", "", "0")}},
      // Imposed load on a cantilever beyond R2 nearly lifts R1.
      {"light span, loaded cantilever",
       4,
       {Rec('R', duDead, "Own", "1", "0", "", "6"), Rec('R', duQA, "Store", "1.72", "4", "", "6")}},
  };
}

// The source's loads in the other order: the same reactions.
inline TSource Reversed(TSource S) {
  std::reverse(S.Loads.begin(), S.Loads.end());
  return S;
}

// A reaction as a receiver takes it (kN): its greatest and least design values.
struct TTaken {
  double Greatest = 0, Least = 0;
};

// Within a rounding of the last digit a sheet prints.
inline double Tolerance(double X) { return 1e-4 * std::max(1.0, std::fabs(X)); }

}  // namespace reactsrc
