/*
 * Checks one steel column section for axial load, buckling, bending and the two combined, and
 * writes the printed sheet and the shorter display text. StanchionCheck resets the results and
 * runs a pass: set-up, which classifies the section and ends in flexural buckling, then bending
 * and interaction, then the governing utilisation and closing steps. The stages share one TPass,
 * so each relies on what the earlier ones left in it and in the result record. A quiet pass makes
 * no sheet and gives up early on many failures, while a full pass carries on to complete the text.
 * The free functions after the pass are a cheaper screen for a catalogue walk, sharing the pass's
 * arithmetic and leaning to the favourable side, so that they pass over only sections the pass
 * would fail.
 */
#include "columns/stanchion_check.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "columns/column_format.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "model/size_fields.h"
#include "sections/steel_catalogue.h"

namespace {

constexpr double Pi2E = 2072616.9242;  // pi^2 x 210000 N/mm2
constexpr double GShear = 80770;       // N/mm2
constexpr double LambdaLT0 = 0.4;      // UK NA 2.17
constexpr double BetaLT = 0.75;        // UK NA 2.17
constexpr double SN048Limit = 0.83;    // N_Ed / N_b,y,Rd within which SN048b applies
constexpr float NoResistance = 999;    // the ratio of an action to a resistance that is not positive

std::string Sig3(double X) { return FormatPropertyValue(X); }
std::string Sig4(double X) { return FormatFineValue(X); }
std::string AutoSep(double X) { return FormatCalcValue(X); }
// An axial load as the load table's totals print it: to two decimals.
std::string AxialLoad(double X) { return FloatToStrDP(2, true, X); }
std::string Verdict(bool Holds) { return PassFailSuffix(Holds); }
// A resistance at least its action; a comparison with a value that is not a number passes.
bool AtLeast(double Resistance, double Action) { return !(Resistance < Action); }

// The keep-together hint for the next N lines.
std::string Keep(int N) { return std::string{lpKeepLines, static_cast<char>(N)}; }

// Indexed directly by the grade value, so the order here must follow the order of the grade
// enumeration.
const char* const GradeName[3] = {"S235", "S275", "S355"};

// What a pass and a selection's screen (StanchionFailsAxially) both work out:
// one arithmetic, so that the screen passes over only what the pass fails.
double DesignStrength(TStlSection& S, TStlGrade Gr) {
  // A section with no strength in this grade gets a tiny positive one, which keeps later ratios
  // from dividing by zero while leaving next to no resistance: 50 cm2 gives 50 x 100 x 0.00001 /
  // 1000 = 0.00005 kN.
  const double fy = S.GetPy(Gr);
  return fy > 0 ? fy : 0.00001;
}

// Takes the area in cm2 and the strength in N/mm2 and gives kN: 100 cm2 at 275 N/mm2 is 100 x 100
// x 275 / 1000 = 2750 kN.
double CompressionResistance(double A, double fy) { return A * 100 * fy / 1000; }

// The length is in metres and the radius in cm, so 4 m over 5 cm gives 80. The rounding to float
// is part of the shared arithmetic: a screen that kept the double could differ from the pass in
// the last digits.
float SlendernessRatio(float Lem, float Radius) { return static_cast<float>(Lem * 100 / Radius); }

// EN 1993-1-1 6.3.1.2 and (6.47) about one axis.
struct TFlexural {
  // Chi0 is the reduction factor before its cap at 1 and serves only the printed text; Chi is the
  // capped one that NbRd, in kN, is worked out with.
  double LambdaBar, Alpha, Chi0, Chi, NbRd;
};

TFlexural FlexuralBuckling(double fy, double A, float Slenderness, double Lambda1, TBuckCurve Curve) {
  TFlexural f;
  f.LambdaBar = Slenderness / Lambda1;
  f.Alpha = BuckCurveAlpha[Curve];
  // The formula exceeds 1 for a stocky member. At a relative slenderness of exactly 0.2, phi is
  // 0.5 x (1 + 0.04) = 0.52 and the factor is 1 / (0.52 + 0.48) = 1; below that the uncapped value
  // is larger, and the sheet prints it with the remark that 1.0 is the most allowed.
  f.Chi0 = ChiFlexuralUncapped(f.LambdaBar, f.Alpha);
  // ChiFlexural's cap, on the value already worked out.
  f.Chi = std::min(1.0, f.Chi0);
  f.NbRd = fy * f.Chi * A * 100 / 1000;
  return f;
}

// The working state of one pass over one section. Out, In and R belong to the caller, and In is
// written to as well as read: the pass may change its grade, loads and C1, so an input used again
// must first be set back with ResetPassFields. SetUp has to succeed before the other stages run,
// because they use S without testing it.
struct TPass {
  TCalcItem& Out;
  TStanchionInput& In;
  TStanchionResult& R;
  // True for the full pass, which builds the sheet and keeps going after a failed check so that
  // the reader sees the rest; false for a quiet pass, where a failure often ends the work at once.
  bool All;
  TStlSection* S = nullptr;
  // Forces are in kN and moments in kNm, with tension negative in NEd; fy is in N/mm2 and A in
  // cm2.
  double fy = 0, eps = 0, A = 0, NEd = 0, MyEd = 0, MzEd = 0;
  // Both start at N_c,Rd in SetUp and are replaced only for an axis with an effective length above
  // 0, so a restrained axis keeps the full cross-section resistance. They stay in double, while
  // the copies in R are rounded to float.
  double NbyW = 0, NbzW = 0;  // working buckling resistances
  // Built once by a full SetUp and used for both texts; it carries the "<s>" mark by which Closing
  // finds the section line again.
  std::string SecLine;

  void Both(const std::string& s) { Out.AddToBoth(s); }
  void BothPara(const std::string& s) { Out.AddParaToBoth(s); }
  void Print(const std::string& s) { Out.PrintLines.Add(s); }
  void PrintPara(const std::string& s) { Out.AddPrintPara(s); }
  void Disp(const std::string& s) { Out.DispLines.Add(s); }
  bool Moments() const { return MyEd != 0 || MzEd != 0; }
  // A channel's load does not pass through its shear centre: its moments twist
  // it, which the simplified interaction and the critical moment of a doubly
  // symmetric section leave out.
  bool ChannelRefused() const { return S->IsChannel() && Moments(); }
  // A member in tension is checked on the tension's magnitude: it never
  // buckles under it, and it never eases the bending.
  bool Tension() const { return NEd < 0; }

