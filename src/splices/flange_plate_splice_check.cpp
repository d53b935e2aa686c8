/*
 * Designs and checks a bolted flange-plate splice for a steel beam, writing the calculation sheet
 * as it goes. CheckFPSplice runs the detailing rules first and stops if one fails; otherwise it
 * runs the stiffness note, the flange steps and the web steps in a fixed order. The steps share
 * one TFPSpliceResult: earlier ones store clearances, areas and resistances that later ones read,
 * while the sheet lines and fail modes build up in it. Flange steps end in a moment resistance and
 * web steps in a shear resistance. FillFPSpliceDefaults can supply missing sizes beforehand.
 * Lengths are in mm, forces in kN, moments in kNm.
 */
#include "splices/flange_plate_splice_check.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>

#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "platform/locale.h"
#include "sections/steel_tables.h"
#include "splices/splice_fixings.h"

namespace {

// Several sheet texts below print this strength as a literal 410, so a change here has to be
// carried into them too, or the printed sums will no longer match the results.
constexpr float kPlateFu = 410;  // S275 plates
constexpr float kGammaM0 = 1.0f;
constexpr float kGammaM1 = 1.0f;  // UK NA 2.15
// Many formulas use a divisor of 1250, which is this factor times the 1000 that turns N into kN.
// They do not read the constant, so both must change together.
constexpr float kGammaM2 = 1.25f;
// Stands for a check that does not apply. Being the largest float it drops out of a minimum, so
// StrutCap can hold it without governing.
constexpr float kNotNeeded = std::numeric_limits<float>::max();

// Sheet number texts.
std::string AF(double X) { return FormatShortValue(X); }
std::string AG(double X) { return FormatPropertyValue(X); }
std::string TL(double X) { return Trimmed(1, X); }
std::string PG(double X) { return FloatToStrDP(0, platform::Locale().DecimalSeparator == '.', X); }
std::string Int(double X) { return FloatToStrDP(0, false, X); }
std::string Keep(int k) { return std::string(1, lpKeepLines) + static_cast<char>(k); }

const char* const kGovMark = "<*> \xC2\xAC<-> ";

// Half values to the even whole number.
int RoundHalfEven(double X) {
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // then put back for the caller. 6.5 gives 6 and 7.5 gives 8, where std::round would give 7 and
  // 8.
  const int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const int r = static_cast<int>(std::nearbyint(X));
  std::fesetround(old);
  return r;
}

// Stand-alone splices have no design forces to be judged against, so their sheet shows resistances
// without a verdict.
std::string Verdict(const TFPSpliceInput& In, bool Passes) {
  return In.InBeam ? OKFailText[Passes ? 1 : 0] : "";
}

// A resistance not above zero fails on every sheet, stand-alone or not.
std::string Verdict(const TFPSpliceInput& In, bool Passes, double Resistance) {
  // A resistance of zero, below zero or not a number gets the fail text even where the overload
  // above would stay silent.
  return Resistance > 0 ? Verdict(In, Passes) : OKFailText[0];
}

// Records a failure against the design forces, and so does nothing for a stand-alone splice.
// Failures that must count in both cases go through FailNotPositive or straight into FailModes.
void Fail(const TFPSpliceInput& In, TFPSpliceResult& R, TFailMode fm) {
  if (In.InBeam) R.FailModes.Include(fm);
}

float Bolt085(int d) { return d <= 14 ? 0.85f : 1.0f; }

std::string BoltGradeName(bool Bolts109) { return Bolts109 ? "10.9" : "8.8"; }

// A resistance not above zero (not a number included) is no resistance: it
// governs.
float Least(std::initializer_list<float> Values) {
  // std::min(m, v) hands back m when v is not a number, so without the isnan test a broken
  // resistance would vanish from the minimum. Turning it into zero makes it govern instead. An
  // empty list returns kNotNeeded.
  float m = kNotNeeded;
  for (float v : Values) m = std::min(m, std::isnan(v) ? 0.0f : v);
  return m;
}

// The resistance of a web bolt group in bearing (NCCI SN017a): Bolts x the
// bolt's bearing under the vertical and the moment's horizontal components.
// Bearing not above zero either way leaves the group none.
float BearingGroup(float Bolts, float Ver, float Hor, float BetaN) {
  // A negative bearing value would lose its sign when squared below and come out as a real
  // resistance, and zero would be divided by, so both leave here.
  if (!(Ver > 0) || !(Hor > 0)) return Least({Ver, Hor});
  // Combines the two directions as a vector sum of utilisations. With 4 bolt bearings, Ver 80, Hor
  // 60 and BetaN 1 the root is 1/48, giving 4 x 48 = 192 kN.
  return Bolts / std::sqrt(std::pow(1 / Ver, 2.0f) + std::pow(BetaN / Hor, 2.0f));
}

// A resistance not above zero fails the splice, stand-alone or not.
void FailNotPositive(TFPSpliceResult& R, double X, TFailMode fm) {
  // Written as a negated comparison so that a value which is not a number fails as well.
  if (!(X > 0)) R.FailModes.Include(fm);
}

// Guards divisors and section sizes. The throw abandons the current step, and RunFPSpliceStep
// turns it into a sheet line and a fail mode, so the steps after it still run.
void RequirePositive(double X, const char* What) {
  if (!(X > 0)) throw std::runtime_error(std::string(What) + " must be above zero");
}

}  // namespace

int FPBeamFu(TStlGrade Grade) {
  // Every rolled section's flange lies in the 3 to 100 mm band.
  return SpliceSteelFu(Grade, 40);
}

// Strength and shear factor work as a pair: 0.6 x 800 = 480 for 8.8 bolts against 0.5 x 1000 = 500
// for 10.9, so the higher grade adds only about 4% in shear but more where f_ub limits bearing.
float FPBoltFub(bool Bolts109) { return Bolts109 ? 1000.0f : 800.0f; }
float FPBoltAlphaV(bool Bolts109) { return Bolts109 ? 0.5f : 0.6f; }

// Plate width over 1.8, rounded up to 10 mm, done in one division by 18: a 165 mm plate gives
// 9.17, so 10, so 100 mm. The result ignores washers, web roots and compression limits, which
// FillFPSpliceDefaults applies on top.
int DefaultFPBoltHPitch(int PlateWidth) { return 10 * static_cast<int>(std::ceil(PlateWidth / 18.0)); }

// Fills in the sizes that are zero or negative and leaves given ones alone. The order matters,
// because later defaults are worked out from earlier fields, whether those were given or just made
// up. Returns true if at least one size was made up, and lists these in MadeUp when the caller
// passes a vector.
bool FillFPSpliceDefaults(TFPSpliceDims& D, const TFPSpliceSection& S, std::vector<TMadeUpSize>* MadeUp) {
  struct TMade {
    // Kept as a pointer, not a value, because some web plate sizes are adjusted after they are
    // first filled. The list handed to the caller is read through it at the end and so shows the
    // final sizes.
    const int* Field;
    const char* What;
    std::string Why;
  };
  std::vector<TMade> made;
  // The return value tells whether this call made the size up. The web plate adjustments further
  // down use it so that they do not alter a size the user gave.
  auto fill = [&made](int& Field, int Value, const char* What, std::string Why) {
    if (Field > 0) return false;
    Field = Value;
    made.push_back({&Field, What, std::move(Why)});
    return true;
  };
  // The 1e-9 absorbs floating-point noise: a quotient of 12.0000000001 rounds up to 12 steps, not
  // 13. The downward version needs the same allowance with the opposite sign.
  auto up = [](double X, int Step) { return Step * static_cast<int>(std::ceil(X / Step - 1e-9)); };
  auto down = [](double X, int Step) { return Step * static_cast<int>(std::floor(X / Step + 1e-9)); };
  const std::string boltWhy =
      S.dFillets < 300 ? "depth between fillets below 300 mm" : "depth between fillets 300 mm or more";
  // Bolt sizes as a new splice takes them: M16 in shallow beams.
  fill(D.FPBoltDiam, S.dFillets < 300 ? 16 : 20, "flange bolt diameter", boltWhy);
  fill(D.FPWPBoltDiam, S.dFillets < 300 ? 16 : 20, "web bolt diameter", boltWhy);
  const int d0 = BoltHoleDiameter(D.FPBoltDiam);
  fill(D.FPBoltPairs, 2, "flange bolt pairs", "two each side of the joint");
  // Multiplying after halving gives 5 d0 to the nearest 10 mm: a 22 mm hole gives 10 x 11 = 110
  // mm. The next line does the same for 2.5 d0 in 5 mm steps, giving 55 mm.
  fill(D.FPBolt1Pitch, 10 * RoundHalfEven(d0 / 2.0), "pairs nearest the joint", "5 hole diameters, to 10 mm");
  fill(D.FPBoltLPitch, 5 * RoundHalfEven(d0 / 2.0), "flange bolt pitch", "2.5 hole diameters, to 5 mm");
  // With 2 pairs, a 55 mm pitch and 110 mm across the joint the length is 2 x 2 x 55 + 110 = 330
  // mm. That leaves one full pitch, 55 mm, beyond the outermost bolts.
  fill(D.FPPlateLen, 2 * D.FPBoltPairs * D.FPBoltLPitch + D.FPBolt1Pitch, "flange plate length",
       "the bolts with a pitch at each end");
  fill(D.FPPlateWid, up(S.B, 5), "flange plate width", "the flange width rounded up to 5 mm");
  // Must be filled before the cross centres, whose 14 t limit reads this thickness.
  fill(D.FPPlateThk, NextPlateThickness(S.T), "flange plate thickness",
       "the next plate not thinner than the flange");
  // Cross centres from the plate width, but never so close that the washers
  // foul the web and its roots or the bolts stand closer than 2.4 d0.
  const double webClear =
      SpliceBoltKnown(D.FPBoltDiam) ? std::ceil(2 * S.r + S.tw + WasherDiameter(D.FPBoltDiam)) : 0;
  // ... and no wider than a plate in compression allows (14 t, 200 mm).
  const int widest = down(std::min(14.0 * std::min<double>(D.FPPlateThk, S.T), 200.0), 5);
  // The lower bound is applied last and so wins if it exceeds the compression limit. In that case
  // the size made up here fails the 14 t rule in FPCheckDetailing and the user sees why. Normally
  // the value from the plate width stands.
  fill(D.FPBoltHPitch,
       std::max(std::min(DefaultFPBoltHPitch(D.FPPlateWid), widest), up(std::max(webClear, 2.4 * d0), 5)),
       "flange bolt cross centres",
       "plate width/1.8 to 10 mm, within 14 t and 200 mm, the washers clear of the web roots");
  // Web plates: a made-up height stays below the depth between the fillets.
  const int belowRoots = 10 * (static_cast<int>(std::ceil(S.dFillets / 10.0 - 1e-9)) - 1);
  const bool madeWid = fill(D.FPWPWid, down(S.dFillets / 1.5, 10), "web plate width",
                            "two thirds of the depth between fillets, to 10 mm below, room for the bolts");
  const bool madeHt = fill(D.FPWPHt, std::min(D.FPWPWid, belowRoots), "web plate height",
                           "as the width, below the depth between fillets, room for the bolts");
  fill(D.FPWPThk, NextPlateThickness(S.tw / 2), "web plate thickness",
       "the next plate not thinner than half the web");
  fill(D.FPWPBoltPairs, 2, "web bolt pairs", "two");
  // Never closer than the web bolts' clearance to the joint allows (pitch/2 >= 2.4 d0).
  const int w0 = BoltHoleDiameter(D.FPWPBoltDiam);
  // The lower bound puts each bolt at least 2.4 d0 from the joint, which lies midway between them.
  // With a 170 mm plate and 18 mm holes, 170/2.2 gives 70 but 4.8 x 18 = 86.4 gives 90, so 90 mm
  // is used and 45 mm remains to the joint.
  fill(D.FPWPBoltHPitch, std::max(down(D.FPWPHt / 2.2, 10), up(4.8 * w0, 10)), "web bolt pitch H",
       "plate height/2.2 to 10 mm, each bolt 2.4 hole diameters from the joint");
  const bool madeV = fill(D.FPWPBoltVPitch, D.FPWPBoltHPitch, "web bolt pitch V",
                          "as across the joint, the rows kept in the plate");
  // Made-up sizes keep the end distances and pitches of the detailing rules
  // wherever the section leaves room for them.
  if (madeWid) D.FPWPWid = std::max(D.FPWPWid, up(D.FPWPBoltHPitch + 2.4 * w0, 10));
  const int rows = D.FPWPBoltPairs;
  // A single row has no vertical pitch to fit and would divide by zero here. Otherwise the pitch
  // shrinks until 1.2 d0 remains at top and bottom, but not below the 2.2 d0 minimum: with 170 mm,
  // 18 mm holes and 2 rows there is room for 125 mm, so 90 mm stays.
  if (madeV && rows > 1)
    D.FPWPBoltVPitch =
        std::max(up(2.2 * w0, 5), std::min(D.FPWPBoltVPitch, down((D.FPWPHt - 2.4 * w0) / (rows - 1), 5)));
  // Done after the pitch is settled, as the height has to hold the rows plus 1.2 d0 at each end.
  // The limit below the roots has the last word, so in a shallow section the plate may stay too
  // short for its bolts and is then refused by the detailing check.
  if (madeHt)
    D.FPWPHt = std::min(belowRoots, std::max(D.FPWPHt, up((rows - 1.0) * D.FPWPBoltVPitch + 2.4 * w0, 10)));
  // Copied out last, when the adjustments above are complete.
  if (MadeUp)
    for (const TMade& m : made) MadeUp->push_back({m.What, *m.Field, m.Why});
  return !made.empty();
}

