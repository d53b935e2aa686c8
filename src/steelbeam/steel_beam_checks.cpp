// Classification, shear, bending and lateral-torsional buckling of the steel
// beam (EN 1993-1-1 6.2.5, 6.2.6, 6.2.8 and 6.3.2 with the UK National Annex).

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "loads/beam_load.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "steelbeam/steel_beam_internal.h"

namespace {

// The restraint codes at the two ends of a segment: the supports' own at the
// beam's ends, 5 (a restraint within the span) elsewhere.
void SegmentEndCodes(int Seg, int SegCount, const std::array<int, 3>& RSup, int& c1, int& c2) {
  c1 = c2 = 5;
  if (Seg == 0) c1 = RSup[1];
  if (Seg == SegCount - 1 || SegCount <= 1) c2 = RSup[2];
}

constexpr double E = 210000;  // N/mm2
constexpr double G = 81000;   // N/mm2
constexpr double LambdaLT0 = 0.4;
constexpr double Beta = 0.75;

std::string Times(int n) { return n >= 2 ? " x " + std::to_string(n) : ""; }

// The span's moment at each of Xs, member values (kNm), from the envelope of
// every placing of the actions of either sign: the greatest (sagging, the top
// flange in compression) and the least (hogging, the bottom flange).
void SpanMomentRange(TBeamLoadList& L, const std::vector<float>& Xs, std::vector<double>& Max,
                     std::vector<double>& Min) {
  Max.assign(Xs.size(), 0);
  Min.assign(Xs.size(), 0);
  const TActionEnvelope& e = L.Envelope();
  for (std::size_t i = 0; i < Xs.size(); ++i) {
    const TEnvRange m = e.MomentAt(Xs[i]);
    Max[i] = std::max(0.0, m.Greatest.Value);
    Min[i] = std::min(0.0, m.Least.Value);
  }
}

// The larger magnitude of a range.
double Magnitude(const TEnvRange& R) {
  return std::max(std::fabs(R.Greatest.Value), std::fabs(R.Least.Value));
}

// C1 by Wong and Driver's quarter-point formula from a segment's moments of
// one sign (magnitudes), at most 2.5.
double QuarterPointC1(double Mmax, double Ma, double Mb, double Mc) {
  const double sum = Mmax * Mmax + 4 * Ma * Ma + 7 * Mb * Mb + 4 * Mc * Mc;
  if (sum == 0) return 1;
  return std::min(4 * Mmax / std::sqrt(sum), 2.5);
}

// Effective length of one end of a segment Ls long (m), by its end code.
double EndLength(int Code, double Ls, double D) {
  switch (Code) {
    case 1:
      return 0.7 * Ls;
    case 2:
      return 0.75 * Ls;
    case 3:
      return 0.8 * Ls;
    case 4:
      return 0.85 * Ls;
    case 6:
      return Ls + 2 * D;
    case 7:
      return 1.2 * Ls + 2 * D;
    default:
      return Ls;
  }
}

// The chi_LT route of one length: EN 1993-1-1 6.3.2.2 and 6.3.2.3 with the
// UK NA 2.17 and 2.18; one section, kNm.
struct TLTBValues {
  double kc = 1, V = 0, LambdaBarZ = 0, LambdaLT = 0, Mcr = 0, Phi = 0, Chi = 0, f = 1, ChiMod = 0, McRd = 0,
         MbRd = 0, Alpha = 0, BetaW = 1, Wy = 0;
  TBuckCurve Curve{};
};

TLTBValues LTBValues(TStlSection& S, TStlGrade Gr, double Le, double C1, bool Destab) {
  TLTBValues v;
  const TSectClass cls = S.BeamClass(Gr);
  const bool compact = cls == sePlastic || cls == seCompact;
  v.Wy = compact ? S.SMajor : cls == seSemiCompact ? S.ZMajor : 0.001;
  v.kc = 1 / std::sqrt(C1);
  v.Curve = S.BeamCurve();
  v.Alpha = BuckCurveAlpha[v.Curve];
  v.BetaW = compact ? 1.0 : S.ZMajor / static_cast<double>(S.SMajor);
  const double lambdaZ = Le * 1000 / (S.RadMinor * 10.0);
  v.LambdaBarZ = lambdaZ / S.Lambda1(Gr);
  v.V = 1 / std::pow(1 + 0.05 * std::pow(lambdaZ / (S.Depth / static_cast<double>(S.FlangeT)), 2), 0.25);
  const double fy = S.Py(Gr);
  if (Destab) {
    v.LambdaLT = 1.2 * 0.9 * v.kc * v.V * v.LambdaBarZ * std::sqrt(v.BetaW);
  } else {
    const double LeMM = Le * 1000;
    const double Iz = S.IMinor * 1e4, Iw = S.WarpConstIw * 1e12, IT = S.TorsConstIt * 1e4;
    const double pi2EIz = std::numbers::pi * std::numbers::pi * E * Iz;
    v.Mcr = C1 * pi2EIz / (LeMM * LeMM) * std::sqrt(Iw / Iz + LeMM * LeMM * G * IT / pi2EIz) / 1e6;
    v.LambdaLT = std::sqrt(fy * v.Wy / 1000 / v.Mcr);
  }
  const double l = v.LambdaLT;
  v.Phi = 0.5 * (1 + v.Alpha * (l - LambdaLT0) + Beta * l * l);
  double chi = 1 / (v.Phi + std::sqrt(v.Phi * v.Phi - Beta * l * l));
  // EN 1993-1-1 6.3.2.2(1) and 6.3.2.3: chi_LT <= 1 and <= 1/lambda^2; f <= 1;
  // the modified factor under the same two caps.
  chi = std::min(chi, 1.0);
  if (l > 0) chi = std::min(chi, 1 / (l * l));
  v.Chi = chi;
  v.f = std::min(1 - 0.5 * (1 - v.kc) * (1 - 2 * std::pow(l - 0.8, 2)), 1.0);
  double chiMod = std::min(chi / v.f, 1.0);
  if (l > 0) chiMod = std::min(chiMod, 1 / (l * l));
  v.ChiMod = chiMod;
  v.McRd = S.MomCap(Gr);
  v.MbRd = chiMod * v.McRd;
  return v;
}

}  // namespace

double TStlBeam::ClassifySection(TCtx& C, double M) {
  TStlSection& S = *C.S;
  const int fy = S.Py(C.Gr);
  std::string formula;
  double Mc = 0;
  switch (S.BeamClass(C.Gr)) {
    case sePlastic:
    case seCompact:
      ClassWord = "compact";
      Mc = C.MomentResistance();
      formula = "= f<\\>y</>.W<\\>pl,y</> = " + std::to_string(fy) + " x " + FormatPropertyValue(S.SMajor) +
                Times(C.n) + "/1000";
      break;
    case seSemiCompact:
      ClassWord = "semi-compact";
      Mc = C.MomentResistance();
      formula = "= f<\\>y</>.W<\\>el,y</> = " + std::to_string(fy) + " x " + FormatPropertyValue(S.ZMajor) +
                Times(C.n) + "/1000";
      break;
    case seSlender:
      ClassWord = "slender";
      return 1e-6;
    default:
      ClassWord = "unknown";
      ShowErrorBox("Error", S.LongName() + " classification unknown");
      Mc = 1;
  }
  if (C.CheckAll) {
    const bool ok = !(Mc < std::fabs(M));
    PrintLines.Add("");
    PrintLines.Add("Moment resistance, M<\\>c,y,Rd</> " + formula + " = " + FormatShortValue(Mc) + " kNm" +
                   Verdict(ok));
    MomCapText = FormatShortValue(Mc);
    DispLines.Add("Moment resistance = " + FormatShortValue(Mc) + " kNm" + Verdict(ok));
  }
  return Mc;
}