  bool SetUp();
  bool Buckling();
  bool BucklingCHS();
  bool BendingCHS();
  bool BendingOther();
  // The tension and bending checks; R.SumStress the larger of the cross-section
  // sum (EN 1993-1-1 6.2.1(7)) and the bending alone as a member.
  void TensionSummary(double McyRd, double MzRd, double MbyRd);
  void Governing();
  // The rules of the member this sheet does not apply, said so that the
  // engineer checks them elsewhere.
  void Unchecked();
  void Closing(const std::function<void()>& Base, const std::string& AdvanceNote,
               platform::TStringList* Notes);
};

// Settles section, grade, loads, data refusals, classification and axial resistance in that order,
// then hands over to the buckling check that suits the shape. False means the bending stage must
// not run; the reason is normally left in the fail modes.
bool TPass::SetUp() {
  S = SectionByIndex(In.SecIdx);
  // The area and the minor radius are tested here because the slenderness is later divided by that
  // radius, and a section without area has nothing to check.
  if (!S || S->CSA == 0 || S->RadMinor == 0) {
    Out.AddFailMode(fmNoSection);
    Both("INVALID SECTION");
    return false;
  }
  // An S275 hollow section moves to S355 here unless KeepGrade or GradeKept holds its grade. The
  // change is written to In and flagged in R, so the caller can learn of it even from a quiet
  // pass.
  if (S->IsHollow() && In.Grade != S355 && !In.KeepGrade && !In.GradeKept) {
    In.Grade = S355;
    R.GradeChanged = true;
    // A quiet pass tries a candidate of a selection: the box and the change
    // of the column's grade wait for the full pass on the section chosen.
    if (All)
      ShowErrorBox("Column: " + In.Location,
                   "The steel grade has been changed to S355 (Lintora only supports S355 hollow sections)",
                   S->LongName());
  }
  // Read only after the switch above, since strength, classification and buckling curves below all
  // depend on the final grade.
  const TStlGrade gr = In.Grade;
  // The caller's hook runs once section and grade are settled and before any load is read, so
  // loads that it sets for this section are the ones checked.
  if (In.Prepare) In.Prepare(*S, In);
  // Arrangement 0 takes the loads as they already stand in In; a later one copies its own over
  // them, so index 2 of three takes the third entry. An index past the end changes nothing.
  if (In.Arrangement > 0 && In.Arrangement < static_cast<int>(In.Arrangements.size())) {
    const TColLoadArrangement& a = In.Arrangements[static_cast<std::size_t>(In.Arrangement)];
    In.NUnf = a.NUnf;
    In.NEd = a.NEd;
    In.MyEd = a.MyEd;
    In.MzEd = a.MzEd;
  }
  if (All) {
    // Named only on the sheet: a selection's quiet passes make no text.
    const std::string grade = !In.GradeKept ? GradeName[gr] : SheetText(UnreadSizeShown(In.KeptGrade));
    // A full pass starts both texts afresh, so lines put in them before this point are lost; lines
    // the Base callback adds come later and survive.
    Out.DispLines.Clear();
    Out.PrintLines.Clear();
    Print("");
    Print("<I>Column calculation to EN1993-1-1 using " + grade + " steel");
    Print("");
    Both("<e>Location: " + SheetText(In.Location));
    Both("");
    Both("Length: " + FloatToStrMax3DP(In.Lengthm) + " m.");
    SecLine = "<e>SECTION SIZE<-> : <s>" + S->GetExtendedName(gr);
    // The section's extended name is asked for in the working grade, so that grade is swapped for
    // the text kept from the input, and the sheet shows what was given.
    if (In.GradeKept) ReplaceAllIn(SecLine, GradeName[gr], grade);
    Disp("");
    Disp(SecLine);
  }
  // Reached when KeepGrade held the grade of a hollow section: S275 then stays S275 and is
  // refused, instead of being changed without the caller's consent.
  if (S->IsHollow() && gr != S355 && !In.GradeKept) {
    Out.AddFailMode(fmCannotHandle);
    Both("");
    Both(std::string("Hollow sections are designed in S355 only: this one is not checked in ") +
         GradeName[gr]);
    return false;
  }
  // Only the first reason found is reported, so the order of the tests is their rank. The lengths
  // are tested as !(x > 0) or !(x >= 0) because a value that is not a number fails both forms,
  // whereas x <= 0 would let it through. An effective length of exactly 0 is accepted and means
  // that the axis is restrained.
  std::string incomplete;
  if (!In.Refused.empty())
    incomplete = "Data refused: " + SheetText(In.Refused);
  else if (In.Lengthm == 0)
    incomplete = "Data incomplete: Column length not entered";
  else if (!(In.Lengthm > 0))
    incomplete = "Data incomplete: Column length is not a length above 0";
  else if (In.EffLenXPMajor.empty())
    incomplete = "Data incomplete: Major axis effective length not entered";
  else if (In.EffLenXPMinor.empty())
    incomplete = "Data incomplete: Minor axis effective length not entered";
  // Below 0 no buckling check is made: only 0 means restrained.
  else if (!(In.LeYm >= 0) || !std::isfinite(In.LeYm))
    incomplete = "Data incomplete: Major axis effective length below 0";
  else if (!(In.LeZm >= 0) || !std::isfinite(In.LeZm))
    incomplete = "Data incomplete: Minor axis effective length below 0";
  else if (In.ReadIncomplete)
    incomplete = "Data incomplete: the column could not be read in full from the project file";
  else if (In.Unresolved)
    incomplete = "Data incomplete: a load or effective length could not be evaluated";
  else if (!In.InputProblem.empty())
    incomplete = "Data refused: " + SheetText(In.InputProblem);
  if (!incomplete.empty()) {
    // A check that could not be made is never a pass.
    Out.AddFailMode(fmCannotHandle);
    // The wording decides the fail mode: a reason that starts with "Data refused" is a refusal and
    // all others count as incomplete data, so the opening words of the texts above must not be
    // changed on their own.
    Out.AddFailMode(incomplete.rfind("Data refused", 0) == 0 ? fmRefused : fmIncomplete);
    Both("");
    Both(incomplete);
    if (!In.LoopNote.empty()) Both(SheetText(In.LoopNote));
    return false;
  }
  // Called only for data that passed the tests above, and before the loads are copied from In into
  // the working values.
  if (In.DropZeroLoads) In.DropZeroLoads();
  NEd = In.NEd;
  MyEd = In.MyEd;
  MzEd = In.MzEd;
  R.TotLoad = In.NUnf;
  R.TotFact = NEd;
  R.MyEd = In.MyEd;
  R.MzEd = In.MzEd;

  // Classification, EN 1993-1-1 Table 5.2.
  // The classification texts are built for a sheet only.
  const TSectClass flange = S->GetFlangeClass(gr);
  std::string flangeStr, web1, web2;
  if (All) flangeStr = S->GetFlangeClassStr(gr);
  TSectClass web;
  if (Tension()) {
    // The web in tension and bending is no worse than in bending alone.
    web = All ? S->WebClassAxialBend(gr, 0.0f, web1, web2) : S->WebClassAxialBend(gr, 0.0f);
  } else if (Moments()) {
    web = All ? S->WebClassAxialBend(gr, static_cast<float>(NEd), web1, web2)
              : S->WebClassAxialBend(gr, static_cast<float>(NEd));
  } else {
    // Under axial load alone the web is in uniform compression (psi = 1), and a
    // member checked for buckling takes the Table 5.2 limits as they stand
    // (EN 1993-1-1 5.5.2(10)): a slender web stays slender.
    web = S->GetWebClassAxialOnly(gr);
    if (All) web1 = S->GetWebClassAxialOnlyStr(gr);
  }
  R.SectClass = WorseClass(flange, web);

  fy = DesignStrength(*S, gr);
  R.Py = static_cast<float>(fy);
  eps = S->GetEps(gr);
  A = S->CSA;
  const double NcRd = CompressionResistance(A, fy);
  // The buckling results start equal to the compression resistance, so an axis that is skipped
  // later still reports a meaningful value.
  R.NcRd = R.NbyRd = R.NbzRd = static_cast<float>(NcRd);
  NbyW = NbzW = NcRd;
  // The test is strict, so a resistance equal to the load passes. In tension NEd is negative and
  // cannot trip it; the next test compares the magnitude instead, so NEd = -300 is held against
  // 300 kN. A quiet pass stops at the first failure, as one is enough to reject a candidate.
  if (NcRd < NEd) {
    Out.AddFailMode(fmCompression);
    if (!All) return false;
  }
  if (NcRd < -NEd) {
    Out.AddFailMode(fmTension);
    if (!All) return false;
  }
  R.SRMajor = SlendernessRatio(In.LeYm, S->RadMajor);
  R.SRMinor = SlendernessRatio(In.LeZm, S->RadMinor);

  if (All) {
    if (In.LoadLines) {
      In.LoadLines(Out.DispLines);
      In.LoadLines(Out.PrintLines);
    }
    Both("<n><c>" + In.DurStr);
    if (In.Arrangements.size() > 1) {
      // Beams on opposite faces: each face's variable loads are taken or left off.
      PrintPara("<e>Load arrangements<->  (variable loads on opposite faces taken independently)");
      for (std::size_t i = 0; i < In.Arrangements.size(); ++i) {
        const TColLoadArrangement& a = In.Arrangements[i];
        std::string l = a.Name + ": N<\\>Ed</> = " + AxialLoad(a.NEd) +
                        " kN, M<\\>y,Ed</> = " + FmtAuto(a.MyEd) + " kNm, M<\\>z,Ed</> = " + FmtAuto(a.MzEd) +
                        " kNm";
        // The list of utilisations may be shorter than the list of arrangements, in which case the
        // line simply ends without one. A value that is not finite stands for an arrangement that
        // could not be given a percentage and is printed as failing.
        if (i < In.ArrangementUtil.size())
          l += std::isfinite(In.ArrangementUtil[i]) ? "; utilisation " + Fixed(1, In.ArrangementUtil[i]) + "%"
                                                    : std::string("; fails");
        Print(l);
      }
      // The index is held within the list from both ends, so a negative one names the first
      // arrangement and one past the end the last.
      const std::size_t g = static_cast<std::size_t>(std::max(0, In.Arrangement));
      BothPara("Governing load arrangement: " +
               In.Arrangements[std::min(g, In.Arrangements.size() - 1)].Name);
    }
    Print("");
    Print(SecLine);
    Print("");
    const std::string areaText = "Section properties: <>>A<\\>g</> = " + Trimmed(1, A) + "cm<2>";
    // Circular and square hollow sections are alike about both axes, so a single radius and one
    // pair of moduli describe them; the other shapes list each axis that carries a moment.
    if (S->IsCHS() || S->IsSHS()) {
      std::string l = areaText + "  i<\\>z</> = " + Sig3(S->RadMinor) + " cm";
      if (Moments())
        l += " W<\\>pl</> = " + Sig3(S->SMajor) + " cm<3>" + "  W<\\>el</> = " + Sig3(S->ZMajor) + " cm<3>";
      Print(l);
    } else if (S->IsHollow()) {
      std::string l = areaText + "  i<\\>z</> = " + Sig3(S->RadMinor) + " cm";
      if (MyEd != 0)
        l += " W<\\>pl,y</> = " + Sig3(S->SMajor) + " cm<3>" + "  W<\\>el,y</> = " + Sig3(S->ZMajor) +
             " cm<3>";
      if (MzEd != 0)
        l += " W<\\>pl,z</> = " + Sig3(S->SMinor) + " cm<3>" + "  W<\\>el,z</> = " + Sig3(S->Zy()) + " cm<3>";
      Print(l);
    } else {
      Print("Section properties: <>>B  = " + Fixed(1, S->Width) + "mm   D = " + Fixed(1, S->Depth) +
            "mm   T = " + Fixed(1, S->FlangeT) + "mm   t = " + Fixed(1, S->WebT) +
            "mm   A<\\>g</> = " + Trimmed(1, A) + "cm<2>");
      std::string l = "<!>i<\\>y</> = " + Sig3(S->RadMajor) + "cm   i<\\>z</> = " + Sig3(S->RadMinor) + "cm";
      if (MyEd != 0)
        l += "  W<\\>pl,y</> = " + Sig3(S->SMajor) + "cm<3>" + "   W<\\>el,y</> = " + Sig3(S->ZMajor) +
             "cm<3>";
      if (MzEd != 0)
        l +=
            "   W<\\>pl,z</> = " + Sig3(S->SMinor) + "cm<3>   " + "W<\\>el,z</> = " + Sig3(S->Zy()) + "cm<3>";
      if (S->IsChannel()) l += "   C<\\>y</> = " + Sig3(S->CentroidFmWeb) + "cm";
      Print(l);
    }
    Print("");
    if (S->IsHollow()) Print("");
    Print("Design strength, f<\\>y</> = " + Sig3(fy) + " N/mm<2>    <*>e<-> = " + Sig3(eps));
    Both("");
    if (S->IsCHS()) {
      Print("Classification: " + flangeStr);
    } else {
      Print("Classification: Flange:<<> <>>" + flangeStr);
      Print("<r>[Table 5.2]<-><!>Web:<!>" + web1);
      if (!web2.empty()) Print("<!><!>" + web2);
    }
    const double slender = S->GetSlenderLoad(gr);
    // The remark is useful only when compression can reach the load at which the web turns slender
    // before the axial capacity is used up, and when the flange is not slender already. With a
    // limit of 1800 kN, a load of 1500 prints "will become" and a load of 1800 or more prints
    // "is".
    if (!Tension() && S->GetAxialCap(gr) > slender && flange != seSlender) {
      if (slender <= NEd)
        Print("<n><c>N.B. Web is Class 4, slender, as axial load > " + Sig4(slender) + " kN");
      else
        Print("<n><c>N.B. Web will become Class 4, slender, if axial load > " + Sig4(slender) + " kN");
    }
    Both("");
  }

  // A tie without bending has no part in compression to be slender.
  if (R.SectClass == seSlender && !(Tension() && !Moments())) {
    Out.AddFailMode(fmSlenderSection);
    Both("");
    Both("Calculation cannot be done: Lintora does not check slender sections");
    // These four reported values are cleared, while NcRd, NbyRd and NbzRd keep the cross-section
    // values set earlier.
    R.AxialResist = R.BuckCapY = R.BuckCapZ = R.SlenderLoad = 0;
    return false;
  }

  if (All) {
    const double LeY = In.LeYm, LeZ = In.LeZm;
    // A length given as a multiple of L is shown with its expression, so "0.85L" on a 4 m column
    // prints as "0.85L = 3.40 m"; a plain number is printed only once.
    const bool lY = In.EffLenXPMajor.find('L') != std::string::npos;
    const bool lZ = In.EffLenXPMinor.find('L') != std::string::npos;
    Both("Major axis: L<\\>Ey</> = " + (lY ? SheetText(In.EffLenXPMajor) + " = " : std::string()) +
         Fixed(2, LeY) + " m.  Slenderness, <*>l<-><\\>y</> = " + Sig3(LeY) + " x 100/" + Sig3(S->RadMajor) +
         " = " + Sig3(R.SRMajor));
    Both("Minor axis: L<\\>Ez</> = " + (lZ ? SheetText(In.EffLenXPMinor) + " = " : std::string()) +
         Fixed(2, LeZ) + " m.  Slenderness, <*>l<-><\\>z</> = " + Sig3(LeZ) + " x 100/" + Sig3(S->RadMinor) +
         " = " + Sig3(R.SRMinor));
    if (In.LenAbove > 0) {
      Print("");
      Both("Length above = " + Fixed(2, In.LenAbove) + " m." +
           " <I>(member assumed to be effectively continuous above and below reactions)");
      Print("");
      Print(In.MomPropLine);
      Print("");
      Print("Net moments: M<\\>y</> = " + Fixed(2, MyEd) + " kNm." + "   M<\\>z</> = " + Fixed(2, MzEd) +
            " kNm.");
    }
    if (Moments()) {
      Print("");
      if (S->IsCHS())
        Print(
            "<n><@>The linear interaction is on the safe side of EC3 6.3.3 when the bending moment diagram "
            "is "
            "linear, from the moment at one end to none at the other, and the member is restrained at each "
            "floor level. These conditions are not checked by Lintora");
      else
        Print(
            "<n><@>This calculation is based on NCCI SN048b - only valid if bending moment diagrams about "
            "each "
            "axis are linear and the member is restrained at each floor level but unrestrained between "
            "floors. Only Class 1, 2 or 3 hot rolled I or H sections or rectangular hollow sections can be "
            "considered. These conditions are not checked by Lintora");
    }
    Print("");
    if (Tension()) {
      Print("<e>Tension");
      Print("");
      Print("Design axial load, N<\\>Ed</> = " + AxialLoad(NEd) + " kN (tension)");
      Print("");
      Print("Design tension resistance, N<\\>t,Rd</> = N<\\>pl,Rd</> = A.f<\\>y</>/<*>g<-><\\>M0</> = " +
            FmtAuto(A) + " x 100 x " + Sig3(fy) + "/(1.0 x 1000) = " + AutoSep(NcRd) + " kN" +
            Verdict(AtLeast(NcRd, -NEd)) + "  <r>[EC3 6.2.3]");
      Print(
          "<n>Net section at fastener holes, N<\\>u,Rd</> (not checked by Lintora): the gross section is "
          "taken  "
          "<r>[EC3 6.2.3(2)b]");
    } else {
      Print("<e>Compression");
      Print("");
      Print("Design axial load, N<\\>Ed</> = " + AxialLoad(NEd) + " kN");
      Print("");
      Print("Design compression resistance, N<\\>c,Rd</> = A.f<\\>y</>/<*>g<-><\\>M0</> = " + FmtAuto(A) +
            " x 100 x " + Sig3(fy) + "/(1.0 x 1000) = " + AutoSep(NcRd) + " kN" +
            Verdict(AtLeast(NcRd, NEd)));
    }
    PrintPara("");
  }
  if (Tension()) {
    // A member in tension does not buckle under it.
    if (All) Both("<e>Buckling: N/A, the member is in tension");
    // A tie reports its cross-section resistance in all the buckling fields, since no reduction
    // applies to it.
    R.AxialResist = R.BuckCapY = R.BuckCapZ = static_cast<float>(NcRd);
    return true;
  }
  return S->IsCHS() ? BucklingCHS() : Buckling();
}

// A round tube has the same radius in every direction, so only the longer effective length matters
// and one result serves both axes. With both lengths 0 it leaves the resistances at N_c,Rd.
bool TPass::BucklingCHS() {
  const double Lmax = std::max(In.LeYm, In.LeZm) * 1000;
  if (All) Both(std::string("<e>Buckling") + (Lmax == 0 ? ": N/A" : ""));
  if (!(Lmax > 0)) return true;
  // Lmax is in mm and the radius in cm: lengths of 3 m and 4 m with a radius of 5 cm give 4000 x
  // 100 / (5 x 1000) = 80.
  const double lambda = Lmax * 100 / (S->RadMajor * 1000);
  R.SR = static_cast<float>(lambda);
  const double lambdaBar = lambda / (93.9 * eps);
  const TBuckCurve curve = S->GetMajColCurve();
  const double alpha = BuckCurveAlpha[curve];
  const double phi = 0.5 * (1 + alpha * (lambdaBar - 0.2) + lambdaBar * lambdaBar);
  const double chi0 = ChiFlexuralUncapped(lambdaBar, alpha);
  const double chi = ChiFlexural(lambdaBar, alpha);
  const double NbRd = fy * chi * A * 100 / 1000;
  R.NbyRd = R.NbzRd = static_cast<float>(NbRd);
  NbyW = NbzW = NbRd;
  R.SlenderLoad = S->GetSlenderLoad(In.Grade);
  if (NbRd < NEd) {
    Out.AddFailMode(fmBuckling);
    if (!All) return false;
  }
  if (All) {
    Print("");
    Print("<*><O>l<o><-> =  <*>l<->/93.9<*>e<-> = " + Sig3(lambda) + "/(93.9 x " + Sig3(eps) +
          ") = " + Sig3(lambdaBar) + "  <r>[EC3 6.3.1.3]");
    Print("");
    Print(std::string("Use curve ") + BuckCurveLetter[curve] + ": <*>a<-> = " + Fixed(2, alpha) +
          "    <*>f<-> = 0.5(1 + <*>a<->(<*><O>l<o><-> - 0.2) + <*><O>l<o><-><2>) = " + FmtAuto(phi) +
          " <r>[EC3 (6.49)]");
    Print("");
    Print(
        "Flexural buckling reduction factor, <*>c<-><\\>y</> = 1/(<*>f<-> + <`>(<*>f<-><2> - "
        "<*><O>l<o><-><2>)<'>) = " +
        FmtAuto(chi0) + (chi0 > 1 ? ", but <= 1.0" : "") + " <r>[EC3 (6.49)]");
    Print("");
    Print("Design buckling resistance, N<\\>b,Rd</> = <*>c<-><\\>y</>A.f<\\>y</>/<*>g<-><\\>M1</> = " +
          FmtAuto(chi) + " x " + FmtAuto(A) + " x 100 x " + Sig3(fy) + "/(1.0 x 1000) = " + AutoSep(NbRd) +
          " kN" + Verdict(AtLeast(NbRd, NEd)) + " <r>[EC3 (6.47)]");
    Disp("Design buckling resistance, N<\\>b,Rd</> = " + AutoSep(NbRd) + " kN" + Verdict(AtLeast(NbRd, NEd)));
    Print("");
    Print("Lateral-torsional buckling check not required for circular hollow sections");
  }
  return true;
}

// Runs the same check about each axis and stores the results through the pointers in the table
// below, once in double for later stages and once as float for the caller. An axis that passes in
// a quiet pass leaves no text.
bool TPass::Buckling() {
  const double lambda1 = 93.9 * eps;
  if (All) {
    Print("Calculate flexural buckling resistances, N<\\>b,Rd</>");
    Print("");
    Print("<*>l<-><\\>1</> = 93.9<*>e<-> = 93.9 x " + Sig3(eps) + " = " + Sig3(lambda1));
  }
  struct TAxis {
    const char* name;
    const char* sub;
    double Le;
    float sr;
    TBuckCurve curve;
    double* working;
    float* field;
  };
  // The major axis comes first, and a quiet pass that fails on it returns before the minor one is
  // worked out, leaving that axis at its N_c,Rd.
  TAxis axes[2] = {{"y-y (major)", "y", In.LeYm, R.SRMajor, S->GetMajColCurve(), &NbyW, &R.NbyRd},
                   {"z-z (minor)", "z", In.LeZm, R.SRMinor, S->GetMinColCurve(), &NbzW, &R.NbzRd}};
  for (const TAxis& ax : axes) {
    if (All) BothPara(std::string("<e>Buckling about ") + ax.name + " axis" + (ax.Le == 0 ? ": N/A" : ""));
    // A length of 0 means restrained: the axis keeps N_c,Rd from SetUp, and no slenderness is put
    // in R.SR.
    if (!(ax.Le > 0)) continue;
    // Overwritten on each axis checked, so it ends as the minor slenderness when that axis has a
    // length and as the major one otherwise.
    R.SR = ax.sr;
    const TFlexural f = FlexuralBuckling(fy, A, ax.sr, lambda1, ax.curve);
    const double lambdaBar = f.LambdaBar, alpha = f.Alpha, chi0 = f.Chi0, chi = f.Chi, Nb = f.NbRd;
    *ax.working = Nb;
    *ax.field = static_cast<float>(Nb);
    if (Nb < NEd) {
      Out.AddFailMode(fmBuckling);
      if (!All) return false;
    }
    if (All) {
      const std::string sub = ax.sub;
      const std::string lb = "<*><O>l<o><-><\\>" + sub + "</>";
      const double phi = 0.5 * (1 + alpha * (lambdaBar - 0.2) + lambdaBar * lambdaBar);
      Print("");
      Print(lb + " =  <*>l<-><\\>" + sub + "</>/<*>l<-><\\>1</> = " + Sig3(ax.sr) + "/" + Sig3(lambda1) +
            " = " + Sig3(lambdaBar) + "  <r>[EC3 6.3.1.3]");
      Print("");
      Print(std::string("Use curve ") + BuckCurveLetter[ax.curve] + ": <*>a<-> = " + Sig3(alpha) +
            "    <*>f<-> = 0.5(1 + <*>a<->(" + lb + " - 0.2) + " + lb + "<2>) = " + FmtAuto(phi) +
            (sub == "y" ? " <r>[EC3 (6.49)]" : "  <r>[EC3 Table 6.2]"));
      Print("");
      Print("Flexural buckling reduction factor, <*>c<-><\\>" + sub + "</> = 1/(<*>f<-> + <`>(<*>f<-><2> - " +
            lb + "<2>)<'>) = " + FmtAuto(chi0) +
            (chi0 > 1 ? (sub == "y" ? ", but <= 1.0" : ", but <= 1.0 so 1.0") : "") + "  <r>[EC3 (6.49)]");
      Print("");
      const std::string nb = "N<\\>b," + sub + ",Rd</>";
      Print("Design buckling resistance, " + nb + " = <*>c<-><\\>" + sub +
            "</>A.f<\\>y</>/<*>g<-><\\>M1</> = " + FmtAuto(chi) + " x " + FmtAuto(A) + " x 100 x " +
            Sig3(fy) + "/(1.0 x 1000) = " + AutoSep(Nb) + " kN" + Verdict(AtLeast(Nb, NEd)) +
            "  <r>[EC3 (6.47)]");
      Disp("Design buckling resistance, " + nb + " = " + FmtAuto(Nb) + " kN" + Verdict(AtLeast(Nb, NEd)));
    }
  }
  if (In.LeZm > 0) {
    // The axial resistance reported is limited by the load at which the web becomes slender,
    // because beyond it the section would no longer be in a class this check accepts.
    const float slender = S->GetSlenderLoad(In.Grade);
    R.AxialResist = std::min(S->GetAxialCap(In.Grade), slender);
    R.BuckCapY = static_cast<float>(NbyW);
    R.BuckCapZ = R.NbzRd = static_cast<float>(NbzW);
    R.SlenderLoad = slender;
  }
  return true;
}

// Combines the two moments into one resultant, which a round section resists equally in any
// direction: 30 and 40 kNm act as 50 kNm. There is no lateral-torsional reduction. Without a
// moment it returns before any interaction, leaving the verdict to the axial checks.
bool TPass::BendingCHS() {
  const double MEd = std::sqrt(MyEd * MyEd + MzEd * MzEd);
  R.MnRd = 0;
  if (All) {
    PrintPara("");
    Print(std::string("<e>Bending ") + (MEd == 0 ? ": <->N/A" : ""));
  }
  if (!(MEd > 0)) return true;
  double McRd = 0;
  std::string line;
  // Classes 1 and 2 reach the plastic modulus and Class 3 only the elastic one. A modulus in cm3
  // times N/mm2 over 1000 gives kNm, so 500 cm3 at 355 N/mm2 is 177.5 kNm.
  const bool plastic = R.SectClass == sePlastic || R.SectClass == seCompact;
  if (plastic || R.SectClass == seSemiCompact) {
    const double W = plastic ? S->SMajor : S->ZMajor;
    McRd = W * fy / 1000;
    line = std::string("Moment resistance, M<\\>c,Rd</> = f<\\>y</>.W<\\>") + (plastic ? "pl" : "el") +
           ",y</> = " + Sig3(fy) + " x " + Sig3(W) + "/1000 = " + FmtAuto(McRd) + " kNm" +
           Verdict(AtLeast(McRd, MEd));
  }
  R.McyRd = static_cast<float>(McRd);
  if (All) {
    if (MyEd != 0 && MzEd != 0)
      BothPara("Resultant design moment, M<\\>Ed</> = <`>(" + Fixed(1, MyEd) + "<2> + " + Fixed(1, MzEd) +
               "<2>) = " + Sig3(MEd) + " kNm");
    else
      BothPara("Design moment, M<\\>Ed</> = " + Sig3(MEd) + " kNm");
    BothPara(line);
    Print("");
  }
  if (Tension()) {
    // The minor resistance is 0 because the resultant already holds both moments, and the member
    // resistance equals the cross-section one because a tube has no lateral-torsional buckling.
    TensionSummary(McRd, 0, McRd);
    return true;
  }
  const double NbRd = NbyW;
  double r1 = NoResistance, r2 = NoResistance;
  if (NbRd > 0) {
    r1 = NEd / NbRd;
    if (r1 > 1) Out.AddFailMode(fmBuckling);
  } else {
    Out.AddFailMode(fmBuckling);
  }
  if (McRd > 0) {
    r2 = MEd / McRd;
    if (r2 > 1) Out.AddFailMode(fmBending);
  } else {
    Out.AddFailMode(fmBending);
  }
  R.StressRatio[0] = static_cast<float>(r1);
  R.StressRatio[1] = static_cast<float>(r2);
  R.StressRatio[2] = 0;
  R.SumStress = static_cast<float>(r1 + r2);
  if (R.SumStress > 1) Out.AddFailMode(fmCombined);
  // The linear sum is on the safe side of EN 1993-1-1 6.3.3 (Annex B, a moment
  // at one end: k = 0.6(1 + 0.8 n) <= 1) only while n = N_Ed/N_b,Rd <= 0.83.
  const bool outside = NbRd > 0 && NEd / NbRd > SN048Limit;
  // This limit can fail a column whose sum is acceptable: 850 kN against 1000 kN is 0.85, above
  // 0.83, even if the bending ratio adds only 0.05.
  if (outside) Out.AddFailMode(fmSN048limit);
  if (All) {
    PrintPara("");
    Print(Keep(5));
    Disp("");
    Print("!-39,-45,47");
    Disp("!-39,-45,47");
    Both("<e>Summary:<-><!> = " + FmtAuto(NEd, NbRd) + "/" + FmtAuto(NbRd) + " =" +
         "<\\>b,Rd</>/N<\\>Ed</>N<!>" + Fixed(3, r1) + "<!>[1]");
    Both("<!> = " + FmtAuto(MEd, McRd) + "/" + FmtAuto(McRd) + " =" + "<\\>c,Rd</>/M<\\>Ed</>M<!>" +
         Fixed(3, r2) + "<!>[2]");
    Both("");
    Both("<!>Sum of stress ratios  [1] + [2] = <!><e><O>" + Fixed(3, R.SumStress) + "<o><-><!> <e>" +
         Verdict(!(R.SumStress > 1)) + "  <r>[EC3 Eq.(6.2) conservative]");
    if (outside)
      BothPara(
          "Linear interaction cannot be used as N<\\>Ed</>/N<\\>b,Rd</> > 0.83: beyond it EC3 6.3.3 asks "
          "more <e>FAIL");
    if (Out.MemberFails()) BothPara("<e><c>" + Out.FailMsg(0));
  }
  return true;
}

// Works out the major axis resistance, reduces it for lateral-torsional buckling, adds the minor
// axis and sums the ratios, using the class and the buckling resistances that SetUp left. Without
// moments the sum is the axial ratio alone.
bool TPass::BendingOther() {
  const TStlGrade gr = In.Grade;
  if (All) {
    PrintPara("");
    Print(std::string("<e>Bending about y-y (major) axis: ") + (MyEd == 0 ? " <->N/A" : ""));
  }
  if (ChannelRefused()) {
    Out.AddFailMode(fmCannotHandle);
    BothPara(
        "<e>A channel carrying moments is outside NCCI SN048b (its loads twist it): bending and "
        "lateral-torsional buckling not checked" +
        Verdict(false));
    // No resistance or sum follows: a verdict on a rule refused would
    // contradict the refusal. The sheet goes on to what is not checked.
    return All;
  }
  // A Class 3 cross-section takes its elastic modulus (EN 1993-1-1 6.2.5(2),
  // 6.3.2.1(3)), in the resistance, the slenderness and the interaction alike.
  const TSectClass beamClass = S->GetBeamClass(gr);
  if (Moments()) R.BendClass = beamClass;
  // One flag picks the moduli for both axes, so either a Class 3 result under the actual load or a
  // Class 3 result in bending alone moves the whole check to elastic values. The second counts
  // only when there is a moment.
  const bool elastic = R.SectClass == seSemiCompact || (Moments() && R.BendClass == seSemiCompact);
  const double Wy = elastic ? S->ZMajor : S->SMajor;
  const double McyRd = fy * Wy / 1000;
  R.McyRd = static_cast<float>(McyRd);
  // These starting values mean no reduction: they stand when there is no moment or when the minor
  // axis is restrained, and M_b,y,Rd then equals M_c,y,Rd.
  double chiLT = 1, phiLT = 1, lambdaLT = 0.4, Mcr = 0, alphaLT = 0;
  const double LeZmm = In.LeZm * 1000;
  bool noMcr = false;
  if (Moments()) {
    // The raised value is written back to In, so the sheet prints the factor really used.
    // StanchionBucklingMomentBound applies the same floor and must stay in step.
    if (In.C1 < 1) In.C1 = 1;
    if (LeZmm > 0) {
      Mcr = StanchionMcr(In.C1, LeZmm, S->IMinor, S->WarpConstIw, S->TorsConstIt);
      // No critical moment means the torsion data of the section are missing:
      // no reduction could be worked out, which is never a pass.
      noMcr = !(Mcr > 0) || !std::isfinite(Mcr);
      lambdaLT = noMcr ? 0 : std::sqrt(McyRd / Mcr);
    }
    alphaLT = BuckCurveAlpha[S->GetBeamCurve()];
    if (noMcr) {
      // A zero factor makes M_b,y,Rd zero, so a major axis moment gets the ratio 999 below. The
      // fail mode is added separately, which also catches a column that has only a minor axis
      // moment.
      chiLT = 0;
    } else if (lambdaLT > LambdaLT0) {
      // This phi is only for the printed line; ChiLTRolled works out its own from the same terms,
      // so a change to the formula has to be made in both places.
      phiLT = 0.5 * (1 + alphaLT * (lambdaLT - LambdaLT0) + BetaLT * lambdaLT * lambdaLT);
      chiLT = ChiLTRolled(lambdaLT, alphaLT);
    }
  }
  const double MbyRd = chiLT * McyRd;
  R.Mcr = static_cast<float>(Mcr);
  R.LambdaLT = static_cast<float>(lambdaLT);
  R.ChiLT = static_cast<float>(chiLT);
  R.MbyRd = static_cast<float>(MbyRd);
  if (noMcr) {
    Out.AddFailMode(fmCannotHandle);
    BothPara(
        "<e>Data incomplete: the section has no torsion or warping constant, so its elastic critical moment "
        "M<\\>cr</> cannot be found and lateral-torsional buckling cannot be checked" +
        Verdict(false));
    if (!All) return false;
  }
  if (beamClass == seSlender) {
    Print("Slender section: bending capacity cannot be checked by Lintora");
    if (!All) return false;
  } else if (All && MyEd != 0) {
    BothPara("Design moment, M<\\>y,Ed</> = " + FmtAuto(MyEd) + " kNm");
    Print("");
    const std::string wName = elastic ? "el" : "pl";
    Print("Moment resistance, M<\\>c,y,Rd</> = f<\\>y</>.W<\\>" + wName + ",y</> = " + Sig3(fy) + " x " +
          Sig3(Wy) + "/1000 = " + FmtAuto(McyRd) + " kNm" + Verdict(AtLeast(McyRd, MyEd)) +
          (elastic ? "  <r>[EC3 6.2.5(2): W<\\>el,y</> for Class 3]" : ""));
    Disp("Moment resistance, M<\\>c,y,Rd</> = " + FmtAuto(McyRd) + " kNm" + Verdict(AtLeast(McyRd, MyEd)));
    Print("");
    if (S->IsSHS()) {
      Print("Lateral-torsional buckling check not required for square hollow sections");
    } else if (LeZmm > 0 && !noMcr) {
      Print(Keep(2) + "Calculate buckling resistance moment");
      Print("");
      Print("Design buckling resistance moment, M<\\>b,y,Rd</> = <*>c<-><\\>LT</>.M<\\>c,y,Rd</>");
      Print("");
      Print(
          "M<\\>cr</> = C<\\>1</>(<*>p<-><2>EI<\\>z</>/L<\\>eff</><2>)[<`>(I<\\>w</>/I<\\>z</> + "
          "L<\\>eff</><2>GI<\\>t</>/(<*>p<-><2>EI<\\>z</>)] = " +
          FmtAuto(Mcr) + " kNm <r>[NCCI SN003 2(1)]");
      Print("C<\\>1</> = " +
            (In.C1 == 1 ? std::string("1.0 (conservative)   ")
                        : Trimmed(3, In.C1) + " (user-entered value)   ") +
            "<*><O>l<o><-><\\>LT</> = <`>(M<\\>c,y,Rd</> /M<\\>cr</>) = " + FmtAuto(lambdaLT));
      Print("<*><O>l<o><-><\\>LT,0</> = 0.4   <*>b<-> = 0.75  <r>[EC3 UK NA 2.17]");
      if (lambdaLT <= LambdaLT0) {
        Print("As <*><O>l<o><-><\\>LT</> <= <*><O>l<o><-><\\>LT,0</>, M<\\>b,y,Rd</> = M<\\>c,y,Rd</> = " +
              Sig4(McyRd) + " kNm");
      } else {
        Print(std::string("Use buckling curve ") + BuckCurveLetter[S->GetBeamCurve()] +
              ": <*>a<-> = " + Sig3(alphaLT) + "  <r>[EC3 Tables 6.3/6.4 NA2.17]");
        Print(
            "<*><O>f<o><-><\\>LT</> = 0.5[1 + <*>a<-><\\>LT</>(<*><O>l<o><-><\\>LT</> - "
            "<*><O>l<o><-><\\>LT,0</>) "
            "+ <*>b<-><*><O>l<o><-><\\>LT</><2>] = " +
            FmtAuto(phiLT));
        Print(
            "<*>c<-><\\>LT</> = 1/[<*>f<-><\\>LT</> + "
            "<`>(<*>f<-><\\>LT</><2>-<*>b<-><*><O>l<o><-><\\>LT</><2>)<'>] "
            "= " +
            FmtAuto(chiLT) + ", <= 1.0 and <= 1/<*><O>l<o><-><\\>LT</><2>  <r>[EC3 (6.56), (6.57)]");
        Print("");
        Print("M<\\>b,y,Rd</> = <*>c<-><\\>LT</>.M<\\>c,y,Rd</>/<*>g<-><\\>M</> = " + FmtAuto(chiLT) + " x " +
              FmtAuto(McyRd) + "/1.0 = " + FmtAuto(MbyRd) + " kNm");
      }
    }
  }
  // Minor axis.
  const double Wz = elastic ? S->Zy() : S->SMinor;
  if (All) {
    PrintPara("");
    Print(std::string("<e>Bending about z-z (minor) axis: ") + (MzEd == 0 ? "<-> N/A" : ""));
  }
  // Stays 0 when there is no minor axis moment, which the ratio below treats as no demand and not
  // as a failure. No buckling reduction is applied, since bending about the weak axis does not
  // cause lateral-torsional buckling.
  double MzRd = 0;
  if (MzEd != 0) {
    if (All) {
      Print("");
      Print("Design moment, M<\\>z,Ed</> = " + FmtAuto(MzEd) + " kNm");
      Print("");
    }
    MzRd = fy * Wz / 1000;
    if (All)
      Print(std::string("Moment resistance, M<\\>z,cb,Rd</> = f<\\>y</>.W<\\>") + (elastic ? "el" : "pl") +
            ",z</> = " + Fixed(0, fy) + " x " + Sig4(Wz) + "/1000 = " + FmtAuto(MzRd) + " kNm");
  }
  R.MzcbRd = static_cast<float>(MzRd);
  if (Tension()) {
    TensionSummary(McyRd, MzRd, MbyRd);
    return true;
  }

  // The weaker axis governs the axial ratio, but the 0.83 limit further down is taken on the major
  // axis resistance alone.
  const double NminRd = std::min(NbyW, NbzW);
  // In each ratio a resistance that is not positive gives 999 instead of a division by zero, while
  // a moment of 0 contributes 0 whatever its resistance.
  const double r1 = NminRd > 0 ? NEd / NminRd : NoResistance;
  const double r2 = MyEd != 0 ? (MbyRd > 0 ? MyEd / MbyRd : NoResistance) : 0;
  const double r3 = MzEd != 0 ? (MzRd > 0 ? MzEd / MzRd : NoResistance) : 0;
  R.StressRatio[0] = static_cast<float>(r1);
  R.StressRatio[1] = static_cast<float>(r2);
  R.StressRatio[2] = static_cast<float>(r3);
  // The minor axis ratio carries a factor of 1.5. With 600/1000 kN, 30/150 kNm and 4/40 kNm the
  // sum is 0.6 + 0.2 + 1.5 x 0.1 = 0.95, which passes.
  R.SumStress = static_cast<float>(r1 + r2 + 1.5 * r3);
  if (R.SumStress > 1) {
    Out.AddFailMode(fmCombined);
    if (!All) return false;
  }
  // The interaction formula holds only up to this share of the major axis resistance, so beyond it
  // the column fails and the summary of ratios is replaced by a statement that the method does not
  // apply.
  const bool outside = Moments() && NbyW > 0 && NEd / NbyW > SN048Limit;
  if (Moments() && (outside || !(NbyW > 0))) {
    Out.AddFailMode(fmSN048limit);
    if (All) {
      Print("");
      Print("<e>Summary");
      Print("");
      Print(
          "Using SN048b, simplified interaction check cannot be done as N<\\>Ed</>/N<\\>b,y,Rd</> > 0.83 "
          "<e>FAIL");
      Print("");
      Print("<n>Note that this section may be suitable if checked using an alternative method");
    }
  } else if (All && Moments()) {
    Print("");
    Print(Keep(5));
    Print("!-39,-45,47");
    Disp("");
    Disp("!-39,-45,47");
    const std::string l1 = "<!> = " + FmtAuto(NEd) + "/" + FmtAuto(NminRd) + " =" +
                           "<\\>min,b,Rd</>/N<\\>Ed</>N<!>" + Fixed(3, r1) + "<!>[1]";
    Disp("<e>Summary:<->" + l1);
    Print("<e>Summary:");
    Print(l1);
    if (r2 != 0)
      Both("<!> = " + FmtAuto(MyEd) + "/" + FmtAuto(MbyRd) + " =" + "<\\>bs</>/M<\\>y,Ed</>M<!>" +
           Fixed(3, r2) + "<!>[2]");
    else
      Both("<!> =<\\>bs</>/M<\\>y,Ed</>M<!>0.000<!>[2]");
    if (r3 != 0)
      Both("<!> = " + FmtAuto(MzEd) + "/" + FmtAuto(MzRd) + " =" + "<\\>z,cb,Rd</>/M<\\>z,Ed</>M<!>" +
           Fixed(3, r3) + "<!>[3]");
    else
      Both("<!> =<\\>z,cb,Rd</>/M<\\>z,Ed</>M<!>0.000<!>[3] x 1.5 <r>[NCCI SN048]");
    Both("");
    Both("<!>Sum of stress ratios  [1] + [2] + 1.5 x [3] = <!><e><O>" + Fixed(3, R.SumStress) + "<o><-><!>" +
         (R.SumStress > 1 ? " <e>FAIL" : " <e>OK <n>subject to all SN048b criteria being complied with"));
  }
  if (All && R.SumStress > 1) {
    // Both lines go in at the top, so the second insertion pushes the blank one down and the
    // warning comes first.
    Out.DispLines.Insert(0, "");
    Out.DispLines.Insert(0, "<e>WARNING: " + Out.FailMsg(0));
  }
  return true;
}

// Takes two sums and keeps the larger. With tension 200/1000, major moment 60 against 200 for the
// section and 120 for the member, and a minor ratio of 0.1, the section gives 0.2 + 0.3 + 0.1 =
// 0.6 and the member 0.5 + 0.15 = 0.65, so 0.65 is reported.
void TPass::TensionSummary(double McyRd, double MzRd, double MbyRd) {
  const bool chs = S->IsCHS();
  const double MEd = chs ? std::sqrt(MyEd * MyEd + MzEd * MzEd) : MyEd;
  // An action of 0 gives 0 even where no resistance was worked out, so an axis without a moment
  // cannot fail; a real action against no resistance gives 999.
  auto ratio = [](double Action, double Resistance) {
    return Action == 0 ? 0.0 : Resistance > 0 ? Action / Resistance : static_cast<double>(NoResistance);
  };
  const double r1 = ratio(-NEd, R.NcRd);
  const double r2 = ratio(MEd, McyRd);
  const double r3 = chs ? 0.0 : ratio(MzEd, MzRd);
  // 6.2.1(7): the cross-section's sum, the tension on its magnitude.
  const double section = r1 + r2 + r3;
  // The member in bending, the tension taken as no help against lateral-torsional buckling.
  const double rb = chs ? r2 : ratio(MEd, MbyRd);
  const double member = rb + 1.5 * r3;
  R.StressRatio[0] = static_cast<float>(r1);
  // The stored bending ratio is the member's, reduced for lateral-torsional buckling, and not the
  // cross-section ratio that goes into the first sum.
  R.StressRatio[1] = static_cast<float>(rb);
  R.StressRatio[2] = static_cast<float>(r3);
  R.SumStress = static_cast<float>(std::max(section, member));
  // A missing resistance gets its own bending failure, so the reason is named and not only seen as
  // a very large sum.
  if (MEd != 0 && (!(McyRd > 0) || !(MbyRd > 0))) Out.AddFailMode(fmBending);
  if (MzEd != 0 && !(MzRd > 0)) Out.AddFailMode(fmBending);
  if (R.SumStress > 1) Out.AddFailMode(Moments() ? fmTensionBending : fmTension);
  // Everything that affects the verdict is settled above; what follows is text. A tie without
  // moments needs no summary, as its tension check is already on the sheet.
  if (!All || !Moments()) return;
  const std::string m = chs ? "M<\\>Ed</>" : "M<\\>y,Ed</>";
  PrintPara("");
  Print(Keep(8));
  Print("!-39,-45,47");
  Disp("");
  Disp("!-39,-45,47");
  Both("<e>Summary:<-><!> = " + FmtAuto(-NEd) + "/" + FmtAuto(R.NcRd) + " =<\\>t,Rd</>/N<\\>Ed</>|N|<!>" +
       Fixed(3, r1) + "<!>[1]");
  Both("<!> = " + FmtAuto(MEd) + "/" + FmtAuto(McyRd) + " =" +
       std::string(chs ? "<\\>c,Rd</>/" : "<\\>c,y,Rd</>/") + m + "M<!>" + Fixed(3, r2) + "<!>[2]");
  if (!chs)
    Both("<!> = " + FmtAuto(MzEd) + "/" + FmtAuto(MzRd) + " =<\\>z,cb,Rd</>/M<\\>z,Ed</>M<!>" + Fixed(3, r3) +
         "<!>[3]");
  Both("");
  Both("<!>Cross-section, [1] + [2]" + std::string(chs ? "" : " + [3]") + " = <!><e><O>" + Fixed(3, section) +
       "<o><-><!> <e>" + Verdict(!(section > 1)) + "  <r>[EC3 6.2.1(7)]");
  if (!chs)
    Both("<!>Member in bending, " + m + "/M<\\>b,y,Rd</> + 1.5 x [3] = " + Fixed(3, rb) + " + 1.5 x " +
         Fixed(3, r3) + " = <!><e><O>" + Fixed(3, member) + "<o><-><!> <e>" + Verdict(!(member > 1)) +
         "  <r>[NCCI SN048b, tension taken as no help]");
  Both("<!>Sum of stress ratios = <!><e><O>" + Fixed(3, R.SumStress) + "<o><-><!> <e>" +
       Verdict(!(R.SumStress > 1)));
  if (R.SumStress > 1) {
    Out.DispLines.Insert(0, "");
    Out.DispLines.Insert(0, "<e>WARNING: " + Out.FailMsg(0));
  }
}

// Adds lines to the printed sheet only and changes no result, so the display text and the verdict
// are unaffected.
void TPass::Unchecked() {
  PrintPara("<e>Not checked by Lintora");
  // Simple construction's shear is the nominal moments over the length: small,
  // but not worked out here.
  Print(
      "Shear resistance V<\\>pl,Rd</>, and bending with shear (not checked by Lintora)  <r>[EC3 6.2.6, "
      "6.2.8]");
  // A closed section does not buckle in torsion; an open one may, a channel
  // most of all.
  if (!Tension() && !S->IsHollow())
    Print("Torsional and torsional-flexural buckling (not checked by Lintora)  <r>[EC3 6.3.1.4]");
  // Simple construction puts each reaction 100 mm out from the face; an
  // offset typed smaller gives smaller moments, which is the engineer's call.
  if (Moments())
    Print(
        "Nominal eccentricity of each reaction at least 100 mm from the face: the offsets are taken as "
        "typed (not checked by Lintora)  <r>[NCCI SN048b]");
}

// The largest utilisation of the checks made, so that the sheet names what governs.
void TPass::Governing() {
  // Keeps the largest percentage seen so far. For 600 kN, 30% of a 2000 kN compression resistance
  // is replaced by 60% of a 1000 kN buckling resistance, and a sum of 0.95 then takes over as 95%.
  // On a tie the earlier name stays, so the order of the calls matters.
  auto note = [this](const char* Name, double Action, double Resistance) {
    // A check without a positive resistance has no percentage and is left out here; its failure is
    // carried by the fail modes.
    if (!(Resistance > 0)) return;
    const double u = std::fabs(Action) * 100 / Resistance;
    if (u > R.GoverningUtil) {
      R.GoverningUtil = static_cast<float>(u);
      R.GoverningName = Name;
    }
  };
  if (Tension()) {
    note("tension", NEd, R.NcRd);
  } else {
    note("compression", NEd, R.NcRd);
    note("buckling", NEd, std::min(NbyW, NbzW));
  }
  if (S->IsCHS()) {
    note("bending", std::sqrt(MyEd * MyEd + MzEd * MzEd), R.McyRd);
  } else {
    if (MyEd != 0) note("bending", MyEd, R.MbyRd);
    if (MzEd != 0) note("bending", MzEd, R.MzcbRd);
  }
  // The sum is already a ratio, so it is held against 1. It has to be final by now, which is why
  // this runs after the bending stage.
  if (Moments()) note("combined", R.SumStress, 1);
  // Nor does a share of the checks made stand beside a refusal as if it governed.
  if (All && R.GoverningUtil > 0 && !ChannelRefused())
    BothPara("Governing utilisation = " + Fixed(1, R.GoverningUtil) + "% (" + R.GoverningName + ")");
}

// Puts the advance note under the section line, runs the caller's base step, then adds the notes.
// The base step runs in quiet passes too, so whatever it works out must not depend on a sheet
// being written.
void TPass::Closing(const std::function<void()>& Base, const std::string& AdvanceNote,
                    platform::TStringList* Notes) {
  if (All && !AdvanceNote.empty())
    for (platform::TStringList* list : {&Out.PrintLines, &Out.DispLines})
      for (int i = list->Count() - 1; i >= 0; --i)
        if ((*list)[i].find("<s>") != std::string::npos) {
          // The search runs from the end, so this is the last section line in the list. The blank
          // line goes in first and the note after it, and the line that used to follow moves down
          // by two.
          list->Insert(i + 1, "");
          list->Insert(i + 2, AdvanceNote);
          break;
        }
  // Called after the note is placed, so lines added here cannot be mistaken for the section line
  // in the search above.
  if (Base) Base();
  if (All && Notes) Out.AddNotesToBoth(Notes);
}

}  // namespace

