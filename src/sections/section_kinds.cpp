/*
 * Works out the properties, Eurocode 3 classes, buckling curves, names and sheet texts that depend
 * on the shape of a steel section: I, channel, circular, square or rectangular hollow. Many
 * results are computed on first request and kept in the object, where NaN, 0, an empty string or
 * an "unknown" value marks one not yet worked out. The dimensions must therefore be in place
 * before the first getter runs, since a later change does not reach a kept result. Results that
 * depend on the steel are kept per grade, while those that depend on a load are worked out at each
 * call. CreateSectionOfKind picks the class to build from the family letter.
 */
#include "sections/section_kinds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/locale.h"

namespace {

// Follows the local number format, for text that people read; DotDP1 below writes a point whatever
// the locale.
std::string DP(int Digits, double X) { return FloatToStrDP(Digits, false, X); }
// FloatToDotStrDP(1, false, X), as the names of every section need it at a
// load. A value that is not within a millionth of a tenth of a half is
// written from its whole tenths, which the general path's rounding of the
// value's fifteen significant digits gives too; the rest take that path.
std::string DotDP1(double X) {
  // NaN and negative values fail this test and take the general path. The upper bound also keeps
  // the digits well within the 16 characters of the buffer.
  if (X >= 0 && X < 1e6) {
    const double y = X * 10, whole = std::floor(y), part = y - whole;
    if (std::fabs(part - 0.5) >= 1e-6) {
      // A float of 203.2 is really 203.199997, so y is 2031.99997, whole is 2031 and the part
      // above a half lifts it to 2032, written "203.2".
      auto tenths = static_cast<std::uint64_t>(whole) + (part > 0.5 ? 1 : 0);
      char text[16];
      // The digits come out lowest first, so the text is built backwards from the end of the
      // buffer.
      char* p = text + sizeof text;
      *--p = static_cast<char>('0' + tenths % 10);
      *--p = '.';
      tenths /= 10;
      // Runs at least once, so that a value below 1 still gets its leading zero: 0.04 gives "0.0".
      do {
        *--p = static_cast<char>('0' + tenths % 10);
        tenths /= 10;
      } while (tenths != 0);
      return std::string(p, text + sizeof text);
    }
  }
  std::string s = FloatToStrDP(1, false, X);
  // The general path writes the local format. The loop below rewrites it in place, turning the
  // decimal separator into a point and dropping thousand separators: "1.234.567,8" becomes
  // "1234567.8".
  const char dec = platform::Locale().DecimalSeparator, thou = platform::Locale().ThousandSeparator;
  std::size_t k = 0;
  for (char c : s)
    if (c == dec)
      s[k++] = '.';
    else if (c != thou)
      s[k++] = c;
  s.resize(k);
  return s;
}
std::string Mag(double X) { return FloatToStrMag(X); }

// An axial stress ratio held between -1 and 1; not a number counts as 1.
float HeldRatio(double r) {
  if (std::isnan(r) || r > 1) return 1;
  if (r < -1) return -1;
  return static_cast<float>(r);
}

// The web of a section under compression and bending, EN 1993-1-1 Table 5.2
// (internal compression part). Classes 1 and 2 use alpha, the compressed
// fraction of the web under a plastic stress distribution; class 3 uses psi,
// the stress ratio of an elastic one.
struct WebBendCheck {
  TSectClass Class = seUnknown;
  std::string Comparison;  // " <= formula = limit", or " > ..." for class 4
};

// Texts false: the class alone, for a check that writes no sheet.
WebBendCheck CheckWebAxialBend(float ratio, float alpha, float psi, float eps, bool Texts) {
  // The limits are tried from the strictest class to the loosest and the first one met decides, so
  // psi matters only after class 2 has failed.
  WebBendCheck r;
  float L1, L2;
  bool low = false;  // the limits of alpha <= 0.5
  // With eps 1 a fully compressed web (alpha 1) gets 396/12 = 33 and 456/12 = 38, the limits of
  // pure compression. At alpha 0.5 both formulas for class 1 give 72, so the limit does not jump
  // between the branches.
  if (alpha > 0.5f) {
    L1 = static_cast<float>(396 * eps / (13 * alpha - 1));
    L2 = static_cast<float>(456 * eps / (13 * alpha - 1));
  } else if (alpha > 0) {
    L1 = static_cast<float>(36 * eps / alpha);
    L2 = static_cast<float>(41.5 * eps / alpha);
    low = true;
  } else {
    // Tension over the whole web: nothing to buckle.
    r.Class = sePlastic;
    if (Texts) r.Comparison = " <= 36<*>e<->/<*>a<-> (<*>a<-> <= 0, web in tension)";
    return r;
  }
  if (!(ratio > L1)) {
    r.Class = sePlastic;
    if (Texts)
      r.Comparison = std::string(" <= ") + (low ? "36<*>e<->/<*>a<->" : "396<*>e<->/(13<*>a<-> - 1)") +
                     " = " + DP(1, L1);
    return r;
  }
  if (ratio <= L2) {
    r.Class = seCompact;
    if (Texts)
      r.Comparison = std::string(" <= ") + (low ? "41.5<*>e<->/<*>a<->" : "456<*>e<->/(13<*>a<-> - 1)") +
                     " = " + DP(1, L2);
    return r;
  }
  float L3;
  // With eps 1 the first formula gives 42 at psi = 1, uniform compression. At psi = -1 the second
  // gives 62 x 2 x 1 = 124, the limit of pure bending. The root is taken only for psi of -1 or
  // less, so its argument is positive.
  const bool compressed = psi > -1;
  if (compressed) {
    L3 = static_cast<float>(42 * eps / (0.67 + 0.33 * psi));
  } else {
    // Tension stress larger than the compression stress.
    L3 = static_cast<float>(62 * eps * (1 - psi) * std::sqrt(-static_cast<double>(psi)));
  }
  r.Class = ratio <= L3 ? seSemiCompact : seSlender;
  if (Texts)
    r.Comparison =
        std::string(r.Class == seSemiCompact ? " <= " : " > ") +
        (compressed ? "42<*>e<->/(0.67 + 0.33<*>y<->)" : "62<*>e<->(1 - <*>y<->)<`>(-<*>y<->)<'>") + " = " +
        DP(1, L3);
  return r;
}

// Whatever is not one of the first three classes reads as class 4, so the class must be settled
// before this is called.
const char* ClassWords(TSectClass c) {
  switch (c) {
    case sePlastic:
      return "Class 1, plastic";
    case seCompact:
      return "Class 2, compact";
    case seSemiCompact:
      return "Class 3, semi-compact";
    default:
      return "Class 4: slender";
  }
}

// N is in kN and CSA in cm2; the printed factors 1000 and 100 bring them to N and mm2. The psi
// shown is the caller's and is not worked out again here, so the two must use the same expression.
std::string PsiLine(float N, float CSA, int fy, float psi) {
  return "<*>y<-> = (2N<\\>Ed</>/A.f<\\>y</>) - 1 = (2 x " + Mag(N) + " x 1000/(" + Mag(CSA) + " x 100 x " +
         std::to_string(fy) + ")) - 1 = " + DP(3, psi) + "  <r>[SCI P362 Table 5.1 note 2]";
}

// The limit of class Cl for a web with compressed fraction alpha (alpha above
// 1 or not a number counts as 1); +infinity when no part of the web is compressed.
float WebLimitOf(TSectClass Cl, float alpha, float eps) {
  // The cap keeps the limit from falling below that of pure compression. With eps 1, alpha 0.75
  // gives 396/8.75 = 45.3 for class 1, and an alpha of 1.2 is taken as 1 and gives 33.
  if (std::isnan(alpha) || alpha > 1) alpha = 1;
  switch (Cl) {
    case sePlastic:
      if (alpha <= 0) return std::numeric_limits<float>::infinity();
      return static_cast<float>(alpha <= 0.5f ? 36 * eps / alpha : 396 * eps / (13 * alpha - 1));
    case seCompact:
      if (alpha <= 0) return std::numeric_limits<float>::infinity();
      return static_cast<float>(alpha <= 0.5f ? 41.5 * eps / alpha : 456 * eps / (13 * alpha - 1));
    default:
      // Class 3 and seNonSlender use the limit of uniform compression whatever alpha is. It is the
      // lowest value of the psi formula, so it holds for other stress patterns too.
      return 42 * eps;
  }
}

bool IsWebLimitClass(TSectClass Cl) {
  return Cl == sePlastic || Cl == seCompact || Cl == seSemiCompact || Cl == seNonSlender;
}

// Thickness with trailing zeros and separator dropped, in the local format.
std::string LocalTrimmedThickness(float t) {
  // "12.0" becomes "12." and then "12". The separator stops the trimming, so the zero of "10.0"
  // before it stays. It must be removed after the zeros, not before.
  std::string s = TrimRightChar('0', DP(1, t));
  if (!s.empty() && s.back() == platform::Locale().DecimalSeparator) s.pop_back();
  return s;
}

}  // namespace

