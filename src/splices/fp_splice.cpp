// The flange plate splice family: the record's owner, the head of the sheet,
// the QA lines and the file element (TBaseFPSplice), the check on the record
// (TZvFPSplice), and the two concrete classes.

#include "splices/fp_splice.h"

#include <algorithm>
#include <cmath>

#include "core/app_state.h"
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

// ---------------------------------------------------------------- Record and section

namespace {

// Each size of the record with the check's own, one list for both ways.
template <class Record, class Dims, class Copy>
void PairFPSpliceDims(Record& d, Dims& m, Copy Pair) {
  // The record's member comes first and the check's second; the callable decides which way the
  // value goes. A size added to both structs needs its pair here, or it is lost in both directions
  // without any error.
  Pair(d.FPPlateLen, m.FPPlateLen);
  Pair(d.FPPlateWid, m.FPPlateWid);
  Pair(d.FPPlateThk, m.FPPlateThk);
  Pair(d.FPBoltPairs, m.FPBoltPairs);
  Pair(d.FPBoltDiam, m.FPBoltDiam);
  Pair(d.FPBoltHPitch, m.FPBoltHPitch);
  Pair(d.FPBolt1Pitch, m.FPBolt1Pitch);
  Pair(d.FPBoltLPitch, m.FPBoltLPitch);
  Pair(d.FPWPWid, m.FPWPWid);
  Pair(d.FPWPHt, m.FPWPHt);
  Pair(d.FPWPThk, m.FPWPThk);
  Pair(d.FPWPBoltPairs, m.FPWPBoltPairs);
  Pair(d.FPWPBoltDiam, m.FPWPBoltDiam);
  Pair(d.FPWPBoltHPitch, m.FPWPBoltHPitch);
  Pair(d.FPWPBoltVPitch, m.FPWPBoltVPitch);
}

}  // namespace

// The pair list covers all fifteen fields, so the struct's own defaults never survive: a bolt
// diameter of 0 in the record arrives as 0, meaning "not given", not as 20.
TFPSpliceDims FPSpliceDims(const TFPSpliceData& d) {
  TFPSpliceDims m;
  PairFPSpliceDims(d, m, [](const int& From, int& To) { To = From; });
  return m;
}

void SetFPSpliceDims(TFPSpliceData& d, const TFPSpliceDims& m) {
  PairFPSpliceDims(d, m, [](int& To, const int& From) { To = From; });
}

TFPSpliceSection FPSpliceSection(const TBaseStlSection& s) {
  TFPSpliceSection r;
  r.D = s.Depth;
  r.B = s.Width;
  r.T = s.FlangeT;
  r.tw = s.WebT;
  r.r = s.RootRad;
  r.dFillets = s.DBF;
  r.IMajor = s.IMajor;
  r.IMinor = s.IMinor;
  return r;
}

// Works on a copy and writes back only when a size was filled, so a false return leaves the record
// as it was. Callers that pass no list still learn from the return value that something was made
// up.
bool FillFPSpliceDataDefaults(TFPSpliceData& d, const TBaseStlSection& s, std::vector<TMadeUpSize>* MadeUp) {
  TFPSpliceDims m = FPSpliceDims(d);
  if (!FillFPSpliceDefaults(m, FPSpliceSection(s), MadeUp)) return false;
  SetFPSpliceDims(d, m);
  return true;
}

// ---------------------------------------------------------------- TBaseFPSplice

TBaseFPSplice::~TBaseFPSplice() = default;

// The record is created at the first call and owned here; its splice type is fixed at that moment.
TFPSpliceData& TBaseFPSplice::GetData() {
  if (!fData) fData = std::make_unique<TFPSpliceData>(this, GetSpliceType());
  return *fData;
}

std::string TBaseFPSplice::PrintDesc(int /*Op*/) { return "Flange plate splice"; }

// An exception from the base renumbering ends here as a message box and a false return, so callers
// see only success or failure.
bool TBaseFPSplice::Renumber(int OldId, int NewId) {
  try {
    return TBaseSplice::Renumber(OldId, NewId);
  } catch (const std::exception& e) {
    ShowErrorBox("Flange plate splice renumber error", std::string("Error: ") + e.what(),
                 "Renumber " + std::to_string(OldId) + "-" + std::to_string(NewId));
    return false;
  }
}