void TStlBeam::CheckShear(TCtx& C, double V) {
  TStlSection& S = *C.S;
  if (C.CheckAll) {
    PrintLines.Add("");
    PrintLines.Add("");
    PrintLines.Add(KeepTogether(3));
    PrintLines.Add("<h>Shear");
  }
  VcRd = C.ShearResistance();
  const bool ok = !(V > VcRd);
  if (C.CheckAll) {
    PrintLines.Add("");
    PrintLines.Add("Design shear force, V<\\>Ed</> = " + FormatCalcValue(V) + " kN");
    PrintLines.Add("");
    PrintLines.Add("Shear area, A<\\>v</> = " + S.ShearAreaXP() + " = " + FormatPropertyValue(S.ShearArea()) +
                   " mm<2>  <r>[EC3 6.2.6 (3)]");
    PrintLines.Add("");
    PrintLines.Add("Shear resistance, V<\\>pl,Rd</> = A<\\>v</>.(f<\\>y</>/" + std::string(tagRoot) +
                   "3)/<*>g<-><\\>M0</> = " + (C.n >= 2 ? std::to_string(C.n) + " x " : "") +
                   FormatPropertyValue(S.ShearArea()) + " x (" + std::to_string(S.Py(C.Gr)) + "/" + tagRoot +
                   "3)/(1.0 x 1000) = " + FormatCalcValue(VcRd) + " kN" + (ok ? " (>=" : " (<") +
                   FormatCalcValue(V) + ")" + Verdict(ok) + "  <r>[EC3 6.2.6]");
    ShearCapText = FormatShortValue(VcRd);
    DispLines.Add("");
    DispLines.Add("Shear resistance, V<\\>pl,Rd</> = " + FormatCalcValue(VcRd) + " kN" + Verdict(ok));
  }
  NoteUtil("shear", V, VcRd);
  if (!ok)
    AddFailMode(fmShear);
  else if (Flag(C, V, VcRd))
    AddFlagMode(fmShear);
  const double SR = S.ShearBuckSR();
  const double limit = ShearBuckLimit[C.Gr];
  const std::string ratio = "Shear buckling: h<\\>w</>/t<\\>w</> = " + Fixed(1, S.ShearBuckWebDepth()) + "/" +
                            Fixed(1, S.WebT) + " = " + Fixed(2, SR);
  if (SR > limit) {
    AddFailMode(fmShearBuck);
    PrintLines.Add("");
    PrintLines.Add(ratio + " > 72<*>e<-> (" + Fixed(2, limit) + "): FAIL (not checked)  <r>[EC3 6.2.6(6)]");
  } else if (C.CheckAll) {
    PrintLines.Add("");
    PrintLines.Add(ratio + " <= 72<*>e<-> (" + Fixed(2, limit) + "): check not required  <r>[EC3 6.2.6(6)]");
  }
}