// ---------------------------------------------------------------- TStlSectionI

TBuckCurve TStlSectionI::GetBeamCurve() {
  // A slender outline gets a lower curve: 300 x 150 has a ratio of 2 and takes b, while 533 x 210
  // has 2.54 and takes c.
  if (fBeamCurve == bcvunknown) {
    const float hb = Depth / Width;
    fBeamCurve = hb <= 2 ? bcvb : hb <= 3.1f ? bcvc : bcvd;
  }
  return fBeamCurve;
}

TBuckCurve TStlSectionI::GetMajColCurve() {
  if (fMajColCurve == bcvunknown) {
    // Squat sections, up to a ratio of 1.2, are split at a flange of 100 mm and taller ones at 40
    // mm, as in EN 1993-1-1 Table 6.2. A 450 x 190 section with a 15 mm flange takes curve a.
    if (Depth / Width <= 1.2f)
      fMajColCurve = FlangeT <= 100 ? bcvb : bcvd;
    else
      fMajColCurve = FlangeT <= 40 ? bcva : bcvb;
  }
  return fMajColCurve;
}

TBuckCurve TStlSectionI::GetMinColCurve() {
  if (fMinColCurve == bcvunknown) {
    // The same splits as for the major axis, one curve lower, except that a squat section with a
    // flange over 100 mm takes d about both axes.
    if (Depth / Width <= 1.2f)
      fMinColCurve = FlangeT <= 100 ? bcvc : bcvd;
    else
      fMinColCurve = FlangeT <= 40 ? bcvb : bcvc;
  }
  return fMinColCurve;
}

std::string TStlSectionI::GetName() {
  if (fName.empty()) {
    // The catalogue names the two heaviest 203 UC sizes by their rounded masses.
    if (NomD == "203" && NomW == "203") {
      // NomWt itself is changed, not just the text of the name, so code that reads NomWt after the
      // name was first asked for sees the catalogue mass.
      if (NomWt == "128")
        NomWt = "127";
      else if (NomWt == "114")
        NomWt = "113";
    }
    if (IsEuroI())
      fName = SecFamily + " " + NomD;
    else if (IsASB())
      fName = NomD + " ASB " + NomWt;
    else {
      // Joins the three parts with 'x' and drops blanks inside them: "533", "210" and " 92" give
      // "533x210x92". Comparing addresses leaves out the 'x' before the first part even when two
      // parts hold equal text.
      for (const std::string* part : {&NomD, &NomW, &NomWt}) {
        if (part != &NomD) fName += 'x';
        for (char c : *part)
          if (c != ' ') fName += c;
      }
      fName += ' ';
      fName += SectionFamilyCode(SecCode());
    }
  }
  return fName;
}

std::string TStlSectionI::GetCheckListName() {
  // Commas separate the fields of this entry, so the numbers go through DotDP1; a locale with a
  // decimal comma would otherwise add fields.
  if (fCheckListName.empty())
    fCheckListName =
        LongName() + (IsAdvance() ? " #" : "") + "," + DotDP1(Width) + "," + DotDP1(Depth) + ",.";
  return fCheckListName;
}