// ---- Detailing

bool FPCheckDetailing(const TFPSpliceInput& In, TFPSpliceResult& R) {
  const TFPSpliceDims& D = In.Dims;
  const TFPSpliceSection& S = In.Sec;
  auto& L = R.Lines;
  // The steps do not stop at the first broken rule: each result is added to the sheet and gathered
  // in one flag, so the user sees all failures together. An unknown bolt size is the exception,
  // since the hole and washer sizes then have no meaning.
  L.push_back("<h>Basic detailing checks");
  // Without bolts the tables hold, no distance or resistance means anything.
  bool known = true;
  // Both bolt sizes are tested before leaving, so two bad sizes produce two refusals on one sheet.
  for (const auto& [plates, d] :
       {std::pair{"Flange plate", D.FPBoltDiam}, std::pair{"Web plate", D.FPWPBoltDiam}})
    if (!SpliceBoltKnown(d)) {
      L.push_back("");
      L.push_back(BoltSizeRefusal(plates, d));
      known = false;
    }
  if (!known) {
    R.DetailingOK = false;
    return false;
  }
  // These clearances are stored for the resistance steps: FPCheckFlangePlates and
  // FPCheckFlangeBolts read the end and edge distances from here. Those steps therefore need this
  // one to have run on the same input.
  R.BHDf = BoltHoleDiameter(D.FPBoltDiam);
  R.BHDw = BoltHoleDiameter(D.FPWPBoltDiam);
  // What is left beyond the outermost bolts, shared between the two ends. For a 330 mm plate with
  // 2 pairs each side, 55 mm pitch and 110 mm across the joint this is (330 - 220)/2 = 55 mm.
  R.EndClrPlate = (D.FPPlateLen - (2.0f * (D.FPBoltPairs - 1) * D.FPBoltLPitch + D.FPBolt1Pitch)) / 2;
  // The joint is taken at the middle of the pitch between the innermost pairs, with no allowance
  // for a gap between the beam ends.
  R.EndClrFlange = D.FPBolt1Pitch / 2.0f;
  R.EdgeClrPlate = (D.FPPlateWid - D.FPBoltHPitch) / 2.0f;
  R.EdgeClrFlange = (S.B - D.FPBoltHPitch) / 2;

  bool ok = true;
  // Tests a distance against its minimum, with equality passing. Text and LimitText leave a
  // bracket open, which is closed here after the number. Note is advice and has no bearing on the
  // result.
  auto rule = [&](const std::string& Text, float v, const std::string& LimitText, float Lim,
                  const std::string& Note) {
    const bool pass = v >= Lim;
    ok = ok && pass;
    L.push_back(Text + TL(v) + " mm)" + (pass ? " >=" : "<") + LimitText + TL(Lim) + " mm) " +
                OKFailText[pass ? 1 : 0] + Note);
  };
  const float d0f = static_cast<float>(R.BHDf);
  // The 3 d0 comes from the bearing formula in FPCheckFlangeBolts: its factor e1/(3 d0) reaches
  // the cap of 1.0 at that distance. Shorter ends are allowed down to 1.2 d0 but carry less.
  const std::string endNote = " (n.b. bearing resistance may be reduced if <3.0d<\\>0</>)";

  L.push_back("");
  L.push_back("Flange/Flange Plates: Using M" + std::to_string(D.FPBoltDiam) + " bolts, washer diameter " +
              std::to_string(WasherDiameter(D.FPBoltDiam)) + " mm");
  L.push_back("");
  {
    const float v = static_cast<float>(D.FPBoltHPitch);
    // The same sum, rounded up to a whole millimetre, as the lower bound on the made-up cross
    // centres, so the two must stay in step. A root radius of 10.2, a web of 6.4 and a 30 mm
    // washer give 56.8, so 57 mm.
    const float lim = std::ceil(2 * S.r + S.tw + WasherDiameter(D.FPBoltDiam));
    const bool pass = v >= lim;
    ok = ok && pass;
    L.push_back("- Check flange bolt washer clears beam web: pitch (" + Int(v) + " mm) " +
                (pass ? ">= " : "< ") + Int(lim) + " mm " + OKFailText[pass ? 1 : 0]);
  }
  rule("- Flange plate bolt edge distance (", R.EdgeClrPlate, " 1.2d<\\>0</> (", 1.2f * d0f, "");
  rule("- Flange bolt edge distance (", R.EdgeClrFlange, " 1.2d<\\>0</> (", 1.2f * d0f, "");
  rule("- Flange plate bolt end distance (", R.EndClrPlate, " 1.2d<\\>0</> (", 1.2f * d0f,
       R.EndClrPlate < 3 * d0f ? endNote : "");
  rule("- Flange bolt end distance (", R.EndClrFlange, " 1.2d<\\>0</> (", 1.2f * d0f,
       R.EndClrFlange < 3 * d0f ? endNote : "");
  // 3.75 d0 is where p1/(3 d0) - 0.25 reaches 1.0, so closer bolts are allowed but lose bearing
  // resistance.
  rule("- Flange bolt spacing (", static_cast<float>(D.FPBoltLPitch), " 2.2d<\\>0</> (", 2.2f * d0f,
       D.FPBoltLPitch < 3.75f * d0f ? " (n.b. bearing resistance may be reduced if <3.75d<\\>0</>)" : "");
  rule("- Flange bolt spacing (", static_cast<float>(D.FPBoltHPitch), " 2.4d<\\>0</> (", 2.4f * d0f, "");
  // A flange plate in compression (either of a stand-alone splice's) keeps
  // its bolts within 14 t or 200 mm of each other, t the thinner ply.
  {
    // The thinner ply sets the limit: a 12 mm plate on a 10.2 mm flange gives 14 x 10.2 = 142.8
    // mm, well inside the 200 mm cap.
    const float lim = std::min(14 * std::min(static_cast<float>(D.FPPlateThk), S.T), 200.0f);
    // With a single pair each side there is no pitch along the flange other than the one across
    // the joint, so FPBoltLPitch is left out.
    const int along = D.FPBoltPairs > 1 ? std::max(D.FPBolt1Pitch, D.FPBoltLPitch) : D.FPBolt1Pitch;
    for (const auto& [what, v] : {std::pair{"pitch", along}, std::pair{"cross centres", D.FPBoltHPitch}}) {
      const bool pass = v <= lim;
      ok = ok && pass;
      L.push_back(std::string("- Compression plate bolt ") + what + " (" + std::to_string(v) + " mm)" +
                  (pass ? " <=" : " >") + " min{14t, 200mm} (" + TL(lim) + " mm) " +
                  OKFailText[pass ? 1 : 0] + "  <r>[EC3-1-8 Table 3.3]");
    }
  }
  // Bolt counts: the check needs at least one pair each side of the joint.
  if (D.FPBoltPairs < 1) {
    // A failure here keeps CheckFPSplice from reaching the bolt formulas, which size their rows
    // from this count.
    ok = false;
    L.push_back("- Flange plate bolt pairs (" + std::to_string(D.FPBoltPairs) + ") < 1 " + OKFailText[0]);
  }

  const float w0 = static_cast<float>(R.BHDw);
  L.push_back("");
  L.push_back("Web/Web Plates: Using M" + std::to_string(D.FPWPBoltDiam) + " bolts, washer diameter " +
              std::to_string(WasherDiameter(D.FPWPBoltDiam)) + " mm");
  L.push_back("");
  {
    const float v = static_cast<float>(D.FPWPHt);
    // Strictly less than, unlike the minimum distances above: a plate exactly as high as the depth
    // between fillets is refused.
    const bool pass = v < S.dFillets;
    ok = ok && pass;
    L.push_back("- Check web plate clears beam roots: plate height, " + TL(v) + " mm" +
                (v >= S.dFillets ? " >=" : " <") + " d, " + TL(S.dFillets) + " mm " +
                OKFailText[pass ? 1 : 0]);
  }
  // The plate spans the joint with one bolt line each side, so what its width leaves over after
  // the pitch is shared by the two ends. A 170 mm plate with a 90 mm pitch has 40 mm at each end.
  rule("- Web plate bolt end distance H (", (D.FPWPWid - D.FPWPBoltHPitch) / 2.0f, " 1.2d<\\>0</> (",
       1.2f * w0, "");
  rule("- Web plate bolt end distance V (", (D.FPWPHt - (D.FPWPBoltPairs - 1.0f) * D.FPWPBoltVPitch) / 2,
       " 1.2d<\\>0</> (", 1.2f * w0, "");
  rule("- Web plate bolt pitch (", static_cast<float>(D.FPWPBoltVPitch), " 2.2d<\\>0</> (", 2.2f * w0, "");
  // The distance from a bolt to the end of the beam web, taken as half the pitch across the joint.
  // The 4.8 d0 bound in FillFPSpliceDefaults is twice this limit.
  rule("- Web bolt end clearance (", D.FPWPBoltHPitch / 2.0f, " 2.4d<\\>0</> (", 2.4f * w0, "");
  if (D.FPWPBoltPairs < 1) {
    ok = false;
    L.push_back("- Web plate bolt pairs (" + std::to_string(D.FPWPBoltPairs) + ") < 1 " + OKFailText[0]);
  }
  // The other maxima hold only for steel exposed to the weather or to
  // corrosion: the sheet says they are taken not to apply.
  L.push_back("");
  L.push_back(
      "Maximum bolt spacings and end and edge distances other than the compression plate's are not checked: "
      "the splice is taken as inside the building, not exposed to the weather or to corrosion  "
      "<r>[EC3-1-8 Table 3.3]");

  if (In.InBeam) {
    // Plate length is in mm but splice positions and span are in metres. A 330 mm plate in an 8 m
    // span keeps the splice between 0.33 and 7.67 m.
    const double lp = D.FPPlateLen / 1000.0;
    if (In.xPos1 < lp || In.xPos1 > In.Span - lp) {
      ok = false;
      L.push_back("");
      L.push_back("- Splice 1 cannot be within flange plate length of either end");
    }
    // A position of zero or less means there is no second splice, so it is not tested. The first
    // position has no such exemption.
    if (In.xPos2 > 0 && (In.xPos2 < lp || In.xPos2 > In.Span - lp)) {
      ok = false;
      L.push_back("");
      L.push_back("- Splice 2 cannot be within flange plate length of either end");
    }
  }

  R.DetailingOK = ok;
  return ok;
}

