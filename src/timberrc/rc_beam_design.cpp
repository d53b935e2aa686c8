// The calculation of TRCBeam: input corrections, bending (with or without
// compression steel), shear and links, span/depth and cover.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "model/en1990_combinations.h"
#include "model/markup.h"
#include "platform/message_carrier.h"
#include "timberrc/rc_beam.h"
#include "timberrc/rc_checks.h"

using rc::G;
using rc::GS;

namespace {

constexpr double Pi = 3.14159265358979323846;
// Both verdicts begin with a space, so they can be joined straight onto a finished line.
const std::string Ok = " OK";
const std::string Fail = " <e>FAIL<->";

std::string Verdict(bool Pass) { return Pass ? Ok : Fail; }

// The beam moves a load that lies off the span onto it for an RC design and
// marks the position it changed.
constexpr const char* MovedMark = "{! changed}";

// More bars than any beam could hold: a count beyond it stops the stage with
// the reason instead of wrapping round an int.
constexpr double MaxBarCount = 10000;

// Rounds A / B up to whole bars: 700 mm2 in H16 of 201.06 mm2 is 3.48, so 4. The 1e-9 stops
// rounding noise on a whole quotient from adding a bar. A B of zero or less gives 0, and the
// negated comparison makes a quotient that is not a number throw as well.
int CeilDiv(double A, double B) {
  if (!(B > 0)) return 0;
  const double n = std::ceil(A / B - 1e-9);
  if (!(n < MaxBarCount))
    throw std::range_error("the number of bars needed is beyond any that a beam could hold");
  return static_cast<int>(n);
}

// The tension bars for A_st,req, a1 and a2 the areas of one bar of each size
// (mm2): the counts given are minima, with a bar in each bottom corner; where
// two bars of the first size are too few, the second size makes up the rest
// where two sizes are used, else more of the first.
void ChooseTensionBars(double AstReqd, double a1, double a2, bool TwoSizes, int& N1, int& N2) {
  // With 700 mm2 needed and H16 first, two bars give 402 mm2. If H12 is the second size, the other
  // 298 mm2 takes 298 / 113.1 = 2.6, so 3 of them; with one size the count becomes 4 H16. The max
  // calls mean a count given is raised but not lowered.
  N1 = std::max(N1, 2);
  if (!(AstReqd > 2 * a1)) return;
  if (TwoSizes && a2 > 0)
    N2 = std::max(N2, CeilDiv(AstReqd - N1 * a1, a2));
  else
    N1 = std::max(N1, CeilDiv(AstReqd, a1));
}

// The minimum tension steel, each of its two limits worked out and the
// larger taken (9.2.1.1(1)).
std::string MinSteelText(double b, double h, double d, double fck) {
  // The text shows both limits, so the reader can see which one governs. By the formula printed,
  // f_ck = 25 gives 0.1334%, which on 300 x 400 is 160 mm2; with d = 330 the other limit is 0.0013
  // x 300 x 330 = 128.7 mm2, so the first is taken.
  const double p = rc::MinSteelPercent(fck);
  const double onBh = b * h * p / 100, onBd = 0.0013 * b * d;
  const std::string pt = p < 1 ? rc::Fixed(4, p) : rc::Fixed(2, p);
  return ">= max(0.0156f<\\>ck</></>2/3<\\>% bh = " + pt + "% x " + rc::Fixed(0, b) + " x " +
         rc::Fixed(0, h) + " = " + rc::Fixed(0, onBh) + " mm<2>; 0.0013bd = 0.0013 x " + rc::Fixed(0, b) +
         " x " + rc::Fixed(0, d) + " = " + rc::Fixed(0, onBd) +
         " mm<2>) = " + rc::Fixed(0, std::max(onBh, onBd)) + " mm<2>";
}

// 0.75 d to the nearest mm, halves away from zero.
int ThreeQuarterD(int d) { return static_cast<int>(std::lround(0.75 * d)); }

}  // namespace

// The design actions of every placing of the loads of either sign, from the
// list's one envelope; the magnitude of either sign where the design needs it.
double TRCBeam::ShearAt(float x) {
  const TEnvRange v = fLoads->Envelope().ShearAt(x);
  // The sign is lost here, which suits checks that work on size alone. Where direction matters, as
  // for DesignBM and the hogging test, the envelope is read directly.
  return std::max(std::fabs(v.Greatest.Value), std::fabs(v.Least.Value));
}

double TRCBeam::MomentAt(float x) {
  const TEnvRange m = fLoads->Envelope().MomentAt(x);
  return std::max(std::fabs(m.Greatest.Value), std::fabs(m.Least.Value));
}

// Works for a section without compression bars; with any counted it returns zeros, so a caller
// must clear CompBarCount first. s is the stress block depth, twice the distance from z to d: d =
// 330 and z = 313.5 give 33 mm. Vst is the steel force in kN, and the 1000 turns kNm over mm into
// kN. z is also kept in ftz.
void TRCBeam::GetKzsV(float BM, float& K, float& z, float& s, float& Vst) {
  TBeamRCData& D = Data();
  if (D.CompBarCount > 0) {
    K = z = s = Vst = 0;
  } else {
    K = static_cast<float>(rc::KFactor(BM, D.Breadth, D.dTens, D.ConcFck()));
    z = static_cast<float>(rc::LeverArm(D.dTens, K));
    s = 2 * (static_cast<float>(D.dTens) - z);
    Vst = z > 0 ? BM * 1000 / z : 0;
  }
  ftz = z;
}

// Gathers every reason instead of stopping at the first, so that Calc can print them all at once.
// An empty list lets the design go on.
std::vector<std::string> TRCBeam::RefusedInputs() {
  TBeamRCData& D = Data();
  std::vector<std::string> r = fLoads ? fLoads->UnreadReasons() : std::vector<std::string>{};
  if (const std::string why = D.ConcGradeRefusal(); !why.empty()) r.push_back("Concrete " + SheetText(why));
  for (const std::string& why : D.Unread.Reasons()) r.push_back(SheetText(why));
  if (D.Breadth < 75) r.push_back("Member breadth " + std::to_string(D.Breadth) + " mm is below 75 mm");
  // A height below 100 mm gives this reason alone: the depth range and deep beam tests below are
  // skipped, as they would only repeat the same mistake. For h = 400 and H16 bars the range
  // allowed for d is 200 to 384 mm.
  if (D.Height < 100) r.push_back("Member height " + std::to_string(D.Height) + " mm is below 100 mm");
  // The main bars lie in the lower half, their whole diameter inside the section.
  if (D.Height >= 100 && (D.dTens < D.Height / 2 || D.Height - D.TensBarDiam1 < D.dTens))
    r.push_back("Depth to main bars, d = " + std::to_string(D.dTens) + " mm, is outside " +
                std::to_string(D.Height / 2) + " to " + std::to_string(D.Height - D.TensBarDiam1) + " mm");
  // The span is in metres and the section in millimetres, hence the factors of 1000 below. A span
  // of 0 switches off the tests that depend on it.
  const double span = fLoads ? fLoads->Span() : 0;
  // Plane sections, the shear truss and span/depth hold for a beam whose span
  // is at least three times its depth; a shorter one is a deep beam.
  if (D.Height >= 100 && span > 0 && span * 1000 < 3.0 * D.Height - 1e-3)
    r.push_back("The span, " + G(span * 1000) + " mm, is less than three times the overall depth, 3 x " +
                std::to_string(D.Height) + " = " + rc::Whole(3.0 * D.Height) +
                " mm: a deep beam, which this design does not take (EC2 5.3.1(3))");
  // The shear sections lie half the support width in from each end, so a width equal to the span
  // would bring them together at midspan and a larger one would make them cross.
  if (D.BearLen < 0 || (span > 0 && D.BearLen >= span * 1000))
    r.push_back("Support width " + std::to_string(D.BearLen) + " mm");
  // The bars are at the soffit: a span that hogs anywhere, under any placing
  // of the actions of either sign, needs bars at the top, which this design
  // does not give. A beam with a cantilever is refused as such.
  if (fLoads && span > 0 && !fLoads->IsLHCantBeam() && !fLoads->IsRHCantBeam()) {
    // Least is the lowest moment over the span, negative where the beam hogs. The small tolerance
    // lets through rounding noise about zero.
    const double hog = fLoads->Envelope().MomentOver(TMemberPart::Span).Least.Value;
    if (hog < -1e-6) r.push_back("The span hogs (" + G(hog) + " kNm): bars at the soffit do not carry it");
  }
  return r;
}