std::string TStlSectionI::GetExtendedName(TStlGrade Gr) {
  std::string& cached = fExtendedName[Gr];
  if (!cached.empty()) return cached;
  if (IsEuroI()) {
    std::string D = Name();
    // The setting is read only when the name is first built. A name already kept for this grade
    // does not follow a later change of the setting.
    if (GetSettingBool(cfgAltEuronormNames)) {
      // "HE 300A" -> "HEA 300", "IPE 300" -> "IPE 300".
      std::string alt = D.rfind("HE ", 0) == 0 ? "HE" : D.rfind("IPE ", 0) == 0 ? "IPE" : "";
      // Three characters are cut for either prefix. That leaves " 300" of "IPE 300", hence the
      // Trim.
      const std::string rest = Trim(D.size() > 3 ? D.substr(3) : "");
      for (char c : rest)
        if (c >= 'A' && c <= 'Z') alt += c;
      alt += ' ';
      for (char c : rest)
        if (c >= '0' && c <= '9') alt += c;
      D = alt;
    }
    cached = D + " <n>" + WeightStr() + "<-> " + GradeName(Gr);
  } else {
    cached = LongName() + "<-> " + GradeName(Gr);
  }
  return cached;
}

std::string TStlSectionI::GetInfoLine() {
  if (fInfoLine.empty())
    fInfoLine = "D=" + DP(1, Depth) + " mm   B=" + DP(1, Width) + " mm   t=" + DP(1, WebT) +
                " mm   T=" + DP(1, FlangeT) + " mm   I<\\>y</>=" + Mag(IMajor) + " cm<4>   " +
                "i<\\>z</>=" + DP(2, RadMinor) + " cm   W<\\>pl,y</>=" + Mag(SMajor) + " cm<3>   " +
                "W<\\>el,y</>=" + Mag(ZMajor) + " cm<3>";
  return fInfoLine;
}

std::string TStlSectionI::GetInfoDimsLine() {
  if (fInfoDimsLine.empty())
    fInfoDimsLine = "D = " + DP(1, Depth) + " mm   B = " + DP(1, Width) + " mm   t = " + DP(1, WebT) +
                    " mm   T = " + DP(1, FlangeT) + " mm   r = " + Mag(RootRad) + " mm";
  return fInfoDimsLine;
}

float TStlSectionI::GetShearArea() {
  // CSA is in cm2 and the dimensions are in mm, hence the factor 100. With CSA 100, Width 200,
  // FlangeT 15, WebT 10 and RootRad 12 the area is 10000 - 6000 + 34 x 15 = 4510 mm2.
  if (std::isnan(fShearArea))
    fShearArea = static_cast<float>(100.0 * CSA - 2.0 * Width * FlangeT + (WebT + 2.0 * RootRad) * FlangeT);
  return fShearArea;
}

std::string TStlSectionI::GetShearAreaXP() {
  // Prints the working of GetShearArea, so a change to the formula there must be made here too.
  if (fShearAreaXP.empty())
    fShearAreaXP = "A - 2bt<\\>f</> + (t<\\>w</>+2r)t<\\>f</> = " + Mag(CSA) + "x100" + " - 2x" + Mag(Width) +
                   "x" + Mag(FlangeT) + " + (" + Mag(WebT) + "+2x" + Mag(RootRad) + ") x" + Mag(FlangeT);
  return fShearAreaXP;
}

float TStlSectionI::GetWebSR() {
  if (std::isnan(fWebSR)) fWebSR = DBF / WebT;
  return fWebSR;
}

void TStlSectionI::AddBeamClassLines(platform::TStringList& ts, TStlGrade Gr) {
  ts.Add("");
  ts.Add("Classification: Flange:<<> <>>" + GetFlangeClassStr(Gr));
  ts.Add("<r>EC3 Table 5.2<-><!>Web:<!>" + GetWebClassBendingStr(Gr));
}

TSectClass TStlSectionI::GetCompClass(TStlGrade Gr) {
  if (fCompClass[Gr] == seUnknown) {
    const float w = GetWebSR();
    const float eps = GetEps(Gr);
    const float L33 = 33 * eps, L38 = 38 * eps, L42 = 42 * eps;
    TSectClass c;
    // A web past the class 3 limit settles the result without looking at the flange. Otherwise the
    // flange class is the starting point and the web can only make it worse: with eps 1, a class 1
    // flange and a web ratio of 40 give class 3.
    if (w > L42) {
      c = seSlender;
    } else {
      c = GetFlangeClass(Gr);
      if (c == sePlastic)
        c = w > L38 ? seSemiCompact : w > L33 ? seCompact : sePlastic;
      else if (c == seCompact && w > L38)
        c = seSemiCompact;
    }
    fCompClass[Gr] = WorseClass(c, GetWebClassAxialOnly(Gr));
  }
  return fCompClass[Gr];
}

float TStlSectionI::GetFlangeC() {
  // The outstand on one side of the web, clear of the root radius: Width 200, RootRad 10 and WebT
  // 8 give (200 - 28) / 2 = 86 mm.
  if (fFlangeC == 0) fFlangeC = (Width - (2 * RootRad + WebT)) / 2;
  return fFlangeC;
}

TSectClass TStlSectionI::GetFlangeClass(TStlGrade Gr) {
  if (fFlangeClass[Gr] == seUnknown) {
    const float c = GetFlangeC();
    // Storing the ratio here also serves GetFlangeSR, which computes it only while the field is 0.
    // The ratio does not depend on the grade.
    fFlangeSR = c / FlangeT;
    fFlangeClass[Gr] = ClassifyElement(Gr, c, FlangeT, fFlangeSR, 9, 10, 14, false, fFlangeClassStr[Gr]);
  }
  return fFlangeClass[Gr];
}

float TStlSectionI::GetFlangeSR() {
  if (fFlangeSR == 0) fFlangeSR = GetFlangeC() / FlangeT;
  return fFlangeSR;
}

float TStlSectionI::R1(TStlGrade Gr, float Load) {
  // The load in kN against the squash load of the web alone. With 275 N/mm2, DBF 400 and WebT 8
  // the web squashes at 880 kN, so 440 kN gives 0.5 and 1000 kN is held at 1.
  return HeldRatio(Load * 1000.0 / (GetPy(Gr) * static_cast<double>(DBF) * WebT));
}