// Undoes what a pass writes to its input, such as a changed grade, an arrangement's loads or a
// raised C1, and sets the next section. A pass that begins to change another field needs that
// field added here, or one candidate would hand its value to the next.
void TStanchionInput::ResetPassFields(const TStanchionInput& Shared) {
  SecIdx = Shared.SecIdx;
  Grade = Shared.Grade;
  NUnf = Shared.NUnf;
  NEd = Shared.NEd;
  MyEd = Shared.MyEd;
  MzEd = Shared.MzEd;
  // Most columns have one arrangement: nothing to copy then.
  if (!Arrangements.empty() || !Shared.Arrangements.empty()) Arrangements = Shared.Arrangements;
  Arrangement = Shared.Arrangement;
  C1 = Shared.C1;
  if (!ArrangementUtil.empty() || !Shared.ArrangementUtil.empty()) ArrangementUtil = Shared.ArrangementUtil;
}

// Applies to compression only: a tie or an unloaded column is never screened out. The strict
// comparison matches the pass, where a resistance equal to the load holds.
bool StanchionFailsAxially(TStlSection& S, TStlGrade Grade, double NEd, float LeYm, float LeZm) {
  return NEd > 0 && StanchionLeastAxialResistance(S, Grade, LeYm, LeZm) < NEd;
}

