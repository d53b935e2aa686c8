/*
 * Works out the design compressive strength of masonry and writes each step of the working as a
 * line for the sheet. The unit's table row gives a shape factor that turns the unit strength into
 * f_b, f_b and the mortar give f_k through K and two exponents, and f_k over gamma_M, times any
 * concentrated-load enhancement, gives f_d. Nothing is cached: the text methods call the same
 * calculations again, so a changed field shows up in figures and text alike. The enhancement step
 * can clear the record's Enhanced flag, which is why the methods that pass through it are not
 * const.
 */
#include "beam/masonry_strength.h"

#include <algorithm>
#include <cmath>

#include "core/str_utils.h"
#include "model/calc_format.h"

const char* const UnitTypeNames[UnitTypeCount] = {
    "None",  "Brick",           "Perf brick", "CS brick",  "Perf CS brick",
    "Block", "Block laid flat", "Perf block", "AAC block", "Artificial stone"};

// There is no text for utNone, so the index is the unit type less one: utBlock (5) is entry 4. A
// new unit type has to go into the enum, both text arrays and UnitRows at the same place.
const char* const UnitTypeDialogTexts[UnitTypeCount - 1] = {"Solid clay brick",
                                                            "Perforated clay brick",
                                                            "Solid calcium-silicate brick",
                                                            "Perforated calcium-silicate brick",
                                                            "Solid aggregate block",
                                                            "Solid block laid flat",
                                                            "Perforated aggregate block",
                                                            "Autoclaved aerated concrete block",
                                                            "Artificial stone"};

// MortarDesc indexes this directly by MortarType, so the order must stay that of TMortarType.
const char* const MortarNames[4] = {"M2", "M4", "M6", "M12"};

const char* const EnhancementNotes[4] = {
    "Enhancement factor requirements (not checked by Lintora): <r>[EC6-3 4.3]",
    "  1. Bearing area must not exceed 1/4 cross sectional area of wall or 2t<2> where t is wall thickness",
    "  2. Eccentricity must not exceed t/4",
    "  3. Adequacy of wall strength at mid-height should be verified assuming load spread of 60\xC2\xBA"};

namespace {

// One row per TUnitType, in the enum's order. Only the thin-joint exponent of f_b is held here,
// since fbPower uses 0.7 for every unit in general mortar.
struct TUnitRow {
  float Delta;  // 0: by block thickness
  float KGeneral, KThin, AlphaThin;
  bool Enhance;
};

// UK NA to EN 1996-1-1 Table NA.4 (K and exponents); shape factors of
// BS EN 772-1 Table A.1.
const TUnitRow UnitRows[UnitTypeCount] = {
    {1.0f, 0, 0, 0, false},           {0.85f, 0.5f, 0.75f, 0.85f, true}, {0.85f, 0.4f, 0.7f, 0.7f, false},
    {0.85f, 0.5f, 0.8f, 0.85f, true}, {0.85f, 0.4f, 0.7f, 0.85f, false}, {0, 0.75f, 0.9f, 0.85f, true},
    {0.79f, 0.5f, 0.7f, 0.85f, true}, {0, 0.7f, 0.76f, 0.85f, false},    {0, 0.75f, 0.9f, 0.85f, true},
    {0, 0.75f, 0.9f, 0.85f, true}};

// A stored byte outside the enum falls back to the utNone row, whose K of 0 makes the strength
// come out as 0 instead of reading past the table.
const TUnitRow& Row(TUnitType U) {
  const int i = static_cast<int>(U);
  return UnitRows[i >= 0 && i < UnitTypeCount ? i : 0];
}

float BlockShapeFactor(int t) {
  // Pairs of thickness in mm and factor; the search below needs the thicknesses ascending.
  static const float pts[][2] = {{50, 1.48f},  {100, 1.38f}, {140, 1.30f},  {150, 1.28f},
                                 {190, 1.20f}, {200, 1.18f}, {215, 1.168f}, {250, 1.115f}};
  const int n = sizeof(pts) / sizeof(pts[0]);
  // Beyond either end the factor is held, not extrapolated: a 300 mm block takes the 1.115 of 250
  // mm. These two returns also ensure that the loop finds a segment.
  if (t <= pts[0][0]) return pts[0][1];
  if (t >= pts[n - 1][0]) return pts[n - 1][1];
  // The first point not below t closes the segment. For 120 mm that is 140, so the factor lies
  // halfway between 1.38 and 1.30, at 1.34.
  for (int i = 1; i < n; ++i)
    if (static_cast<float>(t) <= pts[i][0])
      return LinInterp(pts[i - 1][0], pts[i - 1][1], pts[i][0], pts[i][1], static_cast<float>(t));
  return pts[n - 1][1];
}

}  // namespace

