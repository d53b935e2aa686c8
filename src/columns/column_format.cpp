/*
 * Writes numbers with fewer decimals as they grow, and compares ratios as whole percents.
 */
#include "columns/column_format.h"

#include <cmath>

#include "core/str_utils.h"

namespace {

int AutoDecimals(double m) {
  // Negated so that NaN, failing every comparison, stops here.
  if (!(m >= 0.5)) return 3;
  if (m < 25) return 2;
  if (m < 100) return 1;
  return 0;
}

}  // namespace

std::string FmtAuto(double X) { return FloatToStrDP(AutoDecimals(std::fabs(X)), false, X); }

std::string FmtAuto(double X, double Ref) { return FloatToStrDP(AutoDecimals(std::fabs(Ref)), false, X); }

// A Ratio of 1.009 truncates to 100, not above 100.
bool UtilisationAbove(double Ratio, int Percent) { return std::trunc(100.0 * Ratio) > Percent; }