// ---- Stiffness

void FPCheckStiffness(const TFPSpliceInput& In, TFPSpliceResult& R) {
  if (In.FullyRestrained) return;
  // Sizes are turned into cm here so that the results come out in cm4 like the beam's own values.
  // The comparison is printed for the engineer to judge and sets no fail mode.
  const double b = In.Dims.FPPlateWid / 10.0;
  const double h = In.Sec.D / 10.0;
  const double H = h + 2.0 * In.Dims.FPPlateThk / 10.0;
  // Takes both plates about the beam's axis as a solid block of the overall depth less one of the
  // beam's depth. Plates 18 cm wide and 1.2 cm thick on a 40 cm beam give (42.4^3 - 40^3) x 18/12,
  // about 18338 cm4.
  const double iy = (H * H * H - h * h * h) * b / 12;
  // About the other axis the plates act as one rectangle of twice the thickness: 2.4 x 18^3/12 =
  // 1166.4 cm4 for the same plates.
  const double iz = (2.0 * In.Dims.FPPlateThk / 10.0) * b * b * b / 12;
  auto& L = R.Lines;
  L.push_back("<\xC2\xBD>");
  L.push_back("<h>Stiffness check");
  L.push_back("");
  L.push_back("SCI AD243 recommends that flange plate I values should be not less than beam values");
  L.push_back("Beam/plate I<\\>y</>: " + PG(In.Sec.IMajor) + "/" + PG(iy) +
              " cm<4>; I<\\>z</>: " + PG(In.Sec.IMinor) + "/" + PG(iz) + " cm<4>");
}

// ---- Flange side

void FPCalcPlateArea(const TFPSpliceInput& In, TFPSpliceResult& R) {
  const TFPSpliceDims& D = In.Dims;
  const TFPSpliceSection& S = In.Sec;
  auto& L = R.Lines;
  L.push_back("<\xC2\xA8>");
  L.push_back("");
  L.push_back("<h>Check flange plate and beam flange resistance");
  // The sign is dropped because the plates and bolts are the same at both flanges, so one force
  // serves for either direction of bending.
  const double m = std::fabs(In.MEd);
  RequirePositive(S.D - S.T, "Lever arm");
  // The moment becomes a pair of equal forces at the flange centres. For 200 kNm with a lever arm
  // of 384 mm that is 200 x 1000/384 = 520.8 kN. The guard above has to come first, since this
  // divides by the arm.
  R.TensTot = m > 0 ? static_cast<float>(m * 1000 / (S.D - S.T)) : 0;
  // Each flange is in tension under one sign and in compression under the
  // other: the plates and bolts being alike at both, the larger governs both.
  if (In.InBeam && In.MHog < 0)
    L.push_back("Moment of either sign: sagging " + AF(In.MSag) + " kNm, hogging " + AF(In.MHog) +
                " kNm; the plates and bolts alike at both flanges, each flange and its plate are checked in "
                "tension and in compression for " +
                AF(m) + " kNm");
  if (In.InBeam && m > 0)
    L.push_back("Axial force in beam flanges =  " + AF(m) + " x 1000/(" + Fixed(1, S.D) + "-" +
                Fixed(1, S.T) + ") = " + AG(R.TensTot) + " kN");
  // Set again here, so these two do not depend on the detailing step. The end and edge clearances
  // are not repeated and still come from FPCheckDetailing.
  R.BHDf = BoltHoleDiameter(D.FPBoltDiam);
  R.BHDw = BoltHoleDiameter(D.FPWPBoltDiam);
  R.AFlange = S.B * S.T;
  // A cross-section passes through two holes, one each side of the web. For a 180 x 12 plate with
  // 22 mm holes the same sum gives 2160 - 2 x 22 x 12 = 1632 mm2.
  R.AFlangeNet = R.AFlange - 2 * R.BHDf * S.T;
  R.AFlangePlate = static_cast<float>(D.FPPlateWid) * D.FPPlateThk;
  R.AFlangePlateNet = R.AFlangePlate - 2.0f * R.BHDf * D.FPPlateThk;
  L.push_back("");
  L.push_back("Beam flange area, gross = " + PG(R.AFlange) + " mm<2>, net = " + PG(R.AFlangeNet) +
              " mm<2>; Flange plate area: gross = " + PG(R.AFlangePlate) +
              " mm<2>, net = " + PG(R.AFlangePlateNet) + " mm<2>");
}

float FPBlockShear(float b, float t, float e1, float e2, float p2, int n, float p, int d0, float fu, float fy,
                   bool WebBetween) {
  // Shear length of one bolt line, end to innermost bolt.
  const float lv = e1 + (n - 1) * p - (n - 0.5f) * d0;
  // Widths here are net of holes, each crack starting at a hole edge. For a 180 wide plate with
  // edge distance 40, cross centres 100 and 22 mm holes: outer 58, middle 78 and oneSide 180 - (33
  // + 40) = 107 mm. The last crosses one hole fully and half of another, but has one shear line
  // instead of two.
  const float outer = 2 * (e2 - 0.5f * d0);    // both strips outside the bolt lines
  const float middle = p2 - d0;                // the block between the bolt lines
  const float oneSide = b - (1.5f * d0 + e2);  // torn across to one edge, one shear line
  // Adds the ultimate strength on the torn width to the yield strength in shear, f_y over root 3,
  // along the given number of bolt lines.
  auto block = [&](float Lt, int Planes) {
    return fu * t * Lt / (kGammaM2 * 1000) + fy * t * Planes * lv / (std::sqrt(3.0f) * kGammaM0 * 1000);
  };
  // A beam flange cannot tear between or across its bolt lines without the web.
  if (WebBetween) return block(outer, 2);
  return std::min({block(outer, 2), block(middle, 2), block(oneSide, 1)});
}

