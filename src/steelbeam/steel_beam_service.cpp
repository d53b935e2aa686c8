// Web resistance at the bearings (EN 1993-1-5 section 6), deflection and
// brittle fracture (PD 6695-1-10) of the steel beam.

#include <algorithm>
#include <cmath>

#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "loads/beam_load.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "steelbeam/steel_beam_internal.h"

namespace {

// In N/mm2; with lengths in mm, forces come out in N and are divided by 1000 to give kN.
constexpr double E = 210000;

// PD 6695-1-10 Tables 2 (internal) and 3 (external): maximum element
// thickness in mm; columns S275 JR, J0, J2, S355 JR, J0, J2; combinations 1 to 10.
const float PD6695Tables[2][6][10] = {{{122.5f, 102.5f, 85, 70, 60, 50, 40, 32.5f, 27.5f, 22.5f},
                                       {142.5f, 120, 100, 82.5f, 67.5f, 55, 45, 37.5f, 30, 22.5f},
                                       {200, 200, 192.5f, 172.5f, 147.5f, 122.5f, 102.5f, 85, 70, 60},
                                       {82.5f, 67.5f, 55, 45, 37.5f, 30, 22.5f, 17.5f, 15, 12.5f},
                                       {142.5f, 120, 100, 82.5f, 67.5f, 55, 45, 37.5f, 30, 22.5f},
                                       {190, 167.5f, 142.5f, 120, 100, 82.5f, 67.5f, 55, 45, 37.5f}},
                                      {{70, 60, 50, 40, 32.5f, 27.5f, 22.5f, 17.5f, 12.5f, 10},
                                       {172.5f, 147.5f, 122.5f, 102.5f, 85, 70, 60, 50, 40, 32.5f},
                                       {200, 192.5f, 172.5f, 147.5f, 102.5f, 102.5f, 85, 70, 60, 50},
                                       {45, 37.5f, 30, 22.5f, 15, 15, 12.5f, 10, 7.5f, 5},
                                       {120, 100, 82.5f, 67.5f, 45, 45, 37.5f, 30, 22.5f, 17.5f},
                                       {167.5f, 142.5f, 120, 100, 67.5f, 67.5f, 55, 45, 37.5f, 30}}};

// Indexed by Data.Exposure together with ExposureBase, so the two arrays must keep the same order;
// slot 0 is a filler.
const char* const ExposureText[11] = {"",
                                      "Internal, plain",
                                      "Internal, bolted",
                                      "Internal, welded moderate",
                                      "Internal, welded severe",
                                      "Internal, welded very severe",
                                      "External, plain",
                                      "External, bolted",
                                      "External, welded moderate",
                                      "External, welded severe",
                                      "External, welded very severe"};
// The combination each exposure starts from before the stress level is added. Internal and
// external exposures share the same starts, because the difference between them lies in which
// table is read.
const int ExposureBase[11] = {0, 1, 2, 4, 6, 7, 1, 2, 4, 6, 7};

bool Thousands() { return platform::Locale().DecimalSeparator == '.'; }

}  // namespace

// ---------------------------------------------------------------- Web bearing