// Runs the whole design in a fixed order: refusals, K, bending, shear, deflection, detailing,
// crack control. Each step reads what earlier ones left in the members and in the record, such as
// the bar counts, AstReqd, LinkSpacing and BarGap, so the order cannot be changed freely. CheckAll
// only adds the notes and the failure message; the checks run either way.
bool TRCBeam::Calc(bool CheckAll) {
  if (Id() == 0) return false;
  if (!fLoads) return false;
  TBeamLoadList& L = *fLoads;
  L.EnsureCurrent();
  // No span and no right-hand cantilever means there is no member to design. With nothing but
  // loads of type 'O' in the list this counts as nothing to check and returns true; any other load
  // makes it a failure.
  if (L.Span() + L.RHCantLen() == 0) {
    bool loaded = false;
    for (int i = 0; i < L.Count(); ++i) loaded = loaded || L.GetLoadTypCh(i) != 'O';
    EditMessage();
    if (!loaded) return true;
    // Loads on no member are not a member that passes.
    ZapFailModes();
    PrintLines.Clear();
    StageFailed(L.NoSpanReason());
    DispLines.Add("");
    DispLines.Add("<e>" + L.NoSpanReason() + ": the beam has not been checked" + Fail);
    SetEdited(false);
    return false;
  }
  ShowFlashMessage("Recalculating");
  ZapFailModes();
  // These members outlive a run. Without the reset, a run that stops early would leave the gaps
  // and the bending steel of the last design standing as if they belonged to this one.
  bendingRefused_ = false;
  BarGapMin = BarGap = 0;
  AstBending = 0;
  TBeamRCData& D = Data();
  {
    TActionEnvelope& e = L.Envelope();
    const TEnvRange m = e.MomentOver(TMemberPart::Span), v = e.ShearOver(TMemberPart::Span);
    // The moment of greater magnitude: a span that hogs is refused below.
    DesignBM = static_cast<float>(std::fabs(m.Least.Value) > std::fabs(m.Greatest.Value) ? m.Least.Value
                                                                                         : m.Greatest.Value);
    // Unlike the moment above, the shear is kept as a magnitude.
    DesignSF = static_cast<float>(std::max(std::fabs(v.Greatest.Value), std::fabs(v.Least.Value)));
  }
  PrintLines.Clear();
  DispLines.Clear();
  PrintLines.Add("");
  PrintLines.Add("<I>RC beam calculation to BS EN1992.1.1");
  PrintLines.Add("");
  PrintLines.Add("");
  PrintLines.Add("Member size: <s>" + D.MembSizeStr() + " " + SheetText(D.ConcGradeShown()));
  PrintLines.Add("");
  // The refusals come before K is worked out, because they rule out the zero breadth and depth
  // that the formulas below would divide by.
  if (const std::vector<std::string> refused = RefusedInputs(); !refused.empty()) {
    for (const std::string& r : refused) StageFailed(r);
    if (CheckAll) {
      AddNotesToBoth(&D.Notes);
      AddParaToBoth("<e><c>" + FailMsg(0));
    }
    DispLines.Add("");
    DispLines.Add("<!>Use " + ExtSectNameTagged());
    IsNew = false;
    SetEdited(false);
    return false;
  }
  const double fck = D.ConcFck();
  const double M = DesignBM;
  // K decides between the two bending routes: up to K' the concrete alone can carry the
  // compression, above it compression bars are needed. For M = 50 kNm on b = 300, d = 330, f_ck =
  // 25, the printed formula gives 50e6 / (300 x 330 x 330 x 25) = 0.061.
  const double K = rc::KFactor(M, D.Breadth, D.dTens, fck);
  utK = static_cast<float>(K);
  std::string dl = "Effective depth of beam, d = " + std::to_string(D.dTens) + " mm";
  if (K > rc::KDash) dl += ", depth to compressive reinforcement, d' = " + std::to_string(D.dComp) + " mm";
  for (const std::string& s : {dl, std::string(), std::string(), std::string("<h>Bending"), std::string()})
    PrintLines.Add(s);
  PrintLines.Add("Design bending moment, M = " + G(M) + " kNm");
  PrintLines.Add("");
  PrintLines.Add("K = M/(bd<2>f<\\>ck</>) = " + G(M) + " x 10<6>/(" + std::to_string(D.Breadth) + " x " +
                 std::to_string(D.dTens) + "<2> x " + rc::Fixed(0, fck) + ") = " + GS(K));
  PrintLines.Add("");
  // The bar sizes are looked at only if the cantilever check passes. When either fails, no design
  // stage runs, but the notes and the short form below are still written.
  const bool inputOK = CheckCantilevers() && Stage("input", [this] { CheckBarSizes(); });
  if (inputOK) {
    // Each stage has its own guard, so an error in one is recorded as a failure and the following
    // stages still run and print.
    Stage("bending", [this, K] {
      if (K > rc::KDash)
        RCBendingDoubly(static_cast<float>(K));
      else
        RCBendingSingly();
    });
    // Shear follows bending because the concrete's shear resistance depends on the tension bars
    // just chosen.
    Stage("shear", [this] { RCShear(); });
    Stage("deflection", [this] { RCDeflection(); });
    // Detailing needs the link decision and spacing from the shear stage, and works out the bar
    // gap that crack control reads next.
    Stage("detailing", [this] { RCDetailing(); });
    Stage("crack control", [this] { RCCrackControl(); });
  }
  if (CheckAll) {
    AddNotesToBoth(&D.Notes);
    if (MemberFails()) AddParaToBoth("<e><c>" + FailMsg(0));
  }
  // The short form: the section and the verdict.
  DispLines.Add("");
  DispLines.Add("<!>Use " + ExtSectNameTagged());
  IsNew = false;
  SetEdited(false);
  return MemberOK();
}

// Prints the reason and also records fmCannotHandle, so something left unchecked counts as a
// failure and is not merely a remark on the sheet.
void TRCBeam::StageFailed(const std::string& Reason) {
  PrintLines.Add("");
  PrintLines.Add("<e>" + Reason + ": not checked<->");
  AddFailMode(fmCannotHandle);
}

// Turns an exception from Run into a message box, a line on the sheet and a fail mode. Only types
// derived from std::exception are caught. Calc uses the result for the input stage alone, where
// false skips the design.
bool TRCBeam::Stage(const std::string& Name, const std::function<void()>& Run) {
  try {
    Run();
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error calculating RC beam " + Name + ": " + e.what());
    StageFailed("Error calculating RC beam " + Name + ": " + e.what());
    return false;
  }
}

// Stops at the first diameter that is not a bar size by throwing, which Stage reports. The second
// tension size is checked only when it is in use, as it may be 0 otherwise. The compression size
// is checked even with no such bars given, since the bending stage may call for them.
void TRCBeam::CheckBarSizes() {
  TBeamRCData& D = Data();
  auto bad = [](const std::string& What, int Diam) {
    throw std::runtime_error(What + " diameter " + std::to_string(Diam) + " mm is not a bar size");
  };
  if (!rc::IsTensionBarDiam(D.TensBarDiam1)) bad("tension bar", D.TensBarDiam1);
  if (D.TwoBarSizes && !rc::IsTensionBarDiam(D.TensBarDiam2)) bad("second tension bar", D.TensBarDiam2);
  if (!rc::IsLinkOrCompBarDiam(D.CompBarDiam)) bad("compression bar", D.CompBarDiam);
  if (!rc::IsLinkOrCompBarDiam(D.LinkDiam)) bad("link", D.LinkDiam);
}

bool TRCBeam::CheckCantilevers() {
  TBeamLoadList& L = *fLoads;
  std::string moved;
  // Collects the numbers of the moved loads, counted from 1, as "2, 3". The comma in that text is
  // what later selects "loads" over "load".
  for (int i = 0; i < L.Count(); ++i)
    if (L.GetLoadFromXP(i).find(MovedMark) != std::string::npos ||
        L.GetLoadThruXP(i).find(MovedMark) != std::string::npos)
      moved += (moved.empty() ? "" : ", ") + std::to_string(i + 1);
  if (moved.empty() && !L.IsLHCantBeam() && !L.IsRHCantBeam() && !L.IsCantOnly()) return true;
  // A load cut back to the span is not the load entered: nothing is checked.
  StageFailed("RC beam design does not support beams extended as cantilevers" +
              (moved.empty() ? std::string()
                             : " (load" + std::string(moved.find(',') != std::string::npos ? "s " : " ") +
                                   moved + " moved off a cantilever)"));
  return false;
}

// Designs the tension bars for a section whose concrete carries all the compression. The area
// needed is the largest of three: bending, the minimum steel, and the tension that shear adds near
// the supports. The counts chosen are written back to the record, where they act as minima at the
// next run.
void TRCBeam::RCBendingSingly() {
  TBeamRCData& D = Data();
  AscReqd = AscProv = 0;
  AstProv = 0;
  // Two sizes of the same diameter are one size: 2 H16 and 1 H16 become 3 H16, and the second size
  // is switched off.
  if (D.TensBarDiam2 == D.TensBarDiam1) {
    D.TensBarCount1 += D.TensBarCount2;
    D.TwoBarSizes = false;
    D.TensBarCount2 = 0;
  }
  if (!D.TwoBarSizes) D.TensBarCount2 = 0;
  // Must come before GetKzsV, which gives a lever arm of 0 while compression bars are counted, and
  // the steel area below would then come out as 0.
  D.CompBarCount = 0;
  float K = 0, z = 0, s = 0, v = 0;
  GetKzsV(DesignBM, K, z, s, v);
  const double M = DesignBM;
  PrintLines.Add("As K <= K', 0.168, no compression reinforcement required");
  PrintLines.Add("");
  // GetKzsV gives the capped z; the sheet shows the stress-block value too,
  // and the limit worked out from its own formula where it governs.
  const double zRaw = rc::StressBlockLeverArm(D.dTens, K);
  const double zMax = 0.95 * D.dTens;
  std::string zLine = "Lever arm, z = d(0.5 + <`>(0.25 - 0.881K)) = " + std::to_string(D.dTens) +
                      " x (0.5 + <`>(0.25 - 0.881 x " + rc::Fixed(3, K) + ")) = " + rc::Fixed(0, zRaw) +
                      " mm";
  if (zRaw > zMax)
    zLine += " but <= 0.95d = 0.95 x " + std::to_string(D.dTens) + " = " + rc::Fixed(1, zMax) + " mm";
  PrintLines.Add(zLine);
  PrintLines.Add("!18");
  PrintLines.Add("");
  // M in kNm times 1e6 is N mm, and dividing by N/mm2 and mm leaves mm2. With M = 50, d = 330 and
  // K = 0.061, z is about 311 mm and the area 50e6 / (434.8 x 311) = 370 mm2.
  AstReqd = z > 0 ? static_cast<float>(M * 1e6 / (rc::Fyd * z)) : 0;
  // Kept before the minimum and the shear tension can raise AstReqd, because crack control needs
  // the steel that the bending moment alone asks for.
  AstBending = AstReqd;
  PrintLines.Add("Tension steel: area required, A<\\>s</> = M/(f<\\>yd</>.z) = " + G(M) +
                 " x 10<6>/((500/1.15) x " + rc::Fixed(0, z) + ") = " + rc::Whole(AstReqd) + " mm<2>");
  const double fck = D.ConcFck();
  const double AsMin = rc::MinTensionSteel(D.Breadth, D.Height, D.dTens, fck);
  if (AsMin > AstReqd) AstReqd = static_cast<float>(AsMin);
  // The bars given carry the concrete shear check near the supports.
  AstProv = D.TensBarTotArea();
  // RCShearTension returns kN, so 200 kN becomes 200,000 / 434.8 = 460 mm2. It reads AstProv,
  // which is why that is first set from the bars given and not left at the 0 from the top of this
  // method.
  const double AsSh = RCShearTension() * 1000 / rc::Fyd;
  if (AstReqd < AsSh) {
    AstReqd = static_cast<float>(AsSh);
    PrintLines.Add("");
    PrintLines.Add("Steel area needs to be increased to " + rc::Whole(AsSh) +
                   " mm<2> to allow for additional tensile force due to shear");
  }
  const double a1 = D.TensBar1Area(), a2 = D.TensBar2Area();
  // Without compression bars the second size only makes up what two bars of
  // the first leave.
  int N1 = D.TensBarCount1, N2 = AstReqd > 2 * a1 && D.TwoBarSizes && a2 > 0 ? D.TensBarCount2 : 0;
  // Continuing the example, 370 mm2 is less than two H16 at 402 mm2, so the two corner bars are
  // enough.
  ChooseTensionBars(AstReqd, a1, a2, D.TwoBarSizes, N1, N2);
  D.TensBarCount1 = N1;
  D.TensBarCount2 = N2;
  AstProv = static_cast<float>(N1 * a1 + N2 * a2);
  std::string use = "<!>Use <e>" + std::to_string(N1) + " No H" + std::to_string(D.TensBarDiam1);
  if (N2 >= 1) use += " + " + std::to_string(N2) + " No H" + std::to_string(D.TensBarDiam2);
  use += "<->, area = " + std::to_string(N1) + " x " + rc::Whole(a1);
  if (N2 >= 1) use += " + " + std::to_string(N2) + " x " + rc::Whole(a2);
  use += " = " + rc::Whole(AstProv) + " mm<2>";
  PrintLines.Add("");
  PrintLines.Add(use);
  const double AsMax = rc::MaxSteel(D.Breadth, D.Height);
  // The counts given are minima, so a large number entered can take the steel over the upper limit
  // even when little is needed. For 300 x 400 the 4% printed is 4,800 mm2.
  const bool ok = AsMin <= AstProv && AstProv <= AsMax;
  PrintLines.Add("");
  PrintLines.Add("Steel area limits: " + MinSteelText(D.Breadth, D.Height, D.dTens, fck) +
                 " and <= 4% bh = " + rc::Whole(AsMax) + " mm<2> <r>[EC2 9.2.1.1]" + Verdict(ok));
  if (!ok) AddFailMode(fmBending);
}

