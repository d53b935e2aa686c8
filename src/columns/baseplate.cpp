#include "columns/baseplate.h"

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

// Whole millimetres up. A size that is no number, or beyond any plate that
// could be made, is no size: the design stops with the reason. Each design
// rounds several sizes, so the usual case is kept to a compare and a cast.
inline int UpWhole(double X, const char* What) {
  if (!(X > -MaxBasePlateSize && X < MaxBasePlateSize)) NoPlateSize(X, What);
  const double x = X - 1e-9;
  const int down = static_cast<int>(x);  // towards nought
  return down < x ? down + 1 : down;
}

// The full rectangle (D + 2c)(B + 2c) = A.
double RectangleK(double B, double D, double A) {
  const double q = 2 * D + 2 * B;
  return (std::sqrt(q * q - 16 * (B * D - A)) - q) / 8;
}

}  // namespace

namespace {

// EN 10025-2 Table 7, S275: the largest thickness of each row (mm) and its yield strength.
constexpr struct {
  double UpTo;
  int Fy;
} PlateFyRows[] = {{16, 275},  {40, 265},  {63, 255},  {80, 245},
                   {100, 235}, {150, 225}, {200, 215}, {250, 205}};

}  // namespace

int BasePlateFy(double t) {
  for (const auto& row : PlateFyRows)
    if (t <= row.UpTo) return row.Fy;
  return 0;
}

int ConcreteClassFck(const std::string& ClassName) {
  const std::string t = Trim(ClassName);
  if (t.size() < 2 || (t[0] != 'C' && t[0] != 'c')) return 0;
  const std::size_t slash = t.find('/');
  const std::string digits = t.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  if (digits.empty() || digits.size() > 3 || !IsDigitsOnly(digits)) return 0;
  return StrToIntOrZero(digits);
}

float GetBaseK(TStlSection& Sec, float Area) {
  double c = 0;
  try {
    const double A = std::max(0.0f, Area);
    const double B = Sec.Width, D = Sec.Depth, tw = Sec.WebT, tf = Sec.FlangeT;
    if (Sec.IsHollow()) {
      const double t = tw;
      const double P = Sec.IsCHS() ? std::numbers::pi * (B - t) : 2 * B + 2 * D - 4 * t;
      c = (A - P * t) / (2 * P);
      // The strips inside the tube meet once c reaches half its inner width
      // (the narrower one, either way round): from there the whole outline is
      // effective, and the two areas agree where they meet.
      const double inner = (Sec.IsCHS() ? B : std::min(B, D)) - 2 * t;
      if (c > inner / 2) c = Sec.IsCHS() ? std::sqrt(A / std::numbers::pi) - B / 2 : RectangleK(B, D, A);
    } else {
      const double q = 2 * D + 4 * B - 2 * tw;
      const double k = 2 * B * tf + D * tw - 2 * tw * tf - A;
      c = (std::sqrt(q * q - 16 * k) - q) / 8;
      if (2 * c > D - 2 * tf) c = RectangleK(B, D, A);
    }
    if (!(c > 0)) c = 0;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Get base K error: ") + e.what());
  }
  return static_cast<float>(c);
}