bool UnitAllowsEnhancement(TUnitType U) { return Row(U).Enhance; }

// These are the units with a Delta of 0 in UnitRows. A block laid flat has a fixed factor and is
// left out.
bool UnitUsesThickness(TUnitType U) {
  return U == utBlock || U == utPerfBlock || U == utAACBlock || U == utArtStone;
}

bool BlockThkInRange(const TMasonryDataRec& M) {
  return M.UnitType == utNone || !UnitUsesThickness(M.UnitType) ||
         (M.BlockThk >= MinBlockThk && M.BlockThk <= MaxBlockThk);
}

float TMasonryDataRec::K() const { return ThinJoint ? Row(UnitType).KThin : Row(UnitType).KGeneral; }

float TMasonryDataRec::fbPower() const {
  if (UnitType == utNone) return 0;
  return ThinJoint ? Row(UnitType).AlphaThin : 0.7f;
}

// An exponent of 0 makes the mortar term 1, so with thin joints the mortar strength has no effect
// on f_k.
float TMasonryDataRec::fmPower() const { return ThinJoint ? 0.0f : 0.3f; }

float TMasonryDataRec::ShapeFactor() const {
  const float d = Row(UnitType).Delta;
  return d > 0 ? d : BlockShapeFactor(BlockThk);
}

// Only the special values earn a lower factor; anything else counts as normal, so a new record
// starts at the highest, 3.0.
float TMasonryDataRec::GammaM() const {
  if (MfrCategory == mcSpecial) return SiteControl == scSpecial ? 2.3f : 2.7f;
  return SiteControl == scSpecial ? 2.6f : 3.0f;
}

float TMasonryDataRec::fmMortarStrength() const {
  switch (MortarType) {
    case mtM4:
      return 4;
    case mtM6:
      return 6;
    case mtM12:
      return 12;
    // Takes mtM2 and also any byte outside the enum, which then counts as the weakest mortar.
    default:
      return 2;
  }
}

// EndDist is in mm and USHeight in m, hence the 1000. With a1 = 600 and h_c = 2.4 the factor is
// 1.2 + 0.4 x 600/2400 = 1.3; the cap of 1.5 is reached once a1 is 0.75 h_c. Without a height it
// stays at 1.2.
float TMasonryDataRec::SimpleEnhFactor() const {
  long double f = 1.2L;
  if (USHeight > 0) f = 1.2L + 0.4L * EndDist / (static_cast<long double>(USHeight) * 1000);
  if (f > 1.5L) f = 1.5L;
  return static_cast<float>(f);
}

namespace {

// EN 1996-1-1 6.1.3(3) eq. (6.10): the load spread at 60 degrees to the
// wall's mid-height, cut at the wall end by a1; the wall taken as thick as
// the bearing, as no other thickness is known (a thicker wall only helps).
struct TEq610 {
  double a1 = 0, hc = 0, spread = 0, lefm = 0, ratio = 0, top = 0, beta = 0;
  // Set when ratio was cut to 0.45, so that the sheet can show the uncut value too.
  bool capped = false;
};

// LoadLen must be above 0, which Eq610Factor checks first; with no height either, the ratio would
// be 0/0. Example: LoadLen 600, a1 = 0, h_c = 2.4 m gives a spread of 692.8, l_efm 1292.8 and a
// ratio of 0.464, cut to 0.45, so beta = 1.5 - 0.495 = 1.005.
TEq610 Eq610(const TMasonryDataRec& m) {
  TEq610 e;
  e.a1 = std::max(0, m.EndDist);
  e.hc = m.USHeight > 0 ? static_cast<double>(m.USHeight) * 1000 : 0;
  // Without h_c the load is taken not to spread and a1/h_c as nought.
  const double a1hc = e.hc > 0 ? e.a1 / e.hc : 0;
  e.spread = e.hc / 2 * std::tan(M_PI / 6);
  // Only the side towards the wall end is cut by a1; the other side takes the full spread.
  e.lefm = m.LoadLen + std::min(e.a1, e.spread) + e.spread;
  // The width is the same in both areas and cancels, leaving a ratio of lengths.
  e.ratio = m.LoadLen / e.lefm;
  if (e.ratio > 0.45) {
    e.ratio = 0.45;
    e.capped = true;
  }
  e.top = std::min(1.25 + a1hc / 2, 1.5);
  // a1/h_c is never negative here, so top is at least 1.25 and the clamp's bounds stay in order.
  e.beta = std::clamp((1 + 0.3 * a1hc) * (1.5 - 1.1 * e.ratio), 1.0, e.top);
  return e;
}

}  // namespace