void FPCheckFlangePlates(const TFPSpliceInput& In, TFPSpliceResult& R) {
  const TFPSpliceDims& D = In.Dims;
  const TFPSpliceSection& S = In.Sec;
  auto& L = R.Lines;
  const int fyb = SteelFy(In.BeamGrade, S.T);
  const int fub = FPBeamFu(In.BeamGrade);
  const int fyp = SteelFy(S275, static_cast<float>(D.FPPlateThk));
  const int d0 = R.BHDf;
  const float tp = static_cast<float>(D.FPPlateThk);
  RequirePositive(tp, "Flange plate thickness");

  // Yield on the gross section against rupture on the net one, for plate and flange alike. A 180 x
  // 12 plate with f_y 275 gives 594 kN gross but 0.9 x 1632 x 410/1250 = 481.8 kN net, so its
  // holes govern.
  R.FPPlateAxialCap = R.AFlangePlate * fyp / 1000;
  R.FPPlateNetAxialCap = 0.9f * R.AFlangePlateNet * kPlateFu / 1250;
  R.FPFlangeAxialCap = R.AFlange * fyb / 1000;
  R.FPFlangeNetAxialCap = 0.9f * R.AFlangeNet * fub / 1250;
  R.FPAxialCap =
      std::min({R.FPPlateAxialCap, R.FPPlateNetAxialCap, R.FPFlangeAxialCap, R.FPFlangeNetAxialCap});
  // A running value: block shear and buckling below may lower it, and FPCheckFlangeBolts replaces
  // it with one worked from the overall minimum. If that later step throws, what is held here
  // covers the plate and flange checks alone.
  R.BMUlt = (S.D - S.T) * R.FPAxialCap / 1000;
  const bool tensOK = R.FPAxialCap >= R.TensTot;
  if (!tensOK) Fail(In, R, fmSpliceBending);

  L.push_back("");
  L.push_back("Beam: f<\\>y</> = " + std::to_string(fyb) + " N/mm<2>; f<\\>u</> = " + std::to_string(fub) +
              " N/mm<2>; Flange plates: f<\\>y</> = " + std::to_string(fyp) +
              " N/mm<2>; f<\\>u</> = 410N/mm<2>");
  L.push_back(
      "Partial safety factors: <*>g<-><\\>Mo</> = 1.0  <r>[EC3-1-1 UK NA 2.15]<->; <*>g<-><\\>M2</> = 1.25  "
      "<r>[EC3-1-8 "
      "UK NA Table 1]");
  L.push_back("!21");
  L.push_back("");
  L.push_back(Keep(6) +
              "<e>Tensile resistance:<-><!>N<\\>t,Rd</> is the lesser of N<\\>pl,Rd</> = "
              "A.f<\\>y</>/<*>g<-><\\>M0</> "
              "<r>[EC3-1-1 6.2.3 (2)]<-> and N<\\>u,Rd</> = 0.9.A<\\>net</>.f<\\>u</>/<*>g<-><\\>M2</> "
              "<r>[6.2.3 (3)]");
  L.push_back("");
  const std::string gov = kGovMark + Verdict(In, tensOK);
  // Exact comparison of floats is sound here because FPAxialCap is a copy of one of the four
  // values, not a recalculation. If two are equal, both lines get the mark.
  auto mark = [&](float v, const std::string& Mark) { return v == R.FPAxialCap ? Mark : std::string(); };
  L.push_back(Keep(4) + "<!>- Flange plate, N<\\>pl,Rd</> = " + PG(R.AFlangePlate) + " x " +
              std::to_string(fyp) + "/(1000 x 1.0) = " + AF(R.FPPlateAxialCap) + " kN" +
              mark(R.FPPlateAxialCap, gov));
  L.push_back("<!>- Flange plate, N<\\>u,Rd</> =  0.9 x " + PG(R.AFlangePlateNet) +
              " x 410/(1000 x 1.25) = " + AF(R.FPPlateNetAxialCap) + " kN" + mark(R.FPPlateNetAxialCap, gov));
  L.push_back("<!>- Beam flange, N<\\>pl,Rd</> = " + PG(R.AFlange) + " x " + std::to_string(fyb) +
              "/(1000 x 1.0) = " + AF(R.FPFlangeAxialCap) + " kN" +
              mark(R.FPFlangeAxialCap, "<*> \xC2\xAC<->  " + Verdict(In, tensOK)));
  L.push_back("<!>- Beam flange, N<\\>u,Rd</> =  0.9 x " + PG(R.AFlangeNet) + " x " + std::to_string(fub) +
              "/(1000 x 1.25) = " + AF(R.FPFlangeNetAxialCap) + " kN" + mark(R.FPFlangeNetAxialCap, gov));

  // Block shear: the plate, and the beam flange from its end at the joint.
  const int n = D.FPBoltPairs;
  const float e1p = R.EndClrPlate;
  const float e2p = R.EdgeClrPlate;
  const float p2 = static_cast<float>(D.FPBoltHPitch);
  const float pL = static_cast<float>(D.FPBoltLPitch);
  R.FPBlockShrCap = FPBlockShear(static_cast<float>(D.FPPlateWid), tp, e1p, e2p, p2, n, pL, d0, kPlateFu,
                                 static_cast<float>(fyp), false);
  // Here the end distance is measured from the joint, where the beam stops, and the last argument
  // rules out the blocks that the web would prevent.
  R.FlangeBlockShrCap = FPBlockShear(S.B, S.T, R.EndClrFlange, R.EdgeClrFlange, p2, n, pL, d0,
                                     static_cast<float>(fub), static_cast<float>(fyb), true);
  const float lv = e1p + (n - 1) * pL - (n - 0.5f) * d0;
  const bool blockOK = R.TensTot < R.FPBlockShrCap && R.TensTot < R.FlangeBlockShrCap;
  if (!blockOK) Fail(In, R, fmSpliceBending);
  // Either block failing ends the load path, so the lesser of the two joins the minimum.
  R.BMUlt = std::min(R.BMUlt,
                     static_cast<double>(S.D - S.T) * std::min(R.FPBlockShrCap, R.FlangeBlockShrCap) / 1000);
  L.push_back("");
  L.push_back("");
  L.push_back(
      "<e>Plate block shear resistance<->, V<\\>eff,1,Rd</> = f<\\>u</>A<\\>nt</>/<*>g<-><\\>M2</> + "
      "(1/<`>3) "
      "f<\\>y</>A<\\>nv</>/<*>g<-><\\>M0</>  <r>[EC3-1-8 3.10.2 (2)]");
  L.push_back(
      "<!>Least of the blocks: both strips outside the bolt lines, the block between them, one torn to an "
      "edge");
  L.push_back("<!>A<\\>nv</>, net shear length of a bolt line = " + TL(lv) + " mm; t<\\>p</> = " + Int(tp) +
              " mm");
  L.push_back("<!>V<\\>eff,1,Rd</>, flange plate = " + AG(R.FPBlockShrCap) + " kN" +
              Verdict(In, R.TensTot < R.FPBlockShrCap));
  L.push_back("<!>V<\\>eff,1,Rd</>, beam flange = " + AG(R.FlangeBlockShrCap) + " kN" +
              Verdict(In, R.TensTot < R.FlangeBlockShrCap));
  L.push_back("");

  // Strut action: informative comparison of the plate with the flange.
  {
    const float a = p2 + d0;
    const float c = p2 - d0;
    const float zpl = tp * (D.FPPlateWid * static_cast<float>(D.FPPlateWid) + c * c - a * a) / 6000;
    const float zfl = S.T * (S.B * S.B + c * c - a * a) / 6000;
    L.push_back(Keep(3) + "<e>Strut action moment:<-><!>Flange area: " + AF(R.AFlange) +
                " mm<2>   Plate area: " + AF(R.AFlangePlate) + " mm<2>" +
                (R.AFlange <= R.AFlangePlate ? " OK" : " : Further check needed"));
    L.push_back("<!>Flange modulus, Z<\\>y</>: " + AF(zfl) + "cm<3>   Plate modulus, Z<\\>y</>: " + AF(zpl) +
                " cm<3>" + (zfl <= zpl ? " OK" : " : Further check needed"));
    L.push_back(R.AFlange < R.AFlangePlate && zfl <= zpl
                    ? "<!>Check for strut action moment not required"
                    : "<!>Moment from strut action should be checked if beam is "
                      "not restrained");
    L.push_back("");
  }

  // Local buckling of the compression plate between bolts (EN 1993-1-8
  // Table 3.3 note 2): beyond 9 eps tp the plate is checked as a strut over
  // 0.6 of the spacing (EN 1993-1-1 6.3.1, curve c for a plate).
  const float eps = std::sqrt(235.0f / fyp);
  // The detailing rule allows spacings up to 14 t, so those between 9 eps t and 14 t pass there
  // and have their loss of strength worked out here.
  const float s = static_cast<float>(std::max(D.FPBolt1Pitch, D.FPBoltLPitch));
  // For a 12 mm plate with f_y 275, eps is 0.924 and the limit 99.8 mm. A 110 mm spacing across
  // the joint therefore goes on to the strut check.
  const float limit = 9 * eps * tp;
  R.BucklingSpacing = s;
  R.BucklingLimit = limit;
  if (s > limit) {
    const float lcr = 0.6f * s;
    // Radius of gyration of a rectangle about its weak axis, t over root 12. Continuing with 12 mm
    // plate and 110 mm spacing: lcr = 66, i = 3.464, lambda = 0.219 and chi = 0.990, so a 2160 mm2
    // plate keeps about 588 of its 594 kN.
    const float i = tp / std::sqrt(12.0f);
    const float lambda1 = 93.9f * eps;
    const float lambda = lcr / (i * lambda1);
    const float alpha = 0.49f;
    const float phi = 0.5f * (1 + alpha * (lambda - 0.2f) + lambda * lambda);
    // Up to a slenderness of 0.2 there is no reduction. The cap at 1.0 keeps buckling from giving
    // more than the yield resistance.
    const float chi =
        lambda <= 0.2f ? 1.0f : std::min(1.0f, 1 / (phi + std::sqrt(phi * phi - lambda * lambda)));
    R.StrutCap = chi * R.AFlangePlate * fyp / (kGammaM1 * 1000);
    const bool strutOK = R.TensTot < R.StrutCap;
    if (!strutOK) Fail(In, R, fmSpliceBending);
    R.BMUlt = std::min(R.BMUlt, static_cast<double>(S.D - S.T) * R.StrutCap / 1000);
    L.push_back("<e>Local buckling<-><!>Bolt spacing " + Int(s) + " mm > 9<*>e<->.t<\\>p</> (" + AG(limit) +
                " mm): compression plate checked as a strut  <r>[EC3-1-8 Table 3.3 note 2]");
    L.push_back("<!>L<\\>cr</> = 0.6 x " + Int(s) + " = " + TL(lcr) +
                " mm; <*>l<->' = L<\\>cr</>/(i.93.9<*>e<->) = " + TL(lcr) + "/(" + AG(i) + " x 93.9 x " +
                AG(eps) + ") = " + AG(lambda) + "; <*>c<-> = " + AG(chi) + " (curve c)  <r>[EC3-1-1 6.3.1]");
    L.push_back("<!>N<\\>b,Rd</> = <*>c<->.A.f<\\>y</>/<*>g<-><\\>M1</> = " + AG(chi) + " x " +
                PG(R.AFlangePlate) + " x " + std::to_string(fyp) + "/(1000 x 1.0) = " + AF(R.StrutCap) +
                " kN" + Verdict(In, strutOK));
  } else {
    // Set explicitly because FPCheckFlangeBolts takes StrutCap into its minimum whether or not the
    // plate needed this check.
    R.StrutCap = kNotNeeded;
    L.push_back("<e>Local buckling<-><!>Flange plate bolt max spacing (" + Int(s) +
                " mm) < 9<*>e<->.t<\\>p</> (" + AG(limit) +
                " mm) - further check not required  <r>[EC3-1-8 Table 3.3 note 2]");
  }
}