bool TBaseFPSplice::AddPrelims() {
  TFPSpliceData& d = GetData();
  if (!AddCommonPrelims(d, "Flange plate splice calculation", sptBeamFlangePlate)) return false;
  // The plates the sheet names are the ones checked: sizes left at 0 are
  // made up from the section before they are named.
  std::vector<TMadeUpSize> made;
  // A size the file gave that is none is refused, never made up.
  if (TBaseStlSection* s = StlSec(); s && d.Unread.Empty()) FillFPSpliceDataDefaults(d, *s, &made);
  // Kept for CheckDetailingOK. The record is already filled by then, so its own fill finds nothing
  // to change and could not tell that the sizes were made up.
  madeUp_ = !made.empty();
  const auto I = [](int v) { return std::to_string(v); };
  PrintLines.Add("");
  PrintLines.Add("<s>Use " + I(d.FPPlateLen) + " x " + I(d.FPPlateWid) + " x " + I(d.FPPlateThk) +
                 " mm S275 flange plates + " + I(d.FPWPWid) + " x " + I(d.FPWPHt) + " x " + I(d.FPWPThk) +
                 " mm S275 web plates");
  PrintLines.Add("");
  // The inmost pair is named by its distance across the joint, so the further sets are one fewer
  // than the pairs: 4 pairs read as "3 further sets".
  PrintLines.Add("<@>Flange plates resist bending: Use " + I(d.FPBoltPairs) + " pairs of M" +
                 I(d.FPBoltDiam) + " " + d.BoltGradeName() + " bolts at " + I(d.FPBoltHPitch) +
                 " mm cross centres; inmost pairs of bolts " + I(d.FPBolt1Pitch) + " mm apart, " +
                 I(d.FPBoltPairs - 1) + " further sets of bolts at " + I(d.FPBoltLPitch) + " mm pitch");
  PrintLines.Add("");
  PrintLines.Add("Web plates resist shear: Use " + I(d.FPWPBoltPairs) + " pairs of M" + I(d.FPWPBoltDiam) +
                 " " + d.BoltGradeName() + " bolts at " + I(d.FPWPBoltHPitch) + " mm (H) and " +
                 I(d.FPWPBoltVPitch) + " mm (V)");
  PrintLines.Add("");
  // The sheet says which sizes the program chose, and why.
  if (madeUp_) {
    PrintLines.Add("<n>Sizes left at 0, made up from the section: " + MadeUpText(made));
    PrintLines.Add("");
  }
  return true;
}

void TBaseFPSplice::AddBasisOfDesign() {
  PrintLines.Add("<\xC2\xBD>");
  PrintLines.Add("<h>Basis of design");
  PrintLines.Add("");
  PrintLines.Add(
      "<@>The applied moment at the splice position is assumed to be resisted by the compressive and tensile "
      "forces in the upper and lower flange plates. The shear force at the splice position is assumed to be "
      "carried by the web plates.");
  AddUncheckedRules();
}

void TBaseFPSplice::AddQALines(platform::TStringList& ts) {
  // The recalculation comes before the record is read, so that the sizes and capacities listed are
  // those left by the latest run.
  Recalc(true);
  TFPSpliceData& d = GetData();
  const auto I = [](int v) { return std::to_string(v); };
  AddQAHead(ts, "Beam flange plate", "Flange plate");
  const std::string pre = std::to_string(UniqueId()) + ",";
  ts.Add(pre + "Flange plates," + I(d.FPPlateLen) + "x" + I(d.FPPlateWid) + "x" + I(d.FPPlateThk));
  // Four pairs of M16 at 100 mm cross centres, 80 mm between the inmost pairs and 40 mm pitch give
  // "4pr x M16: 100H 80i 40s".
  ts.Add(pre + "Flange plate bolts," + I(d.FPBoltPairs) + "pr x M" + I(d.FPBoltDiam) + ": " +
         I(d.FPBoltHPitch) + "H " + I(d.FPBolt1Pitch) + "i " + I(d.FPBoltLPitch) + "s");
  ts.Add(pre + "Web plates," + I(d.FPWPWid) + "x" + I(d.FPWPHt) + "x" + I(d.FPWPThk));
  ts.Add(pre + "Web plate bolts," + I(d.FPWPBoltPairs) + "pr x M" + I(d.FPWPBoltDiam) + ": " +
         I(d.FPWPBoltHPitch) + "H " + I(d.FPWPBoltVPitch) + "V");
  AddQACapacities(ts);
}