void TStlBeam::CheckWebBearing(TCtx& C) {
  // Works on one section's share of the reaction at each ticked bearing. A given bearing length is
  // checked once; a length of 0 asks for a search, which starts at 0 and grows in 10 mm steps
  // until the web passes or the length reaches the web depth.
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  // Cleared before the early return, so that a section that is not checked does not keep the
  // results of an earlier run.
  WebFRd = {};
  WebSs = {};
  if (S.IsHollow() || (!Data.WebCheckR1 && !Data.WebCheckR2)) {
    PrintLines.Add("");
    PrintLines.Add("Web buckling and crushing have not been checked");
    return;
  }
  PrintLines.Add("");
  PrintLines.Add("");
  PrintLines.Add(KeepTogether(5) + "<h>Web capacity at bearings");
  // The web carries the reaction whichever way it acts: the larger of the
  // largest design reaction and the least one (uplift), each a magnitude.
  const TActionEnvelope& env = L.Envelope();
  // A lone cantilever has no second support, so Reaction(2) is not asked for and counts as 0.
  const bool two = !L.IsCantOnly();
  const double most[3] = {0, env.Reaction(1).Greatest.Value, two ? env.Reaction(2).Greatest.Value : 0.0};
  const double least[3] = {0, env.Reaction(1).Least.Value, two ? env.Reaction(2).Least.Value : 0.0};
  double R[3] = {0, 0, 0};
  bool upward[3] = {false, false, false};
  for (int i : {1, 2}) {
    // Picks by magnitude but keeps the sign for the direction. A greatest of 120 and a least of
    // -150 give 150 kN upward; 120 and 40 give 120 kN downward.
    const double governs = std::fabs(least[i]) >= std::fabs(most[i]) ? least[i] : most[i];
    upward[i] = governs < 0;
    R[i] = std::fabs(governs);
  }
  const double FEd[3] = {0, R[1] / C.n, R[2] / C.n};
  // This clears the setting in the design's data, not just for this run.
  if (L.IsCantOnly()) Data.WebCheckR2 = false;
  // Both ticked gives bearings 1 to 2, R1 alone 1 to 1, R2 alone 2 to 2.
  int first = Data.WebCheckR1 ? 1 : 2;
  int last = Data.WebCheckR2 ? 2 : 1;
  // One check may stand for both ends only if force, direction and bearing length agree and
  // neither end carries a cantilever, which would change both the formula and the moment. The
  // results are copied to end 2 further down.
  const bool symmetric = std::fabs(FEd[1] - FEd[2]) < 0.01 && upward[1] == upward[2] && Data.WebCheckR1 &&
                         Data.WebCheckR2 && Data.SBL[1] == Data.SBL[2] && !L.IsLHCantBeam() &&
                         !L.IsRHCantBeam();
  if (symmetric) last = 1;
  const double tw = S.WebT, tf = S.FlangeT, b = S.Width;
  const double hw = S.Depth - 2 * tf;
  const double fyf = S.FlangePy(C.Gr);
  // A thin web can have a higher nominal strength than a thick flange. The cap keeps m1 from
  // falling below b/tw.
  const double fyw = std::min<double>(S.WebPy(C.Gr), fyf);
  const double m1 = fyf * b / (fyw * tw);
  const double m2full = 0.02 * std::pow(hw / tf, 2);
  bool anySs = false;
  for (int i = first; i <= last; ++i) {
    const bool cantEnd = i == 1 ? L.IsLHCantBeam() : L.IsRHCantBeam();
    // A stored bearing length of 0 means that none was given, so the least sufficient one is
    // looked for.
    const bool search = Data.SBL[static_cast<std::size_t>(i)] == 0;
    double Ss = search ? 0 : Data.SBL[static_cast<std::size_t>(i)];
    double kF = 0, c = 0, le = 0, ly = 0, Fcr = 0, lambdaF = 0, chiF = 0, Leff = 0, FRd = 0, m2 = m2full;
    // Beside a cantilever the reaction bears on the flange its root moment
    // puts in compression: the web takes both (EN 1993-1-5 7.2(1), eta1 on
    // the elastic modulus of 4.6), each on its magnitude, per section.
    const double Mroot =
        cantEnd ? std::fabs((i == 1 ? L.LHCantMaxBM() : L.RHCantMaxBM()).LdValue) / C.n : 0.0;
    // N/mm2 times cm3 over 1000 gives kNm, the unit of Mroot.
    const double Mel = static_cast<double>(S.Py(C.Gr)) * S.ZMajor / 1000;
    // Without a bending resistance the ratio becomes infinite, so the interaction fails instead of
    // dividing by zero.
    const double eta1 = cantEnd ? (Mel > 0 ? Mroot / Mel : HUGE_VAL) : 0.0;
    double inter = 0;
    for (;;) {
      // The previous pass may have set m2 to 0, so each new length starts from the full value
      // again.
      m2 = m2full;
      if (cantEnd) {
        kF = 6;
        // The first term makes Ss + c at least 2hw/3, the length at which 2 + 6(Ss + c)/hw reaches
        // the 6 used here. The second makes Ss + c long enough that, where it limits le, Eq. 6.12
        // gives no less than Eq. 6.10.
        c = std::max({2 * hw / 3 - Ss, tf * std::sqrt(m1 + m2) + 2 * tf, 0.0});
      } else {
        c = 0;
        // With the load at the very end, kF rises with the bearing length: for hw = 300 mm it is 2
        // at Ss = 0, 3 at 50 mm and reaches its ceiling of 6 at 200 mm.
        kF = std::min(2 + 6 * (Ss + c) / hw, 6.0);
      }
      le = std::min(kF * E * tw * tw / (2 * fyw * hw), Ss + c);
      // Reads le and Ss by reference, so le must be worked out first. The result stays above zero
      // even with Ss = 0, because of the flange terms, and lambdaF can therefore be divided by
      // later.
      auto lyOf = [&](double m2v) {
        return std::min({Ss + 2 * tf * (1 + std::sqrt(m1 + m2v)),
                         le + tf * std::sqrt(m1 / 2 + std::pow(le / tf, 2) + m2v),
                         le + tf * std::sqrt(m1 + m2v)});
      };
      ly = lyOf(m2);
      Fcr = 0.9 * kF * E * tw * tw * tw / hw / 1000;
      lambdaF = std::sqrt(ly * tw * fyw / (Fcr * 1000));
      // m2 counts only above a slenderness of 0.5, but the slenderness itself depends on m2. So it
      // is first assumed present, then dropped and ly recomputed. Dropping it can only lower ly
      // and lambdaF, so the second result still meets the condition.
      if (lambdaF <= 0.5) {
        m2 = 0;
        ly = lyOf(m2);
        lambdaF = std::sqrt(ly * tw * fyw / (Fcr * 1000));
      }
      // At a slenderness of 0.5 or less this is 1, which means no reduction for buckling.
      chiF = std::min(0.5 / lambdaF, 1.0);
      Leff = chiF * ly;
      FRd = fyw * Leff * tw / 1000;
      // Away from a cantilever eta1 is 0, leaving the plain force ratio.
      inter = (FRd > 0 ? std::fabs(FEd[i]) / FRd : HUGE_VAL) + 0.8 * eta1;
      // The last test ends searches that no length can satisfy: once eta1 is above 1.75, 0.8 eta1
      // alone exceeds 1.4. With hw = 300 mm the loop makes at most 31 passes, from 0 to 300 mm.
      if (!search || (FEd[i] < FRd && !(cantEnd && inter > 1.4)) || Ss >= hw) break;
      Ss += 10;
    }
    const bool interOK = !(cantEnd && inter > 1.4);
    // A force equal to the resistance passes.
    const bool ok = !(FRd < std::fabs(FEd[i])) && interOK;
    if (!ok) AddFailMode(fmWebCapac);
    NoteUtil("web bearing", FEd[i], FRd);
    if (cantEnd) NoteUtil("web bearing with bending", inter, 1.4);
    // Stored for all sections together, whereas FRd and FEd, and so the utilisation noted above,
    // are per section.
    WebFRd[static_cast<std::size_t>(i)] = C.n * FRd;
    WebSs[static_cast<std::size_t>(i)] = Ss;
    if (symmetric) WebFRd[2] = WebFRd[1], WebSs[2] = Ss;
    if (Ss > 0) anySs = true;
    // The result for R1 fills both texts, and R2 overwrites its own if it is checked too, so a
    // symmetric beam or one with only R1 checked shows the same value twice.
    if (i == 1) {
      WebCapR1Text = WebCapR2Text = FormatShortValue(C.n * FRd);
    } else {
      WebCapR2Text = FormatShortValue(C.n * FRd);
    }
    // Fail modes, utilisations and capacities are settled by now; a pass that is not a full check
    // skips only the printed working.
    if (!C.CheckAll) continue;
    const std::string root = tagRoot;
    PrintLines.Add("");
    // The formulas are the same for both bearings, so they are printed once, ahead of the first
    // one checked.
    if (i == first) {
      for (const std::string& l :
           {std::string("Resistance of web to transverse forces, F<\\>Rd</> = "
                        "f<\\>yw</>.L<\\>eff</>.t<\\>w</>/<*>g<-><\\>M1</>"),
            std::string(""), std::string("!40"),
            "f<\\>yw</> = " + FormatPropertyValue(fyw) + " N/mm<2><!>L<\\>eff</> = <*>c<-><\\>F</>l<\\>y</>",
            "<*>c<-><\\>F</> = 0.5/<$>l<-><\\>F</> <= 1.0<!><$>l<-><\\>F</> = " + root +
                "(l<\\>y</>.t<\\>w</>.f<\\>yw</>/F<\\>cr</>)",
            std::string(""), std::string("Type (c) load application assumed:"), std::string(""),
            std::string("!-30,31"),
            "<!> = min<\\>y</>Effective loaded length, l<!>S<\\>s</> + 2t<\\>f</>(1 + " + root +
                "(m<\\>1</> + m<\\>2</>)) <r>[EC3-1-5 Eq.6.10], ",
            "<!><!>l<\\>e</> + t<\\>f</>" + root +
                "(m<\\>1</>/2 + (l<\\>e</>/t<\\>f</>)<2> + m<\\>2</>) <r>[Eq.6.11]<->",
            "<!>or<!>l<\\>e</> + t<\\>f</>" + root + "(m<\\>1</> + m<\\>2</>) <r>[Eq.6.12]",
            std::string("   l<\\>e</> = k<\\>F</>.E.t<\\>w</><2>/(2.f<\\>yw</>.h<\\>w</>) <= s<\\>s</> + c "
                        "<r>[Eq.6.13]"),
            std::string("   m<\\>1</> = f<\\>yf</>.b<\\>f</>/(f<\\>yw</>.t<\\>w</>)    m<\\>2</> = "
                        "0.02(h<\\>w</>/t<\\>f</>)<2> "
                        "if <$>l<-><\\>F</> > 0.5 else 0.0")})
        PrintLines.Add(l);
      PrintLines.Add("");
    }
    const std::string per = C.n > 1 ? " per section" : "";
    const std::string up = upward[i] ? " upward" : "";
    // To two decimals, as the beam's reaction table passes them on.
    if (symmetric)
      PrintLines.Add(KeepTogether(5) + "Reactions R1 & 2: " + Fixed(2, FEd[1]) + " kN" + up + per);
    else
      PrintLines.Add(KeepTogether(5) + "Reaction R" + std::to_string(i) + ": " + Fixed(2, FEd[i]) + " kN" +
                     up + per);
    PrintLines.Add(std::string(search
                                   ? "   Required minimum stiff bearing length along the beam, S<\\>s</> = "
                                   : "   Stiff bearing length along the beam, S<\\>s</> = ") +
                   Fixed(0, Ss) + " mm");
    PrintLines.Add(c == 0 ? std::string("   c (end of beam to stiff bearing) taken as 0.0")
                          : "   c (end of beam to stiff bearing) taken as > c<\\>lim</>, " +
                                FormatPropertyValue(c) + "mm");
    PrintLines.Add(
        "   m<\\>1</> = " + FormatPropertyValue(m1) + "  m<\\>2</> = " + FormatPropertyValue(m2) +
        "  F<\\>cr</> = " + FormatPropertyValue(Fcr) + " kN  k<\\>F</> = " + FormatPropertyValue(kF) +
        "  l<\\>e</> = " + FormatPropertyValue(le) + "  l<\\>y</> = " + FormatFineValue(ly) +
        "  <$>l<-><\\>F</> = " + FormatPropertyValue(lambdaF) +
        "  <*>c<-><\\>f</> = " + FormatPropertyValue(chiF) + "  L<\\>eff</> = " + FormatFineValue(Leff));
    // This verdict is for the force alone; beside a cantilever the interaction gets its own line
    // and verdict below.
    PrintLines.Add(
        "   Resistance of web to transverse forces, F<\\>R,d</> = " + FormatPropertyValue(fyw) + " x " +
        FormatFineValue(Leff) + " x " + Fixed(1, tw) + "/(1000 x 1.0) = " + FormatPropertyValue(FRd) + " kN" +
        (C.n > 1 ? " x " + std::to_string(C.n) + " = " + FormatPropertyValue(C.n * FRd) + " kN" : "") +
        Verdict(!(FRd < std::fabs(FEd[i]))));
    if (cantEnd)
      PrintLines.Add("   With the cantilever's root moment, <*>h<-><\\>2</> + 0.8<*>h<-><\\>1</> = " +
                     FormatPropertyValue(std::fabs(FEd[i])) + "/" + FormatPropertyValue(FRd) + " + 0.8 x " +
                     FormatPropertyValue(Mroot) + "/" + FormatPropertyValue(Mel) + " = " + Fixed(3, inter) +
                     (interOK ? " <= 1.4" : " > 1.4") + Verdict(interOK) +
                     "  <r>[EC3-1-5 7.2(1), 4.6: M/f<\\>y</>W<\\>el</>]");
  }
  if (S.IsChannel() || anySs) PrintLines.Add("");
  if (S.IsChannel())
    PrintLines.Add("<n>Resistance calculation assumes no eccentricity  of applied force relative to web");
  if (anySs)
    PrintLines.Add("<n>If the stiff bearing length(s) above cannot be provided, stiffeners will be required");
}