double StanchionLeastAxialResistance(TStlSection& S, TStlGrade Grade, float LeYm, float LeZm) {
  return StanchionLeastAxialResistance(StanchionAxialParts(S, Grade), LeYm, LeZm);
}

TAxialParts StanchionAxialParts(TStlSection& S, TStlGrade Grade) {
  TAxialParts p;
  // A circular hollow section buckles otherwise, and a hollow one in another
  // grade than S355 is refused: the pass says so.
  if (S.IsCHS() || (S.IsHollow() && Grade != S355) || S.CSA == 0 || S.RadMinor == 0) return p;
  // Set only once the section has been accepted for screening. Nothing gathered here depends on
  // the effective lengths, so a caller may keep the parts and reuse them with other lengths.
  p.Screened = true;
  p.fy = DesignStrength(S, Grade);
  p.A = S.CSA;
  p.NcRd = CompressionResistance(p.A, p.fy);
  p.Lambda1 = 93.9 * S.GetEps(Grade);
  p.RadMajor = S.RadMajor;
  p.RadMinor = S.RadMinor;
  p.MajorCurve = S.GetMajColCurve();
  p.MinorCurve = S.GetMinColCurve();
  return p;
}

// Gives the smallest of N_c,Rd and the buckling resistance about each axis that has a length:
// 2750, 2500 and 1400 kN give 1400. It also hands out the major axis value when the caller asks
// for it.
double StanchionLeastAxialResistance(const TAxialParts& P, float LeYm, float LeZm, double* NbyRd) {
  double least = std::numeric_limits<double>::infinity();
  // Infinity means that no axial load fails the section here, which leaves the decision to the
  // full check; the major axis value is marked as unknown with a NaN.
  if (!P.Screened) {
    if (NbyRd) *NbyRd = std::numeric_limits<double>::quiet_NaN();
    return least;
  }
  // A resistance that is not a number fails nothing, as in the pass.
  auto take = [&least](double R) {
    if (R < least) least = R;
  };
  take(P.NcRd);
  // The pass's N_b,y,Rd: its N_c,Rd where no major axis length is given.
  double nby = P.NcRd;
  if (LeYm > 0) {
    nby = FlexuralBuckling(P.fy, P.A, SlendernessRatio(LeYm, P.RadMajor), P.Lambda1, P.MajorCurve).NbRd;
    take(nby);
  }
  if (NbyRd) *NbyRd = nby;
  if (LeZm > 0)
    take(FlexuralBuckling(P.fy, P.A, SlendernessRatio(LeZm, P.RadMinor), P.Lambda1, P.MinorCurve).NbRd);
  return least;
}

