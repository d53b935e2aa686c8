// Classification, shear, bending and lateral-torsional buckling of the steel
// beam (EN 1993-1-1 6.2.5, 6.2.6, 6.2.8 and 6.3.2 with the UK National Annex).

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/beam_load.h"
#include "loads/load_list_uplift.h"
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

// The larger magnitude of the combinations in force at x, span loads only.
double SpanMomentAt(TBeamLoadList& L, float x) {
  if (ProjectInfo.UseEq == ueq610) return std::fabs(L.BMat(x, loSpanOnly, AllLoadDurs, eq610));
  return std::max(std::fabs(L.BMat(x, loSpanOnly, AllLoadDurs, eq610a)),
                  std::fabs(L.BMat(x, loSpanOnly, AllLoadDurs, eq610b)));
}

// Beside a cantilever the span's moment at x is the worst of the imposed
// loads' placings and of the hogging arrangement, of either sign; its shear
// the worst placing under 6.10.
double SpanMomentEnvelopeAt(TBeamLoadList& L, float x) {
  double m = SpanMomentAt(L, x);
  const std::vector<TEquation> eqs =
      ProjectInfo.UseEq == ueq610 ? std::vector<TEquation>{eq610} : std::vector<TEquation>{eq610a, eq610b};
  for (TEquation e : eqs) {
    m = std::max(m, static_cast<double>(std::fabs(L.HoggingSpanBMat(x, AllLoadDurs, e))));
    for (TLiveOn ll : {loMax, loCantOnly, loAll})
      m = std::max(m, static_cast<double>(std::fabs(L.BMat(x, ll, AllLoadDurs, e))));
  }
  return m;
}

// The shear takes the worst of every placing of the parts' imposed loads
// whatever placing is asked.
double SpanShearEnvelopeAt(TBeamLoadList& L, float x) { return std::fabs(L.SFat(x, loMax, eq610)); }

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
      Mc = C.n * static_cast<double>(S.MomCap(C.Gr));
      formula = "= f<\\>y</>.W<\\>pl,y</> = " + std::to_string(fy) + " x " + FormatPropertyValue(S.SMajor) +
                Times(C.n) + "/1000";
      break;
    case seSemiCompact:
      ClassWord = "semi-compact";
      Mc = C.n * static_cast<double>(S.MomCap(C.Gr));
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
    PrintLines->Add("");
    PrintLines->Add("Moment resistance, M<\\>c,y,Rd</> " + formula + " = " + FormatShortValue(Mc) + " kNm" +
                    Verdict(ok));
    MomCapText = FormatShortValue(Mc);
    DispLines->Add("Moment resistance = " + FormatShortValue(Mc) + " kNm" + Verdict(ok));
  }
  return Mc;
}