// Holds the concrete at its limit K' and gives the moment beyond it to a couple of compression
// bars at d' and extra tension bars at d. The tension steel is therefore the sum of a balanced
// part and a part that matches the compression bars' force.
void TRCBeam::RCBendingDoubly(float K) {
  TBeamRCData& D = Data();
  PrintLines.Add("As K > K', 0.168, compression reinforcement is required");
  PrintLines.Add("");
  const double d = D.dTens, d2 = D.dComp, b = D.Breadth, fck = D.ConcFck();
  // The lever arm is taken at K' and not at the actual K, since the concrete is at its limit. For
  // d = 330 that is 0.819 x 330 = 270.4 mm, and by the formula printed below x = (330 - 270.4) /
  // 0.4 = 149 mm.
  const double z = rc::LeverArm(d, rc::KDash);
  const double x = rc::NeutralAxisDepth(d, z);
  // The bars are designed at the d' given: whole inside the section and in
  // the compression zone, or the design stops with the reason.
  const int lo = (D.CompBarDiam + 1) / 2;
  // The largest whole millimetre strictly above the neutral axis, used in the message only; the
  // test itself compares d' with x. An x of 149.02 gives 149, an x of exactly 149 gives 148.
  const int hi = static_cast<int>(std::ceil(x)) - 1;
  if (D.dComp < lo || !(d2 < x)) {
    StageFailed("Depth to compression bars, d' = " + std::to_string(D.dComp) + " mm, is outside " +
                std::to_string(lo) + " to " + std::to_string(hi) + " mm (the H" +
                std::to_string(D.CompBarDiam) +
                " bars inside the section, above the neutral axis at x = " + rc::Fixed(1, x) + " mm)");
    // Returning here is no exception, so Stage still reports success. The flag tells the later
    // stages not to rely on steel areas that may remain from an earlier run.
    bendingRefused_ = true;
    return;
  }
  // With d = 330, a d' of 50 gives 0.152 and the bars yield. A d' of 60 gives 0.182, and the
  // formula printed below gives 700 x (149 - 60) / 149 = 418 N/mm2 in place of 434.8.
  const double r = d2 / d;
  const bool yields = r < 0.171;
  // Below the yield limit the bars work at f_yd; above it at the strain of
  // their depth, 3.5 per mille at the top face (3.1.7, 3.2.7).
  const double fsc = yields ? rc::Fyd : rc::CompressionSteelStress(x, d2);
  if (yields) {
    PrintLines.Add("Check d'/d < 0.171, i.e. compression steel will yield: " + std::to_string(D.dComp) + "/" +
                   std::to_string(D.dTens) + " = " + GS(r) + Ok);
  } else {
    PrintLines.Add("Check d'/d < 0.171, i.e. compression steel will yield: " + std::to_string(D.dComp) + "/" +
                   std::to_string(D.dTens) + " = " + GS(r) + ": it does not yield");
    PrintLines.Add("Neutral axis depth, x = (d - z<\\>bal</>)/0.4 = (" + std::to_string(D.dTens) + " - " +
                   rc::Fixed(1, z) + ")/0.4 = " + rc::Fixed(1, x) + " mm");
    PrintLines.Add(
        "Compression steel stress, f<\\>sc</> = E<\\>s</><*>e<-><\\>cu</>(x - d')/x = 200,000 x 0.0035 x (" +
        rc::Fixed(1, x) + " - " + std::to_string(D.dComp) + ")/" + rc::Fixed(1, x) + " = " +
        rc::Fixed(1, fsc) + " N/mm<2> <r>[EC2 3.1.7, 3.2.7]");
    PrintLines.Add("");
  }
  const double M = DesignBM;
  // Bars inside the stress block (depth 0.8x) take the place of concrete at
  // 0.85fck/1.5 (3.1.7(3)): each adds its stress less that.
  const double displaced = d2 < 0.8 * x ? 0.85 / 1.5 * fck : 0.0;
  // For f_ck = 25 the displaced concrete is worth 14.2 N/mm2, so bars that yield inside the block
  // add 434.8 - 14.2 = 420.6 N/mm2.
  const double net = fsc - displaced;
  // The moment beyond K' over the arm between the two layers. With b = 300, d = 330, f_ck = 25 and
  // d' = 50, the concrete limit is 137.2 kNm, so M = 170 leaves 32.8e6 / (280 x 420.6) = 278 mm2.
  AscReqd = static_cast<float>((M * 1e6 - rc::KDash * fck * b * d * d) / ((d - d2) * net));
  ftz = static_cast<float>(z);
  // The tension bars balance the compression bars' force, not their area.
  AstReqd = static_cast<float>(rc::KDash * fck * b * d * d / (rc::Fyd * z) + AscReqd * net / rc::Fyd);
  // No minimum is added on this route, so the bending steel and the required steel are the same
  // figure.
  AstBending = AstReqd;
  PrintLines.Add("Design steel strength, f<\\>yd</> = f<\\>yk</>/<*>g<-><\\>s</> = 500/1.15 = " + G(rc::Fyd) +
                 " N/mm<2>");
  PrintLines.Add("!10");
  PrintLines.Add("");
  // f_yd is shown rounded, as on its own line.
  const std::string fydText = G(rc::Fyd);
  const std::string fscText = yields ? fydText : rc::Fixed(1, fsc);
  // The sheet must show the numbers really used, so the bracket with the displaced concrete
  // appears only when the bars lie inside the stress block.
  const std::string netText = displaced > 0 ? "(" + fscText + " - " + rc::Fixed(1, displaced) + ")" : fscText;
  PrintLines.Add(std::string("Compression steel: area required, A<\\>s</>' = ((K - K').bd<2>.f<\\>ck</>)/(") +
                 (displaced > 0 ? "(" : "") + (yields ? "f<\\>yd</>" : "f<\\>sc</>") +
                 (displaced > 0 ? " - 0.567f<\\>ck</>)" : "") + "(d - d'))" +
                 (displaced > 0 ? " <r>[EC2 3.1.7(3)]" : ""));
  PrintLines.Add("<!>= ((" + G(K) + " - 0.168) x " + std::to_string(D.Breadth) + " x " +
                 std::to_string(D.dTens) + "<2> x " + rc::Fixed(0, fck) + ")/(" + netText + " x (" +
                 std::to_string(D.dTens) + " - " + std::to_string(D.dComp) + ")) = " + rc::Whole(AscReqd) +
                 " mm<2>");
  PrintLines.Add("");
  const double ac = D.CompBarArea();
  // The count given is a minimum here too: 278 mm2 in H12 of 113.1 mm2 needs 3 bars, but 4 given
  // stay 4.
  D.CompBarCount = std::max(D.CompBarCount, CeilDiv(AscReqd, ac));
  AscProv = static_cast<float>(D.CompBarCount * ac);
  PrintLines.Add("<!>Use <e>" + std::to_string(D.CompBarCount) + " H" + std::to_string(D.CompBarDiam) +
                 "<->, area = " + std::to_string(D.CompBarCount) + " x " + rc::Whole(ac) + " = " +
                 rc::Whole(AscProv) + " mm<2>");
  PrintLines.Add("");
  PrintLines.Add(
      "Tension steel<->: area required, A<\\>st</> = (K'.bd<2>.f<\\>ck</>)/(f<\\>yd</>.z<\\>bal</>) + "
      "A<\\>sc</>");
  PrintLines.Add("<!>z<\\>bal</> = (0.5 + <`>(0.25 - 0.881K')).d = (0.5 + <`>(0.25 - 0.881 x 0.168)) x " +
                 std::to_string(D.dTens) + " = " + GS(z) + " mm");
  PrintLines.Add("<!>A<\\>st</> = (0.168 x " + std::to_string(D.Breadth) + " x " + std::to_string(D.dTens) +
                 "<2> x " + rc::Fixed(0, fck) + ")/(" + fydText + " x " + GS(z) + ") + " +
                 rc::Whole(AscReqd) +
                 (yields && displaced == 0 ? std::string() : " x " + netText + "/" + fydText) + " = " +
                 rc::Whole(AstReqd) + " mm<2>");
  const double a1 = D.TensBar1Area(), a2 = D.TensBar2Area();
  int N1 = D.TensBarCount1, N2 = D.TensBarCount2;
  // In the same example the tension side needs about 1,167 + 269 = 1,436 mm2, which in H16 alone
  // is 7.1 bars, so 8 with 1,608 mm2.
  ChooseTensionBars(AstReqd, a1, a2, D.TwoBarSizes, N1, N2);
  D.TensBarCount1 = N1;
  D.TensBarCount2 = N2;
  AstProv = static_cast<float>(N1 * a1 + N2 * a2);
  std::string use =
      "<!>Use <e>" + D.TensBarDesc() + "<->, area = " + std::to_string(N1) + " x " + rc::Whole(a1);
  if (N2 >= 1) use += " + " + std::to_string(N2) + " x " + rc::Whole(a2);
  use += " = " + rc::Whole(AstProv) + " mm<2>";
  PrintLines.Add("");
  PrintLines.Add(use);
  PrintLines.Add("");
  // The spare compression force at least the spare tension force: the
  // section stays under-reinforced.
  const bool ok = (AscProv - AscReqd) * net / rc::Fyd >= AstProv - AstReqd;
  const std::string spare = yields && displaced == 0 ? std::string() : " x " + netText + "/" + fydText;
  // With 3 H12 the spare compression steel is 339 - 278 = 61 mm2, worth 59 mm2 at the tension
  // bars' stress, while 8 H16 leave 172 mm2 spare. The check then fails: rounding up the tension
  // bars can call for more compression bars than the moment alone does.
  PrintLines.Add("Check (A<\\>sc,prov</>-A<\\>sc,reqd</>)" + spare +
                 " >= (A<\\>st,prov</>-A<\\>st,reqd</>): (" + rc::Whole(AscProv) + "-" + rc::Whole(AscReqd) +
                 ")" + spare + " = " + rc::Whole((AscProv - AscReqd) * net / rc::Fyd) + " mm<2>; (" +
                 rc::Whole(AstProv) + "-" + rc::Whole(AstReqd) + ") = " + rc::Whole(AstProv - AstReqd) +
                 " mm<2>" + Verdict(ok));
  if (!ok) AddFailMode(fmBending);
  const double AsMin = rc::MinTensionSteel(b, D.Height, d, fck);
  const double AsMax = rc::MaxSteel(b, D.Height);
  // The lower limit applies to the tension bars only; the upper one is applied to each layer by
  // itself.
  const bool limitsOK = AsMin <= AstProv && AstProv <= AsMax && AscProv <= AsMax;
  PrintLines.Add("");
  PrintLines.Add("Steel area limits: tension " + MinSteelText(b, D.Height, d, fck) +
                 "; tension and compression each <= 4% bh = " + rc::Whole(AsMax) + " mm<2> <r>[EC2 9.2.1.1]" +
                 Verdict(limitsOK));
  if (!limitsOK) AddFailMode(fmBending);
}

