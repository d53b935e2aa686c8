// The flitch beam check: timbers and a steel plate bolted together, the load
// shared by their stiffness (TRADA GD9), to EN 1995-1-1.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "beam/beam.h"
#include "core/str_utils.h"
#include "model/en1990_combinations.h"
#include "model/markup.h"
#include "sections/steel_tables.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_deflection.h"
#include "timberrc/timber_format.h"

using timber_deflection::OneWay;
using timber_deflection::ShowsUpward;
using timber_deflection::TWayDeflection;
using timber_deflection::UpwardLine;

// Ratio of the stress with holes to the stress in the full section, by which the bending stress is
// multiplied. For h = 200, a 13 mm hole and an offset of 50, a pair gives 8,000,000/7,215,606 =
// 1.109 and a single hole 1.092.
float HoleStressFactor(int HoleDiam, int Offset, float Height, bool Paired) {
  const double h = Height, d = HoleDiam, y = Offset;
  double r;
  if (Paired) {
    // Two holes at +/- y: I_net = (h^3 - 2d(d^2 + 12y^2))/12, extreme fibre still at h/2.
    r = h * h * h / (h * h * h - 2 * d * (d * d + 12 * y * y));
  } else {
    // One hole at y: the net section's centroid moves away from the hole.
    const double q = h * h * h * h - h * h * h * d - h * d * d * d + d * d * d * d - 12 * h * d * y * y;
    r = h * h * (h * h - h * d + 2 * d * y) / q;
  }
  // Written as a negated test so that a NaN is caught too, as well as a negative ratio from holes
  // larger than the section. Holes never make the member stronger.
  if (!(r >= 1.0)) r = 1.0;
  return static_cast<float>(r);
}

namespace {

// The number is sent as a raw character code after the marker, not as a digit: Keep(4) ends in the
// character with code 4.
std::string Keep(int n) { return std::string(1, lpKeepLines) + static_cast<char>(n); }

std::string OK(bool Holds) { return PassFailSuffix(Holds); }

// Bolts the check takes: M8 to M30, the bolt table's sizes, at an offset
// within any timber. A size from a file past these is no real bolt, and its
// hole sums would run past an int. A diameter of 0 is one a file never gave.
constexpr int MinFlitchBoltDiam = 8;        // mm
constexpr int MaxFlitchBoltDiam = 30;       // mm
constexpr int MaxFlitchBoltOffset = 10000;  // mm

// Returns the reason for a refusal, or an empty string for a bolt that can be used. The order of
// the tests picks the message: 0 is caught before the range, and a 14 mm bolt passes the range but
// stops at the table.
std::string UnrealBolt(int Diam, int Offset) {
  if (Diam == 0) return "Flitch bolt diameter not entered";
  if (Diam < MinFlitchBoltDiam || Diam > MaxFlitchBoltDiam)
    return "Flitch bolt diameter " + std::to_string(Diam) + " mm is no bolt the check takes (M8 to M" +
           std::to_string(MaxFlitchBoltDiam) + ")";
  // One between them the table has not would be checked on a stand-in area.
  if (!BoltTabled(Diam))
    return "Flitch bolt diameter " + std::to_string(Diam) +
           " mm is no bolt size the check has data for (M8, M10, M12, M16, M20, M22, M24, M27 or M30)";
  if (Offset < 0 || Offset > MaxFlitchBoltOffset)
    return "Flitch bolt offset " + std::to_string(Offset) + " mm is beyond any timber (0 to " +
           std::to_string(MaxFlitchBoltOffset) + " mm)";
  return "";
}

}  // namespace