// Takes the bending resistance without lateral-torsional reduction, so it is the more lenient of
// the two forms. False never means that the section passes, only that this screen cannot rule it
// out.
bool StanchionFailsCombined(TStlSection& S, TStlGrade Grade, double NEd, float MyEd, float MzEd,
                            double Least) {
  double myRd = 0, mzRd = 0;
  return StanchionCombinedResistances(S, Grade, myRd, mzRd) &&
         StanchionFailsCombinedWith(NEd, MyEd, MzEd, Least, myRd, mzRd);
}

bool StanchionFailsCombined(TStlSection& S, TStlGrade Grade, double NEd, float MyEd, float MzEd, float LeYm,
                            float LeZm, float C1) {
  double nby = 0;
  const double least = StanchionLeastAxialResistance(StanchionAxialParts(S, Grade), LeYm, LeZm, &nby);
  double myRd = 0, mzRd = 0;
  // An infinite resistance marks a section that was not screened, and such a section is left to
  // the pass.
  if (!std::isfinite(least) || !StanchionCombinedResistances(S, Grade, myRd, mzRd)) return false;
  if (NEd > 0 && StanchionFailsSN048Limit(NEd, MyEd, MzEd, nby)) return true;
  // Without a major axis moment that term is 0 whatever the resistance, so the critical moment
  // need not be worked out.
  if (MyEd != 0) myRd = StanchionBucklingMomentBound(S, myRd, LeZm, C1);
  return StanchionFailsCombinedWith(NEd, MyEd, MzEd, least, myRd, mzRd);
}