// True when the beam is marked minor and also meets the conditions for leaving links out. Why, if
// given, receives the reason it does not qualify, or an empty text when it does; it is left
// untouched when the beam is not marked minor.
bool TRCBeam::MinorApplies(std::string* Why) {
  const TBeamRCData& D = Data();
  if (!D.IsMinor) return false;
  // 6.2.1(4) leaves the links out only in members of minor importance, such
  // as lintels of span up to 2 m under distributed load.
  const double span = fLoads ? fLoads->Span() : 0;
  std::string why;
  // The tolerance keeps a span of 2 m on the allowed side despite rounding. A span that is too
  // long is the reason given even if the point loads would rule the beam out as well.
  if (span > 2.0 + 1e-6) why = "the span, " + G(span) + " m, is over 2 m";
  const double pl = SendToMainFormGetFloat(WM_APP_GETPLPERCENT, static_cast<platform::WPARAM>(Id()));
  if (why.empty() && pl >= 20)
    why = "the load is not mainly distributed (" + rc::Fixed(0, pl) + "% in point loads)";
  if (Why) *Why = why;
  return why.empty();
}

// Gives the tension in kN that the bottom bars must carry near a support: the bending force there
// plus half the shear times cot theta. It runs inside the bending design, before any links are
// chosen, so that the bars are already large enough when RCShear checks this tension.
double TRCBeam::RCShearTension() {
  TBeamRCData& D = Data();
  const double b = D.Breadth, d = D.dTens, fck = D.ConcFck();
  double VEd = 0, VRdc0 = 0, p = 0;
  float x1 = 0, x2 = 0;
  double V1 = 0, V2 = 0;
  try {
    p = SendToMainFormGetFloat(WM_APP_GETPLPERCENT, static_cast<platform::WPARAM>(Id()));
    // Half the support width in metres: 200 mm gives 0.1 m, so a span of 5 m is checked at 0.1 m
    // and 4.9 m.
    x1 = static_cast<float>(D.BearLen) / 2 / 1000;
    x2 = fLoads->Span() - x1;
    V1 = ShearAt(x1);
    V2 = ShearAt(x2);
    VEd = std::max(V1, V2);
    VRdc0 = rc::ConcreteShear(b, d, AstProv, fck);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error calculating RC beam shear: ") + e.what());
    StageFailed(std::string("Error calculating RC beam shear: ") + e.what());
  }
  // Concrete that carries the shear by itself adds no tension, unless links are asked for and the
  // member is not minor. These conditions mirror the two early returns of RCShear and have to
  // change together with them.
  if (VRdc0 >= VEd && (MinorApplies(nullptr) || !D.LinksAlways)) return 0;
  try {
    const double theta = rc::StrutAngle(VEd, b, d, fck);
    // A zero shear at the right-hand end gives a huge ratio, which fails the near-equal test below
    // and avoids dividing by zero.
    const double r = V2 != 0 ? V1 / V2 : std::numeric_limits<float>::max();
    // Less than 20% in point loads and end shears within 25% of each other are taken as mainly
    // uniform load, and the sections then move in by d: with d = 330 the one at 0.1 m goes to 0.43
    // m. As 1.25 is 1 / 0.8, it does not matter which end is the larger.
    if (p < 20 && r > 0.8 && r < 1.25) {
      x1 += static_cast<float>(d / 1000);
      x2 -= static_cast<float>(d / 1000);
    }
    V1 = ShearAt(x1);
    V2 = ShearAt(x2);
    // The moment is taken at the end with the larger shear.
    const float x = V2 > V1 ? x2 : x1;
    // Theta is in degrees and is turned to radians for tan. A shear of 100 kN with cot theta = 2.5
    // gives 0.5 x 100 x 2.5 = 125 kN.
    const double dF = 0.5 * VEd / std::tan(theta * Pi / 180);
    const double M = MomentAt(x);
    const double z = rc::LeverArm(d, rc::KFactor(M, b, d, fck));
    return M * 1000 / z + dF;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error calculating RC beam links: ") + e.what(), "Error ");
    StageFailed(std::string("Error calculating RC beam links: ") + e.what());
    return 0;
  }
}

void TRCBeam::HoldCompressionBars(int& s, std::string& Text) {
  // Compression bars counted in the bending resistance are held by links no
  // further apart than 15 times their diameter (9.2.1.2(3)).
  const TBeamRCData& D = Data();
  // Nothing to hold when no compression bars are counted on or when the bending design stopped.
  if (bendingRefused_ || !(AscProv > 0) || D.CompBarCount <= 0) return;
  // H12 bars allow 15 x 12 = 180 mm, so a spacing of 248 mm comes down to 180 while one of 150 mm
  // stays. It must be applied before ChooseSpacing, which rounds the final figure.
  const int most = 15 * D.CompBarDiam;
  if (most >= s) return;
  s = most;
  Text += ", reduced to 15<*>f<->' for the compression bars, " + std::to_string(s) + " mm";
}

void TRCBeam::ChooseSpacing(int s) {
  TBeamRCData& D = Data();
  // A closer spacing already in the record is kept; 0 means none was given. Otherwise s is rounded
  // down, to a multiple of 25 when that loses at most 3 mm and else to a multiple of 10: 178 gives
  // 175, and 248 gives 240. Rounding up would exceed the maximum just worked out.
  if (s < D.LinkSpacing || D.LinkSpacing == 0) D.LinkSpacing = s % 25 <= 3 ? s / 25 * 25 : s / 10 * 10;
}

namespace {
std::string EndShears(double V1, double V2) {
  // The text continues the word "support" at the end of the caller's line, so equal ends read
  // "supports = 50 kN". The other two forms start with a space and name the governing end first.
  if (std::fabs(V1 - V2) < 0.01) return "s = " + G(std::max(V1, V2)) + " kN";
  if (V1 < V2) return " R2 = " + G(V2) + " kN (" + G(V1) + " kN at R1)";
  return " R1 = " + G(V1) + " kN (" + G(V2) + " kN at R2)";
}
}  // namespace