// ---------------------------------------------------------------- Deflection

std::string GivenTextShown(const std::string& Text) { return SheetText(UnreadSizeShown(Text)); }

// Turns a limit in terms of L, in metres, into arithmetic in mm. For 6 m, "L/360" becomes
// "*1000*6.000/360", loses its leading star and gives 16.67, while in "2L/360" the star is needed
// as the multiplication.
std::string DeflectionLimitExpression(const std::string& LimitXP, float L) {
  std::string E = ReplaceAll("L", "*1000*" + Fixed(3, L), ReplaceChar('l', 'L', LimitXP));
  if (!E.empty() && E[0] == '*') E.erase(0, 1);
  return E;
}

// Deflections are the coefficients times 1000/EI. Kind 2 is a cantilever: it has its own fail mode
// and leaves the stored span deflections alone. LimitXP is rewritten in place with a capital L, so
// the caller's text changes too.
void TStlBeam::CheckDeflection(TCtx& C, std::string& LimitXP, int Kind, std::string& LLText,
                               std::string& TLText, float L, float TotalCoef, float LiveCoef) {
  TStlSection& S = *C.S;
  LLText.clear();
  TLText.clear();
  const double at = std::fabs(TotalCoef);
  // Fewer decimals as the coefficient grows: 0.05 is printed with three, 12 with two, 80 with one
  // and 300 with none. The total coefficient decides for both lines.
  const int d = at <= 0.1 ? 3 : at <= 25 ? 2 : at <= 100 ? 1 : 0;
  LimitXP = ReplaceChar('l', 'L', LimitXP);
  // A limit that cannot be read is refused with the member's inputs; it is
  // never taken as another.
  double limit = 0;
  // A blank limit is not refused here; only text that is present but unreadable stops the check.
  if (!TryEvaluateLength(DeflectionLimitExpression(LimitXP, L), TLengthUnit::Millimetres, limit) &&
      !Trim(LimitXP).empty()) {
    AddFailMode(fmCannotHandle);
    PrintLines.Add("");
    AddToBoth("Deflection limit \"" + GivenTextShown(LimitXP) + "\" cannot be read: deflection not checked" +
              Verdict(false));
    return;
  }
  const double EI = CBV.EI;
  const double dLL = LiveCoef == 0 ? 0 : LiveCoef * 1000.0 / EI;
  auto ratioText = [&](double def) {
    // 12 mm on a 6 m length gives "(L/500)". No deflection, or a ratio of 10000 or more, prints
    // nothing.
    const double ratio = def == 0 ? 0 : std::fabs(L * 1000.0 / def);
    return ratio > 0 && ratio < 10000 ? "  (L/" + Fixed(0, ratio) + ")" : std::string();
  };
  LLText = FormatShortValue(dLL);
  // The limit applies to the imposed load deflection only, and reaching it exactly still passes.
  const bool ok = !(limit < std::fabs(dLL));
  // The same sum as above written in N/mm2 and cm4: a coefficient of 100 with one section of 10000
  // cm4 gives 100 x 1e8/(210000 x 10000) = 4.8 mm.
  const std::string middle = " x 1e8/(" + (C.n > 1 ? std::to_string(C.n) + " x " : std::string()) +
                             FloatToStrDP(0, Thousands(), 210000) + " x " +
                             FloatToStrDP(0, Thousands(), S.IMajor) + ")";
  PrintLines.Add("");
  PrintLines.Add("");
  PrintLines.Add(KeepTogether(5) + "<h>Deflection");
  PrintLines.Add("");
  PrintLines.Add("LL deflection = " + Fixed(d, LiveCoef) + middle + " = " + Fixed(1, dLL) + " mm" +
                 ratioText(dLL) + Verdict(ok));
  if (Kind == 0) DispLines.Add("");
  DispLines.Add("LL deflection = " + Fixed(1, dLL) + " mm" + ratioText(dLL) + Verdict(ok));
  const TFailMode fm = Kind == 2 ? fmCantDef : fmDeflection;
  // FlagIf is a percentage of the limit. With 90 and a limit of 20 mm, 18.5 mm is 92.5% and is
  // flagged; a deflection over the limit is a failure and is not flagged as well.
  if (!ok)
    AddFailMode(fm);
  else if (limit != 0 && Data.FlagIf > 0 && std::fabs(dLL) * 100 / limit > Data.FlagIf)
    AddFlagMode(fm);
  if (Kind != 2) {
    SpanLLDef = dLL;
  }
  // The total is reported without a verdict, since no limit is tested against it.
  const double dTL = TotalCoef * 1000.0 / EI;
  if (Kind != 2) SpanTLDef = dTL;
  TLText = FormatShortValue(dTL);
  PrintLines.Add("TL deflection = " + Fixed(d, TotalCoef) + middle + " = " + Fixed(1, dTL) + " mm" +
                 ratioText(dTL));
  DispLines.Add("TL deflection = " + Fixed(1, dTL) + " mm" + ratioText(dTL));
}

