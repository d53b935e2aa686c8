// The end plate splice family: the record's owner, the head of the sheet, the
// QA lines and the file element (TBaseEPSplice), and the two concrete classes.

#include "splices/ep_splice.h"

#include <algorithm>
#include <cmath>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "sections/steel_tables.h"
#include "splices/splice_fixings.h"

// ---------------------------------------------------------------- TBaseEPSplice

TBaseEPSplice::~TBaseEPSplice() = default;

// Made on the first call, with the type taken from the virtual GetSpliceType. That is overridden
// in the concrete classes, so the first call must not come from a base class constructor.
TEPSpliceData& TBaseEPSplice::GetData() {
  if (!fData) fData = std::make_unique<TEPSpliceData>(this, GetSpliceType());
  return *fData;
}

std::string TBaseEPSplice::PrintDesc(int /*Op*/) { return "End plate splice"; }

// Completes the record as well as writing the head: sizes left at 0 are filled and the three weld
// sizes are set here. CheckDetailingOK and CheckSplice read those welds for the washer clearances
// and for m and m2, so this has to run before them. False means that the common head failed and
// nothing below was done.
bool TBaseEPSplice::AddPrelims() {
  TEPSpliceData& d = GetData();
  if (!AddCommonPrelims(d, "End plate splice calculation", sptBeamEndPlate)) return false;
  TBaseStlSection* s = StlSec();  // the section the head found
  // The plate the sheet names is the one checked: a size left at 0 is made
  // up from the section before it is named.
  std::vector<TMadeUpSize> made;
  // A size the file gave that is none is refused, never made up.
  if (d.Unread.Empty()) SizeMissingDetail(d, *s, &made);
  const float T = s->FlangeT, t = s->WebT;
  // The plates are S275 whatever the beam; the tension flange and web welds
  // carry the part's own yield resistance.
  const TFullStrengthFillets flange = FullStrengthFillets(T, d.BeamGrade, d.EPPlateThk, S275);
  // The web has its own result because its thickness differs from the flange's; both flanges share
  // the one above.
  const TFullStrengthFillets web = FullStrengthFillets(t, d.BeamGrade, d.EPPlateThk, S275);
  // A flange in tension under a moment of either sign has full strength
  // welds; one always in compression a nominal weld, bearing fit assumed. A
  // splice without actions is taken sagging.
  const bool hogs = SpliceHogs(d);
  // Without a hogging moment this is true even if there is no sagging one, so at least one flange
  // gets the full strength weld. With moments of both signs both flanges do.
  const bool sags = !hogs || SpliceSags(d);
  // A 12 mm flange still takes the 6 mm nominal weld; one of 12.7 mm takes 8 mm.
  const int nominal = T <= 12 ? 6 : 8;
  d.EPTFWeldSize = hogs ? flange.Size : nominal;
  d.EPWebWeldSize = web.Size;
  d.EPBFWeldSize = sags ? flange.Size : nominal;
  PrintLines.Add("");
  PrintLines.Add("<e>Use S275 end plates " + std::to_string(d.EPPlateHt) + " x " +
                 std::to_string(d.EPPlateWid) + " x " + std::to_string(d.EPPlateThk) + " mm, " +
                 std::to_string(d.EPBoltPairs) + " pairs of M" + std::to_string(d.EPBoltDiam) + " " +
                 d.BoltGradeName() + " bolts");
  // The sheet says which sizes the program chose, and why.
  if (!made.empty()) PrintLines.Add("<n>Sizes left at 0, made up from the section: " + MadeUpText(made));
  PrintLines.Add("");
  std::string bolts =
      "<@>Bolts are at " + std::to_string(d.EPBoltHPitch) +
      " mm cross centres; top of plate to top row of bolts: " + std::to_string(d.EPBolt1Down) +
      " mm; second row: " + std::to_string(d.EPBolt2Down) + " mm";
  // With two pairs the vertical pitch places no row, so it is left out of the sheet.
  if (d.EPBoltPairs > 2) bolts += "; rows 3- spaced at " + std::to_string(d.EPBoltVPitch) + " mm";
  PrintLines.Add(bolts);
  AddPrintPara(d.BoltGradeName() + " bolt strength: f<\\>yb</> = " + std::to_string(fyBolt()) + " N/mm<2>" +
               "  f<\\>ub</> = " + std::to_string(fuBolt()) + " N/mm<2>  <r>[EC3-1-8 Table 3.1]");
  PrintLines.Add("");
  PrintLines.Add("!17");
  auto f1 = [](float x) { return FloatToStrDP(1, false, x); };
  if (hogs)
    PrintLines.Add(
        "Minimum fillet weld sizes: <>>Top flange, in tension under the hogging moment: full "
        "strength, as below: " +
        std::to_string(d.EPTFWeldSize) + " mm");
  else
    PrintLines.Add("Minimum fillet weld sizes: <>>Top (compression) flange: nominal " +
                   std::to_string(d.EPTFWeldSize) + " mm (bearing fit assumed)");
  PrintLines.Add(
      "<!>Full strength pairs: throat a = t.f<\\>y</>.<`>2.<*>b<-><\\>w</>.<*>g<-><\\>M2</>/(2.f<\\>u</>), "
      "leg a/0.7  <r>[EC3-1-8 4.5.3.2]");
  PrintLines.Add("<!>f<\\>u</>, <*>b<-><\\>w</> of the weaker part, the " +
                 (flange.PartWeaker ? d.BeamGradeName() + " beam" : std::string("S275 end plate")) + ": " +
                 std::to_string(flange.fu) + " N/mm<2>, " + FloatToStrDP(2, false, flange.BetaW));
  // Prints the throat and leg already held in w beside the figures that lead to them, so tPart
  // must be the thickness w was worked out for. For 10 mm, fy 275, fu 410 and BetaW 0.85: 10 x 275
  // x 1.414 x 0.85 x 1.25/(2 x 410) = 5.04 mm throat, leg 5.04/0.7 = 7.2 mm.
  auto weldLine = [&](const char* Part, float tPart, const TFullStrengthFillets& w) {
    return std::string("<!>") + Part + f1(tPart) + " x " + std::to_string(w.fy) + " x <`>2 x " +
           FloatToStrDP(2, false, w.BetaW) + " x 1.25/(2 x " + std::to_string(w.fu) +
           ") = " + FloatToStrDP(2, false, w.Throat) + ", leg " + f1(w.Leg) + ", say " +
           std::to_string(w.Size) + " mm";
  };
  // When both flanges are in tension this one line serves for both, as they share the same weld
  // result; the top flange line printed earlier points down to it.
  if (sags)
    PrintLines.Add(weldLine("Bottom (tension) flange: ", T, flange));
  else
    PrintLines.Add("<!>Bottom flange, in compression under the hogging moment: nominal " +
                   std::to_string(d.EPBFWeldSize) + " mm (bearing fit assumed)");
  // Not sagging implies hogging, so here the top flange is the one with the full strength weld and
  // its working has not been printed yet.
  if (!sags) PrintLines.Add(weldLine("Top (tension) flange: ", T, flange));
  PrintLines.Add(weldLine("Web: ", t, web));
  // A large weld gives a note on the sheet; it does not fail the splice.
  const int largest = std::max({d.EPTFWeldSize, d.EPBFWeldSize, d.EPWebWeldSize});
  if (largest > 12) PrintLines.Add("<c>N.B. " + std::to_string(largest) + "mm welds may not be practicable");
  return true;
}