void TBaseFPSplice::XMLSaveToNode(const TXmlNode& Node) {
  TFPSpliceData& d = GetData();
  SaveHeadAttributes(Node, "Flange plate", "Flange plate splice");
  // The keys from here on must match those in XMLReadFromNode letter for letter, as a size saved
  // under another key would not be found on loading. The order of the lines is free, since each is
  // looked up by key.
  d.Unread.Write(Node, "FlangePlateLength", d.FPPlateLen);
  d.Unread.Write(Node, "FlangePlateWidth", d.FPPlateWid);
  d.Unread.Write(Node, "FlangePlateThk", d.FPPlateThk);
  d.Unread.Write(Node, "FlangePlateBoltPairs", d.FPBoltPairs);
  d.Unread.Write(Node, "FlangePlateBoltDiam", d.FPBoltDiam);
  d.Unread.Write(Node, "FlangePlateBolt1Pitch", d.FPBolt1Pitch);
  d.Unread.Write(Node, "FlangePlateBoltLPitch", d.FPBoltLPitch);
  d.Unread.Write(Node, "FlangePlateBoltHPitch", d.FPBoltHPitch);
  d.Unread.Write(Node, "WebPlateWidth", d.FPWPWid);
  d.Unread.Write(Node, "WebPlateHt", d.FPWPHt);
  d.Unread.Write(Node, "WebPlateThk", d.FPWPThk);
  d.Unread.Write(Node, "WebPlateBoltPairs", d.FPWPBoltPairs);
  d.Unread.Write(Node, "WebPlateBoltDiam", d.FPWPBoltDiam);
  d.Unread.Write(Node, "WebPlateBoltVPitch", d.FPWPBoltVPitch);
  d.Unread.Write(Node, "WebPlateBoltHPitch", d.FPWPBoltHPitch);
  SaveNotes(Node);
}

// ---------------------------------------------------------------- TZvFPSplice

void TZvFPSplice::XMLReadFromNode(const TXmlNode& Node) {
  TFPSpliceData& d = GetData();
  try {
    // Entries from an earlier read must go first: as long as Unread holds anything, AddPrelims
    // makes up no sizes and CheckDetailingOK refuses the check.
    d.Unread.Clear();
    ReadHeadAttributes(Node, "Flange plate splice error");
    auto len = [&](const char* Key) { return ReadSpliceLength(Node, Key, d.Unread); };
    auto rows = [&](const char* Key) { return ReadSpliceBoltRows(Node, Key, d.Unread); };
    d.FPPlateLen = len("FlangePlateLength");
    d.FPPlateWid = len("FlangePlateWidth");
    d.FPPlateThk = len("FlangePlateThk");
    d.FPBoltPairs = rows("FlangePlateBoltPairs");
    d.FPBoltDiam = len("FlangePlateBoltDiam");
    d.FPBolt1Pitch = len("FlangePlateBolt1Pitch");
    d.FPBoltLPitch = len("FlangePlateBoltLPitch");
    d.FPBoltHPitch = len("FlangePlateBoltHPitch");
    d.FPWPWid = len("WebPlateWidth");
    d.FPWPHt = len("WebPlateHt");
    d.FPWPThk = len("WebPlateThk");
    d.FPWPBoltPairs = rows("WebPlateBoltPairs");
    d.FPWPBoltDiam = len("WebPlateBoltDiam");
    d.FPWPBoltVPitch = len("WebPlateBoltVPitch");
    d.FPWPBoltHPitch = len("WebPlateBoltHPitch");
    ReadNotes(Node);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error reading splice data", e.what());
  }
  // Reached after a failed read as well. A throw part-way keeps the sizes read so far and leaves
  // the later ones at their former values.
  SetEdited(true);
}

