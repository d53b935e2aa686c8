// The moment resistance of an end plate splice from its bolt rows (working
// bottom up against a compression zone at the centre of the top flange), the
// shear resistance alongside it, and the comparison with the actions at each
// splice position.

#include <algorithm>
#include <cmath>

#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "model/qa_file.h"
#include "sections/steel_section.h"
#include "sections/steel_tables.h"
#include "splices/ep_splice.h"

namespace {

std::string F(int d, double x) { return FloatToStrDP(d, false, x); }
// Packs the line count into a single byte after the lpKeepLines marker, so counts above 255 are
// capped rather than wrapping round to a small number.
std::string Keep(int n) { return std::string(1, lpKeepLines) + static_cast<char>(std::min(n, 255)); }

constexpr double Pi = 3.14159265358979323846;

const char* const TabsFirst = "!-7,-18,-31,-49,-62,-75,-84";
const char* const TabsSecond = "!-3,-15,-30,31,-45,46,-60,-75,76,-84";

// The heading of a table of bolt rows: one line, its columns at the first
// tab stops, kept with the n rows and totals under it.
std::string RowTableHeading(int n, bool Reduced) {
  return Keep(n + 3) +
         (Reduced ? "<!>Bolt line<!>Bolt LA mm<!> kN<\\>r</>P<!>Row RM kNm<!>"
                  : "<!>Bolt line<!>Bolt LA mm<!> kN<\\>T,Rd</>F<!>Row RM kNm<!>") +
         "<\\>v</>/P<\\>v</>Bolt F<!> kN<\\>v</>F";
}

}  // namespace

// Hogging moments are held as negative values and sagging ones as positive. The second position
// counts only when xPos2 is above zero, the same condition that decides whether
// CheckMomentAndShear visits it.
bool SpliceHogs(const TBaseSpliceData& d) {
  if (!d.InBeam()) return false;
  return d.Actions1().MHog < 0 || (d.xPos2 > 0 && d.Actions2().MHog < 0);
}

bool SpliceSags(const TBaseSpliceData& d) {
  if (!d.InBeam()) return false;
  return d.Actions1().MSag > 0 || (d.xPos2 > 0 && d.Actions2().MSag > 0);
}

// Sets up one bending direction for the passes below: a pointer to this object's own row table for
// that sign, and the lever arm of each row. Row 1 is the row furthest from the compression flange
// and row n the nearest, so both signs can run through the same loops.
TJxZvEPSplice::TSign TJxZvEPSplice::Sign(bool Hogging, float D, float T) {
  TEPSpliceData& sd = GetData();
  TSign S;
  S.Hogging = Hogging;
  S.Rows = Hogging ? &Hog : &Sag;
  const int n = std::max(sd.EPBoltPairs, 0);
  const float p = static_cast<float>(sd.EPBoltVPitch);
  // The plate is taken to project equally above and below the section. With a 500 mm plate, D =
  // 400 and T = 15, ov is 50 and the compression centre lies 57.5 mm from the plate edge. A
  // sagging row at depth 330 then has a lever arm of 272.5 mm, while one at depth 50 gets -7.5 mm,
  // being beyond that centre.
  const float ov = (sd.EPPlateHt - D) / 2;
  // Sized n + 1 so that rows are indexed from 1. Element 0 is unused, and the passes recover the
  // row count as size less one.
  S.LA.assign(static_cast<std::size_t>(n + 1), 0.0f);
  for (int r = 1; r <= n; ++r) {
    // Each row's depth below the top of the plate; sagging rows count up
    // from the bottom row, hogging rows down from the top row.
    float depth;
    // With four rows, EPBolt1Down = 50, EPBolt2Down = 150 and a 90 mm pitch, sagging rows 1 to 4
    // lie at depths 330, 240, 150 and 50, and hogging rows 1 to 4 at 50, 150, 240 and 330.
    if (!Hogging)
      depth = r == n ? static_cast<float>(sd.EPBolt1Down) : sd.EPBolt2Down + (n - 1 - r) * p;
    else
      depth = r == 1 ? static_cast<float>(sd.EPBolt1Down) : sd.EPBolt2Down + (r - 2) * p;
    // About the centre of the compression flange.
    S.LA[static_cast<std::size_t>(r)] = Hogging ? (ov + D - T / 2) - depth : depth - (ov + T / 2);
  }
  return S;
}