void FPCheckFlangeBolts(const TFPSpliceInput& In, TFPSpliceResult& R) {
  const TFPSpliceDims& D = In.Dims;
  const TFPSpliceSection& S = In.Sec;
  auto& L = R.Lines;
  const int n = D.FPBoltPairs;
  // The rows are sized from this count and an outermost and an innermost row are picked out, which
  // needs at least one pair.
  if (n < 1) throw std::runtime_error("no flange bolt pairs");
  const int d = D.FPBoltDiam;
  const float d0 = static_cast<float>(R.BHDf);
  const float fub = FPBoltFub(In.Bolts109);
  const float av = FPBoltAlphaV(In.Bolts109);
  const float fuB = static_cast<float>(FPBeamFu(In.BeamGrade));
  const float tp = static_cast<float>(D.FPPlateThk);
  const float p2 = static_cast<float>(D.FPBoltHPitch);
  const float pL = static_cast<float>(D.FPBoltLPitch);
  const float as = BoltTensileArea(d);

  // One shear plane per bolt, as the plate lies on one side of the flange. An M20 8.8 bolt with
  // 245 mm2 gives 0.6 x 800 x 245/1250 = 94.1 kN.
  R.BoltFvRd = Bolt085(d) * av * fub * as / 1250;
  // Edge distances differ between plate and flange while the cross centres are shared, so each ply
  // has its own k1. An edge of 40 with 22 mm holes gives 3.39 and centres of 100 give 4.66, so the
  // cap of 2.5 applies.
  const float k1p = std::min({2.8f * R.EdgeClrPlate / d0 - 1.7f, 1.4f * p2 / d0 - 1.7f, 2.5f});
  const float k1f = std::min({2.8f * R.EdgeClrFlange / d0 - 1.7f, 1.4f * p2 / d0 - 1.7f, 2.5f});
  // End bolts are limited by the end distance and the others by the pitch, less 0.25. With 55 mm
  // for both and 22 mm holes that is 0.833 against 0.583, so the end bolts are here the stronger
  // ones.
  const float abPe = std::min({R.EndClrPlate / (3 * d0), fub / kPlateFu, 1.0f});
  const float abPo = std::min({pL / (3 * d0) - 0.25f, fub / kPlateFu, 1.0f});
  const float abFe = std::min({R.EndClrFlange / (3 * d0), fub / fuB, 1.0f});
  const float abFo = std::min({pL / (3 * d0) - 0.25f, fub / fuB, 1.0f});
  R.FbPlateEnd = k1p * abPe * kPlateFu * d * tp / 1250;
  R.FbPlateOther = k1p * abPo * kPlateFu * d * tp / 1250;
  R.FbFlangeEnd = fuB * k1f * abFe * d * S.T / 1250;
  R.FbFlangeOther = fuB * k1f * abFo * d * S.T / 1250;

  // The length of one side's bolt group, outermost to innermost bolt, as each side passes the full
  // force by itself.
  const float lj = (n - 1) * pL;
  R.BetaLf = LongJointFactor(lj, static_cast<float>(d));
  const float fv = R.BoltFvRd * R.BetaLf;

  // Rows outermost first: the outermost row is the plate's end row, the
  // innermost the flange's.
  R.RowBearing.assign(n, {});
  for (int i = 0; i < n; ++i) {
    // Plate and flange end at opposite ends of the bolt group, so their weak rows do not coincide.
    // With a single pair the one row is the end row of both.
    R.RowBearing[i].Plate = i == 0 ? R.FbPlateEnd : R.FbPlateOther;
    R.RowBearing[i].Flange = i == n - 1 ? R.FbFlangeEnd : R.FbFlangeOther;
  }
  // EN 1993-1-8 3.7(1): the bearing sum holds only where every bolt's shear
  // resistance reaches its bearing resistance; otherwise the number of bolts
  // times the least single-bolt resistance.
  auto group = [&](float TFPBoltBearing::*Ply, bool& Summed) {
    float sum = 0;
    float least = fv;
    Summed = true;
    for (const TFPBoltBearing& b : R.RowBearing) {
      sum += 2 * (b.*Ply);
      least = std::min(least, b.*Ply);
      if (fv < b.*Ply || !(b.*Ply > 0)) Summed = false;
    }
    return Summed ? sum : 2 * n * least;
  };
  bool plateSummed = true;
  bool flangeSummed = true;
  R.PlateBearingGroup = group(&TFPBoltBearing::Plate, plateSummed);
  R.FlangeBearingGroup = group(&TFPBoltBearing::Flange, flangeSummed);
  R.BoltShearGroup = 2 * n * fv;
  // Each bolt bears on the plate and on the flange: its resistance is the
  // lesser, which may lie in the plate at one row and in the flange at another.
  bool boltsSummed = true;
  // Taking the lesser ply row by row can give less than either ply's own group. With plate 60 and
  // 80, flange 90 and 50 and fv 94, both plies sum to 280 kN, but bolt by bolt it is 2 x (60 + 50)
  // = 220 kN.
  float boltSum = 0, boltLeast = fv;
  for (const TFPBoltBearing& b : R.RowBearing) {
    const float m = std::min(b.Plate, b.Flange);
    boltSum += 2 * m;
    boltLeast = std::min(boltLeast, m);
    if (fv < m || !(m > 0)) boltsSummed = false;
  }
  R.BoltByBoltGroup = boltsSummed ? boltSum : 2 * n * boltLeast;
  R.BoltGroupCap = std::min({R.PlateBearingGroup, R.FlangeBearingGroup, R.BoltShearGroup, R.BoltByBoltGroup});
  if (R.TensTot > R.BoltGroupCap) Fail(In, R, fmSpliceBending);

  // Needs the results of FPCalcPlateArea and FPCheckFlangePlates as well as this step's own. Least
  // is used so that a value which is not a number counts as zero and is not passed over.
  R.FgovFlange = Least({R.FPAxialCap, R.FPBlockShrCap, R.FlangeBlockShrCap, R.StrutCap, R.BoltGroupCap});
  R.BMUlt = (S.D - S.T) * R.FgovFlange / 1000.0;
  // A splice with no flange resistance at all is a failure even when there is no design moment to
  // compare it with.
  FailNotPositive(R, R.FgovFlange, fmSpliceBending);
  const std::pair<float, const char*> names[] = {
      {R.FPFlangeAxialCap, "Flange tensile"},
      {R.FPFlangeNetAxialCap, "Flange (net) tensile"},
      {R.FPPlateAxialCap, "Flange plate tensile"},
      {R.FPPlateNetAxialCap, "Flange plate (net) tensile"},
      {R.FPBlockShrCap, "Flange plate block shear"},
      {R.FlangeBlockShrCap, "Flange block shear"},
      {R.StrutCap, "Flange plate buckling"},
      {R.BoltShearGroup, "Flange bolt group shear"},
      {R.FlangeBearingGroup, "Flange bolt group bearing"},
      {R.PlateBearingGroup, "Flange plate bolt group bearing"},
      {R.BoltByBoltGroup, "Flange bolt group bearing, bolt by bolt"},
  };
  R.GoverningName.clear();
  // Matches by exact value, which works because Least returns one of its inputs unchanged. The
  // first match wins, so the order of the list decides which name is printed for equal values.
  for (const auto& [v, name] : names)
    if (v == R.FgovFlange) {
      R.GoverningName = name;
      break;
    }

  // One number of decimals, chosen from a typical bearing value, is used for the group results so
  // that they can be compared on the sheet.
  const int k = AutoDecimals((R.FbFlangeEnd / 2 + R.FbPlateEnd) / 2);
  auto K = [k](double X) { return FloatToStrDP(k, false, X); };
  const std::string f085 = d <= 14 ? "0.85 x " : "";
  L.push_back("");
  L.push_back("<\xC2\xA8>");
  L.push_back("");
  L.push_back(Keep(5) + "<h>Check flange plate bolts <->(M" + std::to_string(d) + " " +
              BoltGradeName(In.Bolts109) + ")");
  L.push_back("");
  L.push_back(Keep(5) + "<e>Bolt resistance:<-><!>Shear resistance per bolt, F<\\>v,Rd</> = " + f085 +
              "<*>a<-><\\>v</>.f<\\>ub</>.A<\\>s</>/<*>g<-><\\>M2</>  <r>[EC3-1-8 Table 3.4" +
              (d == 12 ? "; M12 0.85 factor EC3-1-8 3.6 (5)" : "") + "]");
  L.push_back("<!>  F<\\>v,Rd</> = " + f085 + Fixed(1, av) + " x " + Int(fub) + " x " + AG(as) +
              "/(1.25 x 1000) = " + AG(R.BoltFvRd) + " kN");
  if (R.BetaLf != 1) {
    L.push_back(
        "<!>As distance between outermost bolts in group >15d: reduce group resistance  <r>[EC3-1-8 3.8]");
    L.push_back("<!>Reduction factor = 1 - ((L<\\>j</> - 15d)/200d) = 1 - (" + Int(lj) + " - " + Int(15 * d) +
                ")/" + Int(200 * d) + " = " + LongJointFactorText(lj, static_cast<float>(d)));
    L.push_back("");
  }
  L.push_back("");
  L.push_back(
      "<!>Bearing resistance per bolt, F<\\>b,Rd</> = "
      "k<\\>1</>.<*>a<-><\\>b</>.f<\\>u</>.d.t/<*>g<-><\\>M2</>  "
      "<r>[EC3-1-8 Table 3.4]");
  L.push_back("");
  L.push_back(
      "<!><*>a<-><\\>b</> = min[e<\\>1</>/3d<\\>0</>; (p<\\>1</>/3d<\\>0</>) - 0.25; f<\\>ub</>/f<\\>up</>; "
      "1.0]  ");
  L.push_back("<!>k<\\>1</> = min[2.8e<\\>2</>/d<\\>0</> - 1.7; 1.4p<\\>2</>/d<\\>0</> - 1.7; 2.5]");
  L.push_back("<!>e<\\>1, plate</> = " + TL(R.EndClrPlate) + "; e<\\>2,plate</> = " + TL(R.EdgeClrPlate) +
              "; e<\\>1,flange</> = " + TL(R.EndClrFlange) + "; e<\\>2,flange</> = " + TL(R.EdgeClrFlange) +
              "; d<\\>0</> = " + TL(d0));
  L.push_back("<!><*>a<-><\\>b,flange, end</> = " + AG(abFe) + "; <*>a<-><\\>b,flange, oth</> = " + AG(abFo) +
              "; <*>a<-><\\>b,plate, end</> = " + AG(abPe) + "; <*>a<-><\\>b,plate, oth</> = " + AG(abPo));
  L.push_back("");
  const std::string tail = " x " + std::to_string(d) + " x " + Int(tp) + "/(1000 x 1.25) = ";
  L.push_back("<!>- Plate end bolts: F<\\>b,Rd</> = " + AG(k1p) + " x " + AG(abPe) + " x 410" + tail +
              K(R.FbPlateEnd) + " kN");
  L.push_back("<!>- Plate other bolts: F<\\>b,Rd</> = " + AG(k1p) + " x " + AG(abPo) + " x 410" + tail +
              K(R.FbPlateOther) + " kN");
  const std::string ftail = " x " + std::to_string(d) + " x " + Fixed(1, S.T) + "/(1000 x 1.25) = ";
  L.push_back("<!>- Flange end bolts: F<\\>b,Rd</> = " + AG(k1f) + " x " + AG(abFe) + " x " + Int(fuB) +
              ftail + K(R.FbFlangeEnd) + " kN");
  L.push_back("<!>- Flange other bolts: F<\\>b,Rd</> = " + AG(k1f) + " x " + AG(abFo) + " x " + Int(fuB) +
              ftail + K(R.FbFlangeOther) + " kN");
  L.push_back("");
  // The wording follows the branch that the group calculation took: a sum over the rows where that
  // holds, otherwise the bolt count times the least single-bolt value with the reason in brackets.
  auto bearingLine = [&](const std::string& Head, float End, float Other, bool Summed, float Group) {
    std::string s = Head;
    if (Summed)
      s += "2 x " + Fixed(1, End) + " + " + std::to_string(2 * n - 2) + " x " + Fixed(1, Other);
    else if (const float least = std::min({fv, End, Other}); least > 0)
      s += std::to_string(2 * n) + " x " + Fixed(1, least) +
           " (a bolt's shear resistance is below its bearing resistance <r>[EC3-1-8 3.7 (1)]<->)";
    else
      s += std::to_string(2 * n) + " x " + Fixed(1, least) +
           " (a bolt's bearing resistance is not above zero)";
    return s + " = " + K(Group) + " kN" + Verdict(In, R.TensTot <= Group, Group);
  };
  L.push_back(bearingLine("<e>Bolt group:<-><!>Plate bearing:  ", R.FbPlateEnd, R.FbPlateOther, plateSummed,
                          R.PlateBearingGroup));
  L.push_back(bearingLine("<!>Flange bearing:  ", R.FbFlangeEnd, R.FbFlangeOther, flangeSummed,
                          R.FlangeBearingGroup));
  L.push_back("<!>Shear: F<\\>v,Rd</> = 2 x " + std::to_string(n) + " x " + AG(R.BoltFvRd) +
              (R.BetaLf != 1 ? " x " + Fixed(3, R.BetaLf) : "") + " = " + K(R.BoltShearGroup) + " kN" +
              Verdict(In, R.TensTot <= R.BoltShearGroup));
  // Shown where it is below the plies' groups, the only place it tells.
  if (boltsSummed &&
      R.BoltByBoltGroup < std::min({R.PlateBearingGroup, R.FlangeBearingGroup, R.BoltShearGroup})) {
    std::string rows;
    for (const TFPBoltBearing& b : R.RowBearing)
      rows += (rows.empty() ? "" : " + ") + Fixed(1, std::min(b.Plate, b.Flange));
    L.push_back("<!>Bolt by bolt, each the least of its bearing in the plate and in the flange:  2 x (" +
                rows + ") = " + K(R.BoltByBoltGroup) + " kN" +
                Verdict(In, R.TensTot <= R.BoltByBoltGroup, R.BoltByBoltGroup) + "  <r>[EC3-1-8 3.7 (1)]");
  }
  L.push_back("");
  L.push_back(Keep(3) + "<e>Bending summary<-><!>" + R.GoverningName + " resistance (" + K(R.FgovFlange) +
              " kN) governs");
  L.push_back("<!>Moment resistance = " + AF(R.FgovFlange) + " x (" + K(S.D) + " - " + AF(S.T) +
              ")/1000 = " + K(R.BMUlt) + " kNm");
  L.push_back("");
  L.push_back("<!><e>Splice moment resistance = " + K(R.BMUlt) + " kNm" +
              Verdict(In, R.BMUlt > std::fabs(In.MEd), R.BMUlt));
  // The negated form also counts a resistance that is not a number as a failure. Equality fails
  // here too.
  if (!(R.BMUlt > std::fabs(In.MEd))) Fail(In, R, fmSpliceBending);
}