TFPSpliceInput TZvFPSplice::CheckInput() {
  TFPSpliceData& d = GetData();
  TFPSpliceInput in;
  in.Dims = FPSpliceDims(d);
  // Without a section the input keeps its zero dimensions, and the check steps have to cope with
  // them.
  if (TBaseStlSection* s = SectionByIndex(StlIdx())) in.Sec = FPSpliceSection(*s);
  in.BeamGrade = d.BeamGrade;
  in.Bolts109 = d.BoltGrade == bg109;
  in.InBeam = InBeam();
  in.MEd = d.BMDes();
  in.VEd = d.SFDes();
  // Takes the envelope of both sets of actions. Both limits start at 0, which keeps MSag at or
  // above 0 and MHog at or below it: sagging 40 and 25 with hogging -10 and -30 gives 40 and -30.
  for (const TSpliceActions* a : {&d.Actions1(), &d.Actions2()}) {
    in.MSag = std::max<double>(in.MSag, a->MSag);
    in.MHog = std::min<double>(in.MHog, a->MHog);
  }
  in.Span = d.Span();
  in.xPos1 = d.xPos1;
  in.xPos2 = d.xPos2;
  // The restraint message is sent only for a splice in a beam; a stand-alone one stops at the
  // first test and counts as not fully restrained.
  in.FullyRestrained =
      InBeam() && SendToMainForm(WM_APP_GETRESTRAINT, static_cast<platform::WPARAM>(Id())) == srcFull;
  return in;
}

// Copies the lines from index From on to the sheet but keeps them in last_, so a caller must note
// the line count before a step or earlier lines print twice. Stage errors are cleared once shown,
// so the next call does not repeat their boxes.
void TZvFPSplice::TakeLines(size_t From) {
  for (size_t i = From; i < last_.Lines.size(); ++i) PrintLines.Add(last_.Lines[i]);
  for (const auto& [text, message] : last_.StageErrors) ShowErrorBox("Error", text, message);
  last_.StageErrors.clear();
}

bool TZvFPSplice::CheckDetailingOK() {
  TFPSpliceData& d = GetData();
  // Starts a fresh result. CheckSplice adds to this same last_, so this method has to run before
  // it, or the resistances would be added to an earlier run's lines and fail modes.
  last_ = TFPSpliceResult();
  // A size the file gave that is none is never made up or sized.
  if (!d.Unread.Empty()) {
    for (const std::string& why : d.Unread.Reasons())
      last_.Lines.push_back("<e>Not checked: " + SheetText(why));
    madeUp_ = false;
    TakeLines(0);
    return false;
  }
  // The fill stands left of the || so that it runs even when madeUp_ is already true; swapped, it
  // would be skipped then. CheckInput follows because it copies the sizes, and a copy taken
  // earlier would still hold the zeros.
  if (TBaseStlSection* s = StlSec()) madeUp_ = FillFPSpliceDataDefaults(d, *s) || madeUp_;
  const TFPSpliceInput in = CheckInput();
  bool ok = false;
  try {
    // If this throws, ok stays false and the splice counts as failing its detailing, with the
    // lines written up to then still printed.
    ok = FPCheckDetailing(in, last_);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Splice FPCheckDetailingOK encountered an error", e.what());
  }
  if (madeUp_ && !ok) {
    last_.Lines.push_back("");
    last_.Lines.push_back(
        "<e>No sizes made up from the section meet the detailing rules above: give the plate and bolt sizes");
  }
  // Cleared once used, so that a later run with sizes given by the user does not blame made-up
  // ones.
  madeUp_ = false;
  TakeLines(0);
  // The clearances are copied on failure too; any that the check did not reach are 0 from the
  // fresh result.
  EdgeClrFlange = last_.EdgeClrFlange;
  EdgeClrPlate = last_.EdgeClrPlate;
  EndClrFlange = last_.EndClrFlange;
  EndClrPlate = last_.EndClrPlate;
  return ok;
}