// The 0 means "not known", not a factor; callers test for it before using the value.
double TMasonryDataRec::Eq610Factor() const {
  if (!(LoadLen > 0 && LoadWid > 0)) return 0;
  return Eq610(*this).beta;
}

float TMasonryDataRec::EnhFactor() {
  // The change stays in the record: going back to a unit that allows the enhancement does not turn
  // it on again.
  if (!UnitAllowsEnhancement(UnitType)) Enhanced = false;
  if (!Enhanced) return 1.0f;
  const float simple = SimpleEnhFactor();
  const double b = Eq610Factor();
  // No bearing reads stronger than by the simplified factor.
  return b > 0 && b < simple ? static_cast<float>(b) : simple;
}

bool TMasonryDataRec::Enhances() {
  // Called only for its effect of clearing Enhanced where the unit does not allow it; the flag may
  // be stale before this.
  EnhFactor();
  return Enhanced;
}

float TMasonryDataRec::fbLimit() const { return ThinJoint ? 50.0f : 75.0f; }

// A brick of 100 N/mm2 gives 0.85 x 100 = 85, held to 75, or to 50 with thin joints.
float TMasonryDataRec::fbNormalised() const {
  const float fb = static_cast<float>(static_cast<double>(ShapeFactor()) * CompStress);
  return fb > fbLimit() ? fbLimit() : fb;
}

float TMasonryDataRec::fkCharStrength() const {
  // EN 1996-1-1 3.6.1.2(1), (2): (3.1) holds up to f_b of 75 N/mm2, 50 with
  // thin layer mortar; a stronger unit gives no more.
  const long double fb = fbNormalised();
  long double fm = fmMortarStrength();
  // EN 1996-1-1 3.6.1.2(1)(i): fm not taken greater than 2fb.
  if (fm >= 2 * fb) fm = 2 * fb;
  // Must come before the powers: a negative f_b raised to a fractional exponent is not a number.
  if (fb <= 0) return 0;
  const long double fk = K() * std::pow(fb, static_cast<long double>(fbPower())) *
                         std::pow(fm, static_cast<long double>(fmPower()));
  return static_cast<float>(fk);
}

float TMasonryDataRec::fdDesStrength() {
  long double fd = static_cast<long double>(fkCharStrength()) / GammaM();
  // Has to run before Enhanced is read, as it may clear the flag. An f_k of 5.5 over 3.0 gives
  // 1.83, and a factor of 1.3 raises that to about 2.4 N/mm2.
  const float f = EnhFactor();
  if (Enhanced) fd *= f;
  return static_cast<float>(fd);
}

std::string TMasonryDataRec::ShapeFactorInf() const {
  const float d = ShapeFactor();
  // Only the utNone row gives exactly 1.0; the thickness table never goes below 1.115.
  if (d == 1.0f) return "";
  return "shape factor, <*>d<-> = " + FormatPropertyValue(d) + " <r>[Table A1 BS EN 772-1]";
}

std::string TMasonryDataRec::fbLine() const {
  const float d = ShapeFactor();
  // Multiplied out again instead of taken from fbNormalised, so that the line can show the full
  // product and then the limit it is held to.
  const double fb = static_cast<double>(d) * CompStress;
  std::string s = d == 1.0f
                      ? "Material compressive strength, f<\\>b</> = " + FormatPropertyValue(CompStress) +
                            " N/mm<2> (shape factor taken as 1.0)"
                      : "Normalised compressive strength, f<\\>b</> = " + FormatPropertyValue(CompStress) +
                            " x " + FormatPropertyValue(d) + " = " + FormatPropertyValue(fb) + " N/mm<2>";
  if (fb > fbLimit()) s += ", taken as " + FormatPropertyValue(fbLimit()) + " N/mm<2>  <r>[EC6-1-1 3.6.1.2]";
  return s;
}