// ---- Web side

void FPCheckWebPlates(const TFPSpliceInput& In, TFPSpliceResult& R) {
  const TFPSpliceDims& D = In.Dims;
  auto& L = R.Lines;
  // The direction of the shear makes no difference to these checks, so its size alone is used.
  const double v = std::fabs(In.VEd);
  const int n = D.FPWPBoltPairs;
  const int d0 = R.BHDw;
  const float tw = static_cast<float>(D.FPWPThk);
  const int fy = SteelFy(S275, tw);
  L.push_back("<\xC2\xA8>");
  L.push_back("");
  L.push_back(Keep(5) + "<h>Check web plate and beam web resistance");
  L.push_back("");
  L.push_back(std::string("<e>Web plate shear resistance") + (v > 0 ? ": Design SF = " + AF(v) + " kN" : ""));
  // FPCheckWebBolts reads both of these distances from the result, so this step has to run before
  // it.
  R.EndClrWebPlate = (D.FPWPHt - (n - 1.0f) * D.FPWPBoltVPitch) / 2;
  R.EdgeClrWebPlate = (D.FPWPWid - D.FPWPBoltHPitch) / 2.0f;
  // The net area of one plate. The factor 2 for the pair is in the resistance on the next line: a
  // 170 x 8 plate with two 18 mm holes has 134 x 8 = 1072 mm2, and two of them with f_y 275 carry
  // 340.4 kN.
  const int avNet = (D.FPWPHt - n * d0) * D.FPWPThk;
  R.WebPlateShear = static_cast<float>(2 / std::sqrt(3.0) * fy * avNet / 1000);
  // Starts the running minimum for shear. Each later web check lowers it, here and in
  // FPCheckWebBolts, so a new check must join through Least and not assign its own value.
  R.SFUlt = R.WebPlateShear;
  if (R.WebPlateShear < v) Fail(In, R, fmSpliceShear);
  L.push_back("<!>Web plate net area = " + Int(tw) + " x (" + std::to_string(D.FPWPHt) + " - (" +
              std::to_string(n) + " x " + std::to_string(d0) + ") = " + PG(avNet) + " mm<2>");
  L.push_back(
      "<!>Shear resistance (net area) = 2 x (1/<`>3).f<\\>y</>.A<\\>v</>/<*>g<-><\\>M0</> = 2 x (1/<`>3) x " +
      std::to_string(fy) + " x " + PG(avNet) + "/(1.0 x 1000) = " + AF(R.WebPlateShear) + " kN" +
      Verdict(In, R.WebPlateShear > v));
  L.push_back("");

  // The beam web carries V through its section cut by the line of holes
  // nearest the joint: the same net-area form as the plates, over the beam's
  // own web depth between the flanges (the plates' analogue is their whole
  // height: the web's section runs the beam's depth, not the plates' height),
  // less every hole in the line. f_y/gamma_M0 lies below f_u/gamma_M2 for
  // every grade offered, so this form is the lesser.
  const TFPSpliceSection& S = In.Sec;
  const float hw = S.D - 2 * S.T;
  RequirePositive(S.tw, "Beam web thickness");
  // Together with the line above this stops a missing or impossible section size from giving a web
  // area that means nothing.
  RequirePositive(hw, "Beam web depth");
  const int fyw = SteelFy(In.BeamGrade, S.tw);
  // There is one web, so no doubling as for the plates. Enough holes can take this to zero or
  // below, and Least and FailNotPositive further down then treat it as no resistance.
  R.BeamWebNetArea = (hw - static_cast<float>(n * d0)) * S.tw;
  R.BeamWebShear = static_cast<float>(1 / std::sqrt(3.0) * fyw * R.BeamWebNetArea / (kGammaM0 * 1000));
  R.SFUlt = Least({static_cast<float>(R.SFUlt), R.BeamWebShear});
  if (!(R.BeamWebShear >= v)) Fail(In, R, fmSpliceShear);
  L.push_back("<e>Beam web shear resistance<-> at the line of web bolts nearest the joint");
  L.push_back("<!>Beam web net area = " + Fixed(1, S.tw) + " x (" + Fixed(1, S.D) + " - 2 x " +
              Fixed(1, S.T) + " - (" + std::to_string(n) + " x " + std::to_string(d0) +
              ")) = " + PG(R.BeamWebNetArea) + " mm<2>");
  L.push_back(
      "<!>Shear resistance (net area) = (1/<`>3).f<\\>y</>.A<\\>v,net</>/<*>g<-><\\>M0</> = (1/<`>3) x " +
      std::to_string(fyw) + " x " + PG(R.BeamWebNetArea) + "/(1.0 x 1000) = " + AF(R.BeamWebShear) + " kN" +
      Verdict(In, R.BeamWebShear >= v, R.BeamWebShear) + "  <r>[EC3-1-8 3.10.2; EC3-1-1 6.2.6]");
  FailNotPositive(R, R.BeamWebShear, fmSpliceShear);
  L.push_back("");

  // The torn part runs from the bolt line to the side of the plate, less half a hole. With an edge
  // distance of 40 and 18 mm holes it is 31 mm.
  const float lt = R.EdgeClrWebPlate - d0 / 2.0f;
  const float ant = 2 * tw * lt;
  // Shear runs down the bolt line from the first hole to the plate's end: the clear gaps between
  // holes plus the end distance less half a hole. Two bolts at 90 mm, 18 mm holes and a 40 mm end
  // give 72 + 31 = 103 mm.
  const float lv = (D.FPWPBoltVPitch - d0) * (n - 1.0f) + (R.EndClrWebPlate - d0 / 2.0f);
  const float anv = 2 * tw * lv;
  // Both areas already include the two plates. The tension term is halved because the load is off
  // the centre of the block, so the stress across it is uneven.
  R.WebBlockShear = 0.5f * kPlateFu * ant / 1250 + static_cast<float>(1 / std::sqrt(3.0)) * fy * anv / 1000;
  R.SFUlt = Least({static_cast<float>(R.SFUlt), R.WebBlockShear});
  if (R.WebBlockShear < v) Fail(In, R, fmSpliceShear);
  L.push_back(
      "<e>Plate block shear resistance<->, V<\\>eff,2,Rd</> = 0.5.f<\\>u</>.A<\\>nt</>/<*>g<-><\\>M2</> + "
      "(1/<`>3) "
      "f<\\>y</>.A<\\>nv</>/<*>g<-><\\>M0</>  <r>[EC3-1-8 3.10.2 (3)]");
  L.push_back("<!>A<\\>nt</>, net tensile area = 2 x " + TL(lt) + " x " + Int(tw) + " = " + Int(ant) +
              " mm<2>   A<\\>nv</>, net shear area = 2 x " + TL(lv) + " x " + Int(tw) + " = " +
              FloatToStrDP(AutoDecimals(anv), false, anv) + " mm<2>");
  L.push_back("<!>V<\\>eff,2,Rd</> = 0.5 x 410 x " + Int(ant) + "/(1.25 x 1000) + (1/<`>3) x " +
              std::to_string(fy) + " x " + Int(anv) + "/(1.0 x 1000)  = " + AF(R.WebBlockShear) + " kN" +
              Verdict(In, R.WebBlockShear > v));

  // Each bolt group takes the shear with its moment V z about the joint, so
  // the plates carry V z at a bolt line: there the holes cut the section, so
  // their elastic modulus is taken net of the line of holes (centred on the
  // plates at the vertical pitch).
  const float z = D.FPWPBoltHPitch / 2.0f;
  // The distance from joint to bolt line is the lever arm of the shear and a divisor below.
  RequirePositive(z, "Web bolt pitch across the joint");
  const double h = D.FPWPHt;
  double holes = 0;
  for (int i = 0; i < n; ++i) {
    const double y = (i - (n - 1) / 2.0) * D.FPWPBoltVPitch;
    // Each hole takes away its own second moment plus its area times the square of its distance
    // from mid-height, all per mm of thickness. Two 18 mm holes at 45 mm either side of the middle
    // give 2 x (486 + 36450) = 73872 mm3.
    holes += static_cast<double>(d0) * d0 * d0 / 12 + d0 * y * y;
  }
  // Second moment of one plate; the pair comes in with the 2 in the modulus. For a 170 x 8 plate
  // with these holes it is 8 x (409417 - 73872), about 2.684 million mm4, and the modulus of both
  // plates about 63160 mm3.
  const double inet = tw * (h * h * h / 12 - holes);
  RequirePositive(static_cast<float>(inet), "Web plate second moment net of its holes");
  const float wel = static_cast<float>(2 * inet / (h / 2));
  R.WebPlateMcRd = wel * fy / (kGammaM0 * 1.0e6f);
  // Turns the moment resistance into the shear that would cause it, so it can join the same
  // minimum. 17.37 kNm at 45 mm corresponds to 386 kN.
  R.WebPlateBending = R.WebPlateMcRd * 1000 / z;
  R.SFUlt = Least({static_cast<float>(R.SFUlt), R.WebPlateBending});
  if (R.WebPlateBending < v) Fail(In, R, fmSpliceShear);
  L.push_back("");
  L.push_back(
      "<e>Web plate bending<-> at a bolt line, M<\\>Ed</> = V<\\>Ed</>.z, net of the holes: W<\\>el,net</> "
      "= "
      "2 x t(h<3>/12 - <*>S<->(d<\\>0</><3>/12 + d<\\>0</>.y<2>))/(h/2) = 2 x " +
      Int(tw) + " x (" + std::to_string(D.FPWPHt) + "<3>/12 - " + PG(static_cast<float>(holes)) + ")/" +
      TL(static_cast<float>(h / 2)) + " = " + PG(wel) + " mm<3>");
  L.push_back("<!>M<\\>c,Rd</> = W<\\>el,net</>.f<\\>y</>/<*>g<-><\\>M0</> = " + PG(wel) + " x " +
              std::to_string(fy) + "/(1.0 x 10<6>) = " + AF(R.WebPlateMcRd) + " kNm  <r>[EC3-1-1 6.2.5]");
  L.push_back("<!>V<\\>Rd</> = M<\\>c,Rd</>/z = " + AF(R.WebPlateMcRd) + " x 1000/" + TL(z) + " = " +
              AF(R.WebPlateBending) + " kN" + Verdict(In, R.WebPlateBending > v));
}