// Lets each row in turn take its elastic tension until the compression flange can balance no more,
// printing the table as it goes. MRd is the sum of tension times lever arm, and VRd is the shear
// the rows can carry alongside those tensions.
void TJxZvEPSplice::MaximumMomentPass(const TSign& S, float Fc, float& MRd, float& VRd) {
  const int n = static_cast<int>(S.LA.size()) - 1;
  auto la = [&S](int r) { return S.LA[static_cast<std::size_t>(r)]; };
  float sumT = 0, sumM = 0, V = 0, Fcr = Fc;
  bool anyHash = false, anyStar = false;
  PrintLines.Add(TabsFirst);
  PrintLines.Add("");
  PrintLines.Add(RowTableHeading(n, false));
  PrintLines.Add(TabsSecond);
  for (int r = 1; r <= n; ++r) {
    bool star = false;
    float Tr = ElasticRowTension(r, S, star);
    const float Tel = Tr;
    bool hash = false;
    // Fcr is the flange force not yet used by earlier rows. With Fc = 500 kN and rows good for 200
    // kN each, the first two take 200, the third is cut to 100 and marked, and later ones get
    // zero. The last row is exempt from this cut.
    if (r != n && Fcr < Tr) {
      Tr = std::max(Fcr, 0.0f);
      hash = true;
      // Once the flange limit has cut the tension to the elastic value or below, the flange
      // governs, so the row carries only the # mark and does not call up the elastic footnote.
      if (star && !(Tr > Tel)) star = false;
    }
    if (star) anyStar = true;
    if (hash) anyHash = true;
    // Millimetres times kN over 1000 gives kNm: 200 kN at 300 mm is 60 kNm.
    const float M = la(r) * Tr / 1000;
    sumT += Tr;
    sumM += M;
    V += AddRowLine(r, la(r), hash, star, Tr, M);
    Fcr -= Tr;
  }
  PrintLines.Add("Totals<!><!><!><O>" + F(1, sumT) + "<o><!>kN<!><O><e>" + F(1, sumM) + "<o><!>kNm<!><!><O>" +
                 F(1, V) + "<o><!>kN");
  if (anyHash || anyStar) {
    PrintLines.Add("");
    PrintLines.Add(
        std::string(anyHash ? "<n># tension limited by compressive resistance of beam flange" : "") +
        (anyHash && anyStar ? ";" : "") +
        (anyStar ? "<n> * tension reduced to be within elastic limit" : ""));
  }
  PrintLines.Add("");
  MRd = sumM;
  VRd = V;
}