std::string TMasonryDataRec::MortarDesc() const {
  return std::string("Mortar: ") + MortarNames[MortarType] + (ThinJoint ? " thin joint" : "") +
         ": f<\\>m</> = " + Fixed(1, fmMortarStrength()) + " N/mm<2>";
}

std::string TMasonryDataRec::fkFactorsLine() const {
  if (UnitType == utNone) return "";
  return "K = " + Trimmed(2, K()) + ", <*>a<-> = " + Trimmed(2, fbPower()) +
         ", <*>B<-> = " + Trimmed(2, fmPower()) + " <r> [EC6-1-1 UK NA 2012 Table NA.4]";
}

std::string TMasonryDataRec::fkLine() const {
  const double fb = fbNormalised();
  return "Characteristic compressive strength, f<\\>k</> = K.f<\\>b</></><*>a<-><\\>.f<\\>m</></><*>B<-><\\> "
         "= " +
         Fixed(2, K()) + " x " + FormatPropertyValue(fb) + "</>" + Fixed(1, fbPower()) + "<\\> x " +
         FormatPropertyValue(fmMortarStrength()) + "</>" + Fixed(1, fmPower()) +
         "<\\> = " + FormatPropertyValue(fkCharStrength()) + " N/mm<2> <r> [EC6-1 Eq(3.1)]";
}

std::string TMasonryDataRec::GammaLine() const {
  return std::string(MfrCategory == mcSpecial ? "Category I mfr, " : "Category II mfr, ") +
         (SiteControl == scSpecial ? "class 1" : "class 2") +
         " execution: <*>g<-><\\>m</> = " + Fixed(1, GammaM()) + "  <r>[EC6-3 UK NA Table NA.1]";
}

std::string TMasonryDataRec::fEnhLine() {
  if (!Enhances()) return "";
  const float f = SimpleEnhFactor();
  // Exact comparison works because EnhFactor returns this same value unless eq. (6.10) comes out
  // lower.
  const bool governs = EnhFactor() == f;
  const std::string head = governs ? "Use concentrated load enhancement factor of "
                                   : "Concentrated load enhancement factor by the simplified method, ";
  // The tolerance catches 1.2 after rounding to float. A missing height always ends here, so the
  // formula below never shows a division by 0.
  if (f > 1.19999f && f < 1.20001f) return head + "1.2  <r>EC6-3 4.3";
  // At the cap no working is shown, since the formula itself may come to more than 1.5.
  if (f >= 1.49999f) return head + "1.5  <r>EC6-3 4.3";
  return head + "1.2 + 0.4a<\\>1</>/h<\\>c</> = 1.2 + 0.4 x " + FormatPropertyValue(EndDist) + "/" +
         Fixed(0, static_cast<double>(USHeight) * 1000) + " = " + FormatFineValue(f) + "  <r>[EC6-3 4.3]";
}

std::vector<std::string> TMasonryDataRec::fEnh610Lines() {
  // Where the simplified factor governs, fEnhLine already says all there is to say.
  if (!Enhances() || !(Eq610Factor() > 0) || EnhFactor() == SimpleEnhFactor()) return {};
  const TEq610 e = Eq610(*this);
  const std::string L = std::to_string(LoadLen), W = std::to_string(LoadWid);
  std::vector<std::string> v;
  if (e.hc > 0)
    v.push_back("l<\\>efm</> = " + L + " + " + Fixed(0, std::min(e.a1, e.spread)) + " + " +
                Fixed(0, e.hc / 2) + " tan 30\xC2\xBA = " + Fixed(1, e.lefm) +
                " mm (load spread at 60\xC2\xBA to mid-height, cut by a<\\>1</> at the wall end)");
  else
    v.push_back("l<\\>efm</> = " + L +
                " mm (h<\\>c</> not given: no spread taken, a<\\>1</>/h<\\>c</> as 0)");
  // By now ratio may hold the cut value, so the true one is worked out again for the text:
  // 600/1292.8 is shown as 0.464, taken as 0.45.
  v.push_back("A<\\>b</>/A<\\>ef</> = " + L + " x " + W + "/(" + Fixed(1, e.lefm) + " x " + W +
              ") = " + (e.capped ? Fixed(3, LoadLen / e.lefm) + ", taken as 0.45" : Fixed(3, e.ratio)) +
              " (wall thickness t taken as the bearing width)");
  const std::string a1hc = e.hc > 0 ? Fixed(0, e.a1) + "/" + Fixed(0, e.hc) : std::string("0");
  v.push_back("<*>b<-> = (1 + 0.3a<\\>1</>/h<\\>c</>)(1.5 - 1.1A<\\>b</>/A<\\>ef</>) = (1 + 0.3 x " + a1hc +
              ")(1.5 - 1.1 x " + Fixed(3, e.ratio) + ") = " + FormatFineValue(static_cast<float>(e.beta)) +
              ", 1.0 <= <*>b<-> <= " + Fixed(3, e.top) + "  <r>[EC6-1-1 Eq(6.10)]");
  v.push_back("Use concentrated load enhancement factor of " + FormatFineValue(EnhFactor()) +
              ", the lower of the two");
  return v;
}

