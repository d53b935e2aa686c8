#include "columns/baseplate.h"

#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>

#include "columns/column_format.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/markup.h"

namespace {

constexpr double AlphaCC = 0.85, GammaC = 1.5;

std::string Sig3(double X) { return FormatPropertyValue(X); }

[[noreturn, gnu::noinline, gnu::cold]] void NoPlateSize(double X, const char* What) {
  throw std::range_error(std::string("the ") + What + " (" +
                         (std::isfinite(X) ? Sig3(X) + " mm" : "no number") +
                         ") is beyond any plate that could be made");
}

// A size some plate could have: not no number, nor beyond any plate.
[[gnu::always_inline]] inline bool PlateSize(double X) {
  return X > -MaxBasePlateSize && X < MaxBasePlateSize;
}

// Whole millimetres up; false for a size no plate could have. Each design
// rounds several sizes, so the usual case is kept to a compare and a cast.
[[gnu::always_inline]] inline bool Whole(double X, int& Out) {
  if (!PlateSize(X)) return false;
  const double x = X - 1e-9;
  const int down = static_cast<int>(x);  // towards nought
  Out = down < x ? down + 1 : down;
  return true;
}

// As Whole, but a size that is none stops the design with the reason.
inline int UpWhole(double X, const char* What) {
  int n = 0;
  if (!Whole(X, n)) NoPlateSize(X, What);
  return n;
}

// The full rectangle (D + 2c)(B + 2c) = A.
double RectangleK(double B, double D, double A) {
  const double q = 2 * D + 2 * B;
  return (std::sqrt(q * q - 16 * (B * D - A)) - q) / 8;
}

// EN 10025-2 Table 7, S275: the largest thickness of each row (mm) and its yield strength.
constexpr int PlateFyRowCount = 8;
constexpr double PlateFyUpTo[PlateFyRowCount] = {16, 40, 63, 80, 100, 150, 200, 250};
constexpr int PlateFyOf[PlateFyRowCount] = {275, 265, 255, 245, 235, 225, 215, 205};

// The row of the table a thickness t falls in; PlateFyRowCount beyond it, or
// for no number. A walk, not a count: the row a trial takes is foreseen, so
// what follows need not wait for it.
[[gnu::always_inline]] inline int PlateFyRow(double t) {
  for (int row = 0; row < PlateFyRowCount; ++row)
    if (t <= PlateFyUpTo[row]) return row;
  return PlateFyRowCount;
}

[[gnu::always_inline]] inline float ProjectionK(const TBasePlateSection& S, float Area) {
  const double A = std::max(0.0f, Area);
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

const std::array<TStrength, StrengthCount> Strengths = [] {
  std::array<TStrength, StrengthCount> rows{};
  for (int i = 0; i < StrengthCount; ++i) {
    const double fck = MinBasefck + i;
    TStrength& r = rows[static_cast<std::size_t>(i)];
    r.fcd = fck * AlphaCC / GammaC;
    // beta_j = 2/3 and alpha taken as 1.5 (a foundation 1.5 times the plate): f_jd = f_cd.
    r.fjd = 2.0 / 3.0 * 1.5 * r.fcd;
    for (int k = 0; k < PlateFyRowCount; ++k) r.Root[k] = std::sqrt(3 * r.fjd / PlateFyOf[k]);
  }
  return rows;
}();

const std::array<TPlateT, PlateTCount> PlateTs = [] {
  std::array<TPlateT, PlateTCount> rows{};
  for (int t = 0; t < PlateTCount; ++t) {
    const double T = t;
    const int row = PlateFyRow(T);
    rows[static_cast<std::size_t>(t)] = {T * T / 6, row < PlateFyRowCount ? PlateFyOf[row] : 0};
  }
  return rows;
}();

// The thickness t_min = c sqrt(3 f_jd / f_y) and f_y of the row it falls in,
// down the table until the thickness keeps its row, one thickness at a time.
struct TPlateThickness {
  int fy = 0;
  double tmin = 0;
};
[[gnu::noinline, gnu::cold]] TPlateThickness PlateThicknessByRows(double c, const TStrength& S) {
  TPlateThickness out;
  for (int row = 0; row < PlateFyRowCount; ++row) {
    out.fy = PlateFyOf[row];
    out.tmin = c * S.Root[row];
    if (PlateFyRow(out.tmin) <= row) break;
  }
  return out;
}

// As PlateThicknessByRows, with no walk: the thickness of row k keeps its row
// when t^2 f_y = 3 f_jd c^2 is at most its largest thickness squared times
// its f_y, and those bounds grow down the table. Close to a bound the
// thicknesses decide, as above.
constexpr double PlateFyBound[PlateFyRowCount] = {16.0 * 16 * 275,   40.0 * 40 * 265,   63.0 * 63 * 255,
                                                  80.0 * 80 * 245,   100.0 * 100 * 235, 150.0 * 150 * 225,
                                                  200.0 * 200 * 215, 250.0 * 250 * 205};

[[gnu::always_inline]] inline TPlateThickness PlateThickness(double c, const TStrength& S) {
  const auto& Bound = PlateFyBound;
  constexpr double Near = 1e-9;
  const double q = c * c * (3 * S.fjd);
  int row = 0;
  while (row < PlateFyRowCount - 1 && q > Bound[row]) ++row;
  if ((row < PlateFyRowCount - 1 && q >= Bound[row] * (1 - Near)) ||
      (row > 0 && q <= Bound[row - 1] * (1 + Near)))
    return PlateThicknessByRows(c, S);
  return {PlateFyOf[row], c * S.Root[row]};
}

}  // namespace

int BasePlateFy(double t) {
  const int row = PlateFyRow(t);
  return row < PlateFyRowCount ? PlateFyOf[row] : 0;
}

int ConcreteClassFck(const std::string& ClassName) {
  const std::string t = Trim(ClassName);
  if (t.size() < 2 || (t[0] != 'C' && t[0] != 'c')) return 0;
  const std::size_t slash = t.find('/');
  const std::string digits = t.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  if (digits.empty() || digits.size() > 3 || !IsDigitsOnly(digits)) return 0;
  return StrToIntOrZero(digits);
}

TBasePlateSection BasePlateSectionOf(const TStlSection& Sec) {
  TBasePlateSection s;
  s.B = Sec.Width;
  s.D = Sec.Depth;
  s.tw = Sec.WebT;
  s.tf = Sec.FlangeT;
  s.Hollow = Sec.IsHollow();
  s.CHS = Sec.IsCHS();
  return s;
}

float GetBaseK(TStlSection& Sec, float Area) {
  float c = 0;
  try {
    c = ProjectionK(BasePlateSectionOf(Sec), Area);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Get base K error: ") + e.what());
  }
  return c;
}

namespace {

// The sizing as far as it comes, with the stop that ends it: taken where
// SizeUnstopped below finds a stop.
[[gnu::noinline]] TBasePlateSizing SizeToStop(const TBasePlateSection& Sec, double NEd,
                                              const TBaseplateData& D) {
  // Worked out in locals, and every field given at each return: the result is
  // built once, where the caller keeps it.
  int BaseB = D.BaseB, BaseD = D.BaseD, BaseT = D.BaseT, BaseMinB = D.BaseMinB, BaseMinD = D.BaseMinD;
  float BaseMinT = D.BaseMinT;
  int fck = D.Basefck;
  double fcd = 0, fjd = 0, Areq = 0, p = 0, c = 0, tmin = 0, sigma = 0;
  int fy = 0, fyT = 0;
  float K = 0;
  bool thick = false, used = false;  // R's thickness, and the plate used, worked out
  auto result = [&](TBasePlateStop Why, double Value) __attribute__((always_inline)) {
    TBaseplateResult R;
    R.K = K;
    R.MinT = thick ? static_cast<float>(tmin) : 0;
    R.fjd = static_cast<float>(fjd);
    R.Areq = static_cast<float>(Areq);
    R.Pressure = static_cast<float>(p);
    R.Fy = thick ? static_cast<float>(fy) : 0;
    R.Util = used ? static_cast<float>(fyT > 0 ? sigma / fyT : 999) : 0;
    return TBasePlateSizing{R,    BaseB, BaseD, BaseT, BaseMinB, BaseMinD, BaseMinT, fck, fcd,  fjd,
                            Areq, p,     c,     tmin,  fy,       sigma,    fyT,      Why, Value};
  };
  // The section's own sizes are the plate's least until a projection takes
  // their place: rounded only where they stay, a stop among them too, so that
  // the record is left as far as the sizing came.
  const double B = Sec.B, Dp = Sec.D;
  if (!PlateSize(B)) return result(TBasePlateStop::SectionWidth, B);
  if (!PlateSize(Dp)) {
    Whole(B, BaseMinB);
    return result(TBasePlateStop::SectionDepth, Dp);
  }
  auto sectionSizes = [&] {
    Whole(B, BaseMinB);
    Whole(Dp, BaseMinD);
  };
  if (fck == 0) fck = 20;
  if (!ConcreteStrengthOffered(fck)) {
    sectionSizes();
    return result(TBasePlateStop::Concrete, fck);
  }
  if (BaseT > MaxBasePlateT) {
    sectionSizes();
    return result(TBasePlateStop::ChosenThickness, BaseT);
  }
  const TStrength& strength = Strengths[static_cast<std::size_t>(fck - MinBasefck)];
  fcd = strength.fcd;
  fjd = strength.fjd;
  Areq = NEd > 0 ? NEd * 1000 / fjd : 0;
  p = NEd > 0 ? NEd * 1000 / Areq : 0;
  K = ProjectionK(Sec, static_cast<float>(Areq));
  c = K;
  if (c > 0) {
    if (!Whole(2 * c + B, BaseMinB)) {
      sectionSizes();
      return result(TBasePlateStop::PlateWidth, 2 * c + B);
    }
    if (!Whole(2 * c + Dp, BaseMinD)) {
      Whole(Dp, BaseMinD);
      return result(TBasePlateStop::PlateDepth, 2 * c + Dp);
    }
  } else {
    sectionSizes();
  }
  // EN 1993-1-8 6.2.5(4): c = t sqrt(fy / (3 fjd gamma_M0)); fy by the
  // thickness found, down the table until the thickness keeps its row.
  const TPlateThickness thickness = PlateThickness(c, strength);
  fy = thickness.fy;
  tmin = thickness.tmin;
  if (!(tmin <= MaxBasePlateT)) return result(TBasePlateStop::Thickness, tmin);
  thick = true;
  int minT = 0;
  Whole(tmin, minT);  // at most MaxBasePlateT
  BaseMinT = static_cast<float>(minT);
  if (BaseB < BaseMinB) BaseB = RoundUpSize(BaseMinB);
  if (BaseD < BaseMinD) BaseD = RoundUpSize(BaseMinD);
  if (!(BaseMinT <= BaseT && BaseT > 0)) BaseT = NextPlateThickness(BaseMinT);
  // 1 to MaxBasePlateT mm: a chosen plate no thicker, or the next standard
  // thickness of one no thicker; worked out in full should that change.
  const double T = BaseT;
  const bool tabled = BaseT >= 0 && BaseT < PlateTCount;
  const TPlateT plate =
      tabled ? PlateTs[static_cast<std::size_t>(BaseT)] : TPlateT{T * T / 6, BasePlateFy(T)};
  sigma = p * c * (c / 2) / plate.Modulus;
  // The plate used has the yield strength of its own thickness.
  fyT = plate.Fy;
  used = true;
  return result(TBasePlateStop::None, 0);
}

// NextPlateThickness of each whole thickness up to the thickest plate.
const std::array<int, PlateTCount> NextPlateTs = [] {
  std::array<int, PlateTCount> rows{};
  for (int t = 0; t < PlateTCount; ++t)
    rows[static_cast<std::size_t>(t)] = NextPlateThickness(static_cast<float>(t));
  return rows;
}();

// Sizes well inside any plate (mm), so that a plate's sizes made from them
// need no test of their own.
constexpr double FastSize = 1e5;

// Whole millimetres up, as Whole, of a size known to be one a plate could have.
[[gnu::always_inline]] inline int UpWholeSize(double X) {
  const double x = X - 1e-9;
  const int down = static_cast<int>(x);
  return down < x ? down + 1 : down;
}

// RoundUpSize of a size not below nought, kept to multiplies: a quiet trial rounds two.
[[gnu::always_inline]] inline int RoundUpPlateSize(int a) {
  const unsigned u = static_cast<unsigned>(a);
  if (u % 25 == 0) return a;
  return static_cast<int>(u < 230 ? (u / 25 + 1) * 25 : (u / 50 + 1) * 50);
}

// The sizing of SizeToStop where nothing stops it, by the same expressions
// with no stop to keep track of: false, z untouched, where anything would or
// a size is beyond FastSize (SizeToStop then works it out).
[[gnu::always_inline]] inline bool SizeUnstopped(const TBasePlateSection& Sec, double NEd,
                                                 const TBaseplateData& D, TBasePlateSizing& z) {
  const double B = Sec.B, Dp = Sec.D;
  const int fck = D.Basefck == 0 ? 20 : D.Basefck;
  if (!(B > 0 && B < FastSize && Dp > 0 && Dp < FastSize) || !ConcreteStrengthOffered(fck) ||
      D.BaseT > MaxBasePlateT)
    return false;
  const TStrength& strength = Strengths[static_cast<std::size_t>(fck - MinBasefck)];
  const double fjd = strength.fjd;
  const double Areq = NEd > 0 ? NEd * 1000 / fjd : 0;
  const double p = NEd > 0 ? NEd * 1000 / Areq : 0;
  const float K = ProjectionK(Sec, static_cast<float>(Areq));
  const double c = K;
  // c is not below nought: with it and the section's sizes within FastSize,
  // the plate's least sizes are within any plate; with c nought they are the
  // section's own, 2c + B being B.
  if (!(c < FastSize)) return false;
  const int minB = UpWholeSize(2 * c + B), minD = UpWholeSize(2 * c + Dp);
  const TPlateThickness thickness = PlateThickness(c, strength);
  const double tmin = thickness.tmin;
  if (!(tmin <= MaxBasePlateT)) return false;
  // Not below nought, as c is not.
  const int minT = UpWholeSize(tmin);
  // Each of the plate's sizes no smaller than its least; its thickness from 1
  // to MaxBasePlateT mm, so that T^2/6 and f_y are in the table.
  const int BaseT = static_cast<float>(minT) <= D.BaseT && D.BaseT > 0
                        ? D.BaseT
                        : NextPlateTs[static_cast<std::size_t>(minT)];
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

// SizeBasePlate, put in place where a plate is designed.
[[gnu::always_inline]] inline TBasePlateSizing Size(const TBasePlateSection& Sec, double NEd,
                                                    const TBaseplateData& D) {
  TBasePlateSizing z;
  if (SizeUnstopped(Sec, NEd, D, z)) return z;
  return SizeToStop(Sec, NEd, D);
}

}  // namespace

TBasePlateSizing SizeBasePlate(const TBasePlateSection& Sec, double NEd, const TBaseplateData& D) {
  return Size(Sec, NEd, D);
}

namespace {

// The plate's sheet lines, and each stop of its sizing with the reason, in
// the order they are met. The sizing comes by value: a quiet pass, which
// never comes here, then keeps it in registers.
[[gnu::noinline]] void WriteBasePlate(TCalcItem& Out, TBasePlateSizing z, TBasePlateSection Sec, double NEd,
                                      TBaseplateData& D, bool All, double Uplift) {
  auto print = [&](const std::string& s) { Out.PrintLines->Add(s); };
  try {
    if (z.Stop == TBasePlateStop::SectionWidth) NoPlateSize(z.StopValue, "section width");
    if (z.Stop == TBasePlateStop::SectionDepth) NoPlateSize(z.StopValue, "section depth");
    if (All) {
      Out.AddPrintPara("");
      print(std::string{lpKeepLines, 5} + "<e>Baseplate calculation <I> (considering axial load only)");
      print("");
      print("Design compression force on baseplate, N<\\>Ed</> = " + FormatCalcValue(NEd) + "kN");
    }
    // Uplift is not designed here: said first, so that a stop below leaves it said.
    if (Uplift < 0) {
      Out.AddFailMode(fmUplift);
      Out.AddParaToBoth("<e>Uplift: N<\\>Ed</> = " + FormatCalcValue(Uplift) +
                        " kN. The base plate in uplift and the holding-down bolts are not checked" +
                        PassFailSuffix(false));
    }
    if (z.Stop == TBasePlateStop::Concrete) {
      // Kept as the file gave it, and told once when it was read: each
      // work-out says so on the sheet, not in a box of its own.
      Out.AddFailMode(fmCannotHandle);
      Out.AddParaToBoth(
          "<e>Base plate not designed: the concrete strength f_ck = " + std::to_string(D.Basefck) +
          " N/mm2 is not of a class taken (C" + std::to_string(MinBasefck) + " to C" +
          std::to_string(MaxBasefck) + "): choose the concrete grade in the editor" + PassFailSuffix(false));
      return;
    }
    if (z.Stop == TBasePlateStop::ChosenThickness)
      throw std::range_error("the plate thickness " + std::to_string(D.BaseT) +
                             " mm is beyond EN 10025-2's yield strengths for S275 (up to " +
                             Fixed(0, MaxBasePlateT) + " mm)");
    if (z.Stop == TBasePlateStop::PlateWidth) NoPlateSize(z.StopValue, "plate width");
    if (z.Stop == TBasePlateStop::PlateDepth) NoPlateSize(z.StopValue, "plate depth");
    const double B = Sec.B, Dp = Sec.D;
    const double fck = z.fck, fcd = z.fcd, fjd = z.fjd, Areq = z.Areq, p = z.p, c = z.c;
    if (All) {
      print("Concrete grade " + D.BaseConcGradeName + ": cylinder strength, f<\\>ck</> = " + Fixed(0, fck) +
            " N/mm<2>");
      print("Concrete strength, f<\\>cd</> = <*>a<-><\\>cc</>.f<\\>ck</>/<*>g<-><\\>M</> = 0.85 x " +
            Fixed(0, fck) + "/1.5 = " + Fixed(1, fcd) + " N/mm<2>");
      print("Concrete design strength, f<\\>jd</> = <*>b<-><\\>j</>.<*>a<->.f<\\>cd</> = " + Fixed(1, fjd) +
            " N/mm<2>  (<*>b<-> = 2/3; <*>a<-> taken as 1.5)  <r>[SN037 A2]");
      print("");
      print("Minimum area required = F<\\>c</>/f<\\>jd</> = " + FmtAuto(NEd) + " x 1000/" + Trimmed(1, fjd) +
            " = " + Sig3(Areq) + "mm<2>");
      print("");
      print(
          "Base is sized as a large projection base plate (equal projection from all faces of member)  "
          "<r>[EC3-1-8 6.2.5]");
      print("");
      print("Min required projection, c = " + Sig3(c) + "mm    Minimum base plate size = " +
            std::to_string(D.BaseMinD) + " x " + std::to_string(D.BaseMinB) + " mm");
    }
    if (z.Stop == TBasePlateStop::Thickness)
      throw std::range_error("the plate would be " + Sig3(z.tmin) +
                             " mm thick, beyond EN 10025-2's yield strengths for S275 (up to " +
                             Fixed(0, MaxBasePlateT) + " mm)");
    const int fy = z.fy;
    if (All) {
      print("");
      print(std::string{lpKeepLines, 3} + "Minimum thickness = c <`>(3 x f<\\>jd</>/f<\\>y</>)<'> = " +
            Sig3(c) + "<`>(3 x " + Fixed(1, fjd) + "/" + Fixed(0, fy) + ")<'> = " + Sig3(z.tmin) + " mm");
      Out.AddToBoth("");
      Out.AddToBoth("Use <e>" + std::to_string(std::max(D.BaseMinD, D.BaseD)) + " x " +
                    std::to_string(std::max(D.BaseMinB, D.BaseB)) + " x " +
                    std::to_string(std::max(static_cast<int>(D.BaseMinT), D.BaseT)) +
                    "mm<-> S275 base plate");
      print("");
      print("Pressure on underside of plate = " + FmtAuto(NEd) + "/" + Sig3(Areq) + " = " + Sig3(p) +
            " N/mm<2>");
      print("");
    }
    const double sigma = z.sigma;
    const int fyT = z.fyT;
    if (!(sigma <= fyT)) Out.AddFailMode(fmBending);
    if (!All) return;
    print("Bending stress at root of plate projection = " + Sig3(p) + " x " + Sig3(c) + " x (" + Sig3(c) +
          "/2)/(" + std::to_string(D.BaseT) + " x " + std::to_string(D.BaseT) + "/6) = " + Sig3(sigma) +
          " N/mm<2>" +
          (fyT != fy ? " (f<\\>y</> = " + std::to_string(fyT) + " N/mm<2> for this plate)" : "") +
          PassFailSuffix(!(sigma > fyT)));
    print("");
    const int PB = UpWhole((2 * c + B) * 1.5, "foundation width"),
              PD = UpWhole((2 * c + Dp) * 1.5, "foundation depth");
    if (D.BaseD < PD || D.BaseB < PB) {
      print("");
      print("As <*>a<-> taken as 1.5, min. base size = 1.5 x min plate size = " + std::to_string(PB) + " x " +
            std::to_string(PD) + " mm. - actual size to be determined by soil conditions");
    }
    // The rules of a base this sizing leaves to the engineer.
    Out.AddPrintPara("<e>Not checked by Lintora");
    print(
        "Moment at the base: the base is taken as nominally pinned (not checked by Lintora)  "
        "<r>[EC3-1-8 6.2.8]");
    print(
        "Shear at the base, by friction or the holding-down bolts (not checked by Lintora)  "
        "<r>[EC3-1-8 6.2.2(6)]");
    print(
        "Grout no thicker than 0.2 x the plate's least width, with f<\\>ck</> at least 0.2 x the "
        "concrete's (not checked by Lintora)  <r>[EC3-1-8 6.2.5(7)]");
    print(
        "Foundation at least 1.5 x the plate each way and deep enough to spread the load, for "
        "<*>a<-> = 1.5 (not checked by Lintora)  <r>[EC2 6.7(3)]");
    print("Welds of the column to the base plate (not checked by Lintora)  <r>[EC3-1-8 4.5]");
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Item " + std::to_string(Out.Id()) + "Add column base plate error: " + e.what());
    Out.AddFailMode(fmCannotHandle);
    Out.AddParaToBoth(std::string("<e>Base plate not designed: ") + e.what() + PassFailSuffix(false));
  }
}

}  // namespace

namespace {

// The record's sizes and the result from a sizing.
[[gnu::always_inline]] inline TBaseplateResult Keep(const TBasePlateSizing& z, TBaseplateData& D) {
  // Built a number at a time where the caller keeps it.
  TBaseplateResult R;
  R.K = z.R.K;
  R.MinT = z.R.MinT;
  R.fjd = z.R.fjd;
  R.Areq = z.R.Areq;
  R.Pressure = z.R.Pressure;
  R.Fy = z.R.Fy;
  R.Util = z.R.Util;
  D.BaseB = z.BaseB;
  D.BaseD = z.BaseD;
  D.BaseT = z.BaseT;
  D.BaseMinB = z.BaseMinB;
  D.BaseMinD = z.BaseMinD;
  D.BaseMinT = z.BaseMinT;
  D.Basefck = z.fck;
  return R;
}

[[gnu::noinline]] TBaseplateResult SizeAndWrite(TCalcItem& Out, const TStlSection& Sec, double NEd,
                                                TBaseplateData& D, bool All, double Uplift) {
  const TBasePlateSection s = BasePlateSectionOf(Sec);
  const TBasePlateSizing z = Size(s, NEd, D);
  const TBaseplateResult R = Keep(z, D);
  // A quiet pass of a plate sized, not in uplift, has nothing to say.
  if (!All && z.Stop == TBasePlateStop::None && !(Uplift < 0)) {
    if (!(z.sigma <= z.fyT)) Out.AddFailMode(fmBending);
  } else {
    WriteBasePlate(Out, z, s, NEd, D, All, Uplift);
  }
  return R;
}

}  // namespace

TBaseplateResult AddColumnBasePlate(TCalcItem& Out, TStlSection& Sec, double NEd, TBaseplateData& D, bool All,
                                    double Uplift) {
  // A quiet pass of a plate sized, not in uplift, has nothing to say: the
  // sizing is kept in registers, with no room for a stop and its lines.
  if (!All && !(Uplift < 0)) {
    TBasePlateSizing z;
    if (SizeUnstopped(BasePlateSectionOf(Sec), NEd, D, z)) {
      if (!(z.sigma <= z.fyT)) Out.AddFailMode(fmBending);
      return Keep(z, D);
    }
  }
  return SizeAndWrite(Out, Sec, NEd, D, All, Uplift);
}
