/*
 * Picks a count of decimals for each number and leaves the writing of the text to FloatToStrDP or
 * FloatToStrTrim.
 */
#include "timberrc/timber_format.h"

#include <cmath>

#include "core/str_utils.h"

std::string TimFixed(int Digits, double X) { return FloatToStrDP(Digits, false, X); }

std::string TimTrim(int Digits, double X) { return FloatToStrTrim(Digits, false, X); }

std::string TimAuto(double X) {
  const double a = std::fabs(X);
  const int dp = a < 1 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
  return FloatToStrDP(dp, false, X);
}

std::string TimSig(int N, double X) {
  // Not a number of any size: no count of digits to take from it.
  if (!std::isfinite(X)) return FloatToStrDP(0, false, X);
  const double a = std::fabs(X);
  int dp = N - 1;
  // Each further digit before the point costs a decimal: N = 3 and 25.4 give 3 - 1 - 1 = 1.
  if (a >= 1) dp = N - 1 - static_cast<int>(std::floor(std::log10(a)));
  if (dp < 0) dp = 0;
  if (dp > 6) dp = 6;
  return FloatToStrDP(dp, false, X);
}

std::string TimWhole(double X) { return FloatToStrDP(0, false, X); }