// Complements fEnhLine: for a known unit exactly one of the two returns text, and for utNone this
// one stays empty.
std::string TMasonryDataRec::NoEnhLine() {
  if (Enhances() || UnitType == utNone) return "";
  // Said, so that a strength without the enhancement is not read as an
  // enhancement checked and found to be 1.0.
  if (!UnitAllowsEnhancement(UnitType))
    return "Concentrated load enhancement factor, <*>b<-> = 1.0: a perforated unit takes no "
           "enhancement  <r>[EC6-1-1 6.1.3(4)]";
  return "Concentrated load enhancement factor, <*>b<-> = 1.0: not applied (Apply enhancement factor is "
         "not ticked), on the safe side  <r>[EC6-1-1 6.1.3]";
}

std::string TMasonryDataRec::fEnhLineNote() {
  return "   where a<\\>1</> = distance from end of wall to edge of loaded area and h<\\>c</> = height to "
         "level of load";
}

std::string TMasonryDataRec::fdLine() {
  const float fk = fkCharStrength();
  const double plain = static_cast<double>(fk) / GammaM();
  std::string s =
      "Design compressive strength, f<\\>d</> = f<\\>k</>/<*>g<-><\\>m</> = " + FormatPropertyValue(fk) +
      "/" + Fixed(1, GammaM()) + " = " + FormatPropertyValue(plain) + " N/mm<2>";
  const float f = EnhFactor();
  // Without an enhancement the line ends at f_k/gamma_M, as multiplying by 1.0 would add nothing.
  if (f != 1.0f) s += " x " + FormatFineValue(f) + " = " + FormatPropertyValue(fdDesStrength()) + " N/mm<2>";
  return s;
}

std::string TMasonryDataRec::UnitDesc() const {
  if (UnitType == utNone) return "";
  const std::string s = Trimmed(1, CompStress);
  const std::string t = std::to_string(BlockThk);
  // The thickness appears for the same four units that UnitUsesThickness names, so the two need
  // changing together. An unknown byte gets no description.
  switch (UnitType) {
    case utClayBrick:
      return s + "N/mm<2> brick";
    case utClayPerfBrick:
      return s + "N/mm<2> perforated brick";
    case utCSBrick:
      return s + "N/mm<2> calcium silicate brick";
    case utCSPerfBrick:
      return s + "N/mm<2> perforated calcium silicate brick";
    case utBlockFlat:
      return s + "N/mm<2> solid block laid flat";
    case utBlock:
      return s + "N/mm<2> " + t + "mm block";
    case utPerfBlock:
      return s + "N/mm<2> " + t + "mm perforated block";
    case utAACBlock:
      return s + "N/mm<2> " + t + "mm aerated concrete block";
    case utArtStone:
      return s + "N/mm<2> " + t + "mm artificial stone";
    default:
      return "";
  }
}

// LoadLen and LoadWid are left out because the bearing sets them and they are not stored, so equal
// records can still differ in their eq. (6.10) factor. Enhanced is compared as it stands, so a
// record whose flag EnhFactor has just cleared no longer equals its earlier copy.
bool TMasonryDataRec::operator==(const TMasonryDataRec& o) const {
  return BlockThk == o.BlockThk && CompStress == o.CompStress && EndDist == o.EndDist &&
         Enhanced == o.Enhanced && MfrCategory == o.MfrCategory && MortarType == o.MortarType &&
         SiteControl == o.SiteControl && ThinJoint == o.ThinJoint && UnitType == o.UnitType &&
         USHeight == o.USHeight;
}
