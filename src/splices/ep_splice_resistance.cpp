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
#include "splices/ep_splice.h"

namespace {

std::string F(int d, double x) { return FloatToStrDP(d, false, x); }
std::string Keep(int n) { return std::string(1, lpKeepLines) + static_cast<char>(std::min(n, 255)); }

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

// Lever arms of the rows (1 the bottom row, n the top) about the centre of
// the top flange.
std::vector<float> LeverArms(TEPSpliceData& sd, float D, float T) {
  const int n = sd.EPBoltPairs;
  const float p = static_cast<float>(sd.EPBoltVPitch);
  const float yc = (sd.EPPlateHt - D) / 2 + T / 2;
  std::vector<float> LA(static_cast<std::size_t>(std::max(n, 0) + 1), 0.0f);
  for (int r = 1; r <= n; ++r)
    LA[static_cast<std::size_t>(r)] = r == n ? sd.EPBolt1Down - yc : sd.EPBolt2Down + (n - 1 - r) * p - yc;
  return LA;
}

}  // namespace

void TJxZvEPSplice::CheckMomentAndShear(float fy, float /*tp*/, float D, float B, float T) {
  TEPSpliceData& sd = GetData();
  const int n = sd.EPBoltPairs;
  SFUltAtMoment = {};
  const float yc = (sd.EPPlateHt - D) / 2 + T / 2;
  const std::vector<float> LA = LeverArms(sd, D, T);
  const float bc = std::min(B, static_cast<float>(sd.EPPlateWid));
  const float Fc = fy * bc * T / 1000;
  auto la = [&LA](int r) { return LA[static_cast<std::size_t>(r)]; };

  PrintLines->Add("");
  PrintLines->Add(Keep(5) + "<h>Check moment and shear resistance of splice");
  PrintLines->Add("");
  PrintLines->Add("Calculate maximum moment resistance and resulting shear resistance");
  PrintLines->Add("<n>Shear resistance will be greater if splice is subject to a lower moment");
  PrintLines->Add("");
  PrintLines->Add("");
  PrintLines->Add("Compressive resistance of top flange = A.f<\\>y</>/<*>g<-><\\>mo</> = " + Trimmed(1, bc) +
                  " x " + F(1, T) + " x " + F(0, fy) + "/(1.0 x 1000)  = " + FormatShortValue(Fc) + " kN");
  PrintLines->Add("Compression zone centre is assumed to be centre of top flange, " + F(1, yc) +
                  " mm from top of end plate");

  // Maximum moment pass
  float sumT = 0, sumM = 0, V = 0, Fcr = Fc;
  bool anyHash = false, anyStar = false;
  PrintLines->Add(TabsFirst);
  PrintLines->Add("");
  PrintLines->Add(RowTableHeading(n, false));
  PrintLines->Add(TabsSecond);
  for (int r = 1; r <= n; ++r) {
    bool star = false;
    float Tr = ElasticRowTension(r, LA, star);
    const float Tel = Tr;
    bool hash = false;
    if (r != n && Fcr < Tr) {
      Tr = std::max(Fcr, 0.0f);
      hash = true;
      if (star && !(Tr > Tel)) star = false;
    }
    if (star) anyStar = true;
    if (hash) anyHash = true;
    const float M = la(r) * Tr / 1000;
    sumT += Tr;
    sumM += M;
    V += AddRowLine(r, la(r), hash, star, Tr, M);
    Fcr -= Tr;
  }
  PrintLines->Add("Totals<!><!><!><O>" + F(1, sumT) + "<o><!>kN<!><O><e>" + F(1, sumM) +
                  "<o><!>kNm<!><!><O>" + F(1, V) + "<o><!>kN");
  BMUlt = BMUltMax = sumM;
  SFUlt = SFUltMax = V;
  if (anyHash || anyStar) {
    PrintLines->Add("");
    PrintLines->Add(
        std::string(anyHash ? "<n># tension limited by compressive resistance of beam flange" : "") +
        (anyHash && anyStar ? ";" : "") +
        (anyStar ? "<n> * tension reduced to be within elastic limit" : ""));
  }
  PrintLines->Add("");
  fQASpliceBMCapac = QANumberDP(1, sumM);
  fQASpliceSFCapac = QANumberDP(1, V);

  // The section's own resistance
  TBaseStlSection* s = StlSec();
  float Mc = 0;
  if (s) {
    switch (s->BeamClass(sd.BeamGrade)) {
      case sePlastic:
      case seCompact:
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
  PrintLines->Add("Section ultimate moment resistance = " + FormatShortValue(Mc) +
                  " kNm; Splice resistance = " + FormatShortValue(sumM) + " kNm " +
                  (Mc > 0 ? "(" + F(1, 100 * sumM / Mc) + "%)" : std::string()));

  if (sd.SplType() != sptBeamEndPlate) return;
  // Each position is checked for its sagging and its hogging moment, each
  // with its shear, against the resistances of the maximum-moment pass.
  for (int pos = 1; pos <= (sd.xPos2 > 0 ? 2 : 1); ++pos) {
    const TSpliceActions& a = pos == 1 ? sd.Actions1() : sd.Actions2();
    const float Md = pos == 1 ? sd.BM1() : sd.BM2();
    const float Vd = pos == 1 ? sd.SF1 : sd.SF2;
    if (pos == 1) {
      PrintLines->Add("<\xC2\xBD>");
      PrintLines->Add("");
      PrintLines->Add("");
      PrintLines->Add(Keep(n + 4) +
                      "<e>Splice 1: <->Design moment:  " + SpliceFixedRef(Md, Md + std::fabs(Vd)) +
                      " kNm   Design shear force: " + SpliceFixedRef(Vd, Md + std::fabs(Vd)) + " kN");
    } else {
      PrintLines->Add("<\xC2\xBD>");
      PrintLines->Add("<e>Splice 2: <->Design moment:  " + FormatShortValue(Md) +
                      " kNm   Design shear force: " + FormatShortValue(Vd) + " kN");
    }
    PrintLines->Add("");
    if (a.MHog < 0) {
      // Compression in the bottom flange: the bolt rows above are not
      // arranged for it, and the check above does not cover it.
      PrintLines->Add("Hogging moment at splice not checked (" + FormatShortValue(a.MHog) + " kNm)" +
                      OKifSpl(false));
      AddFailMode(fmSpliceBending);
    }
    if (a.MSag > 0 || a.MHog == 0) CheckPosition(pos, a.MSag, a.VSag, SFUltMax);
  }
  // The summary and the QA file show the maximum-moment pair.
  BMUlt = BMUltMax;
  SFUlt = SFUltMax;
}

void TJxZvEPSplice::CheckPosition(int Pos, float M, float V, float MaxShear) {
  TEPSpliceData& sd = GetData();
  const int n = sd.EPBoltPairs;
  SFUltAtMoment[static_cast<std::size_t>(Pos)] = 0;
  if (M > BMUltMax) {
    PrintLines->Add("Moment resistance insufficient <e>FAIL");
    AddFailMode(fmSpliceBending);
    return;
  }
  // The shear resistance with the rows carrying the design moment alone; it
  // is shown only when the shear at the maximum moment is not enough.
  const bool show = std::fabs(V) > MaxShear;
  TBaseStlSection* s = StlSec();
  const float D = s ? s->Depth : 0, T = s ? s->FlangeT : 0;
  std::vector<float> LA = LeverArms(sd, D, T);
  auto la = [&LA](int r) { return LA[static_cast<std::size_t>(r)]; };
  float Mr = M, sumT = 0, sumM = 0, Vr = 0;
  bool anyHash = false, anyStar = false;
  if (show) {
    PrintLines->Add(TabsFirst);
    PrintLines->Add("Recalculate shear resistance using actual moment on splice");
    PrintLines->Add("");
    PrintLines->Add(RowTableHeading(n, Pos == 2));
    PrintLines->Add(TabsSecond);
  }
  for (int r = 1; r <= n; ++r) {
    bool star = false;
    float Tr = ElasticRowTension(r, LA, star);
    float Mrow = la(r) * Tr / 1000;
    bool hash = false;
    if (Mrow > Mr) {
      hash = true;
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
      float beta = 1;
      bool bearing = false;
      Vr += RowShear(Tr, beta, bearing);
    }
  }
  SFUltAtMoment[static_cast<std::size_t>(Pos)] = Vr;
  if (!show) {
    PrintLines->Add("No further checking necessary");
    return;
  }
  // A remaining moment below a rounding of the row sums counts as carried.
  const bool momentOK = Mr <= 1e-4f * std::max(1.0f, std::fabs(M));
  const bool shearOK = Vr >= std::fabs(V);
  if (Pos == 1)
    PrintLines->Add("Totals<!><!><!><O>" + F(1, sumT) + "<o><!>kN<!><O>" + F(1, sumM) + "<o><!>kNm" +
                    OKifSpl(momentOK) + "<!><!><O>" + F(1, Vr) + "<o><!>kN" + OKifSpl(shearOK));
  else
    PrintLines->Add("@Totals<!><!><!><O>" + F(1, sumT) + "<o><!>kN<!><e><O>" + F(1, sumM) + "<o><!>kNm<->" +
                    OKifSpl(momentOK) + "<!><!><O>" + F(1, Vr) + "<o><!>kN<->" + OKifSpl(shearOK));
  if (anyHash || anyStar) {
    PrintLines->Add("");
    PrintLines->Add(std::string(anyHash ? "<n># tension reduced to required figure" : "") +
                    (anyHash && anyStar ? "; " : "") +
                    (anyStar ? " <n>* tension reduced to keep within elastic limit" : ""));
  }
  if (!momentOK) AddFailMode(fmSpliceBending);
  if (!shearOK) AddFailMode(fmSpliceShear);
}