// ---------------------------------------------------------------- Brittle fracture

float TStlBeam::PD6695ThicknessLimit(bool Table3, int Column, std::string& RefText, float Comb) {
  // A combination between two whole numbers is interpolated. Internal S275 JR at 6.5 lies between
  // 50 and 40 mm and gives 45 mm.
  const int lo = static_cast<int>(std::floor(Comb));
  const int hi = static_cast<int>(std::ceil(Comb));
  // Guards the table lookups below: lo - 1 and hi - 1 must stay within 0 to 9, and the column
  // within 0 to 5.
  if (lo < 1 || hi > 10 || Column < 0 || Column > 5)
    throw platform::ERangeError("PD 6695 combination " + std::to_string(Comb) + " out of range");
  const float* T = PD6695Tables[Table3 ? 1 : 0][Column];
  RefText = std::string(" (PD 6695 Table ") + (Table3 ? "3 " : "2 ") + "Comb." + std::to_string(lo);
  if (lo == hi) {
    RefText += ")";
    return T[lo - 1];
  }
  RefText += "/" + std::to_string(hi) + " interpolated)";
  return LinInterp(static_cast<float>(lo), T[lo - 1], static_cast<float>(hi), T[hi - 1], Comb);
}

// The largest moment gives a stress ratio, which with the exposure gives a combination, and that
// gives the thickest flange allowed. The sub-grades are then tried from JR to J2 until one allows
// the section's flange.
void TStlBeam::CheckBrittleFracture(TCtx& C) {
  TBeamLoadList& L = *Loads;
  TStlSection& S = *C.S;
  // Cleared first, because an early return or a passing JR grade must not leave the suffix of an
  // earlier run.
  SubGradeSuffix.clear();
  // The tension is in whichever flange it is: the worst magnitude of the span
  // maximum and each cantilever root, each with its own imposed loads.
  std::string where;
  double M = 0;
  if (L.Span() > 0) {
    const float x = L.SpanMaxBM().LdPos;
    // The position comes from the design maximum, but the moment there is worked out afresh with
    // the accidental factors.
    M = std::fabs(L.BMat(x, loSpanOnly, AllLoadDurs, eq610acc));
    where = "at " + Fixed(2, x) + " m. from R1";
  }
  if (L.IsLHCantBeam()) {
    const double m = std::fabs(L.GetRootBMLHCant(eq610acc));
    if (m > M) M = m, where = "at root of cantilever at R1";
  }
  if (L.IsRHCantBeam() || L.IsCantOnly()) {
    // The empty text is tested as well, so that a lone cantilever with no moment still gets its
    // location printed.
    const double m = std::fabs(L.GetRootBMRHCant(eq610acc));
    if (m > M || where.empty())
      M = m, where = L.IsCantOnly() ? "at root of cantilever" : "at root of cantilever at R2";
  }
  const double fy = S.Py(C.Gr);
  // Sections side by side share the moment.
  const double r = M * 1000 / (C.n * fy * S.ZMajor);
  const int B = ExposureBase[Data.Exposure];
  // Each stress band moves the combination on by one, in proportion within the band, and the bands
  // join without a jump. Exposure 3 starts at 4, and a ratio of 0.4 adds 2 + 0.1/0.2, giving 6.5.
  // Above 0.5 it stays at 3 more.
  double comb;
  if (r < 0)
    comb = B;
  else if (r <= 0.15)
    comb = B + r / 0.15;
  else if (r <= 0.3)
    comb = B + 1 + (r - 0.15) / 0.15;
  else if (r <= 0.5)
    comb = B + 2 + (r - 0.3) / 0.2;
  else
    comb = B + 3;
  // Relies on the external exposures coming after the internal ones in the enumeration.
  const bool table3 = Data.Exposure >= BFExtPlain;
  PrintLines.Add(KeepTogether(5));
  PrintLines.Add("<e>Brittle fracture");
  PrintLines.Add("");
  PrintLines.Add(std::string("PD 6695-1-10: Exposure condition: ") + ExposureText[Data.Exposure]);
  PrintLines.Add("B.M. " + FormatShortValue(M) + " kNm " + where +
                 " (calculated using accidental load factors)");
  PrintLines.Add("Tensile strength level = " + FormatShortValue(M) + " x 1000/(" +
                 (C.n >= 2 ? std::to_string(C.n) + " x " : "") + FormatPropertyValue(fy) + " x " +
                 FormatPropertyValue(S.ZMajor) + ") = " + Fixed(2, r));
  // The five columns are added before the range test, so many cold-formed sections leave the
  // table: 6.5 becomes 11.5 and cannot be checked.
  if (S.IsCFHollow()) {
    comb += 5;
    PrintLines.Add("Cold-formed member so move five columns to right  <r>[see SCI ED007 3.4]");
  }
  // The tables end at combination 10 (and the sums above can land a hair past it).
  if (comb > 10 + 1e-6) {
    // Beyond the table no sub-grade is known: not checked, so not a pass.
    PrintLines.Add("Member/location falls outside PD 6695 limits: further check required" + Verdict(false));
    AddFailMode(fmBrittle);
    return;
  }
  // A value a hair above 10 passed the test above, but rounding it up would ask for combination 11
  // and throw.
  comb = std::min(comb, 10.0);
  const double tf = S.FlangeT;
  std::string ref;
  // Each call also rewrites ref, so the printed reference belongs to the latest lookup. Columns 0
  // to 2 are S275 and 3 to 5 are S355, each in the order JR, J0, J2.
  auto limit = [&](int col) {
    return static_cast<double>(PD6695ThicknessLimit(table3, col, ref, static_cast<float>(comb)));
  };
  if (C.Gr == S275) {
    const double A = limit(0);
    PrintLines.Add("Maximum thickness for S275 JR steel is " + Fixed(1, A) + " mm" + Verdict(!(A < tf)) +
                   "  <r>" + ref + (A >= tf ? " (JR=normal steel)" : ""));
    // Too thick for JR is not yet a fail mode, as a tougher sub-grade may do. At internal
    // combination 6.5 a 50 mm flange exceeds 45 mm for JR but just meets 50 mm for J0. Only a
    // flange beyond the J2 limit fails.
    if (A < tf) {
      const double Cv = limit(1);
      if (Cv >= tf) {
        PrintLines.Add("Use S275 J0 steel: Maximum thickness is " + Fixed(1, Cv) +
                       " mm OK (or S275 J2)  <r>" + ref);
      } else {
        const double D = limit(2);
        if (D >= tf) {
          PrintLines.Add("Use S275 J2 steel: Maximum thickness is " + Fixed(1, D) + " mm OK  <r>" + ref);
        } else {
          PrintLines.Add("Check S275 J2 steel: Maximum thickness is " + Fixed(1, D) + " mm" + Verdict(false) +
                         "  <r>" + ref);
          AddFailMode(fmBrittle);
        }
      }
    }
  } else if (C.Gr == S355) {
    const double A = limit(3);
    PrintLines.Add("Maximum thickness for S355 JR steel is " + Fixed(1, A) + " mm" + Verdict(!(A < tf)) +
                   " <r>" + ref + "  (JR=standard steel)");
    // The same steps as for S275, but here the sub-grade found is also kept in SubGradeSuffix.
    if (A < tf) {
      const double Cv = limit(4);
      if (Cv >= tf) {
        PrintLines.Add("Use S355 J0 steel: Maximum thickness is " + Fixed(1, Cv) + " mm OK (or S355 J2) <r>" +
                       ref);
        SubGradeSuffix = " J0 ";
      } else {
        const double D = limit(5);
        if (D >= tf) {
          PrintLines.Add("Use S355 J2 steel: Maximum thickness is " + Fixed(1, D) + " mm OK <r>" + ref);
          SubGradeSuffix = " J2 ";
        } else {
          PrintLines.Add("Check S355 J2 steel: Maximum thickness is " + Fixed(1, D) + " mm" + Verdict(false) +
                         " <r>" + ref);
          AddFailMode(fmBrittle);
        }
      }
    }
  } else {
    // The tables cover S275 and S355 only.
    PrintLines.Add("No PD 6695 thickness limits for " + GradeName() + " steel: further check required" +
                   Verdict(false));
    AddFailMode(fmBrittle);
  }
  PrintLines.Add(std::string("<n>Further checking may be necessary where stresses are concentrated") +
                 (S.IsCFHollow() ? " or for cold-formed members" : ""));
}