// The wording follows the number of bolt pairs. One row carries shear alone, so two pairs leave a
// single tension row and the text stays singular; from three pairs on there are at least two
// tension rows and the group rules are explained too.
void TBaseEPSplice::AddBasisOfDesign() {
  const int n = GetData().EPBoltPairs;
  PrintLines.Add("<\xC2\xBD>");
  PrintLines.Add("<h>Basis of design");
  AddPrintPara(
      std::string(
          "<@>This calculation is derived from the SCI publication P207: Design of Moment Connections. "
          "The compression zone is taken as acting at the centre of the top flange. The top pair of bolts "
          "are assumed to act in shear only. The bending moment at the splice is resisted by the other "
          "bolt row") +
      (n >= 3 ? "s" : "") + " which may also be able to resist shear." +
      (SpliceHogs(GetData())
           ? " Under a hogging moment the joint is checked turned over: the compression zone "
             "at the centre of the bottom flange, the bottom pair of bolts in shear only."
           : ""));
  if (n >= 3) {
    PrintLines.Add("");
    AddPrintPara("The tensile resistance of each bolt pair is the lowest of: ");
    AddPrintPara(" * The resistance of the bolt row acting alone");
    AddPrintPara(
        " * Rows above bottom row: the resistance of this bolt row and the row(s) below it acting as a "
        "group");
    PrintLines.Add("     less the combined resistance of the row(s) below it");
    AddPrintPara(" * The tensile resistance of the beam web at the row or group");
  }
  AddUncheckedRules();
}