float TStlSectionI::R2(TStlGrade Gr, float Load) {
  // Against the squash load of the whole area and, unlike R1, not held to a range: 550 kN on 100
  // cm2 at 275 N/mm2 gives 0.2.
  return static_cast<float>(Load * 1000.0 / (GetPy(Gr) * (CSA * 100.0)));
}

float TStlSectionI::GetSBL() {
  // RootRad 10, WebT 8 and FlangeT 12 give 16 + 8 + 24 = 48 mm.
  if (std::isnan(fSBL)) fSBL = 1.6f * RootRad + WebT + 2 * FlangeT;
  return fSBL;
}

TSectClass TStlSectionI::GetWebClassAxialOnly(TStlGrade Gr) {
  // 33, 38 and 42 are the limits, before eps, of an internal part in uniform compression.
  if (fWebClassAxial[Gr] == seUnknown)
    fWebClassAxial[Gr] = ClassifyElement(Gr, DBF, WebT, GetWebSR(), 33, 38, 42, false, fWebClassAxialStr[Gr]);
  return fWebClassAxial[Gr];
}

TSectClass TStlSectionI::GetWebClassBending(TStlGrade Gr) {
  // 72, 83 and 124 are the limits of an internal part in pure bending, which has only half its
  // depth in compression.
  if (fWebClassBending[Gr] == seUnknown)
    fWebClassBending[Gr] =
        ClassifyElement(Gr, DBF, WebT, GetWebSR(), 72, 83, 124, false, fWebClassBendingStr[Gr]);
  return fWebClassBending[Gr];
}

float TStlSectionI::GetZminor() {
  // IMinor is in cm4 and the width in mm, so the factor 10 brings the result to cm3: 2000 cm4 and
  // a width of 200 mm give 20000 / 100 = 200 cm3.
  if (std::isnan(fZminor)) fZminor = 10 * IMinor / (Width / 2);
  return fZminor;
}

TSectClass TStlSectionI::WebClassAxialBendOf(TStlGrade Gr, float AxialLoad, std::string* Text1,
                                             std::string* Text2) {
  const float N = AxialLoad;
  // This return leaves both texts as the caller passed them.
  if (N == 0) return GetWebClassAxialOnly(Gr);
  const float eps = GetEps(Gr);
  const int fy = GetPy(Gr);
  const float webSquash = static_cast<float>(fy) * DBF * WebT / 1000.0f;
  // Compression is positive. With a web squash load of 880 kN, 440 kN gives 0.5 x 1.5 = 0.75, no
  // load would give 0.5, and a tension of 880 kN gives 0.
  const float alpha0 = 0.5f * (1 + N / webSquash);
  // The check uses the held value, while alpha0 is kept so that the sheet can show the computed
  // figure and the bound that replaced it.
  const float alpha = std::clamp(alpha0, -1.0f, 1.0f);
  // Uses the squash load of the whole section, not of the web: the full load gives 1, half of it
  // 0, and a load near zero approaches -1.
  const float psi = static_cast<float>(2 * N / (fy * (CSA * 100.0) / 1000) - 1);
  const float ratio = DBF / WebT;
  const WebBendCheck chk = CheckWebAxialBend(ratio, alpha, psi, eps, Text1 != nullptr);
  // The class is the same with or without texts; a caller that wants them must pass both pointers.
  if (!Text1 || !Text2) return chk.Class;
  std::string alphaText = Mag(alpha0);
  if (alpha0 < -1)
    alphaText += ", but >=-1.0 so -1.0";
  else if (alpha0 > 1)
    alphaText += ", but <=1.0 so 1.0";
  std::string& WebStr1 = *Text1;
  std::string& WebStr2 = *Text2;
  WebStr1 = "c/t = " + DP(1, DBF) + "/" + DP(1, WebT) + " = " + DP(1, ratio) + chk.Comparison;
  switch (chk.Class) {
    // Classes 1 and 2 were decided on alpha, so the second line shows how alpha came about; the
    // other classes show psi instead.
    case sePlastic:
    case seCompact:
      WebStr1 += std::string("  : ") + ClassWords(chk.Class);
      WebStr2 = "<*>a<-> = 0.5(1 + N<\\>Ed</>/(f<\\>y</>.c.t<\\>w</>)) = 0.5 x (1 + " + Mag(N) + " x 1000/(" +
                std::to_string(fy) + " x " + Mag(DBF) + " x " + Mag(WebT) + ")) = " + alphaText +
                "  <r>[SCI P362 Table 5.1 note 1]";
      break;
    case seSemiCompact:
      WebStr1 += std::string(" : ") + ClassWords(chk.Class);
      WebStr2 = PsiLine(N, CSA, fy, psi);
      break;
    default:
      WebStr1 += std::string(": ") + ClassWords(chk.Class);
      WebStr2 = PsiLine(N, CSA, fy, psi);
  }
  return chk.Class;
}

float TStlSectionI::WebLimit(TStlGrade Gr, TSectClass Cl, float AxialLoad) {
  if (!IsWebLimitClass(Cl)) return WebLimitError(Gr, "417");
  const float eps = GetEps(Gr);
  const double fy = GetFlangePy(Gr);
  // Needs no clamping here, since WebLimitOf caps alpha at 1 and answers a web wholly in tension
  // with infinity for classes 1 and 2.
  const float alpha = static_cast<float>(0.5 * (1 + AxialLoad * 1000.0 / (fy * WebT * DBF)));
  return WebLimitOf(Cl, alpha, eps);
}

// ---------------------------------------------------------------- TStlSectionCh

float TStlSectionCh::GetShearArea() {
  if (std::isnan(fShearArea))
    fShearArea = static_cast<float>(100.0 * CSA - 2.0 * Width * FlangeT +
                                    (WebT + static_cast<double>(RootRad)) * FlangeT);
  return fShearArea;
}

std::string TStlSectionCh::GetShearAreaXP() {
  if (fShearAreaXP.empty())
    fShearAreaXP = "A - 2bt<\\>f</> + (t<\\>w</> + r)t<\\>f</> = " + Mag(CSA) + " x 100" + " - 2 x " +
                   Mag(Width) + " x " + Mag(FlangeT) + " + (" + Mag(WebT) + " + " + Mag(RootRad) + ") x " +
                   Mag(FlangeT);
  return fShearAreaXP;
}

