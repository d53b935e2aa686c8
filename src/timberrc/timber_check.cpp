// The timber beam's strength checks and the head of its sheet: bending of
// each edge in compression over its own buckling length, and shear, each
// with the class of actions that governs it.

#include <cmath>
#include <string>

#include "core/settings.h"
#include "core/str_utils.h"
#include "model/markup.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_format.h"

namespace {

// Indexed by LiveLoadDur, so the order must follow that enum: value 2 prints Medium term.
const char* const TimLoadDurTexts[5] = {"Permanent", "Long term", "Medium term", "Short term",
                                        "Instantaneous"};

// The number after lpKeepLines is a byte of value 4, not the digit 4.
std::string Keep4() { return std::string(1, lpKeepLines) + "\x04"; }

}  // namespace

// Writes from results already held: the classes of actions, their k_mod values and the uplift must
// be settled before the call, and Data.Grade must not be null. Of the text written here, only the
// name and weight go to the short display as well.
void TFlitchBeam::AddHeaderLines() {
  TTimGrade& g = *Data.Grade;
  std::string ref;
  // The standards' tables are cited only for the DEFAULT grade data. With another data file ref
  // stays empty and the strengths print without a source.
  if (SameText(GetSettingStr(cfgTimberDataFile), "DEFAULT")) {
    const std::string gn = Data.GradeName();
    // A glulam grade ending in c, such as GL24c, cites Table 4; GL24h and the rest cite Table 5.
    if (Data.IsGlulam)
      ref = LastChar(gn) == 'c' ? " <r> [BS EN 14080:2013 Table 4]" : " <r> [BS EN 14080:2013 Table 5]";
    else
      ref = " <r> [BS EN 338: 2009 Table 1]";
  }
  PrintLines.Add("");
  PrintLines.Add("<n>Timber beam calculation to BS EN1995-1-1 using " + Data.GradeName() + " timber");
  AddToBoth("");
  AddToBoth("<e>Use <s>" + Name() + "   <n>" + TimFixed(1, OWkgm()) + " kg/m approx");
  PrintLines.Add("");
  PrintLines.Add(std::string(IsFlitched ? "Timber: " : "") + "W<\\>el,y</> = " + TimSig(4, Z()) + " cm<3>" +
                 "   I<\\>y</> = " + TimWhole(I()) + " cm<4>");
  if (IsFlitched) {
    PrintLines.Add("");
    // For the printed equation to hold, EI() must be in units of 10^9 Nmm2: 210000 N/mm2 x 100 cm4
    // x 10^4 = 210 x 10^9.
    PrintLines.Add("Flitch plate: <>>W<\\>el,y</>  = " + TimFixed(1, Plate.Z()) + " cm<3>" +
                   "   I<\\>y</> = " + TimWhole(Plate.I()) +
                   " cm<4>   EI<\\>steel </> = " + TimWhole(Plate.E()) + " x " + TimWhole(Plate.I()) +
                   " x 10<4> = " + TimWhole(Plate.EI()) + " x 10<9> Nmm<2>");
  }
  PrintLines.Add("");
  PrintLines.Add("Timber grade: " + Data.GradeName());
  PrintLines.Add("");
  PrintLines.Add("  Grade bending strength, f<\\>m,k</> = " + FloatToStrMax3DP(g.fmk) + " N/mm<2>" + ref);
  PrintLines.Add("");
  PrintLines.Add("  Grade shear strength, f<\\>v,k</> = " + FloatToStrMax3DP(g.fvk) + " N/mm<2>" + ref);
  PrintLines.Add("");
  PrintLines.Add("  E<\\>0.05</> = " + TimWhole(g.Emin) + " N/mm<2>;  " +
                 "E<\\>0,mean</> = " + TimWhole(g.Emean) + " N/mm<2>" + ref);
  PrintLines.Add("");
  PrintLines.Add("Material partial factor, <*>g<-><\\>M</> = " + TimTrim(2, GammaM()) +
                 "  <r>[EC5 UK Table NA.3]");
  PrintLines.Add("");
  // The enum counts from 0, the service classes from 1.
  const int sc = static_cast<int>(Data.Wet) + 1;
  PrintLines.Add("Loading modification factor, k<\\>mod</> = " + TimTrim(2, KmodFull) + " (Service class " +
                 std::to_string(sc) + "; Live load duration: " + TimLoadDurTexts[Data.LiveLoadDur] +
                 ")    <r>[EC5 Tables 2.2/3.1]");
  // Each class of the actions with its k_mod and its largest actions; then
  // what governs each check.
  PrintLines.Add(
      "Each combination takes the k<\\>mod</> of its shortest action (wind short term):  <r>[EC5 3.1.3(2)]");
  for (const TClassActions& c : Classes)
    PrintLines.Add("  " + c.Name() + ": k<\\>mod</> = " + TimTrim(2, c.Class.Kmod) +
                   ";  M = " + TimAuto(c.M()) + " kNm, V = " + TimAuto(c.V) + " kN");
  if (Uplift.Lifts)
    // Written only where a load lifts.
    PrintLines.Add(
        "Uplift (loads that lift at <*>g<-><\\>G,sup</>/<*>g<-><\\>Q</>, the rest at <*>g<-><\\>G,inf</> = "
        "1.0 or 0): M = " +
        TimAuto(std::fabs(Uplift.M)) + " kNm, V = " + TimAuto(Uplift.V) +
        " kN  <r>[EN 1990 Table NA.A1.2(B)]");
  // Class indexes Classes directly, so BendClass and ShearClass must both be valid indexes by now.
  auto named = [this](int Class) {
    const TClassActions& c = Classes[static_cast<std::size_t>(Class)];
    return c.Name() + ", k<\\>mod</> = " + TimTrim(2, c.Class.Kmod);
  };
  // A smaller action can govern through a lower k_mod: 10 kNm at 0.6 gives 16.7, more than 12 kNm
  // at 0.8, which gives 15.
  PrintLines.Add("Governing combination: bending - " + std::string(UpGovernsBending ? "uplift, " : "") +
                 named(BendClass) + "; shear - " + named(ShearClass) + " (largest action/k<\\>mod</>)");
  PrintLines.Add("");
  // Glulam cites its clause whatever the factor; solid timber cites one only when the factor
  // differs from 1.
  std::string ks = "Load sharing factor, k<\\>sys</> = " + TimFixed(1, Ksys());
  if (Data.IsGlulam)
    ks += "  <r>[EC5 6.6(4)]";
  else if (Ksys() != 1.0f)
    ks += "  <r>[EC5 6.6(2)]";
  PrintLines.Add(ks);
  PrintLines.Add("");
  PrintLines.Add("Deflection modification factor, k<\\>def</> = " + TimFixed(2, Kdef()) + " (Service class " +
                 std::to_string(sc) + ", solid timber/glulam/LVL)  <r>[EC5 Table 3.2]");
}