std::vector<TStlBeam::TBendShearPoint> TStlBeam::BendShearPositions() {
  TBeamLoadList& L = *Loads;
  const float span = L.Span();
  std::vector<TBendShearPoint> pts;
  for (int i = 0; i <= 20; ++i)
    pts.push_back({i == 0 ? 1e-5f : i == 20 ? span - 1e-5f : static_cast<float>(i) * span / 20, 0, 0, true});
  // Either side of each load's ends: a point load's moment peaks there under
  // the full shear, and a short patch of load is a point load a grid can
  // step over.
  for (int i = 0; i < L.Count(); ++i) {
    TCustomBeamLoad* ld = L.GetLoad(i);
    for (const float at : {ld->From(), ld->Thru()})
      if (at > 2e-3f && at < span - 2e-3f) {
        pts.push_back({at - 1e-3f, 0, 0, true});
        pts.push_back({at, 0, 0, false, true});
        pts.push_back({at + 1e-3f, 0, 0, true});
      }
  }
  // Between them the interaction can peak where neither the moment nor the
  // shear does: a finer scan finds it.
  constexpr int Fine = 400;
  for (int i = 1; i < Fine; ++i) pts.push_back({static_cast<float>(span * i / Fine), 0, 0, false});
  std::sort(pts.begin(), pts.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
  return pts;
}

// The section at a load's end carries the moment there with the shear of
// either side: the larger is taken.
void TStlBeam::TakeSideShears(std::vector<TBendShearPoint>& Pts) {
  for (std::size_t i = 0; i < Pts.size(); ++i) {
    if (!Pts[i].Edge) continue;
    for (std::size_t j = i >= 3 ? i - 3 : 0; j < std::min(Pts.size(), i + 4); ++j)
      if (std::fabs(Pts[j].X - Pts[i].X) < 1.5e-3f) Pts[i].V = std::max(Pts[i].V, Pts[j].V);
  }
}

void TStlBeam::CheckBendShear(TCtx& C) {
  TBeamLoadList& L = *Loads;
  if (C.CheckAll) {
    PrintLines.Add("");
    PrintLines.Add(KeepTogether(3) + "<e>Combined bending and shear");
    PrintLines.Add("");
  }
  // Each point under the envelope of either sign: the largest shear and the
  // largest moment it can carry together.
  const TActionEnvelope& e = L.Envelope();
  std::vector<TBendShearPoint> pts = BendShearPositions();
  double vMax = 0;
  for (TBendShearPoint& p : pts) {
    p.V = Magnitude(e.ShearAt(p.X));
    p.M = Magnitude(e.MomentAt(p.X));
    vMax = std::max(vMax, p.V);
  }
  if (0.5 * VcRd >= vMax) {
    if (C.CheckAll)
      PrintLines.Add(
          "V<\\>Ed</> <= 0.5 V<\\>c,Rd</> : Check for bending/shear interaction not required  <r>[EC3 "
          "6.2.8(2)]");
    return;
  }
  TakeSideShears(pts);
  BendShearTable(C, pts, "bending and shear", true);
}

// M_Ed against M_y,V,Rd at each point where |V_Ed| > 0.5 V_pl,Rd. Where the
// shear falls to 0.5 V_pl,Rd, rho is nought and M_y,V,Rd is M_c,Rd: the
// bending check covers that point.
void TStlBeam::BendShearTable(TCtx& C, const std::vector<TBendShearPoint>& Pts, const std::string& Name,
                              bool Keep) {
  TStlSection& S = *C.S;
  std::vector<double> mv(Pts.size(), 0);
  double worst = -1, vMax = 0;
  std::size_t worstAt = Pts.size();
  for (std::size_t i = 0; i < Pts.size(); ++i) {
    const TBendShearPoint& p = Pts[i];
    if (p.V < 0.5 * VcRd) continue;
    vMax = std::max(vMax, p.V);
    // Each of the n sections carries its own share of the shear.
    float rho = 0;
    mv[i] = C.n * static_cast<double>(S.RedMomCap(C.Gr, static_cast<float>(p.V / C.n), rho));
    if (mv[i] < p.M) AddFailMode(fmBendShear);
    NoteUtil(Name, p.M, mv[i]);
    if (mv[i] > 0 && p.M / mv[i] > worst) {
      worst = p.M / mv[i];
      worstAt = i;
    }
  }
  if (Keep && worstAt < Pts.size()) {
    BendShearMvRd = mv[worstAt];
    BendShearM = Pts[worstAt].M;
  }
  if (!C.CheckAll) return;
  PrintLines.Add(
      "Check bending/shear interaction at L/20, either side of each load's ends and at the worst point "
      "between, where V<\\>Ed</> > 0.5 V<\\>c,Rd</>  <r>[EC3 6.2.8(3)]");
  PrintLines.Add("");
  PrintLines.Add("!-19,-31,-48,80");
  PrintLines.Add("From R1<!>S.F.<!>B.M.<!>Red Mom Cap");
  PrintLines.Add("!-5,-19,-31,-44,50");
  const int d = vMax <= 100 ? 2 : vMax <= 1000 ? 1 : 0;
  const double twentieth = Loads->Span() / 20.0;
  for (std::size_t i = 0; i < Pts.size(); ++i) {
    const TBendShearPoint& p = Pts[i];
    if (p.V < 0.5 * VcRd || !(p.Row || i == worstAt)) continue;
    // A point off the twentieths shows the millimetre it stands at.
    const double k = twentieth > 0 ? p.X / twentieth : 0;
    const bool grid = std::fabs(k - std::round(k)) * twentieth < 1e-4;
    PrintLines.Add("<!>" + Fixed(grid ? 2 : 3, p.X) + "<!>" + Fixed(d, p.V) + "<!>" + Fixed(d, p.M) + "<!>" +
                   Fixed(d, mv[i]) + "<!>" + Verdict(!(mv[i] < p.M)));
  }
}

void TStlBeam::CheckCantBendShear(TCtx& C, int End) {
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  const TMemberPart part = End == 1 ? TMemberPart::LHCant : TMemberPart::RHCant;
  const double M = Magnitude(L.Envelope().RootMoment(part)) / C.n;
  const double V = Magnitude(L.Envelope().RootShear(part)) / C.n;
  PrintLines.Add("");
  if (V <= 0.5 * VcRd / C.n) {
    PrintLines.Add(
        "As V<\\>Ed</> <= 0.5 V<\\>c,Rd</> check for bending/shear interaction is not required   "
        "<r>[EC3:6.2.8(2)]");
    return;
  }
  float rho = 0;
  const double MvRd = S.RedMomCap(C.Gr, static_cast<float>(V), rho);
  const bool ok = !(MvRd < M);
  if (!ok) AddFailMode(fmBendShear);
  NoteUtil("bending and shear at cantilever root", M, MvRd);
  PrintLines.Add(
      "As V<\\>Ed</> > 0.5 V<\\>c,Rd</>, check bending/shear interaction at cantilever root:  "
      "<r>[EC3:6.2.8(3)]");
  PrintLines.Add("S.F. = " + FormatShortValue(V) + " kN; B.M. = " + FormatShortValue(M) + "kNm");
  std::string red = "Reduced moment resistance, M<\\>y,V,Rd</> = ";
  if (S.IsIBeam())
    red += "(W<\\>pl,y</> - <*>r<->A<\\>w</><2>/4t<\\>w</>)f<\\>y</>/<*>g<-><\\>M0</>  <r>[EC3 Eq.6.30]";
  PrintLines.Add(red);
  PrintLines.Add("<*>r<-> = ((2V<\\>Ed</>/V<\\>pl.Rd</>) - 1)<2> = " + FormatPropertyValue(rho));
  PrintLines.Add("Reduced moment resistance, M<\\>y,V,Rd</> = " + FormatShortValue(MvRd) + " kNm" +
                 Verdict(ok));
}

void TStlBeam::CheckBending(TCtx& C) {
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  const TValPos maxBM = L.SpanMaxBM();
  // Which flange each point compresses: the top where the span sags, the
  // bottom where it hogs, each over its own restraint.
  const float span = L.Span();
  constexpr int N = 200;
  std::vector<float> xs;
  for (int i = 0; i <= N; ++i) xs.push_back(span * static_cast<float>(i) / N);
  for (int i = 0; i < L.Count(); ++i)
    for (const float at : {L.GetLoad(i)->From(), L.GetLoad(i)->Thru()})
      if (at > 0 && at < span) xs.push_back(at);
  std::vector<double> mx, mn;
  SpanMomentRange(L, xs, mx, mn);
  const double sag = *std::max_element(mx.begin(), mx.end());
  const double hog = -*std::min_element(mn.begin(), mn.end());
  // The larger moment of either sign anywhere on the span: a lift on it
  // beside a loaded cantilever can hog it more than anything sags it.
  const double M = std::max({static_cast<double>(std::fabs(maxBM.LdValue)), sag, hog});
  if (C.CheckAll) {
    PrintLines.Add("");
    PrintLines.Add("");
    PrintLines.Add("<h>Bending");
    PrintLines.Add("");
    PrintLines.Add("<e>Moment resistance");
    AddToBoth("");
    std::string where;
    if (hog > sag) {
      const auto at = std::min_element(mn.begin(), mn.end()) - mn.begin();
      where = " (hogging at " + Fixed(2, xs[static_cast<std::size_t>(at)]) + " m from R1)";
    }
    AddToBoth("Design moment, M<\\>Ed</> = " + FormatShortValue(M) + " kNm" + where);
  }
  McRd = ClassifySection(C, M);
  NoteUtil("bending", M, McRd);
  if (McRd < M)
    AddFailMode(fmBending);
  else if (Flag(C, M, McRd))
    AddFlagMode(fmBending);
  if (FullyRestrained && !(hog > 0)) {
    PrintLines.Add("");
    PrintLines.Add("Beam has full lateral restraint: check for lateral-torsional buckling not required");
    return;
  }
  if (S.IsCHS()) {
    PrintLines.Add("");
    PrintLines.Add("Lateral-torsional buckling check not required for circular hollow sections");
    return;
  }
  if (S.IsSHS()) {
    PrintLines.Add("");
    PrintLines.Add("Lateral-torsional buckling check not required for square hollow sections");
    return;
  }
  const double bottom = BottomFlangeLength();
  if (S.IsRHS()) {
    const double Lc = S.LTBChkReqdm(C.Gr);
    double len = sag > 0 && !FullyRestrained ? span : 0.0;
    if (hog > 0) len = std::max(len, bottom >= 0 ? bottom : static_cast<double>(span));
    const bool needed = Lc < len;
    if (needed) AddFailMode(fmBending);
    PrintLines.Add("");
    PrintLines.Add("Hollow section limiting length, L<\\>c</> = " + FormatShortValue(Lc) + " m: " +
                   (needed ? "LTB check required (not handled by Lintora)"
                           : "check for lateral-torsional buckling not required"));
    return;
  }
  PrintLines.Add("");
  PrintLines.Add("<e>Lateral-torsional buckling check");
  if (hog > 0) {
    PrintLines.Add("");
    PrintLines.Add(!(sag > 0) ? "Top flange: not in compression on the span"
                   : FullyRestrained
                       ? "Top flange in compression where the span sags: held along the span by the full "
                         "lateral restraint given (a floor deck): no buckling check"
                       : "Top flange in compression where the span sags, over the restraints given:");
  }
  // The top flange's segments, also where nothing is in compression yet.
  if (!FullyRestrained && (sag > 0 || !(hog > 0))) {
    if (C.CheckAll) AddRestraintDescription(C);
    // The span free between its supports: a restraint never leaves a segment
    // weaker than that (a segment's end at a restraint takes no fixity of a
    // support's).
    double freeLe = 0;
    if (SegCount > 1 && Data.RestCond != srcUser) {
      const double D = S.Depth / 1000.0;
      freeLe = (EndLength(Data.RSup[1], span, D) + EndLength(Data.RSup[2], span, D)) / 2;
    }
    // Its C1 from the span's whole diagram, worked out only when a segment
    // could read weaker than it.
    double freeC1 = 1;
    bool freeC1Known = Data.C1Source != c1Auto;
    auto freeC1Of = [&]() -> double {
      if (!freeC1Known) {
        freeC1Known = true;
        std::vector<float> q;
        for (int k = 0; k <= 40; ++k) q.push_back(span * static_cast<float>(k) / 40);
        for (int i = 0; i < L.Count(); ++i)
          for (const float at : {L.GetLoad(i)->From(), L.GetLoad(i)->Thru()})
            if (at > 0 && at < span) q.push_back(at);
        std::vector<double> qx, qn;
        SpanMomentRange(L, q, qx, qn);
        freeC1 = QuarterPointC1(*std::max_element(qx.begin(), qx.end()), qx[10], qx[20], qx[30]);
      }
      return freeC1;
    };
    bool freeTaken = false;
    for (int i = 0; i < SegCount; ++i)
      freeTaken = CheckLTB(C, i, RestPos[static_cast<std::size_t>(i + 1)],
                           RestPos[static_cast<std::size_t>(i)], freeLe, freeC1Of) ||
                  freeTaken;
    if (freeTaken && C.CheckAll) {
      PrintLines.Add("");
      PrintLines.Add("f: the span free between its supports (L<\\>E</> = " + Fixed(2, freeLe) +
                     " m, C<\\>1</> = " + Fixed(2, freeC1) +
                     ") reads stronger than the segment over its own length, and is taken");
    }
    PrintLines.Add("");
    switch (Data.C1Source) {
      case c1TakeAs1:
        PrintLines.Add(std::string("C1 derivation: d: taken as 1.0 (conservative)") +
                       (C.n >= 2 ? ";  M<\\>Max</> is per section " : ""));
        break;
      case c1Auto:
        PrintLines.Add(
            "* C1 = 4M<\\>max</>/" + std::string(tagRoot) +
            "(M<\\>max</><2>+4M<\\>a</><2>+7M<\\>b</><2>+4M<\\>c</><2>) <= 2.5  [M<\\>a,b,c</> quarter pt "
            "moments]  <r>[Wong & Driver, AISC Eng. Journal, Q1 2010]");
        break;
      case c1User:
        PrintLines.Add("C1 derivation: u: User-entered value");
        break;
    }
    if (C.n > 1)
      PrintLines.Add(std::string("<n></>#<\\>Figures in this table apply to one section of ") +
                     (C.n == 2 ? "two" : "three") + "-member beam i.e. M<\\>Max</> = M<\\>seg,max</>/" +
                     std::to_string(C.n));
  }
  if (hog > 0) CheckBottomFlange(C, mn);
}

// The bottom flange where the span hogs, over its own length: as given, or
// free between the supports where none is given (never held by default).
// Min: the span's least moment at its two-hundredths, then at the loads' ends.
void TStlBeam::CheckBottomFlange(TCtx& C, const std::vector<double>& Min) {
  const float span = Loads->Span();
  double M = 0;
  for (double m : Min) M = std::max(M, -m);
  const double given = BottomFlangeLength();
  PrintLines.Add("");
  if (given == 0) {
    AddToBoth("Bottom flange in compression where the span hogs, M<\\>Ed</> = " + FormatShortValue(M) +
              " kNm: held throughout (L<\\>E</> = 0 as given)");
    return;
  }
  // Free between the supports, the supports' own conditions taken as for the
  // top flange's single segment where they lengthen it, with the hogging
  // diagram's own C1 over the span.
  const double D = C.S->Depth / 1000.0;
  const double freeLe = std::max(static_cast<double>(span),
                                 (EndLength(Data.RSup[1], span, D) + EndLength(Data.RSup[2], span, D)) / 2);
  double freeC1 = 1;
  if (Data.C1Source == c1Auto) {
    auto at = [&](std::size_t i) { return std::max(0.0, -Min[i]); };
    freeC1 = QuarterPointC1(M, at(50), at(100), at(150));
  }
  const std::string blank = "free between the supports, no length given";
  if (given < 0) {
    BottomFlangeSegments.push_back(CheckFlangeLength(C, "Bottom flange in compression where the span hogs", 0,
                                                     span, freeLe, freeC1, M, blank));
    return;
  }
  // A length given holds the flange at least as well as none: where it lies is
  // not known, so C1 = 1.0 over it (its own diagram over the span's length),
  // or the free flange with its diagram's C1 where that reads stronger.
  double Le = given;
  double c1 = Data.C1Source == c1Auto && Le >= span - 1e-4 ? freeC1 : 1.0;
  std::string source = "as given";
  if (Le < freeLe && LTBValues(*C.S, C.Gr, freeLe, freeC1, Data.Destab).MbRd >
                         LTBValues(*C.S, C.Gr, Le, c1, Data.Destab).MbRd) {
    source = "free between the supports: stronger than " + Fixed(2, given) +
             " m given with C<\\>1</> = " + Fixed(2, c1);
    Le = freeLe;
    c1 = freeC1;
  }
  BottomFlangeSegments.push_back(
      CheckFlangeLength(C, "Bottom flange in compression where the span hogs", 0, span, Le, c1, M, source));
}

TLTBSegment TStlBeam::CheckFlangeLength(TCtx& C, const std::string& What, float x0, float x1, double Le,
                                        double C1, double M, const std::string& Source) {
  TStlSection& S = *C.S;
  const TLTBValues v = LTBValues(S, C.Gr, Le, C1, Data.Destab);
  TLTBSegment r;
  r.xStart = x0;
  r.xEnd = x1;
  r.Le = static_cast<float>(Le);
  r.Mmax = static_cast<float>(M / C.n);
  r.C1 = static_cast<float>(C1);
  r.kc = static_cast<float>(v.kc);
  r.Mcr = static_cast<float>(v.Mcr);
  r.V = static_cast<float>(v.V);
  r.LambdaZ = static_cast<float>(v.LambdaBarZ);
  r.LambdaLT = static_cast<float>(v.LambdaLT);
  r.PhiLT = static_cast<float>(v.Phi);
  r.ChiLT = static_cast<float>(v.Chi);
  r.f = static_cast<float>(v.f);
  r.ChiLTmod = static_cast<float>(v.ChiMod);
  r.McRd = static_cast<float>(v.McRd);
  r.MbRd = static_cast<float>(v.MbRd);
  const double MbRd = C.n * v.MbRd;
  const bool ok = MbRd > 0 && !(MbRd < M);
  if (!ok) AddFailMode(fmBuckling);
  NoteUtil("lateral-torsional buckling", M, MbRd);
  if (C.CheckAll)
    AddToBoth(What + ", " + Fixed(2, x0) + "-" + Fixed(2, x1) + " m: L<\\>E</> = " + Fixed(2, Le) + " m (" +
              Source + "), C<\\>1</> = " + Fixed(2, C1) + ", M<\\>Ed</> = " + FormatShortValue(M) +
              " kNm;  <$>l<-><\\>LT</> = " + Fixed(3, v.LambdaLT) +
              ", <*>c<-><\\>LT,mod</> = " + Fixed(3, v.ChiMod) +
              ": M<\\>b,Rd</> = " + (C.n >= 2 ? std::to_string(C.n) + " x " : std::string()) +
              FormatShortValue(v.MbRd) + " kNm" + Verdict(ok) + "  <r>[EC3 6.3.2.2, 6.3.2.3]");
  return r;
}

void TStlBeam::AddRestraintDescription(TCtx& C) {
  (void)C;
  auto text = [&](int End) {
    return RestraintConditionText(Data.RSup[static_cast<std::size_t>(End)], false, Data.Destab);
  };
  if (SegCount <= 1) {
    const std::string base = "Beam is laterally restrained at supports only";
    if (Data.RestCond == srcUser) {
      PrintLines.Add("");
      PrintLines.Add(base + ": User-entered effective length = " + GivenTextShown(Data.UserEffLXP));
    } else if (Data.RSup[1] == Data.RSup[2]) {
      PrintLines.Add("");
      PrintLines.Add(base);
      PrintLines.Add("");
      PrintLines.Add("<@>Support conditions R1/R2: " + text(1));
    } else {
      AddPrintPara(base);
      AddPrintPara("<@>Support conditions:");
      PrintLines.Add("<@>   R1: " + text(1));
      PrintLines.Add("<@>   R2: " + text(2));
      PrintLines.Add("");
      PrintLines.Add("Effective length (L<\\>E</>) = (" + RemoveChar(' ', EffLenText(1)) + " + " +
                     RemoveChar(' ', EffLenText(2)) + ")/2 = " + Fixed(2, SegmentEffLength(1)) + " m.");
    }
    return;
  }
  std::string at;
  for (int i = 1; i <= RestCount; ++i) {
    if (i > 1) at += i == RestCount ? " and " : ", ";
    at += Fixed(2, RestPos[static_cast<std::size_t>(i)]) + "m";
  }
  const std::string line = "Beam is laterally restrained at " + at + " from R1";
  PrintLines.Add("");
  PrintLines.Add(line);
  DispLines.Add(line);
  if (Data.RestCond == srcUser) {
    PrintLines.Add("");
    PrintLines.Add("User-entered effective length = " + GivenTextShown(Data.UserEffLXP));
    return;
  }
  if (EffLenText(1) == "1.0L" && EffLenText(2) == "1.0L") return;
  PrintLines.Add("");
  PrintLines.Add("<@>Support condition R1: " + text(1));
  PrintLines.Add("  Segment 0 - " + Fixed(2, RestPos[1]) + "m:  L<\\>E</> = (" + EffLenText(1) +
                 " + L)/2 = " + Fixed(2, SegmentEffLength(1)) + "m");
  PrintLines.Add("");
  PrintLines.Add("<@>Support condition R2: " + text(2));
  PrintLines.Add("  Segment " + Fixed(2, RestPos[static_cast<std::size_t>(SegCount - 1)]) +
                 "m - L: L <\\>E</> = (" + EffLenText(2) +
                 " + L) / 2 = " + Fixed(2, SegmentEffLength(SegCount)) + "m");
}

bool TStlBeam::CheckLTB(TCtx& C, int Seg, float xEnd, float xStart, double FreeLe,
                        const std::function<double()>& FreeC1) {
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  if (xStart == xEnd) {
    ShowInfoBox(
        "Error",
        "The same restraint position (" + Fixed(2, xStart) + ") has been entered twice - please correct",
        "Beam: " + L.Location());
    return false;
  }
  const auto seg = static_cast<std::size_t>(Seg);
  float& c1 = Data.C1Value[seg];
  if (c1 <= 0) c1 = 1;
  const double Ls = xEnd - xStart;
  // The moment peaks at a load's end, which the grid can step over.
  std::vector<float> ends;
  for (int i = 0; i < L.Count(); ++i) {
    TCustomBeamLoad* ld = L.GetLoad(i);
    for (const float at : {ld->From(), ld->Thru()})
      if (at > xStart && at < xEnd) ends.push_back(at);
  }
  const double Le = SegmentLe(Seg, xStart, xEnd, S.Depth / 1000.0);
  const char letter = Data.C1Source == c1TakeAs1 ? 'd' : Data.C1Source == c1Auto ? '*' : 'u';
  // The top flange's own diagram: the span's greatest sagging at each point
  // over every placing, per section.
  std::vector<float> xs;
  for (int k = 0; k <= 40; ++k) xs.push_back(static_cast<float>(xStart + k * Ls / 40));
  xs.insert(xs.end(), ends.begin(), ends.end());
  std::vector<double> mx, mn;
  SpanMomentRange(L, xs, mx, mn);
  double Mmax = 0;
  for (double& m : mx) {
    m = std::max(0.0, m) / C.n;
    Mmax = std::max(Mmax, m);
  }
  float c1Used = c1;
  if (Data.C1Source == c1TakeAs1)
    c1Used = 1;
  else if (Data.C1Source == c1Auto)
    c1Used = static_cast<float>(QuarterPointC1(Mmax, mx[10], mx[20], mx[30]));
  c1 = c1Used;
  double LeTaken = Le;
  float c1Taken = c1;
  TLTBValues v = LTBValues(S, C.Gr, Le, c1, Data.Destab);
  bool freeTaken = false;
  // The free span's C1 is worked out only where even the largest C1 there
  // could be would make it the stronger.
  const double mostC1 = Data.C1Source == c1Auto ? 2.5 : 1.0;
  if (FreeLe > 0 && LTBValues(S, C.Gr, FreeLe, mostC1, Data.Destab).MbRd > v.MbRd) {
    const double freeC1 = FreeC1();
    const TLTBValues free = LTBValues(S, C.Gr, FreeLe, freeC1, Data.Destab);
    if (free.MbRd > v.MbRd) {
      v = free;
      LeTaken = FreeLe;
      c1Taken = static_cast<float>(freeC1);
      freeTaken = true;
    }
  }
  TLTBSegment r;
  r.xStart = xStart;
  r.xEnd = xEnd;
  r.Le = static_cast<float>(LeTaken);
  r.Mmax = static_cast<float>(Mmax);
  r.C1 = c1Taken;
  const double kc = v.kc, V = v.V, lambdaBarZ = v.LambdaBarZ, lambdaLT = v.LambdaLT, Mcr = v.Mcr, phi = v.Phi,
               chi = v.Chi, f = v.f, chiMod = v.ChiMod, McRd1 = v.McRd, MbRd = v.MbRd;
  const double alpha = v.Alpha, betaW = v.BetaW, Wy = v.Wy;
  const TBuckCurve curve = v.Curve;
  r.kc = static_cast<float>(kc);
  r.Mcr = static_cast<float>(Mcr);
  r.V = static_cast<float>(V);
  r.LambdaZ = static_cast<float>(lambdaBarZ);
  r.LambdaLT = static_cast<float>(lambdaLT);
  r.PhiLT = static_cast<float>(phi);
  r.ChiLT = static_cast<float>(chi);
  r.f = static_cast<float>(f);
  r.ChiLTmod = static_cast<float>(chiMod);
  r.McRd = static_cast<float>(McRd1);
  r.MbRd = static_cast<float>(MbRd);
  Segments[seg] = r;
  SegMom[seg] = static_cast<float>(Mmax);
  SegMbRd[seg] = static_cast<float>(MbRd);
  const bool ok = MbRd > 0 && !(MbRd < Mmax);
  if (!ok) AddFailMode(fmBuckling);
  NoteUtil("lateral-torsional buckling", Mmax, MbRd);
  if (!C.CheckAll) return freeTaken;
  if (Seg == 0) {
    const std::string root = tagRoot;
    for (const std::string& l :
         {std::string("Design buckling resistance moment, M<\\>b,Rd</> = <*>c<-><\\>LT,mod</>.M<\\>c,Rd</>"),
          std::string(
              "<*>c<-><\\>LT,mod</> = <*>c<-><\\>LT</>/f  (but <=1/<$>l<-><\\>LT</><2> and <=1.0)  <r> "
              "[Eq.6.58]"),
          "f = 1 - 0.5(1-k<\\>c</>)[1 - 2(<$>l<-><\\>LT</> - 0.8)<2>] (but <=1.0)  <r>6.3.2.3(2)<->    "
          "k<\\>c</> = 1/" +
              root + "C<\\>1</> <r> [NA2.18]",
          "Use buckling curve " + std::string(1, BuckCurveLetter[curve]) +
              ": <*>a<-> = " + FormatPropertyValue(alpha) + "  <r>[EC3 Tables 6.3/6.4 NA 2.17]",
          "<*>c<-><\\>LT</> = 1/[<*>f<-><\\>LT</> + " + root +
              "(<*>F<-><\\>LT</><2>-<*>b<-><$>l<-><\\>LT</><2>)<'>]  <r>[EC3 (6.57)]",
          std::string("<*>F<-><\\>LT</> = 0.5[1 + <*>a<-><\\>LT</>(<$>l<-><\\>LT</> - <$>l<-><\\>LT,0</>) + "
                      "<*>b<-><$>l<-><\\>LT</><2>]"),
          std::string("<$>l<-><\\>LT,0</> = 0.4   <*>b<-> = 0.75  <r>[EC3 UK NA 2.17]")}) {
      PrintLines.Add("");
      PrintLines.Add(l);
    }
    if (Data.Destab) {
      PrintLines.Add("");
      PrintLines.Add("<$>l<-><\\>LT</> = (1/" + root + "C<\\>1</>)UVD <$>l<-><\\>z</>" + root +
                     "<*>b<-><\\>w</> <r>[SN002 3.2 (2)]");
      PrintLines.Add("");
      PrintLines.Add("V = 1/</>4<\\>" + root + "<O>1 + 0.05(<*>l<-><\\>z</>/(h/t<\\>f</>))<2><o>");
      PrintLines.Add("");
      PrintLines.Add("U = " + FormatPropertyValue(0.9) +
                     " <r>SN002 (conservative)<->   D = 1.20 (destabilising load)   <*>b<-><\\>w</> = " +
                     FloatToStrMax3DP(betaW) + (betaW == 1 ? " (compact section)" : ""));
    } else {
      PrintLines.Add("");
      PrintLines.Add("<$>l<-><\\>LT</> = " + root + "(f<\\>y</>.W<\\>pl,y</>/M<\\>cr</>)");
      PrintLines.Add("");
      PrintLines.Add("M<\\>cr</> = C<\\>1</>(<*>p<-><2>EI<\\>z</>/L<\\>e</><2>)" + root +
                     "(I<\\>w</>/I<\\>z</> + L<\\>e</><2>GI<\\>T</>/<*>p<-><2>EI<\\>z</>)  <r>[SN003: k and "
                     "k<\\>w</> taken as 1.0, conservative]");
      PrintLines.Add("");
      PrintLines.Add("W<\\>y</> = " + FormatFineValue(Wy) +
                     " cm<3>   I<\\>w</> = " + FormatPropertyValue(S.WarpConstIw) +
                     " dm<6>   I<\\>T</> = " + FormatPropertyValue(S.TorsConstIt) +
                     " cm<4>   I<\\>z</> = " + FormatPropertyValue(S.IMinor) + " cm<4>   G = 81,000N/mm<2>");
    }
    PrintLines.Add("");
    PrintLines.Add("!-14,-21,-27,-32,-40,-47,-54,-61,-68,-75,-82,-89,90,-103");
    PrintLines.Add("");
    PrintLines.Add(
        std::string{char(31), char(SegCount + 3)} + "Segment<!><\\>e</>L<!>" + (C.n >= 2 ? "</>#<\\>" : "") +
        "<\\>Max</>M<!><\\>1  </>C<!>  <\\>c</>k<!>" + (Data.Destab ? "v" : "<\\> cr </>M") +
        "<!><\\> z</><$>l<-><!> <\\> LT </><$>l<-><!><\\> LT </><*>f<-><!><\\> LT </><*>c<-><!><\\> LT, "
        "mod</><*>c<-><!><\\> c,Rd</>M<!><\\> b,Rd</>M<!> ");
    PrintLines.Add("");
  }
  PrintLines.Add(Fixed(2, xStart) + "-" + Fixed(2, xEnd) + "<!>" + Fixed(2, LeTaken) + "<!>" +
                 Fixed(1, Mmax) + " <!>" + Fixed(2, c1Taken) + (freeTaken ? 'f' : letter) + "<!>" +
                 Fixed(2, kc) + "<!>" + (Data.Destab ? Fixed(3, V) : Fixed(1, Mcr)) + "<!>" +
                 Fixed(3, lambdaBarZ) + "<!>" + Fixed(3, lambdaLT) + "<!>" + Fixed(3, phi) + "<!>" +
                 Fixed(3, chi) + "<!>" + Fixed(3, chiMod) + "<!>" + Fixed(1, McRd1) + "<!>" + Fixed(1, MbRd) +
                 "<!>" + Verdict(ok));
  return freeTaken;
}

void TStlBeam::CheckCantBending(TCtx& C, int End) {
  TBeamLoadList& L = *Loads;
  const double Lc = End == 1 ? L.LHCantLen() : L.RHCantLen();
  // The cantilever's moments of either sign over its length: hogging (its
  // bottom flange in compression) and sagging under a lift (its top flange).
  const TEnvRange over = L.Envelope().MomentOver(End == 1 ? TMemberPart::LHCant : TMemberPart::RHCant);
  const double hog = std::max(0.0, -over.Least.Value), sag = std::max(0.0, over.Greatest.Value);
  const double M = std::max(hog, sag);
  if (C.CheckAll) {
    if (L.IsCantOnly()) {
      PrintLines.Add("");
      PrintLines.Add("");
      PrintLines.Add("<h>Bending");
    } else {
      DispLines.Add("<c><h>Cantilever at R" + std::to_string(End));
      PrintLines.Add(" ");
      PrintLines.Add(KeepTogether(5) + "<c><h>Cantilever at R" + std::to_string(End));
      PrintLines.Add("<h>Bending");
    }
  }
  PrintLines.Add("");
  AddToBoth("Root moment = " + FormatShortValue(M) + " kNm");
  Data.CantR1EffLXP = UpperCase(Data.CantR1EffLXP);
  Data.CantR2EffLXP = UpperCase(Data.CantR2EffLXP);
  std::string E = ReplaceAll("L", "*" + Fixed(4, Lc), End == 1 ? Data.CantR1EffLXP : Data.CantR2EffLXP);
  if (!E.empty() && E[0] == '*') E.erase(0, 1);
  const double Leff = EvaluateLength(E, TLengthUnit::Metres, static_cast<int>(E.size()) + 10);
  // A length that cannot be read is no restraint. A cantilever takes its own
  // length whatever holds the span: a floor on the span holds neither of
  // its flanges.
  const bool unread = LastExpressionCancelled();
  if (!unread && Leff == 0) {
    PrintLines.Add("");
    PrintLines.Add("Cantilever has full lateral restraint (L<\\>E</> = 0 as given for the cantilever)");
  }
  const double Mc = ClassifySection(C, M);
  McRd = Mc;
  NoteUtil("bending at cantilever root", M, Mc);
  if (Mc < M)
    AddFailMode(fmBending);
  else if (Flag(C, M, Mc))
    AddFlagMode(fmBending);
  if (unread) {
    AddFailMode(fmCannotHandle);
    AddToBoth("Cantilever effective length \"" +
              GivenTextShown(End == 1 ? Data.CantR1EffLXP : Data.CantR2EffLXP) +
              "\" cannot be read: buckling resistance not checked" + Verdict(false));
  } else if (Leff != 0) {
    CheckCantBuckling(C, End, hog, sag, Leff);
  }
}

// The cantilever's buckling resistance from its effective length by the same
// chi_LT route as the span, with C1 = 1.0 (conservative). A length that cannot
// be used leaves the check unmade, which fails the design.
void TStlBeam::CheckCantBuckling(TCtx& C, int End, double Hog, double Sag, double Leff) {
  TStlSection& S = *C.S;
  const double M = std::max(Hog, Sag);
  PrintLines.Add("");
  std::string flanges;
  if (Hog > 0) flanges = "bottom flange (hogging, " + FormatShortValue(Hog) + " kNm)";
  if (Sag > 0)
    flanges += (flanges.empty() ? "" : " and ") + std::string("top flange (sagging, ") +
               FormatShortValue(Sag) + " kNm)";
  PrintLines.Add("Cantilever in compression: " + flanges + ", each over the cantilever's own L<\\>E</> = " +
                 GivenTextShown(End == 1 ? Data.CantR1EffLXP : Data.CantR2EffLXP) + " as given");
  if (S.IsCHS() || S.IsSHS()) {
    PrintLines.Add("Lateral-torsional buckling check not required for " +
                   std::string(S.IsCHS() ? "circular" : "square") + " hollow sections");
    return;
  }
  if (!(Leff > 0) || !std::isfinite(Leff)) {
    AddFailMode(fmBuckling);
    AddToBoth("Cantilever effective length cannot be evaluated: buckling resistance not checked" +
              Verdict(false));
    return;
  }
  if (S.IsRHS()) {
    const double Lc = S.LTBChkReqdm(C.Gr);
    const bool needed = Lc < Leff;
    if (needed) AddFailMode(fmBuckling);
    AddToBoth("Hollow section limiting length, L<\\>c</> = " + FormatShortValue(Lc) + " m: " +
              (needed ? "LTB check required (not handled by Lintora)" + Verdict(false)
                      : std::string("check for lateral-torsional buckling not required")));
    return;
  }
  const TLTBValues v = LTBValues(S, C.Gr, Leff, 1.0, Data.Destab);
  const double MbRd = C.n * v.MbRd;
  const bool ok = MbRd > 0 && !(MbRd < M);
  if (!ok) AddFailMode(fmBuckling);
  NoteUtil("lateral-torsional buckling at cantilever root", M, MbRd);
  TLTBSegment r;
  r.Le = static_cast<float>(Leff);
  r.Mmax = static_cast<float>(M / C.n);
  r.Mcr = static_cast<float>(v.Mcr);
  r.LambdaLT = static_cast<float>(v.LambdaLT);
  r.ChiLTmod = static_cast<float>(v.ChiMod);
  r.McRd = static_cast<float>(v.McRd);
  r.MbRd = static_cast<float>(v.MbRd);
  CantileverSegments[static_cast<std::size_t>(End)].push_back(r);
  if (!C.CheckAll) return;
  PrintLines.Add("<e>Lateral-torsional buckling check");
  PrintLines.Add("");
  PrintLines.Add("Cantilever effective length, L<\\>E</> = " + Fixed(2, Leff) +
                 " m;  C<\\>1</> taken as 1.0 (conservative);  buckling curve " +
                 std::string(1, BuckCurveLetter[v.Curve]) +
                 ": <*>a<-><\\>LT</> = " + FormatPropertyValue(v.Alpha));
  PrintLines.Add("<$>l<-><\\>LT</> = " + Fixed(3, v.LambdaLT) + "  <*>F<-><\\>LT</> = " + Fixed(3, v.Phi) +
                 "  <*>c<-><\\>LT</> = " + Fixed(3, v.Chi) +
                 "  <*>c<-><\\>LT,mod</> = " + Fixed(3, v.ChiMod) + "  <r>[EC3 6.3.2.2, 6.3.2.3]");
  AddToBoth("Buckling resistance, M<\\>b,Rd</> = <*>c<-><\\>LT,mod</>.M<\\>c,Rd</> = " +
            (C.n >= 2 ? std::to_string(C.n) + " x " : std::string()) + Fixed(3, v.ChiMod) + " x " +
            FormatShortValue(v.McRd) + " = " + FormatShortValue(MbRd) + " kNm" + Verdict(ok));
}

// The rules the beam needs that the sheet does not work out, said on the sheet
// so that the engineer knows to check them.
void TStlBeam::AddRulesNotChecked(TCtx& C) {
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  std::vector<std::string> lines;
  bool pointLoad = false;
  for (int i = 0; i < L.Count(); ++i) pointLoad = pointLoad || L.GetLoadTypCh(i) == 'P';
  if (pointLoad)
    lines.push_back(
        "Resistance of the web to point loads in the span (not checked by Lintora)  <r>[EC3-1-5 6]");
  lines.push_back(
      "Torsion from loads off the shear centre (not checked by Lintora): loads are taken through the shear "
      "centre  <r>[EC3 6.2.7]");
  const bool open = !S.IsHollow();
  if (open && !FullyRestrained)
    lines.push_back(
        "Restraints are taken to hold the compression flange and to be strong and stiff enough (not checked "
        "by Lintora)");
  // Every support that lifts, whatever lifts it.
  if (L.Span() > 0)
    for (int n : {1, 2})
      if (const float r = L.LeastDesignReaction(n); r < 0)
        lines.push_back("R" + std::to_string(n) + " lifts: its least design reaction is " + Fixed(2, r) +
                        " kN, to be held down (not checked by Lintora)  <r>[EN 1990 Table NA.A1.2(B)]");
  lines.push_back("Vibration (not checked by Lintora)  <r>[EC3 7.2.3]");
  PrintLines.Add("");
  PrintLines.Add(KeepTogether(static_cast<int>(lines.size()) + 1) + "<e>Not checked");
  for (const std::string& l : lines) {
    PrintLines.Add("");
    PrintLines.Add(l);
  }
}

double TStlBeam::BottomFlangeLength() const {
  const std::string t = Trim(Data.LTBLengthBottomXP);
  if (t.empty()) return -1;
  double v = 0;
  if (!TryEvaluateLength(t, TLengthUnit::Metres, v)) return std::nan("");
  if (!std::isfinite(v) || v < 0 || v > MaxMemberLengthM) return std::nan("");
  return v;
}

// A segment's effective length as the top flange's check takes it, m: a
// length the user gave is the length the check uses.
double TStlBeam::SegmentLe(int Seg, float xStart, float xEnd, double D) {
  if (Data.RestCond == srcUser) return SegmentEffLength(Seg + 1);
  int c1, c2;
  SegmentEndCodes(Seg, SegCount, Data.RSup, c1, c2);
  const double Ls = xEnd - xStart;
  const float span = Loads->Span();
  if (xStart == 0 && xEnd == span) return (EndLength(c1, Ls, D) + EndLength(c2, Ls, D)) / 2;
  if (xStart == 0) return (EndLength(c1, Ls, D) + Ls) / 2;
  if (xEnd == span) return (Ls + EndLength(c2, Ls, D)) / 2;
  return Ls;
}

namespace {

// The largest shear that acts with a moment of the lifted sense (the span
// hogging, a cantilever sagging): at each place where the envelope gives one,
// the shear of the combination that gives it there.
double LiftedShear(TBeamLoadList& L, const TActionEnvelope& e) {
  std::vector<TEquation> eqs{eq610};
  if (ProjectEquation() == eq610a) eqs = {eq610a, eq610b};
  double most = 0;
  for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::Span, TMemberPart::RHCant}) {
    if (!e.Has(p)) continue;
    const bool sags = p != TMemberPart::Span;
    const double a = e.Start(p), b = e.End(p);
    constexpr double Inside = 1e-5;
    std::vector<double> xs{a + Inside, b - Inside};
    constexpr int N = 200;
    for (int i = 1; i < N; ++i) xs.push_back(a + (b - a) * i / N);
    // Either side of each load's ends, where a point load's shear steps.
    for (int i = 0; i < L.Count(); ++i)
      for (const double at :
           {static_cast<double>(L.GetLoad(i)->From()), static_cast<double>(L.GetLoad(i)->Thru())})
        for (const double x : {at - 1e-4, at + 1e-4})
          if (x > a + Inside && x < b - Inside) xs.push_back(x);
    for (const double x : xs)
      for (const TEquation eq : eqs) {
        const TEnvRange m = e.MomentAt(x, eq);
        if (sags ? !(m.Greatest.Value > 0) : !(m.Least.Value < 0)) continue;
        most = std::max(most, std::fabs(e.ShearWithMoment(x, sags, eq)));
      }
  }
  return most;
}

}  // namespace