float TStlSectionCh::GetFlangeC() {
  // The flange stands out on one side only, so nothing is halved: Width 90, WebT 8 and RootRad 12
  // give 70 mm.
  if (fFlangeC == 0) fFlangeC = Width - (WebT + RootRad);
  return fFlangeC;
}

float TStlSectionCh::GetSBL() {
  if (std::isnan(fSBL)) fSBL = 0.8f * RootRad + WebT + FlangeT;
  return fSBL;
}

float TStlSectionCh::GetZminor() {
  // Taken at the flange tips, the fibre farther from the centroid. CentroidFmWeb is in cm, so the
  // inner 10 makes it mm: 300 cm4, Width 90 and 2.5 cm give 3000 / 65 = 46.2 cm3.
  if (std::isnan(fZminor)) fZminor = 10 * IMinor / (Width - 10 * CentroidFmWeb);
  return fZminor;
}

// ---------------------------------------------------------------- TStlSectionCHS

TBuckCurve TStlSectionCHS::GetBeamCurve() {
  if (fBeamCurve == bcvunknown) fBeamCurve = IsHFHollow() ? bcvb : IsCFHollow() ? bcvc : bcvd;
  return fBeamCurve;
}

// A round tube has no weaker axis to buckle about, so the length is put beyond that of any real
// beam.
float TStlSectionCHS::GetLTBChkReqdm(TStlGrade) { return FLT_MAX; }

float TStlSectionCHS::RedMomCap(TStlGrade Gr, float SF, float& p) {
  const float M = GetMomCap(Gr);
  const float V = GetShearCap(Gr);
  // Below half the shear capacity the moment capacity is not reduced and p is left untouched, so
  // the caller must give p a starting value.
  if (SF < 0.5f * V) return M;
  float rho = static_cast<float>(ShearReductionRho(SF, V));
  if (rho > 1) rho = 1;
  p = rho;
  const double fy = GetPy(Gr);
  const double Av = GetShearArea();  // mm2, both webs
  const double tw = 2.0 * WebT;
  double reduced;
  switch (GetBeamClass(Gr)) {
    case sePlastic:
    case seCompact:
      // The web share Av^2/(4 tw) is the plastic modulus of a plate of area Av, and rho of it is
      // taken away. With fy 355, SMajor 500, Av 3000, tw 20 and rho 0.25: 355 x (500000 - 28125) /
      // 1000000 = 167.5 kNm.
      reduced = fy * (1000.0 * SMajor - Av * Av * rho / (4 * tw)) / 1000000;
      break;
    case seSemiCompact:
      // The same reduction with elastic moduli: a plate has a modulus of Av^2/(6 tw) where the
      // plastic one has 4 in place of 6.
      reduced = fy * (1000.0 * ZMajor - Av * Av * rho / (6 * tw)) / 1000000;
      break;
    default:
      return M;
  }
  // Shear can only lower the capacity, so the result is held to M.
  return reduced < M ? static_cast<float>(reduced) : M;
}

TBuckCurve TStlSectionCHS::GetMajColCurve() {
  if (fMajColCurve == bcvunknown) {
    if (IsHFRHS() || IsHFCHS())
      fMajColCurve = bcva;
    else if (IsCFRHS() || IsCFCHS())
      fMajColCurve = bcvc;
  }
  return fMajColCurve;
}

// The buckling curve of a hollow section depends on how it was made and not on the axis.
TBuckCurve TStlSectionCHS::GetMinColCurve() { return GetMajColCurve(); }

std::string TStlSectionCHS::GetName() {
  if (fName.empty()) {
    // The diameter and the wall are written with a point in any locale: 168.3 and 10 give
    // "168.3x10.0" before the family code.
    fName = DotDP1(Depth);
    fName += 'x';
    fName += DotDP1(WebT);
    fName += ' ';
    fName += SectionFamilyCode(SecCode());
  }
  return fName;
}

std::string TStlSectionCHS::GetCheckListName() {
  // The "! " marks a section that is slender in S355 bending. Building the entry therefore runs
  // the classification for that grade.
  if (fCheckListName.empty())
    fCheckListName = std::string(GetBeamClass(S355) == seSlender ? "! " : "") + LongName() + "," +
                     DotDP1(Width) + "," + DotDP1(Depth) + ",.";
  return fCheckListName;
}

std::string TStlSectionCHS::HollowExtendedName(TStlGrade Gr, const char* HFFind, const char* CFFind,
                                               const char* Family) {
  std::string& cached = fExtendedName[Gr];
  if (cached.empty()) {
    // The family code inside the long name is replaced by a readable one, so a name ending in
    // "HYC" ends in "CF CHS". ReplaceAll takes the text to search as its last argument.
    std::string s = LongName();
    if (IsHFHollow())
      s = ReplaceAll(HFFind, std::string("HF ") + Family, s);
    else if (IsCFHollow())
      s = ReplaceAll(CFFind, std::string("CF ") + Family, s);
    cached = s + " " + GradeName(Gr) + " <n>" + WeightStr();
  }
  return cached;
}

std::string TStlSectionCHS::GetExtendedName(TStlGrade Gr) {
  return HollowExtendedName(Gr, "CHS", "HYC", "CHS");
}

std::string TStlSectionCHS::GetInfoLine() {
  if (fInfoLine.empty())
    fInfoLine = "I<\\>x</>=" + Mag(IMajor) + " cm<4>   " + "i<\\>z</>=" + DP(2, RadMinor) +
                " cm   W<\\>pl,y</>=" + Mag(SMajor) + " cm<3>   W<\\>el,y</>=" + Mag(ZMajor) +
                " cm<3>   A=" + Mag(CSA) + " cm<2>";
  return fInfoLine;
}

float TStlSectionCHS::GetShearArea() {
  // Twice the area over pi, in mm2: 50 cm2 gives 10000 / 3.1416 = 3183 mm2.
  if (std::isnan(fShearArea)) fShearArea = static_cast<float>(2 * 100.0 * CSA / std::numbers::pi);
  return fShearArea;
}