// Checks bending, then shear, then deflection. With CheckAll false the strengths, resistances and
// fail or flag modes are still set, but the bending and shear stages skip their own calculation
// lines.
void TFlitchBeam::CalcUnflitched(bool CheckAll) {
  TTimGrade& g = *Data.Grade;
  const double z = Z();

  StageGuard("Error checking bending: ", [&] {
    // Kmod is shared by the stages, so each sets its own first: bending and shear may be governed
    // by different classes of actions.
    Kmod = KmodBend;
    // For example 1.0 x 24 x 0.8 x 1.0 / 1.3 = 14.77 N/mm2. Kh scales bending only; the shear
    // strength below has no such factor.
    Fmyd = Ksys() * g.fmk * Kmod * Kh / GammaM();
    // kNm x 1000 / cm3 gives N/mm2: 10 kNm on 500 cm3 is 20. A zero modulus gets a huge stress, so
    // the check fails instead of dividing by zero.
    SigmaMyd = z != 0 ? static_cast<float>(BendBM * 1000 / z) : 99999.0f;
    std::string critLine, edgeLine;
    bool readable = true;
    // A length that cannot be read clears readable. It is then reported with the text given for
    // the edge concerned, and Kcrit gets no line to fill, so the k_crit working stays off the
    // sheet while the check goes on with lef.
    const float lef = BendingLTBLength(readable, edgeLine);
    if (!readable) ReportBadLTBLength(BendBottomEdge ? Data.LTBLengthBottomXP : Data.LTBLengthXP);
    if (BottomLengthUnread()) ReportBadLTBLength(Data.LTBLengthBottomXP);
    KcritValue = Kcrit(lef, readable ? &critLine : nullptr);
    const float fcrit = KcritValue * Fmyd;
    // Uses the strength after k_crit: with k_crit at 1, 500 cm3 x 14.77 N/mm2 / 1000 = 7.4 kNm.
    MomentRes = static_cast<float>(z * fcrit / 1000);
    // CBV is what the part's SectionBlock returns to the beam, so it is filled in a short check
    // too.
    CBV.Z = static_cast<float>(z);
    // A stress equal to the strength passes. The flag is tried only after a pass, so this test
    // adds a failure or a flag, not both.
    const bool ok = std::fabs(SigmaMyd) <= fcrit;
    if (!ok)
      AddFailMode(fmBending);
    else if (fcrit > 0 && FlagTest(std::fabs(SigmaMyd), fcrit))
      AddFlagMode(fmBending);
    // The return leaves only the bending stage; shear and deflection still follow. CheckOtherEdge
    // is called on both paths, so a short check does not miss that edge.
    if (!CheckAll) {
      CheckOtherEdge(SigmaMyd, fcrit, false);
      return;
    }
    PrintLines.Add(Keep4());
    PrintLines.Add("<\xC2\xBD>");
    PrintLines.Add("");
    PrintLines.Add("<h>Bending");
    PrintLines.Add("");
    PrintLines.Add(KhLine);
    PrintLines.Add("");
    PrintLines.Add(
        "Design bending strength, f<\\>m,y,d</> = "
        "f<\\>m,k</>.k<\\>mod</>.k<\\>h</>.k<\\>sys</>/<*>g<-><\\>m</> = " +
        TimFixed(1, g.fmk) + " x " + TimFixed(2, Kmod) + " x " + TimFixed(2, Kh) + " x " +
        TimFixed(1, Ksys()) + "/" + TimFixed(2, GammaM()) + " = " + TimFixed(2, Fmyd) + " N/mm<2>");
    PrintLines.Add("");
    if (!edgeLine.empty()) PrintLines.Add(edgeLine);
    if (!critLine.empty()) {
      PrintLines.Add(critLine);
      PrintLines.Add("  k<\\>crit</>.f<\\>m,y,d</> = " + TimFixed(3, KcritValue) + " x " + TimFixed(2, Fmyd) +
                     " = " + TimFixed(2, fcrit) + " N/mm<2>");
      PrintLines.Add("");
    }
    PrintLines.Add("Design bending stress, <*>s<-><\\>m,y,d</> = " + TimFixed(2, BendBM) + " x 1000/" +
                   TimAuto(z) + " = " + TimFixed(2, SigmaMyd) + " N/mm<2>" + PassFailSuffix(ok));
    PrintLines.Add("");
    PrintLines.Add("Bending resistance = " + TimFixed(2, fcrit) + " x " + TimAuto(z) +
                   "/1000 = " + TimAuto(MomentRes) + " kNm");
    if (!MaxBMOnSpan) PrintLines.Add("<I>(at root of cantilever)");
    CheckOtherEdge(SigmaMyd, fcrit, true);
    DispLines.Add("");
    // The short display gives the strength after k_crit, the one the stress was tested against;
    // the sheet also shows the value before it.
    DispLines.Add("Design bending strength, f<\\>m,y,d</> = " + TimFixed(2, fcrit) + " N/mm<2>");
    DispLines.Add("Bending stress, <*>s<-><\\>m,y,d</> = " + TimFixed(2, SigmaMyd) + " N/mm<2>" +
                  PassFailSuffix(ok));
  });

  StageGuard("Error checking shear: ", [&] {
    Kmod = KmodShear;
    Fvd = Ksys() * g.fvk * Kmod / GammaM();
    const float bef = Kcr * B;
    // The peak shear stress of a rectangle is 1.5 times the mean, so two thirds of the effective
    // area counts, and the 1000 turns N into kN. With Fvd 2.0, bef 67 and D 200 this is 2.0 x 67 x
    // 200 x 2 / 3000 = 17.9 kN.
    ShearRes = Fvd * bef * D * 2 / 3000;
    // The same relation turned round: 10 kN on that section gives 10 x 3000 / (2 x 67 x 200) =
    // 1.12 N/mm2. Without width or depth the huge stress stands in for a division by zero.
    TauVd = (bef > 0 && D > 0) ? ShearSF * 3000 / (2 * bef * D) : 99999.0f;
    CBV.ShrArea = 2 * bef * D / 3;
    const bool ok = std::fabs(TauVd) <= Fvd;
    if (TauVd > Fvd)
      AddFailMode(fmShear);
    else if (FlagTest(std::fabs(TauVd), Fvd))
      AddFlagMode(fmShear);
    // The resistance, stress and shear area are stored by now, so skipping the text loses no
    // result.
    if (!CheckAll) return;
    PrintLines.Add(Keep4() + "<\xC2\xBD>");
    PrintLines.Add("<h>Shear");
    PrintLines.Add("");
    // The 0.67 is fixed text, so a change to Kcr needs a change here too.
    PrintLines.Add("Effective width for shear, b<\\>ef</> = k<\\>cr</>.b = 0.67 x " + TimFixed(0, B) + " = " +
                   TimTrim(1, bef) + " mm.<r>  [A1:2008 (6.13a)]");
    PrintLines.Add("");
    PrintLines.Add(
        "Design shear strength, f<\\>v,d</> =  f<\\>v,k</>.k<\\>mod</>.k<\\>sys</>/<*>g<-><\\>m</> = " +
        TimFixed(2, g.fvk) + " x " + TimFixed(2, Kmod) + " x " + TimFixed(1, Ksys()) + "/" +
        TimFixed(2, GammaM()) + " = " + TimFixed(2, Fvd) + " N/mm<2>");
    PrintLines.Add("");
    PrintLines.Add("Design shear stress, <*>t<-><\\>v,d</> = " + TimAuto(ShearSF) + " x 1000 x (3/2)/(" +
                   TimFixed(1, bef) + " x " + TimFixed(0, D) + ")" + " = " + TimFixed(2, TauVd) + " N/mm<2>" +
                   PassFailSuffix(ok));
    if (!MaxSFOnSpan) PrintLines.Add("<I>Max SF is at root of cantilever");
    PrintLines.Add("");
    PrintLines.Add("Shear resistance =  " + TimFixed(2, Fvd) + " x " + TimTrim(1, bef) + " x " +
                   TimFixed(0, D) + " x (2/3)/1000 = " + TimAuto(ShearRes) + " kN");
    DispLines.Add("");
    DispLines.Add("Design shear strength, f<\\>v,d</> = " + TimFixed(2, Fvd) + " N/mm<2>");
    DispLines.Add("Shear stress, <*>t<-><\\>v,d</> = " + TimFixed(2, TauVd) + " N/mm<2>" +
                  PassFailSuffix(ok));
  });

  // Stands outside both stages, so their early returns in a short check do not skip it.
  CheckDeflections(CheckAll);
}