// Ends in one of three ways: no links for a minor member, nominal links where the concrete carries
// the shear, or links designed with a variable strut angle. The spacing is written to the record,
// where detailing reads it.
void TRCBeam::RCShear() {
  TBeamRCData& D = Data();
  auto& P = PrintLines;
  const int b = D.Breadth, d = D.dTens;
  const double fck = D.ConcFck();
  P.Add("");
  P.Add("");
  P.Add("<h>Shear");
  const double pl = SendToMainFormGetFloat(WM_APP_GETPLPERCENT, static_cast<platform::WPARAM>(Id()));
  float x1 = static_cast<float>(D.BearLen) / 2 / 1000;
  float x2 = fLoads->Span() - x1;
  double V1 = ShearAt(x1), V2 = ShearAt(x2);
  const double VEd = std::max(V1, V2);
  VEdFace = VEd;
  P.Add("");
  P.Add("Check concrete shear capacity at face of support");
  P.Add("");
  P.Add("Shear force, V<\\>Ed</>, at face of support" + EndShears(V1, V2) + "  (support width " +
        std::to_string(D.BearLen) + " mm)");
  // Links are assumed from the start, and only the minor member route takes this back. RCDetailing
  // uses the flag to decide whether the links take up cover.
  SetLinksReqd(true);
  // Worked out again from the record because the bending stage may have changed the counts.
  AstProv = D.TensBarTotArea();
  P.Add("");
  P.Add(
      "Concrete shear capacity, V<\\>Rd,c</> = 0.12k(100.<*>r<-><\\>i</>.f<\\>ck</>)</>1/3<\\>bd <r>[EC2 "
      "6.2.2 "
      "Eq.(6.2a)]");
  // The sheet shows the uncapped value first and then the cap, while ShearK holds the factor used.
  // A d of 330 gives 1.78; a d of 150 gives 2.15, taken as 2.0.
  const double kRaw = d > 0 ? 1 + std::sqrt(200.0 / d) : 2.0;
  ShearK = rc::ShearSizeFactor(d);
  P.Add("");
  P.Add("   k = 1 + <`>(200/d) = 1 + <`>(200/" + std::to_string(d) + ") = " + GS(kRaw) +
        (kRaw > 2.0 ? " but <= 2.0 so take as 2.0" : "") + " <r>[6.2.2(1)]");
  // Two H16 in 300 x 330 give 402 / 99,000 = 0.0041. The ratio is printed as it comes and capped
  // at 0.02 only afterwards, so that the line can say when the cap applies.
  double rho = b > 0 && d > 0 ? AstProv / (static_cast<double>(b) * d) : 0;
  P.Add("   <*>r<-><\\>i</> = A<\\>st</>/(bd) = " + rc::Whole(AstProv) + "/(" + std::to_string(b) + " x " +
        std::to_string(d) + ") = " + GS(rho) + (rho > 0.02 ? " but <=0.02 so  take as 0.02" : "") +
        " <r>[6.2.2]");
  rho = std::min(rho, 0.02);
  // By the formula printed, k = 1.78, a ratio of 0.0041 and f_ck = 25 give about 46 kN on 300 x
  // 330.
  VRdc = rc::ConcreteShear(b, d, AstProv, fck);
  P.Add("");
  P.Add("V<\\>Rd,c</> = 0.12 x " + GS(ShearK) + "(100 x " + GS(rho) + " x " + rc::Fixed(0, fck) +
        ")</>1/3<\\> x " + std::to_string(b) + " x " + std::to_string(d) + "/1000 = " + GS(VRdc) + " kN");
  std::string notMinor;
  // Explains why a beam marked minor still gets links. It is said only where the concrete would
  // have been enough, since otherwise links are needed whatever the class of member.
  if (D.IsMinor && !MinorApplies(&notMinor) && VRdc >= VEd) {
    P.Add("");
    P.Add("'Minor' member not taken: " + notMinor +
          "; the minimum links of 9.2.2(5) are required <r>[EC2 6.2.1(4)]");
  }
  if (MinorApplies(nullptr) && VRdc >= VEd) {
    P.Add("");
    P.Add("Member is classed as 'minor' - lintel etc, distributed load, span <= 2m");
    P.Add("");
    P.Add("As V<\\>Rd,c</> >= V<\\>Ed</> no shear reinforcement required  <r>[EC2 6.2.1(4)]");
    SetLinksReqd(false);
    return;
  }
  if (VRdc >= VEd && !D.LinksAlways) {
    const double phi = D.LinkDiam;
    P.Add("");
    P.Add("As V<\\>Rd,c</> >= V<\\>Ed</> nominal shear reinforcement only required.");
    // Two legs per link: H8 gives 2 x 50.3 = 100.5 mm2.
    const double Asw = 2 * Pi * phi * phi / 4;
    // For b = 300 and f_ck = 25 this is 0.08 x 300 x 5 / 500 = 0.24 mm2 per mm, so H8 links could
    // stand 100.5 / 0.24 = 418 mm apart. With d = 330 the 0.75d limit brings that to 248 mm, and
    // ChooseSpacing makes it 240.
    const double AswS = 0.08 * b * std::sqrt(fck) / 500;
    LinkAswS = AswS;
    int s = static_cast<int>(Asw / AswS);
    // Holds the spacing from the link area alone, before the limits of 0.75d and of the
    // compression bars.
    ftMaxLinkSpacing = s;
    std::string text =
        "Maximum link spacing, s, = " + GS(Asw) + "/" + G(AswS) + " = " + std::to_string(s) + " mm";
    if (ThreeQuarterD(d) < s) {
      s = ThreeQuarterD(d);
      text += ", reduced to 0.75d, " + std::to_string(s) + " mm";
    }
    HoldCompressionBars(s, text);
    P.Add("");
    P.Add("Use H" + std::to_string(D.LinkDiam) + " links. Link area, A<\\>sw</>, 2 H" +
          std::to_string(D.LinkDiam) + " = " + rc::Whole(Asw) + " mm<2>");
    P.Add("");
    P.Add("A<\\>sw</>/s = 0.08.b.<`>f<\\>ck</>/f<\\>yk</> = 0.08 x " + std::to_string(b) + "x <`>" +
          rc::Fixed(0, fck) + "/(500) = " + GS(AswS) + " <r>[EC2 9.5N]");
    P.Add("");
    P.Add(text);
    ChooseSpacing(s);
    P.Add("");
    P.Add("Provide H" + std::to_string(D.LinkDiam) + " links at " + std::to_string(D.LinkSpacing) +
          " mm max c/s");
    return;
  }
  // Reached with enough concrete resistance only when links are asked for in any case. The links
  // are then designed as if they were needed.
  if (VRdc >= VEd) {
    P.Add("");
    P.Add("As V<\\>Rd,c</> >= V<\\>Ed</> nominal shear reinforcement only is required");
    P.Add("   but provide links as follows for additional shear resistance");
  } else if (!D.LinksAlways) {
    P.Add("");
    P.Add("As V<\\>Ed</> >= V<\\>Rd,c</>, shear reinforcement is required");
  }
  // Marks how far the link design has got, and is shown in the caption of the error box if
  // something throws.
  std::string step = "1";
  try {
    if (VRdc < VEd && D.LinksAlways) {
      P.Add("");
      P.Add("As V<\\>Ed</> >= V<\\>Rd,c</> designed shear reinforcement is required");
    }
    const double nu1 = 0.6 * (1 - fck / 250);
    P.Add("");
    P.Add("Calculate concrete strut strength = v<\\>1</>.b.z.f<\\>cd</>/(cot <*>f<-> + tan(<*>q<->))");
    P.Add("   v<\\>1</> =  0.6(1- f<\\>ck</>/250) = " + rc::Fixed(3, nu1) +
          ";   z = 0.9d;   f<\\>cd</> = f<\\>ck</>/<*>g<-><\\>m</>");
    // The shear that the concrete struts can take at their flattest and at their steepest angle.
    // By the printed formulas, 300 x 330 with f_ck = 25 gives 276 kN and 401 kN.
    const double Vmax1 = rc::VRdMax22(b, d, fck), Vmax2 = rc::VRdMax45(b, d, fck);
    P.Add("");
    P.Add("V<\\>Rd,max,1</> (cot <*>q<-> = 2.5) = 0.124.b.d(1 - f<\\>ck</>/250).f<\\>ck</> = " + G(Vmax1) +
          " kN");
    P.Add("V<\\>Rd,max,2</> (cot <*>q<-> = 1.0) = 0.18.b.d(1 - f<\\>ck</>/250).f<\\>ck</> = " + G(Vmax2) +
          " kN");
    step = "2";
    // Beyond the steepest strut the concrete itself gives way, so closer links would not help. The
    // method returns without choosing a spacing, and the record keeps the one it had.
    if (VEd > Vmax2) {
      P.Add("");
      P.Add("FAIL: V<\\>Ed</> > V<\\>Rd,max2</>Member shear capacity will be inadequate regardless of links");
      AddFailMode(fmShear);
      return;
    }
    // Between the two limits the angle follows the shear: by the formula printed below, 350 kN
    // against 401 kN gives 0.5 x asin(0.873) = 30.4 degrees and a cot of 1.70. A smaller cot means
    // fewer links cross the crack, so more are needed.
    const double theta = rc::StrutAngle(VEd, b, d, fck);
    if (VEd <= Vmax1) {
      P.Add("");
      P.Add("As V<\\>Ed</> <= V<\\>Rd,max1</> take <*>q<-> as 21.8° (cot <*>q<-> = 2.5)");
    } else {
      P.Add("");
      P.Add(
          "As V<\\>Ed</> is between V<\\>rd,max1</> and V<\\>rd,max2</>, calculate strut angle , <*>q<-> "
          "<r>[EC2 UK "
          "NA 6.7]");
      P.Add("");
      P.Add("<*>q<-> = 0.5 sin</>-1<\\>(V<\\>Ed</>/V<\\>Rd,max,2</>) = " + GS(theta) + "°");
    }
    const double cot = 1 / std::tan(static_cast<float>(theta * Pi / 180));
    CotTheta = cot;
    step = "3";
    // Mainly uniform load: links for the shear at d from the support faces.
    const double ratio = V2 != 0 ? V1 / V2 : std::numeric_limits<float>::max();
    double V = VEd;
    // xs marks the section whose moment is used for the tension check at the end; it has to move
    // together with the section the shear is taken from.
    float xs = V1 >= V2 ? x1 : x2;
    // The same test for mainly uniform load as in RCShearTension, so that both look at the same
    // sections.
    if (pl < 20 && ratio > 0.8 && ratio < 1.25) {
      x1 += static_cast<float>(d / 1000.0);
      x2 -= static_cast<float>(d / 1000.0);
      V1 = ShearAt(x1);
      V2 = ShearAt(x2);
      V = std::max(V1, V2);
      // Ends that differ by less than 0.01 kN count as equal, as in EndShears, and the left one is
      // then used.
      xs = V2 - V1 >= 0.01 ? x2 : x1;
      P.Add("");
      P.Add("Design links for shear force, V<\\>Ed</>, at d from face of support" + EndShears(V1, V2));
    } else {
      P.Add("");
      P.Add("As beam load is not predominantly UDL, links spacing is calculated using SF at bearing face");
    }
    VEdLinks = V;
    step = "4";
    const double phi = D.LinkDiam;
    const double Asw = 2 * Pi * phi * phi / 4;
    P.Add("");
    P.Add("Use H" + std::to_string(D.LinkDiam) + " links: link area, A<\\>sw</>,  2 H" +
          std::to_string(D.LinkDiam) + " = " + rc::Whole(Asw) + " mm<2>");
    // 100 kN with d = 330 and cot theta = 2.5 needs 100,000 / (0.9 x 330 x 434.8 x 2.5) = 0.31 mm2
    // per mm. That is above the minimum of 0.24 for b = 300, so it governs and H8 links may be 324
    // mm apart before the other limits.
    const double AswSV = V * 1000 / (0.9 * d * rc::Fyd * cot);
    const double AswSMin = rc::MinLinkAswS(b, fck);
    const double AswS = std::max(AswSV, AswSMin);
    LinkAswS = AswS;
    P.Add("");
    P.Add("Link area required, A<\\>sw</>/s = V<\\>Ed</>/(0.9.d.f<\\>ywd</>.cot <*>q<->) = " + G(V) +
          " x 1000/(0.9 x " + std::to_string(d) + " x (500/1.15) x " + GS(cot) + ") = " + G(AswSV));
    P.Add("Minimum, A<\\>sw</>/s = 0.08.b.<`>f<\\>ck</>/f<\\>yk</> = 0.08 x " + std::to_string(b) + " x <`>" +
          rc::Fixed(0, fck) + "/500 = " + G(AswSMin) + (AswSMin > AswSV ? ", which governs" : std::string()) +
          " <r>[EC2 9.2.2(5)]");
    step = "5";
    int s = 0;
    std::string text;
    if (AswS > 0) {
      s = static_cast<int>(Asw / AswS);
      ftMaxLinkSpacing = s;
      text = "Maximum link spacing, s = " + GS(Asw) + "/" + G(AswS) + " = " + std::to_string(s) + " mm";
      if (ThreeQuarterD(d) < s) {
        s = ThreeQuarterD(d);
        text += ", reduced to 0.75d, " + std::to_string(s) + " mm";
      }
    } else {
      s = ThreeQuarterD(d);
      text = "Maximum link spacing = 0.75d = " + std::to_string(s) + " mm";
    }
    // Comes after the 0.75d limit and before the rounding, so the spacing finally chosen meets all
    // of them.
    HoldCompressionBars(s, text);
    P.Add("");
    P.Add(text);
    ChooseSpacing(s);
    P.Add("");
    P.Add("<!>Use <e>H" + std::to_string(D.LinkDiam) + " links at " + std::to_string(D.LinkSpacing) +
          " mm c/s");
    step = "6";
    // Stops here before the divisions by the spacing; the catch below reports it as a failed link
    // design.
    if (D.LinkSpacing <= 0) throw std::runtime_error("link spacing is 0");
    const double AswSProv = Asw / D.LinkSpacing;
    const bool minOK = AswSProv >= AswSMin;
    P.Add("");
    P.Add("Links provided, A<\\>sw</>/s = " + rc::Fixed(0, Asw) + "/" + std::to_string(D.LinkSpacing) +
          " = " + G(AswSProv) + " >= " + G(AswSMin) + Verdict(minOK));
    if (!minOK) AddFailMode(fmShear);
    // 500 / 1150 joins f_yd = 500 / 1.15 with the change from N to kN. H8 at 240 with d = 330 and
    // cot 2.5 gives 135 kN. No verdict is printed, because a spacing no wider than Asw / AswS
    // already provides for V.
    const double VRds = (Asw / D.LinkSpacing) * 0.9 * d * 500 * cot / 1150;
    P.Add("");
    P.Add("Shear resistance, V<\\>Rd,s</> = (A<\\>sw</>/s).z.f<\\>ywd</>.cot <*>q<-> = (" +
          rc::Fixed(0, Asw) + "/" + std::to_string(D.LinkSpacing) + ") x 0.9 x " + std::to_string(d) +
          " x (500/1.15) x " + rc::Fixed(2, cot) + "/1000 = " + G(VRds) + " kN  <r>[EC2 Eq.(6.8)]");
    step = "7";
    const double dF = 0.5 * V * cot;
    P.Add("");
    P.Add("Tensile force from shear in tension steel, <*>D<->F<\\>td</> = 0.5V<\\>Ed</>cot <*>q<-> = 0.5 x " +
          G(V) + " x " + GS(cot) + " = " + G(dF) + " kN  <r>[EC2 Eq(6.18)]");
    const double M = MomentAt(xs);
    const double z = rc::LeverArm(d, rc::KFactor(M, b, d, fck));
    // The bending force at the same section as the shear, to which the truss tension is added. For
    // two H16 the resistance is 402 x 434.8 / 1000 = 175 kN.
    const double Ft = z > 0 ? M * 1000 / z : 0;
    const double total = Ft + dF;
    const double res = AstProv * rc::Fyd / 1000;
    SupportTension = total;
    SupportTensionRes = res;
    P.Add("BM at d from face of support = " + G(M) + " kNm: resultant tensile force = M/z = " + G(M) +
          " x 1000/" + rc::Fixed(0, z) + " = " + G(Ft) + " kN");
    P.Add("Total tensile force = " + G(dF) + " + " + G(Ft) + " = " + G(total) + " kN");
    const bool tensionOK = rc::ResistanceHolds(total, res);
    P.Add("Tensile resistance = " + rc::Whole(AstProv) + " x (500/1.15)/1000 = " + G(res) + " kN" +
          Verdict(tensionOK));
    // The shear truss adds this tension at the supports (6.2.3(7)): a shear failure.
    if (!tensionOK) AddFailMode(fmShear);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error calculating RC beam links: ") + e.what(), "Error " + step);
    StageFailed(std::string("Error calculating RC beam links: ") + e.what());
  }
}