std::string TStlSectionCHS::GetShearAreaXP() {
  if (fShearAreaXP.empty()) fShearAreaXP = "2 x " + Mag(CSA) + " x 100/<*>p<->";
  return fShearAreaXP;
}

std::string TStlSectionCHS::GetTrimName() {
  return TrimDim(Depth) + "x" + TrimDim(WebT) + " " + SectionFamilyCode(SecCode());
}

float TStlSectionCHS::GetWebSR() {
  // For a tube this is the diameter over the wall thickness, and the class limits below are set
  // for that ratio.
  if (std::isnan(fWebSR)) fWebSR = Width / WebT;
  return fWebSR;
}

void TStlSectionCHS::AddBeamClassLines(platform::TStringList& ts, TStlGrade Gr) {
  ts.Add("");
  ts.Add("Classification: " + GetFlangeClassStr(Gr) + " <r>Table 5.2");
}

TSectClass TStlSectionCHS::GetCompClass(TStlGrade Gr) {
  if (fCompClass[Gr] == seUnknown) {
    const float eps = GetEps(Gr);
    // Tube limits scale with eps squared, not eps. At 355 N/mm2 eps squared is 0.66, which makes
    // them about 33, 46 and 60.
    const float e2 = eps * eps;
    const float r = GetWebSR();
    // Strictly below each limit, unlike the element classification.
    fCompClass[Gr] = r < 50 * e2   ? sePlastic
                     : r < 70 * e2 ? seCompact
                     : r < 90 * e2 ? seSemiCompact
                                   : seSlender;
  }
  return fCompClass[Gr];
}

TSectClass TStlSectionCHS::GetFlangeClass(TStlGrade Gr) {
  if (fFlangeClass[Gr] == seUnknown) {
    fFlangeSR = Width / WebT;
    fFlangeClass[Gr] = ClassifyElement(Gr, Width, WebT, fFlangeSR, 50, 70, 90, true, fFlangeClassStr[Gr]);
  }
  return fFlangeClass[Gr];
}

float TStlSectionCHS::GetFlangeSR() {
  if (fFlangeSR == 0) fFlangeSR = Width / WebT;
  return fFlangeSR;
}

float TStlSectionCHS::R1(TStlGrade Gr, float) { return IsCFHollow() && Gr == S275 ? 1.0f : 0.0f; }

float TStlSectionCHS::R2(TStlGrade Gr, float) { return IsCFHollow() && Gr == S275 ? 1.0f : 0.0f; }

float TStlSectionCHS::GetSlenderLoad(TStlGrade Gr) {
  // A slender section gets 0, which is also the mark of a value not yet worked out, so it is
  // looked up again at each call with the same answer.
  if (fSlenderLoad[Gr] == 0) fSlenderLoad[Gr] = GetCompClass(Gr) == seSlender ? 0 : GetAxialCap(Gr);
  return fSlenderLoad[Gr];
}

TSectClass TStlSectionCHS::GetWebClassAxialOnly(TStlGrade Gr) {
  if (fWebClassAxial[Gr] == seUnknown) {
    // A tube has one wall and so one class. The web text is emptied so that the same check is not
    // reported twice.
    fWebClassAxial[Gr] = GetFlangeClass(Gr);
    fWebClassAxialStr[Gr].clear();
  }
  return fWebClassAxial[Gr];
}

TSectClass TStlSectionCHS::GetWebClassBending(TStlGrade Gr) {
  if (fWebClassBending[Gr] == seUnknown) {
    fWebClassBending[Gr] = GetFlangeClass(Gr);
    fWebClassBendingStr[Gr].clear();
  }
  return fWebClassBending[Gr];
}

float TStlSectionCHS::GetZminor() {
  // A round section has the same modulus about any axis.
  if (std::isnan(fZminor)) fZminor = ZMajor;
  return fZminor;
}

// The wall limits of a tube do not change with axial load, so the load is ignored. The texts are
// not written either.
TSectClass TStlSectionCHS::WebClassAxialBendOf(TStlGrade Gr, float, std::string*, std::string*) {
  return GetWebClassBending(Gr);
}

float TStlSectionCHS::WebLimit(TStlGrade Gr, TSectClass Cl, float) {
  if (!IsWebLimitClass(Cl)) return WebLimitError(Gr, "2217");
  const double eps = GetEps(Gr);
  // seNonSlender shares the class 3 factor of 90. With eps 0.81 class 1 ends at 50 x 0.656 = 32.8.
  const int k = Cl == sePlastic ? 50 : Cl == seCompact ? 70 : 90;
  return static_cast<float>(k * eps * eps);
}

// ---------------------------------------------------------------- TStlSectionSHS

std::string TStlSectionSHS::GetName() {
  if (fName.empty()) {
    fName.reserve(32);
    // The sides are the nominal texts as loaded, and only the thickness is formatted: "100", "100"
    // and 5 give "100x100x5.0" before the family code.
    fName = NomD;
    fName += 'x';
    fName += NomW;
    fName += 'x';
    fName += DotDP1(WebT);
    fName += ' ';
    fName += SectionFamilyCode(SecCode());
  }
  return fName;
}

std::string TStlSectionSHS::GetExtendedName(TStlGrade Gr) {
  return HollowExtendedName(Gr, "SHS", "HYS", "SHS");
}

std::string TStlSectionSHS::GetInfoLine() {
  if (fInfoLine.empty())
    fInfoLine = "I<\\>y</>=" + Mag(IMajor) + " cm<4>   " + "i<\\>z</>=" + DP(2, RadMinor) +
                " cm   W<\\>pl,y</>=" + Mag(SMajor) + " cm<3>   W<\\>el,y</>=" + Mag(ZMajor) +
                " cm<3>   A=" + Mag(CSA) + " cm<2>";
  return fInfoLine;
}

float TStlSectionSHS::GetShearArea() {
  // The share of the area that lies in the webs: 30 cm2 in a section 200 deep and 100 wide gives
  // 3000 x 200 / 300 = 2000 mm2, and a square section gets half its area.
  if (std::isnan(fShearArea))
    fShearArea = static_cast<float>(100.0 * CSA * Depth / (static_cast<double>(Depth) + Width));
  return fShearArea;
}