bool StanchionCombinedResistances(TStlSection& S, TStlGrade Grade, double& MyRd, double& MzRd) {
  if (S.IsHollow() || S.IsChannel()) return false;
  const double fy = DesignStrength(S, Grade);
  // Semi-compact flanges, or a semi-compact section in bending, make the pass
  // take the elastic moduli whatever the load; otherwise it takes one of the
  // two, the larger at most.
  const bool elastic = S.GetFlangeClass(Grade) == seSemiCompact || S.GetBeamClass(Grade) == seSemiCompact;
  // Where the class could go either way the larger modulus is taken: it gives the larger
  // resistance and so the smaller ratio, and a section the pass might accept is not thrown out.
  const double Wy = elastic ? S.ZMajor : std::max(S.SMajor, S.ZMajor);
  const double Wz = elastic ? S.Zy() : std::max(S.SMinor, S.Zy());
  // A modulus that is missing or not a number makes the section unscreenable, and it also keeps
  // the ratios built on these resistances from dividing by zero.
  if (!(Wy > 0) || !(Wz > 0)) return false;
  MyRd = fy * Wy / 1000;
  MzRd = fy * Wz / 1000;
  return true;
}

bool StanchionFailsCombinedWith(double NEd, float MyEd, float MzEd, double Least, double MyRd, double MzRd) {
  // No judgement is made on tension, on a resistance that is unknown or infinite, or on moments
  // that are negative or not numbers; with no moment at all the axial screen has already said what
  // there is to say.
  if (!(NEd > 0) || !(Least > 0) || !std::isfinite(Least) || !(MyEd >= 0) || !(MzEd >= 0) ||
      (MyEd == 0 && MzEd == 0))
    return false;
  // Each ratio is at most the pass's: N_min,b,Rd is Least, M_b,y,Rd = chi_LT
  // M_c,y,Rd with chi_LT <= 1, and each resistance takes one of the two
  // moduli. The margin covers the last bits of the pass's other order of
  // working.
  const double sum = NEd / Least + MyEd / MyRd + 1.5 * MzEd / MzRd;
  // The pass compares a sum rounded to float, so 1 + 0.00000005 becomes exactly 1 there and
  // passes. The margin of 0.000001 is wider than that rounding. For example, 600/1000, 60/200 and
  // 1.5 x 4/40 add up to 1.05 and fail.
  return sum > 1 + 1e-6;
}