// Works out the sagging resistance first, then the hogging one if the splice hogs, and only then
// checks the positions, because CheckPosition compares against the maxima those passes leave
// behind.
void TJxZvEPSplice::CheckMomentAndShear(float fy, float tp, float D, float B, float T) {
  TEPSpliceData& sd = GetData();
  const int n = sd.EPBoltPairs;
  // Cleared on each run because the second position and the hogging pass may be skipped, which
  // would otherwise leave figures from an earlier calculation.
  SFUltAtMoment = {};
  SFUltAtMomentHog = {};
  BMUltHog = SFUltHog = 0;
  const float ov = (sd.EPPlateHt - D) / 2;
  const float yc = ov + T / 2;
  // Only the width common to flange and plate can bear. For fy = 275, bc = 150 and T = 10, Fc is
  // 412.5 kN. The same value serves the bottom flange under hogging.
  const float bc = std::min(B, static_cast<float>(sd.EPPlateWid));
  const float Fc = fy * bc * T / 1000;
  const TSign sag = Sign(false, D, T);

  PrintLines.Add("");
  PrintLines.Add(Keep(5) + "<h>Check moment and shear resistance of splice");
  PrintLines.Add("");
  PrintLines.Add("Calculate maximum moment resistance and resulting shear resistance");
  PrintLines.Add("<n>Shear resistance will be greater if splice is subject to a lower moment");
  PrintLines.Add("");
  PrintLines.Add("");
  const std::string fcText = Trimmed(1, bc) + " x " + F(1, T) + " x " + F(0, fy) +
                             "/(1.0 x 1000)  = " + FormatShortValue(Fc) + " kN";
  PrintLines.Add("Compressive resistance of top flange = A.f<\\>y</>/<*>g<-><\\>mo</> = " + fcText);
  PrintLines.Add("Compression zone centre is assumed to be centre of top flange, " + F(1, yc) +
                 " mm from top of end plate");
  MaximumMomentPass(sag, Fc, BMUltMax, SFUltMax);
  // The sagging pair stands as the overall result unless the hogging branch replaces it at the
  // end, so splice types that return early keep these values.
  BMUlt = BMUltMax;
  SFUlt = SFUltMax;
  fQASpliceBMCapac = QANumberDP(1, BMUltMax);
  fQASpliceSFCapac = QANumberDP(1, SFUltMax);

  // The section's own resistance
  TBaseStlSection* s = StlSec();
  // Stays zero when there is no section or its class is not one of those handled. The printed line
  // then leaves out the percentage, which avoids dividing by zero.
  float Mc = 0;
  if (s) {
    switch (s->BeamClass(sd.BeamGrade)) {
      case sePlastic:
      case seCompact:
        // The plastic modulus is capped at 1.2 times the elastic one. With S = 1300 and Z = 1000
        // cm3 the cap of 1200 governs, giving 330 kNm at fy = 275.
        Mc = fy * std::min(s->SMajor, 1.2f * s->ZMajor) / 1000;
        break;
      case seSemiCompact:
      case seSlender:
        Mc = fy * s->ZMajor / 1000;
        break;
      default:
        break;
    }
  }
  auto sectionLine = [&](float MRd) {
    PrintLines.Add("Section ultimate moment resistance = " + FormatShortValue(Mc) +
                   " kNm; Splice resistance = " + FormatShortValue(MRd) + " kNm " +
                   (Mc > 0 ? "(" + F(1, 100 * MRd / Mc) + "%)" : std::string()));
  };
  sectionLine(BMUltMax);

  // Other splice types stop here with their resistances reported but no comparison with the
  // actions at each position.
  if (sd.SplType() != sptBeamEndPlate) return;
  const bool hogs = SpliceHogs(sd);
  const TSign hog = Sign(true, D, T);
  if (hogs) {
    // The same joint turned over: the top flange in tension, the rows
    // measured from it, the compression at the centre of the bottom flange.
    PrintLines.Add("<\xC2\xBD>");
    PrintLines.Add("");
    PrintLines.Add(Keep(5) + "<h>Check moment and shear resistance of splice under hogging moment");
    AddPrintPara(
        "<@>Under a hogging moment the top flange is in tension and the bottom flange in compression: the "
        "rows are taken from the top, the top pair next to the tension flange, the bottom pair in the "
        "compression zone acting in shear only");
    const TEPRowTable& R = Hog;
    if (R.Rows > 0) {
      PrintLines.Add("");
      PrintLines.Add("!18");
      PrintLines.Add("m<\\>2</>, top row to 20% into top flange weld = " + F(1, R.m2) + " mm (" +
                     std::to_string(sd.EPTFWeldSize) + "mm weld)  <r>[EC3-1-8 Fig 6.8]");
      // The 2 pi note is decided by a tolerance, since a stored value may differ from the exact
      // figure by rounding.
      PrintLines.Add("<*>a<-> = " + FormatPropertyValue(R.Alpha) +
                     (std::fabs(R.Alpha - 2 * Pi) < 0.0005 ? " (2<*>p<->)" : "") +
                     " <r>[EC3-1-8 Fig 6.11, SCI P207 Appendix III]");
      // A gap lies between two rows, so the first needs at least two rows in the table and the
      // second at least three.
      if (R.Rows >= 2)
        PrintLines.Add(
            "p, the pitch to the next row in a group: " + F(0, R.Gap[1]) + " mm between rows 1 and 2" +
            (R.Rows >= 3 ? "; " + F(0, R.Gap[2]) + " mm below" : std::string()) + "  <r>[EC3-1-8 Table 6.6]");
      PrintLines.Add("");
      const float As = BoltTensileArea(sd.EPBoltDiam);
      AddRowTableLines(R, tp, As, n, true);
    }
    PrintLines.Add("");
    PrintLines.Add("Compressive resistance of bottom flange = A.f<\\>y</>/<*>g<-><\\>mo</> = " + fcText);
    PrintLines.Add("Compression zone centre is assumed to be centre of bottom flange, " + F(1, yc) +
                   " mm from bottom of end plate");
    MaximumMomentPass(hog, Fc, BMUltHog, SFUltHog);
    sectionLine(BMUltHog);
  }

  // Each position is checked for its sagging and its hogging moment, each
  // with its shear, against the resistances of that sign.
  const bool sags = !hogs || SpliceSags(sd);
  for (int pos = 1; pos <= (sd.xPos2 > 0 ? 2 : 1); ++pos) {
    const TSpliceActions& a = pos == 1 ? sd.Actions1() : sd.Actions2();
    // Md and Vd feed only the printed heading. The checks below take the separate sagging and
    // hogging values from a.
    const float Md = pos == 1 ? sd.BM1() : sd.BM2();
    const float Vd = pos == 1 ? sd.SF1 : sd.SF2;
    if (pos == 1) {
      PrintLines.Add("<\xC2\xBD>");
      PrintLines.Add("");
      PrintLines.Add("");
      PrintLines.Add(Keep(n + 4) +
                     "<e>Splice 1: <->Design moment:  " + SpliceFixedRef(Md, Md + std::fabs(Vd)) +
                     " kNm   Design shear force: " + SpliceFixedRef(Vd, Md + std::fabs(Vd)) + " kN");
    } else {
      PrintLines.Add("<\xC2\xBD>");
      PrintLines.Add("<e>Splice 2: <->Design moment:  " + FormatShortValue(Md) +
                     " kNm   Design shear force: " + FormatShortValue(Vd) + " kN");
    }
    PrintLines.Add("");
    const bool both = a.MHog < 0 && a.MSag > 0;
    // A position with no moment of either sign still goes through the sagging check, so that its
    // shear is compared with a resistance.
    if (a.MSag > 0 || a.MHog == 0) {
      if (both)
        PrintLines.Add("<e>Sagging:<-> moment " + FormatShortValue(a.MSag) + " kNm, shear " +
                       FormatShortValue(a.VSag) + " kN");
      CheckPosition(pos, sag, a.MSag, a.VSag, BMUltMax, SFUltMax);
    }
    if (a.MHog < 0) {
      if (both) PrintLines.Add("");
      PrintLines.Add("<e>Hogging:<-> moment " + FormatShortValue(a.MHog) + " kNm, shear " +
                     FormatShortValue(a.VHog) + " kN");
      // The sign is turned because CheckPosition works with the size of the moment: -120 kNm is
      // passed as 120.
      CheckPosition(pos, hog, -a.MHog, a.VHog, BMUltHog, SFUltHog);
    }
  }
  // The summary and the QA file show the maximum-moment pair of each sign
  // the splice takes, the lesser where it takes both.
  if (hogs) {
    // Moment and shear are minimised separately, so the reported pair may mix signs: 180 kNm with
    // 150 kN sagging and 160 kNm with 170 kN hogging give 160 kNm and 150 kN.
    BMUlt = sags ? std::min(BMUltMax, BMUltHog) : BMUltHog;
    SFUlt = sags ? std::min(SFUltMax, SFUltHog) : SFUltHog;
    fQASpliceBMCapac = QANumberDP(1, BMUlt);
    fQASpliceSFCapac = QANumberDP(1, SFUlt);
  }
}

