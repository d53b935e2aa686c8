/*
 * Turns values into text with fewer decimals as their size grows; the sign plays no part in the
 * choice.
 */
#include "model/calc_format.h"

#include <cmath>

#include "core/str_utils.h"
#include "platform/locale.h"

namespace {

bool Thousands() { return platform::Locale().DecimalSeparator == '.'; }

// Limits are tested before rounding, so 0.9996 still takes three decimals.
int CalcDecimals(double m) {
  if (m < 1) return 3;
  if (m < 25) return 2;
  if (m < 100) return 1;
  return 0;
}

}  // namespace

std::string FormatCalcValue(double X) { return FloatToStrDP(CalcDecimals(std::fabs(X)), Thousands(), X); }

// For X = 2 and Y = 60 the mean is 31, so X gets one decimal where alone it would get two.
std::string FormatCalcValue2(double X, double Y) {
  return FloatToStrDP(CalcDecimals((std::fabs(X) + std::fabs(Y)) / 2), Thousands(), X);
}

std::string FormatShortValue(double X) {
  const double m = std::fabs(X);
  int d = 0;
  // NaN fails each comparison, so without its own test it would end with no decimals.
  if (std::isnan(X) || m < 0.5)
    d = 3;
  else if (m < 25)
    d = 2;
  else if (m < 100)
    d = 1;
  return FloatToStrDP(d, false, X);
}

std::string FormatPropertyValue(double X) {
  if (X == 0) return FloatToStrDP(2, false, 0.0);
  const double m = std::fabs(X);
  const int d = m < 1 ? 3 : m < 10 ? 2 : m < 100 ? 1 : 0;
  return FloatToStrDP(d, true, X);
}

std::string FormatFineValue(double X) {
  if (X == 0) return FloatToStrDP(3, false, 0.0);
  const double m = std::fabs(X);
  const int d = m < 1 ? 4 : m < 10 ? 3 : m < 100 ? 2 : m < 1000 ? 1 : 0;
  return FloatToStrDP(d, true, X);
}

std::string Fixed(int Digits, double X) { return FloatToStrDP(Digits, false, X); }

std::string Trimmed(int Digits, double X) { return FloatToStrTrim(Digits, false, X); }
