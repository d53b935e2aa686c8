#pragma once
// The quiet sizing of a base plate, put in place where a stanchion's quiet
// pass calls it: a selection sizes a plate under every candidate, and the
// call into another file, with what it keeps aside, costs over a tenth of the
// sizing. The sheet's sizing in baseplate.cpp takes the same expressions
// from here.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "columns/baseplate.h"
#include "model/calc_item.h"
#include "sections/steel_section.h"

namespace baseplate_detail {

// The full rectangle (D + 2c)(B + 2c) = A.
inline double RectangleK(double B, double D, double A) {
  const double q = 2 * D + 2 * B;
  return (std::sqrt(q * q - 16 * (B * D - A)) - q) / 8;
}

// EN 10025-2 Table 7, S275: the largest thickness of each row (mm) and its yield strength.
constexpr int PlateFyRowCount = 8;
constexpr double PlateFyUpTo[PlateFyRowCount] = {16, 40, 63, 80, 100, 150, 200, 250};
constexpr int PlateFyOf[PlateFyRowCount] = {275, 265, 255, 245, 235, 225, 215, 205};

// What a quiet trial would otherwise work out again at each call, worked
// once by the same expressions: for each concrete strength taken, f_cd, f_jd
// and sqrt(3 f_jd / f_y) for each row of the plate table; for each whole
// thickness a plate may have, T^2/6 and f_y.
struct TStrength {
  double fcd, fjd, Root[PlateFyRowCount];
};
struct TPlateT {
  double Modulus;  // T^2/6, mm3 per mm
  int Fy;
};
constexpr int StrengthCount = MaxBasefck - MinBasefck + 1;
constexpr int PlateTCount = static_cast<int>(MaxBasePlateT) + 1;

// Worked out once as the program starts (baseplate.cpp).
extern const std::array<TStrength, StrengthCount> Strengths;
extern const std::array<TPlateT, PlateTCount> PlateTs;
// NextPlateThickness of each whole thickness up to the thickest plate.
extern const std::array<int, PlateTCount> NextPlateTs;

// The thickness t_min = c sqrt(3 f_jd / f_y) and f_y of the row it falls in,
// down the table until the thickness keeps its row, one thickness at a time.
struct TPlateThickness {
  int fy = 0;
  double tmin = 0;
};
TPlateThickness PlateThicknessByRows(double c, const TStrength& S);

// As PlateThicknessByRows, with no walk: the thickness of row k keeps its row
// when t^2 f_y = 3 f_jd c^2 is at most its largest thickness squared times
// its f_y, and those bounds grow down the table. Close to a bound the
// thicknesses decide, as above: the bounds are kept with that margin either
// side, so that the row and the margin come from one walk.
constexpr double PlateFyBound[PlateFyRowCount] = {16.0 * 16 * 275,   40.0 * 40 * 265,   63.0 * 63 * 255,
                                                  80.0 * 80 * 245,   100.0 * 100 * 235, 150.0 * 150 * 225,
                                                  200.0 * 200 * 215, 250.0 * 250 * 205};
constexpr double PlateFyNear = 1e-9;
constexpr std::array<double, PlateFyRowCount> PlateFyBoundBelow = [] {
  std::array<double, PlateFyRowCount> rows{};
  for (int k = 0; k < PlateFyRowCount; ++k)
    rows[static_cast<std::size_t>(k)] = PlateFyBound[k] * (1 - PlateFyNear);
  return rows;
}();
constexpr std::array<double, PlateFyRowCount> PlateFyBoundAbove = [] {
  std::array<double, PlateFyRowCount> rows{};
  for (int k = 0; k < PlateFyRowCount; ++k)
    rows[static_cast<std::size_t>(k)] = PlateFyBound[k] * (1 + PlateFyNear);
  return rows;
}();

// The row whose thickness keeps its row, for q = 3 f_jd c^2: the first whose
// bound, less the margin, q stays below (the last row past them all); -1
// where q is within the margin above the bound of the row before, left to
// the thicknesses. q within the margin below a row's own bound walks on to the
// next row, and so is within the margin above the bound before it.
[[gnu::always_inline]] inline int PlateFyRowByBounds(double q) {
  int row = 0;
  while (row < PlateFyRowCount - 1 && q >= PlateFyBoundBelow[static_cast<std::size_t>(row)]) ++row;
  if (row > 0 && q <= PlateFyBoundAbove[static_cast<std::size_t>(row - 1)]) return -1;
  return row;
}

[[gnu::always_inline]] inline TPlateThickness PlateThickness(double c, const TStrength& S) {
  const int row = PlateFyRowByBounds(c * c * (3 * S.fjd));
  if (row < 0) return PlateThicknessByRows(c, S);
  return {PlateFyOf[row], c * S.Root[row]};
}

// ProjectionK of an area A not below nought.
[[gnu::always_inline]] inline float ProjectionKOf(const TBasePlateSection& S, double A) {
  const double B = S.B, D = S.D, tw = S.tw, tf = S.tf;
  double c = 0;
  if (S.Hollow) {
    const double t = tw;
    const double P = S.CHS ? std::numbers::pi * (B - t) : 2 * B + 2 * D - 4 * t;
    c = (A - P * t) / (2 * P);
    // The strips inside the tube meet once c reaches half its inner width
    // (the narrower one, either way round): from there the whole outline is
    // effective, and the two areas agree where they meet.
    const double inner = (S.CHS ? B : std::min(B, D)) - 2 * t;
    if (c > inner / 2) c = S.CHS ? std::sqrt(A / std::numbers::pi) - B / 2 : RectangleK(B, D, A);
  } else {
    const double q = 2 * D + 4 * B - 2 * tw;
    const double k = 2 * B * tf + D * tw - 2 * tw * tf - A;
    c = (std::sqrt(q * q - 16 * k) - q) / 8;
    if (2 * c > D - 2 * tf) c = RectangleK(B, D, A);
  }
  if (!(c > 0)) c = 0;
  return static_cast<float>(c);
}

[[gnu::always_inline]] inline float ProjectionK(const TBasePlateSection& S, float Area) {
  return ProjectionKOf(S, std::max(0.0f, Area));
}

// BasePlateSectionOf, put in place.
[[gnu::always_inline]] inline TBasePlateSection SectionOutline(const TStlSection& Sec) {
  TBasePlateSection s;
  s.B = Sec.Width;
  s.D = Sec.Depth;
  s.tw = Sec.WebT;
  s.tf = Sec.FlangeT;
  s.Hollow = Sec.IsHollow();
  s.CHS = Sec.IsCHS();
  return s;
}

// Sizes well inside any plate (mm), so that a plate's sizes made from them
// need no test of their own.
constexpr double FastSize = 1e5;

// Whole millimetres up, as Whole in baseplate.cpp, of a size known to be one
// a plate could have.
[[gnu::always_inline]] inline int UpWholeSize(double X) {
  const double x = X - 1e-9;
  const int down = static_cast<int>(x);
  return down < x ? down + 1 : down;
}

// RoundUpSize of each size up to a plate's usual ones, worked out as the
// program is compiled: a quiet trial rounds two, each then a look-up.
constexpr int RoundedSizeCount = 2048;
constexpr std::array<unsigned short, RoundedSizeCount> RoundedSizes = [] {
  std::array<unsigned short, RoundedSizeCount> rows{};
  for (int a = 0; a < RoundedSizeCount; ++a) {
    const int r = a % 25 == 0 ? a : a < 230 ? (a / 25 + 1) * 25 : (a / 50 + 1) * 50;
    rows[static_cast<std::size_t>(a)] = static_cast<unsigned short>(r);
  }
  return rows;
}();

// RoundUpSize of a size not below nought.
[[gnu::always_inline]] inline int RoundUpPlateSize(int a) {
  const unsigned u = static_cast<unsigned>(a);
  if (u < RoundedSizeCount) return RoundedSizes[u];
  if (u % 25 == 0) return a;
  return static_cast<int>((u / 50 + 1) * 50);
}

// The sizing of SizeToStop where nothing stops it, by the same expressions
// with no stop to keep track of: false, z untouched, where anything would or
// a size is beyond FastSize (SizeToStop then works it out).
[[gnu::always_inline]] inline bool SizeUnstopped(const TBasePlateSection& Sec, double NEd,
                                                 const TBaseplateSizes& D, TBasePlateSizing& z) {
  const double B = Sec.B, Dp = Sec.D;
  const int fck = D.Basefck == 0 ? 20 : D.Basefck;
  if (!(B > 0 && B < FastSize && Dp > 0 && Dp < FastSize) || !ConcreteStrengthOffered(fck) ||
      D.BaseT > MaxBasePlateT)
    return false;
  const TStrength& strength = Strengths[static_cast<std::size_t>(fck - MinBasefck)];
  const double fjd = strength.fjd;
  const double Areq = NEd > 0 ? NEd * 1000 / fjd : 0;
  const double p = NEd > 0 ? NEd * 1000 / Areq : 0;
  // Areq is nought or more, never no number.
  const float K = ProjectionKOf(Sec, static_cast<float>(Areq));
  const double c = K;
  // c is not below nought: with it and the section's sizes within FastSize,
  // the plate's least sizes are within any plate; with c nought they are the
  // section's own, 2c + B being B.
  if (!(c < FastSize)) return false;
  const int minB = UpWholeSize(2 * c + B), minD = UpWholeSize(2 * c + Dp);
  // As PlateThickness, but close to a bound SizeToStop works it out: nothing
  // here is then called, so that no number need be kept aside for a call.
  const int row = PlateFyRowByBounds(c * c * (3 * strength.fjd));
  if (row < 0) return false;
  const TPlateThickness thickness{PlateFyOf[row], c * strength.Root[row]};
  const double tmin = thickness.tmin;
  if (!(tmin <= MaxBasePlateT)) return false;
  // Not below nought, as c is not.
  const int minT = UpWholeSize(tmin);
  // Each of the plate's sizes no smaller than its least; its thickness from 1
  // to MaxBasePlateT mm, so that T^2/6 and f_y are in the table.
  // minT <= D.BaseT in whole numbers, as SizeToStop compares them in floats:
  // minT is 0 to MaxBasePlateT, and rounding to a float keeps the order.
  const int BaseT = minT <= D.BaseT && D.BaseT > 0 ? D.BaseT : NextPlateTs[static_cast<std::size_t>(minT)];
  const TPlateT& plate = PlateTs[static_cast<std::size_t>(BaseT)];
  const double sigma = p * c * (c / 2) / plate.Modulus;
  z.R.K = K;
  z.R.MinT = static_cast<float>(tmin);
  z.R.fjd = static_cast<float>(fjd);
  z.R.Areq = static_cast<float>(Areq);
  z.R.Pressure = static_cast<float>(p);
  z.R.Fy = static_cast<float>(thickness.fy);
  z.R.Util = static_cast<float>(sigma / plate.Fy);
  z.BaseB = D.BaseB < minB ? RoundUpPlateSize(minB) : D.BaseB;
  z.BaseD = D.BaseD < minD ? RoundUpPlateSize(minD) : D.BaseD;
  z.BaseT = BaseT;
  z.BaseMinB = minB;
  z.BaseMinD = minD;
  z.BaseMinT = static_cast<float>(minT);
  z.fck = fck;
  z.fcd = strength.fcd;
  z.fjd = fjd;
  z.Areq = Areq;
  z.p = p;
  z.c = c;
  z.tmin = tmin;
  z.fy = thickness.fy;
  z.sigma = sigma;
  z.fyT = plate.Fy;
  z.Stop = TBasePlateStop::None;
  z.StopValue = 0;
  return true;
}

// The record's sizes from a sizing.
[[gnu::always_inline]] inline void KeepSizes(const TBasePlateSizing& z, TBaseplateSizes& D) {
  D.BaseB = z.BaseB;
  D.BaseD = z.BaseD;
  D.BaseT = z.BaseT;
  D.BaseMinB = z.BaseMinB;
  D.BaseMinD = z.BaseMinD;
  D.BaseMinT = z.BaseMinT;
  D.Basefck = z.fck;
}

// QuietColumnBasePlate where anything stops the sizing or the base is in uplift.
TQuietBaseplate QuietBasePlateStopped(TCalcItem& Out, TStlSection& Sec, double NEd, TBaseplateSizes& D,
                                      double Uplift);

}  // namespace baseplate_detail

// AddColumnBasePlate's quiet pass, with the same sizes, fail modes and
// lines, giving only what a stanchion keeps.
inline TQuietBaseplate QuietColumnBasePlate(TCalcItem& Out, TStlSection& Sec, double NEd, TBaseplateSizes& D,
                                            double Uplift = 0) {
  using namespace baseplate_detail;
  if (!(Uplift < 0)) {
    TBasePlateSizing z;
    if (SizeUnstopped(SectionOutline(Sec), NEd, D, z)) {
      if (!(z.sigma <= z.fyT)) Out.AddFailMode(fmBending);
      KeepSizes(z, D);
      return {z.R.K, z.R.MinT, z.R.Util};
    }
  }
  return QuietBasePlateStopped(Out, Sec, NEd, D, Uplift);
}