// Wherever the envelope gives actions of the lifted sense (the span hogging, a
// cantilever sagging, the span deflected upward by the variable loads), those
// actions, each on its magnitude; the flanges they compress are checked with
// the bending. Whether a load is typed negative decides nothing.
void TStlBeam::CheckUplift(TCtx& C) {
  TBeamLoadList& L = *Loads;
  const TActionEnvelope& e = L.Envelope();
  const float span = L.Span();
  const double hog = span > 0 ? std::max(0.0, -e.MomentOver(TMemberPart::Span).Least.Value) : 0.0;
  double cant = 0;
  bool tipRises = false;
  for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::RHCant})
    if (e.Has(p)) {
      cant = std::max(cant, e.MomentOver(p).Greatest.Value);
      const TEnvDeflection tip = e.TipDeflection(p);
      tipRises = tipRises || tip.Up() < 0 || tip.VariableUp < 0;
    }
  const double EI = CBV.EI;  // kNm2
  const double liftDef = span > 0 && EI > 0 ? std::fabs(e.SpanDeflection().VariableUp) * 1000 / EI : 0.0;
  const bool bends = hog > 0 || cant > 0;
  if (!bends && !(liftDef > 0) && !tipRises) return;
  Lifts = true;
  UpliftM = hog >= cant ? -hog : cant;
  // The moment and shear of that sense never exceed the design actions of
  // either sign the bending and shear checks take, so a quiet pass (a
  // selection's candidate) needs no search for the shear.
  UpliftV = bends && C.CheckAll ? LiftedShear(L, e) : 0.0;
  if (C.CheckAll) {
    PrintLines.Add("");
    PrintLines.Add("");
    PrintLines.Add(KeepTogether(5) + "<h>Uplift");
    PrintLines.Add("");
    PrintLines.Add(
        "Uplift combination: loads that lift at <*>g<-><\\>G,sup</>/<*>g<-><\\>Q</>, permanent loads that "
        "hold "
        "down at <*>g<-><\\>G,inf</> = 1.0, other variable loads at 0  <r>[EN 1990 Table NA.A1.2(B)]");
    DispLines.Add("");
    DispLines.Add("<h>Uplift");
  }
  if (bends) {
    const double M = std::fabs(UpliftM), V = UpliftV;
    const double Mc = C.MomentResistance();
    const double Vc = C.ShearResistance();
    const bool mOk = !(Mc < M);
    if (!mOk)
      AddFailMode(fmBending);
    else if (Flag(C, M, Mc))
      AddFlagMode(fmBending);
    NoteUtil("bending under uplift", M, Mc);
    // The shear that acts with the lifted moment is never more than the design
    // shear of either sign, which the shear check takes: it is stated, not
    // checked again (it need not grow as the lift grows).
    if (C.CheckAll) {
      const bool hogs = span > 0 && UpliftM < 0;
      PrintLines.Add("");
      AddToBoth("Moment under uplift, M<\\>Ed</> = " + FormatShortValue(M) + " kNm" +
                (hogs ? " (hogging: bottom flange in compression)" : "") + (mOk ? " <= " : " > ") +
                "M<\\>c,y,Rd</> = " + FormatShortValue(Mc) + " kNm" + Verdict(mOk) + "  <r>[EC3 6.2.5]");
      PrintLines.Add("");
      AddToBoth("Shear under uplift, V<\\>Ed</> = " + FormatCalcValue(V) +
                " kN: within the design shear of either sign, checked above  <r>[EC3 6.2.6]");
      PrintLines.Add("");
      PrintLines.Add(V > 0.5 * Vc
                         ? "Uplift: bending with shear is checked with the span's and each cantilever's "
                           "on the actions of either sign  <r>[EC3 6.2.8(3)]"
                         : "Uplift: V<\\>Ed</> <= 0.5 V<\\>c,Rd</> : check for bending/shear "
                           "interaction not required  <r>[EC3 6.2.8(2)]");
    }
  }
  // A cantilever's upward deflection is left to the engineer; its buckling
  // is its own bending check's.
  if ((cant > 0 || tipRises) && C.CheckAll) {
    PrintLines.Add("");
    PrintLines.Add("Cantilever under uplift: its upward deflection (not checked by Lintora)");
  }
  // The span's upward deflection under the variable loads that lift, at
  // their characteristic values, against the span's limit.
  if (span > 0) {
    const double def = liftDef;
    if (!(def > 0)) return;
    UpliftDef = def;
    std::string E = DeflectionLimitExpression(Data.SpanMaxDefXP, span);
    double limit = 0;
    if (!TryEvaluateLength(E, TLengthUnit::Millimetres, limit)) return;  // refused by the span's own check
    const bool ok = !(limit < def);
    if (!ok)
      AddFailMode(fmDeflection);
    else if (limit != 0 && Data.FlagIf > 0 && def * 100 / limit > Data.FlagIf)
      AddFlagMode(fmDeflection);
    if (C.CheckAll) {
      const double ratio = def > 0 ? span * 1000.0 / def : 0;
      PrintLines.Add("");
      AddToBoth("Upward deflection under the variable loads that lift = " + Fixed(1, def) + " mm" +
                (ratio > 0 && ratio < 10000 ? "  (L/" + Fixed(0, ratio) + ")" : std::string()) +
                (ok ? " <= " : " > ") + Fixed(1, limit) + " mm (" + GivenTextShown(Data.SpanMaxDefXP) + ")" +
                Verdict(ok));
    }
  }
}