TBaseplateResult AddColumnBasePlate(TCalcItem& Out, TStlSection& Sec, double NEd, TBaseplateData& D, bool All,
                                    double Uplift) {
  TBaseplateResult R;
  // Each block of lines is built only for a sheet: a quiet pass sizes the plate alone.
  auto print = [&](const std::string& s) { Out.PrintLines->Add(s); };
  try {
    const double B = Sec.Width, Dp = Sec.Depth;
    D.BaseMinB = UpWhole(B, "section width");
    D.BaseMinD = UpWhole(Dp, "section depth");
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
    if (D.Basefck == 0) D.Basefck = 20;
    if (!ConcreteStrengthOffered(D.Basefck)) {
      // Kept as the file gave it, and told once when it was read: each
      // work-out says so on the sheet, not in a box of its own.
      Out.AddFailMode(fmCannotHandle);
      Out.AddParaToBoth(
          "<e>Base plate not designed: the concrete strength f_ck = " + std::to_string(D.Basefck) +
          " N/mm2 is not of a class taken (C" + std::to_string(MinBasefck) + " to C" +
          std::to_string(MaxBasefck) + "): choose the concrete grade in the editor" + PassFailSuffix(false));
      return R;
    }
    if (D.BaseT > MaxBasePlateT)
      throw std::range_error("the plate thickness " + std::to_string(D.BaseT) +
                             " mm is beyond EN 10025-2's yield strengths for S275 (up to " +
                             Fixed(0, MaxBasePlateT) + " mm)");
    const double fck = D.Basefck;
    const double fcd = fck * AlphaCC / GammaC;
    // beta_j = 2/3 and alpha taken as 1.5 (a foundation 1.5 times the plate): f_jd = f_cd.
    const double fjd = 2.0 / 3.0 * 1.5 * fcd;
    const double Areq = NEd > 0 ? NEd * 1000 / fjd : 0;
    const double p = NEd > 0 ? NEd * 1000 / Areq : 0;
    R.fjd = static_cast<float>(fjd);
    R.Areq = static_cast<float>(Areq);
    R.Pressure = static_cast<float>(p);
    const double c = GetBaseK(Sec, static_cast<float>(Areq));
    R.K = static_cast<float>(c);
    if (c > 0) {
      D.BaseMinB = UpWhole(2 * c + B, "plate width");
      D.BaseMinD = UpWhole(2 * c + Dp, "plate depth");
    }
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
    // EN 1993-1-8 6.2.5(4): c = t sqrt(fy / (3 fjd gamma_M0)); fy by the
    // thickness found, down the table until the thickness keeps its row.
    int fy = 275;
    double tmin = c * std::sqrt(3 * fjd / fy);
    for (const auto& row : PlateFyRows) {
      if (row.Fy > fy) continue;
      fy = row.Fy;
      tmin = c * std::sqrt(3 * fjd / fy);
      if (BasePlateFy(tmin) >= fy) break;
    }
    if (!(tmin <= MaxBasePlateT))
      throw std::range_error("the plate would be " + Sig3(tmin) +
                             " mm thick, beyond EN 10025-2's yield strengths for S275 (up to " +
                             Fixed(0, MaxBasePlateT) + " mm)");
    R.MinT = static_cast<float>(tmin);
    R.Fy = static_cast<float>(fy);
    if (All) {
      print("");
      print(std::string{lpKeepLines, 3} + "Minimum thickness = c <`>(3 x f<\\>jd</>/f<\\>y</>)<'> = " +
            Sig3(c) + "<`>(3 x " + Fixed(1, fjd) + "/" + Fixed(0, fy) + ")<'> = " + Sig3(tmin) + " mm");
    }
    D.BaseMinT = static_cast<float>(UpWhole(tmin, "plate thickness"));
    if (D.BaseB < D.BaseMinB) D.BaseB = RoundUpSize(D.BaseMinB);
    if (D.BaseD < D.BaseMinD) D.BaseD = RoundUpSize(D.BaseMinD);
    if (!(D.BaseMinT <= D.BaseT && D.BaseT > 0)) D.BaseT = NextPlateThickness(D.BaseMinT);
    if (All) {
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
    const double T = D.BaseT;
    const double sigma = p * c * (c / 2) / (T * T / 6);
    // The plate used has the yield strength of its own thickness.
    const int fyT = BasePlateFy(T);
    R.Util = static_cast<float>(fyT > 0 ? sigma / fyT : 999);
    if (!(sigma <= fyT)) Out.AddFailMode(fmBending);
    if (All) {
      print("Bending stress at root of plate projection = " + Sig3(p) + " x " + Sig3(c) + " x (" + Sig3(c) +
            "/2)/(" + std::to_string(D.BaseT) + " x " + std::to_string(D.BaseT) + "/6) = " + Sig3(sigma) +
            " N/mm<2>" +
            (fyT != fy ? " (f<\\>y</> = " + std::to_string(fyT) + " N/mm<2> for this plate)" : "") +
            PassFailSuffix(!(sigma > fyT)));
      print("");
    }
    if (!All) return R;
    const int PB = UpWhole((2 * c + B) * 1.5, "foundation width"),
              PD = UpWhole((2 * c + Dp) * 1.5, "foundation depth");
    if (D.BaseD < PD || D.BaseB < PB) {
      print("");
      print("As <*>a<-> taken as 1.5, min. base size = 1.5 x min plate size = " + std::to_string(PB) + " x " +
            std::to_string(PD) + " mm. - actual size to be determined by soil conditions");
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Item " + std::to_string(Out.Id()) + "Add column base plate error: " + e.what());
    Out.AddFailMode(fmCannotHandle);
    Out.AddParaToBoth(std::string("<e>Base plate not designed: ") + e.what() + PassFailSuffix(false));
  }
  return R;
}