std::string TBaseEPSplice::BoltRowRangeText(int a, int b) {
  if (a == b) return std::to_string(a);
  if (b == a + 1) return "[" + std::to_string(a) + "+" + std::to_string(b) + "]";
  return "[" + std::to_string(a) + ".." + std::to_string(b) + "]";
}

// Reads as a subtraction when put after a group's label: AddRowTableLines joins "[1..3]" and
// "-1-2" for group 1 to 3 less rows 1 and 2.
std::string TBaseEPSplice::BoltRowListText(int a, int b) {
  std::string s;
  for (int i = a; i <= b; ++i) s += "-" + std::to_string(i);
  return s;
}

// Recalc comes before the record is read, so that the lines quote the sizes as they stand after
// it. Each line added here is the item's id, a label and the values, parted by commas.
void TBaseEPSplice::AddQALines(platform::TStringList& ts) {
  Recalc(true);
  TEPSpliceData& d = GetData();
  AddQAHead(ts, "Beam end plate", "End plate");
  const std::string pre = std::to_string(UniqueId()) + ",";
  ts.Add(pre + "End plates," + std::to_string(d.EPPlateHt) + "x" + std::to_string(d.EPPlateWid) + "x" +
         std::to_string(d.EPPlateThk));
  ts.Add(pre + "Weld size," + std::to_string(d.EPWebWeldSize));
  ts.Add(pre + "End plate bolts," + std::to_string(d.EPBoltPairs) + "pr x M" + std::to_string(d.EPBoltDiam) +
         ": " + std::to_string(d.EPBoltHPitch) + "H " + std::to_string(d.EPBoltVPitch) + "V y1 " +
         std::to_string(d.EPBolt1Down) + " y2 " + std::to_string(d.EPBolt2Down));
  AddQACapacities(ts);
}

// The attribute names must stay the same as those in TJxZvEPSplice::XMLReadFromNode, or a saved
// size would not be found again. Weld sizes are not among the end plate attributes because
// AddPrelims works them out from the section and the moments.
void TBaseEPSplice::XMLSaveToNode(const TXmlNode& Node) {
  TEPSpliceData& d = GetData();
  SaveHeadAttributes(Node, "End plate", "End plate splice");
  d.Unread.Write(Node, "EndPlateHt", d.EPPlateHt);
  d.Unread.Write(Node, "EndPlateWidth", d.EPPlateWid);
  d.Unread.Write(Node, "EndPlateThk", d.EPPlateThk);
  d.Unread.Write(Node, "EndPlateBoltPairs", d.EPBoltPairs);
  d.Unread.Write(Node, "EndPlateBoltDiam", d.EPBoltDiam);
  d.Unread.Write(Node, "EndPlateBoltHPitch", d.EPBoltHPitch);
  d.Unread.Write(Node, "EndPlateBoltVPitch", d.EPBoltVPitch);
  d.Unread.Write(Node, "EndPlateBolt1Down", d.EPBolt1Down);
  d.Unread.Write(Node, "EndPlateBolt2Down", d.EPBolt2Down);
  SaveNotes(Node);
}

// ---------------------------------------------------------------- Reading

void TJxZvEPSplice::XMLReadFromNode(const TXmlNode& Node) {
  // The record is filled field by field, so if a read throws, the fields before it hold the new
  // values and those after it keep what they had. The error is shown and the item is still marked
  // as edited.
  TEPSpliceData& d = GetData();
  try {
    // Cleared before any attribute is read: CheckDetailingOK refuses the splice while Unread holds
    // an entry, and one from an earlier read would block a good record.
    d.Unread.Clear();
    ReadHeadAttributes(Node, "End plate splice error");
    d.EPPlateHt = ReadSpliceLength(Node, "EndPlateHt", d.Unread);
    d.EPPlateWid = ReadSpliceLength(Node, "EndPlateWidth", d.Unread);
    d.EPPlateThk = ReadSpliceLength(Node, "EndPlateThk", d.Unread);
    d.EPBoltPairs = ReadSpliceBoltRows(Node, "EndPlateBoltPairs", d.Unread);
    d.EPBoltDiam = ReadSpliceLength(Node, "EndPlateBoltDiam", d.Unread);
    d.EPBoltHPitch = ReadSpliceLength(Node, "EndPlateBoltHPitch", d.Unread);
    d.EPBoltVPitch = ReadSpliceLength(Node, "EndPlateBoltVPitch", d.Unread);
    d.EPBolt1Down = ReadSpliceLength(Node, "EndPlateBolt1Down", d.Unread);
    d.EPBolt2Down = ReadSpliceLength(Node, "EndPlateBolt2Down", d.Unread);
    ReadNotes(Node);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error reading splice data", e.what());
  }
  SetEdited(true);
}