// Adds the bolt group's limits to the shear resistance: bolt shear, bearing on the plates and
// bearing on the beam web. Expects SFUlt and the web plate clearances to be there already from
// FPCheckWebPlates. The results are worked out first and the sheet lines written afterwards, since
// one of the bearing lines compares with VRd1.
void FPCheckWebBolts(const TFPSpliceInput& In, TFPSpliceResult& R) {
  const TFPSpliceDims& D = In.Dims;
  const TFPSpliceSection& S = In.Sec;
  auto& L = R.Lines;
  const double v = std::fabs(In.VEd);
  const int n = D.FPWPBoltPairs;
  const int d = D.FPWPBoltDiam;
  const float d0 = static_cast<float>(R.BHDw);
  const float p1 = static_cast<float>(D.FPWPBoltVPitch);
  const float pH = static_cast<float>(D.FPWPBoltHPitch);
  const float tw = static_cast<float>(D.FPWPThk);
  const float fub = FPBoltFub(In.Bolts109);
  const float av = FPBoltAlphaV(In.Bolts109);
  const float fuB = static_cast<float>(FPBeamFu(In.BeamGrade));
  // The count and the pitch are both divisors in Beta below, so they are checked before it is
  // worked out.
  if (n < 1) throw std::runtime_error("no web bolt pairs");
  RequirePositive(p1, "Web bolt pitch");
  const float as = BoltTensileArea(d);

  // The leading 2 is for double shear: the web sits between two plates, so each bolt is cut on two
  // planes.
  R.WebBoltFvRd = 2 * Bolt085(d) * av * fub * as / 1250;
  // The web bolts pass the shear along their line: beyond 15d it is a long
  // joint, as the flange bolts.
  const float lj = (n - 1) * p1;
  R.WebBetaLf = LongJointFactor(lj, static_cast<float>(d));
  const float z = pH / 2;
  // Beta gives the horizontal force on the outermost bolt from the moment V z, per unit of shear.
  // With z 45, 2 bolts and a 90 mm pitch it is 270/(2 x 3 x 90) = 0.5.
  R.Beta = 6 * z / (n * (n + 1.0f) * p1);
  const float bn = R.Beta * n;
  // The outermost bolt carries V/n vertically and Beta V horizontally, so the group falls below n
  // bolts by the root. With Beta n = 1 two bolts of 120.6 kN give 241.2/1.414 = 170.5 kN.
  R.VRd1 = n * R.WebBoltFvRd * R.WebBetaLf / std::sqrt(1 + bn * bn);
  R.SFUlt = Least({static_cast<float>(R.SFUlt), R.VRd1});
  if (R.VRd1 < v) Fail(In, R, fmSpliceShear);

  const float e1 = R.EndClrWebPlate;
  const float e2 = R.EdgeClrWebPlate;
  // The least of the end and pitch terms is used for all bolts in the line, so the group is judged
  // by its weakest position.
  const float abV = std::min({e1 / (3 * d0), p1 / (3 * d0) - 0.25f, fub / kPlateFu, 1.0f});
  // There is one bolt line each side of the joint and so no spacing across the vertical load to
  // include, unlike k1 for the flange bolts.
  const float k1V = std::min(2.8f * e2 / d0 - 1.7f, 2.5f);
  R.FbVer = k1V * abV * kPlateFu * d * tw / 1250;
  // For the horizontal force the distances change places: the plate's side edge is now ahead of
  // the bolt and its top and bottom are beside it, with the vertical pitch as the spacing across
  // the load.
  const float abH = std::min({e2 / (3 * d0), fub / kPlateFu, 1.0f});
  const float k1H = std::min({2.8f * e1 / d0 - 1.7f, 1.4f * p1 / d0 - 1.7f, 2.5f});
  R.FbHor = k1H * abH * kPlateFu * d * tw / 1250;
  // Twice the bolt count because the bearing values are for one plate and each bolt bears on two.
  R.VRd2 = BearingGroup(2.0f * n, R.FbVer, R.FbHor, bn);
  R.SFUlt = Least({static_cast<float>(R.SFUlt), R.VRd2});
  if (R.VRd2 < v) Fail(In, R, fmSpliceShear);

  // The bolt group is taken as centred in the beam's depth, so the end distance runs to the outer
  // face of the beam: (400 - 90)/2 = 155 mm for a 400 deep beam with two bolts at 90 mm.
  const float e1b = (S.D - (n - 1) * p1) / 2;
  // The beam web ends at the joint, half the pitch from the bolt line.
  const float e2b = pH / 2;
  const float abVb = std::min({e1b / (3 * d0), p1 / (3 * d0) - 0.25f, fub / kPlateFu, 1.0f});
  const float k1Vb = std::min(2.8f * e2b / d0 - 1.7f, 2.5f);
  R.FbVerBeam = k1Vb * abVb * fuB * d * S.tw / 1250;
  const float abHb = std::min({e2b / (3 * d0), fub / kPlateFu, 1.0f});
  const float k1Hb = std::min({2.8f * e1b / d0 - 1.7f, 1.4f * p1 / d0 - 1.7f, 2.5f});
  R.FbHorBeam = k1Hb * abHb * fuB * d * S.tw / 1250;
  // The count is not doubled here as there is a single web for the bolts to bear on.
  R.VRd8 = BearingGroup(static_cast<float>(n), R.FbVerBeam, R.FbHorBeam, bn);
  R.SFUlt = Least({static_cast<float>(R.SFUlt), R.VRd8});
  if (R.VRd8 < v) Fail(In, R, fmSpliceShear);

  const std::string f085 = d <= 14 ? "0.85 x " : "";
  L.push_back("");
  L.push_back("");
  L.push_back("<h>Check web plate bolts <->(M" + std::to_string(d) + " " + BoltGradeName(In.Bolts109) + ")");
  L.push_back("");
  L.push_back(
      Keep(5) +
      "<e>Bolt shear resistance:<->Shear resistance per bolt, V<\\>Rd,1</> =  F<\\>v</>,R<\\>d</> = " + f085 +
      "<*>a<-><\\>v</>.f<\\>ub</>.A<\\>s</>/<*>g<-><\\>M2</>   <r>[EC3-1-8 Table 3.4" +
      (d == 12 ? "; M12 0.85 factor 3.6 (5)" : "") + "]");
  L.push_back(" (bolts in double shear)<!> F<\\>v</>,R<\\>d</> = 2 x " + f085 + Fixed(1, av) + " x " +
              Int(fub) + " x " + AG(as) + "/(1.25 x 1000) = " + AF(R.WebBoltFvRd) + " kN");
  L.push_back(
      "<!>Shear resistance of bolt group, V<\\>Rd,1</>  = n.F<\\>v,Rd</>/<`>(1 + (<*>B<->n)<2>)<'>  <r>[NCCI "
      "SN017a "
      "3])");
  L.push_back("<!><*>B<-> = 6z(n.(n +1).p<\\>1</>) = 6 x " + TL(z) + "/(" + std::to_string(n) + " x " +
              std::to_string(n + 1) + " x " + Int(p1) + ") = " + AG(R.Beta));
  if (R.WebBetaLf != 1)
    L.push_back(
        "<!>Web bolt line longer than 15d: bolt shear reduced by <*>b<-><\\>Lf</> = 1 - ((L<\\>j</> - "
        "15d)/200d) = 1 - (" +
        Int(lj) + " - " + Int(15 * d) + ")/" + Int(200 * d) + " = " +
        LongJointFactorText(lj, static_cast<float>(d)) + "  <r>[EC3-1-8 3.8]");
  L.push_back("<!>V<\\>Rd,1</>  = " + std::to_string(n) + " x " + AG(R.WebBoltFvRd) +
              (R.WebBetaLf != 1 ? " x " + Fixed(3, R.WebBetaLf) : std::string()) + "/<`>(1 + (" + AG(R.Beta) +
              " x " + std::to_string(n) + ")<2>)<'> = " + AF(R.VRd1) + " kN" + Verdict(In, R.VRd1 >= v));
  // Writes one bearing calculation to the sheet, so that plates and beam web share the same
  // layout. It works nothing out itself: values come in as arguments, and Mult has to agree with
  // the count used in BearingGroup for the printed sum to be right.
  auto bearing = [&](const std::string& Head, const std::string& Ref, float abv, float k1v, float fbv,
                     float abh, float k1h, float fbh, float E1, float E2, float fu, const std::string& t,
                     const std::string& Name, int Mult, float Vr, bool Plate) {
    L.push_back("");
    L.push_back(
        Head + ", V<\\>Rd," + Name +
        "</> = n/<`>((1/F<\\>b,Rd,ver</>)<2> + (<*>B<->.n/F<\\>b,Rd,hor</>)<2>)<'>   <r>[NCCI SN017a " + Ref +
        "]");
    L.push_back("<!>F<\\>b,Rd,ver</> = k<\\>1</>.<*>a<-><\\>b</>.f<\\>u.p</>.d.t<\\>p</>/<*>g<-><\\>M2</>");
    L.push_back(
        "<!><*>a<-><\\>b</> = min[e<\\>1</>/3d<\\>0</>; (p<\\>1</>/3d<\\>0</>) - 0.25; "
        "f<\\>ub</>/f<\\>up</>; "
        "1.0]  = " +
        AG(abv) + "  (" + (Plate ? "d<\\>0</> = " + TL(d0) + "; " : "") + "e<\\>1</> = " + TL(E1) +
        "; e<\\>2</> = " + TL(E2) + "; p<\\>1</> = " + TL(p1) + ")");
    L.push_back("<!>k<\\>1</> = min[2.8e<\\>2</>/d<\\>0</> - 1.7; 2.5] = " + AG(k1v));
    const std::string tail = " x " + Int(fu) + " x " + std::to_string(d) + " x " + t + "/(1000 x 1.25) = ";
    L.push_back("<!>F<\\>b,Rd,ver</> = " + AG(k1v) + " x " + AG(abv) + tail + AG(fbv) + " kN");
    L.push_back("");
    L.push_back("<!>F<\\>b,Rd,hor</> = k<\\>1</>.<*>a<-><\\>b</>.f<\\>u.p</>.d.t<\\>p</>/<*>g<-><\\>M2</>");
    L.push_back("<!><*>a<-><\\>b</> = min[e<\\>2</>/3d<\\>0</>; f<\\>ub</>/f<\\>up</>; 1.0]  = " + AG(abh));
    L.push_back("<!>k<\\>1</> = min[2.8e<\\>1</>/d<\\>0</> - 1.7; (1.4.p<\\>1</>/d<\\>0</>) -1.7; 2.5] = " +
                AG(k1h));
    L.push_back("<!>F<\\>b,Rd,hor</> = " + AG(k1h) + " x " + AG(abh) + tail + AG(fbh) + " kN");
    L.push_back("");
    // Where bolt shear is the lower of the two, this text takes the place of a verdict, as the
    // bearing figure is then not the one that decides.
    const std::string t2 = R.VRd1 < Vr ? " - Shear governs" : Verdict(In, Vr > v);
    L.push_back("<!>V<\\>Rd," + Name + "</> =" + (Mult == 2 ? " 2 x " : "") + std::to_string(n) + "/<`>((1/" +
                AG(fbv) + ")<2> + (" + AG(R.Beta) + " x " + std::to_string(n) + "/" + AG(fbh) +
                ")<2>)<'> = " + AF(Vr) + " kN" + t2);
  };
  bearing("<e>Web plate bearing resistance<->", "4", abV, k1V, R.FbVer, abH, k1H, R.FbHor, e1, e2, kPlateFu,
          Int(tw), "2", 2, R.VRd2, true);
  bearing("<e>Beam web bearing resistance<->", "10", abVb, k1Vb, R.FbVerBeam, abHb, k1Hb, R.FbHorBeam, e1b,
          e2b, fuB, Fixed(1, S.tw), "8", 1, R.VRd8, false);
  L.push_back("");
  // SFUlt is complete at this point. If it is not above zero the splice fails even with no design
  // shear to resist.
  FailNotPositive(R, R.SFUlt, fmSpliceShear);
  L.push_back("<!><e>Splice shear resistance = " + AF(R.SFUlt) + " kN" + Verdict(In, R.SFUlt > v, R.SFUlt));
  L.push_back("");
}