double StanchionBucklingMomentBound(TStlSection& S, double MyRd, float LeZm, float C1) {
  // As BendingOther works it out.
  const double LeZmm = LeZm * 1000;
  if (C1 < 1) C1 = 1;
  if (!(LeZmm > 0)) return MyRd;
  const double Mcr = StanchionMcr(C1, LeZmm, S.IMinor, S.WarpConstIw, S.TorsConstIt);
  // Without a usable critical moment the unreduced resistance is returned, so the screen does not
  // reject the section and the pass can report the missing torsion data itself.
  if (!(Mcr > 0) || !std::isfinite(Mcr)) return MyRd;
  const double lambdaLT = std::sqrt(MyRd / Mcr);
  if (!(lambdaLT > LambdaLT0)) return MyRd;
  return ChiLTRolled(lambdaLT, BuckCurveAlpha[S.GetBeamCurve()]) * MyRd;
}

bool StanchionFailsSN048Limit(double NEd, float MyEd, float MzEd, double NbyRd) {
  return (MyEd != 0 || MzEd != 0) && NbyRd > 0 && NEd / NbyRd > SN048Limit;
}

void StanchionCombinedLoads(float MyEd, float MzEd, double NbyRd, double Least, double MyRd, double MzRd,
                            double& Fail, double& Pass) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  // A relative 1e-12 is some thousands of times the rounding of a quotient
  // or a sum of three terms near 1.
  constexpr double margin = 1e-12;
  // The starting pair says that no load is known to fail and that every load passes; the two
  // conditions below can only tighten it.
  Fail = nan;
  Pass = inf;
  if ((MyEd != 0 || MzEd != 0) && NbyRd > 0) {
    if (!std::isfinite(NbyRd)) return;
    Fail = SN048Limit * NbyRd * (1 + margin);
    Pass = SN048Limit * NbyRd * (1 - margin);
  }
  if (!(Least > 0) || !std::isfinite(Least) || !(MyEd >= 0) || !(MzEd >= 0) || (MyEd == 0 && MzEd == 0))
    return;
  const double rest = MyEd / MyRd + 1.5 * MzEd / MzRd;
  // A NaN sum is no failure.
  if (std::isnan(rest)) return;
  // What the moments leave of the sum to the axial load; none left, any fails.
  const double left = 1 + 1e-6 - rest;
  // The fmin function ignores a NaN, so this also works when the 0.83 limit set nothing. When the
  // moments alone use up the sum, both loads become 0, and any compression fails.
  Fail = std::fmin(Fail, left + margin > 0 ? (left + margin) * Least * (1 + margin) : 0);
  Pass = std::fmin(Pass, left - margin > 0 ? (left - margin) * Least * (1 - margin) : 0);
}

