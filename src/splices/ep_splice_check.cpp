// The end plate splice check to EN 1993-1-8: detailing rules, bolt
// resistances, the T-stubs of the bolt rows (Table 6.2), the moment
// resistance from the row tensions and the shear resistance alongside it.

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "model/qa_file.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "sections/steel_tables.h"
#include "splices/ep_splice.h"
#include "splices/splice_fixings.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

std::string F(int d, double x) { return FloatToStrDP(d, false, x); }
std::string I(int v) { return std::to_string(v); }
// The count goes in as a character code and not as digits, so the result is two characters long
// whatever n is.
std::string Keep(int n) { return std::string(1, lpKeepLines) + static_cast<char>(n); }

// Either the first or the second text, by whether a rule is met.
std::string Word(bool met, const char* yes, const char* no) { return met ? yes : no; }

}  // namespace

// Two limit curves in l2 bound the chart: at or below the first alpha is 2 pi, at or beyond the
// second 4.45, and between them a polynomial fitted to one of four regions gives it. For m = m2 =
// e = 30 both ratios are 0.5, the limits are about 0.309 and 0.816, and the first polynomial gives
// 5.77. The sum m + e must not be 0.
float EndPlateAlpha(float m, float m2, float e) {
  const double l1 = m / (m + e), l2 = m2 / (m + e);
  const double twoPi = 2 * Pi;
  const double lim1 = 0.99477448 - 2.45848503 * l2 + 3.15497168 * l2 * l2 - 2.23027434 * std::pow(l2, 3) +
                      0.52850212 * std::pow(l2, 4);
  // Written as a negation so that a ratio that is not a number also ends here with 2 pi instead of
  // running through the polynomials.
  if (!(l1 > lim1)) return static_cast<float>(twoPi);
  const double lim2 = 1.04213142 - 0.85759182 * l2 + 1.15828063 * l2 * l2 - 0.79910192 * std::pow(l2, 3) +
                      0.21398139 * std::pow(l2, 4);
  if (!(l1 < lim2)) return 4.45f;
  double P;
  // The regions are tested from high l2 to low, and each branch relies on the ones above having
  // failed, so their order matters. At l1 = 0.8 the dividing values are 0.45, 0.361 and 0.259: l2
  // = 0.4 takes the second polynomial, 0.3 the third and 0.2 the fourth.
  if (!(l2 < 0.45)) {
    P = 8.130283 + 4.488295 * l1 - 3.441241 * l2 - 16.699661 * l1 * l1 + 4.657641 * l2 * l2 -
        6.802532 * l1 * l2 + 8.747474 * std::pow(l1, 3) - 1.197675 * std::pow(l2, 3) -
        1.227359 * l1 * l2 * l2 + 8.318217 * l1 * l1 * l2;
  } else if (!(l2 < 0.2768 * l1 + 0.14)) {
    P = 1.245666 + 39.333003 * l1 - 3.580332 * l2 - 55.940605 * l1 * l1 + 40.544586 * l2 * l2 -
        55.34357 * l1 * l2 + 21.049463 * std::pow(l1, 3) - 33.001768 * std::pow(l2, 3) +
        2.79241 * l1 * l2 * l2 + 44.062493 * l1 * l1 * l2;
  } else if (!(l2 < 1.2971 * l1 - 0.7782)) {
    P = -86.5052 + 478.58887 * l1 + 79.430092 * l2 - 935.102794 * l1 * l1 - 329.854733 * l2 * l2 -
        68.228567 * l1 * l2 + 809.056164 * std::pow(l1, 3) + 531.672952 * std::pow(l2, 3) +
        252.193252 * l1 * l2 * l2 - 44.242644 * l1 * l1 * l2 - 254.659837 * std::pow(l1, 4) -
        605.622885 * std::pow(l2, 4);
  } else {
    P = -226.979097 + 1095.760732 * l1 - 12.1186777 * l2 - 1848.467314 * l1 * l1 + 717.104423 * l2 * l2 -
        264.307024 * l1 * l2 + 1369.007748 * std::pow(l1, 3) - 2120.516058 * std::pow(l2, 3) -
        69.105002 * l1 * l2 * l2 + 195.697905 * l1 * l1 * l2 - 381.685783 * std::pow(l1, 4) +
        2562.146768 * std::pow(l2, 4);
  }
  // The fitted curves can run slightly over the chart's upper value near the first limit, so the
  // result is capped there.
  return static_cast<float>(std::min(P, twoPi));
}

// ---------------------------------------------------------------- Detailing

void SizeMissingDetail(TEPSpliceData& sd, const TBaseStlSection& s, std::vector<TMadeUpSize>* MadeUp) {
  // Once a field has been filled it is positive, so a second call changes nothing and reports
  // nothing. That lets AddPrelims call this first with a list for the sheet and CheckDetailingOK
  // call it again without one. Bolt diameter and vertical pitch are not filled here.
  auto f1 = [](float x) { return FloatToStrDP(1, false, x); };
  // Zero and negative values both count as missing. Value is worked out before the call, even if
  // the field turns out to be set.
  auto fill = [MadeUp](int& Field, int Value, const char* What, const std::string& Why) {
    if (Field > 0) return;
    Field = Value;
    if (MadeUp) MadeUp->push_back({What, Value, Why});
  };
  // Has to come before the cross centres, which are taken from the plate width in the record,
  // given or made up. A flange of 142.2 mm gives 145.
  fill(sd.EPPlateWid, static_cast<int>(std::ceil(s.Width / 5)) * 5, "plate width",
       "the flange width " + f1(s.Width) + " mm rounded up to 5 mm");
  fill(sd.EPPlateHt, static_cast<int>(std::ceil(s.Depth / 10)) * 10, "plate height",
       "the section depth " + f1(s.Depth) + " mm rounded up to 10 mm");
  fill(sd.EPPlateThk, NextPlateThickness(s.FlangeT), "plate thickness",
       "the next plate not thinner than the flange, " + f1(s.FlangeT) + " mm");
  // The bolts: the sheet names the rows it checks.
  fill(sd.EPBolt1Down, static_cast<int>(std::ceil(s.FlangeT)) + 40, "top row",
       "the flange thickness rounded up, + 40 mm");
  fill(sd.EPBoltPairs, 2, "bolt rows", "two");
  // Depth and deduction are rounded up separately: for depth 403.2 and flange 11.2 this is 404 -
  // 42 = 362 mm from the top of the plate.
  fill(sd.EPBolt2Down, static_cast<int>(std::ceil(s.Depth)) - static_cast<int>(std::ceil(s.FlangeT + 30)),
       "second row", "the section depth less the flange thickness and 30 mm, rounded up");
  // Tenths of the width are rounded up before the factor 6, so the result is an even number: 145
  // gives 15 x 6 = 90 mm, not 87.
  fill(sd.EPBoltHPitch, static_cast<int>(std::ceil(sd.EPPlateWid / 10.0)) * 6, "cross centres",
       "0.6 x the plate width, rounded up");
}

