/*
 * Works out strength, detailing, deflection and crack-width limits for a rectangular reinforced
 * concrete beam and turns numbers into text. The functions keep no state, and some feed others:
 * the shear strength takes its size factor, the strut angle its two limits and the crack rules the
 * mean tensile strength. Some answer zero or negative input with a fixed result; others leave that
 * to the caller.
 */
#include "timberrc/rc_checks.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/str_utils.h"

namespace rc {

namespace {
constexpr double Pi = 3.14159265358979323846;
}

bool IsTensionBarDiam(int Diam) {
  static const int sizes[] = {6, 8, 10, 12, 14, 16, 18, 20, 25, 32, 40};
  return std::find(std::begin(sizes), std::end(sizes), Diam) != std::end(sizes);
}

bool IsLinkOrCompBarDiam(int Diam) { return Diam <= 25 && IsTensionBarDiam(Diam); }

double KFactor(double M, double b, double d, double fck) { return M * 1e6 / (fck * b * d * d); }

// The root is held at nought once K passes 0.25 x 1.134 = 0.2835, so z stops at 0.5d instead of
// becoming NaN.
double StressBlockLeverArm(double d, double K) {
  return d * (0.5 + std::sqrt(std::max(0.0, 0.25 - K / 1.134)));
}

double LeverArm(double d, double K) { return std::min(StressBlockLeverArm(d, K), 0.95 * d); }

double ShearSizeFactor(double d) {
  if (!(d > 0)) return 2.0;
  return std::min(2.0, 1 + std::sqrt(200 / d));
}

double ConcreteShear(double b, double d, double AsProv, double fck) {
  if (!(b > 0) || !(d > 0)) return 0;
  // For b = 300, d = 450, 1350 mm2 and fck = 30, rho is 0.01 and the result is about 84 kN; the
  // division by 1000 turns N into kN.
  const double rho = std::min(AsProv / (b * d), 0.02);
  return 0.12 * ShearSizeFactor(d) * std::cbrt(100 * rho * fck) * b * d / 1000;
}

double MinSteelPercent(double fck) { return 0.0156 * std::pow(fck, 2.0 / 3.0); }

double MinTensionSteel(double b, double h, double d, double fck) {
  return std::max(b * h * MinSteelPercent(fck) / 100, 0.0013 * b * d);
}

double MaxSteel(double b, double h) { return 0.04 * b * h; }

double MinLinkAswS(double b, double fck) { return 0.08 * std::sqrt(std::max(fck, 0.0)) / Fyk * b; }

double MinBarGap(int BarDiam, int Aggregate) {
  return std::max({static_cast<double>(BarDiam), Aggregate + 5.0, 20.0});
}

double BarGap(double b, double SideCover, int LinkDiam, int N, double SumDiam) {
  // One bar has no gap, so the huge value passes a minimum check and avoids dividing by N - 1 = 0.
  // Bars too wide for the section give a negative gap.
  if (N < 2) return 1e9;
  return (b - 2 * (SideCover + LinkDiam) - SumDiam) / (N - 1);
}

double VRdMax22(double b, double d, double fck) { return 0.124 * b * d * (1 - fck / 250) * fck / 1000; }

double VRdMax45(double b, double d, double fck) { return 0.18 * b * d * (1 - fck / 250) * fck / 1000; }

double StrutAngle(double VEd, double b, double d, double fck) {
  if (VEd <= VRdMax22(b, d, fck)) return 21.8;
  // Capping the ratio at 1 keeps asin defined. An overloaded strut therefore still reads 45
  // degrees, and only comparing VEd with VRdMax45 shows the failure.
  const double r = std::min(1.0, VEd / VRdMax45(b, d, fck));
  // Just above V_Rd,max,22 (its 0.124 is rounded down) the angle would fall
  // below 21.8 degrees: cot theta is never taken above 2.5.
  return std::max(21.8, 0.5 * std::asin(r) * 180 / Pi);
}

double BasicSpanDepth(double Rho, double RhoDash, double fck, double K) {
  const double r = std::sqrt(std::max(fck, 0.0));
  const double rho0 = r * 1e-3;
  if (!(Rho > 0)) Rho = 1e-9;
  if (Rho <= rho0) {
    const double t = rho0 / Rho - 1;
    return K * (11 + 1.5 * r * rho0 / Rho + 3.2 * r * t * std::sqrt(t));
  }
  // Compression steel equal to or above the tension steel would make the net ratio zero or
  // negative; the tiny floor keeps the division valid.
  const double net = std::max(Rho - std::max(RhoDash, 0.0), 1e-9);
  return K * (11 + 1.5 * r * rho0 / net + r / 12 * std::sqrt(std::max(RhoDash, 0.0) / rho0));
}

double LongSpanFactor(double SpanM) { return SpanM > 7 ? 7 / SpanM : 1.0; }

double SteelStressFactor(double AsProv, double AsReq) {
  if (!(AsReq > 0)) return 1.0;
  return std::min(1.5, 500 / Fyk * AsProv / AsReq);
}

double NeutralAxisDepth(double d, double z) { return (d - z) / 0.4; }

double CompressionSteelStress(double x, double dDash) {
  if (!(x > 0)) return 0;
  // With x = 225 and d' = 50 the strain gives 544 N/mm2, cut to 434.78; with d' beyond x the
  // result is negative.
  return std::min(Fyd, 200000 * 0.0035 * (x - dDash) / x);
}

double Fctm(double fck) { return 0.30 * std::pow(std::max(fck, 0.0), 2.0 / 3.0); }

namespace {
// Straight lines between the rows of a table; below the first row its value,
// beyond the last nothing.
double TableLine(const double (*Rows)[2], int N, double X) {
  if (!(X > Rows[0][0])) return Rows[0][1];
  // Rows must rise in their first column. At 220 N/mm2 the diameter table gives 25 - 20/40 x 9 =
  // 20.5 mm.
  for (int i = 1; i < N; ++i)
    if (X <= Rows[i][0])
      return Rows[i - 1][1] +
             (X - Rows[i - 1][0]) / (Rows[i][0] - Rows[i - 1][0]) * (Rows[i][1] - Rows[i - 1][1]);
  return 0;
}
}  // namespace

double CrackMaxBarDiam(double SigmaS) {
  static const double rows[][2] = {{160, 32}, {200, 25}, {240, 16}, {280, 12},
                                   {320, 10}, {360, 8},  {400, 6},  {450, 5}};
  return TableLine(rows, 8, SigmaS);
}

double CrackMaxBarSpacing(double SigmaS) {
  static const double rows[][2] = {{160, 300}, {200, 250}, {240, 200}, {280, 150}, {320, 100}, {360, 50}};
  return TableLine(rows, 6, SigmaS);
}

double CrackBarDiamFactor(double fck, double h, double d) {
  if (!(h > d)) return 0;
  return Fctm(fck) / 2.9 * 0.4 * (h / 2) / (2 * (h - d));
}

double CrackDepthFactor(double h) { return h <= 300 ? 1.0 : h >= 800 ? 0.65 : 1.0 - (h - 300) / 500 * 0.35; }

double CrackMinSteel(double b, double h, double fck) {
  return 0.4 * CrackDepthFactor(h) * Fctm(fck) * (b * h / 2) / Fyk;
}

bool ResistanceHolds(double Action, double Resistance) { return Action <= Resistance; }

// The tolerance, a millionth of the actual ratio, keeps rounding noise from failing two equal
// ratios.
bool SpanDepthOK(double Allowed, double Actual) { return Allowed >= Actual - 1e-6 * std::fabs(Actual); }

int NominalCover(int TableCover, int BarDiam) { return std::max(TableCover, BarDiam + 10); }

std::string G(double X) {
  const double a = std::fabs(X);
  if (!std::isfinite(X)) return FloatToStrDP(0, false, X);
  if (a < 1) return FloatToStrDP(3, false, X);
  if (a < 10) return FloatToStrDP(2, false, X);
  if (a < 100) return FloatToStrDP(1, false, X);
  return FloatToStrDP(0, true, X);
}

std::string GS(double X) {
  const double a = std::fabs(X);
  if (!std::isfinite(X) || a == 0) return FloatToStrDP(0, false, X);
  const int mag = static_cast<int>(std::floor(std::log10(a)));
  const int digits = std::clamp(2 - mag, 0, 6);
  if (digits > 0) return FloatToStrDP(digits, false, X);
  // From 100 up the digits before the decimal point are rounded as well: 12345 has mag 4, so p =
  // 100 and 12300 is shown.
  const double p = std::pow(10.0, mag - 2);
  return FloatToStrDP(0, true, std::round(X / p) * p);
}

std::string Whole(double X) { return FloatToStrDP(0, true, X); }

std::string Fixed(int Digits, double X) { return FloatToStrDP(Digits, false, X); }

}  // namespace rc