std::string TStlSectionSHS::GetShearAreaXP() {
  if (fShearAreaXP.empty())
    fShearAreaXP =
        "Ah/(b+h) = (" + Mag(CSA) + "x 100 x " + Mag(Depth) + ")/(" + Mag(Width) + "+" + Mag(Depth) + ")";
  return fShearAreaXP;
}

std::string TStlSectionSHS::GetTrimName() {
  return NomD + "x" + NomW + "x" + TrimDim(WebT) + " " + SectionFamilyCode(SecCode());
}

float TStlSectionSHS::GetWebSR() {
  // The flat part of the side is taken as the depth less three thicknesses for the corners: 100
  // deep and 5 thick gives 85 / 5 = 17.
  if (std::isnan(fWebSR)) fWebSR = (Depth - 3 * WebT) / WebT;
  return fWebSR;
}

void TStlSectionSHS::AddBeamClassLines(platform::TStringList& ts, TStlGrade Gr) {
  ts.Add("");
  ts.Add("Classification: Flange:<<> <>>" + GetFlangeClassStr(Gr));
  ts.Add("<r>Table 5.2<-><!>Web:<!>" + GetWebClassBendingStr(Gr));
}

TSectClass TStlSectionSHS::GetCompClass(TStlGrade Gr) {
  if (fCompClass[Gr] == seUnknown) {
    const float eps = GetEps(Gr);
    const float w = GetWebSR();
    // The comparisons are strict, so a ratio exactly on a limit falls into the next class.
    // Checking one side is enough while the sides are equal; the rectangular kind checks both.
    fCompClass[Gr] = w < 33 * eps   ? sePlastic
                     : w < 38 * eps ? seCompact
                     : w < 42 * eps ? seSemiCompact
                                    : seSlender;
  }
  return fCompClass[Gr];
}

float TStlSectionSHS::GetFlangeC() {
  if (fFlangeC == 0) fFlangeC = Width - 3 * WebT;
  return fFlangeC;
}

TSectClass TStlSectionSHS::GetFlangeClass(TStlGrade Gr) {
  if (fFlangeClass[Gr] == seUnknown) {
    const float c = GetFlangeC();
    fFlangeSR = c / WebT;
    fFlangeClass[Gr] = ClassifyElement(Gr, c, WebT, fFlangeSR, 33, 38, 42, false, fFlangeClassStr[Gr]);
  }
  return fFlangeClass[Gr];
}

float TStlSectionSHS::GetFlangeSR() {
  if (fFlangeSR == 0) fFlangeSR = GetFlangeC() / FlangeT;
  return fFlangeSR;
}

float TStlSectionSHS::R1(TStlGrade Gr, float Load) {
  if (IsCFHollow() && Gr == S275) return 1.0f;
  // The factor 2 counts both webs. At 355 N/mm2, 100 deep and 5 thick they squash at 355 x 2 x 5 x
  // 85 = 301.75 kN, so 150 kN gives 0.497.
  return HeldRatio(Load * 1000.0 / (GetPy(Gr) * 2.0 * WebT * (Depth - 3 * WebT)));
}

float TStlSectionSHS::R2(TStlGrade Gr, float Load) {
  // Cold-formed sections have no yield strength outside S355, so the ratio is fixed at 1 and the
  // division below is not reached with a zero strength.
  if (IsCFHollow() && Gr == S275) return 1.0f;
  return static_cast<float>(Load * 1000.0 / (GetPy(Gr) * (CSA * 100.0)));
}

float TStlSectionSHS::GetSBL() {
  // Cold-formed corners are rounder, so more is taken off the width: 100 wide and 5 thick leaves
  // 75 mm, against 85 mm for the others.
  if (std::isnan(fSBL)) fSBL = IsCFRHS() ? Width - 5 * WebT : Width - 3 * WebT;
  return fSBL;
}

TSectClass TStlSectionSHS::GetWebClassAxialOnly(TStlGrade Gr) {
  if (fWebClassAxial[Gr] == seUnknown)
    fWebClassAxial[Gr] =
        ClassifyElement(Gr, Depth - 3 * WebT, WebT, GetWebSR(), 33, 38, 42, false, fWebClassAxialStr[Gr]);
  return fWebClassAxial[Gr];
}

TSectClass TStlSectionSHS::GetWebClassBending(TStlGrade Gr) {
  if (fWebClassBending[Gr] == seUnknown)
    fWebClassBending[Gr] =
        ClassifyElement(Gr, Depth - 3 * WebT, WebT, GetWebSR(), 72, 83, 124, false, fWebClassBendingStr[Gr]);
  return fWebClassBending[Gr];
}

TSectClass TStlSectionSHS::WebClassAxialBendOf(TStlGrade Gr, float AxialLoad, std::string* Text1,
                                               std::string* Text2) {
  const float N = AxialLoad;
  if (N == 0) return GetWebClassAxialOnly(Gr);
  const float eps = GetEps(Gr);
  const int fy = GetPy(Gr);
  // Both webs carry the axial load.
  const float websSquash = static_cast<float>(fy) * DBF * 2 * WebT / 1000.0f;
  const float alpha0 = 0.5f * (1 + N / websSquash);
  const float alpha = std::clamp(alpha0, -1.0f, 1.0f);
  const float psi = static_cast<float>(2 * N / (fy * (CSA * 100.0) / 1000) - 1);
  const float c = Depth - 3 * WebT;
  const float ratio = c / WebT;
  const WebBendCheck chk = CheckWebAxialBend(ratio, alpha, psi, eps, Text1 != nullptr);
  if (!Text1 || !Text2) return chk.Class;
  std::string alphaText = DP(3, alpha0);
  if (alpha0 < -1)
    alphaText += ", so -1.0";
  else if (alpha0 > 1)
    alphaText += ", so 1.0";
  std::string& WebStr1 = *Text1;
  std::string& WebStr2 = *Text2;
  WebStr1 = "c/t = " + DP(1, c) + "/" + DP(1, WebT) + " = " + DP(1, ratio) + chk.Comparison;
  // The decisive figure depends on the class: alpha for classes 1 and 2, psi for the rest. Alpha
  // also appears in the first line here, next to the limit it leads to.
  if (chk.Class == sePlastic || chk.Class == seCompact) {
    WebStr1 += "  (<*>a<-> = " + alphaText + "): " + ClassWords(chk.Class);
    WebStr2 = "<*>a<-> = 0.5(1 + N<\\>Ed</>/(f<\\>y</>.c.t<\\>w</>)) = 0.5 x (1 + " + Mag(N) + " x 1000/(" +
              std::to_string(fy) + " x " + Mag(DBF) + " x 2 x " + Mag(WebT) + ")) = " + alphaText +
              "  <r>[SCI P362 Table 5.1 note 1]";
  } else {
    WebStr1 += std::string(": ") + ClassWords(chk.Class);
    WebStr2 = PsiLine(N, CSA, fy, psi);
  }
  return chk.Class;
}