void TZvFPSplice::CheckSplice() {
  if (Id() == 0) return;
  const TFPSpliceInput in = CheckInput();
  // The detailing lines are already on the sheet, so printing starts after them.
  size_t from = last_.Lines.size();
  RunFPSpliceStep(last_, "FPRecalc", fmSpliceBending, [&] { FPCheckStiffness(in, last_); });
  // The stiffness lines must be taken now, because AddBasisOfDesign writes straight to PrintLines;
  // taken later, they would land below the basis of design.
  TakeLines(from);
  AddBasisOfDesign();
  from = last_.Lines.size();
  FPCheckResistances(in, last_);
  // The template writes the fail message; the check adds the verdict of a
  // passing splice and the bolt warning.
  FPCloseCheck(in, last_, false);
  TakeLines(from);
  for (TFailMode fm : {fmSpliceDims, fmSpliceBending, fmSpliceShear})
    if (last_.FailModes.Contains(fm)) AddFailMode(fm);
  // A step that threw before setting its capacity leaves 0 here, and the QA figures are then made
  // from that 0.
  BMUlt = static_cast<float>(last_.BMUlt);
  SFUlt = static_cast<float>(last_.SFUlt);
  fQASpliceBMCapac = QANumber(BMUlt);
  fQASpliceSFCapac = QANumber(SFUlt);
}

// ---------------------------------------------------------------- Concrete classes

TJxFPBeamSplice::TJxFPBeamSplice(TItemTypes Wht, int xId, int wn, TWinOps /*wco*/)
    : TZvFPSplice(Wht, xId, wn, woSplice) {
  JoinBeam(xId);
}

TJxFPSpliceItem::TJxFPSpliceItem(TItemTypes Wht, int xId, int wn, TWinOps /*wco*/)
    : TSpliceItemOf(Wht, xId, wn, woSplice) {
  StartStandAlone(xId);
  ApplyDefaults();
  PlaceDrawingWindow();
  // A new splice shows its resistances at once; a splice being read from a
  // file is worked out when first asked for, as every item is.
  if (xId > 0 && !ProjectLoading) {
    Recalc(true);
    IsNew = true;
  }
}

// Sizes a new stand-alone splice from its section, or from the default beam section if the
// record's index finds none. With neither, the record is left untouched.
void TJxFPSpliceItem::ApplyDefaults() {
  TFPSpliceData& d = GetData();
  TStlSection* s = SectionByIndex(d.GetStlSecIdx());
  if (!s) s = DefaultBeamSection();
  if (!s) return;
  // Rounds down to a multiple of 10, so the plate is never wider than the flange: 177.9 gives 170,
  // and the cross centres below become 85.
  d.FPPlateWid = static_cast<int>(std::trunc(s->Width / 10)) * 10;
  d.FPPlateThk = NextPlateThickness(s->FlangeT);
  d.FPBoltPairs = 4;
  d.FPBoltDiam = 16;
  d.FPBolt1Pitch = 80;
  d.FPBoltHPitch = d.FPPlateWid / 2;
  d.FPBoltLPitch = 40;
  // Each half of the plate holds half the inmost spacing, three pitches and an end distance of one
  // pitch: 40 + 120 + 40 = 200, so 400 in all. The 8 is twice the four pairs and must change with
  // them.
  d.FPPlateLen = d.FPBolt1Pitch + 8 * d.FPBoltLPitch;
  // Five sixths of the depth between fillets, rounded down to 10 mm, which keeps the square plates
  // clear of the root radii: 407.6 / 12 truncates to 33, giving 330.
  d.FPWPWid = d.FPWPHt = static_cast<int>(std::trunc(s->DBF / 12)) * 10;
  // Two web plates share the shear, so each is chosen from half the web thickness.
  d.FPWPThk = NextPlateThickness(s->WebT / 2);
  d.FPWPBoltPairs = 2;
  d.FPWPBoltDiam = 16;
  d.FPWPBoltHPitch = d.FPWPBoltVPitch = d.FPWPWid / 2;
}

std::string TJxFPSpliceItem::GetCaption() { return StandAloneCaption("FLANGE PLATE SPLICE"); }

std::string TJxFPSpliceItem::ItemName() {
  const std::string n = GetStlSecName();
  return n.empty() ? "Flange plate splice" : n + " flange plate splice";
}

std::string TJxFPSpliceItem::PrjMgrLine() { return StandAlonePrjMgrLine("Flange plate splice"); }

void TJxFPSpliceItem::Edit() { SpliceWindows().EditFPSplice(Id()); }