// ---- The whole check

void RunFPSpliceStep(TFPSpliceResult& R, const char* Name, TFailMode fm, const std::function<void()>& Step) {
  // Keeps one failing step from ending the whole check: the message goes to StageErrors and to the
  // sheet, and the next step runs. What the step had stored before it threw stays in the result,
  // so a step's values should be read together with the fail modes. Exceptions not derived from
  // std::exception pass through.
  try {
    Step();
  } catch (const std::exception& e) {
    const std::string text = std::string("Splice ") + Name + " encountered an error";
    R.StageErrors.emplace_back(text, e.what());
    R.Lines.push_back("<e>" + text + ": " + e.what());
    // A step that did not finish is not a pass, stand-alone or not.
    R.FailModes.Include(fm);
  }
}

// The order is part of the calculation: areas and the flange force come first, then plate and
// flange resistances, then the bolts that bring them together. The web plates likewise precede the
// web bolts. Each step has the fail mode to record if it throws.
void FPCheckResistances(const TFPSpliceInput& In, TFPSpliceResult& R) {
  RunFPSpliceStep(R, "FPCalcPlateArea", fmSpliceBending, [&] { FPCalcPlateArea(In, R); });
  RunFPSpliceStep(R, "FPCheckFlangePlates", fmSpliceBending, [&] { FPCheckFlangePlates(In, R); });
  RunFPSpliceStep(R, "FPCheckFlangeBolts", fmSpliceBending, [&] { FPCheckFlangeBolts(In, R); });
  RunFPSpliceStep(R, "FPCheckWebPlates", fmSpliceShear, [&] { FPCheckWebPlates(In, R); });
  RunFPSpliceStep(R, "FPCheckWebBolts", fmSpliceShear, [&] { FPCheckWebBolts(In, R); });
}

// Writes the closing lines once all steps have run. A stand-alone splice with no fail modes gets
// no closing verdict, because its resistances were not compared with design forces. WithFailLine
// lets a caller leave out the failure text, while the 10.9 bolt warning is written regardless of
// the outcome.
void FPCloseCheck(const TFPSpliceInput& In, TFPSpliceResult& R, bool WithFailLine) {
  if (!R.FailModes.Empty()) {
    if (WithFailLine) {
      R.Lines.push_back("");
      R.Lines.push_back("<e><c>Member fails: " + FailModesText(R.FailModes));
    }
  } else if (In.InBeam) {
    R.Lines.push_back("");
    R.Lines.push_back("<e><c>Splice design OK");
  }
  if (In.Bolts109) {
    R.Lines.push_back("");
    R.Lines.push_back(
        "<e>N.B. This splice design uses 10.9 bolts; lower strength bolts must not be substituted");
  }
}

TFPSpliceResult CheckFPSplice(TFPSpliceInput In) {
  TFPSpliceResult R;
  // No resistance is worked out for a splice whose dimensions fail, since the formulas rely on the
  // distances being in range. The fail mode is recorded directly, so it counts for stand-alone
  // splices as well.
  if (!FPCheckDetailing(In, R)) {
    R.Lines.push_back("");
    R.Lines.push_back("<e>Splice fails for the reason(s) given above");
    R.FailModes.Include(fmSpliceDims);
    return R;
  }
  R.Lines.push_back("");
  R.Lines.push_back("All dimensional checks satisfied");
  // Runs inside the same guard as the resistance steps, so an error in this informative part is
  // reported on the sheet and the resistances still follow.
  RunFPSpliceStep(R, "FPRecalc", fmSpliceBending, [&] { FPCheckStiffness(In, R); });
  FPCheckResistances(In, R);
  FPCloseCheck(In, R, true);
  return R;
}