// ---------------------------------------------------------------- Concrete classes

TJxEPBeamSplice::TJxEPBeamSplice(TItemTypes Wht, int xId, int wn, TWinOps /*wco*/)
    : TJxZvEPSplice(Wht, xId, wn, woSplice) {
  // The caller's window option is ignored; woSplice goes to the base instead.
  JoinBeam(xId);
}

TJxEPSpliceItem::TJxEPSpliceItem(TItemTypes Wht, int xId, int wn, TWinOps /*wco*/)
    : TSpliceItemOf(Wht, xId, wn, woSplice) {
  // From here in the constructor body GetSpliceType resolves to this class, so a record made by
  // these calls gets the stand-alone type.
  StartStandAlone(xId);
  ApplyDefaults();
  PlaceDrawingWindow();
}

// Sets sizes and bolt places outright, whatever the record holds, unlike SizeMissingDetail, which
// leaves positive values alone. If the index finds no section the default beam is used, and
// without that the record stays as it is. Depth 403.2, width 142.2 and flange 11.2 give a plate
// 410 x 145, M20 bolts, cross centres 80, pitch 50 and the top row 60 down.
void TJxEPSpliceItem::ApplyDefaults() {
  TEPSpliceData& d = GetData();
  TStlSection* s = SectionByIndex(d.GetStlSecIdx());
  if (!s) s = DefaultBeamSection();
  if (!s) return;
  const float D = s->Depth, B = s->Width, T = s->FlangeT;
  d.EPPlateHt = static_cast<int>(std::ceil(D / 10)) * 10;
  d.EPPlateWid = static_cast<int>(std::ceil(B / 5)) * 5;
  d.EPPlateThk = NextPlateThickness(T);
  d.EPBoltDiam = D < 300 ? 16 : 20;
  // Half the plate width, rounded up to 10 mm: 145/20 = 7.25 becomes 8, so 80 mm.
  d.EPBoltHPitch = static_cast<int>(std::ceil(d.EPPlateWid / 20.0)) * 10;
  d.EPBoltVPitch = static_cast<int>(std::ceil(d.EPBoltDiam / 4.0)) * 10;
  // Two bolt diameters plus the flange, rounded up to 10 mm: 40 + 11.2 = 51.2 becomes 60.
  d.EPBolt1Down = static_cast<int>(std::ceil((2 * d.EPBoltDiam + T) / 10)) * 10;
  // Starts with the bottom row as far from the plate's lower edge as the top row is from the upper
  // one, then adds rows upwards. Each step lifts the second row by one pitch and counts one more
  // pair, so the bottom row stays put. With height 410, top row 60 and pitch 50, g goes 350, 300,
  // 250 and stops at the limit 205 + 50 = 255: four pairs, at 60, 250, 300 and 350. A shallow
  // plate may skip the loop and keep two.
  int g = d.EPPlateHt - d.EPBolt1Down;
  int n = 2;
  while (g > d.EPPlateHt / 2 + d.EPBoltVPitch) {
    g -= d.EPBoltVPitch;
    ++n;
  }
  d.EPBolt2Down = g;
  d.EPBoltPairs = n;
}

std::string TJxEPSpliceItem::GetCaption() { return StandAloneCaption("END PLATE SPLICE"); }

// Without a section name the plain title is used, so the item is never listed with a blank in
// front.
std::string TJxEPSpliceItem::ItemName() {
  const std::string n = GetStlSecName();
  return n.empty() ? "End plate splice" : n + " end plate splice";
}

std::string TJxEPSpliceItem::PrjMgrLine() { return StandAlonePrjMgrLine("End plate splice"); }

void TJxEPSpliceItem::Edit() { SpliceWindows().EditEPSplice(Id()); }