void TStlBeam::CheckShear(TCtx& C, double V) {
  TStlSection& S = *C.S;
  if (C.CheckAll) {
    PrintLines->Add("");
    PrintLines->Add("");
    PrintLines->Add(KeepTogether(3));
    PrintLines->Add("<h>Shear");
  }
  VcRd = C.n * static_cast<double>(S.ShearCap(C.Gr));
  const bool ok = !(V > VcRd);
  if (C.CheckAll) {
    PrintLines->Add("");
    PrintLines->Add("Design shear force, V<\\>Ed</> = " + FormatCalcValue(V) + " kN");
    PrintLines->Add("");
    PrintLines->Add("Shear area, A<\\>v</> = " + S.ShearAreaXP() + " = " +
                    FormatPropertyValue(S.ShearArea()) + " mm<2>  <r>[EC3 6.2.6 (3)]");
    PrintLines->Add("");
    PrintLines->Add("Shear resistance, V<\\>pl,Rd</> = A<\\>v</>.(f<\\>y</>/" + std::string(tagRoot) +
                    "3)/<*>g<-><\\>M0</> = " + (C.n >= 2 ? std::to_string(C.n) + " x " : "") +
                    FormatPropertyValue(S.ShearArea()) + " x (" + std::to_string(S.Py(C.Gr)) + "/" + tagRoot +
                    "3)/(1.0 x 1000) = " + FormatCalcValue(VcRd) + " kN" + (ok ? " (>=" : " (<") +
                    FormatCalcValue(V) + ")" + Verdict(ok) + "  <r>[EC3 6.2.6]");
    ShearCapText = FormatShortValue(VcRd);
    DispLines->Add("");
    DispLines->Add("Shear resistance, V<\\>pl,Rd</> = " + FormatCalcValue(VcRd) + " kN" + Verdict(ok));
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
    PrintLines->Add("");
    PrintLines->Add(ratio + " > 72<*>e<-> (" + Fixed(2, limit) + "): FAIL (not checked)  <r>[EC3 6.2.6(6)]");
  } else if (C.CheckAll) {
    PrintLines->Add("");
    PrintLines->Add(ratio + " <= 72<*>e<-> (" + Fixed(2, limit) + "): check not required  <r>[EC3 6.2.6(6)]");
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
  const double VEd = L.SpanMaxSF(loMax).LdValue;
  if (C.CheckAll) {
    PrintLines->Add("");
    PrintLines->Add(KeepTogether(3) + "<e>Combined bending and shear");
    PrintLines->Add("");
  }
  // Beside a cantilever each point takes its worst placing of the imposed
  // loads, the span's hogging at the supports included.
  const bool cants = !L.IsBeamNoCants();
  std::vector<TBendShearPoint> pts;
  double vMax = std::fabs(VEd);
  if (cants) {
    pts = BendShearPositions();
    for (TBendShearPoint& p : pts) {
      p.V = SpanShearEnvelopeAt(L, p.X);
      vMax = std::max(vMax, p.V);
    }
  }
  if (0.5 * VcRd >= vMax) {
    if (C.CheckAll)
      PrintLines->Add(
          "V<\\>Ed</> <= 0.5 V<\\>c,Rd</> : Check for bending/shear interaction not required  <r>[EC3 "
          "6.2.8(2)]");
    return;
  }
  if (!cants) pts = BendShearPositions();
  for (TBendShearPoint& p : pts) {
    if (cants) {
      p.M = SpanMomentEnvelopeAt(L, p.X);
    } else {
      p.V = std::fabs(L.SFat(p.X, loSpanOnly, eq610));
      p.M = SpanMomentAt(L, p.X);
    }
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
  PrintLines->Add(
      "Check bending/shear interaction at L/20, either side of each load's ends and at the worst point "
      "between, where V<\\>Ed</> > 0.5 V<\\>c,Rd</>  <r>[EC3 6.2.8(3)]");
  PrintLines->Add("");
  PrintLines->Add("!-19,-31,-48,80");
  PrintLines->Add("From R1<!>S.F.<!>B.M.<!>Red Mom Cap");
  PrintLines->Add("!-5,-19,-31,-44,50");
  const int d = vMax <= 100 ? 2 : vMax <= 1000 ? 1 : 0;
  const double twentieth = Loads->Span() / 20.0;
  for (std::size_t i = 0; i < Pts.size(); ++i) {
    const TBendShearPoint& p = Pts[i];
    if (p.V < 0.5 * VcRd || !(p.Row || i == worstAt)) continue;
    // A point off the twentieths shows the millimetre it stands at.
    const double k = twentieth > 0 ? p.X / twentieth : 0;
    const bool grid = std::fabs(k - std::round(k)) * twentieth < 1e-4;
    PrintLines->Add("<!>" + Fixed(grid ? 2 : 3, p.X) + "<!>" + Fixed(d, p.V) + "<!>" + Fixed(d, p.M) + "<!>" +
                    Fixed(d, mv[i]) + "<!>" + Verdict(!(mv[i] < p.M)));
  }
}

void TStlBeam::CheckCantBendShear(TCtx& C, int End) {
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  const double M = std::fabs((End == 1 ? L.LHCantMaxBM() : L.RHCantMaxBM()).LdValue) / C.n;
  const double V = std::fabs((End == 1 ? L.LHCantMaxSF() : L.RHCantMaxSF()).LdValue) / C.n;
  PrintLines->Add("");
  if (V <= 0.5 * VcRd / C.n) {
    PrintLines->Add(
        "As V<\\>Ed</> <= 0.5 V<\\>c,Rd</> check for bending/shear interaction is not required   "
        "<r>[EC3:6.2.8(2)]");
    return;
  }
  float rho = 0;
  const double MvRd = S.RedMomCap(C.Gr, static_cast<float>(V), rho);
  const bool ok = !(MvRd < M);
  if (!ok) AddFailMode(fmBendShear);
  NoteUtil("bending and shear at cantilever root", M, MvRd);
  PrintLines->Add(
      "As V<\\>Ed</> > 0.5 V<\\>c,Rd</>, check bending/shear interaction at cantilever root:  "
      "<r>[EC3:6.2.8(3)]");
  PrintLines->Add("S.F. = " + FormatShortValue(V) + " kN; B.M. = " + FormatShortValue(M) + "kNm");
  std::string red = "Reduced moment resistance, M<\\>y,V,Rd</> = ";
  if (S.IsIBeam())
    red += "(W<\\>pl,y</> - <*>r<->A<\\>w</><2>/4t<\\>w</>)f<\\>y</>/<*>g<-><\\>M0</>  <r>[EC3 Eq.6.30]";
  PrintLines->Add(red);
  PrintLines->Add("<*>r<-> = ((2V<\\>Ed</>/V<\\>pl.Rd</>) - 1)<2> = " + FormatPropertyValue(rho));
  PrintLines->Add("Reduced moment resistance, M<\\>y,V,Rd</> = " + FormatShortValue(MvRd) + " kNm" +
                  Verdict(ok));
}

void TStlBeam::CheckBending(TCtx& C) {
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  const TValPos maxBM = L.SpanMaxBM();
  const double M = std::fabs(maxBM.LdValue);
  if (C.CheckAll) {
    PrintLines->Add("");
    PrintLines->Add("");
    PrintLines->Add("<h>Bending");
    PrintLines->Add("");
    PrintLines->Add("<e>Moment resistance");
    AddToBoth("");
    AddToBoth("Design moment, M<\\>Ed</> = " + FormatShortValue(M) + " kNm");
    if (L.TakesCantileverLift())
      PrintLines->Add(
          "A variable load lifting a cantilever is taken at <*>g<-><\\>Q</> where it adds: to the span's "
          "sagging, "
          "shear and deflection and to the other support's reaction  <r>[EN 1990 Table NA.A1.2(B)]");
    if (VariableLoadLiftsTheSpan(L))
      PrintLines->Add(
          std::string("A variable load lifting the span is taken at <*>g<-><\\>Q</> where it adds: "
                      "to the span's shear") +
          (L.LHCantLen() > 0 || L.RHCantLen() > 0
               ? " and, beside a cantilever, to its hogging and to each tip's deflection"
               : "") +
          "  <r>[EN 1990 Table NA.A1.2(B)]");
  }
  McRd = ClassifySection(C, M);
  NoteUtil("bending", M, McRd);
  if (McRd < M)
    AddFailMode(fmBending);
  else if (Flag(C, M, McRd))
    AddFlagMode(fmBending);
  if (FullyRestrained) {
    PrintLines->Add("");
    PrintLines->Add("Beam has full lateral restraint: check for lateral-torsional buckling not required");
    return;
  }
  if (S.IsCHS()) {
    PrintLines->Add("");
    PrintLines->Add("Lateral-torsional buckling check not required for circular hollow sections");
    return;
  }
  if (S.IsSHS()) {
    PrintLines->Add("");
    PrintLines->Add("Lateral-torsional buckling check not required for square hollow sections");
    return;
  }
  if (S.IsRHS()) {
    const double Lc = S.LTBChkReqdm(C.Gr);
    const bool needed = Lc < L.Span();
    if (needed) AddFailMode(fmBending);
    PrintLines->Add("");
    PrintLines->Add("Hollow section limiting length, L<\\>c</> = " + FormatShortValue(Lc) + " m: " +
                    (needed ? "LTB check required (not handled by Lintora)"
                            : "check for lateral-torsional buckling not required"));
    return;
  }
  PrintLines->Add("");
  PrintLines->Add("<e>Lateral-torsional buckling check");
  if (C.CheckAll) AddRestraintDescription(C);
  for (int i = 0; i < SegCount; ++i) {
    int c1, c2;
    SegmentEndCodes(i, SegCount, Data.RSup, c1, c2);
    CheckLTB(C, i, c1, c2, maxBM.Eqn, RestPos[static_cast<std::size_t>(i + 1)],
             RestPos[static_cast<std::size_t>(i)]);
  }
  PrintLines->Add("");
  switch (Data.C1Source) {
    case c1TakeAs1:
      PrintLines->Add(std::string("C1 derivation: d: taken as 1.0 (conservative)") +
                      (C.n >= 2 ? ";  M<\\>Max</> is per section " : ""));
      break;
    case c1Auto:
      PrintLines->Add(
          "* C1 = 4M<\\>max</>/" + std::string(tagRoot) +
          "(M<\\>max</><2>+4M<\\>a</><2>+7M<\\>b</><2>+4M<\\>c</><2>) <= 2.5  [M<\\>a,b,c</> quarter pt "
          "moments]  <r>[Wong & Driver, AISC Eng. Journal, Q1 2010]");
      break;
    case c1User:
      PrintLines->Add("C1 derivation: u: User-entered value");
      break;
  }
  if (C.n > 1)
    PrintLines->Add(std::string("<n></>#<\\>Figures in this table apply to one section of ") +
                    (C.n == 2 ? "two" : "three") + "-member beam i.e. M<\\>Max</> = M<\\>seg,max</>/" +
                    std::to_string(C.n));
}

void TStlBeam::AddRestraintDescription(TCtx& C) {
  (void)C;
  auto text = [&](int End) {
    return RestraintConditionText(Data.RSup[static_cast<std::size_t>(End)], false, Data.Destab);
  };
  if (SegCount <= 1) {
    const std::string base = "Beam is laterally restrained at supports only";
    if (Data.RestCond == srcUser) {
      PrintLines->Add("");
      PrintLines->Add(base + ": User-entered effective length = " + Data.UserEffLXP);
    } else if (Data.RSup[1] == Data.RSup[2]) {
      PrintLines->Add("");
      PrintLines->Add(base);
      PrintLines->Add("");
      PrintLines->Add("<@>Support conditions R1/R2: " + text(1));
    } else {
      AddPrintPara(base);
      AddPrintPara("<@>Support conditions:");
      PrintLines->Add("<@>   R1: " + text(1));
      PrintLines->Add("<@>   R2: " + text(2));
      PrintLines->Add("");
      PrintLines->Add("Effective length (L<\\>E</>) = (" + RemoveChar(' ', EffLenText(1)) + " + " +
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
  PrintLines->Add("");
  PrintLines->Add(line);
  DispLines->Add(line);
  if (Data.RestCond == srcUser) {
    PrintLines->Add("");
    PrintLines->Add("User-entered effective length = " + Data.UserEffLXP);
    return;
  }
  if (EffLenText(1) == "1.0L" && EffLenText(2) == "1.0L") return;
  PrintLines->Add("");
  PrintLines->Add("<@>Support condition R1: " + text(1));
  PrintLines->Add("  Segment 0 - " + Fixed(2, RestPos[1]) + "m:  L<\\>E</> = (" + EffLenText(1) +
                  " + L)/2 = " + Fixed(2, SegmentEffLength(1)) + "m");
  PrintLines->Add("");
  PrintLines->Add("<@>Support condition R2: " + text(2));
  PrintLines->Add("  Segment " + Fixed(2, RestPos[static_cast<std::size_t>(SegCount - 1)]) +
                  "m - L: L <\\>E</> = (" + EffLenText(2) +
                  " + L) / 2 = " + Fixed(2, SegmentEffLength(SegCount)) + "m");
}

void TStlBeam::CheckLTB(TCtx& C, int Seg, int Code1, int Code2, TEquation Eq, float xEnd, float xStart) {
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  if (xStart == xEnd) {
    ShowInfoBox(
        "Error",
        "The same restraint position (" + Fixed(2, xStart) + ") has been entered twice - please correct",
        "Beam: " + L.Location());
    return;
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
  const double D = S.Depth / 1000.0;
  const double Le1 = EndLength(Code1, Ls, D), Le2 = EndLength(Code2, Ls, D);
  const float span = L.Span();
  double Le = Ls;
  if (xStart == 0 && xEnd == span)
    Le = (Le1 + Le2) / 2;
  else if (xStart == 0)
    Le = (Le1 + Ls) / 2;
  else if (xEnd == span)
    Le = (Ls + Le2) / 2;
  // A length the user gave is the length the check uses.
  if (Data.RestCond == srcUser) Le = SegmentEffLength(Seg + 1);
  const char letter = Data.C1Source == c1TakeAs1 ? 'd' : Data.C1Source == c1Auto ? '*' : 'u';
  // Each combination in force has its own diagram in the segment, which the
  // span's largest moment need not govern: the one nearest its resistance is
  // the segment's.
  std::vector<TEquation> eqs{Eq};
  if (ProjectInfo.UseEq != ueq610)
    for (TEquation e : {eq610a, eq610b})
      if (e != Eq) eqs.push_back(e);
  // Beside a cantilever the imposed loads' other placings and the hogging
  // arrangement are diagrams of their own too.
  constexpr int Hogging = -1;
  std::vector<int> placings{loSpanOnly};
  if (!L.IsBeamNoCants()) placings.insert(placings.end(), {loCantOnly, loAll, loMax, Hogging});
  auto at = [&](float x, TEquation e, int p) {
    return std::fabs(p == Hogging ? L.HoggingSpanBMat(x, AllLoadDurs, e)
                                  : L.BMat(x, static_cast<TLiveOn>(p), AllLoadDurs, e)) /
           C.n;
  };
  double Mmax = 0, worst = -1;
  float c1Used = c1;
  for (TEquation e : eqs)
    for (const int p : placings) {
      std::array<double, 41> M{};
      double mx = 0;
      for (int k = 0; k <= 40; ++k) {
        const float x = static_cast<float>(xStart + k * Ls / 40);
        M[static_cast<std::size_t>(k)] = at(x, e, p);
        mx = std::max(mx, M[static_cast<std::size_t>(k)]);
      }
      for (const float x : ends) mx = std::max(mx, static_cast<double>(at(x, e, p)));
      double c = c1;
      if (Data.C1Source == c1TakeAs1) {
        c = 1;
      } else if (Data.C1Source == c1Auto) {
        const double Ma = M[10], Mb = M[20], Mc = M[30];
        const double sum = mx * mx + 4 * Ma * Ma + 7 * Mb * Mb + 4 * Mc * Mc;
        c = sum == 0 ? 1 : 4 * mx / std::sqrt(sum);
        if (c >= 2.5) c = 2.5;
      }
      const double MbRd = LTBValues(S, C.Gr, Le, static_cast<float>(c), Data.Destab).MbRd;
      const double u = MbRd > 0 ? mx / MbRd : HUGE_VAL;
      if (u > worst) {
        worst = u;
        Mmax = mx;
        c1Used = static_cast<float>(c);
      }
    }
  c1 = c1Used;
  TLTBSegment r;
  r.xStart = xStart;
  r.xEnd = xEnd;
  r.Le = static_cast<float>(Le);
  r.Mmax = static_cast<float>(Mmax);
  r.C1 = c1;
  const TLTBValues v = LTBValues(S, C.Gr, Le, c1, Data.Destab);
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
  if (!C.CheckAll) return;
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
      PrintLines->Add("");
      PrintLines->Add(l);
    }
    if (Data.Destab) {
      PrintLines->Add("");
      PrintLines->Add("<$>l<-><\\>LT</> = (1/" + root + "C<\\>1</>)UVD <$>l<-><\\>z</>" + root +
                      "<*>b<-><\\>w</> <r>[SN002 3.2 (2)]");
      PrintLines->Add("");
      PrintLines->Add("V = 1/</>4<\\>" + root + "<O>1 + 0.05(<*>l<-><\\>z</>/(h/t<\\>f</>))<2><o>");
      PrintLines->Add("");
      PrintLines->Add("U = " + FormatPropertyValue(0.9) +
                      " <r>SN002 (conservative)<->   D = 1.20 (destabilising load)   <*>b<-><\\>w</> = " +
                      FloatToStrMax3DP(betaW) + (betaW == 1 ? " (compact section)" : ""));
    } else {
      PrintLines->Add("");
      PrintLines->Add("<$>l<-><\\>LT</> = " + root + "(f<\\>y</>.W<\\>pl,y</>/M<\\>cr</>)");
      PrintLines->Add("");
      PrintLines->Add("M<\\>cr</> = C<\\>1</>(<*>p<-><2>EI<\\>z</>/L<\\>e</><2>)" + root +
                      "(I<\\>w</>/I<\\>z</> + L<\\>e</><2>GI<\\>T</>/<*>p<-><2>EI<\\>z</>)  <r>[SN003: k and "
                      "k<\\>w</> taken as 1.0, conservative]");
      PrintLines->Add("");
      PrintLines->Add("W<\\>y</> = " + FormatFineValue(Wy) +
                      " cm<3>   I<\\>w</> = " + FormatPropertyValue(S.WarpConstIw) +
                      " dm<6>   I<\\>T</> = " + FormatPropertyValue(S.TorsConstIt) +
                      " cm<4>   I<\\>z</> = " + FormatPropertyValue(S.IMinor) + " cm<4>   G = 81,000N/mm<2>");
    }
    PrintLines->Add("");
    PrintLines->Add("!-14,-21,-27,-32,-40,-47,-54,-61,-68,-75,-82,-89,90,-103");
    PrintLines->Add("");
    PrintLines->Add(
        std::string{char(31), char(SegCount + 3)} + "Segment<!><\\>e</>L<!>" + (C.n >= 2 ? "</>#<\\>" : "") +
        "<\\>Max</>M<!><\\>1  </>C<!>  <\\>c</>k<!>" + (Data.Destab ? "v" : "<\\> cr </>M") +
        "<!><\\> z</><$>l<-><!> <\\> LT </><$>l<-><!><\\> LT </><*>f<-><!><\\> LT </><*>c<-><!><\\> LT, "
        "mod</><*>c<-><!><\\> c,Rd</>M<!><\\> b,Rd</>M<!> ");
    PrintLines->Add("");
  }
  PrintLines->Add(Fixed(2, xStart) + "-" + Fixed(2, xEnd) + "<!>" + Fixed(2, Le) + "<!>" + Fixed(1, Mmax) +
                  " <!>" + Fixed(2, c1) + letter + "<!>" + Fixed(2, kc) + "<!>" +
                  (Data.Destab ? Fixed(3, V) : Fixed(1, Mcr)) + "<!>" + Fixed(3, lambdaBarZ) + "<!>" +
                  Fixed(3, lambdaLT) + "<!>" + Fixed(3, phi) + "<!>" + Fixed(3, chi) + "<!>" +
                  Fixed(3, chiMod) + "<!>" + Fixed(1, McRd1) + "<!>" + Fixed(1, MbRd) + "<!>" + Verdict(ok));
}

void TStlBeam::CheckCantBending(TCtx& C, int End) {
  TBeamLoadList& L = *Loads;
  const double Lc = End == 1 ? L.LHCantLen() : L.RHCantLen();
  const double M = std::fabs((End == 1 ? L.LHCantMaxBM() : L.RHCantMaxBM()).LdValue);
  if (C.CheckAll) {
    if (L.IsCantOnly()) {
      PrintLines->Add("");
      PrintLines->Add("");
      PrintLines->Add("<h>Bending");
    } else {
      DispLines->Add("<c><h>Cantilever at R" + std::to_string(End));
      PrintLines->Add(" ");
      PrintLines->Add(KeepTogether(5) + "<c><h>Cantilever at R" + std::to_string(End));
      PrintLines->Add("<h>Bending");
    }
  }
  PrintLines->Add("");
  AddToBoth("Root moment = " + FormatShortValue(M) + " kNm");
  Data.CantR1EffLXP = UpperCase(Data.CantR1EffLXP);
  Data.CantR2EffLXP = UpperCase(Data.CantR2EffLXP);
  std::string E = ReplaceAll("L", "*" + Fixed(4, Lc), End == 1 ? Data.CantR1EffLXP : Data.CantR2EffLXP);
  if (!E.empty() && E[0] == '*') E.erase(0, 1);
  const double Leff = EvaluateLength(E, TLengthUnit::Metres, static_cast<int>(E.size()) + 10);
  // A length that cannot be read is no restraint.
  const bool unread = !FullyRestrained && LastExpressionCancelled();
  if (!unread && (FullyRestrained || Leff == 0)) {
    PrintLines->Add("");
    PrintLines->Add("Cantilever has full lateral restraint");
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
    AddToBoth("Cantilever effective length \"" + (End == 1 ? Data.CantR1EffLXP : Data.CantR2EffLXP) +
              "\" cannot be read: buckling resistance not checked" + Verdict(false));
  } else if (!FullyRestrained && Leff != 0) {
    CheckCantBuckling(C, M, Leff);
  }
}

// The cantilever's buckling resistance from its effective length by the same
// chi_LT route as the span, with C1 = 1.0 (conservative). A length that cannot
// be used leaves the check unmade, which fails the design.
void TStlBeam::CheckCantBuckling(TCtx& C, double M, double Leff) {
  TStlSection& S = *C.S;
  PrintLines->Add("");
  if (S.IsCHS() || S.IsSHS()) {
    PrintLines->Add("Lateral-torsional buckling check not required for " +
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
  if (!C.CheckAll) return;
  PrintLines->Add("<e>Lateral-torsional buckling check");
  PrintLines->Add("");
  PrintLines->Add("Cantilever effective length, L<\\>E</> = " + Fixed(2, Leff) +
                  " m;  C<\\>1</> taken as 1.0 (conservative);  buckling curve " +
                  std::string(1, BuckCurveLetter[v.Curve]) +
                  ": <*>a<-><\\>LT</> = " + FormatPropertyValue(v.Alpha));
  PrintLines->Add("<$>l<-><\\>LT</> = " + Fixed(3, v.LambdaLT) + "  <*>F<-><\\>LT</> = " + Fixed(3, v.Phi) +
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
  if (open && FullyRestrained) {
    // Full restraint is usually the floor on the top flange: a hogging moment
    // puts the bottom flange in compression, which that floor does not hold.
    bool hogging = L.IsLHCantBeam() || L.IsRHCantBeam() || L.IsCantOnly();
    const float span = L.Span();
    for (int k = 0; k <= 40 && !hogging && span > 0; ++k) {
      const float x = std::clamp(static_cast<float>(k) * span / 40, 1e-5f, span - 1e-5f);
      for (TEquation e : {eq610, eq610a, eq610b})
        if (L.BMat(x, loSpanOnly, AllLoadDurs, e) < -1e-3f) hogging = true;
    }
    // So is uplift that hogs the span, where the bottom flange has no
    // length of its own.
    if (Lifts && UpliftHog > 0 && BottomFlangeLength() < 0) hogging = true;
    if (hogging)
      lines.push_back(
          "Hogging moment: full lateral restraint is taken to hold the bottom flange in compression too "
          "(not checked by Lintora)");
  }
  if (PermanentLoadLiftsACantilever(L))
    lines.push_back(
        "A load that lifts a cantilever adds to the span's sagging, shear and deflection and to the other "
        "support's reaction: these take a permanent load's lift there at <*>g<-><\\>G,inf</> = 1.0, not at "
        "<*>g<-><\\>G,sup</> (not checked by Lintora)  <r>[EN 1990 Table NA.A1.2(B)]");
  lines.push_back("Vibration (not checked by Lintora)  <r>[EC3 7.2.3]");
  PrintLines->Add("");
  PrintLines->Add(KeepTogether(static_cast<int>(lines.size()) + 1) + "<e>Not checked");
  for (const std::string& l : lines) {
    PrintLines->Add("");
    PrintLines->Add(l);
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

// A segment's effective length as the top flange's check takes it, m.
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

// The member under the uplift combination (EN 1990 Table NA.A1.2(B)): the
// loads that lift at gamma_G,sup or gamma_Q, permanent loads that hold it
// down at gamma_G,inf = 1.0, other variable loads at 0. Its moment and shear
// are checked on their magnitudes, and the flange each sign puts in
// compression against its own restraint.
void TStlBeam::CheckUplift(TCtx& C) {
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  const float span = L.Span(), lh = L.LHCantLen(), rh = L.RHCantLen();
  std::vector<TBendShearPoint> pts;
  if (span > 0) {
    pts = BendShearPositions();
    constexpr int NC = 50;
    for (int i = 1; i <= NC && lh > 0; ++i) pts.push_back({static_cast<float>(-lh * i / NC), 0, 0, false});
    for (int i = 1; i <= NC && rh > 0; ++i)
      pts.push_back({static_cast<float>(span + rh * i / NC), 0, 0, false});
    // A cantilever's root seen from the cantilever: its own loads in full.
    if (lh > 0) pts.push_back({-1e-4f, 0, 0, false});
    if (rh > 0) pts.push_back({static_cast<float>(span + 1e-4), 0, 0, false});
  } else {
    for (int i = 0; i <= 200; ++i) pts.push_back({static_cast<float>(rh * i / 200), 0, 0, false});
    pts.front().X = 1e-4f;
  }
  std::vector<float> at;
  for (const TBendShearPoint& p : pts) at.push_back(p.X);
  const auto diag = L.UpliftDiagram(at, false);
  if (diag.empty()) return;
  Lifts = true;
  // Each point under the equation that gives it the larger magnitude, the
  // moment keeping its sign: which flange is in compression.
  std::vector<double> m(pts.size(), 0);
  for (std::size_t i = 0; i < pts.size(); ++i)
    for (const auto& eq : diag) {
      if (std::fabs(eq[i].M) > std::fabs(m[i])) m[i] = eq[i].M;
      pts[i].V = std::max(pts[i].V, static_cast<double>(std::fabs(eq[i].V)));
    }
  TakeSideShears(pts);
  auto onSpan = [&](float x) { return span > 0 && x >= 0 && x <= span; };
  double hog = 0, cant = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    pts[i].M = std::fabs(m[i]);
    if (std::fabs(m[i]) > std::fabs(UpliftM)) UpliftM = m[i];
    UpliftV = std::max(UpliftV, pts[i].V);
    if (onSpan(pts[i].X))
      hog = std::max(hog, -m[i]);
    else
      cant = std::max(cant, std::fabs(m[i]));
  }
  UpliftHog = hog;
  const double M = std::fabs(UpliftM), V = UpliftV;
  const double Mc = C.n * static_cast<double>(S.MomCap(C.Gr));
  const double Vc = C.n * static_cast<double>(S.ShearCap(C.Gr));
  if (C.CheckAll) {
    PrintLines->Add("");
    PrintLines->Add("");
    PrintLines->Add(KeepTogether(5) + "<h>Uplift");
    PrintLines->Add("");
    PrintLines->Add(
        "Uplift combination: loads that lift at <*>g<-><\\>G,sup</>/<*>g<-><\\>Q</>, permanent loads that "
        "hold "
        "down at <*>g<-><\\>G,inf</> = 1.0, other variable loads at 0  <r>[EN 1990 Table NA.A1.2(B)]");
    DispLines->Add("");
    DispLines->Add("<h>Uplift");
  }
  const bool mOk = !(Mc < M);
  if (!mOk)
    AddFailMode(fmBending);
  else if (Flag(C, M, Mc))
    AddFlagMode(fmBending);
  NoteUtil("bending under uplift", M, Mc);
  const bool vOk = !(V > Vc);
  if (!vOk)
    AddFailMode(fmShear);
  else if (Flag(C, V, Vc))
    AddFlagMode(fmShear);
  NoteUtil("shear under uplift", V, Vc);
  if (C.CheckAll) {
    const bool hogs = onSpan(0) ? hog >= M : false;
    PrintLines->Add("");
    AddToBoth("Moment under uplift, M<\\>Ed</> = " + FormatShortValue(M) + " kNm" +
              (hogs ? " (hogging: bottom flange in compression)" : "") + (mOk ? " <= " : " > ") +
              "M<\\>c,y,Rd</> = " + FormatShortValue(Mc) + " kNm" + Verdict(mOk) + "  <r>[EC3 6.2.5]");
    PrintLines->Add("");
    AddToBoth("Shear under uplift, V<\\>Ed</> = " + FormatCalcValue(V) + " kN" + (vOk ? " <= " : " > ") +
              "V<\\>pl,Rd</> = " + FormatCalcValue(Vc) + " kN" + Verdict(vOk) + "  <r>[EC3 6.2.6]");
    PrintLines->Add("");
  }
  if (V > 0.5 * Vc) {
    if (C.CheckAll) PrintLines->Add("<e>Combined bending and shear under uplift");
    std::vector<TBendShearPoint> spanPts;
    for (const TBendShearPoint& p : pts)
      if (onSpan(p.X)) spanPts.push_back(p);
    if (!spanPts.empty()) BendShearTable(C, spanPts, "bending and shear under uplift", false);
    // The cantilevers under their own uplift: every point of either one in
    // high shear, the one nearest its reduced resistance printed.
    double cv = 0, cm = 0, mv = 0;
    for (const TBendShearPoint& p : pts) {
      if (onSpan(p.X) || !(p.V > 0.5 * Vc)) continue;
      float rho = 0;
      const double r = C.n * static_cast<double>(S.RedMomCap(C.Gr, static_cast<float>(p.V / C.n), rho));
      if (cv == 0 || p.M * mv > cm * r) cv = p.V, cm = p.M, mv = r;
    }
    if (cv > 0) {
      if (!(mv > 0) || mv < cm) AddFailMode(fmBendShear);
      NoteUtil("bending and shear under uplift", cm, mv);
      if (C.CheckAll) {
        PrintLines->Add("");
        PrintLines->Add("Cantilever root under uplift: V = " + FormatShortValue(cv) + " kN; M = " +
                        FormatShortValue(cm) + " kNm; M<\\>y,V,Rd</> = " + FormatShortValue(mv) + " kNm" +
                        Verdict(mv > 0 && !(mv < cm)) + "  <r>[EC3 6.2.8(3)]");
      }
    }
  } else if (C.CheckAll) {
    PrintLines->Add(
        "Uplift: V<\\>Ed</> <= 0.5 V<\\>c,Rd</> : check for bending/shear interaction not required  <r>[EC3 "
        "6.2.8(2)]");
  }
  UpliftSegments.clear();
  // Lateral-torsional buckling under uplift, span only.
  const double bottom = BottomFlangeLength();
  auto ltb = [&](const std::string& What, float x0, float x1, double Le, double Mseg) {
    TLTBSegment r;
    r.xStart = x0;
    r.xEnd = x1;
    r.Le = static_cast<float>(Le);
    r.Mmax = static_cast<float>(Mseg / C.n);
    const TLTBValues v = LTBValues(S, C.Gr, Le, 1.0, Data.Destab);
    r.Mcr = static_cast<float>(v.Mcr);
    r.LambdaLT = static_cast<float>(v.LambdaLT);
    r.ChiLT = static_cast<float>(v.Chi);
    r.ChiLTmod = static_cast<float>(v.ChiMod);
    r.f = static_cast<float>(v.f);
    r.McRd = static_cast<float>(v.McRd);
    r.MbRd = static_cast<float>(v.MbRd);
    UpliftSegments.push_back(r);
    const double MbRd = C.n * v.MbRd;
    const bool ok = MbRd > 0 && !(MbRd < Mseg);
    if (!ok) AddFailMode(fmBuckling);
    NoteUtil("lateral-torsional buckling under uplift", Mseg, MbRd);
    if (!C.CheckAll) return;
    PrintLines->Add("");
    AddToBoth("Uplift, " + What + " " + Fixed(2, x0) + "-" + Fixed(2, x1) + " m: L<\\>E</> = " +
              Fixed(2, Le) + " m, C<\\>1</> = 1.0, M<\\>Ed</> = " + FormatShortValue(Mseg) +
              " kNm;  <$>l<-><\\>LT</> = " + Fixed(3, v.LambdaLT) +
              ", <*>c<-><\\>LT,mod</> = " + Fixed(3, v.ChiMod) +
              ": M<\\>b,Rd</> = " + (C.n >= 2 ? std::to_string(C.n) + " x " : std::string()) +
              FormatShortValue(v.MbRd) + " kNm" + Verdict(ok) + "  <r>[EC3 6.3.2.2, 6.3.2.3]");
  };
  const bool open = !S.IsHollow();
  if (span > 0 && open && !S.IsCHS() && !S.IsSHS()) {
    if (C.CheckAll) {
      PrintLines->Add("");
      PrintLines->Add("<e>Lateral-torsional buckling under uplift");
    }
    const double D = S.Depth / 1000.0;
    // The bottom flange against its own length where one is given.
    if (bottom > 0 && hog > 0) ltb("bottom flange", 0, span, bottom, hog);
    if (bottom == 0 && hog > 0 && C.CheckAll) {
      PrintLines->Add("");
      PrintLines->Add("Uplift: the bottom flange is held throughout, as given");
    }
    if (!FullyRestrained) {
      if (bottom < 0 && hog > 0 && C.CheckAll) {
        PrintLines->Add("");
        PrintLines->Add(
            "Uplift: the bottom flange in compression is taken as restrained where the top flange is, no "
            "length of its own given (not checked by Lintora)");
      }
      // Segment by segment: the sagging parts against the top flange's
      // restraint, and the hogging parts too where the bottom flange has no
      // length of its own.
      for (int s = 0; s < std::max(SegCount, 1); ++s) {
        const float x0 = SegCount > 1 ? RestPos[static_cast<std::size_t>(s)] : 0.0f;
        const float x1 = SegCount > 1 ? RestPos[static_cast<std::size_t>(s + 1)] : span;
        double sag = 0, hogSeg = 0;
        for (std::size_t i = 0; i < pts.size(); ++i)
          if (pts[i].X >= x0 - 1e-4f && pts[i].X <= x1 + 1e-4f && onSpan(pts[i].X)) {
            sag = std::max(sag, m[i]);
            hogSeg = std::max(hogSeg, -m[i]);
          }
        const double Mseg = bottom < 0 ? std::max(sag, hogSeg) : sag;
        if (Mseg > 0)
          ltb(sag >= hogSeg ? "top flange" : "bottom flange", x0, x1, SegmentLe(s, x0, x1, D), Mseg);
      }
    }
  } else if (span > 0 && S.IsRHS()) {
    const double len = bottom >= 0 ? bottom : FullyRestrained ? 0.0 : span;
    const double Lc = S.LTBChkReqdm(C.Gr);
    if (hog > 0 && Lc < len) {
      AddFailMode(fmBuckling);
      if (C.CheckAll) {
        PrintLines->Add("");
        AddToBoth("Uplift: hollow section limiting length, L<\\>c</> = " + FormatShortValue(Lc) +
                  " m: LTB check required (not handled by Lintora)" + Verdict(false));
      }
    }
  }
  // A cantilever's upward deflection is left to the engineer whatever holds
  // its flanges; its top flange's buckling only where nothing holds it.
  if (cant > 0 && C.CheckAll) {
    PrintLines->Add("");
    PrintLines->Add(
        open && !FullyRestrained
            ? "Cantilever under uplift: lateral-torsional buckling of its top flange in compression and "
              "its upward deflection (not checked by Lintora)"
            : "Cantilever under uplift: its upward deflection (not checked by Lintora)");
  }
  // The span's upward deflection under the variable loads that lift, at
  // their characteristic values, against the span's limit.
  if (span > 0) {
    constexpr int N = 200;
    std::vector<float> xs;
    for (int i = 0; i <= N; ++i) xs.push_back(static_cast<float>(span * i / N));
    const auto ch = L.UpliftDiagram(xs, true);
    if (ch.empty()) return;
    const double EI = CBV.EI;  // kNm2
    const double h = span / static_cast<double>(N);
    // Curvature M/EI integrated twice, then the line through the supports
    // taken off.
    std::vector<double> slope(N + 1, 0), w(N + 1, 0);
    for (int i = 1; i <= N; ++i) {
      slope[i] = slope[i - 1] + h * (ch[0][i - 1].M + ch[0][i].M) / (2 * EI);
      w[i] = w[i - 1] + h * (slope[i - 1] + slope[i]) / 2;
    }
    double def = 0;
    for (int i = 0; i <= N; ++i) def = std::max(def, std::fabs(w[i] - w[N] * i / N) * 1000);
    UpliftDef = def;
    std::string E = ReplaceAll("L", "*1000*" + Fixed(3, span), ReplaceChar('l', 'L', Data.SpanMaxDefXP));
    if (!E.empty() && E[0] == '*') E.erase(0, 1);
    double limit = 0;
    if (!TryEvaluateLength(E, TLengthUnit::Millimetres, limit)) return;  // refused by the span's own check
    const bool ok = !(limit < def);
    if (!ok)
      AddFailMode(fmDeflection);
    else if (limit != 0 && Data.FlagIf > 0 && def * 100 / limit > Data.FlagIf)
      AddFlagMode(fmDeflection);
    if (C.CheckAll) {
      const double ratio = def > 0 ? span * 1000.0 / def : 0;
      PrintLines->Add("");
      AddToBoth("Upward deflection under the variable loads that lift = " + Fixed(1, def) + " mm" +
                (ratio > 0 && ratio < 10000 ? "  (L/" + Fixed(0, ratio) + ")" : std::string()) +
                (ok ? " <= " : " > ") + Fixed(1, limit) + " mm (" + Data.SpanMaxDefXP + ")" + Verdict(ok));
    }
  }
}