float TStlSectionSHS::WebLimit(TStlGrade Gr, TSectClass Cl, float AxialLoad) {
  if (!IsWebLimitClass(Cl)) return WebLimitError(Gr, "417");
  const float eps = GetEps(Gr);
  const double fy = GetFlangePy(Gr);
  // No yield strength (cold-formed outside S355): alpha counts as 1.
  const float alpha =
      fy == 0 ? 1.0f : static_cast<float>(0.5 * (1 + AxialLoad * 1000.0 / (fy * WebT * (Depth - 3 * WebT))));
  return WebLimitOf(Cl, alpha, eps);
}

// ---------------------------------------------------------------- TStlSectionRHS

TBuckCurve TStlSectionRHS::GetBeamCurve() {
  if (fBeamCurve == bcvunknown) {
    if (IsCFRHS()) {
      // Cold-formed sections are judged on the flat widths, which gives a larger ratio than the
      // outer sizes: 200 x 100 x 5 has 185 / 85 = 2.18 and takes d, although 200 / 100 is only 2.
      fBeamCurve = (Depth - 3 * WebT) / (Width - 3 * WebT) <= 2 ? bcvc : bcvd;
    } else {
      const float hb = Depth / Width;
      fBeamCurve = hb <= 2 ? bcvb : hb <= 3.1f ? bcvc : bcvd;
    }
  }
  return fBeamCurve;
}

float TStlSectionRHS::GetLTBChkReqdm(TStlGrade Gr) {
  if (std::isnan(fLTBChkReqdm[Gr])) {
    // The length at which the elastic critical moment pi/L sqrt(E Iz G It)
    // reaches M / 0.16, a slenderness of 0.4.
    constexpr double EG = 1.69617e10;  // E x G, (N/mm2)^2
    // Solved for L and given in metres: each 1e4 turns cm4 into mm4, 1e6 turns kNm into Nmm, and
    // 1000 turns mm into m. IMinor 500, TorsConstIt 1000 and a capacity of 50 kNm give about 9.3
    // m.
    fLTBChkReqdm[Gr] =
        static_cast<float>(0.16 * std::numbers::pi * std::sqrt(EG * 1e4 * IMinor * 1e4 * TorsConstIt) /
                           (GetMomCap(Gr) * 1e6 * 1000));
  }
  return fLTBChkReqdm[Gr];
}

std::string TStlSectionRHS::GetExtendedName(TStlGrade Gr) {
  return HollowExtendedName(Gr, "RHS", "HYR", "RHS");
}

std::string TStlSectionRHS::GetTrimName() {
  // The nominal sizes may carry blanks, so they are removed before the family is added; the blank
  // in front of the family must stay.
  const std::string dims = RemoveChar(' ', NomD + "x" + NomW + "x" + TrimDim(WebT));
  if (SecCode() == 'Y') return dims + " RHS*";
  return dims + " " + SectionFamilyCode(SecCode());
}

TSectClass TStlSectionRHS::GetCompClass(TStlGrade Gr) {
  if (fCompClass[Gr] == seUnknown) {
    const float eps = GetEps(Gr);
    const float w = GetWebSR();
    const float f = GetFlangeSR();
    // Web and flange must both be below a limit, so the worse of them governs: with eps 1, a web
    // of 30 and a flange of 36 fail at 33, pass at 38 and give class 2.
    auto both = [&](float L) { return w < L && f < L; };
    fCompClass[Gr] = both(33 * eps)   ? sePlastic
                     : both(38 * eps) ? seCompact
                     : both(42 * eps) ? seSemiCompact
                                      : seSlender;
  }
  return fCompClass[Gr];
}

float TStlSectionRHS::GetZminor() {
  if (std::isnan(fZminor)) fZminor = 10 * IMinor / (Width / 2);
  return fZminor;
}

std::string TStlSectionRHS::MinorAxisStr() {
  // Only these two families have such a text; for any other letter the result is an empty string.
  const char* tail = SecCode() == 'Y'   ? " Hot-finished RHS loaded about minor axis"
                     : SecCode() == 'Z' ? " Cold-formed RHS loaded about minor axis"
                                        : nullptr;
  if (!tail) return "";
  // Width comes before depth because the section lies on its side: "200" deep, "100" wide and 5.0
  // thick reads "100x200x5".
  return RemoveChar(' ', NomW + "x" + NomD + "x" + LocalTrimmedThickness(WebT)) + tail;
}

// ---------------------------------------------------------------- the loader's choice

std::unique_ptr<TStlSection> CreateSectionOfKind(char Letter) {
  // The letter only chooses the class and is not handed to the new object, whose names read
  // SecCode for themselves.
  switch (Letter) {
    case 'B':
    case 'C':
    case 'G':
    case 'J':
    case 'E':
    case 'H':
      return std::make_unique<TStlSectionI>();
    case 'N':
    case 'P':
      return std::make_unique<TStlSectionCh>();
    case 'R':
    case 'U':
    case 'Y':
    case 'Z':
      return std::make_unique<TStlSectionRHS>();
    case 'S':
    case 'V':
      return std::make_unique<TStlSectionSHS>();
    case 'T':
    case 'W':
      return std::make_unique<TStlSectionCHS>();
    default:
      // An unknown letter gives a null pointer, which the caller must test before using the
      // section.
      return nullptr;
  }
}