// Runs the sections in order, since later ones use earlier results: the timber moment capacity,
// the k_mod values at the supports and the plate's share. With CheckAll the working is printed and
// the sections carry on after a failure. Without it, the method returns after bending or after
// deflection once the member has failed, so fields set further down keep their former values.
void TFlitchBeam::CalcFlitched(bool CheckAll) {
  if (!IsFlitched) return;
  TBeamLoadList& L = *LoadList;
  // P and Dl drop their text in the silent pass. The refusals below write to the lists directly or
  // through AddToBoth, so they do not depend on CheckAll.
  auto P = [&](const std::string& s) {
    if (CheckAll) PrintLines.Add(s);
  };
  auto Dl = [&](const std::string& s) {
    if (CheckAll) DispLines.Add(s);
  };

  // Section 1: a flitch beam with a cantilever is outside what the check covers,
  // so it is never reported as passing.
  if (L.IsLHCantBeam() || L.IsRHCantBeam() || L.IsCantOnly()) {
    PrintLines.Add("");
    PrintLines.Add("<e><c>Checking of flitch beams extended as cantilevers is not included in Lintora");
    DispLines.Add("");
    DispLines.Add("<e><c>Checking of flitch beams extended as cantilevers is not included in Lintora");
    AddFailMode(fmCannotHandle);
    return;
  }
  // Bolted steel and timber in the wet are outside the method: refused, and the
  // service class entered is kept.
  if (Data.Wet == TimSC3) {
    AddToBoth("");
    AddToBoth("<e><c>Flitch beams are not designed for service class 3 conditions: not checked");
    AddFailMode(fmCannotHandle);
    return;
  }
  if (const std::string bolt = UnrealBolt(Data.fBoltDiam, Data.fBoltOffset); !bolt.empty()) {
    AddToBoth("");
    AddToBoth("<e><c>" + bolt + ": not checked");
    AddFailMode(fmCannotHandle);
    return;
  }
  // A hole past the plate's edge or the timbers' is no bolt that can be put in.
  if (const double reach = Data.fBoltOffset + (Data.fBoltDiam + 1) / 2.0;
      reach > Plate.D / 2 || reach > D / 2) {
    // An M12 bolt set 70 mm off centre reaches 70 + 13/2 = 76.5 mm, which is past the 75 mm half
    // depth of a 150 mm plate.
    AddToBoth("");
    AddToBoth("<e><c>Flitch bolt holes of M" + std::to_string(Data.fBoltDiam) + " bolts " +
              std::to_string(Data.fBoltOffset) + " mm off the centre line reach past the plate's edge (" +
              TimTrim(1, Plate.D) + " mm deep): not checked");
    AddFailMode(fmCannotHandle);
    return;
  }
  TTimGrade& g = *Data.Grade;
  P("");
  P("<I><@>Loading will be carried by the timber members and flitch plate in proportion to their EI values. "
    "Checks are made using the mean and minimum E-values for timber to produce worst case stresses on timber "
    "and "
    "steel members respectively. See TRADA guidance document GD9, 2008, for more information.");

  // Section 2: load sharing and k_fl (GD9 Eq. 5).
  SetE(g.Emean);
  // EI() works with the modulus last given to SetE, so the call above must come first. The mean
  // modulus gives the timber its larger share, the worse case for the timber.
  const double eit = EI(), eis = Plate.EI();
  // With 800 for the timber and 1200 for the plate, the timber carries 800/2000 = 0.4 and the
  // plate 0.6. That lies within 0.2 to 0.8, limits included, so Kfl becomes 1.04.
  KTimber = static_cast<float>(eit / (eis + eit));
  const float ksteel = 1 - KTimber;
  Kfl = (ksteel >= 0.2f && ksteel <= 0.8f) ? 1.04f : 1.0f;
  P("");
  P("<e>Calculate timber bending and shear enhancement factor<-> (k<\\>fl</>)");
  P("");
  P("Design strengths can be multiplied by 1.04 if the flitch plate takes 0.2-0.8 of total load (using "
    "E<\\>0,mean</>)   <r>GD9 Eq.(5)");
  P("");
  P("EI<\\>timber</> = " + TimWhole(E()) + " x " + TimWhole(I()) + " x 10<4> = " + TimWhole(eit) +
    " x 10<9> Nmm<2>");
  P("Proportion of load carried by timber, K<\\>timber</> = EI<\\>timber</>/EI<\\>total</> = " +
    TimWhole(eit) + "/(" + TimWhole(eit) + " + " + TimWhole(eis) + ") = " + TimFixed(3, KTimber));
  P("");
  P("K<\\>steel</> = 1 - " + TimFixed(3, KTimber) + " = " + TimFixed(3, ksteel) +
    (ksteel < 0.2f   ? " < 0.2"
     : ksteel > 0.8f ? " > 0.8"
                     : "") +
    ": k<\\>fl</> = " + TimFixed(2, Kfl));

  // Section 3: bolt-hole stress factors (GD9 Eq. 10 and 11).
  const int d = Data.fBoltDiam;
  // The hole is taken 1 mm wider than the bolt. The stress factors and the plate's edge distance
  // use the hole, the timber distances the bolt itself.
  const int dh = d + 1;
  const int y = Data.fBoltOffset;
  // Same hole and offset for both, but each with its own height, so the shallower of the two
  // members has the larger factor.
  Kht = HoleStressFactor(dh, y, D, Data.FlitchBoltsPaired);
  Khs = HoleStressFactor(dh, y, Plate.D, Data.FlitchBoltsPaired);
  P("");
  P("<e>Calculate effect of bolt holes");
  P("");
  P("M" + std::to_string(d) + " bolts, " +
    (Data.FlitchBoltsPaired ? "in pairs " : "staggered alternately above/below NA, ") + "centres offset " +
    std::to_string(y) + " mm from NA: assume " + std::to_string(dh) + " mm holes");
  if (Data.FlitchBoltsPaired)
    P("Bending stress factor for paired holes = h<3>/(h<3> - 2d'(d'<2> + 12y<2>))  <r> GD9 Eq.(11)");
  else
    P("Bending stress factor for a single hole = (h<2>(h<2> - h.d' + 2d'.y)) /(h<4> - h<3>d' - h.d'<3> + "
      "d'<4> "
      "-12h.d'y<2>)  <r> GD9 Eq.(10)");
  P("<n>h = member height; d' = hole diameter; y = offset centre of hole from member centre");
  P("");
  P("Resulting factors: Timber: " + FloatToStrMax3DP(Kht) + "  Steel: " + FloatToStrMax3DP(Khs));
  if (g.Spec.find("Oak TH") != std::string::npos)
    P("<n>N.B. Stainless steel bolts should be used with oak members");
  // The bolt forces run across the grain: each bolt needs a_4,t = 4d to the
  // timbers' edge it may load (either, with uplift), and paired bolts a_2 = 4d
  // between them; in the plate 1.2d_0 to its edge.
  {
    // For paired M12 bolts 50 mm off centre, 200 mm timbers and a 180 mm plate: 50 mm against 48
    // in the timbers, 40 mm against 15.6 in the plate, and 100 mm against 48 between the pair, so
    // all three hold.
    const double edgeT = (D - 2.0 * y) / 2, edgeS = (Plate.D - 2.0 * y) / 2;
    const bool timberOK = edgeT >= 4.0 * d, plateOK = edgeS >= 1.2 * dh;
    const bool pairOK = !Data.FlitchBoltsPaired || 2.0 * y >= 4.0 * d;
    // A distance that is too small fails the member but does not stop the method, so the strength
    // checks still run.
    if (!(timberOK && plateOK && pairOK)) AddFailMode(fmCannotHandle);
    P("");
    P("Bolt edge distance in the timbers = " + TimTrim(1, edgeT) +
      " mm;  a<\\>4,t</> = 4d = " + std::to_string(4 * d) + " mm" + OK(timberOK) + "  <r>[EC5 Table 8.4]");
    if (Data.FlitchBoltsPaired)
      P("Paired bolts " + std::to_string(2 * y) + " mm apart across the grain;  a<\\>2</> = 4d = " +
        std::to_string(4 * d) + " mm" + OK(pairOK) + "  <r>[EC5 Table 8.4]");
    P("Bolt edge distance in the plate = " + TimTrim(1, edgeS) +
      " mm;  1.2d<\\>0</> = " + TimTrim(1, 1.2 * dh) + " mm" + OK(plateOK) + "  <r>[EC3-1-8 Table 3.3]");
    if (!(timberOK && plateOK && pairOK)) {
      Dl("");
      Dl("Bolt edge distances" + OK(false));
    }
  }

  // Section 4: timber bending, in the combination that governs it.
  const double z = Z();
  // Kmod is shared by the sections. It holds the value for the bending combination until the shear
  // section replaces it.
  Kmod = KmodBend;
  // With f_mk 24, k_mod 0.8, k_sys 1.1, k_h 1.0, k_fl 1.04 and a material factor of 1.3 this gives
  // 16.9 N/mm2.
  Fmyd = Ksys() * (g.fmk * Kmod) * Kh * Kfl / GammaM();
  // Lateral torsional stability of the timbers (the plate is held by them).
  bool readable = true;
  std::string edgeLine;
  // Fills readable and edgeLine as well as returning the length, so both must be declared before
  // it and used only after it.
  const float lef = BendingLTBLength(readable, edgeLine);
  if (!readable) ReportBadLTBLength(BendBottomEdge ? Data.LTBLengthBottomXP : Data.LTBLengthXP);
  if (BottomLengthUnread()) ReportBadLTBLength(Data.LTBLengthBottomXP);
  std::string critLine;
  // With an unreadable length no line is asked for. critLine then stays empty, and the printout
  // shows no k_crit worked from a length that nobody entered.
  KcritValue = Kcrit(lef, readable ? &critLine : nullptr);
  const float fcrit = KcritValue * Fmyd;
  // The moment on the whole beam, not just on the timbers, at which the timber stress reaches its
  // limit; hence the division by the timber's share. For z = 1000, fcrit = 16.9, a share of 0.4
  // and a hole factor of 1.1 it is 38.4 kNm.
  const double mt = z * fcrit / (1000 * KTimber * Kht);
  if (z == 0)
    SigmaMyd = 99999;
  else
    SigmaMyd = BendBM != 0 ? static_cast<float>(KTimber * Kht * BendBM * 1000 / z) : 0.0f;
  // Divided by the timber's share so that it goes with the whole moment: the moment in kNm x 1000
  // over this value is the timber stress before the hole factor.
  CBV.Z = static_cast<float>(z / KTimber);
  const bool bendOK = std::fabs(SigmaMyd) <= fcrit;
  // A stress over the limit fails; one that passes can still be flagged by FlagTest. The later
  // checks follow the same pattern.
  if (!bendOK)
    AddFailMode(fmBending);
  else if (FlagTest(std::fabs(SigmaMyd), fcrit))
    AddFlagMode(fmBending);
  // The silent pass must look at the other edge before the return below, so that its result counts
  // in MemberOK(). The printing pass makes the same call further down, where its lines belong.
  if (!CheckAll) CheckOtherEdge(SigmaMyd, fcrit, false);
  if (!MemberOK() && !CheckAll) return;
  // Built here, where the bending k_crit and hole factor are at hand, but printed only in the
  // plate bending section, if the timber turns out to limit the moment.
  const std::string resLine = "Bending resistance  = " + TimFixed(2, fcrit) + " x " + TimAuto(z) + "/(" +
                              TimFixed(3, KTimber) + " x " + TimSig(4, Kht) + " x 1000) = " + TimAuto(mt) +
                              " kNm";
  if (CheckAll) {
    P("");
    P(Keep(4) + "<e>Timber bending");
    P("");
    P("Design bending moment, M<\\>y,d</> = " + TimAuto(BendBM) + " kNm");
    P("");
    P("Design bending stress, <*>s<-><\\>m,y,d</> = " + TimFixed(3, KTimber) + " x " + TimAuto(BendBM) +
      " x " + TimSig(4, Kht) + " x 1000/" + TimFixed(1, z) + " = " + TimFixed(2, SigmaMyd) + " N/mm<2>");
    P("");
    P(KhLine);
    P("");
    P("Design bending strength, f<\\>m,y,d</> = "
      "f<\\>m,k</>.k<\\>mod</>.k<\\>sys</>.k<\\>hy</>.k<\\>fl</>/<*>g<-><\\>m</>");
    P("");
    // The verdict is printed once: on this line when k_crit has no line of its own, otherwise
    // after the strength reduced by k_crit.
    P("   f<\\>m,y,d</> = " + TimFixed(1, g.fmk) + " x " + TimFixed(2, Kmod) + " x " + TimFixed(1, Ksys()) +
      " x " + TimFixed(2, Kh) + " x " + TimFixed(2, Kfl) + "/" + TimFixed(2, GammaM()) + " = " +
      TimFixed(2, Fmyd) + " N/mm<2>" + (critLine.empty() ? OK(bendOK) : std::string()));
    if (!edgeLine.empty()) {
      P("");
      P(edgeLine);
    }
    if (!critLine.empty()) {
      P("");
      P(critLine);
      P("  k<\\>crit</>.f<\\>m,y,d</> = " + TimFixed(3, KcritValue) + " x " + TimFixed(2, Fmyd) + " = " +
        TimFixed(2, fcrit) + " N/mm<2>" + OK(bendOK));
    }
    Dl("");
    Dl("Design bending strength, f<\\>m,y,d</> " + TimFixed(2, Fmyd) + " N/mm<2>");
    if (!MaxBMOnSpan) P("<I>(at root of cantilever)");
    CheckOtherEdge(SigmaMyd, fcrit, true);
    P("");
    // Scales the moment by strength over stress, which comes to the same as mt: 20 kNm at 8.8
    // N/mm2 against 16.9 gives 38.4 kNm. With no stress there is nothing to scale, so mt itself is
    // taken. Set in the printing pass only.
    FlitchMomCapTim = SigmaMyd != 0 ? BendBM * fcrit / SigmaMyd : static_cast<float>(mt);
    Dl("Design bending stress, <*>s<-><\\>m,y,d</> = " + TimFixed(2, SigmaMyd) + " N/mm<2>" + OK(bendOK));
  }

  // Section 5: timber shear, in the combination that governs it.
  Kmod = KmodShear;
  // Uses the Kmod just switched to the shear combination. There is no k_h here, unlike in bending.
  Fvd = Ksys() * (g.fvk * Kmod) * Kfl / GammaM();
  const float bef = Kcr * B;
  // The shear on the whole beam that the timbers allow. The 2/3 is there because the peak stress
  // in a rectangle is 1.5 times the mean. An effective width of 67 mm, a depth of 200, 2.5 N/mm2
  // and a share of 0.4 give 55.8 kN.
  ShearRes = bef * D * Fvd * (2.0f / 3) / (KTimber * 1000);
  const float v = std::fabs(ShearSF);
  TauVd = v != 0 ? v * KTimber * 3000 / (2 * bef * D) : 0.0f;
  // Whole shear in kN x 1000 over this area gives TauVd, with the timber's share and the 3/2
  // already in it.
  CBV.ShrArea = 2 * bef * D / (3 * KTimber);
  const bool shearOK = std::fabs(TauVd) <= Fvd;
  if (TauVd > Fvd)
    AddFailMode(fmShear);
  else if (FlagTest(std::fabs(TauVd), Fvd))
    AddFlagMode(fmShear);
  if (CheckAll) {
    P("");
    P(Keep(4) + "<e>Timber shear");
    P("");
    P("Design shear force, F<\\>v,d</> = " + TimAuto(v) + " kN");
    P("");
    P("Effective width for shear, b<\\>ef</> = k<\\>cr</>b = 0.67 x " + TimFixed(0, B) + " = " +
      TimFixed(0, bef) + " mm.<r>  [A1:2008 (6.13a)]");
    P("");
    P("Design shear stress, <*>t<-><\\>a</> = " + TimFixed(3, KTimber) + " x " + TimAuto(v) +
      " x 1000 x (3/2)/(" + TimFixed(0, bef) + " x " + TimFixed(0, D) + ") = " + TimFixed(2, TauVd) +
      " N/mm<2>");
    P("");
    P("Design shear strength, f<\\>v,d</> =  f<\\>v,k</>.k<\\>mod</>.k<\\>sys</>.k<\\>fl</>/<*>g<-><\\>m</> "
      "= " +
      TimFixed(2, g.fvk) + (Kmod != 1 ? " x " + TimFixed(2, Kmod) : std::string()) + " x " +
      TimFixed(1, Ksys()) + " x " + TimFixed(2, Kfl) + "/" + TimFixed(2, GammaM()) + " = " +
      TimFixed(2, Fvd) + " N/mm<2>" + OK(shearOK));
    Dl("");
    Dl("Timber design shear strength, f<\\>v,d</> = " + TimFixed(2, Fvd) + " N/mm<2>");
    P("");
    P("Shear resistance = " + TimFixed(2, Fvd) + " x " + TimFixed(1, bef) + " x " + TimFixed(0, D) +
      " x (2/3)/(" + TimFixed(3, KTimber) + " x 1000) = " + TimAuto(ShearRes) + " kN");
    if (!MaxSFOnSpan) P("<I>(at root of cantilever)");
    Dl("Design shear stress, <*>t<-><\\>a</> = " + TimFixed(2, TauVd) + " N/mm<2>" + OK(shearOK));
  }

  // Section 6: minimum bearing lengths (information). Bearings and bolts carry
  // the end reactions: each support's with the class whose reaction over
  // k_mod is the largest there. A reaction that lifts needs its length as
  // much as one that pushes.
  float r[2] = {0, 0}, kAt[2] = {0, 0}, fc90dAt[2] = {0, 0};
  // Collects reaction, k_mod and bearing strength for each support from its own governing class,
  // as the two ends can be governed by different load durations. The bolt section uses r and kAt
  // again.
  for (int n = 0; n < 2; ++n) {
    const TClassActions& c = Classes[static_cast<std::size_t>(SupportClass[n])];
    r[n] = c.R[n];
    kAt[n] = c.Class.Kmod;
    fc90dAt[n] = Ksys() * g.fc90k * kAt[n] * Kfl / GammaM();
  }
  const float r1 = r[0], r2 = r[1];
  // Rounded up to whole mm: 12 kN on 100 mm of timber at 1.6 N/mm2 needs 12000/160 = 75 mm.
  BearLenR1 = std::ceil(r1 * 1000 / (B * fc90dAt[0]));
  BearLenR2 = std::ceil(r2 * 1000 / (B * fc90dAt[1]));
  auto supportClass = [this](int n) { return Classes[static_cast<std::size_t>(SupportClass[n])].Name(); };
  // The lengths are stored in either pass, but their working is printed only when one of them is
  // over 50 mm.
  if (CheckAll && (BearLenR1 > 50 || BearLenR2 > 50)) {
    P("");
    P("<e>Bearings");
    P("");
    P("Grade compressive strength perpendicular to grain, <>>f<\\>c,90,d</> =  "
      "f<\\>c,90,k</>.k<\\>mod</>.k<\\>sys</>.k<\\>fl</>/<*>g<-><\\>m</>");
    for (int n = 0; n < 2; ++n) {
      // When both supports have the same k_mod one line serves both, and it then carries no R1 or
      // R2 label.
      if (n == 1 && kAt[1] == kAt[0]) break;
      P("  " +
        std::string(kAt[0] == kAt[1] ? ""
                    : n == 0         ? "R1, "
                                     : "R2, ") +
        supportClass(n) + ": f<\\>c,90,d</> = " + TimSig(3, g.fc90k) + " x " + TimFixed(2, kAt[n]) + " x " +
        TimFixed(1, Ksys()) + " x " + TimFixed(2, Kfl) + "/" + TimFixed(1, GammaM()) + " = " +
        TimSig(3, fc90dAt[n]) + " N/mm<2>");
    }
    P("");
    P("Minimum bearing lengths:<!>R1: " + TimSig(3, r1) + " x 1000/(" + TimSig(3, fc90dAt[0]) + " x " +
      TimFixed(0, B) + ") = " + TimFixed(0, BearLenR1) + "mm");
    P("<I>(subject to adequate support under bearing)<i><!>R2: " + TimSig(3, r2) + " x 1000/(" +
      TimSig(3, fc90dAt[1]) + " x " + TimFixed(0, B) + ") = " + TimFixed(0, BearLenR2) + "mm");
  }

  // Section 7: deflection.
  SetE(g.Emean);
  const double eitMean = EI();
  const float k = static_cast<float>(eitMean / (eis + eitMean));
  const float kdef = Kdef();
  P("");
  P("<e>Deflection");
  P("");
  P("Calculate instantaneous and final deflections, u<\\>inst</>, u<\\>fin</>: u<\\>fin</> = "
    "<*>S<->(1+ k<\\>def</>.<*>y<-><\\>2</>)u<\\>inst</>");
  P("");
  P("!1004,-15,-25,-35,-45,-75,80");
  P("<!>Dur<!><\\>inst</>u<!><\\>def </>k<!><\\>2 </><*>y<-><!><\\>fin</>u");
  // Each variable action where it deflects mid-span that way, bending and
  // shear together (the timber's share of the load, its modulus E).
  const double perCoef = I() * E() != 0 ? k * 1e8 / (I() * E()) : 0.0;
  // Shear deflection in mm for each kNm: 1.2 is the form factor of a rectangle and 16 the ratio of
  // E to the shear modulus. For 100 x 200 mm, E = 11000 and a share of 0.4 it is 0.035. A section
  // or modulus of zero gives 0 instead of a division by zero.
  const double perkNm = B * D * E() != 0 ? 1.2 * k * 16 * 1e6 / (B * static_cast<double>(D) * E()) : 0.0;
  const std::vector<TEnvDeflectionPart> parts = L.Envelope().SpanDeflectionParts();
  // The two directions are kept apart from here on. The instantaneous deflection below is the
  // downward one; the upward one is compared with it only after creep.
  const TWayDeflection down = OneWay(parts, true, perCoef, perkNm);
  const TWayDeflection up = OneWay(parts, false, perCoef, perkNm);
  double sumI = 0, sumF = 0, sizeI = 0, sizeF = 0;
  for (int dd = duDead; dd <= duTotal; ++dd) {
    const auto dur = static_cast<TLoadDur>(dd);
    const auto c = static_cast<float>(down.Coef[static_cast<std::size_t>(dd)]);
    // With kdef 0.8 and a psi2 of 0.3 the factor is 1.24, so a coefficient of 10 counts as 12.4 in
    // the final sum.
    const float f = (kdef * en1990::Psi2(dur) + 1) * c;
    if (c == 0) continue;
    sumI += c;
    sumF += f;
    // Sums without sign, kept beside the signed ones for the creep ratio below. In the signed
    // sums, loads of opposite sign would cancel.
    sizeI += std::fabs(c);
    sizeF += std::fabs(f);
    P("<!>" + std::string(LoadDurCodes[dd]) + ":<!>" + TimFixed(2, c) + "<!>" + TimFixed(2, kdef) + "<!>" +
      TimFixed(2, en1990::Psi2(dur)) + "<!>" + TimFixed(2, f));
  }
  const double defTotal = sumI;
  const double ub = defTotal * perCoef;
  const double mmid = down.MomentSum();
  const double us = mmid * perkNm;
  // Used only in the printed line; the test avoids dividing by a bending deflection of zero.
  const double rho = ub != 0 ? us / ub : 0.0;
  DefInst = static_cast<float>(ub + us);
  const double span = L.Span();
  const double instL = span > 0 ? DefInst / (1000 * span) : 0.0;
  if (CheckAll) {
    P("<!>Tot<!><O>" + TimFixed(2, sumI) + "<o><!><!><!><O>" + TimFixed(2, sumF) + "<o>");
    CBV.EI = static_cast<float>(eitMean + eis);
    P("");
    P("Instantaneous deflection");
    P("");
    P("   Timber carries " + TimWhole(eitMean) + "/(" + TimWhole(eitMean) + "+" + TimWhole(eis) +
      ") = " + TimFixed(3, k) + " of total load (as above)");
    P("");
    P("   Bending deflection = " + TimSig(3, k) + " x " + TimAuto(defTotal) + " x 10<8>/(" +
      TimWhole(eitMean) + " x 10<9>/10<4>" + ") = " + TimFixed(1, ub) + " mm");
    P("");
    P("   Mid-span shear deflection = " + TimFixed(3, k) + " x 1.2 x " + TimAuto(mmid) +
      " x 10<6>/(E/16) x " + TimFixed(0, B) + " x " + TimFixed(0, D) + " = " + TimFixed(1, us) + " mm  (" +
      TimSig(3, rho) + " of bending deflection)");
    P("");
    P("   Total deflection = " + TimFixed(1, ub) + " + " + TimFixed(1, us) + " = " + TimFixed(1, DefInst) +
      " mm  (" + TimFixed(4, instL) + " L) " + OK(std::fabs(DefInst) <= std::fabs(SpanDefLimit)));
  }
  // The plate's share of a bending load, at the timber's stiffness as its
  // loads creep it: each load's creep weighed by its size, so that loads of
  // both signs never make the timber stiffer than it was, which would leave
  // the plate too little.
  const double creep = sizeF > 0 ? sizeI / sizeF : 1.0;
  // Coefficients of 10 and 10 with creep factors of 1.8 and 1.24 give 20/30.4 = 0.658, so a mean
  // modulus of 11000 falls to 7237 and a minimum of 7400 to 4868. Without loads the ratio is 1 and
  // nothing is reduced.
  EMeanFin = static_cast<float>(g.Emean * creep);
  EMinFin = static_cast<float>(g.Emin * creep);
  // The 1e-5 brings the product to units of 10^9 Nmm2, those of the plate's eis, so that the two
  // can be added.
  const double eiMinFin = I() * EMinFin * 1e-5;
  // The final deflection of one way: each category's creep on the timber's
  // modulus for that category alone, the plate's stiffness as it is, since
  // steel does not creep (EN 1995-1-1 2.3.2.2(2)); bending and shear. The
  // creep of a permanent load that presses down so lessens a lift, and never
  // adds to it.
  struct TFinPart {
    // One line of the printed working. The fields are filled by position in finOf, so their order
    // here must match the list given to push_back.
    std::size_t Dur;
    double E, EI, Share, U;
  };
  // Returns the summed deflection and, when Parts is given, records each category for the
  // printout. The upward call passes null because only its total is needed.
  auto finOf = [&](const TWayDeflection& W, std::vector<TFinPart>* Parts) {
    double u = 0;
    for (std::size_t dd = 0; dd < LoadDurCount; ++dd) {
      if (W.Coef[dd] == 0 && W.Moment[dd] == 0) continue;
      const double ed = g.Emean / (1 + kdef * en1990::Psi2(static_cast<TLoadDur>(dd)));
      // As the timber creeps it sheds load to the plate. A timber stiffness of 800 divided by 1.24
      // is 645, and beside a plate of 1200 its share drops from 0.40 to 0.35.
      const double eitD = I() * ed * 1e-5, kd = eitD / (eis + eitD);
      // The same bending and shear terms as perCoef and perkNm, but with this category's own
      // modulus and share, which is why those two cannot be used here.
      const double ud = kd * W.Coef[dd] * 1e8 / (I() * ed) +
                        1.2 * kd * 16e6 * W.Moment[dd] / (static_cast<double>(B) * D * ed);
      u += ud;
      if (Parts) Parts->push_back({dd, ed, eitD, kd, ud});
    }
    return u;
  };
  std::vector<TFinPart> finParts;
  const double downFin = finOf(down, &finParts);
  DefFin = static_cast<float>(downFin);
  // Mid-span lifted, by the permanent actions or with a variable one.
  if (const double upFin = finOf(up, nullptr); ShowsUpward(upFin)) {
    const double upInst = up.Inst();
    if (CheckAll) {
      P("");
      AddToBoth(UpwardLine("mid-span", upInst, upFin, std::fabs(upFin) <= std::fabs(SpanDefLimit)));
    }
    // The larger final deflection governs, whichever way it goes. Both fields are replaced
    // together so that they describe the same direction.
    if (std::fabs(upFin) > std::fabs(DefFin)) {
      DefInst = static_cast<float>(upInst);
      DefFin = static_cast<float>(upFin);
    }
  }
  const double finL = span > 0 ? DefFin / (1000 * span) : 0.0;
  // Compared by size, because the governing deflection may be a lift with a negative sign.
  const bool defOK = std::fabs(DefFin) <= std::fabs(SpanDefLimit);
  if (!defOK)
    AddFailMode(fmDeflection);
  else if (FlagTest(DefFin, SpanDefLimit))
    AddFlagMode(fmDeflection);
  if (!MemberOK() && !CheckAll) return;
  if (CheckAll) {
    P("");
    P("Final deflection: the timber's modulus for each category alone, E<\\>mean,fin</> = "
      "E<\\>mean</>/(1 + <*>y<-><\\>2</>.k<\\>def</>); the plate does not creep  <r>[EC5 2.3.2.2(2)]");
    std::string sum;
    for (const TFinPart& f : finParts) {
      P("");
      P("   " + std::string(LoadDurCodes[f.Dur]) + ": E<\\>mean,fin</> = " + TimWhole(g.Emean) + "/(1 + " +
        TimFixed(2, en1990::Psi2(static_cast<TLoadDur>(f.Dur))) + " x " + TimFixed(2, kdef) +
        ") = " + TimWhole(f.E) + " N/mm<2>;  timber carries " + TimWhole(f.EI) + "/(" + TimWhole(f.EI) + "+" +
        TimWhole(eis) + ") = " + TimFixed(3, f.Share) + ":  u<\\>fin</> = " + TimFixed(2, f.U) + " mm");
      sum += (sum.empty() ? "" : " + ") + TimFixed(2, f.U);
    }
    P("");
    // Shows the sum of the downward categories, which can differ from DefFin when a lift governs.
    // The display line below uses DefFin.
    P("   Final deflection = " + (sum.empty() ? std::string("0") : sum) + " = " + TimFixed(1, downFin) +
      " mm  (" + TimFixed(4, span > 0 ? downFin / (1000 * span) : 0.0) + " L) " +
      OK(std::fabs(downFin) <= std::fabs(SpanDefLimit)));
    Dl("");
    Dl("Final deflection = " + TimFixed(1, DefFin) + " mm  (" + TimFixed(4, finL) + " L) " + OK(defOK));
  }

  // Section 8: flitch plate bending, with the timber at its reduced minimum stiffness.
  SetE(static_cast<int>(std::lround(EMinFin)));
  // The call above has just set the crept minimum modulus, rounded to a whole number. Softer
  // timber leaves more for the plate, so this is the worst case for the steel, as the mean modulus
  // was for the timber. Nothing further down sets the modulus back.
  const double eitMin = EI();
  // The yield strength depends on the plate's thickness, so it is looked up and not fixed.
  const float fy = static_cast<float>(SteelFy(S275, Plate.B));
  KsMin = static_cast<float>(eis / (eitMin + eis));
  const double zp = Plate.Z();
  // Steel has no k_mod: the larger moment of either way.
  const float plateBM = std::max(MaxBM, std::fabs(Uplift.M));
  // A plate share of 0.784, 15 kNm, the slip factor 1.1, a hole factor of 1.1 and zp = 54 give
  // 263.5 N/mm2, within a yield strength of 275.
  PlateFbc = zp != 0 ? static_cast<float>(KsMin * plateBM * 1.1 * Khs * 1000 / zp) : 0.0f;
  // The line above solved for the moment at which the plate just reaches yield: with the same
  // numbers 15.65 kNm. Any factor changed there must change here too.
  const double ms = zp * fy / (1000 * Khs * 1.1 * KsMin);
  // The beam can carry no more than its weaker material allows: with 38.4 kNm for the timber and
  // 15.65 for the plate, the plate decides.
  MomentRes = static_cast<float>(mt <= ms ? mt : ms);
  const bool plateOK = PlateFbc <= fy;
  if (!plateOK)
    AddFailMode(fmFPBending);
  else if (FlagTest(PlateFbc, fy))
    AddFlagMode(fmFPBending);
  if (CheckAll) {
    P("");
    P("<e>Flitch plate bending");
    P("");
    P("E<\\>min,fin</> = " + TimWhole(g.Emin) + " x " + TimFixed(2, sizeI) + "/" + TimFixed(2, sizeF) +
      " = " + TimWhole(EMinFin) + " N/mm<2>;  Timber EI = " + TimWhole(EMinFin) + " x " + TimWhole(I()) +
      " x 10<4> = " + TimWhole(eitMin) + " x 10<9> Nmm<2>");
    P("");
    P("Using E<\\>min,fin</> for timber, flitch plate carries " + TimWhole(eis) + "/(" + TimWhole(eiMinFin) +
      " + " + TimSig(3, eis) + ") = " + TimSig(3, KsMin) + " of total load");
    P("");
    P("<n>Per TRADA GD9, factor load by 1.1 to allow for slip and shear deflection in plate");
    P("");
    P("Flitch plate f<\\>bc</> = " + TimFixed(3, KsMin) + " x " + TimFixed(2, plateBM) + " x 1.1 x " +
      TimSig(4, Khs) + " x 1000/" + TimFixed(1, zp) + " = " + TimAuto(PlateFbc) + " N/mm<2> " + OK(plateOK));
    if (!MaxBMOnSpan) P("<I>(at root of cantilever)");
    Dl("");
    Dl("Flitch plate bending stress = " + TimAuto(PlateFbc) + " N/mm<2> " + OK(plateOK));
    P("");
    FlitchMomCapStl = static_cast<float>(ms);
    if (ms < mt) {
      P("Moment capacity is limited by steel plate:");
      P("  Moment capacity = " + TimFixed(0, fy) + " x " + TimAuto(zp) + "/(1000 x " + TimSig(4, Khs) +
        " x 1.1 x " + TimFixed(3, KsMin) + ") = " + TimAuto(ms) + " kNm (timber: " + TimAuto(mt) + " kNm)");
    } else {
      P("Moment capacity is limited by timber members:");
      P("  " + resLine + " (steel: " + TimAuto(ms) + " kNm)");
    }
  }

  // Section 8a: flitch plate shear, its share taken as for bending. A plate
  // too slender to reach its plastic shear resistance is refused.
  {
    // For a yield strength of 275 this is 0.924, so the limit on h/t is 66.6. A 400 x 6 mm plate,
    // at 66.7, is just too slender.
    const double eps = std::sqrt(235.0 / fy);
    const double slender = Plate.B > 0 ? Plate.D / static_cast<double>(Plate.B) : 0.0;
    // Takes the larger shear of the two directions, with the same share and the same 1.1 for slip
    // as the bending check.
    const double plateV = KsMin * std::max(MaxSF, Uplift.V) * 1.1;
    // A 10 x 180 mm plate at 275 N/mm2 gives 285.8 kN. The bolt holes are not deducted.
    PlateVplRd = static_cast<float>(Plate.B * static_cast<double>(Plate.D) * fy / std::sqrt(3.0) / 1000);
    const bool stocky = slender <= 72 * eps;
    const bool shearOK = stocky && plateV <= PlateVplRd;
    if (!stocky)
      AddFailMode(fmShearBuck);
    else if (!shearOK)
      AddFailMode(fmShear);
    // Shear above half V_pl,Rd lessens the bending strength (EC3 6.2.8),
    // taken where the moment is greatest with the greatest shear.
    const bool reduced = stocky && plateV > 0.5 * PlateVplRd;
    // At 200 kN of 285.8, rho is (400/285.8 - 1) squared = 0.16, which leaves 231 N/mm2 of 275. A
    // bending stress of 263.5 that passed on its own fails here.
    const double rho = stocky ? ShearReductionRho(plateV, PlateVplRd) : 0.0;
    const double fyV = (1 - rho) * fy;
    const bool withShearOK = !reduced || PlateFbc <= fyV;
    // Uses the same failure mode as plain plate bending, so the printed lines tell which of the
    // two checks failed.
    if (!withShearOK) AddFailMode(fmFPBending);
    if (CheckAll) {
      P("");
      P("<e>Flitch plate shear");
      P("");
      P("Flitch plate shear, V<\\>Ed</> = " + TimFixed(3, KsMin) + " x " +
        TimAuto(std::max(MaxSF, Uplift.V)) + " x 1.1 = " + TimAuto(plateV) +
        " kN;  V<\\>pl,Rd</> = t.h.f<\\>y</>/(<`>3<'>.<*>g<-><\\>M0</>) = " + TimFixed(0, Plate.B) + " x " +
        TimFixed(0, Plate.D) + " x " + TimFixed(0, fy) + "/(<`>3<'> x 1.0 x 1000) = " + TimAuto(PlateVplRd) +
        " kN" + (stocky ? OK(shearOK) : std::string()) + "  <r>[EC3 6.2.6]");
      if (reduced)
        P("Flitch plate bending with V<\\>Ed</> > 0.5V<\\>pl,Rd</>: <*>r<-> = (2 x " + TimAuto(plateV) + "/" +
          TimAuto(PlateVplRd) + " - 1)<2> = " + TimFixed(3, rho) + ";  f<\\>bc</> = " + TimAuto(PlateFbc) +
          " N/mm<2> against (1 - <*>r<->)f<\\>y</> = " + TimFixed(2, fyV) + " N/mm<2>" + OK(withShearOK) +
          "  <r>[EC3 6.2.8]");
      if (!stocky)
        P("<e>Flitch plate h/t = " + TimFixed(1, slender) + " > 72<*>e<-> = " + TimFixed(1, 72 * eps) +
          ": shear buckling of the plate is outside this check" + OK(false) + "  <r>[EC3 6.2.6(6)]");
      Dl("");
      Dl("Flitch plate shear = " + TimAuto(plateV) + " kN" + OK(shearOK));
      if (reduced) Dl("Flitch plate bending with shear" + OK(withShearOK));
    }
  }

  // Section 9: bolts, grade 4.6 in double shear through the plate (EN 1995-1-1 8.2.3, 8.5).
  const int bd = Data.fBoltDiam;
  double rhok = g.GetCharDensity();
  // A grade that gives no density is worked with 310 kg/m3, since a density of zero would make the
  // embedment strength zero and lead to divisions by it.
  if (rhok == 0) rhok = 310;
  // The 120 is 0.3 x 400, the ultimate strength of grade 4.6 in N/mm2. For M12 the yield moment is
  // about 76,700 Nmm.
  const double myrk = 120 * std::pow(static_cast<double>(bd), 2.6);
  // Turns the strength along the grain into that across it, which is how the plate loads the
  // timbers. For M12 in softwood k90 is 1.53, so at a density of 350 the strength falls from 25.3
  // to 16.5 N/mm2.
  const double k90 = Data.FlitchIsHardwood ? 0.90 + 0.015 * bd : 1.35 + 0.015 * bd;
  const double fh0 = 0.082 * (1 - 0.01 * bd) * rhok;
  const double fh1 = fh0 / k90;
  const double as = BoltTensileArea(bd);
  const double faxBolt = 400 * as / 1000;
  // Contact area of a washer of diameter 3d around a hole of d + 2: for M12 (36 x 36 - 14 x 14) x
  // pi/4 = 864 mm2.
  const double aw = 3.14159265358979 / 4 * ((3.0 * bd) * (3.0 * bd) - (bd + 2.0) * (bd + 2.0));
  const double faxWasher = 3 * g.fc90k * aw / 1000;
  const bool boltGoverns = faxBolt <= faxWasher;
  // The bolt's axial force is limited by the weaker of its own tension and the timber crushed
  // under the washer. With f_c,90,k = 2.5 an M12 washer carries 6.5 kN, far less than the bolt.
  const double fax = boltGoverns ? faxBolt : faxWasher;
  // B is the width of both timbers together, with the plate between them, so a bolt bears on half
  // of it at each side.
  const double t1 = B / 2.0;
  // With 16.5 N/mm2, 50 mm timbers and M12 bolts this is 9.9 kN for one shear plane, when the
  // timber crushes and the bolt stays straight.
  const double ff = fh1 * t1 * bd / 1000;
  const double jg = (std::sqrt(2 + 4 * myrk / (fh1 * bd * t1 * t1)) - 1) * ff;
  // The rope effect adds a quarter of the axial capacity, but no more than a quarter of the first
  // term. With the numbers above, 6.13 + min(1.62, 1.53) = 7.66 kN.
  const double fg = jg + (fax / 4 < jg / 4 ? fax / 4 : jg / 4);
  const double jh = 2.3 * std::sqrt(myrk * fh1 * bd) / 1000;
  const double fhh = jh + (fax / 4 < jh / 4 ? fax / 4 : jh / 4);
  BoltCapF = static_cast<float>(ff);
  BoltCapPartG = static_cast<float>(jg);
  BoltCapG = static_cast<float>(fg);
  BoltCapPartH = static_cast<float>(jh);
  BoltCapH = static_cast<float>(fhh);
  // The weakest of the three modes is the capacity of one plane: of 9.90, 7.66 and 10.59 kN it is
  // 7.66, with the bolt bending.
  double fvrk = ff;
  if (fg < fvrk) fvrk = fg;
  if (fhh < fvrk) fvrk = fhh;
  // The 2 is for the two shear planes, one at each face of the plate. The supports have separate
  // values because their k_mod may differ: 2 x 7.66 x 0.8/1.3 = 9.43 kN.
  const double fvrdAt[2] = {2 * fvrk * kAt[0] / GammaM(), 2 * fvrk * kAt[1] / GammaM()};
  // Only the plate's share has to pass through the bolts. A reaction of 30 kN with a share of
  // 0.784 needs 23.5/9.43 = 2.49 bolts. The fraction is kept, as the span count adds both ends
  // before rounding: 2.49 + 2.49 gives 5 bolts, not 3 + 3.
  BoltsNeededR1 = static_cast<float>(KsMin * r1 / fvrdAt[0]);
  BoltsNeededR2 = static_cast<float>(KsMin * r2 / fvrdAt[1]);
  // Whole bolts, kept as a double: a count from a huge load is no int.
  const double nSpan = std::ceil(static_cast<double>(BoltsNeededR1) + BoltsNeededR2);
  // The result fields are all set by this point, so the silent pass can stop; what follows only
  // prints.
  if (!CheckAll) return;
  // The exact comparison works because fvrk is a plain copy of one of the three values. If two
  // modes are equal, both get the mark.
  auto mark = [&](double x) { return x == fvrk ? std::string("<*> \xC2\xAC") : std::string(); };
  P("");
  P(Keep(6) + "<e>Bolting:");
  P("");
  P("Use M" + std::to_string(bd) +
    " 4.6 bolts. Bolt numbers are calculated assuming worst case load on flitch plate");
  P("");
  P(Data.GradeName() + " characteristic density, <*>r<-><\\>k</> = " + std::to_string(g.GetCharDensity()) +
    " kg/m<3>; compressive strength 90\xC2\xBA, f<\\>c,90,k</> = " + TimFixed(1, g.fc90k) + " N/mm<2>");
  P("Embedment strength, load in direction of grain, f<\\>h,0,k</> = 0.082(1 - 0.01d)<*>r<-><\\>k</> = 0.082 "
    "x (1 - " +
    TimFixed(2, 0.01 * bd) + ") x " + TimSig(3, rhok) + " = " + TimAuto(fh0) + " N/mm<2>  <r>(8.32)");
  if (Data.FlitchIsHardwood)
    P("k<\\>90</> = 0.90 + 0.015d = 0.90 + " + TimFixed(2, 0.015 * bd) + " = " + TimAuto(k90) +
      "  <r>EC5 (8.33) hardwood");
  else
    P("k<\\>90</> = 1.35 + 0.015d = 1.35 + " + TimFixed(2, 0.015 * bd) + " = " + TimAuto(k90) +
      "  <r>EC5 (8.33) softwood");
  P("f<\\>h,1,k</> = embedment strength 90\xC2\xB0 to grain, f<\\>h,90,k</> = f<\\>h,0,k</>/k<\\>90</> = " +
    TimAuto(fh0) + "/" + TimAuto(k90) + " = " + TimAuto(fh1) + " N/mm<2>  <r>(8.31)");
  if (boltGoverns)
    P("Bolt characteristic axial capacity, F<\\>ax,Rk</> = f<\\>u</>.A = 400 x " + TimAuto(as) +
      "/1000 = " + TimAuto(fax) + " kN (bolt tensile resistance governs)  <r>8.5.2(1)");
  else {
    P("Bolt characteristic axial capacity, F<\\>ax,Rk</> = 3.f<\\>c,90,k</>.A<\\>washer</> = 3 x " +
      TimFixed(1, g.fc90k) + " x " + TimSig(3, aw) + "/1000 = " + TimAuto(fax) +
      " kN  (compression under washer governs)  <r>8.5.2(2)");
    P("<n> F<\\>ax,Rk</> has been calculated using a washer diameter of 3d, d+2 hole ");
  }
  P("Characteristic bolt yield moment, M<\\>y,Rk</> = 0.3.f<\\>u,k</>.d</>2.6<\\> = 0.3 x 400 x " +
    std::to_string(bd) + "</>2.6<\\> = " + FloatToStrDP(0, true, myrk) + " Nmm  <r>EC5 (8.30)");
  P("");
  P("Bolt capacity, F<\\>v,Rk</> (per plane)  <r> EC5 Eq.(8.11)");
  P("  Eq.(8.11f) (timber bearing): <>>F<\\>v,Rk</> = f<\\>h,1,k</>.t<\\>1</>.d = " + TimFixed(2, ff) +
    " kN" + mark(ff));
  P("  Eq.(8.11g) (bolt bending):<!>F<\\>v,Rk</> = f<\\>h,1,k</>.t<\\>1</>.d(<`>(2 + "
    "4M<\\>y,Rk</>/(f<\\>h,1,k</>.d.t<\\>1</><2>))<'> -1) + F<\\>ax,Rk</>/4* = " +
    TimFixed(2, fg) + " kN" + mark(fg));
  P("  Eq.(8.11h) (bolt yielding):<!>F<\\>v,Rk</> = 2.3<`>(M<\\>y,Rk</>.f<\\>h,1,k</>.d)<'> + "
    "F<\\>ax,Rk</>/4* = " +
    TimFixed(2, fhh) + " kN" + mark(fhh));
  P("<n>* Rope effect: use (0.25 x Johansen load) [first term] if < F<\\>ax,Rk</>/4  <r>EC5 8.2.2(2)");
  P("");
  for (int n = 0; n < 2; ++n) {
    if (n == 1 && kAt[1] == kAt[0]) break;
    P("Bolt design load capacity (double shear)" +
      std::string(kAt[0] == kAt[1] ? ""
                  : n == 0         ? " at R1"
                                   : " at R2") +
      ", " + supportClass(n) + ": F<\\>v,Rd</> = k<\\>mod</>.F<\\>v,Rk</>/<*>g<-><\\>m</> = 2 x " +
      TimFixed(1, kAt[n]) + " x " + TimFixed(2, fvrk) + "/" + TimFixed(1, GammaM()) + " = " +
      TimAuto(fvrdAt[n]) + " kN");
  }
  P("");
  // The printed count is rounded up for each support on its own, while n is shown with its
  // fraction beside it.
  auto boltLine = [&](const std::string& Head, float R, float n, double Fvrd) {
    return Head + TimSig(3, R) + "kN): Required number of bolts = " + TimSig(3, KsMin) + " x " +
           TimSig(3, R) + "/" + TimFixed(2, Fvrd) + " = " + TimFixed(2, n) + "  i.e. " +
           FloatToStrDP(0, false, std::ceil(n)) + " bolt" + PluralSuffix(n > 1.00001f) + " min.";
  };
  P(boltLine("Bearings:  <>>R1 (", r1, BoltsNeededR1, fvrdAt[0]));
  P(boltLine("<!>R2 (", r2, BoltsNeededR2, fvrdAt[1]));
  P("");
  P("For load transference a minimum of " + FloatToStrDP(0, false, nSpan) + " bolt" +
    (nSpan == 1 ? " is" : "s are") + " also required across the span");
  const double pitch = 2.5 * D;
  // A depth of 200 gives 500 mm, and 300 gives 750, which is cut to 600. The negated test also
  // sends a NaN to 600, so only a value between 0 and 600 is ever converted to int.
  const int s = !(pitch < 600) ? 600 : pitch > 0 ? static_cast<int>(pitch) : 0;
  P("");
  P("<I><@>Recommended bolting pattern across span: Bolts spaced at lesser of 2.5h or 600mm (i.e. " +
    std::to_string(s) + " mm c/s) , alternately set max " + TimFixed(0, D / 4) +
    " mm (h/4) above and below centre line of beam with additional centred bolt(s) at each significant point "
    "load "
    "position - see GD9 for further guidance");
}