// Writes a line for each rule and goes on after a failure, so the sheet can show several at once;
// it leaves early where later figures would mean nothing. It needs the weld sizes set by
// AddPrelims, and it sets EdgeClrPlate and EndClrPlate, from which CheckSplice takes its edge and
// end distances, so it belongs between those two.
bool TJxZvEPSplice::CheckDetailingOK() {
  bool ok = true;
  try {
    TEPSpliceData& sd = GetData();
    // A size the file gave that is none is never made up or sized.
    if (!sd.Unread.Empty()) {
      for (const std::string& why : sd.Unread.Reasons()) AddPrintPara("<e>Not checked: " + SheetText(why));
      return false;
    }
    TBaseStlSection* s = StlSec();
    if (!s) return false;
    const float D = s->Depth, T = s->FlangeT, t = s->WebT;
    // Does nothing when AddPrelims has already filled the sizes; otherwise it keeps zeros out of
    // the rules below.
    SizeMissingDetail(sd, *s);
    const int d = sd.EPBoltDiam;
    PrintLines.Add("<\xC2\xBD>");
    PrintLines.Add("<h>Basic detailing checks  <r>[EC3-1-8 Table 3.3]");
    // Without a bolt the tables hold, no distance or resistance means anything.
    if (!SpliceBoltKnown(d)) {
      AddPrintPara(BoltSizeRefusal("End plate", d));
      return false;
    }
    const int dw = WasherDiameter(d);
    const int d0 = BoltHoleDiameter(d);
    // How far the plate stands past the section at top and bottom, taking it as centred on the
    // depth: (410 - 403.2)/2 = 3.4 mm. It is negative for a plate shorter than the section.
    const float ov = (sd.EPPlateHt - D) / 2;
    AddPrintPara("Using M" + I(d) + " bolts, washer diameter " + I(dw) + " mm");
    PrintLines.Add("");
    // A failed rule clears ok and nothing sets it again, so a later pass cannot hide an earlier
    // failure.
    auto rule = [&](bool met, const std::string& line) {
      if (!met) ok = false;
      PrintLines.Add(line + OKFailText[met ? 1 : 0]);
    };
    // 1: plate height
    {
      // The depth is cut to whole millimetres because the plate height is an integer: a section
      // 403.2 deep asks for 403.
      const int lim = static_cast<int>(std::trunc(D));
      rule(lim <= sd.EPPlateHt,
           "Check plate height (" + I(sd.EPPlateHt) + " mm) >= section depth (" + I(lim) + " mm) ");
    }
    // The tension flange's full strength welds run to the flange tips: a
    // plate narrower than the flange leaves them nothing to stand on.
    rule(s->Width <= sd.EPPlateWid, "Check plate width (" + I(sd.EPPlateWid) + " mm) >= flange width (" +
                                        Trimmed(1, s->Width) + " mm) ");
    // 2: top bolt clears the top flange weld
    {
      // Rounded up with 1 mm added, so the washer's edge stays off the weld. With ov 3.4, flange
      // 11.2, weld 8 and washer 37: 41.1 becomes 42, and the limit is 43 mm.
      const int lim = static_cast<int>(std::ceil(ov + T + sd.EPTFWeldSize + dw / 2.0)) + 1;
      const bool met = lim <= sd.EPBolt1Down;
      rule(met, "Check top bolt washer clears top flange weld: top of plate to top bolt (" +
                    I(sd.EPBolt1Down) + " mm) " + Word(met, ">= ", "< ") + I(lim) + " mm ");
    }
    // 3: bottom bolt clears the bottom flange weld
    const int n = sd.EPBoltPairs, p = sd.EPBoltVPitch;
    // The depth of the lowest row below the top of the plate. The pitch counts from the second row
    // on, so four pairs with the second at 250 and pitch 50 end at 350.
    const int y = n == 1 ? sd.EPBolt1Down : n == 2 ? sd.EPBolt2Down : sd.EPBolt2Down + (n - 2) * p;
    {
      // The mirror of the top rule, rounded down with 1 mm taken off: 403.2 + 3.4 - 11.2 - 8 -
      // 18.5 = 368.9 gives 367, and a bottom row at 350 passes.
      const int lim = static_cast<int>(std::trunc(D + ov - T - sd.EPBFWeldSize - dw / 2.0)) - 1;
      const bool met = y <= lim;
      rule(met, "Check bottom bolt washer clears bottom flange weld: top of plate to bottom bolt (" + I(y) +
                    " mm)" + Word(met, " <= ", " > ") + I(lim) + " mm ");
    }
    // 4: washers clear the web welds
    EdgeClrPlate = (sd.EPPlateWid - sd.EPBoltHPitch) / 2.0f;
    // Both clearances are members because CheckSplice uses them later: the side one as e in the
    // T-stubs and bearing, this one as the upper end distance.
    EndClrPlate = static_cast<float>(sd.EPBolt1Down);
    {
      // Half a washer and one weld lie on each side of the web, hence a whole washer and two
      // welds: web 6.8, welds 6 and washer 37 make 55.8, so 56 mm.
      const int lim = static_cast<int>(std::ceil(t + 2 * sd.EPWebWeldSize + dw));
      const bool met = lim <= sd.EPBoltHPitch;
      rule(met, "Check bolt washers clear web welds: bolt cross centres (" + I(sd.EPBoltHPitch) + " mm)" +
                    Word(met, " >= ", " < ") + I(lim) + " mm");
    }
    // 5 and 6: cross centres
    {
      const float lim = 2.4f * d0;
      rule(lim <= sd.EPBoltHPitch, "Check bolt cross centres (" + I(sd.EPBoltHPitch) +
                                       " mm) >= 2.4d<\\>0</> (" + Trimmed(1, lim) + " mm) ");
      // This limit reaches the sheet when it is exceeded, not when it is met. A 10 mm plate allows
      // 140 mm; from 15 mm on the 200 mm governs, since 14 x 15 = 210.
      const float lim6 = std::min(14.0f * sd.EPPlateThk, 200.0f);
      if (!(sd.EPBoltHPitch <= lim6))
        rule(false, "Check bolt cross centres (" + I(sd.EPBoltHPitch) + " mm) <= min{14t, 200mm} (" +
                        Trimmed(1, lim6) + " mm) ");
    }
    // 7: vertical centres
    if (n >= 2) {
      // The first gap can differ from the regular pitch below it, so the smaller of the two is
      // checked. Rows at 60 and 250 with pitch 50 give min(50, 190) = 50. With two rows the pitch
      // is not in use and must not be compared.
      const int v = n > 2 ? std::min(p, sd.EPBolt2Down - sd.EPBolt1Down) : sd.EPBolt2Down - sd.EPBolt1Down;
      const float lim = 2.2f * d0;
      rule(lim <= v,
           "Check bolt vertical centres (" + I(v) + " mm) >= 2.2d<\\>0</> (" + Trimmed(1, lim) + " mm) ");
    }
    // 8 to 10: edge and end distances
    {
      // One limit serves the side, top and bottom distances: a 22 mm hole asks for 26.4 mm. The
      // bottom distance is what the plate leaves below the lowest row, 410 - 350 = 60.
      const float lim = 1.2f * d0;
      bool met = lim <= EdgeClrPlate;
      rule(met, "Bolt edge distance (" + Trimmed(1, EdgeClrPlate) + " mm)" + Word(met, " >=", "<") +
                    " 1.2d<\\>0</> (" + Trimmed(1, lim) + " mm) ");
      met = lim <= sd.EPBolt1Down;
      rule(met, "Top bolt end distance  (" + Trimmed(1, sd.EPBolt1Down) + " mm)" + Word(met, " >=", "<") +
                    " 1.2d<\\>0</> (" + Trimmed(1, lim) + " mm) ");
      const float bottom = static_cast<float>(sd.EPPlateHt - y);
      met = lim <= bottom;
      rule(met, "Bottom bolt end distance  (" + Trimmed(1, bottom) + " mm)" + Word(met, " >=", "<") +
                    " 1.2d<\\>0</> (" + Trimmed(1, lim) + " mm) ");
    }
    // The other maxima hold only for steel exposed to the weather or to
    // corrosion: the sheet says they are taken not to apply.
    AddPrintPara(
        "Maximum bolt spacings and end and edge distances other than the cross centres' 14t and 200 mm are "
        "not checked: the splice is taken as inside the building, not exposed to the weather or to "
        "corrosion  <r>[EC3-1-8 Table 3.3]");
    // Splice positions
    const float L = BeamSpan();
    // Without a span there is nothing to measure the positions against, so they are passed over.
    // On a span of 8 a splice must lie between 0.8 and 7.2. The second position is tested if it is
    // above 0.
    if (L > 0) {
      if (sd.xPos1 < L / 10 || sd.xPos1 > 9 * L / 10) {
        PrintLines.Add("Splice 1 cannot be within L/10 of either end" + std::string(OKFailText[0]));
        ok = false;
      }
      if (sd.xPos2 > 0 && (sd.xPos2 < L / 10 || sd.xPos2 > 9 * L / 10)) {
        PrintLines.Add("Splice 2 cannot be within L/10 of either end" + std::string(OKFailText[0]));
        ok = false;
      }
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Splice EPCheckDetailingOK encountered an error", e.what());
    // A check that could not be made is not a pass.
    return false;
  }
  return ok;
}

// ---------------------------------------------------------------- Bolts and bolt rows

float TJxZvEPSplice::RowShear(float T, float& Beta, bool& Bearing) const {
  // T is the tension of both bolts in the row, so the 1.4 of the interaction rule becomes 2.8.
  // With Ftb 141.1 and T 200, Beta is 1 - 200/395.1 = 0.494, and with FvRd 94.1 the row carries 2
  // x 0.494 x 94.1 = 92.9 kN, unless bearing gives less. Beta is handed back even when bearing
  // governs. The clamp keeps an excessive tension from making the shear negative.
  Beta = std::clamp(T > 0 && Ftb > 0 ? 1 - T / (2.8f * Ftb) : 1.0f, 0.0f, 1.0f);
  Bearing = FbRd < Beta * FvRd;
  return Bearing ? 2 * FbRd : 2 * Beta * FvRd;
}

// LA is counted from 1 and its last entry is the shear-only row, so that row and anything past the
// table return 0. Row 1 sets the straight line and is never cut. With 200 kN in row 1 and lever
// arms of 340 and 290, row 2 is limited to 200 x 290/340 = 170.6: an own value of 180 is cut and
// starred, one of 150 stays. A first lever arm of 0 or less leaves the rows beyond it none.
float TJxZvEPSplice::ElasticRowTension(int r, const TSign& S, bool& Star) const {
  const int n = static_cast<int>(S.LA.size()) - 1;
  Star = false;
  if (r >= n || r > S.Rows->Rows) return 0.0f;
  const std::vector<float>& FT = S.Rows->FTRd;
  const float own = FT[static_cast<std::size_t>(r)];
  if (r == 1) return own;
  const float Tel = S.LA[1] > 0 ? FT[1] * S.LA[static_cast<std::size_t>(r)] / S.LA[1] : 0.0f;
  Star = own > Tel;
  return Star ? Tel : own;
}

// The shear printed and returned comes from RowShear for the tension T as given, so any cut must
// be made before the call; Hash and Star just mark it. When bearing governs, the word takes the
// place of the ratio.
float TJxZvEPSplice::AddRowLine(int r, float LA, bool Hash, bool Star, float T, float M) {
  bool bearing = false;
  float beta = 1;
  const float V = RowShear(T, beta, bearing);
  PrintLines.Add("<!>" + I(r) + "<!>" + F(0, LA) + "<!>" + (Hash ? "#" : "") + (Star ? "*" : "") + F(1, T) +
                 "<-><!><!>" + F(1, M) + "<!><!>" + (bearing ? std::string("Bearing") : F(2, beta)) + "<!>" +
                 F(1, V));
  return V;
}

// Works in two passes: first each row by itself, then each row held to what its groups leave after
// the earlier rows have taken their share. The members m, Ftb and Lb must be set beforehand, and
// Gap needs an entry for each pitch between tension rows. With Rows at 0 the loops do not run and
// the tables stay at zero.
TEPRowTable TJxZvEPSplice::BuildRowTable(int Rows, const std::vector<float>& Gap, float M2, float e,
                                         float nEff, float k, float As, float tp, float Lt,
                                         float Pweb) const {
  TEPRowTable R;
  R.Rows = Rows;
  R.Gap = Gap;
  R.m2 = M2;
  R.Alpha = EndPlateAlpha(m, M2, e);
  // Rows 1 to Rows and the shear-only row after them.
  const std::size_t N = static_cast<std::size_t>(Rows + 2);
  // Square tables, of which the cells with the first index not above the second are filled; the
  // others stay 0.
  const auto table = [N] { return TEPRowTable::TTable(N, std::vector<float>(N, 0.0f)); };
  R.L1 = R.L2 = R.Mpl1 = R.Mpl2 = R.FT1 = R.FT2 = R.FT3 = R.LbStar = table();
  R.Ltw = R.Ptw = R.C1 = R.C2 = R.C3 = R.C4 = table();
  R.NoPrying.assign(N, std::vector<bool>(N, false));
  R.FTRd.assign(N, 0.0f);
  const float twoPiM = static_cast<float>(2 * Pi * m);
  // Beyond the end rows of a group: row 1 is stiffened by the tension flange.
  const float outerNc = 2 * m + 0.625f * e;
  // The share of alpha m left for row 1 once the part on its inner side is taken off. The group
  // sum below adds outerNc back, so a group that starts at row 1 comes to alpha m plus its gaps.
  const float flangeNc = R.Alpha * m - outerNc;
  for (int i = 1; i <= Rows; ++i)
    for (int j = i; j <= Rows; ++j) {
      const std::size_t a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
      float gaps = 0;
      // Adds the actual pitches across the group, so the wider first gap of the hogging table is
      // counted at its own length.
      for (int q = i; q < j; ++q) gaps += Gap[static_cast<std::size_t>(q)];
      float cp, nc;
      if (i == j) {
        // With m = e = 30 and alpha 5.77, row 1 has a non-circular length of 173.2 mm and any
        // other row 120 + 37.5 = 157.5 mm; the circular length is 188.5 mm for both.
        nc = i == 1 ? R.Alpha * m : 4 * m + 1.25f * e;
        cp = twoPiM;
      } else {
        // Each end row pi m + p and 0.5 p beside the next row, p and 0.5 p
        // each side of a row between [EC3-1-8 Table 6.6]: with the pitches as
        // they stand.
        cp = twoPiM + 2 * gaps;
        // For m = e = 30 and a gap of 70, rows 1 and 2 get 173.2 + 70 = 243.2 mm, while rows 2 and
        // 3 get 2 x 78.75 + 70 = 227.5 mm.
        nc = (i == 1 ? flangeNc : outerNc) + outerNc + gaps;
      }
      R.L2[a][b] = nc;
      // Mode 1 takes the shorter of the two patterns, while mode 2 keeps the non-circular length
      // even when it is the longer one.
      R.L1[a][b] = std::min(cp, nc);
      R.Mpl1[a][b] = R.L1[a][b] * k;
      R.Mpl2[a][b] = R.L2[a][b] * k;
      const float nb = 2.0f * (j - i + 1);
      // In kN, since k already holds the division by 1000. For row 1 with m = e = nEff = 30, a 15
      // mm plate at 275 N/mm<2> and Ftb 141.1: k = 15.47, Mpl = 173.2 x 15.47 = 2679, so mode 1
      // gives 357.2, mode 2 (5358 + 8467)/60 = 230.4 and mode 3 282.2. Mode 2 governs.
      R.FT1[a][b] = 4 * R.Mpl1[a][b] / m;
      R.FT2[a][b] = (2 * R.Mpl2[a][b] + nEff * nb * Ftb) / (m + nEff);
      // Bolts too long for the plate's stiffness to pull the plate's edge
      // down: no prying, and modes 1 and 2 give way to 2 Mpl1/m, which is
      // never above either of them with mode 3.
      R.LbStar[a][b] =
          R.L1[a][b] > 0 ? 8.8f * m * m * m * As * (j - i + 1) / (R.L1[a][b] * tp * tp * tp) : 0.0f;
      // A thicker plate shortens the limit quickly, as its thickness is cubed: for m = 30, As =
      // 245 and L1 = 173.2 it is 99.6 mm with a 15 mm plate and 21.5 mm with 25 mm. Both modes
      // receive the same value, so the minimum taken later works without a special case.
      if (Lb > R.LbStar[a][b]) {
        R.NoPrying[a][b] = true;
        R.FT1[a][b] = R.FT2[a][b] = 2 * R.Mpl1[a][b] / m;
      }
      R.FT3[a][b] = nb * Ftb;
      // The web carries the row's or group's tension over the T-stub's length
      // [EC3-1-8 6.2.6.8]; away from the tension flange, not beyond the
      // spread at 60 degrees either.
      R.Ltw[a][b] = i == 1 ? R.L1[a][b] : std::min(R.L1[a][b], gaps + 2 * Lt);
      // Pweb is per millimetre of web, so this is in kN like the three modes.
      R.Ptw[a][b] = R.Ltw[a][b] * Pweb;
    }
  // Each row as if it were alone; this is final for row 1 and an upper bound for the rest.
  for (int r = 1; r <= Rows; ++r) {
    const std::size_t a = static_cast<std::size_t>(r);
    R.FTRd[a] = std::min({R.FT1[a][a], R.FT2[a][a], R.FT3[a][a], R.Ptw[a][a]});
  }
  // The outer loop must rise: the sum S takes the resistances of rows i to j - 1, which are
  // settled once the loop has passed them. The inner loop then tries every group that ends at row
  // j and keeps the lowest result.
  for (int j = 2; j <= Rows; ++j)
    for (int i = 1; i < j; ++i) {
      const std::size_t a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
      float S = 0;
      for (int q = i; q < j; ++q) S += R.FTRd[static_cast<std::size_t>(q)];
      R.C1[a][b] = R.FT1[a][b] - S;
      R.C2[a][b] = R.FT2[a][b] - S;
      R.C3[a][b] = R.FT3[a][b] - S;
      R.C4[a][b] = R.Ptw[a][b] - S;
      // If rows 1 and 2 together resist 400 kN and row 1 has taken 230.4, row 2 is left at most
      // 169.6, even if it could carry more alone.
      R.FTRd[b] = std::min({R.FTRd[b], R.C1[a][b], R.C2[a][b], R.C3[a][b], R.C4[a][b]});
    }
  // A row whose group leaves it nothing carries no tension.
  for (float& v : R.FTRd) v = std::max(v, 0.0f);
  return R;
}

// Prints from the finished table and changes nothing in it. ShearRow is the number of the row left
// out of the tension rows, and Hogging chooses from which end the sheet says they are counted.
void TJxZvEPSplice::AddRowTableLines(const TEPRowTable& R, float tp, float As, int ShearRow, bool Hogging) {
  const int rows = R.Rows;
  // In the order of the table below: each row alone, then its groups.
  for (int r = 1; r <= rows; ++r)
    for (int c = 0; c < r; ++c) {
      // The first turn stands for the row alone, the later ones for its groups from row 1 up: for
      // row 3 the order is 3, 1 to 3, 2 to 3, as in the table.
      const int q = c == 0 ? r : c;
      const std::size_t g = static_cast<std::size_t>(q), a = static_cast<std::size_t>(r);
      const bool loose = R.NoPrying[g][a];
      PrintLines.Add((q == r ? "Row " : "Rows ") + BoltRowRangeText(q, r) + ": L<\\>b</>* = 8.8 x " +
                     F(1, m) + "<3> x " + FormatPropertyValue(As) + " x " + I(r - q + 1) + "/(" +
                     F(0, R.L1[g][a]) + " x " + F(0, tp) + "<3>) = " + F(1, R.LbStar[g][a]) +
                     " mm; L<\\>b</> = " + F(1, Lb) + " mm" +
                     (loose ? " > L<\\>b</>*: no prying, F<\\>T,1-2,Rd</> = 2M<\\>pl,1,Rd</>/m"
                            : " <= L<\\>b</>*: prying, modes 1 and 2") +
                     "  <r>[EC3-1-8 Table 6.2]");
    }
  PrintLines.Add("");
  if (Hogging)
    PrintLines.Add(
        "<n><@>Bolt rows are numbered from the top: Top pair = 1; Bottom pair (in the compression zone, "
        "ignored when calculating moment resistance) = " +
        I(ShearRow));
  else
    PrintLines.Add(
        "<n><@>Bolt rows are numbered from the bottom: Bottom pair = 1; Top pair (ignored when calculating "
        "moment "
        "resistance) = " +
        I(ShearRow));
  PrintLines.Add("");
  PrintLines.Add("");
  PrintLines.Add("!1005,-15,-20,-27,-34,1040,1049,1058,-71,-81,-90,-100,-104");
  PrintLines.Add(
      "<!>Row<!><\\>eff,1</>L<!><\\>eff,2</>L<!><\\>pl,1</>M<!><\\>pl,2</>M<!>Mode 1<!>Mode 2<!>Mode "
      "3<!><\\>t,web</>L<!><\\>t,web</>P<!> kN<\\>t,group</>P<!> kN<\\>T,Rd</>F");
  PrintLines.Add("!1005,-15,-20,-27,-34,-42,-51,-60,-70,-80,-90,-100,-104");
  PrintLines.Add("");
  for (int r = 1; r <= rows; ++r) {
    const std::size_t a = static_cast<std::size_t>(r);
    const float fr = R.FTRd[a];
    // Exact comparison of floats works because the row's resistance is a copy of one of the values
    // it was the minimum of. If a group has cut the row, the mark falls on that group's line and
    // not on the row's own; equal values are both marked.
    auto gov = [fr](float v) { return v == fr ? std::string("<e>") : std::string(); };
    PrintLines.Add("");
    PrintLines.Add("<!>" + I(r) + "<!>" + F(0, R.L1[a][a]) + "<!>" + F(0, R.L2[a][a]) + "<!>" +
                   SplicePointGrouped(0, R.Mpl1[a][a]) + "<!>" + SplicePointGrouped(0, R.Mpl2[a][a]) + "<!>" +
                   gov(R.FT1[a][a]) + F(1, R.FT1[a][a]) + "<-><!>" +
                   (R.NoPrying[a][a] ? "-" : gov(R.FT2[a][a]) + SplicePointGrouped(1, R.FT2[a][a])) +
                   "<-><!>" + gov(R.FT3[a][a]) + SplicePointGrouped(1, R.FT3[a][a]) + "<-><!>" +
                   F(0, R.Ltw[a][a]) + "<!>" + gov(R.Ptw[a][a]) + F(1, R.Ptw[a][a]) + "<!><!><e>" + F(1, fr));
    for (int q = 1; q < r; ++q) {
      const std::size_t g = static_cast<std::size_t>(q);
      const std::string label = BoltRowRangeText(q, r);
      // A group takes two lines: this one has its full resistances, the next the same less the
      // rows before r, which is what row r can be left with.
      PrintLines.Add("<!><n>" + label + "<!>" + F(0, R.L1[g][a]) + "<!>" + F(0, R.L2[g][a]) + "<!>" +
                     SplicePointGrouped(0, R.Mpl1[g][a]) + "<!>" + SplicePointGrouped(0, R.Mpl2[g][a]) +
                     "<!>" + SplicePointGrouped(1, R.FT1[g][a]) + "<!>" +
                     (R.NoPrying[g][a] ? "-" : SplicePointGrouped(1, R.FT2[g][a])) + "<!>" +
                     SplicePointGrouped(1, R.FT3[g][a]) + "<!>" + F(0, R.Ltw[g][a]) + "<!><!>" +
                     F(1, R.Ptw[g][a]));
      PrintLines.Add("<!>" + label + BoltRowListText(q, r - 1) + "<!><!><!><!><!>" + gov(R.C1[g][a]) +
                     SplicePointGrouped(1, R.C1[g][a]) + "<-><!>" +
                     (R.NoPrying[g][a] ? "-" : gov(R.C2[g][a]) + SplicePointGrouped(1, R.C2[g][a])) +
                     "<-><!>" + gov(R.C3[g][a]) + SplicePointGrouped(1, R.C3[g][a]) + "<-><!><!>" +
                     gov(R.C4[g][a]) + F(1, R.C4[g][a]));
      PrintLines.Add("");
    }
    if (ShearRow >= 3) PrintLines.Add("<\xC2\xA8>");
  }
}

// Runs after AddPrelims and CheckDetailingOK, whose welds and clearances it uses. The order inside
// matters as well: bolt resistances and Lb first, then m, then the row tables built from them, and
// last CheckMomentAndShear. A step that cannot be done throws, and the handler at the end turns
// that into a failed check with the reason on the sheet.
void TJxZvEPSplice::CheckSplice() {
  if (Id() == 0) return;
  try {
    TEPSpliceData& sd = GetData();
    TBaseStlSection* s = StlSec();
    if (!s) throw std::runtime_error("no section");
    const float D = s->Depth, B = s->Width, T = s->FlangeT, t = s->WebT;
    const float tp = static_cast<float>(sd.EPPlateThk);
    const int d = sd.EPBoltDiam;
    const int n = sd.EPBoltPairs;
    const float p2 = static_cast<float>(sd.EPBoltHPitch), p = static_cast<float>(sd.EPBoltVPitch);
    const float e = EdgeClrPlate;
    const float av = AlphaV();
    const int fub = fuBolt();
    const float fu = static_cast<float>(SpliceSteelFu(sd.BeamGrade, T));
    // Read at the flange thickness and used for the web in tension too.
    const float fy = static_cast<float>(SteelFy(sd.BeamGrade, T));
    const float fyp = static_cast<float>(SteelFy(S275, tp));
    // The ultimate strength of the S275 plates. The same 410 is written out in ab and in the
    // printed bearing and punching lines, so a change has to reach those as well.
    const float fup = 410;
    const float d0 = static_cast<float>(BoltHoleDiameter(d));

    AddBasisOfDesign();
    AddPrintPara("Beam: f<\\>y</> = " + F(0, fy) + " N/mm<2>; f<\\>u</> = " + F(0, fu) +
                 " N/mm<2>; End plates: f<\\>y</> = " + F(0, fyp) + " N/mm<2>; f<\\>u</> = " + F(0, fup) +
                 "N/mm<2>");
    AddPrintPara(
        "Partial safety factors: <*>g<-><\\>Mo</> = 1.0  <r>[EC3-1-1 UK NA 2.15]<->; <*>g<-><\\>M2</> = 1.25 "
        " "
        "<r>[EC3-1-8 UK NA Table 1]");
    PrintLines.Add("");

    // Bolts (EN 1993-1-8 Table 3.4)
    const float As = BoltTensileArea(d);
    const bool small = d == 12 || d == 14;
    // The 1250 is the partial factor 1.25 times 1000 for kN. For 0.6, 800 N/mm<2> and 245 mm<2>
    // the result is 94.1 kN per bolt.
    FvRd = av * fub * As / 1250 * (small ? 0.85f : 1.0f);
    // Bearing: the plates bear up on one side of the joint and down on the
    // other, so both end distances and every vertical pitch count.
    const int yBottom = n <= 1 ? sd.EPBolt1Down : sd.EPBolt2Down + (n - 2) * sd.EPBoltVPitch;
    const float e1 = std::min<float>(EndClrPlate, static_cast<float>(sd.EPPlateHt - yBottom));
    // A single row has no pitch, so the largest float keeps that term from ever being the least in
    // ab.
    float p1 =
        n >= 2 ? static_cast<float>(sd.EPBolt2Down - sd.EPBolt1Down) : std::numeric_limits<float>::max();
    if (n > 2) p1 = std::min(p1, p);
    // With e = 32.5, cross centres 80 and hole 22 the three terms are 2.44, 3.39 and 2.5, so the
    // edge distance governs.
    const float k1 = std::min({2.8f * e / d0 - 1.7f, 1.4f * p2 / d0 - 1.7f, 2.5f});
    const float ab = std::min({e1 / (3 * d0), p1 / (3 * d0) - 0.25f, fub / 410.0f, 1.0f});
    // Very small distances can make k1 or ab negative, and the resistance then stops at 0. For k1
    // = 2.436, ab = 0.508, M20 and a 15 mm plate it is 121.7 kN.
    FbRd = std::max(0.0f, k1 * ab * fup * d * tp / 1250);
    FtRd = 0.9f * fub * As / 1250;
    const float dm = (NutAcrossFlats(d) + NutAcrossCorners(d)) / 2;
    BpRd = static_cast<float>(0.6 * Pi * dm * tp * fup / 1250);
    // The tension one bolt can bring, whether it breaks or pulls through the plate. The T-stub
    // modes and RowShear use this value and not FtRd.
    Ftb = std::min(FtRd, BpRd);
    // The bolts stretch through both plates, a washer under head and nut
    // (the detailing names the washers), and half the head and the nut.
    const TBoltAssembly* assembly = SpliceBoltAssembly(d);
    // Without these heights Lb is unknown and prying could not be decided, so the check stops here
    // instead of assuming a length.
    if (!assembly)
      throw std::runtime_error("M" + I(d) +
                               " has no standard head, nut and washer heights for its elongation length");
    Lb = 2 * tp + 2 * assembly->Washer + (assembly->Head + assembly->Nut) / 2;

    PrintLines.Add(
        "Bolt bearing resistance, F<\\>b,Rd</> = "
        "k<\\>1</>.<*>a<-><\\>b</>.f<\\>u</>.d.t<\\>p</>/<*>g<-><\\>M2</> = " +
        F(2, k1) + " x " + F(3, ab) + " x 410 x " + I(d) + " x " + F(0, tp) + "/(1.25 x 1000) = " +
        F(1, FbRd) + " kN " + (FvRd >= FbRd ? "<*> \xC2\xAC<->  <r>[EC3-1-8 Table 3.4]" : ""));
    PrintLines.Add("");
    PrintLines.Add(
        "Bolt shear resistance, F<\\>v,Rd</> = <*>a<-><\\>v</>.f<\\>ub</>.A<\\>s</>/<*>g<-><\\>M2</> = " +
        std::string(small ? "0.85 x " : "") + F(1, av) + " x " + I(fub) + " x " + FormatPropertyValue(As) +
        "/(1.25 x 1000) = " + FormatPropertyValue(FvRd) + " kN  <r>[EC3-1-8 Table 3.4" +
        (d == 12 ? "; M12 0.85 factor 3.6 (5)" : "") + "]");
    PrintLines.Add("");
    PrintLines.Add(Keep(3) + "Bolt tension, F<\\>t,Ed</> <= ");
    PrintLines.Add("min[F<\\>t,Rd</>, B<\\>p,Rd</>] <r>[EC3-1-8 Table 3.2 Category D]");
    PrintLines.Add("");
    PrintLines.Add(
        "Tension resistance, F<\\>t,Rd</> = k<\\>2</>.f<\\>ub</>.A<\\>s</>/<*>g<-><\\>M2</> = 0.9 x " +
        I(fub) + " x " + FormatPropertyValue(As) + "/(1000 x 1.25) = " + FormatShortValue(FtRd) + " kN" +
        (Ftb == FtRd ? "<*> \xC2\xAC<->" : "") + " <r>[EC3-1-8 Table 3.4]");
    PrintLines.Add(
        "Punching shear resistance, B<\\>p,Rd</> = "
        "0.6.<*>p<->.d<\\>m</>.t<\\>p</>.f<\\>u</>/<*>g<-><\\>M2</> = "
        "0.6 x <*>p<-> x " +
        FormatShortValue(dm) + " x " + F(0, tp) + " x 410/(1000 x 1.25) = " + FormatShortValue(BpRd) + " kN" +
        (Ftb == BpRd && Ftb != FtRd ? "<*> \xC2\xAC<->" : "") + " <r>[do.]");
    PrintLines.Add("");
    PrintLines.Add(
        "Shear resistance of bolts subject to tension, F<\\>v,Ed</> = F<\\>v,Rd</> x (1.0 - "
        "(F<\\>t,Ed</>/(1.4 x "
        "F<\\>t,Rd</>)))  <r>[do.]");

    // Web in tension
    const float Lt = static_cast<float>(p2 / 2 * std::tan(Pi / 3));
    // In kN per millimetre of web: 275 N/mm<2> on 6.8 mm gives 1.87. BuildRowTable multiplies it
    // by the length of web a row or group may use.
    const float Pweb = fy * t / 1000;
    PrintLines.Add("");
    PrintLines.Add(Keep(3));
    PrintLines.Add("Max tensile length of web per bolt row, L<\\>t</> = (" + F(0, p2) +
                   "/2) x tan 60 = " + FormatPropertyValue(Lt) + " mm above and below each row");
    PrintLines.Add("N.B. the length below may not extend into the length above from the row below");
    PrintLines.Add("");
    PrintLines.Add("Web tensile resistance per mm = A.f<\\>y</>/<*>g<-><\\>M0</> = 1.0 x " + F(1, t) + " x " +
                   FormatPropertyValue(fy) + "/(1.0 x 1000) = " + FormatShortValue(Pweb) + " kN/mm");

    PrintLines.Add(
        "Beam web in tension at a row or group: L<\\>t,web</> = L<\\>eff,1</> of its T-stub, and away from "
        "the tension flange not more than the spread above  <r>[EC3-1-8 6.2.6.8]");

    // Tension rows 1 (bottom) to n - 1, p apart; the top row n carries shear only.
    const int rows = std::max(n - 1, 0);
    const float ov = (sd.EPPlateHt - D) / 2;
    // The lowest bolt row from the top of the plate, the row next to the tension flange in
    // sagging.
    const float yb = n > 2 ? sd.EPBolt2Down + (n - 2) * p : static_cast<float>(sd.EPBolt2Down);
    // Measured to a point 20 % into the weld, so 0.8 of the leg comes off on each side: cross
    // centres 80, web 6.8 and welds 6 give (80 - 16.4)/2 = 31.8 mm.
    m = (p2 - (t + 2 * 0.8f * sd.EPWebWeldSize)) / 2;
    // From the bottom row to 20 % into the bottom flange weld: 3.4 + 403.2 - (11.2 + 6.4) - 350 =
    // 39 mm, with a weld of 8.
    m2 = (ov + D) - (T + 0.8f * sd.EPBFWeldSize) - yb;
    const float nEff = std::min(e, 1.25f * m);
    // The modes divide by m, so it must be above 0 as soon as there is a tension row. Without
    // tension rows nothing is divided and the check goes on.
    if (rows > 0 && !(m > 0))
      throw std::runtime_error("bolt cross centres leave no room beside the web welds");
    // A quarter of the plate thickness squared times its yield strength, over 1000: the plastic
    // moment in kN mm for each millimetre of effective length.
    const float k = tp * tp * fyp / 4000;
    // One pitch fits all gaps here: counted from the bottom, the uneven gap lies between the last
    // tension row and the shear-only top row, outside the table.
    Sag = BuildRowTable(rows, std::vector<float>(static_cast<std::size_t>(rows + 1), p), m2, e, nEff, k, As,
                        tp, Lt, Pweb);
    Alpha = Sag.Alpha;
    FTRd = Sag.FTRd;
    // A hogging moment puts the top flange in tension: the rows are measured
    // from it, the top row next to it and the bottom row in the compression
    // zone.
    Hog = TEPRowTable();
    if (sd.SplType() == sptBeamEndPlate && SpliceHogs(sd)) {
      std::vector<float> gap(static_cast<std::size_t>(rows + 1), p);
      // Counted from the top, the gap between rows 1 and 2 is the uneven one, 250 - 60 = 190 in a
      // splice with those rows; the others keep the pitch. With a single tension row no gap is
      // used.
      if (rows >= 2) gap[1] = static_cast<float>(sd.EPBolt2Down - sd.EPBolt1Down);
      // The same distance as m2, taken from the top flange: 60 - (3.4 + 11.2 + 6.4) = 39 mm with a
      // weld of 8.
      const float m2Hog = sd.EPBolt1Down - (ov + T + 0.8f * sd.EPTFWeldSize);
      Hog = BuildRowTable(rows, gap, m2Hog, e, nEff, k, As, tp, Lt, Pweb);
    }

    if (rows > 0) {
      const float twoPiM = static_cast<float>(2 * Pi * m), piMp = static_cast<float>(Pi * m + p);
      const float endNc = 2 * m + 0.625f * e + 0.5f * p;
      const float bottomNc = 0.5f * p + Alpha * m - (2 * m + 0.625f * e);
      PrintLines.Add("!40");
      PrintLines.Add("");
      PrintLines.Add("!18");
      PrintLines.Add(Keep(2) + "L<\\>eff</> factors: <!>m, bolt centre to 20% into web weld = " + F(1, m) +
                     " mm (" + I(sd.EPWebWeldSize) + "mm welds assumed)  <r>[EC3-1-8 Fig 6.8]");
      PrintLines.Add("<r>[EC3-1-8 Table 6.6]<-><!>e, edge distance = (" + I(sd.EPPlateWid) + " - " +
                     F(0, p2) + ")/2 = " + Trimmed(1, e) + " mm");
      PrintLines.Add("<!>n, effective edge distance = min {e, 1.25.m} = " + F(1, nEff) +
                     " mm  <r>[Table 6.2]");
      // Alpha is a float, so it is compared with 2 pi within a small tolerance before the sheet
      // names it so.
      PrintLines.Add("<!><*>a<-> = " + FormatPropertyValue(Alpha) +
                     (std::fabs(Alpha - 2 * Pi) < 0.0005 ? " (2<*>p<->)" : "") +
                     " <r>[EC3-1-8 Fig 6.11, SCI P207 Appendix III]");
      PrintLines.Add("!15,33,55,75");
      PrintLines.Add("");
      PrintLines.Add(
          "<e>T-stub eff.<-><!><U>Bolt row considered individually<u><!><!><U>Bolt row considered as part of "
          "a "
          "group<u>");
      PrintLines.Add("<e>lengths<-><!>Circular<!>Non-circular<!>Circular<!>Non-circular");
      PrintLines.Add(
          "<r>[EC3-1-8 Tab.6.4]<-><!><U>pattern, L<\\>eff,cp</><u><!><U>pattern, "
          "L<\\>eff,nc</><u><!><U>pattern, "
          "L<\\>eff,cp</><u><!><U>pattern, L<\\>eff,nc</><u>");
      PrintLines.Add("");
      PrintLines.Add("!15,-27,31,-49,55,-69,72,-102");
      PrintLines.Add("Bottom row<!>2<*>p<->m<!>" + F(0, twoPiM) + "mm<!><*>a<->m<!>" + F(0, Alpha * m) +
                     "mm<!><*>p<->m+p<!>" + F(0, piMp) + "mm<!>0.5p+<*>a<->m-(2m+0.625e)<!>" +
                     F(0, bottomNc) + "mm");
      // Four pairs give three tension rows, the fewest with one between two others; three pairs
      // give two, so there is another end row but none between.
      if (n >= 4)
        PrintLines.Add("Inter rows<!>2<*>p<->m<!>" + F(0, twoPiM) + "mm<!>4m+1.25e<!>" +
                       F(0, 4 * m + 1.25f * e) + "mm<!>2p<!>" + F(0, 2 * p) + "mm<!>p<!>" + F(0, p) + "mm");
      if (n >= 3)
        PrintLines.Add("Other end row<!>2<*>p<->m<!>" + F(0, twoPiM) + "mm<!>4m+1.25e<!>" +
                       F(0, 4 * m + 1.25f * e) + "mm<!><*>p<->m+p<!>" + F(0, piMp) +
                       "mm<!>2m+0.625e+0.5p<!>" + F(0, endNc) + "mm");
      PrintLines.Add("");
      PrintLines.Add(
          "Mode 1<!>L<\\>eff,1</> = min{L<\\>eff,nc</>, L<\\>eff,cp</>}<!><!><!><!>L<\\>eff,1</> = "
          "min{L<\\>eff,nc</>, "
          "L<\\>eff,cp</>}");
      PrintLines.Add("Mode 2<!>L<\\>eff,2</> = L<\\>eff,nc</><!><!><!><!>L<\\>eff,2</> = L<\\>eff,nc</>");
      PrintLines.Add("");
      PrintLines.Add(
          "Plastic moment of end plate equivalent T-stub, M<\\>pl</> = 0.25L<\\>eff</> x t<2> x "
          "f<\\>y</>/<*>g<-><\\>M0</>  "
          "<r>[EC3-1-8 Table 6.2]");

      PrintLines.Add("");
      PrintLines.Add("");
      PrintLines.Add("<h>Row resistance");
      PrintLines.Add("");
      PrintLines.Add(
          "Mode 1 (end plate yields at bolt positions and either side of web): F<\\>T,1,Rd</> = "
          "4M<\\>pl,1,Rd</>/m "
          "<r>[EC3-1-8 Table 6.2]");
      PrintLines.Add(
          "Mode 2 (end plate yields either side of web; bolts fail in tension): F<\\>T,2,Rd</> = "
          "<>>(2M<\\>pl,2,Rd</> + "
          "n(<*>S<->F<\\>t,Rd</>))/(m + n) <r>[do.]");
      PrintLines.Add("Mode 3 (bolt tensile failure): F<\\>T,3,Rd</> = <*>S<->F<\\>t,Rd</> <r>[do.] ");
      PrintLines.Add(
          "Modes 1 and 2 without prying (L<\\>b</> > L<\\>b</>*): F<\\>T,1-2,Rd</> = 2M<\\>pl,1,Rd</>/m, "
          "shown as mode 1 <r>[do.]");
      PrintLines.Add("");
      PrintLines.Add(
          "Bolt elongation length, L<\\>b</> = 2t<\\>p</> + 2t<\\>washer</> + (k + m<\\>nut</>)/2 = 2 x " +
          F(0, tp) + " + 2 x " + Trimmed(1, assembly->Washer) + " + (" + Trimmed(1, assembly->Head) + " + " +
          Trimmed(1, assembly->Nut) + ")/2 = " + F(1, Lb) + " mm  <r>[EC3-1-8 Table 6.2]");
      PrintLines.Add(
          "L<\\>b</>* = 8.8m<3>A<\\>s</>n<\\>b</>/(<*>S<->L<\\>eff,1</>t<\\>p</><3>), "
          "n<\\>b</> the bolt rows <r>[do.]");
      AddRowTableLines(Sag, tp, As, n, false);
    }
    // Stands outside the block for tension rows, so it is called even when the splice has a single
    // bolt row.
    CheckMomentAndShear(fy, tp, D, B, T);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Splice EPRecalc encountered an error", e.what());
    // The check did not finish: it cannot pass.
    PrintLines.Add("<e>Splice check stopped: " + std::string(e.what()));
    AddFailMode(fmCannotHandle);
  }
}
