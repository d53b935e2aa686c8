#include "columns/baseplate.h"

#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>

#include "columns/baseplate_quiet.h"
#include "columns/column_format.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/markup.h"

using namespace baseplate_detail;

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

// The row of the table a thickness t falls in; PlateFyRowCount beyond it, or
// for no number. A walk, not a count: the row a trial takes is foreseen, so
// what follows need not wait for it.
[[gnu::always_inline]] inline int PlateFyRow(double t) {
  for (int row = 0; row < PlateFyRowCount; ++row)
    if (t <= PlateFyUpTo[row]) return row;
  return PlateFyRowCount;
}

}  // namespace

namespace baseplate_detail {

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

const std::array<int, PlateTCount> NextPlateTs = [] {
  std::array<int, PlateTCount> rows{};
  for (int t = 0; t < PlateTCount; ++t)
    rows[static_cast<std::size_t>(t)] = NextPlateThickness(static_cast<float>(t));
  return rows;
}();

[[gnu::noinline, gnu::cold]] TPlateThickness PlateThicknessByRows(double c, const TStrength& S) {
  TPlateThickness out;
  for (int row = 0; row < PlateFyRowCount; ++row) {
    out.fy = PlateFyOf[row];
    out.tmin = c * S.Root[row];
    if (PlateFyRow(out.tmin) <= row) break;
  }
  return out;
}

}  // namespace baseplate_detail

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

TBasePlateSection BasePlateSectionOf(const TStlSection& Sec) { return SectionOutline(Sec); }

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
                                              const TBaseplateSizes& D) {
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

// SizeBasePlate, put in place where a plate is designed.
[[gnu::always_inline]] inline TBasePlateSizing Size(const TBasePlateSection& Sec, double NEd,
                                                    const TBaseplateSizes& D) {
  TBasePlateSizing z;
  if (SizeUnstopped(Sec, NEd, D, z)) return z;
  return SizeToStop(Sec, NEd, D);
}

}  // namespace

TBasePlateSizing SizeBasePlate(const TBasePlateSection& Sec, double NEd, const TBaseplateSizes& D) {
  return Size(Sec, NEd, D);
}

namespace {

// The plate's sheet lines, and each stop of its sizing with the reason, in
// the order they are met. The sizing comes by value: a quiet pass, which
// never comes here, then keeps it in registers.
[[gnu::noinline]] void WriteBasePlate(TCalcItem& Out, TBasePlateSizing z, TBasePlateSection Sec, double NEd,
                                      TBaseplateData& D, bool All, double Uplift) {
  auto print = [&](const std::string& s) { Out.PrintLines.Add(s); };
  try {
    if (z.Stop == TBasePlateStop::SectionWidth) NoPlateSize(z.StopValue, "section width");
    if (z.Stop == TBasePlateStop::SectionDepth) NoPlateSize(z.StopValue, "section depth");
    if (All) {
      Out.AddPrintPara("");
      print(std::string{lpKeepLines, 5} + "<e>Baseplate calculation <I> (considering axial load only)");
      print("");
      print("Design compression force on baseplate, N<\\>Ed</> = " + FloatToStrDP(2, true, NEd) + "kN");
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
      print("Concrete grade " + SheetText(D.BaseConcGradeName) +
            ": cylinder strength, f<\\>ck</> = " + Fixed(0, fck) + " N/mm<2>");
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
  KeepSizes(z, D);
  return z.R;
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
  // The stanchion's quiet pass is QuietColumnBasePlate's: one here takes the
  // general way, which writes nothing for a plate sized and not in uplift.
  return SizeAndWrite(Out, Sec, NEd, D, All, Uplift);
}

TQuietBaseplate baseplate_detail::QuietBasePlateStopped(TCalcItem& Out, TStlSection& Sec, double NEd,
                                                        TBaseplateSizes& D, double Uplift) {
  // No line of a quiet pass names the concrete.
  TBaseplateData d;
  static_cast<TBaseplateSizes&>(d) = D;
  const TBaseplateResult R = SizeAndWrite(Out, Sec, NEd, d, false, Uplift);
  D = d;
  return {R.K, R.MinT, R.Util};
}