// Compares the span/depth ratio with an allowed value built from a basic ratio, a factor for steel
// beyond what is needed and a factor for long spans. No deflection in millimetres is worked out.
void TRCBeam::RCDeflection() {
  TBeamRCData& D = Data();
  auto& P = PrintLines;
  try {
    P.Add("");
    P.Add("");
    P.Add(std::string("\x1f\x05") + "<h>Deflection");
    // Span/depth needs the steel the bending design asked for.
    if (bendingRefused_) {
      P.Add("");
      P.Add("Span/depth ratio not checked: the bending design did not complete" + Fail);
      return;
    }
    const double b = D.Breadth, d = D.dTens, fck = D.ConcFck();
    // Uses the steel required, not provided, including any rise for the minimum or for shear
    // tension; the surplus is credited separately through fs. An area of 370 mm2 on 300 x 330
    // gives 0.0037, below the 0.005 that f_ck = 25 sets as rho0, so the first of the two formulas
    // is shown.
    const double rho = b > 0 && d > 0 ? AstReqd / (b * d) : 0;
    const double rhoDash = b > 0 && d > 0 ? AscReqd / (b * d) : 0;
    const double rho0 = std::sqrt(fck) * 1e-3;
    // Simply supported: the structural system factor K is 1.0 (Table 7.4N).
    const double k = 1.0;
    const double basic = rc::BasicSpanDepth(rho, rhoDash, fck, k);
    const double span = fLoads->Span();
    const double fl = rc::LongSpanFactor(span);
    const double fs = rc::SteelStressFactor(AstProv, AstReqd);
    P.Add("");
    P.Add("<*>r<-><\\>0</> = <`>f<\\>ck</>/1000 = " + rc::Fixed(5, rho0) +
          ";  <*>r<-> = A<\\>s,req</>/bd = " + rc::Whole(AstReqd) + "/(" + std::to_string(D.Breadth) + " x " +
          std::to_string(D.dTens) + ") = " + rc::Fixed(5, rho) +
          (rhoDash > 0 ? ";  <*>r<->' = A<\\>s2,req</>/bd = " + rc::Fixed(5, rhoDash) : std::string()));
    P.Add("");
    if (rho <= rho0)
      P.Add(
          "Basic span/depth ratio, K[11 + 1.5<`>f<\\>ck</>.<*>r<-><\\>0</>/<*>r<-> + "
          "3.2<`>f<\\>ck</>(<*>r<-><\\>0</>/<*>r<-> - 1)</>3/2<\\>] with K = " +
          rc::Fixed(1, k) + " (simply supported) = " + GS(basic) + " <r>[EC2 Eq.(7.16a)]");
    else
      P.Add(
          "Basic span/depth ratio, K[11 + 1.5<`>f<\\>ck</>.<*>r<-><\\>0</>/(<*>r<-> - <*>r<->') + "
          "<`>f<\\>ck</>.<`>(<*>r<->'/<*>r<-><\\>0</>)/12] with K = " +
          rc::Fixed(1, k) + " (simply supported) = " + GS(basic) + " <r>[EC2 Eq.(7.16b)]");
    P.Add("");
    // Repeats the steel factor without its cap, only so that the sheet can show when the cap of
    // 1.5 applies.
    const double fsRaw = AstReqd > 0 ? 500 / rc::Fyk * AstProv / AstReqd : fs;
    P.Add("310/<*>s<-><\\>s</> = (500/f<\\>yk</>)(A<\\>s,prov</>/A<\\>s,req</>) = " + rc::Whole(AstProv) +
          "/" + rc::Whole(AstReqd) + " = " + GS(fsRaw) + (fsRaw > fs ? " but <= 1.5 so take as 1.5" : "") +
          " <r>[EC2 UK NA 7.4.2(2)]");
    if (fl < 1)
      P.Add("Span over 7 m: factor 7/L = 7/" + GS(span) + " = " + rc::Fixed(3, fl) + " <r>[EC2 7.4.2(2)]");
    // By the text printed above, the long-span factor for 8 m is 7 / 8 = 0.875, which lowers the
    // allowed ratio; up to 7 m nothing is shown for it.
    const double allowed = basic * fs * fl;
    SpanDepthAllowed = allowed;
    SpanDepthActual = 0;
    if (d > 0) {
      // A span of 5 m with d = 330 gives 5000 / 330 = 15.2.
      const double actual = span * 1000.0 / d;
      SpanDepthActual = actual;
      const bool ok = rc::SpanDepthOK(allowed, actual);
      P.Add("");
      P.Add("Allowed span/depth = " + GS(basic) + " x " + GS(fs) + (fl < 1 ? " x " + rc::Fixed(3, fl) : "") +
            " = " + GS(allowed) + ";  Actual = " + GS(span) + " x 1000/" + std::to_string(D.dTens) + " = " +
            GS(actual) + Verdict(ok));
      if (!ok) AddFailMode(fmDeflection);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error calculating RC beam deflection: ") + e.what());
    StageFailed(std::string("Error calculating RC beam deflection: ") + e.what());
  }
}

// Checks how the chosen bars and links fit the section: cover, clear gaps, the hold on compression
// bars, link legs and slenderness. It changes nothing in the record, but leaves BarGap for crack
// control. It ends with a list of what the design does not cover.
void TRCBeam::RCDetailing() {
  TBeamRCData& D = Data();
  auto& P = PrintLines;
  const int phi = D.TensBarDiam1;
  // Bond asks each bar size of the layer for its own cover: the larger governs.
  const int bond = std::max(phi, D.TensBarCount2 > 0 ? D.TensBarDiam2 : 0);
  // A value of -1 means that the grade or exposure class has no cover in the table. The needs
  // below then become 0, so every verdict also tests table > 0; without that such a beam would
  // pass.
  const int table = D.MinCover();
  auto add = [&P](const std::string& s) {
    P.Add(s);
    P.Add("");
  };
  P.Add("");
  P.Add("");
  add(std::string("\x1f\x08") + "<h>Check detailing");
  add("Nominal cover required, c<\\>nom</> = max(c<\\>nom,dur</>; c<\\>min,b</> + <*>D<-><\\>c,dev</>)  "
      "(<*>D<-><\\>c,dev</> taken as 10mm)");
  add("<n>c<\\>min,b</> = <*>f<->: ensure adequate bond and compaction; c<\\>nom,dur</>: durability cover "
      "including <*>D<-><\\>c,dev</>");
  add("c<\\>min,b</> = <*>f<-> = " + std::to_string(bond) + " mm");
  // Bond asks each bar for its own diameter + 10 mm: the links at the soffit
  // for theirs, the main bars inside them for theirs (EN 1992-1-1 4.4.1.2).
  const int link = D.LinksReqd ? D.LinkDiam : 0;
  // With no links, link is 0 and drops out of the sums below. For XC2 and C25/30 the table gives
  // 35 mm, and H16 asks for 16 + 10 = 26 mm, so the table governs.
  const int barsNeed = table > 0 ? rc::NominalCover(table, bond) : 0;
  const int linksNeed = table > 0 && link > 0 ? rc::NominalCover(table, link) : 0;
  const std::string nom = "c<\\>nom</> = max(" + std::to_string(table) + "; ";
  if (table > 0) {
    P.Add("c<\\>nom,dur</> = " + std::to_string(table) + "mm  (exposure class: " + SheetText(D.Exposure) +
          ", " + D.ExposureDesc() + ", " + SheetText(D.ConcGradeShown()) +
          ") <r>[EC2 Table 4.1] <r>[BS8500 Table A.4]");
    P.Add("");
    if (link > 0) {
      P.Add("Required cover to main bars, " + nom + std::to_string(bond) +
            " + 10) = " + std::to_string(barsNeed) + " mm");
      P.Add("Required cover to links, " + nom + std::to_string(link) +
            " + 10) = " + std::to_string(linksNeed) + " mm");
    } else {
      P.Add("Required cover, " + nom + std::to_string(bond) + " + 10) = " + std::to_string(barsNeed) + " mm");
    }
  } else {
    P.Add(SheetText(D.ConcGradeShown()) +
          " concrete cannot provide adequate protection  for exposure class " + SheetText(D.Exposure) + " (" +
          D.ExposureDesc() + ") <e>FAIL");
  }
  P.Add("");
  // c: the cover at the soffit, to the links when there are links, in whole
  // mm down. Every bar is centred at d, as the bending takes it, so the
  // largest reaches lowest.
  const int c = D.Height - (D.dTens + (bond + 1) / 2 + link);
  // For h = 400, d = 330, H16 bars and H8 links this reads 400 - (330 + 8 + 8) = 54 mm. Half an
  // odd diameter is rounded up in c, which rounds the cover down.
  const std::string worked = std::to_string(D.Height) + " - (" + std::to_string(D.dTens) + " + " +
                             std::to_string(bond) + "/2" + (link > 0 ? " + " + std::to_string(link) : "") +
                             ") = " + std::to_string(c) + " mm";
  // The least soffit cover that meets both: the links' own, and the main
  // bars' less the links between them and the soffit.
  const int required = table > 0 ? std::max(linksNeed, barsNeed - link) : 0;
  CoverRequired = required;
  CoverProvided = c;
  // Comparing with required is the same as passing both separate verdicts below, so one fail mode
  // covers links and main bars.
  const bool ok = table > 0 && c >= required;
  if (link > 0) {
    P.Add("Cover to links at beam soffit = " + worked + Verdict(table > 0 && c >= linksNeed));
    P.Add("Cover to main bars = " + std::to_string(c) + " + " + std::to_string(link) + " = " +
          std::to_string(c + link) + " mm" + Verdict(table > 0 && c + link >= barsNeed));
  } else {
    P.Add("Cover to beam soffit = " + worked + "." + Verdict(ok));
  }
  if (!ok) AddFailMode(fmCover);

  // One layer of tension bars across the breadth, the sides covered as the soffit
  // (at least the cover required), 20 mm aggregate.
  constexpr int Aggregate = 20;
  const int n1 = D.TensBarCount1, n2 = D.TensBarCount2 > 0 ? D.TensBarCount2 : 0;
  const int n = n1 + n2;
  const int phiMax = std::max(phi, n2 > 0 ? D.TensBarDiam2 : 0);
  // The summed widths of all bars in the layer, 3 x 16 = 48 mm for 3 H16.
  const double sum = static_cast<double>(n1) * phi + static_cast<double>(n2) * D.TensBarDiam2;
  // The side cover as the soffit's to the half mm, never below that required.
  const double side = std::max(D.Height - D.dTens - bond / 2.0 - link, static_cast<double>(required));
  const std::string sideText =
      side == std::floor(side) ? std::to_string(static_cast<int>(side)) : rc::Fixed(1, side);
  const double gapMin = rc::MinBarGap(phiMax, Aggregate);
  // Both stay 0 for a single bar, so nothing from an earlier calculation is taken for a gap.
  BarGapMin = BarGap = 0;
  P.Add("");
  if (n < 2) {
    P.Add("Minimum clear bar spacing, max(<*>f<->; d<\\>g</> + 5; 20) = " + rc::Fixed(0, gapMin) +
          " mm: one bar <r>[EC2 8.2(2)]");
  } else {
    // By the sum printed, 3 H16 in 300 mm with 54 mm side cover and 8 mm links leave (300 - 2 x 62
    // - 48) / 2 = 64 mm, against a minimum of max(16; 25; 20) = 25 mm. Bars that do not fit give a
    // negative gap, which fails.
    const double gap = rc::BarGap(D.Breadth, side, link, n, sum);
    const bool gapOK = gap >= gapMin;
    BarGapMin = gapMin;
    BarGap = gap;
    P.Add("Clear spacing of " + std::to_string(n) + " bars in one layer = (" + std::to_string(D.Breadth) +
          " - 2 x (" + sideText + " + " + std::to_string(link) + ") - " + rc::Fixed(0, sum) + ")/" +
          std::to_string(n - 1) + " = " + G(gap) + " mm");
    P.Add("Minimum clear bar spacing, max(<*>f<->; d<\\>g</> + 5; 20) = max(" + std::to_string(phiMax) +
          "; " + std::to_string(Aggregate) + " + 5; 20) = " + rc::Fixed(0, gapMin) +
          " mm (d<\\>g</> taken as " + std::to_string(Aggregate) + " mm) <r>[EC2 8.2(2), UK NA]" +
          Verdict(gapOK));
    if (!gapOK) AddFailMode(fmBending);
  }

  // The compression bars the bending design counts on: their cover at the
  // top, their spacing, and links close enough to hold them.
  const bool compBars = !bendingRefused_ && AscProv > 0 && D.CompBarCount > 0;
  if (compBars) {
    const int phic = D.CompBarDiam, nc = D.CompBarCount;
    // The mirror of the soffit cover: d' = 50 with H12 bars and 8 mm links leaves 50 - 6 - 8 = 36
    // mm above the links.
    const int top = D.dComp - (phic + 1) / 2 - link;
    const int barsTop = table > 0 ? rc::NominalCover(table, phic) : 0;
    // Links and bars must each have their own cover, as at the soffit. With no links, linksNeed is
    // 0 and the bars alone decide.
    const bool topOK = table > 0 && top >= linksNeed && top + link >= barsTop;
    P.Add("");
    P.Add("Cover to compression bars" + std::string(link > 0 ? " (links)" : "") +
          " at the top = " + std::to_string(D.dComp) + " - " + std::to_string(phic) + "/2" +
          (link > 0 ? " - " + std::to_string(link) : std::string()) + " = " + std::to_string(top) +
          " mm; required " + std::to_string(link > 0 ? std::max(linksNeed, barsTop - link) : barsTop) +
          " mm" + Verdict(topOK));
    if (!topOK) AddFailMode(fmCover);
    if (nc >= 2) {
      const double gapC = rc::BarGap(D.Breadth, side, link, nc, static_cast<double>(nc) * phic);
      const double gapCMin = rc::MinBarGap(phic, Aggregate);
      const bool okC = gapC >= gapCMin;
      P.Add("Clear spacing of " + std::to_string(nc) + " compression bars = (" + std::to_string(D.Breadth) +
            " - 2 x (" + sideText + " + " + std::to_string(link) + ") - " + std::to_string(nc * phic) + ")/" +
            std::to_string(nc - 1) + " = " + G(gapC) + " mm >= " + rc::Fixed(0, gapCMin) +
            " mm <r>[EC2 8.2(2)]" + Verdict(okC));
      if (!okC) AddFailMode(fmBending);
    }
    // HoldCompressionBars has already limited a spacing chosen in this run. This test also catches
    // the cases without links or without a spacing, such as a minor member.
    const bool held = D.LinksReqd && D.LinkSpacing > 0 && D.LinkSpacing <= 15 * phic;
    P.Add("Links holding the compression bars at no more than 15<*>f<->' = 15 x " + std::to_string(phic) +
          " = " + std::to_string(15 * phic) +
          " mm: " + (D.LinksReqd ? std::to_string(D.LinkSpacing) + " mm" : std::string("no links")) +
          " <r>[EC2 9.2.1.2(3)]" + Verdict(held));
    if (!held) AddFailMode(fmBending);
  }
  // Two legs across the breadth: their centres no further apart than
  // 0.75d and 600 mm.
  if (D.LinksReqd && link > 0) {
    // Measured between the centres of the legs, so one link diameter comes off beside the two
    // covers: 300 - 2 x 54 - 8 = 184 mm, against min(0.75 x 330; 600) = 247.5 mm.
    const double legs = D.Breadth - 2 * side - link;
    const double legMax = std::min(0.75 * D.dTens, 600.0);
    const bool legsOK = legs <= legMax;
    P.Add("");
    P.Add("Transverse spacing of the link legs = " + std::to_string(D.Breadth) + " - 2 x " + sideText +
          " - " + std::to_string(link) + " = " + rc::Fixed(0, legs) +
          " mm <= min(0.75d; 600) = " + rc::Fixed(0, legMax) + " mm <r>[EC2 9.2.2(8)]" + Verdict(legsOK));
    if (!legsOK) AddFailMode(fmShear);
  }
  // Lateral stability (5.9(3)) with the span as the length between
  // torsional restraints.
  {
    const double l0t = fLoads->Span() * 1000.0;
    // A 300 x 400 beam has h/b = 1.33 and a limit of 50 / 1.10 = 45.4. With a span of 5 m its
    // l0t/b is 16.7, so it is stable.
    const double hb = static_cast<double>(D.Height) / D.Breadth;
    const double limit = 50 / std::cbrt(hb);
    const bool stable = l0t / D.Breadth <= limit && hb <= 2.5;
    P.Add("");
    P.Add("Lateral stability: l<\\>0t</>/b = " + G(l0t) + "/" + std::to_string(D.Breadth) + " = " +
          G(l0t / D.Breadth) + " <= 50/(h/b)</>1/3<\\> = " + G(limit) + " and h/b = " + rc::Fixed(2, hb) +
          " <= 2.5 <r>[EC2 5.9(3)]" +
          (stable ? Ok : ": slender beam, second order effects not checked" + Fail));
    // A slender beam is recorded as one this design cannot handle, as the effects that would
    // decide it are not worked out.
    if (!stable) AddFailMode(fmCannotHandle);
  }
  // What the design leaves to the engineer, each rule on its own line.
  P.Add("");
  P.Add("Anchorage of the bottom bars at the supports (not checked by Lintora)  <r>[EC2 9.2.1.4]");
  P.Add("Curtailment of the bars (not checked by Lintora)  <r>[EC2 9.2.1.3]");
  P.Add("Laps (not checked by Lintora)  <r>[EC2 8.7]");
  P.Add("Top steel over the supports for partial fixity (not checked by Lintora)  <r>[EC2 9.2.1.2(1)]");
  P.Add("Fire resistance (not checked by Lintora)  <r>[EN 1992-1-2]");
  P.Add("Torsion from loads off the beam's centre line (not checked by Lintora)  <r>[EC2 6.3]");
  P.Add(
      "Bearing stress under the beam at its supports (not checked by Lintora)  <r>[EC2 6.7, EN 1996-1-1 "
      "6.1.3]");
  bool pointLoad = false;
  // The line on bearing under point loads appears only if at least one load is of type 'P'.
  for (int i = 0; i < fLoads->Count(); ++i) pointLoad = pointLoad || fLoads->GetLoadTypCh(i) == 'P';
  if (pointLoad)
    P.Add(
        "Bearing stress under the point loads where they enter the beam (not checked by Lintora)  <r>[EC2 "
        "6.7]");
  // Bars over 32 mm (8.8(1), UK NA) need surface reinforcement or a crack
  // width worked out, which the tables above do not give, and rules of their
  // own for anchorage and laps.
  if (std::max(D.TensBarDiam1, D.TensBarCount2 > 0 ? D.TensBarDiam2 : 0) > 32)
    P.Add(
        "Large bars over 32 mm: surface reinforcement or a calculated crack width, and their anchorage and "
        "laps (not checked by Lintora)  <r>[EC2 8.8, 9.2.4]");
  if (D.Height >= 1000)
    P.Add(
        "Side-face reinforcement of a beam 1,000 mm or more deep (not checked by Lintora)  <r>[EC2 "
        "7.3.3(3)]");
}

double TRCBeam::QuasiPermanentMoment() {
  // G + psi2 Q by category (EN 1990 6.16, Table NA.A1.1), the largest along
  // the span; a variable action that lifts is left off.
  constexpr int Points = 41;
  // The points include both ends of the span: for 5 m they lie 0.125 m apart. A peak between two
  // points is read at the nearer ones.
  const double span = fLoads->Span();
  std::array<float, Points> at{}, m{};
  std::array<TEquation, Points> eqs{};
  for (int i = 0; i < Points; ++i) {
    at[static_cast<std::size_t>(i)] = static_cast<float>(span * i / (Points - 1));
    eqs[static_cast<std::size_t>(i)] = eqNoFactor;
  }
  std::array<double, Points> qp{};
  for (int k = 0; k < LoadDurCount; ++k) {
    const auto dur = static_cast<TLoadDur>(k);
    const double psi2 = en1990::Psi2(dur);
    // A category with no quasi-permanent share adds nothing, so its moments are not worked out at
    // all.
    if (psi2 == 0) continue;
    fLoads->BMatEqsAt(at.data(), loMax, TLoadDurs{dur}, eqs.data(), Points, m.data());
    for (std::size_t i = 0; i < Points; ++i) {
      const double v = psi2 * m[i];
      // The sums are kept point by point and the largest is picked afterwards, so peaks at
      // different places are not added together. Dead load keeps its sign; a variable action
      // counts only where it adds. Dead 20 kNm plus 15 kNm at a factor of 0.3 gives 24.5, and a
      // variable moment of -10 adds 0.
      qp[i] += dur == duDead ? v : std::max(v, 0.0);
    }
  }
  // Starts from 0, so a span without a sagging moment returns 0.
  double most = 0;
  for (double v : qp) most = std::max(most, v);
  return most;
}

// Checks the minimum steel, then whether the bars are small enough or close enough for the stress
// in them. Either of the last two is sufficient. It depends on AstBending and AstProv from earlier
// stages and on BarGap from RCDetailing, so it has to run last.
void TRCBeam::RCCrackControl() {
  TBeamRCData& D = Data();
  auto& P = PrintLines;
  // Cleared first so that the early returns below leave zeros and not the figures of the last run.
  SigmaSqp = CrackBarDiamMax = CrackSpacingMax = CrackSpacing = 0;
  P.Add("");
  P.Add("");
  P.Add(std::string("\x1f\x06") + "<h>Crack control");
  if (bendingRefused_) {
    P.Add("");
    P.Add("Crack control not checked: the bending design did not complete" + Fail);
    return;
  }
  const double b = D.Breadth, h = D.Height, d = D.dTens, fck = D.ConcFck();
  // The 0.3 mm limit printed below is stated for these four classes only; any other class stops
  // the check as a failure.
  if (D.Exposure != "XC1" && D.Exposure != "XC2" && D.Exposure != "XC3" && D.Exposure != "XC4") {
    StageFailed("Crack width limit for exposure class " + SheetText(D.Exposure) + " is not known");
    return;
  }
  P.Add("");
  P.Add("Limiting crack width, w<\\>max</> = 0.3 mm (exposure class " + SheetText(D.Exposure) +
        ") <r>[EC2 UK NA Table NA.4]");
  // 7.3.2: the least steel that stays elastic when the concrete cracks.
  const double fctm = rc::Fctm(fck);
  // The concrete in tension is taken as half the section, b x h / 2, as the line below shows.
  const double AsMinCr = rc::CrackMinSteel(b, h, fck);
  const double kh = rc::CrackDepthFactor(h);
  const bool minOK = AstProv >= AsMinCr;
  P.Add("");
  P.Add("Minimum steel, A<\\>s,min</> = k<\\>c</>.k.f<\\>ct,eff</>.A<\\>ct</>/f<\\>yk</> = 0.4 x " +
        rc::Fixed(3, kh) + " x " + rc::Fixed(2, fctm) + " x (" + std::to_string(D.Breadth) + " x " +
        std::to_string(D.Height) + "/2)/500 = " + rc::Whole(AsMinCr) + " mm<2> <= " + rc::Whole(AstProv) +
        " mm<2> <r>[EC2 7.3.2 Eq.(7.1)]" + Verdict(minOK));
  if (!minOK) AddFailMode(fmBending);
  // 7.3.3(2): the bar stress under the quasi-permanent load, from the
  // design stress scaled by the steel's share and the moments' ratio.
  const double Mqp = QuasiPermanentMoment();
  const double M = DesignBM;
  // Scales the design stress down to everyday load. With 370 mm2 needed, 402 provided, and moments
  // of 30 and 50 kNm, it is 434.8 x 0.92 x 0.6 = 240 N/mm2. It uses AstBending because an area
  // raised for the minimum or for shear would overstate the stress. Without moment or steel it is
  // 0.
  const double sigma = M > 0 && AstProv > 0 ? rc::Fyd * AstBending / AstProv * Mqp / M : 0;
  SigmaSqp = sigma;
  P.Add("");
  P.Add("Quasi-permanent moment, M<\\>qp</> = G + <*>y<-><\\>2</>Q = " + G(Mqp) + " kNm  <r>[EN1990 6.5.3]");
  P.Add("Steel stress, <*>s<-><\\>s</> = f<\\>yd</>(A<\\>s,req</>/A<\\>s,prov</>)(M<\\>qp</>/M<\\>Ed</>) = " +
        G(rc::Fyd) + " x (" + rc::Whole(AstBending) + "/" + rc::Whole(AstProv) + ") x (" + G(Mqp) + "/" +
        G(M) + ") = " + G(sigma) + " N/mm<2>");
  const int n1 = D.TensBarCount1, n2 = D.TensBarCount2 > 0 ? D.TensBarCount2 : 0;
  const int phiMax = std::max(D.TensBarDiam1, n2 > 0 ? D.TensBarDiam2 : 0);
  const double phiStar = rc::CrackMaxBarDiam(sigma);
  const double factor = rc::CrackBarDiamFactor(fck, h, d);
  // The size for the stress is corrected for the section. By the formula printed, h = 400, d = 330
  // and f_ct = 2.57 give a factor of 0.505, so a 16 mm bar size becomes about 8 mm.
  const double phiLimit = phiStar * factor;
  CrackBarDiamMax = phiLimit;
  // The largest bar in the layer is the one compared, since it governs when two sizes are mixed.
  const bool sizeOK = phiStar > 0 && phiMax <= phiLimit;
  P.Add("");
  P.Add(
      "Maximum bar size, <*>f<-><\\>s</> = <*>f<->*<\\>s</>(f<\\>ct,eff</>/2.9)k<\\>c</>h<\\>cr</>/(2(h - "
      "d)) = " +
      G(phiStar) + " x (" + rc::Fixed(2, fctm) + "/2.9) x 0.4 x " + std::to_string(D.Height) + "/2/(2 x (" +
      std::to_string(D.Height) + " - " + std::to_string(D.dTens) + ")) = " + G(phiLimit) + " mm; H" +
      std::to_string(phiMax) + (sizeOK ? " OK" : " too large") + " <r>[EC2 Table 7.2N, Eq.(7.6N)]");
  const double sMax = rc::CrackMaxBarSpacing(sigma);
  CrackSpacingMax = sMax;
  bool spacingOK = false;
  if (n1 + n2 >= 2 && !(BarGap > 0)) {
    // No clear gap worked out (the bars do not fit the layer): no spacing
    // can hold, and the bar size alone decides.
    P.Add("Maximum bar spacing = " + G(sMax) + " mm; the bars' spacing is not known <r>[EC2 Table 7.3N]");
  } else if (n1 + n2 >= 2) {
    // Centres of the bars of the layer: the clear gap plus a bar.
    const double s = BarGap + phiMax;
    // A clear gap of 64 mm and H16 bars give 80 mm between centres. With two sizes the larger
    // diameter is added, which puts the estimate on the wide side.
    CrackSpacing = s;
    spacingOK = sMax > 0 && s <= sMax;
    P.Add("Maximum bar spacing = " + G(sMax) + " mm; bars at " + G(s) + " mm centres" +
          (spacingOK ? " OK" : " too wide") + " <r>[EC2 Table 7.3N]");
  } else {
    P.Add("Maximum bar spacing = " + G(sMax) + " mm: one bar, the bar size must hold <r>[EC2 Table 7.3N]");
  }
  // A bar that is too large is accepted if the spacing holds, and the other way round, so the
  // words "too large" or "too wide" above are not failures by themselves.
  const bool ok = sizeOK || spacingOK;
  P.Add("Crack width: bar size or bar spacing within its limit <r>[EC2 7.3.3(2)]" + Verdict(ok));
  if (!ok) AddFailMode(fmBending);
}
