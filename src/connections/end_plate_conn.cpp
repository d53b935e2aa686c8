// Flexible end plate: a partial-depth plate welded to the supported beam's
// web and bolted to the support with pairs of bolts.

#include <algorithm>
#include <cmath>

#include "connections/conn_kinds.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "sections/steel_section.h"

namespace {
std::string I(long long v) { return std::to_string(v); }
const TConnKindTexts texts{
    "End plate", "End plate connection", "Flexible end plate", "Notched beam flexible end plate",
    "Calculations are based on NCCI SN014a: Shear resistance of a simple end plate connection"};
}  // namespace

// The base constructor runs first and must leave a bolt diameter in Data, because the plate width
// is worked out from it. Weld size, gauge and width are set whatever the record held before.
TJxEndPlateConn::TJxEndPlateConn(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TConnKind(Wht, xId, wn, wco, texts) {
  SetWhat(EndPlate);
  HlpCtx = 100040;
  Data.What = EndPlate;
  Data.WeldSize = 6;
  // The standard flexible end plate's 90 mm gauge: 150 wide with M20.
  Data.Offset = 90;
  // The gauge has to be set before this line. M20 gives 3 x 20 + 90 = 150, which leaves (150 -
  // 90)/2 = 30 mm from bolt to plate edge.
  Data.PlateWid = 3 * Data.Bolt.Diam + Data.Offset;
}

std::string TJxEndPlateConn::HintLine() {
  return DescriptionLine() + "\r" + LoadLine() + "\rUse " + I(Data.PlateLen) + "mm long " + I(Data.PlateThk) +
         "mm plate\rwith " + I(Data.Bolt.No) + " rows of M" + I(Data.Bolt.Diam) + " bolts at " +
         I(Data.Bolt.Pitch) + "mm c/s\r" + CapacityLine();
}

// The numbers are those CheckAll passes to CheckBlock and uses as indexes into VRd, so a name and
// its block must keep the same number. 9 to 12 have no check for an end plate and give N/A.
std::string TJxEndPlateConn::CheckName(int n) {
  switch (n) {
    case 1:
      return "Bolts in shear";
    case 2:
      return "End plate in bearing";
    case 3:
      return "End plate in shear (gross section)";
    case 4:
      return "End plate in shear (net section)";
    case 5:
      return "End plate in shear (block shear)";
    case 6:
      return "End plate in bending";
    case 7:
      return "Beam web in shear";
    case 8:
      return "Supporting member (" + SupportPartName() + ") in bearing";
    case 13:
      return NotchCheckName;
    default:
      return "N/A";
  }
}

void TJxEndPlateConn::AddConnDetailsLine() {
  // Each row is a pair: the bolts are said as counted.
  const int n = Data.Bolt.No;
  AddParaToBoth("<e>Use " + I(Data.PlateLen) + " x " + I(Data.PlateWid) + " x " + I(Data.PlateThk) +
                "mm end plate <-> " + I(2 * n) + "No M" + I(Data.Bolt.Diam) + " " +
                SheetText(ShownBoltGrade(Data)) + " bolts in " + I(n) + " row" + PluralS(n) + " of 2" +
                (n > 1 ? " at " + I(Data.Bolt.Pitch) + " mm centres (v)" : std::string()) + ", " +
                I(Data.Offset) + " mm centres (h), " + I(Data.WeldSize) + " mm fillet welds");
}

// S275 is fixed in this text as it is in the calculation, which uses 410 for the plate's fu and
// S275 for its weld properties. A change of plate grade has to touch them all.
void TJxEndPlateConn::AddSummaryLines(platform::TStringList& ts) {
  KindSummaryLines(ts, I(Data.PlateLen) + "mm long " + I(Data.PlateThk) + "mm S275 end plate with " +
                           I(Data.Bolt.No) + " pairs of M" + I(Data.Bolt.Diam) + " bolts at " +
                           I(Data.Bolt.Pitch) + " c/s");
}

// Required throat as a share of the web thickness, for the beam's own grade: S275 gives 0.39 x
// 430/410 = 0.409 and S355 gives 0.45 x 510/470 = 0.488. S235 needs no conversion, as both its fu
// are 360. Other grades fall to 1.0, a throat as thick as the web.
float TJxEndPlateConn::OwnWeldFactor() const {
  // SN014a's factors are worked with EN 1993-1-1's fu (360, 430, 510); a weld's
  // throat goes as 1/fu, and the UK NA's fu are 360, 410 and 470.
  return BeamGrade == S235   ? 0.38f
         : BeamGrade == S275 ? 0.39f * 430 / 410
         : BeamGrade == S355 ? 0.45f * 510 / 470
                             : 1.0f;
}

// Compares fu/beta_w of plate and web. An S355 web with fu 470 and beta_w 0.9 has 522 against the
// plate's 410/0.85 = 482, so the plate is the weaker. Without a beam the web thickness is taken as
// 0, so the lookup can still be made.
bool TJxEndPlateConn::PlateWeaker() const {
  const double web = SteelFu(BeamGrade, Beam ? Beam->WebT : 0) / WeldBetaW(BeamGrade);
  return SteelFu(S275, static_cast<float>(Data.PlateThk)) / WeldBetaW(S275) < web;
}

float TJxEndPlateConn::WeldFactor() const {
  // The throat goes as beta_w/fu of the weaker part joined (EN 1993-1-8
  // 4.5.3.2(6)): a web stronger than the S275 plate takes the plate's.
  const float own = OwnWeldFactor();
  if (!PlateWeaker()) return own;
  // The own factor already rests on the web's strength, so it is scaled by the ratio of the two
  // beta_w/fu. For an S355 web that is 0.488 x (0.85/410)/(0.9/470) = 0.529.
  const double plate =
      WeldBetaW(S275) / static_cast<double>(SteelFu(S275, static_cast<float>(Data.PlateThk)));
  const double web = WeldBetaW(BeamGrade) / static_cast<double>(SteelFu(BeamGrade, Beam ? Beam->WebT : 0));
  return static_cast<float>(own * plate / web);
}

float TJxEndPlateConn::LimitingThickness() const {
  return static_cast<float>(Data.Bolt.Diam / 2.8 * std::sqrt(static_cast<double>(BoltFub()) / PlateFy()));
}

int TJxEndPlateConn::ColumnFlangeFy() const { return SupStl ? SteelFy(SupStlGrade, SupStl->FlangeT) : 0; }

float TJxEndPlateConn::FlangeLimitingThickness() const {
  // A flange deforms in place of the plate only while it yields before the
  // bolts break: the limit takes its own yield strength.
  const int fy = ColumnFlangeFy();
  // An fy of 355 lowers the M20 limit from 12.2 to 10.7 mm. With no support section fy is 0; the
  // test avoids dividing by it, and the limit of 0 gives the flange no credit.
  return fy > 0 ? static_cast<float>(Data.Bolt.Diam / 2.8 * std::sqrt(static_cast<double>(BoltFub()) / fy))
                : 0;
}

// Prints the ductility test and collects the reasons why the geometry is not acceptable; no test
// returns early, so several can be added in one run. Beam and SupStl are read without a null test
// and must be set. DuctilityCheckOK is decided here and CheckAll just prints it, so this has to
// run first.
void TJxEndPlateConn::CheckDetailingOK() {
  const int d = Data.Bolt.Diam, tp = Data.PlateThk;
  if (SupStl->IsHollow()) AddFailReason(HollowSupportReason());
  PrintLines.Add("");
  PrintLines.Add("Check plate thickness allows for adequate ductility  <r>[SN014a 12]");
  const float tlim = LimitingThickness();
  PrintLines.Add("  Limiting thickness = (d/2.8)<`>(f<\\>ub</>/f<\\>y,p</>) = (" + I(d) + "/2.8) x <`>(" +
                 I(BoltFub()) + "/" + Fixed(0, PlateFy()) + ") =" + Fixed(1, tlim) + " mm");
  if (Data.ConnTo == cnStnFlange) {
    const float tf = SupStl->FlangeT, tlimC = FlangeLimitingThickness();
    // One thin part is enough, since either of them yielding spares the bolts. A 15 mm plate
    // misses its 12.2 mm limit but still passes on a 9.4 mm flange whose limit is 10.7 mm.
    DuctilityCheckOK = tlim >= tp || tlimC >= tf;
    if (ColumnFlangeFy() == PlateFy())
      PrintLines.Add("  Check column flange, t<\\>f,c</> (" + Fixed(1, tf) +
                     "mm) or plate thickness, t<\\>p</> (" + I(tp) + "mm) <= " + Fixed(1, tlim) + "mm" +
                     OkFail(DuctilityCheckOK));
    else
      PrintLines.Add("  Check column flange, t<\\>f,c</> (" + Fixed(1, tf) +
                     "mm) <= (d/2.8)<`>(f<\\>ub</>/f<\\>y,c</>) = (" + I(d) + "/2.8) x <`>(" + I(BoltFub()) +
                     "/" + I(ColumnFlangeFy()) + ") = " + Fixed(1, tlimC) +
                     "mm, or plate thickness, t<\\>p</> (" + I(tp) + "mm) <= " + Fixed(1, tlim) + "mm" +
                     OkFail(DuctilityCheckOK));
  } else {
    DuctilityCheckOK = tlim >= tp;
    PrintLines.Add("  Check end plate thickness, t<\\>p</> (" + I(tp) + ") <= " + Fixed(1, tlim) + "mm" +
                   OkFail(DuctilityCheckOK));
  }
  if (tp < 1) AddFailReason("End plate thickness not entered");
  if (Data.ConnTo == cnStnWeb && SupStl->DBF < Data.PlateWid)
    AddFailReason("End plate is too wide to fit between supporting column fillets (limit = " +
                  FormatPropertyValue(SupStl->DBF) + "mm)");
  const double tw = Beam->WebT;
  // Nearly the length check 7 needs: solving its formula for the plate length gives a factor of
  // 1000 x sqrt(3)/0.9 = 1925 in place of 1900. With 100 kN, fy 275 and a 7.1 mm web it is
  // 190000/1952.5 = 97.3 mm.
  const double lmin = 1900.0 * FactLoad / (BeamFy() * tw);
  if (lmin > Data.PlateLen)
    AddFailReason("Plate length is less than 1900V<\\>Ed</>/(f<\\>y</>.t<\\>w</>), (" +
                  FormatPropertyValue(lmin) + "mm)  <r>[NCCI SN013a 5]");
  if (0.6 * Beam->Depth > Data.PlateLen)
    AddFailReason("Plate length is less than 0.6 x beam depth (" + FormatPropertyValue(0.6 * Beam->Depth) +
                  "mm)  <r>[NCCI SN013a 5]");
  // The washers on the plate's back sit either side of the web and its welds.
  const int dw = d > 0 ? WasherDiameter(d) : 0;
  // Half a washer on either side of the web adds up to one whole diameter. A 7.1 mm web, 6 mm
  // welds and 37 mm washers need 7.1 + 12 + 37 = 56.1, rounded up to 57 mm.
  const double gmin = std::ceil(tw + 2.0 * Data.WeldSize + dw);
  if (Data.Offset < gmin)
    AddFailReason("Bolt gauge (" + I(Data.Offset) +
                  "mm) puts the washers on the web welds: it must be at least t<\\>w</> + 2s + d<\\>w</> = " +
                  Fixed(1, tw) + " + 2 x " + I(Data.WeldSize) + " + " + I(dw) + " = " + Fixed(0, gmin) +
                  "mm");
  const double q = WeldFactor();
  // 0.7 turns the fillet's leg into its throat: a 6 mm weld has 4.2 mm, enough for a 7.1 mm S275
  // web, which needs 0.409 x 7.1 = 2.9 mm.
  if (q * tw > 0.7 * Data.WeldSize)
    AddFailReason("Weld throat size (0.7 x " + I(Data.WeldSize) + " = " + Fixed(1, 0.7 * Data.WeldSize) +
                  " mm) is less than " + Fixed(2, q) + "t (" + Fixed(1, q * tw) + "mm)" +
                  (PlateWeaker() ? ", worked with the weaker part joined, the S275 plate" : "") +
                  "  <r>[NCCI SN014a 11]");
}

void TJxEndPlateConn::AddBoltDistances(std::vector<TBoltDistance>& List) {
  List.push_back(Gauge("Gauge p<\\>2</> of the bolt lines", Data.Offset));
  // The flange's edges are free; a hollow section's face runs on round its corners.
  if (Data.ConnTo == cnStnFlange && !SupStl->IsHollow())
    List.push_back(EdgeDistance("Column flange edge distance e<\\>2</>", FlangeEdgeDistance()));
}

// Works through the numbered checks, printing the sums and storing capacities in kN in VRd under
// the check's number. The blocks are lambdas that share locals by reference, so their order
// matters. Beam and SupStl must be set and CheckDetailingOK already run.
void TJxEndPlateConn::CheckAll() {
  const int n = Data.Bolt.No, d = Data.Bolt.Diam, tp = Data.PlateThk, hp = Data.PlateLen, p3 = Data.Offset;
  const double p1 = Data.Bolt.Pitch, d0 = BoltHoleDiam, tw = Beam->WebT;
  const double E1 = EndDistance(), E2 = (Data.PlateWid - p3) / 2.0;
  const int fyp = PlateFy();
  auto& P = PrintLines;
  auto V = [](int k) { return CheckLabel(k); };
  // Weld design.
  {
    const double q = WeldFactor();
    P.Add("");
    P.Add("");
    P.Add("<e>Weld design");
    P.Add("");
    P.Add("Full strength double fillet welds required. Minimum throat size = " + Fixed(2, q) +
          " x beam web thickness  <r>[NCCI SN014a 11" +
          (BeamGrade == S275   ? ": 0.39 x 430/410 with the UK NA's f<\\>u</>"
           : BeamGrade == S355 ? ": 0.45 x 510/470 with the UK NA's f<\\>u</>"
                               : "") +
          "]");
    if (PlateWeaker()) {
      const int fuP = SteelFu(S275, static_cast<float>(tp)), fuB = SteelFu(BeamGrade, Beam->WebT);
      P.Add(
          " The S275 end plate is the weaker part joined: the weld takes its f<\\>u</> and "
          "<*>b<-><\\>w</>: " +
          Fixed(2, OwnWeldFactor()) + " x (" + Fixed(2, WeldBetaW(S275)) + "/" + I(fuP) + ")/(" +
          Fixed(2, WeldBetaW(BeamGrade)) + "/" + I(fuB) + ") = " + Fixed(3, q) + "  <r>[EC3-1-8 4.5.3.2(6)]");
    }
    P.Add(" Minimum weld throat size = " + Fixed(1, q * tw) + "mm; actual = 0.7 x " + I(Data.WeldSize) +
          " = " + Fixed(1, 0.7 * Data.WeldSize) + "mm " + OkFail(q * tw < 0.7 * Data.WeldSize));
  }
  // Filled by check 1 and read by check 2, which needs it to tell whether shear or bearing limits
  // a bolt.
  double fvRed = 0;
  CheckBlock(1, [&] {
    AddBoltResistanceLines();
    AddCheckHeading(1);
    P.Add("");
    fvRed = 0.8 * BoltCapV;
    P.Add("  F<\\>v,rd,red</> = 0.8 F<\\>v,rd</> = 0.8 x " + Fixed(1, BoltCapV) + " = " +
          FormatShortValue(fvRed) + " kN <n>(0.8 reduction factor allows for tension in bolt)");
    // n counts rows of two, hence the 2. Three rows of bolts worth 94.1 kN give 6 x 0.8 x 94.1 =
    // 451.7 kN.
    VRd[1] = static_cast<float>(2 * n * fvRed);
    P.Add("  " + V(1) + " = n.F<\\>v,rd,red</> = 2 x " + I(n) + " x " + Fixed(1, fvRed) + " = " +
          FormatShortValue(VRd[1]) + " kN" + Verdict(VRd[1]) + " <r>  [NCCI SN014a 3]");
  });
  CheckBlock(2, [&] {
    AddCheckHeading(2);
    // With one row there is no pitch: the end distance alone bounds the bolts.
    const double abTop =
        n > 1 ? std::min({E1 / (3 * d0), p1 / (3 * d0) - 0.25, 1.0}) : std::min(E1 / (3 * d0), 1.0);
    // Each bolt of a row has the other bolt p3 beside it as well as the
    // plate's edge e2 beyond it: k1 takes the smaller of the two (Table 3.4).
    const double k1Edge = 2.8 * E2 / d0 - 1.7, k1Gauge = 1.4 * p3 / d0 - 1.7;
    // M20 in 22 mm holes with e2 = 30 and p3 = 90: the edge gives 2.8 x 30/22 - 1.7 = 2.12 and the
    // gauge 1.4 x 90/22 - 1.7 = 4.03, so the edge governs and the cap of 2.5 is not reached.
    const double k1 = std::min({k1Edge, k1Gauge, 2.5});
    // 410 is the S275 plate's fu, and 1250 is gamma_M2 of 1.25 times 1000 to get kN. An end
    // distance of 40 gives alpha 40/66 = 0.606, so a 10 mm plate holds 2.118 x 0.606 x 410 x 20 x
    // 10/1250 = 84.2 kN a bolt.
    const double fbTop = k1 * abTop * 410 * d * tp / 1250;
    double abOth = 0, k1Oth = 0, fbOth = fbTop;
    // The lower rows take the pitch without the end distance: 70 mm gives 70/66 - 0.25 = 0.811 and
    // 112.6 kN a bolt. With one row fbOth stays equal to fbTop, so the comparisons below still
    // hold.
    if (n > 1) {
      abOth = std::min(p1 / (3 * d0) - 0.25, 1.0);
      k1Oth = k1;
      fbOth = k1 * abOth * 410 * d * tp / 1250;
    }
    const std::string tail = " x 410 x " + I(d) + " x " + I(tp) + "/(1.25 x 1000) = ";
    P.Add(
        "  Bolt bearing resistance, F<\\>b,Rd</> = "
        "k<\\>1</>.<*>a<-><\\>b</>.f<\\>u</>.d.t<\\>p</>/<*>g<-><\\>M2</>");
    if (k1Gauge < std::min(k1Edge, 2.5))
      P.Add("  k<\\>1</> = 1.4p<\\>2</>/d<\\>0</> - 1.7 = 1.4 x " + I(p3) + "/" + I(BoltHoleDiam) +
            " - 1.7 = " + Fixed(2, k1Gauge) + " < 2.8e<\\>2</>/d<\\>0</> - 1.7 = 2.8 x " + Trimmed(1, E2) +
            "/" + I(BoltHoleDiam) + " - 1.7 = " + Fixed(2, k1Edge) + "  <r>[EC3-1-8 Table 3.4]");
    P.Add("       Top bolts: F<\\>b,Rd</> = <<><>>" + Fixed(2, k1) + " x " + Fixed(3, abTop) + tail +
          Fixed(1, fbTop) + " kN");
    P.Add("<!> = <\\>b,Rd</>Other bolts: F<!>" + Fixed(2, k1Oth) + " x " + Fixed(3, abOth) + tail +
          Fixed(1, fbOth) + " kN");
    P.Add("");
    const double fbMax = std::max(fbTop, fbOth);
    // Bearing values may be added up only when no bolt shears first: 2 x 84.2 + 4 x 112.6 = 619 kN
    // for three rows. Otherwise the bolts are all held to the weakest bearing value; with 75.3 kN
    // of shear against 112.6 the same rows get 6 x 84.2 = 505 kN.
    if (fvRed > fbMax) {
      P.Add("  As F<\\>v,rd,red</> (" + FormatShortValue(fvRed) + " kn) > F<\\>b,Rd,max</> (" +
            FormatShortValue(fbMax) + " kN), " + V(2) + " = <*>S<->F<\\>b,rd</>");
      VRd[2] = static_cast<float>(2 * fbTop + 2 * (n - 1) * fbOth);
      P.Add("  " + V(2) + " = 2 x " + Fixed(1, fbTop) +
            (n > 1 ? " + " + I(2 * (n - 1)) + " x " + Fixed(1, fbOth) : "") + "  = " +
            FormatShortValue(VRd[2]) + " kN" + Verdict(VRd[2]) + "  <r>[NCCI SN014a 4]");
    } else {
      const double fbMin = std::min(fbTop, fbOth);
      P.Add("  As F<\\>v,rd,red</> (" + FormatShortValue(fvRed) + " kn) < F<\\>b,Rd,max</> (" +
            FormatShortValue(fbMax) + " kN), " + V(2) + " = n.F<\\>b,rd,min</>");
      VRd[2] = static_cast<float>(2 * n * fbMin);
      P.Add("  " + V(2) + " = 2 x " + I(n) + " x " + Fixed(1, fbMin) + "  = " + FormatShortValue(VRd[2]) +
            " kN" + Verdict(VRd[2]) + "  <r>[NCCI SN014a 4]");
    }
  });
  CheckBlock(3, [&] {
    AddCheckHeading(3);
    // The plate shears along both sides of the web, hence the 2. A 220 x 10 mm plate with fy 275
    // gives 1210000/2199.7 = 550 kN.
    VRd[3] = static_cast<float>(fyp * 2.0 * hp * tp / (1.27 * std::sqrt(3.0) * 1000));
    P.Add("  " + V(3) + " = A<\\>v</>.f<\\>y,p</>/(1.27<`>3<*>g<-><\\>M0</>) = " + I(hp) + " x " + I(tp) +
          " x 2 x " + Fixed(0, fyp) + "/(1.27 <`>3 x 1.0 x 1000) = " + FormatShortValue(VRd[3]) + " kN" +
          Verdict(VRd[3]) + "  <r>[NCCI SN014a 6]");
  });
  CheckBlock(4, [&] {
    AddCheckHeading(4);
    // gamma_M2 is 1.10 here and in check 5, while bearing takes 1.25; the two are not
    // interchangeable. A net length of 154 mm in 10 mm plate gives 154 x 10 x 820/1905 = 663 kN.
    VRd[4] = static_cast<float>(NetPlateLength() * static_cast<double>(tp) * 2 * 410 /
                                (std::sqrt(3.0) * 1.1 * 1000));
    P.Add("  " + V(4) + " = A<\\>v,net</>.f<\\>u,p</>/(<`>3<*>g<-><\\>M2</>) = " + I(NetPlateLength()) +
          " x " + I(tp) + " x 2 x 410/(<`>3 x 1.10 x 1000) = " + FormatShortValue(VRd[4]) + " kN" +
          Verdict(VRd[4]) + "  <r>[NCCI SN014a 7]");
  });
  CheckBlock(5, [&] {
    AddCheckHeading(5);
    // The block tears down both bolt lines and out to the plate's side edges. With hp 220, E1 40
    // and three rows the shear length is 220 - (40 + 2.5 x 22) = 125 mm, and the two edge strips,
    // less half a hole each, make 2 x 30 - 22 = 38 mm. In 10 mm plate the areas are 2500 and 380
    // mm2.
    const double Lv = hp - (E1 + (n - 0.5) * d0), Anv = 2 * tp * Lv;
    const double Lt = 2 * E2 - d0, Ant = tp * Lt;
    std::string factor;
    // A short plate with more than one row takes the eccentric form of the rule, which halves the
    // tension term: 205 is 0.5 x 410, and the printed factor has to agree with it.
    if (n > 1 && hp < 1.36 * p3) {
      VRd[5] = static_cast<float>(fyp * Anv / (std::sqrt(3.0) * 1000) + 205 * Ant / 1100);
      P.Add("As h<\\>p</> < 1.36p<\\>3</>" + V(5) +
            " = f<\\>u,p</>A<\\>nt</>/<*>g<-><\\>M2</> + f<\\>y,p</>A<\\>nv</>/<`>3<*>g<-><\\>M0</><r>  "
            "[EC3-1-8 3.10.2(3)]");
      factor = "0.5 x ";
    } else {
      // With the areas above: 275 x 2500/1732 + 410 x 380/1100 = 396.9 + 141.6 = 538.6 kN.
      VRd[5] = static_cast<float>(fyp * Anv / (std::sqrt(3.0) * 1000) + 410 * Ant / 1100);
      P.Add(V(5) +
            " = f<\\>u,p</>A<\\>nt</>/<*>g<-><\\>M2</> +  f<\\>y,p</>A<\\>nv</>/(<`>3<*>g<-><\\>M0</>)<r>  "
            "[EC3-1-8 3.10.2(2)]");
    }
    P.Add("  A<\\>nt</> = net area in tension = 2 x " + Trimmed(1, Lt / 2) + " x " + I(tp) + " = " +
          FormatPropertyValue(Ant) + "mm<2>");
    P.Add("  A<\\>nv</> = net area in shear = 2 x " + Trimmed(1, Lv) + " x " + I(tp) + " = " +
          FormatPropertyValue(Anv) + "mm<2>");
    P.Add("  " + V(5) + " = ((" + factor + FormatPropertyValue(410) + " x " + FormatPropertyValue(Ant) +
          "/1.10) + (" + FormatPropertyValue(fyp) + " x " + FormatPropertyValue(Anv) +
          "/(<`>3 x 1.0)))/1000 = " + FormatShortValue(VRd[5]) + " kN" + Verdict(VRd[5]) +
          "  <r>[NCCI SN014a 8]");
  });
  CheckBlock(6, [&] {
    AddCheckHeading(6);
    // For a gauge of 90 the limit is 122.4 mm, so a 220 mm plate gets the marker ConnCheckNA in
    // place of a capacity.
    if (hp >= 1.36 * p3) {
      P.Add("  As h<\\>p</> (" + I(hp) + "mm) >= 1.36p<\\>3</> (" + FormatPropertyValue(1.36 * p3) +
            "mm) check not required  <r>[NCCI SN014 9]");
      VRd[6] = ConnCheckNA;
    } else {
      // The bending check of a short plate is not made: the connection cannot be passed.
      P.Add("Check not made !!!");
      VRd[6] = 1.0e-5f;
    }
  });
  CheckBlock(7, [&] {
    AddCheckHeading(7);
    const int fyb = BeamFy();
    // The web is one thickness, and it is credited over the plate's length, not the beam's depth:
    // 0.9 x 220 x 7.1 x 275/1732 = 223 kN.
    VRd[7] = static_cast<float>(0.9 * hp * tw * fyb / (std::sqrt(3.0) * 1000));
    P.Add("  " + V(7) + " = 0.9.A<\\>v</>(f<\\>y,b</>/<`>3)/<*>g<-><\\>M0</> = 0.9 x " + I(hp) + " x " +
          Fixed(1, tw) + " x " + FormatPropertyValue(fyb) + "/(<`>3 x 1.0 x 1000) = " +
          FormatShortValue(VRd[7]) + " kN" + Verdict(VRd[7]) + "  <r>[0.9 factor see SCI P387]");
  });
  CheckBlock(8, [&] {
    AddCheckHeading(8);
    P.Add("  " + V(8) + " = nF<\\>b,Rd</>");
    // Stays uncapped until its text has been chosen, because the comparison with 2.5 decides
    // whether the sum or the plain cap is printed.
    double k1;
    std::string s = "  k<\\>1</> = ";
    if (Data.ConnTo == cnStnFlange) {
      // The flange's edge and the row's other bolt, whichever is nearer.
      const double e = FlangeEdgeDistance();
      const double k1Edge = 2.8 * e / d0 - 1.7, k1Gauge = 1.4 * p3 / d0 - 1.7;
      k1 = std::min(k1Edge, k1Gauge);
      s += k1 >= 2.5          ? "2.5"
           : k1Gauge < k1Edge ? "1.4 x " + I(p3) + "/" + I(BoltHoleDiam) + " - 1.7 = " + Fixed(2, k1Gauge) +
                                    " (the row's other bolt is nearer than the flange's edge)"
                              : "2.8 x " + Trimmed(1, e) + "/" + I(BoltHoleDiam) + " - 1.7 = " + Fixed(2, k1);
    } else {
      k1 = 1.4 * p3 / d0 - 1.7;
      s += k1 >= 2.5 ? "2.5"
                     : "1.4 x " + I(p3) + "/" + I(BoltHoleDiam) + " - 1.7 = " + FormatPropertyValue(k1);
    }
    k1 = std::min(k1, 2.5);
    // The support runs on past a single row: nothing but the bolt bounds it.
    double ab = n > 1 ? p1 / (3 * d0) - 0.25 : 1.0;
    s += "; <*>a<-> = ";
    // A pitch of 90 gives 90/66 - 0.25 = 1.11 and is cut to 1; 70 gives 0.811 and is printed with
    // its sum.
    if (ab >= 1) {
      ab = 1;
      s += "1.0";
    } else {
      s += I(Data.Bolt.Pitch) + "/(3 x " + I(BoltHoleDiam) + ") - 0.25 = " + FormatPropertyValue(ab);
    }
    const double ts = SupportPlyThickness();
    // With k1 2.5, alpha 0.811, fu 410, M20 and a 9.4 mm ply a bolt holds 125 kN, which makes 750
    // kN for three rows of two.
    const double fb = k1 * ab * SupportFu() * d * ts / 1250;
    VRd[8] = static_cast<float>(2 * n * fb);
    P.Add("  F<\\>b,Rd</> = k<\\>1</><*>.a<-><\\>b</>.f<\\>u</>.d.t/<*>g<-><\\>M2</> ");
    P.Add(s);
    P.Add("  F<\\>b,Rd</> = " + FormatPropertyValue(k1) + " x " + FormatPropertyValue(ab) + " x " +
          Fixed(0, SupportFu()) + " x " + I(d) + " x " + Fixed(1, ts) +
          "/(1.25 x 1000) = " + FormatShortValue(fb) + " kN");
    P.Add("  " + V(8) + " = 2 x " + I(n) + " x " + FormatShortValue(fb) + " = " + FormatShortValue(VRd[8]) +
          " kN" + Verdict(VRd[8]) + "  <r>[NCCI SN014a 5]");
  });
  CheckNotchedBeam();
  DuctilityBlock([&] {
    P.Add("");
    P.Add("");
    P.Add(std::string(1, '\x1F') + static_cast<char>(4) + "<e>Ductility requirement");
    P.Add("");
    const float tlim = LimitingThickness();
    // The three wordings follow the cases in CheckDetailingOK: one limit shared by flange and
    // plate, a limit for each, or the plate alone. A change to the test there needs the same
    // change here.
    if (Data.ConnTo == cnStnFlange && ColumnFlangeFy() == PlateFy())
      P.Add("To ensure adequate ductility check t<\\>f,c</> (" + Fixed(1, SupStl->FlangeT) +
            ") or  t<\\>p</> (" + I(tp) + "mm) <= (d/2.8)<`>(f<\\>ub</>/f<\\>y,p</>) (" + Fixed(1, tlim) +
            "mm)" + OkFail(DuctilityCheckOK) + "  <r>[SN014a 12]");
    else if (Data.ConnTo == cnStnFlange)
      P.Add("To ensure adequate ductility check t<\\>f,c</> (" + Fixed(1, SupStl->FlangeT) +
            ") <= (d/2.8)<`>(f<\\>ub</>/f<\\>y,c</>) (" + Fixed(1, FlangeLimitingThickness()) +
            "mm) or  t<\\>p</> (" + I(tp) + "mm) <= (d/2.8)<`>(f<\\>ub</>/f<\\>y,p</>) (" + Fixed(1, tlim) +
            "mm)" + OkFail(DuctilityCheckOK) + "  <r>[SN014a 12]");
    else
      P.Add("To ensure adequate ductility check t<\\>p</> (" + I(tp) +
            ") <= (d/2.8)<`>(f<\\>ub</>/f<\\>y,p</>) (" + Fixed(1, tlim) + "mm)" + OkFail(DuctilityCheckOK) +
            "  <r>[SN014a 12]");
  });
}