// Ends in one of three ways: a bending failure if M exceeds the maximum, a short pass if the shear
// at maximum moment already suffices, or a printed recalculation in which rows not needed for
// moment have more capacity left for shear.
void TJxZvEPSplice::CheckPosition(int Pos, const TSign& S, float M, float V, float MaxMoment,
                                  float MaxShear) {
  const int n = static_cast<int>(S.LA.size()) - 1;
  std::array<float, 3>& atMoment = S.Hogging ? SFUltAtMomentHog : SFUltAtMoment;
  // Indexed by position, 1 or 2. The zero remains as the result if the moment check fails and
  // returns early.
  atMoment[static_cast<std::size_t>(Pos)] = 0;
  if (M > MaxMoment) {
    PrintLines.Add(std::string(S.Hogging ? "Hogging moment" : "Moment") + " resistance insufficient <e>FAIL");
    AddFailMode(fmSpliceBending);
    return;
  }
  // The shear resistance with the rows carrying the design moment alone; it
  // is shown only when the shear at the maximum moment is not enough.
  const bool show = std::fabs(V) > MaxShear;
  auto la = [&S](int r) { return S.LA[static_cast<std::size_t>(r)]; };
  float Mr = M, sumT = 0, sumM = 0, Vr = 0;
  bool anyHash = false, anyStar = false;
  if (show) {
    PrintLines.Add(TabsFirst);
    PrintLines.Add("Recalculate shear resistance using actual moment on splice");
    PrintLines.Add("");
    PrintLines.Add(RowTableHeading(n, Pos == 2));
    PrintLines.Add(TabsSecond);
  }
  for (int r = 1; r <= n; ++r) {
    bool star = false;
    float Tr = ElasticRowTension(r, S, star);
    float Mrow = la(r) * Tr / 1000;
    bool hash = false;
    // Mr is the moment still to be carried. For M = 100 and two rows good for 60 kNm each, the
    // first leaves 40, so the second at a 200 mm lever arm drops to 200 kN. Rows after that need
    // no tension.
    if (Mrow > Mr) {
      hash = true;
      // The lever arm is tested first because a row level with the compression centre would divide
      // by zero.
      Tr = la(r) > 0 ? Mr * 1000 / la(r) : 0;
      Mrow = Mr;
    }
    anyHash = anyHash || hash;
    anyStar = anyStar || star;
    sumM += Mrow;
    Mr -= Mrow;
    sumT += Tr;
    if (show) {
      Vr += AddRowLine(r, la(r), hash, star, Tr, Mrow);
    } else {
      // Without a table the shear is still summed, since it is stored for this position below. The
      // values RowShear returns through beta and bearing are not used here.
      float beta = 1;
      bool bearing = false;
      Vr += RowShear(Tr, beta, bearing);
    }
  }
  atMoment[static_cast<std::size_t>(Pos)] = Vr;
  if (!show) {
    PrintLines.Add("No further checking necessary");
    return;
  }
  // A remaining moment below a rounding of the row sums counts as carried.
  const bool momentOK = Mr <= 1e-4f * std::max(1.0f, std::fabs(M));
  const bool shearOK = Vr >= std::fabs(V);
  if (Pos == 1)
    PrintLines.Add("Totals<!><!><!><O>" + F(1, sumT) + "<o><!>kN<!><O>" + F(1, sumM) + "<o><!>kNm" +
                   OKifSpl(momentOK) + "<!><!><O>" + F(1, Vr) + "<o><!>kN" + OKifSpl(shearOK));
  else
    PrintLines.Add("@Totals<!><!><!><O>" + F(1, sumT) + "<o><!>kN<!><e><O>" + F(1, sumM) + "<o><!>kNm<->" +
                   OKifSpl(momentOK) + "<!><!><O>" + F(1, Vr) + "<o><!>kN<->" + OKifSpl(shearOK));
  if (anyHash || anyStar) {
    PrintLines.Add("");
    PrintLines.Add(std::string(anyHash ? "<n># tension reduced to required figure" : "") +
                   (anyHash && anyStar ? "; " : "") +
                   (anyStar ? " <n>* tension reduced to keep within elastic limit" : ""));
  }
  // The two tests are independent, so one position can record both failure modes.
  if (!momentOK) AddFailMode(fmSpliceBending);
  if (!shearOK) AddFailMode(fmSpliceShear);
}