// For a slenderness of 0.8 and an imperfection factor of 0.34, phi is 0.5 x (1 + 0.136 + 0.48) =
// 0.808 and the factor is 1 / (0.808 + 0.416) = 0.817. At 0.4 or below there is no reduction.
double ChiLTRolled(double LambdaLT, double AlphaLT) {
  if (!(LambdaLT > LambdaLT0)) return 1.0;
  const double phi = 0.5 * (1 + AlphaLT * (LambdaLT - LambdaLT0) + BetaLT * LambdaLT * LambdaLT);
  const double chi = 1 / (phi + std::sqrt(phi * phi - BetaLT * LambdaLT * LambdaLT));
  return std::min({chi, 1.0, 1 / (LambdaLT * LambdaLT)});
}

// Takes the length in mm, Iz and It in cm4 and Iw in dm6, and gives kNm. The length must be above
// 0, which the callers test first. A zero Iz gives a NaN, and Iw and It both zero give 0, so
// callers must reject a result that is not finite and positive.
double StanchionMcr(double C1, double LeMM, double Iz, double Iw, double It) {
  const double iz = Iz * 1e4, iw = Iw * 1e12, it = It * 1e4;
  const double pi2EIz = Pi2E * iz;
  // With C1 = 1, a 4000 mm length, Iz = 1000 cm4, Iw = 0.1 dm6 and It = 20 cm4, the first factor
  // is about 1295 kN and the root about 149.9 mm, which gives about 194 kNm.
  return C1 * (pi2EIz / (LeMM * LeMM)) * std::sqrt(iw / iz + LeMM * LeMM * GShear * it / pi2EIz) / 1e6;
}

// Clears the fail modes and results of the previous pass, runs the stages and returns true only
// when no failure is left standing. The results in R are filled as far as the pass got, so a false
// return can leave later fields at their reset values.
bool StanchionCheck(TCalcItem& Out, TStanchionInput& In, TStanchionResult& R, bool CheckAll,
                    const std::function<void()>& Base, const std::string& AdvanceNote,
                    platform::TStringList* Notes) {
  Out.ZapFailModes();
  R = TStanchionResult();
  // The members are set by position, so a field added to TPass must get its value at the matching
  // place in this list.
  TPass P{Out, In, R, CheckAll, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, {}};
  // A stage that raises fails the design, with its reason on the sheet; the
  // closing steps still run so that the sheet is complete.
  bool threw = false;
  // Each stage is called as it is, not through a std::function: a quiet pass
  // is a selection's candidate, and allocates nothing.
  auto stage = [&](const char* Name, auto&& Run) -> bool {
    try {
      return Run();
    } catch (const std::exception& e) {
      threw = true;
      ShowErrorBox("Error", Name + std::string(e.what()));
      Out.AddFailMode(fmCannotHandle);
      Out.AddParaToBoth("<e>Check not completed: " + (Name + std::string(e.what())) + Verdict(false));
      return false;
    }
  };
  bool go = stage("Column check error: ", [&] { return P.SetUp(); });
  if (go)
    go = stage("Column bending check error: ",
               [&] { return P.S->IsCHS() ? P.BendingCHS() : P.BendingOther(); });
  // A stage that stopped by its own decision ends the check here, without base step, notes or
  // Reached. One that raised goes on instead, skipping only the governing utilisation and the list
  // of unchecked rules.
  if (!go && !threw) return false;
  if (go) {
    P.Governing();
    if (CheckAll) P.Unchecked();
  }
  // Says that the closing steps were reached, not that the column passed: it is also set after an
  // exception.
  R.Reached = true;
  stage("Column closing steps error: ", [&] {
    P.Closing(Base, AdvanceNote, Notes);
    return true;
  });
  // Read last, so that a fail mode added by the base step, or by an exception in the closing
  // steps, still counts against the column.
  return Out.MemberOK();
}
